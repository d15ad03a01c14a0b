#pragma once
// The yearly contribution card ("Járulék karton"): for each employee a row per payroll month
// with the month's contribution bases and contributions and their running totals, a row of the
// contribution data brought from a previous employer before its month, the month's absences that
// reduce the contribution ceiling, and the employee's personal, occupation and fund data.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/date.h"
#include "core/decimal.h"
#include "engine/record_values.h"
#include "payslips/monthly_list.h"
#include "platform/store/database.h"
#include "platform/store/table_def.h"

namespace dax::cards {

// The work table "W" + workstation + "JK", tags `azon` (`azon` + `ho`) and `dnev` (`nevind` +
// `azon` + `ho`).
platform::store::TableDef contribution_card_table(const std::string& name);

inline constexpr const char* k_brought_data = " * hozott adatok";

// An absence of the employee (any month) with whether its code reduces the ceiling.
struct CeilingAbsence {
    Date tol, ig;
    bool reduces = false; // `tvok.tbmaxcs` of its code (false for a code not in `tvok`)
};

// What the reducing-absence list reads besides the absences.
struct CeilingYear {
    int year = 0;       // of the working month
    int today_year = 0; // of the working date
    Date emin;          // the first day of the year
    Date kilepdat, nydijd;
};

// The reducing-absence list of month `m` (tbmaxcs): "03-07= 5" for each absence that starts in
// the month and reduces the ceiling, joined by ";", cut to 24 characters.
std::string tbmaxcs(int m, const CeilingYear& y, const std::vector<CeilingAbsence>& absences);

// One row of the card.
struct ContributionRow {
    std::string ho, tavol;
    Decimal tbalap, tbalap2, tb3alap, tb3ft, tb2ft, ny28ft, ny28ft2, ny6ft, ny6ft2;
    Decimal nemfiz4, nemfiz3, nemfiz10;
};

// The records of one employee that the card reads.
struct ContributionEmployee {
    std::map<int, engine::RecordValues> ber;               // by month
    std::map<int, std::vector<engine::RecordValues>> havi; // by month, in key order
    std::vector<CeilingAbsence> absences;                  // in key order
    CeilingYear year;
};

// The card rows of one employee (jkar): a brought-data row before the month row of a month
// whose tax items hold a base brought from a previous employer, running totals over the rows.
std::vector<ContributionRow> jkar(const ContributionEmployee& e);

// The run: the work table `name` made anew and the rows of `employees` (record numbers of
// `fotorzs`, in the range's order) written in one transaction. Returns how many employees had
// pay records.
struct ContributionCardRun {
    std::string cazon;
    int year = 0;
    Date today;
    payslips::FirmLines firm;
};
long build_contribution_cards(platform::store::Database& db, const ContributionCardRun& run,
                              const std::string& name, const std::vector<std::int64_t>& employees,
                              const std::function<void(const std::string&)>& progress = {});

} // namespace dax::cards
