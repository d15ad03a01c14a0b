/*
 * Drives InsuredPersonsForm as a user would: a date range is entered, c_ok collects the entries,
 * exits and absences in it, rows are ticked and c_exp writes the file. Results are checked in two
 * places, the selection in the grid oef and the stored records in the table oepex, whose sides A
 * and B hold the two states of a change. Persons and earlier records must be in the database
 * before collect(). Answers are given to ui_ before the press that asks for them, and an export
 * succeeds only after supply_map().
 */
#include "returns/insured_persons_form.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "returns/field_codes.h"
#include "returns/import_file_reader.h"
#include "returns/registration_fixture.h"
#include "support/report_outputs.h"

namespace dax::returns {
namespace {

namespace fs = std::filesystem;
namespace store = platform::store;

// The range used where a test gives none. A person hired earlier gets no record from it unless an
// event falls inside.
const Date k_may1{2017, 5, 1}, k_may31{2017, 5, 31};

class InsuredPersonsFormTest : public dax::testing::RegistrationData {
protected:
    void open() {
        form_ = std::make_unique<InsuredPersonsForm>(app_);
        auto host = std::make_unique<forms::ScriptedLstHost>();
        // The form takes over the host. The raw pointer stays for later checks and is good as long
        // as form_ lives.
        host_ = host.get();
        form_->set_report_host(std::move(host));
        form_->set_reports_dir(fs::path(DAX_SOURCE_DIR) / "reports");
        form_->set_return_folder(folder());
        // Answers the form's search for a person without a dialog: chosen_ is looked up by azon,
        // and an empty chosen_ acts as a search that found nobody.
        form_->set_finder([this](store::Cursor& f, const std::string&, platform::prompt::Ui&) {
            f.set_order("azon");
            return !chosen_.empty() && f.seek_exact(chosen_);
        });
        ASSERT_TRUE(form_->open(ui_));
    }
    // Opens the form and collects the range.
    void collect(Date from = k_may1, Date to = k_may31) {
        // Each call starts with a new form, so a test that collects several times carries no form
        // state over. Records in the database stay.
        open();
        form_->edit("wd1", from, ui_);
        form_->edit("wd2", to, ui_);
        form_->press("c_ok", ui_);
    }
    // The selection's rows as "taj bejel".
    std::vector<std::string> selection() {
        // The kind is not trimmed, so a person without one ends in two blanks, the separator and
        // the empty kind.
        std::vector<std::string> out;
        for (int r = 0; r < form_->grid_rows("oef"); ++r)
            out.push_back(text::trim(std::get<std::string>(form_->grid_value("oef", r, "taj"))) +
                          " " + std::get<std::string>(form_->grid_value("oef", r, "bejel")));
        return out;
    }
    // Gives -1 when the person is not listed. tick() turns that into a failed assertion before it
    // touches the grid.
    int row_of(const std::string& taj) {
        for (int r = 0; r < form_->grid_rows("oef"); ++r)
            if (text::trim(std::get<std::string>(form_->grid_value("oef", r, "taj"))) == taj)
                return r;
        return -1;
    }
    // Without a kind the one set by the collection stays; with one, the grid has to accept it.
    void tick(const std::string& taj, const std::string& kind = {}) {
        const int r = row_of(taj);
        ASSERT_GE(r, 0) << taj;
        form_->grid_edit("oef", r, "valaszt", true, ui_);
        if (kind.empty()) return;
        ASSERT_TRUE(form_->grid_edit("oef", r, "bejel", kind, ui_));
    }
    // A map of a few fields: the firm's tax number as a header field, the person's identity and
    // the registration's items, and a field whose code has one digit.
    void supply_map() {
        // An entry is key, code, label and, for the firm's two fields, the mark C, which has them
        // written without an index. A label puts the field on the check list too. LAPSZAM must not
        // reach the file, as its code has one digit.
        map("omksor", {{"ADOIG", "3600", "Adószám", "C"},
                       {"NEV", "3601", "", "C"},
                       {"TAJ", "3610", "TAJ szám"},
                       {"BEJEL", "3611", ""},
                       {"ABKEZD", "3620", ""},
                       {"ABKOD", "3621", ""},
                       {"X3206", "3622", ""},
                       {"BBKEZD", "3630", "Kezdete"},
                       {"BBVEG", "3631", "Vége"},
                       {"BBKOD", "3632", ""},
                       {"BFEOR", "3633", ""},
                       {"BHETIIDO", "3634", ""},
                       {"BHATALY", "3635", ""},
                       {"DNEV", "3640", "Név"},
                       {"LAPSZAM", "7", ""}});
    }
    std::string file() const { return (folder() / "17T1041.IMP").string(); }

    std::unique_ptr<InsuredPersonsForm> form_;
    forms::ScriptedLstHost* host_ = nullptr;
    std::string chosen_;
};

TEST_F(InsuredPersonsFormTest, EntryAndExitInsideTheRangeEndAsAChangeFromThePresentData) {
    // Both events fall in May. The entry alone would give kind U; with the exit the person still
    // has one row, and its kind is V.
    hire({"111111111", "Nagy", "Éva", {2017, 5, 3}, {2017, 5, 20}, "1101", 30});
    collect();
    EXPECT_EQ(selection(), (std::vector<std::string>{"111111111 V"}));
    auto r = record("111111111");
    ASSERT_FALSE(r.eof());
    EXPECT_EQ(r.str("bejel"), "V");
    EXPECT_EQ(text::trim(r.str("dnev")), "Nagy Éva");
    // Side A from the present data; the start is after 2010, so the current code in feor93.
    EXPECT_EQ(r.str("abkod"), "1101");
    EXPECT_EQ(r.date("abkezd"), Date(2017, 5, 3));
    EXPECT_EQ(text::trim(r.str("ahetiido")), "30");
    EXPECT_EQ(text::trim(r.str("afeor")), "");
    EXPECT_EQ(r.str("feor93"), "2511");
    EXPECT_EQ(r.str("x3206"), " ");
    // Side B keeps the entry and gets the leaving.
    EXPECT_EQ(r.date("bbkezd"), Date(2017, 5, 3));
    EXPECT_EQ(r.str("bbkod"), "1101");
    EXPECT_EQ(r.str("bfeor"), "2511");
    EXPECT_EQ(text::trim(r.str("bhetiido")), "30");
    EXPECT_EQ(r.date("bbveg"), Date(2017, 5, 20));
    EXPECT_EQ(r.date("bhataly"), Date(2017, 5, 20));
}

TEST_F(InsuredPersonsFormTest, ALeaversSideAFollowsTheStartOfTheRelationship) {
    struct Case {
        Date belep;
        std::string oepjog;
        long hours, tstb_hours;
        std::string x3206, afeor, feor93, ahetiido;
    };
    // Days on either side of a limit fix the rules. A start up to 31 December 2006 sets x3206; one
    // up to 31 December 2010 puts the old code 2131 in afeor; from 1 January 2011 the code 2511
    // goes to feor93 instead. The last two cases differ in the relationship code alone, and so in
    // the hours: 36 for 1101, 0 for 1201.
    const std::vector<Case> cases = {
        {{2006, 12, 31}, "1101", 40, 0, "X", "2131", "", "40"},
        {{2007, 1, 1}, "1101", 40, 0, "", "2131", "", "40"},
        {{2010, 12, 31}, "1101", 40, 0, "", "2131", "", "40"},
        {{2011, 1, 1}, "1101", 40, 0, "", "", "2511", "40"},
        // No hours in the month: the supplementary record's on the usual code, else 0.
        {{2012, 3, 1}, "1101", 0, 36, "", "", "2511", "36"},
        {{2012, 3, 1}, "1201", 0, 36, "", "", "2511", "0"},
    };
    // The insurance number is made from the index, so the second loop finds each record without
    // depending on the order of the list.
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const auto& c = cases[i];
        hire({std::to_string(100000000 + i), "Kilépő", std::to_string(i), c.belep,
              Date(2017, 5, 10), c.oepjog, c.hours, c.tstb_hours});
    }
    collect();
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const auto& c = cases[i];
        auto r = record(std::to_string(100000000 + i));
        ASSERT_FALSE(r.eof()) << i;
        EXPECT_EQ(text::trim(r.str("x3206")), c.x3206) << i;
        EXPECT_EQ(text::trim(r.str("afeor")), c.afeor) << i;
        EXPECT_EQ(text::trim(r.str("feor93")), c.feor93) << i;
        EXPECT_EQ(text::trim(r.str("ahetiido")), c.ahetiido) << i;
        EXPECT_EQ(r.str("bejel"), "V") << i;
    }
}

TEST_F(InsuredPersonsFormTest, AbsencesBySuspensionMeaning) {
    const auto sick = hire({"222222222", "Beteg", "Béla", {2015, 1, 1}});
    const auto unpaid = hire({"333333333", "Szabad", "Sára", {2015, 1, 1}});
    const auto holiday = hire({"444444444", "Üdülő", "Ödön", {2015, 1, 1}});
    const auto earlier = hire({"555555555", "Régi", "Rita", {2015, 1, 1}});
    // Starts inside the range and ends after it.
    absence(sick, "BE", {2017, 5, 22}, {2017, 5, 31});
    // The absence runs on over the month end in a second record. It is not over by the end of the
    // range, so bszunveg stays empty while the start is stored.
    absence(sick, "BE", {2017, 6, 1}, {2017, 6, 12});
    absence(unpaid, "FN", {2017, 5, 2}, {2017, 5, 5});
    absence(holiday, "SZ", {2017, 5, 8}, {2017, 5, 12});
    // Started before the range (in its month), ends inside it.
    absence(earlier, "BE", {2017, 4, 20}, {2017, 4, 30});
    absence(earlier, "BE", {2017, 5, 1}, {2017, 5, 9});
    // The range is 3 to 30 May, narrower than the month. The absence of 1 to 9 May thus has its
    // start outside, and its end brings the person in.
    collect({2017, 5, 3}, {2017, 5, 30});

    EXPECT_EQ(selection(), (std::vector<std::string>{"222222222  ", "333333333  ", "555555555  "}));
    auto s = record("222222222");
    EXPECT_EQ(s.date("bszunkezd"), Date(2017, 5, 22));
    EXPECT_TRUE(s.date("bszunveg").empty());
    auto e = record("555555555");
    // The start is that of the May record. Joined to the April record before it, the absence would
    // begin on 20 April.
    EXPECT_EQ(e.date("bszunkezd"), Date(2017, 5, 1));
    EXPECT_EQ(e.date("bszunveg"), Date(2017, 5, 9));
    // Unpaid leave only brings the person into the list.
    auto u = record("333333333");
    ASSERT_FALSE(u.eof());
    EXPECT_TRUE(u.date("bszunkezd").empty());
    EXPECT_EQ(u.str("bejel"), " ");
    // The holiday lies wholly inside the range, so it is the kind SZ that keeps the person out.
    EXPECT_TRUE(record("444444444").eof());
}

TEST_F(InsuredPersonsFormTest, ASecondExitKeepsSideAAsTheEarlierReturnLeftIt) {
    hire({"666666666", "Vissza", "Vilma", {2012, 1, 1}, {2017, 5, 12}, "1201", 20});
    // The stored record already has an exit, on 31 March 2016. Its side A differs from the present
    // data in code (1101 against 1201) and hours (40 against 20), so the checks show which source
    // each value came from.
    add("oepex", {{"cazon", std::string("ABC")},
                  {"taj", std::string("666666666")},
                  {"abkod", std::string("1101")},
                  {"abkezd", Date(2009, 2, 1)},
                  {"ahetiido", std::string("40")},
                  {"afeor", std::string("1111")},
                  {"bbkod", std::string("1101")},
                  {"bbkezd", Date(2012, 1, 1)},
                  {"bbveg", Date(2016, 3, 31)},
                  {"bejel", std::string("T")}});
    collect();
    auto r = record("666666666");
    EXPECT_EQ(r.str("abkod"), "1101");
    EXPECT_EQ(r.date("abkezd"), Date(2009, 2, 1));
    EXPECT_EQ(text::trim(r.str("ahetiido")), "40");
    EXPECT_EQ(r.str("afeor"), "1111");
    // Side B keeps its code and start as well. The new exit sets just the end and the effective
    // date, both to 12 May 2017, and turns the kind from T to V.
    EXPECT_EQ(r.str("bbkod"), "1101");
    EXPECT_EQ(r.date("bbkezd"), Date(2012, 1, 1));
    EXPECT_EQ(r.date("bbveg"), Date(2017, 5, 12));
    EXPECT_EQ(r.date("bhataly"), Date(2017, 5, 12));
    EXPECT_EQ(r.str("bejel"), "V");
}

TEST_F(InsuredPersonsFormTest, PersonsWithoutTajGetNoRecordAndAreNamed) {
    hire({"", "Első", "Ernő", {2017, 5, 2}});
    hire({"", "Második", "Márta", {2017, 5, 3}});
    hire({"777777777", "Harmadik", "Hanna", {2017, 5, 4}});
    collect();
    EXPECT_EQ(selection(), (std::vector<std::string>{"777777777 U"}));
    // Records are found by insurance number, so the two persons without one leave nothing in the
    // table.
    EXPECT_EQ(rows("oepex").size(), 1u);
    EXPECT_EQ(ui_.last_title(), "KÖZLEMÉNY");
    // Both names are looked for in the last message, so a single notice has to hold them.
    EXPECT_NE(ui_.last_text().find("Első Ernő"), std::string::npos);
    EXPECT_NE(ui_.last_text().find("Második Márta"), std::string::npos);
}

TEST_F(InsuredPersonsFormTest, AnEntryStartsSideBAndEmptiesSideA) {
    hire({"888888888", "Új", "Ubul", {2017, 5, 8}, {}, "1101", 40});
    // Side A is filled beforehand to make its emptying visible; on a new record these fields would
    // be blank anyway.
    add("oepex", {{"cazon", std::string("ABC")},
                  {"taj", std::string("888888888")},
                  {"abkod", std::string("1101")},
                  {"abkezd", Date(2009, 2, 1)},
                  {"x3206", std::string("X")},
                  {"bmpkod", std::string("0123")}});
    collect();
    auto r = record("888888888");
    EXPECT_EQ(r.str("bejel"), "U");
    EXPECT_EQ(r.date("bbkezd"), Date(2017, 5, 8));
    EXPECT_EQ(text::trim(r.str("bhetiido")), "40");
    EXPECT_EQ(text::trim(r.str("abkod")), "");
    EXPECT_TRUE(r.date("abkezd").empty());
    EXPECT_EQ(r.str("x3206"), " ");
    // What the events do not touch stays.
    EXPECT_EQ(r.str("bmpkod"), "0123");
}

TEST_F(InsuredPersonsFormTest, TheRangeAndTheFirmAreCheckedBeforeAnythingIsCollected) {
    hire({"111111111", "Nagy", "Éva", {2017, 5, 3}});
    struct Case {
        Date from, to;
        std::string field, value;
        std::string text;
    };
    // In order: no start, start after end, a number of ten digits, a wrong check digit, no street.
    // For 1234567 the weights 9, 7, 3, 1, 9, 7, 3 add up to 144, so the eighth digit has to be 6
    // and 12345677243 is refused.
    const std::vector<Case> cases = {
        {{}, k_may31, "", "", "Hibás dátum megadás."},
        {k_may31, k_may1, "", "", "Hibás dátum megadás."},
        {k_may1, k_may31, "adoig", "1234567624",
         "Cég adószáma hibás, nem 11 hosszú!\n"
         "Módosítsa a 'Beállításo/Új cég felvitele' "
         "programban!"},
        {k_may1, k_may31, "adoig", "12345677243",
         "Cég adószáma hibás, 1-8. poz. CDV helytelen!\n"
         "Módosítsa a 'Beállítások/Új cég felvitele' "
         "programban!"},
        {k_may1, k_may31, "utca", "",
         "Az adatátashoz szükséges a cég címéból az utca név is!\n"
         "A cég törzsadataiból hiányzik! Pótolja a\n"
         "'Beállítások/Új cég felvitele' programban!"},
    };
    for (const auto& c : cases) {
        // The firm's record is changed for one case and put back at its end; otherwise the changed
        // value would also decide the cases after it.
        store::Cursor ceg = db_->cursor("ceg");
        ceg.set_order("cazon");
        ceg.seek_exact("ABC");
        const std::string saved = c.field.empty() ? "" : ceg.str(c.field);
        if (!c.field.empty()) ceg.replace(c.field, c.value);
        ui_.clear();
        collect(c.from, c.to);
        EXPECT_EQ(ui_.messages(), (std::vector<std::string>{"HIBA: " + c.text}));
        EXPECT_EQ(form_->grid_rows("oef"), 0);
        // With c_ok still shown the user can correct the input and start again.
        EXPECT_TRUE(form_->state("c_ok").visible);
        if (!c.field.empty()) ceg.replace(c.field, saved);
    }
    // The entry of 3 May lies inside the range of three cases, so an empty table shows that the
    // checks come before any record is stored.
    EXPECT_TRUE(rows("oepex").empty());
}

TEST_F(InsuredPersonsFormTest, AChangeEnteredByHandIsEffectiveOnTheWorkingDate) {
    // Hired in 2014, the person has no event in the range, so a record can come from c_belep
    // alone.
    const auto azon = hire({"121212121", "Kézi", "Kata", {2014, 6, 1}});
    collect();
    ASSERT_TRUE(form_->state("c_belep").visible);
    // The first press finds the person but the question is answered with no, which must leave no
    // record behind.
    ui_.answer(false);
    chosen_ = azon;
    form_->press("c_belep", ui_);
    EXPECT_TRUE(record("121212121").eof());

    ui_.answer(true);
    form_->press("c_belep", ui_);
    EXPECT_EQ(ui_.log().back().title, "FIGYELEM!");
    auto r = record("121212121");
    ASSERT_FALSE(r.eof());
    EXPECT_EQ(r.str("bejel"), "V");
    EXPECT_EQ(r.date("abkezd"), Date(2014, 6, 1));
    // The effective date is 15 May, the working date, and neither end of the range. Side A's
    // start, in contrast, is the day of hiring.
    EXPECT_EQ(r.date("bhataly"), Date(2017, 5, 15));
    EXPECT_EQ(selection(), (std::vector<std::string>{"121212121 V"}));
}

TEST_F(InsuredPersonsFormTest, TheSecondPageEditsTheRecordOfTheSelectedRow) {
    hire({"131313131", "Javít", "János", {2017, 5, 3}});
    add("oepb", {{"kod", std::string("1101")}, {"megn", std::string("Munkaviszony")}});
    collect();
    // The row is selected first, since the second page shows the record of the grid's selected
    // row.
    form_->grid_select("oef", row_of("131313131"), ui_);
    ASSERT_TRUE(form_->grid_edit("oef", row_of("131313131"), "bejel", std::string("H"), ui_));
    // X is not accepted as a kind. The refused edit leaves H in place, in the record as well as on
    // the page.
    EXPECT_FALSE(form_->grid_edit("oef", row_of("131313131"), "bejel", std::string("X"), ui_));
    // Pages are counted from 0, so 1 is the second page.
    ASSERT_TRUE(form_->page_enabled(1));
    form_->page_changed(1, ui_);
    EXPECT_EQ(std::get<std::string>(form_->value("bejel")), "H");
    EXPECT_EQ(record("131313131").str("bejel"), "H");

    // An accepted edit reaches the record without a separate save. The refused one, 100 hours,
    // leaves the 40 that came from the hiring.
    EXPECT_TRUE(form_->edit("bfeor", std::string("3141"), ui_));
    EXPECT_TRUE(form_->edit("bszunkezd", Date(2017, 5, 9), ui_));
    EXPECT_FALSE(form_->edit("bhetiido", std::string("100"), ui_));
    auto r = record("131313131");
    EXPECT_EQ(r.str("bfeor"), "3141");
    EXPECT_EQ(r.date("bszunkezd"), Date(2017, 5, 9));
    EXPECT_EQ(text::trim(r.str("bhetiido")), "40");
    // The choices come from the table oepb. The row added above stands second, its code and label
    // joined in the caption.
    const auto codes = form_->choices("bbkod");
    ASSERT_EQ(codes.size(), 2u);
    EXPECT_EQ(codes[1].caption, "1101 Munkaviszony");
}

TEST_F(InsuredPersonsFormTest, ClearingIsTheAdministratorsAndNeedsTheDataAlone) {
    hire({"141414141", "Törlő", "Tivadar", {2017, 5, 3}});
    // A record of another firm: clearing is expected to empty the whole table, not just the part
    // of the firm in use.
    add("oepex", {{"cazon", std::string("XYZ")}, {"taj", std::string("999999999")}});
    collect();
    ASSERT_EQ(rows("oepex").size(), 2u);

    // Another workstation holds the data: here the test's own environment.
    ui_.answer(true);
    form_->press("c_torol", ui_);
    EXPECT_EQ(ui_.last_title(), "HIBA");
    EXPECT_NE(ui_.last_text().find("semmi sem törlődött"), std::string::npos);
    EXPECT_EQ(rows("oepex").size(), 2u);

    // A user other than the administrator gets an error, and nothing is deleted.
    app_.session_user = "KOVACS";
    ui_.clear();
    form_->press("c_torol", ui_);
    EXPECT_EQ(ui_.last_title(), "HIBA");
    EXPECT_EQ(rows("oepex").size(), 2u);

    dax::testing::log_in_administrator(app_);
    ui_.clear();
    // The administrator has to confirm as well; a no keeps both records.
    ui_.answer(false);
    form_->press("c_torol", ui_);
    EXPECT_EQ(rows("oepex").size(), 2u);
    // Closing the test's own database leaves the data to the form alone, which the first press
    // lacked.
    db_.reset();
    ui_.answer(true);
    form_->press("c_torol", ui_);
    EXPECT_EQ(ui_.log()[1].title, "TÖRÖLHETŐ?");
    EXPECT_EQ(ui_.messages(), (std::vector<std::string>{"KÖZLEMÉNY: Rendben van."}));
    // An open database is needed again to look at the table.
    db_ = dax::testing::open_new_data_dir(app_, data_.path(), work_.path());
    EXPECT_TRUE(rows("oepex").empty());
    // The selection stays for the export.
    EXPECT_EQ(form_->grid_rows("oef"), 1);
}

TEST_F(InsuredPersonsFormTest, TheFileCarriesEachPersonWithTheNewPersonsExtras) {
    supply_map();
    hire({"300000001",
          "Kilépő",
          "Kálmán",
          {2005, 3, 1},
          {2017, 5, 19},
          "1101",
          40,
          0,
          "2511",
          "2131",
          "Dr."});
    const auto uj = hire({"300000002", "Belépő", "Berta", {2017, 5, 2}});
    // Five qualifications are stored while the file takes four, so Szakma 5 must not show up
    // below.
    for (int i = 1; i <= 5; ++i)
        add("hrtud", {{"azon", uj},
                      {"megn", "Szakma " + std::to_string(i)},
                      {"nev", std::string("Iskola")},
                      {"oksz", std::to_string(i)}});
    // Leftovers of other returns, with the extension in small and in capital letters. A successful
    // export removes both.
    std::ofstream(folder() / "m1708a.imp") << "régi";
    std::ofstream(folder() / "IMPLIS_1.TXT") << "régi";
    collect();
    tick("300000001");
    tick("300000002");
    form_->press("c_exp", ui_);
    ASSERT_TRUE(ui_.messages().empty()) << ui_.last_text();
    EXPECT_FALSE(fs::exists(folder() / "m1708a.imp"));
    EXPECT_FALSE(fs::exists(folder() / "IMPLIS_1.TXT"));

    const auto f = dax::testing::read_import_file(file());
    // The first page line counts both persons, the second just the one with extras. The line count
    // is compared with the lines read, so it has to include the header.
    EXPECT_EQ(f.header, (std::vector<std::string>{
                            "$ny_azon=17T1041", "$sorok_száma=" + std::to_string(f.lines.size()),
                            "$d_lapok_száma=1", "$d_lap1=13.pótlap,2", "$d_lap2=13-01.pótlap,1"}));
    // The firm's fields 3600 and 3601 come once, among the first person's lines. The index is the
    // person's place in the file, so all lines of the second person carry [2]. The codes of the
    // qualifications are not evenly spaced: 3743 is followed by 3936, and 3940 by 3944.
    EXPECT_EQ(
        f.field_lines(),
        (std::vector<std::string>{
            // The leaver: side B only with its end and effective date; the old-relationship
            // flag, as side B's start is empty.
            "3610[1]=300000001", "3611[1]=V", "3620[1]=20050301", "3621[1]=1101",
            "3631[1]=20170519", "3635[1]=20170519", "3600=12345676243", "3601=Próba Kft.",
            "3640[1]=Dr.Kilépő", "3622[1]=X",
            // The new person: no header fields, then the extras with four qualifications.
            "3610[2]=300000002", "3611[2]=U", "3630[2]=20170502", "3632[2]=1101", "3633[2]=2511",
            "3634[2]=40", "3640[2]=Belépő", "3652[2]=8123456789", "3654[2]=300000002",
            "3655[2]=Belépő", "3656[2]=Berta", "3743[2]=Szakma 1", "3936[2]=Iskola", "3937[2]=1",
            "3938[2]=Szakma 2", "3939[2]=Iskola", "3940[2]=2", "3944[2]=Szakma 3", "3945[2]=Iskola",
            "3946[2]=3", "3947[2]=Szakma 4", "3948[2]=Iskola", "3949[2]=4"}));
    // After a successful export the hand-over button takes the place of the export button.
    EXPECT_TRUE(form_->state("APEH1").visible);
    EXPECT_FALSE(form_->state("c_exp").visible);
    // The hand-over asks for the form filler's settings first.
    ui_.clear();
    form_->press("APEH1", ui_);
    EXPECT_EQ(ui_.messages(),
              (std::vector<std::string>{"KÖZLEMÉNY: " + incomplete_settings_notice()}));

    // The check list holds the labelled lines and prints.
    form_->press("c_info", ui_);
    store::Cursor list = db_->cursor(form_->check_list_name());
    // Seven labelled lines: TAJ szám, Vége, Adószám and Név of the leaver, then TAJ szám, Kezdete
    // and Név of the new person. The extras add no row.
    EXPECT_EQ(list.count(), 7);
    // rmez begins with the name, so Belépő comes before Kilépő and the first row is hers, the
    // start of 2 May 2017.
    list.set_order("rmez");
    list.go_top();
    EXPECT_EQ(text::trim(list.str("megn")), "Kezdete");
    EXPECT_EQ(list.str("adat1"), "2017.05.02");
    EXPECT_EQ(text::trim(list.str("fejcim")), "17T1041 Bejelentő és változás bejelentő");
    EXPECT_EQ(host_->opened(), (std::vector<std::string>{"t1041"}));
}

TEST_F(InsuredPersonsFormTest, TheKindChosenInTheListDecidesTheNewPersonsExtras) {
    supply_map();
    hire({"400000001", "Belépő", "Bea", {2017, 5, 2}});
    hire({"400000002", "Kilépő", "Kornél", {2016, 1, 1}, {2017, 5, 5}});
    collect();
    form_->press("c_sum", ui_);
    // The kinds are swapped against the events: the entrant goes as H, the leaver as U. The
    // extras, recognised by 3654 with the insurance number, follow the chosen kind and therefore
    // go with the second person.
    tick("400000001", "H");
    tick("400000002", "U");
    form_->press("c_exp", ui_);
    const auto f = dax::testing::read_import_file(file());
    EXPECT_EQ(f.header[3], "$d_lap1=13.pótlap,2");
    EXPECT_EQ(f.header[4], "$d_lap2=13-01.pótlap,1");
    const auto lines = f.field_lines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "3654[1]=400000001"), 0);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "3611[1]=H"), 1);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "3654[2]=400000002"), 1);
    // No qualification is stored for this person, so a fixed sentence stands under 3743, the code
    // of the first one.
    EXPECT_EQ(lines.back(), "3743[2]=Szakképzettséggel nem rendelkezik");
}

TEST_F(InsuredPersonsFormTest, TheOldRelationshipFlagGoesOnlyWithAnEarlyOrEmptySideBStart) {
    supply_map();
    const auto azon = hire({"600000001", "Régi", "Rezső", {2005, 3, 1}});
    // An earlier return left the flag; side B was since moved to a relationship of 2012.
    add("oepex", {{"cazon", std::string("ABC")},
                  {"taj", std::string("600000001")},
                  {"abkod", std::string("1101")},
                  {"abkezd", Date(2005, 3, 1)},
                  {"x3206", std::string("X")},
                  {"bbkod", std::string("1101")},
                  {"bbkezd", Date(2012, 1, 1)}});
    collect();
    ui_.answer(true);
    chosen_ = azon;
    // The hiring of 2005 is no event of May, so the change is entered by hand to bring the person
    // into the list.
    form_->press("c_belep", ui_);
    tick("600000001");
    form_->press("c_exp", ui_);
    const auto f = dax::testing::read_import_file(file());
    // Side B has a start, 2012, which is too late for the flag, so 3622 is left out although x3206
    // is X. For the leaver exported above, side B's start was empty and 3622 was written.
    EXPECT_TRUE(f.has_code("3630"));
    EXPECT_FALSE(f.has_code("3622"));
    EXPECT_EQ(record("600000001").str("x3206"), "X") << "the record keeps it";
}

TEST_F(InsuredPersonsFormTest, NoFileWithoutATickOrWithoutTheMap) {
    hire({"500000001", "Nagy", "Nándor", {2017, 5, 3}});
    // This file shows whether the folder was cleared. Both refusals come before the clearing, so a
    // refused export costs no earlier file.
    std::ofstream(folder() / "korabbi.imp") << "régi";
    collect();
    form_->press("c_exp", ui_);
    EXPECT_EQ(ui_.messages(), (std::vector<std::string>{"HIBA: Nincs kiválasztott adat."}));
    // With a tick the first check passes and the missing map is met, as supply_map() is not called
    // in this test.
    tick("500000001");
    ui_.clear();
    form_->press("c_exp", ui_);
    EXPECT_EQ(ui_.messages(), (std::vector<std::string>{"HIBA: " + missing_map_text("omksor")}));
    EXPECT_TRUE(fs::exists(folder() / "korabbi.imp"));
    EXPECT_FALSE(fs::exists(file()));
    // The button stays, so the export can be tried again once the map is there.
    EXPECT_TRUE(form_->state("c_exp").visible);
}

} // namespace
} // namespace dax::returns
