#pragma once
// The family tax allowance list (`adokedv`): per employee who used the family allowance in the
// year, the yearly limit of the allowance base that the month settings give, the allowance used
// against the tax, the allowance taken from the contributions and that amount turned back into
// an allowance base, optionally one line per collection place, paying place or cost place.
#include <string>

#include "platform/store/database.h"
#include "platform/store/table_def.h"

namespace dax::cards {

// The groupings of the option group, in its order.
enum class AllowanceGrouping { None, CollectionPlace, PayingPlace, CostPlace };

// The work table `AKE` under `name` (tag `rmez` on rmez + neviaz).
platform::store::TableDef family_allowance_table(std::string name);

// Empties the work table `name` (made when missing) and fills it from the pay records of the
// firm `cazon`, in one transaction; `evho` is the working month. Returns the lines written.
int build_family_allowance_list(platform::store::Database& db, const std::string& name,
                                const std::string& cazon, const std::string& evho,
                                AllowanceGrouping grouping);

} // namespace dax::cards
