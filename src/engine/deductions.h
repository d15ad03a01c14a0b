#pragma once
// The month's deductions by priority: each deduction row's amount (a per cent of its deduction
// base above the protected amount, a fixed monthly amount, a minimum, the arrears), then the
// codes in ascending order, each within its group's limit of 33 %, 50 % or 100 % of the net pay.
// A new run of the month first undoes what the previous one added to the rows' totals.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/date.h"
#include "core/decimal.h"
#include "engine/calc_context.h"
#include "engine/messages.h"
#include "engine/record_values.h"
#include "platform/store/database.h"

namespace dax::engine {

// The deduction-limit rows: row n - 1 is the limit row of deduction code n.
std::vector<DeductionLimit> deduction_limits(platform::store::Database& db);

// Whether a deduction row takes part in the run of the working date `today`: booked no later
// than the working month, and not a mid-month row of today.
bool takes_part(Date levdat, Date hokozi, Date today);

// The deduction step (levonas) of the employee-month `azon21`: writes `levhav`, `havhatr`,
// `leverv`, `levhatr` and `levjel` of the rows that take part, fills `c.w3` and `c.w2`'s member
// slots, and adds the month's deductions to `c.sumlev`. Reads the bases `alap1` .. `alap9`,
// `netto99` and the protected amount (`kkonst.k25`, `lalapcs`).
void levonas(platform::store::Database& db, CalcContext& c, std::string_view azon21,
             const RecordValues& kkonst, Date today, Messages& m);

// The pay record's deduction slots: the first twelve rows of the month that take part, in code
// order, as (deduction number, amount of the month); every such row with components is spread
// over them (levbontw).
std::vector<std::pair<int, Decimal>> deduction_slots(platform::store::Database& db,
                                                     std::string_view azon21, Date today);

} // namespace dax::engine
