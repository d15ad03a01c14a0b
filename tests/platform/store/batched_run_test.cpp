// Runs over many rows: commits in batches with each unit whole or not at all, prepared writes of
// a fixed list of fields, and reads by field position.
#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>

#include "core/text.h"
#include "platform/store/batched_run.h"
#include "platform/store/field_writer.h"
#include "store_fixture.h"

namespace dax::platform::store {
namespace {

using testing::add;
using testing::StoreDir;

// The person numbers that a second workstation sees stored.
std::vector<std::string> stored(Database& db) {
    std::vector<std::string> out;
    Cursor c = db.cursor("fotorzs");
    for (c.go_top(); !c.eof(); c.skip())
        out.push_back(core::text::trim_right(c.str("azon")));
    return out;
}

// One unit: its own savepoint; `stop` rolls it back.
void unit(Database& db, Cursor& c, const std::string& azon, bool stop = false) {
    Transaction tx(db);
    add(c, {{"azon", azon}});
    c.replace("ber", Decimal(1));
    if (stop) return;
    tx.commit();
}

TEST(BatchedRun, UnitsAreStoredWhenTheirBatchCommitsAndAStoppedOneLeavesNothing) {
    StoreDir dir;
    auto db = dir.open();
    auto other = dir.open();
    Cursor c = db->cursor("fotorzs");
    std::vector<int> commits;
    {
        // A period longer than the test: only finish() commits.
        BatchedRun run(*db, std::chrono::hours(1));
        run.on_commit = [&](int n) { commits.push_back(n); };
        run.unit([&] { unit(*db, c, "A1"); });
        run.unit([&] { unit(*db, c, "A2", true); });
        run.unit([&] { unit(*db, c, "A3"); });
        EXPECT_TRUE(commits.empty());
        run.finish();
    }
    EXPECT_EQ(commits, std::vector<int>{3});
    EXPECT_EQ(stored(*other), (std::vector<std::string>{"A1", "A3"}));
    EXPECT_FALSE(db->in_transaction());

    // A period of nothing: each unit is committed as it ends, and another workstation sees it.
    BatchedRun run(*db, std::chrono::milliseconds(0));
    run.unit([&] { unit(*db, c, "B1"); });
    EXPECT_EQ(stored(*other), (std::vector<std::string>{"A1", "A3", "B1"}));
    run.finish();
}

TEST(BatchedRun, AFailingUnitKeepsTheUnitsBeforeItAndAnUnfinishedRunKeepsNothing) {
    StoreDir dir;
    auto db = dir.open();
    Cursor c = db->cursor("fotorzs");
    {
        BatchedRun run(*db, std::chrono::hours(1));
        run.unit([&] { unit(*db, c, "A1"); });
        EXPECT_THROW(run.unit([&] {
            Transaction tx(*db);
            add(c, {{"azon", "A2"}});
            throw std::runtime_error("stop");
        }),
                     std::runtime_error);
    }
    EXPECT_EQ(stored(*db), std::vector<std::string>{"A1"});
    // A run left by the exception of a unit outside unit() keeps the units before it too.
    EXPECT_THROW(
        {
            BatchedRun run(*db, std::chrono::hours(1));
            unit(*db, c, "B1");
            run.unit_done();
            Transaction tx(*db);
            add(c, {{"azon", "B2"}});
            throw std::runtime_error("stop");
        },
        std::runtime_error);
    EXPECT_EQ(stored(*db), (std::vector<std::string>{"A1", "B1"}));
    {
        BatchedRun run(*db, std::chrono::hours(1));
        run.unit([&] { unit(*db, c, "C1"); });
    } // never finished: never reported, never stored
    EXPECT_EQ(stored(*db), (std::vector<std::string>{"A1", "B1"}));
}

TEST(BatchedRun, AFlushGivesTheWriteLockUpUntilTheNextUnit) {
    StoreDir dir;
    auto db = dir.open();
    auto other = dir.open(false, 100);
    Cursor c = db->cursor("fotorzs");
    std::vector<int> commits;
    BatchedRun run(*db, std::chrono::hours(1));
    run.on_commit = [&](int n) { commits.push_back(n); };
    run.unit([&] { unit(*db, c, "A1"); });
    EXPECT_THROW(other->begin(), BusyError);
    run.flush();
    EXPECT_EQ(commits, std::vector<int>{1});
    EXPECT_NO_THROW(other->begin());
    other->rollback();
    run.unit([&] { unit(*db, c, "A2"); });
    EXPECT_THROW(other->begin(), BusyError);
    run.finish();
    EXPECT_EQ(commits, (std::vector<int>{1, 1}));
    EXPECT_EQ(stored(*other), (std::vector<std::string>{"A1", "A2"}));
}

TEST(FieldWriter, WritesItsFieldsOfARowAndNamesWhatDoesNotFit) {
    StoreDir dir;
    auto db = dir.open();
    Cursor c = db->cursor("fotorzs");
    add(c, {{"azon", "A1"}});
    add(c, {{"azon", "A2"}});
    FieldWriter w(*db, "fotorzs", {"NEV", "ber"});
    w.write(2, {std::string("Kovács"), Decimal(1234)});
    c.go(2);
    EXPECT_EQ(c.str("nev"), core::text::pad_right("Kovács", 30));
    EXPECT_EQ(c.num("ber"), Decimal(1234));
    c.go(1);
    EXPECT_EQ(c.num("ber"), Decimal(0));
    EXPECT_THROW(w.write(2, {std::string("x"), Decimal(12345678901)}), FieldError);
    EXPECT_THROW(w.write(2, {std::string("x")}), StoreError);
    EXPECT_THROW(FieldWriter(*db, "fotorzs", {"nincs"}), StoreError);
}

TEST(PositionalReads, ReadTheFieldsTheNamesRead) {
    StoreDir dir;
    auto db = dir.open();
    Cursor w = db->cursor("szeles");
    w.append(testing::wide_row(1));
    w.append(testing::wide_row(2));
    // A new cursor stands on the first row in record order, also after an order is set.
    Cursor c = db->cursor("szeles");
    c.set_order("azon");
    const int n7 = c.position("n7"), c3 = c.position("C3");
    EXPECT_EQ(c.recno(), 1);
    EXPECT_EQ(c.num(n7), c.num("n7"));
    EXPECT_EQ(c.str(c3), c.str("c3"));
    EXPECT_EQ(c.values().size(), c.def().fields.size());
    EXPECT_EQ(std::get<Decimal>(c.values()[static_cast<std::size_t>(n7)]), Decimal(8));
    EXPECT_EQ(c.positions()->find("n7"), n7);
    EXPECT_EQ(c.positions()->find("nincs"), -1);
    EXPECT_THROW(c.position("nincs"), StoreError);
    EXPECT_THROW(c.num(c3), FieldError);
    c.skip();
    EXPECT_EQ(c.num(n7), Decimal(9));
}

} // namespace
} // namespace dax::platform::store
