// The budget-relations summary and the list of taxes and fund dues to transfer over a fixture
// year of 1 000 employees (12 000 pay records, each with its tax-item record and its month's
// settings), some of them voluntary and private pension fund members, with casual workers'
// periods and company taxes beside them.
#include <benchmark/benchmark.h>

#include <string>

#include "accounting/budget_relations.h"
#include "accounting/tax_transfer_list.h"
#include "bench_fixture.h"
#include "platform/store/cursor.h"
#include "platform/store/database.h"
#include "schema/delivered.h"

namespace store = dax::platform::store;
namespace accounting = dax::accounting;
using dax::Date;
using dax::Decimal;

namespace {

using dax::bench::azon;
using dax::bench::k_employees;
using dax::bench::month_key;

// One database for both reports, filled in a single transaction. Employees get their special cases
// through different remainders of i, so the cases overlap: employee 0 has all of them, while
// employee 1 has only the ordinary pay record.
struct Fixture : dax::bench::DataDir {
    Fixture() : DataDir("WBENCH.db") {
        dax::schema::load_delivered(*db, {"kkonst", "tvok"}, dax::schema::delivered_dir());
        store::Transaction tx(*db);
        dax::bench::add_firm(*db, {{"nev", std::string("Próba Kft.")}, {"szakkep", true}});
        store::Cursor f = db->cursor("fotorzs");
        store::Cursor b = db->cursor("ber");
        store::Cursor h = db->cursor("havi");
        store::Cursor t = db->cursor("tkieg");
        store::Cursor opd = db->cursor("opd");
        // The code 0101 here and 0011 in the next table are what the membership and month rows
        // below refer to. The spelling has to match on both sides.
        db->cursor("op").append({{"mpaz", std::string("0101")}, {"nev", std::string("Önkéntes")}});
        db->cursor("mp").append({{"mpaz", std::string("0011")},
                                 {"nev", std::string("Magán")},
                                 {"anemkod", std::string("274")}});
        for (int i = 0; i < k_employees; ++i) {
            dax::bench::Row e = dax::bench::employee(i);
            e["dnev1"] = std::to_string(i);
            // Ten characters for any employee: an 8, then the number padded to nine digits, as in
            // 8000000042 for employee 42.
            e["adosz"] = "8" + std::string(9 - std::to_string(i).size(), '0') + std::to_string(i);
            f.append(e);
            // Every tenth employee is a fund member from 2010, well before the reported year, with
            // no end date set. That makes 100 memberships.
            if (i % 10 == 0)
                opd.append(
                    {{"azon", azon(i)}, {"mpaz", std::string("0101")}, {"tol", Date(2010, 1, 1)}});
            for (int m = 1; m <= 12; ++m) {
                const Decimal pay(200000 + i * 100);
                // The remainders set the size of each group: 20 employees with code 53, 25 with an
                // ny6ft, 143 with an eg11alap, 50 with an ekhoalap and 40 with beskat A1. Each of
                // them keeps its case in all twelve months.
                b.append({{"azon", month_key(i, m)},
                          {"alkmin", std::string(i % 50 == 0 ? "53" : "20")},
                          {"bber", pay},
                          {"t_ny33al", pay},
                          {"ny33alap", pay},
                          {"jovado", Decimal(30000)},
                          {"tb3ft", Decimal(8000)},
                          {"ny2ft", Decimal(20000)},
                          {"ny6ft", Decimal(i % 40 == 0 ? 1000 : 0)},
                          {"eg11alap", Decimal(i % 7 == 0 ? 3000 : 0)},
                          {"ekhoalap", Decimal(i % 20 == 0 ? 100000 : 0)},
                          {"bkod0", Decimal(5)},
                          {"berft0", Decimal(1000)},
                          {"beskat", std::string(i % 25 == 0 ? "A1" : "")}});
                // The blank at the end belongs to this table's key. mpaz is filled for the same i
                // % 40 employees who have an ny6ft in the pay record, so the fund and its
                // contribution appear together.
                h.append({{"azon", month_key(i, m) + " "},
                          {"mpaz", std::string(i % 40 == 0 ? "0011" : "")},
                          {"jut25", Decimal(i % 4 == 0 ? 10000 : 0)},
                          {"jut95", Decimal(i % 6 == 0 ? 5000 : 0)}});
                t.append({{"azon", month_key(i, m)}, {"hetiido", Decimal(40)}});
            }
        }
        store::Cursor a = db->cursor("alkt");
        store::Cursor p = db->cursor("eber");
        for (int w = 0; w < 50; ++w) {
            // Starting at 1000 keeps the number at four digits, which makes every key 15
            // characters long, from 1000 for the first worker to 1049 for the last.
            const std::string k = "AAA" + std::string(8, 'C') + std::to_string(1000 + w);
            a.append({{"azon", k}, {"dnev", std::string("Alkalmi")}});
            // Each worker has twelve one-day periods, on the 5th of each month, 600 in all. Those
            // with an even w also carry a ktjegy of 1 000.
            for (int m = 1; m <= 12; ++m)
                p.append({{"azon", k},
                          {"tol", Date(2017, m, 5)},
                          {"ig", Date(2017, m, 5)},
                          {"jovado", Decimal(1500)},
                          {"ktjegy", Decimal(w % 2 == 0 ? 1000 : 0)}});
        }
        dax::bench::add_company_taxes(*db);
        tx.commit();
    }
};

// The first benchmark to run pays for building the data, before its loop begins; the second finds
// it ready.
Fixture& fixture() {
    static Fixture f;
    return f;
}

// The request covers the firm's whole year up to month 12, with analytics switched on, and the
// same request is used in all three iterations.
void BM_BudgetRelationsOverAYear(benchmark::State& state) {
    auto& f = fixture();
    accounting::BudgetRequest req;
    req.workstation = "BENCH";
    req.cazon = "AAA";
    req.year = "2017";
    req.end_month = 12;
    req.analytics = true;
    req.today = Date(2017, 12, 31);
    for (auto _ : state) {
        const auto lines = accounting::build_budget_relations(*f.db, req);
        // Every pay record has a jovado of 30 000, so a zero on this line means the records did
        // not reach the summary. The index needs a result of at least 16 lines.
        if (lines[15].fts.is_zero()) state.SkipWithError("no tax withheld");
    }
}
BENCHMARK(BM_BudgetRelationsOverAYear)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_TaxTransferListOverAYear(benchmark::State& state) {
    auto& f = fixture();
    accounting::TransferRequest req;
    req.workstation = "BENCH";
    req.cazon = "AAA";
    req.year = "2017";
    req.end_month = 12;
    req.today = Date(2017, 12, 31);
    // The list takes a date of its own besides today; here the two are equal, so today must be set
    // first.
    req.datum = req.today;
    for (auto _ : state) {
        const auto r = accounting::build_transfer_list(*f.db, req);
        // A list of fewer than 37 rows lacks the voluntary fund's row, which comes from the op and
        // opd records of the fixture. The limit has to follow any change in the fixed rows of the
        // list.
        if (r.rows < 37) state.SkipWithError("no voluntary fund row");
    }
}
BENCHMARK(BM_TaxTransferListOverAYear)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
