/*
 * Enters five forms of the casual module in the program's form registry, each under the `k_form`
 * name its class declares. What is stored is a factory rather than a form: given an application
 * context, it constructs a new form, ties the user-interface hooks to it and hands it over. The
 * hooks, such as the employee finder and the report host, are set before the form is returned, so
 * they are in place before its receiver can use it.
 */
#include "casual/ui/register_casual_forms.h"

#include "app/ui/register_forms.h"
#include "casual/import_form.h"
#include "casual/income_certificate_form.h"
#include "casual/pay_sheet_form.h"
#include "casual/period_lists_form.h"
#include "casual/register_form.h"
#include "employees/ui/finder_dialogs.h"
#include "forms/ui/form_view.h"
#include "forms/ui/report_output_dialog.h"
#include "forms/ui/table_copy_dialog.h"

namespace dax::casual::ui {

// The factories capture nothing, so they stay valid in the registry after this call has returned.
void register_casual_forms(app::FormRegistry& registry) {
    using app::ui::working_form;
    registry.add(RegisterForm::k_form, working_form([](forms::AppContext& a) {
                     auto f = std::make_unique<RegisterForm>(a);
                     f->set_finder(employees::ui::run_employee_finder);
                     // The runner returns nothing to the form; the dialog model goes in by
                     // reference, so its state after `run_dialog` is what the form can read.
                     f->set_dialog_runner([](forms::FormModel& dialog, platform::prompt::Ui& ui) {
                         forms::ui::run_dialog(dialog, ui);
                     });
                     // A new host is made for each form instance and moved into it, so two open
                     // forms never share one.
                     f->set_report_host(std::make_unique<forms::ui::QtLstHost>());
                     return f;
                 }));
    registry.add(PeriodListsForm::k_form, working_form([](forms::AppContext& a) {
                     auto f = std::make_unique<PeriodListsForm>(a);
                     f->set_finder(employees::ui::run_employee_finder);
                     f->set_report_host(std::make_unique<forms::ui::QtLstHost>());
                     // The request arrives by value and is moved on into the dialog. The prompt
                     // interface stays unnamed because `exbe` is not given it.
                     f->set_copy_dialog([](platform::store::Database& env,
                                           forms::TableCopyRequest request, platform::prompt::Ui&) {
                         forms::ui::exbe(env, std::move(request), nullptr);
                     });
                     return f;
                 }));
    registry.add(PaySheetForm::k_form, working_form([](forms::AppContext& a) {
                     auto f = std::make_unique<PaySheetForm>(a);
                     f->set_report_host(std::make_unique<forms::ui::QtLstHost>());
                     return f;
                 }));
    registry.add(IncomeCertificateForm::k_form, working_form([](forms::AppContext& a) {
                     auto f = std::make_unique<IncomeCertificateForm>(a);
                     f->set_finder(employees::ui::run_employee_finder);
                     f->set_report_host(std::make_unique<forms::ui::QtLstHost>());
                     return f;
                 }));
    registry.add(ImportForm::k_form, working_form([](forms::AppContext& a) {
                     auto f = std::make_unique<ImportForm>(a);
                     f->set_report_host(std::make_unique<forms::ui::QtLstHost>());
                     return f;
                 }));
}

} // namespace dax::casual::ui
