#include <gtest/gtest.h>

#include <stdexcept>

#include "core/date.h"

using dax::Date;

namespace {

Date d(const char* text) {
    auto r = Date::parse(text);
    EXPECT_TRUE(r.has_value()) << text;
    return r.value_or(Date());
}

} // namespace

TEST(Date, HomaxIsTheMonthsLastDay) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"2016.02.10", "2016.02.29"}, {"2017.02.10", "2017.02.28"}, {"2017.04.30", "2017.04.30"},
        {"2017.12.01", "2017.12.31"}, {"2000.02.01", "2000.02.29"}, {"1900.02.01", "1900.02.28"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(dax::homax(d(c.in)).str(), c.out) << c.in;
    EXPECT_TRUE(dax::homax(Date()).empty());
    EXPECT_EQ(dax::homin(d("2017.03.31")).str(), "2017.03.01");
    EXPECT_TRUE(dax::homin(Date()).empty());
}

TEST(Date, DowxCountsFromSunday) {
    struct Case {
        const char* in;
        int dow;
    } cases[] = {
        {"2017.01.01", 1}, // Sunday
        {"2017.01.02", 2}, // Monday
        {"2017.01.07", 7}, // Saturday
        {"2016.02.29", 2}, // Monday
        {"2017.12.31", 1}, // Sunday
    };
    for (const auto& c : cases)
        EXPECT_EQ(dax::dowx(d(c.in)), c.dow) << c.in;
    EXPECT_EQ(dax::dowx(Date()), 0);
}

TEST(Date, ParsesAndPrints) {
    struct Case {
        const char* in;
        const char* str;
        const char* dtos;
    } cases[] = {
        {"2017.03.15", "2017.03.15", "20170315"}, {"2017-03-15", "2017.03.15", "20170315"},
        {"20170315", "2017.03.15", "20170315"},   {" 2016.02.29 ", "2016.02.29", "20160229"},
        {"0001.01.01", "0001.01.01", "00010101"}, {"9999.12.31", "9999.12.31", "99991231"},
    };
    for (const auto& c : cases) {
        const Date x = d(c.in);
        EXPECT_EQ(x.str(), c.str) << c.in;
        EXPECT_EQ(x.dtos(), c.dtos) << c.in;
        EXPECT_EQ(Date::from_dtos(x.dtos()), x) << c.in;
    }
    const Date x = d("2017.03.15");
    EXPECT_EQ(x.year(), 2017);
    EXPECT_EQ(x.month(), 3);
    EXPECT_EQ(x.day(), 15);
}

TEST(Date, RefusesInvalidDates) {
    for (const char* in : {"2017.02.29", "1900.02.29", "2017.04.31", "2017.13.01", "2017.00.10",
                           "2017.01.00", "0000.01.01", "2017.3.15", "2017.03-15", "2017/03/15",
                           "abcd.ef.gh", "2017031", "201703150", "15.03.2017"})
        EXPECT_FALSE(Date::parse(in).has_value()) << in;
    EXPECT_FALSE(Date::from_dtos("2017.03.15").has_value());
    EXPECT_FALSE(Date::from_dtos("20170230").has_value());
    EXPECT_THROW(Date(2017, 2, 29), std::invalid_argument);
    EXPECT_THROW(Date(2017, 13, 1), std::invalid_argument);
    EXPECT_THROW(Date(0, 1, 1), std::invalid_argument);
}

TEST(Date, EmptyDateText) {
    for (const char* in : {"", "   ", "    .  .  ", "    -  -  "}) {
        auto r = Date::parse(in);
        ASSERT_TRUE(r.has_value()) << '"' << in << '"';
        EXPECT_TRUE(r->empty()) << '"' << in << '"';
    }
    auto blank = Date::from_dtos("        ");
    ASSERT_TRUE(blank.has_value());
    EXPECT_TRUE(blank->empty());
    const Date e;
    EXPECT_EQ(e.str(), "    .  .  ");
    EXPECT_EQ(e.dtos(), "        ");
    EXPECT_EQ(e.year(), 0);
    EXPECT_TRUE(e.add_days(5).empty());
    EXPECT_TRUE(e.add_months(1).empty());
    // The empty date sorts before every date, as the blank key does.
    EXPECT_LT(e, d("0001.01.01"));
}

TEST(Date, AddMonthsClampsToTheMonthsEnd) {
    struct Case {
        const char* in;
        int months;
        const char* out;
    } cases[] = {
        {"2017.01.31", 1, "2017.02.28"},  {"2016.01.31", 1, "2016.02.29"},
        {"2017.03.31", -1, "2017.02.28"}, {"2017.12.15", 1, "2018.01.15"},
        {"2017.01.15", -1, "2016.12.15"}, {"2017.05.31", -13, "2016.04.30"},
        {"2016.02.29", 12, "2017.02.28"}, {"2017.08.31", 0, "2017.08.31"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(d(c.in).add_months(c.months).str(), c.out) << c.in << " + " << c.months;
}

TEST(Date, DayArithmetic) {
    EXPECT_EQ(d("2017.03.01") - d("2017.02.28"), 1);
    EXPECT_EQ(d("2016.03.01") - d("2016.02.28"), 2);
    EXPECT_EQ(d("2018.01.01") - d("2017.01.01"), 365);
    EXPECT_EQ(d("2016.12.31").add_days(1).str(), "2017.01.01");
    EXPECT_EQ(d("2017.03.01").add_days(-1).str(), "2017.02.28");
    const Date x = d("2017.06.15");
    EXPECT_EQ(Date::from_serial(x.serial()), x);
    EXPECT_LT(d("2016.12.31"), d("2017.01.01"));
}

TEST(Date, PreviousYearMonthCrossesTheYearAndRefusesWhatIsNoMonth) {
    EXPECT_EQ(dax::previous_evho("201701"), "201612");
    EXPECT_EQ(dax::previous_evho("201710"), "201709");
    EXPECT_EQ(dax::previous_evho("201712"), "201711");
    for (const char* bad : {"", "      ", "2017", "201713", "201700", "2017 5", "-20175"})
        EXPECT_EQ(dax::previous_evho(bad), std::nullopt) << bad;
}
