#pragma once
// The dependants form as the program opens it, and the employee finder of the satellite forms
// of the master data.
#include <memory>
#include <string>

#include "forms/context.h"
#include "forms/form.h"
#include "platform/store/cursor.h"

namespace dax::employees::ui {

// `kerd` run modally over the form's employee table; true when an employee was chosen.
bool find_employee(platform::store::Cursor& fotorzs, const std::string& cazon,
                   platform::prompt::Ui& ui);

std::unique_ptr<forms::FormModel> make_dependants_form(forms::AppContext& app);

} // namespace dax::employees::ui
