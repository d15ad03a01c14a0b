#pragma once
// The work-table record of the firm-level tax lists and their spreadsheet copies: the firm's
// name and address in every row, a sort key, and the amount with its tax breakdown.
#include <string>
#include <string_view>

#include "platform/store/cursor.h"
#include "platform/store/database.h"
#include "platform/store/table_def.h"

namespace dax::returns {

// The layout, tag `rmez` on the sort key.
platform::store::TableDef company_tax_sheet(std::string name);

// The firm's name, postcode, town, street, tax number and registration number, cut to the
// sheet's widths; blank when the firm has no record.
struct FirmHeader {
    std::string cegnev, irsz, varos, utca, adoig, torzs;
};
FirmHeader firm_header(platform::store::Database& env, std::string_view cazon);

// Appends a row of the sheet with the firm's fields filled; the caller fills the rest.
void append_sheet_row(platform::store::Cursor& sheet, const FirmHeader& firm);

} // namespace dax::returns
