#pragma once
// The year's family allowance of an employee's settlement declarations, month by month, from
// his dependants' monthly entitlement codes and the foetuses of his pregnancy periods.
#include <array>
#include <string>
#include <vector>

#include "core/date.h"
#include "core/decimal.h"

namespace dax::certificates {

// A period of pregnancy by medical certificate and the foetuses counted in it.
struct PregnancyPeriod {
    Date from, to;
    int foetuses = 0;
};

struct FamilyAllowanceYear {
    // "01. hó", then the dependants, the foetuses and the beneficiaries, each right-aligned in
    // 12 characters, five blanks, the month's amount in 12, five blanks, the running total in 12.
    std::array<std::string, 12> lines;
    Decimal total;  // after December
    int maxelt = 0; // the most dependants of a month, foetuses included
};

// The foetuses of month `m` (1 to 12) of `year`: a period counts from the month of its from-date
// (January when it is empty or lies in an earlier year) up to the month of its to-date (none
// when that is empty).
int foetuses_of(const PregnancyPeriod& p, int m, int year);

// `codes`: each dependant's codes of the twelve months (1 or 3 entitles, 2 does not, 0 is no
// dependant). A month's beneficiaries are the entitling dependants and the foetuses; its amount
// is their number times the base of one by the number of all the month's dependants, as the
// monthly calculation takes it.
FamilyAllowanceYear family_allowance_year(const std::vector<std::array<int, 12>>& codes,
                                          const PregnancyPeriod& first,
                                          const PregnancyPeriod& second, int year);

} // namespace dax::certificates
