// The labour calendar in the generic view: the month grid and the day panel of a month that
// follows its own schedule.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include <QLabel>
#include <QLineEdit>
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
    // The form is opened over stored rows, so the hvez row and the delivered day kinds and
    // calendar go in before `open`.
    add_hvez();
    schema::load_delivered(*db_, {"napfej", "naptar"}, schema::delivered_dir());
    setup::CalendarForm model(app_);
    ASSERT_TRUE(model.open(ui_));
    FormView view(model, ui_);
    auto* months = static_cast<QTableView*>(view.widget("honapok"));
    EXPECT_EQ(months->model()->rowCount(), 12);
    EXPECT_FALSE(view.widget("napok")->isVisibleTo(&view));
    // The view is never shown here; isVisibleTo asks whether the widget would show if its parent
    // did.
    EXPECT_FALSE(view.widget("w_ki1")->isVisibleTo(&view));
    // Grid rows count from 0, so row 1 is February. The edit goes to the model behind the view's
    // back, and the new panel appears after `refresh`.
    model.grid_edit("honapok", 1, "elter", forms::Value(true), ui_);
    view.refresh();
    // February 2017 begins on a Wednesday: 28 days in cells 3 to 30
    EXPECT_TRUE(view.widget("napok")->isVisibleTo(&view));
    EXPECT_TRUE(view.widget("napfajta")->isVisibleTo(&view));
    EXPECT_TRUE(view.widget("w_ki1")->isVisibleTo(&view));
    // The number in the widget name is the cell's place in the month grid, not the day: in this
    // month cell n holds day n - 2, so cell 7 is the 5th.
    auto cell = [&](int n) { return view.findChild<QLineEdit*>("napok_" + QString::number(n)); };
    auto day = [&](int n) {
        return view.findChild<QLabel*>("napok_caption_" + QString::number(n));
    };
    EXPECT_FALSE(cell(2)->isVisibleTo(&view));
    EXPECT_EQ(day(3)->text(), "1");
    EXPECT_EQ(day(30)->text(), "28");
    EXPECT_FALSE(cell(31)->isVisibleTo(&view));
    EXPECT_EQ(cell(3)->text(), "8,00");
    EXPECT_TRUE(cell(7)->isReadOnly()); // Sunday the 5th
    EXPECT_EQ(day(7)->palette().color(QPalette::WindowText), QColor(forms::colours::rest_day));
    // This click goes through the view itself, which updates without a `refresh` from the test.
    static_cast<QPushButton*>(view.widget("c_belep"))->click();
    EXPECT_TRUE(view.widget("kodbox")->isVisibleTo(&view));
    EXPECT_FALSE(view.widget("tipus")->isVisibleTo(&view));
    // DAX_GRAB_DIR keeps the picture to look at.
    const char* grab_dir = std::getenv("DAX_GRAB_DIR");
    // Without the variable the picture goes to the temporary work directory.
    const std::filesystem::path dir = grab_dir ? std::filesystem::path(grab_dir) : work_.path();
    EXPECT_TRUE(forms::ui::grab_to_png(view, (dir / "krb4.png").string()));
}

} // namespace
