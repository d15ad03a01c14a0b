#pragma once
// The monthly payroll subsystem's forms in the program's form registry.
#include "app/form_registry.h"

namespace dax::payroll::ui {

void register_payroll_forms(app::FormRegistry& registry);

} // namespace dax::payroll::ui
