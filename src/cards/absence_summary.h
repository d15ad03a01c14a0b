#pragma once
// The absence summary `tvosz` ("Távollét összesitő"): the absences of chosen kinds of a range of
// employees and months, the month-cut `tavol` rows joined again into unbroken periods, in the work
// table `TV`. Code "01" (holiday) is recounted in working days.
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/date.h"
#include "platform/prompt/ui.h"
#include "platform/store/database.h"
#include "platform/store/table_def.h"

namespace dax::cards {

platform::store::TableDef absence_summary_table(std::string name, bool by_reason);

struct AbsenceSummaryRun {
    std::string table; // "W" + id + "TV", created anew
    std::string cazon;
    std::vector<std::int64_t> employees; // `fotorzs` record numbers, in the walk's order
    bool by_place = false;               // the order "Fiz.hely": `rmez` holds the place
    bool by_reason = false;              // "Távollét ok sorrendben"
    int year = 2017;                     // the year of the working date
    int from = 1, to = 12;               // the months
    std::set<std::string> codes;         // the ticked absence codes, trimmed
    std::function<void(const std::string&)> progress = [](const std::string&) {};
};

// Builds `TV`; returns its rows.
int build_absence_summary(platform::store::Database& db, const AbsenceSummaryRun& run,
                          platform::prompt::Ui& ui);

// Monday to Friday from `tol` to `ig`, public holidays of `unnep` left out; at most 365 days are
// looked at.
int working_days(Date tol, Date ig, std::string_view unnep);

// The last month of the unbroken run of months from January in which the firm has pay records
// (0 when January has none).
int unbroken_months(platform::store::Database& db, const std::string& cazon, int year);

} // namespace dax::cards
