#pragma once
// The calculation of the shown employee's month from the entry form: the checks before it, the
// held edits, the write-back to the master record, the engine, the mid-month booking and the
// month mark stored as one, then the warnings that read the results. The holiday update that
// follows concerns the employee the form shows next.
#include <functional>
#include <string>
#include <vector>

#include "core/date.h"
#include "forms/context.h"
#include "forms/form.h"
#include "forms/row_buffer.h"
#include "platform/prompt/ui.h"
#include "platform/store/database.h"

namespace dax::payroll {

struct CalculationRun {
    std::string cazon, evho, azon; // firm (as stored), working month, employee key
    Date today;                    // the working date
    forms::RowBuffer* ber = nullptr;
    forms::RowBuffer* havi = nullptr;
    forms::RowBuffer* tkieg = nullptr;
    // Every buffer the form holds; their pending rows are stored with the calculation.
    std::vector<forms::RowBuffer*> held;
    std::function<void(forms::FormModel&, platform::prompt::Ui&)> run_dialog;
};

// True when the month was calculated, stored and marked; false when a check, the month lock,
// the write-back or the engine stopped it (the held edits then stay held, nothing is stored).
bool run_calculation(platform::store::Database& db, const CalculationRun& run,
                     platform::prompt::Ui& ui);

// The lines of the START-card message, or "" when none is due: the cards present, the
// long-term job seeker, and that minimum contributions need no mark.
std::string start_card_lines(platform::store::Database& db, std::string_view azon,
                             std::string_view evho, Date today);

// The holiday account's update after a calculation (`k4sz` "ROG") for employee `azon`.
void update_holiday_account(const forms::AppContext& app, platform::store::Database& db,
                            std::string_view evho, Date today, std::string_view azon,
                            platform::prompt::Ui& ui);

} // namespace dax::payroll
