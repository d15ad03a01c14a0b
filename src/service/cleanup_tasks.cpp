/*
 * Runs the special-tasks clean-ups and repairs straight on the store, across the firms it holds,
 * with no window of its own. The writing functions follow one pattern: gather lookup sets from one
 * table, walk another, then write inside a transaction that is committed at the end, so an error
 * on the way leaves the tables as they were. The idle workers take two calls: the list comes from
 * one function and goes, as it is or shortened, to the function that deletes. Progress callbacks
 * are optional and are tested before each call.
 */
#include "service/cleanup_tasks.h"

#include <unordered_map>
#include <unordered_set>

#include "core/text.h"
#include "platform/store/cursor.h"
#include "schema/widths.h"

namespace dax::service {

namespace store = platform::store;

namespace {

// SUBSTR counts characters from 1, so this reads the four characters after the first 15 of the
// key. The year is bound as text, which keeps the comparison between strings.
constexpr const char* k_other_year = "SUBSTR(azon, 16, 4) <> ?1";

// A number as the store keeps it (scaled by the field's decimals) back as a Decimal.
Decimal stored_number(std::int64_t scaled, int decimals) {
    // A field with two decimals holds 12.34 as 1234, while a raw Decimal has k_places decimals.
    // The factor gains one ten for each place the field lacks.
    std::int64_t factor = 1;
    for (int i = decimals; i < Decimal::k_places; ++i)
        factor *= 10;
    return Decimal::from_raw(scaled * factor);
}

} // namespace

OtherYearCounts count_other_years(store::Database& db, std::string_view year) {
    const std::string y(year);
    return {db.count("ber", {k_other_year, {y}}), db.count("havi", {k_other_year, {y}})};
}

const std::vector<std::string>& month_tables() {
    static const std::vector<std::string> tables = {"havi",    "ber",   "tavol",
                                                    "levonas", "tkieg", "potlek"};
    return tables;
}

// One transaction covers all the month tables, so pay rows and their side records of a year go
// together or stay together.
std::int64_t delete_other_years(store::Database& db, std::string_view year) {
    const std::string y(year);
    store::Transaction tx(db);
    std::int64_t n = 0;
    for (const std::string& t : month_tables())
        n += db.mark_deleted(t, {k_other_year, {y}});
    tx.commit();
    return n;
}

int fill_missing_tstb(store::Database& db, const Progress& progress) {
    std::unordered_set<std::string> have;
    for (const store::SqlRow& r : db.select("tstb", "azon"))
        have.insert(r.text(0));
    store::Transaction tx(db);
    store::Cursor tstb = db.cursor("tstb");
    int added = 0;
    for (const store::SqlRow& r : db.select("fotorzs", "azon, dnev", {{}, {}})) {
        if (progress) progress(text::trim_right(r.text(1)));
        // The insert both tests and records the key, so an employee key met twice still gets a
        // single new row. Keys are compared as stored, untrimmed.
        if (!have.insert(r.text(0)).second) continue;
        tstb.append({{"azon", store::Value(r.text(0))}});
        ++added;
    }
    tx.commit();
    return added;
}

// The base must not be zero, as it divides. 1440 on 10000 is 0.144, rounds to 0.14 and gives 4;
// 1500 on 10000 gives 0.15, so membership decides between 2 and 3.
int ekho_kind(Decimal ekhoft, Decimal ekhoalap, bool fund_member) {
    const Decimal rate = (ekhoft / ekhoalap).round(2);
    if (rate <= Decimal::parse("0.14")) return 4;
    return fund_member ? 3 : 2;
}

int ekho_fix(store::Database& db, const Progress& progress) {
    std::unordered_set<std::string> members;
    for (const store::SqlRow& r : db.select("mpd", "azon"))
        members.insert(text::trim_right(text::left(r.text(0), schema::k_azon_width)));
    std::unordered_map<std::string, std::int64_t> months;
    store::Selection with_recno;
    with_recno.recno = true;
    // With recno asked for, the record number is column 0 and the key moves to column 1.
    for (const store::SqlRow& r : db.select("tkieg", "azon", with_recno))
        months.emplace(text::trim_right(r.text(1)), r.integer(0));
    const int base_dec = db.def("ber").field("ekhoalap")->decimals;
    const int amount_dec = db.def("ber").field("ekhoft")->decimals;
    // This condition also keeps a zero base away from the division in ekho_kind.
    store::Selection based("ekhoalap > 0");
    store::Transaction tx(db);
    store::Cursor tkieg = db.cursor("tkieg");
    const int ekhotip = tkieg.position("ekhotip");
    int written = 0;
    for (const store::SqlRow& r : db.select("ber", "azon, ekhoalap, ekhoft", based)) {
        const std::string azon = text::trim_right(r.text(0));
        if (progress) progress(azon);
        const auto month = months.find(azon);
        if (month == months.end()) continue;
        const bool member = members.count(text::trim_right(text::left(azon, schema::k_azon_width)));
        const int kind = ekho_kind(stored_number(r.integer(2), amount_dec),
                                   stored_number(r.integer(1), base_dec), member);
        // The row is rewritten only when its kind differs, but the count below takes in each month
        // that was matched.
        tkieg.go(month->second);
        if (tkieg.num(ekhotip) != Decimal(kind)) tkieg.replace("ekhotip", kind);
        ++written;
    }
    tx.commit();
    return written;
}

std::vector<IdleWorker> idle_casual_workers(store::Database& db) {
    std::unordered_set<std::string> working;
    for (const store::SqlRow& r : db.select("eber", "azon"))
        working.insert(text::trim_right(r.text(0)));
    std::vector<IdleWorker> out;
    store::Selection by_key;
    by_key.order = "azon";
    for (const store::SqlRow& r : db.select("alkt", "azon, tnev", by_key))
        if (!working.count(text::trim_right(r.text(0))))
            out.push_back({text::trim_right(r.text(0)), text::trim_right(r.text(1))});
    return out;
}

void delete_casual_workers(store::Database& db, const std::vector<IdleWorker>& workers) {
    store::Transaction tx(db);
    for (const IdleWorker& w : workers)
        db.mark_deleted("alkt", {"azon = ?1", {text::pad_right(w.azon, schema::k_azon_width)}});
    tx.commit();
    // Marking leaves the rows in the table; packing removes them. It comes after the commit, when
    // the marks are final, and changes record numbers.
    db.pack("alkt");
    db.reindex("alkt");
}

} // namespace dax::service
