/*
 * Drives the pay item list form as a user would and checks what comes out. A typical test stores
 * pay records, opens the form, ticks items or wage kinds, presses c_info, then reads the rows from
 * work table WGEP1BL, the documents from host() and the messages from ui_. Messages pile up in
 * ui_, so a test that compares them again after a further press clears them in between. Pay
 * records go in before open_list, because the month range is already set when the form opens.
 */
#include "payslips/pay_item_list.h"

#include <gtest/gtest.h>

#include "monthly_lists_fixture.h"
#include "payslips/contributions_list.h"
#include "payslips/deductions_list.h"
#include "payslips/gross_net.h"
#include "payslips/payout_list.h"

namespace dax::payslips {
namespace {

namespace store = platform::store;

class PayItemListTest : public MonthlyListsData {
protected:
    // Codes 1, 2 and 10 come back right-aligned as "  1", "  2" and " 10", so they sort by number
    // and take grid rows 0, 1 and 2. Items 1 and 10 have a unit and item 2 has none, which decides
    // whether potbol can be filled.
    PayItemListTest() {
        pay_item("1", "Prémium", "óra");
        pay_item("2", "Jutalom");
        pay_item("10", "Műszakpótlék", "nap");
        kiss_ = employee("1", "Kiss");
        nagy_ = employee("2", "Nagy");
    }
    // Rows are read in kod order, so the wage kinds E02 and E03 land after the numeric codes
    // whatever slot an amount came from.
    std::vector<std::string> bl(const std::vector<std::string>& fields = {"azon", "kod", "ft",
                                                                          "potbol", "nap"}) {
        return table("WGEP1BL", "kod", fields);
    }
    void tick(PayItemListForm& f, const std::string& grid, int row) {
        f.grid_edit(grid, row, "jel", true, ui_);
    }
    // Employee keys start with the firm code ABC. Adding year and month, as in kiss_ + "201705",
    // gives the key of monthly tables such as potlek.
    std::string kiss_, nagy_;
};

TEST_F(PayItemListTest, MonthSpinnerSpansTheMonthsWithPayRecords) {
    // Two employees supply the two ends, so the range 3 to 5 is that of the firm, not of one
    // person.
    pay(kiss_, 3);
    pay(nagy_, 5);
    pay("XYZ000000000001", 1); // another firm's record does not count
    pay(kiss_, 8, {}, 2016);   // nor a record of another year
    struct Case {
        Date today;
        int value;
    };
    // The starting value is today's month if it lies within 3 to 5, otherwise the last month.
    // January therefore gives 5, not the nearer 3. The year of today plays no part: April 2018
    // still gives 4.
    for (const Case& c :
         {Case{Date(2017, 5, 15), 5}, Case{Date(2017, 4, 30), 4}, Case{Date(2017, 3, 1), 3},
          Case{Date(2017, 7, 31), 5}, Case{Date(2017, 1, 31), 5}, Case{Date(2018, 4, 2), 4}}) {
        set_today(c.today);
        auto f = open_list<PayItemListForm>();
        EXPECT_EQ(f->month().low(), 3);
        EXPECT_EQ(f->month().high(), 5);
        EXPECT_EQ(f->month().value(), c.value) << c.today.str();
    }
    auto f = open_list<PayItemListForm>();
    // Months outside the range are pulled to its nearer end, 12 to 5 and 1 to 3. Today is still in
    // 2018 here, yet the key is 201703, so its year does not follow today.
    f->edit("honap", Decimal(3), ui_);
    EXPECT_EQ(f->month().key(), "201703");
    f->edit("honap", Decimal(12), ui_);
    EXPECT_EQ(f->month().value(), 5);
    f->edit("honap", Decimal(1), ui_);
    EXPECT_EQ(f->month().value(), 3);
    EXPECT_FALSE(f->edit("fiznap", Decimal(32), ui_));
    EXPECT_TRUE(f->edit("fiznap", Decimal(31), ui_));
}

// The 2016 record leaves 2017 without a month, which shows as value 0 and high 0. The selections
// are ticked beforehand so that the missing month is the reason for refusal. Five presses give
// five messages, in the order of the presses, and the payout list has its own wording.
TEST_F(PayItemListTest, AYearWithoutPayRecordsRefusesEveryList) {
    pay(kiss_, 3, {}, 2016);
    auto berlis = open_list<PayItemListForm>();
    EXPECT_EQ(berlis->month().value(), 0);
    EXPECT_EQ(berlis->month().high(), 0);
    berlis->items().all(true);
    berlis->press("c_info", ui_);
    auto knemls = open_list<GrossNetForm>();
    knemls->places().all(true);
    add("khelykod", {{"cazon", std::string("ABC")}, {"kod", std::string("K1")}});
    // Opened again so that the place just added can be ticked. The earlier form was never pressed,
    // so this list adds one message, not two.
    knemls = open_list<GrossNetForm>();
    knemls->places().all(true);
    knemls->press("c_info", ui_);
    auto jarul = open_list<ContributionsForm>();
    jarul->press("c_info", ui_);
    add("levkod", {{"kod", std::string("13")}, {"megn", std::string("Letiltás")}});
    auto levlis = open_list<DeductionsListForm>();
    levlis->kinds().all(true);
    levlis->press("c_info", ui_);
    auto kifjegy = open_list<PayoutListForm>();
    kifjegy->press("c_info", ui_);
    EXPECT_EQ(ui_.messages(),
              (std::vector<std::string>{
                  "HIBA: Nincs kiválasztott hónap.", "HIBA: Nincs kiválasztott hónap.",
                  "HIBA: Nincs kiválasztott hónap.", "HIBA: Nincs kiválasztott hónap.",
                  "NEM INDITHATÓ: Erre a cégre még nem volt számfejtés?!"}));
    // The refusal comes before the work table is created.
    EXPECT_FALSE(db_->has_work_table("WGEP1BL"));
}

// Month 4 has no pay record but lies between 3 and 5, so the spinner accepts it and the run itself
// finds nothing. That is a note (MEGJEGYZÉS), while a missing tick is an error (HIBA).
TEST_F(PayItemListTest, NothingTickedAndAnEmptyMonth) {
    pay(kiss_, 3, {{"bkod0", Decimal(1)}, {"berft0", Decimal(1000)}});
    pay(kiss_, 5, {{"bkod0", Decimal(1)}, {"berft0", Decimal(1000)}});
    auto f = open_list<PayItemListForm>();
    f->press("c_info", ui_);
    EXPECT_EQ(ui_.messages(), std::vector<std::string>{"HIBA: Nincs kiválasztott jogcim."});
    EXPECT_FALSE(f->excel_shown());
    ui_.clear();
    tick(*f, PayItemListForm::k_items, 0);
    f->edit("honap", Decimal(4), ui_);
    f->press("c_info", ui_);
    EXPECT_EQ(ui_.messages(), std::vector<std::string>{"MEGJEGYZÉS: Nincs értékelhető adat"});
    EXPECT_TRUE(host().opened().empty());
    // An empty result still turns the Excel button on, although no document was opened; the
    // refused press above did not.
    EXPECT_TRUE(f->excel_shown());
}

TEST_F(PayItemListTest, SlotsAndWageKindsGiveTheirRows) {
    // Two potlek rows share one key. The expected "óra=12" shows that the first is used, neither
    // the second nor the sum 111.
    add("potlek", {{"azon", kiss_ + "201705"}, {"kod", std::string("  1")}, {"ft", Decimal(12)}});
    add("potlek", {{"azon", kiss_ + "201705"}, {"kod", std::string("  1")}, {"ft", Decimal(99)}});
    // Slots are not merged or filtered by amount: code 1 gives two rows, 5000 and -300, and code 2
    // gives a row of 0. Code 7 gives none. Wage kinds differ: E03 is berszab plus bertan, 20000 -
    // 25000 = -5000, and the zero berido leaves no row.
    pay(kiss_, 5,
        {{"nap", Decimal(10)},
         {"bkod0", Decimal(1)},
         {"berft0", Decimal(5000)},
         {"bkod1", Decimal(2)},
         {"berft1", Decimal(0)},
         {"bkod2", Decimal(1)},
         {"berft2", Decimal(-300)},
         {"bkod3", Decimal(7)}, // a code berkod lacks
         {"berft3", Decimal(800)},
         {"bkod4", Decimal(10)},
         {"berft4", Decimal(200)},
         {"berszab", Decimal(20000)},
         {"bertan", Decimal(-25000)},
         {"berido", Decimal(0)},
         {"bszber", Decimal(4000)}});
    pay(nagy_, 5, {{"nap", Decimal(20)}, {"bkod0", Decimal(2)}, {"berft0", Decimal(100)}});
    auto f = open_list<PayItemListForm>();
    f->items().all(true);
    f->kinds().all(true);
    f->press("c_info", ui_);
    EXPECT_TRUE(ui_.messages().empty());
    EXPECT_EQ(host().opened(), std::vector<std::string>{"berlis"});
    EXPECT_EQ(bl(), (std::vector<std::string>{"ABC1|  1|5000|óra=12|0", "ABC1|  1|-300|óra=12|0",
                                              "ABC1|  2|0||0", "ABC2|  2|100||0", "ABC1| 10|200||0",
                                              "ABC1|E02|4000||0", "ABC1|E03|-5000||0"}));
    const auto header =
        bl({"evho", "adosz", "dnev", "cegnev", "megn", "irsz", "utca", "abc", "prg"});
    EXPECT_EQ(header[0],
              "201705|8412345678|Kiss Anna|Próba Kft.|Prémium|1111|Fő utca 1.|KISSAABC1|B");

    // Pay day 10: only the first record, and `nap` 10 in its rows.
    f->edit("fiznap", Decimal(10), ui_);
    // With the kinds unticked E02 and E03 disappear, leaving four rows. The second press must
    // replace the earlier contents of the table, or the old rows would still be counted here.
    f->kinds().all(false);
    f->press("c_info", ui_);
    EXPECT_EQ(bl(), (std::vector<std::string>{"ABC1|  1|5000|óra=12|10", "ABC1|  1|-300|óra=12|10",
                                              "ABC1|  2|0||10", "ABC1| 10|200||10"}));
    f->press("exbe", ui_);
    EXPECT_EQ(copied_, std::vector<std::string>{"WGEP1BL XLS"});
}

TEST_F(PayItemListTest, OutputsAndTheirOrders) {
    // Places and codes run in opposite directions, so ordering by gyhely gives G1 with code 2
    // first, which code order could not produce.
    pay(kiss_, 5, {{"gyhely", std::string("G2")}, {"bkod0", Decimal(1)}, {"berft0", Decimal(10)}});
    pay(nagy_, 5, {{"gyhely", std::string("G1")}, {"bkod0", Decimal(2)}, {"berft0", Decimal(20)}});
    auto f = open_list<PayItemListForm>();
    f->items().all(true);
    f->set_output(1);
    f->press("c_info", ui_);
    EXPECT_EQ(host().opened(), std::vector<std::string>{"berlis1"});
    ASSERT_EQ(host().outputs().size(), 1u);
    EXPECT_EQ(host().outputs()[0].pages, 1);
    EXPECT_EQ(table("WGEP1BL", "gyhely", {"gyhely", "kod"}),
              (std::vector<std::string>{"G1|  2", "G2|  1"}));
    auto g = open_list<PayItemListForm>();
    g->items().all(true);
    g->set_output(2);
    g->press("c_info", ui_);
    EXPECT_EQ(host().opened(), std::vector<std::string>{"berlis2"});
    EXPECT_TRUE(ui_.messages().empty());
}

// A text such as "óra=12" needs both a unit on the item and a non-zero quantity in potlek. The
// slots hold 1, 10, 2, while the rows come back in code order.
TEST_F(PayItemListTest, UnitsWithoutAPreEnteredQuantityLeavePotbolBlank) {
    add("potlek", {{"azon", kiss_ + "201705"}, {"kod", std::string(" 10")}, {"ft", Decimal(0)}});
    pay(kiss_, 5,
        {{"bkod0", Decimal(1)},
         {"berft0", Decimal(1)},
         {"bkod1", Decimal(10)},
         {"berft1", Decimal(2)},
         {"bkod2", Decimal(2)},
         {"berft2", Decimal(3)}});
    add("potlek", {{"azon", kiss_ + "201705"}, {"kod", std::string("  2")}, {"ft", Decimal(5)}});
    auto f = open_list<PayItemListForm>();
    f->items().all(true);
    f->press("c_info", ui_);
    // no row for "  1", a row of 0 for " 10", no unit for "  2"
    EXPECT_EQ(bl({"kod", "potbol"}), (std::vector<std::string>{"  1|", "  2|", " 10|"}));
}

TEST_F(PayItemListTest, TheEmployeeRangeOfTheLists) {
    const std::string toth = employee("3", "Tóth");
    for (const std::string& a : {kiss_, nagy_, toth})
        pay(a, 5, {{"bkod0", Decimal(2)}, {"berft0", Decimal(1)}});
    auto f = open_list<PayItemListForm>();
    f->items().all(true);
    f->page_changed(PayItemListForm::Range, ui_);
    ASSERT_EQ(f->grid_rows("dolgozok"), 3);
    // The first click sets just the lower end of the range, and a half-set range matches nobody.
    // The second click sets the upper end, so Kiss to Nagy gives two employees.
    f->grid_select("dolgozok", 0, ui_); // Kiss
    f->press("c_info", ui_);
    EXPECT_EQ(ui_.messages(), std::vector<std::string>{"MEGJEGYZÉS: Nincs értékelhető adat"});
    ui_.clear();
    f->grid_select("dolgozok", 1, ui_); // Nagy
    f->press("c_info", ui_);
    EXPECT_EQ(bl({"azon"}), (std::vector<std::string>{"ABC1", "ABC2"}));
    // Names and numbers sort these three alike, so the row numbers stay valid after the change of
    // order. The next two clicks form a new range, Nagy to Tóth.
    f->edit("rend", std::string("AZON"), ui_);
    f->grid_select("dolgozok", 1, ui_);
    f->grid_select("dolgozok", 2, ui_);
    f->press("c_info", ui_);
    EXPECT_EQ(bl({"azon"}), (std::vector<std::string>{"ABC2", "ABC3"}));
    // On this page c_megs drops the range but leaves the item ticks alone, otherwise the next
    // press would be refused and would not list three rows.
    f->press("c_megs", ui_);
    f->press("c_info", ui_);
    EXPECT_EQ(bl({"azon"}).size(), 3u);
}

TEST_F(PayItemListTest, TheEmployeeGridDrawsLeaversInTeal) {
    // Tóth has a leaving date, the last day of the month paid. Colour alone marks the row, not
    // bold, and row 0 of the item grid stays plain, so the style depends on the grid too.
    const std::string toth = employee("3", "Tóth", " ", Date(2017, 4, 30));
    for (const std::string& a : {kiss_, nagy_, toth})
        pay(a, 4, {{"bkod0", Decimal(2)}, {"berft0", Decimal(1)}});
    auto f = open_list<PayItemListForm>();
    f->page_changed(PayItemListForm::Range, ui_);
    ASSERT_EQ(f->grid_rows("dolgozok"), 3);
    for (int row : {0, 1, 2}) {
        EXPECT_EQ(f->grid_style("dolgozok", row, "tnev").foreground,
                  row == 2 ? forms::colours::leaver : "")
            << row;
        EXPECT_FALSE(f->grid_style("dolgozok", row, "tnev").bold) << row;
    }
    EXPECT_EQ(f->grid_style(PayItemListForm::k_items, 0, "jel").foreground, "");
}

TEST_F(PayItemListTest, SearchBoxAndButtonsByPage) {
    auto f = open_list<PayItemListForm>();
    EXPECT_FALSE(f->state("kertxt").visible);
    EXPECT_FALSE(f->state("exbe").visible);
    f->press("c_keres", ui_);
    EXPECT_TRUE(f->state("kertxt").visible);
    f->edit("kertxt", std::string("10"), ui_);
    EXPECT_FALSE(f->state("kertxt").visible);
    EXPECT_EQ(f->grid_current(PayItemListForm::k_items), 2);
    f->press("c_keres", ui_);
    // A text with a quote and a semicolon is looked up like any other code. A failed search moves
    // the current row back to 0 instead of leaving it on the last hit, row 2.
    f->edit("kertxt", std::string("5'; DROP TABLE berkod"), ui_);
    EXPECT_EQ(ui_.messages(), std::vector<std::string>{"HIBA: Nincs ilyen kód."});
    EXPECT_EQ(f->grid_current(PayItemListForm::k_items), 0);

    // c_sum and c_megs act on the page that is open, so clearing the kinds leaves the items
    // ticked.
    f->press("c_sum", ui_);
    EXPECT_TRUE(f->items().any());
    EXPECT_FALSE(f->kinds().any());
    f->page_changed(PayItemListForm::Kinds, ui_);
    f->press("c_sum", ui_);
    EXPECT_TRUE(f->kinds().any());
    f->press("c_megs", ui_);
    EXPECT_FALSE(f->kinds().any());
    EXPECT_TRUE(f->items().any());
    f->page_changed(PayItemListForm::Items, ui_);
    f->press("c_megs", ui_);
    EXPECT_FALSE(f->items().any());
    // the shared code table keeps no tick
    store::Cursor bk = db_->cursor("berkod");
    for (bk.go_top(); !bk.eof(); bk.skip())
        EXPECT_FALSE(bk.logical("jel"));
}

TEST_F(PayItemListTest, TwoWorkstationsListTheirOwnTicks) {
    pay(kiss_, 5,
        {{"bkod0", Decimal(1)},
         {"berft0", Decimal(10)},
         {"bkod1", Decimal(2)},
         {"berft1", Decimal(20)}});
    // The second workstation needs its own hvez row, with firm, date and work month, before a form
    // can open under its name.
    add("hvez", {{"gep", std::string("GEP2")},
                 {"cazon", std::string("ABC")},
                 {"today", Date(2017, 5, 31)},
                 {"evho", std::string("201705")}});
    forms::AppContext second = app_;
    second.workstation = "GEP2";
    auto first = open_list<PayItemListForm>();
    auto other = open_list<PayItemListForm>(second);
    first->grid_edit(PayItemListForm::k_items, 0, "jel", true, ui_);
    other->grid_edit(PayItemListForm::k_items, 1, "jel", true, ui_);
    first->press("c_info", ui_);
    other->press("c_info", ui_);
    auto other_db = second.open_env();
    EXPECT_EQ(table("WGEP1BL", "kod", {"kod"}), std::vector<std::string>{"  1"});
    // table() reads through db_, so the second environment is swapped in for one check and swapped
    // back for the fixture to finish with its own.
    std::swap(db_, other_db);
    EXPECT_EQ(table("WGEP2BL", "kod", {"kod"}), std::vector<std::string>{"  2"});
    std::swap(db_, other_db);
}

} // namespace
} // namespace dax::payslips
