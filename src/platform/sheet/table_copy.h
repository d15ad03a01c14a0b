#pragma once
// Copies of a whole table into files: a worksheet, or fixed-width text (every field at its full
// width). Both take every visible row in the cursor's order, from the first.
#include <filesystem>
#include <optional>

#include "core/codepage.h"
#include "platform/store/cursor.h"

namespace dax::platform::sheet {

// The worksheet (named after the table) holds the field names in its first row and a row per
// table row below: texts without their trailing blanks, numbers, dates, logical values.
void copy_to_xlsx(store::Cursor& table, const std::filesystem::path& target);

// A line per row: texts at their width, numbers right-aligned in theirs with their decimals,
// dates as yyyymmdd (blank when empty), logical values as T or F; memo fields have no width
// and are left out. Lines end with CR LF.
void copy_to_sdf(store::Cursor& table, const std::filesystem::path& target,
                 std::optional<core::CodePage> codepage = core::CodePage::Cp1250);

} // namespace dax::platform::sheet
