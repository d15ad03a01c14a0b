// The attendance-sheet import taking over a sheet of 1 000 employees into a new month: for each
// a holiday run, a sick run, worked and empty days, the month records created (with last
// month's deductions and pay items carried over), each employee in its own transaction. The
// second and later iterations book the same sheet again, as a repeated "Ok" does.
#include <benchmark/benchmark.h>

#include <string>

#include "bench_fixture.h"
#include "platform/store/cursor.h"
#include "platform/store/database.h"
#include "schema/catalogue.h"
#include "schema/delivered.h"
#include "timedata/attendance_sheet_import.h"

namespace store = dax::platform::store;
using dax::Date;
using dax::Decimal;

namespace {

constexpr int k_employees = 1'000;

// Pads the number to twelve digits after the firm's code: 0 gives ABC000000000001 and 999 gives
// ABC000000001000. An int has at most ten digits, so the padding length cannot go below zero.
std::string person(int i) {
    std::string n = std::to_string(i + 1);
    return "ABC" + std::string(12 - n.size(), '0') + n;
}

// The LL is needed because the base is beyond 32 bits. The same number goes into the employee's
// row and into the sheet's tax column, which ties the two together.
std::string tax_number(int i) {
    return std::to_string(8'000'000'000LL + i);
}

struct Fixture {
    dax::bench::DataDir data;
    // A reference to the pointer inside data, so data must stay declared before it.
    std::unique_ptr<store::Database>& db = data.db;
    std::vector<dax::timedata::SheetLine> lines;

    Fixture() {
        dax::schema::load_delivered(*db, {"naptar", "tvok", "kkonst", "matrix", "berkod"},
                                    dax::schema::delivered_dir());
        store::Transaction tx(*db);
        store::Cursor tv = db->cursor("tvok");
        // Rewrites dorkod on every row, emptying it except for codes 03 and 02. The marks SZ and
        // BE set here are the ones the sheet lines below use.
        for (tv.go_top(); !tv.eof(); tv.skip()) {
            const std::string k = tv.str("kod");
            tv.replace("dorkod", k == "03" ? "SZ" : k == "02" ? "BE" : "");
        }
        store::Cursor f = db->cursor("fotorzs");
        store::Cursor t = db->cursor("tkieg");
        store::Cursor l = db->cursor("levonas");
        store::Cursor p = db->cursor("potlek");
        for (int i = 0; i < k_employees; ++i) {
            const std::string azon = person(i);
            f.append({{"azon", azon},
                      {"dnev", std::string("Dolgozó")},
                      {"adosz", tax_number(i)},
                      {"tipus", std::string("ALAP")},
                      {"berkod1", std::string("01")},
                      {"belep", Date(2010, 1, 1)}});
            // Month rows are written for February only, so the first import into March finds none
            // there yet.
            t.append({{"azon", azon + "201702"}, {"hetiido", Decimal(40)}});
            l.append({{"azon", azon + "201702"},
                      {"levkod", Decimal(123)},
                      {"levdat", Date(2017, 1, 1)},
                      {"levmer", Decimal(1000)}});
            p.append(
                {{"azon", azon + "201702"}, {"kod", std::string(" 10")}, {"ft", Decimal(500)}});
            dax::timedata::SheetLine s{};
            s[0] = "Dolgozó " + std::to_string(i);
            s[dax::timedata::k_sheet_tax_column] = tax_number(i);
            for (int d = 1; d <= 31; ++d) {
                std::string& c =
                    s[static_cast<std::size_t>(dax::timedata::k_sheet_first_day + d - 1)];
                // The runs are tested before the multiples of three, so days 6, 9 and 21 stay in
                // their runs. That leaves five SZ days, three BE days, seven m days and sixteen
                // empty ones.
                c = d >= 6 && d <= 10 ? "SZ" : d >= 20 && d <= 22 ? "BE" : d % 3 == 0 ? "m" : "";
            }
            lines.push_back(s);
        }
        tx.commit();
    }
};

void BM_AttendanceSheet1000(benchmark::State& state) {
    // Made once, outside the measured loop, and kept for all iterations; a fresh one for each
    // would lose the repeated booking.
    Fixture fx;
    dax::timedata::ImportMonth m{"ABC", "201703", Date(2017, 3, 20), "%170315"};
    for (auto _ : state) {
        const auto r = dax::timedata::take_over_sheet(*fx.db, m, fx.lines);
        // Holds for the repeats too: employees already booked must be counted again.
        if (r.counted != k_employees) throw std::runtime_error("not every employee was booked");
    }
}
BENCHMARK(BM_AttendanceSheet1000)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
