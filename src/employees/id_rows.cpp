#include "employees/id_rows.h"

#include <algorithm>

#include "core/text.h"
#include "employees/keyed_rows.h"
#include "platform/store/cursor.h"

namespace dax::employees {

namespace store = platform::store;
using forms::RowBuffer;

namespace {
RowBuffer scoped(store::Database& db, std::string table, std::string tag,
                 const std::string& scope) {
    if (tag.empty() || scope.empty()) return RowBuffer(db, std::move(table));
    RowBuffer b = RowBuffer::keyed(db, std::move(table), std::move(tag));
    b.load(scope);
    return b;
}
} // namespace

TableBuffer::TableBuffer(store::Database& db, std::string table, std::string scope_tag,
                         std::string scope)
    : rows_(scoped(db, std::move(table), std::move(scope_tag), scope)),
      generation_(db.generation()) {}

const RowBuffer& TableBuffer::fresh() const {
    const std::uint64_t now = rows_.database().generation();
    if (now != generation_ && !rows_.has_pending()) {
        rows_.load();
        generation_ = rows_.database().generation();
    }
    return rows_;
}

RowBuffer& TableBuffer::edited() {
    fresh();
    return rows_;
}

TableBuffer::Value TableBuffer::get(Id id, std::string_view field) const {
    const RowBuffer& b = fresh();
    return b.get(b.index_of(id).value_or(-1), field);
}

std::string TableBuffer::str(Id id, std::string_view field) const {
    const Value v = get(id, field);
    if (const auto* s = std::get_if<std::string>(&v)) return *s;
    return {};
}

Decimal TableBuffer::num(Id id, std::string_view field) const {
    const Value v = get(id, field);
    if (const auto* d = std::get_if<Decimal>(&v)) return *d;
    return Decimal(0);
}

Date TableBuffer::date(Id id, std::string_view field) const {
    const Value v = get(id, field);
    if (const auto* d = std::get_if<Date>(&v)) return *d;
    return Date();
}

void TableBuffer::set(Id id, std::string_view field, const Value& value) {
    RowBuffer& b = edited();
    if (const auto i = b.index_of(id)) b.set(*i, field, value);
}

TableBuffer::Id TableBuffer::append() {
    RowBuffer& b = edited();
    return b.row(b.append()).id;
}

void TableBuffer::del(Id id) {
    RowBuffer& b = edited();
    if (const auto i = b.index_of(id)) b.remove(*i);
}

bool TableBuffer::deleted(Id id) const {
    const RowBuffer& b = fresh();
    const auto i = b.index_of(id);
    return i && b.row(*i).deleted;
}

bool TableBuffer::exists(Id id) const {
    const RowBuffer& b = fresh();
    const auto i = b.index_of(id);
    return i && !b.row(*i).deleted;
}

void TableBuffer::revert_all() {
    rows_.load();
    generation_ = rows_.database().generation();
}

std::vector<TableBuffer::Id> TableBuffer::changed_rows() const {
    const RowBuffer& b = fresh();
    std::vector<Id> stored, added;
    for (int i = 0; i < b.size(); ++i) {
        const RowBuffer::Row& r = b.row(i);
        if (r.deleted || !r.pending()) continue;
        (r.is_new() ? added : stored).push_back(r.id);
    }
    std::sort(stored.begin(), stored.end());
    stored.insert(stored.end(), added.begin(), added.end());
    return stored;
}

std::vector<TableBuffer::Id> TableBuffer::deleted_rows() const {
    const RowBuffer& b = fresh();
    std::vector<Id> out;
    for (int i = 0; i < b.size(); ++i)
        if (b.row(i).deleted) out.push_back(b.row(i).id);
    std::sort(out.begin(), out.end());
    return out;
}

std::vector<TableBuffer::Id> TableBuffer::rows(std::string_view tag, std::string_view prefix,
                                               const std::function<bool(Id)>& keep) const {
    const RowBuffer& b = fresh();
    std::vector<Id> out;
    store::Cursor c = b.database().cursor(b.table());
    c.set_order(tag);
    if (prefix.empty())
        c.go_top();
    else
        c.seek(prefix);
    for (; !c.eof() && text::starts_with(c.key(), prefix); c.skip()) {
        const Id id = c.recno();
        if (exists(id) && (!keep || keep(id))) out.push_back(id);
    }
    for (int i = 0; i < b.size(); ++i) {
        const Id id = b.row(i).id;
        if (b.row(i).is_new() && (!keep || keep(id))) out.push_back(id);
    }
    return out;
}

std::map<TableBuffer::Id, std::int64_t> TableBuffer::write() {
    write_or_throw(rows_);
    std::map<Id, std::int64_t> stored_as;
    for (int i = 0; i < rows_.size(); ++i)
        if (rows_.row(i).is_new()) stored_as[rows_.row(i).id] = rows_.row(i).stored_as;
    return stored_as;
}

} // namespace dax::employees
