#pragma once
// The spreading of a deduction over its components (`levbont`), which the payroll calculation
// runs for every deduction of the month after it has set the amount deducted (`levhav`).
#include <string>
#include <string_view>
#include <vector>

#include "core/decimal.h"
#include "platform/store/cursor.h"
#include "platform/store/database.h"

namespace dax::employees {

// The mark of the remainder row: what the components leave of the deduction.
inline constexpr std::string_view k_fokov = "*FŐKÖV*";
inline constexpr int k_levbont_megn_width = 30;

// True when a component name marks the remainder row.
bool is_remainder(std::string_view megn);
// The remainder row's name: the code's name and " *FŐKÖV*". A long name is cut so that the mark
// always fits the 30-character field and the row stays recognisable.
std::string remainder_name(std::string_view code_name);

// One component as the walk reads it.
struct Component {
    Decimal terv; // planned amount
    Decimal szl;  // percentage; when positive it takes the place of `terv`
};

struct Spread {
    std::vector<Decimal> teny; // one per component, in order
    Decimal left;              // what the remainder row gets; 0: no remainder row
    int served = 0;            // components walked (the last one served took what was left)
};

// The walk over the components in serving order: each takes the amount still left times its
// percentage / 100 (to whole forints, halves away from zero) or its planned amount; the one whose
// share reaches what is left takes all of it and the walk stops.
Spread spread(Decimal amount, const std::vector<Component>& components);

// The deduction whose amount is spread.
struct Deduction {
    std::string azon; // employee key and year-month, 21 characters
    int levkod = 0;
    Decimal levhav;        // the amount deducted in the month
    std::string code_name; // levkod.megn of the deduction's code
    std::string levked, levcim, levhiv, levbank;
};

// Writes `teny` of the deduction's components and creates, updates or deletes its remainder row;
// a deduction without components is left alone. Writes through `db` (inside the caller's
// transaction when one is open).
void levbontw(platform::store::Database& db, const Deduction& d);
// The same for the current row of a `levonas` cursor, its code's name read from `levkod`.
void levbontw(platform::store::Database& db, const platform::store::Cursor& levonas);

} // namespace dax::employees
