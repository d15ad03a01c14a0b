#include "employees/ui/register_employee_forms.h"

#include "app/ui/register_forms.h"
#include "employees/deduction_priorities_form.h"
#include "employees/deductions_form.h"
#include "employees/dependants_form.h"
#include "employees/employee_form.h"
#include "employees/funds_form.h"
#include "employees/group_wage_change_form.h"
#include "employees/personal_sheet_form.h"
#include "employees/photo_form.h"
#include "employees/previous_employer_form.h"
#include "employees/registration_form.h"
#include "employees/ui/deductions_view.h"
#include "employees/ui/dependants_view.h"
#include "employees/ui/finder_dialogs.h"
#include "employees/ui/group_wage_change_view.h"
#include "employees/ui/personal_sheet_view.h"
#include "employees/ui/photo_view.h"
#include "employees/ui/previous_employer_view.h"
#include "employees/ui/registration_view.h"
#include "forms/ui/report_output_dialog.h"

namespace dax::employees::ui {

void register_employee_forms(app::FormRegistry& registry, NewEmployeeStep after_new) {
    using app::ui::working_form;
    using forms::AppContext;
    registry.before_open(
        [](app::OpenContext& oc) { install_postcode_finder(app::ui::app_of(oc), oc.ui); });
    registry.add(EmployeeForm::k_form, working_form([after_new](AppContext& a) {
                     auto f = std::make_unique<EmployeeForm>(a);
                     f->set_finder(run_employee_finder);
                     f->set_report_host(std::make_unique<forms::ui::QtLstHost>());
                     if (after_new) {
                         const forms::AppContext* app = &a;
                         f->set_after_new([app, after_new](platform::store::Database& env,
                                                           const std::string& key,
                                                           platform::prompt::Ui& ui) {
                             after_new(*app, env, key, ui);
                         });
                     }
                     return f;
                 }));
    registry.add(DeductionsForm::k_form, working_form(make_deductions_form));
    registry.add(FundsForm::k_form,
                 working_form([](AppContext& c) { return std::make_unique<FundsForm>(c); }));
    registry.add(DeductionPrioritiesForm::k_form, working_form([](AppContext& c) {
                     return std::make_unique<DeductionPrioritiesForm>(c);
                 }));
    registry.add(DependantsForm::k_form, working_form(make_dependants_form));
    registry.add(PreviousEmployerForm::k_form, working_form(make_previous_employer_form));
    registry.add(RegistrationForm::k_form, working_form(make_registration_form));
    registry.add(GroupWageChangeForm::k_form, working_form(make_group_wage_change_form));
    registry.add(PersonalSheetForm::k_form, working_form(make_personal_sheet_form));
    registry.add(PhotoForm::k_form, [](app::OpenContext& oc) {
        open_photo_form(app::ui::app_of(oc), oc.ui, oc.end_wait);
    });
}

} // namespace dax::employees::ui
