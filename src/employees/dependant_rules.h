#pragma once
// The rules of the dependants and single-parent periods: the dependant's tax-id check, the
// counts written into the month record, the month strings of the declarations and the start of
// a new single-parent period.
#include <string>
#include <string_view>
#include <vector>

#include "core/date.h"
#include "platform/store/database.h"

namespace dax::employees {

// The kinds of dependant (`eltart.kod`) and the titles of entitlement (`eltart.jog`) with the
// captions of their option groups; 0 is "not chosen".
struct KodCaption {
    int kod;
    const char* caption;
};
extern const std::vector<KodCaption> k_elt_kod;
extern const std::vector<KodCaption> k_elt_jog;
inline constexpr int k_jog_magzat = 4; // a foetus: no name and no tax id needed

// The tax id of a dependant or a spouse: blank, "X..." and "N..." pass; otherwise the first ten
// characters taken as digits (anything else counts 0): digit i times i for i = 1 to 9, modulo 11,
// must equal the tenth digit.
bool elt_adosz_ok(std::string_view adosz);

// What the OK of a new or modified dependant refuses, in the order of the "HIBA" box.
struct DependantEntry {
    std::string htsnev, htsadosz; // the spouse
    int kod = 0, jog = 0;
    std::string csnev, utnev1, adosz;
};
std::vector<std::string> check_dependant(const DependantEntry& e);

// `tkieg.eltart` (kinds 1 to 3) and `tkieg.keltart` (kinds 1 and 3).
struct DependantCounts {
    int eltart = 0;
    int keltart = 0;
};
DependantCounts sum1(const std::vector<int>& kods);

// A declaration date of `datum` sets the character of its month in `kodvalt` to the kind and in
// `jogvalt` to the entitlement (0 written as 1); the strings are twelve characters.
void strupd(std::string& kodvalt, std::string& jogvalt, Date datum, int kod, int jog);

// A single-parent period as the grid holds it.
struct Period {
    Date tol, ig;
};
// The periods after the new-period button: with none, one from the first day of the working
// month; otherwise every open period is closed on the last day of its start month and a period
// starts on the day after the last end. `periods` are in date order; the result is the same
// list with the open ends filled and the new period appended.
std::vector<Period> new_period(std::vector<Period> periods, Date working_month);

// The employee's dependants, found by the employee key in the order of entry.
std::vector<std::int64_t> dependants_of(platform::store::Database& db, std::string_view azon);
// After the employee's tax id has changed the stored tax id of his dependants follows it, so
// that the readers that look dependants up by tax id still find them. Returns the rows changed.
int follow_tax_id(platform::store::Database& db, std::string_view azon, std::string_view adosz);

} // namespace dax::employees
