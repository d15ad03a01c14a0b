// The holiday program in full mode for 1 000 employees with a year of absences each (a holiday
// week and a sick month every month, a long unpaid leave in the autumn): each account in its own
// transaction, all in one, and in batches as the holiday form computes a range.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "bench_fixture.h"
#include "platform/prompt/scripted_ui.h"
#include "platform/store/batched_run.h"
#include "platform/store/cursor.h"
#include "platform/store/database.h"
#include "schema/catalogue.h"
#include "schema/delivered.h"
#include "timedata/holiday_account.h"

namespace store = dax::platform::store;
using dax::Date;

namespace {

constexpr int k_employees = 1'000;

std::string person(int i) {
    std::string n = std::to_string(i + 1);
    return "001" + std::string(12 - n.size(), '0') + n;
}

struct Fixture {
    std::filesystem::path dir;
    std::unique_ptr<store::Database> db;

    Fixture() {
        dir = dax::bench::temp_dir("daxbench") / "dax17w";
        std::filesystem::create_directories(dir);
        store::OpenOptions o;
        o.database = dir / "dax.db";
        o.create = true;
        db = store::Database::open(dax::schema::catalogue(), o);
        db->create_missing_tables();
        dax::schema::load_delivered(*db, {"tvok", "kkonst", "szabad"},
                                    dax::schema::delivered_dir());
        store::Transaction tx(*db);
        store::Cursor f = db->cursor("fotorzs");
        store::Cursor t = db->cursor("tavol");
        auto absence = [&](const std::string& azon, const char* kod, Date tol, Date ig) {
            t.append_blank();
            t.replace("azon", azon + std::to_string(tol.year() * 100 + tol.month()));
            t.replace("kod", kod);
            t.replace("tol", tol);
            t.replace("ig", ig);
        };
        for (int i = 0; i < k_employees; ++i) {
            const std::string azon = person(i);
            f.append_blank();
            f.replace("azon", azon);
            f.replace("dnev", "Dolgozó");
            f.replace("dnev1", std::to_string(i));
            f.replace("szido", Date(1960 + i % 40, 1 + i % 12, 1 + i % 28));
            f.replace("belep", i % 5 == 0 ? Date(2017, 1 + i % 12, 1) : Date(2010, 1, 1));
            f.replace("alkmin", "20");
            for (int m = 1; m <= 12; ++m) {
                absence(azon, "03", Date(2017, m, 2), Date(2017, m, 6));
                absence(azon, "01", Date(2017, m, 10), Date(2017, m, 20));
            }
            absence(azon, "07", Date(2017, 9, 1), Date(2017, 9, 30));
            absence(azon, "12", Date(2017, 10, 1), Date(2017, 10, 31));
        }
        tx.commit();
    }
    ~Fixture() {
        db.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir.parent_path(), ec);
    }
};

void BM_HolidayFullMode1000(benchmark::State& state) {
    Fixture fx;
    dax::platform::prompt::ScriptedUi ui;
    for (auto _ : state) {
        dax::timedata::HolidayProgram program({*fx.db, nullptr, 2017, Date(2017, 5, 10)});
        program.preload_absences();
        for (int i = 0; i < k_employees; ++i) {
            store::Transaction tx(*fx.db);
            program.run(person(i), dax::timedata::HolidayMode::Full, ui);
            tx.commit();
        }
    }
}
BENCHMARK(BM_HolidayFullMode1000)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same work in one transaction: the computation without the per-account commits.
void BM_HolidayFullMode1000OneCommit(benchmark::State& state) {
    Fixture fx;
    dax::platform::prompt::ScriptedUi ui;
    for (auto _ : state) {
        dax::timedata::HolidayProgram program({*fx.db, nullptr, 2017, Date(2017, 5, 10)});
        store::Transaction tx(*fx.db);
        for (int i = 0; i < k_employees; ++i)
            program.run(person(i), dax::timedata::HolidayMode::Full, ui);
        tx.commit();
    }
}
BENCHMARK(BM_HolidayFullMode1000OneCommit)->Unit(benchmark::kMillisecond)->Iterations(3);

// As the holiday form runs over many employees: each account in its own savepoint, the batch
// committed about every 100 ms.
void BM_HolidayFullMode1000Batched(benchmark::State& state) {
    Fixture fx;
    dax::platform::prompt::ScriptedUi ui;
    for (auto _ : state) {
        dax::timedata::HolidayProgram program({*fx.db, nullptr, 2017, Date(2017, 5, 10)});
        program.preload_absences();
        store::BatchedRun batch(*fx.db);
        for (int i = 0; i < k_employees; ++i)
            batch.unit([&] {
                store::Transaction tx(*fx.db);
                program.run(person(i), dax::timedata::HolidayMode::Full, ui);
                tx.commit();
            });
        batch.finish();
    }
}
BENCHMARK(BM_HolidayFullMode1000Batched)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
