#include "employees/ui/deductions_view.h"

#include "employees/deductions_form.h"
#include "employees/finders.h"
#include "employees/ui/finder_dialogs.h"
#include "forms/ui/form_view.h"

namespace dax::employees::ui {

std::unique_ptr<forms::FormModel> make_deductions_form(forms::AppContext& app) {
    auto form = std::make_unique<DeductionsForm>(app);
    form->set_finder(
        [](platform::store::Cursor& fotorzs, const std::string& cazon, platform::prompt::Ui& ui) {
            EmployeeFinder kerd(fotorzs, cazon);
            run_employee_finder(kerd, ui);
        });
    form->set_dialog_runner([](forms::FormModel& dialog, platform::prompt::Ui& ui) {
        forms::ui::run_dialog(dialog, ui);
    });
    return form;
}

} // namespace dax::employees::ui
