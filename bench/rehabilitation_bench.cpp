// The rehabilitation contribution over a whole year of the fixture firm of 1 000 employees:
// every pay row in both classifications with its absences, a tenth with reduced working
// capacity, fifty casual workers' periods, the averages and the two work tables written.
#include <benchmark/benchmark.h>

#include <string>

#include "bench_fixture.h"
#include "platform/prompt/scripted_ui.h"
#include "platform/store/cursor.h"
#include "returns/rehabilitation.h"

namespace store = dax::platform::store;
using dax::Date;
using dax::Decimal;

namespace {

// Times rehab for firm "AAA" over months 1 to 12 of 2017. fill_year runs once, before the timed
// loop, and loads everything in one transaction. Its values come from the loop indexes alone, so
// every run measures the same data. Employee traits follow different divisors (2, 3, 4, 7 and 10),
// which makes them cross in many combinations. BM_RehabYear then calls rehab repeatedly on that
// database with the same two work table names.
void fill_year(store::Database& db) {
    dax::bench::add_firm(db, {{"nev", std::string("Próba Kft.")}});
    store::Transaction tx(db);
    db.cursor("kkonst").append({{"k22", Decimal(127500)}});
    store::Cursor tvok = db.cursor("tvok");
    tvok.append({{"kod", std::string("BE")}, {"tbkod", std::string("11")}});
    store::Cursor f = db.cursor("fotorzs");
    store::Cursor s = db.cursor("tstb");
    store::Cursor b = db.cursor("ber");
    store::Cursor t = db.cursor("tkieg");
    store::Cursor a = db.cursor("tavol");
    for (int i = 0; i < dax::bench::k_employees; ++i) {
        const std::string p = dax::bench::azon(i);
        dax::bench::Row e = dax::bench::employee(i);
        e["nevind"] = "DOLGOZO" + std::to_string(i);
        f.append(e);
        // Every third employee gets 60 in orakeret and every tenth a fogykezd of 1 March 2016, so
        // employee 30 has both and employee 10 only the date.
        s.append({{"azon", p},
                  {"orakeret", Decimal(i % 3 ? 0 : 60)},
                  {"fogykezd", i % 10 ? Date() : Date(2016, 3, 1)}});
        for (int m = 1; m <= 12; ++m) {
            const std::string key = dax::bench::month_key(i, m);
            // Employee 7 gets "41", "2511" and 200700 in every month, employee 14 gets "41",
            // "7111" and 201400.
            b.append({{"azon", key},
                      {"alkmin", std::string(i % 7 ? "20" : "41")},
                      {"feorsz", std::string(i % 2 ? "2511" : "7111")},
                      {"bber", Decimal(200000 + i * 100)},
                      {"ledora", Decimal(160)},
                      {"lednap", Decimal(20)}});
            t.append({{"azon", key}, {"hetiido", Decimal(i % 4 ? 40 : 20)}});
            // Remainder 5 never meets the remainder 0 that sets fogykezd, so nobody has both that
            // date and these absences.
            if (i % 10 == 5)
                a.append({{"azon", key},
                          {"kod", std::string("BE")},
                          {"tol", Date(2017, m, 1)},
                          {"ig", Date(2017, m, 10)}});
        }
    }
    store::Cursor w = db.cursor("alkt");
    store::Cursor ep = db.cursor("eber");
    for (int i = 0; i < 50; ++i) {
        const std::string n = std::to_string(i + 1);
        // Zeros pad the number to twelve digits, so the first key is "AAA000000000001". The pad
        // length is unsigned, so n must not exceed twelve characters.
        const std::string key = "AAA" + std::string(12 - n.size(), '0') + n;
        w.append({{"azon", key}, {"nevind", "ALKALMI" + n}, {"tnev", "Alkalmi " + n}});
        for (int m = 1; m <= 12; ++m)
            ep.append({{"azon", key},
                       {"tol", Date(2017, m, 2)},
                       {"ig", Date(2017, m, 12)},
                       {"kod", std::string("03")}});
    }
    tx.commit();
}

void BM_RehabYear(benchmark::State& state) {
    dax::bench::DataDir dir("WBENCH.db");
    fill_year(*dir.db);
    for (auto _ : state) {
        dax::platform::prompt::ScriptedUi ui;
        const auto figures = dax::returns::rehab(*dir.db, {"AAA", 2017, 1, 12, nullptr},
                                                 "WBENCHMST", "WBENCHMZA", ui);
        benchmark::DoNotOptimize(figures.e);
    }
    // Counted after the loop, outside the measured time, so it shows the rows present once the
    // last pass is done.
    state.counters["rows"] = static_cast<double>(dir.db->cursor("WBENCHMZA").count());
}
BENCHMARK(BM_RehabYear)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
