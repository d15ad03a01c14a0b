#pragma once
// The certificate for the jobseeker allowance (W<ws>JR: one row): the firm and the leaver, the
// positions held, the way of leaving and the wage, and from the four quarters before the leaving
// quarter the sum of the health-insurance bases, the months with a base and up to five unpaid
// leaves longer than 30 days. The figures are kept per leaver in `jarad`, where the clerk
// corrects them.
#include <array>
#include <filesystem>
#include <string>

#include "certificates/leaver_papers.h"
#include "core/decimal.h"
#include "platform/prompt/ui.h"
#include "platform/store/table_def.h"

namespace dax::certificates {

inline constexpr int k_leave_slots = 5;

platform::store::TableDef jobseeker_certificate_table(std::string name); // JR

struct ReferencePeriod {
    Date first, last;
};
// The four whole quarters that end with the quarter before the leaving date's.
ReferencePeriod reference_period(Date kilepdat);
// `allaskdd`: the period as 20 characters, "2016.04.012017.03.31".
std::string allaskdd(Date kilepdat);

struct LeavePeriod {
    std::string name; // the absence kind's name
    Date tol, ig;
};
struct JobseekerFigures {
    Date kezdonap;
    Decimal tb3alap;
    Decimal honapsz;
    bool found = false; // a pay record of the period was read
    std::array<LeavePeriod, k_leave_slots> leaves;
};

// The leaver as the collection needs him.
struct JobseekerLeaver {
    std::string azon; // 15 characters, as stored
    Date belep, kilepdat;
};

// Collects the figures of the reference period, each calendar year from that year's tables: the
// year of `today` from `db`, an earlier one from its sibling data directory beside `data_dir`
// (a year whose directory is missing adds nothing).
JobseekerFigures collect_jobseeker_figures(platform::store::Database& db,
                                           const std::filesystem::path& data_dir,
                                           const JobseekerLeaver& leaver, Date today);

// The amount in words, blank where the words cannot be written (below 0, ten digits or more).
std::string amount_in_words(Decimal amount);

// The leaver's `jarad` row, created from the figures when missing, or overwritten with them
// when `recollect`; in one transaction. Its record number.
std::int64_t store_jobseeker_figures(platform::store::Database& db, const std::string& azon,
                                     const JobseekerFigures& figures, bool recollect);

// `jarad` up to the editor: creates W<ws>JR and, for a leaver with a leaving date, fills its row
// with the fresh collection. Without a leaving date the notice is shown, the table stays empty
// and nullopt is returned.
std::optional<JobseekerFigures> jarad(const PaperRun& run, const std::filesystem::path& data_dir,
                                      platform::prompt::Ui& ui);

} // namespace dax::certificates
