#pragma once
// An employee numbered as the employee form numbers a new one under automatic numbering: the
// firm's counter gives the person number ("000001" for the first, blank-padded to twelve), so
// the tests calculate, list and post the keys a firm that numbers automatically has.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/text.h"
#include "employees/numbering.h"
#include "platform/store/cursor.h"
#include "platform/store/database.h"
#include "schema/widths.h"
#include "support/logged_in.h"

namespace dax::testing {

// The employee's key; `fields` fill the rest of the master row. The firm's row must exist; its
// counter is switched on (as for a firm without employees) when it is off.
inline std::string
add_numbered_employee(platform::store::Database& db, std::string_view cazon,
                      const std::vector<std::pair<std::string, platform::store::Value>>& fields) {
    platform::store::Cursor ceg = db.cursor("ceg");
    ceg.set_order("cazon");
    if (ceg.seek_exact(text::pad_right(cazon, schema::k_cazon_width)) &&
        ceg.num("azonmx").is_zero())
        ceg.replace("azonmx", Decimal(-1));
    const std::string azon = employees::give_number(db, cazon);
    std::vector<std::pair<std::string, platform::store::Value>> row = {{"azon", azon}};
    row.insert(row.end(), fields.begin(), fields.end());
    append_row(db, "fotorzs", row);
    return azon;
}

} // namespace dax::testing
