// The postcode finder on the delivered postcode list (3 572 rows): the look-up of each keystroke,
// by a postcode prefix and by a town prefix, and opening the finder with its grid's rows.
#include <benchmark/benchmark.h>

#include <string>

#include "bench_fixture.h"
#include "employees/finders.h"
#include "schema/delivered.h"

namespace {

using dax::employees::PostcodeFinder;

dax::bench::DataDir& postcodes() {
    static dax::bench::DataDir d;
    static const bool loaded = [] {
        dax::schema::load_delivered(*d.db, {"oepir"}, dax::schema::delivered_dir());
        return true;
    }();
    (void)loaded;
    return d;
}

// Each keystroke of a postcode typed digit by digit, the last one served by several settlements.
void BM_PostcodePrefixLookUp(benchmark::State& state) {
    PostcodeFinder kerir(postcodes().db->cursor("oepir"));
    kerir.type("1");
    const char* typed[] = {"7", "78", "783", "7838"};
    std::size_t i = 0;
    for (auto _ : state) {
        bool found = kerir.type(typed[i++ % 4]);
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_PostcodePrefixLookUp)->Unit(benchmark::kMicrosecond);

// A town typed letter by letter, on the upper-case town tag.
void BM_TownPrefixLookUp(benchmark::State& state) {
    PostcodeFinder kerir(postcodes().db->cursor("oepir"));
    const char* typed[] = {"v", "vá", "vám", "vámo", "vámos"};
    std::size_t i = 0;
    for (auto _ : state) {
        bool found = kerir.type(typed[i++ % 5]);
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_TownPrefixLookUp)->Unit(benchmark::kMicrosecond);

// What the first keystroke in a postcode box costs before the dialog shows: the finder on its
// grid of every row, turned to the postcode order by that digit.
void BM_OpenPostcodeFinder(benchmark::State& state) {
    for (auto _ : state) {
        PostcodeFinder kerir(postcodes().db->cursor("oepir"));
        bool found = kerir.type("9");
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_OpenPostcodeFinder)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
