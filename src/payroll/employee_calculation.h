#pragma once
// One employee's calculation of a month, stored as a whole: what the caller writes before the
// engine (the month's held edits, the carried-over rows), the engine's results, what the caller
// books after it (the mid-month payment) and the month mark "I" are one transaction. A closed
// month, an engine stop or a failed write leaves the employee-month as it was.
#include <functional>
#include <string>

#include "engine/bersz.h"
#include "platform/prompt/ui.h"
#include "platform/store/database.h"

namespace dax::payroll {

struct EmployeeCalculation {
    std::string cazon; // firm code as stored (3 characters)
    std::string evho;  // "201703"
    std::string azon;  // employee key, 15 characters
    engine::CalcOptions options;
    // What a run over the firm-month shares (null: the engine reads it for this one call).
    engine::FirmMonthContext* context = nullptr;
    // Writes inside the transaction before the engine runs; false (the user told why) or a
    // store error stops the employee with nothing written.
    std::function<bool(platform::store::Database&)> before;
    // Writes inside the transaction after a calculated run, before the mark.
    std::function<void(platform::store::Database&, const engine::CalcResult&)> after;
};

struct EmployeeOutcome {
    bool calculated = false; // stored and marked
    bool locked = false;     // the month is closed: nothing written
    bool refused = false;    // the step before the engine refused: nothing written
    engine::CalcResult result;
    std::string error; // a failure before or after the engine (already shown through `ui`)
};

// Runs the calculation; messages of a refusal or a failure go to `ui` (null: only returned).
EmployeeOutcome calculate_employee(platform::store::Database& db, const EmployeeCalculation& run,
                                   platform::prompt::Ui* ui);

} // namespace dax::payroll
