#pragma once
// What the time-data imports book for one employee-month: the absence runs of the month, the
// month records created where they are missing (deductions and pay items carried over from the
// previous month, the tax-item record, the settings row and the pay record), the guard of a
// closed month and the calculation mark of a month that takes new inputs. Each employee's
// bookings are one transaction, which the caller opens through book_employee().
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/date.h"
#include "core/decimal.h"
#include "platform/store/cursor.h"
#include "platform/store/database.h"

namespace dax::timedata {

// The numeric value of a text as xBase VAL reads it: leading blanks skipped, an optional sign,
// digits with at most one point; it stops at the first other character ("7.5x" 7.5, "SZ" 0).
Decimal val(std::string_view text);

// The month an import books into: the workstation's firm and working month.
struct ImportMonth {
    std::string cazon; // as stored, 3 characters
    std::string evho;  // "yyyymm"
    Date today;        // the working date (hvez.today)
    std::string unnep; // the public holidays of the yearly constants ("%yymmdd")

    int year() const;
    int month() const;
    Date first_day() const;
    Date last_day() const;
};

// The month of the workstation's context row, with the holidays of `kkonst`.
ImportMonth import_month(platform::store::Database& db, const platform::store::Cursor& hvez);

// One run of equal day codes.
struct AbsenceRun {
    Date tol, ig;
    std::string kod, megn; // the absence code and its description
    int nap = 0;
};

// Splits the month's day texts (index 0 = day 1) into runs: consecutive days with the same
// text for which `is_absence` holds, up to the month's last day.
struct DayRun {
    int from = 0, to = 0; // day numbers, 1-based
    std::string text;
};
std::vector<DayRun> day_runs(const std::vector<std::string>& days, int days_in_month,
                             const std::function<bool(const std::string&)>& is_absence);

// Writes the runs of the employee-month `azon21` that it does not have yet (an absence row of
// the month with the same first and last date, whatever its code, counts as had).
void write_absence_runs(platform::store::Database& db, const std::string& azon21,
                        const std::vector<AbsenceRun>& runs);

// The daily hours of the employee's latest settings row: its weekly hours (0 without a row).
Decimal latest_weekly_hours(platform::store::Database& db, const std::string& azon);

// Creates the records of the working month that the employee lacks (bovit): the deductions of
// the previous month, the tax-item record, the settings row, the pay record with `napiora`
// (0 for employment kind "E") and the paid holidays as the day step counts them over the
// absences booked so far, and the pay items of the previous month. `fotorzs` stands on the
// employee.
void create_month_records(platform::store::Database& db, const platform::store::Cursor& fotorzs,
                          const ImportMonth& m, Decimal napiora);

// The employee's month counts as not calculated again: the month's "I" in `fotorzs.szamfejt`
// is blanked. `fotorzs` stands on the employee.
void unmark_calculated(platform::store::Cursor& fotorzs, int month);

// Runs `book` for one employee in one transaction, after the guard of the closed month: throws
// setup::MonthLockedError (nothing written) when the month is closed; a throw of `book` leaves
// the employee untouched. `book` returns false to write nothing (rolled back).
bool book_employee(platform::store::Database& db, const ImportMonth& m,
                   const std::function<bool()>& book);

} // namespace dax::timedata
