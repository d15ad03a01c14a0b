#pragma once
// The list of entered pay items `potlis` (work table "W" + workstation id + "BL", rows marked "P"
// in `prg`, printed as `berlis`, `berlis1` or `berlis2`) and the benefit-in-kind check `eho10`
// (work table "W" + workstation id + "E10" and the marks `ehowk` of the rows it lists).
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/prompt/ui.h"
#include "platform/store/database.h"

namespace dax::timedata {

std::string pay_item_list_table(std::string_view workstation);

// The list table with its tags `kod`, `gyhely` and `abc`; rows for the ticked item numbers of the
// working month (`evho`, six digits) of each employee given (record numbers of `fotorzs`, in the
// range's order). Returns the rows written.
long build_pay_item_list(platform::store::Database& db, std::string_view workstation,
                         std::string_view cazon, std::string_view evho, const std::set<int>& ticked,
                         const std::vector<std::int64_t>& employees, platform::prompt::Ui& ui);

std::string eho10_table(std::string_view workstation);

struct Eho10Result {
    long rows = 0;                    // rows of the check table
    std::vector<std::int64_t> marked; // the pay-item rows it marked in `ehowk`
};

// `eho10`: a six-character month limits the check to that month, a three-character firm code to
// that firm. Clears `ehowk` of the rows of the firm and month examined, then lists every benefit
// in kind of the pay records whose first pay-item row of the code has no `eho10`, marking it.
Eho10Result eho10(platform::store::Database& db, std::string_view workstation,
                  std::string_view evho, std::string_view cazon, platform::prompt::Ui& ui);

// The correction: `eho10` = `ehowk` and `ehowk` = 0 in the rows the check marked, in one
// transaction.
void correct_eho10(platform::store::Database& db, const std::vector<std::int64_t>& marked);

} // namespace dax::timedata
