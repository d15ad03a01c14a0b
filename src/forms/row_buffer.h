#pragma once
// The buffered rows of one table that a form holds while the clerk edits them: the changes are
// written together by OK in one transaction or dropped together by cancel. A write changes
// nothing unless every row it touches is still as it was read, so another workstation's change
// of the same row is reported, never overwritten.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/store/cursor.h"
#include "platform/store/database.h"

namespace dax::forms {

using Value = platform::store::Value;

using platform::store::blank_value;

class RowBuffer {
public:
    struct Row {
        std::int64_t recno = 0;      // 0: added here, not stored yet
        std::int64_t id = 0;         // the recno, or a negative number for an added row
        std::vector<Value> values;   // with the pending changes
        std::vector<Value> original; // as read (empty for an added row)
        bool deleted = false;        // deleted here, not stored yet
        std::int64_t stored_as = 0;  // the recno the last write gave an added row

        bool is_new() const { return recno == 0; }
        bool edited() const { return !is_new() && values != original; }
        bool pending() const { return is_new() || deleted || edited(); }
    };
    using Filter = std::function<bool(const platform::store::Cursor&)>;

    // `order`: a tag of the table ("" record order); `filter`: the rows shown; `unique`: the
    // fields whose values together must not repeat among the table's rows (checked on write for
    // added rows and rows whose values there changed). Reads the rows at once.
    RowBuffer(platform::store::Database& db, std::string table, std::string order = {},
              Filter filter = {}, std::vector<std::string> unique = {});
    // An empty buffer of the rows whose key on `order` begins with a prefix given to load().
    static RowBuffer keyed(platform::store::Database& db, std::string table, std::string order);

    const std::string& table() const { return table_; }
    const platform::store::TableDef& def() const { return def_; }
    platform::store::Database& database() const { return *db_; }
    // Reads the rows again; pending changes are lost.
    void load();
    // Reads the rows whose key begins with `prefix` from now on.
    void load(std::string_view prefix);
    void clear();

    // Every row, deleted ones included (they stay until stored, so that a grid can mark them).
    int size() const { return static_cast<int>(rows_.size()); }
    const Row& row(int i) const { return rows_.at(static_cast<std::size_t>(i)); }
    // The index of the row of `id`, if the buffer holds it.
    std::optional<int> index_of(std::int64_t id) const;
    // The first row not marked deleted; -1 when there is none.
    int first() const;

    // A row the buffer does not hold reads blank. Throws StoreError for a field the table lacks.
    Value get(int i, std::string_view field) const;
    // The value as read, without the pending change (blank for an added row).
    Value read_value(int i, std::string_view field) const;
    std::string str(int i, std::string_view field) const; // as stored: blank-padded
    Decimal num(int i, std::string_view field) const;
    Date date(int i, std::string_view field) const;
    bool logical(int i, std::string_view field) const;

    // Kept as the table would store it: text padded to the width, numbers rounded; a text longer
    // than its field is refused with FieldError, as the store refuses it.
    void set(int i, std::string_view field, Value v);
    // A new row with the given values (the others blank), placed in the order's position;
    // returns its index.
    int append(const std::map<std::string, Value>& values = {});
    // Deletes a row: an added row is forgotten, a stored one is marked until the store.
    void remove(int i);
    // The stored value of a field that this workstation changed itself, inside the transaction
    // of the coming write: the row as read follows it, so the write's check does not take it
    // for another workstation's change. Nothing for an added row.
    void rebase(int i, std::string_view field, Value v);
    // Undoes remove() of a stored row.
    void restore(int i);

    // The first row not marked deleted for which `pred` holds.
    std::optional<int> find(const std::function<bool(const RowBuffer&, int)>& pred) const;
    bool has_pending() const;
    // Moves with every change of the buffer, so that a form can keep what it computed from it.
    std::uint64_t version() const { return version_; }

    // Why a write was refused.
    enum class Refusal {
        None,
        Changed,   // another workstation changed or deleted the row since it was read
        Duplicate, // another row of the table already holds the row's unique values
        Busy,      // another workstation holds the data longer than the retry time
    };
    struct Outcome {
        Refusal refusal = Refusal::None;
        std::string table;                // the buffer of the refused row
        std::map<std::string, Value> row; // its values as this workstation holds them
        bool gone = false;                // Changed: the row was deleted meanwhile
        std::string detail;               // the store's own message for Busy
        bool stored() const { return refusal == Refusal::None; }
    };
    // Writes the pending changes inside the caller's transaction (StoreError without one; its
    // begin took the write lock, so the rows compared are the rows overwritten): deletions first (a
    // key deleted and added again in one edit is stored), then edits and added rows. Stops at the
    // first refused row; the caller then rolls back. The changes stay pending (see settle()).
    // `db`: the connection that holds the transaction (the buffer's own one by default).
    Outcome write() { return write(*db_); }
    Outcome write(platform::store::Database& db);
    // After a committed write: the rows become what was written, without reading them again.
    void settle();
    // Drops every pending change (reads the rows again).
    void drop() { load(); }

    // Writes every buffer in one transaction of `db` and reads them all again; when any row is
    // refused nothing is stored and every change stays pending.
    static Outcome store(platform::store::Database& db, const std::vector<RowBuffer*>& buffers);

private:
    RowBuffer(platform::store::Database& db, std::string table, std::string order, bool);
    int field_index(std::string_view field) const;
    int field_at(std::string_view field) const; // throws for a missing field
    Value normal(int index, Value v) const;
    std::string order_key(const std::vector<Value>& values) const;
    std::map<std::string, Value> named(const Row& r) const;
    bool unique_taken(const Row& r) const;
    std::optional<Refusal> write(platform::store::Cursor& c, Row& r, bool& gone);

    platform::store::Database* db_;
    platform::store::TableDef def_;
    std::string table_;
    std::string order_;
    Filter filter_;
    std::vector<std::string> unique_;
    std::optional<std::string> prefix_;
    std::vector<int> key_fields_; // the order tag's fields when its key joins plain fields
    std::vector<Row> rows_;
    std::int64_t next_new_ = -1;
    std::uint64_t version_ = 0;
    // index_of() asks once per grid cell: the ids' indexes, rebuilt when rows come or go.
    mutable std::map<std::int64_t, int> index_;
    mutable bool index_valid_ = false;
};

} // namespace dax::forms
