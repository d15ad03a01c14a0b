#pragma once
// The fixed figures of the social contribution tax allowances and of the START card. The rates
// of the year (`k18`, `k19`) and the minimum wage (`k22`) come from the yearly constants.
#include "core/decimal.h"

namespace dax::engine::szocho {

// START card: the allowance on the part at 10 % is 17 % of it, on the part at 20 % 7 %.
inline const Decimal k_start_factor_10("0.17"_d);
inline const Decimal k_start_factor_20("0.07"_d);
// The rates the START step display shows for its three parts.
inline const Decimal k_start_shown_10("0.10"_d);
inline const Decimal k_start_shown_20("0.20"_d);
inline const Decimal k_start_shown_full("0.27"_d);
// The minimum wage the START step display always shows.
inline const Decimal k_start_shown_minimum(105000);
// START card monthly caps: times the minimum wage for higher education and for the others.
inline const Decimal k_start_cap_higher(2);
inline const Decimal k_start_cap_other("1.5"_d);

// Capped allowance bases.
inline const Decimal k_hours_cap(100000);       // weekly-hours prorated caps
inline const Decimal k_research_cap(500000);    // researchers, prorated like the hours caps
inline const Decimal k_doctoral_cap(200000);    // doctoral students, times the hours ratio
inline const Decimal k_public_work_cap(152419); // public employment (152,418.5 rounded)
inline const Decimal k_child_care_cap(100000);  // return from child care, flat
inline const Decimal k_minimum_wage_times(2);   // rehabilitation card, part time, entrepreneur
// Weekly hours above which (or at 0) the hours caps are not prorated, and the divisor when the
// occupation prescribes none.
inline const Decimal k_prorate_up_to(36);
inline const Decimal k_default_weekly_hours(40);

} // namespace dax::engine::szocho
