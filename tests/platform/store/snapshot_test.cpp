/*
 * Copies a small database with snapshot() and opens the result to see what went into it. Each test
 * starts from 50 committed employee rows and one rights row, so a count of 50 in a copy means that
 * uncommitted rows stayed out. The tests cover a copy refused during an open edit on the same
 * connection, a table emptied in the copy alone, and a write lock held through a second
 * connection.
 */
#include "platform/store/snapshot.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "platform/store/errors.h"
#include "store_fixture.h"

namespace dax::platform::store::testing {
namespace {

namespace fs = std::filesystem;

std::string file_text(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct SnapshotTest : ::testing::Test {
    StoreDir dir;
    dax::testing::TempDir out{"mentes"};
    std::unique_ptr<Database> db = dir.open();

    void SetUp() override {
        Transaction tx(*db);
        Cursor f = db->cursor("fotorzs");
        for (int i = 0; i < 50; ++i)
            add(f, {{"azon", "001" + std::to_string(100000000000 + i)}, {"nev", "Kiss Éva"}});
        Cursor j = db->cursor("jog");
        add(j, {{"usern", "TITKOSJELSZOHASH"}, {"ablak", "MENTES"}});
        tx.commit();
    }

    // Unlike StoreDir::open(), this does not call create_missing_tables(), so the counts are taken
    // from the copy as snapshot() left it.
    std::unique_ptr<Database> open_copy(const fs::path& p) {
        OpenOptions o;
        o.database = p;
        o.immutable = true;
        return Database::open(test_catalogue(), o);
    }
};

TEST_F(SnapshotTest, CopiesTheCommittedStateAndLeavesNoPartFile) {
    const fs::path target = out.path() / "dax.db";
    {
        // The inner block closes the stream, so the old text is on disk before the refused copy is
        // compared with it.
        std::ofstream old(target);
        old << "an older copy";
    }
    db->begin();
    Cursor f = db->cursor("fotorzs");
    add(f, {{"azon", "001999999999999"}});
    // Buffered changes are not the file's: no copy is made mid-edit, the older one stays.
    EXPECT_THROW(snapshot(*db, target), StoreError);
    db->rollback();
    EXPECT_EQ(file_text(target), "an older copy");

    snapshot(*db, target);
    EXPECT_FALSE(fs::exists(target.string() + ".part"));
    auto copy = open_copy(target);
    EXPECT_EQ(copy->count("fotorzs"), 50);
    EXPECT_EQ(copy->count("jog"), 1);
    EXPECT_EQ(copy->query("PRAGMA integrity_check")[0].text(0), "ok");
}

TEST_F(SnapshotTest, EmptiedTablesLeaveNoTraceInTheCopyOnly) {
    const fs::path target = out.path() / "sent.db";
    snapshot(*db, target, {{"jog"}});
    EXPECT_EQ(open_copy(target)->count("jog"), 0);
    EXPECT_EQ(open_copy(target)->count("fotorzs"), 50);
    // Vacuumed: the removed text is nowhere in the file, free pages included.
    EXPECT_EQ(file_text(target).find("TITKOSJELSZOHASH"), std::string::npos);
    EXPECT_EQ(db->count("jog"), 1);
}

TEST_F(SnapshotTest, AnotherWorkstationsOpenEditDoesNotStopOrTearTheCopy) {
    auto other = dir.open();
    other->begin();
    Cursor f = other->cursor("fotorzs");
    add(f, {{"azon", "001999999999999"}});
    // The lock is held from before the copy until the commit after it; a count of 50 and not 51
    // shows the added row left out.
    other->lock_for_write();
    const fs::path target = out.path() / "dax.db";
    snapshot(*db, target);
    EXPECT_EQ(open_copy(target)->count("fotorzs"), 50);
    other->commit();
}

} // namespace
} // namespace dax::platform::store::testing
