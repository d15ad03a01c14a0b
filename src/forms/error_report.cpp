/*
 * Keeps one reporter for the whole program and hands each error to it, or shows a plain message
 * while it is empty.
 */
#include "forms/error_report.h"

namespace dax::forms {
namespace {

ErrorReporter& reporter() {
    // Created on first use, so it exists whenever a caller installs a reporter.
    static ErrorReporter r;
    return r;
}

} // namespace

void set_error_reporter(ErrorReporter r) {
    reporter() = std::move(r);
}

void report_error(const std::exception& error, const std::string& program,
                  const std::string& statement, platform::prompt::Ui& ui) {
    if (reporter()) {
        reporter()(error, program, statement, ui);
        return;
    }
    ui.message("HIBA", error.what());
}

} // namespace dax::forms
