#pragma once
// The clean-ups and repairs of the special-tasks form, over every firm of the data directory:
// month records of other years, missing further personal records, the EKHO kind of the months,
// and the casual workers without a work period. Each writes in one transaction.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/decimal.h"
#include "platform/store/database.h"

namespace dax::service {

// What a task writes into the form's progress label while it runs.
using Progress = std::function<void(const std::string&)>;

// Rows of `ber` and of `havi` whose year (characters 16 to 19 of the key) is not `year`; a key
// without a year counts too.
struct OtherYearCounts {
    std::int64_t ber = 0;
    std::int64_t havi = 0;
};
OtherYearCounts count_other_years(platform::store::Database& db, std::string_view year);
// The month tables the year clean-up empties of other years, in the order it does.
const std::vector<std::string>& month_tables();
// Marks deleted every row of another year in the month tables; the number of rows marked.
std::int64_t delete_other_years(platform::store::Database& db, std::string_view year);

// Adds a further personal record (`tstb`, only its key) for every employee who has none; the
// number added.
int fill_missing_tstb(platform::store::Database& db, const Progress& progress);

// The EKHO kind of a month from its stored EKHO amount and base: 2 at a rate above 0.14 (two
// decimals, halves away from zero) for a non-member of a private pension fund, 3 for a member,
// 4 at 0.14 or less.
int ekho_kind(Decimal ekhoft, Decimal ekhoalap, bool fund_member);
// Sets `tkieg.ekhotip` of every month whose pay record has an EKHO base; a month without its
// supplementary record is passed over. The number of months written.
int ekho_fix(platform::store::Database& db, const Progress& progress);

// The casual workers of every firm who have no work period: key and name, in key order.
struct IdleWorker {
    std::string azon;
    std::string tnev;
};
std::vector<IdleWorker> idle_casual_workers(platform::store::Database& db);
// Deletes the workers named and packs the register (an environment opened exclusively).
void delete_casual_workers(platform::store::Database& exclusive_db,
                           const std::vector<IdleWorker>& workers);

} // namespace dax::service
