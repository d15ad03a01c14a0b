/*
 * Drives EntryForm and the checks behind its Ok button against a stored employee, from the leave
 * limits and pay items to the deletion of a whole month. The form holds the month in row buffers:
 * edits and deletions stay there until save() writes them or cancel() drops them. Tests therefore
 * compare two states, what the form shows and what the tables hold, the latter through row(),
 * count() and month_rows(). Rows have to be stored before open_form(), or be followed by
 * read_month(), for the form to see them. Answers to questions are given to ui_ ahead of the call
 * that asks.
 */
#include "payroll/month_save.h"

#include <gtest/gtest.h>

#include "payroll/entry_form.h"
#include "payroll_fixture.h"

namespace dax::payroll {
namespace {

namespace store = platform::store;

// Holds one employee, and the key of that employee's March 2017, which is the employee key
// followed by the month. The three letters in szamfejt are the month marks up to March; deleting
// March must blank the third and leave the other two.
class MonthSave : public testing::PayrollData {
protected:
    MonthSave() {
        e_ = add_employee("0001", "Kiss Anna");
        set_employee(e_, "fogjel1", std::string("T"));
        set_employee(e_, "szamfejt", std::string("III"));
        month_ = e_ + "201703";
    }
    // A stored month with a row in each of its seven tables and a breakdown row of its
    // deduction; the breakdown row of the month before stays through every deletion.
    void store_month_rows() {
        // The two breakdown rows differ only in month and text, so a deletion that looked at
        // levkod alone would take February's as well.
        add_row("levbont", {{"azon", month_}, {"levkod", 121}, {"sor", 1}, {"megn", "Első"}});
        add_row("levbont", {{"azon", e_ + "201702"}, {"levkod", 121}, {"sor", 1}});
        add_row("ber", {{"azon", month_}, {"khely", "K1"}, {"fogjel1", "T"}, {"alkmin", "20"}});
        add_row("havi", {{"azon", month_}, {"vegho", 4}});
        add_row("havi", {{"azon", month_}, {"torthavi", "1"}});
        add_row("tkieg", {{"azon", month_}, {"hetiido", 40}, {"bizt", 1}});
        add_row("tavol", {{"azon", month_},
                          {"kod", "SZ"},
                          {"tol", Date(2017, 3, 6)},
                          {"ig", Date(2017, 3, 6)},
                          {"nap", 1}});
        add_row("levonas", {{"azon", month_}, {"kod", "12"}, {"levkod", 121}, {"levmer", 1000}});
        add_row("potlek", {{"azon", month_}, {"kod", "  1"}, {"ft", 5000}});
        add_row("cimlet", {{"azon", month_}, {"C1000", 3}});
    }
    // A failed open is reported but the form is still returned, so the test goes on and may fail
    // again further down.
    std::unique_ptr<EntryForm> open_form() {
        auto f = std::make_unique<EntryForm>(app_);
        EXPECT_TRUE(f->open(ui_));
        return f;
    }
    // Gives 9 after store_month_rows(): eight rows in the seven tables, as havi has two, and one
    // breakdown row. The seven tables are counted whole, whatever the month, so a test that adds
    // rows of other months there can't use this figure as it stands. Only levbont is filtered by
    // the month.
    long month_rows() {
        long n = 0;
        for (const char* t : {"ber", "havi", "tkieg", "tavol", "levonas", "potlek", "cimlet"})
            n += count(t);
        store::Cursor lb = db_->cursor("levbont");
        for (lb.go_top(); !lb.eof(); lb.skip())
            if (lb.str("azon") == month_) ++n;
        return n;
    }
    // Built again at each call, so a check sees what the test has stored since the last one.
    MonthRecords month() { return stored_month(*db_, "ABC", e_, "201703", Date(2017, 3, 31)); }
    std::string e_, month_;
};

// ---------------------------------------------------------------- betmax

TEST_F(MonthSave, TheSickLeaveAllowanceOfAnEntrantAndOfDaysBrought) {
    struct Case {
        Date belep;
        int brought;
        int allowed;
    };
    // The figures fit 15 days a year less the days brought, never below zero: 15 - 4 = 11, and 15
    // - 16 gives 0. Joining on 1 July caps the result at 8, but the days brought come off the 15
    // and not off the 8, so 3 brought still leaves 8 and 10 brought leaves 5.
    const Case cases[] = {{Date(2017, 7, 1), 0, 8},
                          {Date(2017, 7, 1), 3, 8},
                          {Date(2017, 7, 1), 10, 5},
                          {Date(2016, 2, 1), 16, 0},
                          {Date(2016, 2, 1), 4, 11}};
    add_row("ber", {{"azon", month_}, {"betszab", 2}}); // the month itself does not count
    // The record number is kept so that the loop can rewrite this one row for each case instead of
    // adding rows that would sum up.
    const auto brought = add_row("havi", {{"azon", e_ + "201701"}, {"torthavi", "1"}});
    add_row("havi", {{"azon", e_ + "201701"}, {"betszab", 7}}); // the own record does not count
    for (const Case& c : cases) {
        set_employee(e_, "belep", c.belep);
        store::Cursor h = db_->cursor("havi");
        h.go(brought);
        h.replace("betszab", Decimal(c.brought));
        EXPECT_EQ(betmax(*db_, month()).sick_allowed, Decimal(c.allowed))
            << c.belep.str() << " " << c.brought;
    }
    // Days taken in the other months come off; holiday and study leave are counted.
    add_row("ber", {{"azon", e_ + "201702"}, {"betszab", 3}, {"szabnap", 2}, {"tanszab", 1}});
    // The last case left 4 days brought, so 15 - 4 - 3 = 8 sick days remain. The holiday and study
    // leave taken follow, each padded to three places.
    EXPECT_EQ(betmax_text(betmax(*db_, month())), "  8  2  1");
}

TEST_F(MonthSave, SickLeaveOverTheAllowanceOnlyInforms) {
    set_employee(e_, "belep", Date(2016, 2, 1));
    add_row("havi", {{"azon", e_ + "201701"}, {"torthavi", "1"}, {"betszab", 16}});
    add_row("ber", {{"azon", month_}, {"betszab", 1}});
    // The allowance is used up, 15 - 16 giving 0, and one day is entered, yet the result is true:
    // the message does not stop a save.
    EXPECT_TRUE(leave_limits(*db_, month(), ui_));
    EXPECT_EQ(ui_.messages(), std::vector<std::string>{"FIGYELEM!!: Az általam számolt "
                                                       "betegszabadság=0\nAz Ön által bevitt=1"});
}

TEST_F(MonthSave, AHolidayOverTheAccountAsksAndNoReturnsToPageTwoWithNothingStored) {
    add_row("szabi", {{"azon", e_}, {"ev", "2017"}, {"alapszab", 20}, {"csszab", 2}});
    add_row("ber", {{"azon", e_ + "201702"}, {"szabnap", 15}});
    auto f = open_form();
    f->press("c_belep", ui_);
    // Fills the new month so that the other checks pass and the question about the holiday is the
    // one that is reached.
    pass_month_checks(f->buffer("ber"), f->buffer("tkieg"));
    // 15 days taken in February and 4 now make 19, one over the 18 in the question.
    f->buffer("ber").set(0, "szabnap", Decimal(4));
    ui_.clear();
    ui_.answer(false);
    EXPECT_FALSE(f->save(ui_));
    EXPECT_EQ(ui_.log().back().title, "HIBA!!");
    EXPECT_EQ(ui_.log().back().text, "Megállapitott szabadság=18\nEddig kivett=15\n"
                                     "Most  kivett=4\nTovább engedjem?");
    EXPECT_EQ(f->current_page(), EntryForm::Tavollet);
    EXPECT_EQ(count("tkieg") + count("havi"), 0);
    // The one row is February's; the new March record is still only in the buffer.
    EXPECT_EQ(count("ber"), 1);
    // From page 2 the same question comes again; the counters typed by hand stay.
    f->buffer("ber").set(0, "ber22", Decimal(1));
    ui_.answer(true);
    EXPECT_TRUE(f->save(ui_)) << ui_.last_title() << ui_.last_text();
    EXPECT_EQ(count("ber"), 2);
}

TEST_F(MonthSave, TheFiveHeldTablesAreStoredTogetherOrNotAtAll) {
    store_month_rows();
    auto f = open_form();
    f->buffer("ber").set(0, "khely", std::string("K2"));
    f->buffer("potlek").set(0, "ft", Decimal(6000));
    // Has to run after the form has read the row, so that the buffered copy is out of date when
    // save() comes to it.
    db_->exec("UPDATE potlek SET ft = 7000"); // another workstation
    ui_.clear();
    EXPECT_FALSE(f->save(ui_));
    EXPECT_EQ(ui_.last_text(),
              "A(z) potlek tábla egy sorát közben más módosította. A módosítások nem tárolódtak.");
    // The ber row had no conflict of its own, but its change is dropped together with the refused
    // potlek row.
    EXPECT_EQ(text::trim(row("ber", "azon", month_).str("khely")), "K1");
}

TEST_F(MonthSave, ThePayItemsOfPageThreeStayStoredWhenALaterCheckStops) {
    store_month_rows();
    auto f = open_form();
    f->page_changed(EntryForm::Jogcimek, ui_);
    f->grid_select("potlek", 0, ui_);
    f->buffer("potlek").set(0, "ft", Decimal(6000));
    f->buffer("ber").set(0, "khely", std::string());
    ui_.clear();
    EXPECT_FALSE(f->save(ui_));
    EXPECT_EQ(ui_.messages(), std::vector<std::string>{"Ellenőrzés:  Költségnem!!"});
    // The pay items of this page are written in a step of their own before the later checks run.
    // Unlike the tables stored together at the end, they are not taken back when the missing khely
    // stops the save.
    EXPECT_EQ(row("potlek", "azon", month_ + "  1").num("ft"), Decimal(6000));
    EXPECT_EQ(text::trim(row("ber", "azon", month_).str("khely")), "K1");
}

// ---------------------------------------------------------------- potell

TEST_F(MonthSave, PayItemsWantTheirPaymentDateAndStayUnderTheEkhoMaximum) {
    // The matrix rows carry no code here. The expected text pairs the first with pay code 1 and
    // the second with code 2, so their order matters.
    add_row("matrix", {{"ekhoplus", true}});
    add_row("matrix", {{"amikor", true}});
    add_row("berkod", {{"kod", "  2"}, {"tj_csop", 1}});
    add_row("ber", {{"azon", e_ + "201702"}, {"ekhoalap", 24000000}});
    add_row("ber", {{"azon", e_ + "201704"}, {"ekhoalap", 5000000}}); // a later month
    auto potlek = forms::RowBuffer::keyed(*db_, "potlek", "azon");
    potlek.load(month_);
    potlek.append({{"azon", month_}, {"kod", std::string("  1")}, {"ft", Decimal(600000)}});
    potlek.append({{"azon", month_}, {"kod", std::string("  2")}, {"ft", Decimal(1)}});
    EXPECT_TRUE(potell(*db_, month(), potlek, false, ui_)); // no current row: nothing looked at
    EXPECT_TRUE(ui_.log().empty());
    // With the first item this makes 600000 + 400001 = 1000001 in March, and with February's
    // 24000000 a total of 25000001, which is over the maximum. April's base lies after the month
    // and is left out.
    potlek.append({{"azon", month_},
                   {"kod", std::string("  1")},
                   {"tol", Date(2017, 3, 2)},
                   {"ft", Decimal(400001)}});
    EXPECT_FALSE(potell(*db_, month(), potlek, true, ui_));
    // All findings come in one message, a line each. Code 1 has an item without a date too, but
    // only code 2 is reported for it, since amikor is set on its matrix row alone.
    EXPECT_EQ(ui_.messages(),
              std::vector<std::string>{"HIBA:   1 EKHOMAX túllépés,törlendő!!!!\n"
                                       "  2 Kifiz.időpont.\n"
                                       "  2=Term.jutt? Jelöletlen(adóII karonfül)"});
}

// ---------------------------------------------------------------- page 2

TEST_F(MonthSave, AFailedCheckOnPageTwoTurnsMegsemOffUntilTheMonthPasses) {
    store_month_rows();
    // A second absence that ends a day before it starts, which the check of page 2 must stop at.
    add_row("tavol", {{"azon", month_},
                      {"kod", "SZ"},
                      {"tol", Date(2017, 3, 9)},
                      {"ig", Date(2017, 3, 8)},
                      {"nap", 1}});
    auto f = open_form();
    f->page_changed(EntryForm::Tavollet, ui_);
    ui_.clear();
    EXPECT_FALSE(f->save(ui_));
    EXPECT_EQ(ui_.messages(), std::vector<std::string>{"Ellenőrzés: Távollét tól-ig hiba!"});
    EXPECT_FALSE(f->state("c_megs").enabled);
    EXPECT_TRUE(f->state("c_torol").enabled);
    // Going back to browsing turns Mégsem on again; the faulty row is still there.
    f->browse();
    EXPECT_TRUE(f->state("c_megs").enabled);
}

// ---------------------------------------------------------------- deleting the month

TEST_F(MonthSave, AMonthDeletionWaitsForOkOrMegsem) {
    store_month_rows();
    auto f = open_form();
    ui_.clear();
    ui_.answer(true);
    f->press("c_torol", ui_);
    // One question and one notice: the single answer given above belongs to the first, and the
    // second only informs.
    ASSERT_EQ(ui_.log().size(), 2u);
    EXPECT_EQ(ui_.log()[0].title, "2017.03.havi béradat");
    EXPECT_EQ(ui_.log()[0].text, "Törölhető?");
    EXPECT_EQ(ui_.log()[1].title, "FIGYELEM!!!");
    EXPECT_EQ(ui_.log()[1].text, "A dolgozó teljes tárgyhavi adata\nel fog veszni.\n"
                                 "Az Ok gombbal érvényesitheti\n"
                                 "vagy a Mégsem gombbal visszavonhatja");
    // "T" marks a deletion that waits for Ok or Mégsem. The form already shows the month as gone,
    // while the nine rows checked below are still in the tables.
    EXPECT_EQ(f->mtr(), "T");
    EXPECT_FALSE(f->has_pay_record());
    EXPECT_TRUE(f->frame_disabled());
    for (const char* b : {"c_kovetk", "dolgozok", "c_belep", "c_torol", "szamf", "inform"})
        EXPECT_FALSE(f->state(b).enabled) << b;
    EXPECT_TRUE(f->state("c_ok").enabled);
    EXPECT_EQ(month_rows(), 9);

    // Mégsem brings every row back.
    f->press("c_megs", ui_);
    EXPECT_EQ(f->mtr(), "");
    EXPECT_FALSE(f->frame_disabled());
    EXPECT_TRUE(f->has_pay_record());
    EXPECT_EQ(f->buffer("havi").size(), 2);
    EXPECT_FALSE(f->buffer("potlek").has_pending());
    EXPECT_TRUE(f->state("c_torol").enabled);

    // Ok removes the month from all seven tables and its deduction's breakdown, and blanks its
    // month mark.
    ui_.answer(true);
    f->press("c_torol", ui_);
    f->press("c_ok", ui_);
    EXPECT_EQ(f->mtr(), "");
    EXPECT_EQ(month_rows(), 0);
    EXPECT_EQ(count("levbont"), 1);
    // "III" with its third place, March, blanked, and the field padded to its 12 places.
    EXPECT_EQ(row("fotorzs", "azon", e_).str("szamfejt"), "II          ");
    EXPECT_EQ(f->mode(), EntryForm::Mode::Browse);
}

TEST_F(MonthSave, ADeletionOfAClosedMonthIsRefusedAndStaysPending) {
    store_month_rows();
    auto f = open_form();
    ui_.answer(true);
    f->press("c_torol", ui_);
    // Closed only after the deletion was asked for, so the refusal has to come from the lock as it
    // stands at Ok, not as it stood when the form was opened.
    set_firm("ndat", std::string("201703"));
    ui_.clear();
    EXPECT_FALSE(f->save(ui_));
    EXPECT_EQ(ui_.last_title(), "TEVÉKENYSÉG LETILTVA");
    EXPECT_EQ(month_rows(), 9);
    EXPECT_EQ(row("fotorzs", "azon", e_).str("szamfejt"), "III         ");
    // The mark stays, so the deletion can still be confirmed after the month is reopened, or be
    // withdrawn.
    EXPECT_EQ(f->mtr(), "T");
}

TEST_F(MonthSave, NoQuestionWithoutThePayRecordAndNoDeletionOnNo) {
    auto f = open_form();
    ui_.clear();
    f->press("c_torol", ui_);
    EXPECT_TRUE(ui_.log().empty());
    // In a closed month Ok without a pay record checks nothing and writes nothing back.
    set_firm("ndat", std::string("201703"));
    f->page_changed(EntryForm::Alapadatok, ui_);
    ui_.clear();
    EXPECT_TRUE(f->save(ui_));
    EXPECT_TRUE(ui_.log().empty());
    set_firm("ndat", std::string());
    f->page_changed(EntryForm::Alapadatok, ui_);
    store_month_rows();
    // The rows were stored while the form was open, so it has to read the month again before there
    // is a pay record to ask about.
    f->read_month(ui_);
    ui_.answer(false);
    f->press("c_torol", ui_);
    EXPECT_EQ(f->mtr(), "");
    EXPECT_TRUE(f->has_pay_record());
}

TEST_F(MonthSave, CancelBringsBackADeletedSeveranceItemAndItsMonths) {
    store_month_rows();
    auto f = open_form();
    f->page_changed(EntryForm::Jogcimek, ui_);
    f->buffer("potlek").remove(0);
    f->buffer("havi").set(0, "vegho", Decimal(0));
    // Both buffers were changed, the item removed in one and vegho cleared in the other. Cancel
    // has to restore the two together, or the item would come back without its 4.
    f->cancel();
    EXPECT_EQ(f->buffer("potlek").first(), 0);
    EXPECT_EQ(f->buffer("havi").num(0, "vegho"), Decimal(4));
}

} // namespace
} // namespace dax::payroll
