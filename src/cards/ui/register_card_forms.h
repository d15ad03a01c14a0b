#pragma once
// The yearly cards' and staff lists' forms in the program's form registry.
#include "app/form_registry.h"

namespace dax::cards::ui {

void register_card_forms(app::FormRegistry& registry);

} // namespace dax::cards::ui
