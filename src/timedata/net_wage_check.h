#pragma once
// The net-wage-preservation check `nettohb`: the pay records, of every firm the user may choose
// and every month, that took the social contribution tax allowance for preserving net wages in a
// month the employee did not stand in employment throughout, listed in the work table
// "W" + workstation id + "NET" for report `nettohb`. It changes no data.
#include <string>
#include <string_view>
#include <vector>

#include "platform/prompt/ui.h"
#include "platform/store/database.h"

namespace dax::timedata {

// The explanatory text of the check's window.
extern const char* const k_net_wage_text;

std::string net_wage_table(std::string_view workstation);

// True when social-insurance absence code `tbkod` frees the employer from the tax.
bool net_wage_suspect_code(std::string_view tbkod);

// Fills the work table from the pay records of the firms `firms` (trimmed codes); returns its
// rows. Shows the walk in the progress line.
long check_net_wage(platform::store::Database& db, std::string_view workstation,
                    const std::vector<std::string>& firms, platform::prompt::Ui& ui);

// The message line after a run of `rows` rows.
std::string net_wage_outcome(long rows);

} // namespace dax::timedata
