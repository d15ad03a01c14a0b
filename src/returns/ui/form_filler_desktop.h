#pragma once
// The desktop side of the form-filler hand-over: the settings dialog opened modally, and the
// start script waited for on a thread of its own while the windows keep being drawn; the EUR
// rate prompt.
#include "forms/context.h"
#include "returns/form_filler.h"

namespace dax::returns::ui {

// Opens `abevbe` over the program's context and answers its result.
FormFillerHandover::SettingsDialog settings_dialog(const forms::AppContext& app);
// Runs the start script off the GUI thread and returns when it has ended.
FormFillerHandover::Starter background_starter();
// Opens the EUR rate prompt `kerarf` modally and gives its answer (" " when closed otherwise).
std::string ask_euro_rate(platform::prompt::Ui& ui);
// Both of the first two on a hand-over.
void use_desktop(FormFillerHandover& handover, const forms::AppContext& app);

} // namespace dax::returns::ui
