// The casual-worker register of a firm with 1 000 workers, each with two work periods: opening
// it (the quota boxes, the buffer of the workers) and drawing its worker list whole, then
// stepping through every worker as the navigation buttons do (each step reads his periods).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "casual/register_form.h"
#include "casual_fixture.h"
#include "platform/prompt/scripted_ui.h"

namespace store = dax::platform::store;
using dax::Date;
using dax::Decimal;

namespace {

using Fixture = dax::bench::CasualFirm;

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
