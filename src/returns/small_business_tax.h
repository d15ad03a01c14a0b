#pragma once
// The payroll part of the quarterly small-business tax return: the income that forms the
// contribution base and the allowance base of targeted employment over a period, the lines of
// "17KIVA01.IMP", and the analytic rows behind the two totals.
#include <string>
#include <string_view>
#include <vector>

#include "core/date.h"
#include "core/decimal.h"
#include "engine/record_values.h"
#include "platform/store/database.h"
#include "returns/import_file.h"

namespace dax::returns {

inline constexpr const char* k_small_business_file = "17KIVA01.IMP";

// `amount of F`: F for more than 35 weekly hours, 0 for none, F / 40 × the hours otherwise.
Decimal hours_share(Decimal full, Decimal hetiido);

// The targeted-employment category of a pay record ("GYES", "PEGY", "P180", "F9SZ", "OREG",
// "TART", or "" for none) and its allowance base, on the working date `today`.
struct TargetedBase {
    std::string category;
    Decimal base;
};
TargetedBase targeted_base(const engine::RecordValues& ber, const engine::RecordValues& fotorzs,
                           const engine::RecordValues& tstb, const engine::RecordValues& tkieg,
                           Date today);

// One analytic row (`W<ws>ANA`).
struct SmallBusinessRow {
    std::string sor, megn, neviaz, evho, tnev;
    Decimal ft;
};

struct SmallBusinessPeriod {
    Date tol, ig;
    bool quarterly = true;           // "Negyedéves gyakorisággal"; else "Elszámolás miatt"
    bool line0 = true, line2 = true; // the ticks of the line choice
};

struct SmallBusinessTotals {
    Decimal income;    // `munalap`: contribution-base income
    Decimal allowance; // targeted-employment allowance base
    std::vector<SmallBusinessRow> rows;
};

// The line names of the choice grid.
inline constexpr const char* k_kiva_line0 = "Járulékalapot képező jövedelem összesen";
inline constexpr const char* k_kiva_line2 = "Kedv.foglalkoztatás után érv.kedvezmény";

// The quarter of the working date's month in the working month's year.
void working_quarter(Date today, int year, Date& tol, Date& ig);

// The firm's pay records of every month from that of `tol` to that of `ig`.
SmallBusinessTotals small_business_totals(platform::store::Database& db, std::string_view cazon,
                                          const SmallBusinessPeriod& period, Date today);

// The lines of the file, from the firm's `ceg` row.
ReturnLines small_business_lines(const engine::RecordValues& ceg, const SmallBusinessPeriod& period,
                                 const SmallBusinessTotals& totals);

} // namespace dax::returns
