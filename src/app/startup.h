#pragma once
// Start-up in its order, without widgets: the checks and steps before the main loop.
#include <filesystem>
#include <functional>
#include <string>

#include "forms/context.h"
#include "platform/prompt/ui.h"

namespace dax::app {

// True when the start directory may hold this year's data: its path holds "17" anywhere.
bool start_dir_allowed(const std::filesystem::path& dir);

// The firm name of this workstation's hvez row; one blank when there is no database file yet,
// no hvez table or no row. Reads only: nothing is created.
std::string read_firm_name(const std::filesystem::path& database_file,
                           const std::string& workstation);

struct StartupSteps {
    // Brings the data directory to the program's version (creates a new one); false ends start-up.
    std::function<bool(forms::AppContext&, platform::prompt::Ui&)> upgrade;
    // The login dialog; false ends start-up.
    std::function<bool(forms::AppContext&, platform::prompt::Ui&)> login;
};

// Steps before the main window is shown: the program-wide values, the firm name, the start
// directory check ("A program ebben a könyvtárban nem futhat." titled "HIBA"; nothing written)
// and the working directory. False: the program ends.
bool prepare(forms::AppContext& ctx, const std::filesystem::path& start_dir,
             const std::filesystem::path& home, platform::prompt::Ui& ui);

// Steps after the main window is shown: the upgrade, then the login. Any error is shown in a
// "HIBA" box with its reason and ends start-up. False: the program ends.
bool upgrade_and_login(forms::AppContext& ctx, const StartupSteps& steps, platform::prompt::Ui& ui);

// The program's last step, once every form is closed: the workstation's work file is rewritten
// without what its dropped work tables left in freed pages (the runs drop them without wiping,
// for speed). A work file in use by another copy of the program is left for a later end.
void end_program(const forms::AppContext& ctx);

} // namespace dax::app
