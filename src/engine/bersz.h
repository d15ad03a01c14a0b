#pragma once
// The calculation of one employee-month: from the month's pay record, pay items, absences,
// schedule, settings and yearly constants to the stored wage parts, gross wage, bases, net pay
// and banknote row. Everything it writes is one transaction: stored together or not at all.
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/date.h"
#include "engine/messages.h"
#include "forms/form.h"
#include "platform/prompt/ui.h"
#include "platform/store/database.h"
#include "platform/store/value.h"

namespace dax::engine {

struct CalcOptions {
    Date today;                         // working date; empty: the month's last day
    platform::prompt::Ui* ui = nullptr; // null: messages only collected, questions answered No
    std::function<void(forms::FormModel&, platform::prompt::Ui&)> run_dialog; // shows `dsp`
    // The calculation's stamp on the month's tax row: its date and time of day ("hh:mm:ss");
    // empty: the machine's.
    std::function<std::pair<Date, std::string>()> clock;
    // Return the stored pay record and own tax row in the result (a run that reads neither
    // leaves them out).
    bool stored_rows = true;
};

struct CalcResult {
    bool calculated = false;           // false: stopped, nothing written
    std::string stop_title, stop_text; // why it stopped
    std::vector<Shown> shown;          // every message and step display
    std::map<std::string, platform::store::Value> ber,
        havi; // the stored pay record and own tax row
};

// `cazon` the firm code, `evho` the month ("201702"), `azon` the 15-character employee key.
CalcResult bersz(platform::store::Database& db, std::string_view cazon, std::string_view evho,
                 std::string_view azon, const CalcOptions& options = {});

class FirmMonthContext;
// The same for an employee of a run over the firm-month: `run` holds what every employee shares.
CalcResult bersz(FirmMonthContext& run, std::string_view azon, const CalcOptions& options = {});

} // namespace dax::engine
