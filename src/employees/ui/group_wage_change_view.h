#pragma once
// The group change of contract wages as the program opens it.
#include <memory>

#include "forms/context.h"
#include "forms/form.h"

namespace dax::employees::ui {

std::unique_ptr<forms::FormModel> make_group_wage_change_form(forms::AppContext& app);

} // namespace dax::employees::ui
