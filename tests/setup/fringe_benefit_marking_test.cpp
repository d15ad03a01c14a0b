// The fringe-benefit marking through the code-table form's pay-item page.
#include "setup/fringe_benefit_marking.h"

#include <gtest/gtest.h>

#include "core/text.h"
#include "setup/fringe_benefit_picker.h"
#include "setup_fixture.h"

namespace {

using namespace dax;
namespace store = dax::platform::store;

// Each test edits the "tj" box in the "berkod" grid, or presses a button of the form, and then
// reads the tables back through new cursors. The checks therefore see what was stored, not what
// the form holds in memory.
class FringeOnCodeTables : public dax::setup::testing::DataDir {
protected:
    FringeOnCodeTables() {
        add_hvez("ABC");
        add_firm("ABC", "Próba Kft.");
        store::Cursor b = db_->cursor("berkod");
        // Codes are right-aligned in three characters, so item 1 is "  1". row_of and item compare
        // with this padded form; trimming is for the name alone.
        for (const char* kod : {"  1", "251"}) {
            b.append_blank();
            b.replace("kod", kod);
            b.replace("megn", std::string("Jogcím ") + text::trim(kod));
        }
        store::Cursor m = db_->cursor("matrix");
        // The record number in "matrix" is the pay-item code, so 251 records at least are needed
        // before params(251) lands on item 251. The four flags start true so that a cleared flag
        // can be told from an untouched one.
        for (int n = 1; n <= 350; ++n) {
            m.append_blank();
            for (const char* f : {"bberplus", "oszjarplus", "nyjplus", "torol"})
                m.replace(f, true);
        }
        env_ = app_.open_env();
    }
    std::unique_ptr<setup::CodeTablesForm> open(std::string answer) {
        auto f = std::make_unique<setup::CodeTablesForm>(app_);
        // The callback takes the place of the picker window and returns the given answer. It
        // captures the string by value because the form calls it after open has returned.
        setup::install_fringe_benefits(*f, env_,
                                       [answer](platform::prompt::Ui&) { return answer; });
        EXPECT_TRUE(f->open(ui_));
        return f;
    }
    int row_of(setup::CodeTablesForm& f, const std::string& kod) {
        auto& b = f.buffer("berkod");
        for (int i = 0; i < b.size(); ++i)
            if (b.str(i, "kod") == kod) return i;
        // ADD_FAILURE does not stop the test, so the caller goes on with row -1.
        ADD_FAILURE() << kod;
        return -1;
    }
    store::Cursor item(const std::string& kod) {
        store::Cursor b = db_->cursor("berkod");
        b.set_order("kod");
        EXPECT_TRUE(b.seek_exact(kod));
        return b;
    }
    store::Cursor params(int code) {
        store::Cursor m = db_->cursor("matrix");
        m.go(code);
        return m;
    }
    std::shared_ptr<store::Database> env_;
};

TEST_F(FringeOnCodeTables, ChosenLineIsStoredAtOnceAndOkGivesTheFlags) {
    // The answer packs group, line and text: "1" becomes tj_csop 1, "03" becomes tj_max 3, and the
    // rest is the line's wording.
    auto f = open("103Széchenyi Pihenő Kártya kultúra, rekreáció évi 75.000 Ft-ig");
    ui_.answer(true);
    ASSERT_TRUE(f->grid_edit("berkod", row_of(*f, "251"), "tj", true, ui_));
    EXPECT_EQ(ui_.log().back().title, "RENDBEN VAN?");
    store::Cursor b = item("251"); // stored without OK
    EXPECT_TRUE(b.logical("tj"));
    EXPECT_EQ(b.num("tj_csop"), Decimal(1));
    EXPECT_EQ(b.num("tj_max"), Decimal(3));
    // The edit stores the mark in "berkod" but leaves "matrix" alone; the flags follow at c_ok.
    EXPECT_TRUE(params(251).logical("bberplus"));

    f->press("c_ok", ui_);
    store::Cursor m = params(251);
    EXPECT_TRUE(m.logical("ajut25"));
    EXPECT_TRUE(m.logical("amikor"));
    EXPECT_FALSE(m.logical("bberplus"));
    EXPECT_FALSE(m.logical("nyjplus"));
    EXPECT_TRUE(m.logical("torol"));
    // Item 1 has no mark, so the same Ok must leave its record as it was.
    EXPECT_TRUE(params(1).logical("bberplus"));

    // Clearing the mark sets both numbers to 0 and leaves the flags as they are.
    ASSERT_TRUE(f->grid_edit("berkod", row_of(*f, "251"), "tj", false, ui_));
    b = item("251");
    EXPECT_FALSE(b.logical("tj"));
    EXPECT_EQ(b.num("tj_max"), Decimal(0));
    EXPECT_TRUE(params(251).logical("ajut25"));
}

TEST_F(FringeOnCodeTables, ClosingThePickerLeavesTheItemUnmarked) {
    auto f = open("");
    // The edit itself returns true even though the mark is withdrawn, so the refusal shows in the
    // notice and in the stored item.
    ASSERT_TRUE(f->grid_edit("berkod", row_of(*f, "251"), "tj", true, ui_));
    EXPECT_EQ(ui_.last_title(), "KÖZLEMÉNY");
    EXPECT_FALSE(item("251").logical("tj"));
    f->press("c_exit", ui_);
    EXPECT_FALSE(params(251).logical("ajut25"));
}

TEST_F(FringeOnCodeTables, ItemMarkedEarlierGetsItsFlagsAgainAtEveryOk) {
    {
        // The mark is written straight to the table before the form opens, so the flags at Ok
        // cannot come from an edit made in this form.
        store::Cursor b = item("251");
        b.replace("tj", true);
        b.replace("tj_csop", 1);
        b.replace("tj_max", 3);
    }
    auto f = open("");
    f->press("c_ok", ui_);
    EXPECT_TRUE(params(251).logical("ajut25"));
    // One flag is spoilt behind the form's back; the second Ok has to clear it again without a new
    // edit.
    params(251).replace("bberplus", true);
    f->press("c_ok", ui_);
    EXPECT_FALSE(params(251).logical("bberplus"));
}

} // namespace
