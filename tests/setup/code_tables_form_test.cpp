// The code-table form through the scripted user interface: the code box, the usage checks, the
// buffered codes with their posting rules, the fixed lists, the printed absence list, the chart
// of accounts, the collection-place import and the delivered tables.
#include <gtest/gtest.h>

#include <fstream>

#include "accounting/posting_form.h"
#include "core/text.h"
#include "platform/sheet/xlsx_writer.h"
#include "setup/codes_fixture.h"
#include "support/bad_files.h"

namespace dax::setup::testing {
namespace {

using forms::Value;

// Drives the code-table form through scripted presses and checks three places after them: the
// messages gathered in ui_, the rows pending in the form's buffers, and the rows stored in the
// tables behind db_. The usual path is open_form, page_changed to pick a table, type_code into the
// box of c_belep (add) or c_keres (search), then c_ok to store or c_megs to drop. Answers are
// queued in ui_ before the press that asks for them. Messages pile up over presses, so a test that
// compares them over several steps clears ui_ in between.
class CodeTablesFormTest : public CodesDir {};

TEST_F(CodeTablesFormTest, ANewDataDirectoryHasTheDeliveredCodeTablesAndTheFormShowsThem) {
    // The two long lists have lower bounds, so a new delivered code does not break the test.
    // priore needs its exact size because its records are reached by number: code 15 is record 15.
    EXPECT_GT(count("berkod"), 40);
    EXPECT_GT(count("tvok"), 15);
    EXPECT_EQ(db_->cursor("priore").reccount(), 99);
    EXPECT_EQ(count("eutal"), 9);
    EXPECT_EQ(count("oepm"), 20);
    auto f = open_form();
    EXPECT_EQ(f->current_table(), "berkod");
    EXPECT_EQ(f->grid_rows("berkod"), count("berkod"));
    // Pay item codes are three characters, aligned right, so number 1 is stored with two leading
    // blanks. Absence codes are filled with zeros instead, as the "01" below shows.
    EXPECT_EQ(std::get<std::string>(f->grid_value("berkod", 0, "kod")), "  1");
    f->page_changed(CodeTablesForm::k_tvok, ui_);
    EXPECT_EQ(std::get<std::string>(f->value("tv_kod")), "01");
    EXPECT_EQ(std::get<std::string>(f->value("tv_berbe")), "1");
    f->page_changed(CodeTablesForm::k_t1041, ui_);
    // The grid keeps the name oep while the table behind it is the list chosen on the page, at
    // first oepb. That is why current_table and grid_rows take different names here.
    EXPECT_EQ(f->current_table(), "oepb");
    EXPECT_GT(f->grid_rows("oep"), 0);
}

TEST_F(CodeTablesFormTest, TheCodeBoxAddsNumericCodesRightAlignedWithinTheirRange) {
    // The delivered tables already hold codes such as 7 and 15, which would be refused as
    // duplicates, so both lists start empty.
    clear("berkod");
    clear("levkod");
    // The order of the cases matters: the second 7 is refused because the first is still pending
    // in the buffer, with no OK between them. 350 is the highest pay item accepted and 351 the
    // first refused, while 0 adds nothing and gives no message.
    struct Case {
        int page;
        std::string typed;
        std::string message; // "" for none
        std::string stored;  // "" when nothing is added
    } cases[] = {
        {CodeTablesForm::k_berkod, "351", "HIBA: A megadható kód 1-350", ""},
        {CodeTablesForm::k_berkod, "0", "", ""},
        {CodeTablesForm::k_berkod, "7", "", "  7"},
        {CodeTablesForm::k_berkod, "7", "HIBA: Már van ilyen kód", ""},
        {CodeTablesForm::k_berkod, "350", "", "350"},
        {CodeTablesForm::k_levkod, "15", "", "15"},
        {CodeTablesForm::k_levkod, "5", "", " 5"},
        {CodeTablesForm::k_levkod, "0", "", ""},
    };
    auto f = open_form();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // Without this, front() below would still return the message of an earlier case.
        ui_.clear();
        f->page_changed(c.page, ui_);
        // Taken after the page change, since current_table follows the page and the cases move
        // from berkod to levkod.
        const int before = f->grid_rows(f->current_table());
        type_code(*f, "c_belep", c.typed, ui_);
        EXPECT_EQ(ui_.messages().empty() ? "" : ui_.messages().front(), c.message);
        EXPECT_EQ(f->grid_rows(f->current_table()), before + (c.stored.empty() ? 0 : 1));
        // The padding follows the table: 7 becomes three characters in berkod, 5 becomes two in
        // levkod. The new row must also be the current one.
        if (!c.stored.empty()) {
            EXPECT_EQ(f->buffer(f->current_table()).str(f->current_row(), "kod"), c.stored);
        }
        // The box closes after a refused code too, not just after an accepted one.
        EXPECT_EQ(f->box_mode(), CodeTablesForm::BoxMode::Hidden);
    }
    // The last case leaves the levkod page open. The pay items added before that change are still
    // pending in their buffer, and one stored "  7" shows that the refused duplicate left no
    // second row.
    f->page_changed(CodeTablesForm::k_berkod, ui_);
    f->press("c_ok", ui_);
    EXPECT_EQ(count("berkod", [](const store::Cursor& c) { return c.str("kod") == "  7"; }), 1);
}

// Pay items with a flag are bold, fringe benefits blue; rows added or deleted and not stored
// have their own background until OK.
TEST_F(CodeTablesFormTest, RowStylesOfThePayItems) {
    clear("berkod");
    auto f = open_form();
    f->page_changed(CodeTablesForm::k_berkod, ui_);
    type_code(*f, "c_belep", "7", ui_);
    type_code(*f, "c_belep", "8", ui_);
    ASSERT_EQ(f->grid_rows("berkod"), 2);
    // Checked before OK, because storing the row takes the background away again.
    EXPECT_EQ(f->grid_style("berkod", 0, "kod").background, forms::colours::pending_new);
    // The flags go straight into the buffer: row 0 (code 7) gets jegyzekre alone, row 1 (code 8)
    // gets tj alone. This separates the two styles, as either flag makes the row bold but just tj
    // makes it blue.
    f->buffer("berkod").set(0, "jegyzekre", true);
    f->buffer("berkod").set(1, "tj", true);
    f->press("c_ok", ui_);
    const auto plain = f->grid_style("berkod", 0, "megn");
    EXPECT_TRUE(plain.bold);
    EXPECT_EQ(plain.foreground, "");
    EXPECT_EQ(plain.background, "");
    const auto fringe = f->grid_style("berkod", 1, "megn");
    EXPECT_TRUE(fringe.bold);
    EXPECT_EQ(fringe.foreground, forms::colours::blue);
    f->grid_select("berkod", 0, ui_);
    // The deletion asks for confirmation, so the yes has to be waiting before c_torol is pressed.
    ui_.answer(true);
    f->press("c_torol", ui_);
    // No OK follows, so the row is still in the grid and its background shows that the deletion is
    // pending.
    EXPECT_EQ(f->grid_style("berkod", 0, "kod").background, forms::colours::pending_deleted);
}

TEST_F(CodeTablesFormTest, ANewDeductionCodeShowsItsPriorityRecordAndTheListsWriteItAtOnce) {
    // Empties the code list but not priore, so code 15 can be added again and still meets its
    // delivered priority record.
    clear("levkod");
    auto f = open_form();
    f->page_changed(CodeTablesForm::k_levkod, ui_);
    type_code(*f, "c_belep", "15", ui_);
    EXPECT_EQ(std::get<std::string>(f->value("lev_kod")), "15");
    EXPECT_EQ(std::get<std::string>(f->value("tipus")), "100"); // delivered for code 15
    // This edit bypasses the buffered codes: it reaches priore at once, so the Cancel that follows
    // cannot take it back.
    EXPECT_TRUE(f->edit("tipus", Value(std::string("033")), ui_));
    f->press("c_megs", ui_); // the code is dropped, the priority stays written
    store::Cursor p = db_->cursor("priore");
    // Position in priore stands for the deduction code, so code 15 is read by going to record 15,
    // without a search.
    p.go(15);
    EXPECT_EQ(p.str("tipus"), "033");
    EXPECT_EQ(count("levkod"), 0);
}

TEST_F(CodeTablesFormTest, SearchComparesNumbersAndTextCodesByPrefix) {
    auto f = open_form();
    // A pay item stored with another alignment is found by its number.
    add_row("berkod", {{"kod", std::string("77 ")}, {"megn", std::string("Régi")}});
    // The row was added behind the open form, so Cancel comes first to let the buffer take it in
    // before the search.
    f->press("c_megs", ui_);
    // Compared as text, "77 " and the right-aligned " 77" would differ; as numbers both are 77, so
    // the row is found.
    type_code(*f, "c_keres", "77", ui_);
    EXPECT_EQ(text::trim(f->buffer("berkod").str(f->current_row(), "megn")), "Régi");
    // 349 lies within the permitted range but is not in the list. A failed search reports this and
    // puts the current row back to the first one, not on the row found before.
    type_code(*f, "c_keres", "349", ui_);
    EXPECT_EQ(ui_.last_title(), "HIBA");
    EXPECT_EQ(ui_.last_text(), "Nincs ilyen kód.");
    EXPECT_EQ(f->current_row(), 0);
    f->page_changed(CodeTablesForm::k_tvok, ui_);
    // Text codes match from their first character: "1" passes over "01" and stops at "10". A
    // comparison by number would have stopped at "01".
    type_code(*f, "c_keres", "1", ui_);
    EXPECT_EQ(std::get<std::string>(f->value("tv_kod")), "10");
}

TEST_F(CodeTablesFormTest, APlaceCodeIsUniqueWithinItsFirmOnly) {
    {
        // The block closes the first form before the firm changes, so the second form is opened
        // for BBB and starts with its own buffer.
        auto f = open_form();
        f->page_changed(CodeTablesForm::k_khelykod, ui_);
        type_code(*f, "c_belep", "5411", ui_);
        f->press("c_ok", ui_);
        EXPECT_TRUE(ui_.messages().empty());
    }
    choose_firm("BBB");
    auto f = open_form();
    f->page_changed(CodeTablesForm::k_khelykod, ui_);
    type_code(*f, "c_belep", "5411", ui_);
    EXPECT_TRUE(ui_.messages().empty());
    // The same code again, now within BBB, meets the row that is still pending from the line
    // before and is refused, which leaves one row to store.
    type_code(*f, "c_belep", "5411", ui_);
    EXPECT_EQ(ui_.messages(), std::vector<std::string>{"HIBA: Már van ilyen kód"});
    f->press("c_ok", ui_);
    // count looks at the whole table: one 5411 of the first firm and one of BBB.
    EXPECT_EQ(count("khelykod"), 2);
    // A search finds only the chosen firm's row.
    type_code(*f, "c_keres", "5411", ui_);
    // Both firms hold 5411, so the code alone does not tell which row was found; cazon does.
    EXPECT_EQ(f->buffer("khelykod").str(f->current_row(), "cazon"), "BBB");
}

TEST_F(CodeTablesFormTest, TheFixedListsRefuseAddingAndDeletingAndOkDoesNothing) {
    auto f = open_form();
    f->page_changed(CodeTablesForm::k_liskod, ui_);
    // ui_ is not cleared in this test. The four refusals are collected in the order of the
    // presses, and any message from c_ok or c_megs would make the comparison fail.
    f->press("c_belep", ui_);
    f->press("c_torol", ui_);
    f->page_changed(CodeTablesForm::k_t1041, ui_);
    // The value of t1041 is the name of the table to show, so this edit switches the oep grid from
    // oepb to oepe.
    EXPECT_TRUE(f->edit("t1041", Value(std::string("oepe")), ui_));
    EXPECT_EQ(f->current_table(), "oepe");
    EXPECT_EQ(f->grid_rows("oep"), 5);
    f->press("c_belep", ui_);
    f->press("c_torol", ui_);
    f->press("c_ok", ui_);
    f->press("c_megs", ui_);
    EXPECT_EQ(ui_.messages(), (std::vector<std::string>{
                                  "FIGYELEM: Ez az állomány nem bővithető.",
                                  "FIGYELEM: Ez az állomány nem törölhető.",
                                  "FIGYELEM: Ez az állomány nem bővithető.",
                                  "FIGYELEM: Ez az állomány nem törölhető.",
                              }));
    EXPECT_EQ(f->box_mode(), CodeTablesForm::BoxMode::Hidden);
}

// Deletes the current row of the page's table after finding `code`, answering yes.
void delete_code(CodeTablesForm& f, int page, const std::string& code,
                 platform::prompt::ScriptedUi& ui) {
    // The search makes the found row current, and c_torol works on that row. An accepted deletion
    // merely marks it, so the caller still has to press c_ok to store the deletion or c_megs to
    // take it back. The page has to be set first, because both buttons act on its table.
    f.page_changed(page, ui);
    type_code(f, "c_keres", code, ui);
    ui.answer(true);
    f.press("c_torol", ui);
}

TEST_F(CodeTablesFormTest, APayItemInAnySlotOfAnyFirmAndMonthIsNotDeleted) {
    for (const char* slot : {"bkod0", "bkod13"}) {
        SCOPED_TRACE(slot);
        // Leaves a single payroll row, so that code 12 is held by the slot under test and no
        // other. The row belongs to BBB and to 201701, which shows that the check is not limited
        // to the chosen firm.
        clear("ber");
        add_row("ber", {{"azon", std::string("BBB000000000001201701")}, {slot, Decimal(12)}});
        auto f = open_form();
        ui_.clear();
        delete_code(*f, CodeTablesForm::k_berkod, "12", ui_);
        EXPECT_EQ(ui_.last_title(), "NEM TÖRÖLHETŐ");
        EXPECT_EQ(ui_.last_text(), "Ez a kód szerepel a számfejtésben.");
        // A refused deletion must not leave the row marked, or a later OK would still remove it.
        EXPECT_FALSE(f->buffer("berkod").row(f->current_row()).deleted);
    }
    // The payroll row of the last pass still has 12 in bkod13. Code 13 is therefore free, and the
    // number in the slot's name must not be taken for a code.
    auto f = open_form();
    ui_.clear();
    delete_code(*f, CodeTablesForm::k_berkod, "13", ui_);
    EXPECT_TRUE(ui_.messages().empty());
    f->press("c_ok", ui_);
    EXPECT_EQ(count("berkod", [](const store::Cursor& c) { return c.str("kod") == " 13"; }), 0);
}

TEST_F(CodeTablesFormTest, ADeductionCodeInUseIsNotDeleted) {
    // The stored value is the deduction code followed by one more digit: 151 and 159 both belong
    // to code 15, since 151 / 10 and 159 / 10 give 15. The neighbours 149 and 160 belong to 14 and
    // 16, and must not block the deletion.
    struct Case {
        const char* table;
        int slot_value;
        const char* message; // nullptr: deleted
    } cases[] = {
        {"ber", 151, "Ez a kód szerepel a számfejtésben."},
        {"ber", 159, "Ez a kód szerepel a számfejtésben."},
        {"ber", 149, nullptr},
        {"ber", 160, nullptr},
        {"levonas", 152, "Ez a kód szerepel a tervezett levonások között."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.slot_value);
        // Both tables are emptied so that a value left by the case before cannot cause the
        // refusal.
        clear("ber");
        clear("levonas");
        if (std::string(c.table) == "ber")
            add_row("ber", {{"azon", std::string("AAA000000000001201702")},
                            {"levkod4", Decimal(c.slot_value)}});
        else
            add_row("levonas", {{"azon", std::string("AAA000000000001201703")},
                                {"kod", std::string("15")},
                                {"levkod", Decimal(c.slot_value)}});
        // A new form for each case, as the deletion accepted in one case would otherwise still be
        // pending in the next.
        auto f = open_form();
        ui_.clear();
        delete_code(*f, CodeTablesForm::k_levkod, "15", ui_);
        const bool deleted = f->buffer("levkod").row(f->current_row()).deleted;
        if (c.message) {
            // messages() joins title and text with a colon and a blank, so the expected string
            // carries both. last_title and last_text give them apart.
            EXPECT_EQ(ui_.messages(),
                      std::vector<std::string>{std::string("NEM TÖRÖLHETŐ: ") + c.message});
            EXPECT_FALSE(deleted);
        } else {
            EXPECT_TRUE(ui_.messages().empty());
            EXPECT_TRUE(deleted);
        }
    }
}

TEST_F(CodeTablesFormTest, AbsenceAndPlaceCodesInUseAreNotDeleted) {
    add_row("tavol", {{"azon", std::string("AAA000000000001201703")}, {"kod", std::string("03")}});
    add_row("gyhely", {{"cazon", std::string("AAA")}, {"kod", std::string("1110")}});
    add_row("gyhely", {{"cazon", std::string("AAA")}, {"kod", std::string("1210")}});
    add_row("fotorzs", {{"azon", std::string("AAA000000000001")}, {"gyhely", std::string("1110")}});
    // Another firm's employee does not hold this firm's place.
    add_row("fotorzs", {{"azon", std::string("BBB000000000001")}, {"gyhely", std::string("1210")}});
    struct Case {
        int page;
        std::string code;
        std::string message;
    } cases[] = {
        {CodeTablesForm::k_tvok, "03", "NEM TÖRÖLHETŐ: Ez a kód szerepel a távollétek között."},
        {CodeTablesForm::k_tvok, "04", ""},
        {CodeTablesForm::k_gyhely, "1110",
         "NEM TÖRÖLHETŐ: Ez a kód szerepel a dolgozók adatai között."},
        {CodeTablesForm::k_gyhely, "1210", ""},
    };
    // One form serves the four cases because they use four different codes. The rows in use were
    // added before it was opened.
    auto f = open_form();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        ui_.clear();
        delete_code(*f, c.page, c.code, ui_);
        EXPECT_EQ(ui_.messages().empty() ? "" : ui_.messages().front(), c.message);
    }
}

// Adds posting rules to the delivered tables. As AAA has rows of its own, a new code gets two rule
// rows in these tests: one for AAA and one general row with a blank cazon. BBB has none, so it
// gets none.
class PostingRules : public CodeTablesFormTest {
protected:
    PostingRules() {
        // Firm AAA keeps posting rules for pay items and deductions; firm BBB keeps none; the
        // general rules follow every code.
        add_row("fldjog", {{"cazon", std::string("AAA")}, {"kod", std::string("  1")}});
        // Deduction codes are two characters wide and pay items three, so code 1 has one leading
        // blank here and two in fldjog.
        add_row("fldlev", {{"cazon", std::string("AAA")}, {"kod", std::string(" 1")}});
    }
    // Counts stored rows, not the form's buffer, so a rule that is still pending counts as 0. kod
    // is compared whole and has to be passed with its padding, as " 77".
    long rules(const char* table, const char* kod) {
        return count(table, [&](const store::Cursor& c) { return c.str("kod") == kod; });
    }
};

TEST_F(PostingRules, APayItemAndItsPostingRulesChangeInOneBufferedEdit) {
    auto f = open_form();
    // No page change is needed, as the form opens on the pay items.
    type_code(*f, "c_belep", "77", ui_);
    // The firm with rules and the general rules get a rule row for the new code, pending like
    // the code.
    EXPECT_EQ(rules("fldjog", " 77"), 0);
    // Cancel has to drop the pending rule rows together with the code, so that the same code can
    // be typed again below.
    f->press("c_megs", ui_);
    EXPECT_EQ(rules("fldjog", " 77"), 0);
    EXPECT_EQ(count("berkod", [](const store::Cursor& c) { return c.str("kod") == " 77"; }), 0);

    type_code(*f, "c_belep", "77", ui_);
    const int row = f->grid_current("berkod");
    // The name is typed after the rule rows were made. Both must still carry it after OK, so a
    // copy taken when the code was added would not be enough.
    EXPECT_TRUE(f->grid_edit("berkod", row, "megn", Value(std::string("Új jogcím")), ui_));
    f->press("c_ok", ui_);
    ASSERT_EQ(rules("fldjog", " 77"), 2);
    store::Cursor j = db_->cursor("fldjog");
    // The key of this order is the firm, three characters, followed by the code: "AAA 77" for the
    // firm's rule, and three blanks before " 77" for the general one.
    j.set_order("kod");
    for (const char* firm : {"AAA", "   "}) {
        ASSERT_TRUE(j.seek(std::string(firm) + " 77")) << firm;
        EXPECT_EQ(text::trim(j.str("megn")), "Új jogcím");
    }

    // Cancelling the deletion brings both back; OK deletes both.
    delete_code(*f, CodeTablesForm::k_berkod, "77", ui_);
    f->press("c_megs", ui_);
    // The code must be found again after the cancelled deletion; the checks below then see the
    // buffered row unmarked and both stored rules in place.
    type_code(*f, "c_keres", "77", ui_);
    EXPECT_FALSE(f->buffer("berkod").row(f->current_row()).deleted);
    EXPECT_EQ(rules("fldjog", " 77"), 2);
    delete_code(*f, CodeTablesForm::k_berkod, "77", ui_);
    f->press("c_ok", ui_);
    EXPECT_EQ(rules("fldjog", " 77"), 0);
    EXPECT_EQ(count("berkod", [](const store::Cursor& c) { return c.str("kod") == " 77"; }), 0);
}

TEST_F(PostingRules, CancelOnTheDeductionPageDropsItsPostingRows) {
    auto f = open_form();
    f->page_changed(CodeTablesForm::k_levkod, ui_);
    // The buffer is measured here because pending rows do not show in the stored table. The
    // difference of 2 is the rule of AAA and the general rule.
    const int before = f->buffer("fldlev").size();
    type_code(*f, "c_belep", "44", ui_);
    EXPECT_EQ(f->buffer("fldlev").size(), before + 2);
    f->press("c_megs", ui_);
    EXPECT_EQ(f->buffer("fldlev").size(), before);
    // Adding the same code again shows that Cancel left nothing behind that would count as a
    // duplicate or double the rules.
    type_code(*f, "c_belep", "44", ui_);
    f->press("c_ok", ui_);
    EXPECT_EQ(rules("fldlev", "44"), 2);
}

// A new data directory holds no posting rules of its own: every delivered pay item and
// deduction kind has a general rule to fill in on the posting form, and a code added later
// gets one too.
TEST_F(CodeTablesFormTest, EveryCodeOfANewDataDirectoryHasAGeneralPostingRule) {
    // Opens the accounting form on the same application, so it reads the tables that the
    // code-table form writes. The report host is set before open.
    auto posting = [&] {
        auto p = std::make_unique<accounting::PostingForm>(app_);
        p->set_report_host(std::make_unique<forms::ScriptedLstHost>());
        EXPECT_TRUE(p->open(ui_));
        return p;
    };
    // Trims the right side alone, because the leading blanks are part of a code: "  1" must not
    // turn into "1".
    auto cell = [](const accounting::PostingForm& p, const char* grid, int row,
                   const char* column) {
        return text::trim_right(std::get<std::string>(p.grid_value(grid, row, column)));
    };
    {
        // The block ends the first posting form, so the one opened at the end has to read its
        // values from the tables.
        auto p = posting();
        p->page_changed(2, ui_);
        EXPECT_EQ(p->choice(1), 1);
        // Equal counts mean one rule for each pay item. The same comparison is made again after 77
        // is added, when both sides have grown by one.
        ASSERT_EQ(p->grid_rows("fldjog"), count("berkod"));
        EXPECT_EQ(cell(*p, "fldjog", 0, "kod"), "  1");
        EXPECT_EQ(cell(*p, "fldjog", 0, "megn"), "Jutalom");
        EXPECT_EQ(cell(*p, "fldjog", 0, "tfk"), "");
        // No button is pressed after the two accounts are entered. The later form must still show
        // 5411/4711, which also proves that adding a code leaves existing rules alone.
        ASSERT_TRUE(p->grid_edit("fldjog", 0, "tfk", Value(std::string("5411")), ui_));
        ASSERT_TRUE(p->grid_edit("fldjog", 0, "kfk", Value(std::string("4711")), ui_));
        p->page_changed(3, ui_);
        ASSERT_EQ(p->grid_rows("fldlev"), count("levkod"));
        EXPECT_EQ(cell(*p, "fldlev", 0, "kod"), " 1");
        EXPECT_EQ(cell(*p, "fldlev", 0, "megn"), "Gyermektartásdíj");
    }
    {
        auto f = open_form();
        type_code(*f, "c_belep", "77", ui_);
        EXPECT_TRUE(f->grid_edit("berkod", f->grid_current("berkod"), "megn",
                                 Value(std::string("Új jogcím")), ui_));
        f->press("c_ok", ui_);
    }
    auto p = posting();
    p->page_changed(2, ui_);
    ASSERT_EQ(p->grid_rows("fldjog"), count("berkod"));
    EXPECT_EQ(cell(*p, "fldjog", 0, "tfk") + "/" + cell(*p, "fldjog", 0, "kfk"), "5411/4711");
    // The place of the new row depends on the order of the grid, so it is looked up by code. If it
    // is missing, -1 stops the test before it is used as a row.
    int added = -1;
    for (int i = 0; i < p->grid_rows("fldjog"); ++i)
        if (cell(*p, "fldjog", i, "kod") == " 77") added = i;
    ASSERT_GE(added, 0);
    EXPECT_EQ(cell(*p, "fldjog", added, "megn"), "Új jogcím");
    // No firm got rules of its own.
    EXPECT_EQ(
        count("fldjog", [](const store::Cursor& c) { return !text::is_blank(c.str("cazon")); }), 0);
}

TEST_F(CodeTablesFormTest, AStoreRefusedBecauseAnotherWorkstationChangedTheRowIsReported) {
    auto f = open_form();
    // The order of steps makes the conflict: the form has loaded and edited the row before the
    // other environment changes it. Had the other change come first, the form would have loaded
    // the new name and the store would go through.
    ASSERT_TRUE(f->grid_edit("berkod", 0, "megn", Value(std::string("Helyi név")), ui_));
    {
        // A second environment on the same data plays the other workstation. Its replace reaches
        // the stored row while the form still holds the old one.
        auto other = app_.open_env();
        store::Cursor c = other->cursor("berkod");
        c.set_order("kod");
        ASSERT_TRUE(c.seek("  1"));
        c.replace("megn", "Másik gép");
    }
    f->press("c_ok", ui_);
    EXPECT_EQ(ui_.last_title(), "HIBA");
    EXPECT_NE(ui_.last_text().find("másik munkahely"), std::string::npos);
    // Nothing is overwritten and the change stays pending.
    store::Cursor c = db_->cursor("berkod");
    // Reads the stored row, which must keep the other workstation's name, while the buffer checked
    // below still holds the local edit.
    c.set_order("kod");
    c.seek("  1");
    EXPECT_EQ(text::trim(c.str("megn")), "Másik gép");
    EXPECT_TRUE(f->buffer("berkod").row(0).edited());
}

TEST_F(CodeTablesFormTest, TheAbsenceListPrintsEightRowsPerCodeOrNineWithAHealthInsuranceKind) {
    // Gives the number of printed lines for code 03. Each call opens a new form, so that the
    // changed oepell is read.
    auto print_rows = [&](int oepell) {
        // Written straight to the table before the form is opened, since the subject is the
        // printed list and not the editing.
        db_->exec("UPDATE tvok SET oepell=? WHERE kod='03'", {std::int64_t{oepell}});
        auto f = open_form();
        f->page_changed(CodeTablesForm::k_tvok, ui_);
        f->press("c_info", ui_);
        EXPECT_TRUE(ui_.messages().empty()) << ui_.last_text();
        // Printing leaves its lines in the work table WGEP1KOD. Those of one code are told by the
        // code at the start of rmez2.
        store::Cursor w = db_->cursor("WGEP1KOD");
        long n = 0;
        for (w.go_top(); !w.eof(); w.skip())
            if (text::starts_with(w.str("rmez2"), "03   ")) ++n;
        return n;
    };
    // The values 1 to 3 add the ninth line; 0 and 4 lie just outside that range on either side and
    // keep eight.
    for (auto [oepell, rows] : {std::pair{0, 8L}, {1, 9L}, {2, 9L}, {3, 9L}, {4, 8L}}) {
        SCOPED_TRACE(oepell);
        EXPECT_EQ(print_rows(oepell), rows);
    }
}

TEST_F(CodeTablesFormTest, ThePrintedListOfAFirmsTableCarriesTheFirmAndTheTitle) {
    add_row("fizhkod", {{"cazon", std::string("AAA")},
                        {"kod", std::string(" 1")},
                        {"megn", std::string("Pénztár")}});
    auto f = open_form();
    f->page_changed(CodeTablesForm::k_fizhkod, ui_);
    // The press is scripted in advance, because the list opens and takes its button within the
    // c_info press.
    lst_->press("preview");
    f->press("c_info", ui_);
    EXPECT_TRUE(ui_.messages().empty()) << ui_.last_text();
    ASSERT_EQ(lst_->outputs().size(), 1u);
    EXPECT_EQ(lst_->outputs()[0].pages, 1);
    // In adat1 the code " 1" is filled to six characters with four blanks; with the three that
    // separate it, seven blanks stand before the name.
    store::Cursor w = db_->cursor("WGEP1KOD");
    w.go_top();
    EXPECT_EQ(text::trim(w.str("rmez1")), "AAA   Alfa Kft.");
    EXPECT_EQ(text::trim(w.str("rmez2")), "Fizetési helyek");
    // The code as its field holds it (six characters), three blanks, the name.
    EXPECT_EQ(text::trim_right(w.str("adat1")), " 1       Pénztár");
}

TEST_F(CodeTablesFormTest, TheChartTakesTheRulesAccountsAndShowsTheFirmsOrTheGeneralChart) {
    // The accounts come from two kinds of rule. Those of fldjog (5411 and 4710) enter the chart
    // with the rule's name, while those of flds (5400 and 47) enter without one, although that row
    // has a name too.
    add_row("fldjog", {{"cazon", std::string("AAA")},
                       {"kod", std::string("  1")},
                       {"megn", std::string("Jutalom")},
                       {"tfk", std::string("5411")},
                       {"kfk", std::string("4710")}});
    add_row("flds", {{"cazon", std::string("AAA")},
                     {"sorsz", std::string("010")},
                     {"megn", std::string("Bérek")},
                     {"tfk", std::string("5400")},
                     {"kfk", std::string("47")}});
    // A row with no cazon belongs to the general chart. AAA must not see it once it has accounts
    // of its own, so its grid holds 4 rows and not 5.
    add_row("tukor", {{"fk", std::string("384")}, {"megn", std::string("Bank")}});
    struct Case {
        const char* fk;
        const char* megn;
    } cases[] = {{"5411", "Jutalom"}, {"4710", "Jutalom"}, {"5400", ""}, {"47", ""}};
    auto f = open_form();
    f->page_changed(CodeTablesForm::k_tukor, ui_);
    EXPECT_EQ(f->chart_label(), "Számlarend CÉGES");
    EXPECT_EQ(f->grid_rows("tukor"), 4);
    forms::RowBuffer& t = f->buffer("tukor");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fk);
        // Searches the buffer by firm and account. The account is trimmed because its field is
        // wider than a short number such as 47.
        auto i = t.find([&](const forms::RowBuffer& b, int r) {
            return b.str(r, "cazon") == "AAA" && text::trim(b.str(r, "fk")) == c.fk;
        });
        // Has to be an ASSERT, since the lines below dereference the result.
        ASSERT_TRUE(i);
        EXPECT_EQ(text::trim(t.str(*i, "megn")), c.megn);
        EXPECT_EQ(t.str(*i, "ef"), "E");
    }
    // The four accounts were pending until now; with the general 384 the table then holds 4 + 1 =
    // 5 rows.
    f->press("c_ok", ui_);
    EXPECT_EQ(count("tukor"), 5);

    // A firm without rules and chart rows sees the general chart; its new account is general.
    choose_firm("BBB");
    auto g = open_form();
    g->page_changed(CodeTablesForm::k_tukor, ui_);
    EXPECT_EQ(g->chart_label(), "Számlarend ÁLTALÁNOS");
    // AAA's four rows are stored by now, so a single row here shows that BBB gets the general
    // chart without another firm's accounts.
    ASSERT_EQ(g->grid_rows("tukor"), 1);
    EXPECT_EQ(std::get<std::string>(g->grid_value("tukor", 0, "fk")), "384");
    type_code(*g, "c_belep", "461", ui_);
    EXPECT_TRUE(text::is_blank(g->buffer("tukor").str(g->current_row(), "cazon")));
}

TEST_F(CodeTablesFormTest, TheSameCollectionPlaceSheetTwiceAddsNothingTheSecondTime) {
    const auto file = work_.path() / "gyujto helyek-2017.xlsx";
    {
        // The first row is data too: the sheet has no row of titles.
        platform::sheet::XlsxWriter x(file, {{"Központ"}, {"K1"}});
        x.row({std::string("Raktár"), std::string("r2")});
        // A code may also come as a number cell; the small letter of the row above is stored as a
        // capital, filled to six characters.
        x.row({std::string("Bolt"), Decimal(1310)});
        x.commit();
    }
    auto f = open_form();
    f->page_changed(CodeTablesForm::k_gyhely, ui_);
    // The same file is taken twice: the three codes are new in the first pass and already in the
    // list in the second, which is reported as 0 and is not an error.
    for (const char* added : {"3", "0"}) {
        ui_.clear();
        // Two answers are queued in the order in which the import asks: the file, then the
        // confirmation.
        ui_.answer_file(file.string()).answer(true);
        f->press("gy_import", ui_);
        EXPECT_EQ(ui_.messages(),
                  std::vector<std::string>{std::string("KÖZLEMÉNY: Átvett tétel=") + added});
    }
    EXPECT_EQ(count("gyhely"), 3);
    EXPECT_EQ(count("gyhely", [](const store::Cursor& c) { return c.str("kod") == "R2    "; }), 1);
    ui_.clear();
    // An empty answer stands for a file dialog closed without a choice, which ends the import with
    // a message.
    ui_.answer_file(std::nullopt);
    f->press("gy_import", ui_);
    EXPECT_EQ(ui_.messages(), std::vector<std::string>{"HIBA: Hiányzó EXCEL fájl"});
}

// The bad files of every import, as the three code-list imports with the bad text as a name. A
// file that cannot be read, and a list with a name that its table cannot take, take nothing and
// leave the data directory as it was, naming the file, the row and the field; the collection
// places cut their names to 30 characters and say so; a formula-looking text is a name.
TEST_F(CodeTablesFormTest, EveryBadFile) {
    using dax::testing::BadFile;
    struct Import {
        const char* button;
        int page;
        const char* table;
        const char* file;
    };
    const Import imports[] = {{"gy_import", CodeTablesForm::k_gyhely, "gyhely", "gyujto.xlsx"},
                              {"feor_import", CodeTablesForm::k_feor, "feor", "feor.xlsx"},
                              {"oepir_import", CodeTablesForm::k_t1041, "oepir", "irsz.txt"}};
    // Runs on across the imports, so each case has a code of its own (9901, 9902 and so on). A row
    // taken by an earlier case then cannot make a later one look like a duplicate.
    int n = 0;
    for (const Import& im : imports) {
        const auto file = work_.path() / im.file;
        const bool text_file = std::string(im.table) == "oepir";
        const bool cut = std::string(im.table) == "gyhely";
        // Read from the table definition, so the over-long case follows the field if its width
        // changes.
        const int width = db_->def(im.table).field("megn")->width;
        for (const auto& c :
             dax::testing::bad_file_cases("Raktár", static_cast<std::size_t>(width))) {
            SCOPED_TRACE(std::string(im.table) + ": " + c.what);
            const std::string code = std::to_string(9900 + ++n);
            const std::string value = c.value.empty() ? "Raktár" : c.value;
            // Each kind of list by its own columns: name and code, code and name.
            const std::vector<std::vector<std::string>> rows =
                cut ? std::vector<std::vector<std::string>>{{"Központ", "K" + code},
                                                            {value, "R" + code}}
                    : std::vector<std::vector<std::string>>{{"7621", "Pécs"}, {code, value}};
            if (c.kind == BadFile::Empty) {
                std::ofstream(file, std::ios::binary | std::ios::trunc);
            } else if (text_file || c.kind == BadFile::WrongCodePage) {
                // Also used for the two workbook imports in the wrong code page case: they get
                // plain text under an .xlsx name, hence the message that the file is no workbook.
                std::vector<std::string> lines;
                for (const auto& r : rows)
                    lines.push_back(r[0] + ";\"" + text::replace_all(r[1], "\"", "\"\"") + "\"");
                const auto cp = text_file && c.kind != BadFile::WrongCodePage
                                    ? std::nullopt
                                    : std::optional(core::CodePage::Cp1250);
                // A case that write_lines reports as not written is skipped, since there is no
                // file to import.
                if (!dax::testing::write_lines(file, lines, cp)) continue;
            } else {
                dax::testing::write_text_workbook(file, rows);
            }
            auto f = open_form();
            f->page_changed(im.page, ui_);
            // Taken after the form is open and on its page, so that the comparison covers the
            // import alone.
            const auto before = dax::testing::folder_bytes(data_.path());
            // A formula-looking name is accepted by all three imports. A name that is too long is
            // accepted just by the collection places, which shorten it.
            const bool takes =
                c.kind == BadFile::Formula ||
                (cut && (c.kind == BadFile::HugeLine || c.kind == BadFile::OverLong));
            ui_.clear();
            ui_.answer_file(file.string());
            // Queued just where the import goes on to ask; a refused file ends with its message
            // and needs no answer.
            if (cut && takes) ui_.answer(true);
            f->press(im.button, ui_);
            const std::vector<std::string> said = ui_.messages();
            const std::string first = said.empty() ? "" : said.front();
            if (takes) {
                if (c.kind == BadFile::Formula)
                    EXPECT_EQ(count(im.table,
                                    [&](const store::Cursor& r) {
                                        return text::trim_right(r.str("megn")) == c.value;
                                    }),
                              1);
                else
                    EXPECT_TRUE(
                        text::starts_with(first, "FIGYELEM: Levágott értékek:\n2. sor, megn ("))
                        << first;
                // An accepted file changes the data directory, so the checks for refused files
                // below do not apply.
                continue;
            }
            // Compared inside EXPECT_TRUE so that a failure does not print the bytes of the whole
            // directory.
            EXPECT_TRUE(dax::testing::folder_bytes(data_.path()) == before)
                << "the data directory changed";
            EXPECT_EQ(said.size(), 1u) << ::testing::PrintToString(said);
            // The expected message depends on how far reading gets. An empty text file has no
            // postal code, and a file that is not a workbook fails before any row. A text line
            // that cannot be read is named by row and field: row 1 for the wrong code page, as the
            // é of Pécs already stands there, otherwise row 2. A name that is too long is found
            // after reading and is listed by row and column.
            if (c.kind == BadFile::Empty && text_file)
                EXPECT_EQ(first, "HIBA: Nem sikerült az átvét.\nA fájlban nincs irányító szám.");
            else if (c.kind == BadFile::Empty || (c.kind == BadFile::WrongCodePage && !text_file))
                EXPECT_EQ(first, "HIBA: Nem sikerült az átvét.\nA fájl nem Excel munkafüzet: " +
                                     file.string());
            else if (text_file && c.kind != BadFile::HugeLine && c.kind != BadFile::OverLong)
                EXPECT_TRUE(text::starts_with(
                    first, "HIBA: Nem sikerült az átvét.\nA(z) " + file.string() + " fájl " +
                               (c.kind == BadFile::WrongCodePage ? "1" : "2") +
                               ". sora, 2. mező: "))
                    << first;
            else
                EXPECT_TRUE(text::starts_with(
                    first, std::string(text_file ? "HIBA: Nem sikerült az átvét.\n" : "HIBA: ") +
                               "A(z) " + file.string() +
                               " fájl ezen értékei nem vehetők át, a "
                               "fájlból semmi sem került át:\n2. sor, megn ("))
                    << first;
        }
    }
}

TEST_F(CodeTablesFormTest, PasteWritesNineAddressFieldsAndLeavesTheBuilding) {
    add_row("gyhely", {{"cazon", std::string("AAA")}, {"kod", std::string("A")}});
    add_row(
        "fizhkod",
        {{"cazon", std::string("AAA")}, {"kod", std::string("B")}, {"epulet", std::string("C")}});
    auto f = open_form();
    f->page_changed(CodeTablesForm::k_gyhely, ui_);
    const std::vector<std::string> fields = {"irsz",  "varos",  "utca",   "kozter", "ker",
                                             "hazsz", "epulet", "lepcso", "emelet", "ajto"};
    // Each field gets its own index as text, irsz "0" up to ajto "9", so two fields swapped by the
    // paste would show.
    for (std::size_t i = 0; i < fields.size(); ++i)
        EXPECT_TRUE(f->edit("gy_" + fields[i], Value(std::to_string(i)), ui_));
    // The cut address outlives the page change and is pasted into the fields of another table.
    f->press("gy_kivagas", ui_);
    f->page_changed(CodeTablesForm::k_fizhkod, ui_);
    f->press("fh_beillesztes", ui_);
    for (std::size_t i = 0; i < fields.size(); ++i)
        if (fields[i] != "epulet") {
            EXPECT_EQ(std::get<std::string>(f->value("fh_" + fields[i])), std::to_string(i))
                << fields[i];
        }
    // The cut epulet was "6" (index 6), so the C that was there before proves that the paste left
    // this field out.
    EXPECT_EQ(std::get<std::string>(f->value("fh_epulet")), "C");
}

TEST_F(CodeTablesFormTest, TheOccupationImportAddsTheFourDigitCodesTheListLacks) {
    const auto file = work_.path() / "feor08.xlsx";
    {
        platform::sheet::XlsxWriter x(file, {{"FEOR-08"}, {"Megnevezés"}, {"Heti óra"}});
        // Three rows, one of them taken: 41 has two digits, 4111 is already in the list, and 4199
        // is new although it comes as a number cell.
        x.row({std::string("41"), std::string("Irodai foglalkozások"), {}});
        x.row({std::string("4111"), std::string("Más név"), {}});
        x.row({Decimal(4199), std::string("Raktárnok"), Decimal(36)});
        x.commit();
    }
    auto f = open_form();
    f->page_changed(CodeTablesForm::k_feor, ui_);
    const long before = count("feor");
    ui_.answer_file(file.string());
    f->press("feor_import", ui_);
    EXPECT_EQ(ui_.messages(), std::vector<std::string>{"KÖZLEMÉNY: Átvett tétel=1"});
    EXPECT_EQ(count("feor"), before + 1);
    store::Cursor c = db_->cursor("feor");
    c.set_order("kod");
    ASSERT_TRUE(c.seek("4199"));
    EXPECT_EQ(c.num("hetiido"), Decimal(36));
    ASSERT_TRUE(c.seek("4111"));
    // The delivered name must survive: a code already in the list is passed over, not updated from
    // the sheet.
    EXPECT_NE(text::trim(c.str("megn")), "Más név");
}

TEST_F(CodeTablesFormTest, AnInvalidTransferAccountStaysAfterTheWarningWhateverTheAnswer) {
    auto f = open_form();
    f->page_changed(CodeTablesForm::k_eutal, ui_);
    // Both answers must end the same way: the edit returns true and the cell keeps the invalid
    // number.
    for (bool answer : {true, false}) {
        ui_.clear();
        ui_.answer(answer);
        EXPECT_TRUE(f->grid_edit("eutal", 0, "bank", Value(std::string("12345678-12345678")), ui_));
        ASSERT_EQ(ui_.log().size(), 1u);
        EXPECT_EQ(ui_.log()[0].title, "HIBA");
        EXPECT_EQ(ui_.log()[0].text, "12345678-12345678\nHibás bankszámla.");
        EXPECT_EQ(std::get<std::string>(f->grid_value("eutal", 0, "bank")), "12345678-12345678");
    }
    ui_.clear();
    // This number has the same two groups of eight digits as the refused one, so the shape alone
    // does not decide. It raises no question, hence no answer is queued.
    EXPECT_TRUE(f->grid_edit("eutal", 0, "bank", Value(std::string("10032000-01076019")), ui_));
    EXPECT_TRUE(ui_.log().empty());
}

} // namespace
} // namespace dax::setup::testing
