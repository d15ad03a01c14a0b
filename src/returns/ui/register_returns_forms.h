#pragma once
// The returns subsystem's forms in the program's form registry: the company taxes of the
// monthly return, the form-filler settings and the map repair of the field codes.
#include "app/form_registry.h"

namespace dax::returns::ui {

void register_returns_forms(app::FormRegistry& registry);

} // namespace dax::returns::ui
