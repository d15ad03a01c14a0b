/*
 * Turns a pay record's contribution base into service days: for a monthly employee from the
 * calendar less the uninsured days, for a worker with dated items from the days those items cover.
 * ServiceTimeInputs::read gathers the values from the tables first, and both calculations then
 * work on plain data without touching the store. The stored form of arszol41 joins the steps: it
 * reads the inputs, collects the dates of the pay items and hands both to the plain overload.
 */
#include "engine/service_time.h"

#include <set>
#include <utility>

#include "core/text.h"
#include "engine/record_values.h"
#include "schema/widths.h"
#include "timedata/absences.h"
#include "timedata/pay_items.h"

namespace dax::engine {

Decimal arszoli(const ServiceTimeInputs& in) {
    bool code = false;
    for (const char* c : {"15", "16", "17", "20", "71", "72"})
        code = code || in.alkmin == c;
    // A zero k22 must leave here because it is the divisor at the end. A base equal to k22 goes on
    // and yields all the insured days.
    if (!code || in.tbalap > in.k22 || in.fogjel1 == "T" || in.k22.is_zero()) return Decimal();
    const Date first = in.month.first_day(), last = in.month.last_day();
    const int days = static_cast<int>(last - first) + 1;
    std::vector<bool> insured(static_cast<std::size_t>(days), true);
    auto clear = [&](Date from, Date to) {
        for (Date d = std::max(from, first); d <= to && d <= last; d = d.add_days(1))
            insured[static_cast<std::size_t>(d - first)] = false;
    };
    for (const auto& a : in.absences) {
        // Only absences lying wholly within the month count; empty or reversed ranges are dropped.
        if (a.tol.empty() || a.ig.empty() || a.tol > a.ig || a.tol < first || a.ig > last) continue;
        bool kept = a.tbkod.empty();
        for (const char* c : {"71", "73", "41", "42", "51"})
            kept = kept || a.tbkod == c;
        if (!kept) clear(a.tol, a.ig);
    }
    // The leaving day itself stays insured, as does the joining day below.
    if (!in.kilepdat.empty() && YearMonth::of(in.kilepdat) == in.month)
        clear(in.kilepdat.add_days(1), last);
    if (!in.belep.empty() && YearMonth::of(in.belep) == in.month)
        clear(first, in.belep.add_days(-1));
    int s = 0;
    for (bool b : insured)
        s += b ? 1 : 0;
    // A base of 60000, a k22 of 120000 and 30 insured days give 15.00.
    return (in.tbalap * Decimal(s) / in.k22).round(2);
}

Decimal arszol41(const std::vector<ServiceItem>& items, YearMonth month, Decimal tbalap,
                 Decimal k22) {
    const Date last = month.last_day();
    // A set of month and day pairs, so a day covered by two items counts once.
    std::set<std::pair<int, int>> marked;
    for (const auto& it : items) {
        if (it.tol.empty() || it.ig.empty() || it.tol > it.ig || it.ig > last) continue;
        for (Date d = it.tol; d <= it.ig; d = d.add_days(1))
            marked.emplace(d.month(), d.day());
    }
    const Decimal s(static_cast<long long>(marked.size()));
    if (s.is_zero()) return Decimal();
    const Decimal m = (k22 / Decimal(30)).round(2);
    const Decimal l = (m * s).round(2);
    const Decimal b = (tbalap / s).round(2);
    // With k22 105000, ten days and a base of 28000, m is 3500, l is 35000 and b is 2800, giving
    // 28000 x 10 / 35000 = 8. The test on l avoids a zero divisor.
    if (b < m && !l.is_zero()) return (tbalap * s / l).round();
    return s;
}

} // namespace dax::engine

namespace dax::engine {

namespace store = platform::store;

namespace {

// The insurance code of absence code `kod`; blank for a missing code.
std::string insurance_code(store::Database& db, std::string_view kod) {
    store::Cursor t = db.cursor("tvok");
    t.set_order("kod");
    // An empty result leaves the absence's days insured in arszoli.
    return t.seek_exact(kod) ? text::trim(t.str("tbkod")) : std::string();
}

} // namespace

ServiceTimeInputs ServiceTimeInputs::read(store::Database& db, std::string_view key) {
    ServiceTimeInputs in;
    store::Cursor b = db.cursor("ber");
    b.set_order("azon");
    b.seek_exact(key);
    const RecordValues ber = RecordValues::read(b);
    const std::string k(key);
    // The key ends in the six-character month; a shorter or unreadable one leaves the month at its
    // default.
    if (k.size() >= 6)
        if (auto m = YearMonth::parse_evho(k.substr(k.size() - 6))) in.month = *m;
    in.alkmin = ber.str("alkmin");
    in.fogjel1 = ber.str("fogjel1");
    in.tbalap = ber.num("tbalap");
    store::Cursor f = db.cursor("fotorzs");
    f.set_order("azon");
    f.seek_exact(text::left(k, schema::k_azon_width));
    const RecordValues person = RecordValues::read(f);
    in.belep = person.date("belep");
    in.kilepdat = person.date("kilepdat");
    for (const auto& a : timedata::month_absences(db, key))
        in.absences.push_back({a.tol, a.ig, insurance_code(db, a.kod)});
    store::Cursor c = db.cursor("kkonst");
    in.k22 = RecordValues::read(c).num("k22");
    return in;
}

Decimal arszol41(store::Database& db, std::string_view key) {
    const ServiceTimeInputs in = ServiceTimeInputs::read(db, key);
    std::vector<ServiceItem> items;
    for (const auto& p : timedata::month_pay_items(db, key))
        items.push_back({p.tol, p.ig});
    return arszol41(items, in.month, in.tbalap, in.k22);
}

} // namespace dax::engine
