// Start-up only.
#include "app/ui/application.h"
#include "app/ui/program.h"
#include "platform/os/machine.h"
#include "platform/prompt/ui/qt_ui.h"
#include "ui/program_forms.h"

// Qt needs the application object before other interface objects, so it is declared first. The
// result of run_program() becomes the exit code of the process.
int main(int argc, char** argv) {
    dax::app::ui::Application application(argc, argv);
    dax::platform::prompt::QtUi ui;
    return dax::app::ui::run_program(application, dax::platform::os::current_dir(),
                                     dax::platform::os::home_dir(), ui,
                                     dax::ui::register_program_forms);
}
