// The data-directory maintenance over 1 000 employees with a year of pay records and pay items:
// the reorganisation (every table packed and reindexed, a tenth of the pay items deleted first)
// and the consistent snapshot that every backup and the sending start from.
#include <benchmark/benchmark.h>

#include <stdexcept>

#include "bench_fixture.h"
#include "platform/store/snapshot.h"
#include "service/reorganisation.h"

namespace bench = dax::bench;
namespace store = dax::platform::store;

namespace {

struct Fixture {
    bench::DataDir dir;

    Fixture() {
        bench::add_firm(*dir.db);
        store::Transaction tx(*dir.db);
        store::Cursor f = dir.db->cursor("fotorzs");
        store::Cursor potlek = dir.db->cursor("potlek");
        for (int i = 0; i < bench::k_employees; ++i) {
            f.append(bench::employee(i));
            for (int m = 1; m <= 12; ++m) {
                dax::engine::create_pay_record(*dir.db, bench::pay_record(i, bench::month(m)));
                bench::add_pay_items(potlek, bench::month_key(i, m));
                if (i % 10 == 0) potlek.del();
            }
        }
        tx.commit();
    }
};

void BM_Reorganisation(benchmark::State& state) {
    Fixture fx;
    for (auto _ : state) {
        state.PauseTiming();
        fx.dir.db.reset();
        store::OpenOptions o;
        o.database = fx.dir.dir / "dax.db";
        o.exclusive = true;
        auto db = store::Database::open(dax::schema::catalogue(), o);
        state.ResumeTiming();
        const bool all = dax::service::reorganise(
            *db, [](const std::string&) {},
            [](const std::exception& e, const std::string&) {
                throw std::runtime_error(e.what());
            });
        benchmark::DoNotOptimize(all);
        state.PauseTiming();
        db.reset();
        o.exclusive = false;
        fx.dir.db = store::Database::open(dax::schema::catalogue(), o);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Reorganisation)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_Snapshot(benchmark::State& state) {
    Fixture fx;
    const auto target = fx.dir.dir / "copy.db";
    for (auto _ : state) {
        store::snapshot(*fx.dir.db, target, {{"log"}});
    }
}
BENCHMARK(BM_Snapshot)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
