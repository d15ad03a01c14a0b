/*
 * Takes the payroll entry form from opening through a new month to saving or dropping it. The
 * tests store rows, open the form and drive it as a view would, with presses, edits, page changes
 * and grid clicks. Pressing c_belep builds the month's records in row buffers and c_ok writes them
 * to the tables, so checks on buffers see unsaved work, while count() and cursors see what is
 * stored. Answers must be queued in ui_ before the step that asks for them.
 */
#include "payroll/entry_form.h"

#include <gtest/gtest.h>

#include "forms/values.h"
#include "payroll/averages.h"
#include "payroll/carry_over.h"
#include "payroll_fixture.h"

namespace dax::payroll {
namespace {

using forms::Value;
namespace store = platform::store;

class EntryFormTest : public testing::PayrollData {
protected:
    // Returns the form even when opening was refused, so a test that expects a refusal passes
    // false and then reads the messages. The runner looks at dialog_ when a dialog comes up, not
    // when the form is built; with none set, the dialog ends untouched.
    std::unique_ptr<EntryForm> open_form(bool expect_open = true) {
        auto f = std::make_unique<EntryForm>(app_);
        f->set_dialog_runner([this](forms::FormModel& d, platform::prompt::Ui& ui) {
            if (dialog_) dialog_(d, ui);
        });
        const bool opened = f->open(ui_);
        EXPECT_EQ(opened, expect_open);
        return f;
    }
    std::function<void(forms::FormModel&, platform::prompt::Ui&)> dialog_;
};

// ---------------------------------------------------------------- start

TEST_F(EntryFormTest, TheLayoutNeedsNoOpenTables) {
    // The form is built but not opened on purpose: its layout has to be available before any table
    // is.
    EntryForm f(app_);
    const forms::Form l = f.layout();
    EXPECT_EQ(l.name, "rog");
    EXPECT_EQ(l.rights(), "ROG");
    EXPECT_EQ(l.caption, "Adatok rögzitése,számfejtés");
    ASSERT_EQ(l.pages.size(), 5u);
    EXPECT_EQ(l.pages[4].items[0].grid.columns[1].heading, "2016.07");
    EXPECT_EQ(l.pages[4].items[0].grid.columns[17].heading, "2017.11");
}

TEST_F(EntryFormTest, WithoutAContextRowTheFormSaysSoInItsOwnWords) {
    store::Cursor h = db_->cursor("hvez");
    h.go_top();
    // The context row now names another machine, so none is left for this workplace.
    h.replace("gep", "MASIK");
    open_form(false);
    EXPECT_EQ(ui_.messages(),
              std::vector<std::string>{"HIBA: Nincs kiválasztott cég erre a munkahelyre"});
}

TEST_F(EntryFormTest, AMidMonthDateAsksAndDeclinedClosesTheForm) {
    set_today(Date(2017, 3, 15));
    ui_.answer(false);
    open_form(false);
    // Two entries: the question about the mid-month run, then the advice that follows the no.
    ASSERT_EQ(ui_.log().size(), 2u);
    EXPECT_EQ(ui_.log()[0].title, "FIGYELEM!");
    EXPECT_EQ(ui_.log()[0].text,
              "A tárgyidőszak dátuma=2017.03.15\nA hónap utolsó napja=2017.03.31\n"
              "Ön hóközi számfejtést kezdeményezett?");
    EXPECT_EQ(ui_.last_title(), "FONTOS!");
    EXPECT_EQ(ui_.last_text(), "Állitsa a dátumot a hónap utolsó napjára!");
}

TEST_F(EntryFormTest, MidMonthWithoutTheDeductionCodeAsksForItThenCloses) {
    set_today(Date(2017, 3, 15));
    set_constant("hokozi", std::string(""));
    add_row("levkod", {{"kod", "95"}, {"megn", "Hóközi"}});
    int dialogs = 0;
    // Looks at the dialog but picks no code, so hokozi is still blank when the form checks it
    // again and gives up.
    dialog_ = [&](forms::FormModel& d, platform::prompt::Ui&) {
        EXPECT_EQ(d.layout().name, "rog2");
        ++dialogs;
    };
    ui_.answer(true);
    open_form(false);
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(ui_.last_title(), "KÖZLEMÉNY");
    EXPECT_EQ(ui_.last_text(), "Nem adta meg a hóközi levonás kódját az előző ablakban.\n"
                               "Megteheti a beállitások,adózási alapadatok menüpontban,\n"
                               "vagy a program újrainditásával ugyanitt.");

    // A code chosen in the dialog is written at once and the form opens in mid-month mode.
    ui_.clear();
    dialog_ = [&](forms::FormModel& d, platform::prompt::Ui& ui) {
        EXPECT_TRUE(d.edit("hokozi", std::string("95"), ui));
        d.press("ok", ui);
        EXPECT_TRUE(d.close_requested());
    };
    // The mid-month question comes at each opening, so the second attempt needs a yes of its own.
    ui_.answer(true);
    auto f = open_form(true);
    EXPECT_TRUE(f->mid_month());
    EXPECT_EQ(f->layout().caption, "Adatok rögzitése HÓKÖZI számfejtés");
    // Read through a separate cursor: the code is already in the table although nothing was saved
    // on the entry form.
    store::Cursor k = db_->cursor("kkonst");
    k.go_top();
    EXPECT_EQ(text::trim(k.str("hokozi")), "95");
}

// ---------------------------------------------------------------- month lock and rehab

TEST_F(EntryFormTest, TheClosedMonthDisablesThePagesAtEachReturnToPageOne) {
    add_employee("000000000001", "Kiss Anna");
    struct Case {
        const char* ndat;
        const char* evho;
        bool locked;
    };
    // A month equal to the closed one is locked, the month after it is open, and a blank ndat
    // locks nothing.
    for (const Case& c : {Case{"201703", "201703", true}, Case{"201703", "201704", false},
                          Case{"", "201703", false}}) {
        set_firm("ndat", std::string(c.ndat));
        // The date stays 31 March in all cases; only the month string changes, and the lock
        // follows that string.
        set_today(Date(2017, 3, 31), c.evho);
        ui_.clear();
        auto f = open_form();
        SCOPED_TRACE(std::string(c.ndat) + " " + c.evho);
        EXPECT_EQ(f->frame_disabled(), c.locked);
        EXPECT_EQ(f->state("besber1").enabled, !c.locked);
        if (!c.locked) {
            EXPECT_TRUE(ui_.messages().empty());
            continue;
        }
        EXPECT_EQ(ui_.messages(),
                  std::vector<std::string>{"TEVÉKENYSÉG LETILTVA: Havi zárás:2017.03"});
        f->page_changed(EntryForm::TavollertiDij, ui_);
        f->page_changed(EntryForm::Alapadatok, ui_);
        // One message came at opening and one at the return to the first page; leaving that page
        // adds none.
        EXPECT_EQ(ui_.messages().size(), 2u);
    }
}

TEST_F(EntryFormTest, RehabHeadcountShowsFromTwentyFivePayRecords) {
    add_employee("000000000001", "Kiss Anna");
    set_constant("rehab", true);
    for (int n : {24, 25, 26}) {
        store::Transaction tx(*db_);
        db_->exec("DELETE FROM ber");
        for (int i = 0; i < n; ++i)
            add_row("ber", {{"azon", key(text::pad_left(std::to_string(i + 100), 12)) + "201703"},
                            {"alkmin", "20"}});
        // A row with another alkmin is not counted: with n = 24 there are 25 rows in the table,
        // yet the result is still 0.
        add_row("ber", {{"azon", key("000000000999") + "201703"}, {"alkmin", "21"}});
        tx.commit();
        auto f = open_form();
        // 0 is below the limit, 1 exactly on it and 2 above it. The form keeps 1 and 2 apart
        // although both show the same text.
        EXPECT_EQ(f->rehab(), n == 24 ? 0 : n == 25 ? 1 : 2) << n;
        EXPECT_EQ(forms::text_of(f->value("rehab")), n == 24 ? "" : "Rehab!");
    }
    set_constant("rehab", false);
    // The last round left 26 countable rows behind, so this 0 comes from the switch alone.
    EXPECT_EQ(open_form()->rehab(), 0);
}

TEST_F(EntryFormTest, TheGridMarksCurrentLeaversAndCalculatedMonths) {
    add_employee("000000000001", "Alma Bea");
    const std::string leaver = add_employee("000000000002", "Barna Cili");
    // The leaving date lies well after the working month, and the row is marked as a leaver all
    // the same.
    set_employee(leaver, "kilepdat", Date(2018, 1, 31));
    // The third character of szamfejt belongs to March, the month in hand: "I" there marks the
    // month as calculated, "M" strikes the row through.
    set_employee(leaver, "szamfejt", std::string("  I"));
    const std::string third = add_employee("000000000003", "Cseh Dora");
    set_employee(third, "szamfejt", std::string("  M"));
    auto f = open_form();
    ASSERT_EQ(f->grid_rows("dolgozok"), 3);
    EXPECT_TRUE(f->grid_mark(0).current);
    EXPECT_FALSE(f->grid_mark(1).current);
    EXPECT_TRUE(f->grid_mark(1).leaver);
    EXPECT_TRUE(f->grid_mark(1).calculated);
    EXPECT_TRUE(f->grid_mark(2).struck);
    EXPECT_FALSE(f->grid_mark(2).calculated);
}

TEST_F(EntryFormTest, TheGridMarksAndFocusMovesReachTheView) {
    add_employee("000000000001", "Alma Bea");
    const std::string leaver = add_employee("000000000002", "Barna Cili");
    set_employee(leaver, "kilepdat", Date(2018, 1, 31));
    set_employee(leaver, "szamfejt", std::string("  I"));
    const std::string third = add_employee("000000000003", "Cseh Dora");
    set_employee(third, "szamfejt", std::string("  M"));
    auto f = open_form();
    // Opening puts the focus on the contract wage.
    EXPECT_EQ(f->take_focus().name, "besber1");
    struct Case {
        int row;
        const char* foreground;
        const char* background;
        bool bold, struck;
    };
    // The current row is bold in its own colour, a leaver has a foreground colour, a calculated
    // month a background, and the struck row no colour at all.
    const Case cases[] = {{0, forms::colours::current, "", true, false},
                          {1, forms::colours::leaver, forms::colours::calculated, false, false},
                          {2, "", "", false, true}};
    for (const Case& c : cases)
        for (const char* column : {"tnev", "azon"}) {
            SCOPED_TRACE(c.row);
            const forms::CellStyle st = f->grid_style("dolgozok", c.row, column);
            EXPECT_EQ(st.foreground, c.foreground);
            EXPECT_EQ(st.background, c.background);
            EXPECT_EQ(st.bold, c.bold);
            EXPECT_EQ(st.struck, c.struck);
        }
    // The marks belong to the employee grid; the averages grid gets none of them.
    EXPECT_EQ(f->grid_style("atlag", 0, "tvmez").foreground, "");
    // A calculated current row keeps its background under the red.
    f->grid_select("dolgozok", 1, ui_);
    // The row is a leaver too, but being the current one decides its foreground.
    const forms::CellStyle now = f->grid_style("dolgozok", 1, "tnev");
    EXPECT_EQ(now.foreground, forms::colours::current);
    EXPECT_EQ(now.background, forms::colours::calculated);
    // A name picked in the grid sends the focus to the save button, a new month to page 2.
    EXPECT_EQ(f->take_focus().name, "c_ok");
    EXPECT_EQ(f->take_focus().name, "");
    f->press("c_belep", ui_);
    EXPECT_EQ(f->take_focus().name, "napiora");
}

// ---------------------------------------------------------------- new month

TEST_F(EntryFormTest, TheSettingsRowIsCopiedFromTheLatestRow) {
    const std::string e = add_employee("000000000001", "Kiss Anna");
    add_row("tkieg", {{"azon", e + "201703"}, {"eltart", 1}, {"hetiido", 40}});
    // This row is later than the April being entered and is still the source of the copy, because
    // the latest row counts and not the latest one before the month.
    add_row("tkieg", {{"azon", e + "201705"}, {"eltart", 2}, {"hetiido", 36}, {"erend", 5}});
    add_row("tstb", {{"azon", e}, {"htsadosz", "8123456789"}});
    add_row("havi", {{"azon", e + "201703"}, {"ber", 250000}, {"tarsvall", 1000}});
    set_today(Date(2017, 4, 30));
    auto f = open_form();
    f->press("c_belep", ui_);
    forms::RowBuffer& t = f->buffer("tkieg");
    ASSERT_EQ(t.first(), 0);
    EXPECT_EQ(t.str(0, "azon"), e + "201704");
    EXPECT_EQ(t.num(0, "eltart"), Decimal(2));
    // erend is not copied, or it would be 5. It is worked out from the previous month's own havi
    // record: 250000 + 1000 = 251000.
    EXPECT_EQ(t.num(0, "erend"), Decimal(251000));
    EXPECT_EQ(text::trim(t.str(0, "htsadosz")), "8123456789");
    // The copied 36 hours a week make 7.2 hours a day, of which the whole hours are kept.
    EXPECT_EQ(f->buffer("ber").num(0, "napiora"), Decimal(7));

    // Without any row: a blank one; the previous month's own record missing gives 0.
    const std::string other = add_employee("000000000002", "Nagy Éva");
    // Browsing is locked while a month is being entered, so without this cancel c_kovetk would not
    // move to the second employee.
    f->cancel();
    f->press("c_kovetk", ui_);
    ASSERT_EQ(f->employee(), other);
    f->press("c_belep", ui_);
    EXPECT_EQ(f->buffer("tkieg").num(0, "eltart"), Decimal(0));
    EXPECT_EQ(f->buffer("tkieg").num(0, "erend"), Decimal(0));
}

TEST_F(EntryFormTest, AnExistingSettingsRowIsLeftAlone) {
    const std::string e = add_employee("000000000001", "Kiss Anna");
    add_row("tkieg", {{"azon", e + "201703"}, {"erend", 7}});
    add_row("havi", {{"azon", e + "201702"}, {"ber", 250000}});
    auto f = open_form();
    f->press("c_belep", ui_);
    // The row for the month is there already, so c_belep neither changes it nor works out erend
    // again: it stays 7 although February has a wage of 250000.
    EXPECT_FALSE(f->buffer("tkieg").has_pending());
    EXPECT_EQ(f->buffer("tkieg").num(0, "erend"), Decimal(7));
}

TEST_F(EntryFormTest, ThePayRecordTakesItsHoursFromTheWeeklyHours) {
    const std::string e = add_employee("000000000001", "Kiss Anna");
    struct Case {
        int hetiido;
        bool atszoroz;
        const char* fogjel1;
        int napiora, lednap, ledora;
    };
    // March 2017: 22 working days, 176 hours. Kind "E" starts with 0 days, hours and daily
    // hours; the day-and-hour step then sets the days due again (the hours stay 0).
    for (const Case& c : {Case{36, true, "", 7, 22, 154}, Case{0, false, "", 8, 22, 176},
                          Case{40, true, "", 8, 22, 176}, Case{0, false, "E", 0, 22, 0}}) {
        SCOPED_TRACE(c.hetiido);
        // Each case replaces the settings row, so that c_belep finds this month's hours there and
        // creates no row from an earlier case.
        store::Transaction tx(*db_);
        db_->exec("DELETE FROM tkieg");
        add_row("tkieg", {{"azon", e + "201703"}, {"hetiido", c.hetiido}});
        set_firm("atszoroz", c.atszoroz);
        set_employee(e, "fogjel1", std::string(c.fogjel1));
        tx.commit();
        auto f = open_form();
        f->press("c_belep", ui_);
        forms::RowBuffer& b = f->buffer("ber");
        ASSERT_EQ(b.first(), 0);
        // A 36-hour week gives 7 hours a day, the fraction of 7.2 being dropped, and 22 × 7 = 154
        // hours for the month. Without weekly hours the day has 8 hours, which makes 22 × 8 = 176.
        EXPECT_EQ(b.num(0, "napiora"), Decimal(c.napiora));
        EXPECT_EQ(b.num(0, "lednap"), Decimal(c.lednap));
        EXPECT_EQ(b.num(0, "ledora"), Decimal(c.ledora));
        EXPECT_EQ(b.num(0, "besber1"), Decimal(300000));
        EXPECT_EQ(f->focus(), "napiora");
        // A second "Belép" makes no second record.
        f->press("c_belep", ui_);
        // The counts stay at one because c_belep uses the records already waiting in the buffers.
        EXPECT_EQ(f->buffer("ber").size(), 1);
        EXPECT_EQ(f->buffer("havi").size(), 1);
        EXPECT_EQ(f->buffer("tkieg").size(), 1);
    }
}

TEST_F(EntryFormTest, AMidMonthRecordTakesNoContractWageAndCarriesNothing) {
    const std::string e = add_employee("000000000001", "Kiss Anna");
    // February gets a deduction and a supplement, so the empty buffers below mean that they were
    // left behind and not that there was nothing to carry.
    add_row("levonas", {{"azon", e + "201702"}, {"kod", "51"}, {"levkod", 511}, {"levmer", 5000}});
    add_row("potlek", {{"azon", e + "201702"}, {"kod", "  1"}, {"ft", 100}});
    add_row("matrix", {});
    set_today(Date(2017, 3, 15));
    for (const char* alkmin : {"20", "23"}) {
        set_employee(e, "alkmin", std::string(alkmin));
        ui_.answer(true);
        auto f = open_form();
        ui_.clear();
        f->press("c_belep", ui_);
        // The kind of employment decides: 23 still takes the contract wage in a mid-month run,
        // while 20 starts from 0.
        EXPECT_EQ(f->buffer("ber").num(0, "besber1"),
                  std::string(alkmin) == "23" ? Decimal(300000) : Decimal(0));
        EXPECT_EQ(f->buffer("levonas").size(), 0);
        EXPECT_EQ(f->buffer("potlek").size(), 0);
    }
}

TEST_F(EntryFormTest, TheNewMonthTellsOfTheCollectionAndLocksBrowsing) {
    add_employee("000000000001", "Kiss Anna");
    auto f = open_form();
    f->press("c_belep", ui_);
    EXPECT_EQ(ui_.messages(),
              std::vector<std::string>{"KÖZLEMÉNY: A távolléti dij gyűjtése megtörtént."});
    EXPECT_EQ(f->mode(), EntryForm::Mode::Entry);
    // Moving to another employee or calculating is shut off while unsaved records are in the
    // buffers. Saving, cancelling and c_belep itself stay available.
    EXPECT_FALSE(f->state("dolgozok").enabled);
    EXPECT_FALSE(f->state("c_kovetk").enabled);
    EXPECT_FALSE(f->state("szamf").enabled);
    EXPECT_TRUE(f->state("c_ok").enabled);
    EXPECT_TRUE(f->state("c_megs").enabled);
    EXPECT_TRUE(f->state("c_belep").enabled);
}

TEST_F(EntryFormTest, OnlyBroughtTaxRowsGetNoOwnRecord) {
    const std::string e = add_employee("000000000001", "Kiss Anna");
    add_row("havi", {{"azon", e + "201703"}, {"torthavi", "+"}});
    auto f = open_form();
    f->press("c_belep", ui_);
    // The brought row alone counts as the month having a tax record, so none is added beside it
    // and the buffer has nothing to save.
    EXPECT_EQ(f->buffer("havi").size(), 1);
    EXPECT_FALSE(f->buffer("havi").has_pending());
}

TEST_F(EntryFormTest, PagesWithoutThePayRecordSendTheClerkBack) {
    add_employee("000000000001", "Kiss Anna");
    auto f = open_form();
    f->page_changed(EntryForm::Jogcimek, ui_);
    EXPECT_EQ(ui_.messages(),
              std::vector<std::string>{"HIBA: Új havi béradatot még nem hozott létre."});
    // The refused page change puts the form back on the first page instead of leaving it on an
    // empty one.
    EXPECT_EQ(f->current_page(), EntryForm::Alapadatok);
    ui_.clear();
    // This page opens without a pay record and gives no message. The one expected below comes from
    // pressing c_belep away from the first page, and its text differs from the earlier one only by
    // the missing full stop.
    f->page_changed(EntryForm::TavollertiDij, ui_);
    f->press("c_belep", ui_);
    EXPECT_EQ(ui_.messages(),
              std::vector<std::string>{"HIBA: Új havi béradatot még nem hozott létre"});
    EXPECT_EQ(f->current_page(), EntryForm::Alapadatok);
}

TEST_F(EntryFormTest, TheNavigationWorksOnlyOnPageOne) {
    add_employee("000000000001", "Alma Bea");
    const std::string second = add_employee("000000000002", "Barna Cili");
    auto f = open_form();
    f->page_changed(EntryForm::TavollertiDij, ui_);
    f->press("c_kovetk", ui_);
    // The press was ignored because another page was showing; the same press works once the first
    // page is back.
    EXPECT_EQ(f->employee(), key("000000000001"));
    f->page_changed(EntryForm::Alapadatok, ui_);
    f->press("c_kovetk", ui_);
    EXPECT_EQ(f->employee(), second);
    // There is no employee after the second, so the form stays where it is.
    f->press("c_kovetk", ui_);
    EXPECT_EQ(f->employee(), second);
}

TEST_F(EntryFormTest, AClickOnTheGridTakesTheContractWageAndKeresWorksOnEveryPage) {
    const std::string e = add_employee("000000000001", "Alma Bea");
    const std::string second = add_employee("000000000002", "Barna Cili");
    // The stored record has no contract wage, so the 300000 seen after the click comes from the
    // employee's own data.
    add_row("ber", {{"azon", second + "201703"}, {"alkmin", "20"}});
    auto f = open_form();
    f->grid_select("dolgozok", 1, ui_);
    EXPECT_EQ(f->employee(), second);
    EXPECT_EQ(f->buffer("ber").num(0, "besber1"), Decimal(300000));
    EXPECT_EQ(f->focus(), "c_ok");
    EXPECT_EQ(f->grid_current("dolgozok"), 1);

    int finds = 0;
    // The finder's only result is where it leaves the fotorzs cursor; the form then takes the
    // employee from that position.
    f->set_finder([&](store::Cursor& fotorzs, const std::string& cazon, platform::prompt::Ui&) {
        EXPECT_EQ(cazon, "ABC");
        fotorzs.set_order("azon");
        fotorzs.seek(e);
        ++finds;
    });
    // Drops the wage that the click put into the buffer before the search changes employee.
    f->cancel();
    f->page_changed(EntryForm::TavollertiDij, ui_);
    f->press("c_keres", ui_);
    EXPECT_EQ(finds, 1);
    EXPECT_EQ(f->employee(), e);
    EXPECT_EQ(f->current_page(), EntryForm::Alapadatok);
}

// Leave (kind 3) from Friday 2 June to Tuesday 6 June 2017 over Whit Monday.
TEST_F(EntryFormTest, TheNewMonthCountsTheAbsencesAndHolidays) {
    const std::string e = add_employee("000000000001", "Kiss Anna");
    // The absence code reaches the pay record through berbe: kind 3 is what adds to the leave
    // counts checked below.
    add_row("tvok", {{"kod", "SZ"}, {"megn", "Szabadság"}, {"berbe", 3}});
    add_row("tavol", {{"azon", e + "201706"},
                      {"kod", "SZ"},
                      {"tol", Date(2017, 6, 2)},
                      {"ig", Date(2017, 6, 6)}});
    set_today(Date(2017, 6, 30));
    auto f = open_form();
    f->press("c_belep", ui_);
    forms::RowBuffer& b = f->buffer("ber");
    // Five calendar days are covered. The weekend of the 3rd and 4th and Whit Monday on the 5th
    // drop out, which leaves the 2nd and the 6th.
    EXPECT_EQ(b.num(0, "szabnap"), Decimal(2));
    EXPECT_EQ(b.num(0, "szabnapt"), Decimal(2));
    EXPECT_EQ(b.num(0, "lednap"), Decimal(19)); // 21 scheduled less 2
    // 19 days at 8 hours.
    EXPECT_EQ(b.num(0, "ledora"), Decimal(152));
    EXPECT_EQ(b.num(0, "fizunn"), Decimal(0)); // a monthly wage on a standard schedule

    // Counts edited by hand stay.
    b.set(0, "ber22", Decimal(1));
    // With ber22 set to 1 the counts pass for typed ones, so the page change keeps 9 instead of
    // counting the absences again and going back to 2.
    b.set(0, "szabnap", Decimal(9));
    f->page_changed(EntryForm::Tavollet, ui_);
    EXPECT_EQ(b.num(0, "szabnap"), Decimal(9));
}

TEST_F(EntryFormTest, APageChangeKeepsTheMonthBeingEntered) {
    add_employee("000000000001", "Kiss Anna");
    auto f = open_form();
    f->press("c_belep", ui_);
    ASSERT_TRUE(f->edit("besber1", Decimal(250000), ui_));
    f->page_changed(EntryForm::Tavollet, ui_);
    // Coming back to the first page must not read the month from the tables again: nothing has
    // been saved, so the new record and the typed 250000 would be lost.
    f->page_changed(EntryForm::Alapadatok, ui_);
    EXPECT_EQ(f->mode(), EntryForm::Mode::Entry);
    EXPECT_EQ(f->buffer("ber").size(), 1);
    EXPECT_EQ(std::get<Decimal>(f->value("besber1")), Decimal(250000));
    EXPECT_TRUE(f->state("c_ok").enabled);
    EXPECT_FALSE(f->state("c_kovetk").enabled);
}

// ---------------------------------------------------------------- save, cancel

TEST_F(EntryFormTest, SaveStoresTheMonthAndCancelDropsIt) {
    const std::string e = add_employee("000000000001", "Kiss Anna");
    auto f = open_form();
    f->press("c_belep", ui_);
    f->press("c_megs", ui_);
    EXPECT_EQ(count("ber") + count("havi") + count("tkieg"), 0);
    EXPECT_EQ(f->mode(), EntryForm::Mode::Browse);
    // The averages were gathered by c_belep and written straight away, outside the records that
    // cancelling drops.
    EXPECT_GT(count("atlag"), 0); // the averages stay
    f->press("c_belep", ui_);
    // Needed again before every save, because c_belep has just built new buffers.
    pass_month_checks(f->buffer("ber"), f->buffer("tkieg"));
    f->press("c_ok", ui_);
    EXPECT_EQ(count("ber"), 1);
    EXPECT_EQ(count("havi"), 1);
    EXPECT_EQ(count("tkieg"), 1);

    // In a closed month the save stores nothing.
    db_->exec("DELETE FROM ber");
    db_->exec("DELETE FROM havi");
    db_->exec("DELETE FROM tkieg");
    // The rows were deleted behind the form's back. Reading the month again empties its buffers,
    // so that c_belep creates new records and does not find the saved ones.
    f->read_month(ui_);
    f->press("c_belep", ui_);
    pass_month_checks(f->buffer("ber"), f->buffer("tkieg"));
    // The month is closed only after the records were entered, so the refusal shows that save()
    // looks at the closing itself and does not rely on the state found at opening.
    set_firm("ndat", std::string("201703"));
    ui_.clear();
    EXPECT_FALSE(f->save(ui_));
    EXPECT_EQ(ui_.last_title(), "TEVÉKENYSÉG LETILTVA");
    EXPECT_EQ(count("ber") + count("havi") + count("tkieg"), 0);
}

} // namespace
} // namespace dax::payroll
