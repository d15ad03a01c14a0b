#pragma once
// The wage summaries by collection place (`bero`), paying place (`kifo`) and cost centre
// (`kefo`): every pay record of the firm in a range of months, every casual worker's work period
// and every company-tax row added into labelled lines once per group and once for the whole
// firm, then laid out as a text of two columns (`W<ws>BO`, `W<ws>KI`, `W<ws>KE`) that the
// report of the same name prints. The three are one builder with a variant record.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/date.h"
#include "core/decimal.h"
#include "platform/store/database.h"

namespace dax::accounting {

enum class WageSummaryKind { CollectionPlace, PayingPlace, CostCentre };

// What differs between the three summaries.
struct WageSummaryVariant {
    WageSummaryKind kind;
    const char* form;         // the form, its rights key and its report: "bero"
    const char* caption;      // the form's caption
    const char* code_table;   // the group code table: "gyhely", "fizhkod", "khelykod"
    const char* group_field;  // the group field of `ber` and `eber` and of the output table
    int code_width;           // the code's width in the code table: 6, 6, 7
    const char* output;       // the output table's code: "BO", "KI", "KE"
    int range_width;          // the width of `gytol` and `gyig`: 4, 2, 7
    bool head_counts;         // `W<ws>FO` and the head-count fields (collection places only)
    bool cegnev_from_context; // `cegnev` from `hvez.cegnev` instead of `ceg.nev`

    // The company-tax group: character 247 and "CEGES", or "CÉGES" and a blank, cut to the
    // code's width.
    std::string company_group() const;
    // The caption of line `key` where this summary words it otherwise than `common`.
    std::string caption_of(std::string_view key, const char* common) const;
};
const WageSummaryVariant& wage_summary_variant(WageSummaryKind kind);

// The group of the firm's total: character 255 and "sum"; it sorts after every other group.
extern const std::string k_total_group;
// The name of a group missing from its code table, and of the total.
inline constexpr const char* k_no_group_name = "* * összesen * * ";
inline constexpr const char* k_company_group_name = "Céges adók";

struct WageSummaryRequest {
    std::string workstation, cazon;
    std::string evho;               // the workstation's month (`hvez.evho`)
    std::string cegnev;             // `hvez.cegnev`, for the paying-place summary
    std::string tol, ig;            // the first and last month, "201703"
    std::string gytol, gyig;        // the first and last group code, padded to the code's width
    int nap = 0;                    // the pay day, 0 for every pay day
    Date today;                     // the working date
    std::filesystem::path data_dir; // where the work-number add-on lies
    std::function<void(const std::string&)> progress; // may be empty
};

// Builds the output table anew (with `W<ws>FO` for the collection places, in one transaction)
// and returns its number of lines.
long build_wage_summary(platform::store::Database& db, const WageSummaryVariant& variant,
                        const WageSummaryRequest& req);

// One line of the group table or of the overall table.
struct SummaryLine {
    std::string group;   // blank-padded to 7; blank in the overall table
    std::string letter;  // the letter and a blank, or the letter and "G" for a subtotal
    std::string key;     // the line key
    std::string caption; // at most 23 characters
    Decimal ft;
};
// One printed line and its group.
struct TextLine {
    std::string group, ww;
};

// An amount in the picture "999,999,999.99", right-aligned in 14 characters. An amount too wide
// for it keeps every digit without its decimals when those are zero; otherwise it is an error
// naming the caption.
std::string item_amount(Decimal ft, std::string_view caption);

// The two-column text: `groups` in the order of group and letter (equal keys in creation order),
// `overall` in the order of letter; with `with_total` the firm's total follows in the total
// group.
std::vector<TextLine> lay_out_wage_summary(const std::vector<SummaryLine>& groups,
                                           const std::vector<SummaryLine>& overall,
                                           bool with_total);

} // namespace dax::accounting
