// The payslip table of 1 000 employees, each with a month of wage lines, pay items, deductions
// and absences, built in one transaction as the payslip form builds a range.
#include <benchmark/benchmark.h>

#include <string>

#include "bench_fixture.h"
#include "payslips/payslip_builder.h"
#include "platform/store/cursor.h"
#include "platform/store/database.h"
#include "schema/catalogue.h"
#include "schema/delivered.h"

namespace store = dax::platform::store;
using dax::Date;
using dax::Decimal;

namespace {

constexpr int k_employees = 1'000;

// Makes a key of 15 characters, the firm code 001 followed by the number padded to twelve digits.
// Counting starts at 1, so person(0) is 001000000000001 and person(999) is 001000000001000. The
// fixture and the benchmark both call it, which is how the payslips find their records.
std::string person(int i) {
    std::string n = std::to_string(i + 1);
    return "001" + std::string(12 - n.size(), '0') + n;
}

struct Fixture {
    dax::bench::DataDir data;
    // A second name for the handle inside data, so data must stay declared above it. Copying a
    // Fixture would leave the copy's db bound to the first object's handle.
    std::unique_ptr<store::Database>& db = data.db;

    Fixture() : data("WGEP1.db") {
        dax::schema::load_delivered(*db, {"tvok", "kkonst", "levkod", "berkod", "matrix"},
                                    dax::schema::delivered_dir());
        store::Transaction tx(*db);
        store::Cursor c = db->cursor("ceg");
        // Each append_blank() makes a new row the current one, and the replace() calls after it
        // fill that row. A replace placed before the append would go to the previous row.
        c.append_blank();
        c.replace("cazon", "001");
        c.replace("nev", "Próba Kft.");
        c.replace("bjszabi", true);
        c.replace("bjbetsz", true);
        store::Cursor f = db->cursor("fotorzs");
        store::Cursor b = db->cursor("ber");
        store::Cursor p = db->cursor("potlek");
        store::Cursor t = db->cursor("tavol");
        for (int i = 0; i < k_employees; ++i) {
            const std::string azon = person(i);
            f.append_blank();
            f.replace("azon", azon);
            f.replace("dnev", "Dolgozó");
            f.replace("dnev1", std::to_string(i));
            f.replace("belep", Date(2010, 1, 1));
            f.replace("alkmin", "20");
            // Payslips are requested for month 5 only; the four months before it are stored with
            // the same amounts.
            for (int m = 1; m <= 5; ++m) {
                // The literal already holds the leading zero of the month, so this works for
                // months 1 to 9 only. For the first employee in May the key is
                // 001000000000001201705.
                const std::string key = azon + "20170" + std::to_string(m);
                b.append_blank();
                b.replace("azon", key);
                b.replace("alkmin", "20");
                b.replace("lednap", Decimal(20));
                b.replace("ledora", Decimal(160));
                b.replace("szabnap", Decimal(1));
                b.replace("berido", Decimal(250000));
                b.replace("berszab", Decimal(12000));
                // The amounts agree with each other: 250 000 + 12 000 = 262 000, and taking off 26
                // 200, 39 300, 18 340 and the deduction of 10 000 leaves 168 160, the kifiz below.
                // Changing one of them means working out the others again.
                b.replace("bber", Decimal(262000));
                // Code 101 with 5 000 appears here as a number and again in the potlek row as
                // text, so the pay record and its item tell the same story.
                b.replace("bkod0", Decimal(101));
                b.replace("berft0", Decimal(5000));
                b.replace("ny8ft", Decimal(26200));
                b.replace("jovado", Decimal(39300));
                b.replace("tb3ft", Decimal(18340));
                b.replace("levkod0", Decimal(331));
                b.replace("levert0", Decimal(10000));
                b.replace("tbalap", Decimal(262000));
                b.replace("t_ny33al", Decimal(262000));
                b.replace("kifiz", Decimal(168160));
                p.append_blank();
                p.replace("azon", key);
                p.replace("kod", "101");
                p.replace("ft", Decimal(5000));
                t.append_blank();
                t.replace("azon", key);
                t.replace("kod", "03");
                // A single day, the 2nd of the month, which matches the szabnap of 1 in the pay
                // record.
                t.replace("tol", Date(2017, m, 2));
                t.replace("ig", Date(2017, m, 2));
                t.replace("nap", Decimal(1));
            }
        }
        tx.commit();
    }
};

// The fixture is local and is filled before the loop. The three iterations then reuse it, each
// creating the payslip table anew under the same name.
void BM_PayslipTable1000(benchmark::State& state) {
    Fixture fx;
    for (auto _ : state) {
        dax::payslips::create_payslip_table(*fx.db, "WGEP1BJ");
        // Opened after the table is created and committed inside the loop, so the measured time
        // includes the commit. One PayslipRun serves all 1 000 payslips, and being declared after
        // the transaction it is destroyed before it.
        store::Transaction tx(*fx.db);
        dax::payslips::PayslipRun run(*fx.db, "WGEP1BJ");
        for (int i = 0; i < k_employees; ++i)
            dax::payslips::bjegy(run, {person(i), "201705", Date(2017, 5, 31), "DNEV"});
        tx.commit();
    }
}
BENCHMARK(BM_PayslipTable1000)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
