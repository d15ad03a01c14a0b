#pragma once
// The error handler: a run-time error is shown in five lines in a box titled "HIBA". It stays
// in force for the whole run and reports every error, and the operation that failed is
// abandoned (its writes rolled back by whoever ran it) rather than continued.
#include <exception>
#include <string>

#include "platform/prompt/ui.h"

namespace dax::app {

struct ErrorInfo {
    long number = 0;       // the kind of error (see error_info)
    std::string message;   // what went wrong
    std::string statement; // the operation that failed ("Ok", "Kódállományok karbantartása", ...)
    std::string program;   // the form or routine it ran in
    long line = 0;         // 0: no line of its own
};

// The five lines, separated by '\n', none after the last.
std::string hiba_text(const ErrorInfo& e);
void hiba(const ErrorInfo& e, platform::prompt::Ui& ui);

// The report of a caught exception. Numbers: 2005 a table that another workstation holds,
// 39 a number that does not fit, 1307 a division by zero, 1 anything else.
ErrorInfo error_info(const std::exception& error, std::string program, std::string statement);

// Makes every form report its failed steps through hiba, for the rest of the run.
void install_error_handler();

} // namespace dax::app
