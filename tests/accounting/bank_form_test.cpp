/*
 * Drives the bank form from opening to the printed list and checks the tables, messages and file
 * bytes it leaves behind. The usual path is to seed deductions, open the form, tick a code and
 * fetch, which fills bble with the batch. Items then need their utal tick before export_file()
 * writes a file, logs it in bbinf and stamps the batch. Answers to the form's questions are queued
 * in ui_ before the call that asks them. File numbers are drawn from bbinf and ebinf together, so
 * several tests seed both logs.
 */
#include "accounting/bank_form.h"

#include <gtest/gtest.h>

#include "bank_fixture.h"
#include "forms/report_output.h"
#include "forms/values.h"

namespace dax::accounting {
namespace {

using testing::BankFormTest;
using testing::Fields;
using testing::read;
namespace store = platform::store;

TEST_F(BankFormTest, OpeningTakesTheDebitAccountInBlocksAndOneWorkstationHoldsTheBatch) {
    auto f = form();
    EXPECT_EQ(f->debit_account(), "11773016-11111111-00000000");
    EXPECT_EQ(forms::text_of(f->value("most1")),
              "MOST A 201705.HAVI BÉRT UTALJA. ELLENŐRIZZE!!!!!");
    // The second form is refused while the first is alive; destroying the first with reset() is
    // what lets the third one open.
    BankForm second(app_);
    platform::prompt::ScriptedUi ui;
    EXPECT_FALSE(second.open(ui));
    EXPECT_EQ(ui.messages(),
              std::vector<std::string>{"HIBA: Ez program egy munkahelyről,vagy egy pld.ban "
                                       "inditható!"});
    f.reset();
    BankForm third(app_);
    EXPECT_TRUE(third.open(ui));
}

TEST_F(BankFormTest, FetchTestsEveryDeductionAgainstThePayRecord) {
    deduction(kovacs_, 101, 10000, 10000);
    // One forint of difference between the deduction (10000) and its pay slot (10001) is enough to
    // reject the item with a message.
    deduction(nagy_, 101, 10000, 10001);
    deduction(kovacs_, 991, 0, 0); // nothing to transfer: not even counted
    deduction(kovacs_, 102, 500, 500, {{"levmod", std::string("K")}}); // not a bank one
    deduction(kovacs_, 103, 700, 700, {}, "201704");                   // another month
    auto f = form();
    f->fetch(ui_); // no code ticked: nothing happens
    EXPECT_TRUE(ui_.messages().empty());
    f->tick_code("10", true);
    f->fetch(ui_);
    EXPECT_EQ(ui_.messages(),
              std::vector<std::string>{"HIBA: ABC2 Nagy Anna\nLevonás=10000\nSzámfejtési "
                                       "probléma!!!!\nLevonásban szerepel,számfejtésben nem!!!!"});
    EXPECT_EQ(items(), std::vector<std::string>{"Kovács Ödön|10000|Végrehajtó Iroda|VH-1"});
    store::Cursor b = db_->cursor("bble");
    EXPECT_EQ(b.str("airsz"), "1011");
    EXPECT_EQ(text::trim(b.str("autca")), "Fő utca 1.");
    // The stamp is the form's date and time joined without a space, taken from the fixture's fixed
    // clock.
    EXPECT_EQ(b.str("leval"), "2017.05.0310:11:12");
    EXPECT_FALSE(b.logical("utal"));

    // Without the "B" filter the other deduction comes too; the pay day filters.
    ui_.clear();
    f->set_only_b(false);
    // Kovács has pay day 10 and Nagy 5, so Nagy's mismatch is no longer reached and gives no
    // message. The two items are Kovács's 10000 and 500; a batch that kept the earlier fetch's row
    // would hold three.
    f->set_payday(10);
    f->fetch(ui_);
    EXPECT_EQ(items().size(), 2u);
    EXPECT_TRUE(ui_.messages().empty());
}

TEST_F(BankFormTest, OnlyEmptyDeductionsGiveTheNotice) {
    deduction(kovacs_, 101, 0, 0);
    // A negative amount counts as empty just like zero, even though it agrees with its pay slot.
    // With both deductions dropped the clerk gets a notice instead of a silent empty batch.
    deduction(nagy_, 101, -5, -5);
    auto f = form();
    f->tick_code("10", true);
    f->fetch(ui_);
    EXPECT_EQ(ui_.messages(),
              std::vector<std::string>{
                  "Közlemény: Nincsenek (ilyen) érvényes levonás kódok ebben a hónapban."});
}

TEST_F(BankFormTest, TheMidMonthAdvancePassesWithoutAPayRecord) {
    deduction(kovacs_, 201, 3000, -1); // advance, no pay record at all
    deduction(kovacs_, 101, 2000, -1);
    auto f = form();
    f->tick_code("10", true);
    f->tick_code("20", true);
    f->fetch(ui_); // hokozi blank: both fail
    EXPECT_EQ(ui_.messages().size(), 2u);
    EXPECT_TRUE(items().empty());
    set("kkonst", "hokozi", std::string("20"));
    // hokozi now names code 20, and the open form picks this up at its next fetch. Deduction 201
    // passes without a pay record, while 101 still fails and gives the one remaining message.
    ui_.clear();
    f->fetch(ui_);
    EXPECT_EQ(ui_.messages().size(), 1u);
    EXPECT_EQ(items(), std::vector<std::string>{"Kovács Ödön|3000|Végrehajtó Iroda|VH-1"});
}

// Components with a nonzero teny replace their deduction as items of their own. Nagy's 8000
// becomes 1000 and 7000, and her zero component is left out. Kovács's components are all zero, so
// his deduction stays whole at 9000.
TEST_F(BankFormTest, SplitDeductionsGiveAnItemPerPerformedComponent) {
    deduction(kovacs_, 101, 9000, 9000, {{"levhiv", std::string(" ")}});
    deduction(nagy_, 101, 8000, 8000);
    auto part = [&](const std::string& person, int sor, long teny, const std::string& megn) {
        add("levbont", {{"azon", person + "201705"},
                        {"levkod", Decimal(101)},
                        {"sor", Decimal(sor)},
                        {"megn", megn},
                        {"teny", Decimal(teny)},
                        {"bank", std::string("10918001-00000001")},
                        {"knev", "Kedv " + megn},
                        {"kcim", std::string("1055 Budapest, Kossuth tér 1-3. II. 4.")},
                        {"hivat", "Hiv " + megn}});
    };
    part(kovacs_, 1, 0, "Költség");
    part(kovacs_, 2, 0, "Tőke");
    part(nagy_, 1, 1000, "Díj");
    part(nagy_, 2, 0, "Költség");
    part(nagy_, 3, 7000, "Tőke");
    auto f = form();
    f->tick_code("10", true);
    f->fetch(ui_);
    // A component's item carries its megn as the name, and knev and hivat in place of the
    // deduction's levked and levhiv. Kovács's levhiv is blank, so his note falls back to the name
    // of code 10, "Letiltás".
    EXPECT_EQ(items(), (std::vector<std::string>{"Díj|1000|Kedv Díj|Hiv Díj",
                                                 "Kovács Ödön|9000|Végrehajtó Iroda|Letiltás",
                                                 "Tőke|7000|Kedv Tőke|Hiv Tőke"}));
    store::Cursor b = db_->cursor("bble");
    b.set_order("dnev");
    b.go_top();
    // The component's address is one free text, so it is not parsed: "*" stands in the postcode
    // and the text is cut after 20 characters, in the middle of "Kossuth", with the rest going to
    // autca.
    EXPECT_EQ(b.str("airsz"), "*   ");
    EXPECT_EQ(b.str("avaros"), "1055 Budapest, Kossu");
    EXPECT_EQ(b.str("autca"), "th tér 1-3. II. 4.  ");
}

TEST_F(BankFormTest, BnpRejectsWhatItsBankCannotTakeTheOthersFetchIt) {
    // The line break in the beneficiary's name passes the first fetch and is rejected only once
    // banktip is 4.
    deduction(kovacs_, 101, 1000, 1000, {{"levked", std::string("Első\nsor")}});
    deduction(nagy_, 101, 2000, 2000);
    add("swift", {{"szla", std::string("117")}, {"swift", std::string("OTPVHUHB")}});
    add("swift", {{"szla", std::string("116")}, {"swift", std::string("GIBAHUHB")}});
    auto f = form();
    f->tick_code("10", true);
    f->fetch(ui_);
    EXPECT_EQ(items().size(), 2u);
    EXPECT_TRUE(f->edit("banktip", std::string("4"), ui_));
    EXPECT_EQ(column("ceg", "banktip")[0], "4"); // stored at once
    std::string shown;
    // The viewer only notes the table's name, which shows that the rejected items are put before
    // the clerk.
    f->set_table_viewer([&](store::Database&, const std::string& t) { shown = t; });
    f->fetch(ui_);
    EXPECT_EQ(items(), std::vector<std::string>{"Nagy Anna|2000|Végrehajtó Iroda|VH-1"});
    EXPECT_EQ(shown, "WGEP1BNP");
    // The rejected row names the faulty field in hiba and holds the account number without its
    // dashes.
    EXPECT_EQ(column("WGEP1BNP", "hiba"), std::vector<std::string>{"kedv_neve h.betű;"});
    EXPECT_EQ(column("WGEP1BNP", "kedv_bank"),
              std::vector<std::string>{"116000060000000012345678"});
}

TEST_F(BankFormTest, AnotherFirmsOrAnEmptyBatchSendsPagesTwoAndThreeBack) {
    deduction(kovacs_, 101, 1000, 1000);
    // The batch left by a fetch for the other firm, never exported.
    add("bble", {{"cazon", std::string("XYZ")}, {"dnev", std::string("Aladár")}});
    auto f = form();
    EXPECT_FALSE(f->page_enabled(BankForm::k_review_page));
    EXPECT_FALSE(f->page_enabled(BankForm::k_export_page));
    // The page change is refused even when called directly, not just through the disabled page,
    // and the other firm's row stays out of the grid. The next fetch then removes that row from
    // bble.
    f->page_changed(BankForm::k_review_page, ui_);
    EXPECT_EQ(f->current_page(), BankForm::k_fetch_page);
    EXPECT_EQ(f->grid_rows("bble"), 0);
    f->tick_code("10", true);
    f->fetch(ui_);
    EXPECT_EQ(items(), std::vector<std::string>{"Kovács Ödön|1000|Végrehajtó Iroda|VH-1"});
    EXPECT_TRUE(f->page_enabled(BankForm::k_review_page));
    f->page_changed(BankForm::k_export_page, ui_);
    EXPECT_EQ(f->current_page(), BankForm::k_export_page);
    // Emptying the table behind the form shows that the batch is looked up again at each of these
    // page changes, not remembered from the fetch.
    db_->exec("DELETE FROM \"bble\"");
    f->page_changed(BankForm::k_review_page, ui_);
    EXPECT_EQ(f->current_page(), BankForm::k_fetch_page);
}

TEST_F(BankFormTest, ExportRefusals) {
    deduction(kovacs_, 101, 1000, 1000);
    auto f = form();
    f->tick_code("10", true);
    f->fetch(ui_);
    f->export_file(ui_);
    EXPECT_EQ(ui_.messages(),
              std::vector<std::string>{"Közlemény: Az utal nincs kipipálva,az adatok "
                                       "exportálására NINCS lehetöség."});
    set_firm("bankvaz", std::string(""));
    ui_.clear();
    // The item is still unticked here, yet only the identifier's message comes, so that check runs
    // before the one for ticks.
    f->export_file(ui_);
    EXPECT_EQ(ui_.messages(), std::vector<std::string>{"HIBA: Bank<==>Cég azonositó kitöltetlen"});
    EXPECT_TRUE(column("bbinf", "filn").empty());
}

TEST_F(BankFormTest, ExportWritesTheFileLogsItAndMarksTheBatch) {
    deduction(kovacs_, 101, 1000, 1000);
    deduction(nagy_, 101, 2500, 2500);
    // A casual workers' file of today and a regular one of last month.
    add("ebinf",
        {{"cazon", std::string("ABC")}, {"datum", Date(2017, 5, 3)}, {"sorsz", Decimal(1)}});
    add("bbinf",
        {{"cazon", std::string("ABC")}, {"datum", Date(2017, 4, 28)}, {"sorsz", Decimal(1)}});
    auto f = form();
    f->tick_code("10", true);
    f->fetch(ui_);
    {
        store::Cursor b = db_->cursor("bble");
        b.set_order("dnev");
        b.go_top();
        // Just one of the two items is ticked, so the notice, the log row and the file must show 1
        // item and 1000, while the transfer stamp further down goes on both.
        b.replace("utal", true); // Kovács only
    }
    f->set_note("Május");
    EXPECT_FALSE(f->transferred_row(0));
    EXPECT_EQ(f->grid_style("bble", 0, "dnev").background, "");
    ui_.answer(true).answer_file(out_.path().string());
    f->export_file(ui_);
    // After "B" come the month 05 and the file number 02. Today's ebinf row holds number 1 of May,
    // and the April row in bbinf does not count.
    const std::string name = "B0502200.121"; // the month's second file (the casual one first)
    EXPECT_EQ(ui_.messages(), (std::vector<std::string>{
                                  "Közlemény: Bankszámla   :11773016-11111111-00000000\nTerhelési "
                                  "nap:2017.05.03\nTételszám    :1\nUt.összeg    :1000",
                                  "FáJLNÉV: " + (out_.path() / name).string()}));
    // log() also holds the question, which messages() leaves out; its title tells a first export
    // from a repeated one.
    EXPECT_EQ(ui_.log()[1].title, "UTALATLAN");
    const std::string bytes = read(out_.path() / name);
    // A header of 176 bytes, one item of 251 and a trailer of 26. The re-export with both items
    // ticked adds another 251.
    ASSERT_EQ(bytes.size(), 176u + 251u + 26u);
    // The digit after "ATUTAL" is 0 for a first writing and 1 for a repeated one. The header ends
    // with the date 20170503 and the file number 0002.
    EXPECT_EQ(bytes.substr(0, 34), "01ATUTAL0A12345678    201705030002");
    EXPECT_EQ(column("bbinf", "filn"), (std::vector<std::string>{"", name}));
    EXPECT_EQ(column("bbinf", "sorsz"), (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(column("bbinf", "kozl")[1], "Május");
    EXPECT_EQ(column("bbinf", "ft")[1], "1000");
    EXPECT_EQ(column("bble", "utdat", "dnev"),
              (std::vector<std::string>{"2017.05.03", "2017.05.03"}));
    EXPECT_EQ(column("bble", "utsor", "dnev"), (std::vector<std::string>{"2", "2"}));
    EXPECT_TRUE(f->transferred_row(1));
    // Every item of the batch, ticked or not, is now drawn on red.
    for (int row : {0, 1})
        EXPECT_EQ(f->grid_style("bble", row, "utdat").background, forms::colours::transferred);
    EXPECT_EQ(f->grid_style("bbinf", 0, "filn").background, "");

    // The re-export: the same name, dup raised, the items as they were; the header carries
    // the first writing.
    ui_.clear();
    tick_all_items();
    ui_.answer(true).answer_file(out_.path().string());
    // The clock moves on to 9 May so that a new date would show up if the re-export took one; the
    // header and the items must keep 3 May.
    f->set_clock([] { return app::Stamp{Date(2017, 5, 9), "08:00:00"}; });
    f->export_file(ui_);
    EXPECT_EQ(ui_.log()[1].title, "Már utalt!");
    EXPECT_EQ(column("bbinf", "dup")[1], "1");
    // The log row keeps the count of the first writing, although the rewritten file now holds two
    // items.
    EXPECT_EQ(column("bbinf", "tsz")[1], "1");
    EXPECT_EQ(column("bble", "utdat", "dnev"),
              (std::vector<std::string>{"2017.05.03", "2017.05.03"}));
    EXPECT_EQ(read(out_.path() / name).substr(0, 34), "01ATUTAL1A12345678    201705030002");
    EXPECT_EQ(read(out_.path() / name).size(), 176u + 2 * 251u + 26u);

    // Its log row gone: the clerk is told and nothing changes.
    db_->exec("DELETE FROM \"bbinf\" WHERE filn = ?1", {text::pad_right(name, 40)});
    ui_.clear();
    ui_.answer(true);
    f->export_file(ui_);
    EXPECT_EQ(ui_.messages().back(), "Értesitsen!: Valami probléma van az állománnyal.");
}

// With banktip 2 the name ends in the day and the last digit of the file number. Two ABC rows of 1
// June make this file number 3, hence ".013"; the XYZ row belongs to another firm and is not
// counted.
TEST_F(BankFormTest, NumbersCountBothLogsByTheSystemDate) {
    deduction(kovacs_, 101, 1000, 1000);
    set_firm("banktip", Decimal(2));
    add("ebinf",
        {{"cazon", std::string("ABC")}, {"datum", Date(2017, 6, 1)}, {"sorsz", Decimal(1)}});
    add("ebinf",
        {{"cazon", std::string("ABC")}, {"datum", Date(2017, 6, 1)}, {"sorsz", Decimal(2)}});
    add("ebinf",
        {{"cazon", std::string("XYZ")}, {"datum", Date(2017, 6, 1)}, {"sorsz", Decimal(1)}});
    auto f = form(Date(2017, 6, 1));
    f->tick_code("10", true);
    f->fetch(ui_);
    tick_all_items();
    ui_.answer(true).answer_file(out_.path().string());
    f->export_file(ui_);
    EXPECT_EQ(column("bbinf", "filn"), std::vector<std::string>{"M45678.013"});
    const std::string bytes = read(out_.path() / "M45678.013");
    EXPECT_EQ(bytes.size(), 3u * 180u);
    EXPECT_EQ(bytes.substr(0, 31), "80201A12345678       2017060103");

    // An eleventh file of the day would take the first one's name: refused, nothing written.
    for (int n = 4; n <= 10; ++n)
        add("ebinf",
            {{"cazon", std::string("ABC")}, {"datum", Date(2017, 6, 1)}, {"sorsz", Decimal(n)}});
    // With numbers up to 10 logged, the next is 11, whose last digit gives ".011" again. The copy
    // puts a file under that name for the export to run into.
    std::filesystem::copy_file(out_.path() / "M45678.013", out_.path() / "M45678.011");
    // The new fetch replaces the transferred batch with an unstamped one; otherwise the export
    // would rewrite number 3 instead of asking for a new number.
    f->fetch(ui_);
    tick_all_items();
    ui_.clear();
    ui_.answer(true).answer_file(out_.path().string());
    f->export_file(ui_);
    EXPECT_EQ(ui_.last_title(), "HIBA");
    EXPECT_NE(ui_.last_text().find("M45678.011"), std::string::npos);
    EXPECT_EQ(column("bbinf", "filn").size(), 1u);
    // utsor still 0 shows that the refused export did not mark the batch as transferred.
    EXPECT_EQ(column("bble", "utsor")[0], "0");
}

TEST_F(BankFormTest, ABadTextStopsTheExportBeforeAnythingIsWritten) {
    deduction(kovacs_, 101, 1000, 1000);
    auto f = form();
    f->tick_code("10", true);
    f->fetch(ui_);
    tick_all_items();
    store::Cursor b = db_->cursor("bble");
    // The line break is put in after the fetch, so it is the export's own check of the texts that
    // has to find it.
    b.replace("levked", std::string("Végrehajtó\nIroda"));
    ui_.answer(true);
    f->export_file(ui_);
    EXPECT_EQ(ui_.last_title(), "HIBA");
    EXPECT_NE(ui_.last_text().find("1. tétel (Kovács Ödön)"), std::string::npos);
    EXPECT_TRUE(column("bbinf", "filn").empty());
    // The single queued answer has been used, so the question comes before the check that stops
    // the export.
    EXPECT_FALSE(ui_.answers_left());
}

TEST_F(BankFormTest, TheListHoldsEveryItemWithTheLatestLogRow) {
    deduction(kovacs_, 101, 1000, 1000);
    deduction(nagy_, 101, 2500, 2500);
    // Both ABC rows have the same date, so the higher sorsz decides. It is added first, which
    // keeps insertion order from giving the right result by chance. The XYZ row is later but
    // belongs to another firm.
    add("bbinf", {{"cazon", std::string("ABC")},
                  {"datum", Date(2017, 5, 2)},
                  {"sorsz", Decimal(2)},
                  {"tsz", Decimal(4)},
                  {"ft", Decimal(9999)}});
    add("bbinf", {{"cazon", std::string("ABC")},
                  {"datum", Date(2017, 5, 2)},
                  {"sorsz", Decimal(1)},
                  {"tsz", Decimal(3)}});
    add("bbinf", {{"cazon", std::string("XYZ")}, {"datum", Date(2017, 5, 9)}});
    auto f = form();
    f->set_reports_dir(std::string(DAX_SOURCE_DIR) + "/reports");
    f->tick_code("10", true);
    f->fetch(ui_);
    f->print_list(ui_);
    EXPECT_EQ(column("WGEP1BB", "dnev"), (std::vector<std::string>{"Kovács Ödön", "Nagy Anna"}));
    // The one chosen log row is repeated on each item of the list, while ttt numbers the items.
    EXPECT_EQ(column("WGEP1BB", "tsz"), (std::vector<std::string>{"4", "4"}));
    EXPECT_EQ(column("WGEP1BB", "ft"), (std::vector<std::string>{"9999", "9999"}));
    EXPECT_EQ(column("WGEP1BB", "honnan"), (std::vector<std::string>{"N.FOGL.", "N.FOGL."}));
    EXPECT_EQ(column("WGEP1BB", "ttt"), (std::vector<std::string>{"1", "2"}));
    // The "preview" press queued by form() serves this list; if no output came, the last message
    // is printed as the reason.
    ASSERT_EQ(host_->outputs().size(), 1u) << ui_.last_text();
    EXPECT_EQ(host_->outputs()[0].pages, 1);
}

} // namespace
} // namespace dax::accounting

namespace dax::accounting {
namespace {

// April's two logs had reached number 2, so 3 would follow if the count ran on. On 1 May it starts
// again, and the name carries 05 and 01.
TEST_F(BankFormTest, TheFirstFileOfANewMonthIsNumberOne) {
    deduction(kovacs_, 101, 1000, 1000);
    add("bbinf",
        {{"cazon", std::string("ABC")}, {"datum", Date(2017, 4, 30)}, {"sorsz", Decimal(1)}});
    add("ebinf",
        {{"cazon", std::string("ABC")}, {"datum", Date(2017, 4, 30)}, {"sorsz", Decimal(2)}});
    auto f = form(Date(2017, 5, 1));
    f->tick_code("10", true);
    f->fetch(ui_);
    tick_all_items();
    // The question is answered with yes but the folder choice with nothing, which sends the file
    // to the folder given to set_drive_a().
    ui_.answer(true).answer_file(std::nullopt); // no folder: the diskette folder
    f->export_file(ui_);
    EXPECT_EQ(ui_.messages()[1], "EXPORT: Helyezzen egy üres floppy-t az \"A\" meghajtóba!");
    EXPECT_TRUE(std::filesystem::exists(out_.path() / "a" / "B0501200.121"));
    EXPECT_EQ(column("bbinf", "sorsz").back(), "1");
}

} // namespace
} // namespace dax::accounting
