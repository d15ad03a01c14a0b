#pragma once
// The group change of contract wages as the program opens it.
#include <memory>

#include "app/context.h"
#include "common/forms/form.h"

namespace dax::employees::ui {

std::unique_ptr<common::forms::FormModel> make_bervalt(app::AppContext& app);

} // namespace dax::employees::ui
