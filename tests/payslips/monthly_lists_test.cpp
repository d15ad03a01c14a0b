/*
 * Runs four monthly list forms against a small firm database and compares the work tables they
 * fill. A test adds employees, codes and pay records, opens a form, sets it up through edits,
 * clicks and page changes, then presses "c_info". That press either leaves a message in ui_ or
 * fills a WGEP1 work table and opens a report on the scripted host, and the tests check both
 * sides. Data has to be added before the form is opened. Messages and opened reports pile up over
 * a test, so ui_ is cleared where a later check needs a fresh start.
 */
#include <gtest/gtest.h>

#include "monthly_lists_fixture.h"
#include "payslips/contributions_list.h"
#include "payslips/deductions_list.h"
#include "payslips/gross_net.h"
#include "payslips/payout_list.h"

namespace dax::payslips {
namespace {

namespace store = platform::store;

class MonthlyListsTest : public MonthlyListsData {
protected:
    MonthlyListsTest() {
        // The returned key is 15 characters long, "ABC" and the number padded to 12. Records of a
        // month append the year and month to it, so the padding must stay: "ABC1", 11 blanks,
        // "201705".
        kiss_ = employee("1", "Kiss");
        nagy_ = employee("2", "Nagy");
    }
    std::string kiss_, nagy_;
};

// Gross and net analytics

TEST_F(MonthlyListsTest, GrossNetRowsOfTheTickedCostPlaces) {
    add("khelykod", {{"cazon", std::string("ABC")},
                     {"kod", std::string("K1")},
                     {"megn", std::string("Iroda")}});
    add("khelykod",
        {{"cazon", std::string("ABC")}, {"kod", std::string("K2")}, {"megn", std::string("Üzem")}});
    // A cost place of another firm. It must stay out of the grid, which is why two rows are
    // expected below and not three.
    add("khelykod", {{"cazon", std::string("XYZ")}, {"kod", std::string("K9")}});
    add("feor", {{"kod", std::string("2511")}, {"megn", std::string("Programozó")}});
    // The "~" at the head of the name key sorts a leaver after those who have a blank there. This
    // one left on 10 May and still has to be listed for May.
    const std::string leaver = employee("3", "Vég", "~", Date(2017, 5, 10));
    // The pay record of this employee names K7, which is not among the cost places, so no row is
    // expected even with all places ticked.
    const std::string lost = employee("4", "Zöld");
    // The expected net is 1500000 + 10000 gross less 225000, 150000, 1000, 500, 22600, 100, 4500
    // and 10500, together 414200, which leaves 1095800. The 7777 in `kado` is not taken off; its
    // odd value would show up in the result if it were.
    pay(kiss_, 5,
        {{"khely", std::string("K1")},
         {"feorsz", std::string("2511")},
         {"besber1", Decimal(300000)},
         {"mozber", Decimal(1200000)},
         {"bber", Decimal(1500000)},
         {"bszber", Decimal(10000)},
         {"jovado", Decimal(225000)},
         {"kado", Decimal(7777)},
         {"ny8ft", Decimal(150000)},
         {"ny6ft", Decimal(1000)},
         {"ny2ft", Decimal(500)},
         {"munjar", Decimal(22600)},
         {"valljar", Decimal(100)},
         {"tb2ft", Decimal(4500)},
         {"tb3ft", Decimal(10500)}});
    // Without `bber` the gross column is 0, yet `bszber` still counts in the net: 20000 - 2000 -
    // 1400 = 16600.
    pay(nagy_, 5,
        {{"khely", std::string("K2")},
         {"bszber", Decimal(20000)},
         {"ny8ft", Decimal(2000)},
         {"tb3ft", Decimal(1400)}});
    pay(leaver, 5, {{"khely", std::string("K1")}, {"bber", Decimal(1000)}});
    pay(lost, 5, {{"khely", std::string("K7")}, {"bber", Decimal(1000)}});
    auto f = open_list<GrossNetForm>();
    EXPECT_EQ(f->places().rows(), 2);
    f->press("c_info", ui_);
    EXPECT_EQ(ui_.messages(), std::vector<std::string>{"HIBA: Nincs kiválasztott Költségnem."});
    ui_.clear();
    // Ticks all the cost places at once, so the same press of "c_info" that was refused before now
    // gives the list.
    f->press("c_sum", ui_);
    f->press("c_info", ui_);
    EXPECT_EQ(host().opened(), std::vector<std::string>{"knemls"});
    EXPECT_TRUE(ui_.messages().empty());
    const std::vector<std::string> fields = {"khely", "azon",  "megn",   "feormeg",
                                             "alap",  "mozgo", "brutto", "bszber",
                                             "netto", "evho",  "dnev"};
    EXPECT_EQ(table("WGEP1KNE", "khely", fields),
              (std::vector<std::string>{
                  "K1|ABC1|Iroda|Programozó|300000|1200000|1500000|10000|1095800|201705|Kiss Anna",
                  "K1|ABC3|Iroda||0|0|1000|0|1000|201705|Vég Anna",
                  "K2|ABC2|Üzem||0|0|0|20000|16600|201705|Nagy Anna"}));

    // Only the month's record of another pay day: none
    f->edit("fiznap", Decimal(15), ui_);
    // None of the pay records has a pay day of 15, so the filter leaves nothing and a note comes
    // up in place of a report.
    f->press("c_info", ui_);
    EXPECT_EQ(ui_.messages(), std::vector<std::string>{"MEGJEGYZÉS: Nincs értékelhető adat"});
    // The buttons stand only on the codes page.
    EXPECT_TRUE(f->state("c_info").visible);
    f->page_changed(GrossNetForm::Range, ui_);
    EXPECT_FALSE(f->state("c_info").visible);
    f->press("c_info", ui_);
    // The count is still the one note from before: pressing a hidden button does nothing, not even
    // a message.
    EXPECT_EQ(ui_.messages().size(), 1u);
}

TEST_F(MonthlyListsTest, GrossNetSearchAndTheWorkstationsMonth) {
    add("khelykod", {{"cazon", std::string("ABC")}, {"kod", std::string("A10")}});
    add("khelykod", {{"cazon", std::string("ABC")}, {"kod", std::string("B20")}});
    // The March record has an amount and the May one has none, so the 5 in the result shows which
    // month was read.
    pay(kiss_, 3, {{"khely", std::string("B20")}, {"bber", Decimal(5)}});
    pay(kiss_, 5);
    auto f = open_list<GrossNetForm>();
    f->press("c_keres", ui_);
    EXPECT_TRUE(f->state("kertxt").visible);
    // The blank before the B does not spoil the search: the grid moves to B20, the second row.
    f->edit("kertxt", std::string(" B"), ui_);
    EXPECT_EQ(f->grid_current(GrossNetForm::k_places), 1);
    f->press("c_keres", ui_);
    f->edit("kertxt", std::string("C"), ui_);
    // A failed search gives the message and also puts the grid back on its first row.
    EXPECT_EQ(ui_.messages(), std::vector<std::string>{"HIBA: Nincs ilyen kód."});
    EXPECT_EQ(f->grid_current(GrossNetForm::k_places), 0);
    ui_.clear();
    // Only B20 is ticked, the cost place of the March record.
    f->grid_edit(GrossNetForm::k_places, 1, "jel", true, ui_);
    f->edit("honap", Decimal(3), ui_);
    f->press("c_info", ui_);
    // `evho` keeps the working month; the heading shows the listed one.
    EXPECT_EQ(table("WGEP1KNE", "khely", {"evho", "brutto"}), std::vector<std::string>{"201705|5"});
    // The tick made in the grid must not reach the shared code table, so `jel` is checked to be
    // false in each of its rows.
    store::Cursor k = db_->cursor("khelykod");
    for (k.go_top(); !k.eof(); k.skip())
        EXPECT_FALSE(k.logical("jel"));
}

// Deducted contributions

TEST_F(MonthlyListsTest, ContributionsListEveryPayRecordOfTheMonth) {
    add("fizhkod", {{"cazon", std::string("ABC")},
                    {"kod", std::string("F1")},
                    {"megn", std::string("Pénztár")}});
    // Several columns are sums: gross 200000 + 5000, tax 30000 + 1000, pension 20000 + 100, health
    // 8000 + 3000. `munjar` stays 3000, so the 999 of `valljar` is not added to it.
    pay(kiss_, 5,
        {{"fh", std::string("F1")},
         {"nap", Decimal(10)},
         {"bber", Decimal(200000)},
         {"bszber", Decimal(5000)},
         {"jovado", Decimal(30000)},
         {"kado", Decimal(1000)},
         {"ny2ft", Decimal(100)},
         {"ny8ft", Decimal(20000)},
         {"ny6ft", Decimal(300)},
         {"tb3ft", Decimal(8000)},
         {"tb2ft", Decimal(3000)},
         {"munjar", Decimal(3000)},
         {"valljar", Decimal(999)},
         {"kifiz", Decimal(140000)}});
    // F9 has no entry among the paying places. Unlike an unknown cost place in the gross and net
    // list, it keeps its row here, with an empty name.
    pay(nagy_, 5, {{"fh", std::string("F9")}, {"nap", Decimal(20)}});
    // An April record of the same employee, which must not get into the May list.
    pay(kiss_, 4);
    auto f = open_list<ContributionsForm>();
    f->press("c_info", ui_);
    EXPECT_EQ(host().opened(), std::vector<std::string>{"jarul1"});
    const std::vector<std::string> fields = {"fh",    "megn",  "azon",  "nap",   "brutto",
                                             "szja",  "nydij", "ny6ft", "tb3ft", "munjar",
                                             "kifiz", "dnev",  "utca",  "cegnev"};
    // `azon` holds the whole key of the pay record here, month included, and not just the
    // employee's key.
    EXPECT_EQ(table("WGEP1JA", "fh", fields),
              (std::vector<std::string>{
                  "F1|Pénztár|ABC1           201705|10|205000|31000|20100|300|11000|3000|140000|"
                  "Kiss Anna|Fő utca 1.|Próba Kft.",
                  "F9||ABC2           201705|20|0|0|0|0|0|0|0|Nagy Anna|Fő utca 1.|Próba Kft."}));
    f->edit("fiznap", Decimal(20), ui_);
    // The output is chosen before the press and decides which report opens: jarul2 in place of
    // jarul1, filled from the same work table. The pay day of 20 leaves only the second employee.
    f->set_output(1);
    f->press("c_info", ui_);
    EXPECT_EQ(host().opened(), (std::vector<std::string>{"jarul1", "jarul2"}));
    EXPECT_EQ(table("WGEP1JA", "fh", {"azon"}), std::vector<std::string>{"ABC2           201705"});
}

// Pay-out list

class PayoutListTest : public MonthlyListsTest {
protected:
    PayoutListTest() {
        // The codes are in the order of the grid rows, 0 to 2. " 1" has a leading blank, so it
        // sorts before "10", and its name comes out as "Hely  1" with two blanks.
        for (const char* kod : {" 1", "10", "F1"})
            add("fizhkod", {{"cazon", std::string("ABC")},
                            {"kod", std::string(kod)},
                            {"megn", std::string("Hely ") + kod}});
        pay_item("1", "Étkezési utalvány", "U", true);
        pay_item("2", "Ajándék utalvány", "U", true);
        pay_item("3", "Bérlet", "U", true);
        pay_item("4", "Üdülési csekk", "U", true);
        // This item and the next must not be listed: one lacks the `jegyzekre` mark, the other has
        // the mark but its unit is not "U".
        pay_item("5", "Nem jegyzékre", "U", false);
        pay_item("6", "Más egység", "Ft", true);
    }
    // Picks the paying places by grid row, with the first click as the lower end and the second as
    // the upper.
    std::unique_ptr<PayoutListForm> open_range(int from, int to) {
        auto f = open_list<PayoutListForm>();
        f->grid_select(PayoutListForm::k_places, from, ui_);
        f->grid_select(PayoutListForm::k_places, to, ui_);
        return f;
    }
};

TEST_F(PayoutListTest, NetPayAndTheFirstThreeListedItems) {
    const std::string toth = employee("3", "Tóth");
    const std::string zold = employee("4", "Zöld");
    const std::string vida = employee("5", "Vida");
    // Net pay is 0, but the listed item of 5000 is enough to give a row.
    pay(kiss_, 5,
        {{"fh", std::string(" 1")},
         {"kifiz", Decimal(0)},
         {"bkod0", Decimal(1)},
         {"berft0", Decimal(5000)}});
    // Net pay is 0 and neither item may be listed, so there is nothing to show and no row is
    // expected.
    pay(nagy_, 5,
        {{"fh", std::string(" 1")},
         {"kifiz", Decimal(0)},
         {"bkod0", Decimal(5)},
         {"berft0", Decimal(7000)},
         {"bkod1", Decimal(6)},
         {"berft1", Decimal(100)}});
    // The net of -6000 and the first three listed items, 1000 + 2000 + 3000, add up to 0, and no
    // row is expected. The 9000 of the fourth item does not change that.
    pay(toth, 5,
        {{"fh", std::string("10")},
         {"kifiz", Decimal(-6000)},
         {"bkod0", Decimal(1)},
         {"berft0", Decimal(1000)},
         {"bkod1", Decimal(2)},
         {"berft1", Decimal(2000)},
         {"bkod2", Decimal(3)},
         {"berft2", Decimal(3000)},
         {"bkod3", Decimal(4)},
         {"berft3", Decimal(9000)}});
    // Items are taken in the order of their slots: slot 0 is not for the list, slots 1, 2 and 5
    // fill the three columns with 400, 300 and 200, and the 100 of slot 6 has no column left.
    // Empty slots in between do not end the search.
    pay(zold, 5,
        {{"fh", std::string("10")},
         {"kifiz", Decimal(100000)},
         {"bkod0", Decimal(5)},
         {"berft0", Decimal(1)},
         {"bkod1", Decimal(4)},
         {"berft1", Decimal(400)},
         {"bkod2", Decimal(3)},
         {"berft2", Decimal(300)},
         {"bkod5", Decimal(2)},
         {"berft5", Decimal(200)},
         {"bkod6", Decimal(1)},
         {"berft6", Decimal(100)}});
    // F1 lies above the chosen range of " 1" to "10", so this record is left out until the range
    // is changed below.
    pay(vida, 5, {{"fh", std::string("F1")}, {"kifiz", Decimal(50)}});
    auto f = open_range(0, 1);
    // The ends of the range are kept padded to 6 characters.
    EXPECT_EQ(f->from(), " 1    ");
    EXPECT_EQ(f->to(), "10    ");
    f->press("c_info", ui_);
    // The text after << is evaluated only when the check fails, that is when there is a message,
    // so the index is never used on an empty list.
    EXPECT_TRUE(ui_.messages().empty()) << ui_.messages()[0];
    EXPECT_EQ(host().opened(), std::vector<std::string>{"kifjegy"});
    EXPECT_EQ(table("WGEP1KIF", "fh",
                    {"fh", "fhmeg", "azon", "megn", "kifiz", "megn1", "ut1", "megn2", "ut2",
                     "megn3", "ut3", "evho", "cegcim"}),
              (std::vector<std::string>{
                  " 1|Hely  1|ABC1|Kifizetendő|0|Étkezési utalvány|5000||0||0|201705|"
                  "1111 Budapest Fő utca 1.",
                  "10|Hely 10|ABC4|Kifizetendő|100000|Üdülési csekk|400|Bérlet|300|Ajándék "
                  "utalvány|200|201705|1111 Budapest Fő utca 1."}));
    EXPECT_TRUE(f->excel_shown());
    f->press("exbe", ui_);
    EXPECT_EQ(copied_, std::vector<std::string>{"WGEP1KIF XLS"});

    // One paying place as both ends: it alone.
    f->grid_select(PayoutListForm::k_places, 2, ui_);
    // The range was already whole, so the click before this one started a new range and this one
    // closes it on the same row.
    f->grid_select(PayoutListForm::k_places, 2, ui_);
    f->press("c_info", ui_);
    EXPECT_EQ(table("WGEP1KIF", "fh", {"azon", "kifiz"}), std::vector<std::string>{"ABC5|50"});
}

TEST_F(PayoutListTest, ARangeMustBeWholeAndInOrder) {
    pay(kiss_, 5, {{"fh", std::string("F1")}, {"kifiz", Decimal(10)}});
    auto f = open_list<PayoutListForm>();
    // Three refused presses follow: with no end chosen, with only the first end, and with the ends
    // in reverse order.
    f->press("c_info", ui_);
    f->grid_select(PayoutListForm::k_places, 1, ui_);
    f->press("c_info", ui_);
    f->grid_select(PayoutListForm::k_places, 0, ui_); // "10" above " 1"
    f->press("c_info", ui_);
    // Drops the reversed range, so the clicks further down start from an empty choice.
    f->press("c_megs", ui_);
    EXPECT_TRUE(f->from().empty());
    EXPECT_EQ(ui_.messages(),
              (std::vector<std::string>{"HIBA: Hibás választás.", "HIBA: Hibás választás.",
                                        "HIBA: Hibás választás."}));
    // A third click starts again.
    f->grid_select(PayoutListForm::k_places, 0, ui_);
    f->grid_select(PayoutListForm::k_places, 1, ui_);
    f->grid_select(PayoutListForm::k_places, 2, ui_);
    EXPECT_EQ(f->from(), "F1    ");
    EXPECT_TRUE(f->to().empty());
}

// Deductions list

class DeductionsListTest : public MonthlyListsTest {
protected:
    // Kinds have two digits, while the deduction codes in the pay records have three: 131 and 132
    // both belong to kind 13, 201 to kind 20 and 301 to kind 30.
    DeductionsListTest() {
        add("levkod", {{"kod", std::string("13")}, {"megn", std::string("Letiltás")}});
        add("levkod", {{"kod", std::string("20")}, {"megn", std::string("Kölcsön")}});
        add("levkod", {{"kod", std::string("30")}, {"megn", std::string("Nem jelölt")}});
    }
    // Adds the scheduled deduction for May 2017. Its payee and reference are what the list shows
    // when the deduction has no component with an amount.
    void scheduled(const std::string& azon, int levkod, const std::string& levked) {
        add("levonas", {{"azon", azon + "201705"},
                        {"levkod", Decimal(levkod)},
                        {"levked", levked},
                        {"levcim", std::string("Cím ") + levked},
                        {"levmod", std::string("P")},
                        {"levbank", std::string("11111111-22222222")},
                        {"levhiv", std::string("Hiv ") + levked}});
    }
    // Adds one part of a split deduction. `levkod` is the three-digit code and has to match the
    // one in the pay record; `sor` numbers the parts.
    void component(const std::string& azon, int levkod, int sor, long teny,
                   const std::string& knev) {
        add("levbont", {{"azon", azon + "201705"},
                        {"levkod", Decimal(levkod)},
                        {"sor", Decimal(sor)},
                        {"teny", Decimal(teny)},
                        {"knev", knev},
                        {"bank", std::string("33333333")},
                        {"hivat", std::string("H") + knev}});
    }
    std::vector<std::string> ll() {
        return table("WGEP1LL", "levkod",
                     {"levkod", "azon", "megn", "levhav", "levked", "levmod", "levhiv"});
    }
};

TEST_F(DeductionsListTest, SplitAndScheduledDeductionsOfTheTickedKinds) {
    const std::string toth = employee("3", "Tóth");
    // Code 301 belongs to a kind that is left unticked, so its 700 must not appear.
    pay(kiss_, 5,
        {{"levkod0", Decimal(131)},
         {"levert0", Decimal(42500)},
         {"levkod1", Decimal(132)},
         {"levert1", Decimal(9000)},
         {"levkod2", Decimal(301)},
         {"levert2", Decimal(700)}});
    scheduled(kiss_, 131, "Bíróság");
    component(kiss_, 131, 1, 30000, "Első");
    // A part with amount 0 gets no row. The other two, 30000 and 12500, make up the 42500 of the
    // pay record.
    component(kiss_, 131, 2, 0, "Második");
    component(kiss_, 131, 3, 12500, "Harmadik");
    scheduled(kiss_, 132, "Végrehajtó");
    // The only part of 132 is 0, so the list falls back to the scheduled deduction with the full
    // 9000 of the pay record, and "Nulla" does not appear.
    component(kiss_, 132, 1, 0, "Nulla");
    // There is no scheduled deduction behind code 201, so the payee, mode and reference columns
    // stay empty, but the amount is listed.
    pay(nagy_, 5, {{"levkod0", Decimal(201)}, {"levert0", Decimal(15000)}});
    pay(toth, 5, {{"nap", Decimal(10)}, {"levkod0", Decimal(201)}, {"levert0", Decimal(1)}});
    auto f = open_list<DeductionsListForm>();
    f->press("c_info", ui_);
    EXPECT_EQ(ui_.messages(), std::vector<std::string>{"HIBA: Nincs kiválasztott levonás."});
    ui_.clear();
    f->grid_edit(DeductionsListForm::k_kinds, 0, "jel", true, ui_);
    f->grid_edit(DeductionsListForm::k_kinds, 1, "jel", true, ui_);
    f->press("c_info", ui_);
    EXPECT_TRUE(ui_.messages().empty()) << ui_.messages()[0];
    EXPECT_EQ(host().opened(), std::vector<std::string>{"levlis"});
    // Rows made from parts have "B" as their mode, while the row made from the scheduled deduction
    // keeps its own "P".
    EXPECT_EQ(ll(),
              (std::vector<std::string>{"131|ABC1|Letiltás|30000|Első|B|HElső",
                                        "131|ABC1|Letiltás|12500|Harmadik|B|HHarmadik",
                                        "132|ABC1|Letiltás|9000|Végrehajtó|P|Hiv Végrehajtó",
                                        "201|ABC2|Kölcsön|15000|||", "201|ABC3|Kölcsön|1|||"}));
    EXPECT_EQ(table("WGEP1LL", "levkod", {"utca", "tolig", "evho", "dnev"})[0],
              "Fő utca 1.||201705|Kiss Anna");

    f->edit("fiznap", Decimal(10), ui_);
    // With pay day 10 only the record having `nap` 10 is left. Before, with no pay day given,
    // records were listed whatever their `nap` was.
    f->press("c_info", ui_);
    EXPECT_EQ(ll(), std::vector<std::string>{"201|ABC3|Kölcsön|1|||"});
    f->press("c_megs", ui_);
    EXPECT_FALSE(f->kinds().any());
}

TEST_F(DeductionsListTest, UnionDuesFromTheOwnTaxItemRow) {
    // By name Ábel would come first; the "~" in the name key is what puts this employee last in
    // the list.
    const std::string leaver = employee("3", "Ábel", "~", Date(2017, 2, 28));
    const std::string zero = employee("4", "Bodó");
    for (const std::string& a : {kiss_, nagy_, leaver, zero})
        pay(a, 5);
    add("havi", {{"azon", kiss_ + "201705"}, {"szaksz", Decimal(1500)}});
    // This employee has two rows for the month. The one with `torthavi` "A" must be passed over,
    // so the result is -200, not 900 or 700.
    add("havi",
        {{"azon", nagy_ + "201705"}, {"torthavi", std::string("A")}, {"szaksz", Decimal(900)}});
    add("havi", {{"azon", nagy_ + "201705"}, {"szaksz", Decimal(-200)}});
    add("havi", {{"azon", leaver + "201705"}, {"szaksz", Decimal(700)}});
    // Dues of 0 give no row, while the negative amount above does.
    add("havi", {{"azon", zero + "201705"}, {"szaksz", Decimal(0)}});
    auto f = open_list<DeductionsListForm>();
    f->page_changed(DeductionsListForm::UnionDues, ui_);
    EXPECT_FALSE(f->state("c_sum").visible);
    EXPECT_TRUE(f->state("c_info").visible);
    // On this page the button lists the union dues, and no kind of deduction has to be ticked for
    // it.
    f->press("c_info", ui_);
    EXPECT_TRUE(ui_.messages().empty()) << ui_.messages()[0];
    // Leavers come last under "ABC".
    EXPECT_EQ(ll(), (std::vector<std::string>{"0|ABC1|Szakszervezeti tagij|1500|||",
                                              "0|ABC2|Szakszervezeti tagij|-200|||",
                                              "0|ABC3|Szakszervezeti tagij|700|||"}));
    // The tax number comes out empty here although the employee record has one.
    EXPECT_EQ(table("WGEP1LL", "levkod", {"adosz", "khely", "utca"})[0], "||Fő utca 1.");
}

TEST_F(DeductionsListTest, UnionDuesWithoutAMonthAndAHalfRange) {
    // The only pay record is from 2016, so the form finds no month to offer and stands at 0. The
    // dues of 201605 must not be listed in its place.
    pay(kiss_, 5, {{"levkod0", Decimal(131)}, {"levert0", Decimal(10)}}, 2016);
    add("havi", {{"azon", kiss_ + "201605"}, {"szaksz", Decimal(1500)}});
    auto f = open_list<DeductionsListForm>();
    EXPECT_EQ(f->month().value(), 0);
    f->page_changed(DeductionsListForm::UnionDues, ui_);
    f->press("c_info", ui_);
    EXPECT_EQ(ui_.messages(), std::vector<std::string>{"MEGJEGYZÉS: Nincs értékelhető adat"});

    ui_.clear();
    pay(kiss_, 5, {{"levkod0", Decimal(131)}, {"levert0", Decimal(10)}});
    pay(nagy_, 5, {{"levkod0", Decimal(131)}, {"levert0", Decimal(20)}});
    // A second form is opened because the May 2017 records were added after the first one.
    auto g = open_list<DeductionsListForm>();
    g->kinds().all(true);
    g->page_changed(DeductionsListForm::Range, ui_);
    EXPECT_FALSE(g->state("c_info").visible);
    // Only one end of the range is chosen. That gives the note about no data, although all kinds
    // are ticked and both employees have a deduction.
    g->grid_select("dolgozok", 1, ui_);
    g->page_changed(DeductionsListForm::Kinds, ui_);
    g->press("c_info", ui_);
    EXPECT_EQ(ui_.messages(), std::vector<std::string>{"MEGJEGYZÉS: Nincs értékelhető adat"});
    // Coming back to the range page keeps the range; the third click starts it again.
    g->page_changed(DeductionsListForm::Range, ui_);
    EXPECT_EQ(g->range().tol(), " NAGYANNA");
    // Pressing "c_megs" on the range page leaves the range as it is.
    g->press("c_megs", ui_);
    EXPECT_EQ(g->range().tol(), " NAGYANNA");
    // This click is the second one and closes the range begun with Nagy. The next, the third,
    // starts again at Kiss, and the fourth closes it at Nagy.
    g->grid_select("dolgozok", 0, ui_);
    g->grid_select("dolgozok", 0, ui_);
    g->grid_select("dolgozok", 1, ui_);
    g->page_changed(DeductionsListForm::Kinds, ui_);
    g->press("c_info", ui_);
    // The name keys begin with a blank. The range text loses it at its front but keeps it before
    // the second name, hence "KISSANNA- NAGYANNA".
    EXPECT_EQ(table("WGEP1LL", "levkod", {"azon", "tolig"}),
              (std::vector<std::string>{"ABC1|KISSANNA- NAGYANNA", "ABC2|KISSANNA- NAGYANNA"}));
}

} // namespace
} // namespace dax::payslips
