#pragma once
// The xBase operations on one table: record pointer, order by tag, seek, skip, read and replace.
// Deleted rows are hidden, as is every row that the filter refuses.
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/store/field_positions.h"
#include "platform/store/table_def.h"
#include "platform/store/value.h"

namespace dax::platform::store {

class Database;
namespace detail {
struct TableInfo;
struct OrderSql;
struct CursorOps;
struct PendingRow;
struct NarrowRead;

// A row as a movement query returns it.
struct Fetched {
    std::int64_t recno = 0;
    bool deleted = false;
    bool has_key = false;
    bool partial = false; // only the cursor's read fields, in their order
    std::string key;
    std::vector<Value> values;
    std::vector<int> unreadable; // fields whose stored number the Decimal cannot hold
};

// The rows that follow the current one in the current order, read with it in one batch, so
// that skipping asks SQLite once per batch instead of once per row. No statement stays open
// between calls (an open statement would hold a read lock that stops other workstations'
// commits); the rows are dropped when this environment writes, the order or filter changes,
// or shortly after they were read (another workstation may have committed since).
struct ReadAhead {
    std::vector<Fetched> rows;
    std::size_t next = 0;
    int dir = 0; // 0: nothing read ahead
    std::int64_t after_recno = 0;
    std::string last_key; // where the next batch continues
    std::int64_t last_recno = 0;
    bool more = false;
    int batch = 0;
    const OrderSql* order = nullptr;
    std::uint64_t generation = 0;
    std::chrono::steady_clock::time_point read_at;
};

// The buffers that an append with values fills before the row is stored. The append swaps them
// with those of an older row, so that a run of appends allocates no new ones.
struct AppendBuffers {
    std::vector<SqlValue> stored;
    std::vector<Value> row;
    std::vector<unsigned char> given; // per field: whether the values named it
};
} // namespace detail

class Cursor;

// A row to append, its values converted to their stored form as they are set, so that a run
// appending many rows that share most of their values converts the shared ones once.
class NewRow {
public:
    // A blank row of the cursor's table.
    explicit NewRow(const Cursor& table);

    // The field's position (StoreError when the table has no such field).
    int position(std::string_view field) const;
    bool has(std::string_view field) const;
    // FieldError as Cursor::replace gives it; the row keeps its old value then.
    void set(int position, const Value& value);
    void set(std::string_view field, const Value& value) { set(position(field), value); }

private:
    friend class Cursor;
    std::shared_ptr<const detail::TableInfo> info_;
    std::vector<SqlValue> stored_;
    std::vector<Value> row_;
};

class Cursor {
public:
    Cursor(Database& db, const TableDef& def);

    // The table's declaration as the file holds it.
    const TableDef& def() const;
    Database& database() const { return *db_; }

    // Order: a tag name, or "" for record-number order. The record pointer stays on its row.
    void set_order(std::string_view tag);
    const std::string& order() const { return order_; }
    // Rows the filter refuses are skipped by every movement; nullptr clears it.
    void set_filter(std::function<bool(const Cursor&)> filter);

    // Reads only these fields of each row (StoreError when the table has no such field), so
    // that a reader of a few fields of a wide table decodes only them; an empty list reads every
    // field. Another field is read with its whole row when first asked for, and a write reads
    // the whole row first: a list that misses a field is slower, never wrong.
    void read_fields(const std::vector<std::string_view>& fields);

    // Movement. After go_top/go_bottom/skip/seek on nothing, eof() is true and the row is blank.
    void go_top();
    void go_bottom();
    // Moves n visible rows in the current order; past the last row eof(), before the first bof()
    // (then the pointer stays on the first row).
    void skip(long n = 1);
    // Goes to a record number (also a deleted or filtered one, as xBase GO does); a number that
    // does not exist gives eof().
    void go(std::int64_t recno);
    // Seek on the current order's key (StoreError in record-number order). A numeric field alone
    // in a key stands as its STR(f, width, decimals) text, a date field as DTOS. The prefix seek
    // finds the first key that begins with `key` (xBase SET EXACT OFF); the exact seek finds only a
    // key equal to `key` once trailing blanks of both are ignored. Not found: eof() and found()
    // false (xBase SET NEAR OFF).
    bool seek(std::string_view key);
    bool seek_exact(std::string_view key);
    // At eof() the record number is one past the last (xBase RECCOUNT() + 1). After a rollback,
    // pack or zap the cursor reloads its row by number; a row that is gone gives eof().
    bool found() const;
    bool eof() const;
    bool bof() const;
    std::int64_t recno() const;

    // Visible rows (not deleted, passing the filter); the pointer stays where it is.
    std::int64_t count();
    // Every row, deleted ones included (xBase RECCOUNT).
    std::int64_t reccount();

    // Reading the current row; at eof() the values are blank. C fields keep their padding.
    Value get(std::string_view field) const;
    std::string str(std::string_view field) const;
    Decimal num(std::string_view field) const;
    Date date(std::string_view field) const;
    bool logical(std::string_view field) const;
    // Reading by position: a loop looks the field's position up once (StoreError when the table
    // has no such field) and reads each row without a name.
    int position(std::string_view field) const;
    Value get(int position) const;
    std::string str(int position) const;
    Decimal num(int position) const;
    Date date(int position) const;
    bool logical(int position) const;
    // The current row's values in field order (FieldError for a stored number the program cannot
    // read), and the table's field positions that they follow.
    const std::vector<Value>& values() const;
    std::shared_ptr<const FieldPositions> positions() const;
    // The current row's values as read: every field (slots nullptr), or of a cursor that reads
    // only some fields, those, with `slots` giving each field position's place among them (-1
    // for a field not read).
    const std::vector<Value>& values_as_read(std::shared_ptr<const std::vector<int>>& slots) const;
    // The current order's key of the current row ("" in record-number order and at eof()).
    std::string key() const;

    // Writing the current row at once (inside the environment's buffered edit when one is open);
    // StoreError at eof(), BusyError when another workstation holds the write lock too long.
    // Throws FieldError when a number does not fit its field or the type is wrong; C values are
    // padded or cut to the width; N values are rounded to the field's decimals half away from zero.
    void replace(std::string_view field, const Value& value);
    void replace(std::string_view field, std::string_view text) {
        replace(field, Value(std::string(text)));
    }
    void replace(std::string_view field, const char* text) {
        replace(field, Value(std::string(text)));
    }
    void replace(std::string_view field, const std::string& text) { replace(field, Value(text)); }
    void replace(std::string_view field, Decimal n) { replace(field, Value(n)); }
    void replace(std::string_view field, int n) { replace(field, Value(Decimal(n))); }
    void replace(std::string_view field, Date d) { replace(field, Value(d)); }
    void replace(std::string_view field, bool b) { replace(field, Value(b)); }
    // Appends a row of blank values and makes it current. Inside a begun edit the row is written
    // by one INSERT with the values replaced meanwhile, when the cursor leaves it, another
    // statement of the environment runs, or the edit commits.
    void append_blank();
    // Appends a row with the given values (the other fields blank) by one INSERT and makes it
    // current. FieldError as replace() gives it, and then nothing is appended.
    void append(const std::map<std::string, Value>& values);
    // Appends the row as append() with its values does; the row stays as it is for the next.
    void append(const NewRow& row);
    // Deleting marks the row; it stays current until the pointer moves.
    void del();
    void recall();
    bool deleted() const;

private:
    friend class Database;
    friend class NewRow;
    friend struct detail::CursorOps;
    Cursor(Database& db, std::shared_ptr<const detail::TableInfo> info);
    // Reloads the row when the environment's generation moved, and reads the first row of a new
    // cursor on its first use.
    void ensure_fresh() const;
    void refresh() const; // the reload alone
    void settle_top() const;
    int index_of(std::string_view field) const;
    const Value& field_value(int i) const; // FieldError for a stored number out of range
    void read_whole_row() const;           // of a row read with only some fields
    // Before a movement that replaces the current row: the layout is brought up to date, but
    // the row is not read again; should the movement fail, it is read when next used.
    void refresh_before_move() const;
    template <class Move> auto moving(Move&& move);
    bool seek_key(std::string_view key);
    bool seek_key_exact(std::string_view key);
    // Appends the values of a new row by name (see detail::AppendBuffers).
    void append_named(const std::map<std::string, Value>& values);
    // Appends these values, copied into the buffers of the rows appended before.
    void append_row(const std::vector<SqlValue>& stored, const std::vector<Value>& row);
    void append_blank_now();

    Database* db_;
    // Both follow the table's layout when this environment changes it.
    mutable std::shared_ptr<const detail::TableInfo> info_;
    mutable const detail::OrderSql* order_sql_ = nullptr;
    std::string order_;
    std::function<bool(const Cursor&)> filter_;
    // The current row as last read; reloaded when the environment's generation moves.
    mutable std::int64_t recno_ = 0;
    mutable bool eof_ = true, bof_ = false, found_ = false, deleted_ = false;
    mutable bool eof_recno_known_ = true; // at eof(), whether recno_ holds the number past the last
    mutable std::vector<Value> row_;
    mutable std::vector<int> unreadable_;
    mutable detail::ReadAhead ahead_;
    // The fields read of each row when not all (read_fields), and whether the current row holds
    // only them (in the order of narrow_->fields).
    mutable std::shared_ptr<const detail::NarrowRead> narrow_;
    std::vector<std::string> narrow_fields_;
    mutable bool partial_ = false;
    // The row appended in the current edit whose INSERT is still to come.
    std::shared_ptr<detail::PendingRow> pending_;
    detail::AppendBuffers spare_;
    mutable std::string key_;
    mutable bool key_valid_ = false;
    mutable std::uint64_t generation_ = 0;
    mutable bool top_pending_ = false; // a new cursor's first row is still to be read
};

} // namespace dax::platform::store
