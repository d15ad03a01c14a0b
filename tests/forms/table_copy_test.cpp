/*
 * Runs the table copy dialog against a temporary store and checks what it writes, byte for byte
 * where the layout matters. On the usual path a test fills a work table, opens a dialog on it by
 * kind and posting type, answers the folder chooser, presses OK, then reads the file back along
 * with the messages the scripted UI recorded. Output goes to a folder that holds nothing else at
 * the start, so finding it empty, or counting its entries, shows whether a stray file was left.
 * The rules for file names and kinds are checked as plain functions, with no store behind them.
 */
#include "forms/table_copy.h"

#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

#include "core/codepage.h"
#include "core/text.h"
#include "platform/prompt/scripted_ui.h"
#include "platform/sheet/sheet_reader.h"
#include "platform/store/cursor.h"
#include "support/temp_dir.h"

namespace dax::forms {
namespace {

namespace fs = std::filesystem;
using platform::prompt::ScriptedUi;
using platform::store::C;
using platform::store::D;
using platform::store::N;
using platform::store::TableDef;

TableDef work_def(std::string name, std::vector<platform::store::FieldDef> fields) {
    TableDef def;
    def.name = std::move(name);
    def.fields = std::move(fields);
    return def;
}

// Binary mode keeps CR LF pairs and code page bytes as they are on disk. A file that can't be
// opened gives an empty string, not an error.
std::string bytes_of(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Cuts only at a full CR LF pair, so a lone CR or LF stays inside its line. After the loop `at` is
// just past the last pair: for "a\r\nb\r\n" it is 6, the size, while "a\r\nb" stops at 3 of 4 and
// fails. An empty string passes with no lines.
std::vector<std::string> crlf_lines(const std::string& s) {
    std::vector<std::string> out;
    std::size_t at = 0;
    for (std::size_t e; (e = s.find("\r\n", at)) != std::string::npos; at = e + 2)
        out.push_back(s.substr(at, e - at));
    EXPECT_EQ(at, s.size()) << "the last line has no CR LF";
    return out;
}

// A work file with one work table built by the test; files go to a folder of their own.
class TableCopyTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(out_dir());
        env_ = platform::store::Database::open(catalogue_, {.database = dir_.path() / "dax.db",
                                                            .work_file = dir_.path() / "W01.db",
                                                            .create = true});
    }

    // Kept apart from dax.db and W01.db, which lie one level up, so that the tests can treat every
    // entry here as output.
    fs::path out_dir() const { return dir_.path() / "ki"; }

    // May be called again with the same name within one test: the control character test does so
    // and expects row numbers to start from 1 each time, so it relies on creation giving an empty
    // table.
    platform::store::Cursor table(const TableDef& def) {
        env_->create_work_table(def);
        return env_->cursor(def.name);
    }

    // The rows of the posting file of type 6, with `sorszam` numbers that are not 1, 2, 3.
    void rvf_table() {
        auto t = table(
            work_def("W01FK", {C("sorszam", 7), C("datum", 8), C("bizonylat", 16), C("mgj", 40),
                               C("msz", 8), C("ktgh", 8), C("tfk", 8), C("kfk", 8), N("ft", 12),
                               C("dnem", 3), C("devert", 12), C("arf", 12), C("munkalt", 40)}));
        // Repeated and out of sequence on purpose: the written lines must be numbered 1, 2, 3 by
        // position, not by this field.
        const char* sorszam[] = {"9", "9", "42"};
        for (int i = 0; i < 3; ++i) {
            t.append_blank();
            t.replace("sorszam", sorszam[i]);
            t.replace("datum", "20170331");
            t.replace("bizonylat", "B-" + std::to_string(i + 1));
            t.replace("mgj", "Bérköltség ÉPÍTŐ");
            t.replace("msz", "M1");
            t.replace("ktgh", "K1");
            t.replace("tfk", "54");
            t.replace("kfk", "471");
            t.replace("ft", Decimal(125000 * (i + 1)));
            t.replace("dnem", "HUF");
            t.replace("munkalt", "Minta Építő Kft.");
        }
    }

    // The empty last member is where the REP tests pass the function that produces the text; the
    // kinds opened through this helper go without it.
    TableCopy dialog(std::string kind, int feladas = 0, std::string table = "W01FK") {
        return TableCopy(*env_, {std::move(table), std::move(kind), feladas, {}});
    }

    // Chooses the output folder and writes `name`.
    void run(TableCopy& d, const std::string& name) {
        // The answer has to be queued before the chooser asks for it, and the folder has to be
        // chosen before OK, which otherwise ends with the missing folder message.
        ui_.answer_file(out_dir().string());
        d.choose_folder(ui_);
        d.set_file_name(name);
        d.ok(ui_);
    }

    // Members are destroyed in reverse order, so the store closes before its catalogue goes and
    // before the folder holding its files is removed.
    testing::TempDir dir_;
    platform::store::Catalogue catalogue_;
    std::unique_ptr<platform::store::Database> env_;
    ScriptedUi ui_;
};

TEST_F(TableCopyTest, RvfFileHasItsHeadingAndNumberedLines) {
    rvf_table();
    TableCopy d = dialog("RLB", 6);
    run(d, "feladas");
    EXPECT_EQ(ui_.messages(), std::vector<std::string>{"KÖZLEMÉNY: Az adatátadás megtörtént"});
    // A successful copy leaves the dialog open, ready to write again.
    EXPECT_FALSE(d.closed());

    const std::string bytes = bytes_of(out_dir() / "feladas.rvf");
    auto lines = crlf_lines(bytes);
    ASSERT_EQ(lines.size(), 4u);
    // The heading is 40 for the employer name, 40 blanks and the row count right-aligned in 7.
    ASSERT_EQ(lines[0].size(), 87u);
    // Padding is done before conversion, so the 40 counts characters; in the code page each of
    // them is one byte, though the accented ones take two in UTF-8.
    EXPECT_EQ(lines[0].substr(0, 40),
              core::to_codepage(text::pad_right("Minta Építő Kft.", 40), core::CodePage::Cp1250));
    EXPECT_EQ(lines[0].substr(40, 40), std::string(40, ' '));
    EXPECT_EQ(lines[0].substr(80), "      3");
    for (int i = 1; i <= 3; ++i) {
        const std::string& l = lines[static_cast<std::size_t>(i)];
        // The sum of the field widths from `sorszam` to `arf`: 7+8+16+40+8+8+8+8+12+3+12+12.
        // `munkalt` is not in the row lines; it supplies the heading.
        ASSERT_EQ(l.size(), 142u);
        EXPECT_EQ(l.substr(0, 7), "      " + std::to_string(i));
        EXPECT_EQ(l.substr(7, 8), "20170331");
        EXPECT_EQ(l.substr(15, 16), text::pad_right("B-" + std::to_string(i), 16));
        // `tfk` starts at 87, after 7+8+16+40+8+8; `kfk` follows at 95 and the amount at 103.
        EXPECT_EQ(l.substr(87, 8), "54      ");
        // The amounts 125000, 250000 and 375000 have six digits each, so six blanks fill the 12
        // wide column.
        EXPECT_EQ(l.substr(103, 12), "      " + std::to_string(125000 * i));
        EXPECT_EQ(l.substr(115, 3), "HUF");
    }
    EXPECT_NE(lines[1].find("B\xE9rk\xF6lts\xE9g \xC9P\xCDT\xD5"), std::string::npos);
}

// The 28 columns of the posting text, each 14 wide but the date.
TableDef posting_text_def() {
    TableDef def = work_def("W01FT", {});
    for (const char* f :
         {"sorszam",    "datum",      "megnevezes", "bizonylat", "arfolyam",  "irany",
          "szla1",      "sumtart1",   "sumtkov1",   "sumdevt1",  "sumtdevk1", "masodl1",
          "gyujtokod1", "szla2",      "sumtart2",   "sumtkov2",  "sumdevt2",  "sumtdevk2",
          "masodl2",    "gyujtokod2", "szla3",      "sumtart3",  "sumtkov3",  "sumdevt3",
          "sumtdevk3",  "masodl3",    "gyujtokod3", "atvezetesi"})
        def.fields.push_back(C(f, std::string_view(f) == "datum" ? 8 : 14));
    return def;
}

// Values lose blanks at both ends, but the date column keeps its full width of 8, so the six
// characters "170331" are followed by two blanks.
TEST_F(TableCopyTest, PostingTsvTrimsValuesButKeepsTheDate) {
    auto t = table(posting_text_def());
    t.append_blank();
    t.replace("sorszam", "     1");
    t.replace("datum", "170331");
    t.replace("megnevezes", " Bérek ");
    t.replace("sumtart1", "      125000");
    t.replace("atvezetesi", "491");
    t.append_blank();
    t.replace("sorszam", "2");

    TableCopy d = dialog("TXT", 0, "W01FT");
    run(d, "vegyes.dat");
    auto lines = crlf_lines(bytes_of(out_dir() / "vegyes.dat"));
    ASSERT_EQ(lines.size(), 2u);
    auto cols = text::split(lines[0], '\t');
    ASSERT_EQ(cols.size(), 28u);
    EXPECT_EQ(cols[0], "1");
    EXPECT_EQ(cols[1], "170331  ");
    EXPECT_EQ(cols[2], "B\xE9rek");
    EXPECT_EQ(cols[3], "");
    EXPECT_EQ(cols[7], "125000");
    EXPECT_EQ(cols[27], "491");
    // 28 columns need 27 tabs: one before the date, then 26 after it. The empty date still gives
    // its 8 blanks, while the other empty columns give nothing.
    EXPECT_EQ(lines[1], "2\t        " + std::string(26, '\t'));
}

// A line break or a tab in a text would give the reader a line or a column of its own; no
// control character goes into a posting file or a text copy, and no file is left.
TEST_F(TableCopyTest, AControlCharacterInATextLeavesNoFileAndNamesRowFieldAndValue) {
    // `c` is the raw UTF-8 put into the value, `shown` the visible form the message must use for
    // it.
    struct Control {
        std::string c, shown;
    };
    // NUL is built by count because a string made from a literal would end at it and be empty. The
    // two-byte entries are control characters above ASCII, so a check of single bytes below 0x20
    // would miss them.
    const Control controls[] = {{"\r", "<CR>"},           {"\n", "<LF>"},
                                {"\t", "<TAB>"},          {std::string(1, '\0'), "<NUL>"},
                                {"\xC2\x85", "<U+0085>"}, {"\xC2\x9F", "<U+009F>"}};
    struct Kind {
        const char* kind;
        int feladas;
        const char* table;
        const char* file;
        const char* says; // the row and the field
    };
    // In the RLB and TXX cases the bad value is in the second row, after a good one, so the
    // failure comes when part of the output could already exist.
    const Kind kinds[] = {{"TXT", 0, "W01FT", "feladas.txt", "1. sor: a(z) \"megnevezes\""},
                          {"RLB", 6, "W01FK", "feladas.rvf", "2. sor: a(z) \"mgj\""},
                          {"TXX", 0, "W01TX", "lista.txt", "2. sor: a(z) \"nev\""}};
    for (const Control& c : controls) {
        for (const Kind& k : kinds) {
            SCOPED_TRACE(std::string(k.kind) + " " + c.shown);
            const std::string value = "Bér" + c.c + "ek";
            if (std::string_view(k.kind) == "TXT") {
                table(posting_text_def()).append({{"megnevezes", value}});
            } else if (std::string_view(k.kind) == "RLB") {
                rvf_table();
                auto t = env_->cursor("W01FK");
                t.go(2);
                t.replace("mgj", value);
            } else {
                auto t = table(work_def("W01TX", {C("nev", 20), N("ft", 8)}));
                t.append({{"nev", std::string("Kiss Anna")}});
                t.append({{"nev", value}, {"ft", Decimal(5)}});
            }
            // Drops the messages of earlier rounds, since the list is compared as a whole.
            ui_.clear();
            TableCopy d = dialog(k.kind, k.feladas, k.table);
            run(d, k.file);
            EXPECT_EQ(ui_.messages(),
                      std::vector<std::string>{"HIBA: " + std::string(k.says) +
                                               " mező vezérlőkaraktert (pl. sortörést) "
                                               "tartalmaz: \"Bér" +
                                               c.shown + "ek\""});
            EXPECT_FALSE(fs::exists(out_dir() / k.file));
            // Also catches a leftover under some other name, which the check of the expected name
            // would not see.
            EXPECT_TRUE(fs::is_empty(out_dir()));
        }
    }
}

// An extension is added only when the name has no dot, so "fel.adas" and even "feladas." stay as
// typed. The sheet kinds also turn .xls, in either case, into .xlsx and leave the rest of the name
// alone: "LISTA.XLS" becomes "LISTA.xlsx".
TEST(ExbeFileName, ExtensionsByKind) {
    struct Case {
        const char* name;
        TableCopyKind kind;
        const char* expected;
    } cases[] = {
        {"feladas", TableCopyKind::RlbFixed, "feladas.rvf"},
        {"fel.adas", TableCopyKind::RlbFixed, "fel.adas"},
        {"feladas.", TableCopyKind::RlbFixed, "feladas."},
        {"vegyes", TableCopyKind::PostingTsv, "vegyes.txt"},
        {"vegyes.csv", TableCopyKind::PostingTsv, "vegyes.csv"},
        {"lista", TableCopyKind::Xls, "lista.xlsx"},
        {"lista.xls", TableCopyKind::Xls, "lista.xlsx"},
        {"LISTA.XLS", TableCopyKind::Xls, "LISTA.xlsx"},
        {"lista.xlsx", TableCopyKind::Xls, "lista.xlsx"},
        {"rlb.xls", TableCopyKind::RlbSheet, "rlb.xlsx"},
        {"rlb", TableCopyKind::RlbSheet, "rlb.xlsx"},
        {"bjegy", TableCopyKind::Rep, "bjegy.txt"},
        {"sdf", TableCopyKind::Txx, "sdf.txt"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(exbe_file_name(c.name, c.kind), c.expected) << c.name;
}

// The posting type decides only for RLB, where 6 gives the fixed-width file, 7 the sheet, and 3 is
// refused with an exception. TXT with type 6 is still the tab-separated text.
TEST(ExbeKindOf, KindsAndPostingTypes) {
    EXPECT_EQ(exbe_kind("XLS", 0), TableCopyKind::Xls);
    EXPECT_EQ(exbe_kind("RLB", 6), TableCopyKind::RlbFixed);
    EXPECT_EQ(exbe_kind("RLB", 7), TableCopyKind::RlbSheet);
    EXPECT_EQ(exbe_kind("TXT", 6), TableCopyKind::PostingTsv);
    EXPECT_EQ(exbe_kind("KULCS", 0), TableCopyKind::PostingTsv);
    EXPECT_THROW(exbe_kind("RLB", 3), std::invalid_argument);
}

TEST_F(TableCopyTest, CaptionsByKind) {
    rvf_table();
    EXPECT_EQ(dialog("XLS").caption(), "EXCEL táblázatba");
    EXPECT_EQ(dialog("RLB", 7).caption(), "Másolás TXT fájlba");
    EXPECT_EQ(dialog("TXX").caption(), "Másolás TXT fájlba");
}

// The name is checked before the folder: with both missing, only the name is reported, and the
// focus goes to its box. A name of blanks counts as empty.
TEST_F(TableCopyTest, MissingNameOrFolderWritesNothing) {
    rvf_table();
    TableCopy d = dialog("RLB", 6);
    d.set_file_name("   ");
    d.ok(ui_);
    EXPECT_EQ(ui_.last_title(), "HIBA");
    EXPECT_EQ(ui_.last_text(), "A fájlnév nincs kitöltve");
    EXPECT_EQ(d.focus(), TableCopy::k_file_box);
    d.set_file_name("feladas");
    d.ok(ui_);
    EXPECT_EQ(ui_.messages().back(), "HIBA: Hiányzó könyvtárnév.");
    EXPECT_FALSE(d.closed());
    EXPECT_TRUE(fs::is_empty(out_dir()));
}

// An answer of nullopt stands for cancelling the chooser; the dialog then closes without a
// message.
TEST_F(TableCopyTest, CancelledFolderChooserClosesTheDialog) {
    rvf_table();
    TableCopy d = dialog("RLB", 6);
    ui_.answer_file(std::nullopt);
    d.choose_folder(ui_);
    EXPECT_TRUE(d.closed());
    EXPECT_TRUE(ui_.messages().empty());
}

// Both kinds of slash are refused, the backslash too where the platform would take it as an
// ordinary character, and so are the bare dot names.
TEST_F(TableCopyTest, ANameMustStayInTheChosenFolder) {
    rvf_table();
    for (const char* name : {"../kint", "/tmp/kint", "al/kint", "al\\kint", "..", "."}) {
        TableCopy d = dialog("RLB", 6);
        run(d, name);
        EXPECT_EQ(ui_.messages().back(), "HIBA: A fájlnév nem tartalmazhat könyvtárnevet.") << name;
        EXPECT_FALSE(d.written()) << name;
    }
    EXPECT_TRUE(fs::is_empty(out_dir()));
    // "../kint" would land one level above the output folder, where the emptiness check can't see
    // it.
    EXPECT_FALSE(fs::exists(dir_.path() / "kint.rvf"));
}

TEST_F(TableCopyTest, AnOlderFileIsReplacedAndTheDialogWritesAgain) {
    rvf_table();
    // The temporary stream is destroyed at the end of the statement, so the old content is on disk
    // before the dialog runs.
    std::ofstream(out_dir() / "feladas.rvf") << "régi";
    TableCopy d = dialog("RLB", 6);
    // Trailing blanks in the name are dropped, so this replaces feladas.rvf.
    run(d, "feladas  ");
    EXPECT_EQ(crlf_lines(bytes_of(out_dir() / "feladas.rvf")).size(), 4u);
    // The folder is not chosen again: the dialog keeps it between two writes.
    d.set_file_name("masik.rvf");
    d.ok(ui_);
    EXPECT_TRUE(fs::exists(out_dir() / "masik.rvf"));
    EXPECT_EQ(ui_.messages().size(), 2u);
    EXPECT_EQ(std::distance(fs::directory_iterator(out_dir()), {}), 2);
}

// The smiley has no code in Cp1250, so the conversion fails, and only at the last row. The older
// file must keep its content, which means the target may not be touched until the whole text has
// been converted.
TEST_F(TableCopyTest, AFailureIsToldAndLeavesNoFile) {
    rvf_table();
    auto t = env_->cursor("W01FK");
    t.go_bottom();
    t.replace("mgj", "mosoly ☺");
    std::ofstream(out_dir() / "feladas.rvf") << "régi";
    TableCopy d = dialog("RLB", 6);
    run(d, "feladas");
    EXPECT_EQ(ui_.last_title(), "HIBA");
    EXPECT_NE(ui_.last_text().find("☺"), std::string::npos);
    EXPECT_EQ(bytes_of(out_dir() / "feladas.rvf"), "régi");
    // Just the older file: no half-written companion stays beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(out_dir()), {}), 1);
}

TEST_F(TableCopyTest, SpreadsheetHoldsNamesThenRowsAsValues) {
    auto t = table(work_def("W01AB", {C("nev", 20), N("ft", 12), N("kulcs", 6, 2), D("belepes")}));
    t.append_blank();
    // Looks like a formula, but must come back as plain text.
    t.replace("nev", "=1+2");
    t.replace("ft", Decimal(150000));
    t.replace("kulcs", Decimal::parse("15.5"));
    t.replace("belepes", Date(2017, 2, 1));
    t.append_blank();
    t.replace("nev", "Kis Ödön");
    TableCopy d = dialog("XLS", 0, "W01AB");
    run(d, "lista");

    auto s = platform::sheet::read_xlsx(out_dir() / "lista.xlsx");
    using platform::sheet::Cell;
    using platform::sheet::Row;
    ASSERT_EQ(s.rows.size(), 3u);
    EXPECT_EQ(s.rows[0], (Row{std::string("nev"), std::string("ft"), std::string("kulcs"),
                              std::string("belepes")}));
    EXPECT_EQ(s.rows[1], (Row{std::string("=1+2"), Decimal(150000), Decimal::parse("15.5"),
                              Date(2017, 2, 1)}));
    // Blank numbers are written as zeros, while the blank date gives no cell, so this row reads
    // back with three cells instead of four.
    EXPECT_EQ(s.rows[2], (Row{std::string("Kis Ödön"), Decimal(0), Decimal(0)}));
}

TEST_F(TableCopyTest, FixedWidthTextAndPayslipText) {
    auto t = table(work_def("W01BJ", {C("nev", 10), N("ft", 8, 2), D("datum")}));
    t.append_blank();
    t.replace("nev", "Éva");
    t.replace("ft", Decimal::parse("-12.5"));
    t.replace("datum", Date(2017, 3, 31));
    t.append_blank();
    TableCopy txx = dialog("TXX", 0, "W01BJ");
    run(txx, "sdf");
    // nev C 10, ft N 8.2, datum D: a blank row is blanks, a zero and an empty date.
    EXPECT_EQ(bytes_of(out_dir() / "sdf.txt"), "\xC9va       "
                                               "  -12.50"
                                               "20170331\r\n" +
                                                   std::string(10, ' ') + "    0.00" +
                                                   std::string(8, ' ') + "\r\n");

    std::string seen;
    // The function is handed a cursor on the first row, as `seen` shows, although `t` was left on
    // the blank second one. `seen` is captured by reference and is filled when OK is pressed.
    TableCopy rep(*env_, {"W01BJ", "REP", 0, [&](platform::store::Cursor& c) {
                              seen = text::trim(c.str("nev"));
                              return std::string("Bérjegyzék\n\nÉva\r\n\f");
                          }});
    run(rep, "bjegy");
    EXPECT_EQ(seen, "Éva");
    // A bare LF becomes CR LF, an existing CR LF is not doubled, and the form feed stays at the
    // end with no line break added.
    EXPECT_EQ(bytes_of(out_dir() / "bjegy.txt"), "B\xE9rjegyz\xE9k\r\n\r\n\xC9va\r\n\f");
}

TEST_F(TableCopyTest, PayslipTextGoesThroughTheReportWriter) {
    auto t = table(work_def("W01BJ", {C("nev", 20)}));
    t.append_blank();
    t.replace("nev", "Kis Ödön");
    t.append_blank();
    t.replace("nev", "Nagy Éva");
    // The report definition lies in the folder given to exbe_report_text below. Its `nev` column
    // is filled from the table rows and `ceg` from the context, so the output shows that both
    // sources are reached.
    std::ofstream(dir_.path() / "bjegy2.xml")
        << R"(<report name="bjegy2" page="A4" size="9" textgrid="2 4"><list>)"
           R"(<column heading="Név" width="60" expr="nev"/><column heading="Cég" width="40" expr="ceg"/>)"
           R"(</list></report>)";
    platform::expr::MapScope context;
    context.set("ceg", std::string("Minta Kft."));
    TableCopy d(*env_, {"W01BJ", "REP", 0, exbe_report_text(dir_.path(), context)});
    run(d, "bjegy");
    // Stops here on failure and shows the dialog's own message, as the text checks below would
    // only report an empty file.
    ASSERT_EQ(ui_.last_title(), "KÖZLEMÉNY") << ui_.last_text();
    const std::string text = bytes_of(out_dir() / "bjegy.txt");
    // The literal is split because "d" is a hex digit and would otherwise be read as part of the
    // \xD6 escape.
    EXPECT_NE(text.find("Kis \xD6"
                        "d\xF6n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("Nagy \xC9va"), std::string::npos);
    EXPECT_NE(text.find("Minta Kft."), std::string::npos);
    EXPECT_NE(text.find("\r\n"), std::string::npos);
    // A doubled CR would mean that line ends already written as CR LF had been converted once
    // more.
    EXPECT_EQ(text.find("\r\r"), std::string::npos);
}

// Same set-up as the report test but with no definition in the folder: the failure must reach the
// user as an error message, and no output file may appear.
TEST_F(TableCopyTest, AMissingReportDefinitionIsTold) {
    auto t = table(work_def("W01BJ", {C("nev", 20)}));
    t.append_blank();
    platform::expr::MapScope context;
    TableCopy d(*env_, {"W01BJ", "REP", 0, exbe_report_text(dir_.path(), context)});
    run(d, "bjegy");
    EXPECT_EQ(ui_.last_title(), "HIBA");
    EXPECT_FALSE(fs::exists(out_dir() / "bjegy.txt"));
}

} // namespace
} // namespace dax::forms
