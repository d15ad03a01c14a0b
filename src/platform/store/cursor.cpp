#include "platform/store/cursor.h"

#include <algorithm>
#include <sqlite3.h>

#include "core/text.h"
#include "platform/store/database.h"
#include "platform/store/layout.h"
#include "platform/store/sql.h"

namespace dax::platform::store {

namespace detail {

// A row as a movement query returns it.
struct Fetched {
    std::int64_t recno = 0;
    bool deleted = false;
    bool has_key = false;
    std::string key;
    std::vector<Value> values;
};

// The movement of a cursor: rows are fetched in small batches and every statement is reset
// before the filter (caller code that may use the same environment) sees a row.
struct CursorOps {
    static constexpr int k_filter_batch = 64;
    static constexpr int k_max_batch = 256;

    static const std::string& table(const Cursor& c) { return c.info_->def->name; }

    static Fetched read(const Cursor& c, const Stmt& s) {
        Fetched r;
        r.recno = s.integer(0);
        r.deleted = s.integer(1) != 0;
        r.has_key = !s.is_null(2);
        if (r.has_key) r.key = s.text(2);
        const auto& fields = c.info_->def->fields;
        r.values.reserve(fields.size());
        for (std::size_t i = 0; i < fields.size(); ++i)
            r.values.push_back(
                read_value(fields[i], s, k_first_field_column + static_cast<int>(i)));
        return r;
    }

    static void collect(const Cursor& c, Stmt s, std::vector<Fetched>& out) {
        while (s.step())
            out.push_back(read(c, s));
    }

    static std::vector<Fetched> first(const Cursor& c, bool from_top, int limit) {
        std::vector<Fetched> out;
        const OrderSql& o = *c.order_sql_;
        auto s = c.db_->stmt(from_top ? o.top : o.bottom, table(c));
        s.bind(1, std::int64_t{limit});
        collect(c, std::move(s), out);
        return out;
    }

    // Rows after (dir > 0) or before (dir < 0) the position key/recno in the current order.
    static std::vector<Fetched> next(const Cursor& c, int dir, const std::string& key,
                                     std::int64_t recno, int limit) {
        std::vector<Fetched> out;
        const OrderSql& o = *c.order_sql_;
        if (!o.key.empty()) {
            auto s = c.db_->stmt(dir > 0 ? o.after_same : o.before_same, table(c));
            s.bind(1, key).bind(2, recno).bind(3, std::int64_t{limit});
            collect(c, std::move(s), out);
            if (static_cast<int>(out.size()) >= limit) return out;
        }
        auto s = c.db_->stmt(dir > 0 ? o.after : o.before, table(c));
        if (!o.key.empty()) s.bind(1, key);
        s.bind(2, recno).bind(3, std::int64_t{limit - static_cast<int>(out.size())});
        collect(c, std::move(s), out);
        return out;
    }

    static void place(const Cursor& c, Fetched&& r) {
        c.recno_ = r.recno;
        c.deleted_ = r.deleted;
        c.row_ = std::move(r.values);
        c.key_ = std::move(r.key);
        c.key_valid_ = r.has_key;
        c.eof_ = false;
    }

    static std::vector<Value> blank_row(const Cursor& c) {
        std::vector<Value> row;
        for (const auto& f : c.info_->def->fields)
            row.push_back(blank_value(f));
        return row;
    }

    static void to_eof(const Cursor& c) {
        c.eof_ = true;
        c.deleted_ = false;
        c.row_ = blank_row(c);
        c.key_.clear();
        c.key_valid_ = true;
        auto s = c.db_->stmt(c.info_->last_recno, table(c));
        c.recno_ = (s.step() ? s.integer(0) : 0) + 1;
    }

    static bool load(const Cursor& c, std::int64_t recno) {
        std::vector<Fetched> rows;
        {
            auto s = c.db_->stmt(c.info_->load, table(c));
            s.bind(1, recno);
            collect(c, std::move(s), rows);
        }
        if (rows.empty()) return false;
        place(c, std::move(rows.front()));
        return true;
    }

    static const std::string& current_key(const Cursor& c) {
        if (!c.key_valid_ && !c.order_sql_->key.empty()) {
            auto s = c.db_->stmt(c.order_sql_->key_of, table(c));
            s.bind(1, c.recno_);
            if (s.step()) c.key_ = s.text(0);
            c.key_valid_ = true;
        }
        return c.key_;
    }

    // Walks the visible rows: `rows` is the first batch, later ones continue in direction `dir`.
    // Each row is made current; `bound` (may be empty) ends the walk when a row lies beyond what
    // is sought; rows the filter refuses are passed over; `visit` returns true to stop there.
    // True when visit stopped the walk.
    template <class Bound, class Visit>
    static bool walk(const Cursor& c, int dir, std::vector<Fetched> rows, int batch, Bound bound,
                     Visit visit) {
        while (true) {
            if (rows.empty()) return false;
            const bool more = static_cast<int>(rows.size()) >= batch;
            const std::string last_key = rows.back().key;
            const std::int64_t last_recno = rows.back().recno;
            for (auto& r : rows) {
                place(c, std::move(r));
                if (!bound()) return false;
                if (c.filter_ && !c.filter_(c)) continue;
                if (visit()) return true;
            }
            if (!more) return false;
            rows = next(c, dir, last_key, last_recno, batch);
        }
    }

    static int batch_for(const Cursor& c, long wanted) {
        if (c.filter_) return k_filter_batch;
        return static_cast<int>(std::clamp<long>(wanted, 1, k_max_batch));
    }

    static bool end(const Cursor& c, bool from_top) {
        int batch = batch_for(c, 1);
        return walk(
            c, from_top ? 1 : -1, first(c, from_top, batch), batch, [] { return true; },
            [] { return true; });
    }

    static void mark(const Cursor& c, bool deleted) {
        auto s = c.db_->stmt(c.info_->set_deleted, table(c));
        s.bind(1, std::int64_t{deleted ? 1 : 0}).bind(2, c.recno_);
        s.run();
    }

    static void need_order(const Cursor& c) {
        if (c.order_sql_->key.empty())
            throw StoreError("A(z) " + table(c) + " táblában keresni csak index szerint lehet.");
    }
};

} // namespace detail

using detail::CursorOps;

Cursor::Cursor(Database& db, const TableDef& def) : Cursor(db, db.info(def.name, true)) {}

Cursor::Cursor(Database& db, std::shared_ptr<const detail::TableInfo> info)
    : db_(&db), info_(std::move(info)) {
    order_sql_ = &info_->by_recno;
    generation_ = db_->generation();
    go_top();
}

const TableDef& Cursor::def() const {
    return *info_->def;
}

void Cursor::ensure_fresh() const {
    if (generation_ == db_->generation()) return;
    generation_ = db_->generation();
    // The layout may have changed too (add_column, widen_column).
    try {
        auto now = db_->info(info_->def->name, false);
        if (now != info_) {
            auto* o = now->order(order_);
            if (o) {
                info_ = std::move(now);
                order_sql_ = o;
            }
        }
    } catch (const StoreError&) {
        // The table is gone (a dropped work table): the reload below finds nothing.
    }
    if (eof_) {
        CursorOps::to_eof(*this);
        return;
    }
    if (!CursorOps::load(*this, recno_)) CursorOps::to_eof(*this);
}

int Cursor::index_of(std::string_view field) const {
    int i = info_->field_index(field);
    if (i < 0)
        throw StoreError("A(z) " + info_->def->name + " táblának nincs " + std::string(field) +
                         " mezője.");
    return i;
}

void Cursor::set_order(std::string_view tag) {
    ensure_fresh();
    const detail::OrderSql* o = info_->order(tag);
    if (!o)
        throw StoreError("A(z) " + info_->def->name + " táblának nincs " + std::string(tag) +
                         " nevű indexe.");
    order_sql_ = o;
    order_ = o->name;
    if (!eof_) {
        key_valid_ = false;
        key_.clear();
    }
}

void Cursor::set_filter(std::function<bool(const Cursor&)> filter) {
    filter_ = std::move(filter);
}

// ---------------------------------------------------------------- movement

void Cursor::go_top() {
    ensure_fresh();
    found_ = false;
    bof_ = false;
    if (!CursorOps::end(*this, true)) {
        CursorOps::to_eof(*this);
        bof_ = true;
    }
}

void Cursor::go_bottom() {
    ensure_fresh();
    found_ = false;
    bof_ = false;
    if (!CursorOps::end(*this, false)) {
        CursorOps::to_eof(*this);
        bof_ = true;
    }
}

void Cursor::skip(long n) {
    ensure_fresh();
    found_ = false;
    if (n == 0) {
        if (!eof_ && !CursorOps::load(*this, recno_)) CursorOps::to_eof(*this);
        return;
    }
    if (n > 0) {
        if (eof_) return;
        bof_ = false;
        long left = n;
        int batch = CursorOps::batch_for(*this, n);
        std::string key = CursorOps::current_key(*this);
        auto rows = CursorOps::next(*this, 1, key, recno_, batch);
        bool landed = CursorOps::walk(
            *this, 1, std::move(rows), batch, [] { return true; }, [&] { return --left == 0; });
        if (!landed) CursorOps::to_eof(*this);
        return;
    }
    long left = -n;
    int batch = CursorOps::batch_for(*this, left);
    std::vector<detail::Fetched> rows;
    if (eof_) {
        rows = CursorOps::first(*this, false, batch);
    } else {
        std::string key = CursorOps::current_key(*this);
        rows = CursorOps::next(*this, -1, key, recno_, batch);
    }
    bool landed = CursorOps::walk(
        *this, -1, std::move(rows), batch, [] { return true; }, [&] { return --left == 0; });
    if (landed) {
        bof_ = false;
        return;
    }
    // Before the first row: xBase keeps the pointer on the first row and sets BOF().
    go_top();
    bof_ = true;
}

void Cursor::go(std::int64_t recno) {
    ensure_fresh();
    found_ = false;
    bof_ = false;
    if (!CursorOps::load(*this, recno)) CursorOps::to_eof(*this);
}

bool Cursor::seek(std::string_view key) {
    ensure_fresh();
    CursorOps::need_order(*this);
    bof_ = false;
    int batch = CursorOps::batch_for(*this, 1);
    std::vector<detail::Fetched> rows;
    {
        auto s = db_->stmt(order_sql_->seek_from, info_->def->name);
        s.bind(1, key).bind(2, std::int64_t{batch});
        CursorOps::collect(*this, std::move(s), rows);
    }
    found_ = CursorOps::walk(
        *this, 1, std::move(rows), batch, [&] { return text::starts_with(key_, key); },
        [] { return true; });
    if (!found_) CursorOps::to_eof(*this);
    return found_;
}

bool Cursor::seek_exact(std::string_view key) {
    ensure_fresh();
    CursorOps::need_order(*this);
    bof_ = false;
    found_ = false;
    std::string want = text::trim_right(key);
    if (static_cast<int>(text::width(want)) > order_sql_->width) {
        CursorOps::to_eof(*this);
        return false;
    }
    want = text::pad_right(want, order_sql_->width);
    int batch = CursorOps::batch_for(*this, 1);
    std::vector<detail::Fetched> rows;
    {
        auto s = db_->stmt(order_sql_->seek_equal, info_->def->name);
        s.bind(1, want).bind(2, std::int64_t{batch});
        CursorOps::collect(*this, std::move(s), rows);
    }
    found_ = CursorOps::walk(
        *this, 1, std::move(rows), batch, [&] { return key_ == want; }, [] { return true; });
    if (!found_) CursorOps::to_eof(*this);
    return found_;
}

bool Cursor::found() const {
    ensure_fresh();
    return found_;
}

bool Cursor::eof() const {
    ensure_fresh();
    return eof_;
}

bool Cursor::bof() const {
    ensure_fresh();
    return bof_;
}

std::int64_t Cursor::recno() const {
    ensure_fresh();
    return recno_;
}

std::int64_t Cursor::count() {
    ensure_fresh();
    if (!filter_) {
        auto s = db_->stmt(info_->count_visible, info_->def->name);
        return s.step() ? s.integer(0) : 0;
    }
    // Counting walks the rows through the filter; the pointer comes back to its row.
    Cursor keep = *this;
    order_sql_ = &info_->by_recno;
    std::int64_t n = 0;
    int batch = CursorOps::k_max_batch;
    CursorOps::walk(
        *this, 1, CursorOps::first(*this, true, batch), batch, [] { return true; },
        [&] {
            ++n;
            return false;
        });
    *this = std::move(keep);
    return n;
}

std::int64_t Cursor::reccount() {
    auto s = db_->stmt("SELECT count(*) FROM " + info_->qname, info_->def->name);
    return s.step() ? s.integer(0) : 0;
}

// ---------------------------------------------------------------- reading

Value Cursor::get(std::string_view field) const {
    ensure_fresh();
    return row_[index_of(field)];
}

namespace {
FieldError not_of_type(const TableDef& def, std::string_view field, const char* type) {
    return FieldError("A(z) " + def.name + " tábla " + std::string(field) + " mezője nem " + type +
                      ".");
}
} // namespace

std::string Cursor::str(std::string_view field) const {
    ensure_fresh();
    if (auto* s = std::get_if<std::string>(&row_[index_of(field)])) return *s;
    throw not_of_type(*info_->def, field, "karakteres");
}

Decimal Cursor::num(std::string_view field) const {
    ensure_fresh();
    if (auto* d = std::get_if<Decimal>(&row_[index_of(field)])) return *d;
    throw not_of_type(*info_->def, field, "numerikus");
}

Date Cursor::date(std::string_view field) const {
    ensure_fresh();
    if (auto* d = std::get_if<Date>(&row_[index_of(field)])) return *d;
    throw not_of_type(*info_->def, field, "dátum");
}

bool Cursor::logical(std::string_view field) const {
    ensure_fresh();
    if (auto* b = std::get_if<bool>(&row_[index_of(field)])) return *b;
    throw not_of_type(*info_->def, field, "logikai");
}

std::string Cursor::key() const {
    ensure_fresh();
    if (eof_ || order_sql_->key.empty()) return {};
    return CursorOps::current_key(*this);
}

bool Cursor::deleted() const {
    ensure_fresh();
    return deleted_;
}

// ---------------------------------------------------------------- writing

namespace {
StoreError no_row(const TableDef& def) {
    return StoreError("A(z) " + def.name +
                      " táblában nincs aktuális rekord (a mutató a végén áll).");
}
} // namespace

void Cursor::replace(std::string_view field, const Value& value) {
    ensure_fresh();
    if (eof_) throw no_row(*info_->def);
    int i = index_of(field);
    Value normal;
    SqlValue stored = detail::to_stored(*info_->def, info_->def->fields[i], value, &normal);
    db_->before_write(info_->def->name);
    {
        auto s = db_->stmt(info_->update[i], info_->def->name);
        s.bind(1, stored).bind(2, recno_);
        s.run();
    }
    if (sqlite3_changes(db_->handle()) == 0)
        throw StoreError("A(z) " + info_->def->name + " tábla " + std::to_string(recno_) +
                         ". rekordja már nem létezik.");
    row_[i] = std::move(normal);
    key_valid_ = false;
    db_->changed();
    generation_ = db_->generation();
}

void Cursor::append_blank() {
    ensure_fresh();
    db_->before_write(info_->def->name);
    db_->stmt(info_->insert_blank, info_->def->name).run();
    recno_ = sqlite3_last_insert_rowid(db_->handle());
    row_ = CursorOps::blank_row(*this);
    deleted_ = false;
    eof_ = bof_ = found_ = false;
    key_valid_ = false;
    db_->changed();
    generation_ = db_->generation();
}

void Cursor::del() {
    ensure_fresh();
    if (eof_) throw no_row(*info_->def);
    db_->before_write(info_->def->name);
    CursorOps::mark(*this, true);
    deleted_ = true;
    db_->changed();
    generation_ = db_->generation();
}

void Cursor::recall() {
    ensure_fresh();
    if (eof_) throw no_row(*info_->def);
    db_->before_write(info_->def->name);
    CursorOps::mark(*this, false);
    deleted_ = false;
    db_->changed();
    generation_ = db_->generation();
}

} // namespace dax::platform::store
