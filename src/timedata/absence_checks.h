#pragma once
// The checks of the absence entry form: the consistency of an employee's absence periods and the
// yearly limits of sick leave, holiday and study leave.
#include <string>
#include <string_view>
#include <vector>

#include "core/date.h"
#include "core/decimal.h"
#include "platform/prompt/ui.h"
#include "platform/store/database.h"

namespace dax::timedata {

// One row of the check table: key (21 characters), dates and days.
struct PeriodRow {
    std::string azon;
    Date tol, ig;
    Decimal nap;
};

// The findings over an employee's rows, in the order of key, then start date; empty when the
// periods are sound. `working_year` is the year of `hvez.today`, `working_evho` `hvez.evho`.
std::vector<std::string> period_findings(std::vector<PeriodRow> rows, int working_year,
                                         std::string_view working_evho);

// The days taken so far in the year by category: the pay records' `betszab`, `szabnap` and
// `tanszab`, plus the days of the given other rows whose month has no pay record.
struct LeaveTaken {
    Decimal sick, holiday, study;
    // betmax1: the sick-leave days still allowed (15 a year), holiday and study leave taken,
    // three fields of three characters.
    Decimal sick_left() const;
    std::string betmax1() const;
};
struct OtherAbsence {
    std::string azon; // 21 characters; a blank month part counts as a month without pay record
    std::string kod;
    Decimal nap;
};
LeaveTaken leave_taken(platform::store::Database& db, std::string_view employee,
                       const std::vector<OtherAbsence>& others);

// The leave-limit check of the row under work (category by its code): asks the "FIGYELEM!!" or
// "HIBA!!" question when the row goes beyond the limit; false when refused. `year` is the year
// of the row's month, for the holiday account.
bool leave_limit_ok(platform::store::Database& db, platform::prompt::Ui& ui,
                    std::string_view employee, std::string_view kod, Decimal nap, int year,
                    const std::vector<OtherAbsence>& others);

// True when the employee (15 characters) has a pay record of month `evho` (six digits).
bool month_calculated(platform::store::Database& db, std::string_view employee,
                      std::string_view evho);

} // namespace dax::timedata
