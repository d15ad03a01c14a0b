#pragma once
// The store's own thin layer over SQLite's C API: quoting, error words, prepared statements.
// Nothing outside platform/store includes it.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "core/text.h"
#include "platform/store/database.h"

struct sqlite3_stmt;

namespace dax::platform::store::detail {

// "name" with inner quotes doubled.
std::string quote(std::string_view identifier);

// Throws the store error for an SQLite result code: BusyError for a lock held too long (naming
// `table` when known), StoreError with a Hungarian reason otherwise. `what` leads the message.
[[noreturn]] void raise(sqlite3* db, int rc, std::string_view table, std::string_view what = {});
// The Hungarian reason for a failure to open or write a file.
std::string reason(int rc, sqlite3* db);

// Registers the CP1250 collation and the key functions on a connection.
void register_functions(sqlite3* db);

// A prepared statement in use: reset and unbound when it goes out of scope, so that no
// statement keeps a read lock between calls.
class Stmt {
public:
    Stmt(sqlite3* db, sqlite3_stmt* stmt, bool owned, std::string_view table);
    ~Stmt();
    Stmt(Stmt&& other) noexcept;
    Stmt(const Stmt&) = delete;
    Stmt& operator=(const Stmt&) = delete;
    Stmt& operator=(Stmt&&) = delete;

    Stmt& bind(int i, std::int64_t v);
    Stmt& bind(int i, std::string_view v);
    Stmt& bind(int i, const std::string& v) { return bind(i, std::string_view(v)); }
    Stmt& bind(int i, const char* v) { return bind(i, std::string_view(v)); }
    Stmt& bind(int i, const SqlValue& v);
    // Binds a text without copying it: the value must live until the statement is done.
    Stmt& bind_static(int i, const SqlValue& v);
    // True while a row is there; false at the end. Throws on failure.
    bool step();
    // Steps to the end.
    void run();

    std::int64_t integer(int col) const;
    std::string text(int col) const;
    bool is_null(int col) const;
    SqlValue value(int col) const;
    int columns() const;
    int parameters() const;
    bool readonly() const;
    sqlite3_stmt* get() const { return stmt_; }

private:
    sqlite3* db_;
    sqlite3_stmt* stmt_;
    bool owned_;
    bool* in_use_ = nullptr;
    std::string table_;
    friend class StmtCache;
};

// Statements prepared once per connection and reused; a statement asked for while it is already
// in use is prepared afresh for that one use.
class StmtCache {
public:
    explicit StmtCache(sqlite3* db) : db_(db) {}
    ~StmtCache();
    StmtCache(const StmtCache&) = delete;
    StmtCache& operator=(const StmtCache&) = delete;
    Stmt get(std::string_view sql, std::string_view table = {});
    // Prepares without caching (statements of set-based work typed by the caller).
    Stmt once(std::string_view sql, std::string_view table = {});
    void clear();

private:
    static constexpr std::size_t k_max_entries = 1000;
    struct Entry {
        sqlite3_stmt* stmt = nullptr;
        std::unique_ptr<bool> in_use;
    };
    using Entries = std::unordered_map<std::string, Entry, core::text::ViewHash, std::equal_to<>>;
    // A table's statements are asked for through the same text again and again: the text's
    // address finds its entry without hashing thousands of characters, and one comparison
    // proves it (an address may hold another text by now).
    struct ByAddress {
        std::size_t size = 0;
        Entries::value_type* entry = nullptr;
    };
    sqlite3* db_;
    Entries entries_;
    std::unordered_map<const char*, ByAddress> by_address_;
};

} // namespace dax::platform::store::detail
