#pragma once
// The deductions form as the program opens it: the employee finder and its dialogs run modally
// over the form.
#include <memory>

#include "forms/context.h"
#include "forms/form.h"

namespace dax::employees::ui {

std::unique_ptr<forms::FormModel> make_deductions_form(forms::AppContext& app);

} // namespace dax::employees::ui
