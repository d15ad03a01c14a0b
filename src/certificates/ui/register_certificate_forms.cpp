#include "certificates/ui/register_certificate_forms.h"

#include "app/ui/register_forms.h"
#include "certificates/leaver_certificates_form.h"
#include "certificates/leaving_form.h"
#include "certificates/settlement_declarations_form.h"
#include "certificates/yearly_tax_form.h"
#include "employees/ui/dependants_view.h"
#include "forms/ui/report_output_dialog.h"

namespace dax::certificates::ui {

namespace {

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
    registry.add(LeaverCertificatesForm::k_form, working_form(make_form<LeaverCertificatesForm>));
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
