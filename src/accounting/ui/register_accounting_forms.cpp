#include "accounting/ui/register_accounting_forms.h"

#include "accounting/bank_form.h"
#include "accounting/pension_fund_list.h"
#include "accounting/ui/table_viewer.h"
#include "accounting/voluntary_fund_export.h"
#include "app/ui/register_forms.h"
#include "forms/ui/report_output_dialog.h"

namespace dax::accounting::ui {

void register_accounting_forms(app::FormRegistry& registry) {
    using app::ui::working_form;
    using forms::AppContext;
    registry.add(BankForm::k_form, working_form([](AppContext& a) {
                     auto f = std::make_unique<BankForm>(a);
                     f->set_report_host(std::make_unique<forms::ui::QtLstHost>());
                     f->set_table_viewer(show_table);
                     return f;
                 }));
    registry.add(VoluntaryFundExportForm::k_form, working_form([](AppContext& a) {
                     auto f = std::make_unique<VoluntaryFundExportForm>(a);
                     f->set_report_host(std::make_unique<forms::ui::QtLstHost>());
                     return f;
                 }));
    registry.add(PensionFundListForm::k_form, working_form([](AppContext& a) {
                     auto f = std::make_unique<PensionFundListForm>(a);
                     f->set_report_host(std::make_unique<forms::ui::QtLstHost>());
                     return f;
                 }));
}

} // namespace dax::accounting::ui
