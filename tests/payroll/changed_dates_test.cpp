// A month calculated before the leaving or the entry date changed: the next calculation counts
// the month's days from the dates as they are now, on the entry form and in the automatic
// calculation alike, unless the clerk typed the days by hand.
#include <gtest/gtest.h>

#include <filesystem>

#include "certificates/leaving_form.h"
#include "certificates/text_host.h"
#include "payroll/auto_calculation.h"
#include "support/delivered_payroll.h"

namespace dax::payroll {
namespace {

namespace store = platform::store;

class ChangedDates : public dax::testing::DeliveredPayroll {
protected:
    // The leaving form: the employee leaves on `d` by common consent.
    void leave(const std::string& azon, Date d) {
        certificates::LeavingForm form(app_);
        form.set_report_host(std::make_unique<certificates::testing::TextHost>());
        form.set_reports_dir(std::filesystem::path(DAX_SOURCE_DIR) / "reports");
        ASSERT_TRUE(form.open(ui_));
        bool picked = false;
        for (int r = 0; r < form.grid_rows("dolgozok") && !picked; ++r)
            if (std::get<std::string>(form.grid_value("dolgozok", r, "azon")) == azon) {
                form.grid_select("dolgozok", r, ui_);
                picked = true;
            }
        ASSERT_TRUE(picked);
        form.press("kilepes", ui_);
        ASSERT_TRUE(form.edit("kilepdat", d, ui_));
        ASSERT_TRUE(form.edit("kilepmod", std::string("1"), ui_));
        form.press("c_ok", ui_);
        ASSERT_FALSE(form.editing()) << ::testing::PrintToString(ui_.messages());
    }
    // The clerk corrects the entry date on the employee's record.
    void set_entry(const std::string& azon, Date d) {
        store::Cursor f = db_->cursor("fotorzs");
        f.set_order("azon");
        ASSERT_TRUE(f.seek_exact(azon));
        f.replace("belep", d);
    }
    void automatic_calculation() {
        AutoCalculation aut(app_, "QT5396");
        ASSERT_TRUE(aut.open(ui_));
        ui_.answer(true).answer(true);
        aut.press("b_start", ui_);
        ASSERT_EQ(aut.counts().calculated, 1) << ::testing::PrintToString(ui_.messages());
    }
};

TEST_F(ChangedDates, TheEntryFormCountsTheDaysFromTheDatesAsTheyAreNow) {
    // February: 20 working days; the leaver's last day is the 15th, the 11th working day.
    working_month(2);
    const std::string leaver = employee("Kiss", "8123456789", {{"besber1", Decimal(400000)}});
    calculate(leaver, insured(40));
    EXPECT_EQ(amount("ber", key(leaver, 2), "berido"), Decimal(400000));
    leave(leaver, Date(2017, 2, 15));
    calculate(leaver);
    EXPECT_EQ(amount("ber", key(leaver, 2), "lednap"), Decimal(11));
    EXPECT_EQ(amount("ber", key(leaver, 2), "ledora"), Decimal(88));
    EXPECT_EQ(amount("ber", key(leaver, 2), "berido"), Decimal(220000));

    // March: 22 working days; an entry corrected from the 1st to the 10th leaves 15.
    working_month(3);
    const std::string entrant =
        employee("Nagy", "8123456790", {{"besber1", Decimal(400000)}, {"belep", Date(2017, 3, 1)}});
    calculate(entrant, insured(40));
    EXPECT_EQ(amount("ber", key(entrant, 3), "berido"), Decimal(400000));
    set_entry(entrant, Date(2017, 3, 10));
    calculate(entrant);
    EXPECT_EQ(amount("ber", key(entrant, 3), "lednap"), Decimal(15));
    EXPECT_EQ(amount("ber", key(entrant, 3), "berido"), Decimal(272727));
}

TEST_F(ChangedDates, TheAutomaticCalculationCountsThemTooButKeepsDaysTypedByHand) {
    working_month(2);
    const std::string a = employee("Kiss", "8123456789", {{"besber1", Decimal(400000)}});
    calculate(a, insured(40));
    working_month(3);
    automatic_calculation();
    EXPECT_EQ(amount("ber", key(a, 3), "berido"), Decimal(400000));
    // 1 to 15 March: 10 working days, the 15th being a holiday.
    leave(a, Date(2017, 3, 15));
    automatic_calculation();
    EXPECT_EQ(amount("ber", key(a, 3), "lednap"), Decimal(10));
    EXPECT_EQ(amount("ber", key(a, 3), "berido"), Decimal(181818));

    // Days the clerk typed on the page of days and hours stand.
    {
        store::Cursor b = db_->cursor("ber");
        b.set_order("azon");
        ASSERT_TRUE(b.seek_exact(key(a, 3)));
        b.replace("lednap", Decimal(11));
        b.replace("ber22", Decimal(1));
    }
    automatic_calculation();
    EXPECT_EQ(amount("ber", key(a, 3), "lednap"), Decimal(11));
    calculate(a);
    EXPECT_EQ(amount("ber", key(a, 3), "lednap"), Decimal(11));
    EXPECT_EQ(amount("ber", key(a, 3), "berido"), Decimal(200000));
}

} // namespace
} // namespace dax::payroll
