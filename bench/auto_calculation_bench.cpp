// The automatic calculation of a fixture firm of 1 000 employees (each created from the previous
// month, carried over, calculated and marked in its own transaction), beside plain SQL writes of
// the same rows, one transaction per employee, in the same run. Each iteration starts from a
// copy of the same data directory.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "bench_fixture.h"
#include "engine/pay_record.h"
#include "forms/context.h"
#include "payroll/auto_calculation.h"
#include "platform/prompt/ui.h"
#include "platform/store/cursor.h"
#include "platform/store/database.h"
#include "schema/catalogue.h"
#include "schema/delivered.h"

namespace store = dax::platform::store;
namespace fs = std::filesystem;
using dax::Date;
using dax::Decimal;

namespace {

using dax::bench::azon;
using dax::bench::k_employees;
using dax::bench::temp_dir;

// A Ui that answers yes and shows nothing.
class QuietUi : public dax::platform::prompt::Ui {
public:
    void message(const std::string&, const std::string&) override { ++messages; }
    bool ask(const std::string&, const std::string&) override { return true; }
    dax::platform::prompt::Answer ask_three(const std::string&, const std::string&) override {
        return dax::platform::prompt::Answer::Yes;
    }
    std::optional<std::string> input(const std::string&, const std::string&, const std::string&,
                                     bool) override {
        return std::nullopt;
    }
    std::optional<std::string>
    choose_open_file(const std::string&, const std::vector<dax::platform::prompt::FileFilter>&,
                     const std::string&) override {
        return std::nullopt;
    }
    std::optional<std::string>
    choose_save_file(const std::string&, const std::vector<dax::platform::prompt::FileFilter>&,
                     const std::string&) override {
        return std::nullopt;
    }
    std::optional<std::string> choose_folder(const std::string&, const std::string&) override {
        return std::nullopt;
    }
    void progress(const std::string&, long, long) override {}
    int messages = 0;
};

// The February of the firm: 1 000 employees with a pay record, settings, a tax-item record and
// three pay items each; the workstation works on March.
struct Template : dax::bench::DataDir {
    Template() : DataDir("", dax::schema::catalogue(), "dax17aut") {
        dax::schema::load_delivered(*db,
                                    {"naptar", "napfej", "tvok", "kkonst", "matrix", "berkod",
                                     "priore", "levkod", "alkmin", "feor", "fogjel"},
                                    dax::schema::delivered_dir());
        store::Transaction tx(*db);
        store::Cursor h = db->cursor("hvez");
        h.append_blank();
        h.replace("gep", "GEP1");
        h.replace("cazon", "AAA");
        h.replace("evho", "201703");
        h.replace("today", Date(2017, 3, 31));
        dax::bench::add_firm(*db);
        store::Cursor f = db->cursor("fotorzs");
        store::Cursor t = db->cursor("tkieg");
        store::Cursor hv = db->cursor("havi");
        store::Cursor p = db->cursor("potlek");
        for (int i = 0; i < k_employees; ++i) {
            dax::bench::Row e = dax::bench::employee(i);
            e["tipus"] = std::string("ALAP");
            e["berkod1"] = std::string("11");
            e["fogjel1"] = std::string("1");
            e["alkmin"] = std::string("20");
            f.append(e);
            dax::engine::NewPayRecord r = dax::bench::pay_record(i, "201702");
            r.khely = "01";
            dax::engine::create_pay_record(*db, r);
            const std::string key = dax::engine::month_key(azon(i), "201702");
            t.append_blank();
            t.replace("azon", key);
            t.replace("hetiido", 40);
            t.replace("bizt", 1);
            hv.append_blank();
            hv.replace("azon", key);
            dax::bench::add_pay_items(p, key);
        }
        tx.commit();
        // Closed, so that every copy of dax.db holds all of it.
        db.reset();
    }
};

Template& original() {
    static Template t;
    return t;
}

// A fresh copy of the template's data directory with its own working directory.
struct Copy {
    fs::path data = temp_dir("dax17w");
    fs::path work = temp_dir("daxwk");
    Copy() { fs::copy_file(original().dir / "dax.db", data / "dax.db"); }
    ~Copy() {
        std::error_code ec;
        fs::remove_all(data, ec);
        fs::remove_all(work, ec);
    }
};

void BM_AutThousandEmployees(benchmark::State& state) {
    original();
    for (auto _ : state) {
        state.PauseTiming();
        Copy c;
        dax::forms::AppContext app;
        app.data_dir = c.data;
        app.workstation = "GEP1";
        app.workdir = c.work.string() + "/";
        app.check_right = [](const std::string&, dax::platform::prompt::Ui&) { return true; };
        QuietUi ui;
        dax::payroll::AutoCalculation aut(app, "");
        if (!aut.open(ui)) state.SkipWithError("the form did not open");
        state.ResumeTiming();
        aut.press("b_start", ui);
        state.PauseTiming();
        if (aut.counts().calculated != k_employees)
            state.SkipWithError("not every month calculated");
        state.ResumeTiming();
    }
}
BENCHMARK(BM_AutThousandEmployees)->Unit(benchmark::kMillisecond)->Iterations(1);

// The same rows with plain SQL through the same kind of connection: the pay record, the
// tax-item record, the settings, three pay items and the mark of each employee, each employee
// in its own transaction.
void BM_PlainWritesThousandEmployees(benchmark::State& state) {
    original();
    for (auto _ : state) {
        state.PauseTiming();
        Copy c;
        store::OpenOptions o;
        o.database = c.data / "dax.db";
        auto db = store::Database::open(dax::schema::catalogue(), o);
        state.ResumeTiming();
        for (int i = 0; i < k_employees; ++i) {
            const std::string prev = dax::engine::month_key(azon(i), "201702");
            const std::string key = dax::engine::month_key(azon(i), "201703");
            store::Transaction tx(*db);
            db->exec("INSERT INTO ber (azon, berkod1, fogjel1, alkmin, besber1, lednap, ledora, "
                     "bber, kifiz, tdat) VALUES (?1, '11', '1', '20', ?2, 22, 176, ?2, ?3, "
                     "'20170331')",
                     {key, std::int64_t{200000 + i * 100} * 100, std::int64_t{150000 + i}});
            db->exec("INSERT INTO havi (azon, torthavi, ber) VALUES (?1, ' ', ?2)",
                     {key, std::int64_t{200000 + i * 100}});
            db->exec("INSERT INTO tkieg (azon, hetiido, bizt) VALUES (?1, 40, 1)", {key});
            db->exec("INSERT INTO potlek (azon, kod, megn, ft, ora, nap) SELECT ?2, kod, megn, ft, "
                     "ora, nap FROM potlek WHERE azon = ?1",
                     {prev, key});
            db->exec("UPDATE fotorzs SET szamfejt = '  I         ' WHERE azon = ?1", {azon(i)});
            tx.commit();
        }
    }
}
BENCHMARK(BM_PlainWritesThousandEmployees)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
