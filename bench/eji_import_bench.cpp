// The EJI personal takeover of a 1 000-row sheet into a firm of 1 000 employees: half the rows
// find their employee by tax id and overwrite him, half create a new one with the next number.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "app/workstation.h"
#include "bench_fixture.h"
#include "platform/store/cursor.h"
#include "service/eji_import.h"

namespace store = dax::platform::store;
using dax::Date;
using dax::Decimal;

namespace {

struct Person {
    std::string adosz;
    Date szido;
};

// Valid tax ids, each with the birth date its digits 2 to 6 give.
std::vector<Person> people(int n) {
    std::vector<Person> out;
    for (int days = 40000; static_cast<int>(out.size()) < n; ++days)
        for (int tail = 0; tail < 1000 && static_cast<int>(out.size()) < n; tail += 7) {
            std::string id = "8" + std::to_string(days);
            const std::string t = std::to_string(tail);
            id += std::string(3 - t.size(), '0') + t;
            int sum = 0;
            for (int i = 0; i < 9; ++i)
                sum += (id[i] - '0') * (i + 1);
            if (sum % 11 == 10) continue;
            out.push_back({id + std::to_string(sum % 11), Date(1867, 1, 1).add_days(days)});
        }
    return out;
}

void add_codes(store::Database& db) {
    for (const auto& [table, kod] :
         std::vector<std::pair<const char*, const char*>>{{"oepo", "HU"},
                                                          {"apeho", "HUN"},
                                                          {"alkmin", "41"},
                                                          {"oepb", "1202"},
                                                          {"cskod", "1"},
                                                          {"fogjel", "E"},
                                                          {"berszkod", "11"}})
        db.cursor(table).append({{"kod", std::string(kod)}});
    db.cursor("fizhkod").append({{"cazon", std::string("AAA")}, {"kod", std::string("2")}});
    db.cursor("gyhely").append({{"cazon", std::string("AAA")}, {"kod", std::string("5420")}});
}

void fill(store::Database& db, const std::vector<Person>& ps) {
    store::Transaction tx(db);
    dax::bench::add_firm(db, {{"azonmx", Decimal(dax::bench::k_employees)}});
    add_codes(db);
    store::Cursor f = db.cursor("fotorzs");
    store::Cursor t = db.cursor("tstb");
    store::Cursor o = db.cursor("tfeor");
    for (int i = 0; i < dax::bench::k_employees; ++i) {
        dax::bench::Row r = dax::bench::employee(i);
        r["adosz"] = ps[i].adosz;
        f.append(r);
        t.append({{"azon", dax::bench::azon(i)}});
        o.append({{"azon", dax::bench::azon(i)},
                  {"datum", Date(2010, 1, 1)},
                  {"feorsz", std::string("4111")}});
    }
    dax::service::crea1(db, "B1");
    // Every other row names an employee of the firm; the others are new people.
    store::Cursor w = db.cursor(dax::app::work_table_name("B1", dax::service::k_eja));
    for (int i = 0; i < dax::bench::k_employees; ++i) {
        const Person& p = ps[i % 2 ? i : dax::bench::k_employees + i];
        const std::string n = std::to_string(i);
        w.append({{"spazon", "E" + n},
                  {"dnev", std::string("Kovács")},
                  {"dnev1", "Anna" + n},
                  {"lnev", std::string("Kovács")},
                  {"lnev1", "Anna" + n},
                  {"neme", std::string("nő")},
                  {"anev", std::string("Kiss")},
                  {"anev1", std::string("Éva")},
                  {"taj", std::string("123456788")},
                  {"adosz", p.adosz},
                  {"szhely", std::string("Pécs")},
                  {"szido", p.szido},
                  {"cskod", std::string("1")},
                  {"belep", Date(2017, 3, 1)},
                  {"besdat1", Date(2017, 3, 1)},
                  {"fjeldat1", Date(2017, 3, 1)},
                  {"avaros", std::string("Pécs")},
                  {"autca", std::string("Király")},
                  {"kozter", std::string("utca")},
                  {"hazsz", std::string("5")},
                  {"datum", Date(2017, 3, 1)},
                  {"feorsz", std::string("2117")}});
    }
    tx.commit();
}

void BM_EjiPersonalImport(benchmark::State& state) {
    const std::vector<Person> ps = people(2 * dax::bench::k_employees);
    for (auto _ : state) {
        state.PauseTiming();
        auto dir = std::make_unique<dax::bench::DataDir>("WB1.db");
        fill(*dir->db, ps);
        const dax::service::EjiRun run{"B1", "AAA", "201703", Date(2017, 3, 15), Date(2017, 3, 15)};
        state.ResumeTiming();
        const auto out = dax::service::import_personal(*dir->db, run);
        if (out.accepted != dax::bench::k_employees) state.SkipWithError("rows were rejected");
        state.PauseTiming();
        dir.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_EjiPersonalImport)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
