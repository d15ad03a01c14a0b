// The labour calendar in the generic view: the month grid and the day panel of a month that
// follows its own schedule.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QTableView>

#include "forms/ui/form_view.h"
#include "schema/delivered.h"
#include "setup/calendar_form.h"
#include "setup/setup_fixture.h"

namespace {

using namespace dax;
using forms::ui::FormView;

class CalendarView : public setup::testing::DataDir {};

TEST_F(CalendarView, MonthGridAndDayPanel) {
    add_hvez();
    schema::load_delivered(*db_, {"napfej", "naptar"}, schema::delivered_dir());
    setup::CalendarForm model(app_);
    ASSERT_TRUE(model.open(ui_));
    FormView view(model, ui_);
    auto* months = static_cast<QTableView*>(view.widget("honapok"));
    auto* days = static_cast<QTableView*>(view.widget("napok"));
    EXPECT_EQ(months->model()->rowCount(), 12);
    EXPECT_EQ(days->model()->rowCount(), 0);
    EXPECT_FALSE(view.widget("w_ki1")->isVisibleTo(&view));
    model.grid_edit("honapok", 1, "elter", forms::Value(true), ui_);
    view.refresh();
    EXPECT_EQ(days->model()->rowCount(), 28);
    EXPECT_TRUE(view.widget("w_ki1")->isVisibleTo(&view));
    static_cast<QPushButton*>(view.widget("c_belep"))->click();
    EXPECT_TRUE(view.widget("kodbox")->isVisibleTo(&view));
    EXPECT_FALSE(view.widget("tipus")->isVisibleTo(&view));
    EXPECT_TRUE(forms::ui::grab_to_png(view, (work_.path() / "krb4.png").string()));
}

} // namespace
