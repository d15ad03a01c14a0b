#pragma once
// The previous year's personal income tax settled through the payroll (`adolevi`): deductions
// that collect a tax arrear and pay items that pay out a refund, as the code tables mark them.
// The public-charge lists add the arrears to the tax withheld and take the refunds from it; the
// monthly return sums the arrears per person.
#include <array>
#include <string>
#include <vector>

#include "core/decimal.h"
#include "platform/store/cursor.h"
#include "platform/store/database.h"

namespace dax::engine {

// The slots of one month's pay record that the sums read.
struct PaySlots {
    std::array<int, 12> levkod{}; // performed deduction: code × 10 + sequence digit; 0 empty
    std::array<Decimal, 12> levert{};
    std::array<int, 14> bkod{}; // pay-item code; 0 empty
    std::array<Decimal, 14> berft{};
};
// The slots of the pay record `ber` stands on.
PaySlots slots_of(const platform::store::Cursor& ber);

// The flagged rows of `levkod` and `berkod`, in record order (a code that stands twice in its
// table counts twice, as it does in the sums).
struct AdjustmentCodes {
    struct Deduction {
        std::string kod; // as stored, two characters, right-aligned
        bool adole = false;
        bool kadole = false;
    };
    struct PayItem {
        int kod = 0; // the numeric value of `berkod.kod`
        bool adovt = false;
        bool kadovt = false;
    };
    std::vector<Deduction> deductions;
    std::vector<PayItem> pay_items;
};
AdjustmentCodes adjustment_codes(platform::store::Database& env);

struct TaxAdjustments {
    Decimal arrears;        // deductions of kinds flagged `adole`
    Decimal refunds;        // pay items flagged `adovt`
    Decimal second_arrears; // kinds flagged `kadole` and not `adole`
    Decimal second_refunds; // items flagged `kadovt` and not `adovt`
};

TaxAdjustments adolevi(const PaySlots& slots, const AdjustmentCodes& codes);

// The four sums as one text of four right-aligned 10-character fields, in the order of the
// struct, for the callers that pass them on in that form.
std::string adolevi_text(const TaxAdjustments& sums);

} // namespace dax::engine
