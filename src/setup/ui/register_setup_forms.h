#pragma once
// The setup subsystem's forms in the program's form registry: firms, settings, code tables,
// pay-item parameters and the labour calendar.
#include "app/form_registry.h"

namespace dax::setup::ui {

void register_setup_forms(app::FormRegistry& registry);

} // namespace dax::setup::ui
