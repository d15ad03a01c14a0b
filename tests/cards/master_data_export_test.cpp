// The master-data export: the employee export's columns read back from its workbook, the code
// tables, the firms a user may choose, the form's folder and run, and the older empty layout.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/menu.h"
#include "app/rights.h"
#include "cards/master_data_export.h"
#include "core/helpers.h"
#include "platform/sheet/sheet_reader.h"
#include "platform/store/dbf/dbf.h"
#include "support/firm_month.h"
#include "support/numbered_employee.h"

namespace dax::cards {
namespace {

namespace fs = std::filesystem;
namespace sheet = platform::sheet;
using platform::store::Value;

// Exports are written into the test's data directory and read back with the sheet reader, so the
// checks cover the finished files and not the values handed to the writer.
class MasterDataExportTest : public dax::testing::FirmMonthData {
protected:
    // Adds an employee with a fixed given name and `neme` 2 and returns its key, which tests use
    // to attach further data and to find the exported row.
    std::string employee(const std::string& firm, const std::string& dnev,
                         std::vector<std::pair<std::string, Value>> more = {}) {
        std::vector<std::pair<std::string, Value>> f = {{"dnev", dnev},
                                                        {"dnev1", std::string("Ilona")},
                                                        {"tnev", dnev + " Ilona"},
                                                        {"nevind", core::nevind(dnev, "Ilona", "")},
                                                        {"neme", Decimal(2)}};
        // The extra fields go after the defaults, so a field given again, such as `neme`, takes
        // the test's value.
        f.insert(f.end(), more.begin(), more.end());
        return dax::testing::add_numbered_employee(*db_, firm, f);
    }
    // The workbook's rows by the value of a column, the header row under "".
    std::map<std::string, sheet::Row> rows_by(const fs::path& file, std::size_t key) {
        const sheet::Sheet s = sheet::read_sheet(file);
        std::map<std::string, sheet::Row> out;
        for (std::size_t r = 0; r < s.rows.size(); ++r) {
            sheet::Row row = s.rows[r];
            // Pads the row to the full 70 columns, so a column can be indexed even if the row read
            // back ends earlier, for instance after empty trailing cells.
            row.resize(70);
            // The header gets the empty key, which no employee has. Two rows with the same key
            // would fall together, so the row count checked by the test also shows that the keys
            // are distinct.
            out[r == 0 ? "" : std::get<std::string>(row.at(key))] = row;
        }
        return out;
    }
    // Finds a column by its name, so the tests do not depend on the order of the columns. An
    // unknown name gives the number of columns, one past the last.
    std::size_t column(const std::string& name) {
        const auto& c = employee_export_columns();
        return static_cast<std::size_t>(
            std::find_if(c.begin(), c.end(), [&](const auto& x) { return x.name == name; }) -
            c.begin());
    }
};

TEST_F(MasterDataExportTest, EmployeeExportColumns) {
    const std::string woman = employee("ABC", "Árvíztűrő",
                                       {{"titul", std::string("dr.")},
                                        {"szido", Date(1970, 2, 3)},
                                        {"szigsz", std::string("123456AB789")},
                                        {"hazszam", std::string("12/B")}});
    // The further-data row is joined by the employee key. Its `hazszam` differs from the one in
    // the master record, so mixing up the two addresses would show.
    add("tstb", {{"azon", woman},
                 {"lnev", std::string("Tükörfúró")},
                 {"fogykezd", Date(2016, 3, 1)},
                 {"pkezd", true},
                 {"allampe", std::string("HUN")},
                 {"hazszam", std::string("7")}});
    const std::string man = employee("ABC", "Kovács", {{"neme", Decimal(1)}, {"titul", std::string("id.dr.")}});
    const std::string unknown = employee("XYZ", "Nemtudni", {{"neme", Decimal(0)}});
    // The same 70 is used as the padding width in rows_by; both have to change when a column is
    // added.
    ASSERT_EQ(employee_export_columns().size(), 70u);

    const fs::path file = data_.path() / "fotorzs.xlsx";
    // No set of firms means no restriction, so employees of both ABC and XYZ are exported.
    export_employees(*db_, std::nullopt, file);
    auto rows = rows_by(file, column("foxaz"));
    // Three employees and the header.
    ASSERT_EQ(rows.size(), 4u);
    const sheet::Row& header = rows.at("");
    for (std::size_t i = 0; i < 70; ++i)
        EXPECT_EQ(std::get<std::string>(header[i]), employee_export_columns()[i].name);

    // A spreadsheet's dates begin with 1900: the placeholder date is its text.
    const std::string none = "1888.01.01";
    // The stored key is padded with blanks and the exported one is not, so it is trimmed for the
    // lookup.
    const sheet::Row& w = rows.at(core::text::trim(woman));
    EXPECT_EQ(std::get<std::string>(w[column("cazon")]), "ABC");
    EXPECT_EQ(std::get<std::string>(w[column("titul")]), "dr.");
    // The names do not match the stored fields: the exported `dnev1` carries the stored `dnev`,
    // not the stored `dnev1`, which is "Ilona". `sznev1` comes from `lnev` of the further data.
    EXPECT_EQ(std::get<std::string>(w[column("dnev1")]), "Árvíztűrő");
    EXPECT_EQ(std::get<std::string>(w[column("sznev1")]), "Tükörfúró");
    // The stored 2 becomes "N" and 1 becomes "F"; 0, used for the employee of XYZ, also comes out
    // as "N".
    EXPECT_EQ(std::get<std::string>(w[column("neme")]), "N");
    EXPECT_EQ(std::get<Date>(w[column("szido")]), Date(1970, 2, 3));
    EXPECT_EQ(std::get<std::string>(w[column("szigsz")]), "123456AB78"); // cut to its ten
    EXPECT_EQ(std::get<std::string>(w[column("allamp")]), "HUN");
    // The first house number comes from the master record, the second from the further-data row.
    EXPECT_EQ(std::get<std::string>(w[column("ahazsz")]), "12/B");
    EXPECT_EQ(std::get<std::string>(w[column("ihazsz")]), "7");
    EXPECT_TRUE(std::get<bool>(w[column("pkezd")]));
    EXPECT_EQ(std::get<Date>(w[column("fogykezd")]), Date(2016, 3, 1));
    EXPECT_EQ(std::get<std::string>(w[column("fogyvege")]), none);

    // Without a further-data row: its texts empty, the five dated columns 1888.01.01, the other
    // dates as stored (empty).
    const sheet::Row& m = rows.at(core::text::trim(man));
    EXPECT_EQ(std::get<std::string>(m[column("neme")]), "F");
    EXPECT_EQ(std::get<std::string>(m[column("titul")]), "id.dr"); // cut to its five
    // An empty date gives an empty cell and not the placeholder text, which is kept for the five
    // columns checked below.
    EXPECT_TRUE(std::holds_alternative<std::monostate>(m[column("szido")]));
    EXPECT_TRUE(std::holds_alternative<std::monostate>(m[column("meid")]));
    for (const char* dated : {"fogykezd", "fogyvege", "snyugk", "kulhigd", "emid"})
        EXPECT_EQ(std::get<std::string>(m[column(dated)]), none) << dated;
    for (const char* empty : {"sznev1", "allamp", "htsnev", "atitul", "levcim"}) {
        // Either an empty cell or an empty text will do. The order of the test matters: std::get
        // would throw on an empty cell, so that possibility is ruled out first.
        const auto& c = m[column(empty)];
        EXPECT_TRUE(std::holds_alternative<std::monostate>(c) || std::get<std::string>(c).empty())
            << empty;
    }
    EXPECT_EQ(std::get<std::string>(rows.at(core::text::trim(unknown))[column("neme")]), "N");
}

TEST_F(MasterDataExportTest, ARestrictedUserExportsOnlyTheFirmsGranted) {
    employee("ABC", "Elsős");
    employee("XYZ", "Másodikos");
    add("fizhkod", {{"cazon", std::string("ABC")},
                    {"kod", std::string("01")},
                    {"megn", std::string("Központ")}});
    add("fizhkod", {{"cazon", std::string("XYZ")},
                    {"kod", std::string("02")},
                    {"megn", std::string("Telephely")}});
    add("jogc", {{"usern", std::string("PISTA")}, {"cazon", std::string("ABC")}, {"jog", true}});
    // A set restricts the export to its firms, while an absent value means all firms. The two must
    // not be confused: an empty set would still be a restriction.
    const ExportFirms firms = export_firms(*db_, "PISTA");
    ASSERT_TRUE(firms.has_value());
    EXPECT_EQ(*firms, std::set<std::string>{"ABC"});
    EXPECT_FALSE(export_firms(*db_, "rendszergazda").has_value());

    export_employees(*db_, firms, data_.path() / "fotorzs.xlsx");
    const auto people = sheet::read_sheet(data_.path() / "fotorzs.xlsx");
    // The header and the one employee of ABC; the one of XYZ is left out.
    ASSERT_EQ(people.rows.size(), 2u);
    EXPECT_EQ(std::get<std::string>(people.at(1, 0)), "ABC");

    // The same set of firms filters a code table through its `cazon` column, so the place of XYZ
    // is missing as well.
    export_code_table(*db_, "fizhkod", firms, data_.path() / "fizhkod.xlsx");
    const auto places = sheet::read_sheet(data_.path() / "fizhkod.xlsx");
    ASSERT_EQ(places.rows.size(), 2u);
    EXPECT_EQ(std::get<std::string>(places.at(0, 0)), "cazon");
    EXPECT_EQ(std::get<std::string>(places.at(1, 2)), "Központ");
}

TEST_F(MasterDataExportTest, TheFormExportsTheTickedTablesIntoTheChosenFolder) {
    add("apeho", {{"kod", std::string("001")}, {"megn", std::string("Budapest I. ker.")}});
    add("cskod", {{"kod", std::string("1")}, {"megn", std::string("Nőtlen/hajadon")}});
    employee("ABC", "Első");
    MasterDataExportForm f(app_);
    ASSERT_TRUE(f.open(ui_));
    // The folder starts as the data directory, written with a closing slash.
    EXPECT_EQ(std::get<std::string>(f.value("mappa")), data_.path().string() + "/");

    // "Ok" before any folder writes into the data directory.
    f.edit("x_cskod", true, ui_);
    f.press("c_ok", ui_);
    EXPECT_TRUE(fs::exists(data_.path() / "cskod.xlsx"));
    EXPECT_EQ(std::get<std::string>(f.value("inf")), "** OK **");

    // No answer stands for a cancelled folder dialog. The form then asks for a folder and hides
    // "Ok", so nothing can be exported until one is chosen.
    ui_.answer_file(std::nullopt);
    f.press("export", ui_);
    EXPECT_EQ(ui_.messages(),
              std::vector<std::string>{"KÖZLEMÉNY: Jelöljön ki export könyvtárat!"});
    EXPECT_FALSE(f.state("c_ok").visible);

    // A new, empty folder, so that the listing below holds only what the second run wrote.
    const fs::path out = data_.path() / "ki";
    fs::create_directories(out);
    ui_.answer_file(out.string());
    f.press("export", ui_);
    EXPECT_TRUE(f.state("c_ok").visible);
    // Once a folder has been accepted its button is disabled, while "Ok" is visible again.
    EXPECT_FALSE(f.state("export").enabled);
    for (const char* box : {"x_fotorzs", "x_apeho", "x_matrix"})
        f.edit(box, true, ui_);
    // The tick of the first run is taken back, so cskod.xlsx must not turn up in the new folder.
    f.edit("x_cskod", false, ui_);
    f.press("c_ok", ui_);
    std::vector<std::string> files;
    for (const auto& e : fs::directory_iterator(out))
        files.push_back(e.path().filename().string());
    // A directory iterator gives files in no particular order, so the names are sorted before they
    // are compared.
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, (std::vector<std::string>{"apeho.xlsx", "fotorzs.xlsx", "matrix.xlsx"}));
    const auto apeho = sheet::read_sheet(out / "apeho.xlsx");
    ASSERT_EQ(apeho.rows.size(), 2u);
    EXPECT_EQ(std::get<std::string>(apeho.at(0, 3)), "kod2");
    EXPECT_EQ(std::get<std::string>(apeho.at(1, 1)), "Budapest I. ker.");
    const auto matrix = sheet::read_sheet(out / "matrix.xlsx");
    // The test adds no rows to this table itself, so the expected size is taken from the store:
    // its records plus the header, and one column per defined field.
    EXPECT_EQ(matrix.rows.size(), static_cast<std::size_t>(db_->cursor("matrix").reccount() + 1));
    EXPECT_EQ(matrix.rows.at(0).size(), db_->def("matrix").fields.size());
}

// The right is looked up under the name "EXPORT". A second form is opened after the grant, which
// shows that the rights row alone makes the difference.
TEST_F(MasterDataExportTest, AUserWithoutTheRightCannotOpenIt) {
    app_.session_user = "PISTA";
    MasterDataExportForm f(app_);
    EXPECT_FALSE(f.open(ui_));
    add("jog", {{"usern", std::string("PISTA")}, {"ablak", std::string("EXPORT")}, {"jog", true}});
    ui_.clear();
    MasterDataExportForm g(app_);
    EXPECT_TRUE(g.open(ui_));
}

// The names collected here come from the main menu. "EXPORT" has to be spelled as in the rights
// row of the test above, or a granted right would not match the tool.
TEST_F(MasterDataExportTest, BothToolsStandInTheRightsList) {
    std::vector<std::string> ablak;
    for (const app::AblakRow& r : app::menu_ablak_rows(app::main_menu()))
        ablak.push_back(r.ablak);
    for (const char* tool : {"EXPORT", "EXPORT1"})
        EXPECT_NE(std::find(ablak.begin(), ablak.end(), tool), ablak.end()) << tool;
}

TEST_F(MasterDataExportTest, TheOlderLayoutIsAnEmptyTable) {
    OlderEmployeeTable(app_).run(ui_);
    EXPECT_TRUE(ui_.messages().empty());
    const auto t = platform::store::dbf::read(data_.path() / "wfotorzs.dbf");
    // The older layout has 65 fields against the 70 of the employee export, so the two column
    // lists are not interchangeable.
    EXPECT_EQ(t.fields.size(), 65u);
    EXPECT_TRUE(t.rows.empty());
    // -1 means that the field is absent: `foxaz`, by which the export's rows are found, does not
    // exist in this layout.
    EXPECT_EQ(t.field_index("foxaz"), -1);
    // Positions count from 0, so `szido` is the nineteenth field; a field inserted before it would
    // break this check.
    EXPECT_EQ(t.fields.at(18).name, "szido");
}

} // namespace
} // namespace dax::cards
