/*
 * Runs the monthly mass calculation through its form, AutoCalculation, on a database prepared by
 * the MonthlyRun base, and judges it by the rows left in the tables, the counts and the messages.
 * Rows keyed by employee plus 201702 are the usual input, rows keyed 201703 the result. Answers
 * have to be queued in ui_ before a button is pressed, because the press uses them up. The Aut
 * cases cover the general rules, the AutClients cases those that depend on the firm's adoig or on
 * a dialog.
 */
#include "payroll/auto_calculation.h"

#include <gtest/gtest.h>

#include "monthly_run_fixture.h"

namespace dax::payroll {
namespace {

using testing::MonthlyRun;
namespace store = platform::store;

class Aut : public MonthlyRun {
protected:
    // Opens the form and presses the start button with both questions answered yes.
    AutCounts run_aut(const std::string& filter = {}) {
        AutoCalculation aut(app_, "QT5396");
        // Googletest's ASSERT macros compile only in functions returning void, so this helper
        // reports a form that does not open and goes on.
        EXPECT_TRUE(aut.open(ui_));
        if (!filter.empty()) aut.edit("szuro", filter, ui_);
        ui_.answer(true).answer(true);
        aut.press("b_start", ui_);
        return aut.counts();
    }
    std::string march(const std::string& azon) { return azon + "201703"; }
};

// The employee row is appended by hand because add_employee would also make a February pay record.
// With no earlier month to start from, the run has to count 0 and stay silent.
TEST_F(Aut, NoPreviousMonthCalculatesNobodyWithoutAMessage) {
    dax::testing::append_row(*db_, "fotorzs", {{"azon", key(1)}, {"tipus", "ALAP"}});
    const AutCounts c = run_aut();
    EXPECT_EQ(c.calculated, 0);
    EXPECT_TRUE(ui_.messages().empty());
    EXPECT_EQ(rows("ber", "ABC"), 0);
}

TEST_F(Aut, CreatesCarriesCalculatesAndMarksTheMonth) {
    const std::string a = add_employee(1), b = add_employee(2, Decimal(250000));
    add_item(a + "201702", 7, Decimal(12000));
    const AutCounts c = run_aut();
    EXPECT_EQ(c.calculated, 2);
    for (const std::string& e : {a, b}) {
        EXPECT_TRUE(has_row("ber", "azon", march(e)));
        EXPECT_TRUE(has_row("havi", "azon", march(e) + " "));
        EXPECT_TRUE(has_row("tkieg", "azon", march(e)));
        EXPECT_EQ(szamfejt(e).substr(0, 3), "  I");
        store::Cursor ber = db_->cursor("ber");
        ber.set_order("azon");
        ber.seek_exact(march(e));
        EXPECT_EQ(ber.date("tdat"), Date(2017, 3, 31));
        EXPECT_GT(ber.num("kifiz"), Decimal(0));
        // Monthly wage outside insurance kind 23: no paid holidays.
        EXPECT_EQ(ber.num("fizunn"), Decimal(0));
        // March 2017 has 23 weekdays; the holiday on Wednesday the 15th leaves 22.
        EXPECT_EQ(ber.num("lednap"), Decimal(22));
    }
    EXPECT_EQ(field("ber", "azon", march(b), "besber1"), Decimal(250000));
    EXPECT_EQ(rows("potlek", march(a)), 1);
    // A second run recalculates and carries nothing twice.
    ui_.clear();
    // The messages were cleared just before, so the warning looked for below can only come from
    // this run. The count is 2 again because existing March records are recalculated, while the
    // row counts stay at 1.
    EXPECT_EQ(run_aut().calculated, 2);
    EXPECT_EQ(rows("potlek", march(a)), 1);
    EXPECT_EQ(rows("ber", march(a)), 1);
    EXPECT_NE(ui_.messages().end(),
              std::find(ui_.messages().begin(), ui_.messages().end(),
                        "FIGYELEM!: 2017.03 hónapra már\ntaláltam számfejtett adatot."));
}

// The March record stands before the run with a 1 in fizunn, so the zero must come from the path
// that finds a record, not from the one that creates it.
TEST_F(Aut, PaidHolidaysAreZeroedOnAnExistingRecordToo) {
    const std::string a = add_employee(1);
    add_month(a, "201703", Decimal(300000));
    {
        store::Cursor ber = db_->cursor("ber");
        ber.set_order("azon");
        ber.seek_exact(march(a));
        ber.replace("fizunn", Decimal(1));
    }
    run_aut();
    EXPECT_EQ(field("ber", "azon", march(a), "fizunn"), Decimal(0));
}

TEST_F(Aut, CarryOverRules) {
    const std::string a = add_employee(1);
    const std::string prev = a + "201702";
    // Absences ending on February's last day: only the lower code, as a whole month.
    dax::testing::append_row(*db_, "tavol",
                             {{"azon", prev},
                              {"kod", "13"},
                              {"megn", "Fizetés nélküli"},
                              {"tol", Date(2017, 2, 20)},
                              {"ig", Date(2017, 2, 28)}});
    // Code 05 is added after 13, so a carry-over that simply took the first row found in order of
    // adding would fail here.
    dax::testing::append_row(*db_, "tavol",
                             {{"azon", prev},
                              {"kod", "05"},
                              {"megn", "Gyed"},
                              {"tol", Date(2017, 2, 1)},
                              {"ig", Date(2017, 2, 28)}});
    // Deductions: a plain one, one already in March, last month's mid-month advance.
    dax::testing::append_row(*db_, "levonas",
                             {{"azon", prev},
                              {"kod", "30"},
                              {"levkod", 301},
                              {"levmer", 5000},
                              {"levhav", 5000},
                              {"erv", true}});
    dax::testing::append_row(
        *db_, "levonas",
        {{"azon", prev}, {"kod", "31"}, {"levkod", 311}, {"levmer", 7000}, {"erv", true}});
    dax::testing::append_row(
        *db_, "levonas",
        {{"azon", a + "201703"}, {"kod", "31"}, {"levkod", 311}, {"levmer", 1000}, {"erv", true}});
    dax::testing::append_row(*db_, "levonas",
                             {{"azon", prev},
                              {"kod", "95"},
                              {"levkod", 952},
                              {"levmer", 90000},
                              {"hokozi", Date(2017, 2, 15)},
                              {"erv", true}});
    const AutCounts counts = run_aut();
    EXPECT_EQ(counts.calculated, 1) << ::testing::PrintToString(ui_.messages());
    store::Cursor t = db_->cursor("tavol");
    t.set_order("azon");
    ASSERT_TRUE(t.seek(march(a)));
    EXPECT_EQ(text::trim(t.str("kod")), "05");
    EXPECT_EQ(t.date("tol"), Date(2017, 3, 1));
    EXPECT_EQ(t.date("ig"), Date(2017, 3, 31));
    // Calendar days, both ends included: 1 to 31 March gives 31, not the 22 working days.
    EXPECT_EQ(t.num("nap"), Decimal(31));
    EXPECT_EQ(rows("tavol", march(a)), 1);
    // In levonas the key goes on with levkod after the month, so 301 is looked up directly behind
    // 201703.
    EXPECT_TRUE(has_row("levonas", "azon", march(a) + "301"));
    EXPECT_EQ(field("levonas", "azon", march(a) + "311", "levmer"), Decimal(1000));
    EXPECT_FALSE(has_row("levonas", "azon", march(a) + "952"));
}

TEST_F(Aut, ItemsFlaggedForDeletionAreNotCarried) {
    const std::string a = add_employee(1);
    int torol = 0;
    {
        store::Cursor m = db_->cursor("matrix");
        // Stops at the first flagged record. Zero means none was found, in which case record 40 is
        // flagged below so that the test does not depend on the delivered matrix.
        for (m.go_top(); !m.eof() && !torol; m.skip())
            if (m.logical("torol")) torol = static_cast<int>(m.recno());
        if (!torol) {
            m.go(40);
            m.replace("torol", true);
            torol = 40;
        }
    }
    // The record number in matrix serves as the item number. Item 7 must itself be unflagged,
    // since it is the one row of the two that has to arrive in March.
    add_item(a + "201702", torol, Decimal(1000));
    add_item(a + "201702", 7, Decimal(2000));
    run_aut();
    EXPECT_EQ(rows("potlek", march(a)), 1);
}

TEST_F(Aut, LeaversAndTheFilter) {
    const std::string a = add_employee(1), b = add_employee(2), c = add_employee(3);
    {
        store::Cursor f = db_->cursor("fotorzs");
        f.set_order("azon");
        f.seek_exact(a);
        f.replace("kilepdat", Date(2017, 3, 10)); // leaves in the month: calculated
        f.seek_exact(b);
        f.replace("kilepdat", Date(2017, 2, 28)); // left before it: skipped
    }
    run_aut();
    EXPECT_TRUE(has_row("ber", "azon", march(a)));
    EXPECT_FALSE(has_row("ber", "azon", march(b)));
    EXPECT_TRUE(has_row("ber", "azon", march(c)));

    // Neither of these two has a March record yet. Reusing the employees above would prove
    // nothing, because the first run has already made theirs.
    const std::string d = add_employee(4), e = add_employee(5);
    ui_.clear();
    run_aut(d);
    EXPECT_TRUE(has_row("ber", "azon", march(d)));
    EXPECT_FALSE(has_row("ber", "azon", march(e)));
}

TEST_F(Aut, AnEngineStopLeavesTheMonthUnstoredAndUnmarked) {
    const std::string a = add_employee(1, Decimal(300000)), b = add_employee(2, Decimal(9000000));
    // Gives the stopped employee something to carry; without it the check for 0 potlek rows would
    // pass even if carried items were left behind.
    add_item(b + "201702", 7, Decimal(1000));
    // The limit of 1000000 lies between the two wages, 300000 and 9000000, so one employee is
    // calculated and the other stopped.
    set_constant("k45", Decimal(1000000)); // the gross-pay limit
    const AutCounts c = run_aut();
    EXPECT_EQ(c.calculated, 1);
    EXPECT_EQ(c.stopped, 1);
    EXPECT_TRUE(has_row("ber", "azon", march(a)));
    for (const char* t : {"ber", "havi", "tkieg", "potlek"})
        EXPECT_EQ(rows(t, march(b)), 0) << t;
    EXPECT_EQ(text::trim(szamfejt(b)), "");
}

TEST_F(Aut, AClosedMonthWritesNothing) {
    add_employee(1);
    // The value equals the month being calculated, so the closed range includes the month named in
    // ndat.
    set_firm("ndat", "201703");
    run_aut();
    EXPECT_EQ(ui_.last_title(), "TEVÉKENYSÉG LETILTVA");
    EXPECT_EQ(rows("ber", key(1) + "201703"), 0);
}

TEST_F(Aut, DecliningAQuestionEndsTheClick) {
    add_employee(1);
    AutoCalculation aut(app_, "QT5396");
    ASSERT_TRUE(aut.open(ui_));
    // The first yes lets the click reach the second question; a no there must still leave no pay
    // record.
    ui_.answer(true).answer(false);
    aut.press("b_start", ui_);
    EXPECT_EQ(rows("ber", key(1) + "201703"), 0);
}

TEST_F(Aut, ServiceCodeUncoversThePanel) {
    struct Case {
        std::string setting, typed;
        bool open;
    };
    // Letter case, leading blanks and extra characters at the end do not matter: qt5396x opens the
    // panel for QT5396. One character too few, QT539, does not.
    for (const Case& c : std::vector<Case>{{"QT5396", "qt5396x", true},
                                           {"QT5396", "  QT5396", true},
                                           {"QT5396", "QT539", false},
                                           {"", "", false},
                                           {"", "QT5396", false}}) {
        AutoCalculation aut(app_, c.setting);
        ASSERT_TRUE(aut.open(ui_));
        aut.edit("jelszo", c.typed, ui_);
        EXPECT_EQ(aut.panel_open(), c.open) << c.setting << "/" << c.typed;
        EXPECT_EQ(aut.state("ujhiv").visible, c.open);
    }
}

TEST_F(Aut, MassUpdateOfReferencesAndAmounts) {
    const std::string a = add_employee(1);
    const std::string k = a + "201703";
    dax::testing::append_row(*db_, "levonas", {{"azon", k}, {"kod", "30"}, {"levkod", 301}});
    add_item(k, 7, Decimal(1000));
    AutoCalculation aut(app_, "QT5396");
    ASSERT_TRUE(aut.open(ui_));
    aut.edit("jelszo", "QT5396", ui_);
    // A reference that touches no row stops before the amounts.
    aut.edit("levkod", "31", ui_);
    aut.edit("ujhiv", "Új szöveg", ui_);
    aut.edit("berkod", "7", ui_);
    aut.edit("ujosszeg", Decimal(5000), ui_);
    // One answer is enough for this press: it ends at the reference that touches no row, before
    // the question about the amounts. The later press that makes both changes needs two.
    ui_.answer(true);
    aut.press("ok", ui_);
    EXPECT_EQ(ui_.messages().back(),
              "KÖZLEMÉNY: Nem érint egy tételt sem.\nVégrehajtás felfüggesztve.");
    // Behind the month the potlek key holds the item number right-aligned in three places, then
    // eight blanks. The unchanged 1000 shows that the amounts were not reached.
    EXPECT_EQ(field("potlek", "azon", k + "  7        ", "ft"), Decimal(1000));
    // Both changes.
    aut.edit("levkod", "30", ui_);
    ui_.answer(true).answer(true);
    aut.press("ok", ui_);
    store::Cursor l = db_->cursor("levonas");
    l.set_order("azon");
    ASSERT_TRUE(l.seek_exact(k + "301"));
    EXPECT_EQ(text::trim(l.str("levhiv")), "Új szöveg");
    EXPECT_EQ(field("potlek", "azon", k + "  7        ", "ft"), Decimal(5000));
    EXPECT_EQ(ui_.last_text(), "Rendben van.");
}

TEST(Fizunn1, HolidaysBetweenEntryAndLeaving) {
    // Holidays stand in one string, each as % and yymmdd. The period's ends, the entry date and
    // the leaving date narrow what is counted, and an empty date sets no limit. For March only the
    // 15th counts; entry on the 16th or leaving on the 14th makes it 0, and April has the 14th and
    // 17th, so 2.
    const std::string unnep = "%170315%170414%170417";
    EXPECT_EQ(fizunn1(Date(2017, 3, 1), Date(2017, 3, 31), {}, {}, unnep), 1);
    EXPECT_EQ(fizunn1(Date(2017, 3, 1), Date(2017, 3, 31), Date(2017, 3, 16), {}, unnep), 0);
    EXPECT_EQ(fizunn1(Date(2017, 3, 1), Date(2017, 3, 31), {}, Date(2017, 3, 14), unnep), 0);
    EXPECT_EQ(fizunn1(Date(2017, 4, 1), Date(2017, 4, 30), {}, {}, unnep), 2);
}

} // namespace
} // namespace dax::payroll

namespace dax::payroll {
namespace {

class AutClients : public MonthlyRun {
protected:
    AutCounts run_aut(AutoCalculation::DialogRunner dialog = {}) {
        AutoCalculation aut(app_, "");
        EXPECT_TRUE(aut.open(ui_));
        if (dialog) aut.set_dialog_runner(std::move(dialog));
        ui_.answer(true).answer(true);
        aut.press("b_start", ui_);
        return aut.counts();
    }
    bool has_march(const std::string& azon) { return has_row("ber", "azon", azon + "201703"); }
};

TEST_F(AutClients, AllStaffFirmCalculatesEveryCurrentEmployeeOnce) {
    set_firm("adoig", k_all_staff_firm);
    const std::string a = add_employee(1);                            // February record: calculated
    const std::string b = add_employee(2, Decimal(300000), "201703"); // March already there
    const std::string c = add_employee(3, Decimal(300000), "201701"); // no February record
    // The weekly hours come from this row although the employee has no February pay record: 20
    // hours over 5 days give the 4 daily hours expected below.
    dax::testing::append_row(*db_, "tkieg", {{"azon", c + "201702"}, {"hetiido", 20}});
    run_aut();
    EXPECT_TRUE(has_march(a));
    EXPECT_TRUE(has_march(c));
    EXPECT_EQ(field("ber", "azon", c + "201703", "napiora"), Decimal(4));
    EXPECT_TRUE(field("ber", "azon", b + "201703", "kifiz").is_zero()); // not recalculated
    EXPECT_EQ(rows("ber", a + "201703"), 1);
}

TEST_F(AutClients, ItemSourceFirmTakesItsRowsFromThePayItemsAndCarriesDeletedOnes) {
    set_firm("adoig", k_item_source_firm);
    const std::string a = add_employee(1);
    add_employee(2); // a February pay record without pay items: not calculated here
    {
        store::Cursor m = db_->cursor("matrix");
        // The same flag keeps an item out of March in ItemsFlaggedForDeletionAreNotCarried; for
        // this firm the item has to go over.
        m.go(40);
        m.replace("torol", true);
    }
    add_item(a + "201702", 40, Decimal(1000));
    run_aut();
    EXPECT_TRUE(has_march(a));
    EXPECT_FALSE(has_march(key(2)));
    EXPECT_EQ(rows("potlek", a + "201703"), 1);
}

// A carried item flagged for the simplified contribution sets the month's kind of it, for the
// item-source firm alone: 4 for the pension kinds 8 and 9, else 2.
TEST_F(AutClients, ItemSourceFirmSetsTheSimplifiedContributionKindOfAFlaggedItem) {
    struct Case {
        const char* adoig;
        int nyugtip;
        int ekhotip;
    };
    // The last case repeats kind 8 with another firm, so its 0 shows that the firm decides and not
    // the flag or the kind alone.
    const Case cases[] = {{k_item_source_firm, 8, 4},
                          {k_item_source_firm, 9, 4},
                          {k_item_source_firm, 1, 2},
                          {"12345678901", 8, 0}};
    {
        store::Cursor m = db_->cursor("matrix");
        m.go(40);
        m.replace("ekhoplus", true);
    }
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.adoig << " " << c.nyugtip);
        set_firm("adoig", c.adoig);
        // All cases share one database, so each takes a new employee and filters the run to it; a
        // March record from an earlier case cannot stand in for this one.
        const std::string e = add_employee(++n);
        add_item(e + "201702", 40, Decimal(1000));
        {
            store::Cursor t = db_->cursor("tkieg");
            t.set_order("azon");
            ASSERT_TRUE(t.seek_exact(e + "201702"));
            t.replace("nyugtip", c.nyugtip);
        }
        AutoCalculation aut(app_, "");
        ASSERT_TRUE(aut.open(ui_));
        aut.edit("szuro", e, ui_);
        ui_.answer(true).answer(true);
        aut.press("b_start", ui_);
        ASSERT_TRUE(has_march(e)) << ::testing::PrintToString(ui_.messages());
        EXPECT_EQ(field("tkieg", "azon", e + "201703", "ekhotip"), Decimal(c.ekhotip));
    }
}

TEST_F(AutClients, ARepaidDeductionGoesThroughItsQuestion) {
    const std::string a = add_employee(1);
    // The amount repaid, leverv, has reached the total, levosz. This is what brings up the dialog,
    // unlike the deductions in CarryOverRules, which set neither field.
    dax::testing::append_row(*db_, "levonas",
                             {{"azon", a + "201702"},
                              {"kod", "30"},
                              {"levkod", 301},
                              {"levmer", 5000},
                              {"levosz", 20000},
                              {"leverv", 20000},
                              {"erv", true}});
    int asked = 0;
    // Takes the place of the clerk: it counts the calls and presses torol, after which the
    // deduction must be missing from March.
    run_aut([&](forms::FormModel& dialog, platform::prompt::Ui& ui) {
        ++asked;
        dialog.press("torol", ui);
    });
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(has_row("levonas", "azon", a + "201703301"));
}

} // namespace
} // namespace dax::payroll
