// The previous year's tax computed again from the year's sums and the yearly record.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "returns/previous_year_tax.h"
#include "schema/catalogue.h"

namespace dax::returns {
namespace {

using Amounts = std::vector<std::pair<const char*, long>>;

// Takes its fields from the havi table. Amounts go in through add, so a name listed twice would be
// summed, and fields not listed count as zero.
PreviousYearSums sums(const Amounts& a) {
    PreviousYearSums s(*schema::catalogue().find("havi"));
    for (const auto& [f, v] : a)
        s.add(f, Decimal(v));
    return s;
}

// Stands for the yearly record with the person's declarations. lhitel is set in each record, false
// unless the test asks for it.
engine::RecordValues eves(const Amounts& a, bool lhitel = false) {
    engine::RecordValues r;
    for (const auto& [f, v] : a)
        r.set(f, Decimal(v));
    r.set("lhitel", lhitel);
    return r;
}

TEST(PreviousYearTax, ConsolidatedIncomeTaxFamilyAllowanceAndBalance) {
    // 0.9 of the author's fee is income; the family allowance and `ehalap` come off the base.
    const auto s = sums({{"ber", 1000000}, {"szerzoi", 100001}, {"h_ado", 140000}});
    const auto t = jaado15(s, eves({{"ehalap", 10000}, {"csen", 90001}}));
    // 0.9 of 100 001 is 90 000.9, rounded to 90 001 and added to the pay of 1 000 000.
    EXPECT_EQ(t.consolidated, Decimal(1090001));
    EXPECT_EQ(t.alap, Decimal(1090001));
    EXPECT_EQ(t.o_ado, Decimal(148500)); // 15 % of 990 000
    EXPECT_EQ(t.e_ado, Decimal(148500));
    // The balance is tax minus tax withheld, 148 500 - 140 000; a positive figure is still owed by
    // the person.
    EXPECT_EQ(t.egyenleg, Decimal(8500));
    EXPECT_EQ(t.tart3, Decimal());

    // A family allowance above the base: no tax, the rest kept in `tart3`.
    const auto over = jaado15(sums({{"ber", 100000}}), eves({{"csen", 150000}}));
    EXPECT_EQ(over.o_ado, Decimal());
    // 150 000 of allowance against a base of 100 000 leaves 50 000 unused.
    EXPECT_EQ(over.tart3, Decimal(50000));

    // Without the `ehalap` deduction (the yearly assessment) the base is the whole income.
    SettlementYear plain = settlement_2016();
    plain.deduct_ehalap = false;
    EXPECT_EQ(jaado15(s, eves({{"ehalap", 10000}}), plain).base, Decimal(1090001));
}

TEST(PreviousYearTax, SeparatelyTaxedIncomeCountsAboveFiftyThousand) {
    struct Case {
        long arfbr, mashonnan, kulon, separate;
    };
    // The limit looks at arfbr and mashonnan together, and exactly 50 000 is still below it. The
    // tax is 15 % of arfbr alone: 40 000 gives 6 000 although 50 001 is counted, and 50 001 gives
    // 7 500.15, rounded to 7 500.
    for (const Case c :
         {Case{40000, 10000, 0, 0}, Case{40000, 10001, 6000, 50001}, Case{50001, 0, 7500, 50001}}) {
        SCOPED_TRACE(c.mashonnan);
        const auto t = jaado15(sums({{"arfbr", c.arfbr}}), eves({{"mashonnan", c.mashonnan}}));
        EXPECT_EQ(t.kulon, Decimal(c.kulon));
        EXPECT_EQ(t.separate, Decimal(c.separate));
        // There is no consolidated income here, so the separate tax appears in the balance with a
        // minus sign.
        EXPECT_EQ(t.egyenleg, -Decimal(c.kulon));
    }
}

TEST(PreviousYearTax, AllowancesAgainstTheLimitIncome) {
    struct Case {
        const char* what;
        long ber, lkolcs40, lkolcs30;
        bool lhitel;
        long tandij;
        long a40, a30, a4;
    };
    // 40 % of 400 000 would be 160 000, but the cap is 120 000, and a40 uses it up before a30 gets
    // a share. Above 3 400 000 the allowance falls by 20 % of the excess: at 3 900 000, 120 000 -
    // 100 000 leaves 20 000. With lhitel the fall starts later, so 4 500 000 still leaves 100 000.
    // For adult education 100 000 falls in the same way: 3 700 000 leaves 40 000.
    const Case cases[] = {
        {"capped at 120 000", 0, 400000, 0, false, 0, 120000, 0, 0},
        {"joint cap", 0, 400000, 100000, false, 0, 120000, 0, 0},
        {"both within the cap", 0, 200000, 100000, false, 0, 80000, 30000, 0},
        {"3 900 000 phases out", 3900000, 400000, 0, false, 400000, 20000, 0, 0},
        {"3 900 000 with the declaration", 3900000, 400000, 0, true, 0, 120000, 0, 0},
        {"4 500 000 without the declaration", 4500000, 400000, 0, false, 0, 0, 0, 0},
        {"4 500 000 with it", 4500000, 400000, 0, true, 0, 100000, 0, 0},
        {"above 5 000 000", 5000001, 400000, 0, true, 0, 0, 0, 0},
        {"adult education below the limit", 3400000, 0, 0, false, 400000, 0, 0, 100000},
        {"adult education phasing out", 3700000, 0, 0, false, 400000, 0, 0, 40000},
        {"adult education above the limit", 3900001, 0, 0, false, 400000, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto t =
            jaado15(sums({{"ber", c.ber}}),
                    eves({{"lkolcs40", c.lkolcs40}, {"lkolcs30", c.lkolcs30}, {"tandij", c.tandij}},
                         c.lhitel));
        EXPECT_EQ(t.limit_income, Decimal(c.ber));
        EXPECT_EQ(t.allowances.a40, Decimal(c.a40));
        EXPECT_EQ(t.allowances.a30, Decimal(c.a30));
        EXPECT_EQ(t.allowances.a4, Decimal(c.a4));
        // Allowances can't push the tax below zero: in the rows without pay o_ado is zero, and so
        // is e_ado.
        EXPECT_EQ(t.e_ado, std::max(Decimal(), t.o_ado - t.allowances.total()));
    }
    // The separately taxed income counted raises the limit income.
    const auto t =
        jaado15(sums({{"ber", 3400000}, {"arfbr", 100000}}), eves({{"lkolcs40", 400000}}));
    EXPECT_EQ(t.limit_income, Decimal(3500000));
    // 3 500 000 is 100 000 over the limit, so 20 000 comes off the 120 000.
    EXPECT_EQ(t.allowances.a40, Decimal(100000));
}

TEST(PreviousYearTax, SevereDisabilityAndSeveranceShare) {
    // The allowance is capped at 66 600; the 50 000 on the next line is under the cap and passes
    // whole.
    EXPECT_EQ(jaado15(sums({{"rokked", 80000}}), eves({})).allowances.a2, Decimal(66600));
    EXPECT_EQ(jaado15(sums({{"rokked", 50000}}), eves({})).allowances.a2, Decimal(50000));
    const auto s = sums({{"vegado", 100000}});
    EXPECT_EQ(jaado15(s, eves({})).severance_share, Decimal());
    const auto share = jaado15(s, eves({{"kovho", 1}, {"veg99ho", 2}}));
    // Two thirds of 100 000, rounded, from the month counts 1 and 2. Without these counts the
    // share is zero, and when there is one the balance falls by all of it.
    EXPECT_EQ(share.severance_share, Decimal(66667));
    EXPECT_EQ(share.egyenleg, Decimal(-66667));
}

TEST(PreviousYearTax, SumsResetAndKeepTheLastText) {
    PreviousYearSums s(*schema::catalogue().find("havi"));
    // add accumulates while keep overwrites, and reset must clear both kinds, or one person's
    // figures would run into the next person's.
    s.add("ber", Decimal(100));
    s.add("ber", Decimal(50));
    s.keep("mpaz", "AB");
    s.keep("mpaz", "CD");
    EXPECT_EQ(s.num("ber"), Decimal(150));
    EXPECT_EQ(s.str("mpaz"), "CD");
    s.reset();
    EXPECT_EQ(s.num("ber"), Decimal());
    EXPECT_EQ(s.str("mpaz"), "");
}

TEST(PreviousYearTax, WrittenIntoTheYearlyRecord) {
    engine::RecordValues r = eves({{"csen", 150000}});
    // The record is read by jaado15 before write_settlement changes it, so the same record can
    // serve as source and target. No tax is due here, hence the balance of minus 5 000.
    write_settlement(r, jaado15(sums({{"ber", 100000}, {"h_ado", 5000}}), r));
    EXPECT_EQ(r.num("alap"), Decimal(100000));
    EXPECT_EQ(r.num("tart3"), Decimal(50000));
    EXPECT_EQ(r.num("egyenleg"), Decimal(-5000));
}

} // namespace
} // namespace dax::returns
