// The casual workers' lists in the generic view over a month with payment days: the day grid
// with its buttons shows beside the boxes, and no page needs a sideways scroll bar; with
// DAX_GRAB set the window is grabbed to a picture there.
#include <gtest/gtest.h>

#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableView>
#include <cstdlib>
#include <filesystem>

#include "casual/casual_fixture.h"
#include "casual/period_lists_form.h"
#include "forms/ui/form_view.h"

namespace {

using namespace dax;

class PeriodListsView : public casual::testing::CasualData {};

TEST_F(PeriodListsView, TheDayGridShowsOnceThereArePaymentDays) {
    for (const char* name : {"Kiss", "Nagy"}) {
        const std::string key = add_worker(name, "Anna");
        add_period(key, Date(2017, 3, 1), Date(2017, 3, 2), "06", {{"kifiz", Decimal(1000)}});
    }
    casual::PeriodListsForm model(app_);
    ASSERT_TRUE(model.open(ui_));
    forms::ui::FormView view(model, ui_);
    view.show();
    QApplication::processEvents();
    auto* days = view.findChild<QTableView*>(casual::PeriodListsForm::k_days);
    ASSERT_TRUE(days);
    EXPECT_TRUE(days->isVisible());
    EXPECT_EQ(days->model()->rowCount(), 1);
    auto* codes = view.findChild<QTableView*>(casual::PeriodListsForm::k_codes);
    ASSERT_TRUE(codes);
    EXPECT_EQ(codes->model()->rowCount(), 2);
    for (QScrollArea* area : view.findChildren<QScrollArea*>())
        EXPECT_FALSE(area->horizontalScrollBar()->isVisible());
    if (const char* keep = std::getenv("DAX_GRAB")) {
        EXPECT_TRUE(forms::ui::grab_to_png(
            view, (std::filesystem::path(keep) / "efogl_napok.png").string()));
    }
    EXPECT_TRUE(ui_.messages().empty());
}

} // namespace
