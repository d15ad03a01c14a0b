#include "app/ui/register_forms.h"

#include <QCoreApplication>

#include "app/about_box.h"
#include "app/dependants_conversion.h"
#include "app/exit_form.h"
#include "app/users_form.h"
#include "forms/ui/form_view.h"

namespace dax::app::ui {

forms::AppContext& app_of(OpenContext& oc) {
    return *std::any_cast<forms::AppContext*>(oc.app);
}

Opener working_form(ModelFactory make) {
    return [make = std::move(make)](OpenContext& oc) {
        forms::ui::open_working_form(make(app_of(oc)), oc.ui, oc.end_wait);
    };
}

Opener modal_form(ModelFactory make) {
    return [make = std::move(make)](OpenContext& oc) {
        auto model = make(app_of(oc));
        forms::ui::run_dialog(*model, oc.ui);
        if (oc.end_wait) oc.end_wait();
    };
}

void register_app_forms(FormRegistry& registry) {
    registry.add(AboutBox::k_form, modal_form([](forms::AppContext&) {
                     return std::make_unique<AboutBox>(AboutBox::current());
                 }));
    registry.add(UsersForm::k_form,
                 working_form([](forms::AppContext& c) { return std::make_unique<UsersForm>(c); }));
    // The one-off conversion speaks only through questions and messages: no window of its own.
    registry.add(DependantsConversion::k_form, [](OpenContext& oc) {
        DependantsConversion(app_of(oc)).run(oc.ui);
        if (oc.end_wait) oc.end_wait();
    });
    // The exit form's farewell ends the program once the logout is stamped: the event loop
    // ends at once (quit() would first ask every window to close, and the main window and the
    // working forms refuse their frames' close requests).
    registry.add(ExitForm::k_form, working_form([](forms::AppContext& c) {
                     return std::make_unique<ExitForm>(c, [] { QCoreApplication::exit(0); });
                 }));
}

} // namespace dax::app::ui
