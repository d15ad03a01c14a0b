#include "payroll/mid_month_payment.h"

#include <optional>

#include "core/text.h"
#include "payroll/carry_over.h"
#include "platform/store/cursor.h"
#include "schema/widths.h"

namespace dax::payroll {

namespace store = platform::store;

namespace {

constexpr int k_net_transfer = 991; // the whole net pay transferred (code 99)
constexpr int k_deduction_slots = 12;

} // namespace

int mid_month_week_digit(Date d) {
    const Date first(d.year(), 1, 1);
    const long offset = dowx(first) - 1; // days of week 1 before 1 January
    const long week = ((d - first) + offset) / 7 + 1;
    return static_cast<int>(week % 5) + 1;
}

MidMonthBooking hokoz2(store::Database& db, const MidMonthPayment& p) {
    MidMonthBooking booked;
    const std::string code = text::trim(p.hokozi);
    if (code.empty()) return booked;
    const std::string azon = text::pad_right(p.azon, schema::k_azon_width);
    const std::string ev = text::trim(p.evho);
    const std::string key = azon + ev;
    store::Cursor ber = db.cursor("ber");
    ber.set_order("azon");
    if (!ber.seek_exact(key)) return booked;
    const Date tdat = ber.date("tdat");
    if (tdat.empty() || tdat == homax(tdat)) return booked;

    Decimal amount = ber.num("kifiz");
    for (int i = 0; i < k_deduction_slots; ++i)
        if (ber.num("levkod" + std::to_string(i)) == Decimal(k_net_transfer)) {
            amount = ber.num("levert" + std::to_string(i));
            break;
        }

    store::Cursor lev = db.cursor("levonas");
    lev.set_order("azon");
    std::string levked;
    if (lev.seek_exact(azon + previous_evho(ev) +
                       text::pad_left(std::to_string(k_net_transfer), 3)))
        levked = lev.str("levked");

    // The month's rows of the code: the one of this day is booked again; otherwise the week's
    // digit, or the next free one when another day's payment holds it.
    const int base = std::stoi(code) * 10;
    std::optional<std::int64_t> own;
    bool taken[10] = {};
    for (int digit = 1; digit <= 9; ++digit) {
        if (!lev.seek_exact(key + text::pad_left(std::to_string(base + digit), 3))) continue;
        taken[digit] = true;
        if (lev.date("hokozi") == tdat && !own) own = lev.recno();
    }
    int digit = mid_month_week_digit(tdat);
    if (!own) {
        int free = 0;
        for (int k = 0; k < 9 && !free; ++k) {
            const int d = (digit - 1 + k) % 9 + 1;
            if (!taken[d]) free = d;
        }
        if (!free) return booked; // nine payments of the month already: nothing more to book
        digit = free;
        lev.append_blank();
        lev.replace("azon", key);
        lev.replace("levkod", base + digit);
        lev.replace("kod", code);
        lev.replace("hokozi", tdat);
        lev.replace("erv", true);
        if (!text::is_blank(p.bank)) {
            lev.replace("levbank", p.bank);
            lev.replace("levmod", "B");
            lev.replace("levhiv", k_mid_month_reference);
            lev.replace("levked", levked);
        }
    } else {
        lev.go(*own);
        digit = static_cast<int>(lev.num("levkod").int_part()) - base;
    }
    lev.replace("levmer", amount);
    lev.replace("levhav", amount);
    booked.levkod = base + digit;
    booked.amount = amount;

    // The contract wage goes with the calculation, so the month-end write-back finds it.
    if (ber.num("besber1").is_zero() && !p.besber1.is_zero()) ber.replace("besber1", p.besber1);
    return booked;
}

} // namespace dax::payroll
