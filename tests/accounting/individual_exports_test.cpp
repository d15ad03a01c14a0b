/*
 * Runs the export layouts over posted pay data and checks the work tables, the text file and the
 * dialog they produce. A test stores rules and pay rows, calls build to post them and then runs
 * one layout, which leaves its rows in WGEP1QUB for qub to read back. Remarks on items left
 * unposted go to WGEP1MGJ, and one layout adds a summary table by account. The order matters: rows
 * stored after build would not be in the posting that the layout reads. The last test reaches the
 * same layouts through the dialog's buttons.
 */
#include "accounting/individual_exports.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "accounting/individual_exports_form.h"
#include "platform/sheet/table_copy.h"
#include "posting_fixture.h"
#include "support/report_outputs.h"

namespace dax::accounting {
namespace {

using testing::PostingData;
namespace store = platform::store;

class IndividualExportsTest : public PostingData {
protected:
    // GEP1 is part of the work table names read below, as in WGEP1QUB. The value of three blanks
    // is the same key under which the tests store their rules and chart rows. The last value comes
    // back unchanged as tolig in the account summary.
    IndividualContext context() const {
        return {"GEP1", "ABC", "201705", Date(2017, 5, 31), "   ", "2017.05"};
    }
    std::vector<std::string> qub(const std::string& field) { return column("WGEP1QUB", field); }
    // Binary mode keeps a CR LF pair as two bytes on Windows too, which the check of the 249-byte
    // size relies on.
    std::string bytes(const std::filesystem::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    void chart(const std::string& fk, const std::string& megn) {
        add("tukor", {{"cazon", std::string("   ")}, {"fk", fk}, {"megn", megn}});
    }
};

// The wage has both accounts and becomes the one record. The deduction coded 521 finds rule 52,
// whose credit account is empty, so it turns into a remark instead.
TEST_F(IndividualExportsTest, LibraRecordsAreFixedAndListTheRulesWithOneAccount) {
    rule("flds", "   ", "010", "5411", "4711", true, "Munkabér");
    rule("flds", "   ", "199", "4711", "384");
    rule("fldlev", "   ", "52", "4711", "", false, "Letiltás");
    pay("1", "201705",
        {{"khely", std::string("K1")},
         {"berido", Decimal(-1000)},
         {"levkod0", Decimal(521)},
         {"levert0", Decimal(70)},
         {"kifiz", Decimal(930)}});
    build("201705", "201705");
    const LayoutResult r = libra_text(*db_, context(), ui_);
    ASSERT_TRUE(r.ran);
    // Line "199" of the deductions is not posted; the deduction's rule lacks its credit.
    EXPECT_EQ(r.rows, 1);
    // The remark takes its text from the rule and shows the code as 52, not as the 521 stored in
    // levkod0.
    EXPECT_EQ(column("WGEP1MGJ", "ww"),
              std::vector<std::string>{"Letiltás  Kód=52 Ft=70 * Levonások * Hiányzó kontir!"});

    const auto file = work_.path() / "libra.txt";
    store::Cursor c = db_->cursor("WGEP1QUB");
    platform::sheet::copy_to_sdf(c, file);
    const std::string text = bytes(file);
    // The fields take 247 bytes and the line end two. The offsets below count from the start of
    // this single record.
    ASSERT_EQ(text.size(), 249u);
    EXPECT_EQ(text.substr(247), "\r\n");
    EXPECT_EQ(text.substr(0, 17), "1      1         ");
    // The é is two bytes in UTF-8 but one in the file, so nine bytes cover the eight letters and
    // one blank. The r is no hexadecimal digit and therefore ends the escape.
    EXPECT_EQ(text.substr(17, 9), "Munkab\xE9r "); // code page 1250
    // One byte per character from here on: the positions of the record.
    EXPECT_EQ(text.substr(57, 18), "5411     4711     ");
    // A negative wage keeps its side here: -1000 stands in the first amount field and the second
    // gets 0, with the accounts left in their places.
    EXPECT_EQ(text.substr(93, 18), "-1000             ");
    EXPECT_EQ(text.substr(111, 18), "0" + std::string(17, ' '));
    EXPECT_EQ(text.substr(129, 9), "K1       ");
    EXPECT_EQ(text.substr(165, 8), "20170531");
    EXPECT_EQ(text.substr(173, 74), std::string(74, ' '));
}

// The withheld tax posts the accounts its row carries: without any it is listed like a row
// with one. The items not to be booked are posted where their rule has accounts and are not
// listed where it has none.
TEST_F(IndividualExportsTest, LibraListsTheTaxWithoutAccountsButNotTheItemsNotToBeBooked) {
    // The code is right-aligned in three characters, so item 43 needs the leading blank in its
    // rule.
    rule("fldjog", "   ", " 43", "5411", "4711", false, "Ajándék");
    item(43, {});
    item(44, {});
    // Item 43 is posted with its 3000. Item 44 has no rule, and its 2000 shows up neither as a
    // record nor as a remark. The 5000 of tax gives the single remark.
    pay("1", "201705",
        {{"bkod0", Decimal(43)},
         {"berft0", Decimal(3000)},
         {"bkod1", Decimal(44)},
         {"berft1", Decimal(2000)},
         {"jovado", Decimal(5000)}});
    build("201705", "201705");
    const LayoutResult r = libra_text(*db_, context(), ui_);
    // The remark opens with two blanks because there is no rule text or code to print before the
    // amount.
    EXPECT_EQ(column("WGEP1MGJ", "ww"),
              std::vector<std::string>{"  Ft=5000 * Levonások * Hiányzó kontir!"});
    EXPECT_EQ(qub("szv"), std::vector<std::string>{"Ajándék"});
    EXPECT_EQ(qub("tft"), std::vector<std::string>{"3000"});
    EXPECT_EQ(r.remarks, 1);
}

TEST_F(IndividualExportsTest, OtherSheetBalancesItsColumnsAndItsSummary) {
    rule("flds", "   ", "010", "5411", "4711", true);
    rule("flds", "   ", "199", "4711", "384"); // 199 is not posted by this layout
    chart("5411", "Bérköltség");
    chart("4711", "Fizetendő bérek");
    set_firm("irsz", std::string("1111"));
    set_firm("varos", std::string("Budapest"));
    set_firm("utca", std::string("Fő utca"));
    set_firm("ktjell", std::string(""));
    set_firm("hazsz", std::string("12."));
    // Places are split after three characters: K100200 gives K10 in column e and 0200 in column f,
    // while K2 leaves f empty.
    pay("1", "201705", {{"khely", std::string("K100200")}, {"berido", Decimal(600)}});
    pay("2", "201705", {{"khely", std::string("K2")}, {"berido", Decimal(400)}});
    build("201705", "201705");
    const LayoutResult r = other_sheet(*db_, context(), ui_);
    ASSERT_TRUE(r.ran);
    // The debit side keeps a row per place, 600 and 400. The credit side is added up to one row of
    // 1000, its place filled with zeros, and the rows are numbered in tens.
    EXPECT_EQ(qub("a"), (std::vector<std::string>{"10", "20", "30"}));
    EXPECT_EQ(qub("d"), (std::vector<std::string>{"5411", "5411", "4711"}));
    EXPECT_EQ(qub("e"), (std::vector<std::string>{"K10", "K2", "000"}));
    EXPECT_EQ(qub("f"), (std::vector<std::string>{"0200", "", "0000"}));
    EXPECT_EQ(qub("q"), (std::vector<std::string>{"600", "400", "0"}));
    EXPECT_EQ(qub("r"), (std::vector<std::string>{"0", "0", "1000"}));

    const std::string summary = account_summary_table("GEP1");
    // Accounts come in ascending order, 4711 before 5411, each followed by its total, and the
    // grand total closes the table.
    EXPECT_EQ(column(summary, "megn"),
              (std::vector<std::string>{"Fizetendő bérek", "összesen:", "Bérköltség",
                                        "összesen:", "Mindösszesen:"}));
    EXPECT_EQ(column(summary, "tft"), (std::vector<std::string>{"0", "0", "1000", "1000", "1000"}));
    EXPECT_EQ(column(summary, "kft").back(), "1000");
    EXPECT_EQ(column(summary, "egy").back(), "0");
    // egy is tft less kft: 0 - 1000 = -1000 for account 4711, and 1000 - 1000 = 0 in the closing
    // row.
    EXPECT_EQ(column(summary, "egy")[0], "-1000");
    EXPECT_EQ(column(summary, "tolig")[0], "2017.05");
    EXPECT_EQ(column(summary, "cegcim")[0], "1111 Budapest Fő utca  12.");
}

TEST_F(IndividualExportsTest, EmptyChartNamesAskBeforeAnythingIsBuilt) {
    chart("5411", "");
    chart("4711", "");
    pay("1", "201705", {{"berido", Decimal(600)}});
    build("201705", "201705");
    // The refusal is queued before the call, as the scripted interface can only give answers it
    // already holds.
    ui_.answer(false);
    EXPECT_FALSE(other_sheet(*db_, context(), ui_).ran);
    ASSERT_EQ(ui_.log().back().kind, platform::prompt::ScriptedUi::Entry::Question);
    EXPECT_EQ(ui_.log().back().title, "KÖZLEMÉNY");
    EXPECT_TRUE(text::starts_with(ui_.log().back().text,
                                  "A számlarendben 2 kitöltetlen megnevezés van.\n"));
    EXPECT_NE(ui_.log().back().text.find("\nFOLYTATJA?\n"), std::string::npos);
    // A refusal must leave neither the item table nor the summary behind.
    EXPECT_FALSE(db_->has_work_table("WGEP1QUB"));
    EXPECT_FALSE(db_->has_work_table(account_summary_table("GEP1")));
}

TEST_F(IndividualExportsTest, SapLinesCarryTheirKeysAndCloseEachBlock) {
    rule("flds", "   ", "010", "5411", "6711");
    rule("flds", "   ", "015", "5412", "4712");
    pay("1", "201705", {{"berido", Decimal(1000)}, {"bszber", Decimal(-300)}});
    build("201705", "201705");
    const LayoutResult r = sap_sheet(*db_, context(), false, ui_);
    ASSERT_TRUE(r.ran);
    // The wage debits 5411 with key 40 and credits 6711 with key 34. The -300 changes sides: 4712
    // becomes the debit, 5412 the credit with key 50, and the amount is written as a positive 300.
    EXPECT_EQ(qub("dt_ct"), (std::vector<std::string>{"40", "34", "40", "50"}));
    EXPECT_EQ(qub("vend_code"), (std::vector<std::string>{"5411", "6711", "4712", "5412"}));
    EXPECT_EQ(qub("amount"), (std::vector<std::string>{"1000", "1000", "300", "300"}));
    EXPECT_EQ(qub("descript")[0], "BÉR201705");
}

TEST_F(IndividualExportsTest, SapSplitBlockAndTravoNames) {
    rule("flds", "   ", "010", "64111000", "42110000", true);
    add("gyhely", {{"cazon", std::string("ABC")},
                   {"kod", std::string("G1")},
                   {"megn", std::string("Központi telephely")}});
    pay("1", "201705",
        {{"khely", std::string("K1")}, {"gyhely", std::string("G1")}, {"berido", Decimal(600)}});
    pay("2", "201705",
        {{"khely", std::string("K2")}, {"gyhely", std::string("G1")}, {"berido", Decimal(400)}});
    build("201705", "201705");
    sap_sheet(*db_, context(), false, ui_);
    // Group 01 without an account of class 5: no cost centre.
    EXPECT_EQ(qub("dt_ct"), (std::vector<std::string>{"40", "40", "50"}));
    // Two debit rows, one per place, are closed by a single credit row of their sum.
    EXPECT_EQ(qub("amount"), (std::vector<std::string>{"600", "400", "1000"}));
    EXPECT_EQ(qub("cost_centr"), (std::vector<std::string>{"", "", ""}));

    // TRAVO takes the places of the posting by collection place.
    build("201705", "201705", false, true);
    // The posting had to be built again first, because this variant reads the collection places
    // that the last argument of build asks for.
    sap_sheet(*db_, context(), true, ui_);
    // Both employees work at the one collection place: one row of 1 000.
    EXPECT_EQ(qub("vend_code"), (std::vector<std::string>{"64111000", "42110000"}));
    EXPECT_EQ(qub("amount"), (std::vector<std::string>{"1000", "1000"}));
    // The cost centre is the name of the collection place cut to ten characters, and the credit
    // row has none.
    EXPECT_EQ(qub("cost_centr"), (std::vector<std::string>{"Központi t", ""}));
    EXPECT_EQ(qub("descript"),
              (std::vector<std::string>{"Bruttó bérköltség", "Kereset elszámolási számla"}));
}

TEST_F(IndividualExportsTest, DialogShowsItsButtonsAndCopiesTheEditedRows) {
    rule("flds", "   ", "010", "5411", "4711");
    pay("1", "201705", {{"berido", Decimal(1000)}});
    build("201705", "201705");
    // This list and the host are declared before the dialog, which reaches them by reference and
    // by pointer, so they outlive it.
    std::vector<std::string> copied;
    forms::ScriptedLstHost host;
    forms::ReportContext reports;
    reports.host = &host;
    reports.reports_dir = std::filesystem::path(DAX_SOURCE_DIR) / "reports";
    // The callback notes the table and the kind of each copy instead of writing a file, so the
    // presses below can be checked by name.
    IndividualExportsForm dialog(
        *db_, context(), false, reports,
        [&](store::Database&, forms::TableCopyRequest r, platform::prompt::Ui&) {
            copied.push_back(r.table + " " + r.kind);
        });
    ASSERT_TRUE(dialog.open(ui_));
    EXPECT_EQ(dialog.value("opcio"), forms::Value(std::string("1")));
    EXPECT_EQ(dialog.choices("opcio")[0].caption, "Libra  (txt)");
    // A result button appears after ok has run the chosen layout, and which ones appear depends on
    // that layout.
    EXPECT_FALSE(dialog.state("txt").visible);
    dialog.press("ok", ui_);
    EXPECT_TRUE(dialog.state("txt").visible);
    EXPECT_FALSE(dialog.state("teteles").visible);
    dialog.press("txt", ui_);
    EXPECT_EQ(copied.back(), "WGEP1QUB TXX");

    dialog.edit("opcio", std::string("2"), ui_);
    dialog.press("ok", ui_);
    EXPECT_TRUE(dialog.state("osszes").visible);
    EXPECT_TRUE(dialog.state("osszes_xls").visible);
    dialog.press("osszes", ui_);
    EXPECT_EQ(host.opened().back(), "fld1");
    dialog.press("osszes_xls", ui_);
    EXPECT_EQ(copied.back(), "WGEP1QSU XLS");
    // The edit waits for the browse that the next press opens. The check on qub shows that it
    // reaches the stored table, not just the screen.
    ui_.browse_edit(0, "d", "5499");
    dialog.press("teteles", ui_);
    EXPECT_EQ(copied.back(), "WGEP1QUB XLS");
    EXPECT_EQ(qub("d")[0], "5499");

    dialog.edit("opcio", std::string("3"), ui_);
    dialog.press("ok", ui_);
    EXPECT_FALSE(dialog.state("osszes_xls").visible);
    EXPECT_TRUE(dialog.state("osszes").visible);
    EXPECT_FALSE(dialog.state("hiba").visible);
    dialog.press("kilep", ui_);
    EXPECT_TRUE(dialog.close_requested());
}

} // namespace
} // namespace dax::accounting
