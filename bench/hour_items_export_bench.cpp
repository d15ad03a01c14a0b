// The ABC list's export of hour-type pay items over a firm of a thousand employees with twelve
// pay months each and three hour items a month: every pay record read, each item's hours found
// among the month's pay items, the rows written and copied into a workbook.
#include <benchmark/benchmark.h>

#include "bench_fixture.h"
#include "cards/abc_list.h"
#include "platform/prompt/scripted_ui.h"

using namespace dax;
namespace store = dax::platform::store;

namespace {

void BM_HourItemsExport(benchmark::State& state) {
    bench::DataDir data("WB.db");
    auto& db = *data.db;
    bench::add_firm(db);
    {
        store::Transaction tx(db);
        auto berkod = db.cursor("berkod");
        for (int kod : {7, 12, 30})
            berkod.append({{"kod", timedata::pay_item_code(kod)},
                           {"megn", "Óradíjas tétel " + std::to_string(kod)},
                           {"me", std::string("óra")}});
        auto f = db.cursor("fotorzs");
        auto ber = db.cursor("ber");
        auto potlek = db.cursor("potlek");
        for (int i = 0; i < bench::k_employees; ++i) {
            bench::Row e = bench::employee(i);
            e["tnev"] = "Dolgozó " + std::to_string(i);
            f.append(e);
            for (int m = 1; m <= 12; ++m) {
                ber.append({{"azon", bench::month_key(i, m)},
                            {"ledora", Decimal(160)},
                            {"bkod0", Decimal(7)},
                            {"berft0", Decimal(5007)},
                            {"bkod1", Decimal(12)},
                            {"berft1", Decimal(5012)},
                            {"bkod2", Decimal(30)},
                            {"berft2", Decimal(5030)}});
                bench::add_pay_items(potlek, bench::month_key(i, m));
            }
        }
        tx.commit();
    }
    platform::prompt::ScriptedUi ui;
    const cards::AbcExport ex{"B", "AAA", "RENDSZERGAZDA", data.dir};
    for (auto _ : state) {
        const long rows = cards::export_hour_items(db, ex, ui);
        if (rows != 36'000) state.SkipWithError("wrong row count");
        ui.clear();
    }
}
BENCHMARK(BM_HourItemsExport)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
