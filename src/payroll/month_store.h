#pragma once
// Storing the buffered records of employee-months: one transaction over every buffer, refused
// as a whole by the month lock when any pending row lies in a closed month.
#include <functional>
#include <vector>

#include "forms/row_buffer.h"
#include "platform/prompt/ui.h"

namespace dax::payroll {

// Stores the pending rows of `buffers` (rows keyed by a 21-character month key). A row of a
// closed month shows the lock message titled "TEVÉKENYSÉG LETILTVA" and nothing is stored; a
// write refused for another workstation's change is reported as the buffers report it. True
// when everything was stored. `also` runs inside the same transaction after the rows are
// written (the rows that follow from them, in other tables).
bool store_month(platform::store::Database& db, const std::vector<forms::RowBuffer*>& buffers,
                 platform::prompt::Ui& ui,
                 const std::function<void(platform::store::Database&)>& also = {});

} // namespace dax::payroll
