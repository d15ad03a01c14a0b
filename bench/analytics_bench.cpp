// The month-range analytics over a fixture year of 1 000 employees (12 000 pay records, each
// with its tax-item record and its month's settings): the employer's charges per paying place
// and cost place, and the social contribution tax with its allowances per cost place.
#include <benchmark/benchmark.h>

#include <string>

#include "bench_fixture.h"
#include "payslips/analytics_frame.h"
#include "payslips/employer_charge_analytics.h"
#include "payslips/szocho_analytics.h"
#include "platform/store/cursor.h"
#include "platform/store/database.h"
#include "schema/delivered.h"

namespace store = dax::platform::store;
namespace payslips = dax::payslips;
using dax::Date;
using dax::Decimal;

namespace {

using dax::bench::azon;
using dax::bench::k_employees;
using dax::bench::month_key;

// A year of the firm: twelve pay records for each employee over ten cost places.
struct Fixture : dax::bench::DataDir {
    // Each row below goes into the database of a temporary folder, with WBENCH.db as the work file
    // beside it. DataDir removes the folder when the fixture is destroyed.
    Fixture() : DataDir("WBENCH.db") {
        dax::schema::load_delivered(*db, {"kkonst", "tvok"}, dax::schema::delivered_dir());
        // One transaction spans the firm, the cost places and all employees with their months, so
        // there is a single commit for the whole year.
        store::Transaction tx(*db);
        dax::bench::add_firm(*db, {{"nev", std::string("Próba Kft.")}, {"szakkep", true}});
        dax::bench::add_cost_places(*db, 10);
        store::Cursor f = db->cursor("fotorzs");
        store::Cursor b = db->cursor("ber");
        store::Cursor h = db->cursor("havi");
        store::Cursor t = db->cursor("tkieg");
        for (int i = 0; i < k_employees; ++i) {
            dax::bench::Row e = dax::bench::employee(i);
            e["dnev1"] = std::to_string(i);
            e["nevind"] = "DOLGOZO" + std::to_string(i);
            // Replaces the 2010 date that employee() set. The month runs round with i: 0 gives
            // January 2016, 11 gives December 2016 and 12 January again, so everyone has joined
            // before the range of 2017 begins.
            e["belep"] = Date(2016, 1 + i % 12, 1);
            f.append(e);
            for (int m = 1; m <= 12; ++m) {
                // The same in each month of the year: 200 000 for employee 0, 299 900 for employee
                // 999.
                const Decimal pay(200000 + i * 100);
                // The remainders of i spread the cases over the employees while keeping them fixed
                // from month to month. The places K0 to K9 match the ten added above. Employee 0
                // gets every special case at once; employee 1 gets place K1, t_ny33tip 43 and
                // alap12 100 000, with the other special amounts zero. alap12 is filled exactly
                // where t_ny33tip is not zero, since both depend on i % 5 being 0 or 1.
                b.append({{"azon", month_key(i, m)},
                          {"fh", std::string("F") + std::to_string(i % 3)},
                          {"khely", "K" + std::to_string(i % 10)},
                          {"gyhely", "G" + std::to_string(i % 4)},
                          {"alkmin", std::string(i % 50 == 0 ? "53" : "20")},
                          {"bber", pay},
                          {"oszjar", pay + Decimal(15000)},
                          {"t_ny33al", pay + Decimal(15000)},
                          {"ny33alap", pay},
                          {"eg11alap", Decimal(i % 7 == 0 ? 3000 : 0)},
                          {"ekhoalap", Decimal(i % 20 == 0 ? 100000 : 0)},
                          {"t_ny33tip", Decimal(i % 5 == 0   ? 46
                                                : i % 5 == 1 ? 43
                                                             : 0)},
                          {"alap12", Decimal(i % 5 < 2 ? 100000 : 0)},
                          {"start00a", Decimal(i % 9 == 0 ? 100000 : 0)},
                          {"beskat", std::string(i % 25 == 0 ? "A1" : "")}});
                // Both amounts are present only where i divides by 12, so the records cover either
                // one alone, both together and neither.
                h.append({{"azon", month_key(i, m)},
                          {"torthavi", std::string(" ")},
                          {"jut25", Decimal(i % 4 == 0 ? 10000 : 0)},
                          {"jut95", Decimal(i % 6 == 0 ? 5000 : 0)}});
                t.append({{"azon", month_key(i, m)}, {"hetiido", Decimal(40)}});
            }
        }
        tx.commit();
    }
};

// Built by whichever benchmark asks first and then shared until the program ends. A benchmark that
// changed these rows would change what the other one measures.
Fixture& fixture() {
    static Fixture f;
    return f;
}

payslips::AnalyticsRun year(Fixture& f) {
    return payslips::analytics_run(*f.db, "AAA", "201701", "201712", Date(2017, 12, 31));
}

// The fixture and the run are prepared before the loop, so filling the year is not part of the
// measured time.
void BM_Fkgp2OverAYear(benchmark::State& state) {
    auto& f = fixture();
    const payslips::AnalyticsRun run = year(f);
    for (auto _ : state) {
        payslips::WorkRows rows = payslips::fkgp2_rows("WBENCHF2");
        payslips::build_analytics(*f.db, "AAA", run, payslips::employer_charge_needs(), rows,
                                  [](const payslips::PayRecord& p, const payslips::AnalyticsRun& r,
                                     payslips::WorkRows& w) { payslips::fkgp2(p, r, w); });
        // The 12 000 pay records must come out as 1 000 rows: the twelve months of an employee
        // share one row.
        if (rows.size() != k_employees) state.SkipWithError("not one row per employee");
    }
}
BENCHMARK(BM_Fkgp2OverAYear)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_SzochoOverAYear(benchmark::State& state) {
    auto& f = fixture();
    const payslips::AnalyticsRun run = year(f);
    for (auto _ : state) {
        payslips::WorkRows rows = payslips::szocho_rows("WBENCHF1B");
        // The lambda also fits the signatures together: munka1 takes one more argument than the
        // callback receives, and it is fixed at 1 here.
        payslips::build_analytics(*f.db, "AAA", run, payslips::szocho_needs(), rows,
                                  [](const payslips::PayRecord& p, const payslips::AnalyticsRun& r,
                                     payslips::WorkRows& w) { payslips::munka1(p, r, 1, w); });
        if (rows.size() != k_employees) state.SkipWithError("not one row per employee");
    }
}
BENCHMARK(BM_SzochoOverAYear)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
