#pragma once
// What the installation delivers (code tables, parameters, calendar, constants): UTF-8
// tab-separated files data/<table>.tsv with '#' comment lines and a header row of field names.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/store/database.h"

namespace dax::schema {

// The folder of the delivered files: data/ beside the program's build or install folder.
std::filesystem::path delivered_dir();

// One data row of a delivered file: the fields of its header with their values.
using DeliveredRow = std::vector<std::pair<std::string, platform::store::Value>>;

// The data rows of a delivered file of table `def`, in file order; none when there is no file.
// Throws StoreError naming the file and line on a bad value.
std::vector<DeliveredRow> read_delivered(const platform::store::TableDef& def,
                                         const std::filesystem::path& file);

// Loads data/<table>.tsv into each named table that has such a file, in one transaction.
// Rows are appended in file order, so a record-number table gets record n from data row n.
// Throws StoreError naming the file and line on a bad value.
void load_delivered(platform::store::Database& db, const std::vector<std::string>& tables,
                    const std::filesystem::path& dir);

// The trimmed text of a field of a row, for telling rows apart.
using FieldText = std::function<std::string(std::string_view field)>;
// What makes two rows of a delivered list the same entry.
using RowKey = std::function<std::string(const FieldText&)>;

// Appends to the table, in file order, each row of data/<table>.tsv whose key no visible row of
// the table has: the rows already there, delivered or the clerk's, stay as they are. Runs in one
// transaction (the caller's, when it holds one). Returns how many rows were added.
long add_missing_delivered(platform::store::Database& db, const std::string& table,
                           const RowKey& key, const std::filesystem::path& dir);

} // namespace dax::schema
