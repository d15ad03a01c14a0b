// The earnings statement over a firm of a thousand employees with twelve pay months each, two
// pay items per month, for a six-month period of the working year: the month rows, the average
// and the other items read and written in one transaction.
#include <benchmark/benchmark.h>

#include "bench_fixture.h"
#include "certificates/earnings_statement.h"

using namespace dax;
namespace store = dax::platform::store;

namespace {

void BM_EarningsStatements(benchmark::State& state) {
    bench::DataDir data("WB.db");
    auto& db = *data.db;
    bench::add_firm(db);
    std::vector<std::int64_t> recnos;
    {
        store::Transaction tx(db);
        auto matrix = db.cursor("matrix");
        for (int code = 1; code <= 20; ++code) {
            matrix.append_blank();
            matrix.replace("oszjarplus", true);
            matrix.replace("bberplus", code != 20);
        }
        auto f = db.cursor("fotorzs");
        auto ber = db.cursor("ber");
        for (int i = 0; i < bench::k_employees; ++i) {
            bench::Row e = bench::employee(i);
            e["nevind"] = "DOLGOZO" + std::to_string(100000 + i);
            f.append(e);
            recnos.push_back(f.recno());
            for (int m = 1; m <= 12; ++m)
                ber.append({{"azon", bench::month_key(i, m)},
                            {"oszjar", Decimal(250000 + i)},
                            {"jovado", Decimal(37500)},
                            {"ny8ft", Decimal(25000)},
                            {"bkod0", Decimal(1)},
                            {"berft0", Decimal(200000)},
                            {"bkod1", Decimal(20)},
                            {"berft1", Decimal(50000)}});
        }
        tx.commit();
    }
    for (auto _ : state) {
        db.create_work_table(certificates::earnings_table("WBKER"));
        certificates::StatementRun run{db,   "WBKER",           "AAA", Date(2017, 6, 10),
                                       2017, {2017, 1, 2017, 6}};
        certificates::build_statements(run, recnos, [](const std::string&) {});
    }
}
BENCHMARK(BM_EarningsStatements)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
