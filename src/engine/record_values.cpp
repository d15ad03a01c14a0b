#include "engine/record_values.h"

#include "core/text.h"
#include "platform/store/database.h"
#include "platform/store/errors.h"

namespace dax::engine {

RecordValues RecordValues::read(const platform::store::Cursor& c) {
    RecordValues r;
    r.found_ = !c.eof();
    r.values_.reserve(c.def().fields.size());
    for (const auto& f : c.def().fields)
        r.values_.emplace(f.name, c.get(f.name));
    return r;
}

RecordValues RecordValues::seek(platform::store::Database& db, std::string_view table,
                                std::string_view tag, std::string_view key) {
    platform::store::Cursor c = db.cursor(table);
    c.set_order(tag);
    c.seek_exact(key);
    return read(c);
}

const platform::store::Value* RecordValues::find(std::string_view field) const {
    auto it = values_.find(field);
    return it == values_.end() ? nullptr : &it->second;
}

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
    values_[std::string(field)] = std::move(v);
}

} // namespace dax::engine

namespace dax::engine {

void write_fields(platform::store::Database& db, std::string_view table, std::int64_t recno,
                  const std::vector<std::pair<std::string, platform::store::Value>>& values) {
    if (values.empty()) return;
    // Field names come from the catalogue's declarations, never from typed text.
    std::string sql = "UPDATE \"" + std::string(table) + "\" SET ";
    std::vector<platform::store::SqlValue> params;
    const platform::store::TableDef& def = db.def(table);
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (!def.field(values[i].first))
            throw platform::store::StoreError("Nincs ilyen mező: " + std::string(table) + "." +
                                              values[i].first);
        sql += (i ? ", \"" : "\"") + values[i].first + "\" = ?" + std::to_string(i + 1);
        params.push_back(db.sql_value(table, values[i].first, values[i].second));
    }
    sql += " WHERE _recno = ?" + std::to_string(values.size() + 1);
    params.emplace_back(recno);
    db.exec(sql, params);
}

} // namespace dax::engine
