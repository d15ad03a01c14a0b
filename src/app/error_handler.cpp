/*
 * Turns a caught exception into an ErrorInfo, lays it out as text and shows it in a message box.
 * install_error_handler chains these steps in one callback and hands it to the forms layer.
 */
#include "app/error_handler.h"

#include <stdexcept>

#include "core/decimal.h"
#include "forms/error_report.h"
#include "platform/store/errors.h"

namespace dax::app {

std::string hiba_text(const ErrorInfo& e) {
    return "Hiba száma...:" + std::to_string(e.number) + "\n" + "Üzenet.......:" + e.message +
           "\n" + "Hiba ok......:" + e.statement + "\n" + "Program .....:" + e.program + "\n" +
           "Programsor...:" + std::to_string(e.line);
}

void hiba(const ErrorInfo& e, platform::prompt::Ui& ui) {
    ui.message("HIBA", hiba_text(e));
}

ErrorInfo error_info(const std::exception& error, std::string program, std::string statement) {
    ErrorInfo e;
    e.message = error.what();
    e.program = std::move(program);
    e.statement = std::move(statement);
    // The first cast that matches wins, so a more specific type has to be tested before a base it
    // shares with a later branch. `line` is not set here and stays 0, so the last row of the box
    // reads "Programsor...:0".
    if (dynamic_cast<const platform::store::BusyError*>(&error))
        e.number = 2005;
    else if (dynamic_cast<const platform::store::FieldError*>(&error) ||
             dynamic_cast<const DecimalOverflow*>(&error))
        e.number = 39;
    else if (dynamic_cast<const std::domain_error*>(&error))
        e.number = 1307;
    else
        e.number = 1;
    return e;
}

void install_error_handler() {
    forms::set_error_reporter(
        [](const std::exception& error, const std::string& program, const std::string& statement,
           platform::prompt::Ui& ui) { hiba(error_info(error, program, statement), ui); });
}

} // namespace dax::app
