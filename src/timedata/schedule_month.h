#pragma once
// One month of an employee's work schedule as the counters read it: the type's name, the month's
// totals and the hours of each day (hours and minutes, 0 = no work).
#include <array>
#include <string>
#include <string_view>

#include "core/date.h"
#include "core/decimal.h"
#include "platform/store/database.h"

namespace dax::timedata {

struct ScheduleMonth {
    std::string tipus; // the employee's schedule type, trimmed
    bool found = false;
    Decimal mnap, orak;
    Decimal unnep; // paid public holidays of the month
    bool elter = false;
    std::array<Decimal, 31> ora{};

    // A standard schedule ("ALAP", "UJMT", "VALL") whose month exists; a missing month counts as
    // a non-standard schedule without hours.
    bool standard() const;
    // A standard schedule by its type's name alone.
    bool standard_type() const;
    // The hours of day number `day` (1 .. 31) as written, hours and minutes; 0 outside.
    Decimal hours(int day) const;
    bool scheduled(int day) const { return hours(day) > Decimal(0); }
};

// The `naptar` row of type `tipus` and month 1 .. 12; a missing row gives found false.
ScheduleMonth schedule_month(platform::store::Database& db, std::string_view tipus, int month);

// True when the date stands in the public-holiday string of the yearly constants
// ("%170501" for 1 May 2017).
bool is_public_holiday(Date d, std::string_view unnep);

// Monday to Friday.
bool is_weekday(Date d);

} // namespace dax::timedata
