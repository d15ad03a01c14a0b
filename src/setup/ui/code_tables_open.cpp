#include "setup/ui/code_tables_open.h"

#include "forms/ui/report_output_dialog.h"
#include "setup/code_tables_form.h"
#include "setup/ui/fringe_benefit_open.h"

namespace dax::setup::ui {

app::ui::ModelFactory code_tables_form(const app::FormRegistry& registry) {
    return [&registry](forms::AppContext& app) -> std::unique_ptr<forms::FormModel> {
        auto form = std::make_unique<CodeTablesForm>(app);
        form->set_report_host(std::make_unique<forms::ui::QtLstHost>());
        install_fringe_benefits(*form, app);
        if (registry.is_available("prikrb"))
            form->set_priorities([&registry, &app](platform::prompt::Ui& ui) {
                // The priorities form runs beside this one: its end does not end the event wait.
                app::OpenContext oc{ui, [] {}, &app};
                registry.open("prikrb", oc);
            });
        return form;
    };
}

} // namespace dax::setup::ui
