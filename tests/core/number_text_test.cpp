/*
 * Runs tables of decimals and typed strings through number_text, amount_text and parse_number_text
 * and compares the results with fixed Hungarian-style texts. The input value follows each check,
 * so a failure names its row.
 */
#include "core/number_text.h"

#include <gtest/gtest.h>

using dax::Decimal;
using namespace dax::core;

TEST(NumberText, GroupsThousandsWithABlankAndWritesADecimalComma) {
    struct Case {
        const char* value;
        int places;
        const char* number;
        const char* amount;
    } cases[] = {
        {"0", 0, "0", "0"},
        {"999", 0, "999", "999"},
        {"1000", 0, "1 000", "1 000"},
        {"250000", 2, "250 000,00", "250 000"},
        {"11363.6", 2, "11 363,60", "11 363,60"},
        {"-1234567", 0, "-1 234 567", "-1 234 567"},
        {"-0.004", 2, "0,00", "0"},
        {"22", 2, "22,00", "22"},
        {"0.5", 0, "1", "1"},
        {"123456789012", 2, "123 456 789 012,00", "123 456 789 012"},
        {"8.25", 2, "8,25", "8,25"},
        {"-12.005", 2, "-12,01", "-12,01"},
    };
    for (const auto& c : cases) {
        // Rounding comes before the sign is written: -0.004 at two places becomes 0,00 without a
        // minus, while -12.005 goes away from zero to -12,01.
        EXPECT_EQ(number_text(Decimal::parse(c.value), c.places), c.number) << c.value;
        // Decimals go only when they are all zero: 250000 loses its ,00 but 11363.6 keeps ,60.
        EXPECT_EQ(amount_text(Decimal::parse(c.value), c.places), c.amount) << c.value;
    }
}

TEST(NumberText, TakesNumbersTypedWithOrWithoutTheBlanks) {
    struct Case {
        const char* typed;
        const char* value; // nullptr: no number
    } cases[] = {
        {"250000", "250000"},
        {"250 000", "250000"},
        {"250\xC2\xA0"
         "000",
         "250000"},
        {"11 363,60", "11363.6"},
        {"11363.60", "11363.6"},
        {"-1 000", "-1000"},
        {"", "0"},
        {"12a", nullptr},
        {"1,2,3", nullptr},
    };
    for (const auto& c : cases) {
        const auto got = parse_number_text(c.typed);
        // The continue keeps a null value away from Decimal::parse below.
        if (!c.value) {
            EXPECT_FALSE(got) << c.typed;
            continue;
        }
        ASSERT_TRUE(got) << c.typed;
        EXPECT_EQ(*got, Decimal::parse(c.value)) << c.typed;
    }
}
