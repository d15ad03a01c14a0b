#pragma once
// The accounting subsystem's forms in the program's form registry: the other company taxes to
// transfer, the bank transfer and the pension-fund outputs.
#include "app/form_registry.h"

namespace dax::accounting::ui {

void register_accounting_forms(app::FormRegistry& registry);

} // namespace dax::accounting::ui
