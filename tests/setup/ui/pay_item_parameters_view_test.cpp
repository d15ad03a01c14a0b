// The parameter form in the generic view: its five pages lay out, and the formula page shows the
// service-code box and the copy box only when their time has come.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include <fstream>

#include "forms/ui/form_view.h"
#include "schema/delivered.h"
#include "setup/pay_item_parameters_form.h"
#include "setup/setup_fixture.h"

namespace {

using namespace dax;
using forms::ui::FormView;

class PayItemParametersView : public setup::testing::DataDir {};

TEST_F(PayItemParametersView, PagesLayOutAndTheFormulaOpensWithTheServiceCode) {
    add_hvez();
    schema::load_delivered(*db_, {"berkod", "matrix"}, schema::delivered_dir());
    const auto settings = data_.path() / "install.ini";
    std::ofstream(settings) << "matkrb_service_code=5396\n";
    setup::PayItemParametersForm model(app_, schema::InstallSettings::load(settings));
    ASSERT_TRUE(model.open(ui_));
    FormView view(model, ui_);
    auto* tabs = view.findChild<QTabWidget*>();
    ASSERT_NE(tabs, nullptr);
    ASSERT_EQ(tabs->count(), 5);
    EXPECT_EQ(tabs->tabText(4), "ALGORITMUS");
    for (int page = 0; page < tabs->count(); ++page) {
        tabs->setCurrentIndex(page);
        view.refresh();
    }
    EXPECT_FALSE(view.widget("tvplus")->isVisibleTo(&view));
    EXPECT_FALSE(view.widget("jelszo")->isVisibleTo(&view));
    static_cast<QPushButton*>(view.widget("b_modos"))->click();
    EXPECT_TRUE(view.widget("jelszo")->isVisibleTo(&view));
    model.edit("jelszo", forms::Value(std::string("5396")), ui_);
    view.refresh();
    EXPECT_TRUE(view.widget("atvesz")->isVisibleTo(&view));
    EXPECT_FALSE(static_cast<QLineEdit*>(view.widget("alg1"))->isReadOnly());
    EXPECT_FALSE(view.widget("c_kovetk")->isEnabled());
    tabs->setCurrentIndex(0); // the other pages cannot be reached while the formula is open
    view.refresh();
    EXPECT_EQ(tabs->currentIndex(), 4);
    EXPECT_TRUE(forms::ui::grab_to_png(view, (work_.path() / "matkrb.png").string()));
}

} // namespace
