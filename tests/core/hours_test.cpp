#include "core/hours.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

using dax::Decimal;
using dax::operator""_d;
namespace core = dax::core;

TEST(Hours, K100TurnsMinutesIntoHundredthsOfAnHour) {
    struct Case {
        const char* hm;
        const char* hours;
    } cases[] = {
        {"7.30", "7.5"},      {"8.45", "8.75"},       {"8", "8"}, {"0", "0"}, {"0.59", "0.983333"},
        {"7.20", "7.333333"}, {"12.01", "12.016667"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(core::k_100(Decimal::parse(c.hm)), Decimal::parse(c.hours)) << c.hm;
}

TEST(Hours, MinutesOfSixtyOrMoreAreRefusedNotCarried) {
    for (const char* bad : {"7.75", "7.60", "0.99", "-1", "7.305"}) {
        const Decimal hm = Decimal::parse(bad);
        EXPECT_FALSE(core::is_hours_minutes(hm)) << bad;
        EXPECT_TRUE(core::hours_minutes_error(hm).has_value()) << bad;
        EXPECT_THROW(core::k_100(hm), std::invalid_argument) << bad;
    }
    EXPECT_TRUE(core::is_hours_minutes("7.59"_d));
    EXPECT_FALSE(core::hours_minutes_error("7.59"_d).has_value());
}

TEST(Hours, SumConvertsEveryDay) {
    std::vector<Decimal> days(20, "8.00"_d);
    days.push_back("7.30"_d);
    days.push_back(Decimal(0));
    EXPECT_EQ(core::sum_day_hours(days), "167.5"_d);
    days.push_back("7.75"_d);
    EXPECT_THROW(core::sum_day_hours(days), std::invalid_argument);
}
