#pragma once
// Checking a return's field-code map against the tax authority's list of row numbers: the map
// rows whose row number the list lacks are shown marked with "!!", the map itself unchanged.
#include <filesystem>
#include <string>
#include <vector>

#include "platform/prompt/ui.h"
#include "platform/store/database.h"

namespace dax::service {

// The map the check and the map grid work on.
inline constexpr const char* k_field_code_map = "mksor";

// The row numbers of the authority's list: the second field of each comma-separated line (the
// first is its `x1`), read as UTF-8 when the file is well-formed UTF-8, else as code page 1250.
// Throws SheetError when the file cannot be read.
std::vector<std::string> read_row_numbers(const std::filesystem::path& file);

// The map rows in map order whose `sorsz` equals no number of the list (compared as numbers, so
// "0012" is 12), each field as the window shows it, `megn` with "!!" after it.
platform::prompt::BrowseTable unmatched_map_rows(platform::store::Database& db,
                                                 const std::vector<std::string>& numbers);

} // namespace dax::service
