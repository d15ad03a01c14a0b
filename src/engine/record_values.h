#pragma once
// One table row's values by field name, read once from a cursor: the records a calculation
// reads (employee, pay record, month settings, firm, yearly constants) as plain values.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/date.h"
#include "core/decimal.h"
#include "platform/store/cursor.h"
#include "platform/store/value.h"

namespace dax::engine {

class RecordValues {
public:
    RecordValues() = default;
    // The current row (blank values at eof).
    static RecordValues read(const platform::store::Cursor& c);
    // The current row as the cursor reads it: of a cursor that reads only some fields
    // (read_fields), only those; asking such a record for another field of its table is a
    // program fault (std::logic_error), never a blank value.
    static RecordValues read_listed(const platform::store::Cursor& c);
    // Some fields of a cursor's rows, their positions looked up once for a run of many rows
    // (StoreError when the table lacks one).
    class Fields {
    public:
        Fields(const platform::store::Cursor& c, const std::vector<std::string_view>& fields);

    private:
        friend class RecordValues;
        std::shared_ptr<const platform::store::FieldPositions> table_; // the layout resolved
        std::vector<int> positions_;
        std::shared_ptr<const std::vector<int>> slots_;
    };
    // The current row's values of those fields only; asking the record for another field of
    // its table is a program fault (std::logic_error), as of read_listed.
    static RecordValues read_some(const platform::store::Cursor& c, const Fields& fields);

    bool found() const { return found_; }
    // A field the table lacks reads as 0, "", the empty date or false.
    Decimal num(std::string_view field) const;
    std::string str(std::string_view field) const; // trailing blanks cut
    Date date(std::string_view field) const;
    bool logical(std::string_view field) const;
    void set(std::string_view field, platform::store::Value v);

    // The row of `table` whose key in the order `tag` is exactly `key` (blank when none).
    static RecordValues seek(platform::store::Database& db, std::string_view table,
                             std::string_view tag, std::string_view key);

private:
    const platform::store::Value* find(std::string_view field) const;
    // The values by position, with the table's shared positions: reading a row copies its
    // values and builds no names. Copies of a record share its values until one is set.
    std::shared_ptr<const platform::store::FieldPositions> positions_;
    std::shared_ptr<std::vector<platform::store::Value>> values_;
    // Of a record of some fields only: each position's place among the values (-1: not read).
    std::shared_ptr<const std::vector<int>> slots_;
    // Fields set that the table does not have.
    std::vector<std::pair<std::string, platform::store::Value>> extra_;
    bool found_ = false;
};

} // namespace dax::engine

namespace dax::engine {

// Writes several fields of one row at once (one statement), inside the caller's edit.
void write_fields(platform::store::Database& db, std::string_view table, std::int64_t recno,
                  const std::vector<std::pair<std::string, platform::store::Value>>& values);

} // namespace dax::engine
