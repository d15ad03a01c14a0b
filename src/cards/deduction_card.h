#pragma once
// The deduction card `levkar` ("Levonás nyilvántartó karton"): every deduction the payroll
// performed in the working year for a range of employees and the ticked deduction codes, a line
// per month's deduction or, for a deduction split into components, a line per component actually
// deducted, in the work table `LNK`.
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "platform/store/database.h"
#include "platform/store/table_def.h"

namespace dax::cards {

platform::store::TableDef deduction_card_table(std::string name);

struct DeductionCardRun {
    std::string table; // "W" + id + "LNK", created anew
    std::string cazon;
    std::vector<std::int64_t> employees; // `fotorzs` record numbers, in the walk's order
    int year = 2017;                     // the year of the working month
    std::set<int> codes;                 // the ticked two-digit deduction codes
    std::function<void(const std::string&)> progress = [](const std::string&) {};
};

// Builds `LNK`; returns its lines.
int build_deduction_card(platform::store::Database& db, const DeductionCardRun& run);

} // namespace dax::cards
