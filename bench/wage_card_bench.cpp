// The yearly wage card over a firm of a thousand employees with twelve pay records each, ten pay
// items in every record with their pay-item rows and the month's tax items, under the delivered
// code tables and pay-item parameters: the records read once per employee, the cards written in
// one transaction.
#include <benchmark/benchmark.h>

#include "bench_fixture.h"
#include "cards/wage_card.h"
#include "schema/delivered.h"

using namespace dax;
namespace store = dax::platform::store;

namespace {

// All the filling above the state loop is untimed setup. The loop measures opening the run and
// writing the cards, with the store left as the earlier passes made it.
void BM_WageCards(benchmark::State& state) {
    bench::DataDir data("WB.db");
    auto& db = *data.db;
    bench::add_firm(db);
    schema::load_delivered(db, {"berkod", "levkod", "tvok", "matrix"}, schema::delivered_dir());
    db.cursor("kkonst").append({{"k19", "0.22"_d}, {"k20", Decimal(13)}});
    // The inner loop indexes this list with n from 0 to 9, so it needs at least ten codes; a
    // shorter list would be read past its end.
    const int items[] = {1, 2, 7, 8, 12, 21, 22, 30, 40, 252};
    std::vector<std::int64_t> recnos;
    {
        // One transaction holds all the inserts, and the block closes it and its cursors before
        // timing starts.
        store::Transaction tx(db);
        auto f = db.cursor("fotorzs");
        auto ber = db.cursor("ber");
        auto potlek = db.cursor("potlek");
        auto havi = db.cursor("havi");
        for (int i = 0; i < bench::k_employees; ++i) {
            bench::Row e = bench::employee(i);
            e["nevind"] = "DOLGOZO" + std::to_string(100000 + i);
            f.append(e);
            // The record number is read while the cursor still stands on the row just appended;
            // this list later tells the card builder whom to print.
            recnos.push_back(f.recno());
            for (int m = 1; m <= 12; ++m) {
                // The same key goes into ber, potlek and havi, which ties the three tables
                // together for one employee and month.
                const std::string key = bench::month_key(i, m);
                bench::Row r = {{"azon", key},
                                {"besber1", Decimal(250000 + i)},
                                {"lednap", Decimal(20)},
                                {"ledora", Decimal(160)},
                                {"szabnap", Decimal(2)},
                                {"berido", Decimal(230000)},
                                {"berszab", Decimal(20000)},
                                {"bber", Decimal(300000)},
                                {"jovado", Decimal(45000)},
                                {"ny8ft", Decimal(30000)},
                                {"tb3ft", Decimal(12000)},
                                {"tb2ft", Decimal(9000)},
                                {"t_ny33al", Decimal(300000)},
                                {"levkod0", Decimal(111)},
                                {"levert0", Decimal(1000)},
                                {"kifiz", Decimal(203000)}};
                // Slot and pay-item row are filled in step: n = 3 gives bkod3 = 8 and berft3 =
                // 4000, and a potlek row with ft and ora both 4.
                for (int n = 0; n < 10; ++n) {
                    r["bkod" + std::to_string(n)] = Decimal(items[n]);
                    r["berft" + std::to_string(n)] = Decimal(1000 * (n + 1));
                    potlek.append({{"azon", key},
                                   {"kod", timedata::pay_item_code(items[n])},
                                   {"ft", Decimal(n + 1)},
                                   {"ora", Decimal(n + 1)}});
                }
                ber.append(r);
                havi.append(
                    {{"azon", key}, {"torthavi", std::string(" ")}, {"cskedv", Decimal(10000)}});
            }
        }
        tx.commit();
    }
    // The run is opened anew in each pass, so its cost is part of the measured time.
    for (auto _ : state) {
        cards::WageCardRun run = cards::wage_card_run(db, "AAA", 2017, 12, Date(2017, 12, 15));
        run.absence_detail = true;
        cards::build_wage_cards(db, run, "WBKA", recnos);
    }
}
// The pass count is fixed at one, so the library doesn't repeat this long run to steady the
// figure.
BENCHMARK(BM_WageCards)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
