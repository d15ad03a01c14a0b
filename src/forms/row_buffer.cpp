/*
 * Holds a table's rows in memory, lets a form change them and writes the differences back in a
 * transaction. Each loaded row has its current values and the original ones: their difference
 * tells what to write, and the original is compared with the table to notice a change made
 * elsewhere. New rows carry temporary ids, and stored rows that are deleted stay in the list with
 * a mark until the write. Storing several buffers writes them all in one transaction and then
 * reloads them; a refusal rolls back and keeps the edits in memory.
 */
#include "forms/row_buffer.h"

#include <algorithm>

#include "core/codepage.h"
#include "core/text.h"
#include "forms/values.h"
#include "platform/store/errors.h"

namespace dax::forms {

namespace store = platform::store;

// Groundwork shared by the loading constructor and keyed(): it resolves the order but reads no
// rows. The unnamed bool only tells this overload apart.
RowBuffer::RowBuffer(store::Database& db, std::string table, std::string order, bool)
    : db_(&db), def_(db.def(table)), table_(std::move(table)), order_(std::move(order)) {
    if (order_.empty()) return;
    const store::TagDef* tag = def().tag(order_);
    if (!tag) throw store::StoreError("A(z) " + table_ + " táblának nincs " + order_ + " indexe.");
    // A key such as "a+b" gives the positions of both fields. A part that is not a plain field
    // name, such as a function call, empties the list, and append() then adds rows at the end.
    for (const auto& part : text::split(tag->key, '+')) {
        const int i = field_index(text::trim(part));
        if (i < 0) {
            key_fields_.clear();
            break;
        }
        key_fields_.push_back(i);
    }
}

RowBuffer::RowBuffer(store::Database& db, std::string table, std::string order, Filter filter,
                     std::vector<std::string> unique)
    : RowBuffer(db, std::move(table), std::move(order), true) {
    // The filter must be in place before load(), which hands it to the cursor.
    filter_ = std::move(filter);
    unique_ = std::move(unique);
    load();
}

RowBuffer RowBuffer::keyed(store::Database& db, std::string table, std::string order) {
    RowBuffer b(db, std::move(table), std::move(order), true);
    // The buffer starts without rows; load(prefix) replaces this empty prefix and fetches them.
    b.prefix_ = std::string();
    return b;
}

int RowBuffer::field_index(std::string_view field) const {
    const auto& fields = def().fields;
    for (std::size_t i = 0; i < fields.size(); ++i)
        if (fields[i].name == field) return static_cast<int>(i);
    return -1;
}

int RowBuffer::field_at(std::string_view field) const {
    const int f = field_index(field);
    if (f < 0)
        throw store::StoreError("A(z) " + table_ + " táblának nincs " + std::string(field) +
                                " mezője.");
    return f;
}

void RowBuffer::clear() {
    rows_.clear();
    index_valid_ = false;
    ++version_;
}

void RowBuffer::load(std::string_view prefix) {
    prefix_ = std::string(prefix);
    load();
}

void RowBuffer::load() {
    clear();
    store::Cursor c = db_->cursor(table_);
    if (!order_.empty()) c.set_order(order_);
    if (filter_) c.set_filter(filter_);
    const auto& fields = def().fields;
    // A prefix starts the walk at its first key and the loop ends at the first key without it; no
    // prefix, or an empty one, starts at the top. A failed seek leaves `at` false, so no row is
    // loaded.
    bool at = true;
    if (prefix_ && !prefix_->empty())
        at = c.seek(*prefix_);
    else
        c.go_top();
    for (; at && !c.eof(); c.skip()) {
        if (prefix_ && !text::starts_with(c.key(), *prefix_)) break;
        Row r;
        // A loaded row uses its record number as id, so index_of() finds it by that number.
        r.recno = r.id = c.recno();
        for (const auto& f : fields)
            r.values.push_back(c.get(f.name));
        r.original = r.values;
        rows_.push_back(std::move(r));
    }
}

std::optional<int> RowBuffer::index_of(std::int64_t id) const {
    // The index is rebuilt at the first lookup after positions have moved, so code that inserts or
    // erases rows must clear index_valid_ or lookups give wrong positions.
    if (!index_valid_) {
        index_.clear();
        for (int i = 0; i < size(); ++i)
            index_.emplace(rows_[static_cast<std::size_t>(i)].id, i);
        index_valid_ = true;
    }
    const auto it = index_.find(id);
    if (id == 0 || it == index_.end()) return std::nullopt;
    return it->second;
}

int RowBuffer::first() const {
    for (int i = 0; i < size(); ++i)
        if (!rows_[static_cast<std::size_t>(i)].deleted) return i;
    return -1;
}

Value RowBuffer::get(int i, std::string_view field) const {
    // The name is checked before the position: an unknown field throws even for a row outside the
    // list, while a known one gives a blank of its type there.
    const int f = field_at(field);
    if (i < 0 || i >= size()) return blank_value(def().fields[static_cast<std::size_t>(f)]);
    return row(i).values[static_cast<std::size_t>(f)];
}

// Gives the value the row was loaded with or rebased to, not the edited one; a new row has none
// and gives a blank.
Value RowBuffer::read_value(int i, std::string_view field) const {
    const int f = field_at(field);
    if (i < 0 || i >= size() || row(i).is_new())
        return blank_value(def().fields[static_cast<std::size_t>(f)]);
    return row(i).original[static_cast<std::size_t>(f)];
}

std::string RowBuffer::str(int i, std::string_view field) const {
    return text_of(get(i, field));
}

Decimal RowBuffer::num(int i, std::string_view field) const {
    const Value v = get(i, field);
    // A value of another type gives 0, not an error; date() and logical() fall back to an empty
    // date and false in the same way.
    if (const auto* d = std::get_if<Decimal>(&v)) return *d;
    return Decimal(0);
}

Date RowBuffer::date(int i, std::string_view field) const {
    const Value v = get(i, field);
    if (const auto* d = std::get_if<Date>(&v)) return *d;
    return Date();
}

bool RowBuffer::logical(int i, std::string_view field) const {
    const Value v = get(i, field);
    const auto* b = std::get_if<bool>(&v);
    return b && *b;
}

// Brings a value into the field's own form, so that typing the same content again compares equal
// to the original: text is padded, and 1.234 in a field of 2 decimals becomes 1.23. A value whose
// type does not match the field passes unchanged.
Value RowBuffer::normal(int index, Value v) const {
    const store::FieldDef& f = def().fields[static_cast<std::size_t>(index)];
    if (f.type == store::FieldType::Char)
        if (auto* s = std::get_if<std::string>(&v)) return store::padded_text(table_, f, *s);
    if (f.type == store::FieldType::Numeric)
        if (const auto* d = std::get_if<Decimal>(&v)) {
            try {
                return d->round(f.decimals);
            } catch (const DecimalOverflow&) {
                // The largest numbers overflow as they round; they fit no field.
                throw store::FieldError("A(z) " + d->str() + " érték nem fér el a(z) " + table_ +
                                        " tábla " + f.name + " mezőjében (szélesség " +
                                        std::to_string(f.width) + ", tizedes " +
                                        std::to_string(f.decimals) + ").");
            }
        }
    return v;
}

void RowBuffer::set(int i, std::string_view field, Value v) {
    const int f = field_at(field);
    rows_.at(static_cast<std::size_t>(i)).values[static_cast<std::size_t>(f)] =
        normal(f, std::move(v));
    ++version_;
}

void RowBuffer::restore(int i) {
    // Only the deletion mark goes; values edited earlier stay edited.
    rows_.at(static_cast<std::size_t>(i)).deleted = false;
    ++version_;
}

// Moves the baseline and leaves the current value alone. With original 3 and value 5, rebasing to
// 5 makes write() expect 5 in the table and no longer replace the field. A new row has no
// baseline, so nothing happens.
void RowBuffer::rebase(int i, std::string_view field, Value v) {
    const int f = field_at(field);
    Row& r = rows_.at(static_cast<std::size_t>(i));
    if (!r.is_new()) r.original[static_cast<std::size_t>(f)] = normal(f, std::move(v));
}

std::string RowBuffer::order_key(const std::vector<Value>& values) const {
    std::string key;
    for (int f : key_fields_)
        key += text_of(values[static_cast<std::size_t>(f)]);
    return key;
}

int RowBuffer::append(const std::map<std::string, Value>& values) {
    Row r;
    // The counter runs downwards and is not set back by clear() or remove(), so a temporary id is
    // not handed out twice.
    r.id = next_new_--;
    for (const auto& f : def().fields)
        r.values.push_back(blank_value(f));
    // Fields that are not named keep their blank; an unknown name throws before the row enters the
    // list.
    for (const auto& [name, v] : values) {
        const int f = field_at(name);
        r.values[static_cast<std::size_t>(f)] = normal(f, v);
    }
    std::size_t at = rows_.size();
    if (!key_fields_.empty()) {
        const std::string key = order_key(r.values);
        // After every row of a lower or equal key, as the tag would place a new record.
        at = 0;
        // Among the keys A, B, B, C a new B lands at position 3, just before C.
        while (at < rows_.size() && core::compare_cp1250(order_key(rows_[at].values), key) <= 0)
            ++at;
    }
    rows_.insert(rows_.begin() + static_cast<std::ptrdiff_t>(at), std::move(r));
    index_valid_ = false;
    ++version_;
    return static_cast<int>(at);
}

void RowBuffer::remove(int i) {
    // A new row is not in the table yet, so it is dropped at once and later rows move up. A stored
    // row keeps its position and is only marked, because write() needs its record number to delete
    // it.
    Row& r = rows_.at(static_cast<std::size_t>(i));
    if (r.is_new()) {
        rows_.erase(rows_.begin() + i);
        index_valid_ = false;
    } else {
        r.deleted = true;
    }
    ++version_;
}

std::optional<int> RowBuffer::find(const std::function<bool(const RowBuffer&, int)>& pred) const {
    for (int i = 0; i < size(); ++i)
        if (!row(i).deleted && pred(*this, i)) return i;
    return std::nullopt;
}

bool RowBuffer::has_pending() const {
    return std::any_of(rows_.begin(), rows_.end(), [](const Row& r) { return r.pending(); });
}

std::map<std::string, Value> RowBuffer::named(const Row& r) const {
    std::map<std::string, Value> out;
    const auto& fields = def().fields;
    for (std::size_t i = 0; i < fields.size(); ++i)
        out[fields[i].name] = r.values[i];
    return out;
}

bool RowBuffer::unique_taken(const Row& r) const {
    if (unique_.empty()) return false;
    std::string where;
    store::Selection s;
    s.recno = true;
    // The fields count as one combination: for a and b the condition is "a"=? AND "b"=?, with the
    // parameters added in the same order as the marks.
    for (const auto& name : unique_) {
        where += std::string(where.empty() ? "" : " AND ") + "\"" + name + "\"=?";
        s.params.push_back(
            db_->sql_value(table_, name, r.values[static_cast<std::size_t>(field_at(name))]));
    }
    s.where = where;
    for (const auto& found : db_->select(table_, "", s)) {
        const std::int64_t recno = found.integer(0);
        // A row does not clash with its own record.
        if (recno == r.recno) continue;
        // A row that this buffer deletes in the same store frees its values.
        const bool freed = std::any_of(rows_.begin(), rows_.end(),
                                       [&](const Row& o) { return o.recno == recno && o.deleted; });
        if (!freed) return true;
    }
    return false;
}

// Writes one row, with the checks first: the comparison with the table, then uniqueness, and only
// then a change, so a refused row is left untouched in the table.
std::optional<RowBuffer::Refusal> RowBuffer::write(store::Cursor& c, Row& r, bool& gone) {
    const auto& fields = def().fields;
    if (!r.is_new()) {
        c.go(r.recno);
        // A row that has vanished and one whose fields differ are both refused as Changed; `gone`
        // tells them apart.
        gone = c.eof() || c.deleted();
        if (gone) return Refusal::Changed;
        // All fields are compared, also those not edited here and also before a deletion, so a
        // change made elsewhere in the row is not overwritten or deleted unseen.
        for (std::size_t i = 0; i < fields.size(); ++i)
            if (c.get(fields[i].name) != r.original[i]) return Refusal::Changed;
    }
    // Only a new row or a changed unique field can bring in a clash. A duplicate already in the
    // table therefore does not block edits to other fields.
    const bool unique_moved =
        r.is_new() || std::any_of(unique_.begin(), unique_.end(), [&](const std::string& n) {
            const auto f = static_cast<std::size_t>(field_at(n));
            return r.values[f] != r.original[f];
        });
    if (!r.deleted && unique_moved && unique_taken(r)) return Refusal::Duplicate;
    if (r.deleted) {
        c.del();
        return std::nullopt;
    }
    if (r.is_new()) {
        c.append_blank();
        // The number waits in stored_as and does not go into recno yet, since the transaction may
        // still roll back; settle() takes it over.
        r.stored_as = c.recno();
    }
    for (std::size_t i = 0; i < fields.size(); ++i)
        if (r.is_new() || r.values[i] != r.original[i]) c.replace(fields[i].name, r.values[i]);
    return std::nullopt;
}

RowBuffer::Outcome RowBuffer::write(store::Database& db) {
    Outcome out;
    if (!has_pending()) return out;
    // The rows are compared with what they were and written under the write lock, which the
    // caller's transaction took when it began: no other workstation's change falls between.
    if (!db.in_transaction())
        throw store::StoreError("A(z) " + table_ +
                                " tábla sorai csak megkezdett módosításban "
                                "írhatók.");
    store::Cursor c = db.cursor(table_);
    // Deletions go in the first pass and all else in the second, so the unique values of a deleted
    // row are free when another row takes them.
    for (int pass = 0; pass < 2; ++pass)
        for (Row& r : rows_) {
            if (!r.pending() || r.deleted != (pass == 0)) continue;
            if (auto refused = write(c, r, out.gone)) {
                out.refusal = *refused;
                out.table = table_;
                out.row = named(r);
                return out;
            }
        }
    return out;
}

// Takes the written state as the new baseline without reading the table. It belongs after the
// commit: before it, stored_as may name a record that a rollback removes. A new row's temporary id
// is replaced by its record number and no longer finds the row.
void RowBuffer::settle() {
    std::vector<Row> kept;
    for (Row& r : rows_) {
        if (r.deleted) continue;
        if (r.is_new()) r.recno = r.id = r.stored_as;
        r.stored_as = 0;
        r.original = r.values;
        kept.push_back(std::move(r));
    }
    rows_ = std::move(kept);
    index_valid_ = false;
    ++version_;
}

RowBuffer::Outcome RowBuffer::store(store::Database& db, const std::vector<RowBuffer*>& buffers) {
    Outcome out;
    try {
        store::Transaction tx(db);
        bool any = false;
        for (RowBuffer* b : buffers) {
            // Buffers without changes are passed over; when none has any, the commit and the
            // reload are left out as well.
            if (!b->has_pending()) continue;
            any = true;
            out = b->write(db);
            if (!out.stored()) return out; // the transaction rolls back
        }
        if (!any) return out;
        tx.commit();
    } catch (const store::BusyError& e) {
        // The outcome is reset first, so that it tells only of the busy database.
        out = {};
        out.refusal = Refusal::Busy;
        out.detail = e.what();
        return out;
    }
    // Reloading discards the edits, so it waits for the commit; after a refusal or a busy database
    // they are still there to try again. Unchanged buffers in the list are reloaded too.
    for (RowBuffer* b : buffers)
        b->load();
    return out;
}

} // namespace dax::forms
