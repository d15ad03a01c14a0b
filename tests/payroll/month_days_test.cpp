/*
 * Runs absence_step over June 2017 and checks which day counters it fills and what is left of the
 * scheduled days and hours. standard_june() supplies the calendar, a test builds an
 * AbsenceStepInput around it and seeds lednap and ledora with the full month, and absence_step
 * then changes those DayCounters in place. The absence hours come off the seeded ledora, so the
 * seeding has to stand before the call. The holiday list goes in twice, once through the
 * calendar's hours and once as unnep, and both must name the same days.
 */
#include "payroll/month_days.h"

#include <gtest/gtest.h>

#include "payroll_fixture.h"

namespace dax::payroll {
namespace {

using testing::k_holidays_2017;

// mnap and orak are written by hand and have to agree with the hours filled in below. June 2017
// has 22 weekdays, Whit Monday takes one away, and the 21 left at 8 hours give 168.
timedata::ScheduleMonth standard_june() {
    timedata::ScheduleMonth s;
    s.tipus = "ALAP";
    s.found = true;
    s.mnap = 21;
    s.orak = 168;
    for (int d = 1; d <= 30; ++d) {
        Date day(2017, 6, d);
        // Day 1 sits at index 0. Rest days and the holiday get an explicit zero, so the 30 entries
        // of the month are all set here.
        s.ora[static_cast<std::size_t>(d - 1)] =
            timedata::is_weekday(day) && !timedata::is_public_holiday(day, k_holidays_2017)
                ? Decimal(8)
                : Decimal(0);
    }
    return s;
}

// Friday 2 June to Tuesday 6 June 2017, Whit Monday 5 June a holiday: two absence days, two
// rest days and one holiday, as each kind counts them.
TEST(AbsenceStep, CountsTheDaysOfEachKind) {
    struct Case {
        int berbe;
        const char* alkmin;
        const char* adoig;
        // A pointer to member lets a row name the counter it checks, so one loop covers all kinds.
        Decimal DayCounters::*counter;
        int expected;
        int lednap; // from 21 scheduled days
        int ledora; // from 168 scheduled hours
    };
    // Of the five days, 2 counts Friday and Tuesday, 3 adds the holiday and 5 takes the rest days
    // as well. The worked hours lose 2 x 8 = 16 in the ordinary rows. With alkmin 21 the worked
    // days lose all five, 21 - 5 = 16, while the hours still lose only 16.
    const Case cases[] = {
        {3, "20", "11111111242", &DayCounters::szabnap, 2, 19, 152},
        {3, "20", "11111111242", &DayCounters::szabnapt, 2, 19, 152},
        {1, "20", "11111111242", &DayCounters::betegnap, 3, 19, 152},
        {1, "20", "11111111242", &DayCounters::betegnapt, 2, 19, 152},
        {1, "21", "11111111242", &DayCounters::betegnap, 3, 16, 152},
        {8, "20", "11111111242", &DayCounters::iglantv, 5, 19, 152},
        {2, "20", "11111111242", &DayCounters::betszab, 2, 19, 152},
        {5, "20", "11111111242", &DayCounters::etvfiz, 5, 19, 152},
        // The firm with its own time sheets keeps its worked days and hours.
        {3, "20", "24681357902", &DayCounters::szabnap, 2, 21, 168},
    };
    for (const Case& c : cases) {
        AbsenceStepInput in;
        in.today = Date(2017, 6, 30);
        in.schedule = standard_june();
        in.unnep = k_holidays_2017;
        in.napiora = 8;
        in.adoig = c.adoig;
        in.alkmin = c.alkmin;
        in.berkod1 = "11";
        timedata::AbsenceRow r;
        r.tol = Date(2017, 6, 2);
        r.ig = Date(2017, 6, 6);
        r.berbe = c.berbe;
        in.absences = {r};
        DayCounters counters;
        counters.lednap = 21;
        counters.ledora = 168;
        counters.szabnap = 7; // rewritten from scratch
        absence_step(in, counters);
        SCOPED_TRACE(::testing::Message() << "kind " << c.berbe << " alkmin " << c.alkmin);
        EXPECT_EQ(counters.*c.counter, Decimal(c.expected));
        EXPECT_EQ(counters.lednap, Decimal(c.lednap));
        EXPECT_EQ(counters.ledora, Decimal(c.ledora));
        // The 7 put in above must be gone even when no row of kind 3 is there to overwrite it.
        if (c.berbe != 3) {
            EXPECT_EQ(counters.szabnap, Decimal(0));
        }
    }
}

// Where the firm multiplies days by daily hours, the worked hours are set once more.
TEST(AbsenceStep, TheFirmThatMultipliesSetsTheHoursAgain) {
    struct Case {
        const char* tipus;
        const char* berkod1;
        bool kibe;
        Decimal orak;
        int ledora;
    };
    // atszoroz is on in all four cases, yet only the first ends at 19 x 7 = 133. The others keep
    // 168 - 2 x 7 = 154, where the 7 is napiora and not the 8 hours of the calendar. In the last
    // case the hours come off the seeded 168, not off the 160 in orak.
    for (const Case& c : {Case{"ALAP", "11", false, 168, 19 * 7},    // days x daily hours
                          Case{"VALL1", "11", false, 168, 168 - 14}, // calendar hours less absence
                          Case{"ALAP", "11", true, 168, 168 - 14},   // entry or leaving: as counted
                          Case{"ALAP", "19", false, 160, 168 - 14}}) { // hourly, odd calendar
        AbsenceStepInput in;
        in.today = Date(2017, 6, 30);
        in.schedule = standard_june();
        in.schedule.tipus = c.tipus;
        in.schedule.orak = c.orak;
        in.unnep = k_holidays_2017;
        in.napiora = 7;
        in.adoig = "11111111242";
        in.alkmin = "20";
        in.berkod1 = c.berkod1;
        in.atszoroz = true;
        in.enters_or_leaves = c.kibe;
        timedata::AbsenceRow r;
        r.tol = Date(2017, 6, 2);
        r.ig = Date(2017, 6, 6);
        r.berbe = 3;
        in.absences = {r};
        DayCounters counters;
        counters.lednap = 21;
        counters.ledora = 168;
        absence_step(in, counters);
        EXPECT_EQ(counters.ledora, Decimal(c.ledora)) << c.tipus << " " << c.berkod1;
    }
}

TEST(AbsenceStep, LeavesOutRowsOfOtherMonthsAndBrokenDates) {
    AbsenceStepInput in;
    in.today = Date(2017, 6, 30);
    in.schedule = standard_june();
    in.unnep = k_holidays_2017;
    in.napiora = 8;
    in.adoig = "11111111242";
    in.alkmin = "20";
    in.berkod1 = "11";
    auto row = [](Date tol, Date ig) {
        timedata::AbsenceRow r;
        r.tol = tol;
        r.ig = ig;
        r.berbe = 3;
        return r;
    };
    in.absences = {row(Date(2017, 5, 29), Date(2017, 6, 1)), // from 1 June: one day
                   row(Date(2017, 5, 2), Date(2017, 5, 3)),  // May
                   row(Date(2017, 6, 9), Date(2017, 6, 8)),  // reversed
                   row(Date(), Date(2017, 6, 8))};
    DayCounters c;
    c.lednap = 21;
    c.ledora = 168;
    absence_step(in, c);
    EXPECT_EQ(c.szabnap, Decimal(1));
    // 21 - 1: the row from May is cut to the part inside June, and the other three take nothing
    // off and raise no error.
    EXPECT_EQ(c.lednap, Decimal(20));
}

} // namespace
} // namespace dax::payroll
