#pragma once
// The fathers' extra leave summary (`apanap`): the periods of the fathers' extra leave recorded
// as absences of a range of employees and months, and per employee the absence pay of those
// months with the parts of the social contribution tax and of the vocational training
// contribution that fall on it.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/date.h"
#include "core/decimal.h"
#include "platform/store/database.h"
#include "platform/store/table_def.h"

namespace dax::statistics {

// The first absence code of `tvok` in stored order whose upper-case name holds "APA".
std::optional<std::string> fathers_leave_code(platform::store::Database& db);

// The parts of one month's pay record that fall on its absence pay.
struct LeavePayParts {
    Decimal ft, szochof, munjarf;
};
// From the pay record's absence pay `ft`, its social contribution tax base `t_ny33al`, its tax
// payable after allowances `fado`, its vocational training base after exemptions
// `munalap` and the tax rate `k19`. A ratio whose divisor is 0 is 0.
LeavePayParts leave_pay_parts(Decimal ft, Decimal t_ny33al, Decimal fado, Decimal munalap,
                              Decimal k19);

struct FathersLeaveRun {
    std::string cazon;
    Date today;                         // the working date: its year is the year of the absences
    std::string evho;                   // the working month
    int from = 0, to = 0;               // the months of the range
    std::vector<std::string> employees; // the range's employee keys, in the walk's order
};

// The work table `AP` under `name` (tag `azon`).
platform::store::TableDef fathers_leave_table(std::string name);

// Creates the work table `name` and fills it with the periods of fathers' leave `kod` of the
// run's employees, in one transaction; `progress` gets each employee's name. Returns the lines.
int build_fathers_leave_summary(platform::store::Database& db, const std::string& name,
                                const std::string& kod, const FathersLeaveRun& run,
                                const std::function<void(const std::string&)>& progress);

} // namespace dax::statistics
