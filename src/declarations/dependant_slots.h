#pragma once
// The dependants on the family-allowance declaration: five slots on the employee's row of `CNY`
// and, for an employee with more than three, the overflow sheet `CAP` with the fourth and later
// dependants and three spare rows.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "declarations/declaration_rows.h"
#include "platform/store/cursor.h"
#include "platform/store/database.h"
#include "platform/store/table_def.h"

namespace dax::declarations {

using Row = std::map<std::string, platform::store::Value>;

// The overflow sheet `CAP`, indexed on `rmez`.
platform::store::TableDef overflow_table(std::string name);

// Family name and the given names of a dependant row, one blank between.
std::string dependant_name(const platform::store::Cursor& eltart);
// Birth place, date, the mother's title (only when given), her names, and the address parts,
// each followed by one blank, a blank part leaving its blank.
std::string birth_and_address(const platform::store::Cursor& eltart);

struct Dependant {
    std::string name, adosz, text;
};
// The employee's dependants (`eltart` rows of the key, in entry order, of any kind).
std::vector<Dependant> dependants_of(platform::store::Cursor& eltart, const std::string& azon);

// Fills the slot fields of a `CNY` row: dependants 1 to 5, `xx` "X" above three, dots over
// every blank slot field when there are at most three.
void fill_slots(Row& cny, const std::vector<Dependant>& deps);
// The `CAP` rows of an employee of more than three dependants: dependants 4 on, then three
// dotted rows, each with the firm and employee fields of `head`.
std::vector<Row> overflow_rows(const Row& head, const std::vector<Dependant>& deps);

// The run of the family-allowance declaration over `recnos`: one `cny` row per employee with
// his dependants' slots, and the overflow rows into `cap`, in one transaction. Returns the `cny`
// rows written.
int write_family_allowance(platform::store::Database& db, const std::string& cny,
                           const std::string& cap, const std::string& cazon,
                           const std::vector<std::int64_t>& recnos, const RunProgress& progress);

} // namespace dax::declarations
