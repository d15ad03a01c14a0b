#pragma once
// Counters that set one employee's pay month against the public holidays, the absences, the
// entry and leaving dates and the work schedule. None of them writes a table.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "core/date.h"
#include "core/decimal.h"
#include "timedata/holiday_counts.h"

namespace dax::engine {

// The month frame, the holiday counts and unnep13 live with the time data, whose imports count
// paid holidays as the day step does.
using timedata::HolidayCounts;
using timedata::MonthFrame;
using timedata::unnep13;

// Hours or days with the explanation lines of the optional display.
struct Counted {
    Decimal value;
    std::vector<std::string> lines;
};
// Scheduled hours (decimal hours) on days present: not absent, employed.
Counted ledora1(const MonthFrame& m);
// Scheduled hours on absence days.
Counted ledora3(const MonthFrame& m);
// Weekdays that are no public holidays before the entry or after the leaving in the month.
Counted kiesonap(const MonthFrame& m);

// Calendar days from `from` to `to`, both counted; 0 when `to` is before `from`; at most 1000.
int munkanap(Date from, Date to);

// The date with the same day number `months` months later (0 .. 12); the empty date when the
// target month lacks that day.
Date datplus(Date d, int months);

} // namespace dax::engine
