#pragma once
// The pay items of an employee-month (`potlek`): by the 21-character key in item-code order, the
// rows of one code by start date.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/date.h"
#include "core/decimal.h"
#include "platform/store/cursor.h"
#include "platform/store/database.h"

namespace dax::timedata {

struct PayItemRow {
    std::int64_t recno = 0;
    std::string azon; // 21 characters
    int kod = 0;      // the item's number
    std::string megn;
    Decimal ft;
    Date mikor, tol, ig;
    Decimal nap, ora, egyseg, eho10, eho27, ehowk;
    std::string ejiaut;
};

// The item code as the key holds it: the number right-aligned in three characters.
std::string pay_item_code(int kod);

// The current row of a cursor on `potlek`.
PayItemRow pay_item_row(const platform::store::Cursor& p);

// The rows of one employee-month in the order of tag `azon`.
std::vector<PayItemRow> month_pay_items(platform::store::Database& db, std::string_view azon);

// The first row of item `kod` in the month (by start date); nullopt when there is none.
std::optional<PayItemRow> month_pay_item(platform::store::Database& db, std::string_view azon,
                                         int kod);

} // namespace dax::timedata
