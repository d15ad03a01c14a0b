// The time-slot and supplement dialogs of a work period: clock times to hours, the totals, the
// checks on "Ok" and what "Ok" and "Mégsem" leave in the period.
#include <gtest/gtest.h>

#include "casual/casual_fixture.h"
#include "casual/period_dialogs.h"

namespace dax::casual {
namespace {

Decimal d(const char* s) {
    return Decimal::parse(s);
}

TEST(TimeSlots, HoursOfASlot) {
    struct Case {
        const char *kezd, *vege, *hours;
    };
    const Case cases[] = {{"8.30", "16.45", "8.25"}, {"22.00", "6.00", "8"},
                          {"8.00", "8.00", "24"},    {"16.00", "24.00", "8"},
                          {"0.00", "6.00", "0"},     {"8.75", "10.00", "0"}};
    for (const auto& c : cases)
        EXPECT_EQ(slot_hours(d(c.kezd), d(c.vege)), d(c.hours)) << c.kezd << "-" << c.vege;
    EXPECT_FALSE(clock_hours(d("8.75"))) << "minutes above 59 are no clock time";
    // A single slot is taken as the same for every day: 8 x 3 = 24. Several slots are simply added
    // up, 8 + 4 = 12, and the number of days plays no part.
    const Decimal one[5] = {d("8")};
    const Decimal two[5] = {d("8"), d("4")};
    EXPECT_EQ(total_hours(one, d("3")), d("24"));
    EXPECT_EQ(total_hours(two, d("3")), d("12"));
}

class Dialogs : public testing::CasualData {
protected:
    Dialogs() { key_ = add_worker("Kiss", "Anna"); }
    // The period starts on 6 March and lasts the given days, so 3 days end on the 8th. more can
    // carry a tol and ig of its own to move the period elsewhere.
    std::int64_t stored(const std::string& kod, int days, Fields more = {}) {
        return add_period(key_, Date(2017, 3, 6), Date(2017, 3, 5 + days), kod, more);
    }
    std::string key_;
};

TEST_F(Dialogs, TimeSlotsOkChecksAndWrites) {
    const auto r = stored("06", 3);
    {
        // The third argument is the number of days the worker may still work. It is 2 here against
        // a period of 3 days, so the first "Ok" must fail.
        TimeSlotsDialog dlg(*db_, r, Decimal(2), "Kiss Anna");
        EXPECT_EQ(dlg.value("lednap"), forms::Value(Decimal(3))) << "the period's days";
        dlg.edit("kezd1", d("8.00"), ui_);
        dlg.edit("vege1", d("16.00"), ui_);
        EXPECT_EQ(dlg.value("ora1"), forms::Value(Decimal(8)));
        EXPECT_EQ(dlg.value("ledora"), forms::Value(Decimal(24)));
        EXPECT_FALSE(dlg.ok(ui_));
        EXPECT_EQ(ui_.last_text(), "Már csak 2 napot dolgozhat.");
        EXPECT_FALSE(dlg.close_requested());
        dlg.edit("lednap", d("2"), ui_);
        // A wrong start time makes the row incomplete and "Ok" names it by its number. Setting
        // both times back to 0 empties the row, and an empty row is no fault.
        dlg.edit("kezd2", d("8.75"), ui_);
        dlg.edit("vege2", d("10.00"), ui_);
        EXPECT_FALSE(dlg.ok(ui_));
        EXPECT_EQ(ui_.last_text(), "2.sor kitöltés");
        dlg.edit("kezd2", d("0"), ui_);
        dlg.edit("vege2", d("0"), ui_);
        EXPECT_TRUE(dlg.ok(ui_));
        EXPECT_TRUE(dlg.close_requested());
    }
    EXPECT_EQ(period(r, "lednap"), d("2"));
    // Recalculated for the reduced days: 8 x 2 = 16 instead of the earlier 24.
    EXPECT_EQ(period(r, "ledora"), d("16"));
    EXPECT_EQ(period(r, "vege1"), d("16"));

    const auto other = stored("05", 3, {{"tol", Date(2017, 3, 20)}, {"ig", Date(2017, 3, 22)}});
    TimeSlotsDialog dlg(*db_, other, Decimal(2), "Kiss Anna");
    dlg.edit("kezd1", d("8.00"), ui_);
    dlg.edit("vege1", d("14.00"), ui_);
    EXPECT_TRUE(dlg.ok(ui_)) << "the day limit is kind 06's alone";
}

TEST_F(Dialogs, CancelLeavesThePeriodAsFound) {
    const auto r = stored("06", 2, {{"lednap", d("2")}, {"ledora", d("8")}});
    TimeSlotsDialog dlg(*db_, r, Decimal(90), "");
    dlg.edit("lednap", d("1"), ui_);
    // The edit to 1 day must not survive. The button tells the user that the old values are back,
    // closes the dialog and leaves the stored 2 days.
    dlg.press("c_megs", ui_);
    EXPECT_EQ(ui_.last_title(), "KÖZLEMÉNY");
    EXPECT_EQ(ui_.last_text(), k_restored);
    EXPECT_TRUE(dlg.close_requested());
    EXPECT_EQ(period(r, "lednap"), d("2"));
}

TEST_F(Dialogs, SupplementRows) {
    const auto r = stored("05", 1, {{"oraber", Decimal(1000)}});
    {
        SupplementsDialog dlg(*db_, r, "");
        dlg.edit("plkod1", std::string("EP"), ui_);
        dlg.edit("plsz1", d("40"), ui_);
        // The minutes field is read as a clock time: 1.75 would be 75 minutes and is refused,
        // while 1.30 becomes 1.5 hours in plo1.
        EXPECT_FALSE(dlg.edit("ora60_1", d("1.75"), ui_)) << "75 minutes are refused";
        EXPECT_TRUE(dlg.edit("ora60_1", d("1.30"), ui_));
        EXPECT_EQ(dlg.value("plo1"), forms::Value(d("1.5")));
        // A deduction row has a percentage but no hours, so choosing LT locks its hours field and
        // "Ok" asks for the percentage.
        dlg.edit("plkod2", std::string("LT"), ui_);
        EXPECT_TRUE(dlg.state("plo2").read_only);
        EXPECT_FALSE(dlg.ok(ui_));
        EXPECT_EQ(ui_.last_text(), " Levonás % kötelező 2.sor kitöltés");
        dlg.edit("plsz2", d("10"), ui_);
        EXPECT_TRUE(dlg.ok(ui_));
    }
    EXPECT_EQ(period(r, "plo1"), d("1.5"));
    // 40 percent of 1000 for 1.5 hours is 600. The deduction row adds nothing to it.
    EXPECT_EQ(period(r, "potft"), Decimal(600));
    EXPECT_EQ(at("eber", r).str("plkod2"), "LT");
}

TEST_F(Dialogs, SupplementLinesOfEachRow) {
    // A deduction with hours stored by an earlier entry, and a supplement on a daily wage.
    const auto r = stored("05", 1,
                          {{"plkod1", std::string("LT")},
                           {"plsz1", d("10")},
                           {"plo1", d("2")},
                           {"plkod2", std::string("DP")},
                           {"plsz2", d("30")},
                           {"plo2", d("4")}});
    SupplementsDialog dlg(*db_, r, "");
    EXPECT_FALSE(dlg.ok(ui_));
    // All rows are checked before the message is shown, so one text holds a line for each faulty
    // row, in row order. The second row fails because its hours cannot be paid without an hourly
    // wage.
    EXPECT_EQ(ui_.last_text(), " Levonásnál nincs óra! 1.sor kitöltés\n"
                               " Az órabér hiányzik! 2.sor kitöltés");
}

} // namespace
} // namespace dax::casual
