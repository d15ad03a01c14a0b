// The wage summary by collection place over a fixture year of 1 000 employees in ten
// collection places (12 000 pay records with their tax items, month settings, pay items and
// absences), with casual workers' periods and company taxes beside them.
#include <benchmark/benchmark.h>

#include <string>

#include "accounting/wage_summary.h"
#include "bench_fixture.h"
#include "platform/store/cursor.h"
#include "platform/store/database.h"
#include "schema/delivered.h"

namespace store = dax::platform::store;
namespace accounting = dax::accounting;
using dax::Date;
using dax::Decimal;

namespace {

using dax::bench::azon;
using dax::bench::k_employees;
using dax::bench::month_key;

// Takes the remainder by ten, so employee 23 belongs to G3. The gyhely rows, the pay records and
// the casual periods all take their code from here, which keeps them matching.
std::string place(int i) {
    return "G" + std::to_string(i % 10);
}

// Deriving from DataDir means the database is already open when this constructor body starts
// filling it, and is closed only after the fixture itself is gone.
struct Fixture : dax::bench::DataDir {
    Fixture() : DataDir("WBENCH.db") {
        dax::schema::load_delivered(*db, {"kkonst", "tvok", "berkod", "levkod", "matrix"},
                                    dax::schema::delivered_dir());
        // A single commit at the end covers the firm, the employees and the casual workers;
        // without it each append would stand on its own.
        store::Transaction tx(*db);
        dax::bench::add_firm(*db, {{"nev", std::string("Próba Kft.")}, {"szakkep", true}});
        store::Cursor g = db->cursor("gyhely");
        for (int c = 0; c < 10; ++c)
            g.append({{"cazon", std::string("AAA")},
                      {"kod", place(c)},
                      {"megn", "Gyűjtőhely " + std::to_string(c)}});
        store::Cursor f = db->cursor("fotorzs");
        store::Cursor b = db->cursor("ber");
        store::Cursor h = db->cursor("havi");
        store::Cursor t = db->cursor("tkieg");
        store::Cursor p = db->cursor("potlek");
        store::Cursor tv = db->cursor("tavol");
        for (int i = 0; i < k_employees; ++i) {
            dax::bench::Row e = dax::bench::employee(i);
            e["dnev1"] = std::to_string(i);
            e["neme"] = Decimal(i % 2 + 1);
            f.append(e);
            for (int m = 1; m <= 12; ++m) {
                // Pay rises by 100 with each employee, from 200 000 for the first to 299 900 for
                // number 999. The bber and kifiz amounts below keep a fixed distance from it.
                const Decimal pay(200000 + i * 100);
                // The special cases are spread by remainder. Since 50 and 20 are multiples of ten,
                // the employees with alkmin 53 and those with an ekhoalap all fall in place G0,
                // while the remainders by 7 and 9 reach across the places.
                b.append({{"azon", month_key(i, m)},
                          {"gyhely", place(i)},
                          {"alkmin", std::string(i % 50 == 0 ? "53" : "20")},
                          {"lednap", Decimal(20)},
                          {"ledora", Decimal(160)},
                          {"berido", pay},
                          {"bber", pay + Decimal(6000)},
                          {"kifiz", pay - Decimal(60000)},
                          {"t_ny33al", pay},
                          {"ny33alap", pay},
                          {"tbalap", pay},
                          {"tb3alap", pay},
                          {"jovado", Decimal(30000)},
                          {"tb3ft", Decimal(8000)},
                          {"ny8ft", Decimal(20000)},
                          {"eg11alap", Decimal(i % 7 == 0 ? 3000 : 0)},
                          {"ekhoalap", Decimal(i % 20 == 0 ? 100000 : 0)},
                          {"bkod0", Decimal(5)},
                          {"berft0", Decimal(1000)},
                          {"bkod1", Decimal(50)},
                          {"berft1", Decimal(i % 9 == 0 ? 5000 : 0)},
                          {"levkod0", Decimal(101)},
                          {"levert0", Decimal(2000)},
                          {"beskat", std::string(i % 25 == 0 ? "A1" : "")}});
                // This key carries one blank after the month, unlike the keys of the other monthly
                // tables here.
                h.append({{"azon", month_key(i, m) + " "},
                          {"jut25", Decimal(i % 4 == 0 ? 10000 : 0)},
                          {"jut95", Decimal(i % 6 == 0 ? 5000 : 0)}});
                t.append({{"azon", month_key(i, m)}, {"hetiido", Decimal(40)}});
                dax::bench::add_pay_items(p, month_key(i, m));
                // The same remainder by nine gives berft1 its 5000 above, so these employees have
                // both the amount and a two-day absence of 16 hours each month.
                if (i % 9 == 0)
                    tv.append({{"azon", month_key(i, m)},
                               {"kod", std::string("01")},
                               {"tol", Date(2017, m, 3)},
                               {"ig", Date(2017, m, 4)},
                               {"ora", Decimal(16)}});
            }
        }
        store::Cursor a = db->cursor("alkt");
        store::Cursor ep = db->cursor("eber");
        for (int w = 0; w < 50; ++w) {
            // Firm, eight letters and a number from 1000 to 1049 make keys of one length, 15
            // characters, such as AAACCCCCCCC1000.
            const std::string k = "AAA" + std::string(8, 'C') + std::to_string(1000 + w);
            a.append({{"azon", k}, {"dnev", std::string("Alkalmi")}, {"neme", Decimal(1)}});
            for (int m = 1; m <= 12; ++m)
                ep.append({{"azon", k},
                           {"tol", Date(2017, m, 5)},
                           {"ig", Date(2017, m, 5)},
                           {"gyhely", place(w)},
                           {"bber", Decimal(12000)},
                           {"jovado", Decimal(1500)},
                           {"ktjegy", Decimal(w % 2 == 0 ? 1000 : 0)}});
        }
        dax::bench::add_company_taxes(*db);
        tx.commit();
    }
};

// The static object is built on the first call and reused afterwards, so the year is filled once
// even if the library enters the benchmark several times. The call stands before the state loop,
// which keeps the filling out of the time.
Fixture& fixture() {
    static Fixture f;
    return f;
}

void BM_WageSummaryByCollectionPlaceOverAYear(benchmark::State& state) {
    auto& f = fixture();
    const accounting::WageSummaryVariant& v =
        accounting::wage_summary_variant(accounting::WageSummaryKind::CollectionPlace);
    accounting::WageSummaryRequest req;
    req.workstation = "BENCH";
    req.cazon = "AAA";
    req.evho = "201712";
    req.tol = "201701";
    req.ig = "201712";
    // Both limits are padded with blanks to six characters and together span the ten codes that
    // place() can give.
    req.gytol = "G0    ";
    req.gyig = "G9    ";
    req.today = Date(2017, 12, 31);
    req.data_dir = f.dir;
    for (auto _ : state) {
        const long lines = accounting::build_wage_summary(*f.db, v, req);
        // A short result is reported as an error, so a request that no longer matches the fixture
        // can't pass for a fast run.
        if (lines < 100) state.SkipWithError("too few lines");
    }
}
BENCHMARK(BM_WageSummaryByCollectionPlaceOverAYear)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
