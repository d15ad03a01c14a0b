// The insured-person registration of a month over a firm of a thousand employees: every
// employee's occupation, hours and absences read, a tenth entering, a tenth leaving and a tenth
// on sick leave, their records and the selection written in one transaction.
#include <benchmark/benchmark.h>

#include "bench_fixture.h"
#include "returns/insured_registration.h"

using namespace dax;
using namespace dax::returns;
namespace store = dax::platform::store;

namespace {

// Fills one data directory once, then times collect_range for firm "AAA" over 1 to 31 May 2017 on
// the same data in every pass. The loading transaction and its cursors sit in a block of their
// own, committed and closed before the timed loop, so no loading is measured. Creating the work
// table WBOEF is part of the loop and does count. The remainder of i by 10 decides who enters,
// leaves or is sick, so those groups cannot overlap.
void BM_RegistrationOfAMonth(benchmark::State& state) {
    bench::DataDir data("WB.db");
    auto& db = *data.db;
    bench::add_firm(db);
    db.cursor("tvok").append(
        {{"kod", std::string("BE")}, {"megn", std::string("Betegség")}, {"oepell", Decimal(2)}});
    {
        store::Transaction tx(db);
        auto f = db.cursor("fotorzs");
        auto tstb = db.cursor("tstb");
        auto tfeor = db.cursor("tfeor");
        auto tkieg = db.cursor("tkieg");
        auto tavol = db.cursor("tavol");
        for (int i = 0; i < bench::k_employees; ++i) {
            const std::string taj = std::to_string(100000000 + i);
            // Employee 11 enters on 8 May and employee 12 leaves on 19 May. The others start in
            // 2012, and those who do not leave get a default Date in kilepdat.
            f.append({{"azon", bench::azon(i)},
                      {"dnev", std::string("Dolgozó")},
                      {"dnev1", std::to_string(i)},
                      {"taj", taj},
                      {"belep", i % 10 == 1 ? Date(2017, 5, 8) : Date(2012, 1, 1)},
                      {"kilepdat", i % 10 == 2 ? Date(2017, 5, 19) : Date()}});
            tstb.append({{"azon", bench::azon(i)}, {"oepjog", std::string("1101")}});
            tfeor.append({{"azon", bench::azon(i)},
                          {"datum", Date(2012, 1, 1)},
                          {"feorsz", std::string("2511")}});
            for (int m = 1; m <= 5; ++m)
                tkieg.append({{"azon", bench::month_key(i, m)},
                              {"datum", bench::month(m)},
                              {"hetiido", Decimal(40)}});
            // Employee 13, for example, is absent from 10 to 12 May, keyed under month 5. The code
            // is the one appended to tvok above.
            if (i % 10 == 3)
                tavol.append({{"azon", bench::month_key(i, 5)},
                              {"kod", std::string("BE")},
                              {"tol", Date(2017, 5, 10)},
                              {"ig", Date(2017, 5, 12)}});
        }
        tx.commit();
    }
    for (auto _ : state) {
        db.create_work_table(selection_table("WBOEF"));
        auto selection = db.cursor("WBOEF");
        const auto missing =
            collect_range(db, "AAA", Date(2017, 5, 1), Date(2017, 5, 31), selection);
        benchmark::DoNotOptimize(missing);
    }
}
BENCHMARK(BM_RegistrationOfAMonth)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
