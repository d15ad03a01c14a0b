#pragma once
// The employee's contributions of the month: the contribution bases (grossed up by the employer's
// fund supplement, company members raised to their minimum bases), the 4 % and 3 % health
// contributions, the 10 % pension contribution or fund fee with the fund supplements, the
// labour-market contributions, EKHO and the 14 % EHO; the family contribution allowance takes
// what the tax left over. The pension part also keeps the year's holiday totals.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/decimal.h"
#include "engine/calc_context.h"
#include "engine/employer_charges.h"
#include "engine/messages.h"
#include "engine/periods.h"
#include "engine/record_values.h"
#include "engine/step_display.h"
#include "platform/store/database.h"
#include "timedata/pay_items.h"

namespace dax::engine {

// Insured days of an employment-kind "E" month from its dated pay items (tbk08).
struct InsuredDays {
    int days = 0;       // every dated item's days, overlaps counted twice
    int month_days = 0; // the days counted for a month: 30 for a whole month
    Decimal amount;     // the counted items' amounts
    // Three right-aligned numbers: 5, 5 and 10 characters.
    std::string text() const;
};
// `admits(code)` answers whether the item's parameter row exists and, in mode "X", admits it to
// the pension base; other kinds than "E" give nothing.
InsuredDays insured_days(const std::vector<timedata::PayItemRow>& items, std::string_view fogjel1,
                         YearMonth month, const std::function<bool(int code)>& admits);
// The tables the insured days are read from: the pay records, pay items and parameters.
struct InsuredDayTables {
    std::string ber = "ber", potlek = "potlek", matrix = "matrix";
};
// Over the stored pay record `azon21`, its items and the parameter table (tbk08); nothing when
// a table is missing. The same count over tables opened under other names is the tool tbk09:
// tbk08(db, key, mode, {"ber9", "potlek9", "matrix9"}).
InsuredDays tbk08(platform::store::Database& db, std::string_view azon21, std::string_view mode,
                  const InsuredDayTables& tables = {});

struct ContributionInputs {
    const RecordValues* tkieg = nullptr;
    const RecordValues* kkonst = nullptr;
    const RecordValues* ceg = nullptr;
    std::string alkmin;  // the pay record's insurance-relation code
    std::string fogjel1; // its employment kind
    std::string key;     // the pay record's 21-character key
    YearMonth month;
    InsuredPerson person;
    std::vector<InsuredAbsence> absences;
    const std::vector<timedata::PayItemRow>* items = nullptr;
    std::function<bool(int code)> admits_pension; // the item's parameters have `nyjplus`
    Decimal nyktg, k24;                           // read by the contribution bases
};

// The contribution step with its pension part (tbmax). Writes the year's holiday totals into the
// employee's `szabi` row of the year, when there is one.
void contributions(platform::store::Database& db, CalcContext& c, const ContributionInputs& in,
                   Messages& m, const RunDialog& run);

} // namespace dax::engine
