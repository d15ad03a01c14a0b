/*
 * Reads `potlek` rows into plain structs by walking the tag `azon` from a key prefix. Both lookups
 * share one walk: the month's key alone gives all its rows, and with an item code added the walk
 * stops at the first.
 */
#include "timedata/pay_items.h"

#include "core/text.h"
#include "platform/store/cursor.h"
#include "schema/widths.h"

namespace dax::timedata {

namespace store = platform::store;

std::string pay_item_code(int kod) {
    return text::pad_left(std::to_string(kod), schema::k_berkod_width);
}

PayItemRow pay_item_row(const store::Cursor& p) {
    PayItemRow r;
    r.recno = p.recno();
    r.azon = p.str("azon");
    const std::string kod = text::trim(p.str("kod"));
    Decimal k;
    // A code that is not a number or not whole becomes 0.
    r.kod = Decimal::try_parse(kod, k) && k.is_integer() ? static_cast<int>(k.int_part()) : 0;
    r.megn = text::trim(p.str("megn"));
    r.ft = p.num("ft");
    r.mikor = p.date("mikor");
    r.tol = p.date("tol");
    r.ig = p.date("ig");
    r.nap = p.num("nap");
    r.ora = p.num("ora");
    r.egyseg = p.num("egyseg");
    r.eho10 = p.num("eho10");
    r.eho27 = p.num("eho27");
    r.ehowk = p.num("ehowk");
    r.ejiaut = text::trim(p.str("ejiaut"));
    return r;
}

namespace {

std::vector<PayItemRow> walk(store::Database& db, const std::string& prefix, bool first_only) {
    std::vector<PayItemRow> rows;
    store::Cursor p = db.cursor("potlek");
    p.set_order("azon");
    // The prefix test ends the walk at the next employee, month or code; a prefix without rows
    // gives an empty vector.
    for (p.seek(prefix); !p.eof() && text::starts_with(p.key(), prefix); p.skip()) {
        rows.push_back(pay_item_row(p));
        if (first_only) break;
    }
    return rows;
}

} // namespace

std::vector<PayItemRow> month_pay_items(store::Database& db, std::string_view azon) {
    return walk(db, text::pad_right(azon, schema::k_month_azon_width), false);
}

std::optional<PayItemRow> month_pay_item(store::Database& db, std::string_view azon, int kod) {
    // Padding the first part keeps the code in its place: item 7 is sought as 21 characters
    // followed by "  7".
    auto rows =
        walk(db, text::pad_right(azon, schema::k_month_azon_width) + pay_item_code(kod), true);
    if (rows.empty()) return std::nullopt;
    return rows.front();
}

} // namespace dax::timedata
