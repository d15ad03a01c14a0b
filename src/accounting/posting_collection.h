#pragma once
// The collection walk of the exports that do not trust the accounts the posting work table
// carries: every row's rule is looked up again in the rule set as it stands now, and the
// amounts are summed by debit account, credit account and cost centre (collection place, when
// the table was built by collection place). The transfer-account, collection-place and
// individual exports share it; their differences are data.
#include <string>
#include <vector>

#include "accounting/posting_rules.h"
#include "core/decimal.h"
#include "platform/store/database.h"

namespace dax::accounting {

struct CollectionRules {
    // A header row of an "01H"/"01D" group is passed over only when its rule name is blank too.
    bool header_needs_blank_name = false;
    // Section "02" rows that are neither deduction rows nor, when `own_account_lines` is
    // empty, line and fund rows: with a list, the rows of the listed lines post their own
    // accounts under their line name (when they carry one at least) and no other is posted.
    std::vector<std::string> own_account_lines;
    // The work number as a fourth key; earnings and employer charges under a work number are
    // posted whatever the rule's split flag.
    bool by_work_number = false;
    // The work table was built "Összesitéssel": its wage line holds the wage items too.
    bool summarised = false;
};

// The lines of the deductions that the individual exports post with the row's own accounts.
inline const std::vector<std::string> k_individual_own_account_lines = {"018", "060", "062", "115",
                                                                        "120", "135", "137", "155"};

// One sum: the section and name of the row that created it, the rule's accounts and the
// row's cost centre.
struct CollectedSum {
    std::string rm, tfk, kfk, megn, khely; // megn cut to 30 characters
    std::string msz;                       // the work number (blank: none)
    Decimal ft;
};

struct Collection {
    std::vector<CollectedSum> sums; // earnings, deductions, employer charges; in order of creation
    std::vector<std::string> remarks; // lines of the error list
};

// Walks the work table `fd` in its order `r1` with the rules of `rule_firm` read now.
Collection collect_postings(platform::store::Database& db, const std::string& fd,
                            const std::string& rule_firm, const CollectionRules& how);

} // namespace dax::accounting
