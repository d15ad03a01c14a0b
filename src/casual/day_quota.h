#pragma once
// The casual-work day quota of a firm (`estat`): the average headcount of the six months before
// a month, the quota of flat-rate kind-06 days it gives, and the days used; the bookkeeping of
// one period when it is saved or deleted (`statup1`) and the recount of the working month's used
// days (`statup2`). The days used are the `lednap` of the firm's kind-06 periods that start in
// the month, are not in mode 2 and carry a ticket or are not calculated yet.
#include <optional>
#include <string>

#include "casual/headcount.h"
#include "core/date.h"
#include "core/decimal.h"
#include "employees/checks.h"
#include "platform/store/cursor.h"
#include "platform/store/database.h"

namespace dax::casual {

// The estat field of a prefix ("let", "trv", "tny", "jel", "lh") and a month: "let03".
std::string estat_field(std::string_view prefix, int month);

// Puts `e` (a cursor over `estat`) on the firm's row, appended when `create` and missing;
// false when it has none.
bool estat_row(platform::store::Cursor& e, const std::string& cazon, bool create);

// The quota of a month of `days` calendar days for an average headcount `let`.
Decimal quota_days(Decimal let, int days);

// The six months before `month`: the earlier year's months (numbers) and the working year's.
struct Window {
    std::vector<int> earlier;
    std::vector<int> working;
};
Window quota_window(int month);

// `szamol`: computes the firm's row for `month` of the working year `year` (appended when
// missing): the window's monthly headcounts into `lh`, and unless the month's quota is already
// computed and `recompute` is false, its `let`, `jel`, `trv` and `tny`. Writes in one
// transaction (the caller's, when one is open).
void szamol(platform::store::Database& db, HeadcountCounter& counter, const std::string& cazon,
            int year, int month, bool recompute);

// The three boxes of the period page: quota so far, days used so far and days left.
struct QuotaBoxes {
    Decimal keret, felhasznalt, lehet;
};

// The days used in a month by the periods (see above), read through the tag `evho`.
Decimal used_days(platform::store::Database& db, const std::string& cazon, int year, int month);

// The period that `statup1` books.
struct QuotaPeriod {
    std::string kod;
    int mod1 = 0;
    Date tol;
    Decimal lednap;
};

struct QuotaStep {
    int mod1 = 0; // the mode the period is to be saved in (unchanged when the step does nothing)
    std::optional<employees::Refusal> notice; // "KÖZLEMÉNY" when the period does not fit
    QuotaBoxes boxes;
};

// `statup1`: a new kind-06 period not in mode 2 ('+') takes mode 2 when no days are left or it
// does not fit (the notice), else mode 1 and its days are booked into `tny` of the month of its
// start; a deleted one ('-') gives its days back there. Run it inside the transaction that
// stores the period, so that two workstations cannot both take the last days. `working_month`
// is the month the sums run to.
QuotaStep statup1(platform::store::Database& db, const std::string& cazon, int working_month,
                  const QuotaPeriod& period, char sign);

// The quota step of a new period stored at `recno` of `eber`: `statup1` with '+' over the stored
// period, its mode written back and `szamf` cleared, in one transaction with the estat row
// (nested in the caller's that stores the period).
QuotaStep book_new_period(platform::store::Database& db, const std::string& cazon,
                          int working_month, std::int64_t recno);

// `statup2`: `tny` of the working month counted afresh from the periods, then the boxes (days
// left may be negative).
QuotaBoxes statup2(platform::store::Database& db, const std::string& cazon, int year,
                   int working_month);

// The boxes from the stored row, summed from January to the working month.
QuotaBoxes quota_boxes(platform::store::Database& db, const std::string& cazon, int working_month,
                       bool floor_left);

// The question of the period page when the working month's average headcount is 0 or the firm
// has no row yet (nullopt otherwise), titled "FIGYELEM!": yes opens the headcount dialog.
inline constexpr const char* k_headcount_question_title = "FIGYELEM!";
std::optional<std::string> headcount_question(platform::store::Database& db,
                                              const std::string& cazon, int working_month);

} // namespace dax::casual
