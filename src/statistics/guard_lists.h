#pragma once
// The security-guard lists `sentorl`: the guards in employment (`SNA`) or in simplified employment
// (`SNA`) whose entry, leaving or guard licence starts or ends in the working month, and the days
// of the month on which a casual worker's day wage was above the maximum the corporate tax law
// recognises (`SNB`).
#include <array>
#include <functional>
#include <string>

#include "core/date.h"
#include "core/decimal.h"
#include "platform/store/database.h"
#include "platform/store/table_def.h"

namespace dax::statistics {

inline constexpr std::array<const char*, 3> k_guard_options = {
    "Munkaviszonyban foglalkoztatott vagyonőrök",
    "Egyszerűsített foglalkoztatásban alkalmazott vagyonőrök",
    "Maximum feletti egyszerűsített munkabér"};
// The day wage the law recognises at most: twice 5870 forints.
inline constexpr int k_max_day_wage = 5870 * 2;

platform::store::TableDef guard_table(std::string name);
platform::store::TableDef day_wage_table(std::string name);

struct GuardRun {
    std::string table; // "W" + id + "SNA" (options 1 and 2) or "SNB" (option 3), emptied
    std::string cazon;
    Date today;       // hvez.today: its month is the one looked at
    std::string evho; // hvez.evho, the list's month
    int option = 1;
    Decimal maximum = Decimal(k_max_day_wage); // option 3
    std::function<void(const std::string&)> progress = [](const std::string&) {};
};

// Builds the chosen list into its table, replacing what it held; returns the rows.
int build_guard_list(platform::store::Database& db, const GuardRun& run);

} // namespace dax::statistics
