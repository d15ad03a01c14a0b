// The calculation of employee-months of a fixture firm: one employee-month, 1 000 of them each
// committed on its own, and 1 000 as a run over the firm commits them, each beside plain SQLite
// writes of the same rows committed the same way, in the same run.
#include <benchmark/benchmark.h>

#include <string>

#include "bench_fixture.h"
#include "engine/bersz.h"
#include "engine/firm_month_context.h"
#include "engine/pay_record.h"
#include "platform/store/batched_run.h"
#include "platform/store/cursor.h"
#include "platform/store/database.h"
#include "schema/delivered.h"

namespace store = dax::platform::store;
using dax::Date;
using dax::Decimal;
using dax::bench::azon;
using dax::bench::k_employees;

namespace {

// March of the firm: every employee with a pay record of two holiday days, a tax-item record,
// three pay items and the holiday's absence row (20 and 21 March).
struct Fixture : dax::bench::DataDir {
    Fixture() {
        dax::schema::load_delivered(
            *db, {"naptar", "napfej", "tvok", "kkonst", "matrix", "berkod", "priore"},
            dax::schema::delivered_dir());
        store::Transaction tx(*db);
        dax::bench::add_firm(*db);
        store::Cursor f = db->cursor("fotorzs");
        store::Cursor t = db->cursor("tkieg");
        store::Cursor p = db->cursor("potlek");
        store::Cursor a = db->cursor("tavol");
        for (int i = 0; i < k_employees; ++i) {
            dax::bench::Row e = dax::bench::employee(i);
            e["tipus"] = std::string("ALAP");
            e["berkod1"] = std::string("11");
            f.append(e);
            dax::engine::create_pay_record(*db, dax::bench::pay_record(i, "201703"));
            const std::string key = dax::engine::month_key(azon(i), "201703");
            store::Cursor b = db->cursor("ber");
            b.set_order("azon");
            b.seek_exact(key);
            b.replace("szabnap", Decimal(2));
            t.append_blank();
            t.replace("azon", key);
            t.replace("hetiido", 40);
            dax::bench::add_pay_items(p, key);
            a.append_blank();
            a.replace("azon", key);
            a.replace("kod", "03");
            a.replace("tol", Date(2017, 3, 20));
            a.replace("ig", Date(2017, 3, 21));
        }
        tx.commit();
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
// the i-th employee-month, in a transaction of its own (or a savepoint of the caller's).
void plain_writes(benchmark::State& state, store::Database& db, int i) {
    const std::string key = dax::engine::month_key(azon(i), "201703");
    store::Transaction tx(db);
    db.exec("UPDATE ber SET berido = berido + 1, bber = bber + 1, kifiz = kifiz + 1, "
            "kerek = kerek, tdat = tdat WHERE azon = ?1",
            {key});
    if (db.changes() != 1) state.SkipWithError("no pay record written");
    db.exec("UPDATE havi SET ber = 0, h_ado = 0 WHERE azon = ?1", {key});
    db.exec("UPDATE cimlet SET ft = ft WHERE azon = ?1", {key});
    tx.commit();
}

// Each month in its own transaction.
void BM_ThousandPlainWrites(benchmark::State& state) {
    auto& f = fixture();
    for (auto _ : state)
        for (int i = 0; i < k_employees; ++i)
            plain_writes(state, *f.db, i);
}
BENCHMARK(BM_ThousandPlainWrites)->Unit(benchmark::kMillisecond)->Iterations(1);

// 1 000 employee-months as a run over the firm calculates them: what they share read once, each
// month in its own savepoint, the batch committed about every 100 ms.
void BM_ThousandEmployeeMonthsBatched(benchmark::State& state) {
    auto& f = fixture();
    for (auto _ : state) {
        dax::engine::FirmMonthContext run(*f.db, "AAA", {2017, 3});
        store::BatchedRun batch(*f.db);
        for (int i = 0; i < k_employees; ++i) {
            dax::engine::CalcOptions o;
            o.stored_rows = false;
            auto r = dax::engine::bersz(run, azon(i), o);
            if (!r.calculated) state.SkipWithError(r.stop_text.c_str());
            batch.unit_done();
        }
        batch.finish();
    }
}
BENCHMARK(BM_ThousandEmployeeMonthsBatched)->Unit(benchmark::kMillisecond)->Iterations(1);

// The plain SQL writes of the same rows in the same batches.
void BM_ThousandPlainWritesBatched(benchmark::State& state) {
    auto& f = fixture();
    for (auto _ : state) {
        store::BatchedRun batch(*f.db);
        for (int i = 0; i < k_employees; ++i) {
            plain_writes(state, *f.db, i);
            batch.unit_done();
        }
        batch.finish();
    }
}
BENCHMARK(BM_ThousandPlainWritesBatched)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
