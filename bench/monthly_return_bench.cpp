// The monthly return 1708 run in March over a fixture firm of 1 000 employees (January to March
// of pay records, each with its tax-item record and its month's settings, some with absences,
// child-care fee and fund membership), a field-code map of the pages written, and the employer
// page over the same year. Aim: the run in at most 2 s.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "bench_fixture.h"
#include "platform/prompt/scripted_ui.h"
#include "platform/store/cursor.h"
#include "platform/store/database.h"
#include "returns/employer_page.h"
#include "returns/monthly_return_run.h"
#include "schema/delivered.h"

namespace store = dax::platform::store;
namespace returns = dax::returns;
using dax::Date;
using dax::Decimal;

namespace {

using dax::bench::azon;
using dax::bench::k_employees;
using dax::bench::month_key;

// Each code becomes one row of the mksor table with a number of its own. Adding a code here is
// enough to have it mapped, because the constructor walks the whole array.
const char* const k_mapped[] = {
    "03_ADOSZ",  "03_DNEV",     "03_DNEV1",    "03_TAJ",     "03_BERD",   "03_VANFT",
    "03_AEL2B",  "03_AEL3B",    "03_SZOCALAP", "03_SZOCADO", "03_BEVTOL", "03_BEVIG",
    "03_BHO03",  "08_ALKMIN",   "08_FEOR",     "08_TOL",     "08_IG",     "08_THETIIDO",
    "08_EKOD01", "08_ETOL01",   "08_EIG01",    "09_ALKMIN",  "09_TBALAP", "09_TBAL_JVVR",
    "09_NY8FT",  "09_TB3ALAP",  "09_TB3FT",    "09_TB2FT",   "09_MVALAP", "09_MVJAR",
    "09_GYED",   "09_NEMFIZ10", "091_GYED",    "091_NY8FTD"};

// Holds the database, the employee keys and the output folder that both benchmarks use. The folder
// is created before the constructor body runs and is deleted by the destructor.
struct Fixture : dax::bench::DataDir {
    // One key per employee in the order of insertion, passed on as the list of employees the
    // return is run for.
    std::vector<std::string> keys;
    std::filesystem::path folder = dax::bench::temp_dir("daxabevx");

    Fixture() : DataDir("WBENCH.db") {
        dax::schema::load_delivered(*db, {"kkonst", "tvok"}, dax::schema::delivered_dir());
        store::Transaction tx(*db);
        dax::bench::add_firm(*db, {{"nev", std::string("Próba Kft.")}});
        store::Cursor map = db->cursor("mksor");
        // The counter is raised before use, so the 34 codes get 10001 to 10034. That stays clear
        // of 20001, the number given to the single code in mksora.
        long code = 10000;
        for (const char* k : k_mapped)
            map.append(
                {{"kod", std::string(k)}, {"sorsz", Decimal(++code)}, {"megn", std::string(k)}});
        db->cursor("mksora").append({{"kod", std::string("01_EGYES")}, {"sorsz", Decimal(20001)}});
        store::Cursor f = db->cursor("fotorzs");
        store::Cursor b = db->cursor("ber");
        store::Cursor h = db->cursor("havi");
        store::Cursor t = db->cursor("tkieg");
        store::Cursor a = db->cursor("tavol");
        for (int i = 0; i < k_employees; ++i) {
            dax::bench::Row e = dax::bench::employee(i);
            const std::string n = std::to_string(i);
            e["dnev1"] = n;
            e["nevind"] = "DOLGOZO" + n;
            e["szido"] = Date(1980, 1 + i % 12, 1 + i % 28);
            // Pads the running number with zeros so that the result always has ten characters:
            // employee 42 gets 8000000042. The padding length would underflow for a number of more
            // than nine digits, far beyond this staff.
            e["adosz"] = "8" + std::string(9 - n.size(), '0') + n;
            f.append(e);
            keys.push_back(azon(i));
            for (int m = 1; m <= 3; ++m) {
                const Decimal pay(200000 + i * 100);
                b.append({{"azon", month_key(i, m)},
                          {"fogjel1", std::string("T")},
                          {"alkmin", std::string("20")},
                          {"feorsz", std::string("4111")},
                          {"bber", pay},
                          {"tbalap", pay},
                          {"tb3alap", pay},
                          {"ny33alap", pay},
                          {"ny8ft", Decimal(20000)},
                          {"tb3ft", Decimal(8000)},
                          {"tb2ft", Decimal(6000)},
                          {"munjar", Decimal(3000)}});
                // The key is the pay record's key with one blank added, so it is a character
                // longer than the keys in ber and tkieg. A gyed amount goes to every thirtieth
                // employee and jut95 to every sixth, so whoever has the first has the second too.
                h.append({{"azon", month_key(i, m) + " "},
                          {"ber", pay},
                          {"h_ado", Decimal(30000)},
                          {"gyed", Decimal(i % 30 == 0 ? 50000 : 0)},
                          {"jut95", Decimal(i % 6 == 0 ? 5000 : 0)}});
                t.append(
                    {{"azon", month_key(i, m)}, {"hetiido", Decimal(40)}, {"nyugtip", Decimal(1)}});
                // Only March, the month of the return, has absences: 200 employees are away from
                // the 6th to the 8th.
                if (m == 3 && i % 5 == 0)
                    a.append({{"azon", month_key(i, m)},
                              {"kod", std::string("BE")},
                              {"tol", Date(2017, 3, 6)},
                              {"ig", Date(2017, 3, 8)}});
            }
        }
        tx.commit();
    }
    // The error_code overload reports a failed deletion through ec, which is ignored here, so a
    // file still in use cannot make the destructor throw.
    ~Fixture() {
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
};

// Built once and destroyed at normal program exit, so the output folder lasts through both
// benchmarks.
Fixture& fixture() {
    static Fixture f;
    return f;
}

// The request is filled once and reused unchanged. Each iteration processes all 1 000 employees
// for March 2017 and writes into the same folder.
void BM_MonthlyReturnRun(benchmark::State& state) {
    Fixture& f = fixture();
    returns::MonthlyReturnRequest rq;
    rq.ws = "BENCH";
    rq.cazon = "AAA";
    rq.evho = "201703";
    rq.folder = f.folder;
    rq.employees = f.keys;
    long files = 0;
    for (auto _ : state) {
        // A new ui for each iteration keeps messages from piling up across runs. Its construction
        // falls inside the measured time.
        dax::platform::prompt::ScriptedUi ui;
        files = returns::run_monthly_return(*f.db, rq, ui).files;
    }
    // The number of files from the last iteration is shown beside the time, which makes a run that
    // wrote fewer files noticeable.
    state.counters["files"] = static_cast<double>(files);
}
BENCHMARK(BM_MonthlyReturnRun)->Unit(benchmark::kMillisecond)->Iterations(3);

// Uses the firm, month and folder of the run above but needs no list of employees, since it writes
// the employer's page alone.
void BM_EmployerPage(benchmark::State& state) {
    Fixture& f = fixture();
    returns::EmployerPageRequest rq;
    rq.cazon = "AAA";
    rq.evho = "201703";
    rq.folder = f.folder;
    for (auto _ : state) {
        dax::platform::prompt::ScriptedUi ui;
        // Consuming the returned file keeps the compiler from treating the result as unused.
        benchmark::DoNotOptimize(returns::write_employer_page(*f.db, rq, ui).file);
    }
}
BENCHMARK(BM_EmployerPage)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
