#pragma once
// The registration form as the program opens it: its sheets go to the report output dialog.
#include <memory>

#include "forms/context.h"
#include "forms/form.h"

namespace dax::employees::ui {

std::unique_ptr<forms::FormModel> make_registration_form(forms::AppContext& app);

} // namespace dax::employees::ui
