#pragma once
// The deduction code scheme of the scheduled deduction rows (`levonas`) and the writes that keep
// a deduction's breakdown rows (`levbont`) attached to it.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/date.h"
#include "platform/store/database.h"

namespace dax::employees {

// Code 99 transfers the whole net pay: one row a month, `levkod` 991.
inline constexpr int k_whole_net_kod = 99;
inline constexpr int k_whole_net_levkod = 991;
// The sequence is one digit: at most nine rows of one code in an employee's month.
inline constexpr int k_max_sequence = 9;

// The deduction code as the tables key it: right-aligned in two characters (" 5", "12").
std::string kod_text(int kod);
// The number of a code as typed or stored (" 5" -> 5); 0 when it is not a number.
int kod_number(std::string_view text);
// The key of an employee's month: the 15-character employee key and "yyyymm".
std::string month_key(std::string_view employee, int year, int month);
// The `levkod` part of a key, as STR(levkod, 3).
std::string levkod_text(int levkod);

// The booking date of a row booked for a month on the working date: the working date's day in
// that month, or the month's last day when the month is shorter (2017.01.31 -> 2017.02.28); a
// blank working date gives a blank booking date.
Date booking_date(int year, int month, Date working);

// The `levkod` of a new row of code `kod` beside the month's rows of that code (their `levkod`s):
// the next sequence digit (the count of rows, the new one included), or the first free digit
// when that one is taken; nullopt when the month already holds nine rows of the code. Code 99
// always gives 991.
std::optional<int> next_levkod(int kod, const std::vector<int>& levkods_of_code);

// True when the employee has a pay record for the month (`ber`, tag `azon`).
bool has_pay_record(platform::store::Database& db, std::string_view employee, int year, int month);

// Deletes the breakdown rows of one deduction (the caller holds the transaction).
void delete_breakdown(platform::store::Database& db, std::string_view azon, int levkod);

// Deletes the breakdown rows of every deduction of one employee-month (21-character key), as
// the deletion of the month needs (the caller holds the transaction).
void delete_month_breakdowns(platform::store::Database& db, std::string_view month_key);

// Renumbers the stored rows of code `kod` in one employee-month so that their sequence digits
// run 1, 2, 3 ... in tag order, moving each renumbered row's breakdown rows along (the caller
// holds the transaction).
void renumber(platform::store::Database& db, std::string_view azon, int kod);

} // namespace dax::employees
