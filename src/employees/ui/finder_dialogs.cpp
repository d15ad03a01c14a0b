#include "employees/ui/finder_dialogs.h"

#include "forms/ui/form_view.h"

namespace dax::employees::ui {

void run_employee_finder(EmployeeFinder& kerd, platform::prompt::Ui& ui) {
    forms::ui::FormView view(kerd, ui);
    view.exec();
}

void install_postcode_finder(const forms::AppContext& app, platform::prompt::Ui& ui) {
    forms::ui::set_postcode_finder(
        [&app, &ui](const std::string& typed,
                    QWidget* parent) -> std::optional<std::pair<std::string, std::string>> {
            // The finder opens the postcode table itself.
            auto env = app.open_env();
            PostcodeFinder kerir(env->cursor("oepir"));
            kerir.type(typed);
            forms::ui::FormView view(kerir, ui, parent);
            view.exec();
            if (!kerir.result()) return std::nullopt;
            return std::pair{kerir.result()->kod, kerir.result()->varos};
        });
}

} // namespace dax::employees::ui
