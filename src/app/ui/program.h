#pragma once
// The whole run of the program after the application object exists: start-up in its order and
// the main loop.
#include <filesystem>

#include "app/ui/application.h"
#include "platform/prompt/ui.h"

namespace dax::app::ui {

// Returns the process's exit code. `ui` answers every message and question of start-up.
int run_program(Application& application, const std::filesystem::path& start_dir,
                const std::filesystem::path& home, platform::prompt::Ui& ui);

} // namespace dax::app::ui
