#pragma once
// The fixed rates of the 2017 tax and contribution acts that the yearly constants (`kkonst`) do
// not hold. Each figure is named once here, so that a change of the law is one edit; the social
// contribution tax rate (`k19`) and the minimum wage (`k22`) come from the yearly constants.
#include "core/decimal.h"

namespace dax::setup::rates {

// Personal income tax: 15 per cent of the base (Szja tv. 8. §); the family allowance can take
// at most this share of its base, as it can take no more than the tax.
inline const Decimal k_szja("0.15"_d);
// The previous year's settlement is computed by the 2016 act: the same 15 per cent, and the
// severely disabled person's allowance of at most 66 600 forints a year (5 per cent of the
// 2016 minimum wage a month).
inline const Decimal k_szja_2016("0.15"_d);
inline const Decimal k_severe_disability_2016("66600"_d);
// Fringe benefits and certain defined benefits are taxed on 118 per cent of their value
// (Szja tv. 69-71. §).
inline const Decimal k_benefit_gross_up("1.18"_d);

// Health contribution at 14 per cent: paid by the payer on fringe benefits (`eho10a`) and by
// the individual on his other incomes (`e04alap`), two bases that the act rates alike.
inline const Decimal k_eho_payer("0.14"_d);
inline const Decimal k_eho_individual("0.14"_d);
// The extra health contribution on leaving (`eho27b`): 9.44 per cent.
inline const Decimal k_eho_leaving("0.0944"_d);

// Simplified public charge (EKHO): 15 per cent from the individual, 11.1 per cent from a
// pensioner, 20 per cent from the payer (Ekho tv. 8. §).
inline const Decimal k_ekho("0.15"_d);
inline const Decimal k_ekho_pensioner("0.111"_d);
inline const Decimal k_ekho_payer("0.20"_d);
// The share of the EKHO base that counts as the individual's health-insurance contributions
// beside `tb2ft` and `tb3ft`: 1.6 per cent.
inline const Decimal k_ekho_health_share("0.016"_d);

// The vocational training contribution: 1.5 per cent of its base (Szakképzési hozzájárulásról
// szóló tv. 5. §).
inline const Decimal k_vocational("0.015"_d);

// Pension contribution on service charges (`ny15alap`): 15 per cent.
inline const Decimal k_service_pension("0.15"_d);

// The employee's contributions taken at once where a firm deducts them on a foreign pay item:
// 18.5 per cent in all (pension 10, health 7, labour market 1.5); a pensioner in employment
// (`fogjel1` N) pays the pension contribution alone, 10 per cent (Tbj. 2017).
inline const Decimal k_employee_contributions("0.185"_d);
inline const Decimal k_employee_contributions_n("0.10"_d);

} // namespace dax::setup::rates
