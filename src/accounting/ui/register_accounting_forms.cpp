#include "accounting/ui/register_accounting_forms.h"

#include "accounting/other_taxes_form.h"
#include "app/ui/register_forms.h"
#include "forms/ui/report_output_dialog.h"
#include "forms/ui/table_copy_dialog.h"

namespace dax::accounting::ui {

void register_accounting_forms(app::FormRegistry& registry) {
    using app::ui::working_form;
    registry.add(OtherTaxesForm::k_form, working_form([](forms::AppContext& a) {
                     auto f = std::make_unique<OtherTaxesForm>(a);
                     f->set_report_host(std::make_unique<forms::ui::QtLstHost>());
                     f->set_copy_dialog([](platform::store::Database& env,
                                           forms::TableCopyRequest request, platform::prompt::Ui&) {
                         forms::ui::exbe(env, std::move(request), nullptr);
                     });
                     return f;
                 }));
}

} // namespace dax::accounting::ui
