// The casual workers' import driven through its model: files of fixed-width lines in code page
// 1250 read, checked against the firms, registered, calculated and printed; the run list.
#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include "casual/casual_fixture.h"
#include "casual/day_quota.h"
#include "casual/import_form.h"
#include "casual/import_lines.h"
#include "core/text.h"
#include "support/bad_files.h"

namespace dax::casual {
namespace {

namespace store = platform::store;
using testing::file_line;
// Two firms, ABC and XYZ, each with one row in every code table the import looks into, and a
// folder of its own for the import files, apart from the data directory.
class ImportTest : public testing::CasualData {
protected:
    // The firms get different codes, 01 for ABC and 07 for XYZ, so a registered worker's code
    // tells which firm's tables were used. The import folder is read from kkonst.cegnev, which has
    // to end in a slash; dir_ can be used here because members are built before the constructor's
    // body runs.
    ImportTest() {
        for (const char* firm : {"ABC", "XYZ"})
            for (const char* t : {"gyhely", "fizhkod", "khelykod"})
                add(t, {{"cazon", std::string(firm)},
                        {"kod", std::string(firm[0] == 'A' ? "01" : "07")},
                        {"megn", std::string("Központ")}});
        store::Cursor k = db_->cursor("kkonst");
        k.go_top();
        k.replace("cegnev", dir_.path().string() + "/");
    }
    // The form takes ownership of the report host. host_ is a plain pointer to it and is valid
    // only while the returned form lives.
    std::unique_ptr<ImportForm> open() {
        auto f = std::make_unique<ImportForm>(app_);
        auto host = std::make_unique<forms::ScriptedLstHost>();
        host_ = host.get();
        f->set_report_host(std::move(host));
        f->set_reports_dir(std::filesystem::path(DAX_SOURCE_DIR) / "reports");
        EXPECT_TRUE(f->open(ui_));
        return f;
    }
    // Binary mode keeps the 1250 bytes and the CR LF ends as given. An existing file is
    // overwritten, and an empty list of lines leaves a file of zero length.
    void write(const std::string& name, const std::vector<std::string>& lines) {
        std::ofstream out(dir_.path() / name, std::ios::binary);
        for (const std::string& l : lines)
            out << l << "\r\n";
    }
    std::vector<std::int64_t> workers() { return rows("alkt"); }
    // The first message that contains the part, or an empty string when there is none, so a
    // missing message shows up as a failed comparison.
    std::string message_with(const std::string& part) {
        for (const std::string& m : ui_.messages())
            if (m.find(part) != std::string::npos) return m;
        return {};
    }

    dax::testing::TempDir dir_{"import"};
    forms::ScriptedLstHost* host_ = nullptr;
};

TEST_F(ImportTest, NewWorkersAndPeriodsAreRegisteredCalculatedAndPrintedOnce) {
    // Three lines for two workers: the second line carries the tax identifier of the first, so it
    // adds a period to a worker registered a moment before. That gives 2 new workers, 3 new
    // periods and 1 worker already there.
    write("a.txt",
          {file_line({}),
           file_line(
               {{"tol", "2017.03.09"}, {"ig", "2017.03.10"}, {"fogjel", "07"}, {"dnev1", "Béla"}}),
           file_line({{"adosz", "8222222222"},
                      {"dnev", "Szabó"},
                      {"nystat", "1"},
                      {"bank", "11773016-11111018"}})});
    // A file with another extension must stay out of the list, so that row 0 of the grid is surely
    // a.txt.
    write("notes.doc", {"x"});
    auto f = open();
    ASSERT_EQ(f->files(), std::vector<std::string>{"a.txt"});
    // Picking a row of the file grid runs the whole import: reading, checking, registering,
    // calculating and printing.
    f->grid_select("fajlok", 0, ui_);
    EXPECT_EQ(message_with("Felirt"),
              "KÖZLEMÉNY: Felirt törzsadat=2\nFelirt béradat=3\nLétező törzsadat=1\n"
              "Létező béradat=0");
    // The number in this message counts calculated periods, not people: two workers give 3.
    EXPECT_EQ(message_with("Számfejtett"), "KÖZLEMÉNY: Számfejtett személyek száma=3");

    ASSERT_EQ(workers().size(), 2u);
    store::Cursor kovacs = at("alkt", workers()[0]);
    EXPECT_EQ(text::trim(kovacs.str("azon")), "ABC000001");
    EXPECT_EQ(text::trim(kovacs.str("tnev")), "Kovács Béla");
    EXPECT_EQ(kovacs.date("szido"), Date(1980, 1, 1));
    // A blank nystat in the file becomes type 1, while the line with nystat 1 and a bank account
    // becomes type 2.
    EXPECT_EQ(kovacs.num("nyugtip"), Decimal(1));
    EXPECT_EQ(text::trim(kovacs.str("fh")), "01");
    EXPECT_EQ(text::trim(kovacs.str("alkmin")), "90");
    EXPECT_EQ(at("alkt", workers()[1]).num("nyugtip"), Decimal(2));

    const auto periods = rows("eber");
    ASSERT_EQ(periods.size(), 3u);
    for (std::int64_t p : periods)
        EXPECT_TRUE(at("eber", p).logical("szamf"));
    // Both end days count: 6 to 7 March is 2 days.
    EXPECT_EQ(period(periods[0], "lednap"), Decimal(2));
    EXPECT_EQ(period(periods[0], "oraber"), Decimal(1000));
    EXPECT_EQ(period(periods[1], "ktjegy"), Decimal(6000));
    // Paid by transfer: the whole net.
    EXPECT_GT(period(periods[2], "utal"), Decimal(0));
    EXPECT_EQ(period(periods[2], "kifiz"), Decimal(0));

    // The argument picks the kind of entry: a blank lists the remarks, here the worker met a
    // second time, and an asterisk gives three entries, as many as there are periods.
    const auto existing = f->run_list(' ');
    ASSERT_EQ(existing.size(), 1u);
    EXPECT_EQ(existing[0], "ABC000001       8123456789 " + text::pad_right("Kovács Béla", 35) +
                               " Már van törzsadat");
    EXPECT_EQ(f->run_list('*').size(), 3u);
    // The payslips of the three periods, by worker and start.
    store::Cursor bj2 = db_->cursor("WGEP1BJ2");
    EXPECT_EQ(bj2.count(), 3);
    // In this order the second payslip is Kovács's second period, the one whose ktjegy was found
    // to be 6000 above.
    bj2.set_order("rmez");
    bj2.go_top();
    bj2.skip();
    EXPECT_EQ(bj2.num("ktjegy"), Decimal(6000));
    EXPECT_TRUE(text::is_blank(bj2.str("mpaz")));

    // The same file again registers nothing new.
    ui_.clear();
    EXPECT_TRUE(f->import("a.txt", ui_));
    // The worker is looked up for each line, so the count of existing workers is 3 for two people,
    // one for every line of the file.
    EXPECT_EQ(message_with("Felirt"),
              "KÖZLEMÉNY: Felirt törzsadat=0\nFelirt béradat=0\nLétező törzsadat=3\n"
              "Létező béradat=3");
    EXPECT_NE(message_with("Nincs számfejthető személy az átvett adatok között."), "");
    EXPECT_NE(message_with("Nem volt számfejtett személy az átvett adatok között."), "");
    EXPECT_EQ(rows("eber").size(), 3u);
    // A period already there is listed with its start date, which a remark about the worker alone
    // leaves blank.
    EXPECT_EQ(f->run_list(' ').back(), "ABC000002       8222222222 " +
                                           text::pad_right("Szabó Béla", 35) + "2017.03.06" +
                                           " Már van béradat");
}

// Each case fails at a different stage, from an empty file to a value refused while registering,
// and all of them must end alike: one error message, no worker and no period, even where the first
// line was good.
TEST_F(ImportTest, AFileThatCannotBeTakenWholeWritesNothing) {
    struct Case {
        const char* what;
        std::vector<std::string> lines;
        std::string message;
    };
    std::string bad_byte = file_line({});
    bad_byte[20] = '\x81'; // in the family name; code page 1250 has no such letter
    // The check digit case changes the eighth digit. With the Hungarian tax number's weights 9, 7,
    // 3, 1, 9, 7, 3 the digits 1234567 sum to 144, and 10 - 4 gives 6, so a 7 there is refused.
    // 11111111242 passes the same sum (39, so 1) and therefore gets as far as the search among the
    // firms.
    const std::vector<Case> cases = {
        {"empty", {}, "HIBA: Nem sikerült az adatátvét,tételszám=0"},
        {"check digit",
         {file_line({{"adoig", "12345677243"}})},
         "HIBA: Nem valós adatok,vagy cég adószám probléma."},
        {"unknown firm",
         {file_line({{"adoig", "11111111242"}})},
         "HIBA: 11111111242 Ez az adószám nincs a cég adatok között.\n"
         "A cég adatok karbantartásánál javitani kell,\n"
         "vagy ha új cég,akkor cégazonositóval együtt felvinni\nés kitölteni!"},
        {"byte",
         {file_line({}), bad_byte},
         "HIBA: A(z) " + (dir_.path() / "b.txt").string() + " fájl 2. sora"},
        // Hours beyond what a period holds: the whole file stays unregistered.
        {"hours",
         {file_line({}), file_line({{"tol", "2017.03.09"}, {"ledora", "99999"}})},
         "HIBA: Az adatátvét nem sikerült, semmi nem került felvételre:"},
    };
    auto f = open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The same name is rewritten for every case, and the form reads it anew by name; the file
        // list built at opening plays no part.
        write("b.txt", c.lines);
        ui_.clear();
        EXPECT_FALSE(f->import("b.txt", ui_));
        ASSERT_FALSE(ui_.messages().empty());
        // Only the start is compared, since some messages go on with details of the failure.
        EXPECT_EQ(ui_.messages().front().substr(0, c.message.size()), c.message);
        EXPECT_EQ(ui_.messages().size(), 1u);
        EXPECT_TRUE(workers().empty());
        EXPECT_TRUE(rows("eber").empty());
    }
}

// The bad files of every import, with the bad text as the second worker's family name. A file
// that cannot be taken whole writes nothing and leaves the data directory as it was, naming the
// file, the line and the field; what follows position 403 is not read; a formula-looking text is
// a name like any other.
TEST_F(ImportTest, EveryBadFile) {
    using dax::testing::BadFile;
    const auto file = dir_.path() / "d.txt";
    // The database is kept from case to case, so each second worker gets a tax identifier of its
    // own, 8222222201, 8222222202 and so on. Otherwise a later case would find an earlier case's
    // worker instead of registering one.
    int n = 0;
    for (const auto& c : dax::testing::bad_file_cases("Szabó", 20)) {
        // The fields have their places: a text is as long as its field.
        if (c.kind == BadFile::OverLong) continue;
        SCOPED_TRACE(c.what);
        const std::string adosz = "82222222" + text::two_digits(++n);
        std::string second = testing::line_text(
            {{"adosz", adosz},
             {"dnev", c.kind == BadFile::HugeLine ? "Szabó" : text::left(c.value, 20)}});
        // The excess goes after the last field, so the fields keep their places and the family
        // name has to come through as Szabó.
        if (c.kind == BadFile::HugeLine) second += c.value;
        if (c.kind == BadFile::Empty)
            std::ofstream(file, std::ios::binary | std::ios::trunc);
        else if (!dax::testing::write_lines(file, {testing::line_text({}), second},
                                            c.kind == BadFile::WrongCodePage
                                                ? std::nullopt
                                                : std::optional(core::CodePage::Cp1250)))
            continue; // code page 1250 has no C1 control
        auto f = open();
        // Taken after the form is opened, so that anything opening it may write is not mistaken
        // for a trace of the import.
        const auto before = dax::testing::folder_bytes(data_.path());
        ui_.clear();
        const bool imported = f->import("d.txt", ui_);
        const std::string first = ui_.messages().empty() ? "" : ui_.messages().front();
        switch (c.kind) {
        case BadFile::Empty:
            EXPECT_EQ(first, "HIBA: Nem sikerült az adatátvét,tételszám=0");
            EXPECT_TRUE(dax::testing::folder_bytes(data_.path()) == before)
                << "the data directory changed";
            break;
        case BadFile::Control:
            if (c.value.find('\n') != std::string::npos) {
                // A line end ends the line, whatever field it stands in: the file has one line
                // more, and every line is taken as it stands.
                EXPECT_TRUE(imported);
                // Splitting the value at its line end must leave no control character behind in
                // any stored name.
                for (const auto& r : db_->select("alkt", "tnev"))
                    EXPECT_FALSE(text::has_control(r.text(0))) << r.text(0);
                break;
            }
            [[fallthrough]];
        case BadFile::BadByte:
        case BadFile::WrongCodePage:
            EXPECT_FALSE(imported);
            EXPECT_TRUE(text::starts_with(
                            first, "HIBA: A(z) " + file.string() + " fájl " +
                                       (c.kind == BadFile::WrongCodePage ? "1" : "2") + ". sora") &&
                        first.find("\"dnev\" mező") != std::string::npos)
                << first;
            EXPECT_TRUE(dax::testing::folder_bytes(data_.path()) == before)
                << "the data directory changed";
            break;
        case BadFile::HugeLine:
        case BadFile::Formula:
        case BadFile::OverLong: {
            EXPECT_TRUE(imported);
            // The column is kept blank-filled, so the ten-digit identifier has to be padded to 11
            // to compare equal.
            const auto found =
                db_->select("alkt", "dnev", {"adosz = ?1", {text::pad_right(adosz, 11)}});
            ASSERT_EQ(found.size(), 1u);
            EXPECT_EQ(text::trim_right(found.front().text(0)),
                      c.kind == BadFile::HugeLine ? "Szabó" : c.value);
            break;
        }
        }
    }
}

TEST_F(ImportTest, AnotherFirmsFileSwitchesTheWorkstationOnlyWhenAllowedAndAnswered) {
    store::Cursor ceg = db_->cursor("ceg");
    ceg.set_order("cazon");
    ASSERT_TRUE(ceg.seek_exact("XYZ"));
    // The number that was unknown in the test of refused files now belongs to XYZ, so the import
    // finds a firm, though not the one the workstation is set to.
    ceg.replace("adoig", std::string("11111111242"));
    write("x.txt", {file_line({{"adoig", "11111111242"}})});
    auto f = open();

    // A user whose rights hold only ABC is not asked.
    app_.session_user = "KATA";
    add("jogc", {{"usern", std::string("KATA")}, {"cazon", std::string("ABC")}, {"jog", true}});
    EXPECT_FALSE(f->import("x.txt", ui_));
    EXPECT_EQ(ui_.messages(), std::vector<std::string>{"HIBA: Ez a cég nem választható: XYZ"});
    // The log holds questions as well as messages; a single entry proves that no question came
    // before the refusal.
    EXPECT_EQ(ui_.log().size(), 1u);
    app_.session_user = std::string(app::k_administrator);

    ui_.clear();
    // The answer has to be queued before the import, which asks its question while it runs.
    ui_.answer(false);
    EXPECT_FALSE(f->import("x.txt", ui_));
    EXPECT_EQ(ui_.log()[0].title, "CÉG ÁTÁLLITÁS?");
    EXPECT_EQ(ui_.log()[0].text, "Kiválasztott cég=12345676243 ABC Próba Kft.\n"
                                 "Jelenlegi import cégadatok=11111111242 XYZ Másik Bt.\n"
                                 "A kiválasztást az új adatokra átállitsam?");
    EXPECT_EQ(ui_.messages().back(), "KÖZLEMÉNY: Az import felfüggesztve\nPontositsa az adatokat!");
    // Saying no stops the import before anything is registered, so the next attempt starts from an
    // empty register.
    EXPECT_TRUE(workers().empty());

    ui_.clear();
    ui_.answer(true);
    EXPECT_TRUE(f->import("x.txt", ui_));
    EXPECT_EQ(ui_.messages()[0], "KÖZLEMÉNY: A kiválasztást az új adatokra átállitottam.");
    // The switch has to reach both the stored workstation row and the application's copy of the
    // firm name; if one lagged behind, screens and data would speak of different firms.
    store::Cursor hvez = db_->cursor("hvez");
    hvez.go_top();
    EXPECT_EQ(text::trim(hvez.str("cazon")), "XYZ");
    EXPECT_EQ(text::trim(hvez.str("cegnev")), "Másik Bt.");
    EXPECT_EQ(hvez.str("evho"), "201703");
    EXPECT_EQ(app_.fo_cegn, "Másik Bt.");
    ASSERT_EQ(workers().size(), 1u);
    // Worker numbers carry the firm's code and start at 1 for XYZ, and the paying place is that
    // firm's 07.
    EXPECT_EQ(text::trim(at("alkt", workers()[0]).str("azon")), "XYZ000001");
    EXPECT_EQ(text::trim(at("alkt", workers()[0]).str("fh")), "07");
    // The form's choices must follow the switch too: one place for the firm, not both firms'
    // places.
    EXPECT_EQ(f->choices("fh").size(), 1u);
}

// These lines are remarked on but do not stop the import. The one without a start date is left out
// altogether; the other three are registered and calculated, which makes three periods.
TEST_F(ImportTest, LinesTheRegisterCouldNotHoldAreNamedInTheRunList) {
    // Two days of the March quota are left.
    store::Cursor e = db_->cursor("estat");
    estat_row(e, "ABC", true);
    e.replace("let03", Decimal(1));
    e.replace("trv03", Decimal(2));
    // The second line uses up the two days left, so the third is over the quota. The last line
    // ends before it starts, has a kind outside the register and a house number of 11 characters.
    write("c.txt", {file_line({{"tol", ""}}),
                    file_line({{"fogjel", "06"}, {"tol", "2017.03.06"}, {"ig", "2017.03.07"}}),
                    file_line({{"fogjel", "06"}, {"tol", "2017.03.13"}, {"ig", "2017.03.14"}}),
                    file_line({{"adosz", "8333333333"},
                               {"dnev", "Tóth"},
                               {"fogjel", "09"},
                               {"tol", "2017.03.20"},
                               {"ig", "2017.03.18"},
                               {"hazsz", "12345678901"}})});
    auto f = open();
    EXPECT_TRUE(f->import("c.txt", ui_));
    const auto periods = rows("eber");
    ASSERT_EQ(periods.size(), 3u);
    for (std::int64_t p : periods)
        EXPECT_TRUE(at("eber", p).logical("szamf"));
    // A period that ends before it starts counts no days, rather than a negative number.
    EXPECT_EQ(period(periods[2], "lednap"), Decimal(0));
    // A kind the register does not know is named on the payslip by its code.
    store::Cursor bj2 = db_->cursor("WGEP1BJ2");
    bj2.go_bottom();
    EXPECT_EQ(text::trim(bj2.str("mkmegn")), "09");

    const std::string head = "ABC000001       8123456789 " + text::pad_right("Kovács Béla", 35);
    // The first remark has no worker number because that line registered nobody; Kovács is entered
    // by the second line and reported as existing only for the third. The quota remark comes last,
    // after the remark on Tóth, although its line stands before his.
    const std::vector<std::string> expected = {
        "8123456789 Kovács Béla Hibás dátum, nem került felvételre",
        head + " Már van törzsadat",
        "ABC000002 8333333333 Tóth Béla hazsz: \"12345678901\" csak 10 karakteren fért el",
        head + "2017.03.13 Napkereten felül",
    };
    const auto listed = f->run_list(' ');
    EXPECT_EQ(listed, expected);
}

} // namespace
} // namespace dax::casual
