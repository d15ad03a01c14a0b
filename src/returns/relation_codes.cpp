/*
 * Fills a drop-down from a table of codes with names and reads or writes one person's code in
 * `fotorzs`, each function looking its rows up afresh in the database it is given.
 */
#include "returns/relation_codes.h"

#include "core/text.h"
#include "engine/record_values.h"
#include "platform/store/cursor.h"

namespace dax::returns {

std::vector<forms::Choice> coded_choices(platform::store::Database& db, const std::string& table) {
    std::vector<forms::Choice> out;
    platform::store::Cursor c = db.cursor(table);
    c.set_order("kod");
    for (c.go_top(); !c.eof(); c.skip())
        out.push_back({text::trim(c.str("kod")),
                       text::trim(c.str("kod")) + "  " + text::trim(c.str("megn"))});
    return out;
}

std::string person_relation_code(platform::store::Database& db, const std::string& azon) {
    return text::trim(engine::RecordValues::seek(db, "fotorzs", "azon", azon).str("alkmin"));
}

bool set_person_relation_code(platform::store::Database& db, const std::string& azon,
                              const std::string& code) {
    platform::store::Cursor f = db.cursor("fotorzs");
    f.set_order("azon");
    // The exact seek comes before the write, so an unknown `azon` changes no record.
    if (!f.seek_exact(azon)) return false;
    f.replace("alkmin", code);
    return true;
}

} // namespace dax::returns
