#include <gtest/gtest.h>

#include "core/decimal.h"

using dax::Decimal;
using namespace dax;

TEST(Decimal, RoundsHalvesAwayFromZero) {
    struct Case {
        const char* in;
        int places;
        const char* out;
    } cases[] = {
        {"2.5", 0, "3"},      {"-2.5", 0, "-3"},    {"2.4999", 0, "2"},     {"1234.5", -1, "1230"},
        {"1235", -1, "1240"}, {"0.125", 2, "0.13"}, {"-0.125", 2, "-0.13"}, {"7", 0, "7"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Decimal::parse(c.in).round(c.places).str(), c.out) << c.in << " " << c.places;
}

TEST(Decimal, ExactArithmetic) {
    EXPECT_EQ(Decimal::parse("0.1") + Decimal::parse("0.2"), Decimal::parse("0.3"));
    EXPECT_EQ((Decimal(123456) * Decimal::parse("0.15")).str(2), "18518.40");
    EXPECT_EQ((Decimal(10) / Decimal(3)).str(), "3.333333");
    EXPECT_EQ((Decimal(-20) / Decimal(3)).str(), "-6.666667");
    EXPECT_THROW(Decimal(1) / Decimal(0), std::domain_error);
}

TEST(Decimal, OverflowIsAnError) {
    Decimal big = Decimal::parse("999999999999"); // 12 digits
    EXPECT_THROW(big * big, DecimalOverflow);
    EXPECT_THROW(Decimal::from_raw(INT64_MAX) + Decimal::from_raw(1), DecimalOverflow);
}

TEST(Decimal, ParsesAndPrints) {
    EXPECT_EQ(Decimal::parse(" -12.30 ").str(), "-12.3");
    EXPECT_EQ(Decimal::parse("").str(), "0");
    EXPECT_EQ(Decimal::parse("1.0000005").str(), "1.000001");
    EXPECT_EQ(Decimal::parse("5").str(2), "5.00");
    Decimal d;
    EXPECT_FALSE(Decimal::try_parse("12a", d));
    EXPECT_FALSE(Decimal::try_parse("-", d));
    EXPECT_EQ(Decimal::parse("-0.4").round().str(), "0");
}
