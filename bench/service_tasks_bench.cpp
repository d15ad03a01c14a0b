// The special tasks on a firm of 1 000 employees: the extending import of a 1 000-row sheet
// (every master, further, occupation, supplementary, pay-item and education record), and the
// EKHO fix over a year of pay records (12 000 months).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench_fixture.h"
#include "platform/store/cursor.h"
#include "service/cleanup_tasks.h"
#include "service/master_imports.h"

namespace store = dax::platform::store;
using dax::Decimal;

namespace {

// Times two tasks of the service module that differ in how they treat their data. sheet_rows
// builds the import rows once, and BM_ExtendingImport feeds them to a newly made directory in
// every pass, with the clock stopped while that directory is made and dropped. BM_EkhoFix instead
// fills one directory before its loop and runs every pass on it.
std::vector<dax::service::ImportRow> sheet_rows() {
    std::vector<dax::service::ImportRow> rows;
    for (int i = 0; i < dax::bench::k_employees; ++i) {
        dax::service::ImportRow r(46);
        r[0] = "Kovács Anna Mária" + std::to_string(i);
        r[3] = "Kiss Éva";
        r[4] = "123-456-788";
        r[5] = "8123456789";
        r[13] = "250000";
        r[15] = "aktív";
        r[17] = "-";
        r[26] = "Petőfi utca 3";
        r[28] = "3";
        // Even rows have no account number and every third row lacks the "igen" below, so row 6
        // has neither and row 1 has both.
        r[29] = i % 2 ? "11773016-11111111" : "";
        r[30] = "Érettségi";
        r[31] = "1998";
        r[34] = i % 3 ? "igen" : "";
        r[41] = "1";
        rows.push_back(std::move(r));
    }
    return rows;
}

void BM_ExtendingImport(benchmark::State& state) {
    const auto rows = sheet_rows();
    for (auto _ : state) {
        // The import writes to the database, so each pass needs a new one. Otherwise a later pass
        // would meet the records of the one before.
        state.PauseTiming();
        auto dir = std::make_unique<dax::bench::DataDir>();
        dax::bench::add_firm(*dir->db);
        state.ResumeTiming();
        const auto out = dax::service::import_extending(*dir->db, "AAA", rows, "201711");
        benchmark::DoNotOptimize(out.written);
        state.PauseTiming();
        // Dropped here while the clock is stopped. Left to the end of the scope, the teardown
        // would be measured.
        dir.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ExtendingImport)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_EkhoFix(benchmark::State& state) {
    dax::bench::DataDir dir;
    {
        store::Transaction tx(*dir.db);
        store::Cursor b = dir.db->cursor("ber");
        store::Cursor t = dir.db->cursor("tkieg");
        store::Cursor mpd = dir.db->cursor("mpd");
        for (int i = 0; i < dax::bench::k_employees; ++i) {
            if (i % 4 == 0) mpd.append({{"azon", dax::bench::azon(i)}});
            for (int m = 1; m <= 12; ++m) {
                const std::string key = dax::bench::month_key(i, m);
                // Every third employee gets 22200, which is 11.1 % of the 200000 base, and the
                // others 30000, which is 15 %.
                b.append({{"azon", key},
                          {"ekhoalap", Decimal(200000)},
                          {"ekhoft", Decimal(i % 3 ? 30000 : 22200)}});
                t.append({{"azon", key}, {"ekhotip", Decimal(1)}});
            }
        }
        tx.commit();
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(dax::service::ekho_fix(*dir.db, {}));
}
BENCHMARK(BM_EkhoFix)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
