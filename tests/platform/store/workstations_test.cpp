// Several workstations on one data directory: each one a process of its own.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "core/text.h"
#include "platform/store/cursor.h"
#include "platform/store/database.h"
#include "store_fixture.h"
#include "support/second_workstation.h"

namespace dax::platform::store {
namespace {

using dax::testing::signal_test;
using dax::testing::Workstation;
using dax::testing::workstation_arg;
using testing::StoreDir;
using testing::test_catalogue;

std::unique_ptr<Database> open_from_args(bool exclusive, int timeout_ms) {
    OpenOptions o;
    o.database = workstation_arg("DB");
    o.exclusive = exclusive;
    o.busy_timeout_ms = timeout_ms;
    return Database::open(test_catalogue(), o);
}

// The second workstation's tasks.
[[maybe_unused]] const int tasks = dax::testing::run_if_workstation({
    // "begin; go(1); replace ft with ft + 1; commit", N times.
    {"count",
     [] {
         auto db = open_from_args(false, 10'000);
         auto c = db->cursor("havi");
         const int n = std::stoi(workstation_arg("N"));
         for (int i = 0; i < n; ++i) {
             Transaction tx(*db);
             c.go(1);
             const Decimal read = c.num("ft");
             // A moment between the read and the write, as any work between them takes.
             std::this_thread::sleep_for(std::chrono::microseconds(200));
             c.replace("ft", read + Decimal(1));
             tx.commit();
         }
         return 0;
     }},
    // As "count", but the cursor reaches the row before begin(): "parked" stands on it,
    // "ahead" has it in the batch read ahead from the row before it.
    {"count_prepositioned",
     [] {
         auto db = open_from_args(false, 10'000);
         auto c = db->cursor("havi");
         const bool ahead = workstation_arg("MODE") == "ahead";
         const int n = std::stoi(workstation_arg("N"));
         for (int i = 0; i < n; ++i) {
             c.go(ahead ? 1 : 3);
             if (ahead) c.skip();
             // Another workstation's commit falls between the cursor's read and the edit.
             std::this_thread::sleep_for(std::chrono::microseconds(300));
             Transaction tx(*db);
             if (ahead) c.skip();
             const Decimal read = c.num("ft");
             std::this_thread::sleep_for(std::chrono::microseconds(200));
             c.replace("ft", read + Decimal(1));
             tx.commit();
         }
         return 0;
     }},
    // 0 when an exclusive opening is refused as another workstation's, 1 when it opened.
    {"exclusive",
     [] {
         try {
             open_from_args(true, 100);
             return 1;
         } catch (const BusyError& e) {
             return std::string(e.what()).find("másik munkahely") != std::string::npos ? 0 : 2;
         }
     }},
    // Reads a row with a retry time of 50 ms: 0 when served, 3 when the data was held.
    {"read",
     [] {
         try {
             auto db = open_from_args(false, 50);
             auto c = db->cursor("fotorzs");
             return text::trim_right(c.str("azon")) == "E1" ? 0 : 4;
         } catch (const BusyError&) {
             return 3;
         }
     }},
    // Edits of two tables, one transaction after the other, until killed.
    {"edits",
     [] {
         auto db = open_from_args(false, 10'000);
         auto emp = db->cursor("fotorzs");
         auto month = db->cursor("havi");
         for (int i = 1; i < 1'000'000; ++i) {
             Transaction tx(*db);
             emp.append({{"azon", std::to_string(i)}});
             month.append({{"azon", std::to_string(i)}, {"ft", Decimal(i)}});
             for (int k = 0; k < 50; ++k)
                 month.replace("ft", Decimal(i + k));
             tx.commit();
             if (i == 1) signal_test('r');
         }
         return 0;
     }},
    {"pack",
     [] {
         auto db = open_from_args(true, 10'000);
         signal_test('r');
         db->pack("havi");
         return 0;
     }},
    // Holds an ordinary environment until it is ended.
    {"hold",
     [] {
         auto db = open_from_args(false, 10'000);
         signal_test('h');
         for (;;)
             std::this_thread::sleep_for(std::chrono::seconds(1));
         return 0;
     }},
    {"restructure",
     [] {
         auto db = open_from_args(true, 10'000);
         TableDef def = db->def("havi");
         def.fields.push_back(C("megj", 30));
         signal_test('r');
         db->restructure("havi", def);
         return 0;
     }},
});

std::map<std::string, std::string> args_of(const StoreDir& dir,
                                           std::map<std::string, std::string> more = {}) {
    more["DB"] = (dir.dir.path() / "dax.db").string();
    return more;
}

std::string integrity(Database& db) {
    return db.query("PRAGMA integrity_check")[0].text(0);
}

TEST(Workstations, FourCountingAtOnceLoseNoUpdate) {
    StoreDir dir;
    {
        auto db = dir.open();
        auto c = db->cursor("havi");
        c.append({{"azon", "szamlalo"}});
    }
    std::vector<std::unique_ptr<Workstation>> ws;
    for (int i = 0; i < 4; ++i)
        ws.push_back(std::make_unique<Workstation>("count", args_of(dir, {{"N", "30"}})));
    for (auto& w : ws)
        EXPECT_EQ(w->finish(), 0);
    auto db = dir.open();
    EXPECT_EQ(db->cursor("havi").num("ft"), Decimal(120));
}

// What a cursor read before begin() is read again inside the edit, under the lock.
TEST(Workstations, CountingThroughCursorsPlacedBeforeTheEditLosesNoUpdate) {
    struct Case {
        const char* mode;
        int workstations, each;
    };
    for (const Case& k : {Case{"parked", 4, 50}, Case{"ahead", 8, 25}}) {
        StoreDir dir;
        {
            auto db = dir.open();
            auto c = db->cursor("havi");
            for (const char* azon : {"a", "b", "szamlalo"})
                c.append({{"azon", azon}});
        }
        std::vector<std::unique_ptr<Workstation>> ws;
        for (int i = 0; i < k.workstations; ++i)
            ws.push_back(std::make_unique<Workstation>(
                "count_prepositioned",
                args_of(dir, {{"N", std::to_string(k.each)}, {"MODE", k.mode}})));
        for (auto& w : ws)
            EXPECT_EQ(w->finish(), 0) << k.mode;
        auto db = dir.open();
        auto c = db->cursor("havi");
        c.go(3);
        EXPECT_EQ(c.num("ft"), Decimal(k.workstations * k.each)) << k.mode << " " << k.workstations;
    }
}

TEST(Workstations, AnExclusiveOpeningIsRefusedWhileAnotherEnvironmentLives) {
    StoreDir dir;
    auto db = dir.open();
    auto c = db->cursor("havi");
    for (int i = 1; i <= 4; ++i)
        c.append({{"azon", "R" + std::to_string(i)}});
    c.go(2);
    c.del();
    c.go(3); // idle on record 3: no statement runs, no SQLite lock is held

    // Another workstation's exclusive opening (to pack) is refused, and so is one of this
    // process: every other environment counts. The refusal names another workstation only when
    // one holds the data.
    EXPECT_EQ(Workstation("exclusive", args_of(dir)).finish(), 0);
    const std::string file = (dir.dir.path() / "dax.db").string();
    auto refusal = [&]() -> std::string {
        try {
            dir.open(true, 100);
            ADD_FAILURE() << "opened exclusively beside a living environment";
        } catch (const HeldByThisProgram& e) {
            return std::string("this program: ") + e.what();
        } catch (const BusyError& e) {
            return e.what();
        }
        return {};
    };
    EXPECT_EQ(refusal(), "this program: A(z) " + file +
                             " adatbázist a program egy másik ablaka használja: zárja be, és "
                             "próbálja újra.");
    {
        Workstation other("hold", args_of(dir));
        ASSERT_EQ(other.wait_signal(), 'h');
        EXPECT_EQ(refusal(),
                  "A(z) " + file +
                      " adatbázist egy másik munkahely használja, próbálja újra később.");
    }
    c.replace("azon", "HARMADIK"); // lands in record 3: nothing moved
    EXPECT_EQ(db->query("SELECT azon FROM havi WHERE _recno=3")[0].text(0).substr(0, 8),
              "HARMADIK");
    EXPECT_THROW(db->pack("havi"), StoreError); // an ordinary environment never packs

    db.reset();
    {
        auto alone = dir.open(true, 100);
        // While it lives, an ordinary opening waits and then is refused.
        EXPECT_THROW(dir.open(false, 100), BusyError);
        alone->pack("havi");
    }
    auto again = dir.open();
    EXPECT_EQ(again->query("SELECT azon FROM havi WHERE _recno=2")[0].text(0).substr(0, 8),
              "HARMADIK");
}

TEST(Workstations, AReaderIsServedWhileALongEditFills) {
    StoreDir dir;
    auto db = dir.open();
    db->cursor("fotorzs").append({{"azon", "E1"}});
    auto c = db->cursor("szeles");
    Transaction tx(*db);
    // 3 000 rows of 150 fields: far past SQLite's default page cache.
    for (int i = 0; i < 3000; ++i)
        c.append(testing::wide_row(i));
    c.go_top(); // every row written into the edit
    EXPECT_EQ(Workstation("read", args_of(dir)).finish(), 0);
    tx.commit();
    EXPECT_EQ(c.reccount(), 3000);
}

// After a kill -9 in the middle of a step, the file opens, passes the integrity check, and every
// table holds wholly what it held before the step or wholly what it held after.
TEST(Workstations, AKilledWriterLeavesEveryTableWhollyBeforeOrAfter) {
    StoreDir dir;
    dir.open();
    {
        Workstation w("edits", args_of(dir));
        ASSERT_EQ(w.wait_signal(), 'r');
        std::this_thread::sleep_for(std::chrono::milliseconds(40));
        w.kill9();
    }
    auto db = dir.open();
    EXPECT_EQ(integrity(*db), "ok");
    const auto emp = db->query("SELECT count(*), max(CAST(azon AS INTEGER)) FROM fotorzs")[0];
    const auto month = db->query("SELECT count(*), max(CAST(azon AS INTEGER)), "
                                 "sum(ft = CAST(azon AS INTEGER) + 49) FROM havi")[0];
    EXPECT_GE(emp.integer(0), 1);
    EXPECT_EQ(emp.integer(0), month.integer(0));
    EXPECT_EQ(emp.integer(1), month.integer(1));
    EXPECT_EQ(month.integer(2), month.integer(0)); // each month row with its last replace
}

TEST(Workstations, AKilledPackOrRestructureLeavesTheTableWhollyBeforeOrAfter) {
    for (const char* step : {"pack", "restructure"}) {
        SCOPED_TRACE(step);
        StoreDir dir;
        constexpr int rows = 20'000;
        {
            auto db = dir.open();
            Transaction tx(*db);
            for (int i = 1; i <= rows; ++i)
                db->exec("INSERT INTO havi (azon, ft, _del) VALUES (?1, ?2, ?3)",
                         {"R" + std::to_string(i), std::int64_t{i}, std::int64_t{i % 2 == 0}});
            tx.commit();
        }
        {
            Workstation w(step, args_of(dir));
            ASSERT_EQ(w.wait_signal(), 'r');
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            w.kill9();
        }
        auto db = dir.open();
        EXPECT_EQ(integrity(*db), "ok");
        const std::int64_t count = db->query("SELECT count(*) FROM havi")[0].integer(0);
        // Record numbers and values still belong together, in the before or the after numbering.
        const std::int64_t apart = db->query("SELECT count(*) FROM havi WHERE ft <> "
                                             "CAST(substr(azon, 2) AS INTEGER)")[0]
                                       .integer(0);
        EXPECT_EQ(apart, 0);
        if (std::string(step) == "pack") {
            EXPECT_TRUE(count == rows || count == rows / 2) << count;
            const std::int64_t renumbered =
                db->query("SELECT count(*) FROM havi WHERE ft = 2 * _recno - 1")[0].integer(0);
            const std::int64_t kept =
                db->query("SELECT count(*) FROM havi WHERE ft = _recno")[0].integer(0);
            EXPECT_TRUE(count == rows ? kept == rows : renumbered == rows / 2);
        } else {
            EXPECT_EQ(count, rows);
            const bool widened = db->def("havi").field("megj") != nullptr;
            EXPECT_EQ(db->has_table("havi__new"), false) << widened;
        }
    }
}

} // namespace
} // namespace dax::platform::store
