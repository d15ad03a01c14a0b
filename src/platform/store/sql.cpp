/*
 * Wraps SQLite's C interface for the store: result codes become exceptions, key functions are
 * registered on a connection, and prepared statements are handed out as scoped objects. A
 * statement normally comes from the cache, is bound and stepped, and on destruction is reset and
 * its entry marked free again. The cache and the statement share that mark through a pointer, so
 * the cache has to outlive the statements it gave out. Preparation accepts exactly one SQL
 * statement per text.
 */
#include "platform/store/sql.h"

#include <cstring>
#include <sqlite3.h>

#include "core/codepage.h"
#include "platform/store/key_expr.h"

namespace dax::platform::store::detail {

std::string quote(std::string_view identifier) {
    std::string out = "\"";
    for (char c : identifier) {
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
    return out;
}

std::string reason(int rc, sqlite3* db) {
    // The low byte of an extended code is its primary code: 778, a failed write, gives 10, which
    // is SQLITE_IOERR. The cases therefore cover the extended variants as well.
    switch (rc & 0xFF) {
    case SQLITE_CANTOPEN:
        return "a fájl nem nyitható meg (a mappa nem létezik vagy nem írható)";
    case SQLITE_NOTADB:
        return "a fájl nem adatbázis";
    case SQLITE_CORRUPT:
        return "az adatbázis sérült";
    case SQLITE_READONLY:
        return "a fájl vagy a mappája csak olvasható";
    case SQLITE_PERM:
    case SQLITE_AUTH:
        return "nincs jogosultság a fájlhoz";
    case SQLITE_FULL:
        return "megtelt a lemez";
    case SQLITE_IOERR:
        return "írási vagy olvasási hiba a lemezen";
    case SQLITE_NOMEM:
        return "elfogyott a memória";
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return "egy másik munkahely használja";
    default:
        break;
    }
    // With a connection the text is that of its latest error, so this has to run before another
    // call on it replaces the message. Without one only the code's general text is available.
    return std::string("SQLite-hiba: ") + (db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
}

void raise(sqlite3* db, int rc, std::string_view table, std::string_view what) {
    // Extended lock codes count as locks too: 517 & 0xFF is 5, SQLITE_BUSY. Callers can thus tell
    // a retry later from a real failure by the exception type alone.
    int primary = rc & 0xFF;
    if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED) {
        if (!table.empty())
            throw BusyError("A(z) " + std::string(table) +
                            " táblát egy másik munkahely használja, próbálja újra később.");
        throw BusyError("Az adatbázist egy másik munkahely használja, próbálja újra később.");
    }
    std::string msg = what.empty() ? std::string("Adatbázis-hiba") : std::string(what);
    if (!table.empty()) msg += " (" + std::string(table) + " tábla)";
    msg += ": " + reason(rc, db) + ".";
    throw StoreError(msg);
}

namespace {

// Existing indexes are sorted by this comparison. A change to its order would leave them
// inconsistent with it until they are rebuilt. The texts come with lengths and need not end in a
// zero byte.
int collate_cp1250(void*, int la, const void* a, int lb, const void* b) {
    return core::compare_cp1250(std::string_view(static_cast<const char*>(a), la),
                                std::string_view(static_cast<const char*>(b), lb));
}

// The text is fetched before its byte count, since the fetch may convert the value and change the
// count. NULL becomes an empty text. The view is valid only during the function call.
std::string_view arg_text(sqlite3_value* v) {
    const unsigned char* t = sqlite3_value_text(v);
    if (!t) return {};
    return std::string_view(reinterpret_cast<const char*>(t), sqlite3_value_bytes(v));
}

void result_text(sqlite3_context* ctx, const std::string& s) {
    // SQLite must take its own copy, because the string is usually a temporary that is gone when
    // the callback returns.
    sqlite3_result_text(ctx, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
}

void fn_upper(sqlite3_context* ctx, int, sqlite3_value** argv) {
    result_text(ctx, key_upper(arg_text(argv[0])));
}

void fn_dtos(sqlite3_context* ctx, int, sqlite3_value** argv) {
    result_text(ctx, key_dtos(arg_text(argv[0])));
}

// dax_str(stored, field decimals, width, decimals)
void fn_str(sqlite3_context* ctx, int, sqlite3_value** argv) {
    // A C++ exception must not travel through SQLite's C frames, so it is turned into an error of
    // the running statement.
    try {
        Decimal v = stored_to_decimal(sqlite3_value_int64(argv[0]), sqlite3_value_int(argv[1]));
        result_text(ctx, key_str(v, sqlite3_value_int(argv[2]), sqlite3_value_int(argv[3])));
    } catch (const std::exception& e) {
        sqlite3_result_error(ctx, e.what(), -1);
    }
}

} // namespace

void register_functions(sqlite3* db) {
    // SQLite accepts only deterministic functions in index expressions. The innocuous flag keeps
    // them usable from the schema even when the connection does not trust it.
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS;
    int rc =
        sqlite3_create_collation_v2(db, "CP1250", SQLITE_UTF8, nullptr, collate_cp1250, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_create_function_v2(db, "dax_upper", 1, flags, nullptr, fn_upper, nullptr,
                                        nullptr, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_create_function_v2(db, "dax_dtos", 1, flags, nullptr, fn_dtos, nullptr,
                                        nullptr, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_create_function_v2(db, "dax_str", 4, flags, nullptr, fn_str, nullptr, nullptr,
                                        nullptr);
    if (rc != SQLITE_OK) raise(db, rc, {}, "A kulcsfüggvények nem regisztrálhatók");
}

Stmt::Stmt(sqlite3* db, sqlite3_stmt* stmt, bool owned, std::string_view table)
    : db_(db), stmt_(stmt), owned_(owned), table_(table) {}

Stmt::Stmt(Stmt&& o) noexcept
    : db_(o.db_), stmt_(o.stmt_), owned_(o.owned_), in_use_(o.in_use_),
      table_(std::move(o.table_)) {
    // The moved-from object's destructor returns at once on a null statement, so it neither resets
    // the handle nor frees the cache entry that the new object still uses.
    o.stmt_ = nullptr;
    o.in_use_ = nullptr;
}

Stmt::~Stmt() {
    if (!stmt_) return;
    // An owned statement is used once and finalized. A cached one is only reset, and clearing its
    // bindings also drops pointers to texts bound without a copy. The mark is released last, when
    // the handle is ready for its next user.
    if (owned_) {
        sqlite3_finalize(stmt_);
    } else {
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
    }
    if (in_use_) *in_use_ = false;
}

Stmt& Stmt::bind(int i, std::int64_t v) {
    int rc = sqlite3_bind_int64(stmt_, i, v);
    if (rc != SQLITE_OK) raise(db_, rc, table_);
    return *this;
}

Stmt& Stmt::bind(int i, std::string_view v) {
    int rc = sqlite3_bind_text(stmt_, i, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
    if (rc != SQLITE_OK) raise(db_, rc, table_);
    return *this;
}

Stmt& Stmt::bind(int i, const SqlValue& v) {
    if (std::holds_alternative<std::nullptr_t>(v)) {
        int rc = sqlite3_bind_null(stmt_, i);
        if (rc != SQLITE_OK) raise(db_, rc, table_);
        return *this;
    }
    if (auto* n = std::get_if<std::int64_t>(&v)) return bind(i, *n);
    return bind(i, std::string_view(std::get<std::string>(v)));
}

Stmt& Stmt::bind_static(int i, const SqlValue& v) {
    const auto* t = std::get_if<std::string>(&v);
    // Only texts can be bound by pointer; NULL and integers take the ordinary route. The text must
    // be neither changed nor freed while it stays bound.
    if (!t) return bind(i, v);
    int rc = sqlite3_bind_text(stmt_, i, t->data(), static_cast<int>(t->size()), SQLITE_STATIC);
    if (rc != SQLITE_OK) raise(db_, rc, table_);
    return *this;
}

bool Stmt::step() {
    int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    // The error code of sqlite3_step is the extended one; reset before throwing so that the
    // statement holds no lock.
    sqlite3_reset(stmt_);
    raise(db_, rc, table_);
}

void Stmt::run() {
    // Rows are passed over, so a statement that returns some still runs to its end.
    while (step()) {
    }
}

std::int64_t Stmt::integer(int col) const {
    return sqlite3_column_int64(stmt_, col);
}

std::string Stmt::text(int col) const {
    // As with function arguments, the text is fetched before its length. NULL reads as an empty
    // string, so a caller that must tell the two apart asks is_null.
    const unsigned char* t = sqlite3_column_text(stmt_, col);
    if (!t) return {};
    return std::string(reinterpret_cast<const char*>(t), sqlite3_column_bytes(stmt_, col));
}

bool Stmt::is_null(int col) const {
    return sqlite3_column_type(stmt_, col) == SQLITE_NULL;
}

SqlValue Stmt::value(int col) const {
    switch (sqlite3_column_type(stmt_, col)) {
    case SQLITE_NULL:
        return nullptr;
    case SQLITE_INTEGER:
        return sqlite3_column_int64(stmt_, col);
    case SQLITE_FLOAT: {
        // Only computed columns (an average) are real numbers; an integral one stays an integer.
        double d = sqlite3_column_double(stmt_, col);
        auto i = static_cast<std::int64_t>(d);
        if (static_cast<double>(i) == d) return i;
        // A fractional result is returned as text: an average of 2.5 gives "2.5", while 2.0 has
        // already left above as the integer 2.
        return text(col);
    }
    default:
        return text(col);
    }
}

int Stmt::columns() const {
    return sqlite3_column_count(stmt_);
}
int Stmt::parameters() const {
    return sqlite3_bind_parameter_count(stmt_);
}
bool Stmt::readonly() const {
    return sqlite3_stmt_readonly(stmt_) != 0;
}

namespace {
sqlite3_stmt* prepare(sqlite3* db, std::string_view sql, std::string_view table) {
    sqlite3_stmt* stmt = nullptr;
    const char* tail = nullptr;
    // The length is passed along because a string_view need not be zero-terminated. SQLite sets
    // the tail to the first byte after the statement it compiled.
    int rc = sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &stmt, &tail);
    if (rc != SQLITE_OK) {
        int primary = rc & 0xFF;
        if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED) raise(db, rc, table);
        throw StoreError("Hibás SQL utasítás: " + std::string(sql) + " (" + sqlite3_errmsg(db) +
                         ")");
    }
    // An empty text, or one holding just a comment, compiles without error but yields no
    // statement.
    if (!stmt) throw StoreError("Üres SQL utasítás.");
    std::string_view rest(tail, sql.data() + sql.size() - tail);
    // "SELECT 1; " leaves a blank and passes; "SELECT 1; SELECT 2" leaves " SELECT 2" and is
    // refused. A comment after the semicolon is refused as well.
    if (rest.find_first_not_of(" \t\r\n;") != std::string_view::npos) {
        sqlite3_finalize(stmt);
        throw StoreError("Egyszerre csak egy SQL utasítás adható meg: " + std::string(sql));
    }
    return stmt;
}
} // namespace

StmtCache::~StmtCache() {
    clear();
}

void StmtCache::clear() {
    // The addresses point into the entries, so they go first. No statement obtained from get may
    // still be alive here, since its destructor would reset a finalized handle.
    by_address_.clear();
    for (auto& [sql, e] : entries_)
        sqlite3_finalize(e.stmt);
    entries_.clear();
}

Stmt StmtCache::get(std::string_view sql, std::string_view table) {
    Entries::value_type* entry = nullptr;
    auto known = by_address_.find(sql.data());
    // Sizes are compared first, so that memcmp reads exactly the length of the stored key.
    if (known != by_address_.end() && known->second.size == sql.size() &&
        std::memcmp(known->second.entry->first.data(), sql.data(), sql.size()) == 0)
        entry = known->second.entry;
    if (!entry) {
        auto it = entries_.find(sql);
        if (it == entries_.end()) {
            // Work tables come and go with their own column lists: keep the cache from growing.
            if (entries_.size() >= k_max_entries) {
                by_address_.clear();
                for (auto i = entries_.begin(); i != entries_.end();) {
                    // A statement in use keeps its entry, because its Stmt holds both the handle
                    // and the pointer to the mark. The map can therefore stay above the limit
                    // while many are in use.
                    if (*i->second.in_use) {
                        ++i;
                        continue;
                    }
                    sqlite3_finalize(i->second.stmt);
                    i = entries_.erase(i);
                }
            }
            Entry e;
            // Preparing comes before the insertion, so a faulty text throws without leaving an
            // entry behind.
            e.stmt = prepare(db_, sql, table);
            // The mark lives on the heap, so its address stays the same when the entry is moved
            // into the map.
            e.in_use = std::make_unique<bool>(false);
            it = entries_.emplace(std::string(sql), std::move(e)).first;
        }
        // Elements of an unordered_map keep their address when it rehashes, so this pointer holds
        // until the entry is erased.
        entry = &*it;
        // Texts built for one call leave their addresses behind: keep the map small.
        if (by_address_.size() >= 4 * k_max_entries) by_address_.clear();
        by_address_[sql.data()] = {sql.size(), entry};
    }
    Entry& e = entry->second;
    // Sharing the handle would reset the outer user's cursor and replace its bindings, so a nested
    // request gets a statement of its own.
    if (*e.in_use) return once(sql, table);
    *e.in_use = true;
    Stmt s(db_, e.stmt, false, table);
    s.in_use_ = e.in_use.get();
    return s;
}

Stmt StmtCache::once(std::string_view sql, std::string_view table) {
    return Stmt(db_, prepare(db_, sql, table), true, table);
}

} // namespace dax::platform::store::detail
