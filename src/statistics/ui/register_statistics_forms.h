#pragma once
// The statistics' and authority reports' forms in the program's form registry.
#include "app/form_registry.h"

namespace dax::statistics::ui {

void register_statistics_forms(app::FormRegistry& registry);

} // namespace dax::statistics::ui
