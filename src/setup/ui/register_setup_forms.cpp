/*
 * Ties the key of each setup form to a factory that builds it from the context it is given, so no
 * form exists until its factory is called. Most factories just construct the form; the firm form
 * also gets its finder dialog, and the code-table form brings a factory of its own.
 */
#include "setup/ui/register_setup_forms.h"

#include "app/ui/register_forms.h"
#include "forms/ui/form_view.h"
#include "setup/banknotes_form.h"
#include "setup/calendar_form.h"
#include "setup/code_tables_form.h"
#include "setup/firm_choice_form.h"
#include "setup/firm_form.h"
#include "setup/pay_item_parameters_form.h"
#include "setup/tax_settings_form.h"
#include "setup/ui/code_tables_open.h"

namespace dax::setup::ui {

void register_setup_forms(app::FormRegistry& registry) {
    using app::ui::working_form;
    using forms::AppContext;
    registry.add(FirmChoiceForm::k_form, working_form([](AppContext& app) {
                     return std::make_unique<FirmChoiceForm>(app);
                 }));
    registry.add(FirmForm::k_form, working_form([](AppContext& app) {
                     auto form = std::make_unique<FirmForm>(app);
                     // The finder belongs to the caller and comes by reference, so what the dialog
                     // leaves in it can be read there after this returns.
                     form->set_finder([](FirmFinder& kerc, platform::prompt::Ui& ui) {
                         forms::ui::run_dialog(kerc, ui);
                     });
                     return form;
                 }));
    registry.add(TaxSettingsForm::k_form, working_form([](AppContext& app) {
                     return std::make_unique<TaxSettingsForm>(app);
                 }));
    registry.add(BanknotesForm::k_form, working_form([](AppContext& app) {
                     return std::make_unique<BanknotesForm>(app);
                 }));
    // The factory keeps a reference to the registry and asks it for `prikrb` when a form is built,
    // so that form need not be registered yet at this point.
    registry.add(CodeTablesForm::k_form, working_form(code_tables_form(registry)));
    registry.add(PayItemParametersForm::k_form, working_form([](AppContext& c) {
                     return std::make_unique<PayItemParametersForm>(c);
                 }));
    registry.add(CalendarForm::k_form,
                 working_form([](AppContext& c) { return std::make_unique<CalendarForm>(c); }));
}

} // namespace dax::setup::ui
