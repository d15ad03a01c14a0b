#pragma once
// The employee subsystem's forms in the program's form registry.
#include "app/form_registry.h"

namespace dax::employees::ui {

// Also makes every postcode box of every form open the postcode finder.
void register_employee_forms(app::FormRegistry& registry);

} // namespace dax::employees::ui
