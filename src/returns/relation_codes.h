#pragma once
// The drop-down of the insurance-relation codes (`alkmin`) that the returns' code pages offer
// for an employment kind and for a person.
#include <string>
#include <string_view>
#include <vector>

#include "forms/form.h"
#include "platform/store/database.h"

namespace dax::returns {

// The codes of `table` in code order, each shown with its name ("21  Egyéni vállalkozó").
std::vector<forms::Choice> coded_choices(platform::store::Database& db, const std::string& table);

// The person record's own relation code `fotorzs.alkmin`, trimmed ("" without the record).
std::string person_relation_code(platform::store::Database& db, const std::string& azon);
// Writes it straight into the record; false when there is no record `azon`.
bool set_person_relation_code(platform::store::Database& db, const std::string& azon,
                              const std::string& code);

} // namespace dax::returns
