// The posting work table of a fixture firm of 1 000 employees with pay records in every month of
// the year: one month, and all twelve months in one run; and the posting by work number of one
// month, with the add-on's tables read from the data directory.
#include <benchmark/benchmark.h>

#include <string>

#include "accounting/posting_builder.h"
#include "bench_fixture.h"
#include "platform/store/cursor.h"
#include "platform/store/database.h"
#include "platform/store/dbf/dbf.h"
#include "schema/delivered.h"

namespace store = dax::platform::store;
using dax::Date;
using dax::Decimal;

namespace {

using dax::bench::azon;
using dax::bench::k_employees;
using dax::bench::month;
using dax::bench::month_key;

// A year of the firm: twelve pay records for each employee over twenty cost places.
struct Fixture : dax::bench::DataDir {
    // Fills the firm in one transaction after the delivered tables are in. The blank rule firm,
    // the pay-item codes and the amounts set here are relied on again by the benchmarks and by
    // write_work_numbers.
    Fixture() : DataDir("WGEP1.db") {
        dax::schema::load_delivered(*db, {"tvok", "kkonst", "matrix", "berkod"},
                                    dax::schema::delivered_dir());
        store::Transaction tx(*db);
        dax::bench::add_firm(*db, {{"nev", std::string("Próba Kft.")}, {"szakkep", true}});
        // Rules that split the wages and the employer's charges by cost centre.
        store::Cursor r = db->cursor("flds");
        for (const char* line : {"010", "015", "018", "115", "199", "230", "300"})
            r.append({{"cazon", std::string("   ")},
                      {"sorsz", std::string(line)},
                      {"tfk", std::string("5411")},
                      {"kfk", std::string("4711")},
                      {"khbont", std::string(line) == "010" || std::string(line) == "230"}});
        // Twenty places are created to go with the i % 20 in the pay records, which spreads the
        // staff over K0 to K19 with 50 employees on each.
        dax::bench::add_cost_places(*db, 20);
        store::Cursor f = db->cursor("fotorzs");
        store::Cursor b = db->cursor("ber");
        store::Cursor h = db->cursor("havi");
        store::Cursor t = db->cursor("tkieg");
        for (int i = 0; i < k_employees; ++i) {
            dax::bench::Row e = dax::bench::employee(i);
            e["alkmin"] = std::string("20");
            f.append(e);
            for (int m = 1; m <= 12; ++m) {
                const std::string key = month_key(i, m);
                // berido rises by 1 for each employee while the other amounts are fixed. For the
                // first one, 300 000 + 20 000 + 5 000 gives the 325 000 used as the base. Only
                // ekhoalap varies by group, with 50 000 for every seventh employee.
                b.append({{"azon", key},
                          {"alkmin", std::string("20")},
                          {"khely", "K" + std::to_string(i % 20)},
                          {"berido", Decimal(300000 + i)},
                          {"bkod0", Decimal(12)},
                          {"berft0", Decimal(20000)},
                          {"bkod1", Decimal(45)},
                          {"berft1", Decimal(5000)},
                          {"levkod0", Decimal(521)},
                          {"levert0", Decimal(3000)},
                          {"levkod1", Decimal(991)},
                          {"levert1", Decimal(200000)},
                          {"ny8ft", Decimal(30000)},
                          {"tb3ft", Decimal(12000)},
                          {"tb2ft", Decimal(9000)},
                          {"munjar", Decimal(4500)},
                          {"jovado", Decimal(45000)},
                          {"kifiz", Decimal(199500)},
                          {"t_ny33al", Decimal(325000)},
                          {"ny33alap", Decimal(325000)},
                          {"ekhoalap", Decimal(i % 7 == 0 ? 50000 : 0)}});
                h.append({{"azon", key}, {"torthavi", std::string(" ")}});
                t.append({{"azon", key}, {"datum", month(m)}});
            }
        }
        tx.commit();
    }
};

// All three benchmarks share this one firm. Each asks for it before its loop, so the 12 000 pay
// records are created outside the measured time.
Fixture& fixture() {
    static Fixture f;
    return f;
}

// Common body of the two fld2 benchmarks, which differ only in the last month. The range starts in
// January, so months is also the number of months covered, and it must lie between 1 and 12 to
// stay within the fixture's year.
void run(benchmark::State& state, int months) {
    Fixture& f = fixture();
    dax::accounting::PostingRun r;
    r.workstation = "GEP1";
    r.cazon = "AAA";
    r.mxtol = month(1);
    r.mxig = month(months);
    r.rule_firm = "   ";
    r.today = Date(2017, 12, 15);
    long rows = 0;
    for (auto _ : state)
        rows = dax::accounting::build_postings(*f.db, r).rows;
    // The row count of the last iteration is published with the time, so a change in the amount of
    // work can be told from a change in speed.
    state.counters["rows"] = static_cast<double>(rows);
}

// Two rows of the add-on per pay-item slot and one time-wage row per record, for January.
void write_work_numbers(const std::filesystem::path& dir) {
    // Four item rows and one wage row for each employee make 4 000 and 1 000 rows. Both lists are
    // gathered in memory first, because each table is written in a single call.
    std::vector<std::vector<store::Value>> items, wages;
    for (int i = 0; i < k_employees; ++i) {
        const std::string key = month_key(i, 1);
        // The codes are padded on the left to three characters and correspond to the numeric 12
        // and 45 in the pay record's slots. Two rows of 2 500 cover the whole 5 000 of code 45,
        // but only 5 000 of the 20 000 of code 12.
        for (const char* kod : {" 12", " 45"})
            for (const char* msz : {"M0000001", "M0000002"})
                items.push_back({key + msz, std::string(kod), Decimal(2500)});
        // The amount repeats the record's berido, so the whole time wage of the month goes to one
        // work number.
        wages.push_back({key + "M0000003", Decimal(300000 + i)});
    }
    // The values in each row must follow the order of the columns given here. The key column of 29
    // characters holds the month key followed by the eight characters of the work number.
    store::dbf::write(dir / "msztet.dbf",
                      {store::C("azon", 29), store::C("kod", 3), store::N("a_ft", 12)}, items);
    store::dbf::write(dir / "mszfej.dbf", {store::C("azon", 29), store::N("a_ft", 12)}, wages);
}

void BM_fld3_one_month(benchmark::State& state) {
    Fixture& f = fixture();
    // The files are written before the loop, so only reading them is measured. They hold January
    // alone, the one month this benchmark asks for.
    write_work_numbers(f.dir);
    dax::accounting::PostingRun r;
    r.workstation = "GEP1";
    r.cazon = "AAA";
    r.mxtol = r.mxig = month(1);
    r.rule_firm = "   ";
    r.today = Date(2017, 12, 15);
    long rows = 0;
    for (auto _ : state) {
        // Read again in every iteration, so the time includes loading both tables. The result is
        // dereferenced below, which depends on the files having been written above.
        const auto numbers = dax::accounting::read_work_numbers(f.dir);
        rows = dax::accounting::build_work_number_postings(*f.db, r, *numbers).rows;
    }
    state.counters["rows"] = static_cast<double>(rows);
}

void BM_fld2_one_month(benchmark::State& state) {
    run(state, 1);
}
void BM_fld2_twelve_months(benchmark::State& state) {
    run(state, 12);
}

} // namespace

BENCHMARK(BM_fld2_one_month)->Unit(benchmark::kMillisecond);
// A whole year is much heavier than one month, so its count is fixed at three, while the library
// picks the count for the other two.
BENCHMARK(BM_fld2_twelve_months)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_fld3_one_month)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
