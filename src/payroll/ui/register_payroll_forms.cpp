#include "payroll/ui/register_payroll_forms.h"

#include "app/ui/register_forms.h"
#include "employees/finders.h"
#include "employees/ui/finder_dialogs.h"
#include "forms/ui/form_view.h"
#include "forms/ui/report_output_dialog.h"
#include "forms/ui/table_copy_dialog.h"
#include "payroll/auto_calculation.h"
#include "payroll/duplicate_check.h"
#include "payroll/entry_dialogs.h"
#include "payroll/entry_form.h"
#include "payroll/external_results.h"
#include "payroll/monthly_closing.h"
#include "platform/report/ui/painter.h"
#include "schema/install_settings.h"

namespace dax::payroll::ui {

namespace {

void find_employee(platform::store::Cursor& fotorzs, const std::string& cazon,
                   platform::prompt::Ui& ui) {
    employees::EmployeeFinder kerd(fotorzs, cazon);
    employees::ui::run_employee_finder(kerd, ui);
}

} // namespace

void register_payroll_forms(app::FormRegistry& registry) {
    using app::ui::working_form;
    registry.add(EntryForm::k_form, working_form([](forms::AppContext& a) {
                     auto f = std::make_unique<EntryForm>(a);
                     f->set_finder(find_employee);
                     f->set_dialog_runner([](forms::FormModel& dialog, platform::prompt::Ui& ui) {
                         forms::ui::run_dialog(dialog, ui);
                     });
                     HandoverSetup handover;
                     handover.host = std::make_shared<forms::ui::QtLstHost>();
                     handover.write_pdf = [](const platform::report::Document& doc,
                                             const std::filesystem::path& file) {
                         platform::report::ui::write_pdf(doc, file);
                     };
                     handover.copy = [](platform::store::Database& env,
                                        forms::TableCopyRequest request, platform::prompt::Ui&) {
                         forms::ui::exbe(env, std::move(request), nullptr);
                     };
                     f->set_handover(std::move(handover));
                     return f;
                 }));
    registry.add(AutoCalculation::k_form, working_form([](forms::AppContext& a) {
                     auto f = std::make_unique<AutoCalculation>(
                         a, schema::InstallSettings::installed().get(k_aut_service_code_setting));
                     f->set_dialog_runner([](forms::FormModel& dialog, platform::prompt::Ui& ui) {
                         forms::ui::run_dialog(dialog, ui);
                     });
                     return f;
                 }));
    registry.add(MonthlyClosing::k_form, working_form([](forms::AppContext& a) {
                     auto f = std::make_unique<MonthlyClosing>(a);
                     f->set_report_host(std::make_unique<forms::ui::QtLstHost>());
                     return f;
                 }));
    registry.add(ExternalResults::k_form, working_form([](forms::AppContext& a) {
                     auto f = std::make_unique<ExternalResults>(a);
                     f->set_finder(find_employee);
                     return f;
                 }));
    registry.add(DuplicateCheck::k_form, working_form([](forms::AppContext& a) {
                     auto f = std::make_unique<DuplicateCheck>(a);
                     f->set_report_host(std::make_unique<forms::ui::QtLstHost>());
                     return f;
                 }));
    // The EUR rates are also reached by their name on their own. The schedule view and the
    // severance months belong to an employee's month: the entry form opens them itself.
    registry.add(EuroRateDialog::k_form, app::ui::modal_form([](forms::AppContext& a) {
                     return open_entry_dialog(a, EuroRateDialog::k_form);
                 }));
}

} // namespace dax::payroll::ui
