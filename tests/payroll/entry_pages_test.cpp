// The month pages of the entry form: settings, counters and absences, pay items, deductions.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/helpers.h"
#include "forms/values.h"
#include "payroll/day_map.h"
#include "payroll/entry_dialogs.h"
#include "payroll/entry_form.h"
#include "payroll_fixture.h"

namespace dax::payroll {
namespace {

using forms::Value;
namespace store = platform::store;

// A dialog that only records that it was shown.
class EntryPagesTest : public testing::PayrollData {
protected:
    // An employee with the pay record, own tax-item record and settings of March 2017.
    std::string month_employee(const std::string& n = "000000000001",
                               const std::string& name = "Kiss Anna") {
        // The three month rows share one key, the employee key followed by the month "201703". A
        // row with another month in its key belongs to another month, as the "201612" absence in
        // the yearly list test does.
        const std::string e = add_employee(n, name);
        add_row("ber", {{"azon", e + "201703"}, {"alkmin", "20"}, {"napiora", 8}});
        add_row("havi", {{"azon", e + "201703"}});
        add_row("tkieg", {{"azon", e + "201703"}, {"hetiido", 40}});
        return e;
    }
    // Opens the form for a test. Dialogs go to a runner that notes their layout name, and for the
    // work schedule also the value of "tnev", so a test can check what would have opened. The
    // runner captures this fixture, so the form must not outlive it.
    std::unique_ptr<EntryForm> open_form() {
        auto f = std::make_unique<EntryForm>(app_);
        f->set_dialog_runner([this](forms::FormModel& d, platform::prompt::Ui&) {
            shown_.push_back(d.layout().name);
            if (auto* w = dynamic_cast<WorkScheduleDialog*>(&d)) schedule_ = w->value("tnev");
        });
        // An EXPECT does not stop the helper, so a form whose opening failed is still returned and
        // the test goes on to report further failures.
        EXPECT_TRUE(f->open(ui_));
        return f;
    }
    // Pay-item parameter records 1 .. n (record number = item code).
    void matrix_rows(int n) {
        for (int i = 1; i <= n; ++i)
            add_row("matrix", {});
    }
    // The record is reached by its number, not by a key, so matrix_rows must already have added at
    // least as many records as the code.
    void matrix_flag(int code, const char* field) {
        store::Cursor m = db_->cursor("matrix");
        m.go(code);
        m.replace(field, true);
    }
    void pay_item(int code, const std::string& megn, int tj_csop = 0, int tj_max = 0) {
        // The code is stored right-aligned in three characters, so 1 becomes "  1". Rows added to
        // "potlek" by hand need the same form, while the comparisons in these tests trim it first.
        add_row("berkod", {{"kod", text::pad_left(std::to_string(code), 3)},
                           {"megn", megn},
                           {"tj_csop", tj_csop},
                           {"tj_max", tj_max}});
    }
    // Finds the row of a code in a grid by its trimmed text, so callers pass "12" or "5" without
    // padding. A code that is not there fails the test and gives -1, which the caller then hands
    // on as the row.
    int code_row(EntryForm& f, const std::string& grid, const std::string& kod) {
        for (int i = 0; i < f.grid_rows(grid); ++i)
            if (text::trim(forms::text_of(f.grid_value(grid, i, "kod"))) == kod) return i;
        ADD_FAILURE() << kod;
        return -1;
    }
    std::vector<std::string> shown_; // the names of the dialogs opened
    forms::Value schedule_;          // the name the work schedule showed
};

// ---------------------------------------------------------------- page 1

TEST_F(EntryPagesTest, WeeklyHoursSetTheDailyHoursEachTimeTheBoxIsLeft) {
    month_employee();
    auto f = open_form();
    forms::RowBuffer& ber = f->buffer("ber");
    struct Case {
        int heti, napi;
    };
    // The daily figure is a fifth of the weekly one, rounded to a whole hour: 37 / 5 = 7.4 gives 7
    // and 38 / 5 = 7.6 gives 8. No weekly hours at all gives 8 rather than 0.
    for (const Case c : {Case{40, 8}, Case{37, 7}, Case{38, 8}, Case{0, 8}}) {
        EXPECT_TRUE(f->edit("hetiido", Decimal(c.heti), ui_));
        EXPECT_EQ(ber.num(0, "napiora"), Decimal(c.napi)) << c.heti;
    }
    // A daily figure typed on page 2 goes when the weekly box is left unchanged.
    EXPECT_TRUE(f->edit("napiora", Decimal(6), ui_));
    // The box already held 0 from the last case, so this is an unchanged value, and it still has
    // to overwrite the 6.
    EXPECT_TRUE(f->edit("hetiido", Decimal(0), ui_));
    EXPECT_EQ(ber.num(0, "napiora"), Decimal(8));
    // The edit calls above hand the value over themselves. On screen an unchanged box does so only
    // through this layout setting, so it is checked on its own.
    EXPECT_TRUE(f->layout().find_box("hetiido")->hand_over_always);
}

// Each tick is set while the previous one is still on, so every step proves that the form cleared
// the old one. The last step also shows that the first tick did not come back.
TEST_F(EntryPagesTest, TheChildCareTicksExcludeEachOther) {
    month_employee();
    auto f = open_form();
    forms::RowBuffer& t = f->buffer("tkieg");
    EXPECT_TRUE(f->edit("gyesm", Value(true), ui_));
    EXPECT_TRUE(t.logical(0, "gyesm"));
    EXPECT_FALSE(t.logical(0, "gyedm"));
    EXPECT_TRUE(f->edit("gyedm", Value(true), ui_));
    EXPECT_TRUE(t.logical(0, "gyedm"));
    EXPECT_FALSE(t.logical(0, "gyesm"));
    EXPECT_TRUE(f->edit("haromgy", Value(true), ui_));
    EXPECT_FALSE(t.logical(0, "gyedm"));
    EXPECT_FALSE(t.logical(0, "gyesm"));
    EXPECT_TRUE(t.logical(0, "haromgy"));
}

// Values one above the upper bound are refused by edit: 21 for the two counts up to 20, 51 for
// "nyktg" and 32 for "nap". The amount "htft" has a maximum only in its caption: 33336 is one more
// than the 33.335 shown, and it is stored as typed.
TEST_F(EntryPagesTest, TheSpinnersHoldTheirBoundsAndTheAllowanceIsNotLimited) {
    month_employee();
    auto f = open_form();
    EXPECT_FALSE(f->edit("eltart", Decimal(21), ui_));
    EXPECT_TRUE(f->edit("eltart", Decimal(20), ui_));
    EXPECT_FALSE(f->edit("keltart", Decimal(21), ui_));
    EXPECT_FALSE(f->edit("nyktg", Decimal(51), ui_));
    EXPECT_FALSE(f->edit("nap", Decimal(32), ui_));
    EXPECT_TRUE(f->edit("htft", Decimal(33336), ui_));
    EXPECT_EQ(f->buffer("tkieg").num(0, "htft"), Decimal(33336));
    EXPECT_EQ(f->buffer("tkieg").num(0, "eltart"), Decimal(20));
    // A value out of bounds is refused through the return value alone, without a message to the
    // user.
    EXPECT_TRUE(ui_.log().empty());
    EXPECT_EQ(forms::text_of(f->value("htft_max")), "max 33.335 Ft/hó");
}

// Place rows carry the firm in "cazon". Only the "ABC" row may appear, and since "khelykod" has
// nothing but an "XYZ" row its list must be empty, not fall back to all rows.
TEST_F(EntryPagesTest, PlacesOfOtherFirmsAreNotOfferedAndOptionsStoreTheirNumber) {
    month_employee();
    add_row("fizhkod", {{"cazon", "ABC"}, {"kod", "01"}, {"megn", "Központ"}});
    add_row("fizhkod", {{"cazon", "XYZ"}, {"kod", "02"}, {"megn", "Másik"}});
    add_row("khelykod", {{"cazon", "XYZ"}, {"kod", "9"}, {"megn", "Másik"}});
    auto f = open_form();
    const auto fh = f->choices("fh");
    // The size is asserted, not just expected, because the next check indexes the list.
    ASSERT_EQ(fh.size(), 1u);
    EXPECT_EQ(fh[0].caption, "01 Központ");
    EXPECT_TRUE(f->choices("khely").empty());
    EXPECT_TRUE(f->edit("fh", std::string("01"), ui_));
    EXPECT_EQ(text::trim(f->buffer("ber").str(0, "fh")), "01");

    const auto nyug = f->choices("nyugtip");
    ASSERT_EQ(nyug.size(), 11u);
    EXPECT_EQ(nyug[8].caption, "Öregségi nyugdíjkorhatár fölött öregségi nyugdíjas");
    // Options are numbered from 1 and the list from 0, so entry 4 carries the text of number 5.
    // The source text separates its lines with "\r", and the tooltip needs "\n".
    EXPECT_EQ(nyug[4].tooltip, text::replace_all(core::nyugtip1(5), "\r", "\n"));
    // The choice is handed over as the text "9", entry 8 of the list, while the field stores the
    // number 9. Reading the box back gives text again, so the conversion has to work both ways.
    EXPECT_TRUE(f->edit("nyugtip", std::string("9"), ui_));
    EXPECT_EQ(f->buffer("tkieg").num(0, "nyugtip"), Decimal(9));
    EXPECT_EQ(forms::text_of(f->value("nyugtip")), "9");
    EXPECT_EQ(f->choices("ekhomax")[1].caption, "125Mft");
}

// ---------------------------------------------------------------- page 2

TEST_F(EntryPagesTest, ACounterChangedByHandStaysAndShowsTheWarning) {
    // "ber22" marks the month as filled in by hand. While it is 0, turning to the page computes
    // the counters from the schedule; once a counter is edited it becomes 1 and the page leaves
    // the counters as they are.
    month_employee();
    auto f = open_form();
    f->page_changed(EntryForm::Tavollet, ui_);
    EXPECT_FALSE(f->state("kezi").visible);
    forms::RowBuffer& ber = f->buffer("ber");
    // March 2017 has 23 weekdays, and the public holiday on Wednesday the 15th leaves 22.
    EXPECT_EQ(ber.num(0, "lednap"), Decimal(22)); // March 2017 as scheduled
    EXPECT_TRUE(f->edit("betegnap", Decimal(1), ui_));
    EXPECT_EQ(ber.num(0, "ber22"), Decimal(1));
    EXPECT_TRUE(f->state("kezi").visible);
    EXPECT_EQ(forms::text_of(f->value("kezi")), "FIGYELEM! Kézi kitöltés. Ellenörizze!");
    EXPECT_TRUE(f->edit("lednap", Decimal(5), ui_));
    // Turning to the page a second time is the real check: had the flag not been set, "lednap"
    // would go from 5 back to 22.
    f->page_changed(EntryForm::Tavollet, ui_);
    EXPECT_EQ(ber.num(0, "lednap"), Decimal(5));
    EXPECT_EQ(ber.num(0, "betegnap"), Decimal(1));
    EXPECT_FALSE(f->edit("betegnap", Decimal(367), ui_));

    // The daily hours and the standby hours leave the flag alone.
    ber.set(0, "ber22", Decimal(0));
    // The flag was put back to 0 directly in the buffer, so a 1 after these two edits could only
    // come from them.
    EXPECT_TRUE(f->edit("napiora", Decimal(7), ui_));
    EXPECT_TRUE(f->edit("alloora", Decimal(7), ui_));
    EXPECT_EQ(ber.num(0, "ber22"), Decimal(0));
}

// Follows one absence through its life. "c_belep" shows the list of codes and enters Entry mode,
// choosing a code stores a row and hides the list, and each date edit is written through to the
// table. Nothing here waits for OK.
TEST_F(EntryPagesTest, AnAbsenceIsEnteredCountedAndDeletedAtOnce) {
    const std::string e = month_employee();
    add_row("tvok", {{"kod", "SZ"}, {"megn", "Szabadság"}, {"berbe", 3}});
    auto f = open_form();
    f->page_changed(EntryForm::Tavollet, ui_);
    // With no row selected the button only reports it; the question before a deletion is not
    // reached.
    f->press("c_torol", ui_);
    EXPECT_EQ(ui_.messages(), std::vector<std::string>{"HIBA: Nincs kijelölve."});
    EXPECT_FALSE(f->state("tvok").visible);
    f->press("c_belep", ui_);
    EXPECT_TRUE(f->state("tvok").visible);
    EXPECT_EQ(f->mode(), EntryForm::Mode::Entry);
    f->grid_select("tvok", 0, ui_);
    EXPECT_FALSE(f->state("tvok").visible);
    ASSERT_EQ(f->grid_rows("tavol"), 1);
    EXPECT_EQ(count("tavol"), 1);
    EXPECT_TRUE(f->grid_edit("tavol", 0, "tol", Date(2017, 3, 6), ui_));
    EXPECT_TRUE(f->grid_edit("tavol", 0, "ig", Date(2017, 3, 10), ui_));
    // The index key is the month key followed by the absence code. The cursor reads the stored
    // row, not the grid, which proves that the dates were saved without OK.
    store::Cursor t = row("tavol", "azon", e + "201703SZ");
    // 6 to 10 March 2017 is Monday to Friday, so 5 days, and at the employee's 8 daily hours that
    // makes 40 hours.
    EXPECT_EQ(t.num("nap"), Decimal(5));
    EXPECT_EQ(t.num("ora"), Decimal(40));
    EXPECT_EQ(f->grid_value("tavol", 0, "nap"), Value(Decimal(5)));

    // Mégsem leaves it; Töröl asks with its name and deletes it at once.
    f->cancel();
    // The row was already in the table before cancel, so there is nothing left in a buffer to
    // throw away.
    EXPECT_EQ(count("tavol"), 1);
    f->page_changed(EntryForm::Tavollet, ui_);
    f->grid_select("tavol", 0, ui_);
    // Clearing removes the earlier "Nincs kijelölve" message, so the log holds just the question.
    // The answer must be queued before the press, because the question is asked during it.
    ui_.clear();
    ui_.answer(true);
    f->press("c_torol", ui_);
    ASSERT_EQ(ui_.log().size(), 1u);
    EXPECT_EQ(ui_.log()[0].title, "Szabadság");
    EXPECT_EQ(ui_.log()[0].text, "Törölhető?");
    EXPECT_EQ(count("tavol"), 0);
    EXPECT_EQ(f->grid_rows("tavol"), 0);
}

TEST_F(EntryPagesTest, TheYearlyListShowsEveryAbsenceOfTheYearOnce) {
    const std::string e = month_employee();
    add_row("tavol", {{"azon", e + "201703"},
                      {"kod", "SZ"},
                      {"megn", "Szabadság"},
                      {"tol", Date(2017, 3, 1)},
                      {"ig", Date(2017, 3, 3)},
                      {"nap", 3}});
    // An absence of the year before, which must not appear in the list for 2017.
    add_row("tavol", {{"azon", e + "201612"},
                      {"kod", "SZ"},
                      {"megn", "Szabadság"},
                      {"tol", Date(2016, 12, 1)},
                      {"ig", Date(2016, 12, 2)},
                      {"nap", 2}});
    auto f = open_form();
    // The choices are built on request. Asking twice shows that a second build does not append the
    // same absences again.
    for (int twice = 0; twice < 2; ++twice) {
        const auto c = f->choices("evtav");
        // Entry 0 is a heading, so one absence gives two entries and the first real one is at
        // index 1.
        ASSERT_EQ(c.size(), 2u);
        EXPECT_EQ(c[0].caption, "Éves távollétek");
        EXPECT_EQ(c[1].caption, "2017.03.01-2017.03.03 Szabadság (3)");
    }
    EXPECT_EQ(forms::text_of(f->value("evtav")), "");
    // Picking an entry is accepted but adds and removes no absence: both rows are still there.
    EXPECT_TRUE(f->edit("evtav", f->choices("evtav")[1].value, ui_));
    EXPECT_EQ(count("tavol"), 2);
}

// The two employee records count as one person because they have the same "adosz", so their
// absences land on one map. "SZ" covers 1 to 3 March and "BE" 3 to 4 March, which makes the 3rd
// the only day claimed twice.
TEST_F(EntryPagesTest, TheDayMapMarksOverlapsOfOnePersonsRecords) {
    const std::string e1 = month_employee("000000000001", "Kiss Anna");
    const std::string e2 = add_employee("000000000002", "Kiss Anna");
    set_employee(e1, "adosz", std::string("8123456789"));
    set_employee(e2, "adosz", std::string("8123456789"));
    add_row("tavol", {{"azon", e1 + "201703"},
                      {"kod", "SZ"},
                      {"tol", Date(2017, 3, 1)},
                      {"ig", Date(2017, 3, 3)}});
    add_row("tavol", {{"azon", e2 + "201703"},
                      {"kod", "BE"},
                      {"tol", Date(2017, 3, 3)},
                      {"ig", Date(2017, 3, 4)}});
    auto f = open_form();
    f->page_changed(EntryForm::Tavollet, ui_);
    // The caption before the first press ends in a space and the one after "rogzit" does not. The
    // comparison is exact, so both are written out.
    EXPECT_EQ(f->day_map_caption(), "Éves távollétek ");
    f->press("evtavg", ui_);
    // The overlap is reported, but the map is still built and shown, with "!!!" in the doubtful
    // cell so that the user can find it.
    EXPECT_EQ(ui_.messages(), std::vector<std::string>{"HIBA: Hibás távollét(ek),átfedés!"});
    EXPECT_TRUE(f->day_map_shown());
    EXPECT_FALSE(f->state("tavol").visible);
    EXPECT_TRUE(f->state("tapev").visible);
    EXPECT_EQ(f->day_map_caption(), "Rögzités");
    // One row for each month of the year, so row 2 is March, and the columns "n01", "n02" and on
    // are its days.
    ASSERT_EQ(f->grid_rows("tapev"), 12);
    EXPECT_EQ(f->grid_value("tapev", 2, "evho"), Value(std::string("2017.03")));
    EXPECT_EQ(f->grid_value("tapev", 2, "n01"), Value(std::string("SZ")));
    EXPECT_EQ(f->grid_value("tapev", 2, "n03"), Value(std::string("!!!")));
    EXPECT_EQ(f->grid_value("tapev", 2, "n04"), Value(std::string("BE")));
    EXPECT_EQ(f->grid_style("tapev", 2, "n01").background, "#00ffff");
    // 5 March is free of absences, so its background stays white. The background follows the
    // content of the cell and the foreground follows the calendar.
    EXPECT_EQ(f->grid_style("tapev", 2, "n05").background, "#ffffff");
    EXPECT_EQ(f->grid_style("tapev", 2, "n04").foreground, "#ff0000"); // a Saturday
    EXPECT_EQ(count("tapev"), 12);

    // The two buttons take turns: "rogzit" is visible while the map is shown and "evtavg" while it
    // is not.
    EXPECT_TRUE(f->state("rogzit").visible);
    EXPECT_FALSE(f->state("evtavg").visible);
    f->press("rogzit", ui_);
    EXPECT_FALSE(f->day_map_shown());
    EXPECT_EQ(f->day_map_caption(), "Éves távollétek");
    EXPECT_TRUE(f->state("evtavg").visible);

    // Reading the month again hides the map; the caption stays.
    f->press("evtavg", ui_);
    // The caption and the map are separate state. read_month resets only the map, so "rogzit" is
    // pressed afterwards with the map already hidden, and that must restore the caption without
    // showing the map.
    f->read_month(ui_);
    EXPECT_FALSE(f->day_map_shown());
    EXPECT_EQ(f->day_map_caption(), "Rögzités");
    f->press("rogzit", ui_);
    EXPECT_FALSE(f->day_map_shown());
    EXPECT_EQ(f->day_map_caption(), "Éves távollétek");

    // A social-insurance payment place keeps the code written last; the rows are reused.
    set_firm("tbkif", true);
    ui_.clear();
    // With "tbkif" set the same overlap gives no message, and the "BE" of the second record
    // replaces the "SZ" on the 3rd. The table still has 12 rows, so building the map again does
    // not add another year.
    f->press("evtavg", ui_);
    EXPECT_TRUE(ui_.log().empty());
    EXPECT_EQ(f->grid_value("tapev", 2, "n03"), Value(std::string("BE")));
    EXPECT_EQ(count("tapev"), 12);
}

// February 2017 has 28 days, so 29 to 31 name no day. They must get plain black instead of failing
// or being taken for a weekend.
TEST_F(EntryPagesTest, TheDayColoursFollowTheCellAndTheCalendar) {
    for (int d : {29, 30, 31})
        EXPECT_EQ(fcolor1("201702", d), "#000000") << d;
    EXPECT_EQ(fcolor1("201702", 25), "#ff0000"); // Saturday
    EXPECT_EQ(fcolor1("201702", 26), "#ff0000"); // Sunday
    EXPECT_EQ(fcolor1("201702", 27), "#000000");
    EXPECT_EQ(bcolor1(""), "#ffffff");
    EXPECT_EQ(bcolor1("SZ"), "#00ffff");
}

// The press runs through the dialog runner of open_form, which is where both the form name and the
// employee's name are picked up.
TEST_F(EntryPagesTest, TheScheduleButtonOpensTheScheduleViewByName) {
    month_employee();
    auto f = open_form();
    f->press("munkarend", ui_);
    EXPECT_EQ(shown_, std::vector<std::string>{WorkScheduleDialog::k_form});
    EXPECT_EQ(forms::text_of(schedule_), "Kiss Anna");
}

// ---------------------------------------------------------------- page 3

class ItemsPageTest : public EntryPagesTest {
protected:
    void SetUp() override {
        // Must come first: matrix_flag below goes to records by number, and codes 1 to 6 need
        // records 1 to 6.
        matrix_rows(6);
        pay_item(1, "Prémium");
        pay_item(2, "Megbízási díj");
        matrix_flag(2, "atolig");
        matrix_flag(2, "amikor");
        pay_item(3, "Végkielégítés");
        // Item 3 has the severance flag as well as the period flag, so the tests can tell which of
        // the two wins.
        matrix_flag(3, "aalveg");
        matrix_flag(3, "atolig");
        // Items 4 to 6 share the group 1 and differ only in "tj_max", which decides whether a unit
        // is asked for and under which caption.
        pay_item(4, "Étkezés", 1, 1);
        pay_item(5, "Bérlet", 1, 2);
        pay_item(6, "Egyéb juttatás", 1, 3);
        e_ = month_employee();
    }
    // Chooses the item from the list and types its amount.
    void add_item(EntryForm& f, int code, int ft) {
        // Choosing the item opens the amount box, and leaving that box with an amount is what
        // creates or changes the row. The order cannot be turned round.
        f.grid_select("berkodok", code_row(f, "berkodok", std::to_string(code)), ui_);
        EXPECT_TRUE(f.state("jft").visible);
        EXPECT_TRUE(f.edit("jft", Decimal(ft), ui_));
    }
    std::string e_;
};

TEST_F(ItemsPageTest, AnAmountForAnItemOfTheMonthReplacesItsAmount) {
    auto f = open_form();
    f->page_changed(EntryForm::Jogcimek, ui_);
    add_item(*f, 1, 1000);
    add_item(*f, 1, 2500);
    forms::RowBuffer& p = f->buffer("potlek");
    // The second amount replaces the first, so there is one row with 2500, neither two rows nor a
    // sum of 3500.
    ASSERT_EQ(p.size(), 1);
    EXPECT_EQ(p.num(0, "ft"), Decimal(2500));
    EXPECT_TRUE(ui_.log().empty());
    EXPECT_TRUE(shown_.empty());
    EXPECT_EQ(f->grid_style("potlek", 0, "kod").background, "#ffff00");
    // An amount of 0, also the 0 the box showed and was left with, changes nothing.
    EXPECT_TRUE(f->layout().find_box("jft")->hand_over_always);
    f->grid_select("berkodok", code_row(*f, "berkodok", "2"), ui_);
    // Item 2 has no row yet, so the size staying at 1 shows that 0 creates none. The amount box
    // closes all the same.
    EXPECT_TRUE(f->edit("jft", Decimal(0), ui_));
    EXPECT_EQ(p.size(), 1);
    EXPECT_FALSE(f->state("jft").visible);
}

// The flags of an item decide what happens after its amount: "atolig" fills the period, "amikor"
// the due date, "tj_max" may ask for a unit, and "aalveg" opens a dialog. No date is typed here;
// they are taken from the month.
TEST_F(ItemsPageTest, NewItemsTakeTheirPeriodUnitOrSeveranceDialog) {
    auto f = open_form();
    f->page_changed(EntryForm::Jogcimek, ui_);
    forms::RowBuffer& p = f->buffer("potlek");
    add_item(*f, 2, 1000);
    // Rows are looked up by code because their place in the buffer is not part of what is tested.
    // The result is dereferenced unchecked, so the row must exist.
    int i = *p.find(
        [](const forms::RowBuffer& b, int r) { return text::trim(b.str(r, "kod")) == "2"; });
    EXPECT_EQ(p.date(i, "tol"), Date(2017, 3, 1));
    EXPECT_EQ(p.date(i, "ig"), Date(2017, 3, 31));
    EXPECT_EQ(p.date(i, "mikor"), Date(2017, 3, 31));
    EXPECT_FALSE(f->state("egyseg").visible);

    struct Case {
        int code;
        bool shown;
        const char* caption;
        int unit;
    };
    // "tj_max" 1 asks for persons and 2 for months, both starting from 1. With 3 the unit box
    // stays hidden and the row keeps a unit of 0.
    for (const Case c : {Case{4, true, "Jogosult fő:", 1}, Case{5, true, "Jogosultsági hó:", 1},
                         Case{6, false, "", 0}}) {
        add_item(*f, c.code, 500);
        EXPECT_EQ(f->state("egyseg").visible, c.shown) << c.code;
        if (c.shown) {
            EXPECT_TRUE(f->layout().find_box("egyseg")->hand_over_always);
            EXPECT_EQ(forms::text_of(f->value("jegyseg_l")), c.caption);
            EXPECT_EQ(f->focus(), "egyseg");
            EXPECT_EQ(f->value("egyseg"), Value(Decimal(c.unit)));
            // Leaves the box with the 1 it offered, the usual case. It has to count as an answer:
            // the box closes and the unit is stored.
            EXPECT_TRUE(f->edit("egyseg", Decimal(c.unit), ui_));
            EXPECT_FALSE(f->state("egyseg").visible);
        }
        i = *p.find([&](const forms::RowBuffer& b, int r) {
            return text::trim(b.str(r, "kod")) == std::to_string(c.code);
        });
        EXPECT_EQ(p.num(i, "egyseg"), Decimal(c.unit)) << c.code;
    }

    // A severance item opens its months' dialog and takes no dates.
    add_item(*f, 3, 90000);
    // The list holds this one name, which also proves that items 2, 4, 5 and 6 opened no dialog.
    EXPECT_EQ(shown_, std::vector<std::string>{SeveranceMonthsDialog::k_form});
    i = *p.find(
        [](const forms::RowBuffer& b, int r) { return text::trim(b.str(r, "kod")) == "3"; });
    // Item 3 has "atolig" too, but "aalveg" comes before it, so the period stays empty while the
    // amount is kept.
    EXPECT_TRUE(p.date(i, "tol").empty());
    EXPECT_TRUE(p.date(i, "ig").empty());
    EXPECT_EQ(p.num(i, "ft"), Decimal(90000));
}

TEST_F(ItemsPageTest, ATypedCodeMustExist) {
    auto f = open_form();
    f->page_changed(EntryForm::Jogcimek, ui_);
    EXPECT_FALSE(f->state("jkod").visible);
    f->press("c_belep", ui_);
    EXPECT_TRUE(f->state("jkod").visible);
    EXPECT_TRUE(f->layout().find_box("jkod")->blank_on_entry);
    // 0 is no code at all and 99 lies beyond the six items. Both get the same message, and the
    // amount box stays shut, so no amount can be typed without an item.
    for (int code : {0, 99}) {
        ui_.clear();
        EXPECT_FALSE(f->edit("jkod", Decimal(code), ui_));
        EXPECT_EQ(ui_.messages(), std::vector<std::string>{"HIBA: Nincs ilyen pótlék."});
        EXPECT_FALSE(f->state("jft").visible);
    }
    // A known code leads to the same amount box as a choice from the list, and from there on the
    // row is made in the same way.
    EXPECT_TRUE(f->edit("jkod", Decimal(1), ui_));
    EXPECT_TRUE(f->state("jft").visible);
    EXPECT_EQ(forms::text_of(f->value("jmegn")), "Prémium");
    EXPECT_TRUE(f->edit("jft", Decimal(700), ui_));
    EXPECT_EQ(f->buffer("potlek").size(), 1);
}

// The severance months live in "havi", apart from the item in "potlek". Deleting the item must
// zero them as well, and cancel must bring back both buffers together.
TEST_F(ItemsPageTest, DeletingASeveranceItemClearsTheMonthsUntilMegsem) {
    add_row("potlek",
            {{"azon", e_ + "201703"}, {"kod", "  3"}, {"megn", "Végkielégítés"}, {"ft", 90000}});
    {
        // The cursor lives in its own block, so it is gone before the form opens and reads the
        // month.
        store::Cursor h = row("havi", "azon", e_ + "201703");
        h.replace("vegho", 3);
        h.replace("kovho", 2);
    }
    auto f = open_form();
    f->page_changed(EntryForm::Jogcimek, ui_);
    f->grid_select("potlek", 0, ui_);
    ui_.clear();
    ui_.answer(true);
    f->press("c_torol", ui_);
    ASSERT_EQ(ui_.log().size(), 1u);
    EXPECT_EQ(ui_.log()[0].title, "Végkielégítés");
    EXPECT_EQ(ui_.log()[0].text, "Törölhető?");
    // A stored row is only marked, and stays visible in red until the page is saved or cancelled.
    // That mark is what cancel takes back.
    EXPECT_TRUE(f->buffer("potlek").row(0).deleted);
    EXPECT_EQ(f->grid_style("potlek", 0, "kod").background, "#ff0000");
    EXPECT_EQ(f->buffer("havi").num(0, "vegho"), Decimal(0));
    EXPECT_EQ(f->buffer("havi").num(0, "kovho"), Decimal(0));
    f->cancel();
    EXPECT_FALSE(f->buffer("potlek").row(0).deleted);
    EXPECT_EQ(f->buffer("havi").num(0, "vegho"), Decimal(3));
    EXPECT_EQ(f->buffer("havi").num(0, "kovho"), Decimal(2));

    // A row never stored goes without the question.
    add_item(*f, 1, 100);
    ui_.clear();
    f->press("c_torol", ui_);
    EXPECT_TRUE(ui_.log().empty());
    // The new row is removed from the buffer outright, not marked, so only the stored severance
    // item is left.
    EXPECT_EQ(f->buffer("potlek").size(), 1);
}

// ---------------------------------------------------------------- page 4

class DeductionsPageTest : public EntryPagesTest {
protected:
    void SetUp() override {
        // Deduction codes are right-aligned in two characters, so 5 is stored as " 5" and has to
        // be passed to levonup1 in that form.
        add_row("levkod", {{"kod", " 5"}, {"megn", "Tartozás"}});
        add_row("levkod", {{"kod", "12"}, {"megn", "Letiltás"}});
        add_row("levkod", {{"kod", "99"}, {"megn", "Bankszámlára"}});
        e_ = month_employee();
    }
    // Gives the numbers of the deductions not marked as deleted, in rising order, so that the
    // tests do not depend on the order of the rows in the buffer.
    std::vector<int> levkods(EntryForm& f) {
        std::vector<int> out;
        forms::RowBuffer& b = f.buffer("levonas");
        for (int i = 0; i < b.size(); ++i)
            if (!b.row(i).deleted) out.push_back(static_cast<int>(b.num(i, "levkod").to_int()));
        std::sort(out.begin(), out.end());
        return out;
    }
    std::string e_;
};

TEST_F(DeductionsPageTest, TheCodeBoxShowsTheCodeOfTheStoredRow) {
    // A deduction number is its code times ten plus a running digit: 51 is the first row of code
    // 5. The box must show the 5, not the 51.
    add_row("levonas", {{"azon", e_ + "201703"}, {"kod", " 5"}, {"levkod", 51}, {"levmer", 100}});
    auto f = open_form();
    f->page_changed(EntryForm::Levonas, ui_);
    EXPECT_EQ(f->value("lkod"), Value(Decimal(5)));
    // A new row's code box starts empty of any code.
    f->press("c_belep", ui_);
    EXPECT_EQ(f->value("lkod"), Value(Decimal(0)));
}

// Each new row takes the next running digit of its own code, so a second 12 gives 122 while the
// first 5 still gives 51. The digit has one place, which limits a code to nine rows.
TEST_F(DeductionsPageTest, NewRowsAreNumberedByTheirCode) {
    auto f = open_form();
    f->page_changed(EntryForm::Levonas, ui_);
    f->grid_select("levkodok", code_row(*f, "levkodok", "12"), ui_);
    EXPECT_EQ(f->mode(), EntryForm::Mode::Entry);
    EXPECT_FALSE(f->state("levkodok").enabled);
    // The code came from the list, so its box is not needed and the focus goes straight to the
    // amount.
    EXPECT_FALSE(f->state("lkod").visible);
    EXPECT_EQ(f->focus(), "levmer");
    f->levonup1("12", ui_);
    f->levonup1(" 5", ui_);
    EXPECT_EQ(levkods(*f), (std::vector<int>{51, 121, 122}));
    EXPECT_EQ(forms::text_of(f->value("lmegn")), "Tartozás");
    // Two rows of code 12 exist, so the calls for 3 to 9 give 123 to 129. The tenth finds no free
    // digit and adds nothing, without a message.
    for (int n = 3; n <= 10; ++n)
        f->levonup1("12", ui_);
    EXPECT_EQ(levkods(*f).size(), 10u); // 51 and 121 .. 129
    EXPECT_EQ(levkods(*f).back(), 129);
    EXPECT_TRUE(ui_.log().empty());

    // By number: the box must name a known code.
    f->buffer("levonas").drop();
    f->browse();
    f->press("c_belep", ui_);
    EXPECT_TRUE(f->state("lkod").visible);
    EXPECT_FALSE(f->state("lkod").read_only);
    EXPECT_FALSE(f->edit("lkod", Decimal(77), ui_));
    EXPECT_EQ(ui_.messages(), std::vector<std::string>{"HIBA: Nincs ilyen levonás kód."});
    EXPECT_TRUE(f->edit("lkod", Decimal(5), ui_));
    // The buffer was emptied before, so numbering starts again and code 5 gives 51, not 52.
    EXPECT_EQ(f->value("levkod"), Value(Decimal(51)));
}

// Numbers of a code must stay without gaps. Deleting 122 of 121, 122 and 123 turns 123 into 122
// when OK is pressed. The amounts 1000, 2000 and 3000, and 100, 200 and 300 in the breakdown, show
// which row ended up under which number.
TEST_F(DeductionsPageTest, ADeletionOnOkRenumbersTheCodesRows) {
    for (int n = 1; n <= 3; ++n) {
        add_row(
            "levonas",
            {{"azon", e_ + "201703"}, {"kod", "12"}, {"levkod", 120 + n}, {"levmer", 1000 * n}});
        add_row("levbont",
                {{"azon", e_ + "201703"}, {"levkod", 120 + n}, {"sor", 1}, {"terv", 100 * n}});
    }
    auto f = open_form();
    f->page_changed(EntryForm::Levonas, ui_);
    // The displayed deduction is set off by its background. It is the first row until another one
    // is selected.
    EXPECT_EQ(f->grid_style("levonas", 0, "levkod").background, "#eeefc9");
    EXPECT_EQ(f->grid_style("levonas", 1, "levkod").background, "#ffffff");
    f->grid_select("levonas", 1, ui_);
    ui_.answer(true);
    f->press("c_torol", ui_);
    EXPECT_EQ(ui_.log()[0].title, "122");
    // While the deletion waits for OK, moving on and adding a row are both blocked.
    EXPECT_FALSE(f->state("kovlev").enabled);
    EXPECT_FALSE(f->state("c_belep").enabled);
    EXPECT_TRUE(f->deduction_page_ok(ui_));
    EXPECT_EQ(f->mode(), EntryForm::Mode::Browse);
    store::Cursor c = db_->cursor("levonas");
    // The order by "azon" gives the rows by number, so this list needs no sorting. The cursor on
    // "levbont" sets no order, which is why its pairs are sorted before they are compared.
    c.set_order("azon");
    std::vector<std::pair<int, int>> stored;
    for (c.go_top(); !c.eof(); c.skip())
        stored.push_back({static_cast<int>(c.num("levkod").to_int()),
                          static_cast<int>(c.num("levmer").to_int())});
    EXPECT_EQ(stored, (std::vector<std::pair<int, int>>{{121, 1000}, {122, 3000}}));
    // The breakdown rows go with their deduction.
    store::Cursor parts = db_->cursor("levbont");
    std::vector<std::pair<int, int>> moved;
    for (parts.go_top(); !parts.eof(); parts.skip())
        moved.push_back({static_cast<int>(parts.num("levkod").to_int()),
                         static_cast<int>(parts.num("terv").to_int())});
    std::sort(moved.begin(), moved.end());
    EXPECT_EQ(moved, (std::vector<std::pair<int, int>>{{121, 100}, {122, 300}}));
    f->levonup1("12", ui_);
    // With 121 and 122 left, the next free number is 123 again.
    EXPECT_EQ(levkods(*f), (std::vector<int>{121, 122, 123}));
}

TEST_F(DeductionsPageTest, TheWholeNetTransferNeedsAnAccountAndNoAmount) {
    auto f = open_form();
    f->page_changed(EntryForm::Levonas, ui_);
    // The employee has no bank account yet, so there is nowhere to send the net pay. The row is
    // left out silently.
    f->levonup1("99", ui_);
    EXPECT_TRUE(levkods(*f).empty());
    EXPECT_TRUE(ui_.log().empty());

    set_employee(e_, "bank", std::string("11773016-00000000"));
    // The form is opened anew after the employee was changed. The new form is complete before the
    // assignment destroys the old one, so two exist for a moment.
    f = open_form();
    f->page_changed(EntryForm::Levonas, ui_);
    f->levonup1("99", ui_);
    ASSERT_EQ(levkods(*f), std::vector<int>{991});
    // The account is copied from the employee into the deduction row.
    EXPECT_EQ(text::trim(f->buffer("levonas").str(0, "levbank")), "11773016-00000000");
    // The box accepts the amount by itself; that it does not go with a whole transfer is checked
    // only on OK. Setting it back to 0 is enough to let the page through.
    EXPECT_TRUE(f->edit("levmer", Decimal(100), ui_));
    EXPECT_FALSE(f->deduction_page_ok(ui_));
    EXPECT_EQ(ui_.messages(), std::vector<std::string>{
                                  "HIBA: Teljes összegű levonásnál\nFt,vagy % nem adható meg"});
    EXPECT_TRUE(f->edit("levmer", Decimal(0), ui_));
    EXPECT_TRUE(f->deduction_page_ok(ui_));
    EXPECT_EQ(count("levonas"), 1);

    ui_.clear();
    // 992 would be a free number, but the whole net can be sent only once, so a second row is
    // refused with a message.
    f->levonup1("99", ui_);
    EXPECT_EQ(ui_.messages(), std::vector<std::string>{"HIBA: Már van teljes összegű levonása."});
    EXPECT_EQ(levkods(*f), std::vector<int>{991});
}

// OK checks the displayed row: with neither amount nor percentage it is refused, and so it is with
// both. A refusal stores nothing and stays in Entry mode, so the user can correct the row.
TEST_F(DeductionsPageTest, OkWantsAnAmountOrAPercentageButNotBoth) {
    auto f = open_form();
    f->page_changed(EntryForm::Levonas, ui_);
    f->grid_select("levkodok", code_row(*f, "levkodok", "12"), ui_);
    EXPECT_FALSE(f->deduction_page_ok(ui_));
    EXPECT_EQ(ui_.last_text(), "Összeg,vagy % kitöltése kötelező");
    EXPECT_TRUE(f->edit("levmer", Decimal(5000), ui_));
    EXPECT_TRUE(f->edit("levsz", Decimal(10), ui_));
    // A percentage above 100 is refused by the box, so the 10 stands and the next OK fails because
    // both figures are filled in.
    EXPECT_FALSE(f->edit("levsz", Decimal(101), ui_));
    EXPECT_FALSE(f->deduction_page_ok(ui_));
    EXPECT_EQ(ui_.last_text(), "Vagy összeg,vagy % adható meg");
    EXPECT_EQ(count("levonas"), 0);
    EXPECT_EQ(f->mode(), EntryForm::Mode::Entry);

    // Mégsem of the page drops the row never stored; an amount alone is stored.
    f->drop_displayed_deduction();
    EXPECT_TRUE(levkods(*f).empty());
    EXPECT_EQ(f->mode(), EntryForm::Mode::Browse);
    f->grid_select("levkodok", code_row(*f, "levkodok", "12"), ui_);
    f->edit("levmer", Decimal(5000), ui_);
    EXPECT_TRUE(f->deduction_page_ok(ui_));
    EXPECT_EQ(count("levonas"), 1);

    // "Belép" with the code box left at 0; Mégsem brings the displayed row back as stored.
    f->press("c_belep", ui_);
    EXPECT_TRUE(f->edit("lkod", Decimal(0), ui_));
    f->edit("levmer", Decimal(7000), ui_);
    ui_.clear();
    // With the code at 0 no deduction number can be formed, so OK stops there and puts the focus
    // on the code box.
    EXPECT_FALSE(f->deduction_page_ok(ui_));
    EXPECT_EQ(ui_.messages(), std::vector<std::string>{"HIBA!: A kód kitöltése alapfeltétel."});
    EXPECT_EQ(f->focus(), "lkod");
    f->drop_displayed_deduction();
    // The 7000 typed without a code is gone, and the first row has its stored 5000 with no change
    // waiting to be saved.
    EXPECT_EQ(f->buffer("levonas").num(0, "levmer"), Decimal(5000));
    EXPECT_FALSE(f->buffer("levonas").has_pending());
}

TEST_F(DeductionsPageTest, TheAccountIsOnlyReported) {
    add_row("levonas", {{"azon", e_ + "201703"}, {"kod", "12"}, {"levkod", 121}});
    auto f = open_form();
    f->page_changed(EntryForm::Levonas, ui_);
    struct Case {
        const char* account;
        bool ok;
    };
    // An account has two or three groups of eight digits, with or without hyphens, or is empty; a
    // last group of four is wrong. With the usual weights 9, 7, 3, 1 the digits of 11773016 add up
    // to 80, a multiple of ten, while 11773017 gives 81 and fails.
    for (const Case c : {Case{"11773016-00000000", true}, Case{"1177301600000000", true},
                         Case{"11773016-00000000-00000000", true}, Case{"", true},
                         Case{"11773016-00000000-0000", false}, Case{"11773017-00000000", false}}) {
        ui_.clear();
        if (!c.ok) ui_.answer(false);
        // The edit succeeds for a wrong account too, and the value is stored as typed even though
        // the queued answer is false.
        EXPECT_TRUE(f->edit("levbank", std::string(c.account), ui_));
        EXPECT_EQ(ui_.log().size(), c.ok ? 0u : 1u) << c.account;
        if (!c.ok) {
            EXPECT_EQ(ui_.log()[0].title, "HIBA");
            EXPECT_EQ(ui_.log()[0].text, std::string(c.account) + "\nHibás bankszámla.\n");
        }
        EXPECT_EQ(text::trim(f->buffer("levonas").str(0, "levbank")), c.account);
    }
}

TEST_F(DeductionsPageTest, TheNextAndPreviousButtonsStopAtTheEnds) {
    for (int n = 1; n <= 2; ++n)
        add_row("levonas", {{"azon", e_ + "201703"}, {"kod", "12"}, {"levkod", 120 + n}});
    auto f = open_form();
    f->page_changed(EntryForm::Levonas, ui_);
    EXPECT_EQ(f->displayed_deduction(), 0);
    // On the first row the previous button does nothing; it neither wraps round to the last row
    // nor leaves the range.
    f->press("elolev", ui_);
    EXPECT_EQ(f->displayed_deduction(), 0);
    f->press("kovlev", ui_);
    // There are two rows, so the first press reached index 1 and this one has nowhere to go.
    f->press("kovlev", ui_);
    EXPECT_EQ(f->displayed_deduction(), 1);
    EXPECT_EQ(f->grid_style("levonas", 1, "levkod").background, "#eeefc9");
    EXPECT_EQ(f->value("levkod"), Value(Decimal(122)));
    EXPECT_EQ(f->choices("levmod").size(), 3u);
}

} // namespace
} // namespace dax::payroll
