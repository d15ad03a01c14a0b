#pragma once
// `hokoz2`: the net pay of a mid-month calculation booked as a deduction of the month under the
// mid-month code (`kkonst.hokozi`) and a week digit, so that the month-end calculation deducts
// what was paid out already. Writes at once, or inside the caller's transaction.
#include <string>
#include <string_view>

#include "core/date.h"
#include "core/decimal.h"
#include "platform/store/database.h"

namespace dax::payroll {

inline constexpr const char* k_mid_month_reference = "Hóközi munkabér utalás";

// The week digit of a mid-month payment: the week of the year (week 1 holds 1 January, weeks
// begin on Sunday) modulo 5, plus 1. 2017.03.15 is in week 11 and gives 2.
int mid_month_week_digit(Date d);

struct MidMonthPayment {
    std::string azon;   // employee key, 15 characters
    std::string evho;   // the working month
    std::string hokozi; // kkonst.hokozi, the two-digit deduction code
    std::string bank;   // fotorzs.bank
    Decimal besber1;    // fotorzs.besber1
};

// What was booked: the deduction code (0: nothing) and the amount.
struct MidMonthBooking {
    int levkod = 0;
    Decimal amount;
};

// Books the payment of the month's stored pay record. Nothing when the month has no pay record,
// its calculation date is blank or the month's last day, or the code is blank. The row of the
// same day is booked again; a payment of another day whose week digit is taken gets the next
// free sequence digit of the code. A pay record without a contract wage gets the master's.
MidMonthBooking hokoz2(platform::store::Database& db, const MidMonthPayment& p);

} // namespace dax::payroll
