#pragma once
// The checks of a work period before the register stores it: its dates and kind (errors), its
// overlaps with the worker's other periods (errors), the legal limits of the kinds and the pay
// ceilings (warnings the clerk may pass), and the required fields.
#include <string>
#include <vector>

#include "core/date.h"
#include "core/decimal.h"

namespace dax::casual {

// What the checks read of a period.
struct PeriodFacts {
    Date tol, ig;
    std::string kod; // trimmed
    Decimal oraber, napiber, lednap, ledora;
    bool nincsber = false;
    std::string fh, gyhely, khely; // trimmed
};

// The texts of the three boxes of `ellen1`, lines separated by '\n'; empty: nothing to say.
struct PeriodCheck {
    std::string errors;   // "HIBA": the save stops
    std::string overlaps; // "HIBA": the save stops
    std::string warnings; // "HIBA" with Yes and No, ending in the question line
};

inline constexpr const char* k_own_risk = "Saját felelősségére tovább megy?";

// `ellen1` of a period against the worker's other periods, in the working year `year`;
// `feorsz` is the worker's occupation code.
PeriodCheck ellen1(const PeriodFacts& period, const std::vector<PeriodFacts>& others, int year,
                   const std::string& feorsz);

// `ellen2`: the lines of the missing required fields; empty when none.
std::string ellen2(const PeriodFacts& period);

// The kind-06 days the worker may still work: 90 less the days worked in the other kind-06
// periods that carry a public-charge ticket (their `lednap` and `ktjegy`), never below 0.
struct TicketedDays {
    std::string kod;
    Decimal lednap, ktjegy;
};
Decimal days_allowed(const std::vector<TicketedDays>& others);

// `ellen3`, the guard of the two period dialogs once a period is chosen in a mode: the box
// text ("HIBA") when the dialogs may not open, empty when they may.
std::string dialog_guard(const PeriodFacts& period);

} // namespace dax::casual
