#pragma once
// The field-code maps of the return import files: which of them the installation has supplied,
// loading a supplied one from data/, and the map repair `modimk`.
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

#include "platform/store/database.h"

namespace dax::schema {

// Every map, in the order the returns use them.
inline constexpr std::string_view k_field_code_maps[] = {"mksor", "mksora", "mksor58", "mksor22",
                                                         "omksor"};

struct RepairRow {
    std::string_view map;
    std::string_view kod;
    int sorsz;
};
// The rows the map repair adds to `mksor` and `mksora`, in the order it adds them.
std::span<const RepairRow> repair_rows();

// A map counts as supplied when it holds a row that the map repair does not add.
bool map_supplied(platform::store::Database& db, std::string_view map);

// At every start: a map not yet supplied is loaded from data/<map>.tsv when that file supplies
// it, all maps in one transaction. A row of the map whose code the file has gives way to the
// file's row; a supplied map is never touched. Returns the maps loaded.
std::vector<std::string> load_supplied_maps(platform::store::Database& db,
                                            const std::filesystem::path& delivered);

// `modimk`: adds each repair row whose code its map does not hold yet, under any key, in one
// transaction. Returns the rows added.
int modimk(platform::store::Database& db);

} // namespace dax::schema
