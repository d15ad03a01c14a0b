#pragma once
// The employer's certificate `muig` (W<ws>MI: one row per deduction ordered by an authority in
// the leaving month, or one row) and the court-ordered deductions sheet `tkot` (W<ws>TK: one
// row, the deductions in nine slots with their count in words).
#include <string>
#include <vector>

#include "certificates/leaver_papers.h"
#include "core/decimal.h"
#include "platform/store/table_def.h"

namespace dax::certificates {

platform::store::TableDef employer_certificate_table(std::string name); // MI
platform::store::TableDef deductions_sheet_table(std::string name);     // TK: 108 fields

inline constexpr int k_deduction_slots = 9;
inline constexpr std::size_t k_sheet_levhiv_width = 40;

// A deduction ordered by an authority (its issuer is not blank) in the leaving month.
struct OrderedDeduction {
    std::string levkiad, levhiv, levked, levcim, levbank;
    int levkod = 0;
    Decimal levosz, levmer, levsz, levhatr, leverv, levmin;
};
// The employee's such deductions in the order of the deduction table's key; none without a
// leaving date.
std::vector<OrderedDeduction> ordered_deductions(platform::store::Database& db,
                                                 const std::string& azon, Date kilepdat);

// The three fixed-width lines of a deduction on the certificate; `kind` is the name of its kind.
std::string terhel1(const OrderedDeduction& d, const std::string& kind);
std::string terhel2(const OrderedDeduction& d);
std::string terhel3(const OrderedDeduction& d);

// The sick-leave periods ("01") that begin in `year`, "yyyy.mm.dd-yyyy.mm.dd" joined by ";",
// cut at 120 characters.
std::string sick_leave_periods(platform::store::Database& db, const std::string& azon, int year);

// `muig`: creates and fills W<ws>MI; its name.
std::string muig(const PaperRun& run);

struct DeductionsSheet {
    std::string table;
    int tdb = 0;                             // every deduction, also beyond the ninth
    std::vector<OrderedDeduction> slotted;   // the first nine, in their slots
    std::vector<OrderedDeduction> unslotted; // those beyond the ninth, which have no slot
};
// `tkot`: creates and fills W<ws>TK.
DeductionsSheet tkot(const PaperRun& run);

} // namespace dax::certificates
