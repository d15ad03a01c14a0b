#pragma once
// The whole run of the program after the application object exists: start-up in its order and
// the main loop.
#include <filesystem>
#include <functional>

#include "app/form_registry.h"
#include "app/ui/application.h"
#include "platform/prompt/ui.h"

namespace dax::app::ui {

// Registers the program's forms; the top of the program knows every subsystem, the shell none.
using FormRegistration = std::function<void(FormRegistry&)>;

// Returns the process's exit code. `ui` answers every message and question of start-up.
int run_program(Application& application, const std::filesystem::path& start_dir,
                const std::filesystem::path& home, platform::prompt::Ui& ui,
                const FormRegistration& register_forms);

} // namespace dax::app::ui
