/*
 * Finds or creates the payroll's own havi row and zeroes its calculated figures before a new
 * calculation. Which fields are cleared follows from the table definition and the names, so a new
 * numeric column is cleared unless its name matches a kept pattern.
 */
#include "engine/tax_record.h"

#include "core/text.h"
#include "engine/record_values.h"
#include "schema/widths.h"

namespace dax::engine {

namespace store = platform::store;

std::int64_t own_tax_row(store::Database& db, std::string_view azon) {
    store::Cursor h = db.cursor("havi");
    h.set_order("azon");
    const std::string key = text::pad_right(azon, schema::k_month_azon_width);
    // The exact seek ignores trailing blanks, so only the row of a blank kind matches.
    if (h.seek_exact(key + " ")) return h.recno();
    // A repeated call finds the row appended here, so a month does not gain a second one.
    h.append_blank();
    h.replace("azon", key);
    return h.recno();
}

bool kept_on_recalculation(std::string_view field) {
    const std::string up = text::upper(field);
    // This name must match in full, while the parts below may stand anywhere in the name.
    if (up == "TBMERTEK") return true;
    for (const char* part : {"ALAP", "FT", "VEGHO", "KOVHO"})
        if (up.find(part) != std::string::npos) return true;
    return false;
}

std::vector<std::string> recalculated_fields(const store::TableDef& havi) {
    std::vector<std::string> out;
    for (const store::FieldDef& f : havi.fields)
        if (f.type == store::FieldType::Numeric && !kept_on_recalculation(f.name))
            out.push_back(f.name);
    return out;
}

void clear_for_recalculation(store::Database& db, std::int64_t recno) {
    std::vector<std::pair<std::string, store::Value>> zeros;
    for (const std::string& f : recalculated_fields(db.def("havi")))
        zeros.emplace_back(f, Decimal());
    // Writing by record number needs no cursor standing on the row.
    write_fields(db, "havi", recno, zeros);
}

void clear_for_recalculation(store::Cursor& havi) {
    clear_for_recalculation(havi.database(), havi.recno());
}

} // namespace dax::engine
