#pragma once
// The list of entered pay items `potlis` (work table "W" + workstation id + "BL", rows marked "P"
// in `prg`, printed as `berlis`, `berlis1` or `berlis2`) and the benefit-in-kind check `eho10`
// (work table "W" + workstation id + "E10" and the marks `ehowk` of the rows it lists).
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/decimal.h"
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
    struct Marked {
        std::int64_t recno = 0; // a pay-item row the check marked in `ehowk`
        Decimal value;          // the value it marked it with
        bool operator==(const Marked&) const = default;
    };
    long rows = 0;              // rows of the check table
    std::vector<Marked> marked; // each row once
};

// `eho10`: a six-character month limits the check to that month, a three-character firm code to
// that firm. Clears `ehowk` of the rows of the firm and month examined, then lists every benefit
// in kind of the pay records whose first pay-item row of the code has no `eho10`, marking it.
Eho10Result eho10(platform::store::Database& db, std::string_view workstation,
                  std::string_view evho, std::string_view cazon, platform::prompt::Ui& ui);

// The correction: `eho10` takes the value the check marked and `ehowk` becomes 0, in the rows
// this check marked only and in one transaction, whatever another workstation's check did
// with the marks meanwhile.
void correct_eho10(platform::store::Database& db, const std::vector<Eho10Result::Marked>& marked);

} // namespace dax::timedata
