#include "app/ui/program.h"

#include <QApplication>
#include <QWidget>

#include "app/error_handler.h"
#include "app/firm_rights.h"
#include "app/login.h"
#include "app/startup.h"
#include "app/ui/login_dialog.h"
#include "app/ui/main_window.h"
#include "schema/delivered.h"
#include "schema/upgrade.h"

namespace dax::app::ui {

int run_program(Application& application, const std::filesystem::path& start_dir,
                const std::filesystem::path& home, platform::prompt::Ui& ui,
                const FormRegistration& register_forms) {
    forms::AppContext ctx;
    if (!prepare(ctx, start_dir, home, ui)) return 1;
    install_error_handler();

    FormRegistry forms;
    register_forms(forms);

    MainWindow window(ctx, forms, ui);
    window.showMaximized();

    StartupSteps steps;
    steps.upgrade = [](forms::AppContext& c, platform::prompt::Ui& u) {
        return schema::fmodi(c.database_file(), schema::delivered_dir(), u);
    };
    steps.login = [&window](forms::AppContext& c, platform::prompt::Ui& u) {
        if (!login_step(c, u, [&](Login& login) { run_login_dialog(login, u, &window); }))
            return false;
        // A firm left on this workstation by another user is kept only when the new user may
        // choose it.
        auto env = c.open_env();
        if (app::recheck_workstation_firm(*env, c.workstation, c.session_user))
            c.fo_cegn.assign(1, ' ');
        return true;
    };
    if (!upgrade_and_login(ctx, steps, ui)) return 1;

    // From here on every error that reaches the event loop is reported and the program goes on.
    application.on_error = [&ui](const std::string& what) {
        hiba(ErrorInfo{1, what, "", "dax", 0}, ui);
    };
    window.define_menu();
    int rc = application.exec();
    // Forms still open when the program ends close with it, while the main window and the
    // context they call back on still live.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != &window && w->isVisible()) w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    application.on_error = nullptr;
    end_program(ctx);
    return rc;
}

} // namespace dax::app::ui
