#pragma once
// The previous employer's data form as the program opens it.
#include <memory>

#include "app/context.h"
#include "common/forms/form.h"

namespace dax::employees::ui {

std::unique_ptr<common::forms::FormModel> make_k2ev(app::AppContext& app);

} // namespace dax::employees::ui
