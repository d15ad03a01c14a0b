#pragma once
// How a failed step of a form reaches the user. The shell installs its error handler at
// start-up; the form layer only knows this interface, so it stays below the shell.
#include <exception>
#include <functional>
#include <string>

#include "platform/prompt/ui.h"

namespace dax::forms {

// `program` is the form's registered name, `statement` the caption of the step that failed.
using ErrorReporter = std::function<void(const std::exception& error, const std::string& program,
                                         const std::string& statement, platform::prompt::Ui& ui)>;

// Replaces the reporter for the rest of the run (an empty one restores the default).
void set_error_reporter(ErrorReporter reporter);

// Through the installed reporter; before one is installed, the error's own text in a box titled
// "HIBA".
void report_error(const std::exception& error, const std::string& program,
                  const std::string& statement, platform::prompt::Ui& ui);

} // namespace dax::forms
