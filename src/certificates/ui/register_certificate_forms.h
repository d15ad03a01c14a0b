#pragma once
// The certificates subsystem's forms in the program's form registry: leaving an employee and the
// leaver's certificates.
#include "app/form_registry.h"

namespace dax::certificates::ui {

void register_certificate_forms(app::FormRegistry& registry);

} // namespace dax::certificates::ui
