#pragma once
// The employee and postcode finders as modal dialogs of the program.
#include "employees/finders.h"
#include "forms/context.h"
#include "platform/prompt/ui.h"

class QWidget;

namespace dax::employees::ui {

// Runs the employee finder modally over its caller's employee table.
void run_employee_finder(EmployeeFinder& kerd, platform::prompt::Ui& ui);

// Makes every postcode box of the program open the postcode finder on the postcode table of
// the context's data directory. The context must outlive every form.
void install_postcode_finder(const forms::AppContext& app, platform::prompt::Ui& ui);

} // namespace dax::employees::ui
