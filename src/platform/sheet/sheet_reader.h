#pragma once
// Reading one worksheet of a spreadsheet file into rows of cells, for the imports.
#include <cstddef>
#include <filesystem>

#include "platform/sheet/cell.h"

namespace dax::platform::sheet {

// An .xlsx workbook. Texts (shared or inline) are UTF-8 texts; numbers are Decimals; a number
// in a cell formatted as a date, or a cell of date type, is a Date; logical cells are bools; a
// formula cell gives the value the file keeps for it. `index` counts worksheets from 0 in the
// order of the workbook. Throws SheetError when the file is not a workbook or has no such sheet.
Sheet read_xlsx(const std::filesystem::path& file, std::size_t index = 0);

// An .xls workbook (Excel 5 to 2003). Dates and date-times are Dates; times are texts.
Sheet read_xls(const std::filesystem::path& file, std::size_t index = 0);

// By the file's first bytes, whatever its name: a zip archive read_xlsx, a compound document
// read_xls; anything else throws SheetError.
Sheet read_sheet(const std::filesystem::path& file, std::size_t index = 0);

} // namespace dax::platform::sheet
