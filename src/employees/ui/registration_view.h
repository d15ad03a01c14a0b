#pragma once
// The registration form as the program opens it: its sheets go to the report output dialog.
#include <memory>

#include "app/context.h"
#include "common/forms/form.h"

namespace dax::employees::ui {

std::unique_ptr<common::forms::FormModel> make_nytv(app::AppContext& app);

} // namespace dax::employees::ui
