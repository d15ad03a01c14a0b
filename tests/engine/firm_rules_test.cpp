/*
 * Exercises pay rules that hold for particular firms, with the firm given as a string of digits.
 * The calls take plain rows and amounts, so no database is opened. An empty result means that the
 * rule does not apply, because the firm is another one or its item is missing. That differs from a
 * result of zero, which says that the rule applies and yields nothing. The expectations keep these
 * two outcomes apart, so a change must not merge them.
 */
#include "engine/firm_rules.h"

#include <gtest/gtest.h>

namespace dax::engine {
namespace {

timedata::PayItemRow item(int kod, Decimal ft, Decimal egyseg = {}, Decimal eho10 = {},
                          Decimal eho27 = {}) {
    timedata::PayItemRow r;
    r.kod = kod;
    r.ft = ft;
    r.egyseg = egyseg;
    r.eho10 = eho10;
    r.eho27 = eho27;
    return r;
}

const char* const k_item100_firm = "63518740242";
const char* const k_item54_firms[] = {"57391824142", "68402935242", "79513046142", "80624157242",
                                      "91735268142"};
const char* const k_other_firm = "12345676242";

TEST(FirmRules, Item100SickLeavePayAndEuroContributions) {
    const std::vector<timedata::PayItemRow> items = {item(1, Decimal(5000)),
                                                     item(100, Decimal(300000))};
    // 300 000 / 20 working days x 3 days = 45 000, and 70 % of that is 31 500.
    EXPECT_EQ(valkoris2(k_item100_firm, items, Decimal(20), Decimal(3)), Decimal(31500));
    // Without working days there is nothing to divide by; the rule still applies, so the answer is
    // zero and not empty.
    EXPECT_EQ(valkoris2(k_item100_firm, items, Decimal(), Decimal(3)), Decimal());
    EXPECT_FALSE(valkoris2(k_other_firm, items, Decimal(20), Decimal(3)));
    EXPECT_FALSE(valkoris2(k_item100_firm, {item(1, Decimal(5000))}, Decimal(20), Decimal(3)));

    struct Case {
        Decimal lednap, szabnap, etvfiz;
        const char* fogjel1;
        Decimal ado54;
    };
    // The base is item 100 in proportion to worked, leave and paid days: (18 + 2) / 20 x 300 000 =
    // 300 000, of which 18.5 % is 55 500. The last case has 9 + 1 = 10 of 20 days, so 150 000 x
    // 18.5 % = 27 750.
    const Case cases[] = {
        {Decimal(18), Decimal(2), {}, "T", Decimal(55500)},
        // A pensioner in employment pays the 10 % pension contribution alone.
        {Decimal(18), Decimal(2), {}, "N", Decimal(30000)},
        {Decimal(9), {}, Decimal(1), "T", Decimal(27750)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(
            valkoris(k_item100_firm, items, Decimal(20), c.lednap, c.szabnap, c.etvfiz, c.fogjel1),
            c.ado54)
            << c.fogjel1 << " " << c.lednap.str();
    EXPECT_EQ(valkoris(k_item100_firm, items, Decimal(), Decimal(18), Decimal(2), {}, "T"),
              Decimal());
    EXPECT_FALSE(valkoris(k_other_firm, items, Decimal(20), Decimal(18), Decimal(2), {}, "T"));
    // The last row of the item wins.
    const std::vector<timedata::PayItemRow> two = {item(100, Decimal(100000)),
                                                   item(100, Decimal(200000))};
    EXPECT_EQ(valkoris2(k_item100_firm, two, Decimal(20), Decimal(2)), Decimal(14000));
}

TEST(FirmRules, Item54IsTheEuroContribution) {
    const std::vector<timedata::PayItemRow> items = {item(54, Decimal(12000))};
    for (const char* firm : k_item54_firms)
        EXPECT_EQ(alufe54(firm, items), Decimal(12000)) << firm;
    EXPECT_FALSE(alufe54(k_other_firm, items));
    EXPECT_FALSE(alufe54(k_item100_firm, items));
    EXPECT_FALSE(alufe54(k_item54_firms[0], {item(55, Decimal(12000))}));
}

TEST(FirmRules, Item161FromTheWages) {
    Item161Inputs in;
    in.bkod = {1, 21, 161, 30};
    in.berft = {Decimal(50000), Decimal(100000), Decimal(1), Decimal(50000)};
    // This is the index of the last used slot, not the number of slots: four codes end at 3.
    in.bkodmax = 3;
    in.berido = Decimal(230000);
    in.berszab = Decimal(20000);
    in.k22 = Decimal(127500);
    // The total already holds the row's earlier part, 1 000 x 1.18 = 1 180. It has to come out
    // before the new part goes in, or a repeated calculation would count the item twice.
    in.eho10a = Decimal(1180);
    in.first_row = item(161, Decimal(1), Decimal(1), Decimal(1000));
    auto r = alufe(k_item54_firms[2], in);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->slot, 2);
    EXPECT_EQ(r->amount, Decimal(10000));
    EXPECT_EQ(r->eho27, Decimal());
    EXPECT_EQ(r->eho10, Decimal(10000));
    EXPECT_EQ(r->jut25_add, Decimal(11800));
    EXPECT_EQ(r->eho10a, Decimal(11800)); // the old part out, the new one in
    EXPECT_EQ(r->eho27a, Decimal());
    // Above 30 % of the minimum wage per unit the rest lies above the frame.
    in.berido = Decimal(2230000);
    // Zero units still give the frame of one unit, 30 % of 127 500 = 38 250.
    in.first_row->egyseg = Decimal();
    r = alufe(k_item54_firms[2], in);
    EXPECT_EQ(r->amount, Decimal(60000));
    EXPECT_EQ(r->eho27, Decimal(60000 - 38250));
    EXPECT_EQ(r->eho10, Decimal(38250));
    EXPECT_EQ(r->eho27a, Decimal(25665)); // 21 750 x 1.18
    // No item 161, or another firm: nothing.
    in.bkod = {1, 21, 22, 30};
    EXPECT_FALSE(alufe(k_item54_firms[2], in));
    in.bkod = {1, 21, 161, 30};
    EXPECT_FALSE(alufe(k_other_firm, in));
}

} // namespace
} // namespace dax::engine
