/*
 * Builds the posting work table WGEP1FD from rules and pay records, exports it, and compares what
 * comes out with fixed texts and sums. The path is the same throughout: rules and pay go in first,
 * build() turns them into posting rows, then run() or collected() exports them. Results are read
 * back from three places: the export table WGEP1FTX, the list of missing accounts WGEP1MGJ, and a
 * dbf table in the working directory. An export also changes the work table it reads, so tests
 * that need the full set of rows again call build() once more. Some tests pass WGEP1FTX on to the
 * file writers and check the bytes.
 */
#include "accounting/posting_exports.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "forms/table_copy.h"
#include "platform/store/dbf/dbf.h"
#include "posting_fixture.h"

namespace dax::accounting {
namespace {

using testing::PostingData;
namespace store = platform::store;

// The context is fixed to workstation GEP1, firm ABC and 15 May 2017, the same values build()
// uses. The table names WGEP1FTX, WGEP1MGJ and WGEP1FD in the tests depend on that workstation
// name.
class PostingExportsTest : public PostingData {
protected:
    // The month in the context stays "201705" even when a range was built; only m_tolig tells the
    // export that it covers several months. feladas selects the layout within a kind, for example
    // 6 or 7 for Rlb. summarised has to match the flag given to build(), as it decides which rows
    // count as carried by their line.
    ExportResult run(ExportKind kind, const std::string& m_tolig, int feladas = 1,
                     bool summarised = false) {
        // The values are matched by position, so their order must follow the members of
        // ExportContext.
        ExportContext ctx{"GEP1",  app_.workdir, "ABC",   "201705",  Date(2017, 5, 15),
                          feladas, "Próba Kft.", m_tolig, summarised};
        return export_postings(*db_, ctx, kind, ui_);
    }
    // A field of every row of the export table, in record order.
    std::vector<std::string> ftx(const std::string& field) { return column("WGEP1FTX", field); }
    // One text for each amount that had no complete pair of accounts; an empty vector means
    // nothing was reported.
    std::vector<std::string> remarks() { return column("WGEP1MGJ", "ww"); }
    // Binary mode keeps CR LF and the code page bytes exactly as written, which the length and
    // byte checks rely on. A file that cannot be opened gives an empty string as well.
    std::string file(const std::filesystem::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // Reads the file anew on each call, so it shows the state after the latest export.
    store::dbf::Table outside() {
        return store::dbf::read(posting_table_file(app_.workdir, "GEP1"));
    }
};

TEST_F(PostingExportsTest, SingleMonthGoesToTheTextAndTheOutsideTable) {
    rule("flds", "   ", "010", "5411", "4711", false, "Munkabér");
    rule("flds", "   ", "199", "4711", "384", false, "Kifizetendő");
    // The negative net pay tests the sign: it has to stay -500 on both sides instead of changing
    // sides.
    pay("1", "201705", {{"berido", Decimal(250000)}, {"kifiz", Decimal(-500)}});
    build("201705", "201705");
    const ExportResult r = run(ExportKind::Plain, "2017.05");
    ASSERT_TRUE(r.ran);
    EXPECT_EQ(r.exported, 2);
    EXPECT_EQ(r.request.table, "WGEP1FTX");
    EXPECT_EQ(r.request.kind, "TXT");
    EXPECT_EQ(ftx("megnevezes"),
              (std::vector<std::string>{"2017.05. havi bérfeladás", "2017.05. havi bérfeladás"}));
    // The Plain layout writes the date with a two-digit year and dots; the Rlb layout below writes
    // 20170515.
    EXPECT_EQ(ftx("datum")[0], "17.05.15");
    EXPECT_EQ(ftx("sorszam"), (std::vector<std::string>{"    1", "    2"}));
    EXPECT_EQ(text::trim(ftx("sumtart1")[1]), "-500.00"); // both sides keep the sign
    EXPECT_EQ(text::trim(ftx("sumtkov2")[1]), "-500.00");
    EXPECT_EQ(text::trim(ftx("sumtkov1")[1]), "0.00");
    EXPECT_EQ(text::trim(ftx("arfolyam")[0]), "1.00");
    EXPECT_EQ(ftx("irany")[0], "ft/dev");

    const store::dbf::Table t = outside();
    // Each posting becomes two rows here, a T row with the debit account and then a K row with the
    // credit account. Two postings give four rows: 0 and 1 belong to the first, 2 and 3 to the
    // second, and ts carries the number of the posting on both.
    ASSERT_EQ(t.rows.size(), 4u);
    EXPECT_EQ(t.str(t.rows[0], "tk"), "T");
    EXPECT_EQ(text::trim(t.str(t.rows[0], "fk")), "5411");
    EXPECT_EQ(t.str(t.rows[1], "tk"), "K");
    EXPECT_EQ(text::trim(t.str(t.rows[1], "fk")), "4711");
    EXPECT_EQ(std::get<Decimal>(t.get(t.rows[1], "ts")), Decimal(1));
    EXPECT_EQ(std::get<Decimal>(t.get(t.rows[3], "ts")), Decimal(2));
    // The date is the last day of the posted month, not the 15th from the context.
    EXPECT_EQ(t.date(t.rows[2], "kdat"), Date(2017, 5, 31));
    // This table takes the name of the rule, where the text table has the period's description.
    EXPECT_EQ(text::trim(t.str(t.rows[2], "ge")), "Kifizetendő");
    EXPECT_EQ(std::get<Decimal>(t.get(t.rows[2], "ft")), Decimal(-500));

    // The text file as the copy dialog writes it.
    const auto target = work_.path() / "fel.txt";
    store::Cursor c = db_->cursor("WGEP1FTX");
    forms::write_posting_tsv(c, target);
    const std::string text = file(target);
    // Finds the second tab and compares all before it: the serial number, which loses the leading
    // blanks it has in the table, and the date.
    EXPECT_EQ(text.substr(0, text.find('\t', text.find('\t') + 1)), "1\t17.05.15");
    EXPECT_NE(text.find("5411\t250000.00\t0.00"), std::string::npos);
}

// Two months of 100 are summed into one row of 200.00. The description is cut after 30 characters:
// "2017.01-2017.03. havi bérfeladás" has 32 and loses its last two, while the single-month text of
// 24 fits whole.
TEST_F(PostingExportsTest, RangeCutsTheDescriptionAndLeavesTheOutsideTableEmpty) {
    rule("flds", "   ", "010", "5411", "4711");
    pay("1", "201701", {{"berido", Decimal(100)}});
    pay("1", "201703", {{"berido", Decimal(100)}});
    build("201701", "201703");
    run(ExportKind::Plain, "2017.01-2017.03");
    EXPECT_EQ(ftx("megnevezes"), std::vector<std::string>{"2017.01-2017.03. havi bérfelad"});
    EXPECT_EQ(text::trim(ftx("sumtart1")[0]), "200.00");
    // The table is still there to be read, but a range puts no rows in it.
    EXPECT_TRUE(outside().rows.empty());
}

TEST_F(PostingExportsTest, MissingAccountsAreListedAndTheRestExported) {
    rule("flds", "   ", "010", "5411", "4711");
    rule("flds", "   ", "015", "", "", false, "Betegszabadság bére");
    // Its debit account is missing too, but no pay field feeds this line, so its amount is zero.
    rule("flds", "   ", "018", "", "4712");
    rule("flds", "   ", "199", "12345678", "98765432"); // the chart's 8, cut to 6 in the text
    pay("1", "201705",
        {{"berido", Decimal(1000)}, {"bszber", Decimal(12000)}, {"kifiz", Decimal(900)}});
    build("201705", "201705");
    const ExportResult r = run(ExportKind::Plain, "2017.05");
    // The zero on line "018" is neither reported nor exported.
    EXPECT_EQ(remarks(), std::vector<std::string>{
                             "Betegszabadság bére Ft=12000 * Járandóságok * Hiányzó kontir!"});
    // The remark carries the month of the posting, not the date of the export.
    EXPECT_EQ(column("WGEP1MGJ", "datum"), std::vector<std::string>{"201705"});
    EXPECT_EQ(r.remarks, 1);
    EXPECT_EQ(ftx("szla1"), (std::vector<std::string>{"5411", "123456"}));
    EXPECT_EQ(ftx("szla2"), (std::vector<std::string>{"4711", "987654"}));
    // The work table keeps only what went out: a second export reports nothing.
    EXPECT_EQ(column("WGEP1FD", "rm2").size(), 2u);
    // No build() in between, on purpose: this run starts from the two rows the first one kept, 010
    // and 199.
    run(ExportKind::Plain, "2017.05");
    EXPECT_TRUE(remarks().empty());
    EXPECT_EQ(ftx("szla1").size(), 2u);
    // Called directly to check the parts the rows above do not reach: a cost centre, a negative
    // amount, the group "03", the padding and the blank at the end.
    EXPECT_EQ(missing_account_line("Levont", "K1", Decimal(-5), "03"),
              "Levont Ktgh=K1      Ft=-5 *Munk.terh.kif. * Hiányzó kontir! ");
}

// The voucher number is formed from the month, 201705 giving "BÉR05/2017". Unlike the Plain
// layout, which cuts accounts to six characters, this one keeps all eight.
TEST_F(PostingExportsTest, RlbFileCarriesTheVoucherAndTheFullAccounts) {
    rule("flds", "   ", "010", "54111234", "47111234");
    pay("1", "201705", {{"berido", Decimal(1000)}});
    build("201705", "201705");
    const ExportResult r = run(ExportKind::Rlb, "2017.05", 6);
    EXPECT_EQ(r.request.kind, "RLB");
    EXPECT_EQ(ftx("bizonylat"), std::vector<std::string>{"BÉR05/2017"});
    EXPECT_EQ(ftx("datum"), std::vector<std::string>{"20170515"});
    EXPECT_EQ(ftx("tfk"), std::vector<std::string>{"54111234"});
    EXPECT_EQ(ftx("mgj"), std::vector<std::string>{"2017.05. havi bérfeladás"});
    EXPECT_EQ(ftx("munkalt"), std::vector<std::string>{"Próba Kft."});
    EXPECT_TRUE(outside().rows.empty());
    const auto target = work_.path() / "fel.rvf";
    store::Cursor c = db_->cursor("WGEP1FTX");
    forms::write_posting_rvf(c, target);
    const std::string text = file(target);
    const auto first = text.find("\r\n");
    const auto second = text.find("\r\n", first + 2);
    // The second record starts two bytes after the first CR LF begins, so taking first and 2 from
    // second leaves its length without the line end.
    EXPECT_EQ(second - first - 2, 142u);

    // VECTORY: four fields.
    build("201705", "201705");
    // Layout 7 replaces WGEP1FTX with a table of another structure under the same name, so the
    // field count shows that the table was made anew.
    run(ExportKind::Rlb, "2017.05", 7);
    EXPECT_EQ(db_->cursor("WGEP1FTX").def().fields.size(), 4u);
    EXPECT_EQ(ftx("kfk"), std::vector<std::string>{"47111234"});
}

// There is pay but no rule at all, so no row has accounts to go to. The export still has to leave
// a table that the writers can open.
TEST_F(PostingExportsTest, NothingToExportGivesEmptyFiles) {
    pay("1", "201705", {{"berido", Decimal(1000)}});
    build("201705", "201705");
    run(ExportKind::Rlb, "2017.05", 6);
    EXPECT_TRUE(ftx("tfk").empty());
    const auto target = work_.path() / "ures.rvf";
    store::Cursor c = db_->cursor("WGEP1FTX");
    forms::write_posting_rvf(c, target);
    // The rvf file has a first record even without postings: 80 blanks, then 0 right-aligned in
    // seven columns.
    EXPECT_EQ(file(target), std::string(80, ' ') + "      0\r\n");
    build("201705", "201705");
    run(ExportKind::Plain, "2017.05");
    const auto txt = work_.path() / "ures.txt";
    store::Cursor t = db_->cursor("WGEP1FTX");
    forms::write_posting_tsv(t, txt);
    // The tab-separated file has no heading line, so no rows means no bytes.
    EXPECT_EQ(file(txt), "");
}

// A line split by cost centre has its accounts on its total row only: without them the line is
// posted nowhere, so its total is listed with the other missing accounts, its name whole.
TEST_F(PostingExportsTest, ASplitLineWithoutAccountsIsListedOnItsTotal) {
    // The same name is checked twice, in the work table before the export and in the remark after
    // it, so a cut at either step would show.
    const std::string name = "Munkabér és bérpótlékok (egyéni számla 1)"; // 41 characters
    rule("flds", "   ", "010", "", "", true, name);
    rule("flds", "   ", "199", "4711", "384");
    add("khelykod", {{"cazon", std::string("ABC")}, {"kod", std::string("K1")}});
    pay("1", "201705",
        {{"khely", std::string("K1")}, {"berido", Decimal(250000)}, {"kifiz", Decimal(250000)}});
    // Both kinds must report the total once and not again for centre K1. The table is rebuilt for
    // each kind because the export drops the rows it lists as missing.
    for (ExportKind kind : {ExportKind::Plain, ExportKind::ByCentre}) {
        build("201705", "201705");
        EXPECT_EQ(fd()["010/"].megn2, name);
        const ExportResult r = run(kind, "2017.05");
        EXPECT_EQ(remarks(),
                  std::vector<std::string>{name + " Ft=250000 * Járandóságok * Hiányzó kontir!"});
        EXPECT_EQ(r.remarks, 1);
        EXPECT_EQ(r.exported, 1); // the net pay
    }
}

// A detail row's amount reaches an account through its own row, or through a line row that
// holds the details: the deductions' line always, the wage line when summarised, and not when
// the split export posts the wage line by its cost centres (which hold the base wages only).
TEST_F(PostingExportsTest, DetailRowsAreListedUnlessTheirLineCarriesThem) {
    // "Név 010" is the name rule() gives when none is passed, and 12 is the pay item whose 500 has
    // no account of its own.
    const std::string wage_item = "Név 010 Kód=12 Ft=500 * Járandóságok * Hiányzó kontir!";
    struct Case {
        ExportKind kind;
        bool summarised, deduction_rule;
        std::vector<std::string> remarks;
    };
    item(12, {{"oszjarplus", true}, {"berbol", true}});
    add("khelykod", {{"cazon", std::string("ABC")}, {"kod", std::string("K1")}});
    // The amounts balance: 1000 base wage and 500 for item 12, less the deduction of 70, leave
    // 1430 to pay.
    pay("1", "201705",
        {{"khely", std::string("K1")},
         {"berido", Decimal(1000)},
         {"bkod0", Decimal(12)},
         {"berft0", Decimal(500)},
         {"levkod0", Decimal(521)},
         {"levert0", Decimal(70)},
         {"kifiz", Decimal(1430)}});
    for (const Case& c : std::vector<Case>{
             {ExportKind::Plain, false, true, {wage_item}},
             {ExportKind::Plain, true, true, {}},
             {ExportKind::Plain, false, false, {wage_item, " Ft=70 * Levonások * Hiányzó kontir!"}},
             {ExportKind::ByCentre, true, true, {wage_item}},
         }) {
        {
            // Clears the rules of the previous case, which would otherwise add up. The inner block
            // ends this cursor before rule() adds the new ones.
            store::Cursor f = db_->cursor("flds");
            for (f.go_top(); !f.eof(); f.skip())
                f.del();
        }
        rule("flds", "   ", "010", "5411", "4711", c.kind == ExportKind::ByCentre);
        rule("flds", "   ", "199", "4711", "384");
        if (c.deduction_rule) rule("flds", "   ", "190", "4711", "389");
        build("201705", "201705", c.summarised);
        const ExportResult r = run(c.kind, "2017.05", 1, c.summarised);
        EXPECT_EQ(remarks(), c.remarks) << c.summarised << c.deduction_rule;
        EXPECT_EQ(r.remarks, static_cast<long>(c.remarks.size()));
    }
}

TEST_F(PostingExportsTest, SplitExportPostsCostCentresWithTheirTotalsAccounts) {
    rule("flds", "   ", "010", "5411", "4711", true);
    rule("flds", "   ", "199", "4711", "384");
    // Rule 52 covers deduction code 521, so the detail row 190521 gets accounts from it.
    rule("fldlev", "   ", "52", "4711", "389");
    add("khelykod", {{"cazon", std::string("ABC")}, {"kod", std::string("K1")}});
    pay("1", "201705",
        {{"khely", std::string("K1")},
         {"berido", Decimal(1000)},
         {"levkod0", Decimal(521)},
         {"levert0", Decimal(70)},
         {"kifiz", Decimal(930)}});
    // K2 is not entered in khelykod, yet its amount is posted under its own centre like that of
    // K1.
    pay("2", "201705", {{"khely", std::string("K2")}, {"berido", Decimal(-300)}});
    build("201705", "201705");
    const ExportResult r = run(ExportKind::ByCentre, "2017.05");
    // Read after the export, so the map shows the rows and accounts the export left behind, not
    // those of build().
    auto rows = fd();
    // Earnings by cost centre, negative corrections included; deductions as totals.
    EXPECT_EQ(rows.count("010/"), 0u);
    EXPECT_EQ(rows["010/K1"].tfk, "5411");
    EXPECT_EQ(rows["010/K2"].ft, -300);
    EXPECT_EQ(rows["010/K2"].kfk, "4711");
    EXPECT_EQ(rows["199/"].ft, 930);
    EXPECT_EQ(rows.count("199/K1"), 0u);
    EXPECT_EQ(rows["190521/"].ft, 70);
    // K1, K2, the net pay 199 and the deduction 190521.
    EXPECT_EQ(r.exported, 4);
    EXPECT_EQ(ftx("gyujtokod3"), (std::vector<std::string>{"K1", "K2", "", ""}));
}

// The split export posts a wage line by its cost centres and, without a collection code, what
// they leave; a line that does not split as its total; and a second export over the table the
// first one left posts the same.
TEST_F(PostingExportsTest, SplitExportPostsWhatTheCentresLeaveOnceAndAgain) {
    rule("flds", "   ", "010", "5411", "4711", true);
    rule("flds", "   ", "265", "5421", "4712");
    add("khelykod", {{"cazon", std::string("ABC")}, {"kod", std::string("K1")}});
    pay("1", "201705",
        {{"khely", std::string("K1")}, {"berido", Decimal(1000)}, {"kimft", Decimal(300)}});
    pay("2", "201705", {{"berido", Decimal(500)}});
    // Built once, outside the loop, so that the second pass meets the table as the first one left
    // it.
    build("201705", "201705");
    for (int run_no = 1; run_no <= 2; ++run_no) {
        SCOPED_TRACE(run_no);
        const ExportResult r = run(ExportKind::ByCentre, "2017.05");
        EXPECT_EQ(r.exported, 3);
        std::vector<std::string> amounts;
        for (const std::string& a : ftx("sumtart1"))
            amounts.push_back(text::trim(a));
        EXPECT_EQ(amounts, (std::vector<std::string>{"500.00", "1000.00", "300.00"}));
        EXPECT_EQ(ftx("gyujtokod3"), (std::vector<std::string>{"", "K1", ""}));
        EXPECT_EQ(ftx("szla1"), (std::vector<std::string>{"5411", "5411", "5421"}));
        EXPECT_TRUE(remarks().empty());
    }
}

} // namespace
} // namespace dax::accounting

namespace dax::accounting {
namespace {

// The arrow in the rule's name is what the outside table cannot take, and the export stops with a
// StoreError.
TEST_F(PostingExportsTest, ANameTheOutsideTableCannotHoldLeavesTheWorkTablesAsTheyWere) {
    rule("flds", "   ", "010", "5411", "4711", false, "Munkabér → K1");
    // This row has no accounts, so an export that succeeds would remove it from the work table.
    // The unchanged row count below therefore shows that nothing was removed before the failure.
    rule("flds", "   ", "015", "", "", false, "Betegszabadság bére");
    pay("1", "201705", {{"berido", Decimal(1000)}, {"bszber", Decimal(10)}});
    build("201705", "201705");
    const auto before = column("WGEP1FD", "rm2").size();
    EXPECT_THROW(run(ExportKind::Plain, "2017.05"), store::StoreError);
    EXPECT_EQ(column("WGEP1FD", "rm2").size(), before);
    EXPECT_FALSE(db_->has_work_table("WGEP1FTX"));
    EXPECT_TRUE(outside().rows.empty());
}

// Adds the exports that sum postings by account pair; the result tables are the same, so the
// readers of the base class serve here too.
class CollectedExportsTest : public PostingExportsTest {
protected:
    // Derives the layout number from the kind, 3 for the transfer account and 5 for the collection
    // place, so the two cannot disagree. The blank firm code makes the export use the general
    // rules, and summarised is left at its default.
    CollectedExportResult collected(CollectedExport kind, const std::string& atvez = "T1") {
        ExportContext ctx{
            "GEP1",       app_.workdir,      "ABC",
            "201705",     Date(2017, 5, 15), kind == CollectedExport::TransferAccount ? 3 : 5,
            "Próba Kft.", "2017.05"};
        return export_collected(*db_, ctx, "   ", kind, atvez, ui_);
    }
};

TEST_F(CollectedExportsTest, TransferAccountSumsByTheRulesAsTheyStandNow) {
    rule("flds", "   ", "010", "5411", "4711", false, "Munkabér");
    rule("flds", "   ", "015", "5411", "4711", false, "Betegszabadság bére");
    rule("flds", "   ", "199", "4711", "384", false, "Kifizetendő");
    pay("1", "201705",
        {{"berido", Decimal(1000)}, {"bszber", Decimal(200)}, {"kifiz", Decimal(1200)}});
    build("201705", "201705");
    // Changed on the rules pages after the run: the export takes the new accounts.
    {
        store::Cursor c = db_->cursor("flds");
        c.set_order("sorsz");
        // The key is the three-character firm code, blank for the general rules, followed by the
        // line code. The order has to be set before seeking.
        ASSERT_TRUE(c.seek_exact("   199"));
        c.replace("tfk", std::string("5999"));
        c.replace("kfk", std::string("5111"));
    }
    const CollectedExportResult r = collected(CollectedExport::TransferAccount, "T1");
    ASSERT_TRUE(r.ran);
    EXPECT_EQ(r.request.table, "WGEP1FTX");
    EXPECT_EQ(r.request.kind, "TXT");
    // Two lines of one pair of accounts: one sum under the first line's name.
    EXPECT_EQ(ftx("megnevezes"), (std::vector<std::string>{"Munkabér", "Kifizetendő"}));
    EXPECT_EQ(ftx("szla1"), (std::vector<std::string>{"5411", "5999"}));
    EXPECT_EQ(ftx("szla2"), (std::vector<std::string>{"4711", "5111"}));
    EXPECT_EQ(text::trim(ftx("sumtart1")[0]), "1200.00");
    EXPECT_EQ(text::trim(ftx("sumtkov2")[1]), "1200.00");
    // Both accounts beginning with "5": the credit account.
    EXPECT_EQ(ftx("gyujtokod1"), (std::vector<std::string>{"5411", "5111"}));
    EXPECT_EQ(ftx("atvezetesi"), (std::vector<std::string>{"T1", "T1"}));
    EXPECT_TRUE(remarks().empty());

    // The text file: code page 1250, CR LF, the sum's name in the third column.
    const auto target = work_.path() / "atv.txt";
    store::Cursor c = db_->cursor("WGEP1FTX");
    forms::write_posting_tsv(c, target);
    const std::string bytes = file(target);
    // Byte E9 is é in code page 1250; in UTF-8 it would take two bytes. The escape ends before the
    // r, which is not a hexadecimal digit.
    EXPECT_NE(bytes.find("1\t17.05.15\tMunkab\xE9r\t"), std::string::npos);
    EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
    // Two rows give two line feeds, so there is no heading and the last row is closed as well.
    EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'), 2);
}

TEST_F(CollectedExportsTest, SplitRulesPostTheirCentresAndRowsWithoutRulesAreListed) {
    rule("flds", "   ", "010", "5411", "4711", true);
    // The credit account is left empty, which is enough for the deduction to be listed as missing.
    rule("fldlev", "   ", "52", "4711", "", false, "Letiltás");
    add("khelykod", {{"cazon", std::string("ABC")}, {"kod", std::string("K1")}});
    pay("1", "201705",
        {{"khely", std::string("K1")},
         {"berido", Decimal(600)},
         {"bszber", Decimal(1000)},
         {"levkod0", Decimal(521)},
         {"levert0", Decimal(70)}});
    pay("2", "201705", {{"khely", std::string("K2")}, {"berido", Decimal(400)}});
    build("201705", "201705");
    collected(CollectedExport::TransferAccount);
    // 600 and 400 use up the wage total of 1000, so there is no third row for a remainder.
    EXPECT_EQ(ftx("masodl1"), (std::vector<std::string>{"K1", "K2"}));
    EXPECT_EQ(text::trim(ftx("sumtart1")[1]), "400.00");
    // Read directly and cut to 60 characters, with the expected texts padded to the same width, so
    // that the leading blanks count in the comparison.
    store::Cursor m = db_->cursor("WGEP1MGJ");
    std::vector<std::string> lines;
    for (m.go_top(); !m.eof(); m.skip())
        lines.push_back(text::left(m.str("ww"), 60));
    // The line "015" and the deductions' line "190" have no rule: their lines begin with the
    // blank after the empty name.
    EXPECT_EQ(lines,
              (std::vector<std::string>{
                  text::pad_right("  Ft=1000 * Járandóságok * Hiányzó kontir! ", 60),
                  text::pad_right("  Ft=70 * Levonások * Hiányzó kontir! ", 60),
                  text::pad_right("Letiltás  Kód=52 Ft=70 * Levonások * Hiányzó kontir! ", 60)}));
}

// The split flag and the accounts are read when the export runs: whatever changed on the rules
// page after the run, a split line posts its centres and the rest, an unsplit one its total,
// each amount once.
TEST_F(CollectedExportsTest, ARuleChangedAfterTheRunPostsEachAmountOnce) {
    // The first two flags describe the rule while build() runs, split_now the rule when the export
    // reads it. centres and amounts run in parallel, one entry for each exported row.
    struct Case {
        bool split_at_run, accounts_at_run, split_now;
        std::vector<std::string> centres, amounts;
    };
    add("khelykod", {{"cazon", std::string("ABC")}, {"kod", std::string("K1")}});
    pay("1", "201705", {{"khely", std::string("K1")}, {"berido", Decimal(600)}});
    pay("2", "201705", {{"berido", Decimal(400)}});
    // The wage line is 1000, 600 of it on K1. Centres are posted only if the line was split at the
    // run and still is: 400 without a centre and 600 for K1. If the flag was since removed, the
    // total goes out. If it was set only later, the work table has no centre rows, so again the
    // total of 1000 goes out.
    for (const Case& c : std::vector<Case>{
             {true, true, true, {"", "K1"}, {"400.00", "600.00"}},
             {true, false, true, {"", "K1"}, {"400.00", "600.00"}},
             {true, true, false, {""}, {"1000.00"}},
             {false, true, true, {""}, {"1000.00"}},
         }) {
        SCOPED_TRACE(::testing::Message() << c.split_at_run << c.accounts_at_run << c.split_now);
        // Removes the previous case's rule, so that go_top() below lands on the only rule of this
        // case.
        db_->mark_deleted("flds");
        rule("flds", "   ", "010", c.accounts_at_run ? "5411" : "", c.accounts_at_run ? "4711" : "",
             c.split_at_run);
        build("201705", "201705");
        {
            store::Cursor f = db_->cursor("flds");
            f.go_top();
            f.replace("tfk", std::string("5411"));
            f.replace("kfk", std::string("4711"));
            f.replace("khbont", c.split_now);
        }
        collected(CollectedExport::TransferAccount);
        EXPECT_EQ(ftx("masodl1"), c.centres);
        std::vector<std::string> amounts;
        for (const std::string& a : ftx("sumtart1"))
            amounts.push_back(text::trim(a));
        EXPECT_EQ(amounts, c.amounts);
        EXPECT_TRUE(remarks().empty()) << ::testing::PrintToString(remarks());
    }
}

TEST_F(CollectedExportsTest, CollectionPlacesGoOnlyToAccountsOfClassFive) {
    rule("flds", "   ", "010", "5411", "4711", true);
    rule("flds", "   ", "199", "4711", "384");
    pay("1", "201705",
        {{"khely", std::string("K1")},
         {"gyhely", std::string("G1")},
         {"berido", Decimal(1000)},
         {"kifiz", Decimal(1000)}});
    // The last argument makes build() keep the collection places, which this export needs.
    build("201705", "201705", false, true);
    const CollectedExportResult r = collected(CollectedExport::CollectionPlace, "");
    ASSERT_TRUE(r.ran);
    // The debit account 5411 begins with 5, so its row carries G1; the pair 4711/384 has no such
    // account and its place stays empty. Cost centre K1 appears in neither row.
    EXPECT_EQ(ftx("szla1"), (std::vector<std::string>{"5411", "4711"}));
    EXPECT_EQ(ftx("masodl1"), (std::vector<std::string>{"", ""}));
    EXPECT_EQ(ftx("gyujtokod1"), (std::vector<std::string>{"G1", ""}));
    EXPECT_EQ(ftx("atvezetesi"), (std::vector<std::string>{"", ""}));
    // This layout writes the amount without decimals, where the transfer account layout has
    // "1200.00".
    EXPECT_EQ(text::trim(ftx("sumtart1")[0]), "1000");
}

// A missing transfer account and missing postings end differently. An account of blanks only is
// refused before any table is made, so ran is false. With an account but no amounts the export
// does run, and leaves an empty table.
TEST_F(CollectedExportsTest, NoTransferAccountOrNothingToPost) {
    pay("1", "201705", {});
    build("201705", "201705");
    EXPECT_FALSE(collected(CollectedExport::TransferAccount, "        ").ran);
    EXPECT_EQ(ui_.last_title(), "HIBA");
    EXPECT_EQ(ui_.last_text(), "Átvezetési számla megadása kötelező!");
    EXPECT_FALSE(db_->has_work_table("WGEP1FTX"));
    const CollectedExportResult r = collected(CollectedExport::TransferAccount);
    ASSERT_TRUE(r.ran);
    EXPECT_EQ(r.exported, 0);
    EXPECT_TRUE(ftx("szla1").empty());
}

} // namespace
} // namespace dax::accounting
