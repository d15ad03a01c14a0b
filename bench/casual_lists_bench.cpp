// The casual workers' lists over a firm of 1 000 workers, each with two work periods in March:
// the employee-side and employer-side lists of every period, the pay sheet of the month and the
// certificates of income of every worker, each built whole (the report dialog is not shown).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "casual/income_certificate_form.h"
#include "casual/pay_sheet_form.h"
#include "casual/period_lists_form.h"
#include "casual_fixture.h"
#include "platform/prompt/scripted_ui.h"

namespace store = dax::platform::store;
using dax::Date;
using dax::Decimal;

namespace {

// The places and amounts the lists read.
struct Fixture : dax::bench::CasualFirm {
    Fixture()
        : CasualFirm({{"szido", Date(1980, 1, 1)},
                      {"fh", std::string("01")},
                      {"gyhely", std::string("01")}},
                     {{"fh", std::string("01")},
                      {"gyhely", std::string("01")},
                      {"bber", Decimal(16000)},
                      {"oszjar", Decimal(16000)},
                      {"ny33alap", Decimal(16000)},
                      {"esz27", Decimal(3520)},
                      {"ktjegy", Decimal(1000)},
                      {"kifiz", Decimal(16000)}}) {}
};

// The form opened with a report dialog that closes at once, its whole code list as the range.
template <class Form>
void whole_range(Form& form, dax::platform::prompt::Ui& ui, const char* grid) {
    form.grid_select(grid, 0, ui);
    form.grid_select(grid, form.grid_rows(grid) - 1, ui);
}

void BM_ListsOfEveryPeriod(benchmark::State& state) {
    Fixture fx;
    dax::platform::prompt::ScriptedUi ui;
    dax::casual::PeriodListsForm form(fx.app);
    form.set_report_host(std::make_unique<dax::forms::ScriptedLstHost>());
    if (!form.open(ui)) state.SkipWithError("not opened");
    whole_range(form, ui, dax::casual::PeriodListsForm::k_codes);
    for (auto _ : state) {
        form.press("c_info", ui);
        if (form.built() != 2 * dax::bench::k_employees) state.SkipWithError("lines missing");
    }
}
BENCHMARK(BM_ListsOfEveryPeriod)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_PaySheetOfTheMonth(benchmark::State& state) {
    Fixture fx;
    dax::platform::prompt::ScriptedUi ui;
    dax::casual::PaySheetForm form(fx.app);
    form.set_report_host(std::make_unique<dax::forms::ScriptedLstHost>());
    if (!form.open(ui)) state.SkipWithError("not opened");
    whole_range(form, ui, dax::casual::PaySheetForm::k_codes);
    for (auto _ : state) {
        form.press("c_info", ui);
        if (form.sheet_lines() != 2 * dax::bench::k_employees) state.SkipWithError("lines missing");
    }
}
BENCHMARK(BM_PaySheetOfTheMonth)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_CertificatesOfEveryWorker(benchmark::State& state) {
    Fixture fx;
    dax::platform::prompt::ScriptedUi ui;
    dax::casual::IncomeCertificateForm form(fx.app);
    form.set_report_host(std::make_unique<dax::forms::ScriptedLstHost>());
    if (!form.open(ui)) state.SkipWithError("not opened");
    whole_range(form, ui, dax::casual::IncomeCertificateForm::k_workers);
    for (auto _ : state) {
        form.press("c_info", ui);
        if (form.built() != dax::bench::k_employees) state.SkipWithError("certificates missing");
    }
}
BENCHMARK(BM_CertificatesOfEveryWorker)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
