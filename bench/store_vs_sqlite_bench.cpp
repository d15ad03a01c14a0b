// The store beside plain SQLite doing the same work in the same run: appends of wide rows (one
// transaction, and one transaction per row), a walk of 100 000 rows in a tag's order against a
// raw sqlite3_step walk of the same index, and prefix seeks that land on runs of deleted rows
// against the same seeks in a table without deletions.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <map>
#include <random>
#include <sqlite3.h>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench_fixture.h"
#include "platform/store/cursor.h"
#include "platform/store/database.h"

namespace store = dax::platform::store;

namespace {

constexpr int k_wide_numbers = 100;
constexpr int k_wide_texts = 50;
constexpr int k_walk_rows = 100'000;
constexpr int k_run = 2'000;        // deleted rows in one run
constexpr int k_run_every = 20'000; // one run in every so many rows: 10 % deleted

// The field names, made once: callers name their fields with literals.
const std::string& number_field(int i) {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> v;
        for (int k = 0; k < k_wide_numbers; ++k)
            v.push_back("n" + std::to_string(k));
        return v;
    }();
    return names[static_cast<std::size_t>(i)];
}
const std::string& text_field(int i) {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> v;
        for (int k = 0; k < k_wide_texts; ++k)
            v.push_back("c" + std::to_string(k));
        return v;
    }();
    return names[static_cast<std::size_t>(i)];
}

std::string walk_key(int i) {
    std::string n = std::to_string(i);
    return "001" + std::string(12 - n.size(), '0') + n + "201701";
}

const store::Catalogue& catalogue() {
    static const store::Catalogue c = [] {
        store::Catalogue cat;
        store::TableDef wide{"szeles", {store::C("azon", 21)}, {{"azon", "azon"}}};
        for (int i = 0; i < k_wide_numbers; ++i)
            wide.fields.push_back(store::N(number_field(i), 12, i % 4 == 0 ? 2 : 0));
        for (int i = 0; i < k_wide_texts; ++i)
            wide.fields.push_back(store::C(text_field(i), 10));
        cat.add(wide);
        for (const char* name : {"eleven", "torolt"})
            cat.add({name,
                     {store::C("azon", 21), store::N("ft", 12), store::C("megj", 30)},
                     {{"azon", "azon"}}});
        return cat;
    }();
    return c;
}

struct TempDir {
    std::filesystem::path path;
    TempDir() : path(dax::bench::temp_dir("dax17bench")) {}
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

std::unique_ptr<store::Database> open_store(const std::filesystem::path& dir) {
    store::OpenOptions o;
    o.database = dir / "dax.db";
    o.create = true;
    auto db = store::Database::open(catalogue(), o);
    db->create_missing_tables();
    return db;
}

void check(int rc, sqlite3* db) {
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW)
        throw std::runtime_error(sqlite3_errmsg(db));
}

// A plain SQLite file with the same pragmas as the store's and the same 151 columns.
struct PlainWide {
    sqlite3* db = nullptr;
    sqlite3_stmt* insert = nullptr;
    explicit PlainWide(const std::filesystem::path& file) {
        check(sqlite3_open(file.c_str(), &db), db);
        check(sqlite3_exec(db, "PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL", nullptr,
                           nullptr, nullptr),
              db);
        std::string ddl = "CREATE TABLE szeles (_recno INTEGER PRIMARY KEY, _del INTEGER NOT "
                          "NULL DEFAULT 0, azon TEXT";
        std::string ins = "INSERT INTO szeles (azon";
        std::string vals = "?1";
        int p = 1;
        for (int i = 0; i < k_wide_numbers; ++i) {
            ddl += "," + number_field(i) + " INTEGER";
            ins += "," + number_field(i);
            vals += ",?" + std::to_string(++p);
        }
        for (int i = 0; i < k_wide_texts; ++i) {
            ddl += "," + text_field(i) + " TEXT";
            ins += "," + text_field(i);
            vals += ",?" + std::to_string(++p);
        }
        check(sqlite3_exec(db, (ddl + ")").c_str(), nullptr, nullptr, nullptr), db);
        check(sqlite3_exec(db, "CREATE INDEX szeles_azon ON szeles (azon)", nullptr, nullptr,
                           nullptr),
              db);
        check(
            sqlite3_prepare_v2(db, (ins + ") VALUES (" + vals + ")").c_str(), -1, &insert, nullptr),
            db);
    }
    ~PlainWide() {
        sqlite3_finalize(insert);
        sqlite3_close(db);
    }
    void add(int row) {
        std::string key = walk_key(row);
        sqlite3_bind_text(insert, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        for (int i = 0; i < k_wide_numbers; ++i)
            sqlite3_bind_int64(insert, 2 + i, row + i);
        for (int i = 0; i < k_wide_texts; ++i)
            sqlite3_bind_text(insert, 2 + k_wide_numbers + i, "szoveg    ", 10, SQLITE_STATIC);
        check(sqlite3_step(insert), db);
        sqlite3_reset(insert);
    }
};

// One row through append_blank and a replace of every field.
void store_row_by_replace(store::Cursor& c, int row) {
    c.append_blank();
    c.replace("azon", walk_key(row));
    for (int i = 0; i < k_wide_numbers; ++i)
        c.replace(number_field(i), dax::Decimal(row + i));
    for (int i = 0; i < k_wide_texts; ++i)
        c.replace(text_field(i), "szoveg");
}

// The values of one row, by field name.
std::map<std::string, store::Value> row_values(int row) {
    std::map<std::string, store::Value> values;
    values["azon"] = walk_key(row);
    for (int i = 0; i < k_wide_numbers; ++i)
        values[number_field(i)] = dax::Decimal(row + i);
    for (int i = 0; i < k_wide_texts; ++i)
        values[text_field(i)] = std::string("szoveg");
    return values;
}

// One row through append with its values, the map built as the caller's own work.
void store_row_by_append(store::Cursor& c, int row) {
    c.append(row_values(row));
}

// One row through a new row whose fields are set by position, as a run of many rows does.
struct RowByPosition {
    store::NewRow row;
    int azon;
    std::vector<int> numbers, texts;
    explicit RowByPosition(const store::Cursor& c) : row(c), azon(row.position("azon")) {
        for (int i = 0; i < k_wide_numbers; ++i)
            numbers.push_back(row.position(number_field(i)));
        for (int i = 0; i < k_wide_texts; ++i)
            texts.push_back(row.position(text_field(i)));
    }
    void store(store::Cursor& c, int r) {
        row.set(azon, walk_key(r));
        for (int i = 0; i < k_wide_numbers; ++i)
            row.set(numbers[static_cast<std::size_t>(i)], dax::Decimal(r + i));
        for (int i = 0; i < k_wide_texts; ++i)
            row.set(texts[static_cast<std::size_t>(i)], std::string("szoveg"));
        c.append(row);
    }
};

// state.range(0): rows; range(1): 0 = one transaction, 1 = one transaction per row.
// kind: 0 plain SQLite, 1 append_blank + replace, 2 append with values, 3 a new row by position,
// 4 append with values whose maps are built before the clock runs (the store's own share of 2).
void appends(benchmark::State& state, int kind) {
    const int rows = static_cast<int>(state.range(0));
    const bool each = state.range(1) != 0;
    for (auto _ : state) {
        state.PauseTiming();
        TempDir dir;
        std::unique_ptr<PlainWide> plain;
        std::unique_ptr<store::Database> db;
        std::optional<store::Cursor> c;
        std::optional<RowByPosition> by_position;
        std::vector<std::map<std::string, store::Value>> prebuilt;
        if (kind == 4)
            for (int r = 0; r < rows; ++r)
                prebuilt.push_back(row_values(r));
        if (kind == 0) {
            plain = std::make_unique<PlainWide>(dir.path / "plain.db");
        } else {
            db = open_store(dir.path);
            c.emplace(db->cursor("szeles"));
            if (kind == 3) by_position.emplace(*c);
        }
        state.ResumeTiming();
        if (kind == 0) {
            if (!each) sqlite3_exec(plain->db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
            for (int r = 0; r < rows; ++r) {
                if (each) sqlite3_exec(plain->db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
                plain->add(r);
                if (each) sqlite3_exec(plain->db, "COMMIT", nullptr, nullptr, nullptr);
            }
            if (!each) sqlite3_exec(plain->db, "COMMIT", nullptr, nullptr, nullptr);
        } else {
            std::optional<store::Transaction> all;
            if (!each) all.emplace(*db);
            for (int r = 0; r < rows; ++r) {
                std::optional<store::Transaction> one;
                if (each) one.emplace(*db);
                if (kind == 1)
                    store_row_by_replace(*c, r);
                else if (kind == 2)
                    store_row_by_append(*c, r);
                else if (kind == 4)
                    c->append(prebuilt[static_cast<std::size_t>(r)]);
                else
                    by_position->store(*c, r);
                if (each) one->commit();
            }
            if (!each) all->commit();
        }
        state.PauseTiming();
        by_position.reset();
        prebuilt.clear();
        c.reset();
        db.reset();
        plain.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * rows);
}

void BM_AppendPlainSqlite(benchmark::State& state) {
    appends(state, 0);
}
void BM_AppendStoreReplace(benchmark::State& state) {
    appends(state, 1);
}
void BM_AppendStoreValues(benchmark::State& state) {
    appends(state, 2);
}
void BM_AppendStoreRow(benchmark::State& state) {
    appends(state, 3);
}
void BM_AppendStoreValuesPrebuilt(benchmark::State& state) {
    appends(state, 4);
}
BENCHMARK(BM_AppendPlainSqlite)->Args({2000, 0})->Args({300, 1})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AppendStoreReplace)->Args({2000, 0})->Args({300, 1})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AppendStoreValues)->Args({2000, 0})->Args({300, 1})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AppendStoreRow)->Args({2000, 0})->Args({300, 1})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AppendStoreValuesPrebuilt)->Args({2000, 0})->Unit(benchmark::kMillisecond);

// One data directory of two narrow tables of 100 000 rows each: "eleven" without deletions,
// "torolt" with 10 % deleted in runs of 2 000.
struct Narrow {
    TempDir dir;
    std::unique_ptr<store::Database> db;
    Narrow() {
        db = open_store(dir.path);
        store::Transaction tx(*db);
        for (const char* t : {"eleven", "torolt"})
            for (int i = 0; i < k_walk_rows; ++i)
                db->exec(std::string("INSERT INTO ") + t + " (azon, ft, megj) VALUES (?1,?2,?3)",
                         {walk_key(i), std::int64_t{i},
                          std::string(i % 2 ? "Őszi munka" : "Ügyelet") + std::string(20, ' ')});
        db->exec("UPDATE torolt SET _del=1 WHERE (_recno-1) % ?1 < ?2",
                 {std::int64_t{k_run_every}, std::int64_t{k_run}});
        tx.commit();
    }
};

Narrow& narrow() {
    static Narrow n;
    return n;
}

void BM_WalkStore(benchmark::State& state) {
    auto c = narrow().db->cursor("eleven");
    c.set_order("azon");
    for (auto _ : state) {
        std::int64_t n = 0;
        for (c.go_top(); !c.eof(); c.skip())
            ++n;
        if (n != k_walk_rows) state.SkipWithError("wrong row count");
    }
    state.SetItemsProcessed(state.iterations() * k_walk_rows);
}
BENCHMARK(BM_WalkStore)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The same rows through the same index, reading every column once.
void BM_WalkRawStep(benchmark::State& state) {
    sqlite3* h = narrow().db->handle();
    sqlite3_stmt* s = nullptr;
    check(sqlite3_prepare_v2(h,
                             "SELECT _recno,_del,\"azon\",\"ft\",\"megj\" FROM \"eleven\" WHERE "
                             "_del=0 ORDER BY (\"azon\") COLLATE CP1250,_recno",
                             -1, &s, nullptr),
          h);
    for (auto _ : state) {
        std::int64_t n = 0;
        while (sqlite3_step(s) == SQLITE_ROW) {
            benchmark::DoNotOptimize(sqlite3_column_int64(s, 0));
            benchmark::DoNotOptimize(sqlite3_column_int64(s, 1));
            benchmark::DoNotOptimize(sqlite3_column_text(s, 2));
            benchmark::DoNotOptimize(sqlite3_column_int64(s, 3));
            benchmark::DoNotOptimize(sqlite3_column_text(s, 4));
            ++n;
        }
        sqlite3_reset(s);
        if (n != k_walk_rows) state.SkipWithError("wrong row count");
    }
    sqlite3_finalize(s);
    state.SetItemsProcessed(state.iterations() * k_walk_rows);
}
BENCHMARK(BM_WalkRawStep)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Prefix seeks on the first key of each run of deleted rows (state.range(0) 1) or on the same
// keys in the table without deletions (0).
void BM_SeekOnDeletedRuns(benchmark::State& state) {
    auto c = narrow().db->cursor(state.range(0) ? "torolt" : "eleven");
    c.set_order("azon");
    std::mt19937 rng(17);
    std::uniform_int_distribution<int> pick(0, k_walk_rows / k_run_every - 1);
    for (auto _ : state) {
        const int row = pick(rng) * k_run_every;
        bool hit = c.seek(walk_key(row).substr(0, 15));
        benchmark::DoNotOptimize(hit);
    }
}
BENCHMARK(BM_SeekOnDeletedRuns)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// One skip in record order from the row before a run of deleted rows (state.range(0) 1), or the
// same skip in the table without deletions (0).
void BM_SkipOverDeletedRun(benchmark::State& state) {
    auto c = narrow().db->cursor(state.range(0) ? "torolt" : "eleven");
    std::mt19937 rng(17);
    std::uniform_int_distribution<int> pick(1, k_walk_rows / k_run_every - 1);
    for (auto _ : state) {
        c.go(pick(rng) * k_run_every);
        c.skip();
        benchmark::DoNotOptimize(c.recno());
    }
}
BENCHMARK(BM_SkipOverDeletedRun)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
