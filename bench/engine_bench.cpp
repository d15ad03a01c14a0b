// The calculation of employee-months of a fixture firm: one employee-month, and 1 000 of them
// each committed on its own, beside plain SQLite writes of the same rows in the same run.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <unistd.h>

#include "engine/bersz.h"
#include "engine/pay_record.h"
#include "platform/store/cursor.h"
#include "platform/store/database.h"
#include "schema/catalogue.h"
#include "schema/delivered.h"
#include "timedata/pay_items.h"

namespace store = dax::platform::store;
using dax::Date;
using dax::Decimal;

namespace {

constexpr int k_employees = 1'000;

std::string azon(int i) {
    std::string n = std::to_string(i + 1);
    return "AAA" + std::string(12 - n.size(), '0') + n;
}

struct Fixture {
    std::filesystem::path dir;
    std::unique_ptr<store::Database> db;

    Fixture() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "dax17bench-XXXXXX").string();
        if (!mkdtemp(tmpl.data())) throw std::runtime_error("no temporary folder");
        dir = tmpl;
        store::OpenOptions o;
        o.database = dir / "dax.db";
        o.create = true;
        db = store::Database::open(dax::schema::catalogue(), o);
        db->create_missing_tables();
        dax::schema::load_delivered(
            *db, {"naptar", "napfej", "tvok", "kkonst", "matrix", "berkod", "priore"},
            dax::schema::delivered_dir());
        store::Transaction tx(*db);
        store::Cursor ceg = db->cursor("ceg");
        ceg.append_blank();
        ceg.replace("cazon", "AAA");
        ceg.replace("adoig", "12345676242");
        store::Cursor f = db->cursor("fotorzs");
        store::Cursor t = db->cursor("tkieg");
        store::Cursor p = db->cursor("potlek");
        store::Cursor a = db->cursor("tavol");
        for (int i = 0; i < k_employees; ++i) {
            f.append_blank();
            f.replace("azon", azon(i));
            f.replace("dnev", "Dolgozó");
            f.replace("belep", Date(2010, 1, 1));
            f.replace("tipus", "ALAP");
            f.replace("berkod1", "11");
            dax::engine::NewPayRecord r;
            r.azon = azon(i);
            r.evho = "201703";
            r.berkod1 = "11";
            r.fogjel1 = "1";
            r.alkmin = "20";
            r.besber1 = Decimal(200000 + i * 100);
            r.napiora = Decimal(8);
            r.lednap = Decimal(20);
            r.ledora = Decimal(160);
            dax::engine::create_pay_record(*db, r);
            const std::string key = dax::engine::month_key(azon(i), "201703");
            store::Cursor b = db->cursor("ber");
            b.set_order("azon");
            b.seek_exact(key);
            b.replace("szabnap", Decimal(2));
            t.append_blank();
            t.replace("azon", key);
            t.replace("hetiido", 40);
            for (int kod : {7, 12, 30}) {
                p.append_blank();
                p.replace("azon", key);
                p.replace("kod", dax::timedata::pay_item_code(kod));
                p.replace("ft", Decimal(5000 + kod));
            }
            a.append_blank();
            a.replace("azon", key);
            a.replace("kod", "03");
            a.replace("tol", Date(2017, 3, 20));
            a.replace("ig", Date(2017, 3, 21));
        }
        tx.commit();
    }
    ~Fixture() {
        db.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

void BM_OneEmployeeMonth(benchmark::State& state) {
    auto& f = fixture();
    for (auto _ : state) {
        auto r = dax::engine::bersz(*f.db, "AAA", "201703", azon(0));
        if (!r.calculated) state.SkipWithError(r.stop_text.c_str());
    }
}
BENCHMARK(BM_OneEmployeeMonth)->Unit(benchmark::kMillisecond);

void BM_ThousandEmployeeMonths(benchmark::State& state) {
    auto& f = fixture();
    for (auto _ : state)
        for (int i = 0; i < k_employees; ++i) {
            auto r = dax::engine::bersz(*f.db, "AAA", "201703", azon(i));
            if (!r.calculated) state.SkipWithError(r.stop_text.c_str());
        }
}
BENCHMARK(BM_ThousandEmployeeMonths)->Unit(benchmark::kMillisecond)->Iterations(1);

// The same rows written with plain SQL: the pay record, the own tax row and the banknote row of
// each employee-month, each month in its own transaction.
void BM_ThousandPlainWrites(benchmark::State& state) {
    auto& f = fixture();
    for (auto _ : state)
        for (int i = 0; i < k_employees; ++i) {
            const std::string key = dax::engine::month_key(azon(i), "201703");
            store::Transaction tx(*f.db);
            f.db->exec("UPDATE ber SET berido = berido + 1, bber = bber + 1, kifiz = kifiz + 1, "
                       "kerek = kerek, tdat = tdat WHERE azon = ?1",
                       {key});
            if (f.db->changes() != 1) state.SkipWithError("no pay record written");
            f.db->exec("UPDATE havi SET ber = 0, h_ado = 0 WHERE azon = ?1", {key});
            f.db->exec("UPDATE cimlet SET ft = ft WHERE azon = ?1", {key});
            tx.commit();
        }
}
BENCHMARK(BM_ThousandPlainWrites)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
