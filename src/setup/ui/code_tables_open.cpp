#include "setup/ui/kodkr_open.h"

#include "common/ui/lst_dialog.h"
#include "setup/kodkr.h"
#include "setup/ui/fringe_open.h"

namespace dax::setup::ui {

app::ui::ModelFactory kodkr(const app::FormRegistry& registry) {
    return [&registry](app::AppContext& app) -> std::unique_ptr<common::forms::FormModel> {
        auto form = std::make_unique<Kodkr>(app);
        form->set_report_host(std::make_unique<common::ui::QtLstHost>());
        install_fringe_benefits(*form, app);
        if (registry.is_available("prikrb"))
            form->set_priorities([&registry, &app](platform::ui::Ui& ui) {
                // The priorities form runs beside this one: its end does not end the event wait.
                app::OpenContext oc{ui, [] {}, &app};
                registry.open("prikrb", oc);
            });
        return form;
    };
}

} // namespace dax::setup::ui
