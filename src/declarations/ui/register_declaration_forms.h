#pragma once
// The employee declarations in the program's form registry: the nine of "Munkaügy" >
// "Nyilatkozatok" and the seven older ones reached by their names.
#include "app/form_registry.h"

namespace dax::declarations::ui {

void register_declaration_forms(app::FormRegistry& registry);

} // namespace dax::declarations::ui
