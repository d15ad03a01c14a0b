#pragma once
// The month's advance personal income tax and its allowances: the income columns of the own tax
// row, the separately taxed incomes' tax, the union fee, the first-marriage, family and
// disability allowances (ado15b); the family contribution allowance that takes what the tax
// could not absorb from the employee's contributions (adoer14); the 15 % tax routine (ado).
#include <string>
#include <string_view>

#include "core/date.h"
#include "core/decimal.h"
#include "engine/calc_context.h"
#include "engine/messages.h"
#include "engine/periods.h"
#include "engine/record_values.h"
#include "engine/step_display.h"
#include "platform/store/database.h"
#include "setup/tax_rates.h"

namespace dax::engine {

// `alap` times `rate` rounded to two decimals; 0 for a base of 0 or less.
Decimal ado(Decimal alap, Decimal rate = setup::rates::k_szja);
// The same at 16 per cent.
Decimal ado15(Decimal alap);

// The month's family-allowance base from its settings row (ado08ah): `eltft` when positive,
// else `keltart` times 66 670, 100 000 or 220 000 by `eltart` 1, 2, 3 or more; 0 without a row.
Decimal family_allowance_base(const RecordValues& tkieg);
// The monthly base of one beneficiary among `count` dependants: 66 670, 100 000 or 220 000 by a
// count of 1, 2, 3 or more; 0 for none.
Decimal family_allowance_rate(Decimal count);
// A month's family-allowance base: `beneficiaries` times the rate of one among `dependants`
// (every dependant of the month, those who do not entitle and the foetuses included). The
// monthly calculation and the year's declarations both take it.
Decimal family_allowance_of(Decimal dependants, Decimal beneficiaries);

// The personal allowance of a severely disabled employee against the tax `t` (rok14): `rokked`
// becomes the amount used; a tax below 5 forints becomes 0 (only when an allowance applies).
Decimal rok14(Decimal t, Decimal& rokked, StepCollector& display, Messages& m,
              const RunDialog& run);

class FirmMonthContext;

struct TaxStepInputs {
    // The run whose prepared writers store the own tax row; without one it is written through a
    // statement made for the call.
    FirmMonthContext* run = nullptr;
    const RecordValues* tkieg = nullptr;
    const RecordValues* kkonst = nullptr;
    std::string alkmin;
    YearMonth month;
    bool lepes1 = false;
    Date stamp_date;        // the calculation's date
    std::string stamp_time; // its time of day, "hh:mm:ss"
};

// The tax step: writes the own tax row (`c.hrc`) and sets `xervado` and `tarsasft`.
void ado15b(platform::store::Database& db, CalcContext& c, const TaxStepInputs& in, Messages& m,
            const RunDialog& run);

// The family contribution allowance (adoer14) for a contribution `amount` of kind "4", "3" or
// "10": the contribution still due. Lowers `c.xervado`, sets `c.xcsjalap` once and appends its
// log lines to `c.xervd`. Company members (`alkmin` "21", "30") are capped by their obligation
// on the minimum base, computed from this run's bases `xtb3alap`, `xtbalap` and `tarsasft`.
Decimal adoer14(CalcContext& c, Decimal amount, std::string_view kind, bool szolnem,
                std::string_view alkmin);

// The four sums of a pay record's deduction and pay-item slots (adolevi9): deduction kinds flagged
// `adole`, pay items flagged `adovt`, then the kinds flagged `kadole` and items flagged `kadovt`
// (each slot counted in the first sum whose flag it has), each right-aligned in 10 characters.
std::string adolevi9(platform::store::Database& db, const RecordValues& ber);

} // namespace dax::engine
