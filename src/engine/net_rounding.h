#pragma once
// The net amount payable rounded to 5 forints (kerekit) and its banknote row (berszcim).
#include <string_view>

#include "core/decimal.h"
#include "platform/store/database.h"

namespace dax::engine {

struct Rounded {
    Decimal kifiz; // the rounded net
    Decimal kerek; // what was added: -2 .. +2
    friend bool operator==(const Rounded&, const Rounded&) = default;
};
// 1 and 2 round down to 0, 3 and 4 up to 5, 6 and 7 down to 5, 8 and 9 up to 10.
Rounded kerekit(Decimal kifiz);

// The banknote row of the employee-month: `ft` = the rounded net, split into the denominations.
void berszcim(platform::store::Database& db, std::string_view azon, Decimal kifiz);

} // namespace dax::engine
