// The entrepreneurs' return 1758: the person list over the firms of one firm tax number, the run's
// stops and error rows, the two pages and the file.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "monthly_return_fixture.h"
#include "returns/entrepreneurs_return.h"
#include "returns/entrepreneurs_return_form.h"
#include "support/report_outputs.h"

namespace dax::returns::testing {
namespace {

namespace fs = std::filesystem;

// Checks the return from the database rows to the written file. A test adds persons, their month
// and their absences, calls run() with person keys of firm ABC, and reads back the outcome, the
// messages and error rows, and the import file as lines. The run itself finds the same person's
// records in other firms with ABC's tax number, so a test passes just the ABC key. A line reads
// code=value or code[instance]=value, and the field codes come from the mksor58 rows set up by the
// fixture. Two tests drive the form as well.
std::vector<std::string> lines_of(const fs::path& p) {
    // Binary mode keeps the carriage return on every platform, so that it can be stripped in one
    // way below.
    std::ifstream in(p, std::ios::binary);
    std::vector<std::string> out;
    std::string l;
    while (std::getline(in, l)) {
        if (!l.empty() && l.back() == '\r') l.pop_back();
        // The file is in ISO 8859-2; converting here lets the tests compare with accented literals
        // such as "$sorok_száma=".
        out.push_back(core::from_codepage(l, core::CodePage::Iso8859_2));
    }
    return out;
}

bool has(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}
// The line that starts with `code` ("10003=" or "10003["), or "".
std::string line_of(const std::vector<std::string>& lines, const std::string& code) {
    // rfind at position 0 looks at the start of the line alone. The sign after the code keeps a
    // short code from matching a longer one, and of several instances the first in the file is
    // returned.
    for (const auto& l : lines)
        if (l.rfind(code + "=", 0) == 0 || l.rfind(code + "[", 0) == 0) return l;
    return {};
}

// A code "22" month: the pay record of a helping family member without contributions.
const Fields k_helper = {{"alkmin", txt("22")}, {"ny8ft", num(0)},    {"tb3ft", num(0)},
                         {"tb2ft", num(0)},     {"munjar", num(0)},   {"tbalap", num(0)},
                         {"tb3alap", num(0)},   {"t_ny33al", num(0)}, {"ny33alap", num(0)}};

// Holds the firms, the field map and the rate that the tests share. The helpers build on each
// other: person() returns the key that month() and absence() need, and run() comes after them,
// since it reads what they stored.
class EntrepreneursReturnTest : public MonthlyReturnData {
protected:
    EntrepreneursReturnTest() {
        // Two more firms under the firm tax number of ABC, and one under another.
        set_ceg("ABC", {{"adoig", txt("12345676243")}});
        // ABD is the one added firm with an activity code; 4711 shows later which firm an instance
        // of page two came from.
        add("ceg", {{"cazon", txt("ABD")},
                    {"nev", txt("Második Kft.")},
                    {"adoig", txt("12345676243")},
                    {"teaor", txt("4711")}});
        add("ceg",
            {{"cazon", txt("ABE")}, {"nev", txt("Harmadik Kft.")}, {"adoig", txt("12345676243")}});
        set_ceg("XYZ", {{"adoig", txt("99999999243")}});
        add("tvok", {{"kod", txt("10")}, {"tbkod", txt("01")}});
        // Kind 11 has an empty insurance code on purpose: an absence of this kind must not reach
        // page two.
        add("tvok", {{"kod", txt("11")}, {"tbkod", txt("")}});
        // A few fields of each page; `fej` 1 writes a field without its index.
        map58("03_ADOSZ", 23301, 1, "Adóazonosító");
        // Of the absence slots just 01, 02 and 14 are mapped: the first, the one that must stay
        // empty after a skipped absence, and the last.
        for (auto [kod, code] : std::initializer_list<std::pair<const char*, long>>{
                 {"03_ALKMIN", 23302},  {"03_T_NY33AL", 23310}, {"03_FADO", 23311},
                 {"03_TBALAP", 23312},  {"03_NY8FT", 23313},    {"03_TB3FT", 23315},
                 {"03_MPIACI", 23316},  {"03_X1", 23320},       {"03_X2", 23321},
                 {"03_X3", 23322},      {"03_X5", 23323},       {"03_GYAK", 23324},
                 {"03_ELSOH", 23330},   {"03_MEGE", 23331},     {"03_TOLV", 23332},
                 {"082_ALKMIN", 23400}, {"082_BEVTOL", 23401},  {"082_TEAOR", 23402},
                 {"082_EKOD01", 23410}, {"082_ETOL01", 23411},  {"082_EKOD02", 23412},
                 {"082_EKOD14", 23438}, {"082_ETOL14", 23439}})
            map58(kod, code, 0);
    }

    // Changes a firm that already exists. The order has to be set before the seek, which looks the
    // firm up by its code; if the firm is not found, the assertion leaves this helper before
    // anything is written.
    void set_ceg(const std::string& cazon, const Fields& f) {
        store::Cursor c = db_->cursor("ceg");
        c.set_order("cazon");
        ASSERT_TRUE(c.seek_exact(cazon));
        for (const auto& [k, v] : f)
            c.replace(k, v);
    }
    void map58(const std::string& kod, long code, long fej, const std::string& megn = "") {
        add("mksor58",
            {{"kod", kod}, {"sorsz", Decimal(code)}, {"fej", Decimal(fej)}, {"megn", megn}});
    }
    // A person record under `firm`, numbered by the firm's counter; its key.
    std::string person(const std::string& firm, const std::string& adosz, const std::string& dnev,
                       Fields more = {}) {
        Fields f{{"adosz", adosz},
                 {"dnev", dnev},
                 {"dnev1", txt("Anna")},
                 {"tnev", dnev + " Anna"},
                 {"nevind", text::upper(dnev) + "ANNA"},
                 {"szido", Date(1980, 1, 2)},
                 {"belep", Date(2015, 1, 1)}};
        // The extra fields go behind the defaults, so a field given twice takes the later value: a
        // `belep` of 2017-03-10 in `more` replaces 2015-01-01. month() relies on the same order
        // for `alkmin`.
        f.insert(f.end(), more.begin(), more.end());
        store::Transaction tx(*db_);
        const std::string azon = dax::testing::add_numbered_employee(*db_, firm, f);
        tx.commit();
        // The key is padded to 15 characters because the month is appended to it directly, as
        // absence() does with "201703".
        return text::pad_right(azon, 15);
    }
    // An entrepreneur's month (code "21" unless `ber` says otherwise).
    void month(const std::string& azon, Fields ber = {}, Fields havi = {}, Fields tkieg = {}) {
        Fields b{{"alkmin", txt("21")}, {"fogjel1", txt("T")}, {"t_ny33al", num(100000)}};
        b.insert(b.end(), ber.begin(), ber.end());
        Fields t{{"hetiido", num(40)}};
        t.insert(t.end(), tkieg.begin(), tkieg.end());
        pay(azon, "201703", b, havi, t);
    }
    void absence(const std::string& azon, const std::string& kod, Date tol, Date ig) {
        add("tavol", {{"azon", azon + "201703"}, {"kod", kod}, {"tol", tol}, {"ig", ig}});
    }

    // Always runs for firm ABC and March 2017; an empty `user` means the session's own user.
    EntrepreneursOutcome run(std::vector<std::string> persons, const std::string& user = "") {
        EntrepreneursRequest rq;
        rq.ws = "GEP1";
        rq.cazon = "ABC";
        rq.evho = "201703";
        rq.user = user.empty() ? app_.session_user : user;
        rq.persons = std::move(persons);
        rq.folder = folder_.path();
        // The request points at the member, so a rate given during the run is still there
        // afterwards. A second run that should ask again needs it set back to zero.
        rq.rate = &rate_;
        rq.ask_rate = [this](platform::prompt::Ui&) { return rate_answer_; };
        return run_entrepreneurs_return(*db_, rq, ui_);
    }
    std::vector<std::string> file() {
        const auto files = imp_files();
        EXPECT_EQ(files.size(), 1u);
        // A failed EXPECT does not end the test, so the case without a file is answered with an
        // empty list instead of reading files[0].
        return files.empty() ? std::vector<std::string>{} : lines_of(files[0]);
    }

    Decimal rate_;
    std::string rate_answer_ = " ";
};

TEST_F(EntrepreneursReturnTest, ARunWithoutTheMapOrWithABadFirmTaxNumberDeletesNothing) {
    const std::string a = person("ABC", "8000000001", "Kovács");
    month(a);
    // The temporary stream closes at the end of the statement, so the file is on disk before the
    // run starts.
    std::ofstream(folder_.path() / "OLD.IMP") << "x";
    set_ceg("ABC", {{"adoig", txt("123456789")}});
    EXPECT_FALSE(run({a}).ran);
    EXPECT_EQ(ui_.last_title(), "HIBA");
    EXPECT_EQ(ui_.last_text(), "A cég adószáma hibás.");

    // The good tax number is put back first, so that the second stop can come from the missing map
    // alone.
    set_ceg("ABC", {{"adoig", txt("12345676243")}});
    store::Cursor m = db_->cursor("mksor58");
    for (m.go_top(); !m.eof(); m.skip())
        m.del();
    EXPECT_FALSE(run({a}).ran);
    EXPECT_EQ(ui_.last_title(), "HIBA");
    EXPECT_EQ(ui_.last_text(), "Hiányzik a(z) mksor58 mezőkód-táblázat; a fájl nem készült el.");
    // Checked once after both stopped runs: had either of them cleared the folder, the file would
    // be gone.
    EXPECT_TRUE(fs::exists(folder_.path() / "OLD.IMP"));
}

TEST_F(EntrepreneursReturnTest, TheFileCarriesTheHeaderAndThePageRulesOfItsZeros) {
    const std::string a = person("ABC", "8000000001", "Kovács");
    month(a, k_helper);
    const auto out = run({a});
    EXPECT_TRUE(out.ran);
    EXPECT_FALSE(out.errors);
    EXPECT_EQ(out.files, 1);
    EXPECT_EQ(ui_.last_title(), "KÖZLEMÉNY");
    EXPECT_EQ(ui_.last_text(), "A felirt fájlok száma:1\n");
    const auto l = file();
    ASSERT_GE(l.size(), 8u);
    EXPECT_EQ(l[0], "$ny_azon=1758");
    // The count covers the whole file, the header lines included.
    EXPECT_EQ(l[1], "$sorok_száma=" + std::to_string(l.size()));
    EXPECT_EQ(l[2], "$d_lapok_száma=2");
    // No absences: no page-02 lines, both pages one instance.
    EXPECT_EQ(l[3], "$d_lap1=1758-01,1");
    EXPECT_EQ(l[4], "$d_lap2=1758-02,1");
    // The name index and the birth date 1980-01-02 run together, with the accented letter of
    // KOVÁCSANNA written as X.
    EXPECT_EQ(l[5], "$info=KOVXCSANNA19800102");
    EXPECT_EQ(l[6], "23299=12345676243");
    // The firm has no personal tax identifier: the person's tax number stands in.
    EXPECT_EQ(l[7], "23314=8000000001");
    EXPECT_TRUE(has(l, "23301=8000000001")); // `fej` 1
    EXPECT_TRUE(has(l, "23302[1]=22"));
    // Code "22" without contributions: the bases are written as 0, the contributions not.
    EXPECT_TRUE(has(l, "23310[1]=0"));
    EXPECT_TRUE(has(l, "23312[1]=0"));
    for (const char* code : {"23311", "23313", "23315", "23316"})
        EXPECT_EQ(line_of(l, code), "") << code;
    EXPECT_TRUE(has(l, "23321[1]=X")); // x2 for a helper
    EXPECT_TRUE(has(l, "23324[1]=N"));
    EXPECT_EQ(line_of(l, "23320"), "");
    EXPECT_EQ(line_of(l, "234"), "");
    // The field list lists the field whose map row has a label.
    store::Cursor checks = db_->cursor("WGEP1L08");
    // One row, because 03_ADOSZ is the one map row of the fixture with a label; the others are
    // added without one.
    ASSERT_EQ(checks.count(), 1);
    checks.go_top();
    EXPECT_EQ(text::trim(checks.str("megn")), "Adóazonosító");
}

TEST_F(EntrepreneursReturnTest, APersonInThreeFirmsOfOneTaxNumberIsOneFileTickedInTheSecond) {
    const std::string a = person("ABC", "8000000001", "Kovács");
    const std::string b = person("ABD", "8000000001", "Kovács");
    const std::string c = person("ABE", "8000000001", "Kovács");
    // The same person under the other firm tax number. A fourth month in the sums would make
    // 400000 out of 300000.
    const std::string other = person("XYZ", "8000000001", "Kovács");
    for (const auto& k : {a, b, c, other})
        month(k, {{"tbalap", num(100005)}});
    // The firm forms of the three firms: ticked only in the second, marked in all.
    for (const auto& [firm, ticked] :
         {std::pair{"ABC", false}, std::pair{"ABD", true}, std::pair{"ABE", false}}) {
        store::Cursor h = db_->cursor("hvez");
        h.go_top();
        // The form takes its firm from the `hvez` record, so the record has to be changed before
        // the form is created.
        h.replace("cazon", std::string(firm));
        EntrepreneursReturnForm form(app_);
        ASSERT_TRUE(form.open(ui_));
        // The person list is read after the change to the package page, as in the user's own path
        // through the form.
        form.page_changed(EntrepreneursReturnForm::k_package_page, ui_);
        ASSERT_EQ(form.persons().size(), 1u) << firm;
        EXPECT_EQ(form.persons()[0].valaszt, ticked) << firm;
        EXPECT_EQ(form.grid_style("fto", 0, "dnev").foreground, forms::colours::refused);
    }
    ASSERT_EQ(run({a}).files, 1);
    const auto l = file();
    // The bases add up over the three firms; the contributions come from the sums.
    EXPECT_TRUE(has(l, "23310[1]=300000"));
    EXPECT_TRUE(has(l, "23311[1]=66000"));
    EXPECT_TRUE(has(l, "23312[1]=300015"));
    // 10 % of the sum 300015 is 30001.5, rounded to 30002. Rounding in each firm would give 10001
    // three times, 30003.
    EXPECT_TRUE(has(l, "23313[1]=30002"));
}

TEST_F(EntrepreneursReturnTest, AFirmTheUserMayNotChooseKeepsThePersonBack) {
    const std::string a = person("ABC", "8000000001", "Kovács");
    const std::string b = person("ABD", "8000000001", "Kovács");
    month(a);
    month(b);
    // KATI gets a right for ABC alone, while the person also has a month in ABD. Without ABD the
    // sums would be incomplete, so the whole person is kept back and the error row names the firm.
    add("jogc", {{"usern", txt("KATI")}, {"cazon", txt("ABC")}, {"jog", true}});
    const auto out = run({a}, "KATI");
    EXPECT_TRUE(out.errors);
    EXPECT_EQ(out.files, 0);
    EXPECT_EQ(ui_.last_text(), "HIBALISTA készült.\nA felirt fájlok száma:0\n");
    const auto errors = error_lines();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Nincs jogosultsága a(z) ABD cég adataihoz"), std::string::npos);
}

TEST_F(EntrepreneursReturnTest, PayRecordsThatDoNotReachThePages) {
    const std::string none = person("ABC", "8000000001", "Alföldi");
    month(none, {{"alkmin", txt("20")}});
    const std::string feor = person("ABC", "8000000002", "Bodor");
    month(feor, {{"alkmin", txt("22")}, {"feorsz", txt("")}, {"ny8ft", num(1000)}});
    // An empty tax number, unlike the other two persons, who are stopped by their pay record.
    const std::string untaxed = person("ABC", "", "Csonka");
    month(untaxed);
    const auto out = run({none, feor, untaxed});
    EXPECT_EQ(out.files, 0);
    const auto errors = error_lines();
    // Three persons but two rows: code "20" is passed over without an error, while the missing
    // FEOR and the missing tax number are reported in the order of the run.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("FEOR 03.hóban"), std::string::npos);
    EXPECT_NE(errors[1].find("Nincs adószáma"), std::string::npos);
}

TEST_F(EntrepreneursReturnTest, AbsencesOfTwoRelationsAreTwoInstancesOfPageTwo) {
    const std::string a = person("ABC", "8000000001", "Kovács", {{"belep", Date(2017, 3, 10)}});
    const std::string b = person("ABD", "8000000001", "Kovács");
    month(a);
    month(b, {{"alkmin", txt("40")}});
    absence(a, "10", Date(2017, 3, 20), Date(2017, 3, 21));
    absence(a, "11", Date(2017, 3, 22), Date(2017, 3, 22)); // no insurance code
    absence(b, "10", Date(2017, 3, 1), Date(2017, 3, 2));
    // The key of `b` is not passed; its relation gets into the file through the shared tax number.
    ASSERT_EQ(run({a}).files, 1);
    const auto l = file();
    EXPECT_EQ(l[3], "$d_lap1=1758-01,1");
    EXPECT_EQ(l[4], "$d_lap2=1758-02,2");
    EXPECT_TRUE(has(l, "23400[01]=21"));
    EXPECT_TRUE(has(l, "23400[02]=40"));
    // The entry on the 10th starts the period of the first firm's relation.
    EXPECT_TRUE(has(l, "23401[01]=20170310"));
    EXPECT_TRUE(has(l, "23401[02]=20170301"));
    EXPECT_TRUE(has(l, "23402[02]=4711"));
    EXPECT_TRUE(has(l, "23410[01]=01"));
    EXPECT_TRUE(has(l, "23411[01]=20170320"));
    // Asked without an instance, so it covers both relations. The skipped absence must not use up
    // slot 02 either.
    EXPECT_EQ(line_of(l, "23412"), ""); // the absence without insurance code
}

TEST_F(EntrepreneursReturnTest, FourteenSlotsTakeTheMonthsAbsences) {
    const std::string a = person("ABC", "8000000001", "Kovács");
    month(a);
    // Fifteen separate one-day absences, one more than there are slots.
    for (int d = 1; d <= 15; ++d)
        absence(a, "10", Date(2017, 3, d), Date(2017, 3, d));
    ASSERT_EQ(run({a}).files, 1);
    const auto l = file();
    EXPECT_TRUE(has(l, "23439[01]=20170314"));
    // Searches all lines and not just slot 14, so that a fifteenth absence carried over to a
    // further instance would be noticed too.
    EXPECT_EQ(std::count_if(l.begin(), l.end(),
                            [](const std::string& x) { return x.find("=20170315") != x.npos; }),
              0);
}

TEST_F(EntrepreneursReturnTest, APrimaryProducersLicenceMarksTheFormAndLeavesPageTwoBare) {
    // The activity code is filled in so that the missing 23402 below comes from the licence and
    // not from an empty field.
    set_ceg("ABC", {{"osig", txt("1234567")}, {"teaor", txt("0111")}});
    const std::string a = person("ABC", "8000000001", "Kovács");
    month(a);
    absence(a, "10", Date(2017, 3, 6), Date(2017, 3, 7));
    ASSERT_EQ(run({a}).files, 1);
    const auto l = file();
    EXPECT_TRUE(has(l, "23322[1]=X"));
    EXPECT_TRUE(has(l, "23323[1]=X"));
    for (const char* code : {"23320", "23321", "23324", "23401", "23402"})
        EXPECT_EQ(line_of(l, code), "") << code;
    // The absence is still written; what the licence removes from page two is the start of the
    // period and the activity code.
    EXPECT_TRUE(has(l, "23410[01]=01"));
}

TEST_F(EntrepreneursReturnTest, TheEntrepreneursPartAndTheAllowanceInEuro) {
    // The allowance of changed working capacity: 22 % of the base, 200 times the rate.
    const Fields allowance = {{"t_ny33tip", num(44)}, {"alap12", num(281864)}};
    const std::string a = person("ABC", "8000000001", "Kovács");
    month(a, allowance, {{"nemfiz4", num(1000)}, {"htkedv", num(5000)}});
    rate_answer_ = "310.05";
    ASSERT_EQ(run({a}).files, 1);
    auto l = file();
    // The base that belongs to the 5000 Ft of `htkedv`, worked out in the rule test below.
    EXPECT_TRUE(has(l, "23330[1]=33335"));
    // 22 % of 281864 is 62010.08 Ft, and divided by 310.05 that is 200 euro after rounding.
    EXPECT_TRUE(has(l, "23331[1]=200"));
    EXPECT_TRUE(has(l, "23332[1]=20170301"));
    EXPECT_EQ(rate_, Decimal::parse("310.05"));

    // Without a rate the clerk is told, the euro amount stays out and the error list holds it.
    rate_ = Decimal();
    // Together with the cleared rate this makes the second run ask again and get no answer;
    // otherwise it would go on with 310.05.
    rate_answer_ = " ";
    const auto out = run({a});
    EXPECT_TRUE(out.errors);
    const auto shown = ui_.messages();
    EXPECT_NE(shown.end(), std::find_if(shown.begin(), shown.end(), [](const std::string& m) {
                  return m.rfind("FIGYELEM: Ön nem adta meg a HUF/EUR árfolyamot\nKovács Anna\n",
                                 0) == 0;
              }));
    ASSERT_EQ(error_lines().size(), 1u);
    EXPECT_NE(error_lines()[0].find("Ön nem adta meg a HUF/EUR árfolyamot"), std::string::npos);
    // Here the error does not keep the person back: the file is written again, just without the
    // euro line. The first run's file had that line, so its absence also shows that the old
    // content was replaced.
    l = file();
    EXPECT_EQ(line_of(l, "23331"), "");
}

// Needs no database, hence no fixture. 5000 / 0.15 = 33333.3 becomes 33335, a multiple of five;
// 4500 / 0.15 is exactly 30000 and stays.
TEST(EntrepreneursReturnRules, FirstMarriageBase) {
    EXPECT_EQ(first_marriage_base(Decimal(5000)), Decimal(33335));
    EXPECT_EQ(first_marriage_base(Decimal(4500)), Decimal(30000));
}

TEST_F(EntrepreneursReturnTest, TheFormRunsOnlyOnItsSecondPageAndShowsTheButtonsAfterAFile) {
    const std::string a = person("ABC", "8000000001", "Kovács");
    month(a);
    // Left before March and has no pay record, but is listed all the same.
    person("ABC", "8000000002", "Bodor", {{"kilepdat", Date(2017, 2, 28)}});
    EntrepreneursReturnForm form(app_);
    form.set_return_folder(folder_.path());
    ASSERT_TRUE(form.open(ui_));
    // Clears what opening may have shown, so that the empty list below speaks for the button
    // alone.
    ui_.clear();
    form.press("c_ok", ui_);
    EXPECT_TRUE(ui_.messages().empty());
    EXPECT_FALSE(form.outcome().ran);

    form.page_changed(EntrepreneursReturnForm::k_package_page, ui_);
    // In name order; the leaver in grey-teal.
    ASSERT_EQ(form.persons().size(), 2u);
    EXPECT_EQ(form.persons()[0].dnev, "Bodor Anna");
    EXPECT_EQ(form.grid_style("fto", 0, "dnev").foreground, "#408080");
    EXPECT_EQ(form.grid_style("fto", 1, "dnev").foreground, "");
    // After c_megs the run finds nobody to write: the count is 0, and the buttons for a finished
    // file stay hidden.
    form.press("c_megs", ui_);
    form.press("c_ok", ui_);
    EXPECT_EQ(ui_.last_text(), "A felirt fájlok száma:0\n");
    EXPECT_FALSE(form.shown("APEH1"));
    EXPECT_FALSE(form.shown("c_info2"));

    // Row 1 is Kovács, since Bodor sorts first; ticking this person gives the run its one file.
    form.grid_edit("fto", 1, "valaszt", true, ui_);
    form.press("c_ok", ui_);
    EXPECT_EQ(form.outcome().files, 1);
    EXPECT_TRUE(form.shown("APEH1"));
    EXPECT_TRUE(form.shown("c_info2"));
    EXPECT_FALSE(form.shown("c_info1"));
}

} // namespace
} // namespace dax::returns::testing
