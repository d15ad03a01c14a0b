/*
 * Drives the form through a scripted UI against a database in a temporary directory. The fixture
 * fills priore with 99 records, so that a code's number is also its record number, and adds five
 * rows to levkod. A test opens the form, selects a grid row, edits fields and presses buttons,
 * then reads the table through a separate cursor. Limits stay in the form until c_ok, whereas a
 * name goes straight to levkod. The last test covers the rights check on opening.
 */
#include "employees/deduction_priorities_form.h"

#include <gtest/gtest.h>

#include "deductions_fixture.h"

namespace {

using namespace dax;
using employees::DeductionPrioritiesForm;
namespace store = dax::platform::store;

class PrioritiesForm : public employees::testing::DeductionData {
protected:
    PrioritiesForm() {
        store::Cursor p = db_->cursor("priore");
        for (int n = 1; n <= 99; ++n) {
            p.append_blank();
            p.replace("tipus", "050");
            p.replace("al", "1");
        }
        // Record 40 belongs to code 40, which is grid row 2. Its blank tipus makes OK fail after
        // that click, even when al has been filled in.
        p.go(40);
        p.replace("tipus", ""); // a record left incomplete
        add_code(5, "Letiltás");
        add_code(12, "Tartásdíj");
        add_code(40, "Egyéb");
        store::Cursor c = db_->cursor("levkod");
        c.append_blank();
        c.replace("kod", "XX");
        add_code(0, "Nulla");
    }
    std::unique_ptr<DeductionPrioritiesForm> open() {
        auto f = std::make_unique<DeductionPrioritiesForm>(app_);
        EXPECT_TRUE(f->open(ui_));
        return f;
    }
    // Rows of the grid in stored order: 5, 12, 40, XX, 0.
    void click(DeductionPrioritiesForm& f, int row) { f.grid_select("kodok", row, ui_); }
    std::string stored(int record, const char* field) {
        // A cursor of its own reads what is in the table, not what the form still holds in its
        // buffer.
        store::Cursor p = db_->cursor("priore");
        p.go(record);
        return text::trim(p.str(field));
    }
};

TEST_F(PrioritiesForm, TwoCodesChangedOneAfterTheOtherAreStoredByOneOk) {
    auto f = open();
    click(*f, 0);
    EXPECT_EQ(std::get<std::string>(f->value("kod")), "5");
    ASSERT_TRUE(f->edit("tipus", std::string("033"), ui_));
    click(*f, 1);
    ASSERT_TRUE(f->edit("tipus", std::string("100"), ui_));
    ASSERT_TRUE(f->edit("al", std::string("9"), ui_));
    EXPECT_EQ(stored(5, "tipus"), "050"); // buffered until OK
    f->press("c_ok", ui_);
    EXPECT_TRUE(ui_.messages().empty());
    EXPECT_EQ(stored(5, "tipus"), "033");
    EXPECT_EQ(stored(12, "tipus"), "100");
    EXPECT_EQ(stored(12, "al"), "9");
    // OK replaces fields in the existing records 5 and 12 and appends nothing, so the count stays
    // at 99.
    EXPECT_EQ(count("priore"), 99);
}

TEST_F(PrioritiesForm, CodeThatIsNoNumberLeavesTheLimitsWhereTheyWere) {
    auto f = open();
    click(*f, 1);
    // Rows 3 and 4 hold "XX" and 0, and neither names a record from 1 to 99. The form therefore
    // stays on record 12, chosen by the click before.
    for (int row : {3, 4}) {
        click(*f, row);
        EXPECT_EQ(f->record(), 12);
    }
    EXPECT_FALSE(f->edit("tipus", std::string("999"), ui_)); // only the three groups
}

TEST_F(PrioritiesForm, OkRefusesAnEmptyListAndCancelDropsTheChanges) {
    auto f = open();
    f->press("c_ok", ui_); // nothing selected: both lists empty
    EXPECT_EQ(ui_.messages(), std::vector<std::string>{"HIBA: Hiányos adatbevitel."});
    click(*f, 2);
    ASSERT_TRUE(f->edit("al", std::string("3"), ui_));
    f->press("c_ok", ui_);
    EXPECT_EQ(ui_.last_text(), "Hiányos adatbevitel.");
    EXPECT_EQ(stored(40, "al"), "1");
    f->press("c_megs", ui_);
    EXPECT_EQ(std::get<std::string>(f->value("al")), "1");
}

TEST_F(PrioritiesForm, NameIsWrittenToTheCodeTableAtOnce) {
    auto f = open();
    ASSERT_TRUE(f->grid_edit("kodok", 0, "megn", std::string("Bírósági letiltás"), ui_));
    // No c_ok was pressed. The new cursor starts on the first record, code 5, which is also grid
    // row 0.
    store::Cursor c = db_->cursor("levkod");
    EXPECT_EQ(text::trim_right(c.str("megn")), "Bírósági letiltás");
}

} // namespace

// The priorities button of the code tables opens this form under its own name: a user who is not
// the administrator needs its own right; the right to the code tables is not enough.
TEST_F(PrioritiesForm, AnOrdinaryUserNeedsTheFormsOwnRight) {
    auto grant = [&](const char* ablak, bool jog) {
        store::Cursor j = db_->cursor("jog");
        j.append_blank();
        j.replace("usern", "KATI");
        j.replace("ablak", ablak);
        j.replace("jog", jog);
    };
    grant("KODKR", true);
    grant("PRIKRB", false);
    app_.session_user = "KATI";
    app::install_rights_check(app_);
    const std::vector<std::string> notice = {std::string("KÖZLEMÉNY: ") + forms::k_no_right_text};
    {
        DeductionPrioritiesForm f(app_);
        EXPECT_EQ(f.layout().rights(), "prikrb");
        EXPECT_FALSE(f.open(ui_));
        EXPECT_EQ(ui_.messages(), notice);
    }
    // KODKR was granted from the start, so this one row decides between the refusal above and the
    // success below.
    db_->exec("UPDATE jog SET jog = 1 WHERE ablak LIKE 'PRIKRB%'");
    ui_.clear();
    DeductionPrioritiesForm f(app_);
    EXPECT_TRUE(f.open(ui_));
    EXPECT_TRUE(ui_.messages().empty());
}
