#include "payroll/ui/register_payroll_forms.h"

#include "app/ui/register_forms.h"
#include "employees/finders.h"
#include "employees/ui/finder_dialogs.h"
#include "forms/ui/form_view.h"
#include "payroll/entry_dialogs.h"
#include "payroll/entry_form.h"

namespace dax::payroll::ui {

void register_payroll_forms(app::FormRegistry& registry) {
    using app::ui::working_form;
    registry.add(EntryForm::k_form, working_form([](forms::AppContext& a) {
                     auto f = std::make_unique<EntryForm>(a);
                     f->set_finder([](platform::store::Cursor& fotorzs, const std::string& cazon,
                                      platform::prompt::Ui& ui) {
                         employees::EmployeeFinder kerd(fotorzs, cazon);
                         employees::ui::run_employee_finder(kerd, ui);
                     });
                     f->set_dialog_runner([](forms::FormModel& dialog, platform::prompt::Ui& ui) {
                         forms::ui::run_dialog(dialog, ui);
                     });
                     return f;
                 }));
    // The EUR rates are also reached by their name on their own. The schedule view and the
    // severance months belong to an employee's month: the entry form opens them itself.
    registry.add(EuroRateDialog::k_form, app::ui::modal_form([](forms::AppContext& a) {
                     return open_entry_dialog(a, EuroRateDialog::k_form);
                 }));
}

} // namespace dax::payroll::ui
