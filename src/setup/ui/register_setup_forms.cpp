#include "setup/ui/register_setup_forms.h"

#include "app/ui/register_forms.h"
#include "forms/ui/form_view.h"
#include "setup/banknotes_form.h"
#include "setup/firm_choice_form.h"
#include "setup/firm_form.h"
#include "setup/tax_settings_form.h"

namespace dax::setup::ui {

void register_setup_forms(app::FormRegistry& registry) {
    using app::AppContext;
    registry.add("cegval", app::ui::working_form([](AppContext& app) {
                     return std::make_unique<FirmChoiceForm>(app);
                 }));
    registry.add("ckrb", app::ui::working_form([](AppContext& app) {
                     auto form = std::make_unique<FirmForm>(app);
                     form->set_finder([](FirmFinder& kerc, platform::prompt::Ui& ui) {
                         forms::ui::run_dialog(kerc, ui);
                     });
                     return form;
                 }));
    registry.add("krb2", app::ui::working_form([](AppContext& app) {
                     return std::make_unique<TaxSettingsForm>(app);
                 }));
    registry.add("cimkrb", app::ui::working_form([](AppContext& app) {
                     return std::make_unique<BanknotesForm>(app);
                 }));
}

} // namespace dax::setup::ui
