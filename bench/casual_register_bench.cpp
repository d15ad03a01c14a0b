// The casual-worker register of a firm with 1 000 workers, each with two work periods: opening
// it (the quota boxes, the buffer of the workers) and drawing its worker list whole, then
// stepping through every worker as the navigation buttons do (each step reads his periods).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "app/rights.h"
#include "bench_fixture.h"
#include "casual/register_form.h"
#include "casual/workers.h"
#include "platform/prompt/scripted_ui.h"

namespace store = dax::platform::store;
using dax::Date;
using dax::Decimal;

namespace {

struct Fixture {
    dax::bench::DataDir data{"WGEP1.db"};
    dax::forms::AppContext app;

    Fixture() {
        std::filesystem::create_directories(data.dir / "work");
        app.data_dir = data.dir;
        app.workstation = "GEP1";
        app.workdir = (data.dir / "work").string() + "/";
        app.session_user = std::string(dax::app::k_administrator);
        dax::app::install_rights_check(app);
        store::Database& db = *data.db;
        dax::bench::add_firm(db);
        store::Transaction tx(db);
        db.cursor("hvez").append({{"gep", std::string("GEP1")},
                                  {"cazon", std::string("AAA")},
                                  {"today", Date(2017, 3, 15)},
                                  {"evho", std::string("201703")}});
        store::Cursor a = db.cursor("alkt");
        store::Cursor e = db.cursor("eber");
        for (int i = 0; i < dax::bench::k_employees; ++i) {
            const std::string key = dax::casual::worker_key("AAA", i + 1);
            const std::string dnev = "Dolgozó" + std::to_string(i);
            a.append({{"azon", key},
                      {"dnev", dnev},
                      {"dnev1", std::string("Anna")},
                      {"tnev", dax::casual::worker_tnev(dnev, "Anna", "")},
                      {"nevind", dax::casual::worker_nevind(dnev, "Anna")}});
            for (int d : {1, 10})
                e.append({{"azon", key},
                          {"tol", Date(2017, 3, d)},
                          {"ig", Date(2017, 3, d + 1)},
                          {"kod", std::string("06")},
                          {"lednap", Decimal(2)}});
        }
        tx.commit();
    }
};

void BM_RegisterOpenAndDrawTheList(benchmark::State& state) {
    Fixture fx;
    for (auto _ : state) {
        dax::platform::prompt::ScriptedUi ui;
        dax::casual::RegisterForm form(fx.app);
        if (!form.open(ui)) state.SkipWithError("not opened");
        const int rows = form.grid_rows("dolgozok");
        for (int r = 0; r < rows; ++r)
            for (const char* c : {"tnev", "azon"}) {
                benchmark::DoNotOptimize(form.grid_value("dolgozok", r, c));
                benchmark::DoNotOptimize(form.grid_style("dolgozok", r, c));
            }
        state.counters["workers"] = rows;
    }
}
BENCHMARK(BM_RegisterOpenAndDrawTheList)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_RegisterStepThroughEveryWorker(benchmark::State& state) {
    Fixture fx;
    dax::platform::prompt::ScriptedUi ui;
    dax::casual::RegisterForm form(fx.app);
    if (!form.open(ui)) state.SkipWithError("not opened");
    for (auto _ : state) {
        form.press("c_elso", ui);
        for (int i = 1; i < dax::bench::k_employees; ++i)
            form.press("c_kovetk", ui);
        if (form.periods().size() != 2) state.SkipWithError("periods not read");
    }
}
BENCHMARK(BM_RegisterStepThroughEveryWorker)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
