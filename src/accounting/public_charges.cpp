/*
 * Works out which months of a firm's year hold data and then feeds the firm's pay records and work
 * periods, one at a time, to a callback. The month spans of the separate tables go into
 * month_range(), whose end month a caller passes to charge_run(). That call reads the firm's and
 * the constants' records once, and the two walks share the result. Each walk follows an index from
 * the year's first key and stops at another firm or past the end month. What a callback receives
 * points into cursors and caches local to the walk, so it must copy whatever it keeps.
 */
#include "accounting/public_charges.h"

#include <algorithm>

#include "accounting/posting_builder.h"
#include "core/text.h"
#include "engine/szocho_by_kind.h"
#include "schema/widths.h"

namespace dax::accounting {

namespace store = platform::store;
using engine::RecordValues;

namespace {

const Decimal k_szakkep_rate = Decimal::parse("0.015");

// Cuts or pads to the exact key width, because the prefixes built from it and the comparisons in
// the walks need a fixed length.
std::string firm_code(std::string_view cazon) {
    return text::pad_right(text::left(cazon, schema::k_cazon_width), schema::k_cazon_width);
}

// The months of `year` for which the tag `tag` of `table` has a key firm + year + month.
MonthSpan months_of(store::Database& db, const char* table, const char* tag, std::string_view cazon,
                    std::string_view year) {
    store::Cursor c = db.cursor(table);
    c.set_order(tag);
    MonthSpan s;
    const std::string prefix = firm_code(cazon) + std::string(year);
    // Twelve seeks, one a month, instead of reading the records. Gaps are not reported: data in
    // months 2 and 5 alone gives first 2 and last 5.
    for (int m = 1; m <= 12; ++m) {
        if (!c.seek(prefix + text::two_digits(m))) continue;
        if (s.first == 0) s.first = m;
        s.last = m;
    }
    return s;
}

} // namespace

MonthSpan pay_record_months(store::Database& db, std::string_view cazon, std::string_view year) {
    return months_of(db, "ber", "datum", cazon, year);
}

MonthSpan work_period_months(store::Database& db, std::string_view cazon, std::string_view year) {
    return months_of(db, "eber", "evho", cazon, year);
}

MonthSpan company_tax_months(store::Database& db, std::string_view cazon, std::string_view year) {
    return months_of(db, "cado", "evho", cazon, year);
}

MonthRange month_range(const std::vector<MonthSpan>& sources, Date today) {
    MonthRange r;
    const bool every =
        std::all_of(sources.begin(), sources.end(), [](const MonthSpan& s) { return s.any(); });
    // An empty source list would satisfy all_of, hence the second test. Spans 3-5, 1-6 and 2-4
    // give start 1 and last 6; if one source has no month, the start stays at January.
    if (every && !sources.empty()) {
        r.start = 12;
        for (const MonthSpan& s : sources)
            r.start = std::min(r.start, s.first);
    }
    for (const MonthSpan& s : sources)
        r.last = std::max(r.last, s.last);
    r.end = r.last;
    // With start 1 and last 6, a working date in April gives end 4, one in September leaves 6.
    // Without data `last` is 0, the test fails and the end is 0 as well.
    if (!today.empty() && today.month() >= r.start && today.month() <= r.last)
        r.end = today.month();
    return r;
}

bool entrepreneur(std::string_view alkmin) {
    return entrepreneur_code(alkmin);
}

Decimal charge(Decimal base, Decimal rate) {
    return (base * rate).round();
}

Decimal early_retirement(const PayRecordCharges& p, const ChargeRun& run) {
    if (text::is_blank(p.values.str("beskat"))) return Decimal();
    const Decimal base = run.ceg.logical("kiva") ? p.num("tbalap") : p.num("ny33alap");
    // Rounded once, after the division, so that no fraction is lost on the way.
    return (base * run.kkonst.num("k20") / Decimal(100)).round();
}

bool PayRecordCharges::entrepreneur() const {
    // The qualifier is needed: inside the class the plain name would find this member, which takes
    // no argument.
    return accounting::entrepreneur(values.str("alkmin"));
}

ChargeRun charge_run(store::Database& db, std::string_view cazon, std::string_view year,
                     int end_month, Date today) {
    ChargeRun r;
    r.cazon = firm_code(cazon);
    r.year = std::string(year);
    // "2017" and month 5 give "201705". The month needs two digits because the walks compare
    // year-months as text.
    r.end_ym = r.year + text::two_digits(end_month);
    r.today = today;
    r.ceg = RecordValues::seek(db, "ceg", "cazon", r.cazon);
    store::Cursor k = db.cursor("kkonst");
    // The constants are taken from the first record of `kkonst` in the cursor's order.
    k.go_top();
    r.kkonst = RecordValues::read(k);
    r.codes = engine::adjustment_codes(db);
    return r;
}

void walk_pay_records(store::Database& db, const ChargeRun& run,
                      const std::function<void(const PayRecordCharges&)>& each) {
    store::Cursor b = db.cursor("ber");
    b.set_order("datum");
    store::Cursor f = db.cursor("fotorzs");
    f.set_order("azon");
    store::Cursor h = db.cursor("havi");
    h.set_order("azon");
    store::Cursor t = db.cursor("tkieg");
    t.set_order("azon");
    std::map<std::string, RecordValues> employees;
    // The prefix of the year finds its first record, whatever its month.
    const std::string first = run.cazon + run.year;
    long done = 0;
    for (b.seek(first); !b.eof(); b.skip()) {
        const std::string key = b.key();
        if (text::left(key, schema::k_cazon_width) != run.cazon) break;
        const std::string ym = text::substr(key, schema::k_cazon_width, schema::k_evho_width);
        // The index runs by firm and then year-month, so the first later month ends the walk; the
        // end month itself is still included.
        if (ym > run.end_ym) break;
        if (run.progress) run.progress(++done);
        PayRecordCharges p;
        p.ber = &b;
        p.values = RecordValues::read(b);
        p.azon21 = text::pad_right(p.values.str("azon"), schema::k_month_azon_width);
        p.month = std::stoi(ym.substr(4, 2));
        const std::string person = text::left(p.azon21, schema::k_azon_width);
        auto e = employees.find(person);
        // An employee without a register row is cached too, so the seek is not repeated. Map nodes
        // do not move, which keeps `p.fotorzs` valid while further employees are added.
        if (e == employees.end()) {
            f.seek_exact(person);
            e = employees.emplace(person, RecordValues::read(f)).first;
        }
        p.fotorzs = &e->second;
        p.name = person_name(e->second);
        // The `havi` key is sought with one blank after the pay record's key, the `tkieg` key
        // without it.
        if (h.seek_exact(p.azon21 + " ")) p.havi = RecordValues::read(h);
        if (t.seek_exact(p.azon21)) p.tkieg = RecordValues::read(t);
        const engine::SzochoRecord sz =
            engine::SzochoRecord::read(p.values, e->second, p.tkieg, run.kkonst);
        p.fado = engine::kedv12("FADO", sz);
        if (engine::koppny_applies(text::trim(p.values.str("alkmin"))))
            p.koppny = engine::koppny(p.values, e->second, p.tkieg,
                                      engine::insured_absences(db, p.azon21));
        // Rounded for each record on its own: a base of 1234 gives 18.51, so 19.
        p.szakkep =
            charge(engine::fxmunal(2, engine::vocational_inputs(p.values, run.ceg, e->second,
                                                                p.tkieg, run.kkonst, run.today)),
                   k_szakkep_rate);
        // Takes the slots from the cursor itself, so `b` must still stand on this pay record.
        p.adjustments = engine::adolevi(engine::slots_of(b), run.codes);
        each(p);
    }
}

void walk_work_periods(store::Database& db, const ChargeRun& run,
                       const std::function<void(const WorkPeriod&)>& each) {
    store::Cursor e = db.cursor("eber");
    e.set_order("evho");
    store::Cursor a = db.cursor("alkt");
    a.set_order("azon");
    std::map<std::string, RecordValues> workers;
    // The prefix of the year finds its first record, whatever its month.
    const std::string first = run.cazon + run.year;
    for (e.seek(first); !e.eof(); e.skip()) {
        const std::string key = e.key();
        if (text::left(key, schema::k_cazon_width) != run.cazon) break;
        // Year-months of equal length compare as text in calendar order, so this ends the walk at
        // the first later month.
        if (text::substr(key, schema::k_cazon_width, schema::k_evho_width) > run.end_ym) break;
        const std::string worker = e.str("azon");
        auto w = workers.find(worker);
        if (w == workers.end()) {
            // The seek's result is not tested; a worker who is not found is cached like the
            // others, and worker_name() gives an empty name for such a row.
            a.seek_exact(worker);
            w = workers.emplace(worker, RecordValues::read(a)).first;
        }
        WorkPeriod p;
        p.eber = &e;
        p.alkt = &w->second;
        // The month comes from the start date `tol`, while the limit above uses the year-month in
        // the index key.
        p.month = e.date("tol").month();
        p.name = worker_name(w->second);
        each(p);
    }
}

std::string person_name(const RecordValues& f) {
    if (!f.found()) return std::string();
    return text::trim(f.str("titul")) + text::trim(f.str("dnev")) + " " +
           text::trim(f.str("dnev1")) + " " + f.str("dnev2");
}

std::string worker_name(const RecordValues& a) {
    if (!a.found()) return std::string();
    return text::trim(a.str("dnev")) + " " + text::trim(a.str("dnev1")) + " " +
           text::trim(a.str("dnev2"));
}

} // namespace dax::accounting
