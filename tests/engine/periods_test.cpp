/*
 * Checks the date arithmetic behind year counts, month windows and child-care periods. The
 * functions take the working date or month as an argument, so the results do not depend on the day
 * the tests run. Several cases stand in pairs on both sides of a limit, which pins the month or
 * day where a result changes. An empty date means either that a date was not given or that the
 * calendar has no such day.
 */
#include "engine/periods.h"

#include <gtest/gtest.h>

namespace dax::engine {
namespace {

TEST(Periods, YearsToTheWorkingDate) {
    const Date may(2017, 5, 15), june(2017, 6, 1), february(2017, 2, 10);
    struct Case {
        Date d, today;
        std::optional<int> type;
        int years;
    };
    // The month decides and not the day: born on 10 June 1962, a person counts 55 years on 1 June
    // 2017 already. Type 47 adds a year where type 10 does not, giving 4 against 3 for 20 May
    // 2014.
    const Case cases[] = {
        {Date(1962, 6, 10), may, std::nullopt, 54},
        {Date(1962, 6, 10), june, 12, 55},
        {Date(1962, 4, 10), may, std::nullopt, 55},
        {Date(2017, 2, 1), may, std::nullopt, 1},
        {Date(2017, 2, 1), february, std::nullopt, 0},
        {Date(2018, 1, 1), may, std::nullopt, 0},
        {Date(1992, 3, 1), may, std::nullopt, 26},
        {Date(1992, 7, 1), may, std::nullopt, 25},
        {Date(2014, 5, 20), may, std::nullopt, 3},
        {Date(2014, 5, 20), may, 10, 3},
        {Date(2014, 5, 20), may, 47, 4},
        {Date(2014, 6, 20), may, 47, 3},
    };
    for (const Case& c : cases)
        EXPECT_EQ(evszam1(c.d, c.today, c.type), c.years) << c.d.str() << " at " << c.today.str();
}

TEST(Periods, MonthWindows) {
    // The first form ends in the month before the anniversary, the second in the anniversary's own
    // month. The January dates below show the first one stepping back over the year's end.
    EXPECT_EQ(evszam2(Date(2015, 3, 10), 2).text(), "2017.02");
    EXPECT_EQ(evszam2a(Date(2015, 3, 10), 2).text(), "2017.03");
    EXPECT_EQ(evszam3(Date(2015, 3, 10), 45).text(), "2018.12");
    EXPECT_EQ(evszam2(Date(2016, 1, 31), 1).text(), "2016.12");
    EXPECT_EQ(evszam2a(Date(2016, 1, 31), 1).text(), "2017.01");
    // A birth date and 25 years: the month of the 25th birthday.
    EXPECT_EQ(evszam2a(Date(1992, 8, 31), 25).text(), "2017.08");
    // The step limit ends the walk: 5,000 days from 2000.01.01 reach 2013.09.09.
    EXPECT_EQ(evszam3(Date(2000, 1, 1), 200).text(), "2013.09");
    // Zero months give the starting month itself.
    EXPECT_EQ(evszam3(Date(2017, 1, 31), 0).text(), "2017.01");
}

TEST(Periods, MonthMovesKeepTheDay) {
    // A day missing from the target month gives an empty date and is not moved to the month's end:
    // 2017 has no 29 February. Thirteen months back from 29 March 2017 succeeds, because 2016 has
    // one.
    EXPECT_EQ(same_day_months_later(Date(2016, 2, 29), 12), Date());
    EXPECT_EQ(same_day_years_later(Date(2016, 2, 29), 4), Date(2020, 2, 29));
    EXPECT_EQ(same_day_months_later(Date(2017, 3, 31), -1), Date());
    EXPECT_EQ(same_day_months_later(Date(2017, 3, 29), -13), Date(2016, 2, 29));
}

TEST(Periods, ChildCareWindows) {
    ChildCare c;
    // No benefit date: the window is closed whatever the other dates.
    c.gydolg = Date(2016, 1, 1);
    c.gyesig = Date(2016, 1, 1);
    EXPECT_FALSE(gyesok1(c, Date(2010, 1, 1), Date(2017, 5, 1)));
    // From the benefit's end: 45 months, 69 with three children.
    c = {};
    c.gyestol = Date(2012, 1, 1);
    c.gyesig = Date(2014, 6, 30);
    // June 2014 plus 45 months is March 2018, and the window stays open to the last day of that
    // month.
    EXPECT_TRUE(gyesok1(c, Date(2010, 1, 1), Date(2018, 3, 31)));
    EXPECT_FALSE(gyesok1(c, Date(2010, 1, 1), Date(2018, 4, 1)));
    c.haromgy = true;
    EXPECT_TRUE(gyesok1(c, Date(2010, 1, 1), Date(2020, 3, 31)));

    ChildCare three;
    three.gydolg = Date(2014, 9, 1);
    three.haromgy = true;
    // Sixty months counted from September 2014, that month included, end with August 2019.
    EXPECT_TRUE(gyesok2(three, Date(2010, 1, 1), {2019, 8}));
    EXPECT_FALSE(gyesok2(three, Date(2010, 1, 1), {2019, 9}));
    // The earlier of the years from the entry and the months after the benefit.
    ChildCare late;
    late.gyesig = Date(2014, 1, 31);
    // January 2014 plus 45 months is October 2017, which comes before the limit counted from the
    // entry.
    EXPECT_TRUE(gyesok2(late, Date(2015, 6, 1), {2017, 10}));
    EXPECT_FALSE(gyesok2(late, Date(2015, 6, 1), {2017, 11}));

    ChildCare from;
    from.gyestol = Date(2015, 1, 10);
    // The result changes with the month, from 2 in December 2016 to 3 in January 2017. It is not a
    // plain count of years, as January 2018 gives 5. Zero stands for a month outside the periods
    // and for missing dates.
    EXPECT_EQ(gyesev1(from, Date(2010, 1, 1), {2016, 12}), 2);
    EXPECT_EQ(gyesev1(from, Date(2010, 1, 1), {2017, 1}), 3);
    EXPECT_EQ(gyesev1(from, Date(2010, 1, 1), {2018, 1}), 5);
    EXPECT_EQ(gyesev1(from, Date(2010, 1, 1), {2020, 9}), 0);
    EXPECT_EQ(gyesev1(ChildCare{}, Date(), {2017, 1}), 0);
}

} // namespace
} // namespace dax::engine
