#pragma once
// A work table shown in the browse window: the clerk may change any cell before the table is
// copied out; the changed cells are stored in the work table when the window closes.
#include <string>

#include "platform/prompt/ui.h"
#include "platform/store/database.h"

namespace dax::forms {

// Shows every row of `table` in record order under `title` and stores the cells changed, all in
// one transaction. A changed cell that its field cannot hold (a text too long, a number or date
// that does not read) is named in a message and nothing is stored (false).
bool browse_work_table(platform::store::Database& db, const std::string& table,
                       const std::string& title, platform::prompt::Ui& ui);

} // namespace dax::forms
