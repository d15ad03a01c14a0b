// dBase tables in and out: the writer's dBase III files read back, a FoxPro table with its memo
// file, the code pages and the refusals.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>

#include "core/text.h"
#include "platform/store/dbf/dbf.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
namespace store = dax::platform::store;
namespace dbf = dax::platform::store::dbf;
using dax::Date;
using dax::Decimal;
using dax::core::CodePage;

// Reads the file in binary mode so that no byte is translated; the tests index header offsets and
// compare whole files for equality.
std::string bytes_of(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Stores the low n bytes of v at offset at, least significant first, as the integers of a dBase
// header are kept: 29 with n = 2 becomes 1D 00. The string must already reach at + n, since
// nothing is resized, and n may not exceed 4, the width of v.
void put(std::string& b, std::size_t at, std::uint32_t v, int n) {
    for (int i = 0; i < n; ++i)
        b[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

// Rows in the tests below are positional against this list, and Case::field is an index into it.
// The M field is what makes the writer produce a .dbt beside the .dbf.
const std::vector<store::FieldDef> k_fields = {store::C("nev", 20), store::N("osszeg", 12, 2),
                                               store::D("szido"), store::L("jel"),
                                               store::M("megj")};

TEST(Dbf, WrittenTableReadsBackInBothCodePages) {
    dax::testing::TempDir dir;
    // A dBase III memo block holds 512 bytes, so a reader stopping after the first block would
    // lose 188 of these characters.
    const std::string long_memo(700, 'x'); // two memo blocks
    const std::vector<std::vector<store::Value>> rows = {
        {std::string("Őze Árpád"), Decimal::parse("-1234.5"), Date(1980, 2, 29), true,
         std::string("első sor\nmásodik ő ű")},
        {std::string(""), Decimal(0), Date(), false, std::string()},
        {std::string("Kovács"), Decimal(7), Date(2017, 1, 1), false, long_memo}};
    // Both passes use the same path, so the second also shows that write replaces an existing
    // table and memo file.
    for (CodePage cp : {CodePage::Cp1250, CodePage::Cp852}) {
        const fs::path file = dir.path() / "ki.dbf";
        dbf::write(file, k_fields, rows, {cp});
        const std::string b = bytes_of(file);
        // The cast matters where char is signed: 0x83 would otherwise compare as a negative
        // number.
        EXPECT_EQ(static_cast<unsigned char>(b[0]), 0x83); // dBase III with a memo file
        EXPECT_EQ(static_cast<unsigned char>(b[29]), cp == CodePage::Cp1250 ? 0xC8 : 0x64);
        EXPECT_EQ(b.back(), '\x1A');
        EXPECT_TRUE(fs::exists(dir.path() / "ki.dbt"));
        EXPECT_FALSE(fs::exists(dir.path() / "ki.dbf.tmp"));

        const dbf::Table t = dbf::read(file);
        EXPECT_EQ(t.code_page, cp);
        ASSERT_EQ(t.fields.size(), 5u);
        EXPECT_EQ(t.fields[1].name, "osszeg");
        EXPECT_EQ(t.fields[1].decimals, 2);
        ASSERT_EQ(t.rows.size(), 3u);
        // Lookup ignores case, and a C field comes back padded to its width counted in characters:
        // 9 + 11 = 20, although the name takes 12 bytes in UTF-8. Memo text below comes back
        // without padding.
        EXPECT_EQ(t.str(t.rows[0], "NEV"), "Őze Árpád" + std::string(11, ' '));
        EXPECT_EQ(std::get<Decimal>(t.get(t.rows[0], "osszeg")), Decimal::parse("-1234.5"));
        EXPECT_EQ(t.date(t.rows[0], "szido"), Date(1980, 2, 29));
        EXPECT_TRUE(std::get<bool>(t.get(t.rows[0], "jel")));
        EXPECT_EQ(t.str(t.rows[0], "megj"), "első sor\nmásodik ő ű");
        EXPECT_TRUE(t.date(t.rows[1], "szido").empty());
        EXPECT_EQ(t.str(t.rows[1], "megj"), "");
        EXPECT_EQ(t.str(t.rows[2], "megj"), long_memo);
    }
}

TEST(Dbf, ValuesThatDoNotFitAreRefusedAndLeaveNoFile) {
    dax::testing::TempDir dir;
    const fs::path file = dir.path() / "ki.dbf";
    // One value that cannot be stored, the index of the field it goes into, and a fragment the
    // error message must contain. The amount fails by one character: with two decimals it is
    // 1234567890.50, 13 characters for a width of 12. The NUL case passes its length because the
    // literal would otherwise end at the zero byte.
    struct Case {
        store::Value value;
        std::size_t field;
        std::string says;
    } cases[] = {
        {std::string(21, 'a'), 0, "nev mezője"},
        {std::string("€ jel"), 0, "nev mezője"}, // not in code page 852
        {Decimal::parse("1234567890.5"), 1, "nem fér el"},
        {std::string("szöveg"), 2, "dátumot vár"},
        // A character field holds one line; a memo keeps its line breaks (WrittenTable...).
        {std::string("Nagy\r\n13841=1"), 0, "\"Nagy<CR><LF>13841=1\""},
        {std::string("a\tb"), 0, "\"a<TAB>b\""},
        {std::string("a\0b", 3), 0, "\"a<NUL>b\""},
        {std::string("a\xC2\x85"), 0, "\"a<U+0085>\""},
    };
    for (const Case& c : cases) {
        // Everything else in the row is valid, so a refusal can only come from the value under
        // test.
        std::vector<store::Value> row = {std::string("a"), Decimal(1), Date(), false,
                                         std::string()};
        row[c.field] = c.value;
        try {
            dbf::write(file, k_fields, {row}, {CodePage::Cp852});
            ADD_FAILURE() << c.says;
        } catch (const dbf::DbfError& e) {
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
            // Records are numbered from 1 in messages.
            EXPECT_NE(std::string(e.what()).find("1. rekord"), std::string::npos) << e.what();
        }
        EXPECT_FALSE(fs::exists(file));
        EXPECT_FALSE(fs::exists(dir.path() / "ki.dbt"));
        // Also catches a leftover temporary file under whatever name.
        EXPECT_TRUE(fs::is_empty(dir.path()));
    }
    // The name has 14 characters and a dBase field name holds at most 10; the constructor refuses
    // it before any row is written.
    EXPECT_THROW(dbf::Writer(file, {store::C("tul_hosszu_nev", 5)}), dbf::DbfError);
}

// A FoxPro 2 table written as that program writes it: code-page mark 852, memo references as
// ten digits, an upper-case .FPT with big-endian blocks of 64 bytes, a deleted record.
TEST(Dbf, ReadsAFoxProTableWithItsMemoFile) {
    dax::testing::TempDir dir;
    // Converted before padding, because widths in the file count bytes: 5 in code page 852 plus 5
    // spaces fill the field, while UTF-8 would take 6.
    const std::string nev = dax::core::to_codepage("Péter", CodePage::Cp852);
    // A 32-byte header, three 32-byte field descriptors and the 0x0D terminator: 129 bytes, stored
    // at offset 8 as the place where records begin.
    std::string h(32 + 3 * 32 + 1, '\0');
    h[0] = static_cast<char>(0xF5);
    h[29] = 0x64;
    // The leading 1 is the deletion flag that precedes the fields of a record.
    const std::size_t reclen = 1 + 10 + 10 + 8;
    put(h, 8, static_cast<std::uint32_t>(h.size()), 2);
    put(h, 10, reclen, 2);
    struct F {
        const char* name;
        char type;
        int width;
    } fs_[] = {{"ELTNEV1", 'C', 10}, {"MEGJ", 'M', 10}, {"ELTSZUL1", 'D', 8}};
    // Within a descriptor the name starts at 0, the type is at 11 and the width at 16. The replace
    // covers as many bytes as it inserts, so the header keeps its length and the zero fill ends
    // the name.
    for (int i = 0; i < 3; ++i) {
        std::size_t at = 32 + 32 * i;
        std::string n = fs_[i].name;
        h.replace(at, n.size(), n);
        h[at + 11] = fs_[i].type;
        h[at + 16] = static_cast<char>(fs_[i].width);
    }
    h.back() = '\x0D';
    // A space flags a live record, an asterisk in rec2 a deleted one. The memo reference is block
    // 1, which at 64 bytes a block means offset 64, just past the memo header.
    std::string rec1 = " " + nev + std::string(10 - nev.size(), ' ') + "         1" + "20100315";
    std::string rec2 = "*" + std::string(10, 'x') + std::string(10, ' ') + "        ";
    // The count includes the deleted record.
    put(h, 4, 2, 4);
    { std::ofstream(dir.path() / "tstb.dbf", std::ios::binary) << h << rec1 << rec2 << '\x1A'; }
    std::string memo(64, '\0');
    memo[7] = 64; // block size, big-endian
    const std::string text = dax::core::to_codepage("Ügyes", CodePage::Cp852);
    std::string block(8, '\0');
    block[3] = 1; // text
    // The length is that of the encoded text, 5 bytes, and excludes the 8-byte block header.
    block[7] = static_cast<char>(text.size());
    memo += block + text;
    { std::ofstream(dir.path() / "TSTB.FPT", std::ios::binary) << memo; }

    // The memo file is found although its name differs in case from the table's, which matters on
    // a case-sensitive file system.
    const dbf::Table t = dbf::read(dir.path() / "tstb.dbf");
    EXPECT_EQ(t.code_page, CodePage::Cp852);
    ASSERT_EQ(t.rows.size(), 2u);
    EXPECT_EQ(t.str(t.rows[0], "eltnev1"), "Péter     ");
    EXPECT_EQ(t.str(t.rows[0], "megj"), "Ügyes");
    EXPECT_EQ(t.date(t.rows[0], "eltszul1"), Date(2010, 3, 15));
    EXPECT_FALSE(t.rows[0].deleted);
    // Deleted records are returned with their flag set, not dropped, so callers have to check it.
    EXPECT_TRUE(t.rows[1].deleted);

    // The caller's code page wins over the mark; a file without a mark needs one.
    EXPECT_EQ(dbf::read(dir.path() / "tstb.dbf", {CodePage::Cp1250, {}}).code_page,
              CodePage::Cp1250);
    h[29] = 0;
    { std::ofstream(dir.path() / "tstb.dbf", std::ios::binary) << h << rec1 << rec2 << '\x1A'; }
    EXPECT_THROW(dbf::read(dir.path() / "tstb.dbf"), dbf::DbfError);
    // The second option is the fallback, used here because the mark is zero and the first option
    // is empty.
    EXPECT_EQ(dbf::read(dir.path() / "tstb.dbf", {{}, CodePage::Cp852}).code_page, CodePage::Cp852);
}

TEST(Dbf, DamagedFilesAreRefusedWithTheirName) {
    dax::testing::TempDir dir;
    const fs::path file = dir.path() / "rossz.dbf";
    // A missing file raises the same error type as a damaged one, so callers need a single catch.
    EXPECT_THROW(dbf::read(file), dbf::DbfError); // missing
    { std::ofstream(file, std::ios::binary) << "nem tabla"; }
    try {
        dbf::read(file);
        ADD_FAILURE();
    } catch (const dbf::DbfError& e) {
        EXPECT_NE(std::string(e.what()).find("rossz.dbf"), std::string::npos);
    }
    // Headers that lie about the rest: each is refused by name, none reserves what it claims.
    dbf::write(file, {store::C("a", 3), store::N("n", 5, 0)},
               {{std::string("abc"), Decimal(1)}, {std::string("def"), Decimal(2)}});
    const std::string good = bytes_of(file);
    // The label names the case when a check fails; damage edits a copy of the good file in place.
    struct Case {
        const char* what;
        std::function<void(std::string&)> damage;
    };
    // The intact record takes 1 + 3 + 5 = 9 bytes, so a length of 4 cannot hold the fields.
    // Cutting 4 bytes removes the end byte and the last 3 of the second record. A 0x0D at offset
    // 32 ends the field list before its first entry.
    const std::vector<Case> cases = {
        {"three records announced, two present", [](std::string& b) { put(b, 4, 3, 4); }},
        {"a count no file holds", [](std::string& b) { put(b, 4, 0xFFFFFFFF, 4); }},
        {"the last record cut short", [](std::string& b) { b.resize(b.size() - 4); }},
        {"a record length beyond the file", [](std::string& b) { put(b, 10, 0xFFFF, 2); }},
        {"a record length shorter than the fields", [](std::string& b) { put(b, 10, 4, 2); }},
        {"a header without fields", [](std::string& b) { b[32] = '\x0D'; }},
    };
    for (const Case& c : cases) {
        std::string b = good;
        c.damage(b);
        { std::ofstream(file, std::ios::binary | std::ios::trunc) << b; }
        // An allocation failure from trusting the announced count would not be a DbfError, so it
        // would escape this catch and fail the test.
        try {
            dbf::read(file);
            ADD_FAILURE() << c.what;
        } catch (const dbf::DbfError& e) {
            EXPECT_NE(std::string(e.what()).find("rossz.dbf"), std::string::npos) << c.what;
        }
    }
}

} // namespace

namespace {

TEST(Dbf, AppendAddsOneRecordAndKeepsCountAndEndByte) {
    dax::testing::TempDir dir;
    const fs::path file = dir.path() / "msz.dbf";
    const std::vector<store::FieldDef> fields = {store::C("cazon", 3), store::C("msz", 6),
                                                 store::C("megn", 40), store::N("ft", 8)};
    dbf::write(file, fields,
               {{std::string("ABC"), std::string("12"), std::string("Épület"), Decimal(5)}},
               {CodePage::Cp852});
    // Fields are given by name, in any case, and no code page is passed: the table's own mark
    // decides the encoding. The omitted ft is left blank and reads back as zero.
    dbf::Writer::append(
        file,
        {{"cazon", std::string("ABC")}, {"MSZ", std::string("13")}, {"megn", std::string("Út")}});
    const std::string b = bytes_of(file);
    // The low byte of the record count at offset 4, enough for a small table.
    EXPECT_EQ(b[4], 2);
    EXPECT_EQ(b.back(), '\x1A');
    const dbf::Table t = dbf::read(file);
    EXPECT_EQ(t.code_page, CodePage::Cp852);
    ASSERT_EQ(t.rows.size(), 2u);
    EXPECT_EQ(t.str(t.rows[1], "msz"), "13    ");
    EXPECT_EQ(t.str(t.rows[1], "megn"), dax::text::pad_right("Út", 40));
    EXPECT_EQ(std::get<Decimal>(t.get(t.rows[1], "ft")), Decimal(0));
    EXPECT_EQ(t.str(t.rows[0], "megn"), dax::text::pad_right("Épület", 40));

    // A value that does not fit, and a field the table lacks: the file stays as it was.
    for (const auto& values : std::vector<std::vector<std::pair<std::string, store::Value>>>{
             {{"msz", std::string("1234567")}}, {{"nincs", std::string("x")}}, {{"ft", true}}}) {
        EXPECT_THROW(dbf::Writer::append(file, values), dbf::DbfError);
        // The snapshot b dates from after the successful append, so count, records and end byte
        // must all survive each refusal: 7 characters for a width of 6, an unknown field, a bool
        // for a number.
        EXPECT_EQ(bytes_of(file), b);
    }
    EXPECT_FALSE(fs::exists(dir.path() / "msz.dbf.tmp"));
}

} // namespace
