// The family tax allowance list and the social contribution tax allowance checklist over a firm
// of a thousand employees with twelve pay months each: every month with its settings row and
// its own tax-item row, one in three employees with an allowance. The fathers' leave summary
// over the same firm, one in four employees with two leave rows in May and one in September.
#include <benchmark/benchmark.h>

#include "bench_fixture.h"
#include "cards/family_allowance_list.h"
#include "statistics/fathers_leave_summary.h"
#include "statistics/szocho_allowance_checklist.h"

using namespace dax;
namespace store = dax::platform::store;

namespace {

// Shared by the three benchmarks, each of which fills its own fresh database before its timed
// loop. Every list therefore runs beside the rows meant for the other two.
void fill(store::Database& db) {
    bench::add_firm(db);
    store::Transaction tx(db);
    auto f = db.cursor("fotorzs");
    auto ber = db.cursor("ber");
    auto havi = db.cursor("havi");
    auto tkieg = db.cursor("tkieg");
    auto tstb = db.cursor("tstb");
    for (int i = 0; i < bench::k_employees; ++i) {
        bench::Row e = bench::employee(i);
        e["nevind"] = "DOLGOZO" + std::to_string(100000 + i);
        // The day stays between 1 and 28, so the date exists in every month: employee 45 is born
        // on 18 October 1965.
        e["szido"] = Date(1960 + i % 40, 1 + i % 12, 1 + i % 28);
        e["alkmin"] = std::string("20");
        f.append(e);
        tstb.append({{"azon", bench::azon(i)}, {"kutat", i % 7 == 0}});
        const bool allowance = i % 3 == 0;
        for (int m = 1; m <= 12; ++m) {
            // The bertvtav amount appears in May and September, the months of the leave rows
            // below, but for all employees and not just those with leave.
            ber.append({{"azon", bench::month_key(i, m)},
                        {"fh", std::string("1")},
                        {"bertvtav", Decimal(m == 5 || m == 9 ? 40000 : 0)},
                        {"t_ny33al", Decimal(300000)},
                        {"tbalap", Decimal(300000)}});
            // Employees without an allowance still get their tkieg and havi rows, holding zeros,
            // so the row count is the same for everybody.
            tkieg.append({{"azon", bench::month_key(i, m)},
                          {"eltart", Decimal(allowance ? 2 : 0)},
                          {"keltart", Decimal(allowance ? 2 : 0)}});
            havi.append(
                {{"azon", bench::month_key(i, m)}, {"cskedv", Decimal(allowance ? 30000 : 0)}});
        }
    }
    auto kk = db.cursor("kkonst");
    kk.append({{"k19", Decimal::parse("0.22")}});
    db.cursor("tvok").append({{"kod", std::string("31")}, {"megn", std::string("Apa pótszab.")}});
    auto tavol = db.cursor("tavol");
    for (int i = 0; i < bench::k_employees; i += 4) {
        // Both end days count in nap: the 2nd to the 3rd gives 2, the 11th alone gives 1.
        const auto leave = [&](int m, int from, int to) {
            tavol.append({{"azon", bench::month_key(i, m)},
                          {"kod", std::string("31")},
                          {"megn", std::string("Apa pótszab.")},
                          {"tol", Date(2017, m, from)},
                          {"ig", Date(2017, m, to)},
                          {"nap", Decimal(to - from + 1)}});
        };
        // The first two rows adjoin, so May has four unbroken days, 2 to 5, held in two rows;
        // September adds a single day.
        leave(5, 2, 3);
        leave(5, 4, 5);
        leave(9, 11, 11);
    }
    tx.commit();
}

// Filling happens ahead of the loop, so the time covers building the list alone.
void BM_FamilyAllowanceList(benchmark::State& state) {
    bench::DataDir data("WB.db");
    fill(*data.db);
    for (auto _ : state)
        cards::build_family_allowance_list(*data.db, "WBAKE", "AAA", "201712",
                                           cards::AllowanceGrouping::PayingPlace);
}
BENCHMARK(BM_FamilyAllowanceList)->Unit(benchmark::kMillisecond);

// The callback handed over does nothing, so no display work enters the time.
void BM_SzochoChecklist(benchmark::State& state) {
    bench::DataDir data("WB.db");
    fill(*data.db);
    for (auto _ : state)
        statistics::build_szocho_checklist(*data.db, "WBSZL", "AAA", Date(2017, 12, 10), "201712",
                                           [](const std::string&) {});
}
BENCHMARK(BM_SzochoChecklist)->Unit(benchmark::kMillisecond);

void BM_FathersLeaveSummary(benchmark::State& state) {
    bench::DataDir data("WB.db");
    fill(*data.db);
    // The run is put together once, outside the loop, and names all the employees, though three in
    // four have no leave row.
    statistics::FathersLeaveRun run{"AAA", Date(2017, 12, 10), "201712", 1, 12, {}};
    for (int i = 0; i < bench::k_employees; ++i)
        run.employees.push_back(bench::azon(i));
    int lines = 0;
    for (auto _ : state)
        lines = statistics::build_fathers_leave_summary(*data.db, "WBAP", "31", run,
                                                        [](const std::string&) {});
    // The line count of the last pass is shown beside the time, so a change in the amount of
    // output can be told from a change in speed.
    state.counters["lines"] = lines;
}
BENCHMARK(BM_FathersLeaveSummary)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
