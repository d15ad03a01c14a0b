// The casual-worker register in the generic view: its three pages are built and drawn over a
// worker with a period, each page grabbed to a picture.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTabWidget>
#include <cstdlib>
#include <filesystem>

#include "casual/casual_fixture.h"
#include "casual/day_quota.h"
#include "casual/period_dialogs.h"
#include "casual/register_form.h"
#include "forms/ui/form_view.h"

namespace {

using namespace dax;

class RegisterView : public casual::testing::CasualData {};

TEST_F(RegisterView, ShowsTheThreePages) {
    const std::string key = add_worker("Kiss", "Anna", {{"adosz", std::string("8000012340")}});
    add_period(key, Date(2017, 3, 1), Date(2017, 3, 2), "06", {{"lednap", Decimal(2)}});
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
    ASSERT_EQ(pages->count(), 3);
    EXPECT_EQ(pages->tabText(0).toStdString(), "TÖRZSADATOK");
    EXPECT_EQ(pages->tabText(2).toStdString(), "CSOPORTOS UTALÁS");
    auto* dnev = static_cast<QLineEdit*>(view.widget("alkt.dnev"));
    ASSERT_TRUE(dnev);
    EXPECT_EQ(dnev->text().toStdString(), "Kiss");
    EXPECT_TRUE(dnev->isReadOnly());
    // DAX_GRAB names a folder that keeps the pictures to look at.
    const char* keep = std::getenv("DAX_GRAB");
    const std::filesystem::path out = keep ? std::filesystem::path(keep) : work_.path();
    for (int p = 0; p < 3; ++p) {
        pages->setCurrentIndex(p);
        const std::string file = (out / ("efogt_" + std::to_string(p + 1) + ".png")).string();
        ASSERT_TRUE(forms::ui::grab_to_png(view, file));
        EXPECT_GT(std::filesystem::file_size(file), 0u);
    }
    EXPECT_EQ(model.current_page(), 2);

    // The period's two dialogs in the same view.
    const std::int64_t r = rows("eber").front();
    casual::TimeSlotsDialog days(*db_, r, Decimal(90), "Kiss Anna");
    casual::SupplementsDialog supplements(*db_, r, "Kiss Anna");
    int n = 0;
    const std::vector<forms::FormModel*> dialogs = {&days, &supplements};
    for (forms::FormModel* d : dialogs) {
        forms::ui::FormView dialog(*d, ui_);
        const std::string file = (out / ("efogt_dialog" + std::to_string(++n) + ".png")).string();
        ASSERT_TRUE(forms::ui::grab_to_png(dialog, file));
    }
    EXPECT_TRUE(ui_.messages().empty());
}

} // namespace
