#pragma once
// What every writer of a new employee-month takes from the employee's own records: the pay
// record's head (the key, the occupation of the last occupation-history row, the fields of the
// employee record and the month of the labour calendar), and the employee's latest row of a
// month-keyed table. The entry form's new-month step and the time-data imports share it.
#include <map>
#include <string>
#include <vector>

#include "core/decimal.h"
#include "platform/store/cursor.h"
#include "platform/store/database.h"

namespace dax::employees {

// The last row in key order (tag `azon`) whose key begins with `prefix`, made current; false
// when there is none.
bool latest_row(platform::store::Cursor& c, const std::string& prefix);

struct PayRecordHead {
    std::map<std::string, platform::store::Value> values; // azon and the copied fields
    // The labour-calendar month of the employee's schedule type (0 when it has no row).
    Decimal mnap, unnep, orak;
};

// The head of the pay record `key` (employee key + "yyyymm") of the employee on which `fotorzs`
// stands: `feor_fields` from the last `tfeor` row (left out when there is none), `master_fields`
// from the employee record, and the calendar month `month` (1 .. 12) of `fotorzs.tipus`.
PayRecordHead pay_record_head(platform::store::Database& db, const platform::store::Cursor& fotorzs,
                              const std::string& key, int month,
                              const std::vector<const char*>& feor_fields,
                              const std::vector<const char*>& master_fields);

} // namespace dax::employees
