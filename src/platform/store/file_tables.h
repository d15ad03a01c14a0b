#pragma once
// The tables a data directory's file holds, declared or not, and how a table that nothing
// declares leaves the file without being lost.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/store/database.h"

namespace dax::platform::store {

// Every table of the database file (the layout table of the store included, the engine's own
// tables left out), as the file spells the names.
std::vector<std::string> file_tables(Database& db);

// Writes a table with its rows and its layout entry into a new database file `target` (which
// must not exist), then drops it and its layout entry from `db`, in one transaction. Needs an
// environment with no edit begun. Throws StoreError; the table stays when anything fails.
void move_table_to_file(Database& db, std::string_view table, const std::filesystem::path& target);

} // namespace dax::platform::store
