/*
 * Copies an open database into a side file through SQLite's backup interface, empties the chosen
 * tables there, and renames the result over the target. The connection to the copy lives in an
 * inner block, so it is closed before the file gets its final name. Failures along the way remove
 * the side file before the exception reaches the caller, and the source database is only read.
 */
#include "platform/store/snapshot.h"

#include <sqlite3.h>

#include <system_error>

#include "platform/store/errors.h"
#include "platform/store/sql.h"

namespace dax::platform::store {

namespace fs = std::filesystem;

namespace {

// How long a copy waits for a writer's commit to end before it gives up.
constexpr int k_busy_wait_ms = 10'000;
constexpr int k_busy_step_ms = 50;

struct Connection {
    sqlite3* db = nullptr;
    // Runs on the error paths too: a failed open can still leave a handle that has to be closed,
    // and closing a null one does nothing.
    ~Connection() { sqlite3_close_v2(db); }
};

std::string quoted(const std::string& name) {
    std::string out = "\"";
    for (char c : name) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + "\"";
}

} // namespace

void snapshot(Database& db, const fs::path& target, const SnapshotOptions& options) {
    if (db.in_transaction())
        throw StoreError("Az adatbázis mentése nem indulhat félbehagyott módosítás közben.");
    db.end_reading();
    const fs::path part = fs::path(target.string() + ".part");
    auto failure = [&](const std::string& why) {
        std::error_code ec;
        fs::remove(part, ec);
        return StoreError("A(z) " + target.string() + " mentés nem készült el: " + why + ".");
    };
    std::error_code ec;
    // A side file left by an interrupted run goes first. With the error_code form a missing file
    // does not throw.
    fs::remove(part, ec);
    {
        Connection copy;
        if (sqlite3_open_v2(part.c_str(), &copy.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                            nullptr) != SQLITE_OK)
            throw failure(sqlite3_errmsg(copy.db));
        // The tags' collations and functions, which the emptying's index updates call.
        detail::register_functions(copy.db);
        sqlite3_backup* backup = sqlite3_backup_init(copy.db, "main", db.handle(), "main");
        if (!backup) throw failure(sqlite3_errmsg(copy.db));
        // Every page in one step: one read transaction, so the copy is one committed state.
        int rc = SQLITE_OK;
        // The first try is at 0 ms and the last at 10,000 ms, which makes up to 201 tries with 200
        // sleeps between them. Any result other than busy or locked ends the loop at once.
        for (int waited = 0;; waited += k_busy_step_ms) {
            rc = sqlite3_backup_step(backup, -1);
            if ((rc != SQLITE_BUSY && rc != SQLITE_LOCKED) || waited >= k_busy_wait_ms) break;
            sqlite3_sleep(k_busy_step_ms);
        }
        // Finishing comes before the result is examined, so that the throws below do not leave the
        // backup object open on the copy's connection.
        sqlite3_backup_finish(backup);
        if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED) {
            fs::remove(part, ec);
            throw BusyError("A(z) " + target.string() +
                            " mentés nem készült el: az adatbázist egy másik munkahely "
                            "használja, próbálja újra később.");
        }
        if (rc != SQLITE_DONE) throw failure(sqlite3_errstr(rc));
        for (const std::string& table : options.emptied) {
            const std::string sql = "DELETE FROM main." + quoted(table);
            if (sqlite3_exec(copy.db, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
                throw failure(sqlite3_errmsg(copy.db));
        }
        // The deletes run without an enclosing BEGIN, because VACUUM refuses to work inside a
        // transaction.
        if (!options.emptied.empty() &&
            sqlite3_exec(copy.db, "VACUUM", nullptr, nullptr, nullptr) != SQLITE_OK)
            throw failure(sqlite3_errmsg(copy.db));
    }
    // The side file lies in the target's own directory, so this is a rename within one file system
    // and replaces an older copy in one step.
    fs::rename(part, target, ec);
    if (ec) throw failure(ec.message());
}

} // namespace dax::platform::store
