#pragma once
// The absence rows of an employee-month and the three counters that turn calendar data into days
// and hours: the days and hours of one absence, and the days and hours due in a pay month.
#include <string>
#include <string_view>
#include <vector>

#include "core/date.h"
#include "core/decimal.h"
#include "platform/prompt/ui.h"
#include "platform/store/database.h"
#include "timedata/schedule_month.h"

namespace dax::timedata {

// What the counters read of an absence code: its day category 1 .. 8 and the flag that counts
// its days as working days. A code missing from `tvok` is category 0 without the flag.
struct AbsenceCode {
    int berbe = 0;
    bool szabi = false;
};
AbsenceCode absence_code(platform::store::Database& db, std::string_view kod);

// One `tavol` row.
struct AbsenceRow {
    std::int64_t recno = 0;
    std::string azon; // 21 characters
    std::string kod;  // trimmed
    std::string megn;
    Date tol, ig;
    Decimal nap, ora;
    int berbe = 0; // the code's category, 0 when the code is missing
};

// The rows of one employee-month (21-character key) in key order: by absence code, then by
// record order.
std::vector<AbsenceRow> month_absences(platform::store::Database& db, std::string_view azon);

// The reference month as a year-month number (201705); rules changed in August 2013.
inline constexpr int k_rule_change_month = 201308;
inline int year_month(Date d) {
    return d.year() * 100 + d.month();
}

// Days of an absence period (tavnap). A standard schedule counts weekdays, weekend days and
// public holidays by the code; a non-standard one the days with scheduled hours. More than 365
// days on a standard schedule shows "Napok száma túl nagy" (title "HIBA") and gives 0.
int tavnap(Date tol, Date ig, AbsenceCode code, const ScheduleMonth& schedule,
           std::string_view unnep, int reference_month, platform::prompt::Ui& ui);

// Hours of an absence period (tavora): the scheduled hours of its day numbers; without any, `nap`
// times the daily hours (`napiora`, or the weekly hours / 5 when it is 0).
Decimal tavora(Date tol, Date ig, Decimal nap, AbsenceCode code, const ScheduleMonth& schedule,
               std::string_view unnep, int reference_month, Decimal napiora, Decimal hetiido);

// Days and hours due in a pay month (lednape).
struct DueTime {
    Decimal days;
    Decimal hours;
    friend bool operator==(const DueTime&, const DueTime&) = default;
};
// `pay_month` is any day of the pay month. Without entry or leaving in the month the schedule
// month's own `mnap` and `orak`; otherwise counted day by day from the entry to the leaving.
DueTime lednape(Date pay_month, Date belep, Date kilepdat, const ScheduleMonth& schedule,
                Decimal hetiido, std::string_view unnep);

} // namespace dax::timedata
