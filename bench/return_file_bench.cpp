// The monthly return's person files of a firm of a thousand employees: each person's header, a
// page table of four rows exported through the field-code map, the file written and listed.
#include <benchmark/benchmark.h>

#include "bench_fixture.h"
#include "platform/prompt/scripted_ui.h"
#include "returns/page_export.h"
#include "returns/return_lists.h"
#include "schema/field_code_maps.h"

using namespace dax;
using namespace dax::returns;
namespace store = dax::platform::store;

namespace {

// Times the chain from page rows to written files, with every person exporting the same four rows.
// Setup fills mksor first, because each pass builds its FieldCodeMap from that table. Within a
// pass each person gets a fresh ReturnLines: the header starts it, export_page works on it and
// hands fields to the callback for the check list, and write_listed_file takes the result. The two
// list tables are created once, before the loop, and serve all passes.
void BM_MonthlyReturnPersonFiles(benchmark::State& state) {
    bench::DataDir data("WB.db");
    auto& db = *data.db;
    schema::modimk(db);
    {
        auto map = db.cursor("mksor");
        const char* fields[] = {"ALAP", "JARUL", "SZJA", "NAP", "KEZD", "VEGE", "KOD", "TB"};
        // Codes run from "09_ALAP" with 30000 to "09_TB" with 30007. After the prefix, each is a
        // column name of WBP09 in capitals, so all eight columns have a map row.
        for (int i = 0; i < 8; ++i)
            map.append({{"kod", std::string("09_") + fields[i]},
                        {"sorsz", Decimal(30000 + i)},
                        {"megn", std::string("Mező ") + fields[i]}});
    }
    db.create_work_table(
        {"WBP09",
         {store::C("kod", 2), store::N("alap", 12), store::N("jarul", 12), store::N("szja", 12),
          store::N("nap", 3), store::D("kezd"), store::D("vege"), store::C("tb", 4)},
         {}});
    {
        auto page = db.cursor("WBP09");
        for (int r = 0; r < 4; ++r)
            page.append({{"kod", std::string("20")},
                         {"alap", Decimal(250000 + r)},
                         {"jarul", Decimal(46250)},
                         {"szja", Decimal(37500)},
                         {"nap", Decimal(31)},
                         {"kezd", Date(2017, 5, 1)},
                         {"vege", Date(2017, 5, 31)},
                         {"tb", std::string("1101")}});
    }
    db.create_work_table(file_list_table("WBTXT"));
    db.create_work_table(check_list_table("WBL08"));
    const auto folder = bench::temp_dir("daxabevx");
    platform::prompt::ScriptedUi ui;
    const ReturnFirm firm{"12345676242", "", "Próba Kft."};
    const CheckListContext ctx{"AAA", "201705", "Próba Kft."};
    PageRule rule;
    rule.prefix = "09_";
    rule.page = "09";
    rule.index = RowIndex::Running;
    for (auto _ : state) {
        // Built inside the loop, so its cost is measured, but only once per pass and not per
        // person.
        const FieldCodeMap map(db, "mksor");
        auto page = db.cursor("WBP09");
        auto files = db.cursor("WBTXT");
        auto check = db.cursor("WBL08");
        // One transaction spans all persons, so a pass pays for a single commit.
        store::Transaction tx(db);
        for (int i = 0; i < bench::k_employees; ++i) {
            // The birth date is the same for everybody, so only the index tells the names apart.
            const std::string name =
                person_file_name("DOLGOZO" + std::to_string(i), Date(1980, 1, 1));
            // Adding i to 10000000 keeps the number at ten digits: i = 7 gives "8110000007".
            const CheckListPerson person{name, "81" + std::to_string(10000000 + i), "Dolgozó"};
            ReturnLines lines = monthly_return_header(name, firm);
            export_page(page, rule, map, lines, [&](const FieldCode& c, const std::string& shown) {
                lstapp1(check, ctx, person, c, shown);
            });
            write_listed_file(lines, folder, name, "Dolgozó", files, ui);
        }
        tx.commit();
    }
    std::filesystem::remove_all(folder);
    // Makes the reported rate persons per second, not passes.
    state.SetItemsProcessed(state.iterations() * bench::k_employees);
}
BENCHMARK(BM_MonthlyReturnPersonFiles)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
