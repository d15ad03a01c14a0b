// The time-data forms in the generic view: each one is laid out and shows its model's rows.
#include <gtest/gtest.h>

#include <QTableView>

#include "forms/ui/form_view.h"
#include "timedata/absence_entry_form.h"
#include "timedata/forms_fixture.h"
#include "timedata/frame_balance_form.h"
#include "timedata/net_wage_check_form.h"
#include "timedata/pay_item_entry_form.h"
#include "timedata/pay_item_list_form.h"
#include "timedata/work_schedules_form.h"

namespace dax::timedata {
namespace {

class TimeFormsView : public testing::FormData {};

// The view refers to the model, so the model is declared first and outlives it. A failed ASSERT
// leaves only this helper, and the calling test goes on to the next form. The message check covers
// the whole log: `ui` is not cleared between calls, so a message from an earlier form also fails
// the later ones under their names.
template <class F> void shows(forms::AppContext& app, platform::prompt::ScriptedUi& ui) {
    F model(app);
    ASSERT_TRUE(model.open(ui));
    forms::ui::FormView view(model, ui);
    view.refresh();
    EXPECT_EQ(view.form().name, F::k_form);
    EXPECT_TRUE(ui.messages().empty()) << F::k_form;
}

TEST_F(TimeFormsView, EveryFormIsLaidOut) {
    add_employee("1", "Kiss");
    shows<AbsenceEntryForm>(app_, ui_);
    shows<PayItemEntryForm>(app_, ui_);
    shows<WorkSchedulesForm>(app_, ui_);
    shows<FrameBalanceForm>(app_, ui_);
    shows<PayItemListForm>(app_, ui_);
    shows<NetWageCheckForm>(app_, ui_);
}

TEST_F(TimeFormsView, TheScheduleGridShowsTwelveMonths) {
    add_employee("1", "Kiss");
    WorkSchedulesForm model(app_);
    ASSERT_TRUE(model.open(ui_));
    forms::ui::FormView view(model, ui_);
    // The grid is found by its object name, which is the name of the box in the form's layout.
    auto* grid = view.findChild<QTableView*>("naptar");
    ASSERT_TRUE(grid);
    EXPECT_EQ(grid->model()->rowCount(), 12);
    EXPECT_EQ(grid->model()->columnCount(), 36);
}

} // namespace
} // namespace dax::timedata
