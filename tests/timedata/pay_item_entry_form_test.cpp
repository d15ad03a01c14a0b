/*
 * Checks that the pay item form works on a copy and touches the table only when "Ok" is pressed.
 * The fixture stores items for one employee, opens the form and drives it by field edits, grid
 * selections and button presses. The tests then compare copy(), which is what the form holds, with
 * the rows read back from the database. Month, stored items and calculated marks are prepared
 * before the form is opened, since they decide what it shows and allows.
 */
#include "timedata/pay_item_entry_form.h"

#include <gtest/gtest.h>

#include "forms_fixture.h"
#include "timedata/pay_items.h"

namespace dax::timedata {
namespace {

using testing::Fields;
using testing::FormData;
namespace store = platform::store;
using Strings = std::vector<std::string>;

class PayItemEntry : public FormData {
protected:
    // kiss_ is the employee's key; followed by the month it forms the key of that employee's pay
    // items.
    PayItemEntry() : kiss_(add_employee("1", "Kiss")) {}
    std::string kiss_;
    // Returns the record number, so that a test can follow one row even where two share a code.
    std::int64_t item(const std::string& month, int kod, int ft, const Fields& more = {}) {
        Fields f = {{"azon", kiss_ + month}, {"kod", pay_item_code(kod)}, {"ft", Decimal(ft)}};
        f.insert(f.end(), more.begin(), more.end());
        return add("potlek", f);
    }
    std::unique_ptr<PayItemEntryForm> open() {
        auto f = std::make_unique<PayItemEntryForm>(app_);
        EXPECT_TRUE(f->open(ui_));
        return f;
    }
    std::vector<int> codes(const PayItemEntryForm& f) {
        std::vector<int> out;
        for (const auto& r : f.copy())
            out.push_back(r.kod);
        return out;
    }
    // Reads March 2017 from the table, not from the form; the January test has to read its own
    // month.
    std::vector<PayItemRow> stored() { return month_pay_items(*db_, kiss_ + "201703"); }
    void set_month(const std::string& evho, Date today) {
        store::Cursor h = db_->cursor("hvez");
        h.go_top();
        h.replace("evho", evho);
        h.replace("today", today);
    }
};

// January has no items, so those of December are proposed. Of the three, 1 and 5 have torol set
// and drop out. Leaving by c_exit stores nothing, and the second opening proposes the same again.
TEST_F(PayItemEntry, JanuaryProposesDecemberWithoutDeletedItemsAndStoresOnlyOnOk) {
    set_month("201701", Date(2017, 1, 10));
    // Item 1 is delivered with `torol` set; item 5 has it set here.
    item("201612", 1, 30000);
    item("201612", 4, 10000, {{"tol", Date(2016, 12, 1)}});
    item("201612", 5, 20000);
    store::Cursor m = db_->cursor("matrix");
    // The record number in matrix equals the item's code.
    m.go(4);
    m.replace("torol", false);
    m.go(5);
    m.replace("torol", true);
    {
        auto f = open();
        EXPECT_EQ(codes(*f), std::vector<int>{4});
        // jel tells whether a row of the copy is stored: false for a proposal, true after "Ok".
        EXPECT_FALSE(f->copy()[0].jel);
        EXPECT_EQ(f->copy()[0].tol, Date(2016, 12, 1));
        f->press("c_exit", ui_);
    }
    EXPECT_TRUE(month_pay_items(*db_, kiss_ + "201701").empty());
    auto f = open();
    f->press("c_ok", ui_);
    const auto rows = month_pay_items(*db_, kiss_ + "201701");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].ft, Decimal(10000));
    EXPECT_TRUE(f->copy()[0].jel);
}

TEST_F(PayItemEntry, StoredItemsAreTintedAndAChosenEmployeeSendsTheFocusToOk) {
    add_employee("2", "Nagy", {{"szamfejt", std::string("  I")}});
    item("201703", 4, 10000);
    auto f = open();
    ASSERT_EQ(f->copy().size(), 1u);
    f->press("c_belep", ui_);
    ASSERT_TRUE(f->edit("kodbox", Decimal(7), ui_));
    ASSERT_TRUE(f->edit("ertek", Decimal(2000), ui_));
    ASSERT_EQ(f->copy().size(), 2u);
    EXPECT_EQ(f->grid_style("tetelek", 0, "ft").background, forms::colours::stored);
    EXPECT_EQ(f->grid_style("tetelek", 1, "ft").background, "");
    EXPECT_EQ(f->grid_style("dolgozok", 0, "tnev").foreground, forms::colours::current);
    EXPECT_EQ(f->grid_style("dolgozok", 1, "tnev").background, forms::colours::calculated);
    f->press("c_megs", ui_);
    // Discards the focus left by the earlier steps, so that the check at the end sees only what
    // the selection caused.
    f->take_focus();
    f->grid_select("dolgozok", 1, ui_);
    EXPECT_EQ(f->employee(), key("2"));
    EXPECT_EQ(f->take_focus().name, "c_ok");
}

TEST_F(PayItemEntry, OkDeletesDroppedItemsAndKeepsTheOtherFieldsOfChangedOnes) {
    // egyseg, eho10 and eho27 are not edited in this test; they must survive the change of ft.
    const std::int64_t kept = item(
        "201703", 1, 1000, {{"egyseg", Decimal(3)}, {"eho10", Decimal(4)}, {"eho27", Decimal(5)}});
    item("201703", 2, 2000, {{"eho10", Decimal(9)}});
    auto f = open();
    EXPECT_EQ(codes(*f), (std::vector<int>{1, 2}));
    ASSERT_TRUE(f->grid_edit("tetelek", 0, "ft", Decimal(1500), ui_));
    f->grid_select("tetelek", 1, ui_);
    // The answer is queued first, because c_torol asks during the press.
    ui_.answer(true);
    f->press("c_torol", ui_);
    EXPECT_EQ(ui_.log().back().title, "Prémium");
    EXPECT_TRUE(stored().size() == 2u); // nothing written before "Ok"
    f->press("c_ok", ui_);
    const auto rows = stored();
    ASSERT_EQ(rows.size(), 1u);
    // The same record number shows that the row was updated in place and not deleted and added
    // again.
    EXPECT_EQ(rows[0].recno, kept);
    EXPECT_EQ(rows[0].ft, Decimal(1500));
    EXPECT_EQ(rows[0].egyseg, Decimal(3));
    EXPECT_EQ(rows[0].eho10, Decimal(4));
    EXPECT_EQ(rows[0].eho27, Decimal(5));
}

TEST_F(PayItemEntry, AddingByCodeOrFromTheListKeepsOneRowPerCode) {
    auto f = open();
    f->press("c_belep", ui_);
    EXPECT_EQ(f->entry(), PayItemEntryForm::Entry::Code);
    EXPECT_FALSE(f->state("c_kovetk").enabled);
    // An unknown code is rejected with a message, and the entry stays open for the next attempt.
    EXPECT_FALSE(f->edit("kodbox", Decimal(999), ui_));
    EXPECT_EQ(ui_.messages(), Strings{"HIBA: Nincs ilyen pótlék."});
    ASSERT_TRUE(f->edit("kodbox", Decimal(7), ui_));
    EXPECT_EQ(std::get<std::string>(f->value("nevlabel")), "Túlóra 50%");
    EXPECT_TRUE(f->state("ertek").visible);
    ASSERT_TRUE(f->edit("ertek", Decimal(0), ui_)); // 0 adds nothing
    EXPECT_TRUE(f->copy().empty());
    EXPECT_EQ(f->entry(), PayItemEntryForm::Entry::None);

    // Grid rows count from 0, so row 6 is item 7.
    f->grid_select("berkod", 6, ui_); // item 7
    ASSERT_TRUE(f->edit("ertek", Decimal(5000), ui_));
    f->grid_select("berkod", 6, ui_);
    ASSERT_TRUE(f->edit("ertek", Decimal(6000), ui_));
    // Choosing a code that is already in the copy neither adds a second row nor overwrites the
    // first: 5000 stays and 6000 is dropped.
    EXPECT_EQ(codes(*f), std::vector<int>{7});
    EXPECT_EQ(f->copy()[0].ft, Decimal(5000));
    f->press("c_ok", ui_);
    EXPECT_TRUE(f->state("c_kovetk").enabled);
    ASSERT_EQ(stored().size(), 1u);
    EXPECT_EQ(text::trim(stored()[0].megn), "Túlóra 50%");
}

// Rows are matched by record and not by code. Matching by code would give both the same amount, or
// merge them.
TEST_F(PayItemEntry, TwoStoredRowsOfOneCodeEachTakeTheirOwnValues) {
    const std::int64_t a = item("201703", 7, 100, {{"tol", Date(2017, 3, 1)}});
    const std::int64_t b = item("201703", 7, 200, {{"tol", Date(2017, 3, 15)}});
    auto f = open();
    ASSERT_EQ(codes(*f), (std::vector<int>{7, 7}));
    f->grid_edit("tetelek", 1, "ft", Decimal(250), ui_);
    f->press("c_ok", ui_);
    EXPECT_EQ(at("potlek", a).num("ft"), Decimal(100));
    EXPECT_EQ(at("potlek", b).num("ft"), Decimal(250));
}

TEST_F(PayItemEntry, CalculatedMonthShowsTheNoticeAndWritesNothing) {
    store::Cursor e = db_->cursor("fotorzs");
    e.go(1);
    e.replace("szamfejt", "IIIN");
    item("201703", 1, 1000);
    auto f = open();
    EXPECT_TRUE(f->calculated());
    f->press("c_belep", ui_);
    // Entry by code and choice from the list are both refused, each with the same notice, hence
    // two messages.
    f->grid_select("berkod", 0, ui_);
    EXPECT_EQ(ui_.messages(),
              Strings(2, "KÖZLEMÉNY: A kiválasztott hónapban számfejtett dolgozó.\nKifizetési "
                         "jogcimeinek  kezelését\nmegtalálja a rögzitő/számfejtő program\n"
                         "3.kartonfülén."));
    // Neither the edit in the grid nor "Ok" may change the stored 1000.
    f->grid_edit("tetelek", 0, "ft", Decimal(5), ui_);
    f->press("c_ok", ui_);
    EXPECT_EQ(stored()[0].ft, Decimal(1000));
}

} // namespace
} // namespace dax::timedata
