/*
 * Checks the wage summary below its form, in two steps. The layout tests pass item lines straight
 * to the functions that format amounts and arrange items in two columns, with no database. The
 * others store pay records, casual periods and company taxes, call build_wage_summary through
 * build(), and read the output table back through groups(). That helper takes the printed lines
 * apart by character position, so it depends on the same column widths that the layout tests fix.
 * Data must be stored before build(), and groups() shows the table as the latest build left it.
 */
#include "accounting/wage_summary.h"

#include <gtest/gtest.h>

#include <map>

#include "posting_fixture.h"
#include "schema/delivered.h"

namespace dax::accounting {
namespace {

using testing::PostingData;
namespace store = platform::store;

// The amount always fills 14 characters. 999,999,999.99 is the largest that fits with decimals;
// 4800000000 would need 16, so its zero decimals are dropped and it still fits.
TEST(WageSummaryLayout, AmountsFollowThePictureAndAWholeAmountKeepsEveryDigit) {
    struct Case {
        const char* ft;
        const char* text;
    } cases[] = {{"1234567.5", "  1,234,567.50"},
                 {"0", "          0.00"},
                 {"-1234", "     -1,234.00"},
                 {"999999999.99", "999,999,999.99"},
                 {"4800000000", " 4,800,000,000"}};
    for (const Case& c : cases)
        EXPECT_EQ(item_amount(Decimal::parse(c.ft), "x"), c.text) << c.ft;
    // 1,000,000,000.50 would need 16 characters, and without its decimals the printed amount would
    // be wrong, so this one is an error.
    EXPECT_THROW(item_amount(Decimal::parse("1000000000.5"), "Bruttó bér ·"), std::runtime_error);
}

// An item line with its group padded to 7 characters and an amount of 1 unless told otherwise; the
// layout tests vary only the group and the caption.
SummaryLine line(const std::string& group, const std::string& caption, long ft = 1) {
    return {text::pad_right(group, 7), "a ", "", caption, Decimal(ft)};
}
// The printed form of one item: 23 characters of caption, 4 blanks and 14 of amount, 41 in all.
// Two of them side by side make a full line.
std::string item(const std::string& caption, const char* amount = "          1.00") {
    return text::pad_right(caption, 23) + "    " + amount;
}

TEST(WageSummaryLayout, ADottedCaptionEndsABlock) {
    // Left column: alone on its line, an empty line after it; right column: it ends the line.
    const auto out =
        lay_out_wage_summary({line("1", "A"), line("1", "Bruttó bér ·"), line("1", "C"),
                              line("1", "D"), line("1", "E ·"), line("1", "F"), line("2", "G")},
                             {}, false);
    // G is the last item of all: it is written out although its line is half full, and no empty
    // line follows it, unlike F, which is followed by another group.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"1", item("A") + item("Bruttó bér ·")},
        {"1", item("C") + item("D")},
        {"1", item("E ·")},
        {"1", ""},
        {"1", item("F")}, // the group ends: its pending item, then an empty line
        {"1", ""},
        {"2", item("G")}};
    ASSERT_EQ(out.size(), expected.size());
    for (std::size_t i = 0; i < out.size(); ++i) {
        EXPECT_EQ(text::trim(out[i].group), expected[i].first) << i;
        // Compared without trimming, so a line with only a left item must end right after its
        // amount.
        EXPECT_EQ(out[i].ww, expected[i].second) << i;
    }
}

// Even with no items there is one line, so the report has something to print. Asking for the total
// adds two empty lines that carry the total's group code.
TEST(WageSummaryLayout, WithoutDataOneEmptyLineAndTwoMoreForTheTotal) {
    EXPECT_EQ(lay_out_wage_summary({}, {}, false).size(), 1u);
    const auto out = lay_out_wage_summary({}, {}, true);
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[1].group, k_total_group);
    EXPECT_EQ(out[2].group, k_total_group);
    for (const TextLine& l : out)
        EXPECT_EQ(l.ww, "");
}

// The printed lines of one group, and the amounts of its items by caption (a caption that
// stands twice gives two amounts).
struct Group {
    std::string megn;
    std::vector<std::string> lines;
    // Amounts are kept as printed, in the order they were read.
    std::map<std::string, std::vector<std::string>> items;
    long ffi = 0, no = 0, effi = 0, eno = 0;
    // The n-th amount under a caption, trimmed. A dash means that the caption is missing or stands
    // fewer than n + 1 times, so a test can tell a missing line from a printed 0.00.
    std::string amount(const std::string& caption, std::size_t n = 0) const {
        const auto it = items.find(caption);
        return it == items.end() || it->second.size() <= n ? "-" : text::trim(it->second[n]);
    }
};

class WageSummaryTest : public PostingData {
protected:
    // The delivered code tables supply the captions and classes of the pay items and deductions
    // that the tests expect by name.
    WageSummaryTest() {
        schema::load_delivered(*db_, {"berkod", "levkod", "tvok"}, schema::delivered_dir());
        for (const char* code : {"01", "02"})
            add("gyhely", {{"cazon", std::string("ABC")},
                           {"kod", std::string(code)},
                           {"megn", std::string("Telep ") + code}});
    }
    // Builds the summary for the months tol to ig and the groups gytol to gyig. The defaults take
    // every code from 01 up to ZZ; nap 0 sets no pay day, while another value keeps only the pay
    // records of that day.
    long build(const std::string& tol, const std::string& ig, const std::string& gytol = "01",
               const std::string& gyig = "ZZ", int nap = 0,
               WageSummaryKind kind = WageSummaryKind::CollectionPlace) {
        const WageSummaryVariant& v = wage_summary_variant(kind);
        WageSummaryRequest r;
        r.workstation = "GEP1";
        r.cazon = "ABC";
        r.evho = "201705";
        r.cegnev = "Munkahely neve";
        r.tol = tol;
        r.ig = ig;
        // The ends of the range are padded to the variant's own code width, so that they compare
        // with stored codes of the same length.
        r.gytol = text::pad_right(gytol, v.code_width);
        r.gyig = text::pad_right(gyig, v.code_width);
        r.nap = nap;
        r.today = Date(2017, 5, 15);
        r.data_dir = app_.data_dir;
        return build_wage_summary(*db_, v, r);
    }
    // The output table's groups by trimmed group code, in the order of its tag.
    std::map<std::string, Group> groups(const std::string& table = "WGEP1BO",
                                        const std::string& field = "gyhely",
                                        std::vector<std::string>* order = nullptr) {
        std::map<std::string, Group> out;
        store::Cursor c = db_->cursor(table);
        c.set_order(field);
        // The paying place table has no head count fields, so they are read only where the table
        // defines them.
        const bool counts = c.def().field("ffi") != nullptr;
        for (c.go_top(); !c.eof(); c.skip()) {
            const std::string g = text::trim(c.str(field));
            // A code is noted when it differs from the one before, so a group whose rows were not
            // together would show up twice in the order.
            if (order && (order->empty() || order->back() != g)) order->push_back(g);
            Group& grp = out[g];
            grp.megn = text::trim_right(c.str("megn"));
            const std::string ww = c.str("ww");
            grp.lines.push_back(text::trim_right(ww));
            // The two columns start at characters 0 and 41. The right one is blank when an item
            // stands alone, and both are on an empty line.
            for (std::size_t at : {std::size_t(0), std::size_t(41)}) {
                const std::string it = text::substr(ww, at, 41);
                if (text::is_blank(it)) continue;
                // The caption takes the first 23 characters and the amount 14 from position 27.
                // Only blanks at the end of the caption are cut, so those inside it have to be
                // written out when a test looks it up.
                grp.items[text::trim_right(text::left(it, 23))].push_back(text::substr(it, 27, 14));
            }
            if (counts) {
                // Each row of a group overwrites the counts, so those of its last row remain.
                grp.ffi = c.num("ffi").to_int();
                grp.no = c.num("no").to_int();
                grp.effi = c.num("effi").to_int();
                grp.eno = c.num("eno").to_int();
            }
        }
        return out;
    }
};

// Two records in two places. The first fills several slots at once; the second has its sick pay in
// slot 3 with an amount of 10001, so that the thirds round in different directions.
TEST_F(WageSummaryTest, FixedLinesSlotsAndDeductions) {
    pay("1", "201705",
        {{"gyhely", std::string("01")},
         {"etvfiz", Decimal(2)},
         {"t_etvfiz", Decimal(3)},
         {"bkod0", Decimal(50)}, // "Táppénz", paid for absence 01 of sick-pay kind 8
         {"berft0", Decimal(10000)},
         {"bkod1", Decimal(21)},
         {"berft1", Decimal(500)},
         {"levkod0", Decimal(101)},
         {"levert0", Decimal(700)},
         {"levkod1", Decimal(102)},
         {"levert1", Decimal(300)},
         {"levkod2", Decimal(11)},
         {"levert2", Decimal(0)},
         {"ny2ft", Decimal(40)},
         {"ny8ft", Decimal(60)}});
    pay("2", "201705",
        {{"gyhely", std::string("02")}, {"bkod3", Decimal(50)}, {"berft3", Decimal(10001)}});
    // Marks item 21 so that its 500 is counted in the wage supplement subtotal checked below.
    item(21, {{"berbol", true}, {"berfelpot", true}});
    build("201705", "201705");
    auto g = groups();
    // This reference stays good while g["02"] and g["˙sum"] are looked up, because inserting into
    // a std::map does not move its other elements.
    const Group& one = g["01"];
    EXPECT_EQ(one.megn, "Telep 01");
    // etvfiz and t_etvfiz print under the same caption, so the second amount is asked for by its
    // index.
    EXPECT_EQ(one.amount("Törvényes távollét", 0), "2.00");
    EXPECT_EQ(one.amount("Törvényes távollét", 1), "3.00");
    // The full amount stays in its class line (24, every other payment); each slot's third is
    // rounded by itself.
    EXPECT_EQ(one.amount("Táppénz"), "10,000.00");
    EXPECT_EQ(one.amount("Táppénz 1/3"), "3,333.00");
    EXPECT_EQ(one.amount("Táppénz 1/3  ·összesen:"), "3,333.00");
    EXPECT_EQ(g["02"].amount("Táppénz"), "10,001.00");
    // 10001 / 3 is 3333.67 and rounds up to 3,334, while 10000 / 3 rounds down to 3,333. The
    // firm's total adds the rounded thirds: 3,333 + 3,334 = 6,667.
    EXPECT_EQ(g["02"].amount("Táppénz 1/3"), "3,334.00");
    EXPECT_EQ(one.amount("Bérpótlék    ·összesen:"), "500.00");
    EXPECT_EQ(one.amount("Fizetési előleg"), "1,000.00"); // 101 and 102 share their kind's line
    EXPECT_EQ(one.amount("Gyermektartásdíj"), "-");       // a slot of 0 adds nothing
    // The 2+8 % pension stands among the a lines and counts in the deductions' subtotal.
    EXPECT_EQ(one.amount("Levonások    ·összesen:"), "1,100.00");
    EXPECT_EQ(one.amount("2+8%**nyugdijjárulék"), "40.00");
    EXPECT_EQ(g["˙sum"].amount("Táppénz 1/3"), "6,667.00"); // two groups chosen: the firm's total
    EXPECT_EQ(g["˙sum"].amount("Táppénz"), "20,001.00");
}

// Three quantities are stored and only that of item 50 may be printed. Item 21 drops out because
// its unit is set to Ft, item 51 because it is taken off the payslip.
TEST_F(WageSummaryTest, PayItemQuantitiesOnlyForPayslipItemsCountedInUnits) {
    // The quantity rows are tied to a pay record by the employee's key followed by the month.
    const std::string k = key("1") + "201705";
    add("potlek", {{"azon", k}, {"kod", std::string(" 50")}, {"ft", Decimal(3)}}); // "Nap"
    add("potlek", {{"azon", k}, {"kod", std::string(" 21")}, {"ft", Decimal(900)}});
    add("potlek", {{"azon", k}, {"kod", std::string(" 51")}, {"ft", Decimal(2)}});
    {
        store::Cursor b = db_->cursor("berkod");
        b.set_order("kod");
        // replace() writes to the row the cursor stands on, so a failed search must stop the test
        // before another item is changed.
        ASSERT_TRUE(b.seek_exact(" 21"));
        b.replace("me", std::string("Ft"));
        ASSERT_TRUE(b.seek_exact(" 51"));
        b.replace("jegyzekre", false);
    }
    pay("1", "201705", {{"gyhely", std::string("01")}});
    add("cado", {{"cazon", std::string("ABC")},
                 {"evho", std::string("201705")},
                 {"kod", std::string("001")},
                 {"ftja", Decimal(40)}});
    build("201705", "201705", "01", "01");
    auto g = groups();
    const Group& one = g["01"];
    // The caption as stored (blank-padded) with its unit, cut to 23; the last one dotted.
    ASSERT_FALSE(one.items.empty());
    // The printed caption is filled with dots up to 23 characters, so it is looked for by its
    // beginning. The dot in that beginning keeps the plain sick pay line out.
    std::string quantity;
    for (const auto& [caption, amounts] : one.items)
        if (text::starts_with(caption, "Táppénz·")) quantity = caption;
    EXPECT_EQ(quantity, "Táppénz················");
    EXPECT_EQ(one.amount(quantity), "3.00");
    for (const auto& [caption, amounts] : one.items) {
        EXPECT_FALSE(text::starts_with(caption, "Baleseti")) << caption;
        EXPECT_EQ(caption.find("(Ft"), std::string::npos) << caption;
    }
    // Asked with count(), since g["˙sum"] would itself create the missing group.
    EXPECT_FALSE(g.count("˙sum")); // one group chosen: no total, but the company taxes
    EXPECT_EQ(g["÷CEGES"].amount("Céges adó szja"), "40.00");
}

// Employee 1 has three records of 100 inside the months built. The others test the limits:
// employee 2's May record has pay day 5 instead of 10, and the July record of 1000 lies past the
// last month.
TEST_F(WageSummaryTest, GroupsRangesPayDaysAndHeadCounts) {
    add_employee("1", "Férfi", "Egy", {{"neme", Decimal(1)}});
    add_employee("2", "Nő", "Kettő", {{"neme", Decimal(2)}});
    pay("1", "201704",
        {{"gyhely", std::string("01")}, {"bber", Decimal(100)}, {"nap", Decimal(10)}});
    pay("1", "201705",
        {{"gyhely", std::string("01")}, {"bber", Decimal(100)}, {"nap", Decimal(10)}});
    pay("1", "201706",
        {{"gyhely", std::string("01")}, {"bber", Decimal(100)}, {"nap", Decimal(10)}});
    pay("2", "201705", {{"gyhely", std::string("03")}, {"bber", Decimal(7)}, {"nap", Decimal(5)}});
    pay("2", "201707", {{"gyhely", std::string("01")}, {"bber", Decimal(1000)}});
    add("alkt", {{"azon", key("E1")}, {"neme", Decimal(1)}});
    add("eber", {{"azon", key("E1")},
                 {"tol", Date(2017, 5, 2)},
                 {"ig", Date(2017, 5, 2)},
                 {"gyhely", std::string("01")},
                 {"bber", Decimal(50)}});
    add("cado", {{"cazon", std::string("ABC")},
                 {"evho", std::string("201703")},
                 {"kod", std::string("001")},
                 {"ftja", Decimal(9)}});
    add("cado", {{"cazon", std::string("ABC")},
                 {"evho", std::string("201705")},
                 {"kod", std::string("001")},
                 {"ftja", Decimal(40)}});
    // April has no record of group 02 and nothing else in March: the later months still count.
    build("201703", "201706", "01", "03", 10);
    std::vector<std::string> order;
    auto g = groups("WGEP1BO", "gyhely", &order);
    EXPECT_EQ(g["01"].amount("Bruttó bér ·"), "300.00");
    EXPECT_EQ(g["01"].amount("E.fog bruttó bér"), "50.00"); // the pay day leaves casual work in
    EXPECT_EQ(g["01"].ffi, 3);                              // records, not persons
    EXPECT_EQ(g["01"].effi, 1);
    EXPECT_FALSE(g.count("03")); // another pay day
    EXPECT_EQ(g["÷CEGES"].megn, "Céges adók");
    EXPECT_EQ(g["÷CEGES"].amount("Céges adó szja"), "49.00");
    EXPECT_EQ(g["˙sum"].amount("Bruttó bér ·"), "300.00");
    EXPECT_EQ(g["˙sum"].megn, "* * összesen * *");
    EXPECT_EQ(g["˙sum"].ffi, 3);
    // The tag puts the company taxes after the last place and the total after them, which is the
    // order of the printed pages.
    EXPECT_EQ(order, (std::vector<std::string>{"01", "÷CEGES", "˙sum"}));

    // Built again without a pay day, so employee 2's record in place 03 now counts.
    build("201705", "201705", "01", "03");
    g = groups();
    EXPECT_EQ(g["03"].megn, "* * összesen * *"); // missing from the code table
    EXPECT_EQ(g["03"].amount("Bruttó bér ·"), "7.00");
    EXPECT_EQ(g["03"].no, 1);
}

// One record carries the codes of all three variants, and each build must pick its own field. The
// cost centre build also checks a caption, with the 5 stored in kado.
TEST_F(WageSummaryTest, TheVariantsGroupByTheirOwnFieldAndWordTheirLines) {
    add("khelykod", {{"cazon", std::string("ABC")},
                     {"kod", std::string("K1")},
                     {"megn", std::string("Gyártás")}});
    pay("1", "201705",
        {{"gyhely", std::string("01")},
         {"khely", std::string("K1")},
         {"fh", std::string("F1")},
         {"kado", Decimal(5)}});
    build("201705", "201705", "K1", "K1", 0, WageSummaryKind::CostCentre);
    auto ke = groups("WGEP1KE", "khely");
    EXPECT_EQ(ke["K1"].megn, "Gyártás");
    EXPECT_EQ(ke["K1"].amount("Külön adózó jöv. adója"), "5.00");
    build("201705", "201705", "F1", "F1", 0, WageSummaryKind::PayingPlace);
    // Read with a cursor instead of groups(), because the company name and the lower code are
    // wanted too, and groups() does not collect them.
    store::Cursor ki = db_->cursor("WGEP1KI");
    ki.go_top();
    EXPECT_EQ(text::trim(ki.str("fh")), "F1");
    EXPECT_EQ(text::trim(ki.str("cegnev")), "Munkahely neve");
    EXPECT_EQ(ki.str("gytol"), "F1");
    EXPECT_EQ(ki.def().field("ffi"), nullptr);
}

} // namespace
} // namespace dax::accounting
