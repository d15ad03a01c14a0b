#pragma once
// The deductions form as the program opens it: the employee finder and its dialogs run modally
// over the form.
#include <memory>

#include "app/context.h"
#include "common/forms/form.h"

namespace dax::employees::ui {

std::unique_ptr<common::forms::FormModel> make_levkr(app::AppContext& app);

} // namespace dax::employees::ui
