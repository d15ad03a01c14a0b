// The 17M30 run over a firm of a thousand employees with twelve months each, every twentieth
// record sharing the tax number of the one before it: the yearly sums over every tax-item field,
// the monthly allowance rows, and the certificate rows written in one transaction.
#include <benchmark/benchmark.h>

#include "bench_fixture.h"
#include "certificates/tax_return_certificate.h"

using namespace dax;
namespace store = dax::platform::store;

namespace {

void BM_TaxReturnCertificates(benchmark::State& state) {
    bench::DataDir data("WB.db");
    auto& db = *data.db;
    bench::add_firm(db);
    db.cursor("kkonst").append({{"k24", Decimal(70)}});
    std::vector<std::int64_t> recnos;
    {
        store::Transaction tx(db);
        auto f = db.cursor("fotorzs");
        auto ber = db.cursor("ber");
        auto havi = db.cursor("havi");
        for (int i = 0; i < bench::k_employees; ++i) {
            bench::Row e = bench::employee(i);
            e["dnev1"] = std::to_string(i);
            e["nevind"] = "DOLGOZO" + std::to_string(100000 + i);
            e["alkmin"] = std::string("20");
            // Every twentieth employee shares the tax number of the one before him.
            e["adosz"] = std::to_string(8000000000LL + (i % 20 == 1 ? i - 1 : i));
            f.append(e);
            recnos.push_back(f.recno());
            for (int m = 1; m <= 12; ++m) {
                ber.append({{"azon", bench::month_key(i, m)},
                            {"tbalap", Decimal(200000 + i)},
                            {"eg11alap", Decimal(200000 + i)},
                            {"tb3ft", Decimal(14000)},
                            {"ny8ft", Decimal(20000)}});
                havi.append({{"azon", bench::month_key(i, m)},
                             {"ber", Decimal(200000 + i)},
                             {"h_ado", Decimal(30000)},
                             {"cskedv", Decimal(10000)},
                             {"nemfiz4", Decimal(1000)}});
            }
        }
        tx.commit();
    }
    for (auto _ : state) {
        const int n =
            certificates::build_tax_returns(db, "WBM30", "AAA", recnos, false, Date(2018, 1, 31),
                                            [](const std::string&, long, long) {});
        benchmark::DoNotOptimize(n);
    }
}
BENCHMARK(BM_TaxReturnCertificates)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
