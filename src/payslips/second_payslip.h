#pragma once
// The second payslip layout "Bérjegyzék II.": per employee of the payslip form's range one row
// per absence of the month (at least one), each repeating the month's days, earnings paid,
// contributions, deductions, leave counters, employer charges and two overtime sums made of
// the pay items the clerk ticks, in "W" + workstation id + "BJK". The ticks stay per
// workstation in "W" + id + "BRK".
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/date.h"
#include "platform/store/database.h"
#include "platform/store/table_def.h"

namespace dax::payslips {

std::string second_payslip_table(std::string_view workstation); // "W" + id + "BJK"
std::string overtime_ticks_table(std::string_view workstation); // "W" + id + "BRK"
platform::store::TableDef second_payslip_table_def(std::string name);
void create_second_payslip_table(platform::store::Database& db, const std::string& name);

// The tick list of overtime items: created when missing, then matched to the pay-item names
// (a removed code's row goes, a new code comes unticked, the other ticks stay).
void open_overtime_ticks(platform::store::Database& db, const std::string& name);

struct OvertimeTicks {
    bool tulo = false, hetv = false;
};
// Every row of the tick list by its code (three characters as stored).
std::map<std::string, OvertimeTicks> read_overtime_ticks(platform::store::Database& db,
                                                         const std::string& name);

struct SecondPayslipMonth {
    std::string azon; // employee key
    std::string evho; // "201703"
    Date today;       // the working date of the payslip form's copy of the workstation row
    std::string ordx;
};

// Appends the employee's rows; none without a pay record of the month. Returns the rows.
int build_second_payslip(platform::store::Database& db, const std::string& table,
                         const SecondPayslipMonth& m,
                         const std::map<std::string, OvertimeTicks>& ticks);

} // namespace dax::payslips
