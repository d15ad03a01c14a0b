#include "payroll/ui/register_payroll_forms.h"

#include "app/ui/register_forms.h"
#include "employees/finders.h"
#include "employees/ui/finder_dialogs.h"
#include "forms/ui/form_view.h"
#include "forms/ui/report_output_dialog.h"
#include "forms/ui/table_copy_dialog.h"
#include "payroll/entry_form.h"
#include "platform/report/ui/painter.h"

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
}

} // namespace dax::payroll::ui
