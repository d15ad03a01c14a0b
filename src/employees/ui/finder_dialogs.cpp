#include "employees/ui/finder_dialogs.h"

#include "forms/ui/form_view.h"

#include <QLineEdit>
#include <QTimer>

namespace dax::employees::ui {

void run_employee_finder(EmployeeFinder& kerd, platform::prompt::Ui& ui) {
    forms::ui::FormView view(kerd, ui);
    view.exec();
}

void install_postcode_finder(const forms::AppContext& app, platform::prompt::Ui& ui) {
    forms::ui::set_postcode_finder([&app, &ui](const std::string& typed, QWidget* parent) {
        // The finder opens the postcode table itself.
        auto env = app.open_env();
        PostcodeFinder kerir(env->cursor("oepir"));
        kerir.type(typed);
        forms::ui::FormView view(kerir, ui, parent);
        // The next keystrokes go on after the first one, not over it.
        auto* search = qobject_cast<QLineEdit*>(view.widget("keres"));
        if (search)
            QTimer::singleShot(0, search, [search] {
                search->deselect();
                search->end(false);
            });
        view.exec();
        forms::ui::PostcodeAnswer answer;
        if (kerir.result())
            answer.chosen = std::pair{kerir.result()->kod, kerir.result()->varos};
        else
            answer.typed = search ? search->text().toStdString() : typed;
        return answer;
    });
}

} // namespace dax::employees::ui
