#pragma once
// Day hours of the labour calendar and the work schedules are written as hours and minutes: the
// whole part is hours, the two decimals are minutes (7.30 is seven hours thirty minutes). Every
// sum or comparison with decimal hours goes through k_100, so that one unit holds throughout.
#include <optional>
#include <span>
#include <string>

#include "core/decimal.h"

namespace dax::core {

// True when `hm` is a day's hours written as hours and minutes: not negative, at most two
// decimals, and minutes (the two decimals) below 60.
bool is_hours_minutes(Decimal hm);

// Why `hm` is refused as day hours ("" never: nullopt when it is sound), fit to show the user.
std::optional<std::string> hours_minutes_error(Decimal hm);

// Hours and minutes to decimal hours: whole part + minutes / 60 (7.30 gives 7.5, 8.45 gives
// 8.75), exact to six decimals. Throws std::invalid_argument when `hm` is not hours and minutes
// (7.75 is refused rather than read as 8.25).
Decimal k_100(Decimal hm);

// The reverse of k_100: decimal hours to hours and minutes (8.5 gives 8.30, 17.75 gives 17.45),
// the minutes rounded to whole ones (halves away from zero) and carried into the hour at 60.
// Throws std::invalid_argument for negative hours.
Decimal hours_minutes(Decimal hours);
// The system's own name of hours_minutes (7.5 gives 7.30, 8 gives 8).
inline Decimal k_60(Decimal hours) {
    return hours_minutes(hours);
}

// The sum of day hours in decimal hours, each day through k_100; throws as k_100 does.
Decimal sum_day_hours(std::span<const Decimal> days);

} // namespace dax::core
