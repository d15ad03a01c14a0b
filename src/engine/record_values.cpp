/*
 * Keeps the values of one table row apart from the cursor, so they outlast its next move. Lookups
 * go through find: positions_ turns a field name into its position, slots_, when present, turns
 * that into a place in values_, and extra_ holds names the table lacks. Copies of a record share
 * values_ until set changes one of them. write_fields goes the other way and stores named values
 * in a row.
 */
#include "engine/record_values.h"

#include <stdexcept>

#include "core/text.h"
#include "platform/store/database.h"
#include "platform/store/errors.h"
#include "platform/store/field_writer.h"

namespace dax::engine {

RecordValues RecordValues::read(const platform::store::Cursor& c) {
    RecordValues r;
    r.found_ = !c.eof();
    r.values_ = std::make_shared<std::vector<platform::store::Value>>(c.values());
    r.positions_ = c.positions();
    return r;
}

RecordValues RecordValues::read_listed(const platform::store::Cursor& c) {
    RecordValues r;
    r.found_ = !c.eof();
    r.values_ = std::make_shared<std::vector<platform::store::Value>>(c.values_as_read(r.slots_));
    r.positions_ = c.positions();
    return r;
}

RecordValues::Fields::Fields(const platform::store::Cursor& c,
                             const std::vector<std::string_view>& fields) {
    table_ = c.positions();
    // Indexed by table position, with -1 for a field not asked for. Fields at positions 7 and 3,
    // named in that order, give slots 0 and 1.
    auto slots = std::make_shared<std::vector<int>>(static_cast<std::size_t>(table_->size()), -1);
    for (const std::string_view f : fields) {
        const int p = c.position(f);
        if ((*slots)[static_cast<std::size_t>(p)] >= 0) continue; // named twice
        (*slots)[static_cast<std::size_t>(p)] = static_cast<int>(positions_.size());
        positions_.push_back(p);
    }
    slots_ = std::move(slots);
}

RecordValues RecordValues::read_some(const platform::store::Cursor& c, const Fields& fields) {
    // The table's layout changed since the positions were looked up: every field read.
    if (c.positions() != fields.table_) return read_listed(c);
    RecordValues r;
    r.found_ = !c.eof();
    auto values = std::make_shared<std::vector<platform::store::Value>>();
    values->reserve(fields.positions_.size());
    // The values must follow the order of positions_, because the shared slots_ index into exactly
    // that order.
    for (const int p : fields.positions_)
        values->push_back(c.get(p));
    r.values_ = std::move(values);
    r.slots_ = fields.slots_;
    r.positions_ = fields.table_;
    return r;
}

RecordValues RecordValues::seek(platform::store::Database& db, std::string_view table,
                                std::string_view tag, std::string_view key) {
    platform::store::Cursor c = db.cursor(table);
    c.set_order(tag);
    // The result is not tested here; read sets found_ by whether the cursor stands at the end.
    c.seek_exact(key);
    return read(c);
}

const platform::store::Value* RecordValues::find(std::string_view field) const {
    if (positions_) {
        const int i = positions_->find(field);
        if (i >= 0) {
            if (!slots_) return &(*values_)[static_cast<std::size_t>(i)];
            const int slot = (*slots_)[static_cast<std::size_t>(i)];
            // A table field that was left out of the reading throws, so it cannot pass for an
            // empty value; a name unknown everywhere gives nullptr.
            if (slot < 0)
                throw std::logic_error("A(z) " + positions_->def().name + " rekordjából a(z) " +
                                       std::string(field) + " mező nincs beolvasva.");
            return &(*values_)[static_cast<std::size_t>(slot)];
        }
    }
    for (const auto& [name, v] : extra_)
        if (name == field) return &v;
    return nullptr;
}

// A missing name and a value of another type both give 0, so a misspelt field goes unnoticed. str,
// date and logical fall back to their empty values in the same way.
Decimal RecordValues::num(std::string_view field) const {
    const auto* v = find(field);
    if (const auto* d = v ? std::get_if<Decimal>(v) : nullptr) return *d;
    return {};
}

std::string RecordValues::str(std::string_view field) const {
    const auto* v = find(field);
    if (const auto* s = v ? std::get_if<std::string>(v) : nullptr) return text::trim_right(*s);
    return {};
}

Date RecordValues::date(std::string_view field) const {
    const auto* v = find(field);
    if (const auto* d = v ? std::get_if<Date>(v) : nullptr) return *d;
    return {};
}

bool RecordValues::logical(std::string_view field) const {
    const auto* v = find(field);
    if (const auto* b = v ? std::get_if<bool>(v) : nullptr) return *b;
    return false;
}

void RecordValues::set(std::string_view field, platform::store::Value v) {
    if (positions_) {
        const int i = positions_->find(field);
        if (i >= 0) {
            const platform::store::Value* at = find(field); // a field not read: the fault
            // Kept as an index because `at` points into the old vector, which this record may let
            // go of just below.
            const auto slot = static_cast<std::size_t>(at - values_->data());
            // The values are shared with the record's copies: this one takes its own.
            if (values_.use_count() > 1)
                values_ = std::make_shared<std::vector<platform::store::Value>>(*values_);
            (*values_)[slot] = std::move(v);
            return;
        }
    }
    // Names outside the table live only in this record. Setting one again replaces its value, so
    // each name occurs once.
    for (auto& [name, old] : extra_)
        if (name == field) {
            old = std::move(v);
            return;
        }
    extra_.emplace_back(std::string(field), std::move(v));
}

} // namespace dax::engine

namespace dax::engine {

void write_fields(platform::store::Database& db, std::string_view table, std::int64_t recno,
                  const std::vector<std::pair<std::string, platform::store::Value>>& values) {
    // An empty list returns before any writer is made.
    if (values.empty()) return;
    std::vector<std::string> names;
    std::vector<platform::store::Value> stored;
    names.reserve(values.size());
    stored.reserve(values.size());
    // Both vectors are filled in step, so that each name and its value share an index.
    for (const auto& [name, v] : values) {
        names.push_back(name);
        stored.push_back(v);
    }
    platform::store::FieldWriter(db, table, names).write(recno, stored);
}

} // namespace dax::engine
