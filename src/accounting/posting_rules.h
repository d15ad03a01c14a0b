#pragma once
// The ledger posting rules: which accounts each posting line (`flds`), pay item (`fldjog`) and
// deduction kind (`fldlev`) goes to, once for all firms (blank firm code) and as a firm's own
// copy; the line list brought up to date at each opening of the posting form; the copy of the
// general rules to a firm; the rule set of a run read into memory; the chart look-up.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/prompt/ui.h"
#include "platform/store/database.h"

namespace dax::accounting {

// The three rule tables in the order of the rules pages.
inline constexpr const char* k_rule_tables[3] = {"flds", "fldjog", "fldlev"};

inline constexpr const char* k_bad_fund_title = "HIBÁS MP.AZONOSITÓ";

// A name with its tax-kind tail: the name filled with blanks to 33 characters, then
// "(an:" + kind + ")", 41 characters in all.
std::string tailed_name(std::string_view name, std::string_view tax_kind);

// The third character of a fund's posting lines: the character whose code is 49 plus the
// numeric value of the fund id ("0001" gives '2', "0009" ':', "0016" 'A').
char fund_line_char(std::string_view mpaz);
// "92" (the members' amounts) or "93" (the employer's side) followed by the fund's character.
std::string fund_line(std::string_view prefix, std::string_view mpaz);

// The firm codes whose line list the seeding keeps, each once: the general rules' blank code
// first, always, then the firm codes that the line rules hold (as stored).
std::vector<std::string> rule_firm_list(platform::store::Database& db);

// The seeding at each opening of the posting form: a fund id not beginning with "00" is told
// (titled k_bad_fund_title) and nothing is seeded (false). Otherwise the old "230" rows named
// "Mag..." go, and each listed firm's line list is brought to the fixed list and the fund lines,
// names renewed and accounts kept, all in one transaction.
bool fld1(platform::store::Database& db, const std::vector<std::string>& firms,
          platform::prompt::Ui& ui);

// True when the line rules hold a row of the firm.
bool has_own_rules(platform::store::Database& db, std::string_view cazon);
// The firm code of a run's rule set: the firm's own (as stored) when it has line rules, else
// blank (the general rules).
std::string rule_set_firm(platform::store::Database& db, std::string_view cazon);

// `wspec1`: every general rule of the three tables whose code the firm lacks is copied to the
// firm with its name, accounts and split flag; the firm's own rows stay. One transaction.
// Returns the rows added.
int wspec1(platform::store::Database& db, std::string_view cazon);

// One rule of a rule set.
struct PostingRule {
    std::string megn, tfk, kfk; // trailing blanks cut
    bool khbont = false;
    std::string kod; // the pay-item or deduction rule's code as stored; blank for a line rule
};

// The rules of one rule set (a firm's, or the general ones), read once for a run.
class RuleSet {
public:
    static RuleSet load(platform::store::Database& db, std::string_view rule_firm);
    // By line code (3 characters), pay-item code and deduction kind (the code / 10).
    const PostingRule* line(std::string_view sorsz) const;
    const PostingRule* item(int kod) const;
    const PostingRule* deduction_kind(int kind) const;

private:
    std::map<std::string, PostingRule, std::less<>> lines_;
    std::map<int, PostingRule> items_, kinds_;
};

// The chart a look-up shows: the firm's own when it has one, else the general one (blank).
std::string lookup_chart_firm(platform::store::Database& db, std::string_view cazon);

struct ChartAccount {
    std::string fk, megn; // trailing blanks cut
};
// The accounts of one chart in account order.
std::vector<ChartAccount> chart_accounts(platform::store::Database& db,
                                         std::string_view chart_firm);
// The first account whose code begins with the typed text (blanks cut, upper-cased); none when
// no account begins so.
std::optional<int> first_account(const std::vector<ChartAccount>& chart, std::string_view typed);

} // namespace dax::accounting
