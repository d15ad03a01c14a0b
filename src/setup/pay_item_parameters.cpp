/*
 * Turns one `matrix` record into a value object and answers from it what a pay item's amount does.
 * The reader finds the record by code and copies its fields, so the result does not depend on
 * where the cursor moves later. A caller first gets the amount, entered or computed by the
 * formula, and then passes it on to obtain the deduction shares or the tax-item feeds.
 */
#include "setup/pay_item_parameters.h"

#include "core/text.h"
#include "platform/expr/expression.h"
#include "platform/store/errors.h"
#include "setup/tax_rates.h"

namespace dax::setup {

namespace store = platform::store;

namespace {

// Flags whose tax-item field holds the grossed-up amount: the tax base of a fringe benefit.
bool grossed_up(std::string_view flag) {
    return flag == "ajut25" || flag == "ajut95";
}

const Decimal k_gross_up = rates::k_benefit_gross_up;

} // namespace

MatrixParams MatrixParams::read(const store::Cursor& matrix) {
    MatrixParams p;
    p.szl_ = matrix.str("szl");
    p.alg1_ = matrix.str("alg1");
    p.formula_ = text::trim_right(p.alg1_ + matrix.str("alg2"));
    for (int n = 1; n <= k_deduction_bases; ++n)
        p.alapsz_[static_cast<std::size_t>(n - 1)] = matrix.num("alapsz" + std::to_string(n));
    const auto& fields = matrix.def().fields;
    // Positions count from 1 and indexes from 0, so the walk starts at index 12. flags_ keeps this
    // order, and set_flags works out positions from it.
    for (std::size_t i = k_alap_position - 1; i < fields.size(); ++i) {
        if (fields[i].type != store::FieldType::Logical)
            throw store::StoreError("A(z) " + matrix.def().name + " tábla " +
                                    std::to_string(i + 1) + ". mezője (" + fields[i].name +
                                    ") nem logikai.");
        p.flags_.emplace_back(fields[i].name, matrix.logical(fields[i].name));
    }
    return p;
}

bool MatrixParams::evaluates() const {
    return text::trim(szl_) == "+" && !text::is_blank(alg1_) && !formula_.empty();
}

bool MatrixParams::alap(int n) const {
    return flag("alap" + std::to_string(n));
}

bool MatrixParams::flag(std::string_view name) const {
    for (const auto& [f, on] : flags_)
        if (f == name) return on;
    return false;
}

std::vector<std::string> MatrixParams::set_flags(int position) const {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < flags_.size(); ++i)
        if (static_cast<int>(i) + k_alap_position >= position && flags_[i].second)
            out.push_back(flags_[i].first);
    return out;
}

Decimal MatrixParams::amount(Decimal entered, const platform::expr::Scope& scope) const {
    if (!evaluates()) return entered;
    return platform::expr::Expression(formula_).number(scope);
}

std::array<Decimal, k_deduction_bases> MatrixParams::deduction_shares(Decimal amount) const {
    std::array<Decimal, k_deduction_bases> out{};
    // An amount of 1000 with alapsz 50 adds 500 to that base. Bases are independent, so the shares
    // may total more than the amount.
    for (int n = 1; n <= k_deduction_bases; ++n)
        if (alap(n)) out[static_cast<std::size_t>(n - 1)] = amount * alapsz(n) / Decimal(100);
    return out;
}

std::vector<HaviFeed> MatrixParams::havi_feeds(Decimal amount, const store::TableDef& havi) const {
    std::vector<HaviFeed> out;
    for (const auto& flag : set_flags(k_entry_position)) {
        // Dropping the first letter gives the target field: "ajut25" feeds "jut25". A flag with no
        // such field, or one that is not numeric, is skipped without an error.
        const store::FieldDef* f = havi.field(std::string_view(flag).substr(1));
        if (!f || f->type != store::FieldType::Numeric) continue;
        out.push_back({f->name, grossed_up(flag) ? (amount * k_gross_up).round() : amount});
    }
    return out;
}

PayItemParameters::PayItemParameters(store::Database& db, std::string_view table)
    : cursor_(db.cursor(table)) {}

std::optional<MatrixParams> PayItemParameters::params(std::int64_t code) {
    // The range is tested before the cursor moves, so a code outside the table is not used as a
    // record number.
    if (code < 1 || code > cursor_.reccount()) return std::nullopt;
    cursor_.go(code);
    if (cursor_.eof()) return std::nullopt;
    return MatrixParams::read(cursor_);
}

} // namespace dax::setup
