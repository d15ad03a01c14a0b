#pragma once
// The ledger posting rules that follow the pay-item and deduction codes, and the chart of
// accounts completed from the rules.
#include <functional>
#include <set>
#include <string>
#include <string_view>

#include "forms/row_buffer.h"
#include "platform/store/database.h"

namespace dax::setup {

// The firm codes (as stored) that hold at least one row of a rule table ("fldjog" or "fldlev"),
// and always the blank code of the general rules: the rule sets that follow the codes.
std::set<std::string> rule_firms(platform::store::Database& db, std::string_view table);

// A new code: every listed firm without a rule of the code gets one, with a blank name.
void add_rules(forms::RowBuffer& rules, const std::set<std::string>& firms, const std::string& kod);
// The code's name typed: every listed firm's rule of the code takes it.
void name_rules(forms::RowBuffer& rules, const std::set<std::string>& firms, const std::string& kod,
                const std::string& megn);
// The code deleted: every listed firm's rule of the code goes with it.
void delete_rules(forms::RowBuffer& rules, const std::set<std::string>& firms,
                  const std::string& kod);

// Appends to the chart (`tukor`, every firm's rows) each debit and credit account that a rule
// of `flds`, `fldjog` or `fldlev` names and its firm's chart lacks, marked "E"; the account
// takes the rule's name unless, trimmed, it ends in "00" or has at most two characters.
// `progress` gets the row number and the row count of each rule table. Returns the rows added.
int complete_chart(platform::store::Database& db, forms::RowBuffer& tukor,
                   const std::function<void(long, long)>& progress = {});

} // namespace dax::setup
