/*
 * Works out the notes and coins for a month's cash pay and writes them to a work table, one row
 * per paying place and denomination. Both builders read within a reading run, feed denomination
 * counts into a Summary held in memory, and write that Summary only after the reading scope has
 * closed. The employee builder takes stored counts and adds them a second time to a total group;
 * the casual builder first sums the pay per place, worker and start month and splits the sums
 * itself. Amounts that the denominations do not cover come back as text lines beside the row
 * count.
 */
#include "cards/banknote_list.h"

#include <cstdio>
#include <map>
#include <optional>
#include <tuple>
#include <utility>

#include "certificates/leaver_papers.h"
#include "core/number_text.h"
#include "core/text.h"
#include "employees/dependants_list.h"
#include "platform/store/cursor.h"
#include "schema/widths.h"
#include "setup/banknote_breakdown.h"

namespace dax::cards {

namespace store = platform::store;
using certificates::WorkRow;

namespace {

using store::C;
using store::N;

// Composite keys are built by joining fixed-width parts, so a firm code that is not padded would
// shift everything after it.
std::string firm_key(const std::string& cazon) {
    return text::pad_right(cazon, schema::k_cazon_width);
}

// Padding makes trimmed and stored spellings of one place compare equal and share one map key.
std::string place_code(const std::string& kod) {
    return text::pad_right(kod, schema::k_gyhely_width);
}

// Both ends are included, and the order is by character, not by number: in the range "1" to "2"
// the place "10" lies inside.
bool in_range(const std::string& fh, const BanknoteRun& run) {
    const std::string code = place_code(fh);
    return place_code(run.from) <= code && code <= place_code(run.to);
}

// "201703" becomes "2017.03"; a shorter text comes back unchanged, which keeps `substr` within
// bounds.
std::string month_text(const std::string& yyyymm) {
    return yyyymm.size() < 6 ? yyyymm : yyyymm.substr(0, 4) + "." + yyyymm.substr(4, 2);
}

// The summary rows, kept by place and denomination until they are written.
class Summary {
public:
    Summary(const BanknoteRun& run, std::vector<int> values, std::string fejcim)
        : run_(run), values_(std::move(values)), fejcim_(std::move(fejcim)) {}

    // Adds a breakdown's counts to the place's rows (every denomination gets a row).
    void add(const std::string& fh, const std::string& megn, const std::vector<Decimal>& counts) {
        // `counts` runs parallel to `values_` and must be at least as long, because the same
        // position indexes both. Repeated calls for a place accumulate: 3 and then 2 notes of 5000
        // give `db` 5 and `ft` 25000.
        for (std::size_t i = 0; i < values_.size(); ++i) {
            Row& r = rows_[{place_code(fh), i}];
            r.megn = megn;
            r.db += counts[i];
            r.ft += (counts[i] * Decimal(values_[i])).round(0);
        }
    }

    // Returns what write_work_table reports, which the builders pass on as their row count. The
    // firm name, month, pay day and range are the same for the whole run and are repeated in every
    // row.
    int write(store::Database& db) const {
        std::vector<WorkRow> rows;
        // "01" and "05" give "01-05"; a longer text is cut to five characters, the width of the
        // `tolig` column.
        const std::string tolig = text::left(text::trim(run_.from) + "-" + text::trim(run_.to), 5);
        char month[8];
        std::snprintf(month, sizeof month, "%04d%02d", run_.year, run_.month);
        // For `rend`, 20000 gives 9980000 and 5 gives 9999995, so the larger note comes first in
        // an ascending tag.
        for (const auto& [key, r] : rows_)
            rows.push_back({{"fh", key.first},
                            {"bjegy", setup::denomination_field(values_[key.second])},
                            {"db", r.db},
                            {"ft", r.ft},
                            {"megn", r.megn},
                            {"cegnev", run_.cegnev},
                            {"datum", std::string(month)},
                            {"nap", Decimal(run_.payday)},
                            {"tolig", tolig},
                            {"fejcim", fejcim_},
                            {"rend", Decimal(10'000'000 - values_[key.second])}});
        return certificates::write_work_table(db, banknote_summary_table(run_.summary), rows);
    }

private:
    struct Row {
        std::string megn;
        Decimal db, ft;
    };
    // Held by reference, so the run must outlive the Summary; `write` still reads it at the very
    // end.
    const BanknoteRun& run_;
    std::vector<int> values_;
    std::string fejcim_;
    // Keyed by the padded place code and the position of the denomination in `values_`, not its
    // value; `write` turns the position back into the value.
    std::map<std::pair<std::string, std::size_t>, Row> rows_;
};

// What a breakdown leaves of `ft` below the smallest denomination.
Decimal unsplit_rest(Decimal ft, const std::vector<int>& values,
                     const std::vector<Decimal>& counts) {
    // With values 1000 and 500 and counts 2 and 1, an amount of 2503 leaves 3. Zero means that the
    // counts cover the amount exactly.
    Decimal rest = ft;
    for (std::size_t i = 0; i < values.size(); ++i)
        rest -= counts[i] * Decimal(values[i]);
    return rest;
}

std::string rest_line(const std::string& who, const std::string& yyyymm, Decimal rest) {
    return text::trim(who) + " " + month_text(yyyymm) + ": " + core::amount_text(rest, 0) +
           " Ft címletre nem bontott maradék";
}

} // namespace

store::TableDef banknote_summary_table(std::string name) {
    // `rend` holds 10 000 000 less the denomination's value: the tag `fh1` orders each place's
    // denominations by falling value.
    return {std::move(name),
            {C("fh", schema::k_gyhely_width), C("bjegy", 10), N("db", 6), N("ft", 12),
             C("megn", 20), C("cegnev", 40).cut(), C("datum", 6), N("nap", 2), C("tolig", 5),
             C("fejcim", 50), N("rend", 9)},
            {{"fh", "fh+bjegy"}, {"fh1", "fh+STR(rend,9)"}}};
}

store::TableDef banknote_detail_table(std::string name) {
    std::vector<store::FieldDef> f = {C("neviaz", 20),     C("evho", 6),
                                      C("dnev", 40).cut(), C("fh", schema::k_gyhely_width),
                                      C("fhmeg", 20),      N("cmax", 5),
                                      N("ft", 12),         C("cnev", 50),
                                      C("ccim", 70).cut(), C("adoig", schema::k_adoig_width)};
    // Slot k of `cx` and slot k of `szv` belong to the same denomination; the casual builder fills
    // them by these names.
    for (int k = 1; k <= k_detail_slots; ++k)
        f.push_back(N("cx" + std::to_string(k), 5));
    for (int k = 1; k <= k_detail_slots; ++k)
        f.push_back(C("szv" + std::to_string(k), 6));
    return {std::move(name), std::move(f), {{"fh", "fh+neviaz"}}};
}

// Probes the `evho` tag once per month instead of reading the periods. The first hit sets `lo` and
// each hit moves `hi`, so hits in months 3, 5 and 9 give 3 and 9, whatever gaps lie between.
std::pair<int, int> casual_month_bounds(store::Database& db, const std::string& cazon, int year) {
    int lo = 0, hi = 0;
    store::Cursor e = db.cursor("eber");
    e.set_order("evho");
    for (int m = 1; m <= 12; ++m) {
        char key[16];
        std::snprintf(key, sizeof key, "%04d%02d", year, m);
        if (!e.seek(firm_key(cazon) + key)) continue;
        if (lo == 0) lo = m;
        hi = m;
    }
    return {lo, hi};
}

// Scans `ber` in `datum` order from the first record of the firm's month and joins each to its
// stored breakdown by the same `azon`. A record without a breakdown adds nothing, neither to the
// counts nor to `unsplit`.
BanknoteResult build_employee_banknotes(store::Database& db, const BanknoteRun& run) {
    BanknoteResult out;
    const std::vector<int> values = setup::denominations(db);
    // The total group is a place of its own in the same summary.
    Summary places(run, values, "Főállású");
    {
        store::ReadingRun reading(db);
        store::Cursor cimlet = db.cursor("cimlet");
        cimlet.set_order("azon");
        store::Cursor fizhkod = db.cursor("fizhkod");
        store::Cursor ber = db.cursor("ber");
        // Names the fields of `ber` that the loop uses; keep it in step with the reads below.
        ber.read_fields({"azon", "nap", "fh"});
        ber.set_order("datum");
        char month[8];
        std::snprintf(month, sizeof month, "%04d%02d", run.year, run.month);
        const std::string key = firm_key(run.cazon) + month;
        const long count = static_cast<long>(ber.reccount());
        long read = 0;
        for (bool found = ber.seek(key); found && !ber.eof(); ber.skip()) {
            const std::string azon = ber.str("azon");
            // The firm stands at the front of `azon` and the month in its last six characters. The
            // first record with another firm or month ends the scan.
            if (text::left(azon, schema::k_cazon_width) + text::right(azon, 6) != key) break;
            run.progress(text::pad_left(std::to_string(++read), 5) + "/" +
                         text::pad_left(std::to_string(count), 5));
            // The filters come after the progress count, so the records they pass over are counted
            // too.
            if (run.payday != 0 && ber.num("nap") != Decimal(run.payday)) continue;
            const std::string fh = ber.str("fh");
            if (!in_range(fh, run)) continue;
            if (!certificates::seek_row(cimlet, "azon", azon)) continue;
            std::vector<Decimal> counts;
            for (int v : values)
                counts.push_back(cimlet.num(setup::denomination_field(v)));
            const std::string megn =
                certificates::seek_row(fizhkod, "kod", firm_key(run.cazon) + place_code(fh))
                    ? fizhkod.str("megn")
                    : std::string();
            places.add(fh, megn, counts);
            // The total group gets the same counts as the place, so it covers just the records
            // that passed the filters above.
            places.add(k_total_place, k_total_name, counts);
            // The rest is measured against the amount stored with the breakdown, not against the
            // pay record.
            const Decimal rest = unsplit_rest(cimlet.num("ft"), values, counts);
            if (!rest.is_zero()) {
                // The name is looked up only when a line needs it; without a master row the
                // trimmed code stands alone.
                store::Cursor f = db.cursor("fotorzs");
                const std::string who =
                    certificates::seek_row(f, "azon", text::left(azon, schema::k_azon_width))
                        ? text::trim(f.str("tnev")) + " (" +
                              text::trim(text::left(azon, schema::k_azon_width)) + ")"
                        : text::trim(text::left(azon, schema::k_azon_width));
                out.unsplit.push_back(rest_line(who, month, rest));
            }
            reading.renew();
        }
    }
    out.rows = places.write(db);
    run.progress("");
    return out;
}

// Works in two passes: the first sums the periods' pay into `breakdowns`, the second walks the
// sums, looks up the names and fills the summary and, if asked for, the detail.
BanknoteResult build_casual_banknotes(store::Database& db, const BanknoteRun& run) {
    BanknoteResult out;
    struct Breakdown {
        Decimal ft;
        std::vector<Decimal> counts;
    };
    // By the whole paying-place code, the worker and the start month: cutting the code would
    // merge places.
    std::map<std::tuple<std::string, std::string, std::string>, Breakdown> breakdowns;
    const std::vector<int> values = setup::denominations(db);
    std::vector<WorkRow> detail;
    Summary places(run, values, "Egyszerűsitett foglalkoztatott");
    {
        store::ReadingRun reading(db);
        store::Cursor e = db.cursor("eber");
        e.read_fields({"azon", "tol", "ig", "fh", "kifiz"});
        e.set_order("azon");
        const std::string key = firm_key(run.cazon);
        const long count = static_cast<long>(e.reccount());
        long read = 0;
        for (e.seek(key); !e.eof() && text::starts_with(e.str("azon"), key); e.skip()) {
            run.progress(text::pad_left(std::to_string(++read), 5) + "/" +
                         text::pad_left(std::to_string(count), 5));
            const Date ig = e.date("ig"), tol = e.date("tol");
            // A period is chosen by the month it ends in but keyed by the month it starts in: one
            // from 28 February to 3 March 2017 belongs to the March run and is listed under
            // "201702".
            if (ig.empty() || ig.year() != run.year || ig.month() != run.month) continue;
            if (!in_range(e.str("fh"), run)) continue;
            char start[8];
            std::snprintf(start, sizeof start, "%04d%02d", tol.year(), tol.month());
            Breakdown& b = breakdowns[{place_code(e.str("fh")), e.str("azon"), start}];
            b.ft += e.num("kifiz");
            // Split anew from the running sum after each period, because the counts must fit the
            // whole sum; the last split is the one that stays.
            b.counts = setup::breakdown(b.ft, values);
        }
        store::Cursor fizhkod = db.cursor("fizhkod");
        store::Cursor alkt = db.cursor("alkt");
        // A template that is copied into each detail row. Without a firm record it stays empty and
        // the detail is still built.
        WorkRow firm;
        store::Cursor ceg = db.cursor("ceg");
        if (certificates::seek_row(ceg, "cazon", key)) {
            firm["cnev"] = ceg.str("nev");
            firm["ccim"] = employees::joined({ceg.str("irsz"), ceg.str("varos"), ceg.str("utca"),
                                              ceg.str("ktjell"), ceg.str("hazsz")});
            firm["adoig"] = ceg.str("adoig");
        }
        for (const auto& [k, b] : breakdowns) {
            const auto& [fh, azon, start] = k;
            run.progress(text::trim(azon) + start);
            const std::string megn =
                certificates::seek_row(fizhkod, "kod", key + fh) ? fizhkod.str("megn") : "";
            places.add(fh, megn, b.counts);
            const bool worker = certificates::seek_row(alkt, "azon", azon);
            const Decimal rest = unsplit_rest(b.ft, values, b.counts);
            if (!rest.is_zero())
                out.unsplit.push_back(
                    rest_line((worker ? text::trim(alkt.str("tnev")) + " (" + text::trim(azon) + ")"
                                      : text::trim(azon)),
                              start, rest));
            // A zero sum gets no detail row, though its place already has its summary rows from
            // above.
            if (!run.detailed || b.ft.is_zero()) continue;
            WorkRow row = firm;
            // The worker's code follows the start of the name, so workers with like names still
            // have different sort keys.
            row["neviaz"] = text::left(worker ? alkt.str("nevind") : "", 5) + azon;
            row["evho"] = start;
            if (worker) {
                row["dnev"] = alkt.str("tnev");
                row["fh"] = alkt.str("fh");
                if (certificates::seek_row(fizhkod, "kod", key + place_code(alkt.str("fh"))))
                    row["fhmeg"] = fizhkod.str("megn");
            }
            row["cmax"] = Decimal(static_cast<int>(values.size()));
            row["ft"] = b.ft;
            // The bound on the slots keeps the field names within those that the detail table
            // defines.
            for (std::size_t i = 0; i < values.size() && i < k_detail_slots; ++i) {
                row["cx" + std::to_string(i + 1)] = b.counts[i];
                row["szv" + std::to_string(i + 1)] = std::to_string(values[i]);
            }
            detail.push_back(std::move(row));
        }
    }
    out.rows = places.write(db);
    // The summary is written in both modes; in a detailed run the count returned is then that of
    // the detail table.
    if (run.detailed)
        out.rows = certificates::write_work_table(db, banknote_detail_table(run.detail), detail);
    run.progress("");
    return out;
}

} // namespace dax::cards
