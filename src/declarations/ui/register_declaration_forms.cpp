/*
 * Adds one registry entry per declaration kind; the entry's factory builds the form by name, gives
 * it the employee finder and the report host, and passes ownership on as a general form model.
 */
#include "declarations/ui/register_declaration_forms.h"

#include "app/ui/register_forms.h"
#include "declarations/declaration_form.h"
#include "employees/ui/dependants_view.h"
#include "forms/ui/report_output_dialog.h"

namespace dax::declarations::ui {

void register_declaration_forms(app::FormRegistry& registry) {
    for (const DeclarationKind& k : declaration_kinds()) {
        // The factory captures its own copy, so it does not depend on the loop's data when called.
        const std::string name = k.form;
        registry.add(name, app::ui::working_form([name](forms::AppContext& app) {
                         std::unique_ptr<DeclarationForm> form = make_declaration_form(app, name);
                         form->set_finder(employees::ui::find_employee);
                         form->set_report_host(std::make_unique<forms::ui::QtLstHost>());
                         return std::unique_ptr<forms::FormModel>(std::move(form));
                     }));
    }
}

} // namespace dax::declarations::ui
