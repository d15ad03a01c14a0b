/*
 * Checks the rehabilitation contribution in two layers. The first tests call the calculating
 * functions directly with tables of cases: who counts in the headcount, for what part of the
 * month, and what contribution follows from the averages. The others drive the whole form over a
 * small firm database: they add employees, pay rows and casual periods, call open and run, and
 * then read the form's work tables, the messages and the scripted report host. The rows must be in
 * place before the step that reads them, and for the month limits that step is open.
 */
#include "returns/rehabilitation.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "casual/workers.h"
#include "returns/rehabilitation_form.h"
#include "schema/catalogue.h"
#include "support/firm_month.h"
#include "support/numbered_employee.h"

namespace dax::returns {
namespace {

namespace fs = std::filesystem;
namespace store = platform::store;

// The monthly amount from which the hourly and daily limits are derived. The form tests store the
// same figure as the constant k22.
const Decimal k_k22(127500);

TEST(RehabHeadcountTests, ManualAndNonManual) {
    // The last two numbers of the facts are the hours and the frame. Most cases stand in pairs
    // just beside a limit: for relation 41 a frame of 60 with 40 hours passes, while 20 hours or a
    // frame of 59 fails.
    struct Case {
        const char* what;
        HeadcountFacts f;
        bool passes;
    } cases[] = {
        {"manual 41, frame 60, 20 hours", {"41", "7111", {}, {}, {}, {}, 20, 60}, false},
        {"manual 41, frame 60, 40 hours", {"41", "7111", {}, {}, {}, {}, 40, 60}, true},
        {"manual 41, frame 59, 40 hours", {"41", "7111", {}, {}, {}, {}, 40, 59}, false},
        {"manual 3x with earnings", {"31", "8111", {}, {}, {}, Decimal(1000), 40, 0}, false},
        {"non-manual 3x with earnings", {"31", "2511", {}, {}, {}, Decimal(1000), 40, 0}, true},
        {"non-manual 3x without earnings", {"31", "2511", {}, {}, {}, {}, 40, 0}, false},
        {"20 of 10 hours", {"20", "2511", {}, {}, {}, {}, 10, 0}, false},
        {"20 part-time", {"20", "2511", {}, {}, {}, {}, 20, 0}, true},
        // 127 500 / 173.75 is 733.81 an hour, 127 500 / 21.75 is 5 862.07 a day.
        {"46 above the hourly rate",
         {"46", "2511", Decimal(100), {}, Decimal(73382), {}, 40, 0},
         true},
        {"46 at the hourly rate",
         {"46", "2511", Decimal(100), {}, Decimal(73381), {}, 40, 0},
         false},
        {"46 above the daily rate",
         {"46", "7111", {}, Decimal(10), Decimal(58621), {}, 20, 0},
         true},
        {"46 below the daily rate",
         {"46", "7111", {}, Decimal(10), Decimal(58620), {}, 20, 0},
         false},
    };
    // For relation 46 pay is divided by the hours or days worked: 73 382 over 100 hours is 733.82
    // and passes, 73 381 gives 733.81 and doesn't. By days, 58 621 over 10 is 5 862.1 and passes,
    // 58 620 gives 5 862.0 and fails.
    for (const auto& c : cases)
        EXPECT_EQ(passes_headcount_test(c.f, k_k22), c.passes) << c.what;
}

TEST(RehabDayShare, CapacityCutsTheMonthInsteadOfEntryAndLeaving) {
    // Entered on the 3rd of April, reduced capacity from the 16th: counted from the 16th.
    const RehabDayShare from16 =
        rehab_day_share(2017, 4, Date(2017, 4, 3), {}, Date(2017, 4, 16), {}, {}, {});
    // 15 of April's 30 days. The entry on the 3rd alone would have cut two days, but it is not
    // added to the 15.
    EXPECT_EQ(from16.share, Decimal::parse("0.5"));
    EXPECT_EQ(from16.not_counted, 15);
    // Capacity ending on the 10th cuts the days after it, though the employee stays.
    const RehabDayShare to10 =
        rehab_day_share(2017, 4, Date(2010, 1, 1), {}, Date(2016, 1, 1), Date(2017, 4, 10), {}, {});
    // 10 of 30 days, kept to four decimals. The closing day itself still counts.
    EXPECT_EQ(to10.share, Decimal::parse("0.3333"));
    EXPECT_EQ(to10.not_counted, 20);
    // Outside the month the entry and leaving cut as in the headcount.
    const RehabDayShare entry =
        rehab_day_share(2017, 4, Date(2017, 4, 3), Date(2017, 4, 20), Date(2016, 1, 1), {}, {}, {});
    // Two days before the entry and ten after the 20th. The capacity began in an earlier year, so
    // it cuts nothing in April.
    EXPECT_EQ(entry.not_counted, 12);
}

TEST(RehabCasualShare, DaysInsideTheMonth) {
    const Date tol(2017, 2, 10), ig(2017, 3, 5);
    // The period doesn't touch January, which must give zero and not a negative share.
    EXPECT_EQ(casual_month_share(tol, ig, Date(2017, 1, 1), Date(2017, 1, 31)), Decimal(0));
    // The 10th to the 28th is 19 days with both ends counted, and 19 / 28 rounds to 0.68. March
    // has 5 of 31 days, 0.16.
    EXPECT_EQ(casual_month_share(tol, ig, Date(2017, 2, 1), Date(2017, 2, 28)),
              Decimal::parse("0.68"));
    EXPECT_EQ(casual_month_share(tol, ig, Date(2017, 3, 1), Date(2017, 3, 31)),
              Decimal::parse("0.16"));
}

TEST(RehabFigures, AveragesToContribution) {
    // Decimals are parsed from text so that values such as 25.04 are exact and the rounding limits
    // are really tested.
    const auto d = [](const char* s) { return Decimal::parse(s); };
    struct Case {
        const char* what;
        RehabAverages avg;
        // First and last month of the range. They decide whether an advance is worked out in `f`:
        // of the ranges below, January to March has one.
        int first, last;
        bool due;
        Decimal a, b, c, dd, e, f;
    } cases[] = {
        {"first quarter",
         {d("40"), d("2"), {}, d("1"), {}, {}},
         1,
         3,
         true,
         d("42"),
         d("2.1"),
         d("1"),
         d("1.1"),
         d("1262250"),
         d("315562.5")},
        {"last quarter",
         {d("40"), d("2"), {}, d("1"), {}, {}},
         10,
         12,
         true,
         d("42"),
         d("2.1"),
         d("1"),
         d("1.1"),
         d("1262250"),
         {}},
        {"half year",
         {d("40"), d("2"), {}, d("1"), {}, {}},
         1,
         6,
         true,
         d("42"),
         d("2.1"),
         d("1"),
         d("1.1"),
         d("1262250"),
         {}},
        {"one month",
         {d("40"), d("2"), {}, d("1"), {}, {}},
         5,
         5,
         true,
         d("42"),
         d("2.1"),
         d("1"),
         d("1.1"),
         d("1262250"),
         {}},
        {"25.0", {d("24"), d("1"), {}, {}, {}, {}}, 1, 3, false, d("25"), {}, {}, {}, {}, {}},
        {"25.04", {d("25.04"), {}, {}, {}, {}, {}}, 1, 3, false, d("25"), {}, {}, {}, {}, {}},
        {"25.06",
         {d("25.06"), {}, {}, {}, {}, {}},
         1,
         12,
         true,
         d("25.1"),
         d("1.3"),
         {},
         d("1.3"),
         d("1491750"),
         {}},
        {"enough employees",
         {d("40"), {}, {}, d("2.5"), {}, {}},
         1,
         3,
         true,
         d("40"),
         d("2"),
         d("2.5"),
         {},
         {},
         {}},
    };
    // Traced for the first case: 40 + 2 is 42, 5 % of it is 2.1, less the 1 employed leaves 1.1.
    // Nine times 127 500 for each missing person makes 1 262 250, and a quarter of that is 315
    // 562.5. The headcount is rounded to one decimal before the limit of 25 is applied, so 25.04
    // is not due and 25.06 is, as 25.1.
    for (const auto& c : cases) {
        const RehabFigures r = rehab_figures(c.avg, c.first, c.last, k_k22);
        // Being due doesn't mean that something is payable: with 2.5 employed against the 2
        // required, `due` is true while the amount is zero.
        EXPECT_EQ(r.due, c.due) << c.what;
        EXPECT_EQ(r.a, c.a) << c.what;
        EXPECT_EQ(r.b, c.b) << c.what;
        EXPECT_EQ(r.c, c.c) << c.what;
        EXPECT_EQ(r.d, c.dd) << c.what;
        EXPECT_EQ(r.e, c.e) << c.what;
        EXPECT_EQ(r.f, c.f) << c.what;
    }
}

// The form over a firm whose pay rows and casual-worker periods the tests add as the month's
// run and the register leave them.
class RehabForm : public dax::testing::FirmMonthData {
protected:
    explicit RehabForm(const std::string& evho = "201703") : FirmMonthData(evho) {
        // Stored before a form is opened, so the form works with the same monthly amount as the
        // direct tests.
        set_constant("k22", Decimal(127500));
        store::Cursor ceg = db_->cursor("ceg");
        ceg.set_order("cazon");
        ceg.seek_exact("ABC");
        ceg.replace("ksh", std::string("12345678123411301"));
    }

    // A numbered employee, in since 2010 unless `more` says otherwise.
    std::string employee(const std::string& dnev, const std::string& dnev1, Fields more = {}) {
        Fields f = {{"dnev", dnev},
                    {"dnev1", dnev1},
                    {"tnev", dnev + " " + dnev1},
                    {"nevind", text::upper(dnev + dnev1)},
                    {"belep", Date(2010, 1, 1)}};
        // The caller's fields follow the defaults, so a belep given by the test takes the place of
        // the one from 2010.
        f.insert(f.end(), more.begin(), more.end());
        return dax::testing::add_numbered_employee(*db_, "ABC", f);
    }
    // An empty closing date means an open-ended capacity. An empty starting date with a closing
    // one is the faulty record that the form reports.
    void capacity(const std::string& azon, Date kezd, Date vege) {
        add("tstb", {{"azon", azon},
                     {"fogykezd", kezd},
                     {"fogyvege", vege},
                     {"fogymer", std::string("50%")}});
    }
    // The month's pay row of a full-time non-manual employee of relation "20".
    void pay(const std::string& azon, int month, const std::string& alkmin = "20",
             int hetiido = 40) {
        // The month always takes two digits, March being "201703", because the key is the
        // employee's key followed by year and month.
        const std::string key = azon + "2017" + text::two_digits(month);
        add("ber", {{"azon", key},
                    {"alkmin", alkmin},
                    {"feorsz", std::string("2511")},
                    {"bber", Decimal(300000)}});
        // Needs the same key as the pay row, as the weekly hours of the month are kept here and
        // not in ber.
        add("tkieg", {{"azon", key}, {"hetiido", Decimal(hetiido)}});
    }
    std::string worker(const std::string& dnev, const std::string& dnev1) {
        // The number is given and the worker's row added in one transaction, so the two are
        // committed together.
        store::Transaction tx(*db_);
        const std::string key = casual::give_worker_number(*db_, "ABC");
        add("alkt", {{"azon", key},
                     {"dnev", dnev},
                     {"dnev1", dnev1},
                     {"tnev", casual::worker_tnev(dnev, dnev1, "")},
                     {"nevind", casual::worker_nevind(dnev, dnev1)},
                     {"alkmin", std::string("90")}});
        tx.commit();
        return key;
    }
    // The default code is one that counts in the headcount; the test of the periods uses "06" for
    // one that doesn't.
    void period(const std::string& azon, Date tol, Date ig, const std::string& kod = "03") {
        add("eber", {{"azon", azon}, {"tol", tol}, {"ig", ig}, {"kod", kod}});
    }

    void open() {
        form_ = std::make_unique<RehabilitationForm>(app_);
        auto host = std::make_unique<forms::ScriptedLstHost>();
        // The form takes over the host, so a plain pointer is kept for the tests. It is valid
        // until the next open, which replaces the form and this pointer with it.
        host_ = host.get();
        form_->set_report_host(std::move(host));
        form_->set_reports_dir(fs::path(DAX_SOURCE_DIR) / "reports");
        // A failed ASSERT leaves this method but not the calling test, which would go on with a
        // form that didn't open.
        ASSERT_TRUE(form_->open(ui_));
    }
    void run(int first, int last) {
        form_->edit("tolho", Decimal(first), ui_);
        form_->edit("igho", Decimal(last), ui_);
        // The preview is chosen on the host beforehand, because the report is produced while
        // c_info is being handled.
        host_->press("preview");
        form_->press("c_info", ui_);
    }
    // A class field of a month row ("201702") or of the row "Átlag".
    Decimal month(const std::string& evho, const std::string& field) {
        store::Cursor c = db_->cursor(form_->work_table("MST"));
        c.set_order("evho");
        // Minus one means that there is no such row, so a missing month can be told from a month
        // with a zero.
        return c.seek_exact(evho) ? c.num(field) : Decimal(-1);
    }
    // The analytic rows as "evho kulcs name share".
    std::vector<std::string> analytic() {
        std::vector<std::string> out;
        // Read from the work table of the form now open, so it shows the last run's rows.
        store::Cursor c = db_->cursor(form_->work_table("MZA"));
        c.set_order("evho");
        for (c.go_top(); !c.eof(); c.skip())
            out.push_back(c.str("evho") + " " + text::trim(c.str("kulcs")) + " " +
                          text::trim(c.str("dnev")) + " " + c.num("ertek").str(2));
        return out;
    }

    std::unique_ptr<RehabilitationForm> form_;
    forms::ScriptedLstHost* host_ = nullptr;
};

TEST_F(RehabForm, SpinnersSpanTheMonthsWithPayRows) {
    const std::string a = employee("Kovács", "Anna");
    for (int m = 3; m <= 10; ++m)
        pay(a, m);
    // The starting value is the current month held within the limits: June lies between March and
    // October and is kept, December is brought back to October.
    for (const auto& [today, start] : {std::pair{Date(2017, 6, 15), 6}, {Date(2017, 12, 15), 10}}) {
        store::Cursor h = db_->cursor("hvez");
        h.go_top();
        // Must be written before open, where the spinners get their values.
        h.replace("today", today);
        open();
        EXPECT_EQ(form_->from().low(), 3);
        EXPECT_EQ(form_->from().high(), 10);
        EXPECT_EQ(form_->from().value(), start);
        EXPECT_EQ(form_->to().value(), start);
    }
}

TEST_F(RehabForm, RangeMessages) {
    open();
    // Pressed before the firm has a single pay row, so the form refuses to start.
    form_->press("c_info", ui_);
    EXPECT_EQ(ui_.messages(),
              (std::vector<std::string>{"NEM INDITHATÓ: Erre a cégre még nem volt számfejtés?!"}));
    pay(employee("Kovács", "Anna"), 1);
    pay(employee("Nagy", "Béla"), 3);
    // Opened again because the month limits were set when the firm had no pay rows.
    open();
    ui_.clear();
    // The range runs backwards, from March to January, and must stop before any calculation.
    run(3, 1);
    EXPECT_EQ(ui_.messages(), (std::vector<std::string>{"HIBA: Hibás választás."}));
    // The work table may or may not exist after the refusal; what matters is that it holds no
    // rows.
    EXPECT_FALSE(db_->has_work_table(form_->work_table("MST")) &&
                 db_->cursor(form_->work_table("MST")).count() > 0);
}

TEST_F(RehabForm, MonthWithoutPayRowsAtTheStartOfTheRange) {
    const std::string a = employee("Kovács", "Anna");
    const std::string b = employee("Nagy", "Béla");
    pay(a, 1);
    pay(a, 3);
    // Half of the usual hours, yet the employee counts as a whole person, which makes March's
    // figure 2.
    pay(b, 3, "20", 20);
    open();
    run(2, 3);
    EXPECT_EQ(month("201703", "RHB_01"), Decimal(2));
    // The divisor is the range's two months, though February has no row.
    EXPECT_EQ(month("Átlag", "RHB_01"), Decimal(1));
    EXPECT_EQ(month("201702", "RHB_01"), Decimal(-1));
    ASSERT_EQ(host_->outputs().size(), 1u);
    EXPECT_EQ(host_->opened(), (std::vector<std::string>{"rehab1"}));
}

TEST_F(RehabForm, CasualWorkerPeriods) {
    const std::string w1 = worker("Kis", "Ede");
    period(w1, Date(2017, 2, 10), Date(2017, 3, 5));
    // Long enough, but the code "06" keeps it out of the list.
    period(worker("Hat", "Hanna"), Date(2017, 1, 2), Date(2017, 1, 20), "06");
    // Five days are too few; the next worker's six days are the shortest period that counts here.
    period(worker("Öt", "Napos"), Date(2017, 1, 2), Date(2017, 1, 6));
    period(worker("Hat", "Napos"), Date(2017, 1, 2), Date(2017, 1, 7));
    // Ends after March, so a range closing in March leaves it out completely, its March days
    // included.
    period(worker("Átnyúló", "Áron"), Date(2017, 3, 25), Date(2017, 4, 10));
    const std::string w6 = worker("Két", "Szakasz");
    // Two periods of one worker, 9 and 12 days of 31. Each is rounded by itself, 0.29 and 0.39,
    // and they appear as one analytic row of 0.68.
    period(w6, Date(2017, 1, 2), Date(2017, 1, 10));
    period(w6, Date(2017, 1, 20), Date(2017, 1, 31));
    const std::string a = employee("Kovács", "Anna");
    pay(a, 1);
    // Besides January a pay row is needed in June, so that the form allows the range up to June in
    // the second run.
    pay(a, 6);
    open();
    run(1, 3);
    // January: six days of 31 (0.19) and the two periods of one worker (0.29 + 0.39).
    EXPECT_EQ(month("201701", "RHE_01"), Decimal::parse("0.87"));
    EXPECT_EQ(month("201702", "RHE_01"), Decimal::parse("0.68"));
    EXPECT_EQ(month("201703", "RHE_01"), Decimal::parse("0.16"));
    // The periods with code "06", with five days and with an end after the range have no row here,
    // which shows why the sums above are as they are.
    EXPECT_EQ(analytic(), (std::vector<std::string>{
                              "201701 RHB_01 Kovács Anna 1.00",
                              "201701 RHE_01 Hat Napos(E.F) 0.19",
                              "201701 RHE_01 Két Szakasz(E.F) 0.68",
                              "201702 RHE_01 Kis Ede(E.F) 0.68",
                              "201703 RHE_01 Kis Ede(E.F) 0.16",
                          }));
    // A longer range takes the period that reached past March.
    run(1, 6);
    // 0.16 of the first worker and 7 / 31, that is 0.23, of the one who stays into April.
    EXPECT_EQ(month("201703", "RHE_01"), Decimal::parse("0.39"));
    // The first ten of April's 30 days.
    EXPECT_EQ(month("201704", "RHE_01"), Decimal::parse("0.33"));
}

TEST_F(RehabForm, ReducedWorkingCapacity) {
    const std::string ended = employee("Régi", "Rita");
    // Over on the day before the range starts: still in the headcount of both months, but no
    // longer among those with reduced capacity.
    capacity(ended, Date(2016, 5, 1), Date(2017, 1, 31));
    const std::string open_ended = employee("Új", "Ubul");
    capacity(open_ended, Date(2017, 2, 1), {});
    const std::string faulty = employee("Hibás", "Hedvig");
    // Without a starting date the capacity is not counted and the form names the person once for
    // each month, so twice for February and March.
    capacity(faulty, {}, Date(2017, 5, 31));
    for (const auto& p : {ended, open_ended, faulty})
        for (int m = 1; m <= 3; ++m)
            pay(p, m);
    open();
    run(2, 3);
    EXPECT_EQ(ui_.messages(), (std::vector<std::string>{
                                  "FOGYATÉKOSSÁG KITÖLTÉSI HIBA: Hibás Hedvig",
                                  "FOGYATÉKOSSÁG KITÖLTÉSI HIBA: Hibás Hedvig",
                              }));
    for (const char* evho : {"201702", "201703"}) {
        // All three people count in the headcount, while the row below finds the open-ended
        // capacity alone.
        EXPECT_EQ(month(evho, "RHB_01"), Decimal(3)) << evho;
        EXPECT_EQ(month(evho, "RXB_01"), Decimal(1)) << evho;
    }
    store::Cursor c = db_->cursor(form_->work_table("MZA"));
    c.set_order("kulcs");
    // The seek gives the first part of the key and lands on the first row of the class.
    ASSERT_TRUE(c.seek("RXB_01"));
    EXPECT_EQ(text::trim(c.str("dnev")), "Új Ubul");
    EXPECT_EQ(text::trim(c.str("mcsokk")), "2017.02.01 50%");
}

TEST_F(RehabForm, JanuaryContinuesTheEarlierYearsDecember) {
    // Sick from the first of December: January's first ten days of the same sickness leave the
    // headcount, but only when the earlier year's folder tells so.
    add("tvok", {{"kod", std::string("TP")}, {"tbkod", std::string("11")}});
    const std::string a = employee("Beteg", "Béla");
    pay(a, 1);
    add("tavol", {{"azon", a + "201701"},
                  {"kod", std::string("TP")},
                  {"tol", Date(2017, 1, 1)},
                  {"ig", Date(2017, 1, 10)}});
    open();
    run(1, 1);
    // The sickness that begins on 1 January is too short by itself to take him out, so the month
    // counts in full.
    EXPECT_EQ(month("201701", "RHB_01"), Decimal(1));
    {
        // The earlier year's folder has to stand beside the data directory under the name of its
        // year, or the form will not find it.
        const fs::path dir = data_.path().parent_path() / "dax16w";
        fs::create_directories(dir);
        store::OpenOptions o;
        o.database = dir / "dax.db";
        o.create = true;
        auto db16 = store::Database::open(schema::catalogue(), o);
        // The new database file is empty, so the tables must exist before rows are appended.
        db16->create_missing_tables();
        // The earlier year has its own table of absence codes, so the code is entered here as well
        // as in the current year.
        db16->cursor("tvok").append({{"kod", std::string("TP")}, {"tbkod", std::string("11")}});
        db16->cursor("ber").append({{"azon", a + "201612"}, {"alkmin", std::string("20")}});
        db16->cursor("tavol").append({{"azon", a + "201612"},
                                      {"kod", std::string("TP")},
                                      {"tol", Date(2016, 12, 1)},
                                      {"ig", Date(2016, 12, 31)}});
    }
    // The same open form finds the new folder, so the earlier year is looked for in each run. The
    // block above has closed the database by then.
    run(1, 1);
    EXPECT_EQ(month("201701", "RHB_01"), Decimal::parse("0.677")); // 21 of 31 days
}

TEST_F(RehabForm, AnalyticList) {
    // Entered on the 11th, so 10 of February's 28 days are not counted and the share is 18 / 28,
    // 0.643.
    const std::string a = employee("Kovács", "Anna", {{"belep", Date(2017, 2, 11)}});
    pay(a, 2);
    open();
    // The analytic page stays closed until a run has produced its rows.
    EXPECT_FALSE(form_->page_enabled(1));
    run(2, 2);
    ASSERT_TRUE(form_->page_enabled(1));
    form_->page_changed(1, ui_);
    EXPECT_TRUE(form_->state("osszes").visible);
    ui_.clear();
    // On the analytic page the same button prints the list and needs at least one class ticked.
    form_->press("c_info", ui_);
    EXPECT_EQ(ui_.messages(),
              (std::vector<std::string>{"KÖZLEMÉNY: Ön nem nem választott az adatok közül."}));
    // The class list in the order of its texts; "MVMK egyszerűsített fogl" has no rows.
    int rxe = -1;
    for (int r = 0; r < form_->grid_rows(RehabilitationForm::k_grid); ++r)
        if (std::get<std::string>(form_->grid_value(RehabilitationForm::k_grid, r, "megn1")) ==
            "MVMK egyszerűsített fogl")
            rxe = r;
    // Guards the edit below: with no matching text the index would still be minus one.
    ASSERT_GE(rxe, 0);
    form_->grid_edit(RehabilitationForm::k_grid, rxe, "valaszt", true, ui_);
    ui_.clear();
    form_->press("c_info", ui_);
    EXPECT_EQ(ui_.messages(), (std::vector<std::string>{"KÖZLEMÉNY: Nincs értékelhető adat."}));

    // Brings in the other classes too, so the list now has Anna's row for the headcount.
    form_->press("osszes", ui_);
    host_->press("preview");
    form_->press("c_info", ui_);
    store::Cursor l = db_->cursor(form_->work_table("MSL"));
    ASSERT_EQ(l.count(), 1);
    l.go_top();
    // The line has fixed columns: the name filled to 32 characters, the relation, the entry date,
    // ten blanks where a date is missing, and the 10 days not counted.
    EXPECT_EQ(text::trim_right(l.str("megnev")), text::pad_right("Kovács Anna", 32) +
                                                     "20 2017.02.11 " + std::string(10, ' ') +
                                                     "    10");
    // Month and class joined in one field, filled up with blanks to its full width.
    EXPECT_EQ(l.str("rmez"), "201702RHB_01" + std::string(8, ' '));
    EXPECT_EQ(l.num("ertek"), Decimal::parse("0.643"));
    EXPECT_EQ(host_->opened().back(), "rehaba1");
    // One output from the run of the range and one from the list; the presses that ended in a
    // message produced none.
    ASSERT_EQ(host_->outputs().size(), 2u);
    EXPECT_EQ(host_->outputs().back().pages, 1);

    // A new range waits for its run.
    form_->page_changed(0, ui_);
    // Going back to the range closes the analytic page again, so a list can't be printed from rows
    // that belong to an earlier range.
    EXPECT_FALSE(form_->page_enabled(1));
    EXPECT_FALSE(form_->state("osszes").visible);
}

} // namespace
} // namespace dax::returns
