// The workbooks the program writes, read back by openpyxl: the table copy behind every
// "Excelbe" and the master-data export for another system.
#include <gtest/gtest.h>

#include <optional>

#include "cards/master_data_export.h"
#include "core/helpers.h"
#include "forms/table_copy.h"
#include "independent_reader.h"
#include "platform/prompt/scripted_ui.h"
#include "platform/store/cursor.h"
#include "support/firm_month.h"
#include "support/hungarian_numbers.h"
#include "support/numbered_employee.h"
#include "support/temp_dir.h"

namespace dax::interop {
namespace {

namespace fs = std::filesystem;
namespace store = platform::store;
using Strings = std::vector<std::string>;

std::vector<std::string> cells(const std::string& row) {
    return core::text::split(row, '\t');
}

// The "Excelbe" copy of a work table with a field of every type, read back by openpyxl.
ReaderOutput copied_workbook(const fs::path& folder) {
    store::Catalogue catalogue;
    auto env = store::Database::open(
        catalogue, {.database = folder / "dax.db", .work_file = folder / "W01.db", .create = true});
    store::TableDef def;
    def.name = "W01LISTA";
    def.fields = {store::C("nev", 30), store::N("ft", 12), store::N("kulcs", 6, 2),
                  store::D("belepes"), store::L("aktiv"),  store::M("megj")};
    env->create_work_table(def);
    store::Cursor t = env->cursor(def.name);
    t.append_blank();
    t.replace("nev", "Árvíztűrő Tükörfúrógép");
    t.replace("ft", Decimal(-150000));
    t.replace("kulcs", Decimal::parse("15.5"));
    t.replace("belepes", Date(2017, 2, 1));
    t.replace("aktiv", true);
    t.replace("megj", "első sor\nŐszi \"idézet\"");
    t.append_blank(); // blank but for a text that looks like a formula
    t.replace("nev", "=1+2");

    fs::create_directories(folder / "ki");
    forms::TableCopy d(*env, {def.name, "XLS", 0, {}});
    platform::prompt::ScriptedUi ui;
    ui.answer_file((folder / "ki").string());
    d.choose_folder(ui);
    d.set_file_name("lista");
    d.ok(ui);
    EXPECT_EQ(ui.messages(), Strings{"KÖZLEMÉNY: Az adatátadás megtörtént"});
    return read_xlsx(folder / "ki" / "lista.xlsx");
}

TEST(TableCopyWorkbook, AnotherProgramReadsTextsNumbersDatesAndBlanks) {
    // Written under the C library's own conventions, and under a Hungarian desktop's decimal
    // comma, which must not reach the workbook.
    for (const bool hungarian : {false, true}) {
        SCOPED_TRACE(hungarian ? "decimal comma" : "decimal point");
        dax::testing::TempDir dir;
        std::optional<dax::testing::HungarianNumbers> numbers;
        if (hungarian) {
            numbers.emplace();
            ASSERT_TRUE(numbers->active());
        }
        const ReaderOutput r = copied_workbook(dir.path());
        numbers.reset();
        ASSERT_EQ(r.lines.size(), 4u) << r.text;
        EXPECT_EQ(r.lines[0], "sheet W01LISTA");
        EXPECT_EQ(cells(r.lines[1]), (Strings{"s\"nev\"", "s\"ft\"", "s\"kulcs\"", "s\"belepes\"",
                                              "s\"aktiv\"", "s\"megj\""}));
        // The text without its trailing blanks, the whole number and the one with decimals as
        // numbers in their formats, the date as a date, the memo with its line break.
        EXPECT_EQ(cells(r.lines[2]),
                  (Strings{"s\"Árvíztűrő Tükörfúrógép\"", "n-150000|0", "n15.5|0.00",
                           "d2017-02-01|yyyy.mm.dd", "b1", "s\"első sor\\nŐszi \\\"idézet\\\"\""}));
        // A text starting with "=" stays a text; zeros stay numbers; the empty date and the
        // empty memo are empty cells.
        EXPECT_EQ(cells(r.lines[3]), (Strings{"s\"=1+2\"", "n0|0", "n0|0.00", "-", "b0", "-"}));
    }
}

class MasterDataWorkbook : public dax::testing::FirmMonthData {};

TEST_F(MasterDataWorkbook, AnotherProgramReadsTheEmployeesWithThePlaceholderDatesAsText) {
    const std::string azon =
        dax::testing::add_numbered_employee(*db_, "ABC",
                                            {{"dnev", std::string("Őrségi")},
                                             {"dnev1", std::string("Ünige")},
                                             {"tnev", std::string("Őrségi Ünige")},
                                             {"nevind", core::nevind("Őrségi", "Ünige", "")},
                                             {"neme", Decimal(2)},
                                             {"szido", Date(1970, 2, 3)}});
    add("tstb", {{"azon", azon}, {"fogykezd", Date(2016, 3, 1)}, {"pkezd", true}});
    add("cskod", {{"kod", std::string("1")}, {"megn", std::string("Nőtlen/hajadon")}});

    cards::MasterDataExportForm f(app_);
    ASSERT_TRUE(f.open(ui_));
    const fs::path out = data_.path() / "ki";
    fs::create_directories(out);
    ui_.answer_file(out.string());
    f.press("export", ui_);
    f.edit("x_fotorzs", true, ui_);
    f.edit("x_cskod", true, ui_);
    f.press("c_ok", ui_);
    ASSERT_TRUE(ui_.messages().empty()) << ui_.messages().front();

    const ReaderOutput people = read_xlsx(out / "fotorzs.xlsx");
    ASSERT_EQ(people.lines.size(), 3u) << people.text;
    EXPECT_EQ(people.lines[0], "sheet fotorzs");
    const Strings header = cells(people.lines[1]);
    const Strings row = cells(people.lines[2]);
    const auto& columns = cards::employee_export_columns();
    ASSERT_EQ(header.size(), columns.size());
    ASSERT_EQ(row.size(), columns.size());
    std::map<std::string, std::string> by_name;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        EXPECT_EQ(header[i], "s\"" + columns[i].name + "\"");
        by_name[columns[i].name] = row[i];
    }
    EXPECT_EQ(by_name.at("cazon"), "s\"ABC\"");
    EXPECT_EQ(by_name.at("dnev1"), "s\"Őrségi\"");
    EXPECT_EQ(by_name.at("tnev"), "s\"Őrségi Ünige\"");
    EXPECT_EQ(by_name.at("neme"), "s\"N\"");
    EXPECT_EQ(by_name.at("szido"), "d1970-02-03|yyyy.mm.dd");
    EXPECT_EQ(by_name.at("fogykezd"), "d2016-03-01|yyyy.mm.dd");
    EXPECT_EQ(by_name.at("pkezd"), "b1");
    EXPECT_EQ(by_name.at("meid"), "-"); // an empty date outside the five dated columns
    // Before 1900 a spreadsheet has no dates: the placeholder reaches the other system as text.
    for (const char* dated : {"fogyvege", "snyugk", "kulhigd", "emid"})
        EXPECT_EQ(by_name.at(dated), "s\"1888.01.01\"") << dated;

    const ReaderOutput codes = read_xlsx(out / "cskod.xlsx");
    EXPECT_EQ(codes.lines,
              (Strings{"sheet cskod", "s\"kod\"\ts\"megn\"", "s\"1\"\ts\"Nőtlen/hajadon\""}));
}

} // namespace
} // namespace dax::interop
