#pragma once
// The posting work table `W<ws>FD`: the firm's calculated months of a range (pay records,
// casual workers' periods, company taxes) turned into amounts on posting lines and their detail
// rows, with the accounts of the run's rule set and, where a rule splits, one row per cost
// centre (by cost type) or per collection place (by collection place).
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/date.h"
#include "core/decimal.h"
#include "platform/store/database.h"
#include "platform/store/table_def.h"

namespace dax::accounting {

// The payer's simplified public charge (EKHO) on the base, the rate of 2017: the posting by
// cost type and the one by collection place book it alike.
inline const Decimal k_ekho_payer_rate = Decimal::parse("0.2");

// The insurance relations of entrepreneurs, tested as "%" + the relation code.
inline constexpr const char* k_entrepreneur_codes = "%21%22%26%36%38%40%29";
bool entrepreneur_code(std::string_view alkmin);

// The line rows that head a group of detail rows and carry no amount of their own: the groups
// of pay items ("01D", "01F", "01H", "01J") and the whole-amount transfer ("19D"), whose names
// the builder sets itself.
bool group_header_line(std::string_view line);
// The group of pay items that are not to be booked: posted only where a rule gives accounts.
inline constexpr const char* k_unbooked_group = "01J";

struct PostingRun {
    std::string workstation;
    std::string cazon;       // the chosen firm
    std::string mxtol, mxig; // first and last year-month of the range ("201701"), same year
    std::string rule_firm;   // the rule set: the firm's code, or blank for the general rules
    bool summarised = false; // "Összesitéssel"
    bool by_collection_place = false; // posting type 5: collection places for cost centres
    Date today;                       // the working date (the vocational training base reads it)
    std::function<void(const std::string&)> progress; // the status line; may be empty
};

// The range as the posting shows it: "2017.05", or "2017.01-2017.03".
std::string range_text(std::string_view mxtol, std::string_view mxig);

// The layout of the work table (22 fields, 21 by collection place) with its one tag `r1`; by
// work number the last field is the work number `msz`, last in `r1` too.
platform::store::TableDef posting_table(const std::string& name, bool one_month,
                                        bool by_collection_place, bool by_work_number = false);

struct PostingResult {
    long rows = 0;             // rows of W<ws>FD
    bool copy_written = false; // W<ws>QBT written too
};

// `fld2` (by cost type) or `fld4` (run.by_collection_place): builds every row in memory, then
// writes `W<ws>FD` anew, and for `fld2` without the switch its copy `W<ws>QBT`, in one
// transaction.
PostingResult build_postings(platform::store::Database& db, const PostingRun& run);

// The work-number add-on's tables in the data directory, read once for a run: the time wage
// (`mszfej`) and the pay items (`msztet`) of pay records split by work number, and the firm's
// work numbers (`msz`).
struct WorkNumbers {
    struct Split {
        std::string msz; // the work number, 8 characters
        Decimal ft;
    };
    std::map<std::string, std::vector<Split>, std::less<>> wages; // by the pay record's key
    std::map<std::string, std::vector<Split>, std::less<>> items; // by key + pay code (3)
    std::map<std::string, std::string, std::less<>> names;        // by firm code + work number
};

inline constexpr const char* k_no_work_numbers =
    "Ez a változat csak az Ulvar+ alrendszerrel együtt fut.";

// Reads the add-on's tables (deleted records left out, code page 1250); none when `mszfej` or
// `msztet` is missing or is no readable dBase III table. A missing `msz` gives no names.
std::optional<WorkNumbers> read_work_numbers(const std::filesystem::path& data_dir);

// `fld3`: the posting by cost type with the work numbers of `numbers`; `W<ws>FD` is written
// once at the end (no copy).
PostingResult build_work_number_postings(platform::store::Database& db, const PostingRun& run,
                                         const WorkNumbers& numbers);

} // namespace dax::accounting
