// Seek and skip over a table of 10 000 rows keyed like the month table (person key + yyyymm).
#include <benchmark/benchmark.h>

#include <random>
#include <string>

#include "bench_fixture.h"
#include "platform/store/cursor.h"
#include "platform/store/database.h"

namespace store = dax::platform::store;

namespace {

// Measures seeks and walks through cursors on one shared table, "havi". The first call of
// fixture() fills it, and each benchmark makes that call before its timed loop, so the filling is
// never measured. The benchmarks only read, and each opens its own cursor for its order and
// filter.
constexpr int k_rows = 10'000;

// Twelve rows in a row share a person: i = 0 to 11 give "001000000000001". The last person, 834,
// has only four months, as 10 000 is not a multiple of 12.
std::string person(int i) {
    std::string n = std::to_string(i / 12 + 1);
    return "001" + std::string(12 - n.size(), '0') + n;
}

// i = 13 gives "001000000000002201702", exactly the 21 characters of azon. The zero before a
// one-digit month keeps key order equal to the order of i.
std::string month_key(int i) {
    std::string m = std::to_string(i % 12 + 1);
    return person(i) + "2017" + (m.size() == 1 ? "0" : "") + m;
}

const store::Catalogue& catalogue() {
    static const store::Catalogue c = [] {
        store::Catalogue cat;
        cat.add({"havi",
                 {store::C("azon", 21), store::N("ft", 12), store::C("megj", 30)},
                 {{"azon", "azon"}, {"megj", "UPPER(megj)+azon"}}});
        return cat;
    }();
    return c;
}

// One data directory for the whole run, filled once.
struct Fixture : dax::bench::DataDir {
    Fixture() : DataDir("", catalogue()) {
        store::Transaction tx(*db);
        auto c = db->cursor("havi");
        // Appended out of key order, as months of many people arrive.
        for (int k = 0; k < k_rows; ++k) {
            // 7919 has no factor in common with 10 000, so every i comes up exactly once: 0, 7919,
            // 5838 and so on.
            int i = (k * 7919) % k_rows;
            c.append_blank();
            c.replace("azon", month_key(i));
            c.replace("ft", dax::Decimal(i));
            c.replace("megj", i % 2 ? "Őszi munka" : "Ügyelet");
        }
        tx.commit();
    }
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

void BM_SeekPerson(benchmark::State& state) {
    auto c = fixture().db->cursor("havi");
    c.set_order("azon");
    std::mt19937 rng(17);
    std::uniform_int_distribution<int> pick(0, k_rows - 1);
    for (auto _ : state) {
        // The 15-character person key is only a prefix of azon, so up to twelve rows match it.
        bool hit = c.seek(person(pick(rng)));
        benchmark::DoNotOptimize(hit);
    }
}
BENCHMARK(BM_SeekPerson);

void BM_SeekExactMonth(benchmark::State& state) {
    auto c = fixture().db->cursor("havi");
    c.set_order("azon");
    // The same seed as in BM_SeekPerson, so both draw the same sequence of rows.
    std::mt19937 rng(17);
    std::uniform_int_distribution<int> pick(0, k_rows - 1);
    for (auto _ : state) {
        bool hit = c.seek_exact(month_key(pick(rng)));
        benchmark::DoNotOptimize(hit);
    }
}
BENCHMARK(BM_SeekExactMonth);

// A whole walk of the table in an order: state.range(0) 0 = record order, 1 = tag "azon",
// 2 = tag "megj" (a key through UPPER with many equal prefixes).
void BM_SkipAll(benchmark::State& state) {
    auto c = fixture().db->cursor("havi");
    const char* orders[] = {"", "azon", "megj"};
    c.set_order(orders[state.range(0)]);
    for (auto _ : state) {
        std::int64_t n = 0;
        for (c.go_top(); !c.eof(); c.skip())
            ++n;
        if (n != k_rows) state.SkipWithError("wrong row count");
    }
    state.SetItemsProcessed(state.iterations() * k_rows);
}
BENCHMARK(BM_SkipAll)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_SkipFiltered(benchmark::State& state) {
    auto c = fixture().db->cursor("havi");
    c.set_order("azon");
    // ft equals i, so 5 000 rows pass. Keys rise with i, so in this order all rejected rows come
    // before the first match.
    c.set_filter([](const store::Cursor& r) { return r.num("ft") >= dax::Decimal(k_rows / 2); });
    for (auto _ : state) {
        std::int64_t n = 0;
        for (c.go_top(); !c.eof(); c.skip())
            ++n;
        benchmark::DoNotOptimize(n);
    }
    // The rate counts every row of the table, including those the filter rejects.
    state.SetItemsProcessed(state.iterations() * k_rows);
}
BENCHMARK(BM_SkipFiltered)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
