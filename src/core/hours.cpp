/*
 * Converts day hours between hours with minutes and decimal hours, and refuses values that are not
 * sound. The checks work on the raw scaled integer, so no rounding can hide a third decimal; k_100
 * runs them before it converts, and the day sum inherits that refusal.
 */
#include "core/hours.h"

#include <stdexcept>

namespace dax::core {

namespace {

// One minute in raw units: 7.30 is 7300000 raw, whose fraction 300000 divided by this gives 30.
constexpr std::int64_t k_hundredth = Decimal::k_scale / 100;

} // namespace

bool is_hours_minutes(Decimal hm) {
    if (hm < Decimal(0) || hm.raw() % k_hundredth != 0) return false;
    const std::int64_t minutes = (hm.raw() % Decimal::k_scale) / k_hundredth;
    return minutes < 60;
}

std::optional<std::string> hours_minutes_error(Decimal hm) {
    if (hm < Decimal(0)) return "Az órák száma nem lehet negatív: " + hm.str(2);
    if (hm.raw() % k_hundredth != 0)
        return "Az órák után legfeljebb két jegy állhat (a percek): " + hm.str();
    if (!is_hours_minutes(hm))
        return "Az órák után a percek állnak, legfeljebb 59 perc lehet: " + hm.str(2);
    return std::nullopt;
}

Decimal k_100(Decimal hm) {
    if (auto e = hours_minutes_error(hm)) throw std::invalid_argument(*e);
    const Decimal whole = hm.trunc();
    const Decimal minutes = (hm - whole) * Decimal(100);
    return whole + minutes / Decimal(60);
}

Decimal hours_minutes(Decimal hours) {
    if (hours < Decimal(0))
        throw std::invalid_argument("Az órák száma nem lehet negatív: " + hours.str(2));
    Decimal whole = hours.trunc();
    Decimal minutes = ((hours - whole) * Decimal(60)).round();
    // 7.999 hours gives 59.94 minutes, which round to 60; the carry makes that 8.00 instead of
    // 7.60.
    if (minutes >= Decimal(60)) {
        whole += Decimal(1);
        minutes -= Decimal(60);
    }
    return whole + minutes / Decimal(100);
}

Decimal sum_day_hours(std::span<const Decimal> days) {
    Decimal total;
    for (Decimal d : days)
        total += k_100(d);
    return total;
}

} // namespace dax::core
