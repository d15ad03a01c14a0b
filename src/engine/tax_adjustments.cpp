/*
 * Sums tax arrears and refunds from one pay record by matching its slots against the flagged
 * codes. The caller loads the codes with adjustment_codes, copies a record's slots with slots_of,
 * and passes both to adolevi, which touches no table itself. One loaded set of codes can therefore
 * serve many pay records.
 */
#include "engine/tax_adjustments.h"

#include <string_view>

#include "core/text.h"
#include "schema/widths.h"

namespace dax::engine {

namespace store = platform::store;

PaySlots slots_of(const store::Cursor& ber) {
    PaySlots s;
    for (std::size_t n = 0; n < s.levkod.size(); ++n) {
        // The field names end in the slot number counted from 0, levkod0 to levkod11, so code and
        // amount share one index.
        s.levkod[n] = static_cast<int>(ber.num("levkod" + std::to_string(n)).int_part());
        s.levert[n] = ber.num("levert" + std::to_string(n));
    }
    for (std::size_t n = 0; n < s.bkod.size(); ++n) {
        s.bkod[n] = static_cast<int>(ber.num("bkod" + std::to_string(n)).int_part());
        s.berft[n] = ber.num("berft" + std::to_string(n));
    }
    return s;
}

AdjustmentCodes adjustment_codes(store::Database& env) {
    AdjustmentCodes codes;
    store::Cursor lev = env.cursor("levkod");
    for (lev.go_top(); !lev.eof(); lev.skip()) {
        const bool adole = lev.logical("adole"), kadole = lev.logical("kadole");
        if (adole || kadole) codes.deductions.push_back({lev.str("kod"), adole, kadole});
    }
    store::Cursor ber = env.cursor("berkod");
    for (ber.go_top(); !ber.eof(); ber.skip()) {
        const bool adovt = ber.logical("adovt"), kadovt = ber.logical("kadovt");
        // Unflagged rows are left out here, which lets adolevi treat a row without the first flag
        // as belonging to the second.
        if (!adovt && !kadovt) continue;
        Decimal kod;
        // A code that is not a number matches no slot, as its value is 0.
        if (!Decimal::try_parse(text::trim(ber.str("kod")), kod)) kod = Decimal(0);
        codes.pay_items.push_back({static_cast<int>(kod.int_part()), adovt, kadovt});
    }
    return codes;
}

TaxAdjustments adolevi(const PaySlots& slots, const AdjustmentCodes& codes) {
    TaxAdjustments sums;
    for (const auto& d : codes.deductions) {
        for (std::size_t n = 0; n < slots.levkod.size(); ++n) {
            if (slots.levkod[n] == 0) continue;
            // The deduction code is the performed number without its sequence digit, compared
            // as the code table holds it: right-aligned in two characters.
            const std::string kind =
                text::pad_left(std::to_string(slots.levkod[n]), 3).substr(0, 2);
            // A slot value of 123 gives kind "12", and 57 is padded to " 57" and gives " 5". The
            // blank matters: without it one-digit codes would not match the table.
            if (kind != text::pad_right(d.kod, schema::k_levkod_width)) continue;
            (d.adole ? sums.arrears : sums.second_arrears) += slots.levert[n];
        }
    }
    for (const auto& p : codes.pay_items) {
        for (std::size_t n = 0; n < slots.bkod.size(); ++n) {
            // Empty slots are skipped before the comparison, otherwise codes of value 0 would
            // collect them.
            if (slots.bkod[n] == 0 || slots.bkod[n] != p.kod) continue;
            (p.adovt ? sums.refunds : sums.second_refunds) += slots.berft[n];
        }
    }
    return sums;
}

std::string adolevi_text(const TaxAdjustments& sums) {
    std::string out;
    // Callers cut this text by position, so the order and the width of 10 must stay.
    for (Decimal d : {sums.arrears, sums.refunds, sums.second_arrears, sums.second_refunds})
        out += text::pad_left(d.round(0).str(0), 10);
    return out;
}

} // namespace dax::engine
