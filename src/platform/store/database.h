#pragma once
// A table environment: one connection to the data directory's database file, with the
// workstation's work-table file attached. Every form opens its own.
//
// Storage of a row: columns _recno (the record number) and _del (the deleted mark), then one
// column per field. C fields are stored blank-padded to their width and compare in code-page
// 1250 byte order (collation CP1250); N fields are integers scaled by 10^decimals of the field
// (a plain integer for the common N(w, 0)); D fields as "yyyymmdd", the empty date as "";
// L fields as 0/1; M fields as text. Plain SQL must respect this (use sql_number() for N).
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/store/errors.h"
#include "platform/store/table_def.h"
#include "platform/store/value.h"

struct sqlite3;

namespace dax::platform::store {

class Cursor;
namespace detail {
struct State;
struct TableInfo;
class Stmt;
struct DbOps;
struct CursorOps;
struct PendingRow;
class Presence;
} // namespace detail

struct OpenOptions {
    // The data directory's database file (normally <data directory>/dax.db).
    std::filesystem::path database;
    // The workstation's work-table file (normally <working directory>/W<id>.db); empty: none.
    std::filesystem::path work_file;
    // Create the database file when it does not exist (only a new data directory does).
    bool create = false;
    // Hold the whole file for this environment alone (upgrade, reorganisation, pack): refused
    // with BusyError while any other environment of the data directory lives, this process's
    // own ones included.
    bool exclusive = false;
    // Only reading: nothing is created or written, not even the store's own table.
    bool read_only = false;
    // How long a busy lock is retried before BusyError.
    int busy_timeout_ms = 10'000;
    // Reading only a file that nobody changes any more (an earlier year's data directory): no
    // journal, no lock and nothing written into its folder, which may itself be read-only. Every
    // write is refused with a StoreError. Cannot go with create, exclusive or a work file. Never
    // for the working year's file, which other workstations change.
    bool immutable = false;
};

struct SqlRow {
    std::vector<SqlValue> cols;
    std::int64_t integer(std::size_t i) const;
    std::string text(std::size_t i) const;
    bool is_null(std::size_t i) const;
};

// Which live rows of a table set-based work reads or changes (Database::select and the rest).
// It holds views of its texts: a named selection must not outlive them.
struct Selection {
    Selection() = default;
    Selection(std::string_view where, std::vector<SqlValue> params = {})
        : where(where), params(std::move(params)) {}
    std::string_view where;       // a condition over the fields; empty: every live row
    std::vector<SqlValue> params; // bound to the ?s of the assignments and the condition
    std::string_view order;       // terms over the fields; record order follows them
    bool recno = false;           // each row's record number as its first (or only) column
    std::int64_t after = 0;       // only rows past this record number (batches)
    std::int64_t limit = 0;       // at most this many rows; 0: every one
};

class Database {
public:
    // Throws StoreError (with the file named) when the file cannot be opened or created.
    static std::unique_ptr<Database> open(const Catalogue& catalogue, const OpenOptions& options);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    const Catalogue& catalogue() const { return catalogue_; }
    // Creates every catalogued table (and its index tags) that the file lacks; returns their names.
    std::vector<std::string> create_missing_tables();
    // True when the table exists in the file (a catalogued table or a work table).
    bool has_table(std::string_view name) const;
    // The declaration of a table as the file holds it (a catalogued table, or a work table); for a
    // catalogued table that the file lacks, the catalogue's. After add_column and widen_column it
    // shows the change, so `def(t).field(f)` tells an upgrade whether a column is there yet.
    // The reference stays valid until the table's layout changes. Throws StoreError when the
    // table is unknown.
    const TableDef& def(std::string_view name) const;

    // A cursor over a table (catalogued or work table), in record-number order, on its first row.
    Cursor cursor(std::string_view table);

    // Buffered edits. begin() nests; the outermost commit() stores every change made through this
    // environment since the outermost begin(), rollback() drops them all. Without begin() every
    // write is stored at once. The outermost begin() takes the write lock at once (BusyError when
    // another workstation holds it longer than the retry time), so that what an edit reads stays
    // as read until it commits: no other workstation's write falls between a read and the write
    // made from it.
    void begin();
    void commit();
    void rollback();
    bool in_transaction() const { return depth_ > 0; }

    // Reading runs (ReadingRun below): outside an edit, the statements from begin_reading() to
    // end_reading() share one read transaction instead of taking the file's lock one by one.
    // Any write, begin() included, ends it first. Nothing happens inside an edit.
    void begin_reading();
    void end_reading();

    // Set-based work with bound parameters (never SQL built from typed text).
    void exec(std::string_view sql, const std::vector<SqlValue>& params = {});
    std::vector<SqlRow> query(std::string_view sql, const std::vector<SqlValue>& params = {});
    // Rows changed by the last exec.
    std::int64_t changes() const;

    // Set-based work on a table's live rows (those not marked deleted), so that no caller names
    // the store's own columns. The condition and the assignments are SQL over the table's fields.
    std::vector<SqlRow> select(std::string_view table, std::string_view columns,
                               const Selection& s = {});
    std::int64_t count(std::string_view table, const Selection& s = {});
    // Returns how many rows changed.
    std::int64_t update(std::string_view table, std::string_view assignments,
                        const Selection& s = {});
    std::int64_t mark_deleted(std::string_view table, const Selection& s = {});
    // Takes the write lock of a begun edit now, before its first write (nothing without one): a
    // check made next stays true until the edit commits.
    void lock_for_write() { before_write(); }
    // The stored form of a numeric value for field `field` of `table` (scaled by its decimals).
    SqlValue sql_number(std::string_view table, std::string_view field, Decimal value) const;
    // The stored form of a value for a field: padded text, scaled number, "yyyymmdd", 0/1.
    SqlValue sql_value(std::string_view table, std::string_view field, const Value& value) const;

    // Maintenance: pack removes deleted rows and renumbers the rest in record order (a
    // record-number table keeps every row and number); zap removes every row; reindex rebuilds
    // the tags; add_column adds a field at the end (blank values); widen_column changes a field's
    // width or decimals keeping its values (refused when a value would not fit). Pack, zap and
    // widen_column of a table of the data directory need the environment opened exclusively
    // (StoreError otherwise), as they would pull rows from under other workstations' cursors;
    // work tables need no such thing.
    void pack(std::string_view table);
    void zap(std::string_view table);
    void reindex(std::string_view table);
    void add_column(std::string_view table, const FieldDef& field);
    void widen_column(std::string_view table, const FieldDef& field);
    // Rebuilds a table under another field list in the given order, keeping its rows, record
    // numbers and deleted marks: a field kept by name keeps its values, a new field is blank,
    // a field left out is dropped with its values; the tags are those of `def`. A kept field
    // must keep its type, width and decimals (StoreError otherwise). Needs the environment
    // opened exclusively for a table of the data directory, as widen_column does.
    void restructure(std::string_view table, const TableDef& def);

    // Work tables live in the workstation's work-table file. create_work_table drops an older
    // table of the same name without asking; the declaration is kept in the file, so any
    // environment of this workstation can open it later by name.
    void create_work_table(const TableDef& def);
    bool has_work_table(std::string_view name) const;
    void drop_work_table(std::string_view name);
    // Rewrites the work-table file without its free pages: a dropped work table's rows stay in
    // them (freed pages are not wiped, for the speed of the runs). False, with nothing changed,
    // when another connection is using the file or the environment is inside an edit.
    bool compact_work();

    // Reloaded by cursors whenever it changes (rollback, pack, zap, and any write through this
    // environment, so that two cursors on one row see each other's replaces).
    std::uint64_t generation() const { return generation_; }
    // A number that moves whenever another connection (another workstation, another environment)
    // has committed to the data directory's file since (SQLite's data_version): with generation()
    // it tells a run that keeps rows from one read transaction into the next whether they hold.
    std::int64_t others_version() const;
    sqlite3* handle() const { return db_; }

private:
    Database(const Catalogue& catalogue, sqlite3* db);
    friend class Cursor;
    friend struct detail::DbOps;
    friend struct detail::CursorOps;
    void ensure_write_transaction(std::string_view table = {});
    // Called before every write: takes the write lock inside a begun edit (a BusyError names
    // `table` when it is given).
    void before_write(std::string_view table = {});
    void changed() { ++generation_; }
    // The layout of a table of the file (main first, then the work file); throws StoreError when
    // the file has no such table. `revalidate` rereads it when another connection changed the
    // schema since.
    std::shared_ptr<const detail::TableInfo> info(std::string_view name, bool revalidate) const;
    detail::Stmt stmt(std::string_view sql, std::string_view table = {}) const;
    // Stores the rows appended inside the edit whose values are still gathered by their cursors.
    void flush_pending() const;
    // True when SQLite itself rolled back the transaction that a begun edit holds.
    bool edit_lost() const;
    void add_pending(std::shared_ptr<detail::PendingRow> row);
    // The record number of a row appended inside the write transaction: read from the file
    // once, then counted on while nothing else changes the file.
    std::int64_t next_recno(const detail::TableInfo& info);
    // Counts the rows the statement just run changed as this environment's own writes of rows
    // it holds (a replace, a deletion mark), which leave the next record numbers as they are.
    void own_write();

    const Catalogue& catalogue_;
    sqlite3* db_ = nullptr;
    std::unique_ptr<detail::Presence> presence_;
    std::unique_ptr<detail::State> state_;
    int depth_ = 0;        // begin() levels
    int materialized_ = 0; // levels open in SQLite (BEGIN IMMEDIATE, then SAVEPOINTs)
    std::uint64_t generation_ = 0;
    bool exclusive_ = false;
    std::filesystem::path work_file_;
    int busy_timeout_ms_ = 0;
    std::int64_t changes_ = 0;
    bool reading_ = false; // a read transaction of begin_reading() is open
};

// A run that reads many rows outside an edit (a list over a year, a posting): its reads share
// one read transaction, which renew() ends and starts again once it has lasted `period`, so
// that another workstation's commit never waits much longer than that for the run. A write
// through the environment ends it first.
class ReadingRun {
public:
    explicit ReadingRun(Database& db,
                        std::chrono::milliseconds period = std::chrono::milliseconds(100))
        : db_(db), period_(period), started_(std::chrono::steady_clock::now()) {
        db_.begin_reading();
    }
    ~ReadingRun() {
        try {
            db_.end_reading();
        } catch (...) {
            // Ending a read transaction changes nothing; the connection drops it on close.
        }
    }
    // Called between rows: once the read transaction has lasted its period it ends, `between`
    // runs, and a new one begins. A progress report goes in `between`: it may let the user work
    // in another window of the program, whose commit must not wait for this run's lock.
    template <class Between> void renew(Between&& between) {
        const auto now = std::chrono::steady_clock::now();
        if (now - started_ < period_) return;
        db_.end_reading();
        between();
        db_.begin_reading();
        started_ = std::chrono::steady_clock::now();
    }
    void renew() {
        renew([] {});
    }
    ReadingRun(const ReadingRun&) = delete;
    ReadingRun& operator=(const ReadingRun&) = delete;

private:
    Database& db_;
    std::chrono::milliseconds period_;
    std::chrono::steady_clock::time_point started_;
};

// A RAII guard over begin(): rolls back unless commit() was called.
class Transaction {
public:
    explicit Transaction(Database& db) : db_(db) { db_.begin(); }
    ~Transaction() {
        if (!done_) db_.rollback();
    }
    void commit() {
        db_.commit();
        done_ = true;
    }
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

private:
    Database& db_;
    bool done_ = false;
};

} // namespace dax::platform::store
