#pragma once
// What the yearly cards share in reading an employee's records: the rows of a table keyed by the
// employee (or his months) in its tag's order, the month of a month-keyed row, and the mother's
// name as the cards print it.
#include <string>
#include <string_view>

#include "platform/store/cursor.h"

namespace dax::cards {

// Calls `each` on every row of `c` (in its order) whose key begins with `azon` (15 characters).
template <class Each>
void each_of_employee(platform::store::Cursor& c, const std::string& azon, Each&& each) {
    for (bool ok = c.seek(azon); ok && !c.eof() && c.key().starts_with(azon); c.skip())
        each();
}

// The month (1 to 12) of the current row's month key (`azon` C(21)) in `year`; 0 for a row of
// another year.
int card_month(const platform::store::Cursor& c, std::string_view year);

// The year of a list ("2017"), 0 when it is not a number of four digits.
int card_year(std::string_view year);

// `anev` trimmed, a blank, `anev1` trimmed, a blank, `anev2` of a master row.
std::string mother_name(const platform::store::Cursor& fotorzs);

} // namespace dax::cards
