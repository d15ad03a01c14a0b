#pragma once
// The program's fringe-benefit marking on the code-table form: the line picker runs as a modal
// dialog, and the parameter flags are written through an environment of the form's own.
#include "forms/context.h"
#include "setup/code_tables_form.h"

namespace dax::setup::ui {

void install_fringe_benefits(CodeTablesForm& form, const forms::AppContext& app);

} // namespace dax::setup::ui
