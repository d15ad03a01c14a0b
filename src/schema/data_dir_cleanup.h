#pragma once
// The catalogue of what belongs in a data directory and the clean-up `dbft10` that moves every
// stray table, index file and memo file to the desktop's trash.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/store/database.h"

namespace dax::schema {

// The kinds of dBase files the clean-up looks at, by extension (in any letter case).
enum class DataFileKind { Table, Index, Memo };

// True when a file of this kind and name (without its extension) belongs in the data directory:
// the kind's list, the declared tables and the store's own layout table, compared without regard
// to case.
bool catalogued_file(DataFileKind kind, std::string_view name);
// True when a table of the database file belongs there: declared, or named by the table list.
bool catalogued_table(std::string_view name);

// `dbft10`: moves to the trash every ".dbf", ".cdx" and ".fpt" file of `data_dir` that its list
// lacks, then every table of `db` that neither the declarations nor the table list name (each
// first written into its own database file "<table>.db" in the data directory, which goes to
// the trash). Other files and subfolders are left alone. "ktorol.txt" in the data directory is
// written anew, each name moved on a line ended by CR LF. `db` must be opened exclusively, with
// no edit begun. Returns the names moved. Throws (TrashError, StoreError) when something cannot
// be moved; what moved before stays listed.
std::vector<std::string> dbft10(platform::store::Database& db,
                                const std::filesystem::path& data_dir);

} // namespace dax::schema
