#pragma once
// Cells and rows of a worksheet as the readers give them and the spreadsheet writer takes them.
#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/date.h"
#include "core/decimal.h"

namespace dax::platform::sheet {

// An empty cell, a text, a number, a date or a logical value.
using Cell = std::variant<std::monostate, std::string, Decimal, Date, bool>;
using Row = std::vector<Cell>;

// A worksheet read from a file. rows[i][j] is the cell of row i + 1 and column j + 1 of the
// worksheet; a row is as long as its last non-empty cell, so a missing cell is an empty one.
struct Sheet {
    std::string name;
    std::vector<Row> rows;

    // The cell at (row, column), 0-based; an empty cell outside the rows read.
    const Cell& at(std::size_t row, std::size_t column) const;
};

// A file that cannot be read or written; what() is a Hungarian sentence fit to show the user.
class SheetError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Why a text read from a file cannot be taken as one.
struct TextFault {
    std::string what;  // for a message: "Hibás bájt (0x98) a(z) CP1250 kódlapú szövegben."
    std::string brief; // for a narrow column: "hibás bájt (0x98)", "vezérlőkarakter"
};

// A text of a file that holds bytes that are no UTF-8, or a control character (a line break or
// a tab in a name would end a line or a field of a file written from it later). A value is shown
// by its beginning, its control characters written out.
std::optional<TextFault> text_fault(std::string_view utf8);
// A control character in the text, as text_fault() words it.
TextFault control_fault(std::string_view utf8);

// The cell as text: a text as it is, a number in its shortest exact form, a date as yyyy.mm.dd,
// a logical as "T" or "F", an empty cell as "".
std::string cell_text(const Cell& cell);

// A number written in a file ("12", "-1.5", "1.25E-3") as a Decimal, rounded half away from zero
// to six decimals. Throws SheetError when it is not a number or does not fit.
Decimal parse_number(std::string_view text);

// Spreadsheet date serials of the 1900 date system (1 is 1900-01-01; the fictitious 1900-02-29
// is taken as 1900-02-28) and of the 1904 system (0 is 1904-01-01); a serial before the first
// day gives the empty date. The caller drops the time of day (the fraction) first.
Date date_from_serial(long serial, bool date1904 = false);

} // namespace dax::platform::sheet
