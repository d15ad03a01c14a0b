// The employee export of the master-data export over 5 000 employees with their further data:
// the further data read in one pass, every employee's 70 columns written to the workbook.
#include <benchmark/benchmark.h>

#include "bench_fixture.h"
#include "cards/master_data_export.h"

using namespace dax;
namespace store = dax::platform::store;

namespace {

constexpr int k_export_employees = 5'000;

// No iteration count is fixed, so the library may call this function several times. Each call
// builds its own data directory before its loop starts.
void BM_EmployeeExport(benchmark::State& state) {
    bench::DataDir data;
    auto& db = *data.db;
    bench::add_firm(db);
    {
        // The enclosing block ends the transaction and both cursors before the export begins.
        store::Transaction tx(db);
        auto f = db.cursor("fotorzs");
        auto t = db.cursor("tstb");
        for (int i = 0; i < k_export_employees; ++i) {
            bench::Row e = bench::employee(i);
            e["dnev"] = std::string("Dolgozó");
            e["dnev1"] = "Árvíztűrő" + std::to_string(i);
            e["tnev"] = "Dolgozó Árvíztűrő" + std::to_string(i);
            // Days stop at 28, so every combination with a month is a valid date, February
            // included.
            e["szido"] = Date(1970 + i % 30, 1 + i % 12, 1 + i % 28);
            e["avaros"] = std::string("Budapest");
            f.append(e);
            // Every fifth employee is left without a tstb row, so the export meets both cases: 4
            // 000 with further data and 1 000 without.
            if (i % 5 != 0)
                t.append({{"azon", bench::azon(i)},
                          {"lnev", std::string("Születési")},
                          {"fogykezd", Date(2015, 1, 1)},
                          {"ivaros", std::string("Szeged")}});
        }
        tx.commit();
    }
    const std::filesystem::path target = data.dir / "fotorzs.xlsx";
    for (auto _ : state)
        cards::export_employees(db, std::nullopt, target);
}
BENCHMARK(BM_EmployeeExport)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
