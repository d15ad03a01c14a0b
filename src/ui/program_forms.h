#pragma once
// Every form of the program in its form registry: the shell's own and each subsystem's.
#include "app/form_registry.h"

namespace dax::ui {

void register_program_forms(app::FormRegistry& registry);

} // namespace dax::ui
