/*
 * Decodes the month, the list year and the mother's name that the yearly cards share, without
 * moving any cursor.
 */
#include "cards/card_records.h"

#include "core/text.h"
#include "schema/widths.h"

namespace dax::cards {

int card_month(const platform::store::Cursor& c, std::string_view year) {
    const std::string key = c.str("azon");
    // The length test comes first, so the parts cut out below exist. For "2017", a key ending in
    // "201703" gives 3.
    if (key.size() < schema::k_month_azon_width || key.compare(schema::k_azon_width, 4, year) != 0)
        return 0;
    return std::stoi(key.substr(schema::k_azon_width + 4, 2));
}

int card_year(std::string_view year) {
    if (year.size() != 4) return 0;
    int y = 0;
    for (char c : year) {
        if (c < '0' || c > '9') return 0;
        y = y * 10 + (c - '0');
    }
    return y;
}

std::string mother_name(const platform::store::Cursor& f) {
    return text::trim(f.str("anev")) + " " + text::trim(f.str("anev1")) + " " + f.str("anev2");
}

} // namespace dax::cards
