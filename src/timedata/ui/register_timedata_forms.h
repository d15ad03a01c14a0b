#pragma once
// The time-data subsystem's forms in the program's form registry: the holiday forms and lists,
// the time data ahead of the run, and the tools that no menu opens.
#include "app/form_registry.h"

namespace dax::timedata::ui {

void register_timedata_forms(app::FormRegistry& registry);

} // namespace dax::timedata::ui
