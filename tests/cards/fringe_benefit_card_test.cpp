/*
 * Checks the fringe benefit card from its two calculations up to the finished work table. The
 * first two tests call the frame and charge functions directly with plain numbers. The last seeds
 * pay records and item rows, builds the cards for everyone and compares the rows as text. Its
 * frames and charges follow the same arithmetic, so a change to a rate or to the proration shows
 * up in both places.
 */
#include "cards/fringe_benefit_card.h"

#include <gtest/gtest.h>

#include "cards/yearly_cards_fixture.h"

namespace dax::cards {
namespace {

using Row = std::map<std::string, std::string>;

// An empty leaving date means still employed. From 1 July there are 184 of 365 days: 450000 × 184
// / 365 = 226849.3, rounded to 226849, and 100000 gives 50411. Only `tjutkeret` 1 picks the larger
// frame here; 0 and 2 give the smaller.
TEST(FringeBenefitFrames, ProratedToTheDaysEmployed) {
    struct Case {
        const char* what;
        int tjutkeret;
        Date belep, kilepdat;
        long keret, keret1;
    };
    const Case cases[] = {
        {"whole year, the larger frame", 1, Date(2015, 1, 1), Date(), 450000, 100000},
        {"whole year, the smaller frame", 0, Date(2015, 1, 1), Date(), 200000, 100000},
        {"from 1 July, larger frame", 1, Date(2017, 7, 1), Date(), 226849, 50411},
        {"from 1 July, smaller frame", 2, Date(2017, 7, 1), Date(), 100822, 50411},
        {"left before the year", 1, Date(2015, 1, 1), Date(2016, 6, 30), 0, 0},
    };
    for (const Case& c : cases) {
        const RoundedFrames f = card_frames(2017, Decimal(c.tjutkeret), c.belep, c.kilepdat);
        EXPECT_EQ(f.keret, Decimal(c.keret)) << c.what;
        EXPECT_EQ(f.keret1, Decimal(c.keret1)) << c.what;
    }
}

// The base is first raised by 1.18: 100000 becomes 118000, of which 15% is 17700, 22% (the rate
// passed in) is 25960 and 14% is 16520.
TEST(FringeBenefitCharges, TaxAndContributionsOfALine) {
    const BenefitCharges c =
        benefit_charges(Decimal(100000), Decimal(100000), Decimal(100000), "0.22"_d);
    EXPECT_EQ(c.fta, Decimal(17700));
    EXPECT_EQ(c.fteho, Decimal(25960));
    EXPECT_EQ(c.ft10eho, Decimal(16520));
}

class FringeBenefitCardTest : public testing::YearlyCardsData {
protected:
    std::vector<Row> card() {
        FringeBenefitRun run{"ABC",      2017,     false,
                             Decimal(1), "0.22"_d, payslips::firm_lines(*db_, "ABC")};
        build_fringe_benefit_cards(*db_, run, "WGEP1BKJ", everyone());
        return table("WGEP1BKJ", "rmez");
    }
};

// The second employee has a leaving base but no benefit slot, so it gets no line; two lines
// remain, both of the first employee.
TEST_F(FringeBenefitCardTest, ALineForEachBenefitSlotAndTheLeavingBaseOnTheLastLine) {
    const std::string a = employee("Kiss", {{"belep", Date(2017, 7, 1)}});
    // item 1 is no fringe benefit; 252 and 249 are
    pay(a, 7,
        {{"bkod0", Decimal(1)},
         {"berft0", Decimal(5000)},
         {"bkod1", Decimal(252)},
         {"berft1", Decimal(100000)},
         {"bkod2", Decimal(249)},
         {"berft2", Decimal(20000)}});
    pay_item(a, 7, 252,
             {{"ft", Decimal(100000)},
              {"eho10", Decimal(50000)},
              {"eho27", Decimal(50000)},
              {"mikor", Date(2017, 7, 10)}});
    pay(a, 9, {{"eho27b", Decimal(12345)}});
    const std::string b = employee("Nagy");
    pay(b, 2, {{"eho27b", Decimal(99)}});
    const std::vector<Row> rows = card();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].at("kod"), "252");
    EXPECT_EQ(rows[0].at("megn"), "Készpénzes juttatás");
    EXPECT_EQ(rows[0].at("evho"), "201707");
    EXPECT_EQ(rows[0].at("datum"), "2017.07.10");
    EXPECT_EQ(rows[0].at("ft"), "100000");
    EXPECT_EQ(rows[0].at("fta"), "17700");
    EXPECT_EQ(rows[0].at("fta14"), "50000");
    // The charges follow the item row's own bases and not `ft`: 50000 × 1.18 × 14% = 8260, and
    // with 22% it is 12980.
    EXPECT_EQ(rows[0].at("ft10eho"), "8260");
    EXPECT_EQ(rows[0].at("fteho"), "12980");
    EXPECT_EQ(rows[0].at("keret"), "226849");
    EXPECT_EQ(rows[0].at("keret1"), "50411");
    EXPECT_EQ(rows[0].at("kilepft"), "0");
    EXPECT_EQ(rows[1].at("kod"), "249");
    // Item 249 has no item row, so there is no base to charge.
    EXPECT_EQ(rows[1].at("fteho"), "0");
    EXPECT_EQ(rows[1].at("kilepft"), "12345");
}

} // namespace
} // namespace dax::cards
