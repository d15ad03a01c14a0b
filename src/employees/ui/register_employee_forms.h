#pragma once
// The employee subsystem's forms in the program's form registry.
#include <functional>
#include <string>

#include "app/form_registry.h"
#include "forms/context.h"
#include "platform/prompt/ui.h"
#include "platform/store/database.h"

namespace dax::employees::ui {

// What follows the storing of a new employee on the master form (the holiday account, which a
// later subsystem keeps), given the stored key.
using NewEmployeeStep = std::function<void(const forms::AppContext&, platform::store::Database&,
                                           const std::string&, platform::prompt::Ui&)>;

// Also makes every postcode box of every form open the postcode finder.
void register_employee_forms(app::FormRegistry& registry, NewEmployeeStep after_new);

} // namespace dax::employees::ui
