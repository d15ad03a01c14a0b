// The declarations over a firm of a thousand employees with five months of settings, tax items
// and two dependants each: the personal-allowance run (the latest month's foreigner mark read
// for each), the family-allowance run with the dependants' slots, and the marking of the
// pension fund's members.
#include <benchmark/benchmark.h>

#include "bench_fixture.h"
#include "declarations/declaration_rows.h"
#include "declarations/dependant_slots.h"
#include "declarations/fund_members.h"

using namespace dax;
using namespace dax::declarations;
namespace store = dax::platform::store;

namespace {

struct Firm {
    bench::DataDir data{"WB.db"};
    std::vector<std::int64_t> recnos;
    Firm() {
        auto& db = *data.db;
        bench::add_firm(db, {{"nev", std::string("Próba Kft.")}, {"utca", std::string("Fő")}});
        store::Transaction tx(db);
        auto f = db.cursor("fotorzs");
        auto tkieg = db.cursor("tkieg");
        auto havi = db.cursor("havi");
        auto eltart = db.cursor("eltart");
        for (int i = 0; i < bench::k_employees; ++i) {
            bench::Row r = bench::employee(i);
            r["dnev1"] = std::to_string(i);
            r["nevind"] = "DOLGOZO" + std::to_string(i);
            f.append(r);
            recnos.push_back(f.recno());
            for (int m = 1; m <= 5; ++m) {
                tkieg.append({{"azon", bench::month_key(i, m)},
                              {"adolev", Decimal(i % 50 == 0 && m == 5 ? 3 : 1)}});
                havi.append({{"azon", bench::month_key(i, m)},
                             {"mpaz", std::string(i % 7 == 0 ? "0011" : "")}});
            }
            for (int d = 0; d < 2; ++d)
                eltart.append({{"azon", bench::azon(i)},
                               {"csnev", std::string("Gyermek")},
                               {"szh", std::string("Pécs")},
                               {"szido", Date(2010, 5, 1)}});
        }
        tx.commit();
    }
};

const RunProgress k_quiet = [](const std::string&, long, long) {};

void BM_PersonalAllowanceRun(benchmark::State& state) {
    Firm firm;
    auto& db = *firm.data.db;
    for (auto _ : state) {
        db.create_work_table(declaration_table("WBRNY", Layout::Base));
        benchmark::DoNotOptimize(write_declarations(db, "WBRNY", "AAA", firm.recnos, Layout::Base,
                                                    Selection::NotForeignTaxed, k_quiet));
    }
}
BENCHMARK(BM_PersonalAllowanceRun)->Unit(benchmark::kMillisecond);

void BM_FamilyAllowanceRun(benchmark::State& state) {
    Firm firm;
    auto& db = *firm.data.db;
    for (auto _ : state) {
        db.create_work_table(declaration_table("WBCNY", Layout::FamilyAllowance));
        db.create_work_table(overflow_table("WBCAP"));
        benchmark::DoNotOptimize(
            write_family_allowance(db, "WBCNY", "WBCAP", "AAA", firm.recnos, k_quiet));
    }
}
BENCHMARK(BM_FamilyAllowanceRun)->Unit(benchmark::kMillisecond);

void BM_FundMembersMarked(benchmark::State& state) {
    Firm firm;
    auto& db = *firm.data.db;
    for (auto _ : state) {
        // Every other opening finds the marks in place: clear them to measure the writes too.
        db.exec("UPDATE fotorzs SET szemelyia = ''");
        benchmark::DoNotOptimize(mark_fund_members(db, "AAA"));
    }
}
BENCHMARK(BM_FundMembersMarked)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
