#pragma once
// The paid health-insurance contribution card ("Megfizetett egészdégbiztositási járulék"): for
// each person of a range and each payroll month the bases and contributions in cash and in kind,
// the 14 % health contribution, the fixed health-service contribution and their total, one row
// per tax id and month, written as the work table "MGF".
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "payslips/monthly_list.h"
#include "platform/store/database.h"
#include "platform/store/table_def.h"

namespace dax::cards {

// The work table "W" + workstation + "MGF", tags `adosz` (`adosz` + `honap`) and `rmez`
// (`rmez` + `honap`, the printing order).
platform::store::TableDef paid_health_card_table(const std::string& name);

struct PaidHealthRun {
    std::string cazon;
    int year = 0;
    payslips::FirmLines firm;
};

// The run: the rows of `employees` (record numbers of `fotorzs`) merged by tax id and month and
// written as the work table `name` in one transaction. An employee without a tax id keeps rows
// of his own. Returns how many employees had pay records.
long build_paid_health_cards(platform::store::Database& db, const PaidHealthRun& run,
                             const std::string& name, const std::vector<std::int64_t>& employees,
                             const std::function<void(const std::string&)>& progress = {});

} // namespace dax::cards
