/*
 * Runs the monthly pay calculation through the entry form, then reads the stored tables back to
 * see what was written, which employee the form shows and what was reported. A typical test seeds
 * employees, opens the form with open_form(), alters a held buffer or a stored row, and calls
 * calculate(). Order matters: the form loads what is stored when it opens, and edits to its
 * buffers reach the tables only when a run gets through. MidMonth reuses these helpers for
 * repeated runs, where one booking changes the net pay of the next. Some tests bypass the form and
 * call the free functions directly.
 */
#include "payroll/calculation_run.h"

#include <algorithm>
#include <functional>

#include <gtest/gtest.h>

#include "monthly_run_fixture.h"
#include "payroll/employee_calculation.h"
#include "payroll/entry_form.h"
#include "payroll/mid_month_payment.h"

namespace dax::payroll {
namespace {

namespace store = platform::store;
using testing::MonthlyRun;

class Run : public MonthlyRun {
protected:
    // The entry form opened on the first employee (a mid-month date answers its question yes).
    std::unique_ptr<EntryForm> open_form() {
        auto f = std::make_unique<EntryForm>(app_);
        store::Cursor h = db_->cursor("hvez");
        h.go_top();
        const Date d = h.date("today");
        // The answer has to be queued before open() runs. For 2017-03-15 the two dates differ and
        // a yes is queued; for 2017-03-31 nothing is queued.
        if (d != homax(d)) ui_.answer(true);
        EXPECT_TRUE(f->open(ui_));
        return f;
    }
    // Key of an employee's March 2017 row in ber and tkieg: the employee key followed by year and
    // month. Tests in another month must build their own key.
    std::string march(const std::string& azon) { return azon + "201703"; }
    // Fills a_ and b_, so it must run before march(a_) or march(b_) is used. The form opens on a_,
    // and b_ is the end of the list.
    std::string two_employees() {
        a_ = add_employee(1, Decimal(300000), "201703");
        b_ = add_employee(2, Decimal(320000), "201703");
        return a_;
    }
    // Empty both when the ber row is missing and when its tdat was never set, so the tests read an
    // empty date as "not calculated".
    Date tdat(const std::string& k) {
        store::Cursor b = db_->cursor("ber");
        b.set_order("azon");
        return b.seek_exact(k) ? b.date("tdat") : Date();
    }
    // Searches every message collected so far, not just the last one. A title and its text are
    // joined as "title: text", so a part may span both.
    bool shown(const std::string& title_and_text_part) {
        for (const auto& m : ui_.messages())
            if (m.find(title_and_text_part) != std::string::npos) return true;
        return false;
    }
    std::string a_, b_;
};

TEST_F(Run, CalculatesMarksAndMovesToTheNextEmployee) {
    two_employees();
    auto f = open_form();
    ASSERT_EQ(f->employee(), a_);
    ASSERT_TRUE(f->calculate(ui_)) << ::testing::PrintToString(ui_.messages());
    EXPECT_EQ(tdat(march(a_)), Date(2017, 3, 31));
    EXPECT_EQ(szamfejt(a_).substr(0, 3), "  I");
    EXPECT_EQ(f->employee(), b_);
    // The last employee: the form stays on it.
    ASSERT_TRUE(f->calculate(ui_));
    EXPECT_EQ(f->employee(), b_);
    EXPECT_EQ(szamfejt(b_).substr(0, 3), "  I");
    EXPECT_TRUE(f->payslip_enabled());
}

TEST_F(Run, PayslipMailKeepsTheCalculatedEmployee) {
    two_employees();
    // With this switch the form stays on a_ although b_ follows; without it the same run would
    // move on, as the test above shows.
    set_firm("bjtomail", true);
    auto f = open_form();
    ASSERT_TRUE(f->calculate(ui_));
    EXPECT_EQ(f->employee(), a_);
}

TEST_F(Run, WithoutAPayRecordTheFirstCheckStops) {
    // The only pay record is for February while the run is for March, so the employee exists but
    // the month's record does not.
    add_employee(1, Decimal(300000), "201702");
    auto f = open_form();
    EXPECT_FALSE(f->calculate(ui_));
    EXPECT_TRUE(shown("Nincs rögzitett adata.")) << ::testing::PrintToString(ui_.messages());
    EXPECT_EQ(text::trim(szamfejt(key(1))), "");
}

// The checks that stop the run before anything is stored: the held edits stay held.
TEST_F(Run, AStopInTheChecksStoresNothingAndLeavesTheMark) {
    two_employees();
    struct Case {
        const char* what;
        std::function<void(EntryForm&)> spoil;
        const char* message;
    };
    const Case cases[] = {
        {"weekly hours under 20 with working-time organisation",
         [](EntryForm& f) {
             // These edits live only in the form's buffer. The stored row keeps 40 hours, which
             // the check on hetiido below relies on.
             forms::RowBuffer& t = f.buffer("tkieg");
             t.set(t.first(), "hetiido", Decimal(10));
             t.set(t.first(), "idoszer", true);
         },
         "Igy heti 20 óránál kisebb nem adható meg."},
        {"a schedule without hours",
         [this](EntryForm&) {
             // This goes straight to the stored master after the form was opened, so the check has
             // to notice a change the form did not make itself.
             store::Cursor c = db_->cursor("fotorzs");
             c.set_order("azon");
             ASSERT_TRUE(c.seek_exact(a_));
             c.replace("tipus", "NINCS");
         },
         "Töltse ki a munkarendet,vagy állitsa ALAP helyzetbe!"},
    };
    // The cases share one database, but each opens a new form, so the first case's held edits are
    // gone when the second begins.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto f = open_form();
        ASSERT_EQ(f->employee(), a_);
        c.spoil(*f);
        EXPECT_FALSE(f->calculate(ui_));
        EXPECT_TRUE(shown(c.message)) << ::testing::PrintToString(ui_.messages());
        EXPECT_TRUE(tdat(march(a_)).empty());
        EXPECT_EQ(text::trim(szamfejt(a_)), "");
        // Still the seeded 40 and not the 10 typed in the first case: a stopped run must not flush
        // the held buffers.
        EXPECT_EQ(field("tkieg", "azon", march(a_), "hetiido"), Decimal(40));
        EXPECT_EQ(f->employee(), a_);
    }
}

TEST_F(Run, AnEngineStopStoresNothingAndLeavesTheMark) {
    two_employees();
    set_constant("k45", Decimal(100000));
    auto f = open_form();
    EXPECT_FALSE(f->calculate(ui_));
    // Both traces of a run are checked, the date in the pay record and the month mark in the
    // master, since either one alone would make the employee look calculated.
    EXPECT_TRUE(tdat(march(a_)).empty());
    EXPECT_EQ(text::trim(szamfejt(a_)), "");
    EXPECT_EQ(f->employee(), a_);
}

TEST_F(Run, APayRecordOfAnotherEmployeeIsRefused) {
    two_employees();
    auto f = open_form();
    forms::RowBuffer& ber = f->buffer("ber");
    // Re-keys the held pay row to the other employee while the form still shows a_.
    ber.set(ber.first(), "azon", march(b_));
    EXPECT_FALSE(f->calculate(ui_));
    EXPECT_TRUE(shown("A bér adat nem a törzshöz tartozik."));
    EXPECT_TRUE(tdat(march(a_)).empty());
    // The row of b_ is checked as well, because storing the re-keyed buffer would land there and
    // not on a_.
    EXPECT_TRUE(tdat(march(b_)).empty());
    EXPECT_EQ(text::trim(szamfejt(a_)), "");
}

TEST_F(Run, AClosedMonthShowsTheLockAndStoresNothing) {
    two_employees();
    auto f = open_form();
    // The month is closed after the form has loaded, so the refusal must come from a check made at
    // calculate(), not from what was read on opening.
    set_firm("ndat", "201703");
    EXPECT_FALSE(f->calculate(ui_));
    EXPECT_TRUE(shown("TEVÉKENYSÉG LETILTVA"));
    EXPECT_TRUE(tdat(march(a_)).empty());
}

TEST_F(Run, AMonthClosedWhenOpenedSaysSoOnEveryPressAndStoresNothing) {
    two_employees();
    set_firm("ndat", "201703");
    auto f = open_form();
    // Counted after opening, because open() may report something itself. The press must then add
    // exactly one message.
    const std::size_t before = ui_.messages().size();
    EXPECT_FALSE(f->calculate(ui_));
    ASSERT_EQ(ui_.messages().size(), before + 1);
    EXPECT_NE(ui_.messages().back().find("TEVÉKENYSÉG LETILTVA"), std::string::npos);
    EXPECT_TRUE(tdat(march(a_)).empty());
    EXPECT_EQ(text::trim(szamfejt(a_)), "");
}

TEST_F(Run, TheContractWageGoesBackToTheMasterOnlyOnTheMonthsLastDay) {
    two_employees();
    struct Case {
        Date today;
        Decimal master_wage;
    };
    // A mid-month run keeps the master's wage; the month's end writes it back.
    for (const Case& c : {Case{Date(2017, 3, 15), Decimal(300000)},
                          Case{Date(2017, 3, 31), Decimal(350000)}}) {
        SCOPED_TRACE(c.today.str());
        set_today(c.today);
        auto f = open_form();
        ASSERT_EQ(f->employee(), a_);
        forms::RowBuffer& ber = f->buffer("ber");
        ber.set(ber.first(), "besber1", Decimal(350000));
        ber.set(ber.first(), "nap", Decimal(10));
        ASSERT_TRUE(f->calculate(ui_)) << ::testing::PrintToString(ui_.messages());
        EXPECT_EQ(field("fotorzs", "azon", a_, "besber1"), c.master_wage);
        // Unlike the wage, nap goes back to the master on both dates.
        EXPECT_EQ(field("fotorzs", "azon", a_, "nap"), Decimal(10));
        EXPECT_EQ(field("ber", "azon", march(a_), "besber1"), Decimal(350000));
    }
}

// The holiday update after a run: for the employee the form shows next, the calculated one
// with payslip mail, the last one at the list's end. Its mark here is the part-year reduction
// of an entrant of March, written only when the update reached the holiday account.
TEST_F(Run, TheHolidayUpdateConcernsTheEmployeeShownAfterTheRun) {
    two_employees();
    for (const std::string& e : {a_, b_}) {
        store::Cursor c = db_->cursor("fotorzs");
        c.set_order("azon");
        ASSERT_TRUE(c.seek_exact(e));
        c.replace("belep", Date(2017, 3, 1));
        // csszab is left unset here, so a value above zero later can only come from a holiday
        // update.
        dax::testing::append_row(*db_, "szabi",
                                 {{"azon", e}, {"ev", "2017"}, {"alapszab", Decimal(20)}});
    }
    auto reduction = [&](const std::string& e) {
        return field("szabi", "azon", e + "2017", "csszab");
    };
    // Zeroes the reductions between runs, so that a positive value proves the latest run wrote it
    // and is not left over from an earlier one.
    auto clear = [&] {
        store::Cursor c = db_->cursor("szabi");
        for (c.go_top(); !c.eof(); c.skip())
            c.replace("csszab", Decimal(0));
    };
    {
        auto f = open_form();
        ASSERT_TRUE(f->calculate(ui_)) << ::testing::PrintToString(ui_.messages());
        // a_ was the one calculated, yet its account is untouched: the form had already moved to
        // b_ when the update ran.
        EXPECT_EQ(reduction(a_), Decimal(0));
        EXPECT_GT(reduction(b_), Decimal(0));
        clear();
        ASSERT_TRUE(f->calculate(ui_)); // the last employee: the update stays on it
        EXPECT_EQ(reduction(a_), Decimal(0));
        EXPECT_GT(reduction(b_), Decimal(0));
    }
    clear();
    set_firm("bjtomail", true);
    // A new form starts on a_ again, and with mail switched on it stays there, so this time the
    // update lands on the calculated employee.
    auto f = open_form();
    ASSERT_TRUE(f->calculate(ui_));
    EXPECT_GT(reduction(a_), Decimal(0));
    EXPECT_EQ(reduction(b_), Decimal(0));
}

TEST_F(Run, TheCalculateButtonIsTheLampWithItsTooltip) {
    two_employees();
    auto f = open_form();
    const forms::Form form = f->layout();
    const auto& buttons = form.buttons;
    const auto it = std::find_if(buttons.begin(), buttons.end(),
                                 [](const forms::Button& b) { return b.name == "szamf"; });
    // Has to be an ASSERT, since the iterator is dereferenced right below.
    ASSERT_NE(it, buttons.end());
    EXPECT_EQ(it->caption, "");
    EXPECT_EQ(it->picture, "lampa.bmp");
    EXPECT_EQ(it->tooltip, "Számfejtés,start!");
}

TEST_F(Run, ANonInsuredPersonWithPensionContributionsIsWarnedAndMarked) {
    two_employees();
    {
        store::Cursor t = db_->cursor("tkieg");
        t.set_order("azon");
        ASSERT_TRUE(t.seek_exact(march(a_)));
        t.replace("bizt", 4);
    }
    auto f = open_form();
    ASSERT_TRUE(f->calculate(ui_));
    store::Cursor b = db_->cursor("ber");
    b.set_order("azon");
    ASSERT_TRUE(b.seek_exact(march(a_)));
    // The warning quotes the sum of these three columns without decimals, so the expected text is
    // built from the stored row and not from a fixed number.
    const Decimal pension = b.num("ny2ft") + b.num("ny6ft") + b.num("ny8ft");
    ASSERT_GT(pension, Decimal(0));
    EXPECT_TRUE(shown("FIGYELMEZTETÉS!: Levont nyugdijjárulék= " + pension.str(0) +
                      "\nA dolgozó nem biztositottként bejelölt!"));
    // The warning does not stop the run: the month is still marked.
    EXPECT_EQ(szamfejt(a_).substr(0, 3), "  I");
}

TEST_F(Run, StartCardsWithMinimumContributionMark) {
    const std::string a = add_employee(1, Decimal(300000), "201703");
    dax::testing::append_row(
        *db_, "tstb",
        {{"azon", a}, {"sktol", Date(2016, 1, 1)}, {"skig", Date(2017, 12, 31)}, {"allker", true}});
    {
        store::Cursor t = db_->cursor("tkieg");
        t.set_order("azon");
        ASSERT_TRUE(t.seek_exact(march(a)));
        t.replace("minjaral", true);
    }
    // The lines are joined by line breaks with none after the last. The middle one depends on the
    // entry date, as the second half shows.
    EXPECT_EQ(start_card_lines(*db_, a, "201703", Date(2017, 3, 31)),
              "START KÁRTYA=2016.01.01-2017.12.31\nTART.ÁLLÁSKERESŐNEK JELÖLT\n"
              "Minimum járulék fizetésre nem kell kijelölni!!");
    // Entered before 2013: no job-seeker line.
    {
        store::Cursor f = db_->cursor("fotorzs");
        f.set_order("azon");
        ASSERT_TRUE(f.seek_exact(a));
        f.replace("belep", Date(2012, 6, 1));
    }
    EXPECT_EQ(start_card_lines(*db_, a, "201703", Date(2017, 3, 31)),
              "START KÁRTYA=2016.01.01-2017.12.31\nMinimum járulék fizetésre nem kell kijelölni!!");
}

TEST_F(Run, DecemberMarksTwelveAndKeepsTheOtherMonths) {
    // The date is set before the form opens, so that the form works on 201712, the month of the
    // seeded record.
    set_today(Date(2017, 12, 31));
    const std::string a = add_employee(1, Decimal(300000), "201712");
    {
        store::Cursor f = db_->cursor("fotorzs");
        f.set_order("azon");
        ASSERT_TRUE(f.seek_exact(a));
        // Eleven months marked and the twelfth blank. The run must fill only its own place;
        // rewriting the whole string would lose the earlier marks.
        f.replace("szamfejt", "IIIIIIIIIII ");
    }
    auto f = open_form();
    ASSERT_TRUE(f->calculate(ui_)) << ::testing::PrintToString(ui_.messages());
    EXPECT_EQ(szamfejt(a), "IIIIIIIIIIII");
}

// ---------------------------------------------------------------- the mid-month payment

TEST(MidMonthWeek, WeeksFromSundayWithWeekOneHoldingNewYear) {
    struct Case {
        Date d;
        int digit;
    };
    // In these cases the digit is the last digit of the week number plus one. 2017-01-01 is a
    // Sunday, so January 1 to 7 is week 1 and gives 2, and January 8 starts week 2 and gives 3.
    // 2016-01-01 is a Friday, so week 1 ends on January 2. 2017-03-15 falls in week 11 and gives 2
    // again.
    for (const Case& c :
         {Case{Date(2017, 3, 15), 2}, Case{Date(2017, 3, 20), 3}, Case{Date(2017, 1, 1), 2},
          Case{Date(2017, 1, 7), 2}, Case{Date(2017, 1, 8), 3}, Case{Date(2016, 1, 2), 2},
          Case{Date(2016, 1, 3), 3}})
        EXPECT_EQ(mid_month_week_digit(c.d), c.digit) << c.d.str();
}

class MidMonth : public Run {
protected:
    // Opens a new form for each run, so a run sees only what earlier ones stored. A failed ASSERT
    // here leaves this helper, not the calling test.
    void run_on(Date d) {
        set_today(d);
        auto f = open_form();
        ASSERT_TRUE(f->calculate(ui_)) << ::testing::PrintToString(ui_.messages());
    }
    // Returns a cursor standing on a_'s March row of that code. The key is employee, month and
    // three-digit code, for example a_ + "201703" + "952".
    store::Cursor deduction(int levkod) {
        store::Cursor l = db_->cursor("levonas");
        l.set_order("azon");
        EXPECT_TRUE(l.seek_exact(march(a_) + std::to_string(levkod))) << levkod;
        return l;
    }
    Decimal kifiz() { return field("ber", "azon", march(a_), "kifiz"); }
};

TEST_F(MidMonth, BooksTheNetPayUnderTheWeekDigitAndDeductsItLater) {
    two_employees();
    {
        store::Cursor f = db_->cursor("fotorzs");
        f.set_order("azon");
        f.seek_exact(a_);
        // The account must be in the master before the run: the booking takes levbank from it and
        // sets levmod to B.
        f.replace("bank", "11773016-01234567");
    }
    run_on(Date(2017, 3, 15));
    const Decimal first = kifiz();
    ASSERT_GT(first, Decimal(0));
    {
        // 952 is the code 95 followed by the week digit of March 15, which is 2.
        store::Cursor l = deduction(952);
        EXPECT_EQ(l.num("levmer"), first);
        EXPECT_EQ(l.num("levhav"), first);
        EXPECT_EQ(l.date("hokozi"), Date(2017, 3, 15));
        EXPECT_EQ(text::trim(l.str("levmod")), "B");
        EXPECT_EQ(text::trim(l.str("levhiv")), "Hóközi munkabér utalás");
        EXPECT_EQ(text::trim(l.str("levbank")), "11773016-01234567");
        EXPECT_EQ(text::trim(l.str("kod")), "95");
    }
    // Again on the same day: the day's own row is booked again with the full net pay.
    run_on(Date(2017, 3, 15));
    EXPECT_EQ(kifiz(), first);
    EXPECT_EQ(deduction(952).num("levmer"), first);
    // Still one row: a rerun on the same day replaces its own booking and does not deduct it from
    // itself.
    EXPECT_EQ(rows("levonas", march(a_)), 1);
    // Another week: the first payment is deducted, the rest booked under 953.
    run_on(Date(2017, 3, 20));
    const Decimal rest = kifiz();
    EXPECT_LT(rest, first);
    EXPECT_EQ(deduction(953).num("levmer"), rest);
    EXPECT_EQ(deduction(952).num("levmer"), first);
    // The month's end books nothing more.
    run_on(Date(2017, 3, 31));
    EXPECT_EQ(rows("levonas", march(a_)), 2);
}

TEST_F(MidMonth, HokozTwoReadsTheStoredRecord) {
    const std::string a = add_employee(1, Decimal(300000), "201703");
    const std::string k = march(a);
    // Writes straight into the stored pay record, standing in for what a finished run would have
    // left there.
    auto set_ber = [&](const char* f, const store::Value& v) {
        store::Cursor b = db_->cursor("ber");
        b.set_order("azon");
        ASSERT_TRUE(b.seek_exact(k));
        b.replace(f, v);
    };
    // "95" is the code the week digit is appended to, and the last value is the contract wage that
    // hokoz2() puts back into besber1.
    MidMonthPayment p{a, "201703", "95", "", Decimal(300000)};
    // Never calculated, or calculated at the month's end: nothing.
    EXPECT_EQ(hokoz2(*db_, p).levkod, 0);
    set_ber("tdat", Date(2017, 3, 31));
    EXPECT_EQ(hokoz2(*db_, p).levkod, 0);
    // The whole net pay transferred: the first 991 slot's amount; the contract wage restored.
    set_ber("tdat", Date(2017, 3, 15));
    set_ber("kifiz", Decimal(150000));
    set_ber("levkod3", 991);
    // kifiz is 150000, but the third slot carries code 991, so its 140000 is the amount booked.
    set_ber("levert3", Decimal(140000));
    set_ber("besber1", Decimal(0));
    dax::testing::append_row(
        *db_, "levonas",
        {{"azon", a + "201702"}, {"levkod", 991}, {"kod", "99"}, {"levked", "Kedvezményezett"}});
    const MidMonthBooking b = hokoz2(*db_, p);
    EXPECT_EQ(b.levkod, 952);
    EXPECT_EQ(b.amount, Decimal(140000));
    EXPECT_EQ(field("ber", "azon", k, "besber1"), Decimal(300000));
    // Without a bank account the transfer fields stay blank.
    store::Cursor l = db_->cursor("levonas");
    l.set_order("azon");
    ASSERT_TRUE(l.seek_exact(k + "952"));
    EXPECT_EQ(text::trim(l.str("levmod")), "");
    // Another day of the same week takes the next free digit.
    set_ber("tdat", Date(2017, 3, 16));
    EXPECT_EQ(hokoz2(*db_, p).levkod, 953);
}

} // namespace
} // namespace dax::payroll
