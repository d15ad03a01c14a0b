#pragma once
// Looking up page-table fields in a field-code map, and the one stop of every return whose map
// the installation has not supplied.
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/prompt/ui.h"
#include "platform/store/database.h"

namespace dax::returns {

struct FieldCode {
    long code = 0;
    std::string megn; // the check-list label; blank: the field is not listed
    long fej = 0;     // mksor, mksor58: 1 for a field written without instance index
    long tart = 0;    // mksor22
    std::string jel;  // omksor: "C" for a header field
};

// A map read once for a run. A field is found by its exact key only: a key that merely begins
// with the field's would put the field under another field's code.
class FieldCodeMap {
public:
    FieldCodeMap() = default;
    FieldCodeMap(platform::store::Database& db, const std::string& map);
    // The row of the key (compared trimmed, in capitals); nullptr when the map lacks it.
    const FieldCode* find(std::string_view key) const;
    std::size_t size() const { return rows_.size(); }

private:
    std::unordered_map<std::string, FieldCode> rows_;
};

// The text of a return stopped for want of a map, titled "HIBA".
std::string missing_map_text(std::string_view map);
// True when every map is supplied; otherwise shows the text of the first one missing.
bool require_maps(platform::store::Database& db, const std::vector<std::string>& maps,
                  platform::prompt::Ui& ui);
// The start of every return run: its maps checked, then the return folder's ".imp" and ".txt"
// files removed, so that the folder holds only what this run writes. False (the user told, no
// file touched when a map is missing) when the run may not go on. With `form` given, the files
// of other returns go only when the clerk agrees (see clear_return_folder).
bool begin_return_run(platform::store::Database& db, const std::vector<std::string>& maps,
                      const std::filesystem::path& folder, platform::prompt::Ui& ui,
                      std::string_view form = {});

} // namespace dax::returns
