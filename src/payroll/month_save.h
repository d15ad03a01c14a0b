#pragma once
// The checks of the entry form's save that are not data checks of the month: the pay items
// (`potell`), the sick-leave allowance and the leave taken in other months (`betmax`), the
// leave limits, the checks of a deduction row and the renumbering of a code's deductions, and
// the month mark of the master record.
#include <string>
#include <string_view>

#include "core/decimal.h"
#include "forms/row_buffer.h"
#include "payroll/month_checks.h"
#include "platform/prompt/ui.h"
#include "platform/store/database.h"

namespace dax::payroll {

// The EKHO base that the items of a year may reach.
inline constexpr long k_ekho_max = 25'000'000;

// The pay items of the month held in `potlek`: payment dates, benefits in kind and the EKHO
// maximum with the bases of the months before. True without a current row or without a
// problem; otherwise one "HIBA" box with a line per problem and false.
bool potell(platform::store::Database& db, const MonthRecords& m, const forms::RowBuffer& potlek,
            bool row_current, platform::prompt::Ui& ui);

// The sick-leave days still allowed and the holiday and study-leave days taken in the
// employee's other months.
struct LeaveTaken {
    Decimal sick_allowed;
    Decimal holiday_other;
    Decimal study_other;
};
LeaveTaken betmax(platform::store::Database& db, const MonthRecords& m);
// The three figures as nine characters, each right-aligned in three.
std::string betmax_text(const LeaveTaken& t);

// The leave limits of the held pay record: the sick-leave notice, and the questions when the
// holiday or the study leave passes the year's account. False when the clerk answered No.
bool leave_limits(platform::store::Database& db, const MonthRecords& m, platform::prompt::Ui& ui);

// The master record's month mark `szamfejt` with `letter` at the month's position (1-12), the
// other characters as they were.
std::string month_mark(std::string_view szamfejt, int month, char letter);
// Writes the mark of the employee's master record (inside the caller's transaction, if any).
void set_month_mark(platform::store::Database& db, std::string_view azon, int month, char letter);

} // namespace dax::payroll
