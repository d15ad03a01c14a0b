#pragma once
// The attendance-sheet import `dorsum` ("Idő adatok excelből"): a month's attendance sheet of
// the firm, one row per employee and one cell per day, read from the first worksheet of a
// workbook and booked into the working month: absence runs, the month records where they are
// missing, and the worked hours. The sheet's letter codes are tied to absence codes through
// `tvok.dorkod` on this form.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "platform/sheet/cell.h"
#include "timedata/import_bookings.h"
#include "timedata/list_form.h"

namespace dax::timedata {

inline constexpr int k_sheet_columns = 53;
inline constexpr int k_sheet_tax_column = 6; // G
inline constexpr int k_sheet_first_day = 7;  // H

// A cell that the reading cut to its column's width, or whose text cannot be taken: not UTF-8
// (its bytes that are no character stand as U+FFFD in the line) or with a control character
// (written out in the line, "<CR><LF>").
struct SheetCellFault {
    int column = 0;
    std::string value; // the whole text of the cell
    std::optional<platform::sheet::TextFault> unreadable = {};
};

// One worksheet row, each cell as text cut to its column's width, with what the cutting lost.
struct SheetLine {
    std::array<std::string, k_sheet_columns> cells{};
    std::vector<SheetCellFault> faults;
    std::size_t row = 0; // the worksheet's row, from 1

    std::string& operator[](std::size_t i) { return cells[i]; }
    const std::string& operator[](std::size_t i) const { return cells[i]; }
};

// The name of a column of the sheet work table ("NEV", "N01").
std::string sheet_column_name(int column);

// The rows of a worksheet as the import reads them.
std::vector<SheetLine> sheet_lines(const platform::sheet::Sheet& sheet);

// The employee rows that the take-over refuses because a cell it reads cannot be taken, each as
// "5. sor, NEV mező: " followed by the reader's words.
std::vector<std::string> unreadable_rows(const std::vector<SheetLine>& lines);

// The warnings of the title rows ("cégnév=... nem egyezik", "Tárgyidő=... nem egyezik"), each
// line ending in a line break; empty when both match.
std::string title_warnings(const std::vector<SheetLine>& lines, const std::string& firm_name,
                           const std::string& evho);

// munka1: the distinct two-character codes of the day cells (blank-padded), in code order.
std::vector<std::string> incoming_codes(const std::vector<SheetLine>& lines);

// The ten sheet codes that can be tied, with their descriptions.
struct SheetCode {
    const char* kod;
    const char* megn;
};
const std::vector<SheetCode>& known_sheet_codes();

// An error row of the take-over.
struct SheetErrorRow {
    std::string nev, terulet, szervezeti, adoazonosi, hibaok;
};

struct TakeOverResult {
    int counted = 0;
    std::vector<SheetErrorRow> errors;
};

// fovonal over the sheet's employee rows: each employee booked in one transaction. Throws
// setup::MonthLockedError before anything is booked when the month is closed. A row with a
// text that is not UTF-8 is an error row and books nothing; a cell cut to its column's width
// is booked as cut, and named in an error row.
TakeOverResult take_over_sheet(platform::store::Database& db, const ImportMonth& m,
                               const std::vector<SheetLine>& lines);

class AttendanceSheetImportForm : public ListForm {
public:
    static constexpr const char* k_form = "dorsum";

    explicit AttendanceSheetImportForm(const forms::AppContext& app);

    forms::Form layout() const override;
    forms::Value value(const std::string& box) const override;
    bool edit(const std::string& box, const forms::Value& v, platform::prompt::Ui& ui) override;
    forms::BoxState state(const std::string& box) const override;
    std::vector<forms::Choice> choices(const std::string& box) const override;
    int grid_rows(const std::string& grid) const override;
    forms::Value grid_value(const std::string& grid, int row,
                            const std::string& column) const override;
    int grid_current(const std::string& grid) const override;
    void grid_select(const std::string& grid, int row, platform::prompt::Ui& ui) override;
    void press(const std::string& button, platform::prompt::Ui& ui) override;

    // The steps behind the buttons.
    void read_workbook(platform::prompt::Ui& ui);
    void tie(int entry, platform::prompt::Ui& ui);
    void untie(platform::prompt::Ui& ui);
    void take_over(platform::prompt::Ui& ui);
    void print_errors(platform::prompt::Ui& ui);

    const std::vector<std::string>& list() const { return list_; }
    bool mapping_visible() const { return mapping_; }
    bool errors_visible() const { return errors_shown_; }
    std::string error_table() const;
    // The grid's current absence code row (0-based), -1 when the table is empty.
    void set_code_row(int row) { code_row_ = row; }

protected:
    bool start(platform::prompt::Ui& ui) override;

private:
    struct Code {
        std::int64_t recno;
        std::string kod, megn, dorkod;
    };
    void create_error_table();
    void load_codes();
    void fill_list();
    bool import_code_taken(const std::string& code) const;

    bool xlsx_ = true;
    bool mapping_ = false;
    bool errors_shown_ = false;
    std::vector<SheetLine> lines_;
    std::vector<std::string> incoming_; // the incoming-code table, in code order
    std::vector<std::string> list_;
    std::vector<Code> codes_;
    int code_row_ = -1;
    int list_row_ = -1;
};

} // namespace dax::timedata
