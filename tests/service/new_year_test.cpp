/*
 * Runs open_next_year on a small 2017 data directory and checks the 2018 directory that appears
 * beside it: which rows are carried over, which tables start empty, and what becomes of the
 * constants and the calendar. The fixture fills dax17w row by row, open_year() makes the call and
 * next() opens the result read-only for inspection. A name put in fail_at_ makes the progress
 * callback throw, which gives the failure test its half-done run. The last tests cover the
 * refusals and the button of BackupForm that starts the same opening.
 */
#include "service/new_year.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <stdexcept>

#include "casual/workers.h"
#include "core/text.h"
#include "employees/numbering.h"
#include "platform/prompt/scripted_ui.h"
#include "service/backup_forms.h"
#include "setup/calendar.h"
#include "support/addon_files.h"
#include "support/data_home.h"
#include "support/logged_in.h"
#include "support/temp_dir.h"

namespace dax::service {
namespace {

namespace fs = std::filesystem;
namespace store = platform::store;
using Fields = std::vector<std::pair<std::string, store::Value>>;

// Reads in binary mode, so that two files can be compared byte for byte. A file that cannot be
// opened reads as an empty string.
std::string file_bytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A data directory dax17w inside a folder of its own, so that its sibling dax18w is the test's.
class NewYear : public ::testing::Test {
protected:
    // Builds the 2017 year that every test starts from. The order of the naptar and person rows
    // matters, because the tests address calendar rows by record number and expect the people in
    // the order they were added.
    NewYear() {
        fs::create_directories(data_);
        fs::create_directories(root_.path() / "work");
        db_ = testing::open_new_data_dir(app_, data_, root_.path() / "work");
        add("hvez", {{"gep", std::string("GEP1")}, {"cazon", std::string("ABC")}});
        add("ceg", {{"cazon", std::string("ABC")}, {"nev", std::string("Próba Kft.")}});
        add("kkonst", {{"k27", 5000}, {"k22", 127500}, {"unnep", std::string("0101")}});
        // ALAP takes calendar records 1 to 12, one for each month; VALL, M3 and VÁLLK then follow
        // as 13, 14 and 15. Another row put between them would shift the record numbers that the
        // calendar check uses.
        for (int ho = 1; ho <= 12; ++ho)
            calendar("ALAP", ho);
        calendar("VALL", 1);
        calendar("M3", 3);
        calendar("VÁLLK", 2); // the accented spelling of a contractors' schedule
        // The opening refuses to run while this file is absent, so a stub script takes the place
        // of the next year's program.
        std::ofstream(program_) << "#!/bin/sh\n";
        std::ofstream(data_ / "palvex1.jpg") << "JFIF";
        // The two leavers stand on either side of the year's end: 31 December 2017 is dropped from
        // the new year, 15 January 2018 is kept. The empty date of the third means still employed.
        person(left_2017_, Date(2017, 12, 31));
        person(left_2018_, Date(2018, 1, 15));
        person(employed_, Date());
    }

    std::int64_t add(const std::string& table, const Fields& fields) {
        return testing::append_row(*db_, table, fields);
    }
    // Gives all 31 days 8 hours and sets mnap and unnep to 1, whatever the month. No real month
    // has such totals, so a row copied without being recalculated shows up in the checks.
    void calendar(const std::string& tipus, int ho) {
        Fields f = {{"tipus", tipus}, {"ho", std::to_string(ho)}, {"mnap", 1}, {"unnep", 1}};
        // Day fields have two digits: day 5 goes to ora05 and day 12 to ora12.
        for (int d = 1; d <= 31; ++d)
            f.push_back({(d < 10 ? "ora0" : "ora") + std::to_string(d), 8});
        add("naptar", f);
    }
    // Writes one row per person in tables keyed by person, by person and year, or by person and
    // month. The month is appended to the full key, trailing blanks included.
    void person(const std::string& azon, Date left) {
        // The filled szamfejt and the nydijd of 2010 are there to be changed: the new year blanks
        // the first and sets the second to 1 January 2018.
        add("fotorzs", {{"azon", azon},
                        {"kilepdat", left},
                        {"szamfejt", std::string("XXXXXXXXXXXX")},
                        {"nydijd", Date(2010, 1, 1)}});
        add("eltart", {{"azon", azon}});
        add("cimlet", {{"azon", azon + "201712"}});
        add("szabi", {{"azon", azon}, {"ev", std::string("2017")}});
        add("ber", {{"azon", azon + "201712"}});
        add("havi", {{"azon", azon + "201712"}});
        add("tavol", {{"azon", azon + "201712"}, {"kod", std::string("SZ")}});
        // November rows are added beside those of December because only the last month of these
        // three tables goes into the new year.
        for (const char* ho : {"201711", "201712"}) {
            add("levonas", {{"azon", azon + ho}, {"levkod", 12}});
            add("potlek", {{"azon", azon + ho}, {"kod", std::string("101")}});
            add("tkieg", {{"azon", azon + ho}});
        }
    }
    // open_next_year calls back with the name of the step it is at; when that equals fail_at_, the
    // callback throws in the manner of a full disk.
    bool open_year() {
        return open_next_year(*db_, data_, program_, ui_, [this](const std::string& s) {
            if (s == fail_at_) throw std::runtime_error("A lemez megtelt.");
        });
    }
    // Needs db_ open, since its catalogue describes the new store too, and an opening that has
    // succeeded. Read-only access keeps the checks from altering what they examine.
    std::unique_ptr<store::Database> next() {
        store::OpenOptions o;
        o.database = next_ / "dax.db";
        o.read_only = true;
        return store::Database::open(db_->catalogue(), o);
    }
    // Lists one field of every row the cursor visits, with no order set. Character fields come
    // back padded to their width, hence the trimming.
    static std::vector<std::string> column(store::Database& db, const std::string& table,
                                           const std::string& field) {
        std::vector<std::string> out;
        store::Cursor c = db.cursor(table);
        for (c.go_top(); !c.eof(); c.skip())
            out.push_back(text::trim_right(c.str(field)));
        return out;
    }

    // root_ must stay the first member: the paths below are built from it, and as members are
    // destroyed in reverse, db_ is closed before the directory goes.
    testing::TempDir root_{"ujev"};
    fs::path data_ = root_.path() / "dax17w";
    fs::path next_ = root_.path() / "dax18w";
    fs::path program_ = root_.path() / "dax18";
    forms::AppContext app_;
    std::unique_ptr<store::Database> db_;
    platform::prompt::ScriptedUi ui_;
    std::string fail_at_;
    // These keys end in blanks, which is why the month tables are expected to hold six blanks
    // between ABC000002 and 201712.
    const std::string left_2017_ = employees::employee_key("ABC", "000001");
    const std::string left_2018_ = employees::employee_key("ABC", "000002");
    const std::string employed_ = employees::employee_key("ABC", "000003");
};

TEST_F(NewYear, TheCopyStartsTheYearFromTheEmployedAndDecember) {
    // Taken before the run, so that any write to the 2017 store during the opening makes the later
    // comparison fail.
    const std::string before = file_bytes(data_ / "dax.db");
    ASSERT_TRUE(open_year()) << ui_.last_text();
    EXPECT_EQ(ui_.last_title(), "KÖZLEMÉNY");
    EXPECT_EQ(ui_.last_text(),
              "A 2018. évi nyitás sikeres volt.\n"
              "Készitse el a szükséges parancsikon(okat)\n"
              "a " +
                  next_.string() +
                  "  könyvtárból\n"
                  "A 2018. évi naptárban csak a rögzített dátumú ünnepnapok szerepelnek: a mozgó "
                  "ünnepeket és az áthelyezett munkanapokat a Munkaügyi naptár karbantartása "
                  "képernyőn állítsa be!");
    EXPECT_EQ(file_bytes(data_ / "dax.db"), before);
    EXPECT_TRUE(fs::exists(next_ / "palvex1.jpg"));
    EXPECT_FALSE(fs::exists(root_.path() / "dax18w.part"));

    auto n = next();
    const std::string left = text::trim_right(left_2018_), kept = text::trim_right(employed_);
    EXPECT_EQ(column(*n, "fotorzs", "azon"), (std::vector<std::string>{left, kept}));
    // Read without go_top: the new cursor stands on the first record, which is the January leaver.
    store::Cursor f = n->cursor("fotorzs");
    EXPECT_EQ(f.str("szamfejt"), std::string(12, ' '));
    EXPECT_EQ(f.date("nydijd"), Date(2018, 1, 1));
    EXPECT_EQ(f.date("kilepdat"), Date(2018, 1, 15));
    // The leaver of 2017 is gone from the person tables that the new year prunes; the others
    // are carried over whole.
    EXPECT_EQ(column(*n, "eltart", "azon"), (std::vector<std::string>{left, kept}));
    // All three rows stay, that of the 2017 leaver included, although the key is formed like the
    // one of ber, which is emptied.
    EXPECT_EQ(n->count("cimlet"), 3);
    // Six rows become two: the 2017 leaver loses both months, the other two people keep December
    // and lose November.
    for (const char* t : {"levonas", "potlek", "tkieg"})
        EXPECT_EQ(column(*n, t, "azon"),
                  (std::vector<std::string>{left + "      201712", kept + "      201712"}))
            << t;
    for (const char* t : {"ber", "havi", "tavol", "szabi", "hvez"})
        EXPECT_EQ(n->count(t), 0) << t;
    store::Cursor k = n->cursor("kkonst");
    // Two constants are replaced, 5000 by 6900 and 127500 by 138000, while unnep is carried over
    // as it was.
    EXPECT_EQ(k.num("k27"), Decimal(6900));
    EXPECT_EQ(k.num("k22"), Decimal(138000));
    EXPECT_EQ(text::trim_right(k.str("unnep")), "0101");

    // The 2018 calendar: its own weekdays, the fixed-date holidays paid; the standard schedules
    // keep 8 hours a working day, the others get their hours from the clerk.
    store::Cursor c = n->cursor("naptar");
    // Adds up the twelve ALAP rows. 253 working days of 8 hours make the 2024 hours expected
    // below.
    int days = 0, hours = 0;
    for (int ho = 1; ho <= 12; ++ho, c.skip()) {
        days += static_cast<int>(c.num("mnap").to_int());
        hours += static_cast<int>(c.num("orak").to_int());
    }
    EXPECT_EQ(days, 253);
    EXPECT_EQ(hours, 2024);
    // In the rows below jel is 1 on a working day, 2 on a Saturday and 3 on a holiday, and only a
    // working day of a standard schedule has hours.
    struct Month {
        std::int64_t recno;
        std::vector<std::int64_t> totals; // mnap, unnep, orak
        int day;
        std::vector<std::int64_t> of_day; // jel, ora
    };
    // December 2018 has 21 weekdays; the 25th and 26th are holidays, which leaves 19 days, 2
    // holidays and 19 * 8 = 152 hours. M3 has the same month totals as ALAP but no hours on its
    // days. VALL and VÁLLK show 30, 0 and 174 in January and February alike, so those figures are
    // flat and not counted from the days.
    for (const Month& m : std::vector<Month>{{1, {22, 1, 176}, 1, {3, 0}},
                                             {1, {22, 1, 176}, 6, {2, 0}}, // a Saturday
                                             {1, {22, 1, 176}, 8, {1, 8}},
                                             {3, {21, 1, 168}, 15, {3, 0}},
                                             {5, {22, 1, 176}, 1, {3, 0}},
                                             {8, {22, 1, 176}, 20, {3, 0}},
                                             {10, {22, 1, 176}, 23, {3, 0}},
                                             {11, {21, 1, 168}, 1, {3, 0}},
                                             {12, {19, 2, 152}, 26, {3, 0}},
                                             {12, {19, 2, 152}, 31, {1, 8}},
                                             {13, {30, 0, 174}, 6, {2, 0}},  // VALL
                                             {14, {21, 1, 168}, 16, {1, 0}}, // M3
                                             {14, {21, 1, 168}, 15, {3, 0}},
                                             {15, {30, 0, 174}, 3, {2, 0}}}) { // VÁLLK
        SCOPED_TRACE(::testing::Message() << m.recno << "/" << m.day);
        c.go(m.recno);
        EXPECT_EQ((std::vector<std::int64_t>{c.num("mnap").to_int(), c.num("unnep").to_int(),
                                             c.num("orak").to_int()}),
                  m.totals);
        EXPECT_EQ((std::vector<std::int64_t>{c.num(setup::jel_field(m.day)).to_int(),
                                             c.num(setup::ora_field(m.day)).to_int()}),
                  m.of_day);
    }
    // February has no 29th, 30th or 31st.
    c.go(2);
    // calendar() had put 8 hours on all 31 days of this row, so the zero in ora30 shows that days
    // past the month's end are cleared.
    EXPECT_EQ(c.num("jel29"), Decimal(0));
    EXPECT_EQ(c.num("ora30"), Decimal(0));

    // The 2017 directory keeps everything.
    EXPECT_EQ(db_->count("fotorzs"), 3);
    EXPECT_EQ(db_->count("ber"), 3);
}

TEST_F(NewYear, CasualWorkersAndTheAddOnsTablesGoIntoTheNewYear) {
    // Three casual workers of the firm's own counter: the first is numbered like the employee
    // who left in 2017.
    std::vector<std::string> workers;
    // The number is drawn from the counter in the same transaction that stores the worker's rows,
    // so the two are committed together.
    for (const char* name : {"Kiss", "Nagy", "Tóth"}) {
        store::Transaction tx(*db_);
        workers.push_back(casual::give_worker_number(*db_, "ABC"));
        add("alkt",
            {{"azon", workers.back()}, {"dnev", std::string(name)}, {"nevind", text::upper(name)}});
        add("alkb", {{"azon", workers.back() + "201712"}});
        tx.commit();
    }
    // person() writes its rows without drawing on the counter, so the first worker gets number
    // 000001 again. Pruning the casual tables by the keys of former employees would lose this
    // worker; the counts of three show that it does not happen.
    ASSERT_EQ(workers.front(), left_2017_);
    testing::place_addon_files(data_, "ABC", "201712");
    testing::add_work_number(app_, "200", "Tetőcsere");
    // What the copy leaves behind: a work table, the users' file and a trial table.
    for (const char* f : {"wfotorzs.dbf", "XLISTA.CDX", "dax17usr.fpt", "proba.dbf"})
        std::ofstream(data_ / f) << "x";
    // Read before the opening, for comparison with the copies in the new directory.
    std::map<std::string, std::string> addon;
    for (const char* f : {"m_hvez.dbf", "msz.dbf", "msz.cdx"})
        addon[f] = file_bytes(data_ / f);

    ASSERT_TRUE(open_year()) << ui_.last_text();
    auto n = next();
    EXPECT_EQ(n->count("alkt"), 3);
    EXPECT_EQ(n->count("alkb"), 3);
    EXPECT_EQ(column(*n, "alkt", "dnev"), (std::vector<std::string>{"Kiss", "Nagy", "Tóth"}));
    for (const auto& [f, bytes] : addon)
        EXPECT_EQ(file_bytes(next_ / f), bytes) << f;
    // Makes sure that the compared msz.dbf really held the new work number. The text searched for
    // stops before the first accented letter, so the file's encoding does not matter.
    EXPECT_NE(addon["msz.dbf"].find("ABC200   Tet"), std::string::npos);
    for (const char* f : {"wfotorzs.dbf", "XLISTA.CDX", "dax17usr.fpt", "proba.dbf"})
        EXPECT_FALSE(fs::exists(next_ / f)) << f;
}

// The exception leaves open_next_year while the copy is being pruned. Neither the target folder
// nor dax18w.part may remain, and the same call must then succeed once the fault is gone.
TEST_F(NewYear, AFailedPruningLeavesNoFolderAndARetryWorks) {
    fail_at_ = "levonas";
    EXPECT_THROW(open_year(), std::runtime_error);
    EXPECT_FALSE(fs::exists(next_));
    EXPECT_FALSE(fs::exists(root_.path() / "dax18w.part"));
    EXPECT_FALSE(next_year_opened(next_));
    fail_at_.clear();
    EXPECT_TRUE(open_year());
    EXPECT_TRUE(next_year_opened(next_));
    EXPECT_EQ(next()->count("fotorzs"), 2);
    // Once done, the opening is refused.
    EXPECT_FALSE(open_year());
    // messages() joins the title and the text of a message with a colon.
    EXPECT_EQ(ui_.messages().back(),
              "HIBA: A 2018. év nyitása már megtörtént.\nA progrm ismételten nem futtatható.");
}

TEST_F(NewYear, RefusalsAndAPlainFileInTheFoldersPlace) {
    // Gives the test a trash of its own, and has to be in place before the opening moves anything
    // there.
    testing::ScopedDataHome home;
    fs::remove(program_);
    EXPECT_FALSE(open_year());
    EXPECT_EQ(ui_.messages().back(), "A PROGRAM NEM INDÍTHATÓ!: A dax18(még) nincs a(z) " +
                                         root_.path().string() + " könyvtárban");
    EXPECT_FALSE(fs::exists(next_));

    std::ofstream(program_) << "#!/bin/sh\n";
    // A plain file of the target's name does not count as an opened year: it is moved to the trash
    // and the directory takes its place.
    std::ofstream(next_) << "x";
    EXPECT_TRUE(open_year());
    EXPECT_TRUE(fs::is_directory(next_));
    EXPECT_TRUE(fs::exists(home.trash() / "files" / "dax18w"));
}

TEST_F(NewYear, TheBackupFormShowsTheButtonUntilTheYearIsOpenedAndThenCloses) {
    // The form opens the data directory itself, so the fixture lets go of it first.
    db_.reset();
    // The date is handed in as the last day of 2017, so the result does not depend on the day the
    // test runs.
    BackupForm f(
        app_, [] { return Date(2017, 12, 31); }, program_);
    ASSERT_TRUE(f.open(ui_));
    EXPECT_TRUE(f.state("nyitas").visible);
    f.press("nyitas", ui_);
    EXPECT_EQ(ui_.last_title(), "KÖZLEMÉNY");
    EXPECT_TRUE(f.close_requested());
    BackupForm again(
        app_, [] { return Date(2017, 12, 31); }, program_);
    ASSERT_TRUE(again.open(ui_));
    EXPECT_FALSE(again.state("nyitas").visible);
}

} // namespace
} // namespace dax::service
