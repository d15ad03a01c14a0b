#include "cards/card_records.h"

#include "core/text.h"
#include "schema/widths.h"

namespace dax::cards {

int card_month(const platform::store::Cursor& c, std::string_view year) {
    const std::string key = c.str("azon");
    if (key.size() < schema::k_month_azon_width || key.compare(schema::k_azon_width, 4, year) != 0)
        return 0;
    return std::stoi(key.substr(schema::k_azon_width + 4, 2));
}

std::string mother_name(const platform::store::Cursor& f) {
    return text::trim(f.str("anev")) + " " + text::trim(f.str("anev1")) + " " + f.str("anev2");
}

} // namespace dax::cards
