/*
 * Computes a person's yearly tax settlement from summed tax items and the yearly record, without
 * reading or writing a table. PreviousYearSums is filled row by row by the caller and then read by
 * field name. jaado15 goes from income to base, tax, separately taxed income, allowances and
 * balance, in an order that matters because the allowances depend on a limit income built from the
 * earlier steps. write_settlement copies the results into the record as a separate step.
 */
#include "returns/previous_year_tax.h"

#include <algorithm>

#include "engine/income_tax.h"
#include "setup/tax_rates.h"

namespace dax::returns {

namespace {

const Decimal k_zero;
const Decimal k_housing_cap(120000);
const Decimal k_separate_limit(50000);
const Decimal k_adult_education_cap(100000);

// The rate is passed as text so that it is parsed as an exact decimal, with no binary fraction in
// between.
Decimal rounded(Decimal amount, const char* rate) {
    return (amount * Decimal::parse(rate)).round();
}

// One housing-loan allowance before the joint cap: the repayment's share within 120 000, cut by
// a fifth of the limit income above the threshold that the spouse's declaration moves.
Decimal housing(Decimal repaid, const char* rate, Decimal l, bool lhitel) {
    if (repaid <= k_zero) return k_zero;
    // Repaying 400 000 at 0.4 gives 160 000, held to 120 000.
    const Decimal a = std::min(rounded(repaid, rate), k_housing_cap);
    const Decimal upper(4400000), lower(3400000);
    if (l > Decimal(5000000)) return k_zero;
    // The cut starts at 4 400 000 with the spouse's declaration and at 3 400 000 without it. For a
    // share of 120 000 and a limit income of 3 900 000, the declaration leaves 120 000; without it
    // a fifth of 500 000 comes off and 20 000 remains.
    if (l > upper) return lhitel ? std::max(k_zero, a - rounded(l - upper, "0.20")) : k_zero;
    if (l > lower) return lhitel ? a : std::max(k_zero, a - rounded(l - lower, "0.20"));
    return a;
}

} // namespace

// --- the sums ---

PreviousYearSums::PreviousYearSums(const platform::store::TableDef& havi) {
    // The split decides which fields the caller adds up and which it merely keeps, so it must
    // cover the whole table.
    for (const auto& f : havi.fields) {
        if (f.type == platform::store::FieldType::Numeric)
            numeric_.push_back(f.name);
        else
            other_.push_back(f.name);
    }
    reset();
}

// Rebuilt from the field lists, so a name that add or keep brought in from outside them disappears
// here.
void PreviousYearSums::reset() {
    sums_.clear();
    texts_.clear();
    for (const auto& f : numeric_)
        sums_[f] = k_zero;
    for (const auto& f : other_)
        texts_[f] = std::string();
}

void PreviousYearSums::add(std::string_view field, Decimal value) {
    auto it = sums_.find(field);
    if (it == sums_.end()) it = sums_.emplace(std::string(field), k_zero).first;
    it->second += value;
}

void PreviousYearSums::keep(std::string_view field, std::string value) {
    auto it = texts_.find(field);
    if (it == texts_.end())
        texts_.emplace(std::string(field), std::move(value));
    else
        it->second = std::move(value);
}

Decimal PreviousYearSums::num(std::string_view field) const {
    const auto it = sums_.find(field);
    // An unknown name reads as 0 without any error, so a misspelt field in the settlement would
    // silently drop out of the tax.
    return it == sums_.end() ? k_zero : it->second;
}

std::string PreviousYearSums::str(std::string_view field) const {
    const auto it = texts_.find(field);
    return it == texts_.end() ? std::string() : it->second;
}

// --- the allowances ---

SettlementYear settlement_2016() {
    // Filled by position: the rate, the disability cap, then the switch that takes ehalap off the
    // income.
    return {setup::rates::k_szja_2016, setup::rates::k_severe_disability_2016, true};
}

void jakedv01(const engine::RecordValues& eves, Decimal l, PreviousYearAllowances& a) {
    const bool lhitel = eves.logical("lhitel");
    a.a40 = housing(eves.num("lkolcs40"), "0.4", l, lhitel);
    a.a30 = housing(eves.num("lkolcs30"), "0.3", l, lhitel);
    // The 40 per cent loan has priority and the other gets what is left of the joint cap: 90 000
    // and 60 000 become 90 000 and 30 000.
    if (a.a40 + a.a30 > k_housing_cap) a.a30 = std::max(k_zero, k_housing_cap - a.a40);
}

Decimal jakedv02(const PreviousYearSums& s, const SettlementYear& year) {
    return std::min(s.num("rokked"), year.severe_disability_cap);
}

Decimal jakedv03() {
    return k_zero;
}

Decimal jakedv04(const engine::RecordValues& eves, Decimal l) {
    const Decimal c = std::min(rounded(eves.num("tandij"), "0.3"), k_adult_education_cap);
    const Decimal upper(3900000), lower(3400000);
    if (l > upper) return k_zero;
    if (l > lower)
        return c > k_zero ? std::min(std::max(k_zero, rounded(upper - l, "0.2")), c) : k_zero;
    return c;
}

// --- the settlement ---

PreviousYearTax jaado15(const PreviousYearSums& s, const engine::RecordValues& eves,
                        const SettlementYear& year) {
    PreviousYearTax t;
    auto n = [&](const char* f) { return s.num(f); };
    auto ninety = [&](const char* f) { return rounded(n(f), "0.9"); };
    t.consolidated =
        std::max(k_zero, n("ber") + n("mitap") + n("prejut") + n("gyed") - n("szaksz")) +
        n("rktg") - n("rked") + n("deviza70") + n("munnelk") + n("tartkat") + n("tbjov") +
        n("tarsvall") + n("nember") + ninety("oktgb") + n("nemoktgb") - n("nemoktg") +
        n("allkieg") + ninety("szerzoi") + ninety("enov") + eves.num("vegjov9") + n("devid70") +
        n("egyeb") + eves.num("adomkulf") + n("kettosm") + n("kettosh") + n("biztdij");

    t.base =
        year.deduct_ehalap ? std::max(k_zero, t.consolidated - eves.num("ehalap")) : t.consolidated;
    const Decimal family = eves.num("csen");
    // The part of csen that the base cannot absorb goes to tart3: a base of 1 000 000 against 1
    // 200 000 gives taxable 0 and tart3 200 000. When the two are equal both are 0.
    if (t.base < family) {
        t.taxable = k_zero;
        t.tart3 = family - t.base;
    } else {
        t.taxable = t.base - family;
    }
    t.o_ado = engine::ado(t.taxable, year.rate).round();

    const Decimal separate = n("arfbr") + eves.num("kivont") + n("oszt10eu") + n("oszt27");
    // The four items are taxed and rounded one by one. mashonnan counts towards the limit below
    // but bears no tax here.
    const Decimal separate_tax = rounded(n("arfbr"), "0.15") + rounded(eves.num("kivont"), "0.15") +
                                 rounded(n("oszt10eu"), "0.1") + rounded(n("oszt27"), "0.15");
    // Above the limit the whole amount counts, not the excess: 40 000 with 15 000 from mashonnan
    // gives 55 000. At exactly 50 000 both separate and kulon stay 0.
    if (separate + eves.num("mashonnan") > k_separate_limit) {
        t.separate = separate + eves.num("mashonnan");
        t.kulon = separate_tax;
    }

    // The limits see the whole income of the year: the consolidated income and the separately
    // taxed income counted above.
    t.limit_income = t.consolidated + t.separate;
    t.alap = t.consolidated;
    // Has to follow the separate-income step, since limit_income includes it.
    jakedv01(eves, t.limit_income, t.allowances);
    t.allowances.a2 = jakedv02(s, year);
    t.allowances.a3 = jakedv03();
    t.allowances.a4 = jakedv04(eves, t.limit_income);

    const Decimal months = eves.num("kovho") + eves.num("veg99ho");
    // Multiplied before dividing, so that the share is exact before it is rounded.
    if (months > k_zero) t.severance_share = (n("vegado") * eves.num("veg99ho") / months).round();

    // Allowances can bring the tax down to zero but no further; the unused part is not carried
    // into the balance.
    t.e_ado = std::max(k_zero, t.o_ado - t.allowances.total());
    // Positive when the tax exceeds h_ado, kulon and the severance share together, negative when
    // they exceed it: 100 000 against 120 000 gives -20 000.
    t.egyenleg = t.e_ado - (n("h_ado") + t.kulon + t.severance_share);
    return t;
}

void write_settlement(engine::RecordValues& eves, const PreviousYearTax& t) {
    // None of these six fields is an input of jaado15, so settling a record again from the same
    // sums gives the same result.
    eves.set("o_ado", t.o_ado);
    eves.set("alap", t.alap);
    eves.set("kulon", t.kulon);
    eves.set("e_ado", t.e_ado);
    eves.set("egyenleg", t.egyenleg);
    eves.set("tart3", t.tart3);
}

} // namespace dax::returns
