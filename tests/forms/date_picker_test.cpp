#include <gtest/gtest.h>

#include "forms/date_picker.h"

using dax::Date;
using dax::forms::DatePicker;

namespace {

constexpr const char* k_holidays_2017 =
    "%170315%170414%170417%170501%170605%171023%171101%171225%171226";

// The days in buttons 1..42, 0 for an empty button.
std::vector<int> days(const DatePicker& d) {
    std::vector<int> out;
    for (int b = 1; b <= DatePicker::k_buttons; ++b)
        out.push_back(d.cell(b).day);
    return out;
}

} // namespace

TEST(DatePicker, MonthGridStartsOnTheFirstDaysWeekday) {
    struct Case {
        Date shown;
        int first_button;
        int days;
    } cases[] = {
        {Date(2017, 2, 14), 3, 28},  // February 2017 begins on a Wednesday
        {Date(2017, 10, 14), 7, 31}, // October 2017 begins on a Sunday: day 31 in button 37
        {Date(2017, 5, 1), 1, 31},   // Monday
        {Date(2016, 2, 1), 1, 29},   // a leap February
    };
    for (const auto& c : cases) {
        DatePicker d(c.shown, Date(), "");
        std::vector<int> expected(DatePicker::k_buttons, 0);
        for (int day = 1; day <= c.days; ++day)
            expected[static_cast<std::size_t>(c.first_button + day - 2)] = day;
        EXPECT_EQ(days(d), expected) << c.shown.str();
    }
}

TEST(DatePicker, SundaysAndTheHolidaysOfTheYearAreRed) {
    const std::vector<Date> holidays = {Date(2017, 3, 15), Date(2017, 4, 14),  Date(2017, 4, 17),
                                        Date(2017, 5, 1),  Date(2017, 6, 5),   Date(2017, 10, 23),
                                        Date(2017, 11, 1), Date(2017, 12, 25), Date(2017, 12, 26)};
    for (int year : {2017, 2016}) {
        for (int month = 1; month <= 12; ++month) {
            DatePicker d(Date(year, month, 1), Date(), k_holidays_2017);
            d.show_month(month); // no marked day
            for (int b = 1; b <= DatePicker::k_buttons; ++b) {
                const auto& c = d.cell(b);
                if (c.day == 0) continue;
                const Date day(year, month, c.day);
                const bool holiday =
                    std::find(holidays.begin(), holidays.end(), day) != holidays.end();
                const bool sunday = dax::dowx(day) == 1;
                EXPECT_EQ(c.colour() == DatePicker::Colour::Red, holiday || sunday) << day.str();
                EXPECT_EQ(c.sunday, sunday) << day.str();
            }
        }
    }
    EXPECT_TRUE(dax::forms::is_holiday(Date(2017, 3, 15), k_holidays_2017));
    EXPECT_FALSE(dax::forms::is_holiday(Date(2017, 3, 16), k_holidays_2017));
    EXPECT_FALSE(dax::forms::is_holiday(Date(2016, 3, 15), k_holidays_2017));
}

TEST(DatePicker, PassedDayIsMarkedUntilTheMonthOrYearChanges) {
    DatePicker d(Date(2017, 5, 10), Date(2017, 1, 31), k_holidays_2017);
    EXPECT_EQ(d.year(), 2017);
    EXPECT_EQ(d.month(), 5);
    const auto& ten = d.cell(10); // May 2017 begins on a Monday
    EXPECT_EQ(ten.day, 10);
    EXPECT_TRUE(ten.marked);
    EXPECT_EQ(ten.colour(), DatePicker::Colour::Blue);

    d.show_month(6);
    for (int b = 1; b <= DatePicker::k_buttons; ++b)
        EXPECT_FALSE(d.cell(b).marked);
    d.show_month(5);
    EXPECT_FALSE(d.cell(10).marked);

    DatePicker y(Date(2017, 5, 10), Date(), "");
    y.set_year(2018);
    EXPECT_EQ(y.month(), 5);
    for (int b = 1; b <= DatePicker::k_buttons; ++b)
        EXPECT_FALSE(y.cell(b).marked);
}

TEST(DatePicker, MarkedHolidayStaysRed) {
    DatePicker d(Date(2017, 5, 1), Date(), k_holidays_2017);
    EXPECT_TRUE(d.cell(1).marked);
    EXPECT_EQ(d.cell(1).colour(), DatePicker::Colour::Red);
    DatePicker sunday(Date(2017, 5, 7), Date(), k_holidays_2017);
    EXPECT_EQ(sunday.cell(7).colour(), DatePicker::Colour::Blue);
}

TEST(DatePicker, BlankDateShowsTheWorkingMonthOrToday) {
    DatePicker working(Date(), Date(2017, 8, 31), "");
    EXPECT_EQ(working.month(), 8);
    EXPECT_EQ(working.year(), 2017);

    const Date today(2017, 11, 20);
    DatePicker blank(Date(), Date(), "", today);
    EXPECT_EQ(blank.year(), 2017);
    EXPECT_EQ(blank.month(), 11);
    for (int b = 1; b <= DatePicker::k_buttons; ++b)
        EXPECT_FALSE(blank.cell(b).marked);
    EXPECT_TRUE(blank.result().empty()); // closed at once
}

TEST(DatePicker, ClickOnADayIsTheResultAndAnEmptyButtonDoesNothing) {
    DatePicker d(Date(2017, 3, 3), Date(), "");
    d.show_month(2);
    EXPECT_FALSE(d.click(1)); // empty: February begins in button 3
    EXPECT_EQ(d.result(), Date(2017, 3, 3));
    EXPECT_FALSE(d.click(31));
    EXPECT_TRUE(d.click(30));
    EXPECT_EQ(d.result(), Date(2017, 2, 28));
}
