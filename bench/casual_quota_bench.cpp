// "Statisztikai létszám újraszámítása" in December for a firm of 1 000 employees with a year of
// pay records and absences in both years: every month's average headcount, quota and used days
// from the six months before it, the earlier year read from its own folder.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "bench_fixture.h"
#include "casual/headcount_form.h"
#include "platform/prompt/scripted_ui.h"
#include "platform/store/cursor.h"
#include "platform/store/earlier_year.h"

namespace store = dax::platform::store;
using dax::Date;
using dax::Decimal;

namespace {

std::string evho(int year, int m) {
    return std::to_string(year) + (m < 10 ? "0" : "") + std::to_string(m);
}

// A year of the fixture firm: every employee paid each month, the odd ones part-time, every
// tenth on sick leave from the first to the tenth of each month and on holiday after.
void fill_year(store::Database& db, int year) {
    store::Transaction tx(db);
    store::Cursor tvok = db.cursor("tvok");
    tvok.append({{"kod", std::string("SZ")}, {"tbkod", std::string("11")}});
    tvok.append({{"kod", std::string("FS")}, {"tbkod", std::string("")}});
    store::Cursor f = db.cursor("fotorzs");
    store::Cursor b = db.cursor("ber");
    store::Cursor t = db.cursor("tkieg");
    store::Cursor a = db.cursor("tavol");
    for (int i = 0; i < dax::bench::k_employees; ++i) {
        const std::string p = dax::bench::azon(i);
        f.append({{"azon", p}, {"dnev", std::string("Dolgozó")}, {"belep", Date(2010, 1, 1)}});
        for (int m = 1; m <= 12; ++m) {
            const std::string key = p + evho(year, m);
            b.append({{"azon", key}, {"alkmin", std::string("20")}});
            t.append({{"azon", key}, {"hetiido", Decimal(i % 2 ? 30 : 40)}});
            if (i % 10 == 0) {
                a.append({{"azon", key},
                          {"kod", std::string("SZ")},
                          {"tol", Date(year, m, 1)},
                          {"ig", Date(year, m, 10)}});
                a.append({{"azon", key},
                          {"kod", std::string("FS")},
                          {"tol", Date(year, m, 11)},
                          {"ig", Date(year, m, 12)}});
            }
        }
    }
    tx.commit();
}

struct Fixture {
    std::filesystem::path root = dax::bench::temp_dir("daxquota");
    std::unique_ptr<store::Database> db;
    std::unique_ptr<store::EarlierYear> earlier;

    Fixture() {
        const auto open = [](const std::filesystem::path& dir) {
            std::filesystem::create_directories(dir);
            store::OpenOptions o;
            o.database = dir / "dax.db";
            o.create = true;
            auto db = store::Database::open(dax::schema::catalogue(), o);
            db->create_missing_tables();
            return db;
        };
        fill_year(*open(root / "dax16w"), 2016);
        db = open(root / "dax17w");
        dax::bench::add_firm(*db);
        fill_year(*db, 2017);
        earlier =
            std::make_unique<store::EarlierYear>(dax::schema::catalogue(), root / "dax17w", 2016);
        if (!earlier->available()) throw std::runtime_error("no earlier year");
    }
    ~Fixture() {
        db.reset();
        earlier.reset();
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
};

void BM_QuotaRecomputeDecember(benchmark::State& state) {
    Fixture fx;
    for (auto _ : state) {
        dax::casual::HeadcountForm form(*fx.db, "AAA", "", Date(2017, 12, 15), fx.earlier.get());
        dax::platform::prompt::ScriptedUi ui;
        ui.answer(true);
        if (!form.recompute(ui)) state.SkipWithError("not recomputed");
    }
    store::Cursor e = fx.db->cursor("estat");
    e.go_top();
    state.counters["let12"] = static_cast<double>(e.num("let12").int_part());
}
BENCHMARK(BM_QuotaRecomputeDecember)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
