#pragma once
// What a pay-item formula may name. The formula is evaluated with the month's pay record
// current: a bare name is a field of the pay record (`ber`) or, failing that, a working value of
// the calculation; a qualified name reads the current row of one of the tables the calculation
// positions for the item pass. The parameter form checks typed formulas against the same set.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/expr/checker.h"
#include "platform/expr/scope.h"
#include "platform/store/cursor.h"

namespace dax::setup {

// The tables a formula may qualify a name with.
const std::vector<std::string>& formula_tables();

// The working values of the calculation that a formula may read by their bare names: the item
// slots (bkod_0 .. bkod_13, berft_0 .. berft_13), the wage parts, the day counts, the bases and
// charges, and one sum per parameter field from position 13 on.
const std::vector<std::string>& working_value_names();

// Bare names: the fields of `ber` and the working values; qualified: the fields of the tables
// of formula_tables(), as the catalogue declares them.
const platform::expr::KnownNames& formula_names();

// The first problem of a formula, as a sentence fit to show the user; nullopt when it parses,
// and names only what the calculation offers. An empty formula is sound.
std::optional<std::string> check_formula(std::string_view formula);

// The names of a formula over the calculation's records: bare names from the pay record, then
// from the working values; qualified names from the tables' current rows. Cursors and the
// working scope must outlive it; a table not given is not known.
class FormulaScope : public platform::expr::Scope {
public:
    FormulaScope(const platform::store::Cursor* ber, const platform::expr::Scope* working,
                 std::map<std::string, const platform::store::Cursor*, std::less<>> tables);

    std::optional<platform::expr::Value> lookup(std::string_view alias,
                                                std::string_view name) const override;

private:
    const platform::store::Cursor* ber_;
    const platform::expr::Scope* working_;
    std::map<std::string, const platform::store::Cursor*, std::less<>> tables_;
};

} // namespace dax::setup
