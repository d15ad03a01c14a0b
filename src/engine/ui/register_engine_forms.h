#pragma once
// The calculation's own forms: the deduction repair.
#include "app/form_registry.h"

namespace dax::engine::ui {

void register_engine_forms(app::FormRegistry& registry);

} // namespace dax::engine::ui
