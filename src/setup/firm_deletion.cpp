#include "setup/firm_deletion.h"

#include "core/text.h"
#include "platform/store/cursor.h"
#include "schema/widths.h"

namespace dax::setup {

namespace store = platform::store;

namespace {

std::string firm_code(std::string_view cazon) {
    return text::pad_right(cazon, schema::k_cazon_width);
}

bool is_char(const store::FieldDef* f, int min_width, int max_width) {
    return f && f->type == store::FieldType::Char && f->width >= min_width && f->width <= max_width;
}

} // namespace

std::vector<FirmKeyedTable> firm_keyed_tables(store::Database& db) {
    std::vector<FirmKeyedTable> out;
    for (const auto& def : db.catalogue().tables()) {
        if (!db.has_table(def.name)) continue;
        // The file's own layout: a table may hold columns that the catalogue gained later.
        const store::TableDef& t = db.def(def.name);
        FirmKeyedTable k{def.name,
                         is_char(t.field("cazon"), schema::k_cazon_width, schema::k_cazon_width),
                         is_char(t.field("azon"), schema::k_azon_width, 1000)};
        if (k.by_cazon || k.by_azon) out.push_back(std::move(k));
    }
    return out;
}

std::vector<std::string> firm_deletion_blockers(store::Database& db, std::string_view cazon) {
    std::vector<std::string> lines;
    for (const char* table : {"ber", "havi"}) {
        store::Cursor c = db.cursor(table);
        c.set_order("azon");
        if (!c.seek(firm_code(cazon))) continue;
        lines.push_back(text::right(c.str("azon"), schema::k_evho_width) +
                        " számfejtett adatai vannak.");
    }
    return lines;
}

long firm_employee_count(store::Database& db, std::string_view cazon) {
    return static_cast<long>(db.count("fotorzs", {"SUBSTR(azon,1,3)=?1", {firm_code(cazon)}}));
}

long delete_firm(store::Database& db, std::string_view cazon) {
    const std::string code = firm_code(cazon);
    store::Transaction tx(db);
    const long employees = firm_employee_count(db, cazon);
    for (const FirmKeyedTable& t : firm_keyed_tables(db)) {
        if (t.name == "hvez") continue;
        std::string where;
        if (t.by_cazon) where = "cazon=?1";
        if (t.by_azon) where += std::string(where.empty() ? "" : " OR ") + "SUBSTR(azon,1,3)=?1";
        db.mark_deleted(t.name, {where, {code}});
    }
    db.update("hvez", "cazon=?1, cegnev=?2",
              {"cazon=?3",
               {db.sql_value("hvez", "cazon", std::string()),
                db.sql_value("hvez", "cegnev", std::string()), code}});
    tx.commit();
    return employees;
}

} // namespace dax::setup
