#pragma once
// Thousand-forint carry rounding of the public-charge lists and returns: forint amounts by month
// become thousand forints so that the months always add up to the rounded running total. The
// lists combine the three steps as they need them: the monthly pass, the per-kind fix of the
// year figures, and the push-back of a year figure's difference from the last month backwards.
#include <span>
#include <vector>

#include "core/decimal.h"

namespace dax::core {

// The thousands of a forint amount: x / 1000 rounded to a whole number, halves away from zero
// (-1 500 gives -2).
Decimal thousands(Decimal forints);

// The monthly pass: month i gets the thousands of the running total of months 1..i less the
// figures already given to the months before it.
std::vector<Decimal> monthly_thousands(std::span<const Decimal> months);

// The per-kind fix of the year figures of one tax kind's rows, in row order: each row's year
// figure is the thousands of its own forint total, and the difference between the thousands of
// the kind's total and the sum of those figures goes to the kind's first row.
std::vector<Decimal> kind_year_thousands(std::span<const Decimal> row_totals);

// The push-back: the difference D between the year figure and the sum of the month figures is
// booked from the last month backwards, passing over months whose figure is 0. A month whose
// figure + D would fall below 0 is emptied (D grows by its figure) and the walk goes on;
// otherwise the month takes figure + D and the walk stops. What is left after the first month
// is dropped.
void push_back(std::span<Decimal> month_figures, Decimal year_figure);

} // namespace dax::core
