#include "timedata/absences.h"
#include "timedata/timedata_fixture.h"

namespace dax::timedata::testing {
namespace {

class AbsenceCounters : public TimeData {};

TEST_F(AbsenceCounters, DaysOfAnAbsenceByCodeAndSchedule) {
    struct Case {
        const char* what;
        AbsenceCode code;
        Date tol, ig;
        int reference;
        int days;
    };
    const Case cases[] = {
        {"holiday code", {3, true}, Date(2017, 4, 10), Date(2017, 4, 21), 201704, 8},
        {"sick leave", {2, false}, Date(2017, 4, 10), Date(2017, 4, 21), 201704, 8},
        {"sick pay", {1, false}, Date(2017, 4, 10), Date(2017, 4, 21), 201704, 12},
        {"unpaid", {7, false}, Date(2017, 4, 10), Date(2017, 4, 21), 201704, 12},
        {"holiday without the flag", {3, false}, Date(2017, 4, 10), Date(2017, 4, 21), 201704, 10},
        {"sick leave over 1 May", {2, false}, Date(2017, 5, 1), Date(2017, 5, 5), 201705, 4},
        {"before the 2013 change", {2, false}, Date(2017, 5, 1), Date(2017, 5, 5), 201307, 5},
        {"missing code", {0, false}, Date(2017, 4, 10), Date(2017, 4, 21), 201704, 12},
        {"end before start", {1, false}, Date(2017, 4, 21), Date(2017, 4, 10), 201704, 0},
        {"blank end", {1, false}, Date(2017, 4, 21), Date(), 201704, 0},
    };
    const ScheduleMonth april = alap(4), may = alap(5);
    for (const Case& c : cases) {
        const ScheduleMonth& s = c.tol.month() == 5 ? may : april;
        EXPECT_EQ(tavnap(c.tol, c.ig, c.code, s, unnep_, c.reference, ui_), c.days) << c.what;
    }
    EXPECT_TRUE(ui_.log().empty());
}

TEST_F(AbsenceCounters, NonStandardScheduleCountsScheduledDayNumbers) {
    add_schedule("MUSZAK", 1, {{28, "8.00"}, {30, "8.00"}, {31, "8.00"}});
    add_schedule("MUSZAK", 5, {{1, "12.00"}, {2, "12.00"}, {4, "12.00"}});
    const ScheduleMonth jan = schedule_month(*db_, "MUSZAK", 1);
    const ScheduleMonth may = schedule_month(*db_, "MUSZAK", 5);
    ASSERT_FALSE(jan.standard());
    // A period over a month end has no day numbers to walk.
    EXPECT_EQ(tavnap(Date(2017, 1, 28), Date(2017, 2, 3), {1, false}, jan, unnep_, 201701, ui_), 0);
    EXPECT_EQ(tavnap(Date(2017, 1, 28), Date(2017, 1, 31), {3, true}, jan, unnep_, 201701, ui_), 3);
    // Sick leave adds the holidays only before the 2013 change.
    EXPECT_EQ(tavnap(Date(2017, 5, 1), Date(2017, 5, 5), {2, false}, may, unnep_, 201705, ui_), 3);
    // (the holidays of a non-standard schedule are those of the reference month)
    EXPECT_EQ(tavnap(Date(2017, 5, 1), Date(2017, 5, 5), {2, false}, may, "%130501", 201305, ui_),
              4);
    EXPECT_EQ(tavnap(Date(2017, 5, 1), Date(2017, 5, 5), {2, false}, may, unnep_, 201307, ui_), 3);
    // A missing schedule month counts nothing.
    const ScheduleMonth none = schedule_month(*db_, "NINCS", 5);
    EXPECT_EQ(tavnap(Date(2017, 5, 2), Date(2017, 5, 5), {1, false}, none, unnep_, 201705, ui_), 0);
}

TEST_F(AbsenceCounters, MoreThanAYearIsRefused) {
    EXPECT_EQ(tavnap(Date(2016, 1, 1), Date(2017, 1, 1), {1, false}, alap(1), unnep_, 201701, ui_),
              0);
    ASSERT_EQ(ui_.messages().size(), 1u);
    EXPECT_EQ(ui_.last_title(), "HIBA");
    EXPECT_EQ(ui_.last_text(), "Napok száma túl nagy");
    ui_.clear();
    // 365 days exactly still count.
    EXPECT_EQ(
        tavnap(Date(2017, 1, 1), Date(2017, 12, 31), {1, false}, alap(1), unnep_, 201701, ui_),
        365);
    EXPECT_TRUE(ui_.log().empty());
}

TEST_F(AbsenceCounters, HoursOfAnAbsence) {
    add_schedule("URES", 4, {});
    add_schedule("FELES", 4, {{10, "7.30"}, {11, "7.30"}});
    const ScheduleMonth empty = schedule_month(*db_, "URES", 4);
    const ScheduleMonth half = schedule_month(*db_, "FELES", 4);
    const Date a(2017, 4, 10), b(2017, 4, 11);
    // No day hours: days times the weekly hours / 5.
    EXPECT_EQ(tavora(a, b, Decimal(5), {1, false}, empty, unnep_, 201704, Decimal(), Decimal(20)),
              Decimal(20));
    EXPECT_EQ(tavora(a, b, Decimal(5), {1, false}, empty, unnep_, 201704, Decimal(6), Decimal(20)),
              Decimal(30));
    // Hours and minutes are added as time: 2 x 7 h 30 min.
    EXPECT_EQ(tavora(a, b, Decimal(2), {3, true}, half, unnep_, 201704, Decimal(8), Decimal(40)),
              Decimal(15));
    // The official calendar's own hours; sick leave before the change adds 8 per holiday.
    EXPECT_EQ(tavora(Date(2017, 4, 10), Date(2017, 4, 21), Decimal(8), {2, false}, alap(4), unnep_,
                     201704, Decimal(8), Decimal(40)),
              Decimal(64));
    EXPECT_EQ(tavora(Date(2017, 4, 10), Date(2017, 4, 21), Decimal(8), {2, false}, alap(4),
                     "%130414%130417", 201304, Decimal(8), Decimal(40)),
              Decimal(80));
    EXPECT_EQ(tavora(b, a, Decimal(2), {3, true}, half, unnep_, 201704, Decimal(8), Decimal(40)),
              Decimal());
}

TEST_F(AbsenceCounters, DueDaysAndHoursOfThePayMonth) {
    const ScheduleMonth march = alap(3);
    const Date m(2017, 3, 1);
    // Entry on the 13th: 14 weekdays without 15 March, 8 hours each.
    EXPECT_EQ(lednape(m, Date(2017, 3, 13), Date(), march, Decimal(40), unnep_),
              (DueTime{Decimal(14), Decimal(112)}));
    // Neither entry nor leaving in the month: the month's own totals.
    EXPECT_EQ(lednape(m, Date(2015, 1, 1), Date(), march, Decimal(40), unnep_),
              (DueTime{march.mnap, march.orak}));
    // Entry after leaving.
    EXPECT_EQ(lednape(m, Date(2017, 3, 20), Date(2017, 3, 10), march, Decimal(40), unnep_),
              (DueTime{}));
    // Entry on the 1st is counted day by day: 22 weekdays less 15 March; 30 weekly hours give 6.
    EXPECT_EQ(lednape(m, Date(2017, 3, 1), Date(), march, Decimal(30), unnep_),
              (DueTime{Decimal(22), Decimal(132)}));
    // Leaving on the 10th, weekly hours 0: 8 a day.
    EXPECT_EQ(lednape(m, Date(2010, 1, 1), Date(2017, 3, 10), march, Decimal(), unnep_),
              (DueTime{Decimal(8), Decimal(64)}));
    // A non-standard schedule adds the day hours as time.
    add_schedule("MUSZAK", 3, {{13, "7.30"}, {14, "7.30"}, {15, "8.00"}, {20, "6.45"}});
    const ScheduleMonth shifts = schedule_month(*db_, "MUSZAK", 3);
    EXPECT_EQ(lednape(m, Date(2017, 3, 13), Date(), shifts, Decimal(40), unnep_),
              (DueTime{Decimal(3), Decimal::parse("21.75")}));
    // A missing schedule month without entry or leaving: nothing.
    EXPECT_EQ(
        lednape(m, Date(2015, 1, 1), Date(), schedule_month(*db_, "NINCS", 3), Decimal(40), unnep_),
        (DueTime{}));
}

TEST_F(AbsenceCounters, MonthRowsAndMissingCodes) {
    const std::string key = "AAA000000000001201704";
    add_absence(key, "07", Date(2017, 4, 24), Date(2017, 4, 25));
    add_absence(key, "03", Date(2017, 4, 3), Date(2017, 4, 4));
    add_absence(key, "ZZ", Date(2017, 4, 5), Date(2017, 4, 5));
    add_absence("AAA000000000001201705", "01", Date(2017, 5, 2), Date(2017, 5, 3));
    const auto rows = month_absences(*db_, key);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].kod, "03");
    EXPECT_EQ(rows[0].berbe, 3);
    EXPECT_EQ(rows[1].kod, "07");
    EXPECT_EQ(rows[1].berbe, 7);
    EXPECT_EQ(rows[2].kod, "ZZ");
    EXPECT_EQ(rows[2].berbe, 0);
    EXPECT_EQ(absence_code(*db_, "03").szabi, true);
    EXPECT_EQ(absence_code(*db_, "ZZ").berbe, 0);
}

} // namespace
} // namespace dax::timedata::testing
