#pragma once
// How a declared table lies in SQLite: its DDL, the SQL of cursor movement per order, the stored
// form of values, and the text of a declaration kept in the file's meta table.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/store/database.h"
#include "platform/store/field_positions.h"
#include "platform/store/key_expr.h"
#include "platform/store/sql.h"

namespace dax::platform::store::detail {

// The SQL of one order (a tag, or record-number order when `key` is empty). Every statement
// selects the row columns: _recno, _del, the key, then the fields in order.
struct OrderSql {
    std::string name;
    std::string key; // collated key expression; empty for record-number order
    int width = 0;
    std::string top, bottom; // ?1 limit
    // The rows after or before a position: of the same key (tags only; ?1 key, ?2 recno,
    // ?3 limit), then of the keys beyond it (?1 key, or ?2 recno in record order; ?3 limit).
    std::string after_same, before_same;
    std::string after, before;
    std::string seek_from, seek_equal; // ?1 key, ?2 limit
    std::string key_of;                // ?1 recno
};

// The statements of a cursor that reads only some fields of each row: the orders' SQL with only
// those columns.
struct NarrowRead {
    std::vector<int> fields; // the positions read, in their column order
    std::vector<int> slot;   // per field position: its place in the row read, -1 when not read
    OrderSql by_recno;
    std::vector<OrderSql> tags; // in the order of TableInfo::tags
};

struct TableInfo {
    std::string schema; // "main" or "work"
    std::string qname;  // "schema"."table"
    std::shared_ptr<const TableDef> def;
    std::string meta;                                // the declaration as kept in the meta table
    std::shared_ptr<const FieldPositions> positions; // field indexes by name
    mutable int last_field = -1;                     // the field found last (one environment)
    std::vector<Value> blank_row;                    // a new row's values
    std::vector<SqlValue> blank_stored;              // and their stored forms
    // The field positions in the order of their names (as a std::map of names sorts them),
    // and each position's place in that order.
    std::vector<int> by_name;
    std::vector<int> name_rank;
    OrderSql by_recno;
    std::vector<OrderSql> tags;
    std::string load; // the row columns of ?1 recno (the key column is NULL)
    std::string insert_blank;
    std::string insert_row; // ?1 recno (NULL: the next one), ?2... the fields' stored values
    std::vector<std::string> update; // per field: ?1 value, ?2 recno
    std::string set_deleted;         // ?1 0/1, ?2 recno
    std::string count_visible;
    std::string last_recno;

    // Narrow reads made for this layout, by their sorted positions.
    mutable std::map<std::vector<int>, std::shared_ptr<const NarrowRead>> narrow;

    int field_index(std::string_view name) const; // -1 when there is no such field
    const OrderSql* order(std::string_view tag) const;
    // The statements that read the fields at `positions` (sorted, without repeats), made once.
    std::shared_ptr<const NarrowRead> narrow_read(const std::vector<int>& positions) const;
};

// A row appended inside an edit whose INSERT waits until its values are all replaced.
struct PendingRow {
    std::shared_ptr<const TableInfo> info;
    std::int64_t recno = 0;
    std::vector<SqlValue> stored;
    bool live = true; // false once written (or dropped by a rollback)
};

inline constexpr const char* k_meta_table = "_dax_tables";
inline constexpr int k_first_field_column = 3;

// Throws StoreError when a name, width or key of the declaration cannot be stored.
void validate(const TableDef& def);
std::shared_ptr<const TableInfo> build_info(std::string schema, const TableDef& def);

std::string column_sql(const FieldDef& f);
std::string create_table_sql(const std::string& schema, const std::string& table,
                             const TableDef& def);
std::vector<std::string> create_index_sql(const std::string& schema, const TableDef& def);
std::string index_name(const TableDef& def, const TagDef& tag);
std::string live_index_name(const TableDef& def); // record order of the live rows

std::string to_meta(const TableDef& def);
TableDef from_meta(std::string_view text); // throws StoreError on a damaged text

std::string lower(std::string_view s);

// The stored form of a value (C padded, N rounded and checked, D "yyyymmdd", L 0/1);
// `normal` receives the value as the row now holds it. Throws FieldError naming table and field
// (and a text longer than its field).
SqlValue to_stored(const TableDef& def, const FieldDef& f, const Value& v, Value* normal = nullptr);
// The same into `out` and `normal`, whose texts keep their buffers; on FieldError both keep
// their old values.
void to_stored_into(const TableDef& def, const FieldDef& f, const Value& v, SqlValue& out,
                    Value& normal);
// The value of the stored column `col` of a statement's current row. A stored number that the
// Decimal cannot hold (written by another program) reads as zero and sets `*unreadable`.
Value read_value(const FieldDef& f, const Stmt& stmt, int col, bool* unreadable = nullptr);
// The same into `out`, whose text keeps its buffer when it already holds one.
void read_value_into(const FieldDef& f, const Stmt& stmt, int col, Value& out,
                     bool* unreadable = nullptr);
// True when `v` (already rounded to the field's decimals) fits the field's width.
bool fits(const FieldDef& f, Decimal v);

} // namespace dax::platform::store::detail
