/*
 * Checks by worked dates and numbers the share of a month a worker counts for, the joining of
 * absences into runs, and the day quota with the months it looks back on. The run that
 * last_absence_run returns is the kind of value headcount_day_share takes as its last argument,
 * but here each is tested apart, on literal dates. The tests share no state, so their order does
 * not matter.
 */
#include "casual/headcount.h"

#include <gtest/gtest.h>

#include "casual/day_quota.h"
#include "casual_fixture.h"

namespace {

using namespace dax;
using namespace dax::casual;

// Rounded to four places because the results are compared for equality: share(27, 31) is 0.8710.
Decimal share(int days, int of) {
    return (Decimal(days) / Decimal(of)).round(4);
}

TEST(HeadcountDayShare, EntryAndLeaving) {
    // The day of entry and the day of leaving both count: 11 to 30 April is 20 of 30 days, 1 to 20
    // March is 20 of 31.
    EXPECT_EQ(headcount_day_share(2017, 4, Date(2017, 4, 11), {}, {}, {}),
              Decimal::parse("0.6667"));
    EXPECT_EQ(headcount_day_share(2017, 3, Date(2010, 1, 1), Date(2017, 3, 20), {}, {}),
              Decimal::parse("0.6452"));
    EXPECT_EQ(headcount_day_share(2017, 3, Date(2010, 1, 1), Date(2017, 2, 28), {}, {}),
              Decimal(0));
    EXPECT_EQ(headcount_day_share(2017, 3, Date(2010, 1, 1), Date(2018, 1, 31), {}, {}),
              Decimal(1));
}

// A run that reaches the last day of the month before is carried on by an absence from the 1st. 4
// to 28 February is 25 days, so 6 March is the 31st day and the 7th to the 10th are taken off: 31
// - 4 = 27. A run over the whole previous month takes off all ten days, giving 21.
TEST(HeadcountDayShare, AbsencesCounted) {
    const AbsenceSpan sick_1_10{"SZ", "11", Date(2017, 3, 1), Date(2017, 3, 10)};
    struct Case {
        const char* what;
        std::vector<AbsenceSpan> absences;
        std::optional<AbsenceRun> previous;
        Decimal expected;
    } cases[] = {
        {"25-day run to the month's end",
         {sick_1_10},
         AbsenceRun{Date(2017, 2, 4), Date(2017, 2, 28)},
         share(27, 31)},
        {"run from the first day",
         {sick_1_10},
         AbsenceRun{Date(2017, 2, 1), Date(2017, 2, 28)},
         share(21, 31)},
        {"run ended before the month's end",
         {sick_1_10},
         AbsenceRun{Date(2017, 2, 4), Date(2017, 2, 27)},
         Decimal(1)},
        {"no run", {sick_1_10}, std::nullopt, Decimal(1)},
        {"starts on the 2nd",
         {{"SZ", "11", Date(2017, 3, 2), Date(2017, 3, 10)}},
         AbsenceRun{Date(2017, 2, 1), Date(2017, 2, 28)},
         Decimal(1)},
        {"tbkod 22 5th-14th",
         {{"BE", "22", Date(2017, 3, 5), Date(2017, 3, 14)}},
         std::nullopt,
         share(21, 31)},
        {"across the month's end",
         {{"BE", "22", Date(2017, 3, 25), Date(2017, 4, 3)}},
         std::nullopt,
         Decimal(1)},
        {"code 01 counts only by its insurance code",
         {{"01", "", Date(2017, 3, 5), Date(2017, 3, 14)}},
         std::nullopt,
         Decimal(1)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(headcount_day_share(2017, 3, Date(2010, 1, 1), {}, c.absences, c.previous),
                  c.expected)
            << c.what;
    // A 30-day run in a 31-day month: counting starts with the absence's second day.
    EXPECT_EQ(headcount_day_share(2017, 2, Date(2010, 1, 1), {},
                                  {{"SZ", "11", Date(2017, 2, 1), Date(2017, 2, 10)}},
                                  AbsenceRun{Date(2017, 1, 2), Date(2017, 1, 31)}),
              share(19, 28));
}

TEST(AbsenceRuns, LinkedByTheNextDay) {
    // The unknown code XX is passed over without breaking the chain: the span from the 21st joins
    // the one that ended on the 20th.
    const auto run = last_absence_run({{"SZ", "11", Date(2017, 2, 1), Date(2017, 2, 10)},
                                       {"01", "", Date(2017, 2, 11), Date(2017, 2, 20)},
                                       {"XX", "", Date(2017, 2, 21), Date(2017, 2, 22)},
                                       {"SZ", "12", Date(2017, 2, 21), Date(2017, 2, 28)}});
    ASSERT_TRUE(run);
    EXPECT_EQ(run->start, Date(2017, 2, 1));
    EXPECT_EQ(run->end, Date(2017, 2, 28));
    const auto broken = last_absence_run({{"SZ", "11", Date(2017, 2, 1), Date(2017, 2, 10)},
                                          {"SZ", "11", Date(2017, 2, 15), Date(2017, 2, 28)}});
    EXPECT_EQ(broken->start, Date(2017, 2, 15));
    EXPECT_FALSE(last_absence_run({{"XX", "", Date(2017, 2, 1), Date(2017, 2, 3)}}));
}

TEST(DayQuota, Bands) {
    // Up to 5 the days of the month are doubled, from 6 to 20 they are taken four times, and above
    // that the quota is let * days / 5, rounded: 23 * 31 / 5 = 142.6 gives 143.
    struct Case {
        int let, days, trv;
    } cases[] = {{0, 30, 30},   {5, 30, 60},   {6, 30, 120},  {20, 30, 120},
                 {21, 30, 126}, {21, 31, 130}, {23, 31, 143}, {1, 28, 56}};
    for (const auto& c : cases)
        EXPECT_EQ(quota_days(Decimal(c.let), c.days), Decimal(c.trv)) << c.let << " " << c.days;
}

TEST(DayQuota, Windows) {
    // The window is the six months before the given one, split at the turn of the year.
    const Window march = quota_window(3);
    EXPECT_EQ(march.earlier, (std::vector<int>{9, 10, 11, 12}));
    EXPECT_EQ(march.working, (std::vector<int>{1, 2}));
    const Window july = quota_window(7);
    EXPECT_TRUE(july.earlier.empty());
    EXPECT_EQ(july.working, (std::vector<int>{1, 2, 3, 4, 5, 6}));
    const Window january = quota_window(1);
    EXPECT_EQ(january.earlier, (std::vector<int>{7, 8, 9, 10, 11, 12}));
    EXPECT_TRUE(january.working.empty());
}

} // namespace
