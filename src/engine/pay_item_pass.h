#pragma once
// The pass over the month's pay-item slots: each item's formula, its shares of the deduction
// bases, its category sums and the accumulator rows of the contribution bases (potfg); the
// contribution base of one accumulator row (bersztbal); the full-month rule of monthly wages
// (berszzu).
#include "engine/calc_context.h"
#include "engine/time_wage.h"
#include "platform/expr/scope.h"
#include "setup/pay_item_parameters.h"

namespace dax::engine {

// Mode 0: every sum named after a parameter field from position 13 on becomes 0.
void potfg_clear(CalcContext& c, const platform::store::TableDef& matrix);

// Mode 1 for slot `slot` with its parameters: the formula's value (over `scope`) becomes the
// slot's amount, which then feeds the deduction bases, the category sums and the accumulator.
// Throws platform::expr::ExprError when the formula fails.
void potfg_item(CalcContext& c, int slot, const setup::MatrixParams& params,
                const platform::expr::Scope& scope);

// The contribution base of accumulator row 1 .. 8, whole forints. `nyktg` is the declared cost
// share of the month settings, `k24` the counted share of foreign-service pay.
Decimal bersztbal(const CalcContext& c, int row, Decimal nyktg, Decimal k24);

// A full month of a monthly wage adds up to the contract wage.
void berszzu(const TimeWageInputs& in, CalcContext& c);

} // namespace dax::engine
