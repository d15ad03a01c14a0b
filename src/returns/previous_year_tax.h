#pragma once
// The previous year's personal income tax of one person, computed again as the employer's
// settlement: the sums of his tax items of that year (`s_<field>`), then the tax, the
// allowances and the balance from those sums and his yearly record `eves`. Plain arithmetic:
// the caller reads the rows and keeps the results where it wants them.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/decimal.h"
#include "engine/record_values.h"
#include "platform/store/table_def.h"

namespace dax::returns {

// The sums `s_<field>` over a person's tax-item rows (`havi`) of the previous year: one value
// per field of the table, numbers summed, any other field holding the last row's value.
class PreviousYearSums {
public:
    PreviousYearSums() = default;
    // Every field of the tax-item table at 0 or empty.
    explicit PreviousYearSums(const platform::store::TableDef& havi);

    // Back to 0 and empty text, as before a person's summation.
    void reset();
    // Adds a row's number to its sum (a field this sum object does not know is added to it).
    void add(std::string_view field, Decimal value);
    // Keeps a row's text, date or logical value as the last one seen.
    void keep(std::string_view field, std::string value);

    Decimal num(std::string_view field) const; // 0 for a field never summed
    std::string str(std::string_view field) const;
    const std::vector<std::string>& numeric_fields() const { return numeric_; }
    const std::vector<std::string>& other_fields() const { return other_; }

private:
    std::vector<std::string> numeric_, other_;
    std::map<std::string, Decimal, std::less<>> sums_;
    std::map<std::string, std::string, std::less<>> texts_;
};

// The figures of the year being settled.
struct SettlementYear {
    Decimal rate;                  // the tax rate
    Decimal severe_disability_cap; // the yearly cap of the severely disabled person's allowance
    bool deduct_ehalap = true;     // whether `eves.ehalap` comes off the consolidated income
};
// 2016: 15 per cent and 66 600 forints (setup/tax_rates.h).
SettlementYear settlement_2016();

// The four allowances, numbered as the positions of `eves.kedvs`.
struct PreviousYearAllowances {
    Decimal a40, a30; // housing loan at 40 and at 30 per cent (jakedv01)
    Decimal a2;       // severe disability (jakedv02)
    Decimal a3;       // family allowance: taken through the base, always 0 here (jakedv03)
    Decimal a4;       // deferred adult-education fee (jakedv04)
    Decimal total() const { return a40 + a30 + a2 + a3 + a4; }
};

struct PreviousYearTax {
    Decimal consolidated; // M: the consolidated income, handed back to the caller
    Decimal base;         // B: M less `ehalap` (when deducted), at least 0
    Decimal taxable;      // the base less the family allowance, at least 0
    Decimal separate;     // the separately taxed income counted for the limits
    Decimal limit_income; // L = M + `separate`
    Decimal severance_share;
    PreviousYearAllowances allowances;
    // What the settlement writes into the yearly record.
    Decimal o_ado, alap, kulon, e_ado, egyenleg, tart3;
};

// The housing-loan allowance (jakedv01) of the repayments at 40 and at 30 per cent against the
// limit income `l`, the two together within 120 000.
void jakedv01(const engine::RecordValues& eves, Decimal l, PreviousYearAllowances& a);
// The severely disabled person's allowance (jakedv02): the year's sum within the cap.
Decimal jakedv02(const PreviousYearSums& s, const SettlementYear& year);
// The family allowance (jakedv03) works through the base and adds nothing here.
Decimal jakedv03();
// The deferred adult-education fee allowance (jakedv04) against the limit income `l`.
Decimal jakedv04(const engine::RecordValues& eves, Decimal l);

// `jaado15`: the tax of the sums and of the yearly record's declarations (`ehalap`, `csen`,
// `vegjov9`, `adomkulf`, `kivont`, `mashonnan`, `lkolcs40`, `lkolcs30`, `lhitel`, `tandij`,
// `kovho`, `veg99ho`). The allowances are independent of one another, so the order that
// `kedvs` gives them does not change the result.
PreviousYearTax jaado15(const PreviousYearSums& s, const engine::RecordValues& eves,
                        const SettlementYear& year = settlement_2016());

// The settlement's results set into the yearly record: `o_ado`, `alap`, `kulon`, `e_ado`,
// `egyenleg` and `tart3`.
void write_settlement(engine::RecordValues& eves, const PreviousYearTax& tax);

} // namespace dax::returns
