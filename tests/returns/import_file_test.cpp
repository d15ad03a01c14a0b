/*
 * Checks how a return becomes the import file of the form filler, from lines held in memory to
 * bytes on disk. The first tests build ReturnLines by hand, write them with write_return_file and
 * read the file back through read_import_file, or stop at finished() where no disk is needed.
 * Others cover file names, the return folder and refused writes, which must leave no partial file.
 * The PageExport tests hand a page table, a field code map and a PageRule to export_page and
 * compare the lines it adds. There the map rows are stored before the FieldCodeMap is built.
 */
#include "returns/import_file.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <regex>

#include "platform/prompt/scripted_ui.h"
#include "platform/sheet/replace_file.h"
#include "platform/store/cursor.h"
#include "returns/import_file_reader.h"
#include "returns/page_export.h"
#include "returns/return_lists.h"
#include "schema/field_code_maps.h"
#include "support/logged_in.h"
#include "support/temp_dir.h"

namespace dax::returns {
namespace {

namespace fs = std::filesystem;
namespace store = platform::store;
using dax::testing::read_import_file;

// With no tax identifier the header holds two firm fields, 13841 and 13843, and the line counts
// below rely on that.
const ReturnFirm k_firm{"12345676243", "", "Próba Kft."};

// A person's file with `n` field lines under the firm's header.
ReturnLines person_file(int n, const ReturnFirm& firm = k_firm) {
    ReturnLines l = monthly_return_header("KOVACSJANO19800101", firm);
    // Codes run from 24001 and the value is the running number, so the last of 40 fields reads
    // 24040=40. With n = 0 just the header is left.
    for (int i = 1; i <= n; ++i)
        l.field(24000 + i, std::nullopt, std::to_string(i));
    return l;
}

// Three opening lines, nine page lines, $info and two firm fields make 15 header lines, and 40
// fields bring $sorok_száma to 55: the count takes in the $ lines and itself. Page lines can share
// a number, as 04-01 and 07 both stand under $d_lap1, so $d_lapok_száma is 8 for nine lines.
TEST(ReturnImportFile, MonthlyReturnHeaderIsWrittenExactlyAndCountsEveryLine) {
    dax::testing::TempDir dir("imp");
    const auto path = dir.path() / "KOVACSJANO19800101.IMP";
    write_return_file(person_file(40), path, "Kovács János");
    const auto f = read_import_file(path);
    const std::vector<std::string> header(f.lines.begin(), f.lines.begin() + 15);
    EXPECT_EQ(header, (std::vector<std::string>{
                          "$ny_azon=1708M", "$sorok_száma=55", "$d_lapok_száma=8",
                          "$d_lap1=1708M-04-01,1", "$d_lap1=1708M-07,1", "$d_lap2=1708M-08,1",
                          "$d_lap3=1708M-09,1", "$d_lap4=1708M-10,1", "$d_lap5=1708M-11,1",
                          "$d_lap6=1708M-12,1", "$d_lap7=1708M-1201,1", "$d_lap8=1708M-13,1",
                          "$info=KOVACSJANO19800101", "13841=12345676243", "13843=Próba Kft."}));
    // The two firm fields count as fields beside the person's 40; the $ lines do not.
    EXPECT_EQ(f.fields.size(), 42u);
    EXPECT_EQ(f.lines.back(), "24040=40");
}

// A tax identifier moves the name from 13843 to the pair 17429 and 17430, split at the first
// blank: "Kovács és Társa  " gives "Kovács" and "és Társa". A name of one word leaves 17430 out,
// and an identifier of blanks counts as none.
TEST(ReturnImportFile, FirmNameGoesUnderTheCodesOfItsTaxIdentifier) {
    struct Case {
        ReturnFirm firm;
        std::vector<std::string> lines;
    } cases[] = {
        {{"12345676243", "8123456789", "Kovács és Társa  "},
         {"13841=12345676243", "13842=8123456789", "17429=Kovács", "17430=és Társa"}},
        {{"12345676243", "8123456789", "Kovács"},
         {"13841=12345676243", "13842=8123456789", "17429=Kovács"}},
        {{"12345676243", " ", "Kovács és Társa"}, {"13841=12345676243", "13843=Kovács és Társa"}},
    };
    for (const auto& c : cases) {
        const auto l = monthly_return_header("X", c.firm).finished();
        // The first 13 lines are the $ lines, so the comparison starts at the firm's fields.
        EXPECT_EQ(std::vector<std::string>(l.begin() + 13, l.end()), c.lines) << c.firm.nev;
    }
}

// ISO 8859-2 and code page 1250 agree on the Hungarian letters but not on Š, which is A9 in the
// first and 8A in the second. The raw bytes are compared as well, because a reader and a writer
// sharing one wrong table would hide a mix-up.
TEST(ReturnImportFile, IsIso88592WithCrLfAndTrailingBlanksRemoved) {
    dax::testing::TempDir dir("imp");
    const auto path = dir.path() / "A.IMP";
    ReturnLines l("1708A", "0", {}, std::string("1708A"));
    l.field(24447, std::nullopt, "Kőszeg   ");
    l.field(24318, 1, "Šimonné Tűzkő Ő");
    write_return_file(l, path, "Próba Kft.");
    const auto f = read_import_file(path);
    EXPECT_EQ(f.field_lines(),
              (std::vector<std::string>{"24447=Kőszeg", "24318[1]=Šimonné Tűzkő Ő"}));
    // Hungarian letters have their code-page 1250 bytes; Š has the one the reader expects.
    EXPECT_NE(f.raw.find("24447=K\xF5szeg\r\n24318[1]=\xA9imonn\xE9 T\xFBzk\xF5 \xD5\r\n"),
              std::string::npos);
    // The last line ends with CR LF too, and nothing follows it.
    EXPECT_EQ(f.raw.substr(f.raw.size() - 3), "\xD5\r\n");
}

TEST(ReturnImportFile, CharacterTheCodePageLacksStopsThePersonsFileWithTheFieldNamed) {
    dax::testing::TempDir dir("imp");
    const auto path = dir.path() / "A.IMP";
    // An older file stands under the target name, so an untouched file can be told from one that
    // was emptied or replaced.
    std::ofstream(path) << "earlier";
    ReturnLines l = person_file(1);
    // The en dash has no place in ISO 8859-2 while Š has, so the message must quote the dash. The
    // last argument is the label by which the message names the field.
    l.field(24319, 1, "Kovács – Šimon", "04_SZNEV1");
    platform::prompt::ScriptedUi ui;
    EXPECT_FALSE(write_return_file(l, path, "Šimon Péter", ui));
    ASSERT_EQ(ui.messages().size(), 1u);
    const std::string m = ui.messages()[0];
    EXPECT_EQ(m.rfind("HIBA: ", 0), 0u) << m;
    for (const char* part : {"Šimon Péter", "04_SZNEV1", "\"–\""})
        EXPECT_NE(m.find(part), std::string::npos) << part << " in " << m;
    std::string kept;
    std::ifstream(path) >> kept;
    EXPECT_EQ(kept, "earlier");
    // One entry in the folder means that the refused write left no temporary file next to the old
    // one.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
}

// A line break in a name would give the form filler a field of its own ("13841=" twice); no
// control character goes into the file.
TEST(ReturnImportFile, AControlCharacterStopsTheFileWithPersonFieldAndValueNamed) {
    struct Case {
        std::string control, shown;
    };
    // NUL is built with a count, as a string made from the literal "\0" would be empty. The last
    // two are UTF-8 forms of control characters between U+0080 and U+009F, which a check for bytes
    // below 0x20 would miss.
    const Case cases[] = {
        {"\r\n", "<CR><LF>"},
        {"\n", "<LF>"},
        {"\r", "<CR>"},
        {"\t", "<TAB>"},
        {std::string(1, '\0'), "<NUL>"},
        {"\xC2\x85", "<U+0085>"},
        {"\xC2\x9F", "<U+009F>"},
    };
    dax::testing::TempDir dir("imp");
    const auto path = dir.path() / "A.IMP";
    for (const Case& c : cases) {
        // The text after the control character lets the message be checked for position: the
        // visible form has to stand right before it, as in <CR><LF>13841=.
        const std::string injected = c.control + "13841=99999999999";
        // In the firm's name of the header, and in a person's name among the fields.
        ReturnLines firm = person_file(1, {"12345676243", "", "Béta Kft." + injected});
        ReturnLines person = person_file(1);
        person.field(24319, 1, "Nagy" + injected, "dnev");
        // The header's field is named by its code, 13843, the other one by the label given to
        // field().
        for (const auto& [lines, field] : {std::pair{&firm, "13843"}, std::pair{&person, "dnev"}}) {
            platform::prompt::ScriptedUi ui;
            EXPECT_FALSE(write_return_file(*lines, path, "Nagy Éva", ui)) << c.shown;
            const std::string m = ui.last_text();
            for (const std::string& part :
                 {std::string("Nagy Éva"), "Mező: " + std::string(field), c.shown + "13841="})
                EXPECT_NE(m.find(part), std::string::npos) << part << " in " << m;
            // Checked after each write, so no case can lean on a file left by an earlier one.
            EXPECT_FALSE(fs::exists(path)) << c.shown;
        }
    }
}

// EmployerPage puts its own code in $info whatever name it is given, and the last three forms have
// no $info. $sorok_száma counts the $ lines alone here, as no field is added. $d_lapok_száma need
// not equal the number of $d_lap lines: InsuredPersons declares 1 and lists two.
TEST(ReturnImportFile, EveryReturnDeclaresItsOwnDollarLines) {
    struct Case {
        ReturnForm form;
        std::vector<std::string> lines;
    } cases[] = {
        {ReturnForm::EmployerPage,
         {"$ny_azon=1708A", "$sorok_száma=4", "$d_lapok_száma=0", "$info=1708A"}},
        {ReturnForm::Entrepreneur,
         {"$ny_azon=1758", "$sorok_száma=6", "$d_lapok_száma=2", "$d_lap1=1758-01,1",
          "$d_lap2=1758-02,1", "$info=NAGYEVA19700101"}},
        {ReturnForm::SmallBusinessTax, {"$ny_azon=17KIVA", "$sorok_száma=3", "$d_lapok_száma=1"}},
        {ReturnForm::InsuredPersons,
         {"$ny_azon=17T1041", "$sorok_száma=5", "$d_lapok_száma=1", "$d_lap1=13.pótlap,1",
          "$d_lap2=13-01.pótlap,1"}},
        {ReturnForm::SimplifiedWorkers,
         {"$ny_azon=17T1042E", "$sorok_száma=4", "$d_lapok_száma=1", "$d_lap1=23Pótlap,1"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(return_lines(c.form, "NAGYEVA19700101").finished(), c.lines) << c.lines[0];
}

TEST(ReturnImportFile, FileThatCannotBeWrittenNamesFileAndReason) {
    dax::testing::TempDir dir("imp");
    platform::prompt::ScriptedUi ui;
    // The test does not make the folder "nincs", so the file cannot be created there. The overload
    // that takes a Ui shows the failure and returns false.
    EXPECT_FALSE(write_return_file(person_file(1), dir.path() / "nincs" / "A.IMP", "Kovács", ui));
    EXPECT_NE(ui.last_text().find("A.IMP"), std::string::npos) << ui.last_text();
    EXPECT_NE(ui.last_text().find("nem hozható létre"), std::string::npos) << ui.last_text();
    EXPECT_EQ(ui.last_title(), "HIBA");
}

TEST(ReturnImportFile, LineWiderThanTheFormFillerTakesIsRefusedNotCut) {
    dax::testing::TempDir dir("imp");
    ReturnLines l = person_file(0);
    // "24252=" and 95 letters make a line of 101 characters. Without a Ui the failure comes out as
    // ImportFileError, which the caller has to handle; a value cut to fit would look like a
    // correct one.
    l.field(24252, std::nullopt, std::string(95, 'a'), "03_X");
    EXPECT_THROW(write_return_file(l, dir.path() / "A.IMP", "Kovács"), ImportFileError);
    EXPECT_FALSE(fs::exists(dir.path() / "A.IMP"));
}

// The name part is trimmed and cut to ten characters, then the birth date follows. The hyphen, the
// digit and the accented letter become X, and É gives a single X although it has two bytes in
// UTF-8. An empty or one-letter name is replaced by XY and eight digits. Without a birth date
// nothing is appended.
TEST(ReturnImportFile, PersonFileName) {
    const Date born(1980, 1, 1);
    struct Case {
        std::string nevind;
        Date szido;
        std::string expected; // a regular expression
    } cases[] = {
        {"KOVACSJANOSX", born, "KOVACSJANO19800101"},
        {"KOVACSJANOSA", born, "KOVACSJANO19800101"},
        {"  NAGY-EVA ", born, "NAGYXEVA19800101"},
        {"KISS2", born, "KISSX19800101"},
        {"KISSÉVA", born, "KISSXVA19800101"},
        {"NAGYEVA", Date(), "NAGYEVA"},
        {"K", born, "XY[0-9]{8}19800101"},
        {"", born, "XY[0-9]{8}19800101"},
        {"", Date(), "XY[0-9]{8}"},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(std::regex_match(person_file_name(c.nevind, c.szido), std::regex(c.expected)))
            << c.nevind << " -> " << person_file_name(c.nevind, c.szido);
    // Two persons without a usable name must not end up in one file, so the digits differ from
    // call to call.
    EXPECT_NE(person_file_name("", born), person_file_name("", born));
}

// claim() remembers who holds a name. The same tax identifier gets its name back, so asking twice
// does no harm; another person with that name gets a different one and cannot overwrite the first
// file.
TEST(ReturnImportFile, SecondPersonWithTheSameFileNameGetsAnXyName) {
    PersonFileNames names;
    const Date born(1980, 1, 1);
    EXPECT_EQ(names.claim("KOVACSJANO19800101", "8111111111", born), "KOVACSJANO19800101");
    EXPECT_EQ(names.claim("KOVACSJANO19800101", "8111111111", born), "KOVACSJANO19800101");
    const std::string other = names.claim("KOVACSJANO19800101", "8222222222", born);
    EXPECT_TRUE(std::regex_match(other, std::regex("XY[0-9]{8}19800101"))) << other;
}

TEST(ReturnImportFile, ReturnFolderIsMadeOwnerOnlyAndClearedOfImportFilesInAnyCase) {
    dax::testing::TempDir dir("imp");
    const fs::path folder = return_folder((dir.path() / "daxabevx").string() + "/");
    struct stat st {};
    ASSERT_EQ(stat(folder.c_str(), &st), 0);
    // The mask drops the file type bits of st_mode. 0700 leaves group and others without access to
    // the personal data in the folder.
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    // Four of the six names match by extension, whatever its case. "imp" has no extension and
    // keep.csv another one, so both outlive the clearing.
    for (const char* name : {"a.imp", "B.IMP", "IMPLISTA.TXT", "c.Txt", "keep.csv", "imp"})
        std::ofstream(folder / name) << "x";
    EXPECT_EQ(return_files(folder).size(), 4u);
    clear_return_folder(folder);
    EXPECT_TRUE(return_files(folder).empty());
    EXPECT_TRUE(fs::exists(folder / "keep.csv"));
    EXPECT_TRUE(fs::exists(folder / "imp"));
}

TEST(ReturnImportFile, TemporaryFilesOfAKilledRunAreNeverListedAndTheNextRunRemovesThem) {
    dax::testing::TempDir dir("imp");
    const fs::path folder = return_folder((dir.path() / "daxabevx").string() + "/");
    // Killed while writing: the temporary files of a person's file and of the list stay.
    std::vector<fs::path> left;
    for (const char* name : {"XY1234567819800101.IMP", "IMPLISTA.TXT", "keep.csv"}) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        // A child process plays the killed run. The temporary name is chosen by ReplaceFile inside
        // the child, so it comes back to the parent through the pipe.
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            platform::sheet::ReplaceFile f(folder / name);
            std::ofstream(f.temporary()) << "13841=12345678\r\n";
            const std::string tmp = f.temporary().filename().string();
            (void)!write(fds[1], tmp.data(), tmp.size());
            // _exit runs no destructors, neither that of f nor those of the child's copies of the
            // parent's objects, such as dir.
            _exit(0); // as killed: nothing is cleaned up
        }
        // The parent gives up its write end so that read() returns 0 if the child ends without
        // writing; with the end still open it would wait for ever.
        close(fds[1]);
        char buf[256];
        const ssize_t n = read(fds[0], buf, sizeof buf);
        close(fds[0]);
        waitpid(child, nullptr, 0);
        ASSERT_GT(n, 0);
        left.push_back(folder / std::string(buf, static_cast<std::size_t>(n)));
        ASSERT_TRUE(fs::exists(left.back()));
    }
    std::ofstream(folder / "a.imp") << "x";
    std::ofstream(folder / ".beallitas.Ab12Cd") << "x"; // not a return file's
    // Three temporary files and the settings file lie in the folder too at this point, yet a.imp
    // alone is listed.
    EXPECT_EQ(return_files(folder), std::vector<fs::path>{folder / "a.imp"});
    clear_return_folder(folder);
    // The order in left follows the loop: the person's file, the list, then keep.csv.
    EXPECT_FALSE(fs::exists(left[0]));
    EXPECT_FALSE(fs::exists(left[1]));
    // Only the temporary files of return files go.
    EXPECT_TRUE(fs::exists(left[2]));
    EXPECT_TRUE(fs::exists(folder / ".beallitas.Ab12Cd"));
    EXPECT_TRUE(return_files(folder).empty());
}

// Sets prefix, page and index; the other parts keep the defaults of PageRule until a test changes
// them.
PageRule rule(std::string prefix, std::string page = {}, RowIndex index = RowIndex::None) {
    PageRule r;
    r.prefix = std::move(prefix);
    r.page = std::move(page);
    r.index = index;
    return r;
}

// A field as a map could give it, for calls to lstapp1 made without export_page.
FieldCode labelled(long code, std::string megn) {
    FieldCode c;
    c.code = code;
    c.megn = std::move(megn);
    return c;
}

// Pages exported over small maps of test data.
class PageExport : public ::testing::Test {
protected:
    PageExport() { db_ = dax::testing::open_new_data_dir(app_, data_.path(), work_.path()); }

    void map_row(const std::string& map, const std::string& kod, long sorsz,
                 const std::string& megn = {}) {
        std::vector<std::pair<std::string, store::Value>> f{{"kod", kod},
                                                            {"sorsz", Decimal(sorsz)}};
        // A row without a label gets no megn value at all. Such fields go to the file but stay off
        // the check list.
        if (!megn.empty()) f.emplace_back("megn", megn);
        dax::testing::append_row(*db_, map, f);
    }
    // A page table as the page builders fill it.
    store::Cursor page(const std::string& name) {
        // One table shape serves the page tests, with text, number, date and logical columns.
        // Which of them reach the file depends on the map, not on the table.
        db_->create_work_table(
            {name,
             {store::C("adosz", 10), store::N("szerzoi", 12), store::N("oszte", 12),
              store::N("hatar", 8), store::D("vdat"), store::L("jelolt"), store::N("eltart", 1)},
             {}});
        return db_->cursor(name);
    }
    // hatar stays unset here. A test that needs it replaces it on the current record, which is the
    // row just appended.
    void row(store::Cursor& c, const std::string& adosz, long szerzoi, long oszte = 0,
             Date vdat = {}, int eltart = 1) {
        c.append_blank();
        c.replace("adosz", adosz);
        c.replace("szerzoi", Decimal(szerzoi));
        c.replace("oszte", Decimal(oszte));
        c.replace("vdat", vdat);
        c.replace("jelolt", true);
        c.replace("eltart", eltart);
    }
    // Drops the 15 header lines, so it fits the monthly return; for a shorter list begin() + 15
    // would lie past the end. The list is held in a variable, as both iterators must come from the
    // same one.
    std::vector<std::string> field_lines(const ReturnLines& l) {
        auto all = l.finished();
        return std::vector<std::string>(all.begin() + 15, all.end());
    }

    // Members are destroyed in reverse order, so db_ goes first, before app_ and the directories
    // it works in. The constructor also needs all three to exist when it fills db_.
    dax::testing::TempDir data_{"dax17w"};
    dax::testing::TempDir work_{"work"};
    forms::AppContext app_;
    std::unique_ptr<store::Database> db_;
};

TEST_F(PageExport, FieldsGoUnderTheirExactKeysCodeOnly) {
    // modimk supplies 03_SZERZOI with code 24252, which the test does not add itself.
    schema::modimk(*db_);
    map_row("mksor", "03_OSZTEADO", 24260);
    map_row("mksor", "03_HATAR", 7);
    map_row("mksor", "03_VDAT", 24300, "Vége");
    FieldCodeMap map(*db_, "mksor");
    // find() ignores case and trailing blanks but wants the whole key: 03_OSZTE is not found
    // although 03_OSZTEADO begins with it.
    EXPECT_EQ(map.find("03_SZERZOI")->code, 24252);
    EXPECT_EQ(map.find("03_szerzoi ")->code, 24252);
    EXPECT_EQ(map.find("03_OSZTE"), nullptr);

    auto p = page("WGEP1P03");
    row(p, "", 1500, 300, Date(2017, 5, 31));
    p.replace("hatar", 5);
    ReturnLines l = person_file(0);
    std::vector<std::string> checked;
    // The callback gets both written fields, labelled or not, in the form for the check list: the
    // number set to the right in ten characters, the date with dots. The file has 1500 and
    // 20170531 for the same values. The return value is the number of rows.
    EXPECT_EQ(export_page(p, rule("03_", "03"), map, l,
                          [&](const FieldCode& c, const std::string& shown) {
                              checked.push_back(c.megn + "|" + shown);
                          }),
              1);
    // oszte is no key of the map, hatar's code has one digit, the logical field is never
    // written, and no key is the dependant's number.
    EXPECT_EQ(field_lines(l), (std::vector<std::string>{"24252=1500", "24300=20170531"}));
    EXPECT_EQ(checked, (std::vector<std::string>{"|      1500", "Vége|2017.05.31"}));
}

TEST_F(PageExport, RowsAreNumberedAndRaiseThePageCount) {
    schema::modimk(*db_);
    FieldCodeMap map(*db_, "mksor");
    auto p = page("WGEP1P04");
    row(p, "8111111111", 0, 0, Date(2017, 3, 2), 1);
    row(p, "8222222222", 0, 0, {}, 2);
    row(p, "", 0, 0, {}, 3);
    ReturnLines l = person_file(0);
    PageRule r = rule("04_", "04-01", RowIndex::Running);
    // Month and day alone: 2 March 2017 is written as 0302.
    r.dates = DateForm::Md;
    // The key takes in eltart, so one column has a code for each dependant: adosz is looked up as
    // 04_ADOSZ1 (24318) in the first row and as 04_ADOSZ2 (24390) in the second.
    r.key = [](const store::Cursor& c, std::string_view field) {
        return "04_" + text::upper(field) + c.num("eltart").str(0);
    };
    // The third row has nothing to write and still counts, so 3 comes back and goes into the page
    // line.
    EXPECT_EQ(export_page(p, r, map, l), 3);
    EXPECT_EQ(field_lines(l), (std::vector<std::string>{"24318[1]=8111111111", "24456[1]=0302",
                                                        "24390[2]=8222222222"}));
    // Both lines begin with $d_lap1. The page is found by its name, 04-01, and 07 keeps its 1.
    EXPECT_EQ(l.finished()[3], "$d_lap1=1708M-04-01,3");
    EXPECT_EQ(l.finished()[4], "$d_lap1=1708M-07,1");
}

TEST_F(PageExport, ZerosKeptOrLeftOutAndSelectedRowsCountedAsWritten) {
    map_row("mksor", "09_SZERZOI", 30001);
    map_row("mksor", "09_OSZTE", 30002);
    FieldCodeMap map(*db_, "mksor");
    auto p = page("WGEP1P09");
    row(p, "", 100, 0);
    row(p, "", 0, 0);
    row(p, "", 300, 7);
    row(p, "", -20, 0);
    {
        ReturnLines l = person_file(0);
        // Record takes the index from the row's place in the table, so the row dropped by select
        // leaves a gap: indexes 1, 3 and 4 for three rows. The page count is the number of rows
        // written, not the highest index.
        PageRule r = rule("09_", "09", RowIndex::Record);
        // Zeros are left out unless the column is named here. oszte is therefore written as 0 in
        // rows 1 and 4, but not in row 2, which select drops.
        r.kept_zeros = {"oszte"};
        r.select = [](const store::Cursor& c) { return !c.num("szerzoi").is_zero(); };
        EXPECT_EQ(export_page(p, r, map, l), 3);
        EXPECT_EQ(field_lines(l),
                  (std::vector<std::string>{"30001[1]=100", "30002[1]=0", "30001[3]=300",
                                            "30002[3]=7", "30001[4]=-20", "30002[4]=0"}));
        EXPECT_EQ(l.finished()[6], "$d_lap3=1708M-09,3");
    }
    {
        auto empty = page("WGEP1P10");
        ReturnLines l = person_file(0);
        // An empty table returns 0 and must not lower the declared page count, which stays 1.
        EXPECT_EQ(export_page(empty, rule("10_", "10"), map, l), 0);
        EXPECT_EQ(l.finished()[7], "$d_lap4=1708M-10,1");
        EXPECT_EQ(l.finished().size(), 15u);
    }
}

TEST_F(PageExport, FieldsTheMapMarksAsHeaderFieldsGoWithoutIndex) {
    dax::testing::append_row(
        *db_, "mksor58",
        {{"kod", std::string("01_SZERZOI")}, {"sorsz", Decimal(40001)}, {"fej", Decimal(1)}});
    map_row("mksor58", "01_OSZTE", 40002);
    FieldCodeMap map(*db_, "mksor58");
    auto p = page("WGEP1P01");
    row(p, "", 100, 5);
    ReturnLines l = return_lines(ReturnForm::Entrepreneur, "NAGYEVA");
    PageRule r = rule("01_", "01", RowIndex::Running);
    // Decided for each map entry: 40001 has fej = 1 and goes out bare, while 40002 keeps its [1]
    // in the same row.
    r.unindexed = [](const FieldCode& c) { return c.fej == 1; };
    export_page(p, r, map, l);
    const auto all = l.finished();
    EXPECT_EQ(std::vector<std::string>(all.end() - 2, all.end()),
              (std::vector<std::string>{"40001=100", "40002[1]=5"}));
}

TEST_F(PageExport, NumberWiderThanTenCharactersIsNamed) {
    map_row("mksor", "03_SZERZOI", 24252);
    FieldCodeMap map(*db_, "mksor");
    auto p = page("WGEP1P03");
    row(p, "", 0);
    // The value has 12 characters with its sign, so it fits the table's column but exceeds the
    // limit of ten.
    p.replace("szerzoi", Decimal::parse("-12345678901"));
    ReturnLines l = person_file(0);
    // The message has to be examined, not just the type of the error: it must give the key by
    // which the field can be found.
    try {
        export_page(p, rule("03_"), map, l);
        ADD_FAILURE() << "no error";
    } catch (const ImportFileError& e) {
        EXPECT_NE(std::string(e.what()).find("03_SZERZOI"), std::string::npos) << e.what();
    }
}

TEST_F(PageExport, FileAndCheckListsHoldEachFileOnceAndLabelledFieldsOnly) {
    db_->create_work_table(file_list_table(file_list_name("GEP1")));
    db_->create_work_table(check_list_table(check_list_name("GEP1")));
    auto files = db_->cursor("WGEP1TXT");
    // True means that the file was added, false that it was in the list already.
    EXPECT_TRUE(list_file(files, "/tmp/daxabevx/KOVACSJANO19800101.IMP"));
    EXPECT_FALSE(list_file(files, "/tmp/daxabevx/KOVACSJANO19800101.IMP"));
    EXPECT_EQ(files.count(), 1);
    // A person's file is listed once it stands, and only then.
    platform::prompt::ScriptedUi ui;
    EXPECT_TRUE(write_listed_file(person_file(2), data_.path(), "NAGYEVA", "Nagy Éva", files, ui));
    // The second write replaces the file: five fields are read back, three of the person and two
    // of the firm. The list does not grow, and with the name entered above it holds two files.
    EXPECT_TRUE(write_listed_file(person_file(3), data_.path(), "NAGYEVA", "Nagy Éva", files, ui));
    EXPECT_EQ(read_import_file(data_.path() / "NAGYEVA.IMP").fields.size(), 5u);
    // The target folder is missing, so the write fails with one message and KISS is not listed.
    EXPECT_FALSE(
        write_listed_file(person_file(2), data_.path() / "nincs", "KISS", "Kiss Ede", files, ui));
    EXPECT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(files.count(), 2);
    auto check = db_->cursor("WGEP1L08");
    const CheckListContext ctx{"ABC", "201705", "Próba Kft."};
    const CheckListPerson person{"KOVACSJANOS", "8111111111", "dr.Kovács János"};
    lstapp1(check, ctx, person, labelled(24252, "Szerződés szerinti"), "      1500");
    // An empty label keeps the field off the check list, so the two calls leave one row.
    lstapp1(check, ctx, person, labelled(24253, ""), "         1");
    ASSERT_EQ(check.count(), 1);
    check.go_top();
    // rmez joins the first five characters of the name code with the tax identifier. adat1 is
    // compared untrimmed, as its leading blanks align the numbers.
    EXPECT_EQ(text::trim(check.str("rmez")), "KOVAC8111111111");
    EXPECT_EQ(check.str("adat1"), "      1500");
    EXPECT_EQ(text::trim(check.str("megn")), "Szerződés szerinti");
}

} // namespace
} // namespace dax::returns
