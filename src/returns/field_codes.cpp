/*
 * Loads a field-code table into memory for lookup by key, and holds the checks a return run makes
 * before it writes anything. `begin_return_run` first requires the maps and then clears the
 * folder.
 */
#include "returns/field_codes.h"

#include "core/text.h"
#include "platform/store/cursor.h"
#include "returns/import_file.h"
#include "schema/field_code_maps.h"

namespace dax::returns {

namespace store = platform::store;

// Tables differ in their columns, so the optional ones are read only if the definition has them;
// otherwise the member keeps its default. `sorsz` and `kod` must exist.
FieldCodeMap::FieldCodeMap(store::Database& db, const std::string& map) {
    const auto& def = db.def(map);
    auto cur = db.cursor(map);
    for (cur.go_top(); !cur.eof(); cur.skip()) {
        FieldCode f;
        f.code = cur.num("sorsz").to_int();
        if (def.field("megn")) f.megn = text::trim(cur.str("megn"));
        if (def.field("fej")) f.fej = cur.num("fej").to_int();
        if (def.field("tart")) f.tart = cur.num("tart").to_int();
        if (def.field("jel")) f.jel = text::trim(cur.str("jel"));
        // The first row of a key counts, as a search of the key index finds it.
        rows_.emplace(text::upper(text::trim(cur.str("kod"))), std::move(f));
    }
}

// The key is trimmed and upper-cased just as at loading, so " ab " finds "AB". The pointer leads
// into this map and is valid only while the map lives; an unknown key gives null.
const FieldCode* FieldCodeMap::find(std::string_view key) const {
    const auto it = rows_.find(text::upper(text::trim(key)));
    return it == rows_.end() ? nullptr : &it->second;
}

std::string missing_map_text(std::string_view map) {
    return "Hiányzik a(z) " + std::string(map) + " mezőkód-táblázat; a fájl nem készült el.";
}

// The first map not supplied stops the check, so the user gets one message at a time.
bool require_maps(store::Database& db, const std::vector<std::string>& maps,
                  platform::prompt::Ui& ui) {
    for (const auto& m : maps)
        if (!schema::map_supplied(db, m)) {
            ui.message("HIBA", missing_map_text(m));
            return false;
        }
    return true;
}

bool begin_return_run(store::Database& db, const std::vector<std::string>& maps,
                      const std::filesystem::path& folder, platform::prompt::Ui& ui,
                      std::string_view form) {
    // This must precede the clearing: with a map missing, the folder's earlier files stay
    // untouched.
    if (!require_maps(db, maps, ui)) return false;
    try {
        if (form.empty())
            clear_return_folder(folder);
        else
            clear_return_folder(folder, form, ui);
    } catch (const ImportFileError& e) {
        // Only an `ImportFileError` becomes a message and false; other exceptions reach the
        // caller.
        ui.message("HIBA", e.what());
        return false;
    }
    return true;
}

} // namespace dax::returns
