// The earnings statement and employment certificate: the period preset and its checks, the month
// rows read from this year's and the previous year's tables, the average, the other pay items,
// the court-ordered deductions of the last month, the certificate row and the document export.
#include "certificates/earnings_statement_form.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "certificates_fixture.h"
#include "platform/docs/template_filler.h"
#include "platform/store/earlier_year.h"
#include "schema/catalogue.h"

namespace dax::certificates {
namespace {

namespace store = platform::store;
namespace fs = std::filesystem;

// In these cases the period starts three months before the working month, except in January and
// February, which go back two. February and March therefore both start in December 2016: 2 - 2 and
// 3 - 3 each give month 0 of 2017.
TEST(StatementPeriod, PresetFromTheWorkingDate) {
    struct Case {
        int month;
        StatementPeriod want;
    } cases[] = {
        {6, {2017, 3, 2017, 6}},  {4, {2017, 1, 2017, 4}},  {1, {2016, 11, 2017, 1}},
        {2, {2016, 12, 2017, 2}}, {3, {2016, 12, 2017, 3}}, {12, {2017, 9, 2017, 12}},
    };
    for (const Case& c : cases) {
        const StatementPeriod p = preset_period(Date(2017, c.month, 10));
        EXPECT_EQ(p.from_year, c.want.from_year) << c.month;
        EXPECT_EQ(p.from_month, c.want.from_month) << c.month;
        EXPECT_EQ(p.to_year, c.want.to_year) << c.month;
        EXPECT_EQ(p.to_month, c.want.to_month) << c.month;
        // The preset must pass the form's own check, also where it reaches back into 2016.
        EXPECT_TRUE(period_ok(p, 2017));
    }
}

// With 2017 as the working year, the period may run from January 2016 to December 2018. Month 0 is
// refused at either end, and a single month is accepted. December 2016 to January 2017 is valid
// although 12 > 1, so months may be compared only within the same year.
TEST(StatementPeriod, Checks) {
    struct Case {
        StatementPeriod p;
        bool ok;
    } cases[] = {
        {{2016, 1, 2018, 12}, true}, {{2015, 12, 2017, 1}, false}, {{2017, 1, 2019, 1}, false},
        {{2017, 0, 2017, 5}, false}, {{2017, 3, 2017, 0}, false},  {{2017, 5, 2017, 4}, false},
        {{2017, 5, 2017, 5}, true},  {{2018, 1, 2017, 12}, false}, {{2016, 12, 2017, 1}, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(period_ok(c.p, 2017), c.ok)
            << c.p.from_year << "." << c.p.from_month << "-" << c.p.to_year << "." << c.p.to_month;
}

// Drives the form as a user would and reads the result back from the work table WGEP1KER. The
// report host and the program starter are replaced by recorders, so no report window or word
// processor is needed.
class EarningsStatementTest : public testing::CertificateData {
public:
    // The raw pointer is taken before the host moves into the form, which owns it from then on;
    // host_ is valid as long as form_ lives.
    EarningsStatementTest() {
        auto host = std::make_unique<forms::ScriptedLstHost>();
        host_ = host.get();
        form_.set_report_host(std::move(host));
        // Notes the arguments and reports success without starting anything, so started_ tells
        // whether and how a program would have been launched.
        form_.set_word_processor("", [this](const fs::path& p, const std::vector<std::string>& a) {
            started_.push_back(a);
            (void)p;
            return platform::os::ProgramResult{true, {}, -1};
        });
    }
    // The previous year's database is closed before its directory is deleted. The error_code
    // overload doesn't throw on a file system error, which matters in a destructor, and a
    // directory that was never created is no error.
    ~EarningsStatementTest() override {
        prev_.reset();
        std::error_code ec;
        fs::remove_all(prev_dir(), ec);
    }
    fs::path prev_dir() const { return store::earlier_year_dir(data_.path(), 2016); }
    // The previous year's data directory with its tables.
    store::Database& previous() {
        // Created on first use. A test that never calls this has no 2016 tables, which is what the
        // message about the missing previous year depends on; other tests call it just to have the
        // empty tables there.
        if (!prev_) {
            fs::create_directories(prev_dir());
            store::OpenOptions o;
            o.database = prev_dir() / "dax.db";
            o.create = true;
            prev_ = store::Database::open(schema::catalogue(), o);
            prev_->create_missing_tables();
        }
        return *prev_;
    }
    // A pay record of any year, in this year's or the previous year's tables.
    void pay_in(store::Database& db, const std::string& azon, int year, int m,
                testing::Fields more) {
        // The key decides the month, so `year` has to agree with the database passed: 2016 records
        // belong in previous(), 2017 ones in *db_.
        more["azon"] = azon + std::to_string(year) + text::two_digits(m);
        store::Cursor c = db.cursor("ber");
        c.append(more);
    }
    // Pay-item parameters of `code`: the record of that number.
    void item(store::Database& db, int code, bool oszjar, bool bber) {
        // The record number is the pay-item code, not a field, so blank records are appended until
        // number `code` exists. Setting item 5 in an empty table makes five records, and item 6
        // then adds one more.
        store::Cursor m = db.cursor("matrix");
        while (m.reccount() < code)
            m.append_blank();
        m.go(code);
        m.replace("oszjarplus", oszjar);
        m.replace("bberplus", bber);
    }
    // A whole run in the order the form needs: period and kind, the selection button, the first
    // and last employee of the range, then the report. A negative `to` stands for the last row of
    // the grid, so by default everyone is selected.
    void run(int y1, int m1, int y2, int m2, const char* tipus = "1", int from = 0, int to = -1) {
        if (!form_opened_) {
            // A failed ASSERT leaves only this helper; the calling test goes on. The flag lets a
            // test call run several times on one open form.
            ASSERT_TRUE(form_.open(ui_));
            form_opened_ = true;
        }
        form_.edit("ev1", Decimal(y1), ui_);
        form_.edit("ho1", Decimal(m1), ui_);
        form_.edit("ev2", Decimal(y2), ui_);
        form_.edit("ho2", Decimal(m2), ui_);
        form_.edit("tipus", std::string(tipus), ui_);
        form_.press("c_megs", ui_);
        form_.grid_select("dolgozok", from, ui_);
        form_.grid_select("dolgozok", to < 0 ? form_.grid_rows("dolgozok") - 1 : to, ui_);
        form_.press("c_info", ui_);
    }
    // The defaulted comparison lets whole vectors of lines be compared in one EXPECT_EQ.
    struct Line {
        std::string szoveg;
        long ft1, ft2, ft3;
        friend bool operator==(const Line&, const Line&) = default;
    };
    // Rows with a blank szoveg are passed over, so the deduction texts, checked separately, don't
    // get in among the months. int_part cuts any fraction, so rounding has to have happened before
    // the amount was stored.
    std::vector<Line> lines() {
        std::vector<Line> out;
        for (store::Cursor& c : rows())
            if (!text::is_blank(c.str("szoveg")))
                out.push_back({text::trim_right(c.str("szoveg")), long(c.num("ft1").int_part()),
                               long(c.num("ft2").int_part()), long(c.num("ft3").int_part())});
        return out;
    }
    // One cursor holds one position, so each row gets a cursor of its own. The walk in rmez order
    // gives the sequence, and the record number carries the place over to the new cursor.
    std::vector<store::Cursor> rows() {
        std::vector<store::Cursor> out;
        store::Cursor c = db_->cursor("WGEP1KER");
        c.set_order("rmez");
        for (c.go_top(); !c.eof(); c.skip()) {
            out.push_back(db_->cursor("WGEP1KER"));
            out.back().go(c.recno());
        }
        return out;
    }
    bool export_shown() const { return form_.state("c_export").visible; }

    EarningsStatementForm form_{app_};
    // Not owned; the form holds the host.
    forms::ScriptedLstHost* host_ = nullptr;
    std::unique_ptr<store::Database> prev_;
    std::vector<std::vector<std::string>> started_;
    // A test that opens the form itself has to set this too, or run would open it a second time.
    bool form_opened_ = false;
};

// November's net is 300 000 - (45 000 + 30 000 + 2 000) = 223 000. January's would be 10 000 - 11
// 100, and is held at 0 instead of going negative. The average line is 310 000 / 3 = 103 333 less
// 88 100 / 3 = 29 367, giving 73 966; averaging the nets would give 74 333.
TEST_F(EarningsStatementTest, MonthsAcrossTheYearBoundaryAndTheirAverage) {
    const std::string a = employee("Kiss", "Anna");
    pay_in(previous(), a, 2016, 11,
           {{"oszjar", Decimal(300000)},
            {"jovado", Decimal(45000)},
            {"ny8ft", Decimal(30000)},
            {"tb2ft", Decimal(2000)}});
    // December has no pay record; January's deductions exceed its earnings.
    pay(a, 1,
        {{"oszjar", Decimal(10000)},
         {"ny8ft", Decimal(9000)},
         {"e04alap", Decimal(10001)},
         {"tb2ft", Decimal(700)}});
    run(2016, 11, 2017, 1);
    // January's deductions: 9000 + ROUND(10001 * 0.14) + 700. The average divides by 3, December
    // included, and its net is the difference of the averages.
    EXPECT_EQ(lines(), (std::vector<Line>{{"2016    11", 300000, 77000, 223000},
                                          {"2016    12", 0, 0, 0},
                                          {"2017    01", 10000, 11100, 0},
                                          {"Egy havi átlag", 103333, 29367, 73966}}));
    // On failure the form's messages are printed, as a refused run shows up here as a report that
    // was not opened.
    EXPECT_EQ(host_->opened(), std::vector<std::string>{"kerki"})
        << ::testing::PrintToString(ui_.messages());
    EXPECT_TRUE(export_shown());
}

// January 2018 still divides the average: 180 000 / 3 = 60 000, not 90 000.
TEST_F(EarningsStatementTest, AMonthAfterTheWorkingYearIsARowOfZerosThatCounts) {
    const std::string a = employee("Kiss", "Anna");
    previous();
    pay(a, 11, {{"oszjar", Decimal(90000)}});
    pay(a, 12, {{"oszjar", Decimal(90000)}});
    run(2017, 11, 2018, 1);
    const auto l = lines();
    // Fatal, because the lines below index into the vector.
    ASSERT_EQ(l.size(), 4u);
    EXPECT_EQ(l[2], (Line{"2018    01", 0, 0, 0}));
    EXPECT_EQ(l[3], (Line{"Egy havi átlag", 60000, 0, 60000}));
}

// The other items are summed over the whole period, 1 000 in April and 500 in May, whereas the
// deductions come from May alone: the April one must not appear.
TEST_F(EarningsStatementTest, OtherItemsAndTheLastMonthsCourtOrderedDeductions) {
    const std::string a = employee("Kiss", "Anna");
    item(*db_, 5, true, false); // paid out beside the gross wage: listed
    item(*db_, 6, true, true);  // part of the gross wage: not listed
    add("berkod", {{"kod", std::string("  5")}, {"megn", std::string("Jutalom")}});
    pay(a, 4,
        {{"oszjar", Decimal(200000)},
         {"bkod0", Decimal(5)},
         {"berft0", Decimal(1000)},
         {"bkod1", Decimal(6)},
         {"berft1", Decimal(7000)}});
    // The same item sits in slot 0 in April and slot 3 in May, so it has to be found by its code
    // and not by its slot.
    pay(a, 5, {{"oszjar", Decimal(200000)}, {"bkod3", Decimal(5)}, {"berft3", Decimal(500)}});
    deduction(a, 4, 3, {{"levkiad", std::string("Áprilisi bíróság")}});
    deduction(a, 5, 3,
              {{"levkiad", std::string("Budai Bíróság")},
               {"levhiv", std::string("12/2017")},
               {"levosz", Decimal(90000)},
               {"levmer", Decimal(15000)},
               {"levsz", Decimal::parse("33.3")}});
    // This deduction must leave no trace; its levosz of 1 would show among the amounts below.
    deduction(a, 5, 4, {{"levkiad", std::string("")}, {"levosz", Decimal(1)}});
    deduction(a, 5, 5,
              {{"levkiad", std::string("Pesti Bíróság")}, {"levsz", Decimal::parse("33.5")}});
    run(2017, 4, 2017, 5);
    const auto l = lines();
    ASSERT_EQ(l.size(), 4u);
    // The item's line follows the average and carries its sum in the first amount only.
    EXPECT_EQ(l[3], (Line{"Jutalom", 1500, 0, 0}));
    std::vector<std::string> texts;
    std::vector<long> amounts;
    // Texts and amounts are gathered into separate lists, which checks the order within each but
    // not which text stands beside which amount.
    for (store::Cursor& c : rows()) {
        EXPECT_EQ(text::trim(c.str("bbsz")),
                  "* Az igazoláson szereplő időszakban juttatott egyéb jövedelem");
        if (!text::is_blank(c.str("szov1"))) texts.push_back(text::trim(c.str("szov1")));
        if (!text::is_blank(c.str("szov2"))) amounts.push_back(long(c.num("levft").int_part()));
    }
    EXPECT_EQ(texts,
              (std::vector<std::string>{
                  "A dolgozó illetményét terhelő levonások:", "Határozat kiadó:Budai Bíróság",
                  "Határozat szám :12/2017", "Határozat kiadó:Pesti Bíróság", "Határozat szám :"}));
    // Three amounts per deduction, in the order levosz, levsz, levmer. 33.3 is stored as 33 and
    // 33.5 as 34, so the percentage is rounded, not cut; values not given come out as 0.
    EXPECT_EQ(amounts, (std::vector<long>{90000, 33, 15000, 0, 34, 0}));
}

// Kind 2 gives one row per person even though the period spans four months. Anna has no contract
// end date and gets the open-ended wording, Béla has one and it is printed. Only Anna has a tkieg
// record for May, so Béla's sentence on weekly hours stays blank.
TEST_F(EarningsStatementTest, TheCertificateIsOneRowPerEmployee) {
    const std::string a = employee("Kiss", "Anna");
    const std::string b = employee("Nagy", "Béla");
    add("tstb", {{"azon", a}});
    add("tstb", {{"azon", b}, {"mszerle", Date(2017, 12, 31)}});
    add("tkieg", {{"azon", month(a, 5)}, {"hetiido", Decimal(40)}});
    run(2017, 2, 2017, 5, "2");
    auto r = rows();
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(text::trim(r[0].str("lab2")), "Munkaszerződése határozatlan időre szól.");
    EXPECT_EQ(text::trim(r[0].str("lx2")), "Munkatársunkat heti 40 órában foglalkoztatjuk.");
    EXPECT_EQ(text::trim(r[0].str("lab3")), "Budapest, 2017.05.10");
    EXPECT_EQ(text::trim(r[1].str("lab2")), "Munkaszerződése 2017.12.31 időre szól.");
    EXPECT_EQ(text::trim(r[1].str("lx2")), "");
    EXPECT_EQ(r[1].num("tipus"), Decimal(2));
    // The export belongs to the statement, so the certificate hides it.
    EXPECT_FALSE(export_shown());
}

// The verb depends on the leaving date: 30 April is before the working date of 10 May and takes
// the past tense, 30 June is after it and takes the present.
TEST_F(EarningsStatementTest, ALeaversCertificateStatesTheEndOfTheEmployment) {
    const std::string left = employee("Kiss", "Anna", {{"kilepdat", Date(2017, 4, 30)}});
    const std::string leaving = employee("Nagy", "Béla", {{"kilepdat", Date(2017, 6, 30)}});
    // Both have weekly hours on record, so the blank lx2 below comes from the leaving date and not
    // from lack of data.
    for (const std::string& azon : {left, leaving})
        add("tkieg", {{"azon", month(azon, 5)}, {"hetiido", Decimal(40)}});
    run(2017, 2, 2017, 5, "2");
    auto r = rows();
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(text::trim(r[0].str("lab1")),
              "Igazoljuk,hogy a munkavállaló munkaviszonya 2017.04.30. napján megszűnt.");
    EXPECT_EQ(text::trim(r[1].str("lab1")),
              "Igazoljuk,hogy a munkavállaló munkaviszonya 2017.06.30. napján megszűnik.");
    for (auto& row : r)
        EXPECT_EQ(text::trim(row.str("lx2")), "");
}

TEST_F(EarningsStatementTest, WrongChoicesAndAMissingPreviousYearAreTold) {
    employee("Kiss", "Anna");
    ASSERT_TRUE(form_.open(ui_));
    // Keeps run from opening the form again.
    form_opened_ = true;
    // Pressed before any employee is selected, so the choice of employee is what gets refused.
    form_.press("c_info", ui_);
    EXPECT_EQ(ui_.messages(), std::vector<std::string>{"HIBA: Hibás választás(dolgozó)."});
    // One period for each kind of fault: a start before the previous year, a month of 0, and an
    // end before the start.
    for (StatementPeriod p : {StatementPeriod{2015, 1, 2017, 1}, StatementPeriod{2017, 0, 2017, 5},
                              StatementPeriod{2017, 5, 2017, 4}}) {
        ui_.clear();
        run(p.from_year, p.from_month, p.to_year, p.to_month);
        EXPECT_EQ(ui_.messages(), std::vector<std::string>{"HIBA: Hibás választás(dátum)."});
    }
    ui_.clear();
    // A valid period, so it passes the date check and fails only because previous() was not called
    // and 2016 has no tables.
    run(2016, 11, 2017, 1);
    EXPECT_EQ(ui_.messages(), std::vector<std::string>{"HIBA: A megadott dátumhoz\nnem található "
                                                       "állomány.\nEllenőrizze adatait!"});
    EXPECT_TRUE(host_->opened().empty());
    // After the refusals the button still works, so the user can correct the choice and try again.
    EXPECT_TRUE(form_.state("c_info").enabled);
}

class StatementExportTest : public EarningsStatementTest {
public:
    // Runs after the base constructors have set up the data directory, where the export looks for
    // its template.
    StatementExportTest() {
        fs::copy_file(schema::delivered_dir() / "kerki.odt", data_.path() / "kerki.odt",
                      fs::copy_options::overwrite_existing);
    }
    fs::path saved() const { return fs::path(app_.workdir) / "kerki1.odt"; }
};

// The export follows the selection as well as the report: choosing another employee hides it at
// once, without a new run, since the statement shown is no longer of the person selected.
TEST_F(StatementExportTest, OnlyASingleStatementCanBeExported) {
    employee("Kiss", "Anna");
    employee("Nagy", "Béla");
    run(2017, 4, 2017, 5, "1", 0, 1);
    EXPECT_FALSE(export_shown());
    run(2017, 4, 2017, 5, "1", 1, 1);
    EXPECT_TRUE(export_shown());
    form_.grid_select("dolgozok", 0, ui_);
    EXPECT_FALSE(export_shown());
}

TEST_F(StatementExportTest, FillsTheTemplateAndNamesWhatHasNoPlace) {
    // previous() then creates empty 2016 tables, without which a period starting in April 2016
    // would be refused.
    const std::string a = employee("Kiss", "Anna");
    previous();
    item(*db_, 5, true, false);
    add("berkod", {{"kod", std::string("  5")}, {"megn", std::string("Jutalom")}});
    pay(a, 3, {{"oszjar", Decimal(123456)}, {"ny8ft", Decimal(1000)}});
    pay(a, 5, {{"oszjar", Decimal(1000)}, {"bkod0", Decimal(5)}, {"berft0", Decimal(250)}});
    // April 2016 to May 2017: fourteen months.
    run(2016, 4, 2017, 5);
    ASSERT_TRUE(export_shown());
    ui_.clear();
    form_.press("c_export", ui_);
    ASSERT_TRUE(fs::exists(saved()));
    const std::string text = platform::docs::document_text(saved());
    EXPECT_NE(text.find("Próba Kft."), std::string::npos);
    // A placeholder without a value stays in the text as it is, while #01, which has one, must be
    // gone.
    EXPECT_NE(text.find("#05"), std::string::npos); // the firm has no registration number
    EXPECT_EQ(text.find("#01"), std::string::npos);
    EXPECT_NE(text.find("2016     04"), std::string::npos);
    EXPECT_NE(text.find("2017     03"), std::string::npos);
    // The amount is right-aligned to ten characters.
    EXPECT_NE(text.find("    123456"), std::string::npos);
    // The month label in the document has five spaces; in the list further down the same month has
    // four, as in the report's rows.
    EXPECT_EQ(text.find("2017     05"), std::string::npos);
    EXPECT_NE(text.find("Budapest,2017.05.10"), std::string::npos);
    // The fourteenth month, the average and the other item are listed instead.
    EXPECT_EQ(host_->opened(), (std::vector<std::string>{"kerki", "mgj"}));
    std::vector<std::string> listed;
    store::Cursor mgj = db_->cursor("WGEP1MGJ");
    // Only the first 14 characters are compared, just enough for the heading's opening words and
    // the whole of the average's label; the amounts after them are left out.
    for (mgj.go_top(); !mgj.eof(); mgj.skip())
        listed.push_back(text::trim(text::left(mgj.str("ww"), 14)));
    EXPECT_EQ(listed, (std::vector<std::string>{"A dokumentumba", "2017    05", "Egy havi átlag",
                                                "Jutalom"}));
    // No word processor is set at all: the document stays saved.
    EXPECT_EQ(ui_.last_title(), "HIBA");
    EXPECT_EQ(ui_.last_text(),
              "Állitsa be a MS WORD elérési útját a \nDolgozó beléptetése, munkaszerződés "
              "kartonfülön!");
    // The starter is not called at all when no program path is set, although the document has been
    // saved by then.
    EXPECT_TRUE(started_.empty());
}

TEST_F(StatementExportTest, OpensTheDocumentWithTheWordProcessor) {
    employee("Kiss", "Anna");
    run(2017, 5, 2017, 5);
    // The path is written after the form has been opened and run, so the export has to read it
    // from hvez when the button is pressed.
    store::Cursor h = db_->cursor("hvez");
    h.go_top();
    h.replace("winwdr", std::string("/bin/true"));
    ui_.clear();
    form_.press("c_export", ui_);
    EXPECT_TRUE(ui_.messages().empty()) << ::testing::PrintToString(ui_.messages());
    ASSERT_EQ(started_.size(), 1u);
    // The program comes first, then the full path of the saved document.
    EXPECT_EQ(started_[0], (std::vector<std::string>{"/bin/true", saved().string()}));
}

TEST_F(StatementExportTest, AMissingTemplateWritesNothing) {
    employee("Kiss", "Anna");
    // Takes away the copy the constructor made; the message must name the full path where the
    // template was expected.
    fs::remove(data_.path() / "kerki.odt");
    run(2017, 5, 2017, 5);
    ui_.clear();
    form_.press("c_export", ui_);
    EXPECT_EQ(ui_.messages(),
              std::vector<std::string>{"KÖZLEMÉNY: " + (data_.path() / "kerki.odt").string() +
                                       "\nA program működéséhez a fenti fájl szükséges."});
    // The missing template has to stop the export before any output file is created.
    EXPECT_FALSE(fs::exists(saved()));
}

} // namespace
} // namespace dax::certificates
