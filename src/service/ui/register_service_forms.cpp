#include "service/ui/register_service_forms.h"

#include "app/menu.h"
#include "app/ui/register_forms.h"
#include "service/directory_name_split.h"
#include "service/special_tasks_form.h"

namespace dax::service::ui {

namespace {

// The registered tools with the captions of the menu data, in the menu's order.
std::vector<Tool> tool_list(const app::FormRegistry& registry) {
    std::vector<Tool> out;
    for (const std::string& form : registry.tools()) {
        std::string caption;
        for (const app::MenuForm& t : app::main_menu().tools)
            if (t.form == form) caption = t.prompt;
        out.push_back({form, caption});
    }
    return out;
}

} // namespace

void register_service_forms(app::FormRegistry& registry) {
    registry.add(SpecialTasksForm::k_form, app::ui::working_form([&registry](forms::AppContext& a) {
                     return std::make_unique<SpecialTasksForm>(
                         a, ServiceCodes::installed(), tool_list(registry),
                         [&registry, &a](const std::string& form, platform::prompt::Ui& ui) {
                             // The tool runs beside this form: its end does not end the event
                             // wait; the registry's opener makes its own rights check.
                             app::OpenContext oc{ui, [] {}, &a};
                             registry.open(form, oc);
                         });
                 }));
    registry.add(DirectoryNameSplit::k_form, [](app::OpenContext& oc) {
        DirectoryNameSplit(app::ui::app_of(oc)).run(oc.ui);
        if (oc.end_wait) oc.end_wait();
    });
}

} // namespace dax::service::ui
