/*
 * Keeps a grid's rows as record numbers and goes back to the table through a fresh cursor for each
 * value or deletion. Loading walks a tag over the keys with a given prefix and then brings the
 * current row back into range. After a deletion the list still holds the old number until the
 * caller loads again.
 */
#include "forms/record_rows.h"

#include "core/text.h"
#include "platform/store/cursor.h"

namespace dax::forms {

namespace store = platform::store;

std::vector<std::int64_t> rows_with_prefix(store::Database& env, std::string_view table,
                                           std::string_view tag, std::string_view prefix) {
    std::vector<std::int64_t> out;
    store::Cursor c = env.cursor(table);
    c.set_order(tag);
    // The tag keeps keys with the same prefix together, so the walk can stop at the first key that
    // differs.
    for (c.seek(prefix); !c.eof() && text::starts_with(c.key(), prefix); c.skip())
        out.push_back(c.recno());
    return out;
}

void RecordRows::load(store::Database& env, std::string_view tag, std::string_view prefix) {
    rows_ = rows_with_prefix(env, table_, tag, prefix);
    // When 5 rows shrink to 3, current row 4 becomes 2; an empty list gives -1, which the next
    // line lifts to 0 once there are rows again.
    if (cur_ >= size()) cur_ = size() - 1;
    if (cur_ < 0 && !rows_.empty()) cur_ = 0;
}

std::optional<std::int64_t> RecordRows::record(int row) const {
    if (row < 0 || row >= size()) return std::nullopt;
    return rows_[static_cast<std::size_t>(row)];
}

void RecordRows::select_record(std::int64_t recno) {
    for (int i = 0; i < size(); ++i)
        if (rows_[static_cast<std::size_t>(i)] == recno) cur_ = i;
}

store::Value RecordRows::value(store::Database& env, int row, std::string_view field) const {
    const auto rec = record(row);
    if (!rec) return std::string();
    store::Cursor c = env.cursor(table_);
    c.go(*rec);
    if (c.eof()) return std::string();
    return c.get(field);
}

bool RecordRows::delete_current(platform::store::Database& env, platform::prompt::Ui& ui) const {
    const auto rec = record(cur_);
    if (!rec) return false;
    platform::store::Cursor c = env.cursor(table_);
    c.go(*rec);
    if (c.eof()) return false;
    if (!ui.ask(c.str("kod"), "Törölhető?")) return false;
    c.del();
    return true;
}

} // namespace dax::forms
