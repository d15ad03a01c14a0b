#include "core/thousands.h"

#include <gtest/gtest.h>

#include <vector>

using dax::Decimal;
using namespace dax::core;

namespace {

std::vector<Decimal> amounts(std::initializer_list<long> v) {
    std::vector<Decimal> out;
    for (long x : v)
        out.push_back(Decimal(x));
    return out;
}

} // namespace

TEST(Thousands, RoundsHalvesAwayFromZeroForBothSigns) {
    struct Case {
        long forints, thousands;
    } cases[] = {{0, 0},    {499, 0},   {500, 1},    {1400, 1},   {1500, 2},     {2499, 2},
                 {-499, 0}, {-500, -1}, {-1500, -2}, {-2800, -3}, {999499, 999}, {999500, 1000}};
    for (const auto& c : cases)
        EXPECT_EQ(thousands(Decimal(c.forints)), Decimal(c.thousands)) << c.forints;
}

TEST(Thousands, MonthlyPassGivesEachMonthTheRoundedRunningTotalLessWhatCameBefore) {
    struct Case {
        std::vector<Decimal> months, figures;
    } cases[] = {
        {amounts({1400, 1400}), amounts({1, 2})},
        {amounts({1400, 1400, 1400}), amounts({1, 2, 1})},
        {amounts({1500, 1500, 1500}), amounts({2, 1, 2})},
        {amounts({-1400, -1400, -1400}), amounts({-1, -2, -1})},
        {amounts({400, 400, 400, 400}), amounts({0, 1, 0, 1})},
        {amounts({600, -600, 0}), amounts({1, -1, 0})},
        {{}, {}},
    };
    for (const auto& c : cases) {
        const std::vector<Decimal> got = monthly_thousands(c.months);
        EXPECT_EQ(got, c.figures);
        Decimal sum, total;
        for (Decimal f : got)
            sum += f;
        for (Decimal m : c.months)
            total += m;
        EXPECT_EQ(sum, thousands(total));
    }
}

TEST(Thousands, KindFixPutsTheKindsDifferenceOnItsFirstRow) {
    // 1 400 and 1 400: each row rounds to 1, the kind's 2 800 to 3.
    EXPECT_EQ(kind_year_thousands(amounts({1400, 1400})), amounts({2, 1}));
    // 400 on each of four rows: the kind's 1 600 rounds to 2.
    EXPECT_EQ(kind_year_thousands(amounts({400, 400, 400, 400})), amounts({2, 0, 0, 0}));
    // 600 on each of four rows: four figures of 1 against the kind's 2.
    EXPECT_EQ(kind_year_thousands(amounts({600, 600, 600, 600})), amounts({-1, 1, 1, 1}));
    EXPECT_EQ(kind_year_thousands(amounts({1400})), amounts({1}));
    EXPECT_TRUE(kind_year_thousands({}).empty());
}

TEST(Thousands, PushBackBooksTheDifferenceFromTheLastMonthBackwards) {
    struct Case {
        std::vector<Decimal> months;
        long year;
        std::vector<Decimal> after;
    } cases[] = {
        // one more than the months: into the latest non-zero month, zeros passed over
        {amounts({1, 2, 0, 0}), 4, amounts({1, 3, 0, 0})},
        // a shortfall larger than the latest month empties it and takes the rest before
        {amounts({2, 1, 0}), 1, amounts({1, 0, 0})},
        {amounts({2, 0, 1}), 0, amounts({0, 0, 0})},
        // a shortfall equal to the month leaves it at 0 and stops
        {amounts({3, 1}), 3, amounts({3, 0})},
        // nothing to book into: the difference is dropped
        {amounts({0, 0, 0}), 2, amounts({0, 0, 0})},
        // more than every month holds: the rest is dropped
        {amounts({0, 0, 1, 0}), -1, amounts({0, 0, 0, 0})},
        {amounts({1, 1}), 2, amounts({1, 1})},
    };
    for (const auto& c : cases) {
        std::vector<Decimal> m = c.months;
        push_back(m, Decimal(c.year));
        EXPECT_EQ(m, c.after) << c.year;
    }
}

TEST(Thousands, StepsCombinedAsTheBudgetSummaryDoesForFourRowsOfOneKind) {
    // 600 forints on each of four rows of one kind in March, months January to December.
    std::vector<std::vector<Decimal>> rows(4, std::vector<Decimal>(12));
    std::vector<Decimal> totals;
    for (auto& r : rows) {
        r[2] = Decimal(600);
        totals.push_back(Decimal(600));
    }
    const std::vector<Decimal> years = kind_year_thousands(totals);
    std::vector<std::vector<Decimal>> figures;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        figures.push_back(monthly_thousands(rows[i]));
        EXPECT_EQ(figures.back()[2], Decimal(1));
        push_back(figures.back(), years[i]);
    }
    EXPECT_EQ(years[0], Decimal(-1));
    EXPECT_EQ(figures[0], std::vector<Decimal>(12));
    EXPECT_EQ(figures[1][2], Decimal(1));

    // 400 on each: every month figure 0, the first row's year figure 2, its months still 0.
    for (auto& r : rows)
        r[2] = Decimal(400);
    const std::vector<Decimal> years4 = kind_year_thousands(amounts({400, 400, 400, 400}));
    std::vector<Decimal> first = monthly_thousands(rows[0]);
    push_back(first, years4[0]);
    EXPECT_EQ(years4[0], Decimal(2));
    EXPECT_EQ(first, std::vector<Decimal>(12));
}
