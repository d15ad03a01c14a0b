#include <gtest/gtest.h>

#include "core/decimal.h"

#include <type_traits>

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

TEST(Decimal, RoundTruncAndFloorBySignAndAnExactHalfAtEachPlace) {
    struct Case {
        const char* in;
        int places;
        const char* round;
    } cases[] = {
        // An exact half at each place, from hundreds to the sixth decimal, both signs.
        {"50", -2, "100"},
        {"-50", -2, "-100"},
        {"49.999999", -2, "0"},
        {"5", -1, "10"},
        {"-5", -1, "-10"},
        {"0.5", 0, "1"},
        {"-0.5", 0, "-1"},
        {"0.05", 1, "0.1"},
        {"-0.05", 1, "-0.1"},
        {"0.005", 2, "0.01"},
        {"-0.005", 2, "-0.01"},
        {"0.004999", 2, "0"},
        {"0.0005", 3, "0.001"},
        {"-0.0005", 3, "-0.001"},
        {"0.00005", 4, "0.0001"},
        {"-0.00005", 4, "-0.0001"},
        {"0.000005", 5, "0.00001"},
        {"-0.000005", 5, "-0.00001"},
        // Six places and more keep every digit.
        {"-0.000001", 6, "-0.000001"},
        {"0.000001", 9, "0.000001"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Decimal::parse(c.in).round(c.places).str(), c.round) << c.in << " " << c.places;

    struct Whole {
        const char* in;
        const char* trunc;
        const char* floor;
    } wholes[] = {
        {"2.7", "2", "2"},      {"-2.7", "-2", "-3"},     {"-2", "-2", "-2"},
        {"0.000001", "0", "0"}, {"-0.000001", "0", "-1"}, {"2.5", "2", "2"},
        {"-2.5", "-2", "-3"},   {"0", "0", "0"},          {"-999999.999999", "-999999", "-1000000"},
    };
    for (const auto& c : wholes) {
        EXPECT_EQ(Decimal::parse(c.in).trunc().str(), c.trunc) << c.in;
        EXPECT_EQ(Decimal::parse(c.in).floor().str(), c.floor) << c.in;
        EXPECT_EQ(Decimal::parse(c.in).int_part(), Decimal::parse(c.trunc).to_int()) << c.in;
    }
}

TEST(Decimal, ProductsAndQuotientsRoundTheSeventhDecimalHalfAwayFromZero) {
    struct Case {
        const char* a;
        char op;
        const char* b;
        const char* out;
    } cases[] = {
        {"0.000001", '*', "0.5", "0.000001"},
        {"-0.000001", '*', "0.5", "-0.000001"},
        {"0.000001", '*', "-0.5", "-0.000001"},
        {"0.000001", '*', "0.499999", "0"},
        {"0.000003", '*', "0.5", "0.000002"},
        {"1.000001", '*', "1.000001", "1.000002"},
        {"0.000001", '/', "2", "0.000001"},
        {"-0.000001", '/', "2", "-0.000001"},
        {"0.000001", '/', "-2", "-0.000001"},
        {"0.000001", '/', "3", "0"},
        {"2", '/', "3", "0.666667"},
        {"-2", '/', "3", "-0.666667"},
        {"1", '/', "-8", "-0.125"},
        {"1", '/', "0.000001", "1000000"},
    };
    for (const auto& c : cases) {
        const Decimal a = Decimal::parse(c.a), b = Decimal::parse(c.b);
        EXPECT_EQ((c.op == '*' ? a * b : a / b).str(), c.out) << c.a << c.op << c.b;
    }
}

TEST(Decimal, TextWholeNumbersAndTheSmallestValue) {
    // More places than the type holds are filled with zeros; fewer round half away.
    EXPECT_EQ(Decimal::parse("1.5").str(8), "1.50000000");
    EXPECT_EQ(Decimal::parse("-0.000001").str(7), "-0.0000010");
    EXPECT_EQ(Decimal::parse("-0.4").str(0), "0");
    EXPECT_EQ(Decimal::parse("-0.5").str(0), "-1");
    EXPECT_EQ(Decimal::parse("0.125").str(2), "0.13");

    EXPECT_EQ(Decimal::parse("-7").to_int(), -7);
    EXPECT_THROW(Decimal::parse("7.5").to_int(), std::domain_error);
    EXPECT_THROW(Decimal::parse("-0.000001").to_int(), std::domain_error);

    const Decimal smallest = Decimal::from_raw(INT64_MIN);
    EXPECT_THROW(-smallest, DecimalOverflow);
    EXPECT_THROW(smallest.abs(), DecimalOverflow);
    EXPECT_EQ((-Decimal::from_raw(INT64_MAX)).raw(), INT64_MIN + 1);
    EXPECT_EQ(Decimal::parse("-9223372036854.775808").raw(), INT64_MIN);
    Decimal d;
    EXPECT_FALSE(Decimal::try_parse("9223372036854.775808", d));
    EXPECT_THROW(Decimal(INT64_MAX), DecimalOverflow);
}

TEST(Decimal, ParsesADecimalCommaAndBlanksAroundAsTheScreensShowThem) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"11363,60", "11363.6"},
        {" 12,5 ", "12.5"},
        {"\t-0,5\t", "-0.5"},
        {",5", "0.5"},
        {"5,", "5"},
        {"+3", "3"},
        {"1,0000005", "1.000001"},
        {"-1,0000005", "-1.000001"},
        {"0,00000049", "0"},
        {"   ", "0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Decimal::parse(c.in).str(), c.out) << "'" << c.in << "'";
    Decimal d;
    for (const char* bad : {",", "1,2,3", "1.2,3", "- 5", "5-", "1e3", "12 a"})
        EXPECT_FALSE(Decimal::try_parse(bad, d)) << "'" << bad << "'";
}

// A truth value or a character never becomes an amount without being asked to.
static_assert(!std::is_convertible_v<bool, Decimal>);
static_assert(!std::is_constructible_v<Decimal, bool>);
static_assert(!std::is_constructible_v<Decimal, char>);
static_assert(std::is_convertible_v<int, Decimal>);
static_assert(std::is_convertible_v<long long, Decimal>);
