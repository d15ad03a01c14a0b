#pragma once
// Counters that set one employee's pay month against the public holidays, the absences, the
// entry and leaving dates and the work schedule. None of them writes a table.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "core/date.h"
#include "core/decimal.h"
#include "timedata/absences.h"
#include "timedata/schedule_month.h"

namespace dax::engine {

// What the counters read of the employee and the month.
struct MonthFrame {
    int year = 0, month = 0;          // the pay month
    Date belep, kilepdat;             // entry and leaving; both days are days of employment
    timedata::ScheduleMonth schedule; // the employee's schedule month
    std::string_view unnep;           // kkonst.unnep
    // The absences of the month's key in key order, with their categories.
    std::vector<timedata::AbsenceRow> absences;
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

// unnep13 over the range `from` .. `to` of the frame's month (the whole month when `from` is
// empty). The work-number add-on calls it with its own month, absences and range.
HolidayCounts unnep13(const MonthFrame& m, std::string_view berkod1, std::string_view alkmin,
                      Date from = {}, Date to = {});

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
