#include "returns/ui/register_returns_forms.h"

#include "app/ui/register_forms.h"
#include "employees/ui/dependants_view.h"
#include "forms/ui/form_view.h"
#include "forms/ui/report_output_dialog.h"
#include "forms/ui/table_copy_dialog.h"
#include "returns/company_taxes_form.h"
#include "returns/employer_page.h"
#include "returns/entrepreneurs_return_form.h"
#include "returns/field_code_repair_form.h"
#include "returns/form_filler_settings_form.h"
#include "returns/help_picture_form.h"
#include "returns/insured_persons_form.h"
#include "returns/monthly_return_form.h"
#include "returns/monthly_return_notice.h"
#include "returns/older_return_files.h"
#include "returns/rehabilitation_form.h"
#include "returns/simplified_workers_form.h"
#include "returns/small_business_tax_form.h"
#include "returns/ui/form_filler_desktop.h"
#include "returns/vocational_contribution_form.h"
#include "returns/yearly_assessment.h"

namespace dax::returns::ui {

void register_returns_forms(app::FormRegistry& registry) {
    using app::ui::working_form;
    registry.add(CompanyTaxesForm::k_form, working_form([](forms::AppContext& a) {
                     auto f = std::make_unique<CompanyTaxesForm>(a);
                     f->set_report_host(std::make_unique<forms::ui::QtLstHost>());
                     f->set_copy_dialog([](platform::store::Database& env,
                                           forms::TableCopyRequest request, platform::prompt::Ui&) {
                         forms::ui::exbe(env, std::move(request), nullptr);
                     });
                     return f;
                 }));
    registry.add(FormFillerSettingsForm::k_form, app::ui::modal_form([](forms::AppContext& a) {
                     return std::make_unique<FormFillerSettingsForm>(a);
                 }));
    registry.add(FieldCodeRepairForm::k_form, working_form([](forms::AppContext& a) {
                     return std::make_unique<FieldCodeRepairForm>(a);
                 }));
    registry.add(
        MonthlyReturnForm::k_form, working_form([](forms::AppContext& a) {
            auto f = std::make_unique<MonthlyReturnForm>(a);
            f->set_report_host(std::make_unique<forms::ui::QtLstHost>());
            f->set_copy_dialog(
                [](platform::store::Database& env, forms::TableCopyRequest request,
                   platform::prompt::Ui&) { forms::ui::exbe(env, std::move(request), nullptr); });
            f->set_rate_prompt(ask_euro_rate);
            f->set_employer_page(
                [&a](bool helyes, const std::string& casual_only, platform::prompt::Ui& ui) {
                    EmployerPageForm page(a, helyes, casual_only);
                    page.set_rate_prompt(ask_euro_rate);
                    forms::ui::run_dialog(page, ui);
                });
            f->set_help_picture([](platform::prompt::Ui& ui) {
                HelpPictureForm picture;
                forms::ui::run_dialog(picture, ui);
            });
            f->set_handover_setup([&a](FormFillerHandover& handover) { use_desktop(handover, a); });
            return f;
        }));
    registry.add(EntrepreneursReturnForm::k_form, working_form([](forms::AppContext& a) {
                     auto f = std::make_unique<EntrepreneursReturnForm>(a);
                     f->set_report_host(std::make_unique<forms::ui::QtLstHost>());
                     f->set_rate_prompt(ask_euro_rate);
                     f->set_handover_setup([&a](FormFillerHandover& h) { use_desktop(h, a); });
                     return f;
                 }));
    registry.add(MonthlyReturnNotice::k_form, app::ui::modal_form([](forms::AppContext& a) {
                     return std::make_unique<MonthlyReturnNotice>(a);
                 }));
    registry.add(SmallBusinessTaxForm::k_form, working_form([](forms::AppContext& a) {
                     auto f = std::make_unique<SmallBusinessTaxForm>(a);
                     f->set_report_host(std::make_unique<forms::ui::QtLstHost>());
                     f->set_handover_setup([&a](FormFillerHandover& h) { use_desktop(h, a); });
                     return f;
                 }));
    registry.add(VocationalContributionForm::k_form, working_form([](forms::AppContext& a) {
                     auto f = std::make_unique<VocationalContributionForm>(a);
                     f->set_report_host(std::make_unique<forms::ui::QtLstHost>());
                     return f;
                 }));
    registry.add(InsuredPersonsForm::k_form, working_form([](forms::AppContext& a) {
                     auto f = std::make_unique<InsuredPersonsForm>(a);
                     f->set_finder(employees::ui::find_employee);
                     f->set_report_host(std::make_unique<forms::ui::QtLstHost>());
                     f->set_handover_setup([&a](FormFillerHandover& h) { use_desktop(h, a); });
                     return f;
                 }));
    registry.add(SimplifiedWorkersForm::k_form, working_form([](forms::AppContext& a) {
                     auto f = std::make_unique<SimplifiedWorkersForm>(a);
                     f->set_report_host(std::make_unique<forms::ui::QtLstHost>());
                     f->set_handover_setup([&a](FormFillerHandover& h) { use_desktop(h, a); });
                     return f;
                 }));
    registry.add(RehabilitationForm::k_form, working_form([](forms::AppContext& a) {
                     auto f = std::make_unique<RehabilitationForm>(a);
                     f->set_report_host(std::make_unique<forms::ui::QtLstHost>());
                     return f;
                 }));
    for (const OlderReturn r : {OlderReturn::R0501, OlderReturn::R0502, OlderReturn::R0403})
        registry.add(OlderReturnTool::form_name(r), working_form([r](forms::AppContext& a) {
                         return std::make_unique<OlderReturnTool>(a, r);
                     }));
    registry.add(YearlyAssessmentTool::k_form, working_form([](forms::AppContext& a) {
                     auto f = std::make_unique<YearlyAssessmentTool>(a);
                     f->set_finder(employees::ui::find_employee);
                     return f;
                 }));
}

} // namespace dax::returns::ui
