/*
 * Drives the store's environment object through edits, locking between connections, table upkeep,
 * work tables, opening failures and plain SQL. A StoreDir gives each test its own directory, and a
 * second `open` on it plays another workstation, so a result is often written through one
 * environment and checked through the other. Cursors opened before a rollback, a pack or a layout
 * change are kept in use afterwards, because they must follow the change by themselves. Raw SQL
 * results are in stored form, where a number is an integer scaled by its field's decimals. In the
 * locking tests the order of begin, read, commit and renew is itself what is being checked.
 */
#include "platform/store/database.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <future>
#include <optional>
#include <sqlite3.h>
#include <thread>
#include <unistd.h>

#include "core/text.h"
#include "platform/store/cursor.h"
#include "store_fixture.h"

namespace dax::platform::store {
namespace {

using testing::add;
using testing::StoreDir;
using testing::test_catalogue;

// Turns the outcome into text, so one comparison checks both that an error came and what it says.
// A call that succeeds gives "(no error)", which matches none of the expected messages. Exceptions
// that are not a StoreError pass through and fail the test.
std::string what_of(const std::function<void()>& f) {
    try {
        f();
    } catch (const StoreError& e) {
        return e.what();
    }
    return "(no error)";
}

// Writes two tables in one edit and ends it three ways: explicit rollback, commit, and a guard
// that goes out of scope without commit.
TEST(Edits, CommitAndRollbackCoverEveryTableOfTheEnvironment) {
    StoreDir dir;
    auto db = dir.open();
    auto emp = db->cursor("fotorzs");
    auto month = db->cursor("havi");

    // The edit is opened by hand here, so `rollback` has to be called by hand as well; the blocks
    // below leave that to the guard.
    db->begin();
    add(emp, {{"azon", "001000000000001"}});
    add(month, {{"azon", "001000000000001201701"}, {"ft", 1000}});
    db->rollback();
    EXPECT_TRUE(emp.eof()); // the cursors reload: their rows are gone
    EXPECT_TRUE(month.eof());
    EXPECT_EQ(emp.reccount(), 0);
    EXPECT_EQ(month.reccount(), 0);

    {
        Transaction tx(*db);
        add(emp, {{"azon", "001000000000001"}});
        add(month, {{"azon", "001000000000001201701"}, {"ft", 1000}});
        tx.commit();
    }
    {
        Transaction tx(*db); // dropped by the guard
        month.replace("ft", 2000);
        emp.del();
    }
    // A separate environment sees only what reached the file, so this tells stored rows from
    // values merely buffered in the first environment's cursors.
    auto other = dir.open();
    EXPECT_EQ(other->cursor("fotorzs").count(), 1);
    EXPECT_EQ(other->cursor("havi").num("ft"), Decimal(1000));
    // `month` held 2000 and `emp` a deletion mark when the guard dropped the edit. Both cursors
    // must read their rows again instead of showing those buffers.
    EXPECT_EQ(month.num("ft"), Decimal(1000));
    EXPECT_FALSE(emp.deleted());
}

// Begins and commits pair up by level: the inner rollback takes back B alone, and A waits for the
// outermost commit.
TEST(Edits, NestedEditRollsBackOnlyItsOwnPart) {
    StoreDir dir;
    auto db = dir.open();
    auto emp = db->cursor("fotorzs");
    db->begin();
    add(emp, {{"azon", "A"}});
    db->begin();
    add(emp, {{"azon", "B"}});
    db->rollback();
    EXPECT_TRUE(db->in_transaction());
    db->begin(); // a level that writes nothing
    db->commit();
    // The commit before this one closes the empty inner level; this one ends the outermost edit
    // and stores A.
    db->commit();
    EXPECT_FALSE(db->in_transaction());
    auto other = dir.open();
    auto c = other->cursor("fotorzs");
    EXPECT_EQ(c.reccount(), 1);
    EXPECT_EQ(text::trim_right(c.str("azon")), "A");
}

// One thread plays both workstations, so `b` must give up with an error while `a` holds the lock:
// `a` commits only further down, and waiting for it without a limit would never end.
TEST(Edits, TheWriteLockIsTakenWhenTheEditBegins) {
    StoreDir dir;
    auto a = dir.open();
    auto b = dir.open(false, 100);
    auto a_emp = a->cursor("fotorzs");
    auto b_emp = b->cursor("fotorzs");

    a->begin(); // before any write: what a reads now stays as read until it commits
    a_emp.go_top();
    std::string msg = what_of([&] { add(b_emp, {{"azon", "B1"}}); });
    EXPECT_EQ(msg, "A(z) fotorzs táblát egy másik munkahely használja, próbálja újra később.");
    b_emp.go_top(); // reading stays possible
    EXPECT_EQ(what_of([&] { b->begin(); }),
              "Az adatbázist egy másik munkahely használja, próbálja újra később.");
    EXPECT_FALSE(b->in_transaction()); // a refused begin leaves no edit open
    add(a_emp, {{"azon", "A1"}});
    a->commit();
    Transaction tx(*b);
    add(b_emp, {{"azon", "B2"}});
    tx.commit();
    // Two rows are A1 and B2; the refused B1 must not turn up later.
    EXPECT_EQ(b_emp.reccount(), 2);
}

TEST(Edits, AnEditThatSqliteAbandonedIsReportedLostAndStoresNothing) {
    // SQLite rolls a transaction back by itself after some failures (disk full, I/O error); a raw
    // ROLLBACK stands in for one. Whatever comes next, nothing of the edit reaches the file.
    const std::string lost =
        "A megkezdett módosítások egy hiba miatt elvesztek; kérem, kezdje újra.";
    struct Case {
        const char* next; // what the form does after the loss
        bool nested;
    };
    // The nested cases repeat the loss with a second level open, because the inner level is then
    // the first to notice it. Reading before the commit is a case of its own, as a read must not
    // make the loss go unreported.
    for (const Case c :
         {Case{"write", false}, Case{"commit", false}, Case{"read then commit", false},
          Case{"write", true}, Case{"commit", true}}) {
        SCOPED_TRACE(std::string(c.next) + (c.nested ? ", nested" : ""));
        StoreDir dir;
        auto db = dir.open();
        auto emp = db->cursor("fotorzs");
        add(emp, {{"azon", "KORABBI"}});
        // Taken after KORABBI is stored and before the edit, so a higher number later can only
        // come from the edit and its loss.
        const auto generation = db->generation();
        {
            Transaction tx(*db);
            std::optional<Transaction> inner;
            // `inner` is declared after `tx` and so destroyed before it, which closes the levels
            // from the inside out.
            if (c.nested) inner.emplace(*db);
            add(emp, {{"azon", "A"}}); // gathered, not yet written
            // Goes through the raw handle, so the Database object is not told. SQLite is then back
            // in autocommit mode, where a late insert of the gathered row A would be stored on its
            // own.
            ASSERT_EQ(sqlite3_exec(db->handle(), "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
            if (std::string(c.next) == "write") {
                EXPECT_EQ(what_of([&] { add(emp, {{"azon", "B"}}); }), lost);
            } else {
                if (std::string(c.next) == "read then commit") emp.go_top();
                EXPECT_EQ(what_of([&] { c.nested ? inner->commit() : tx.commit(); }), lost);
            }
            EXPECT_GT(db->generation(), generation); // the cursors reload
        }                                            // the guards roll back what is left
        EXPECT_FALSE(db->in_transaction());
        auto other = dir.open();
        // Only KORABBI is left: neither A, gathered before the loss, nor B, tried after it, may
        // reach the file.
        EXPECT_EQ(other->cursor("fotorzs").reccount(), 1);
        // The environment goes on: the next edit is stored.
        Transaction tx(*db);
        add(emp, {{"azon", "C"}});
        tx.commit();
        // KORABBI and C. The environment needs no reopening after a lost edit.
        EXPECT_EQ(other->cursor("fotorzs").reccount(), 2);
    }
}

TEST(SharedAccess, AWriteWaitsForTheOtherConnectionsEdit) {
    StoreDir dir;
    auto a = dir.open();
    auto a_month = a->cursor("havi");
    // The lock is taken before the writer thread starts, so the writer cannot get in first.
    a->begin();
    add(a_month, {{"azon", "A"}, {"ft", 1}});

    std::promise<void> started;
    std::atomic<bool> committed{false};
    bool wrote_after_commit = false;
    auto writer = std::async(std::launch::async, [&] {
        // The writer opens its own environment, since the wait under test is between two
        // connections.
        auto b = dir.open();
        auto month = b->cursor("havi");
        // Signalled after opening and just before the write, so the pause below is spent on the
        // write and not on opening the file.
        started.set_value();
        add(month, {{"azon", "B"}, {"ft", 2}}); // waits until a commits
        wrote_after_commit = committed.load();
    });
    started.get_future().wait();
    // Gives the writer time to run into the lock. On a slow machine it may arrive later; the test
    // then still passes, but without a real wait.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    committed = true; // set before the lock is given up: B cannot finish earlier
    a->commit();
    // `get` rethrows an error from the writer, and it also makes the plain bool
    // `wrote_after_commit` readable here, as the thread's work is finished by then.
    writer.get();
    EXPECT_TRUE(wrote_after_commit);
    // The first edit's row comes first in record order, the waiting one's after it.
    std::vector<std::string> order;
    for (a_month.go_top(); !a_month.eof(); a_month.skip())
        order.push_back(text::trim_right(a_month.str("azon")) + "@" +
                        std::to_string(a_month.recno()));
    EXPECT_EQ(order, (std::vector<std::string>{"A@1", "B@2"}));
}

// A reading run holds the file's shared lock between its renewals only: another workstation's
// commit waits for the run's renewal, and a write of the run's own environment is stored at once.
TEST(SharedAccess, AReadingRunLetsOtherWorkstationsCommitAtEachRenewal) {
    StoreDir dir;
    auto a = dir.open();
    {
        auto m = a->cursor("havi");
        add(m, {{"azon", "A"}, {"ft", 1}});
    }
    auto b = dir.open(false, 200);
    // One whole edit of the other workstation. If the lock is refused, the exception leaves
    // through the guard, which drops the edit, so a refused value is never stored.
    auto write_b = [&](int ft) {
        auto m = b->cursor("havi");
        Transaction tx(*b);
        m.set_order("azon");
        m.seek("A");
        m.replace("ft", ft);
        tx.commit();
    };
    // The interval is 0 because `renew` is called almost at once below and must let the other
    // workstation in on that very call.
    ReadingRun run(*a, std::chrono::milliseconds(0));
    auto m = a->cursor("havi");
    m.set_order("azon");
    ASSERT_TRUE(m.seek("A"));
    EXPECT_THROW(write_b(2), BusyError) << "the run holds its read transaction";
    run.renew();
    write_b(3);
    ASSERT_TRUE(m.seek("A"));
    // 3 and not 1: after the renewal the run reads the file as the other workstation left it.
    EXPECT_EQ(m.num("ft"), Decimal(3));

    m.replace("ft", 4); // ends the run's read transaction before it is stored
    auto seen = b->cursor("havi");
    // `a` opened no edit and made no commit call, yet the other environment reads 4 already.
    EXPECT_EQ(seen.num("ft"), Decimal(4));
    run.renew();
    // The run can be renewed after its own write ended the read transaction, and goes on reading.
    EXPECT_EQ(m.num("ft"), Decimal(4));
}

// A run that keeps rows from one read transaction into the next asks whether any other
// environment committed meanwhile: its own writes and reads move nothing, another's commit does.
TEST(SharedAccess, TheOthersVersionMovesWithAnotherEnvironmentsCommitOnly) {
    StoreDir dir;
    auto a = dir.open();
    auto b = dir.open();
    auto mine = a->cursor("havi");
    // The number has no meaning by itself; it is only compared with a later one, hence the test
    // for a difference and not for a greater value.
    const std::int64_t start = a->others_version();
    add(mine, {{"azon", "A"}, {"ft", 1}});
    mine.go_top();
    EXPECT_EQ(a->others_version(), start);
    {
        auto theirs = b->cursor("havi");
        Transaction tx(*b);
        add(theirs, {{"azon", "B"}, {"ft", 2}});
        EXPECT_EQ(a->others_version(), start) << "nothing is committed yet";
        tx.commit();
    }
    const std::int64_t after = a->others_version();
    EXPECT_NE(after, start);
    // Asking does not use the change up: the new number stays until the next foreign commit, so a
    // run has to remember the last one it saw.
    EXPECT_EQ(a->others_version(), after);
}

TEST(SharedAccess, TwoWorkstationsWritingAtOnceLoseNothing) {
    StoreDir dir;
    // Opened and dropped at once, so the file is in place before the two threads open it at the
    // same time.
    dir.open();
    auto work = [&](const char* who) {
        auto db = dir.open();
        auto month = db->cursor("havi");
        for (int i = 0; i < 25; ++i) {
            // The edit takes the write lock before the read below. In SQLite a transaction that
            // reads first and asks for the lock later can be refused because another connection
            // has committed in between.
            Transaction tx(*db);
            month.go_top(); // a read inside the edit before its first write
            add(month, {{"azon", std::string(who) + std::to_string(i)}, {"ft", i}});
            tx.commit();
        }
    };
    auto one = std::async(std::launch::async, work, "A");
    auto two = std::async(std::launch::async, work, "B");
    one.get();
    two.get();
    auto db = dir.open();
    EXPECT_EQ(db->cursor("havi").count(), 50);
    // The names run A0 to A24 and B0 to B24. 50 rows with 50 distinct names means that no append
    // was lost and none was stored twice.
    EXPECT_EQ(db->query("SELECT count(DISTINCT azon) FROM havi")[0].integer(0), 50);
}

// Exclusive use works both ways: the holder keeps others out, and an exclusive opening is refused
// while others are at work.
TEST(SharedAccess, ExclusiveOpeningHoldsTheFile) {
    StoreDir dir;
    dir.open();
    {
        auto solo = dir.open(true);
        EXPECT_THROW(dir.open(false, 100), BusyError);
        EXPECT_THROW(dir.open(true, 100), BusyError);
    }
    // The end of the block above destroyed `solo`, and that alone must free the file.
    EXPECT_NO_THROW(dir.open(true, 100));
    {
        auto shared = dir.open();
        shared->cursor("fotorzs").go_top();
        auto editing = dir.open();
        auto emp = editing->cursor("fotorzs");
        editing->begin();
        emp.append_blank();
        // Two environments are open at this point, one that has only read and one with an
        // unfinished edit; the test does not tell which of them causes the refusal.
        EXPECT_THROW(dir.open(true, 100), BusyError);
        editing->rollback();
    }
}

TEST(Maintenance, PackRenumbersInRecordOrderButRecordNumberTablesKeepEveryRow) {
    StoreDir dir;
    EXPECT_THROW(dir.open()->pack("fotorzs"), StoreError); // not while others may be in
    auto db = dir.open(true);
    auto emp = db->cursor("fotorzs");
    for (const char* azon : {"1", "2", "3", "4", "5"})
        add(emp, {{"azon", azon}});
    for (int r : {2, 4}) {
        emp.go(r);
        emp.del();
    }
    db->pack("fotorzs");
    EXPECT_EQ(emp.reccount(), 3);
    std::vector<std::string> got;
    // Going by number shows the renumbering: 1, 2 and 3 now hold "1", "3" and "5", which were
    // records 1, 3 and 5.
    for (std::int64_t r = 1; r <= 3; ++r) {
        emp.go(r);
        got.push_back(text::trim_right(emp.str("azon")));
    }
    EXPECT_EQ(got, (std::vector<std::string>{"1", "3", "5"}));
    emp.go(4);
    EXPECT_TRUE(emp.eof());
    add(emp, {{"azon", "6"}});
    // Numbering continues from the packed table: three rows are left, so the new one is 4 and not
    // 6.
    EXPECT_EQ(emp.recno(), 4);

    auto matrix = db->cursor("matrix");
    for (const char* szl : {"+", "-", "+"})
        add(matrix, {{"szl", szl}});
    matrix.go(2);
    matrix.del();
    db->pack("matrix");
    // The same steps as above, but here the deleted row stays, so record 3 is still the third "+"
    // row. Closing the gap would change what a stored record number points to.
    EXPECT_EQ(matrix.reccount(), 3);
    matrix.go(3);
    EXPECT_EQ(matrix.str("szl"), "+");
    EXPECT_EQ(matrix.recno(), 3);

    db->zap("fotorzs");
    // `emp` stood on record 4 when the table was emptied, so it has to notice that its row is
    // gone.
    EXPECT_EQ(emp.reccount(), 0);
    EXPECT_TRUE(emp.eof());
}

TEST(Maintenance, AddAndWidenColumnsKeepTheValues) {
    StoreDir dir;
    auto db = dir.open(true);
    auto parts = db->cursor("levbont");
    add(parts,
        {{"azon", "001000000000001201701"}, {"levkod", 12}, {"szl", Decimal::parse("12.5")}});

    db->add_column("levbont", C("bank", 26));
    EXPECT_NE(db->def("levbont").field("bank"), nullptr);
    // `parts` was opened before the column existed; it takes up the new layout and reads the old
    // row's new field as blanks.
    EXPECT_EQ(parts.str("bank"), std::string(26, ' '));
    EXPECT_THROW(db->add_column("levbont", C("bank", 26)), StoreError);

    // One more decimal changes the stored integer: 12.5 is held as 125 with one decimal and must
    // become 1250 with two, or it would read back as 1.25.
    db->widen_column("levbont", N("szl", 6, 2));
    EXPECT_EQ(parts.num("szl"), Decimal::parse("12.5"));
    parts.replace("szl", Decimal::parse("999.99"));
    EXPECT_EQ(parts.num("szl"), Decimal::parse("999.99"));
    EXPECT_THROW(db->widen_column("levbont", N("szl", 6, 1)), FieldError); // 999.99 would change
    EXPECT_THROW(db->widen_column("levbont", N("szl", 5, 2)), FieldError); // 999.99 needs 6

    // 19 characters in a field of 21. This length decides which of the widths tried below still
    // fit.
    parts.replace("azon", "0010000000000012017");
    db->widen_column("levbont", C("azon", 25));
    auto again = db->cursor("levbont");
    again.set_order("azon");
    // The key follows the new width.
    ASSERT_TRUE(again.seek("0010000000000012017" + std::string(7, ' ') + "12"));
    // The 7 blanks in the sought key are 6 that pad 19 characters to 25, and 1 from `levkod`,
    // which enters the key right-aligned in 3 places as " 12".
    EXPECT_EQ(again.str("azon"), "0010000000000012017" + std::string(6, ' '));
    std::string msg = what_of([&] { db->widen_column("levbont", C("azon", 10)); });
    EXPECT_NE(msg.find("0010000000000012017"), std::string::npos) << msg;
    // The same call also narrows a field, provided only padding is cut: the value has exactly 19
    // characters, while 10 was refused with the value named in the message.
    db->widen_column("levbont", C("azon", 19));
    EXPECT_EQ(db->def("levbont").field("azon")->width, 19);
    EXPECT_EQ(again.str("azon"), "0010000000000012017");
}

TEST(WorkTables, AnotherEnvironmentOfTheWorkstationOpensThemByName) {
    StoreDir dir;
    auto db = dir.open();
    TableDef def{"W01K4", {C("azon", 15), N("nap", 3), C("nev", 30)}, {{"nev", "UPPER(nev)"}}};
    db->create_work_table(def);
    auto w = db->cursor("W01K4");
    add(w, {{"azon", "001000000000001"}, {"nap", 20}, {"nev", "Zoltán"}});
    add(w, {{"azon", "001000000000002"}, {"nap", 25}, {"nev", "Ágnes"}});

    auto other = dir.open();
    ASSERT_TRUE(other->has_work_table("W01K4"));
    EXPECT_FALSE(other->has_work_table("W01K5"));
    EXPECT_EQ(other->def("W01K4").fields.size(), 3u);
    auto r = other->cursor("W01K4");
    r.set_order("nev");
    // In code page 1250 order "Á" comes after "Z", so Zoltán is first and the skip lands on Ágnes,
    // whose `nap` is 25.
    EXPECT_EQ(text::trim_right(r.str("nev")), "Zoltán");
    r.skip();
    EXPECT_EQ(r.num("nap"), Decimal(25));
    r.del();
    other->pack("W01K4"); // a work table is the workstation's own: no exclusive opening needed
    EXPECT_EQ(r.reccount(), 1);

    // Created anew with another layout: the older table goes without a question.
    other->create_work_table({"W01K4", {C("kod", 3)}, {}});
    // `db` created the first layout itself, yet it must see the table as `other` made it anew: no
    // rows and one field.
    EXPECT_EQ(db->cursor("W01K4").reccount(), 0);
    EXPECT_EQ(db->def("W01K4").fields.size(), 1u);
    db->drop_work_table("W01K4");
    EXPECT_FALSE(other->has_work_table("W01K4"));
    // A work table may not take the name of a table that the catalogue already has.
    EXPECT_THROW(db->create_work_table({"havi", {C("kod", 3)}, {}}), StoreError);
}

TEST(Opening, FailuresNameTheFileAndTheReason) {
    StoreDir dir;
    auto garbage = dir.dir.path() / "garbage.db";
    // The temporary stream is closed at the end of the statement, so the bytes are on file before
    // the opening is tried.
    std::ofstream(garbage) << std::string(4096, 'x');
    std::filesystem::create_directory(dir.dir.path() / "folder.db");
    struct Case {
        std::filesystem::path file;
        bool create;
        const char* reason;
    };
    const Case cases[] = {
        {dir.dir.path() / "missing" / "dax.db", true, "a mappája nem létezik"},
        {dir.dir.path() / "dax.db", false, "a fájl nem létezik"},
        {garbage, false, "a fájl nem adatbázis"},
        {dir.dir.path() / "folder.db", true, "mappa"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file.string());
        OpenOptions o;
        o.database = c.file;
        o.create = c.create;
        std::string msg = what_of([&] { Database::open(test_catalogue(), o); });
        EXPECT_NE(msg.find(c.file.string()), std::string::npos) << msg;
        EXPECT_NE(msg.find(c.reason), std::string::npos) << msg;
    }
    // A read-only folder (the owner of the folder is asked: a superuser writes anyway).
    auto locked = dir.dir.path() / "locked";
    std::filesystem::create_directory(locked);
    {
        // Created while the folder can still be written, so the later failure comes from the
        // folder's permissions and not from a missing file.
        OpenOptions o;
        o.database = locked / "dax.db";
        o.create = true;
        Database::open(test_catalogue(), o);
    }
    std::filesystem::permissions(locked, std::filesystem::perms::owner_read |
                                             std::filesystem::perms::owner_exec);
    // Skipped where the process can write anyway. Only the folder is locked, not the file in it;
    // SQLite keeps its journal beside the database, so it has to write to the folder too.
    if (::access(locked.c_str(), W_OK) != 0) {
        OpenOptions o;
        o.database = locked / "dax.db";
        std::string msg = what_of([&] { Database::open(test_catalogue(), o); });
        EXPECT_NE(msg.find("csak olvasható"), std::string::npos) << msg;
    }
    // Given back so that the test directory can be removed afterwards.
    std::filesystem::permissions(locked, std::filesystem::perms::owner_all);

    // The main database is fine here, so the message has to name the work file as the one that
    // failed.
    OpenOptions o = dir.options();
    o.work_file = garbage;
    std::string msg = what_of([&] { Database::open(test_catalogue(), o); });
    EXPECT_NE(msg.find(garbage.string()), std::string::npos) << msg;
}

TEST(PlainSql, BoundParametersAndStoredForms) {
    StoreDir dir;
    auto db = dir.open();
    auto parts = db->cursor("levbont");
    add(parts, {{"azon", "A"}, {"szl", Decimal::parse("2.5")}});
    add(parts, {{"azon", "B"}, {"szl", Decimal::parse("7.5")}});
    // Plain SQL works on stored forms: 2.5 is held as 25, and 0.25 is rounded to 0.3 and passed as
    // 3, which gives 28. `sql_value` likewise brings the key into the form the column holds, so
    // that the comparison matches.
    db->exec("UPDATE levbont SET szl = szl + ? WHERE azon = ?",
             {db->sql_number("levbont", "szl", Decimal::parse("0.25")),
              db->sql_value("levbont", "azon", std::string("A"))});
    EXPECT_EQ(db->changes(), 1);
    // The cursor still stands on B, the row appended last, which the update must not have touched.
    EXPECT_EQ(parts.num("szl"), Decimal::parse("7.5"));
    parts.go(1);
    EXPECT_EQ(parts.num("szl"), Decimal::parse("2.8")); // 0.25 rounded to the field's decimal
    auto rows = db->query("SELECT azon, sum(szl) FROM levbont WHERE _del = 0 GROUP BY azon");
    ASSERT_EQ(rows.size(), 2u);
    // 75 is 7.5 in stored form: sums from plain SQL come back scaled and are not converted.
    EXPECT_EQ(rows[1].integer(1), 75);
    EXPECT_THROW(db->exec("UPDATE levbont SET szl = ?"), StoreError); // a parameter missing
    // One call takes one statement; a second one is refused, not silently left out.
    EXPECT_THROW(db->exec("DELETE FROM levbont; DELETE FROM havi"), StoreError);
}

// Plain SQL cannot store in a typed column what would read back as another value.
TEST(PlainSql, TypedColumnsRefuseValuesOfAnotherKind) {
    StoreDir dir;
    auto db = dir.open();
    auto month = db->cursor("havi");
    add(month, {{"azon", "A"}, {"ft", Decimal(5)}, {"datum", *Date::parse("2017.02.28")}});
    struct Case {
        const char* sql;
        // nullptr marks a statement that has no parameter.
        SqlValue value;
    };
    const Case refused[] = {
        {"UPDATE havi SET ft = ?", std::string("NaN")},
        {"UPDATE havi SET ft = ?", std::string("1.5")},
        {"UPDATE havi SET ft = ft / 2.0", nullptr},
        {"UPDATE havi SET datum = ?", std::string("20170229")},
        {"UPDATE havi SET datum = ?", std::string("20171301")},
        {"UPDATE havi SET datum = ?", std::string("2017.03.01")},
        {"UPDATE havi SET datum = ?", std::string("        ")},
        {"UPDATE havi SET datum = ?", std::string("00000101")},
        {"UPDATE jog SET jog = ?", std::int64_t{2}},
    };
    // The last refused case updates `jog`. An UPDATE that meets no row checks no value, so the
    // table needs one.
    auto rights = db->cursor("jog");
    add(rights, {{"usern", "KATI"}, {"ablak", "CKRB"}});
    for (const Case& c : refused) {
        std::vector<SqlValue> params;
        // A statement without a placeholder gets an empty list, so that its refusal comes from the
        // value computed, 5 / 2.0 = 2.5, and not from the parameters.
        if (!std::holds_alternative<std::nullptr_t>(c.value)) params.push_back(c.value);
        EXPECT_THROW(db->exec(c.sql, params), StoreError) << c.sql;
    }
    // The refused statements must have left the row as it was added, including the one that
    // computes from the old value.
    month.go(1);
    EXPECT_EQ(month.num("ft"), Decimal(5));
    EXPECT_EQ(month.date("datum"), *Date::parse("2017.02.28"));
    // What the store itself writes passes: an integer given as text, the empty date.
    db->exec("UPDATE havi SET ft = ?, datum = ''", {std::string("12")});
    month.go(1);
    EXPECT_EQ(month.num("ft"), Decimal(12));
    EXPECT_TRUE(month.date("datum").empty());
}

TEST(PlainSql, LiveRowWorkLeavesTheDeletedRowsAlone) {
    StoreDir dir;
    auto db = dir.open();
    auto c = db->cursor("kodok");
    // Record numbers 1..6: firm, code, name; the fourth is deleted.
    for (auto [cazon, kod] : {std::pair{"001", "B"},
                              {"001", "A"},
                              {"002", "A"},
                              {"001", "A"},
                              {"001", "C"},
                              {"002", "B"}})
        add(c, {{"cazon", cazon}, {"kod", kod}});
    // Record 4 is a third "A" and belongs to firm 001, so it would show up in nearly all the
    // results below if deleted rows were let through.
    c.go(4);
    c.del();
    const auto text_of = [](const std::vector<SqlRow>& rows, std::size_t col) {
        std::string out;
        for (const auto& r : rows)
            out += (out.empty() ? "" : ",") + text::trim(r.text(col));
        return out;
    };
    auto recnos = [](const std::vector<SqlRow>& rows) {
        std::vector<std::int64_t> out;
        for (const auto& r : rows)
            out.push_back(r.integer(0));
        return out;
    };
    const SqlValue firm1 = db->sql_value("kodok", "cazon", std::string("001"));
    EXPECT_EQ(db->count("kodok"), 5);
    // Records 1, 2 and 5; record 4 has the same firm but is deleted.
    EXPECT_EQ(db->count("kodok", {"cazon = ?1", {firm1}}), 3);
    // The order asked for, then record order; record numbers first when asked.
    Selection by_code;
    by_code.order = "kod";
    by_code.recno = true;
    EXPECT_EQ(recnos(db->select("kodok", "kod", by_code)),
              (std::vector<std::int64_t>{2, 3, 1, 6, 5}));
    // Column 1, because the record number asked for takes column 0 and moves the listed columns
    // along.
    EXPECT_EQ(text_of(db->select("kodok", "kod", by_code), 1), "A,A,B,B,C");
    // Batches in record order.
    Selection batch;
    batch.recno = true;
    batch.after = 2;
    batch.limit = 2;
    // `after` is exclusive, and the limit counts live rows: past record 2 come 3 and 5, with the
    // deleted 4 using up no place. With an empty column list the record number is the only column.
    EXPECT_EQ(recnos(db->select("kodok", "", batch)), (std::vector<std::int64_t>{3, 5}));
    // Changes reach the live rows only, and say how many they changed.
    EXPECT_EQ(db->update("kodok", "megn = ?2", {"cazon = ?1", {firm1, std::string("első")}}), 3);
    c.go(4);
    EXPECT_TRUE(text::trim(c.str("megn")).empty());
    EXPECT_EQ(
        db->mark_deleted("kodok", {"kod = ?1", {db->sql_value("kodok", "kod", std::string("A"))}}),
        2);
    // Records 1, 5 and 6 remain. No order was asked for, so they come in record order: B, C, B.
    EXPECT_EQ(text_of(db->select("kodok", "kod"), 0), "B,C,B");
    // Without a condition it takes the live rows that are left, and the result counts just those
    // 3, not the ones marked before.
    EXPECT_EQ(db->mark_deleted("kodok"), 3);
    EXPECT_EQ(db->count("kodok"), 0);
    // Marking removes nothing: the 6 rows stay in the table under their numbers, although the live
    // count is 0.
    EXPECT_EQ(c.reccount(), 6);
}

} // namespace
} // namespace dax::platform::store
