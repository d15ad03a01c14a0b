#pragma once
// The checklist of the social contribution tax allowances (`szocls`): every employee of the firm
// who may be entitled to one, with its kind, its rates and the last month of each rate window,
// decided from the master data alone.
#include <functional>
#include <optional>
#include <string>

#include "core/date.h"
#include "platform/store/database.h"
#include "platform/store/table_def.h"

namespace dax::statistics {

// The age at the start of the working year (evszam4): the working year less the birth year
// when the birth lies in an earlier year, else 0 (also for a blank birth date).
int evszam4(Date szido, Date today);

// What the tests read of one employee.
struct AllowanceInputs {
    Date szido, belep, tartol;
    std::string alkmin; // fotorzs.alkmin
    bool doktori = false, szabad = false, megvalt = false, allker = false, kutat = false,
         pk180 = false;
    std::optional<std::string> feor; // of the latest occupation row
    // of the latest month settings row
    Date gyestol, gyesig, gydolg;
    bool gyesm = false, gyedm = false, haromgy = false;
};

struct AllowanceLine {
    std::string jogc, mertek, utho, elm;
};

struct AllowanceKind {
    std::string szoctip;
    AllowanceLine line1, line2;
    bool child_care = false; // the kinds "G" and "!" carry the child-care columns
};

// The first test that applies, in the checklist's order; nullopt when none does. `today` is the
// working date, `evho` the working month.
std::optional<AllowanceKind> szocho_allowance(const AllowanceInputs& in, Date today,
                                              const std::string& evho);

// The work table `SZL` under `name` (tag `neviaz`).
platform::store::TableDef szocho_checklist_table(std::string name);

// Fills the work table `name` anew from the master data of the firm `cazon`, in one transaction;
// `progress` gets each employee's name. Returns the rows written.
int build_szocho_checklist(platform::store::Database& db, const std::string& name,
                           const std::string& cazon, Date today, const std::string& evho,
                           const std::function<void(const std::string&)>& progress);

} // namespace dax::statistics
