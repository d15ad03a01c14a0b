// The wage survey's files for the employment service (read back byte by byte), its spreadsheet
// copy and the clearing of the firm's survey data.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "platform/sheet/sheet_reader.h"
#include "wage_survey_fixture.h"

namespace dax::statistics::testing {
namespace {

namespace fs = std::filesystem;

// Presses the survey form's export, spreadsheet and clearing buttons with scripted answers, then
// checks the files, messages and database left behind. Each test queues its answers in ui_ before
// the press that uses them. ready() collects three employees and completes their rows, because
// incomplete rows end in an error list instead of files. The dBase files are read whole into a
// string: header() checks the layout and returns the column descriptors, which field() needs to
// cut a value out of a record.
std::string bytes_of(const fs::path& file) {
    // Text mode may translate line ends and, on Windows, take the closing 0x1A for the end of
    // input, which would upset the size and last-byte checks.
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The cast keeps bytes above 0x7F from turning negative where char is signed. at() throws past the
// end, so a truncated or missing file fails the test.
unsigned u8(const std::string& b, std::size_t at) {
    return static_cast<unsigned char>(b.at(at));
}
// Low byte first: the header length of a 28-column file, 929, is stored as A1 03 and read as 0xA1
// | 0x03 << 8.
unsigned u16(const std::string& b, std::size_t at) {
    return u8(b, at) | u8(b, at + 1) << 8;
}
unsigned u32(const std::string& b, std::size_t at) {
    return u16(b, at) | u16(b, at + 2) << 16;
}

struct Descriptor {
    std::string name;
    char type;
    unsigned length, decimals;
};

class WageSurveyExportTest : public WageSurveyData {
protected:
    // Three employees collected, every row ready for export.
    std::unique_ptr<WageSurveyForm> ready() {
        {
            store::Transaction tx(*db_);
            add("mum92", {{"kod", std::string("M1")}, {"megn", std::string("Első csoport")}});
            for (const char* n : {"Zoltán", "abel", "Őri"})
                pay(employee(n));
            tx.commit();
        }
        auto f = collect();
        // pay() already supplies a wage, so v15 is the one entry each row still lacks; left blank,
        // it would send the export to the error list.
        for (int row = 0; row < f->grid_rows("afsza"); ++row)
            EXPECT_TRUE(f->grid_edit("afsza", row, "v15", std::string("M1"), ui_));
        // Drops the collection's own message, so that a test sees just what its own presses
        // produce.
        ui_.clear();
        return f;
    }

    // The descriptors of a dBase III header, checked as the format lays them out.
    std::vector<Descriptor> header(const std::string& b, unsigned records) {
        EXPECT_EQ(u8(b, 0), 0x03u);
        const Date today = Date::today();
        // The year is one byte counted from 1900: 2017 is stored as 117.
        EXPECT_EQ(u8(b, 1), static_cast<unsigned>(today.year() - 1900));
        EXPECT_EQ(u8(b, 2), static_cast<unsigned>(today.month()));
        EXPECT_EQ(u8(b, 3), static_cast<unsigned>(today.day()));
        EXPECT_EQ(u32(b, 4), records);
        EXPECT_EQ(u8(b, 29), 0x64u); // code page 852
        const unsigned header_length = u16(b, 8);
        // The 33 bytes are the 32-byte prologue and the terminator: 929 gives 896 / 32 = 28
        // fields. The division drops a remainder, so the next check rebuilds the length from the
        // count.
        const unsigned fields = (header_length - 33) / 32;
        EXPECT_EQ(header_length, 32 + 32 * fields + 1);
        EXPECT_EQ(u8(b, header_length - 1), 0x0Du);
        std::vector<Descriptor> out;
        // Starts at 1 for the deletion flag that precedes the fields of each record.
        unsigned record_length = 1;
        for (unsigned i = 0; i < fields; ++i) {
            const std::size_t at = 32 + 32 * i;
            const std::string raw = b.substr(at, 11);
            Descriptor d{raw.substr(0, raw.find('\0')), b.at(at + 11), u8(b, at + 16),
                         u8(b, at + 17)};
            EXPECT_EQ(raw.find_first_not_of('\0', d.name.size()), std::string::npos) << d.name;
            // Of the bytes after the type, just the length (16) and the decimals (17) may be set;
            // the rest must be zero.
            for (std::size_t z = at + 12; z < at + 32; ++z) {
                if (z != at + 16 && z != at + 17) {
                    EXPECT_EQ(u8(b, z), 0u) << d.name;
                }
            }
            record_length += d.length;
            out.push_back(d);
        }
        EXPECT_EQ(u16(b, 10), record_length);
        EXPECT_EQ(b.size(), header_length + records * record_length + 1);
        EXPECT_EQ(u8(b, b.size() - 1), 0x1Au);
        for (unsigned r = 0; r < records; ++r)
            EXPECT_EQ(b.at(header_length + r * record_length), ' ');
        return out;
    }

    // A field of record `r` as the file holds it.
    std::string field(const std::string& b, const std::vector<Descriptor>& d, unsigned r,
                      const std::string& name) {
        // Skips the header, r whole records and the deletion flag; the loop then adds the lengths
        // of the columns before the wanted one.
        std::size_t at = u16(b, 8) + r * u16(b, 10) + 1;
        for (const Descriptor& x : d) {
            if (x.name == name) return b.substr(at, x.length);
            at += x.length;
        }
        // Records a failure without stopping the test, so the caller still gets a string to
        // compare.
        ADD_FAILURE() << name;
        return {};
    }
};

TEST_F(WageSurveyExportTest, WritesTheSheetAndTheRowsAsDbaseFiles) {
    auto f = ready();
    const fs::path folder = data_.path() / "export";
    fs::create_directories(folder);
    { std::ofstream(folder / "12345676.dbb") << "an older sheet"; }
    ui_.answer_file(folder.string());
    f->press("export", ui_);
    const fs::path dbb = folder / "12345676.dbb", dbf = folder / "12345676.dbf";
    EXPECT_EQ(ui_.messages(),
              std::vector<std::string>{"KÖZLEMÉNY: " + dbb.string() + "\n" + dbf.string() +
                                       "\nAz export fájlok elkészültek.\nHa floppy lemezen kell "
                                       "beadni,\nakkor a másolásról gondoskodjon!"});
    EXPECT_FALSE(f->state("export").enabled);
    std::vector<std::string> files;
    for (const auto& e : fs::directory_iterator(folder))
        files.push_back(e.path().filename().string());
    // Directory order is unspecified. Comparing the whole list also shows that no temporary file
    // stays behind.
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, (std::vector<std::string>{"12345676.dbb", "12345676.dbf"}));

    const std::string sheet = bytes_of(dbb);
    const auto sd = header(sheet, 1);
    std::vector<std::string> names;
    for (const Descriptor& d : sd)
        names.push_back(d.name);
    EXPECT_EQ(names,
              (std::vector<std::string>{"CAZON", "EAZ", "TSZ", "SZK", "OFO", "FFO", "SFO", "ROFO",
                                        "RFFO", "RSFO", "ARA", "KRA", "KOL", "KAG", "KSZ"}));
    EXPECT_EQ(sd[1].type, 'C');
    // The stamp is a 10-character date and an 8-character time with nothing between them.
    EXPECT_EQ(sd[1].length, 18u);
    EXPECT_EQ(sd[4].type, 'N');
    EXPECT_EQ(field(sheet, sd, 0, "EAZ"), "2017.06.0109:30:00");
    EXPECT_EQ(field(sheet, sd, 0, "SFO"), "    3");

    const std::string rows = bytes_of(dbf);
    const auto rd = header(rows, 3);
    // Stops here on a mismatch, since the indexes below reach 27. Three leading columns and V02 to
    // V26 make 3 + 25 = 28, so V11 stands at 3 + (11 - 2) = 12.
    ASSERT_EQ(rd.size(), 28u);
    EXPECT_EQ(rd[0].name, "TSZ");
    EXPECT_EQ(rd[2].name, "TEL");
    EXPECT_EQ(rd[3].name, "V02");
    EXPECT_EQ(rd[27].name, "V26");
    EXPECT_EQ(rd[12].name, "V11");
    EXPECT_EQ(rd[12].decimals, 2u);
    EXPECT_EQ(field(rows, rd, 0, "TEL"), "13578");
    // Text is padded on the right and numbers on the left, so the spaces in these expectations are
    // part of the check.
    EXPECT_EQ(field(rows, rd, 0, "V15"), "M1  ");
    EXPECT_EQ(field(rows, rd, 0, "V17"), "    300000");
    EXPECT_EQ(field(rows, rd, 0, "V09"), "   0.00");
}

// In upper case the names begin with A, Z and Ő. The lead byte of Ő lies above the ASCII letters,
// so it comes after Z and the hours read 1, 3, 2.
TEST_F(WageSurveyExportTest, RowsFollowTheUpperCaseNames) {
    auto f = ready();
    // Distinct hours per employee show the order of the records: by the bytes of the upper-case
    // names, "abel" comes before "Zoltán", which the names as typed would not give.
    std::map<std::string, int> hours = {{"Zoltán Anna", 3}, {"abel Anna", 1}, {"Őri Anna", 2}};
    // The hours are looked up by the name shown in the row, so the test does not depend on the
    // order of the grid.
    for (int row = 0; row < 3; ++row)
        f->grid_edit("afsza", row, "v08",
                     Decimal(hours.at(std::get<std::string>(f->grid_value("afsza", row, "dnev")))),
                     ui_);
    ui_.answer_file(data_.path().string());
    f->press("export", ui_);
    const std::string rows = bytes_of(data_.path() / "12345676.dbf");
    const auto rd = header(rows, 3);
    std::vector<std::string> order;
    for (unsigned r = 0; r < 3; ++r)
        order.push_back(field(rows, rd, r, "V08"));
    EXPECT_EQ(order, (std::vector<std::string>{" 1", " 3", " 2"}));
}

TEST_F(WageSurveyExportTest, RefusedExportsWriteNoFile) {
    auto f = ready();
    ui_.answer_file(std::nullopt);
    f->press("export", ui_);
    EXPECT_EQ(ui_.messages(), std::vector<std::string>{"HIBA: Ön nem választott könyvtárat,vagy "
                                                       "floppy meghajtót\naz adat exporthoz."});
    EXPECT_TRUE(f->state("export").enabled);

    // A character that code page 852 lacks: the files are not made, older ones stay.
    ui_.clear();
    const fs::path folder = data_.path() / "export";
    fs::create_directories(folder);
    { std::ofstream(folder / "12345676.dbf") << "older rows"; }
    // ara goes into the sheet (.dbb), not into the rows, so a failure in one file has to hold back
    // both.
    f->edit("ara", std::string("€"), ui_);
    ui_.answer_file(folder.string());
    f->press("export", ui_);
    ASSERT_EQ(ui_.messages().size(), 1u);
    EXPECT_EQ(ui_.last_title(), "HIBA");
    // rfind with position 0 tests for a prefix, which leaves the rest of the message open.
    EXPECT_EQ(ui_.last_text().rfind("Az export fájlok nem készültek el.", 0), 0u);
    EXPECT_EQ(bytes_of(folder / "12345676.dbf"), "older rows");
    EXPECT_FALSE(fs::exists(folder / "12345676.dbb"));
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);

    // The rows' name is taken by a folder: the older sheet is not replaced by a new one alone.
    ui_.clear();
    f->edit("ara", std::string("1"), ui_);
    fs::remove(folder / "12345676.dbf");
    // The inner folder keeps the directory from being empty, so neither a rename over it nor a
    // plain remove can clear the name.
    fs::create_directories(folder / "12345676.dbf" / "inside");
    { std::ofstream(folder / "12345676.dbb") << "an older sheet"; }
    ui_.answer_file(folder.string());
    f->press("export", ui_);
    ASSERT_EQ(ui_.messages().size(), 1u);
    EXPECT_EQ(ui_.last_title(), "HIBA");
    EXPECT_EQ(ui_.last_text().rfind("Az export fájlok nem készültek el.", 0), 0u);
    EXPECT_EQ(bytes_of(folder / "12345676.dbb"), "an older sheet");
    EXPECT_TRUE(fs::exists(folder / "12345676.dbf" / "inside"));
    // The iterator does not descend: the two entries are the old sheet and the blocking folder,
    // with no temporary file beside them.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 2);
    EXPECT_TRUE(f->state("export").enabled);
}

TEST_F(WageSurveyExportTest, CopiesBothTablesToSpreadsheets) {
    auto f = ready();
    // A row of another firm, which must stay out of the copy: the four rows expected below are the
    // heading and the three employees of ABC.
    add("afsza", {{"azon", std::string("XYZ000001")}, {"dnev", std::string("Idegen")}});
    ui_.answer_file(std::nullopt);
    f->press("excelbe", ui_);
    EXPECT_EQ(ui_.messages(), std::vector<std::string>{"HIBA: Ön nem választott könyvtárat."});
    ui_.clear();
    ui_.answer_file(data_.path().string());
    f->press("excelbe", ui_);
    EXPECT_EQ(ui_.messages(), std::vector<std::string>{"KÖZLEMÉNY: RENDBEN VAN"});
    EXPECT_FALSE(f->state("excelbe").enabled);
    const auto rows = platform::sheet::read_sheet(data_.path() / "afsza.xlsx");
    ASSERT_EQ(rows.rows.size(), 4u);
    EXPECT_EQ(std::get<std::string>(rows.at(0, 1)), "dnev");
    EXPECT_EQ(std::get<std::string>(rows.at(1, 1)), "abel Anna");
    const auto sheet = platform::sheet::read_sheet(data_.path() / "afszf.xlsx");
    ASSERT_EQ(sheet.rows.size(), 2u);
    EXPECT_EQ(std::get<std::string>(sheet.at(1, 0)), "ABC");
}

TEST_F(WageSurveyExportTest, ClearingRemovesOnlyTheFirmsRowsWhenAlone) {
    auto f = ready();
    add("afsza", {{"azon", std::string("XYZ000001")}, {"dnev", std::string("Idegen")}});
    const std::string question =
        "Az export állományok nem üresek.\nAz utolsó gyűjtés időpontja:2017.06.01/09:30:00\nAz "
        "eddig módositott adatok el fognak veszni.\nTiszta lappal szeretne indulni?";
    ui_.answer(false);
    f->press("tiszta", ui_);
    ASSERT_EQ(ui_.log().size(), 1u);
    EXPECT_EQ(ui_.log()[0].title, "EXPORT ADATOK TÖRLÉSE");
    EXPECT_EQ(ui_.log()[0].text, question);
    EXPECT_FALSE(f->close_requested());
    EXPECT_EQ(db_->cursor("afsza").reccount(), 4);

    // Another environment is open (here the test's own): nothing is deleted.
    ui_.clear();
    ui_.answer(true);
    f->press("tiszta", ui_);
    ASSERT_EQ(ui_.messages().size(), 1u);
    EXPECT_EQ(ui_.last_title(), "HIBA");
    EXPECT_FALSE(f->close_requested());
    EXPECT_EQ(db_->cursor("afsza").reccount(), 4);

    // Closes the test's own environment, without which the clearing is refused as above. Fixture
    // helpers that use db_ must not be called until it is opened again.
    db_.reset();
    ui_.clear();
    ui_.answer(true);
    f->press("tiszta", ui_);
    EXPECT_TRUE(ui_.messages().empty());
    EXPECT_TRUE(f->close_requested());
    // The form goes first, so that the counts below come from a newly opened database and not from
    // one the form still holds.
    f.reset();
    store::OpenOptions o;
    o.database = app_.database_file();
    db_ = store::Database::open(schema::catalogue(), o);
    store::Cursor rows = db_->cursor("afsza");
    EXPECT_EQ(rows.reccount(), 1); // packed: the other firm's row alone
    rows.go_top();
    EXPECT_EQ(core::text::trim(rows.str("dnev")), "Idegen");
    EXPECT_EQ(db_->cursor("afszf").reccount(), 0);
}

} // namespace
} // namespace dax::statistics::testing
