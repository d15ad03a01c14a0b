// The statistics office's labour report over a fixture year of 1 000 employees: 12 000 pay
// records with their tax-item records, 3 000 absences and 200 simplified-employment periods,
// January to December, with the summary row.
#include <benchmark/benchmark.h>

#include <string>

#include "bench_fixture.h"
#include "platform/store/cursor.h"
#include "platform/store/database.h"
#include "schema/delivered.h"
#include "statistics/labour_report.h"

namespace store = dax::platform::store;
namespace statistics = dax::statistics;
using dax::Date;
using dax::Decimal;

namespace {

using dax::bench::azon;
using dax::bench::k_employees;
using dax::bench::month_key;

// The base class supplies db and dir; the constructor fills the database once, and the benchmark
// then works on that same data. Row counts follow from the loops: 1 000 employees with 12 pay
// records each, 3 absences each, and 200 separate casual workers.
struct Fixture : dax::bench::DataDir {
    Fixture() : DataDir("WBENCH.db") {
        dax::schema::load_delivered(*db, {"kkonst", "tvok"}, dax::schema::delivered_dir());
        // One transaction spans all the appends below, roughly 29 400 rows, and ends with the
        // single commit at the bottom. The delivered tables are loaded before it starts.
        store::Transaction tx(*db);
        dax::bench::add_firm(*db, {{"nev", std::string("Próba Kft.")}});
        store::Cursor f = db->cursor("fotorzs");
        store::Cursor s = db->cursor("tstb");
        store::Cursor b = db->cursor("ber");
        store::Cursor t = db->cursor("tkieg");
        store::Cursor a = db->cursor("tavol");
        for (int i = 0; i < k_employees; ++i) {
            dax::bench::Row e = dax::bench::employee(i);
            e["dnev1"] = std::to_string(i);
            e["nevind"] = "DOLGOZO" + std::to_string(i);
            e["neme"] = Decimal(1 + i % 2);
            // The year runs from 1960 to 1999 and the month from 1 to 12, always on day 1, so the
            // date is valid for any i. Employee 45 gets 1965, month 10.
            e["szido"] = Date(1960 + i % 40, 1 + i % 12, 1);
            f.append(e);
            s.append({{"azon", azon(i)}, {"allampe", std::string(i % 30 == 0 ? "ROU" : "HUN")}});
            for (int m = 1; m <= 12; ++m) {
                // Pay depends on the employee alone, from 200 000 for the first to 299 900 for the
                // last, and stays the same in all twelve months.
                const Decimal pay(200000 + i * 100);
                // The codes cut the staff into overlapping groups: every fiftieth employee has
                // alkmin 41 and every third has feorsz 7111, so employee 150 falls in both.
                b.append({{"azon", month_key(i, m)},
                          {"alkmin", std::string(i % 50 == 0 ? "41" : "20")},
                          {"feorsz", std::string(i % 3 == 0 ? "7111" : "2111")},
                          {"bber", pay},
                          {"berido", pay},
                          {"oszjar", pay},
                          {"ny8ft", Decimal(20000)},
                          {"ledora", Decimal(160)},
                          {"lednap", Decimal(20)}});
                t.append({{"azon", month_key(i, m)}, {"hetiido", Decimal(i % 7 == 0 ? 20 : 40)}});
            }
            // Three sick leaves a year for each employee, the first running on across a month.
            for (int n = 0; n < 3; ++n) {
                // The remainder by 11 keeps m between 1 and 11, and the steps 0, 4 and 8 stay
                // distinct, so one employee's three absences land in three different months.
                // Employee 0 gets 1, 5 and 9; employee 10 gets 11, 4 and 8.
                const int m = 1 + (i + 4 * n) % 11;
                a.append({{"azon", month_key(i, m)},
                          {"kod", std::string("01")},
                          {"tol", Date(2017, m, 20)},
                          {"ig", dax::homax(Date(2017, m, 1))}});
            }
        }
        store::Cursor w = db->cursor("alkt");
        store::Cursor p = db->cursor("eber");
        for (int i = 0; i < 200; ++i) {
            // Numbering continues after the last employee, so the first casual worker is
            // azon(1000) and no identifier repeats one from the loop above. The same id links the
            // alkt row with its eber row.
            const std::string id = azon(k_employees + i);
            w.append({{"azon", id},
                      {"nevind", std::string("ALKALMI")},
                      {"tnev", std::string("Alkalmi")}});
            // Four days after the 27th is the 31st in a long month, but the 1st of the next month
            // after a 30-day one, and 3 March for February. Some periods therefore cross a month
            // end while none leaves 2017.
            const int m = 1 + i % 12;
            p.append({{"azon", id},
                      {"tol", Date(2017, m, 27)},
                      {"ig", Date(2017, m, 27).add_days(4)},
                      {"kod", std::string("01")},
                      {"ledora", Decimal(40)}});
        }
        tx.commit();
    }
};

// The static is built on the first call. The benchmark makes that call before its timed loop, so
// filling the database is not measured.
Fixture& fixture() {
    static Fixture f;
    return f;
}

void BM_LabourReportOverAYear(benchmark::State& state) {
    auto& f = fixture();
    statistics::LabourRunSettings s;
    s.cazon = "AAA";
    s.from_month = 1;
    s.to_month = 12;
    s.today = Date(2017, 12, 31);
    s.data_dir = f.dir;
    s.month_table = "WBENCHMST";
    s.summary_table = "WBENCHMSS";
    s.analytics_table = "WBENCHMSA";
    s.item_table = "WBENCHMSX";
    for (auto _ : state) {
        const auto r = statistics::build_labour_statistics(*f.db, s);
        // Twelve records for each employee make 12 000 rows the least a full walk can return. A
        // shorter result is flagged as an error, so that a run that skipped records does not pass
        // for a fast one.
        if (r.rows < 12 * k_employees) state.SkipWithError("not every pay record walked");
    }
}
BENCHMARK(BM_LabourReportOverAYear)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
