#pragma once
// The time-data subsystem's forms in the program's form registry.
#include "app/form_registry.h"

namespace dax::timedata::ui {

void register_timedata_forms(app::FormRegistry& registry);

} // namespace dax::timedata::ui
