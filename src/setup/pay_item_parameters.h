#pragma once
// Reading the pay-item parameters (`matrix`): record n holds the parameters of pay-item code n.
// The calculation, the entry of results computed elsewhere, the lists and the parameter form all
// read through here: the formula, the deduction-base shares and the two walks over the flags by
// position.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/decimal.h"
#include "platform/expr/scope.h"
#include "platform/store/cursor.h"
#include "platform/store/database.h"

namespace dax::setup {

// Positions (1-based) of the fields: 13 to 21 are alap1 to alap9, 22 to the last the category
// flags. The calculation walks from 13, the entry of results computed elsewhere from 20.
inline constexpr int k_alap_position = 13;
inline constexpr int k_category_position = 22;
inline constexpr int k_entry_position = 20;
inline constexpr int k_deduction_bases = 9;

// What an amount adds to one numeric field of the month's tax-item record.
struct HaviFeed {
    std::string field;
    Decimal amount;
    friend bool operator==(const HaviFeed&, const HaviFeed&) = default;
};

// The parameters of one pay-item code, as its record holds them.
class MatrixParams {
public:
    // The current record of a `matrix` cursor (of this year or of an earlier one: fields are
    // read by name and position). Throws platform::store::StoreError when a field from
    // position 13 on is not logical.
    static MatrixParams read(const platform::store::Cursor& matrix);

    const std::string& szl() const { return szl_; }
    // alg1 at its full width with its trailing blanks, then alg2; trailing blanks of the whole
    // removed.
    const std::string& formula() const { return formula_; }
    // True when the formula replaces the entered amount: szl is "+", the first formula line is
    // not blank (a formula only in alg2 is never evaluated) and the formula is not empty.
    bool evaluates() const;

    Decimal alapsz(int n) const { return alapsz_.at(static_cast<std::size_t>(n - 1)); }
    bool alap(int n) const;
    // The flag of that name (false when the record has no such field).
    bool flag(std::string_view name) const;
    // The set flags from `position` (13 or 20 or 22) to the last, in position order.
    std::vector<std::string> set_flags(int position) const;
    // Every field from position 13 on with its value, in position order.
    const std::vector<std::pair<std::string, bool>>& flags() const { return flags_; }

    // The item's amount: the formula's value over `scope` when it evaluates, otherwise the
    // entered amount. Throws platform::expr::ExprError (with the formula) when the formula fails
    // or gives no number.
    Decimal amount(Decimal entered, const platform::expr::Scope& scope) const;
    // What the amount adds to deduction base 1 .. 9: amount x alapsz n / 100 for each set alap n,
    // not rounded; 0 where alap n is not set.
    std::array<Decimal, k_deduction_bases> deduction_shares(Decimal amount) const;
    // The entry of results computed elsewhere: for each flag set from position 20 on whose name
    // without its first letter is a numeric field of `havi`, the amount it adds there. The two
    // fringe-benefit flags feed the grossed-up amount, rounded to whole forints.
    std::vector<HaviFeed> havi_feeds(Decimal amount, const platform::store::TableDef& havi) const;

private:
    std::string szl_;
    std::string alg1_;
    std::string formula_;
    std::array<Decimal, k_deduction_bases> alapsz_{};
    std::vector<std::pair<std::string, bool>> flags_; // position 13 first
};

// The reader of one environment's `matrix`.
class PayItemParameters {
public:
    explicit PayItemParameters(platform::store::Database& db, std::string_view table = "matrix");

    // The parameters of code n, read from record n; nullopt when n is below 1 or above the
    // record count: such a code has no parameters and every reader skips it.
    std::optional<MatrixParams> params(std::int64_t code);
    std::int64_t count() { return cursor_.reccount(); }

private:
    platform::store::Cursor cursor_;
};

} // namespace dax::setup
