// The one-off takeovers and checks of single clients: the staff import from rux.dbf and its
// default supplementary records, the 2013 allowance check and the repair from last year's data.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "app/rights.h"
#include "forms/report_output.h"
#include "platform/prompt/scripted_ui.h"
#include "platform/store/dbf/dbf.h"
#include "service/allowance_check_form.h"
#include "service/client_repair_form.h"
#include "service/client_staff_import.h"
#include "support/logged_in.h"
#include "support/numbered_employee.h"
#include "support/temp_dir.h"

namespace dax::service {
namespace {

namespace store = platform::store;
namespace dbf = platform::store::dbf;
using Strings = std::vector<std::string>;
using Fields = std::vector<std::pair<std::string, store::Value>>;

// One client's data directory with firm RUX, machine GEP1 and working month 201705. db_ is the
// test's own environment; run_program() closes and reopens it, so no cursor may be held across
// such a run.
class OneOffs : public ::testing::Test {
protected:
    OneOffs() {
        db_ = testing::open_new_data_dir(app_, data_.path(), work_.path());
        // The forms find the machine, the firm and the month here; the machine's name also goes
        // into the names of the work tables read later.
        add("hvez", {{"gep", std::string("GEP1")},
                     {"cazon", std::string("RUX")},
                     {"cegnev", std::string("Rux Kft.")},
                     {"today", Date(2017, 5, 15)},
                     {"evho", std::string("201705")}});
        add("ceg", {{"cazon", std::string("RUX")}, {"nev", std::string("Rux Kft.")}});
    }
    std::int64_t add(const std::string& table, const Fields& fields) {
        return testing::append_row(*db_, table, fields);
    }
    long count(const std::string& table) { return static_cast<long>(db_->cursor(table).count()); }

    // The staff table as the client's sheet gives it: a heading row, then one row per person.
    void write_rux(const std::vector<std::vector<std::string>>& people) {
        // Eleven text fields named a to k, each 40 wide, so that wages and dates arrive as text
        // and the import has to convert them.
        std::vector<store::FieldDef> fields;
        for (char c = 'a'; c <= 'k'; ++c)
            fields.push_back(store::C(std::string(1, c), 40));
        std::vector<std::vector<store::Value>> rows;
        std::vector<store::Value> heading;
        // The heading row holds the letters A to K. The import must pass over it: three people in
        // the file give three employees.
        for (char c = 'A'; c <= 'K'; ++c)
            heading.emplace_back(std::string(1, c));
        rows.push_back(heading);
        for (const auto& p : people) {
            std::vector<store::Value> r;
            // A row shorter than eleven cells is filled up with empty text; cells beyond the
            // eleventh are ignored.
            for (std::size_t i = 0; i < 11; ++i)
                r.emplace_back(i < p.size() ? p[i] : std::string());
            rows.push_back(r);
        }
        dbf::write(data_.path() / "rux.dbf", fields, rows);
    }
    // The store is opened exclusively by the programs: the test's environment waits closed.
    template <class P> bool run_program() {
        // Closes the test's environment, runs the program in a block of its own so that it is
        // destroyed first, then opens the environment again. The result is false both when the
        // program declines to open and when its run fails.
        db_.reset();
        bool ran = false;
        {
            P p(app_, "RUX");
            if (p.open(ui_)) ran = p.run(ui_);
        }
        db_ = app_.open_env();
        return ran;
    }

    testing::TempDir data_{"dax17w"};
    testing::TempDir work_{"work"};
    forms::AppContext app_;
    std::unique_ptr<store::Database> db_;
    platform::prompt::ScriptedUi ui_;
    // The position decides where a cell goes. Counted from 0, the tests find cell 0 in feorsz, 2
    // in fogjel1, 3 in gyhely, 5 in taj, 6 in besber1, 7 in belep and 10 in dnev. Some cells carry
    // extra text on purpose, such as "150000 Ft".
    const std::vector<std::string> kiss_ = {"4121",
                                            "Könyvelő",
                                            "xT",
                                            "12",
                                            "",
                                            "123456788",
                                            "150000 Ft",
                                            "2017.03.01 reggel",
                                            "",
                                            "8123456789",
                                            "Kiss Anna Mária"};
};

// Breaks one precondition at a time: the file is missing, an employee exists, the first firm is
// another one. Each refusal must be silent and leave the tables alone.
TEST_F(OneOffs, StaffImportRunsOnlyOnItsClientsEmptyDirectoryWithTheFile) {
    // Serves as a marker. An import that runs replaces the tstb rows, so this one is still there
    // only if none did.
    add("tstb", {{"azon", std::string("RUX000009")}});
    // No file.
    EXPECT_FALSE(run_program<ClientStaffImport>());
    write_rux({kiss_});
    // An employee row, even a deleted one.
    {
        // del() only marks the row, which still counts as an employee for the import.
        store::Cursor f = db_->cursor("fotorzs");
        f.append({{"azon", std::string("RUX000009")}});
        f.del();
    }
    EXPECT_FALSE(run_program<ClientStaffImport>());
    // SQL removes the marked row altogether, so that the next refusal has a single cause.
    db_->exec("DELETE FROM fotorzs");
    // Another first firm.
    {
        // The import compares the firm it was made for, RUX, with the first row of ceg.
        store::Cursor ceg = db_->cursor("ceg");
        ceg.go_top();
        ceg.replace("cazon", std::string("ABC"));
    }
    EXPECT_FALSE(run_program<ClientStaffImport>());
    EXPECT_EQ(count("tstb"), 1);
    EXPECT_EQ(count("tfeor"), 0);
    EXPECT_TRUE(ui_.log().empty());
}

TEST_F(OneOffs, StaffImportNumbersTheClientsPeopleAndMakesTheirPlaceCodes) {
    // The second person differs in the third cell and the name, the third in place code and wage.
    // Two people thus share place 12 and one has place 7.
    std::vector<std::string> second = kiss_;
    second[2] = "A";
    second[10] = "Nagy Béla";
    std::vector<std::string> third = kiss_;
    third[3] = "7";
    third[6] = "49999";
    write_rux({kiss_, second, third});
    // An old cost place with the code that the third person's 7 turns into.
    add("khelykod", {{"cazon", std::string("RUX")},
                     {"kod", std::string("0007")},
                     {"megn", std::string("Raktár")}});
    ASSERT_TRUE(run_program<ClientStaffImport>());

    store::Cursor f = db_->cursor("fotorzs");
    ASSERT_EQ(f.count(), 3);
    f.go_top();
    EXPECT_EQ(text::trim(f.str("azon")), "RUX000001");
    // Of the cell "xT" only the T is stored, while the second person's "A" is taken as it is.
    EXPECT_EQ(f.str("fogjel1"), "T");
    // Place codes are filled up with zeros to four digits, so 12 becomes 0012.
    EXPECT_EQ(text::trim(f.str("gyhely")), "0012");
    EXPECT_EQ(text::trim(f.str("tipus")), "ALAP");
    // The currency after the amount is dropped, and so is the word after the date in the next
    // check.
    EXPECT_EQ(f.num("besber1"), Decimal(150000));
    EXPECT_EQ(f.date("belep"), Date(2017, 3, 1));
    EXPECT_EQ(text::trim(f.str("dnev")), "Kiss Anna Mária");
    EXPECT_EQ(f.str("taj"), "123456788");
    f.skip();
    EXPECT_EQ(f.str("fogjel1"), "A");
    store::Cursor t = db_->cursor("tfeor");
    // One occupation row per person, dated from the day of entry and carrying the same four-digit
    // place code as the employee.
    ASSERT_EQ(t.count(), 3);
    t.go_top();
    EXPECT_EQ(text::trim(t.str("khely")), "0012");
    EXPECT_EQ(t.str("feorsz"), "4121");
    EXPECT_EQ(t.date("datum"), Date(2017, 3, 1));
    EXPECT_EQ(count("tstb"), 3);
    // The cost places were emptied first; each code once per table.
    EXPECT_EQ(count("khelykod"), 2);
    // Places 12, 12 and 7 give two codes, 0012 and 0007; the shared one is stored once.
    EXPECT_EQ(count("gyhely"), 2);
    store::Cursor ceg = db_->cursor("ceg");
    ceg.go_top();
    // The firm's counter is left at the last number given out, so numbering goes on after the
    // imported people.
    EXPECT_EQ(ceg.num("azonmx"), Decimal(3));

    // Its own condition keeps it from running twice.
    EXPECT_FALSE(run_program<ClientStaffImport>());
    EXPECT_EQ(count("fotorzs"), 3);
}

TEST_F(OneOffs, StaffImportNamesATextThatDoesNotFitAndWritesNothing) {
    std::vector<std::string> p = kiss_;
    // Cell 5 goes to taj. The other test compares that field untrimmed with nine digits, so these
    // thirteen cannot fit.
    p[5] = "1234567890123";
    write_rux({p});
    // Would be replaced by a successful import; it must survive this one, which shows that a bad
    // cell leaves even the old rows in place.
    add("tstb", {{"azon", std::string("RUX000009")}});
    EXPECT_FALSE(run_program<ClientStaffImport>());
    EXPECT_EQ(ui_.last_title(), "HIBA");
    // The message quotes the offending text, so that the clerk can find it in the sheet.
    EXPECT_NE(ui_.last_text().find("1234567890123"), std::string::npos);
    EXPECT_EQ(count("fotorzs"), 0);
    EXPECT_EQ(count("tstb"), 1);
}

TEST_F(OneOffs, DefaultSupplementsFollowTheContractWageAndNeedTheClientAlone) {
    // The wages lie on either side of the limit: 49999 gives 20 hours a week with munjark set and
    // ezerny clear, 50000 gives 40 hours with the two the other way round.
    for (const auto& [wage, kind] : {std::pair{49999, "T"}, std::pair{50000, "A"}})
        testing::add_numbered_employee(
            *db_, "RUX", {{"besber1", Decimal(wage)}, {"fogjel1", std::string(kind)}});
    // A leftover record without an employee. Two rows after the run, not three, show that the
    // table is emptied before it is filled.
    add("tkieg", {{"azon", std::string("RUX000009      201701")}});
    ASSERT_TRUE(run_program<DefaultSupplements>());
    store::Cursor k = db_->cursor("tkieg");
    ASSERT_EQ(k.count(), 2);
    k.go_top();
    // The default records are stored under month 200607, not under the working month 201705.
    EXPECT_EQ(k.str("azon"), "RUX000001      200607");
    EXPECT_EQ(k.num("hetiido"), Decimal(20));
    EXPECT_FALSE(k.logical("ezerny"));
    EXPECT_TRUE(k.logical("munjark"));
    EXPECT_TRUE(k.logical("kell4"));
    EXPECT_EQ(k.num("adotip"), Decimal(1));
    k.skip();
    EXPECT_EQ(k.num("hetiido"), Decimal(40));
    EXPECT_TRUE(k.logical("ezerny"));
    EXPECT_FALSE(k.logical("munjark"));

    // With a second firm in the directory it changes nothing.
    add("ceg", {{"cazon", std::string("ABC")}, {"nev", std::string("Másik Kft.")}});
    // Had the program run, it would have emptied the table and this row would be gone. The count
    // of three is the two records made before plus this one.
    add("tkieg", {{"azon", std::string("ABC000001      201701")}});
    EXPECT_FALSE(run_program<DefaultSupplements>());
    EXPECT_EQ(count("tkieg"), 3);
}

TEST_F(OneOffs, AllowanceCheckListsOnlyTheWronglyAllowedAges) {
    forms::ScriptedLstHost host;
    // Opens a new form each time and returns it with the result of open(), since rows and buttons
    // are examined afterwards. The host is declared earlier and so outlives the forms that point
    // to it.
    auto check = [&] {
        auto f = std::make_unique<AllowanceCheckForm>(app_);
        f->set_report_host(&host);
        const bool opened = f->open(ui_);
        return std::pair{opened, std::move(f)};
    };
    {
        auto [opened, f] = check();
        // Without a single pay record there is nothing to list: the form says that all is in order
        // and does not open.
        EXPECT_FALSE(opened);
        EXPECT_EQ(ui_.messages(), Strings{"KÖZLEMÉNY: Az Ön állományában minden rendben van."});
    }
    struct Case {
        int kind;
        Date born;
        std::string month;
        bool listed;
    };
    // In January 2013 the person born on 1 March 1987 is 25 and is listed under kind 49, the one
    // born on 31 December 1986 is 26 and is not. Under kind 50 the one born on 31 December 1958 is
    // 54 and is listed, while the one born on 31 January 1958 turns 55 within the month and is
    // not. Another month or kind 48 is passed over.
    const std::vector<Case> cases = {
        {49, Date(1987, 3, 1), "201301", true},   {50, Date(1958, 12, 31), "201301", true},
        {50, Date(1958, 1, 31), "201301", false}, {49, Date(1986, 12, 31), "201301", false},
        {49, Date(1987, 3, 1), "201302", false},  {48, Date(1987, 3, 1), "201301", false},
    };
    for (const Case& c : cases) {
        const std::string azon = testing::add_numbered_employee(
            *db_, "RUX", {{"szido", c.born}, {"tnev", "Dolgozó " + c.born.str()}});
        // The pay record's key is the employee's key followed by the month, which is how a case is
        // placed in January or February.
        add("ber", {{"azon", azon + c.month}, {"t_ny33tip", Decimal(c.kind)}});
    }
    auto [opened, f] = check();
    ASSERT_TRUE(opened);
    EXPECT_EQ(f->rows(), 2);
    EXPECT_TRUE(f->state("c_info").visible);
    // The listed rows are kept in a work table named after the machine.
    store::Cursor w = db_->cursor(age_allowance_table("GEP1"));
    w.go_top();
    EXPECT_EQ(text::trim(w.str("cegnev")), "Rux Kft.");
    // The host's answer is set before the button is pressed, because the press itself shows the
    // report.
    host.press("preview");
    f->press("c_info", ui_);
    EXPECT_EQ(host.opened(), Strings{"uzen1"});
}

// The client's 2016 data directory, made through the same store, then only read.
class Repair : public OneOffs {
protected:
    // Runs after the base has built this year's directory. The local db is closed when the
    // constructor ends, so the earlier year's file is complete before a test reads its bytes.
    Repair() {
        store::OpenOptions o;
        o.database = last_.path() / "dax.db";
        o.create = true;
        auto db = store::Database::open(schema::catalogue(), o);
        db->create_missing_tables();
        // Only the first employee has records of last year. The value 08 in liskod shows later
        // whether the row was copied or made from defaults.
        testing::append_row(*db, "tstb", {{"azon", kiss()}, {"liskod", std::string("08")}});
        // December is added before January, so the repair has to look for the lowest month and
        // cannot just take the first row. The hours, 30 and 20, tell which one was copied.
        testing::append_row(*db, "tkieg",
                            {{"azon", kiss() + "201612"},
                             {"datum", std::string("201612")},
                             {"hetiido", Decimal(30)}});
        testing::append_row(*db, "tkieg",
                            {{"azon", kiss() + "201601"},
                             {"datum", std::string("201601")},
                             {"hetiido", Decimal(20)}});
    }
    // The first employee's key filled up with blanks to fifteen characters, the form to which a
    // month is appended.
    static std::string kiss() { return "RUX000001      "; }
    // The raw contents of last year's store, compared before and after a repair to show that it
    // was only read.
    std::string bytes() {
        std::ifstream in(last_.path() / "dax.db", std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    testing::TempDir last_{"dax16w"};
};

TEST_F(Repair, FillsOnlyMissingRecordsFromLastYearAndLogsThoseWithoutOne) {
    // Three situations: a has records of last year, b has none but already has a tstb row this
    // year, c has neither.
    const std::string a =
        testing::add_numbered_employee(*db_, "RUX", {{"tnev", std::string("Kiss Anna")}});
    // The records of last year hang on this key, so the first number given out must match it.
    ASSERT_EQ(a, kiss());
    const std::string b =
        testing::add_numbered_employee(*db_, "RUX", {{"tnev", std::string("Nagy Béla")}});
    const std::string c =
        testing::add_numbered_employee(*db_, "RUX", {{"tnev", std::string("Tóth Cili")}});
    // DE differs from the default HU, so overwriting the row would be noticed.
    add("tstb", {{"azon", b}, {"allamp", std::string("DE")}});
    // Two months with different occupation and place; the later one, 201705, must supply the tfeor
    // row.
    add("ber",
        {{"azon", a + "201703"}, {"feorsz", std::string("4121")}, {"khely", std::string("K1")}});
    add("ber",
        {{"azon", a + "201705"}, {"feorsz", std::string("4122")}, {"khely", std::string("K2")}});
    // No feor row has the code 9999, so the name of this occupation stays empty.
    add("ber", {{"azon", b + "201704"}, {"feorsz", std::string("9999")}});
    // Already there with 12 hours, where last year's record would give 20.
    add("tkieg",
        {{"azon", a + "201703"}, {"datum", std::string("201703")}, {"hetiido", Decimal(12)}});
    add("feor", {{"kod", std::string("4122")}, {"megn", std::string("Pénzügyi ügyintéző")}});
    const std::string before = bytes();

    ClientRepairForm f(app_, last_.path());
    forms::ScriptedLstHost host;
    f.set_report_host(&host);
    ASSERT_TRUE(f.open(ui_));
    f.press("c_ok", ui_);
    // b and c are logged. b is among them although its tstb row existed, because nothing of last
    // year was found for it.
    EXPECT_EQ(f.logged(), 2);

    store::Cursor log = db_->cursor(repair_log_table("GEP1"));
    Strings lines;
    for (log.go_top(); !log.eof(); log.skip())
        lines.push_back(text::trim_right(log.str("ww")));
    // A log line is the key, a blank, the name filled up to 35 characters, a blank and the reason.
    EXPECT_EQ(lines, (Strings{b + " " + text::pad_right("Nagy Béla", 35) + " Nincs előző év",
                              c + " " + text::pad_right("Tóth Cili", 35) + " Nincs előző év"}));

    store::Cursor t = db_->cursor("tstb");
    t.set_order("azon");
    ASSERT_TRUE(t.seek_exact(a));
    EXPECT_EQ(t.str("liskod"), "08");
    ASSERT_TRUE(t.seek_exact(b));
    EXPECT_EQ(t.str("allamp"), "DE"); // kept as it was
    ASSERT_TRUE(t.seek_exact(c));
    // With nothing to copy, the missing row is made from defaults.
    EXPECT_EQ(t.str("allamp"), "HU");
    EXPECT_EQ(t.str("allampe"), "HUN");

    // The occupation of the last month with a pay record, from its first day.
    store::Cursor o = db_->cursor("tfeor");
    // Two rows for three people: c has no pay record from which an occupation could be taken.
    ASSERT_EQ(o.count(), 2);
    o.set_order("azon");
    ASSERT_TRUE(o.seek(a));
    // The month 201705 becomes the date 1 May 2017.
    EXPECT_EQ(o.date("datum"), Date(2017, 5, 1));
    EXPECT_EQ(o.str("feorsz"), "4122");
    EXPECT_EQ(text::trim(o.str("khely")), "K2");
    EXPECT_EQ(text::trim(o.str("beoszt")), "Pénzügyi ügyintéző");
    ASSERT_TRUE(o.seek(b));
    EXPECT_EQ(text::trim(o.str("beoszt")), "");

    // The monthly records: last year's lowest month copied, the existing one kept.
    store::Cursor k = db_->cursor("tkieg");
    k.set_order("azon");
    ASSERT_TRUE(k.seek_exact(a + "201703"));
    EXPECT_EQ(k.num("hetiido"), Decimal(12));
    ASSERT_TRUE(k.seek_exact(a + "201705"));
    // The 20 hours come from 201601, not from 201612, and datum is rewritten to the month being
    // filled.
    EXPECT_EQ(k.num("hetiido"), Decimal(20));
    EXPECT_EQ(k.str("datum"), "201705");
    ASSERT_TRUE(k.seek_exact(b + "201704"));
    // b has no record of last year to copy, so its month gets the default values.
    EXPECT_TRUE(k.logical("munjark"));
    EXPECT_EQ(k.num("bizt"), Decimal(1));
    EXPECT_TRUE(k.logical("kell4"));
    // Without a pay record this year, c gets no monthly record either.
    EXPECT_FALSE(k.seek(c));
    EXPECT_EQ(k.count(), 3);

    host.press("preview");
    f.press("c_info", ui_);
    EXPECT_EQ(host.outputs().size(), 1u);
    // Checked after the report as well, so neither the repair nor the print may touch last year's
    // file.
    EXPECT_EQ(bytes(), before);
}

TEST_F(Repair, AMissingEarlierFolderIsToldAndNothingChanges) {
    testing::add_numbered_employee(*db_, "RUX", {{"tnev", std::string("Kiss Anna")}});
    // The form still opens with a folder that does not exist; the error comes when the repair is
    // started.
    ClientRepairForm f(app_, last_.path() / "nincs");
    ASSERT_TRUE(f.open(ui_));
    f.press("c_ok", ui_);
    EXPECT_EQ(ui_.last_title(), "HIBA");
    // Not even a default row is made, although the employee lacks one.
    EXPECT_EQ(count("tstb"), 0);
}

TEST(ServiceTools, StandInTheRightsListTheRepairByTheRightItShares) {
    Strings names;
    for (const auto& r : app::menu_ablak_rows())
        names.push_back(r.ablak);
    // Each of these windows has exactly one row, so its right can be given separately.
    for (const char* own : {"HRKRB1", "RUX1", "RUX2", "UZEN1"})
        EXPECT_EQ(std::count(names.begin(), names.end(), own), 1) << own;
    EXPECT_EQ(std::count(names.begin(), names.end(), "QUVJAV"), 0);
    EXPECT_EQ(std::count(names.begin(), names.end(), "JARUL"), 1);
    // The repair has no row of its own: its form name is mapped to JARUL, the right it shares.
    EXPECT_EQ(app::rights_key(ClientRepairForm::k_form), "JARUL");
}

} // namespace
} // namespace dax::service
