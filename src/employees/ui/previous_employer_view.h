#pragma once
// The previous employer's data form as the program opens it.
#include <memory>

#include "forms/context.h"
#include "forms/form.h"

namespace dax::employees::ui {

std::unique_ptr<forms::FormModel> make_previous_employer_form(forms::AppContext& app);

} // namespace dax::employees::ui
