/*
 * Stores employees, pay and settings for 2017, builds the paid health-contribution cards into a
 * work table and compares the rows read back. Each test has to store its data before it calls
 * card(), because the builder works from what the database holds at that moment. Amounts are
 * compared as text, since the rows come back as maps of strings.
 */
#include "cards/paid_health_card.h"

#include <gtest/gtest.h>

#include "cards/yearly_cards_fixture.h"

namespace dax::cards {
namespace {

using Row = std::map<std::string, std::string>;

class PaidHealthCardTest : public testing::YearlyCardsData {
protected:
    // The rows come back in the order of the tag rmez, and the tests index them by position.
    std::vector<Row> card() {
        PaidHealthRun run{"ABC", 2017, payslips::firm_lines(*db_, "ABC")};
        build_paid_health_cards(*db_, run, "WGEP1MGF", everyone());
        return table("WGEP1MGF", "rmez");
    }
};

TEST_F(PaidHealthCardTest, ContributionsOfTheMonth) {
    const std::string a = employee("Kiss", {{"belep", Date(2016, 1, 1)}});
    pay(a, 1, {{"ekhoalap", Decimal(100000)}});
    pay(a, 2,
        {{"e04alap", Decimal(50000)},
         {"tb3alap", Decimal(200000)},
         {"tb2ft", Decimal(6000)},
         {"tb3ft", Decimal(8000)}});
    pay(a, 6, {{"alkmin", std::string("53")}});
    pay(a, 7, {{"alkmin", std::string("53")}});
    settings(a, 1, {{"bizt", Decimal(1)}});
    settings(a, 7, {{"bizt", Decimal(3)}});
    const std::vector<Row> rows = card();
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].at("honap"), "01");
    EXPECT_EQ(rows[0].at("honev"), "Január");
    EXPECT_EQ(rows[0].at("dbalap"), "100000");
    EXPECT_EQ(rows[0].at("dbjar"), "1600");
    EXPECT_EQ(rows[1].at("dbalap"), "200000");
    // The two stored contributions are added, 6000 + 8000 = 14000; dhjar is 14 % of e04alap, 50000
    // * 0.14 = 7000, and sjar is their sum.
    EXPECT_EQ(rows[1].at("dbjar"), "14000");
    EXPECT_EQ(rows[1].at("dhjar"), "7000");
    EXPECT_EQ(rows[1].at("sjar"), "21000");
    // June has the settings of January; July its own kind 3, which owes nothing.
    EXPECT_EQ(rows[2].at("euszol"), "7110");
    EXPECT_EQ(rows[2].at("sjar"), "7110");
    EXPECT_EQ(rows[3].at("euszol"), "0");
    EXPECT_EQ(rows[0].at("cegcim"), "1111 Budapest Fő utca 1.");
    EXPECT_EQ(rows[0].at("dnev"), "Kiss Anna");
}

TEST_F(PaidHealthCardTest, RecordsOfOneTaxIdShareTheirMonthsAndPeopleWithoutOneKeepTheirOwn) {
    const std::string a = employee("Kiss");
    const std::string b = employee("Kiss", {{"dnev1", std::string("Bea")}});
    pay(a, 3, {{"e04alap", Decimal(1000)}});
    pay(b, 3, {{"e04alap", Decimal(2000)}});
    // An empty adosz must not act as a shared key, or c and d would merge into one row of 400.
    const std::string c = employee("Nagy", {{"adosz", std::string()}});
    const std::string d =
        employee("Nagy", {{"adosz", std::string()}, {"dnev1", std::string("Éva")}});
    pay(c, 3, {{"e04alap", Decimal(100)}});
    pay(d, 3, {{"e04alap", Decimal(300)}});
    const std::vector<Row> rows = card();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].at("dnev"), "Kiss Anna");
    // 1000 + 2000 in one row under the first record's name; 14 % of it is 420.
    EXPECT_EQ(rows[0].at("dhalap"), "3000");
    EXPECT_EQ(rows[0].at("dhjar"), "420");
    EXPECT_EQ(rows[1].at("dnev"), "Nagy Anna");
    EXPECT_EQ(rows[1].at("dhalap"), "100");
    EXPECT_EQ(rows[2].at("dnev"), "Nagy Éva");
    EXPECT_EQ(rows[2].at("dhalap"), "300");
}

} // namespace
} // namespace dax::cards
