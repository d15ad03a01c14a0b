#pragma once
// The drop-down of the insurance-relation codes (`alkmin`) that the returns' code pages offer
// for an employment kind and for a person.
#include <string>
#include <vector>

#include "forms/form.h"
#include "platform/store/database.h"

namespace dax::returns {

// The codes of `table` in code order, each shown with its name ("21  Egyéni vállalkozó").
std::vector<forms::Choice> coded_choices(platform::store::Database& db, const std::string& table);

} // namespace dax::returns
