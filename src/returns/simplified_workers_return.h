#pragma once
// The registration return 17T1042E of the casual workers in simplified employment: every work
// period lying wholly inside a date range becomes a row of the period table `W<ws>E22`, and each
// ticked row one sheet of the return file.
#include <functional>
#include <string>
#include <vector>

#include "core/date.h"
#include "platform/store/cursor.h"
#include "platform/store/database.h"
#include "platform/store/table_def.h"
#include "returns/field_codes.h"
#include "returns/import_file.h"
#include "returns/registration_check_list.h"

namespace dax::returns {

// In order of the name key and the period's start (tag `nevind`), the order of the sheets; the
// order of the fields is the order of each sheet's lines.
platform::store::TableDef period_table(std::string name);

// Adds a row (`wk22`) for every period of the firm's casual workers that starts on or after
// `from` and ends on or before `to`, in one transaction; `examined` is told each worker's name,
// `no_place` each period whose place of work stays blank ("<name> <tol>-<ig>: <why>": its paying
// place is missing or has no address). Rows already listed stay. Returns the rows added.
int collect_periods(platform::store::Database& db, const std::string& cazon, Date from, Date to,
                    platform::store::Cursor& periods,
                    const std::function<void(const std::string&)>& examined = {},
                    const std::function<void(const std::string&)>& no_place = {});

struct SimplifiedWorkersFile {
    ReturnLines lines;
    std::vector<CheckLine> checks;
};
// The lines of the ticked rows (`ex22`): the firm's two header lines, then each sheet's fields
// with its index. `from` decides the label of the seasonal hours in the check list.
SimplifiedWorkersFile simplified_workers_file(platform::store::Database& db,
                                              const std::string& cazon,
                                              platform::store::Cursor& periods,
                                              const FieldCodeMap& map, Date from);

} // namespace dax::returns
