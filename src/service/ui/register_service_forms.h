#pragma once
// The service subsystem's forms in the program's form registry: the service staff's tools.
#include "app/form_registry.h"

namespace dax::service::ui {

void register_service_forms(app::FormRegistry& registry);

} // namespace dax::service::ui
