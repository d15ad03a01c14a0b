#pragma once
// The service subsystem's forms in the program's form registry: the special-tasks form, the
// whole-directory name split and the service staff's tools.
#include "app/form_registry.h"

namespace dax::service::ui {

// The registry must outlive every form it opens: the special-tasks form opens the tools by it.
void register_service_forms(app::FormRegistry& registry);

} // namespace dax::service::ui
