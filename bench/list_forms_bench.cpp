// The list forms over a fixture year of 1 000 employees (12 000 pay records, each with its
// month's settings): the headcount of the whole year by collection place, and the
// contribution list and the health-insurance report of one month, each a whole run from
// "Inform." to the report dialog.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/rights.h"
#include "bench_fixture.h"
#include "cards/contribution_by_name.h"
#include "cards/headcount_list.h"
#include "forms/context.h"
#include "forms/report_output.h"
#include "platform/prompt/scripted_ui.h"
#include "statistics/health_insurance_report.h"

namespace store = dax::platform::store;
using dax::Date;
using dax::Decimal;

namespace {

using dax::bench::k_employees;
using dax::bench::month_key;

// Member order matters: data is constructed before app, which takes its paths from it, and is
// destroyed after it.
struct Fixture {
    dax::bench::DataDir data{"WGEP1.db"};
    dax::forms::AppContext app;

    Fixture() {
        std::filesystem::create_directories(data.dir / "work");
        app.data_dir = data.dir;
        app.workstation = "GEP1";
        // Kept as a string that ends in a slash, so a file name can be joined to it directly.
        app.workdir = (data.dir / "work").string() + "/";
        app.session_user = std::string(dax::app::k_administrator);
        // The session user is already the administrator at this point, and the forms run with the
        // rights check installed instead of without one.
        dax::app::install_rights_check(app);
        store::Database& db = *data.db;
        dax::bench::add_firm(db, {{"nev", std::string("Próba Kft.")}});
        store::Transaction tx(db);
        // The row's gep matches app.workstation, and its evho is December 2017. The two one-month
        // benchmarks enter no month themselves.
        db.cursor("hvez").append({{"gep", std::string("GEP1")},
                                  {"cazon", std::string("AAA")},
                                  {"today", Date(2017, 12, 15)},
                                  {"evho", std::string("201712")}});
        db.cursor("kkonst").append({{"k19", Decimal::parse("0.22")}});
        store::Cursor g = db.cursor("gyhely");
        // The codes G0 to G3 are the ones the pay records pick with i % 4, which puts 250
        // employees at each place.
        for (int p = 0; p < 4; ++p)
            g.append({{"cazon", std::string("AAA")},
                      {"kod", "G" + std::to_string(p)},
                      {"megn", "Gyűjtőhely " + std::to_string(p)}});
        store::Cursor f = db.cursor("fotorzs");
        store::Cursor b = db.cursor("ber");
        store::Cursor t = db.cursor("tkieg");
        for (int i = 0; i < k_employees; ++i) {
            dax::bench::Row e = dax::bench::employee(i);
            e["dnev1"] = std::to_string(i);
            e["nevind"] = "DOLGOZO" + std::to_string(i);
            f.append(e);
            for (int m = 1; m <= 12; ++m) {
                // Every tenth employee has fogjel1 N together with a zero tb2ft, and the other 900
                // have 1 with 3 000. The two conditions must stay in step if either is changed.
                b.append({{"azon", month_key(i, m)},
                          {"gyhely", "G" + std::to_string(i % 4)},
                          {"fogjel1", std::string(i % 10 == 0 ? "N" : "1")},
                          {"oszjar", Decimal(200000 + i * 100)},
                          {"t_ny33al", Decimal(200000 + i * 100)},
                          {"tb2ft", Decimal(i % 10 == 0 ? 0 : 3000)}});
                // The key is the same as the pay record's, so each of the 12 000 pay records has
                // exactly one partner row here.
                t.append({{"azon", month_key(i, m)}, {"kiskod", std::string("0101")}});
            }
        }
        tx.commit();
    }
};

// Shared by the three benchmarks and built by whichever asks first. That happens inside opened(),
// ahead of the timed loops.
Fixture& fixture() {
    static Fixture f;
    return f;
}

// Builds a form of the requested type and makes it ready to run. The report host and the report
// directory are set before open(), and ownership of the form passes to the caller, so each
// benchmark call has its own form over the common application context.
template <class F> std::unique_ptr<F> opened(dax::platform::prompt::ScriptedUi& ui) {
    auto form = std::make_unique<F>(fixture().app);
    form->set_report_host(std::make_unique<dax::forms::ScriptedLstHost>());
    // The report layouts come from the source tree through a build-time path, not from the
    // temporary data directory.
    form->set_reports_dir(std::filesystem::path(DAX_SOURCE_DIR) / "reports");
    form->open(ui);
    return form;
}

void BM_HeadcountOfTheYear(benchmark::State& state) {
    dax::platform::prompt::ScriptedUi ui;
    auto form = opened<dax::cards::HeadcountForm>(ui);
    // The choices are made once, before timing: months 1 to 12 and rows 0 and 3 of the kodok grid.
    // The loop only presses the button, so it relies on the form keeping them from one press to
    // the next.
    form->edit("tolho", Decimal(1), ui);
    form->edit("igho", Decimal(12), ui);
    form->grid_select("kodok", 0, ui);
    form->grid_select("kodok", 3, ui);
    for (auto _ : state)
        form->press("c_info", ui);
    // A press that ends in a message could stop early and look fast. Any message collected during
    // the loop therefore turns the result into an error that carries the first text.
    if (!ui.messages().empty()) state.SkipWithError(ui.messages().front().c_str());
}
BENCHMARK(BM_HeadcountOfTheYear)->Unit(benchmark::kMillisecond);

// No field is edited before the run, so the form works with what it holds after open(), on the
// month the fixture prepared.
void BM_ContributionListOfAMonth(benchmark::State& state) {
    dax::platform::prompt::ScriptedUi ui;
    auto form = opened<dax::cards::ContributionByNameForm>(ui);
    for (auto _ : state)
        form->press("c_info", ui);
    if (!ui.messages().empty()) state.SkipWithError(ui.messages().front().c_str());
}
BENCHMARK(BM_ContributionListOfAMonth)->Unit(benchmark::kMillisecond);

void BM_HealthInsuranceReportOfAMonth(benchmark::State& state) {
    dax::platform::prompt::ScriptedUi ui;
    auto form = opened<dax::statistics::HealthInsuranceReportForm>(ui);
    for (auto _ : state)
        form->press("c_info", ui);
    // The messages gather in the one ui across all iterations, so a single check after the loop
    // covers opening the form as well as every press.
    if (!ui.messages().empty()) state.SkipWithError(ui.messages().front().c_str());
}
BENCHMARK(BM_HealthInsuranceReportOfAMonth)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
