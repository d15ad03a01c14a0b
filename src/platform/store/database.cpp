// The edit states of an environment, kept in depth_ (begin() levels), materialized_ (the levels
// open in SQLite) and SQLite's own autocommit flag:
// - none: depth 0; every write is stored at once, alone.
// - write transaction: the outermost begin() runs BEGIN IMMEDIATE (materialized 1), so the write
//   lock is held from the start and what the edit reads stays as read.
// - begun, not yet written: a nested begin() only counts (depth > materialized); its level opens
//   in SQLite at its first write.
// - savepoint n: that first write (before_write) opens SAVEPOINT dax_2 .. dax_n up to the depth.
// - abandoned by SQLite: after some failures (disk full, I/O error) SQLite rolls the transaction
//   back by itself, and materialized > 0 while SQLite is in autocommit. The next write or commit
//   reports the edit lost; the callers' rollbacks then only count down.
//
// Transitions: commit() stores its level (COMMIT, or RELEASE dax_n) and drops one; rollback()
// undoes its level (ROLLBACK, or ROLLBACK TO and RELEASE dax_n) and drops one; a maintenance step
// (WriteScope) is a savepoint of a begun edit, or a transaction of its own without one.
//
// Invariants (check_states() asserts them after each transition):
// - 0 <= materialized <= depth; at depth 0 SQLite holds no transaction and no row is pending.
// - A row appended inside an edit waits as pending for its replaces; pending rows are stored
//   before any statement runs and before a level begins or commits, so SQL sees them and an inner
//   rollback never drops an outer level's row. Rows of an abandoned edit are dropped, never
//   stored alone.
// - A rollback moves the generation, as every write does: cursors reload their rows.
#include "platform/store/database.h"

#include <cassert>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <fcntl.h>
#include <map>
#include <mutex>
#include <optional>
#include <sqlite3.h>
#include <sys/stat.h>
#include <system_error>
#include <thread>
#include <unistd.h>
#include <unordered_map>

#include "core/text.h"
#include "platform/store/cursor.h"
#include "platform/store/layout.h"
#include "platform/store/sql.h"

namespace dax::platform::store {

namespace detail {

struct State {
    explicit State(sqlite3* db) : stmts(db) {}
    StmtCache stmts;
    bool has_work = false;
    struct Cached {
        std::shared_ptr<const TableInfo> info;
        bool verified = true; // false once another connection may have changed the schema
    };
    // Layouts by "schema.lowercase name". A replaced layout is kept while a cursor holds it.
    std::unordered_map<std::string, Cached> infos;
    std::vector<std::shared_ptr<const TableInfo>> retired;
    std::int64_t main_version = -1, work_version = -1;
    // Checked inside the write transaction that is open: while it holds the write lock no other
    // connection changes the schema, and this one retires what it changes itself.
    bool schema_checked = false;
    std::vector<std::shared_ptr<PendingRow>> pending;
    // What keeps the next record number of an append without asking the file (next_recno):
    // every write transaction begun, every rollback or maintenance step, and the rows this
    // environment changed itself, so that any other change shows in SQLite's change count.
    std::uint64_t write_serial = 0, undone = 0;
    std::int64_t own_changes = 0;
    struct NextRecno {
        std::uint64_t serial = 0, undone = 0;
        std::int64_t others = -1; // SQLite's change count less own_changes when it was read
        std::int64_t value = 0;
    };
    std::unordered_map<std::string, NextRecno> next_recno; // by the table's qualified name
};

// Every environment of a data directory holds a lock on the file "<database>-lock" for its
// whole life: shared for an ordinary one, exclusive for an exclusive one, so that an exclusive
// opening (pack, zap, restructuring) fails while any other environment lives, even one that
// sits idle on a row and holds no SQLite lock. POSIX record locks belong to the process and go
// with any close of the file, so the environments of this process share one descriptor and
// count themselves here.
class Presence {
public:
    // Throws BusyError when the lock cannot be had: an exclusive one at once, a shared one after
    // `timeout_ms` of retrying while an exclusive environment lives.
    static std::unique_ptr<Presence> take(const std::filesystem::path& database, bool exclusive,
                                          int timeout_ms) {
        namespace fs = std::filesystem;
        std::error_code ec;
        fs::path file = fs::weakly_canonical(fs::absolute(database, ec), ec);
        if (file.empty()) file = database;
        file += "-lock";
        const auto deadline =
            std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
        while (true) {
            bool ours = false;
            {
                std::lock_guard<std::mutex> guard(mutex());
                if (auto p = try_take(file, exclusive, ours)) return p;
            }
            if (exclusive || std::chrono::steady_clock::now() >= deadline) {
                if (ours)
                    throw HeldByThisProgram("A(z) " + database.string() +
                                            " adatbázist a program egy másik ablaka használja: "
                                            "zárja be, és próbálja újra.");
                throw BusyError("A(z) " + database.string() +
                                " adatbázist egy másik munkahely használja, próbálja újra később.");
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }
    ~Presence() {
        std::lock_guard<std::mutex> guard(mutex());
        auto it = files().find(file_);
        if (it == files().end()) return;
        if (--it->second.users == 0) {
            ::close(it->second.fd); // releases the lock
            files().erase(it);
        }
    }
    Presence(const Presence&) = delete;
    Presence& operator=(const Presence&) = delete;

private:
    struct Held {
        int fd = -1;
        int users = 0;
        bool exclusive = false;
    };
    explicit Presence(std::string file) : file_(std::move(file)) {}
    static std::mutex& mutex() {
        static std::mutex m;
        return m;
    }
    static std::map<std::string, Held>& files() {
        static std::map<std::string, Held> f;
        return f;
    }
    static bool lock(int fd, short type) {
        struct flock fl {};
        fl.l_type = type;
        fl.l_whence = SEEK_SET;
        fl.l_start = 0;
        fl.l_len = 1;
        return ::fcntl(fd, F_SETLK, &fl) == 0;
    }
    // True when another process holds a lock that `type` would conflict with (this process's
    // own locks never conflict with it).
    static bool held_elsewhere(int fd, short type) {
        struct flock fl {};
        fl.l_type = type;
        fl.l_whence = SEEK_SET;
        fl.l_start = 0;
        fl.l_len = 1;
        return ::fcntl(fd, F_GETLK, &fl) != 0 || fl.l_type != F_UNLCK;
    }
    // Nothing when the lock cannot be had; `ours` then tells whether only this process's own
    // environments stand in the way.
    static std::unique_ptr<Presence> try_take(const std::filesystem::path& file, bool exclusive,
                                              bool& ours) {
        const std::string key = file.string();
        auto it = files().find(key);
        if (it != files().end()) {
            // Another environment of this process: it counts as another workstation would.
            if (exclusive || it->second.exclusive) {
                ours = !held_elsewhere(it->second.fd, exclusive ? F_WRLCK : F_RDLCK);
                return nullptr;
            }
            ++it->second.users;
            return std::unique_ptr<Presence>(new Presence(key));
        }
        int fd = ::open(key.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        if (fd < 0)
            throw StoreError("A(z) " + key + " zárolófájl nem nyitható meg: " +
                             std::generic_category().message(errno) + ".");
        if (!lock(fd, exclusive ? F_WRLCK : F_RDLCK)) {
            ::close(fd);
            return nullptr;
        }
        files()[key] = {fd, 1, exclusive};
        return std::unique_ptr<Presence>(new Presence(key));
    }
    std::string file_;
};

// A failure of SQLite while the file is opened; open() words it, naming the file.
class OpenFailure : public StoreError {
public:
    explicit OpenFailure(int rc) : StoreError("SQLite " + std::to_string(rc)), rc(rc) {}
    int rc;
};

// The steps of the environment that its header keeps private.
struct DbOps {
    // The invariants of the edit states (see the head of this file); only in debug builds.
    static void check_states([[maybe_unused]] const Database& db) {
        assert(db.materialized_ >= 0 && db.materialized_ <= db.depth_);
        assert(db.depth_ > 0 ||
               (db.state_->pending.empty() && (db.reading_ || sqlite3_get_autocommit(db.db_))));
    }
    static void run(const Database& db, std::string_view sql, std::string_view table = {}) {
        db.flush_pending();
        db.state_->stmts.get(sql, table).run();
    }
    // Schema statements are run once and not kept.
    static void ddl(const Database& db, std::string_view sql, std::string_view table = {}) {
        db.flush_pending();
        db.state_->stmts.once(sql, table).run();
    }
    static void ensure_write(Database& db, std::string_view table) {
        db.ensure_write_transaction(table);
    }
    // A step that may renumber, remove or roll back rows: the next record numbers are read again.
    static void doubt_record_numbers(const Database& db) { ++db.state_->undone; }

    static bool exists_in(const Database& db, const std::string& schema, std::string_view name) {
        if (schema == "work" && !db.state_->has_work) return false;
        auto s = db.stmt("SELECT 1 FROM " + quote(schema) +
                         ".sqlite_master WHERE type='table' AND name=?1 COLLATE NOCASE");
        s.bind(1, name);
        return s.step();
    }

    static void retire(const Database& db, const std::string& key) {
        auto& st = *db.state_;
        auto it = st.infos.find(key);
        if (it == st.infos.end()) return;
        st.retired.push_back(std::move(it->second.info));
        st.infos.erase(it);
        std::erase_if(st.retired, [](const auto& p) { return p.use_count() == 1; });
    }

    // Marks the layouts of a schema that another connection may have changed for a second look.
    static void check_schema(const Database& db) {
        auto& st = *db.state_;
        const bool locked = db.materialized_ > 0 && !sqlite3_get_autocommit(db.db_);
        if (locked && st.schema_checked) return;
        st.schema_checked = locked;
        auto version = [&](const char* schema) {
            auto s = db.stmt(std::string("PRAGMA ") + schema + ".schema_version");
            return s.step() ? s.integer(0) : -1;
        };
        auto doubt = [&](const std::string& prefix) {
            for (auto& [k, v] : st.infos)
                if (k.rfind(prefix, 0) == 0) v.verified = false;
        };
        std::int64_t m = version("main");
        if (m != st.main_version) {
            doubt("main.");
            st.main_version = m;
        }
        if (st.has_work) {
            std::int64_t w = version("work");
            if (w != st.work_version) {
                doubt("work.");
                st.work_version = w;
            }
        }
    }

    // The declaration of a table of the file as its meta table holds it.
    static std::optional<std::string> meta_of(const Database& db, const std::string& schema,
                                              std::string_view name) {
        auto s =
            db.stmt("SELECT def FROM " + quote(schema) + "." + k_meta_table + " WHERE name=?1");
        s.bind(1, lower(name));
        if (s.step()) return s.text(0);
        // A catalogued table that plain SQL created has no meta row: its declaration stands.
        if (schema == "main")
            if (const TableDef* d = db.catalogue_.find(name)) return to_meta(*d);
        return std::nullopt;
    }

    static std::shared_ptr<const TableInfo> find(const Database& db, std::string_view name,
                                                 bool revalidate) {
        auto& st = *db.state_;
        if (revalidate) check_schema(db);
        std::string lname = lower(name);
        for (const char* schema : {"main", "work"}) {
            auto it = st.infos.find(std::string(schema) + "." + lname);
            if (it != st.infos.end() && it->second.verified) return it->second.info;
        }
        for (const char* schema : {"main", "work"}) {
            std::string s = schema;
            std::string key = s + "." + lname;
            auto it = st.infos.find(key);
            if (!exists_in(db, s, name)) {
                if (it != st.infos.end()) retire(db, key);
                continue;
            }
            auto meta = meta_of(db, s, name);
            if (!meta)
                throw StoreError("A(z) " + std::string(name) +
                                 " tábla szerkezete nem ismert (nincs leírása az adatbázisban).");
            if (it != st.infos.end()) {
                if (it->second.info->meta == *meta) {
                    it->second.verified = true;
                    return it->second.info;
                }
                retire(db, key);
            }
            auto info = build_info(s, from_meta(*meta));
            st.infos[key] = {info, true};
            return info;
        }
        return nullptr;
    }

    // Steps that renumber or rebuild a table of the data directory would pull rows from under
    // another workstation's cursors: as in xBase, they need the file opened exclusively.
    static void need_exclusive(const Database& db, const TableInfo& info, const char* what) {
        if (info.schema == "main" && !db.exclusive_)
            throw StoreError("A(z) " + info.def->name + " tábla csak kizárólagos megnyitásban " +
                             what + ".");
    }

    static void write_meta(const Database& db, const std::string& schema, const TableDef& def) {
        auto s = db.stmt("INSERT OR REPLACE INTO " + quote(schema) + "." + k_meta_table +
                             " (name, def) VALUES (?1, ?2)",
                         def.name);
        s.bind(1, lower(def.name)).bind(2, to_meta(def));
        s.run();
    }

    static void create_table(Database& db, const std::string& schema, const TableDef& def) {
        validate(def);
        ddl(db, create_table_sql(schema, def.name, def), def.name);
        for (const auto& sql : create_index_sql(schema, def))
            ddl(db, sql, def.name);
        write_meta(db, schema, def);
        retire(db, schema + "." + lower(def.name));
    }

    static void ensure_meta(sqlite3* raw, const std::string& schema) {
        std::string sql = "CREATE TABLE IF NOT EXISTS " + quote(schema) + "." + k_meta_table +
                          " (name TEXT PRIMARY KEY, def TEXT NOT NULL)";
        int rc = sqlite3_exec(raw, sql.c_str(), nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) throw OpenFailure(rc);
    }

    static std::vector<std::string> tag_sql(const TableInfo& info) {
        return create_index_sql(info.schema, *info.def);
    }

    // A table rebuilt with a new layout: `select` lists the new columns' values from the old.
    static void rebuild(Database& db, const TableInfo& old, const TableDef& def,
                        const std::string& select);
};

namespace {

// One maintenance step, atomic on its own: inside a begun edit it is a savepoint of it (and
// takes the edit's write lock), otherwise a transaction of its own. A step that writes only the
// work file does not lock the data directory's file.
class WriteScope {
public:
    WriteScope(Database& db, const std::string& schema, std::string_view table)
        : db_(db), table_(table), nested_(db.in_transaction()) {
        db_.end_reading();
        DbOps::doubt_record_numbers(db_);
        if (nested_) {
            DbOps::ensure_write(db_, table_);
            DbOps::run(db_, "SAVEPOINT dax_step", table_);
        } else {
            DbOps::run(db_, schema == "main" ? "BEGIN IMMEDIATE" : "BEGIN", table_);
        }
    }
    void commit() {
        DbOps::run(db_, nested_ ? "RELEASE dax_step" : "COMMIT", table_);
        done_ = true;
    }
    ~WriteScope() {
        if (done_) return;
        DbOps::doubt_record_numbers(db_);
        sqlite3* h = db_.handle();
        if (nested_) {
            sqlite3_exec(h, "ROLLBACK TO dax_step", nullptr, nullptr, nullptr);
            sqlite3_exec(h, "RELEASE dax_step", nullptr, nullptr, nullptr);
        } else if (!sqlite3_get_autocommit(h)) {
            sqlite3_exec(h, "ROLLBACK", nullptr, nullptr, nullptr);
        }
    }
    WriteScope(const WriteScope&) = delete;
    WriteScope& operator=(const WriteScope&) = delete;

private:
    Database& db_;
    std::string table_;
    bool nested_;
    bool done_ = false;
};

void bind_all(Stmt& s, const std::vector<SqlValue>& params, std::string_view sql) {
    if (static_cast<int>(params.size()) != s.parameters())
        throw StoreError("Az SQL utasítás " + std::to_string(s.parameters()) + " paramétert vár, " +
                         std::to_string(params.size()) + " érkezett: " + std::string(sql));
    for (std::size_t i = 0; i < params.size(); ++i)
        s.bind(static_cast<int>(i) + 1, params[i]);
}

// The URI of a file opened read-only and immutable (SQLite then takes no lock and writes no
// journal); characters that a URI reserves are escaped.
std::string read_only_uri(const std::filesystem::path& file) {
    std::string path = std::filesystem::absolute(file).string();
    std::string uri = "file:";
    static const char* hex = "0123456789ABCDEF";
    for (unsigned char c : path) {
        if (c == '%' || c == '?' || c == '#' || c < 0x20) {
            uri += '%';
            uri += hex[c >> 4];
            uri += hex[c & 15];
        } else {
            uri += static_cast<char>(c);
        }
    }
    return uri + "?mode=ro&immutable=1";
}

std::int64_t pow10(int n) {
    std::int64_t f = 1;
    while (n-- > 0)
        f *= 10;
    return f;
}

} // namespace

void DbOps::rebuild(Database& db, const TableInfo& old, const TableDef& def,
                    const std::string& select) {
    const std::string tmp = def.name + "__new";
    const std::string& schema = old.schema;
    WriteScope ws(db, schema, def.name);
    ddl(db, "DROP TABLE IF EXISTS " + quote(schema) + "." + quote(tmp), def.name);
    ddl(db, create_table_sql(schema, tmp, def), def.name);
    std::string cols = "_recno,_del";
    for (const auto& f : def.fields)
        cols += "," + quote(f.name);
    ddl(db,
        "INSERT INTO " + quote(schema) + "." + quote(tmp) + " (" + cols + ") SELECT _recno,_del," +
            select + " FROM " + old.qname,
        def.name);
    ddl(db, "DROP TABLE " + old.qname, def.name);
    ddl(db, "ALTER TABLE " + quote(schema) + "." + quote(tmp) + " RENAME TO " + quote(def.name),
        def.name);
    for (const auto& sql : create_index_sql(schema, def))
        ddl(db, sql, def.name);
    write_meta(db, schema, def);
    ws.commit();
    retire(db, schema + "." + lower(def.name));
}

} // namespace detail

using namespace detail;

// ---------------------------------------------------------------- SqlRow

std::int64_t SqlRow::integer(std::size_t i) const {
    const SqlValue& v = cols.at(i);
    if (auto* n = std::get_if<std::int64_t>(&v)) return *n;
    if (auto* s = std::get_if<std::string>(&v)) {
        std::string t = text::trim(*s);
        std::int64_t n = 0;
        auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), n);
        if (t.empty()) return 0;
        if (ec != std::errc() || p != t.data() + t.size())
            throw StoreError("Az SQL eredmény " + std::to_string(i + 1) +
                             ". oszlopa nem egész szám: " + *s);
        return n;
    }
    return 0;
}

std::string SqlRow::text(std::size_t i) const {
    const SqlValue& v = cols.at(i);
    if (auto* s = std::get_if<std::string>(&v)) return *s;
    if (auto* n = std::get_if<std::int64_t>(&v)) return std::to_string(*n);
    return {};
}

bool SqlRow::is_null(std::size_t i) const {
    return std::holds_alternative<std::nullptr_t>(cols.at(i));
}

// ---------------------------------------------------------------- opening

Database::Database(const Catalogue& catalogue, sqlite3* db)
    : catalogue_(catalogue), db_(db), state_(std::make_unique<State>(db)) {}

Database::~Database() {
    if (state_) state_->pending.clear();
    if (materialized_ > 0 && !sqlite3_get_autocommit(db_))
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    state_.reset();
    sqlite3_close_v2(db_);
}

std::unique_ptr<Database> Database::open(const Catalogue& catalogue, const OpenOptions& options) {
    namespace fs = std::filesystem;
    auto failure = [](const fs::path& p, const std::string& why) {
        return StoreError("A(z) " + p.string() + " adatbázis nem nyitható meg: " + why + ".");
    };
    auto check_path = [&](const fs::path& p, bool create) {
        if (p.empty()) throw StoreError("Nincs megadva az adatbázis fájl neve.");
        std::error_code ec;
        auto st = fs::status(p, ec);
        if (fs::is_directory(st)) throw failure(p, "a megadott néven egy mappa áll");
        fs::path parent = p.parent_path();
        if (parent.empty()) parent = ".";
        if (!fs::exists(st)) {
            if (!create) throw failure(p, "a fájl nem létezik");
            if (!fs::is_directory(parent, ec)) throw failure(p, "a mappája nem létezik");
        }
        // The rollback journal is written next to the file: a read-only folder would fail only
        // at the first write, half-way through some form's work.
        if (::access(parent.c_str(), W_OK) != 0) throw failure(p, "a mappája csak olvasható");
        if (fs::exists(st) && ::access(p.c_str(), W_OK) != 0)
            throw failure(p, "a fájl csak olvasható");
    };
    if (options.immutable) {
        if (options.create || options.exclusive || !options.work_file.empty())
            throw StoreError("Csak olvasásra megnyitott adatbázis nem hozható létre, nem nyitható "
                             "meg kizárólagosan és munkafájl sem csatolható hozzá.");
        if (options.database.empty()) throw StoreError("Nincs megadva az adatbázis fájl neve.");
        std::error_code ec;
        auto st = fs::status(options.database, ec);
        if (fs::is_directory(st)) throw failure(options.database, "a megadott néven egy mappa áll");
        if (!fs::is_regular_file(st)) throw failure(options.database, "a fájl nem létezik");
    } else if (options.read_only) {
        std::error_code ec;
        if (options.database.empty() || !fs::is_regular_file(options.database, ec))
            throw failure(options.database, "a fájl nem létezik");
    } else {
        check_path(options.database, options.create);
    }
    // A reading environment takes no presence lock: it creates nothing and holds no cursor
    // across a write of another workstation (SQLite's own lock covers each of its reads).
    std::unique_ptr<Presence> presence;
    if (!options.read_only && !options.immutable)
        presence = Presence::take(options.database, options.exclusive, options.busy_timeout_ms);

    sqlite3* raw = nullptr;
    // An environment is used by one thread at a time: no per-call mutex.
    int rc =
        options.immutable
            ? sqlite3_open_v2(read_only_uri(options.database).c_str(), &raw,
                              SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr)
            : sqlite3_open_v2(options.database.c_str(), &raw,
                              (options.read_only ? SQLITE_OPEN_READONLY
                                                 : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE) |
                                  SQLITE_OPEN_NOMUTEX,
                              nullptr);
    if (rc != SQLITE_OK) {
        std::string why = reason(rc, raw);
        sqlite3_close_v2(raw);
        throw failure(options.database, why);
    }
    std::unique_ptr<Database> db(new Database(catalogue, raw));
    db->presence_ = std::move(presence);
    db->exclusive_ = options.exclusive;
    db->work_file_ = options.work_file;
    sqlite3_extended_result_codes(raw, 1);
    register_functions(raw);
    sqlite3_busy_timeout(raw, options.busy_timeout_ms);
    db->busy_timeout_ms_ = options.busy_timeout_ms;

    auto pragma = [&](const std::string& sql) {
        int r = sqlite3_exec(raw, sql.c_str(), nullptr, nullptr, nullptr);
        if (r != SQLITE_OK) throw OpenFailure(r);
    };
    auto busy = [](const fs::path& p) {
        return BusyError("A(z) " + p.string() +
                         " adatbázist egy másik munkahely használja, próbálja újra később.");
    };
    if (options.immutable) {
        try {
            // Reading the schema shows a file that is no database; a file without the meta
            // table was not written by this program.
            pragma("SELECT count(*) FROM main.sqlite_master");
        } catch (const OpenFailure& f) {
            throw failure(options.database, reason(f.rc, raw));
        }
        if (!DbOps::exists_in(*db, "main", k_meta_table))
            throw failure(options.database, "nem a program adatbázisa");
        return db;
    }
    // With SQLite's default page cache (2 MB) a long edit spills changed pages into the file
    // before its commit, and from then on holds the exclusive lock: every other workstation's
    // read waits for the whole step (3 000 rows of 150 fields is past it). A cache of 256 MB
    // keeps the changes in memory until the commit, so readers stay served meanwhile; pages
    // are taken only as they are used.
    const char* cache = "PRAGMA main.cache_size=-262144";
    try {
        if (options.read_only) {
            pragma("SELECT count(*) FROM main.sqlite_master");
            return db;
        }
        if (options.exclusive) pragma("PRAGMA main.locking_mode=EXCLUSIVE");
        // A rollback journal, not WAL: WAL needs shared memory, which a shared folder lacks.
        pragma("PRAGMA main.journal_mode=DELETE");
        pragma("PRAGMA main.synchronous=FULL");
        pragma(cache);
        // Reading the schema shows a file that is no database.
        pragma("SELECT count(*) FROM main.sqlite_master");
        if (sqlite3_db_readonly(raw, "main") == 1)
            throw failure(options.database, "a fájl csak olvasható");
        if (!DbOps::exists_in(*db, "main", k_meta_table)) DbOps::ensure_meta(raw, "main");
        if (options.exclusive) {
            // The lock taken here stays until the connection closes (exclusive locking mode).
            pragma("BEGIN EXCLUSIVE");
            pragma("COMMIT");
        }
    } catch (const BusyError&) {
        throw busy(options.database);
    } catch (const OpenFailure& f) {
        const int r = f.rc & 0xFF;
        if (r == SQLITE_BUSY || r == SQLITE_LOCKED) throw busy(options.database);
        throw failure(options.database, reason(f.rc, raw));
    }

    if (!options.work_file.empty()) {
        check_path(options.work_file, true);
        // The work tables hold employees' data: the file is its owner's alone, wherever the
        // working directory is.
        const int fd = ::open(options.work_file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (fd >= 0) {
            struct stat st {};
            if (::fstat(fd, &st) == 0 && st.st_uid == ::geteuid() && (st.st_mode & 077) != 0)
                ::fchmod(fd, st.st_mode & 0700);
            ::close(fd);
        }
        try {
            sqlite3_stmt* s = nullptr;
            int r = sqlite3_prepare_v2(raw, "ATTACH DATABASE ?1 AS work", -1, &s, nullptr);
            if (r == SQLITE_OK) {
                std::string path = options.work_file.string();
                sqlite3_bind_text(s, 1, path.c_str(), static_cast<int>(path.size()),
                                  SQLITE_TRANSIENT);
                r = sqlite3_step(s);
                if (r == SQLITE_DONE) r = SQLITE_OK;
            }
            sqlite3_finalize(s);
            if (r != SQLITE_OK) throw OpenFailure(r);
            pragma("PRAGMA work.journal_mode=DELETE");
            // Work tables are scratch that the next run builds again; a crash may lose them.
            pragma("PRAGMA work.synchronous=OFF");
            // Dropping a work table would otherwise zero every page it frees (SQLite built with
            // secure delete journals and writes them all); the next run reuses those pages.
            pragma("PRAGMA work.secure_delete=FAST");
            pragma("PRAGMA work.cache_size=-262144");
            pragma("SELECT count(*) FROM work.sqlite_master");
            if (sqlite3_db_readonly(raw, "work") == 1)
                throw failure(options.work_file, "a fájl csak olvasható");
            db->state_->has_work = true;
            if (!DbOps::exists_in(*db, "work", k_meta_table)) DbOps::ensure_meta(raw, "work");
        } catch (const OpenFailure& f) {
            const int r = f.rc & 0xFF;
            if (r == SQLITE_BUSY || r == SQLITE_LOCKED) throw busy(options.work_file);
            throw failure(options.work_file, reason(f.rc, raw));
        }
    }
    return db;
}

// ---------------------------------------------------------------- internals

Stmt Database::stmt(std::string_view sql, std::string_view table) const {
    flush_pending();
    return state_->stmts.get(sql, table);
}

void Database::add_pending(std::shared_ptr<PendingRow> row) {
    state_->pending.push_back(std::move(row));
}

void Database::flush_pending() const {
    if (state_->pending.empty()) return;
    // Taken out first: the INSERTs go through stmt() too.
    auto rows = std::move(state_->pending);
    state_->pending.clear();
    // Rows of an edit that SQLite abandoned go with it: outside it they would be stored alone.
    if (edit_lost()) {
        for (const auto& r : rows)
            r->live = false;
        return;
    }
    for (const auto& r : rows) {
        if (!r->live) continue;
        r->live = false;
        auto s = state_->stmts.get(r->info->insert_row, r->info->def->name);
        s.bind(1, r->recno);
        // The values outlive the statement's run.
        for (std::size_t i = 0; i < r->stored.size(); ++i)
            s.bind_static(static_cast<int>(i) + 2, r->stored[i]);
        s.run();
        state_->own_changes += sqlite3_changes64(db_);
    }
}

std::int64_t Database::next_recno(const TableInfo& info) {
    // Inside the write transaction no other workstation appends; any other change of this
    // environment (plain SQL, a rollback, a maintenance step, a new transaction) sends the
    // number back to the file.
    auto& st = *state_;
    auto others = [&] { return sqlite3_total_changes64(db_) - st.own_changes; };
    auto& n = st.next_recno[info.qname];
    if (n.serial != st.write_serial || n.undone != st.undone || n.others != others()) {
        auto last = stmt(info.last_recno, info.def->name); // stores the pending rows first
        n.value = (last.step() ? last.integer(0) : 0) + 1;
        n.serial = st.write_serial;
        n.undone = st.undone;
        n.others = others();
    }
    return n.value++;
}

void Database::own_write() {
    state_->own_changes += sqlite3_changes64(db_);
}

std::shared_ptr<const TableInfo> Database::info(std::string_view name, bool revalidate) const {
    auto info = DbOps::find(*this, name, revalidate);
    if (!info)
        throw StoreError("A(z) " + std::string(name) + " tábla nem található az adatbázisban.");
    return info;
}

bool Database::edit_lost() const {
    return materialized_ > 0 && sqlite3_get_autocommit(db_);
}

void Database::ensure_write_transaction(std::string_view table) {
    if (edit_lost()) {
        // SQLite itself rolled the edit back after a failure (disk full, I/O error).
        materialized_ = 0;
        ++generation_;
        throw StoreError("A megkezdett módosítások egy hiba miatt elvesztek; kérem, kezdje újra.");
    }
    while (materialized_ < depth_) {
        if (materialized_ == 0) {
            DbOps::run(*this, "BEGIN IMMEDIATE", table);
            ++state_->write_serial;
        } else
            DbOps::run(*this, "SAVEPOINT dax_" + std::to_string(materialized_ + 1), table);
        ++materialized_;
    }
    DbOps::check_states(*this);
}

void Database::before_write(std::string_view table) {
    // A write outside an edit is stored at once, never with a reading run's transaction.
    if (reading_) end_reading();
    if (depth_ > 0) ensure_write_transaction(table);
}

// ---------------------------------------------------------------- tables

std::vector<std::string> Database::create_missing_tables() {
    std::vector<const TableDef*> missing;
    for (const auto& def : catalogue_.tables())
        if (!DbOps::exists_in(*this, "main", def.name)) missing.push_back(&def);
    if (missing.empty()) return {};
    WriteScope ws(*this, "main", missing.front()->name);
    std::vector<std::string> names;
    for (const TableDef* def : missing) {
        DbOps::create_table(*this, "main", *def);
        names.push_back(def->name);
    }
    ws.commit();
    changed();
    return names;
}

bool Database::has_table(std::string_view name) const {
    return DbOps::exists_in(*this, "main", name) || DbOps::exists_in(*this, "work", name);
}

const TableDef& Database::def(std::string_view name) const {
    if (auto info = DbOps::find(*this, name, true)) return *info->def;
    if (const TableDef* d = catalogue_.find(name)) return *d;
    throw StoreError("Ismeretlen tábla: " + std::string(name) + ".");
}

Cursor Database::cursor(std::string_view table) {
    return Cursor(*this, info(table, true));
}

// ---------------------------------------------------------------- buffered edits

void Database::begin_reading() {
    if (reading_ || depth_ > 0 || !sqlite3_get_autocommit(db_)) return;
    // Deferred: the shared lock is taken by the first read and held until end_reading().
    DbOps::run(*this, "BEGIN");
    reading_ = true;
}

void Database::end_reading() {
    if (!reading_) return;
    reading_ = false;
    if (!sqlite3_get_autocommit(db_)) DbOps::run(*this, "COMMIT");
}

void Database::begin() {
    end_reading();
    // A row gathered at an outer level must not fall with an inner level's rollback.
    flush_pending();
    ++depth_;
    if (depth_ > 1) return;
    try {
        ensure_write_transaction();
    } catch (...) {
        --depth_;
        throw;
    }
    // Rows that cursors read before the lock may have changed since: their first read inside
    // the edit comes from the file.
    ++generation_;
}

void Database::commit() {
    if (depth_ == 0) throw StoreError("Nincs megkezdett módosítás, amit tárolni lehetne.");
    flush_pending();
    if (materialized_ == depth_) {
        if (edit_lost()) {
            materialized_ = 0;
            depth_ = 0;
            ++generation_;
            throw StoreError(
                "A megkezdett módosítások egy hiba miatt elvesztek; kérem, kezdje újra.");
        }
        // A busy COMMIT leaves everything as it was: the caller may roll back.
        if (depth_ == 1) {
            DbOps::run(*this, "COMMIT");
            state_->schema_checked = false;
        } else
            DbOps::run(*this, "RELEASE dax_" + std::to_string(depth_));
        --materialized_;
    }
    --depth_;
    DbOps::check_states(*this);
}

void Database::rollback() {
    if (depth_ == 0) return;
    ++state_->undone;
    // Rows gathered in this level go with it.
    for (auto& r : state_->pending)
        r->live = false;
    state_->pending.clear();
    if (materialized_ == depth_) {
        if (depth_ == 1) {
            if (!sqlite3_get_autocommit(db_))
                sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
            state_->schema_checked = false;
        } else {
            std::string sp = "dax_" + std::to_string(depth_);
            sqlite3_exec(db_, ("ROLLBACK TO " + sp).c_str(), nullptr, nullptr, nullptr);
            sqlite3_exec(db_, ("RELEASE " + sp).c_str(), nullptr, nullptr, nullptr);
        }
        --materialized_;
    }
    --depth_;
    ++generation_;
    DbOps::check_states(*this);
}

// ---------------------------------------------------------------- plain SQL

void Database::exec(std::string_view sql, const std::vector<SqlValue>& params) {
    auto s = stmt(sql);
    bind_all(s, params, sql);
    bool writes = !s.readonly();
    if (writes) before_write();
    s.run();
    changes_ = sqlite3_changes64(db_);
    if (writes) changed();
}

std::vector<SqlRow> Database::query(std::string_view sql, const std::vector<SqlValue>& params) {
    auto s = stmt(sql);
    bind_all(s, params, sql);
    bool writes = !s.readonly();
    if (writes) before_write();
    std::vector<SqlRow> rows;
    const int n = s.columns();
    while (s.step()) {
        SqlRow row;
        row.cols.reserve(n);
        for (int i = 0; i < n; ++i)
            row.cols.push_back(s.value(i));
        rows.push_back(std::move(row));
    }
    if (writes) changed();
    return rows;
}

std::int64_t Database::others_version() const {
    auto s = stmt("PRAGMA main.data_version");
    return s.step() ? s.integer(0) : 0;
}

std::int64_t Database::changes() const {
    return changes_;
}

SqlValue Database::sql_number(std::string_view table, std::string_view field, Decimal value) const {
    return sql_value(table, field, Value(value));
}

SqlValue Database::sql_value(std::string_view table, std::string_view field,
                             const Value& value) const {
    auto in = info(table, false);
    int i = in->field_index(field);
    if (i < 0)
        throw StoreError("A(z) " + in->def->name + " táblának nincs " + std::string(field) +
                         " mezője.");
    return to_stored(*in->def, in->def->fields[i], value);
}

// ---------------------------------------------------------------- maintenance

void Database::pack(std::string_view table) {
    auto in = info(table, true);
    // A table addressed by record number keeps every row and number: nothing to remove.
    DbOps::need_exclusive(*this, *in, "tömöríthető");
    if (in->def->by_recno) return;
    const std::string& name = in->def->name;
    WriteScope ws(*this, in->schema, name);
    DbOps::run(*this, "DELETE FROM " + in->qname + " WHERE _del<>0", name);
    std::int64_t count = 0, last = 0;
    {
        auto s = stmt("SELECT count(*), coalesce(max(_recno),0) FROM " + in->qname, name);
        if (s.step()) {
            count = s.integer(0);
            last = s.integer(1);
        }
    }
    if (count != last) {
        // Through negative numbers, so that no new number meets an old one on the way.
        DbOps::run(*this,
                   "UPDATE " + in->qname +
                       " AS t SET _recno=-m.n FROM (SELECT _recno AS o, row_number() OVER "
                       "(ORDER BY _recno) AS n FROM " +
                       in->qname + ") AS m WHERE t._recno=m.o",
                   name);
        DbOps::run(*this, "UPDATE " + in->qname + " SET _recno=-_recno WHERE _recno<0", name);
    }
    ws.commit();
    changed();
}

void Database::zap(std::string_view table) {
    auto in = info(table, true);
    DbOps::need_exclusive(*this, *in, "üríthető");
    WriteScope ws(*this, in->schema, in->def->name);
    DbOps::run(*this, "DELETE FROM " + in->qname, in->def->name);
    ws.commit();
    changed();
}

void Database::reindex(std::string_view table) {
    auto in = info(table, true);
    const TableDef& def = *in->def;
    WriteScope ws(*this, in->schema, def.name);
    std::vector<std::string> names = {live_index_name(def)};
    for (const auto& t : def.tags)
        names.push_back(index_name(def, t));
    for (const auto& n : names)
        DbOps::ddl(*this, "DROP INDEX IF EXISTS " + quote(in->schema) + "." + quote(n), def.name);
    for (const auto& sql : DbOps::tag_sql(*in))
        DbOps::ddl(*this, sql, def.name);
    ws.commit();
    changed();
}

void Database::add_column(std::string_view table, const FieldDef& field) {
    auto in = info(table, true);
    const TableDef& old = *in->def;
    if (old.field(field.name))
        throw StoreError("A(z) " + old.name + " táblának már van " + field.name + " mezője.");
    TableDef def = old;
    def.fields.push_back(field);
    validate(def);
    WriteScope ws(*this, in->schema, old.name);
    DbOps::ddl(*this, "ALTER TABLE " + in->qname + " ADD COLUMN " + column_sql(field), old.name);
    DbOps::write_meta(*this, in->schema, def);
    ws.commit();
    DbOps::retire(*this, in->schema + "." + lower(old.name));
    changed();
}

void Database::widen_column(std::string_view table, const FieldDef& field) {
    auto in = info(table, true);
    DbOps::need_exclusive(*this, *in, "alakítható át");
    const TableDef& old = *in->def;
    int idx = in->field_index(field.name);
    if (idx < 0)
        throw StoreError("A(z) " + old.name + " táblának nincs " + field.name + " mezője.");
    const FieldDef& was = old.fields[idx];
    if (was.type != field.type ||
        (field.type != FieldType::Char && field.type != FieldType::Numeric))
        throw StoreError("A(z) " + old.name + " tábla " + was.name +
                         " mezőjének csak a szélessége vagy a tizedesei változhatnak.");
    TableDef def = old;
    FieldDef& now = def.fields[idx];
    now.width = field.width;
    now.decimals = field.type == FieldType::Numeric ? field.decimals : 0;
    validate(def);
    const std::string col = quote(was.name);
    auto refuse = [&](const std::string& value) {
        return FieldError("A(z) " + old.name + " tábla " + was.name +
                          " mezője nem alakítható át (szélesség " + std::to_string(now.width) +
                          ", tizedes " + std::to_string(now.decimals) + "): a(z) " + value +
                          " érték nem férne el.");
    };
    std::string expr;
    if (now.type == FieldType::Char) {
        auto s = stmt("SELECT " + col + " FROM " + in->qname + " WHERE length(rtrim(" + col +
                          "))>?1 LIMIT 1",
                      old.name);
        s.bind(1, std::int64_t{now.width});
        if (s.step()) throw refuse("\"" + text::trim_right(s.text(0)) + "\"");
        expr = "substr(rtrim(" + col + ")||'" + std::string(now.width, ' ') + "',1," +
               std::to_string(now.width) + ")";
    } else {
        auto s = stmt("SELECT DISTINCT " + col + " FROM " + in->qname, old.name);
        while (s.step()) {
            Decimal v = stored_to_decimal(s.integer(0), was.decimals);
            if (v.round(now.decimals) != v || !fits(now, v)) throw refuse(v.str());
        }
        int shift = now.decimals - was.decimals;
        expr = shift >= 0 ? col + "*" + std::to_string(pow10(shift))
                          : col + "/" + std::to_string(pow10(-shift));
    }
    std::string select;
    for (std::size_t i = 0; i < def.fields.size(); ++i) {
        if (i) select += ",";
        select += static_cast<int>(i) == idx ? expr : quote(def.fields[i].name);
    }
    DbOps::rebuild(*this, *in, def, select);
    changed();
}

void Database::restructure(std::string_view table, const TableDef& wanted) {
    auto in = info(table, true);
    DbOps::need_exclusive(*this, *in, "alakítható át");
    const TableDef& old = *in->def;
    TableDef def = wanted;
    def.name = old.name;
    def.by_recno = old.by_recno;
    validate(def);
    std::string select;
    for (const auto& f : def.fields) {
        if (!select.empty()) select += ",";
        const FieldDef* was = old.field(f.name);
        if (!was) {
            const SqlValue b = to_stored(def, f, blank_value(f));
            if (const auto* t = std::get_if<std::string>(&b))
                select += "'" + *t + "'";
            else
                select += std::to_string(std::get<std::int64_t>(b));
            continue;
        }
        if (was->type != f.type || was->width != f.width || was->decimals != f.decimals)
            throw StoreError("A(z) " + old.name + " tábla " + was->name +
                             " mezője nem változhat az átszervezéskor.");
        select += quote(was->name);
    }
    DbOps::rebuild(*this, *in, def, select);
    changed();
}

// ---------------------------------------------------------------- work tables

void Database::create_work_table(const TableDef& def) {
    if (!state_->has_work)
        throw StoreError("A(z) " + def.name +
                         " munkatábla nem hozható létre: nincs munkatábla-fájl megadva.");
    validate(def);
    if (catalogue_.find(def.name) || DbOps::exists_in(*this, "main", def.name))
        throw StoreError("A(z) " + def.name +
                         " név az adatbázis egy táblájáé, munkatábla nem lehet ilyen nevű.");
    WriteScope ws(*this, "work", def.name);
    DbOps::ddl(*this, "DROP TABLE IF EXISTS " + quote("work") + "." + quote(def.name), def.name);
    DbOps::create_table(*this, "work", def);
    ws.commit();
    changed();
}

bool Database::has_work_table(std::string_view name) const {
    return DbOps::exists_in(*this, "work", name);
}

void Database::drop_work_table(std::string_view name) {
    if (!state_->has_work) return;
    WriteScope ws(*this, "work", name);
    DbOps::ddl(*this, "DROP TABLE IF EXISTS " + quote("work") + "." + quote(name), name);
    auto s = stmt(std::string("DELETE FROM work.") + k_meta_table + " WHERE name=?1", name);
    s.bind(1, lower(name));
    s.run();
    ws.commit();
    DbOps::retire(*this, "work." + lower(name));
    changed();
}

bool Database::compact_work() {
    if (!state_->has_work || depth_ > 0) return false;
    end_reading();
    flush_pending();
    // The program is ending: another copy of it at work on the file keeps it as it is.
    sqlite3_busy_timeout(db_, 0);
    const int rc = sqlite3_exec(db_, "VACUUM work", nullptr, nullptr, nullptr);
    sqlite3_busy_timeout(db_, busy_timeout_ms_);
    changed();
    return rc == SQLITE_OK;
}

} // namespace dax::platform::store
