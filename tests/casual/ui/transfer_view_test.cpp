// The register's transfer page and the import form in the generic view: the gathered lines'
// grid with its tick column, the buttons the gathering shows, and the import's file list; each
// grabbed to a picture.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QTabWidget>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "casual/casual_fixture.h"
#include "casual/day_quota.h"
#include "casual/import_form.h"
#include "casual/register_form.h"
#include "forms/ui/form_view.h"

namespace {

using namespace dax;

class TransferView : public casual::testing::CasualData {
protected:
    // Pictures in the work folder serve only the check that grabbing succeeds; DAX_GRAB keeps
    // them.
    std::filesystem::path out() const {
        // DAX_GRAB names a folder that keeps the pictures to look at.
        const char* keep = std::getenv("DAX_GRAB");
        return keep ? std::filesystem::path(keep) : work_.path();
    }
};

TEST_F(TransferView, TheGatheredLinesShowWithTheirButtons) {
    for (const char* name : {"Kiss", "Nagy"}) {
        const std::string key = add_worker(name, "Anna",
                                           {{"bank", std::string("11773016-11111018")},
                                            {"varos", std::string("Budapest")},
                                            {"utca", std::string("Fő utca 1.")}});
        // An amount in `utal` with `szamf` set, for workers who have a bank account: these are the
        // lines the gathering is to find.
        add_period(key, Date(2017, 3, 6), Date(2017, 3, 7), "05",
                   {{"utal", Decimal(15980)}, {"szamf", true}, {"lednap", Decimal(2)}});
    }
    {
        platform::store::Cursor e = db_->cursor("estat");
        casual::estat_row(e, "ABC", true);
        e.replace("let03", Decimal(20));
    }
    casual::RegisterForm model(app_);
    ASSERT_TRUE(model.open(ui_));
    forms::ui::FormView view(model, ui_);
    auto* pages = view.findChild<QTabWidget*>("pages");
    ASSERT_TRUE(pages);
    // The transfer page is brought to the front first, so that it is the one in the picture.
    pages->setCurrentIndex(casual::RegisterForm::Transfer);
    // The button is pressed on the model, behind the view's back. The refresh below brings the
    // view up to date before its buttons are looked at.
    model.press("csomag", ui_);
    EXPECT_TRUE(ui_.messages().empty());
    view.refresh();
    ASSERT_TRUE(view.widget("mehet"));
    // The view is never shown here, so isVisible() would be false for every widget. isVisibleTo()
    // asks whether the button would show if the view did.
    EXPECT_TRUE(view.widget("mehet")->isVisibleTo(&view));
    EXPECT_TRUE(view.widget("utalas")->isVisibleTo(&view));
    ASSERT_TRUE(forms::ui::grab_to_png(view, (out() / "efogt_utalas.png").string()));
}

TEST_F(TransferView, TheImportListsTheFoldersTextFiles) {
    const dax::testing::TempDir in{"import"};
    // Creates an empty file: the list needs its name, not its content.
    std::ofstream(in.path() / "marcius.txt") << "";
    platform::store::Cursor k = db_->cursor("kkonst");
    k.go_top();
    // The import folder is read from this field, so it is set before the form opens. The path ends
    // in a slash.
    k.replace("cegnev", in.path().string() + "/");
    casual::ImportForm model(app_);
    ASSERT_TRUE(model.open(ui_));
    forms::ui::FormView view(model, ui_);
    ASSERT_TRUE(forms::ui::grab_to_png(view, (out() / "efoga.png").string()));
    // One row, for the one file put in the fresh folder.
    EXPECT_EQ(model.grid_rows("fajlok"), 1);
}

} // namespace
