// The one-client repair from last year's data directory over 1 000 employees with a pay record
// in each month of the year: half have last year's records to copy, half are logged without.
#include <benchmark/benchmark.h>

#include "bench_fixture.h"
#include "platform/prompt/scripted_ui.h"
#include "platform/store/earlier_year.h"
#include "service/client_repair_form.h"

namespace bench = dax::bench;
namespace store = dax::platform::store;
using dax::Date;
using dax::Decimal;

namespace {

struct Fixture {
    bench::DataDir now{"WGEP1.db"};
    bench::DataDir last{"", dax::schema::catalogue(), "dax16bench"};

    Fixture() {
        bench::add_firm(*now.db);
        store::Transaction tx(*now.db);
        store::Cursor f = now.db->cursor("fotorzs");
        store::Cursor ber = now.db->cursor("ber");
        for (int i = 0; i < bench::k_employees; ++i) {
            bench::Row e = bench::employee(i);
            e["tnev"] = std::string("Dolgozó ") + std::to_string(i);
            f.append(e);
            for (int m = 1; m <= 12; ++m)
                ber.append({{"azon", bench::month_key(i, m)},
                            {"feorsz", std::string("4121")},
                            {"khely", std::string("K0")}});
        }
        now.db->cursor("feor").append(
            {{"kod", std::string("4121")}, {"megn", std::string("Könyvelő")}});
        tx.commit();

        store::Transaction old(*last.db);
        store::Cursor tstb = last.db->cursor("tstb");
        store::Cursor tkieg = last.db->cursor("tkieg");
        for (int i = 0; i < bench::k_employees; i += 2) {
            tstb.append({{"azon", bench::azon(i)}, {"liskod", std::string("08")}});
            tkieg.append({{"azon", bench::azon(i) + "201612"}, {"hetiido", Decimal(40)}});
        }
        old.commit();
    }
};

void BM_ClientRepair(benchmark::State& state) {
    Fixture fx;
    dax::platform::prompt::ScriptedUi ui;
    store::EarlierYear last(dax::schema::catalogue(), store::EarlierYear::Folder{fx.last.dir},
                            2016);
    for (auto _ : state) {
        state.PauseTiming();
        for (const char* t : {"tstb", "tfeor", "tkieg"})
            fx.now.db->exec(std::string("DELETE FROM ") + t);
        if (fx.now.db->has_work_table(dax::service::repair_log_table("GEP1")))
            fx.now.db->drop_work_table(dax::service::repair_log_table("GEP1"));
        state.ResumeTiming();
        benchmark::DoNotOptimize(dax::service::repair_from_earlier_year(*fx.now.db, last, "GEP1",
                                                                        Date(2017, 12, 1), ui));
    }
}
BENCHMARK(BM_ClientRepair)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
