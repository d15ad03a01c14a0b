#pragma once
// The public holidays of one employee's pay month set against the absences, the entry and
// leaving dates and the work schedule: the day step, the calculation and the time-data imports
// count paid holidays with it. It writes no table.
#include <string>
#include <string_view>
#include <vector>

#include "core/date.h"
#include "core/decimal.h"
#include "timedata/absences.h"
#include "timedata/schedule_month.h"

namespace dax::timedata {

// What the counters read of the employee and the month.
struct MonthFrame {
    int year = 0, month = 0; // the pay month
    Date belep, kilepdat;    // entry and leaving; both days are days of employment
    ScheduleMonth schedule;  // the employee's schedule month
    std::string_view unnep;  // kkonst.unnep
    // The absences of the month's key in key order, with their categories.
    std::vector<AbsenceRow> absences;
    Date first() const { return Date(year, month, 1); }
    Date last() const { return homax(first()); }
};

// The seven values of the month's public holidays.
struct HolidayCounts {
    int fizetett = 0;     // 1: paid as unworked holidays
    int betegszab = 0;    // 2: on employer-paid sick leave
    int fizetett_tav = 0; // 3: on paid absence
    int napkorr = 0;      // 4: worked-day correction
    Decimal orakorr;      // 5: the hours of value 4 (decimal hours)
    int szabadsag = 0;    // 6: on holiday or study leave
    int egyeb = 0;        // 7: on other absence
    friend bool operator==(const HolidayCounts&, const HolidayCounts&) = default;
};

// An absence counts when both dates are filled, in order, within the range, and its code has
// a category.
bool counts(const AbsenceRow& a, Date from, Date to);

// unnep13 over the range `from` .. `to` of the frame's month (the whole month when `from` is
// empty). The work-number add-on calls it with its own month, absences and range.
HolidayCounts unnep13(const MonthFrame& m, std::string_view berkod1, std::string_view alkmin,
                      Date from = {}, Date to = {});

} // namespace dax::timedata
