/*
 * Registers the certificate forms by their names, each with a function that builds the form on
 * demand, wrapped by working_form. Forms that need both the employee finder and a report host go
 * through make_form. The others have a lambda of their own that attaches just what they use, so a
 * form's entry here shows which outside services it gets.
 */
#include "certificates/ui/register_certificate_forms.h"

#include "app/ui/register_forms.h"
#include "certificates/certificate_tools.h"
#include "certificates/church_certificate.h"
#include "certificates/earnings_statement_form.h"
#include "certificates/entrants_leavers_form.h"
#include "certificates/health_income_form.h"
#include "certificates/leaver_certificates_form.h"
#include "certificates/leaving_form.h"
#include "certificates/pay_rise_notice_form.h"
#include "certificates/settlement_declarations_form.h"
#include "certificates/tax_return_certificate.h"
#include "certificates/year_end_certificates_form.h"
#include "certificates/yearly_tax_form.h"
#include "employees/ui/dependants_view.h"
#include "forms/ui/form_view.h"
#include "forms/ui/report_output_dialog.h"

namespace dax::certificates::ui {

namespace {

// Builds a form F with the employee finder and a report host of its own attached, and returns it
// as the base type the registry entries work with. F must be constructible from the context and
// offer both setters; a form that lacks one needs its own lambda below.
template <class F> std::unique_ptr<forms::FormModel> make_form(forms::AppContext& app) {
    auto form = std::make_unique<F>(app);
    form->set_finder(employees::ui::find_employee);
    form->set_report_host(std::make_unique<forms::ui::QtLstHost>());
    return form;
}

} // namespace

void register_certificate_forms(app::FormRegistry& registry) {
    using app::ui::working_form;
    registry.add(LeavingForm::k_form, working_form(make_form<LeavingForm>));
    registry.add(LeaverCertificatesForm::k_form,
                 working_form([](forms::AppContext& app) -> std::unique_ptr<forms::FormModel> {
                     auto form = make_form<LeaverCertificatesForm>(app);
                     // make_form hands back the base type, so the cast is needed to reach
                     // set_dialog_runner. It is valid because the object was created as a
                     // LeaverCertificatesForm on the line above. The runner lets the form open
                     // further dialogs without depending on the view code itself.
                     static_cast<LeaverCertificatesForm&>(*form).set_dialog_runner(
                         [](forms::FormModel& dialog, platform::prompt::Ui& ui) {
                             forms::ui::run_dialog(dialog, ui);
                         });
                     return form;
                 }));
    registry.add(HealthIncomeForm::k_form, working_form(make_form<HealthIncomeForm>));
    // The year-end certificates over a range of employees.
    registry.add(TaxReturnCertificateForm::k_form,
                 working_form(make_form<TaxReturnCertificateForm>));
    registry.add(YearEndCertificatesForm::k_form, working_form(make_form<YearEndCertificatesForm>));
    registry.add(EkhoCertificateForm::k_form, working_form(make_form<EkhoCertificateForm>));
    registry.add(ChurchCertificateForm::k_form, working_form(make_form<ChurchCertificateForm>));
    // The entrants and leavers list, the earnings statement and the pay-rise notice.
    registry.add(EntrantsLeaversForm::k_form, working_form([](forms::AppContext& app) {
                     auto form = std::make_unique<EntrantsLeaversForm>(app);
                     form->set_report_host(std::make_unique<forms::ui::QtLstHost>());
                     return std::unique_ptr<forms::FormModel>(std::move(form));
                 }));
    registry.add(EarningsStatementForm::k_form, working_form(make_form<EarningsStatementForm>));
    registry.add(PayRiseNoticeForm::k_form, working_form(make_form<PayRiseNoticeForm>));
    // The tools no menu opens, reached by their names.
    registry.add(ReferencePeriodForm::k_form, working_form([](forms::AppContext& app) {
                     return std::make_unique<ReferencePeriodForm>(app);
                 }));
    registry.add(SickPaySheetForm::k_form, working_form([](forms::AppContext& app) {
                     return std::make_unique<SickPaySheetForm>(app);
                 }));
    // Gets the finder but no report host, as does the settlement declarations form below.
    registry.add(YearlyTaxForm::k_form, working_form([](forms::AppContext& app) {
                     auto form = std::make_unique<YearlyTaxForm>(app);
                     form->set_finder(employees::ui::find_employee);
                     return std::unique_ptr<forms::FormModel>(std::move(form));
                 }));
    registry.add(SettlementDeclarationsForm::k_form, working_form([](forms::AppContext& app) {
                     auto form = std::make_unique<SettlementDeclarationsForm>(app);
                     form->set_finder(employees::ui::find_employee);
                     return std::unique_ptr<forms::FormModel>(std::move(form));
                 }));
}

} // namespace dax::certificates::ui
