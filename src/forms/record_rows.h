#pragma once
// The rows of one table that a form's grid shows, held by record number in the order of a tag,
// with the grid's current row; the values are read from the table each time, so a change
// written at once shows at the next refresh.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/prompt/ui.h"
#include "platform/store/database.h"
#include "platform/store/value.h"

namespace dax::forms {

// The record numbers of the rows whose key on `tag` begins with `prefix`, in that order.
std::vector<std::int64_t> rows_with_prefix(platform::store::Database& env, std::string_view table,
                                           std::string_view tag, std::string_view prefix);

class RecordRows {
public:
    explicit RecordRows(std::string table) : table_(std::move(table)) {}

    // Reads the rows anew; the current row stays where it was when it still exists, else it
    // goes to the last row (or none).
    void load(platform::store::Database& env, std::string_view tag, std::string_view prefix);

    int size() const { return static_cast<int>(rows_.size()); }
    bool empty() const { return rows_.empty(); }
    const std::vector<std::int64_t>& records() const { return rows_; }
    // The record number of a row of the grid; nullopt outside.
    std::optional<std::int64_t> record(int row) const;

    int current() const { return cur_; }
    // Any row outside the list selects none.
    void select(int row) { cur_ = row >= 0 && row < size() ? row : -1; }
    // The first row, or none in an empty list.
    void first() { cur_ = rows_.empty() ? -1 : 0; }
    // Selects the row of a record number when the list holds it.
    void select_record(std::int64_t recno);

    // A field of a row; a blank text outside the list or for a row that is gone.
    platform::store::Value value(platform::store::Database& env, int row,
                                 std::string_view field) const;

    // Deletes the current row after the question "Törölhető?" titled with its `kod`; true when
    // it was deleted (the caller reloads).
    bool delete_current(platform::store::Database& env, platform::prompt::Ui& ui) const;

private:
    std::string table_;
    std::vector<std::int64_t> rows_;
    int cur_ = -1;
};

} // namespace dax::forms
