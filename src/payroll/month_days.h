#pragma once
// The days and hours of an employee's month on the pay record: the scheduled days and hours,
// lowered by the month's absences (the absence step) and set against the public holidays.
#include <string>
#include <string_view>
#include <vector>

#include "core/date.h"
#include "core/decimal.h"
#include "platform/store/database.h"
#include "timedata/absences.h"
#include "timedata/schedule_month.h"

namespace dax::payroll {

// The two client firms whose worked days come from their own time sheets.
inline constexpr const char* k_imported_days_firm1 = "35792468013";
inline constexpr const char* k_imported_days_firm2 = "24681357902";
bool imports_worked_days(std::string_view adoig);

// The counters of the pay record that the day-and-hour step writes.
struct DayCounters {
    Decimal lednap, ledora, fizunn;
    Decimal betegnap, betegnapt, betszab, betszabt, szabnap, szabnapt;
    Decimal etvnfiz, tanszab, etvfiz, t_etvfiz, iglantv;
    friend bool operator==(const DayCounters&, const DayCounters&) = default;
};

// What the absence step reads of the employee, the firm and the month.
struct AbsenceStepInput {
    Date today;                       // the working date
    timedata::ScheduleMonth schedule; // the employee's schedule type and working month
    std::string_view unnep;           // kkonst.unnep
    Decimal napiora;                  // ber.napiora
    std::string_view adoig;           // ceg.adoig
    std::string_view alkmin;          // ber.alkmin
    std::string_view berkod1;         // the wage form on page 1 (ber.berkod1)
    bool atszoroz = false;            // ceg.atszoroz
    bool enters_or_leaves = false;    // kibe
    // Every absence row of the employee (all months), in key order, with its category.
    std::vector<timedata::AbsenceRow> absences;
};

// The absence step (tavupd): sets the absence counters from the rows that end in the working
// month and lowers the worked days and hours by them; `c` holds the scheduled values on entry.
void absence_step(const AbsenceStepInput& in, DayCounters& c);

// True when the entry or the leaving date falls in the working date's month (kibe).
bool enters_or_leaves(Date today, Date belep, Date kilepdat);

// The counters of page 2 that the day-and-hour step writes, by their field names.
inline constexpr const char* k_day_counters[] = {
    "lednap",  "ledora",   "fizunn",  "betegnap", "betegnapt", "betszab",  "betszabt",
    "szabnap", "szabnapt", "etvnfiz", "tanszab",  "etvfiz",    "t_etvfiz", "iglantv"};
Decimal& day_counter(DayCounters& c, std::string_view field);

// What the day-and-hour step reads of the employee, the month and the firm.
struct DayStepInput {
    Date today;                           // the working date
    std::string employee;                 // the employee key (15 characters)
    std::string month_key;                // the employee key and the working month
    std::string tipus;                    // fotorzs.tipus
    Date belep, kilepdat;                 // fotorzs
    std::string master_berkod1;           // fotorzs.berkod1
    Decimal hetiido;                      // the month's settings
    std::string adoig;                    // ceg.adoig
    bool atszoroz = false;                // ceg.atszoroz
    std::string unnep;                    // kkonst.unnep
    std::string fogjel1, berkod1, alkmin; // the pay record's
    Decimal napiora;                      // the pay record's daily hours
};

// The month's days and hours (napora1) from the schedule, the entry and leaving dates, the
// absence rows of the table and the public holidays; `c` holds the pay record's counters on
// entry. The caller leaves a month whose counters were typed by hand (`ber22` 1) alone.
void day_step(platform::store::Database& db, const DayStepInput& in, DayCounters& c);

} // namespace dax::payroll
