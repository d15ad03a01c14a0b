// The leaver's certificates form: the choice and its supplementary data, the order option, and
// the run that builds and sends out the ticked certificates.
#include <gtest/gtest.h>

#include "certificates/leaver_certificates_form.h"
#include "certificates_fixture.h"
#include "support/second_workstation.h"
#include "text_host.h"

namespace dax::certificates {
namespace {

namespace store = platform::store;
using testing::TextHost;

// Has one employee with a leaving date and one without, because the form takes the issue date from
// the leaving. Choosing an employee writes supplementary data to akilep and the issue date to
// hvez, and the tests read both back from the tables.
class LeaverCertificatesFormTest : public testing::CertificateData {
public:
    LeaverCertificatesFormTest() {
        leaver_ = employee("Kovács", "Anna",
                           {{"kilepdat", Date(2017, 4, 30)},
                            {"kilepmod", std::string("1")},
                            {"besber1", Decimal(300000)}});
        staff_ = employee("Antal", "Béla", {{"besber1", Decimal(250000)}});
        // The host, the report folder and the dialog runner are set before the form is opened, and
        // so before a button can need them.
        wire(form_, host_);
        EXPECT_TRUE(form_.open(ui_));
    }
    // Static and given the form as an argument, because some tests open a further form beside
    // form_. The caller gets a plain pointer to the host through the reference, while the form
    // owns it.
    static void wire(LeaverCertificatesForm& f, TextHost*& host) {
        auto h = std::make_unique<TextHost>();
        host = h.get();
        f.set_report_host(std::move(h));
        f.set_reports_dir(std::filesystem::path(DAX_SOURCE_DIR) / "reports");
        // The jobseeker editor is closed by "Ok".
        f.set_dialog_runner(
            [](forms::FormModel& d, platform::prompt::Ui& ui) { d.press("c_ok", ui); });
    }
    // Selecting the grid row is what makes the choice, with the writes to akilep and hvez that
    // follow from it. The row is looked up by identifier because its position depends on the
    // current order.
    void choose(LeaverCertificatesForm& f, const std::string& azon, bool reread = true) {
        // An employee added meanwhile shows once the list is ordered again.
        if (reread) {
            ASSERT_TRUE(f.edit("rend", std::string("ABC"), ui_));
        }
        for (int r = 0; r < f.grid_rows("dolgozok"); ++r)
            if (std::get<std::string>(f.grid_value("dolgozok", r, "azon")) == azon) {
                f.grid_select("dolgozok", r, ui_);
                return;
            }
        FAIL() << azon;
    }
    // Uses EXPECT because ASSERT cannot stand in a function that returns a value. If the employee
    // has no row, the test is marked as failed but goes on with the returned cursor.
    store::Cursor akilep(const std::string& azon) {
        store::Cursor a = db_->cursor("akilep");
        a.set_order("azon");
        EXPECT_TRUE(a.seek_exact(azon));
        return a;
    }
    // Takes the top row without looking at gep, so a test that adds a row for another workstation
    // cannot rely on it.
    store::Cursor hvez() {
        store::Cursor h = db_->cursor("hvez");
        h.go_top();
        return h;
    }
    void tick(const char* box) { ASSERT_TRUE(form_.edit(box, true, ui_)); }

    std::string leaver_, staff_;
    LeaverCertificatesForm form_{app_};
    TextHost* host_ = nullptr;
};

// The missing choice is found before any work is done: there is one message, no work table and no
// output. Until a choice is made the supplementary fields are disabled and the issue date is
// today's.
TEST_F(LeaverCertificatesFormTest, PrintingBeforeAChoiceBuildsNothing) {
    tick("c_adoig");
    form_.press("c_previ", ui_);
    EXPECT_EQ(ui_.messages(), std::vector<std::string>{"HIBA!: Ön nem választott adatot."});
    EXPECT_FALSE(db_->has_work_table("WGEP1AI2"));
    EXPECT_TRUE(host_->outs.empty());
    EXPECT_FALSE(form_.state("bsznap").enabled);
    EXPECT_EQ(hvez().date("wd1"), Date::today());
}

// The average is calculated only while the stored one is zero, and the other supplementary data
// are filled only when the row is first made. Values typed in later therefore survive leaving the
// employee and coming back.
TEST_F(LeaverCertificatesFormTest, TheChoiceFillsTheRowOnceAndTheAverageWhileItIsZero) {
    struct Case {
        const char* dnev1;
        const char* berkod1;
        Decimal besber1;
        Decimal negyatl;
        Decimal atlber;
    };
    // A monthly wage is taken over as it is. The hourly 1500 becomes 261000, which is 174 times
    // the rate. In the last case 322509 equals 300000 plus 22.5 times 1000.40.
    const Case cases[] = {
        {"Havi", "11", Decimal(300000), Decimal(0), Decimal(300000)},
        {"Órabéres", "21", Decimal(1500), Decimal(0), Decimal(261000)},
        {"Átlagos", "11", Decimal(300000), Decimal::parse("1000.40"), Decimal(322509)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dnev1);
        const std::string a = employee(
            "Próba", c.dnev1, {{"berkod1", std::string(c.berkod1)}, {"besber1", c.besber1}});
        // The first two employees get no atlag row at all, so these cases also cover a missing
        // quarterly average.
        if (!c.negyatl.is_zero()) add("atlag", {{"azon", a}, {"negyatl", c.negyatl}});
        // Each case opens a form of its own, so no choice is carried over from the case before.
        LeaverCertificatesForm f(app_);
        TextHost* h = nullptr;
        wire(f, h);
        ASSERT_TRUE(f.open(ui_));
        choose(f, a);
        EXPECT_EQ(akilep(a).num("atlber"), c.atlber);
        // No leaving date: the issue date is the system date.
        EXPECT_EQ(hvez().date("wd1"), Date::today());
    }

    pay(leaver_, 1, {{"betszab", Decimal(2)}});
    tax(leaver_, 1, {{"betszab", Decimal(2)}});
    tax(leaver_, 1, {{"betszab", Decimal(1)}}, "I");
    choose(form_, leaver_);
    // 2 from the pay record, 2 from the first tax record and 1 from the one marked I.
    EXPECT_EQ(akilep(leaver_).num("bsznap"), Decimal(5));
    EXPECT_EQ(hvez().date("wd1"), Date(2017, 4, 30));
    EXPECT_EQ(form_.value("nev"), store::Value(std::string("Kovács Anna ")));
    ASSERT_TRUE(form_.state("bsznap").enabled);
    ASSERT_TRUE(form_.edit("bsznap", Decimal(9), ui_));
    // A refused edit returns false and changes nothing: the 9 entered before is still stored when
    // it is read again below.
    EXPECT_FALSE(form_.edit("bsznap", Decimal(366), ui_));
    EXPECT_EQ(ui_.last_title(), "HIBA");
    EXPECT_FALSE(form_.edit("csebho", Decimal(13), ui_));
    ASSERT_TRUE(form_.edit("atlber_none", Decimal(1), ui_) == false);
    // Written past the form, straight into the table. Going to the other employee and back must
    // then leave both this average and the 9 days alone.
    store::Cursor a = akilep(leaver_);
    a.replace("atlber", 123456);
    choose(form_, staff_);
    choose(form_, leaver_);
    EXPECT_EQ(akilep(leaver_).num("bsznap"), Decimal(9));
    EXPECT_EQ(akilep(leaver_).num("atlber"), Decimal(123456));
    int rows = 0;
    // Goes through the whole table, since a search by identifier would stop at the first match and
    // hide a second row.
    store::Cursor all = db_->cursor("akilep");
    for (all.go_top(); !all.eof(); all.skip())
        rows += all.str("azon") == leaver_;
    EXPECT_EQ(rows, 1);
}

// The range and the old order in hvez are filled first, so that their being empty afterwards is
// the work of the order option.
TEST_F(LeaverCertificatesFormTest, TheOrderOptionClearsTheRangeAndReordersTheList) {
    store::Cursor h = hvez();
    h.replace("tol", "KOVACS");
    h.replace("ig", "KOVACS");
    h.replace("ordx", "DNEV");
    ASSERT_TRUE(form_.edit("rend", std::string("AZON"), ui_));
    // The row is fetched again, because the form changed it through a cursor of its own.
    h = hvez();
    EXPECT_EQ(text::trim(h.str("tol")) + text::trim(h.str("ig")) + text::trim(h.str("ordx")), "");
    // By identifier the leaver, who was created first, heads the list; by name it would be Antal.
    EXPECT_EQ(form_.grid_value("dolgozok", 0, "azon"), store::Value(leaver_));
    EXPECT_EQ(form_.grid_current("dolgozok"), 0);
    // The record strip moves without choosing.
    form_.press("c_utolso", ui_);
    EXPECT_TRUE(form_.chosen().empty());
}

// Runs three times on one employee: with nothing ticked, with everything ticked but little data,
// and with data that call for the further sheets. The order of the reports is part of what is
// checked.
TEST_F(LeaverCertificatesFormTest, TheRunSendsTheTickedCertificatesInOrder) {
    choose(form_, leaver_);
    form_.press("c_previ", ui_);
    EXPECT_TRUE(host_->outs.empty()) << "nothing ticked";
    EXPECT_TRUE(form_.state("c_jarad").enabled);
    form_.press("osszes", ui_);
    EXPECT_EQ(form_.value("c_jarad"), store::Value(true));
    EXPECT_EQ(form_.value("c_mu3ig"), store::Value(true));
    form_.press("egyeb", ui_);
    // No pay record: the month sheet is left out.
    EXPECT_EQ(host_->reports(),
              (std::vector<std::string>{"adoig1", "adoig2", "muig", "jarad", "mu3ig", "tkot1"}));
    for (const TextHost::Out& o : host_->outs)
        EXPECT_EQ(o.kind, TextHost::Kind::Chosen);
    EXPECT_TRUE(ui_.messages().empty());

    // April is added before January, so the order on the month sheet cannot come from the order of
    // entry. These rows bring in adoig3, and four deductions bring in the second sheet tkot2.
    pay(leaver_, 4, {{"tbalap", Decimal(300000)}});
    add("csktaj", {{"azon", month(leaver_, 1)}, {"ha", Decimal(100000)}});
    for (int i = 1; i <= 4; ++i)
        deduction(leaver_, 4, 100 + i, {{"levkiad", std::string("Bíróság")}});
    // Empties the list, so that the next check and the index 2 below refer to the second output
    // alone.
    host_->outs.clear();
    form_.press("c_print", ui_);
    EXPECT_EQ(host_->reports(), (std::vector<std::string>{"adoig1", "adoig2", "adoig3", "muig",
                                                          "jarad", "mu3ig", "tkot1", "tkot2"}));
    EXPECT_EQ(host_->outs.back().kind, TextHost::Kind::Default);
    // The month sheet prints in month order.
    const std::string& sheet = host_->outs[2].text;
    EXPECT_LT(sheet.find("1. Január"), sheet.find("4. Április"));
}

// A sheet holds three deductions and there are at most three sheets. Three fit on one, the fourth
// opens the second, nine fill all three, and the tenth goes to the note mgj. With no deductions
// the first sheet is still printed.
TEST_F(LeaverCertificatesFormTest, TheSheetsFollowTheCountOfDeductions) {
    struct Case {
        int count;
        std::vector<std::string> reports;
    };
    const Case cases[] = {{0, {"tkot1"}},
                          {3, {"tkot1"}},
                          {4, {"tkot1", "tkot2"}},
                          {9, {"tkot1", "tkot2", "tkot3"}},
                          {10, {"tkot1", "tkot2", "tkot3", "mgj"}}};
    tick("c_tkot");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        // A new employee for each count, so the deductions of earlier cases do not add up.
        const std::string a = employee("Levonás", "Péter", {{"kilepdat", Date(2017, 4, 30)}});
        // Only with ten deductions does the first get a long reference, 47 characters with its
        // prefix; the others have at most 7. The amounts rise by 1000, so the tenth can be told by
        // its 10000.
        for (int i = 1; i <= c.count; ++i)
            deduction(a, 4, 100 + i,
                      {{"levkiad", std::string("Bíróság")},
                       {"levosz", Decimal(1000 * i)},
                       {"levhiv", std::string(i == 10 ? "" : "Pk.") +
                                      std::string(c.count == 10 && i == 1 ? 44 : 4, '1')}});
        choose(form_, a);
        host_->outs.clear();
        form_.press("c_previ", ui_);
        EXPECT_EQ(host_->reports(), c.reports);
    }
    // The tenth deduction, which has no slot, is named with its amounts.
    EXPECT_NE(host_->outs.back().text.find("10. levonás"), std::string::npos);
    EXPECT_NE(host_->outs.back().text.find("összeg 10000 Ft"), std::string::npos);
    // A reference wider than the sheet's column is named whole.
    EXPECT_NE(host_->outs.back().text.find("1. levonás hivatkozása a lapon csonkítva: Pk.1111"),
              std::string::npos);
}

// A second workstation chooses the same new employee at the same time.
const int k_tasks = dax::testing::run_if_workstation(
    {{"choose", [] {
          // Runs in the second process, with a work folder and a workstation name of its own but
          // the same data folder. The result is 2 if the form does not open, 3 if nothing was
          // chosen and 0 on success.
          forms::AppContext app;
          app.data_dir = dax::testing::workstation_arg("DATA");
          app.workstation = "GEP2";
          app.workdir = dax::testing::workstation_arg("WORK");
          dax::testing::log_in_administrator(app);
          LeaverCertificatesForm f(app);
          platform::prompt::ScriptedUi ui;
          if (!f.open(ui)) return 2;
          // Sent once the form is open and before the choice, so that both processes choose at
          // nearly the same time.
          dax::testing::signal_test('o');
          for (int r = 0; r < f.grid_rows("dolgozok"); ++r)
              if (std::get<std::string>(f.grid_value("dolgozok", r, "azon")) ==
                  dax::testing::workstation_arg("AZON"))
                  f.grid_select("dolgozok", r, ui);
          return f.chosen().empty() ? 3 : 0;
      }}});

TEST_F(LeaverCertificatesFormTest, TwoWorkstationsChoosingOneNewEmployeeLeaveOneRow) {
    (void)k_tasks;
    // Added before the other process starts, so that it finds a row under its own name with the
    // firm and month to work in.
    add("hvez", {{"gep", std::string("GEP2")},
                 {"cazon", std::string(testing::k_firm)},
                 {"today", Date(2017, 5, 10)},
                 {"evho", std::string("201705")}});
    dax::testing::Workstation other("choose", {{"DATA", data_.path().string()},
                                               {"WORK", work_.path().string() + "/"},
                                               {"AZON", leaver_}});
    ASSERT_EQ(other.wait_signal(), 'o');
    choose(form_, leaver_);
    // The rows are counted only after the other process has ended; otherwise its row might still
    // be on the way.
    EXPECT_EQ(other.finish(), 0);
    int rows = 0;
    store::Cursor all = db_->cursor("akilep");
    for (all.go_top(); !all.eof(); all.skip())
        rows += all.str("azon") == leaver_;
    EXPECT_EQ(rows, 1);
}

} // namespace
} // namespace dax::certificates
