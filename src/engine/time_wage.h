#pragma once
// The time wage and the pay of the paid unworked days of one employee-month: paid public
// holidays, holiday, study leave, legal absences at the absence fee, employer-paid sick leave, and
// the absence fee that prices them (szamfejt, tv1ft, napiora1, keretes).
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/calc_context.h"
#include "engine/messages.h"
#include "engine/periods.h"
#include "engine/record_values.h"
#include "platform/store/database.h"
#include "timedata/absences.h"
#include "timedata/schedule_month.h"

namespace dax::engine {

// The employee's eight rows of absence-fee averages: 17 month positions each (1-6 July to
// December of the previous year, 7-17 January to November), and the Sunday row's two digit
// strings.
struct Averages {
    std::array<std::array<Decimal, 17>, 8> tv{};
    std::string vasterv, vasteny;
};
// The category names of the rows, in the order of Averages::tv.
const std::array<std::string, 8>& average_rows();
Averages read_averages(platform::store::Database& db, std::string_view azon15);

struct TimeWageInputs {
    RecordValues ber, tkieg, ceg, kkonst;
    Date belep, kilepdat;
    Date today;          // the working date
    YearMonth pay_month; // from the pay record's key
    timedata::ScheduleMonth schedule;
    std::vector<timedata::AbsenceRow> absences;
    Averages averages;
    Decimal flat_rate;                      // the month's items with the flag `altalany`
    std::optional<Decimal> work_number_sum; // `vmszfej` of the record (work-number firms)
};

// The hourly absence fee from the six-month averages; sets `wplus` (the hourly supplement).
struct AbsenceFee {
    Decimal fee;
    // for the step display
    int months = 6;
    Decimal s1, s2, s3, s4, h, d, b;
};
AbsenceFee tv1ft(const TimeWageInputs& in, CalcContext& c);

// Scheduled hours of the days of one absence category, named by its day counter; `napiora`
// times the counter when the days do not match (with a warning titled "FIGYELMEZTETÉS").
Decimal napiora1(const TimeWageInputs& in, std::string_view counter, Messages& m);

// The time wage on working-time-frame and irregular schedules.
void keretes(const TimeWageInputs& in, CalcContext& c, Messages& m);

// Dispatch by wage form; fills the time wage, the absence pays, the fee and the paid days.
void szamfejt(const TimeWageInputs& in, CalcContext& c, Messages& m);

} // namespace dax::engine
