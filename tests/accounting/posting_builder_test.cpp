/*
 * Checks the posting table WGEP1FD that a build makes from pay records, casual periods and company
 * taxes over a range of months: the line an amount goes to, the accounts a rule adds, the rounding
 * and the split by cost centre or collection place. Tests store rules and records, call build()
 * and then read the rows with fd(), keyed by line code, "/" and the split code. A build replaces
 * the rows of the one before, so fd() has to be called again after it.
 */
#include "accounting/posting_builder.h"

#include <gtest/gtest.h>

#include "posting_fixture.h"

namespace dax::accounting {
namespace {

using testing::PostingData;
namespace store = platform::store;

class PostingBuilderTest : public PostingData {};

// Code 21 marks the entrepreneur, whose amounts gather on three lines: 019 is 10000 + 500, 137 is
// 15000 + 100, and 138 is 4000 + 3000 + 1500 + 200. The vegado of 50 is in none of them.
TEST_F(PostingBuilderTest, EntrepreneurPutsContributionsAndTaxOnTheirOwnLines) {
    pay("1", "201705",
        {{"alkmin", std::string("21")},
         {"ny8ft", Decimal(10000)},
         {"ny2ft", Decimal(500)},
         {"tb3ft", Decimal(4000)},
         {"tb2ft", Decimal(3000)},
         {"munjar", Decimal(1500)},
         {"valljar", Decimal(200)},
         {"jovado", Decimal(15000)}},
        {{"k_ado", Decimal(100)}, {"vegado", Decimal(50)}});
    pay("2", "201705", {{"alkmin", std::string("20")}, {"ny8ft", Decimal(1000)}});
    build("201705", "201705");
    auto rows = fd();
    EXPECT_EQ(rows["019/"].ft, 10500);
    EXPECT_EQ(rows["137/"].ft, 15100);
    EXPECT_EQ(rows["138/"].ft, 8700);
    EXPECT_EQ(rows["018/"].ft, 1000); // the employee's only
    for (const char* line : {"060/", "062/", "115/", "135/"}) {
        // Checked before the read with [], which would insert a missing line with the very 0 that
        // is expected.
        ASSERT_TRUE(rows.count(line)) << line;
        EXPECT_EQ(rows[line].ft, 0) << line;
    }
    EXPECT_TRUE(entrepreneur_code("21"));
    EXPECT_FALSE(entrepreneur_code("  "));
    // One character is not enough, although 21 begins with it.
    EXPECT_FALSE(entrepreneur_code("2"));
}

TEST_F(PostingBuilderTest, WholeTransferGoesUnderItsOwnGroup) {
    // The rule is found by the first two digits of the deduction code: 99 serves 991 and 52 serves
    // 521.
    rule("fldlev", "   ", "99", "4711", "384");
    rule("fldlev", "   ", "52", "4712", "385");
    pay("1", "201705",
        {{"levkod0", Decimal(521)},
         {"levert0", Decimal(2000)},
         {"levkod1", Decimal(991)},
         {"levert1", Decimal(90000)}});
    build("201705", "201705");
    auto rows = fd();
    EXPECT_EQ(rows["190/"].ft, 2000);
    EXPECT_EQ(rows["190521/"].ft, 2000);
    EXPECT_EQ(rows["190521/"].tfk, "4712");
    // Kept out of the total 190, which stays at 2000. The group row has no account of its own; the
    // accounts stand on the item rows below it.
    EXPECT_EQ(rows["19D/"].ft, 90000);
    EXPECT_EQ(rows["19D/"].megn2, "Teljes összegü átutalás");
    EXPECT_EQ(rows["19D/"].tfk, "");
    EXPECT_EQ(rows["19D991/"].ft, 90000);
    EXPECT_EQ(rows["19D991/"].kfk, "384");
}

TEST_F(PostingBuilderTest, SplittingRuleAddsCostCentreRows) {
    // The last argument asks for a split: beside the total the line then gets a row for each cost
    // centre found.
    rule("flds", "   ", "015", "5411", "471", true);
    add("khelykod", {{"cazon", std::string("ABC")},
                     {"kod", std::string("K1")},
                     {"megn", std::string("Műhely")}});
    pay("1", "201705",
        {{"khely", std::string("K1")}, {"gyhely", std::string("G1")}, {"bszber", Decimal(3000)}});
    // Has no cost centre, so its 500 is in the total 3500 but in no split row.
    pay("2", "201705", {{"bszber", Decimal(500)}});
    build("201705", "201705");
    auto rows = fd();
    EXPECT_EQ(rows["015/"].ft, 3500);
    EXPECT_EQ(rows["015/"].tfk, "5411");
    EXPECT_EQ(rows["015/"].gyhely, "K1"); // the cost centre of the record that created it
    EXPECT_EQ(rows["015/"].qubi, "G1");
    EXPECT_EQ(rows["015/K1"].ft, 3000);
    // The code padded to eight characters, then its name from khelykod.
    EXPECT_EQ(rows["015/K1"].megn4, "K1      Műhely");
    // Accounts stand on the total alone; repeated on the split rows, they would mark the same
    // money twice.
    EXPECT_EQ(rows["015/K1"].tfk, "");
    EXPECT_EQ(rows.count("015/"), 1u);
}

// The two flags of a wage item choose its group: oszjarplus with berbol joins the base wages,
// oszjarplus with ktgbol goes to 01D, one of oszjarplus and berbol alone to 01H, and none to 01J.
TEST_F(PostingBuilderTest, SummarisedBaseWagesLineHoldsWageItemsOnlyInItsTotal) {
    rule("flds", "   ", "010", "5411", "471", true);
    item(12, {{"oszjarplus", true}, {"berbol", true}});
    item(40, {{"oszjarplus", true}, {"ktgbol", true}});
    item(41, {{"berbol", true}});
    item(42, {{"oszjarplus", true}});
    item(43, {});
    pay("1", "201705",
        {{"khely", std::string("K1")},
         {"berido", Decimal(200000)},
         {"bkod0", Decimal(12)},
         {"berft0", Decimal(15000)},
         {"bkod1", Decimal(40)},
         {"berft1", Decimal(700)},
         {"bkod2", Decimal(42)},
         {"berft2", Decimal(300)},
         {"bkod3", Decimal(41)},
         {"berft3", Decimal(100)},
         {"bkod4", Decimal(43)},
         {"berft4", Decimal(50)}});
    build("201705", "201705", true);
    auto rows = fd();
    // 200000 + 15000: item 12 raises the total and has its own row, but the split row of K1 keeps
    // the base wages alone.
    EXPECT_EQ(rows["010/"].ft, 215000);
    EXPECT_EQ(rows["010/K1"].ft, 200000);
    EXPECT_EQ(rows["010 12/"].ft, 15000);
    EXPECT_EQ(rows["01D/"].megn2, "Személyi jellegű egyéb kifiz.");
    EXPECT_EQ(rows["01D 40/"].ft, 700);
    // Cases 4 and 5 share the group; the first keeps its name.
    EXPECT_EQ(rows["01H/"].ft, 400);
    EXPECT_EQ(rows["01H/"].megn2, "Egyéb járandóság");
    EXPECT_EQ(rows["01J 43/"].megn2, "Nem könyvelendő tételek");

    build("201705", "201705", false);
    rows = fd();
    EXPECT_EQ(rows["010/"].ft, 200000);
}

TEST_F(PostingBuilderTest, OneMonthKeepsTheMonthARangeSumsAndEveryLineIsWritten) {
    pay("1", "201704", {{"berido", Decimal(100)}});
    pay("1", "201705", {{"berido", Decimal(200)}});
    build("201705", "201705");
    auto rows = fd();
    // For a single month the rows can also be looked up with the month before a colon; a range has
    // no month to keep, and honap is then blank.
    EXPECT_EQ(rows["05:010/"].ft, 200);
    EXPECT_EQ(rows["05:310/"].ft, 0);
    // These lines are expected with nothing posted to them, so the loop asks for presence and not
    // for an amount.
    for (const char* line : {"015", "018", "019", "167", "060", "062", "115", "140", "135",
                             "137", "138", "150", "170", "175", "180", "195", "199", "230",
                             "285", "296", "265", "300", "360", "420", "430", "320", "322"})
        EXPECT_TRUE(rows.count(std::string(line) + "/")) << line;

    // The range starts in a month without records.
    build("201703", "201705");
    rows = fd();
    EXPECT_EQ(rows["010/"].ft, 300);
    EXPECT_EQ(rows["010/"].honap, "  ");
    store::Cursor c = db_->cursor("WGEP1FD");
    c.go_top();
    EXPECT_EQ(text::trim(c.str("tolig")), "2017.03-2017.05");
}

TEST_F(PostingBuilderTest, RatesAreRoundedTermByTerm) {
    pay("1", "201705",
        {{"e04alap", Decimal(10001)},
         {"ekhoalap", Decimal(1003)},
         {"eg11alap", Decimal(1001)},
         {"eho27b", Decimal(1005)},
         {"ny15alap", Decimal(1003)}},
        {{"jut25", Decimal(1003)}, {"jut95", Decimal(1003)}});
    // The EKHO kind is kept outside the pay record, under the employee's key and the month.
    add("tkieg", {{"azon", key("1") + "201705"}, {"ekhotip", Decimal(2)}});
    build("201705", "201705");
    auto rows = fd();
    EXPECT_EQ(rows["150/"].ft, 1400);      // 1400.14
    EXPECT_EQ(rows["180/"].ft, 150);       // 150.45
    EXPECT_EQ(rows["296/"].ft, 150);       // 150.45
    EXPECT_EQ(rows["360/"].ft, 150 + 150); // 150.45 twice
    EXPECT_EQ(rows["430/"].ft, 441 + 95);  // 2004 * 0.22 = 440.88; 1005 * 0.0944 = 94.872
    EXPECT_EQ(rows["320/"].ft, 201);       // 200.6
}

TEST_F(PostingBuilderTest, EmployerLinesTakeTheEngineRulesOfThePayRecord) {
    set_firm("szakkep", true);
    add_employee("1", "Nyugdíjas", "Tag", {{"belep", Date(2010, 1, 1)}});
    // t_ny33al and ny33alap differ by 3 so that the tests can tell the bases apart: 22 % of 100000
    // is 22000, and 13 % of 100003 is 13000.39, rounded to 13000.
    pay("1", "201705",
        {{"alkmin", std::string("53")},
         {"t_ny33al", Decimal(100000)},
         {"ny33alap", Decimal(100003)},
         {"tbalap", Decimal(50000)},
         {"beskat", std::string("A")}});
    build("201705", "201705");
    auto rows = fd();
    EXPECT_EQ(rows["230/"].ft, 22000); // the social contribution tax payable
    EXPECT_EQ(rows["285/"].ft, 7110);  // the fixed health-service contribution of a month
    EXPECT_EQ(rows["300/"].ft, 1500);  // 1.5 % of the vocational training base
    EXPECT_EQ(rows["322/"].ft, 13000); // 100 003 * 13 / 100
    set_firm("kiva", true);
    build("201705", "201705");
    rows = fd();
    EXPECT_EQ(rows["322/"].ft, 6500); // the insurance base under the small-business tax
    EXPECT_EQ(rows["300/"].ft, 0);
}

TEST_F(PostingBuilderTest, CasualPeriodIsPostedWholeInItsStartMonth) {
    add("alkt", {{"azon", key("7")}, {"tnev", std::string("Alkalmi Ede")}});
    // Runs into June, but its start on 30 May puts the whole 40000 into the range that ends in
    // May.
    add("eber", {{"azon", key("7")},
                 {"tol", Date(2017, 5, 30)},
                 {"ig", Date(2017, 6, 2)},
                 {"khely", std::string("K2")},
                 {"berido", Decimal(40000)},
                 {"utal", Decimal(35000)},
                 {"ny33alap", Decimal(40000)},
                 {"esz27", Decimal(8800)}});
    add("eber", {{"azon", key("7")}, {"tol", Date(2017, 6, 5)}, {"berido", Decimal(1)}});
    build("201704", "201705");
    auto rows = fd();
    EXPECT_EQ(rows["011/"].ft, 40000);
    EXPECT_EQ(rows["011/"].gyhely, "K2");
    // The amount paid out goes to the same row as a whole transfer under deduction code 991.
    EXPECT_EQ(rows["19D991/"].ft, 35000);
    EXPECT_EQ(rows["231/"].ft, 8800);
    // 1.5 % of the base of 40000.
    EXPECT_EQ(rows["301/"].ft, 600);
}

TEST_F(PostingBuilderTest, CompanyTaxesAreNeverSplit) {
    // The rule asks for a split and a pay record with K1 exists, so the missing row 340/K1 below
    // is due to the kind of line and not to missing data.
    rule("flds", "   ", "340", "8911", "462", true);
    pay("1", "201705", {{"khely", std::string("K1")}});
    add("cado", {{"cazon", std::string("ABC")},
                 {"evho", std::string("201705")},
                 {"kod", std::string("002")},
                 {"ftja", Decimal(1500)},
                 {"ftegb", Decimal(300)}});
    add("cado", {{"cazon", std::string("XYZ")},
                 {"evho", std::string("201705")},
                 {"kod", std::string("002")},
                 {"ftja", Decimal(9)}});
    build("201705", "201705");
    auto rows = fd();
    EXPECT_EQ(rows["340/"].ft, 1500);
    EXPECT_EQ(rows["340/"].tfk, "8911");
    EXPECT_EQ(rows["340/"].gyhely, "");
    EXPECT_EQ(rows["340/"].qubi, "");
    EXPECT_EQ(rows["410/"].ft, 300);
    EXPECT_EQ(rows.count("340/K1"), 0u);
}

TEST_F(PostingBuilderTest, FundMemberSummarisedWithoutDebitGoesToTheFundTotal) {
    add("mp", {{"mpaz", std::string("0003")}, {"nev", std::string("Arany Pénztár")}});
    rule("flds", "   ", "020", "", "4731");
    // Without a debit account this rule does not give the fund a line of its own in the summarised
    // run: the amount goes under the total 020, in a row that ends with the fund code.
    rule("flds", "   ", "924", "", "4739"); // no debit account
    pay("1", "201705", {{"ny6ft", Decimal(6000)}}, {{"mpaz", std::string("0003")}});
    build("201705", "201705", true);
    auto rows = fd();
    EXPECT_EQ(rows["020/"].ft, 6000);
    EXPECT_EQ(rows["020/"].kfk, "4731");
    EXPECT_TRUE(rows["020/"].mpy);
    EXPECT_EQ(rows["0200003/"].ft, 6000);
    // The credit account of the rule for 020, 4731, followed by 03, the end of the fund code 0003.
    EXPECT_EQ(rows["0200003/"].kfk, "473103");
    EXPECT_EQ(rows["0200003/"].megn3, "0003 Arany Pénztár");
    // The employer's side of a fund without a rule goes to its own total, with 0.
    EXPECT_EQ(rows["030/"].ft, 0);
    EXPECT_TRUE(rows.count("0300003/"));
    EXPECT_EQ(rows.count("934/"), 0u);
    EXPECT_EQ(rows.count("924/"), 0u);
    EXPECT_FALSE(rows["010/"].mpy);

    build("201705", "201705", false);
    rows = fd();
    EXPECT_EQ(rows["924/"].ft, 6000);
    EXPECT_EQ(rows.count("020/"), 0u);
}

TEST_F(PostingBuilderTest, CollectionPlaceVariantDiffersOnlyOnTheEntrepreneursBenefitTax) {
    rule("flds", "   ", "320", "5411", "471", true);
    add("gyhely", {{"cazon", std::string("ABC")},
                   {"kod", std::string("G1")},
                   {"megn", std::string("Központ")}});
    pay("1", "201705",
        {{"alkmin", std::string("21")},
         {"khely", std::string("K1")},
         {"gyhely", std::string("G1")},
         {"ekhoalap", Decimal(10000)},
         {"jovado", Decimal(700)}},
        {{"jut25", Decimal(1000)}, {"k_ado", Decimal(10)}});
    build("201705", "201705");
    // Has to be read before the next build, which writes its rows to the same table.
    auto by_centre = fd();
    const auto result = build("201705", "201705", false, true);
    // The variant by collection place writes no copy, and its table lacks the field qubi, as the
    // last check shows.
    EXPECT_FALSE(result.copy_written);
    auto by_place = fd();
    EXPECT_EQ(by_centre["320/"].ft, 2000);
    EXPECT_EQ(by_place["320/"].ft, 2000);
    EXPECT_EQ(by_place["320/G1"].ft, 2000);
    EXPECT_EQ(by_place["320/G1"].megn4, "G1      Központ");
    EXPECT_EQ(by_place["320/"].gyhely, "G1");
    EXPECT_EQ(by_centre["360/"].ft, 150);
    // 150 is 15 % of jut25. By collection place the entrepreneur's jovado and k_ado, 700 + 10, are
    // added.
    EXPECT_EQ(by_place["360/"].ft, 150 + 710);
    EXPECT_FALSE(db_->cursor("WGEP1FD").def().field("qubi"));
}

TEST_F(PostingBuilderTest, RulesOfTheRunsSetOnlyWithoutFallback) {
    rule("flds", "   ", "015", "5411", "471");
    rule("flds", "ABC", "010", "5412", "472");
    pay("1", "201705", {{"bszber", Decimal(10)}, {"berido", Decimal(20)}});
    build("201705", "201705", false, false, "ABC");
    auto rows = fd();
    EXPECT_EQ(rows["010/"].tfk, "5412");
    EXPECT_EQ(rows["015/"].tfk, "");
    EXPECT_EQ(rows["015/"].megn2, "");
    EXPECT_TRUE(build("201705", "201705").copy_written);
    // The run with the blank set writes the copy QBT, and there the rule for 015 applies.
    EXPECT_EQ(fd("QBT")["015/"].tfk, "5411");
}

} // namespace
} // namespace dax::accounting
