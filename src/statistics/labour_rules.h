#pragma once
// The rules by which the labour statistics sort one payroll row: whether it counts, its worker
// category, the second counts (foreign worker, public employment, protected age), the headcount
// day share with the long absences carried over from the previous month, and the sharing of a
// simplified-employment period over the months of a range. Plain functions over the records
// already read for the row; the two forms (the statistics office's labour report and the notes to
// the annual accounts) differ in a few points, passed as `LabourVariant`.
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/date.h"
#include "core/decimal.h"

namespace dax::statistics {

enum class LabourVariant {
    Report, // the statistics office's labour report (`mstat`)
    Notes,  // the statistics for the notes to the annual accounts (`mstkieg`)
};

// One payroll row with what the form finds for it: `fotorzs` and `tstb` by the person (the key's
// first 15 characters), `tkieg` by the whole key. A record not found leaves its fields blank, 0
// and the empty date.
struct LabourRow {
    std::string azon; // the 21-character month key
    // ber
    std::string feorsz, alkmin, fogjel1;
    Decimal bber, oszjar, ledora, lednap;
    // tkieg
    Decimal hetiido;
    // tstb
    Decimal orakeret;
    std::string allampe;
    Date kftol;
    // fotorzs
    int neme = 0; // 1 = man
    Date szido, belep, kilepdat;

    int year() const;
    int month() const;
};

// A row counts unless its employee left in a month before the row's month.
bool row_counts(const LabourRow& row);
// The first character of the occupation code from "5" to "9".
bool manual_worker(const LabourRow& row);

enum class HoursBand { FullTime, PartTime };
// The relation test of a band of weekly hours; `k22` is the minimum monthly wage of the year.
bool relation_test(const LabourRow& row, HoursBand band, Decimal k22);

// The procedures of the labour report, by their system names.
bool x_tmfiz(const LabourRow& row, Decimal k22);
bool x_tmszel(const LabourRow& row, Decimal k22);
bool x_ntfiz(const LabourRow& row, Decimal k22);
bool x_ntszel(const LabourRow& row, Decimal k22);
bool x_m60(const LabourRow& row);
bool x_ean(const LabourRow& row);
bool x_kozf(const LabourRow& row);
// `alkmin` "20" and whole years from the birth date to `today` at most 25 or at least 55.
bool x_kormi(const LabourRow& row, Date today);

// The category code of the labour report: "TF1", "TF2", "TS1", "TS2", "NTF", "NTS", "M60",
// "EAN", "EGY" or "HHH".
std::string report_category(const LabourRow& row, Decimal k22);
// The category code of the notes to the annual accounts: "TF1", "TFN", "TS1", "TSN", "NTF",
// "NFN", "NTS", "NSN", "TUL", "TOV", "EGY" or "HHH".
std::string notes_category(const LabourRow& row);

// A foreign worker is counted once more under "KUL".
bool foreign_worker(const LabourRow& row);
// The public-employment column of a category ("TF1" -> "TFK1", "M60" -> "M60K"); empty for the
// categories without one.
std::string public_employment_column(std::string_view category);
// The categories whose protected-age workers add to `KOR1_01`.
bool protected_age_category(std::string_view category);

// One absence of the person (`tavol`): its code and its first and last day.
struct LabourAbsence {
    std::string kod;
    Date tol, ig;
};
// The insurance absence code (`tvok.tbkod`) of each absence code, both trimmed.
using InsuranceAbsenceCodes = std::unordered_map<std::string, std::string>;

struct AbsenceRun {
    Date tol, ig;
};
// `elozho1`: the last run of long absences among `previous` (the person's absences that begin in
// the month before the row's, in date order); none when no absence joins.
std::optional<AbsenceRun> elozho1(const std::vector<LabourAbsence>& previous,
                                  const InsuranceAbsenceCodes& tbkod, LabourVariant variant);

// `letsz1`: the headcount day share of the row, to four decimals. `absences` are the person's
// absences of the row's month (those not wholly inside it are passed over), in date order; `run`
// is what `elozho1` gave for the month before.
Decimal letsz1(const LabourRow& row, const std::vector<LabourAbsence>& absences,
               const std::optional<AbsenceRun>& run, const InsuranceAbsenceCodes& tbkod,
               LabourVariant variant);

// The share of a simplified-employment period in one month of the range.
struct CasualShare {
    int month = 0;
    Decimal hours; // `ledora` x the period's days in the month / its days, not rounded
    Decimal share; // the days in the month / the month's days, to two decimals
};
// The months from `from_month` to `to_month` of `year` that the period `tol`..`ig` touches, in
// month order; a period of kind "06" (casual work) counts in none.
std::vector<CasualShare> casual_shares(std::string_view kod, Date tol, Date ig, Decimal ledora,
                                       int year, int from_month, int to_month);

} // namespace dax::statistics
