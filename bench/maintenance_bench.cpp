// The data-directory maintenance over 1 000 employees with a year of pay records, pay items and
// deductions, a tenth of them leavers of 2017: the reorganisation (every table packed and
// reindexed, a tenth of the pay items deleted first), the consistent snapshot that every backup
// and the sending start from, and the new-year opening (the snapshot pruned for 2018).
#include <benchmark/benchmark.h>

#include <stdexcept>

#include "bench_fixture.h"
#include "platform/store/snapshot.h"
#include "service/new_year.h"
#include "service/reorganisation.h"

namespace bench = dax::bench;
namespace store = dax::platform::store;

namespace {

// Each benchmark builds its own copy instead of sharing a static one, because the reorganisation
// closes the database, changes it and replaces the handle.
struct Fixture {
    bench::DataDir dir;

    Fixture() {
        bench::add_firm(*dir.db);
        store::Transaction tx(*dir.db);
        store::Cursor f = dir.db->cursor("fotorzs");
        store::Cursor potlek = dir.db->cursor("potlek");
        store::Cursor levonas = dir.db->cursor("levonas");
        for (int i = 0; i < bench::k_employees; ++i) {
            bench::Row e = bench::employee(i);
            // Employees 5, 15 and so on up to 995 leave on 30 June 2017, 100 in all. They are
            // never the ones whose pay items are deleted below, since those have i % 10 equal to
            // 0.
            if (i % 10 == 5) e["kilepdat"] = dax::Date(2017, 6, 30);
            f.append(e);
            for (int m = 1; m <= 12; ++m) {
                dax::engine::create_pay_record(*dir.db, bench::pay_record(i, bench::month(m)));
                bench::add_pay_items(potlek, bench::month_key(i, m));
                // del() acts on the row where the cursor stands after the items were added. It
                // runs once a month for every tenth employee, 1 200 times in all, which leaves
                // deleted rows for the reorganisation to pack away.
                if (i % 10 == 0) potlek.del();
                levonas.append({{"azon", bench::month_key(i, m)}, {"levkod", dax::Decimal(12)}});
            }
        }
        store::Cursor naptar = dir.db->cursor("naptar");
        for (int ho = 1; ho <= 12; ++ho)
            naptar.append({{"tipus", std::string("ALAP")}, {"ho", std::to_string(ho)}});
        dir.db->cursor("kkonst").append_blank();
        tx.commit();
    }
};

void BM_Reorganisation(benchmark::State& state) {
    Fixture fx;
    for (auto _ : state) {
        state.PauseTiming();
        // The fixture's own handle has to be closed before the database can be opened exclusively.
        // Timing is paused so that closing and reopening do not count.
        fx.dir.db.reset();
        store::OpenOptions o;
        o.database = fx.dir.dir / "dax.db";
        o.exclusive = true;
        auto db = store::Database::open(dax::schema::catalogue(), o);
        state.ResumeTiming();
        const bool all = dax::service::reorganise(
            *db, [](const std::string&) {},
            [](const std::exception& e, const std::string&) {
                // Throwing from the error callback ends the benchmark at the first failing table,
                // so a partly failed reorganisation is not reported as a time.
                throw std::runtime_error(e.what());
            });
        benchmark::DoNotOptimize(all);
        state.PauseTiming();
        // The exclusive handle is released before the ordinary one is opened. Giving the new
        // handle back to the fixture lets the next iteration start from the same state as this one
        // did.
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

// The time covers the snapshot, the exclusive opening of the copy and the pruning. The fixture's
// own database is only the source, so every iteration prunes a new copy.
void BM_NewYearOpening(benchmark::State& state) {
    Fixture fx;
    const auto copy = fx.dir.dir / "dax18.db";
    for (auto _ : state) {
        store::snapshot(*fx.dir.db, copy);
        store::OpenOptions o;
        o.database = copy;
        o.exclusive = true;
        auto next = store::Database::open(dax::schema::catalogue(), o);
        dax::service::prune_for_next_year(*next, [](const std::string&) {});
        state.PauseTiming();
        // The handle is closed before its file is removed, and the removal means the next snapshot
        // finds nothing at that path. Both steps are kept out of the time.
        next.reset();
        std::filesystem::remove(copy);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_NewYearOpening)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace

BENCHMARK_MAIN();
