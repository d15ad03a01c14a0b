// A month booked by the attendance-sheet import and then calculated on the entry form: the pay
// record the import creates counts the month's paid holidays as the day step does.
#include <gtest/gtest.h>

#include "monthly_run_fixture.h"
#include "payroll/entry_form.h"
#include "timedata/attendance_sheet_import.h"

namespace dax::payroll {
namespace {

namespace store = platform::store;

class ImportedMonth : public testing::MonthlyRun {
protected:
    ImportedMonth() {
        azon_ = add_employee(1, Decimal(200000));
        store::Cursor f = db_->cursor("fotorzs");
        f.set_order("azon");
        EXPECT_TRUE(f.seek_exact(azon_));
        f.replace("adosz", std::string("8123456789"));
        dax::testing::append_row(*db_, "tfeor",
                                 {{"azon", azon_}, {"feorsz", "4121"}, {"khely", "01"}});
    }
    // The sheet of the working month with every day cell empty (a full month worked) but those
    // given.
    void import_full_month(const std::map<int, std::string>& days = {}) {
        timedata::SheetLine l{};
        for (const auto& [d, t] : days)
            l[static_cast<std::size_t>(timedata::k_sheet_first_day + d - 1)] = t;
        l[0] = "Dolgozó Egy1";
        l[timedata::k_sheet_tax_column] = "8123456789";
        store::Cursor h = db_->cursor("hvez");
        h.go_top();
        const timedata::TakeOverResult r =
            timedata::take_over_sheet(*db_, timedata::import_month(*db_, h), {l});
        EXPECT_EQ(r.counted, 1);
    }
    bool calculate_on_the_entry_form() {
        EntryForm f(app_);
        EXPECT_TRUE(f.open(ui_));
        return f.calculate(ui_);
    }
    std::string azon_;
};

// Every month of 2017 with a public holiday on a weekday.
TEST_F(ImportedMonth, AMonthlyWageIsPaidInFullInEveryMonthWithAWeekdayHoliday) {
    for (int month : {3, 4, 5, 6, 10, 11, 12}) {
        SCOPED_TRACE(month);
        set_today(homax(Date(2017, month, 1)));
        import_full_month();
        const std::string key = azon_ + "2017" + text::two_digits(month);
        EXPECT_EQ(field("ber", "azon", key, "fizunn"), Decimal(0));
        ASSERT_TRUE(calculate_on_the_entry_form()) << ::testing::PrintToString(ui_.messages());
        EXPECT_EQ(field("ber", "azon", key, "berido"), Decimal(200000));
        EXPECT_EQ(field("ber", "azon", key, "berfizun"), Decimal(0));
        ui_.clear();
    }
}

// An hourly wage is paid its holidays, unless the holiday falls on a day of leave.
TEST_F(ImportedMonth, AnHourlyWageKeepsItsPaidHolidayUnlessOnLeave) {
    store::Cursor f = db_->cursor("fotorzs");
    f.set_order("azon");
    ASSERT_TRUE(f.seek_exact(azon_));
    f.replace("berkod1", std::string("19"));
    const struct {
        int month;
        std::map<int, std::string> days;
        int fizunn;
    } cases[] = {{3, {}, 1},           // the 15th
                 {4, {{14, "SZ"}}, 1}, // the 14th on leave, the 17th paid
                 {5, {{1, "SZ"}}, 0}}; // the 1st on leave
    for (const auto& c : cases) {
        SCOPED_TRACE(c.month);
        set_today(homax(Date(2017, c.month, 1)));
        import_full_month(c.days);
        const std::string key = azon_ + "2017" + text::two_digits(c.month);
        EXPECT_EQ(field("ber", "azon", key, "fizunn"), Decimal(c.fizunn));
    }
}

} // namespace
} // namespace dax::payroll
