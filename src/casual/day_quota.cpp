/*
 * Turns monthly headcounts into a quota of days and keeps the days used against it, in one `estat`
 * row per firm whose fields are named by prefix and month. `szamol` fills a month's average, quota
 * and used days; after that `statup1` adds or takes back the days of single periods, while
 * `statup2` replaces the working month's count with a fresh sum over `eber`. `quota_boxes` only
 * sums the stored fields from January on, so a change in one month also moves the boxes of the
 * later ones.
 */
#include "casual/day_quota.h"

#include "core/text.h"
#include "platform/store/cursor.h"
#include "schema/widths.h"

namespace dax::casual {

namespace store = platform::store;

namespace {

// Rounding is for the notice's text only; `statup1` compares the exact values.
std::string whole(Decimal d) {
    return d.round().str(0);
}

} // namespace

// The cursor's position is part of the result: on true it stands on the firm's row, on false it
// has run to the end, so callers test the result before they read or replace a field.
bool estat_row(store::Cursor& e, const std::string& cazon, bool create) {
    // One row per firm and no index: the firms are few.
    const std::string firm = text::pad_right(cazon, schema::k_cazon_width);
    for (e.go_top(); !e.eof(); e.skip())
        if (e.str("cazon") == firm) return true;
    if (!create) return false;
    e.append({{"cazon", firm}});
    return true;
}

std::string estat_field(std::string_view prefix, int month) {
    return std::string(prefix) + (month < 10 ? "0" : "") + std::to_string(month);
}

// The upper bounds belong to the lower step. For 30 days, a headcount of 0 gives 30, 5 gives 60,
// 20 gives 120 and 25 gives 0.2 * 25 * 30 = 150; at 20 the last formula would give 120 too, so the
// quota doesn't jump there.
Decimal quota_days(Decimal let, int days) {
    const Decimal d(days);
    if (let <= Decimal(0)) return d;
    if (let <= Decimal(5)) return d * Decimal(2);
    if (let <= Decimal(20)) return d * Decimal(4);
    return (let * Decimal::parse("0.2") * d).round();
}

// Month 3 takes 9 to 12 of the earlier year and 1 to 2 of the working year; month 6 takes 12 and 1
// to 5; from month 7 on `earlier` stays empty.
Window quota_window(int month) {
    Window w;
    if (month <= 6)
        for (int m = month + 6; m <= 12; ++m)
            w.earlier.push_back(m);
    for (int m = std::max(1, month - 6); m < month; ++m)
        w.working.push_back(m);
    return w;
}

// The key is the padded firm code, the year and a two-digit month, as in "202403" after the code.
// The walk ends at the first key with another beginning, and a failed seek gives 0.
Decimal used_days(store::Database& db, const std::string& cazon, int year, int month) {
    const std::string key = text::pad_right(cazon, schema::k_cazon_width) + std::to_string(year) +
                            (month < 10 ? "0" : "") + std::to_string(month);
    store::Cursor e = db.cursor("eber");
    e.set_order("evho");
    Decimal total;
    for (bool at = e.seek(key); at && !e.eof() && text::starts_with(e.key(), key); e.skip()) {
        if (text::trim(e.str("kod")) != "06" || e.num("mod1") == Decimal(2)) continue;
        if (e.num("ktjegy") != Decimal(0) || !e.logical("szamf")) total += e.num("lednap");
    }
    return total;
}

void szamol(store::Database& db, HeadcountCounter& counter, const std::string& cazon, int year,
            int month, bool recompute) {
    store::Transaction tx(db);
    store::Cursor e = db.cursor("estat");
    estat_row(e, cazon, true);
    const Window w = quota_window(month);
    Decimal sum;
    int read = 0;
    std::string mark = " ";
    if (!w.earlier.empty()) {
        // Without the earlier year its months are left out of the divisor as well: for month 3 the
        // average is taken over 2 months instead of 6, and "!" marks it.
        if (!counter.earlier_available()) {
            mark = "!";
        } else {
            for (int m : w.earlier) {
                const Decimal h = counter.month_headcount(m, true);
                e.replace(estat_field("lh", m), h);
                sum += h;
                ++read;
            }
        }
    }
    for (int m : w.working) {
        const Decimal h = counter.month_headcount(m, false);
        e.replace(estat_field("lh", m), h);
        sum += h;
        ++read;
    }
    // A positive `trv` is the sign of a computed month, which works because `quota_days` gives at
    // least the days of the month. The headcounts written above are still committed, but the
    // average, quota and used days stay as they were.
    if (e.num(estat_field("trv", month)) > Decimal(0) && !recompute) {
        tx.commit();
        return;
    }
    // January without the earlier year has no month to divide by: the average stays 0, so the
    // quota is the month's days, and the mark tells why.
    const Decimal let = read > 0 ? (sum / Decimal(read)).round() : Decimal(0);
    e.replace(estat_field("let", month), let);
    e.replace(estat_field("jel", month), mark);
    e.replace(estat_field("trv", month), quota_days(let, days_in_month(year, month)));
    e.replace(estat_field("tny", month), used_days(db, cazon, year, month));
    tx.commit();
}

// A firm without a row gets three zeros. The floor touches only `lehet`, so `felhasznalt` can
// still be shown larger than `keret`.
QuotaBoxes quota_boxes(store::Database& db, const std::string& cazon, int working_month,
                       bool floor_left) {
    store::Cursor e = db.cursor("estat");
    QuotaBoxes b;
    if (estat_row(e, cazon, false))
        for (int m = 1; m <= working_month; ++m) {
            b.keret += e.num(estat_field("trv", m));
            b.felhasznalt += e.num(estat_field("tny", m));
        }
    b.lehet = b.keret - b.felhasznalt;
    if (floor_left && b.lehet < Decimal(0)) b.lehet = Decimal(0);
    return b;
}

QuotaStep statup1(store::Database& db, const std::string& cazon, int working_month,
                  const QuotaPeriod& p, char sign) {
    QuotaStep s;
    s.mod1 = p.mod1;
    // Periods outside the quota change nothing and only get the current boxes back. This also
    // covers deleting a mode 2 period, whose days were never booked.
    if (p.kod != "06" || p.mod1 == 2) {
        s.boxes = quota_boxes(db, cazon, working_month, true);
        return s;
    }
    store::Transaction tx(db);
    const QuotaBoxes before = quota_boxes(db, cazon, working_month, true);
    // A period without a start date is booked to the working month.
    const int month = p.tol.empty() ? working_month : p.tol.month();
    const auto book = [&](Decimal days) {
        store::Cursor e = db.cursor("estat");
        estat_row(e, cazon, true);
        const std::string f = estat_field("tny", month);
        e.replace(f, e.num(f) + days);
    };
    if (sign == '+') {
        // `lehet` was floored at 0, so an overdrawn quota also lands here; the mode changes
        // without a notice.
        if (before.lehet == Decimal(0)) {
            s.mod1 = 2;
        } else if (before.lehet - p.lednap < Decimal(0)) {
            // A period is never split: with 3 days left and 5 worked nothing is booked, and the
            // notice shows a balance of -2. With exactly 5 left it would be booked and leave 0.
            s.mod1 = 2;
            s.notice = employees::Refusal{
                "KÖZLEMÉNY",
                "Még lehet=" + whole(before.lehet) + "\nA ledolg.nap=" + whole(p.lednap) +
                    "\nEgyenleg=" + whole(before.lehet - p.lednap) + "\nKedvezmény letiltva."};
        } else {
            s.mod1 = 1;
            book(p.lednap);
        }
    } else {
        book(-p.lednap);
    }
    tx.commit();
    s.boxes = quota_boxes(db, cazon, working_month, true);
    return s;
}

QuotaStep book_new_period(store::Database& db, const std::string& cazon, int working_month,
                          std::int64_t recno) {
    store::Transaction tx(db);
    store::Cursor e = db.cursor("eber");
    e.go(recno);
    const QuotaPeriod p{text::trim(e.str("kod")), static_cast<int>(e.num("mod1").int_part()),
                        e.date("tol"), e.num("lednap")};
    const QuotaStep s = statup1(db, cazon, working_month, p, '+');
    // `statup1` only returns the mode, so a changed one is stored here, in the same transaction as
    // the days it booked.
    if (s.mod1 != p.mod1) e.replace("mod1", s.mod1);
    e.replace("szamf", false);
    tx.commit();
    return s;
}

QuotaBoxes statup2(store::Database& db, const std::string& cazon, int year, int working_month) {
    store::Transaction tx(db);
    store::Cursor e = db.cursor("estat");
    // Only the working month is recounted; the other months keep their stored counts. A firm
    // without a row isn't given one.
    if (estat_row(e, cazon, false))
        e.replace(estat_field("tny", working_month), used_days(db, cazon, year, working_month));
    tx.commit();
    return quota_boxes(db, cazon, working_month, false);
}

std::optional<std::string> headcount_question(store::Database& db, const std::string& cazon,
                                              int working_month) {
    store::Cursor e = db.cursor("estat");
    // The test on `estat_row` must come first, since a field may be read only once the cursor
    // stands on the firm's row.
    if (estat_row(e, cazon, false) && e.num(estat_field("let", working_month)) != Decimal(0))
        return std::nullopt;
    return "Aktuális hónap=" + estat_field("", working_month) +
           "\nA stat.létszám nincs meghatározva.\nLétszám számitás inditható?";
}

} // namespace dax::casual
