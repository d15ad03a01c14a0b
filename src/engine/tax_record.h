#pragma once
// The payroll's own row of the month's tax record (`havi`): month key followed by a blank kind.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/store/cursor.h"
#include "platform/store/database.h"

namespace dax::engine {

// The record number of the own row of the 21-character month key, appending it (key only) when
// the month has none; rows brought from elsewhere ("I", "N", "+") are never taken for it.
std::int64_t own_tax_row(platform::store::Database& db, std::string_view azon);

// True for the numeric fields that a calculation keeps: `tbmertek` and those whose upper-cased
// names hold "ALAP", "FT", "VEGHO" or "KOVHO".
bool kept_on_recalculation(std::string_view field);

// The numeric fields of `havi` that a calculation sets to 0 (every one not kept).
std::vector<std::string> recalculated_fields(const platform::store::TableDef& havi);

// Sets every other numeric field of the cursor's current row to 0; other fields are untouched.
void clear_for_recalculation(platform::store::Cursor& havi);
void clear_for_recalculation(platform::store::Database& db, std::int64_t recno);

} // namespace dax::engine
