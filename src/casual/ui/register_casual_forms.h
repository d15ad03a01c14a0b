#pragma once
// The casual workers' forms in the program's form registry: the register `efogt` with its
// picker, its period dialogs and the headcount dialog.
#include "app/form_registry.h"

namespace dax::casual::ui {

void register_casual_forms(app::FormRegistry& registry);

} // namespace dax::casual::ui
