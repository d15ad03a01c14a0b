#pragma once
// The individual posting layouts of the firms whose accounting package takes none of the
// general exports: the Libra text, the other spreadsheet with its account summary (both from
// the sums of the rules as they stand now), and the SAP and TRAVO sheets (from the accounts the
// posting rows carry). Each builds its work tables anew; the copy dialog writes them out.
#include <string>

#include "core/date.h"
#include "platform/prompt/ui.h"
#include "platform/store/database.h"

namespace dax::accounting {

struct IndividualContext {
    std::string workstation;
    std::string cazon; // the firm (hvez.cazon)
    std::string evho;  // hvez.evho
    Date today;        // hvez.today
    std::string rule_firm;
    std::string tolig;       // the period text: "2017.03" or "2017.01-2017.03"
    bool summarised = false; // the work table was built "Összesitéssel"
};

struct LayoutResult {
    bool ran = false; // false: nothing built (told the user, or the clerk stopped)
    long remarks = 0; // lines of W<ws>MGJ
    long rows = 0;    // rows of W<ws>QUB
};

// The account summary of the other spreadsheet: `W<ws>QSU` (never the saved copy `W<ws>QBT`).
std::string account_summary_table(const std::string& workstation);

// `hid1`: `W<ws>QUB` of 247-character records.
LayoutResult libra_text(platform::store::Database& db, const IndividualContext& ctx,
                        platform::prompt::Ui& ui);
// `qubi1`: `W<ws>QUB` of the columns a to v and the account summary.
LayoutResult other_sheet(platform::store::Database& db, const IndividualContext& ctx,
                         platform::prompt::Ui& ui);
// `qubi2` (from `W<ws>QBT`) and `travo1` (from `W<ws>FD`, with the built-in chart).
LayoutResult sap_sheet(platform::store::Database& db, const IndividualContext& ctx, bool travo,
                       platform::prompt::Ui& ui);

} // namespace dax::accounting
