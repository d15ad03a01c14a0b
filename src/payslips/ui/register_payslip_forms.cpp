/*
 * Fills the form registry with one opener for each monthly list and analytics form, under the key
 * that the form class itself declares. A single template makes all the openers, so the forms
 * differ here only in their class and in whether they get the employee finder. The form classes
 * receive their Qt parts through setters, which keeps the dialogs and the report host out of their
 * constructors.
 */
#include "payslips/ui/register_payslip_forms.h"

#include "app/ui/register_forms.h"
#include "employees/ui/dependants_view.h"
#include "forms/ui/report_output_dialog.h"
#include "forms/ui/table_copy_dialog.h"
#include "payslips/contributions_list.h"
#include "payslips/deductions_list.h"
#include "payslips/employee_side_analytics.h"
#include "payslips/employer_charge_analytics.h"
#include "payslips/gross_net.h"
#include "payslips/hourly_cost.h"
#include "payslips/pay_item_list.h"
#include "payslips/payout_list.h"
#include "payslips/szocho_analytics.h"

namespace dax::payslips::ui {

namespace {

// The flag is captured by value because the opener is kept in the registry and used after this
// call has returned. The lambda makes a new form with its own report host on each call.
template <class F> app::Opener monthly_list(bool with_finder) {
    return app::ui::working_form([with_finder](forms::AppContext& a) {
        auto f = std::make_unique<F>(a);
        f->set_report_host(std::make_unique<forms::ui::QtLstHost>());
        f->set_copy_dialog(
            [](platform::store::Database& env, forms::TableCopyRequest request,
               platform::prompt::Ui&) { forms::ui::exbe(env, std::move(request), nullptr); });
        if (with_finder) f->set_finder(employees::ui::find_employee);
        return f;
    });
}

} // namespace

void register_payslip_forms(app::FormRegistry& registry) {
    registry.add(PayItemListForm::k_form, monthly_list<PayItemListForm>(true));
    registry.add(GrossNetForm::k_form, monthly_list<GrossNetForm>(true));
    registry.add(ContributionsForm::k_form, monthly_list<ContributionsForm>(false));
    registry.add(PayoutListForm::k_form, monthly_list<PayoutListForm>(false));
    registry.add(DeductionsListForm::k_form, monthly_list<DeductionsListForm>(true));
    registry.add(EmployerChargesForm::k_form, monthly_list<EmployerChargesForm>(false));
    registry.add(EmployerChargesByCodeForm::k_form, monthly_list<EmployerChargesByCodeForm>(false));
    registry.add(EmployeeSideForm::k_form, monthly_list<EmployeeSideForm>(false));
    registry.add(HourlyCostForm::k_form, monthly_list<HourlyCostForm>(false));
    registry.add(SzochoAnalyticsForm::k_form, monthly_list<SzochoAnalyticsForm>(false));
}

} // namespace dax::payslips::ui
