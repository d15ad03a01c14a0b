#pragma once
// The fringe-benefit marking on the pay-item page of the code-table form: the hooks the form
// runs when "Béren kivüli j." of a pay item changes, and after OK on that page or on leaving.
#include <functional>
#include <memory>
#include <string>

#include "platform/prompt/ui.h"
#include "platform/store/database.h"
#include "setup/code_tables_form.h"

namespace dax::setup {

using FringePicker = std::function<std::string(platform::prompt::Ui&)>;

// The box of row `row` of the form's pay items was ticked or cleared: runs the marking and
// stores the pay items' pending changes with their posting rules through `env`, as the form's
// OK would. A refused store is said with a message; the changes then stay pending.
void fringe_mark_row(CodeTablesForm& form, int row, platform::prompt::Ui& ui,
                     platform::store::Database& env, const FringePicker& pick);

// Every stored pay item marked in group 1, in code order, gets its parameter flags, written at
// once through `env`. Pending marks are not read: they are stored when they are made.
void fringe_propagate(platform::store::Database& env);

// Installs both hooks on the form; `env` is an environment of the form's data directory that
// stays open as long as the form.
void install_fringe_benefits(CodeTablesForm& form, std::shared_ptr<platform::store::Database> env,
                             FringePicker pick);

} // namespace dax::setup
