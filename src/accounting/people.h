#pragma once
// The names and addresses that the bank and pension fund outputs build alike.
#include <string>

#include "platform/store/cursor.h"

namespace dax::accounting {

// Title and family name written together, a blank, the first given name, a blank and the
// second given name (the first three trimmed), from a `fotorzs` row.
std::string employee_name(const platform::store::Cursor& fotorzs);

// The firm's street, the kind of public place and the house number of a `ceg` row, each
// trimmed, joined by one blank.
std::string firm_street(const platform::store::Cursor& ceg);

} // namespace dax::accounting
