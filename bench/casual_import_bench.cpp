// The casual workers' import of a file of 1 000 lines for 500 new workers (two periods each):
// reading, registering every worker and period, calculating every period and filling the
// payslip table, as a click on the file's name runs it. Each iteration imports into a fresh
// data directory.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "app/rights.h"
#include "bench_fixture.h"
#include "casual/import_file.h"
#include "casual/import_form.h"
#include "core/codepage.h"
#include "core/text.h"
#include "platform/prompt/scripted_ui.h"

namespace store = dax::platform::store;
using dax::Date;
using dax::Decimal;

namespace {

constexpr int k_workers = 500;

// Builds one fixed-width line: the values are looked up by field name, but the import's own layout
// decides their order and widths. The worker's number alone decides the tax number, so both lines
// of a worker carry the same one.
std::string file_line(int worker, int period) {
    std::string tax = std::to_string(8000000000LL + worker);
    // The two periods differ in fogjel and in their dates: 6 to 7 March with 05, then 20 to 21
    // March with 07. Only odd workers have a bank account, so both the filled and the empty field
    // occur. The firm's tax number equals the one add_firm stores.
    std::map<std::string, std::string> v = {{"adoig", "12345676242"},
                                            {"dnev", "Dolgozó" + std::to_string(worker)},
                                            {"dnev1", "Anna"},
                                            {"adosz", tax},
                                            {"taj", "123456788"},
                                            {"szido", "1980.01.01"},
                                            {"irsz", "1111"},
                                            {"varos", "Budapest"},
                                            {"utca", "Fő"},
                                            {"kozter", "utca"},
                                            {"hazsz", "1"},
                                            {"fogjel", period == 0 ? "05" : "07"},
                                            {"tol", period == 0 ? "2017.03.06" : "2017.03.20"},
                                            {"ig", period == 0 ? "2017.03.07" : "2017.03.21"},
                                            {"neme", "2"},
                                            {"bank", worker % 2 ? "11773016-11111018" : ""},
                                            {"feor", "9111"},
                                            {"allamp", "HUN"},
                                            {"ledora", "16"},
                                            {"oraber", "1000"},
                                            {"napiber", "8000"}};
    std::string out;
    // A layout field without a value above is not an error: the map's [] yields an empty string,
    // which becomes blanks and keeps the later fields in position.
    for (const dax::casual::ImportField& f : dax::casual::k_import_layout)
        out += dax::text::pad_right(v[f.name], static_cast<std::size_t>(f.width));
    // Cp1250 is a single-byte code page, so ó and ő, two bytes each in UTF-8, take one byte in the
    // file.
    return dax::core::to_codepage(out, dax::core::CodePage::Cp1250);
}

struct Fixture {
    dax::bench::DataDir data{"WGEP1.db"};
    dax::forms::AppContext app;
    std::filesystem::path in;

    // in is built from data.dir, so data must stay declared before it. Both folders made here lie
    // inside the data directory and are removed with it.
    Fixture() : in(data.dir / "import") {
        std::filesystem::create_directories(data.dir / "work");
        std::filesystem::create_directories(in);
        app.data_dir = data.dir;
        app.workstation = "GEP1";
        app.workdir = (data.dir / "work").string() + "/";
        app.session_user = std::string(dax::app::k_administrator);
        dax::app::install_rights_check(app);
        store::Database& db = *data.db;
        dax::bench::add_firm(db, {{"nev", std::string("Próba Kft.")}});
        store::Transaction tx(db);
        // The workstation's row carries the same GEP1 as app.workstation and names the firm added
        // above.
        db.cursor("hvez").append({{"gep", std::string("GEP1")},
                                  {"cazon", std::string("AAA")},
                                  {"today", Date(2017, 3, 15)},
                                  {"evho", std::string("201703")}});
        // cegnev holds the import folder with its closing slash, while the benchmark passes
        // import() the bare file name.
        db.cursor("kkonst").append({{"k19", Decimal::parse("0.22")},
                                    {"k18", Decimal::parse("0.11")},
                                    {"cegnev", in.string() + "/"}});
        tx.commit();
        // Binary mode keeps the written bytes and the \r\n endings as they are. The stream closes
        // as the constructor ends, so the file is complete before a form opens.
        std::ofstream out(in / "import.txt", std::ios::binary);
        for (int p = 0; p < 2; ++p)
            for (int w = 0; w < k_workers; ++w)
                out << file_line(w, p) << "\r\n";
    }
};

void BM_ImportAndCalculateAThousandLines(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        // Made anew each time because an import leaves its workers and periods in the database. It
        // is on the heap so that the reset below can remove the folder while the timer is paused.
        auto fx = std::make_unique<Fixture>();
        dax::platform::prompt::ScriptedUi ui;
        dax::casual::ImportForm form(fx->app);
        if (!form.open(ui)) state.SkipWithError("not opened");
        state.ResumeTiming();
        if (!form.import("import.txt", ui)) state.SkipWithError("not imported");
        state.PauseTiming();
        store::Cursor e = fx->data.db->cursor("eber");
        // Reported beside the time and not checked; a whole import gives 1 000, two periods for
        // each of 500 workers.
        state.counters["periods"] = static_cast<double>(e.count());
        fx.reset();
        // The timer has to be running again when the loop checks for its next iteration.
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ImportAndCalculateAThousandLines)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
