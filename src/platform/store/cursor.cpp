#include "platform/store/cursor.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <sqlite3.h>

#include "core/text.h"
#include "platform/store/database.h"
#include "platform/store/layout.h"
#include "platform/store/sql.h"

namespace dax::platform::store {

namespace detail {

namespace {
// The monotonic clock to a few milliseconds, read without asking the timer: a walk looks at it
// on every row.
std::chrono::steady_clock::time_point coarse_now() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC_COARSE, &ts);
    return std::chrono::steady_clock::time_point(std::chrono::seconds(ts.tv_sec) +
                                                 std::chrono::nanoseconds(ts.tv_nsec));
}
} // namespace

// The movement of a cursor: rows are fetched in small batches and every statement is reset
// before the filter (caller code that may use the same environment) sees a row.
struct CursorOps {
    static constexpr int k_filter_batch = 64;
    // A batch grows to this many rows, fewer for a wide row: each batch is a statement of its
    // own, whose start (the read lock, the check of the file's change counter) costs as much as
    // reading a few dozen narrow rows, while a batch of wide rows is costly to hold.
    static constexpr int k_max_batch = 1024;
    static constexpr int k_min_max_batch = 256;
    static constexpr std::size_t k_batch_values = 16'384;

    static int max_batch(const Cursor& c) {
        const std::size_t fields =
            c.narrow_ ? c.narrow_->fields.size() : c.info_->def->fields.size();
        const std::size_t rows = k_batch_values / std::max<std::size_t>(fields, 1);
        return static_cast<int>(std::clamp<std::size_t>(rows, k_min_max_batch, k_max_batch));
    }

    static const std::string& table(const Cursor& c) { return c.info_->def->name; }

    // The statements of the current order that read rows: with only the cursor's fields when it
    // reads some of them.
    static const OrderSql& rows_sql(const Cursor& c) {
        if (!c.narrow_) return *c.order_sql_;
        if (c.order_sql_ == &c.info_->by_recno) return c.narrow_->by_recno;
        return c.narrow_->tags[static_cast<std::size_t>(c.order_sql_ - c.info_->tags.data())];
    }

    // The statement's row into `r`, whose buffers a row read before leaves for reuse.
    // `only`: the positions the statement reads (every field when nullptr).
    static void read_into(const Cursor& c, const Stmt& s, Fetched& r,
                          const std::vector<int>* only) {
        r.recno = s.integer(0);
        r.deleted = s.integer(1) != 0;
        // The key column is NULL in record-number order. A text comes with its pointer, so the
        // type is asked only when there is none.
        const unsigned char* t = sqlite3_column_text(s.get(), 2);
        r.has_key = t != nullptr || !s.is_null(2);
        if (r.has_key)
            r.key.assign(reinterpret_cast<const char*>(t),
                         static_cast<std::size_t>(sqlite3_column_bytes(s.get(), 2)));
        else
            r.key.clear();
        r.unreadable.clear();
        const auto& fields = c.info_->def->fields;
        const std::size_t n = only ? only->size() : fields.size();
        r.partial = only != nullptr;
        r.values.resize(n);
        for (std::size_t k = 0; k < n; ++k) {
            const int i = only ? (*only)[k] : static_cast<int>(k);
            bool bad = false;
            read_value_into(fields[static_cast<std::size_t>(i)], s,
                            k_first_field_column + static_cast<int>(k), r.values[k], &bad);
            if (bad) r.unreadable.push_back(i);
        }
    }

    // Appends the statement's rows to the first `n` of `out`, reusing the rows past them.
    static void collect(const Cursor& c, Stmt s, std::vector<Fetched>& out, std::size_t& n) {
        while (s.step()) {
            if (n == out.size()) out.emplace_back();
            read_into(c, s, out[n++], c.narrow_ ? &c.narrow_->fields : nullptr);
        }
    }

    // The rows of a walk's first batch into `out` (whose rows may be reused).
    static void first(const Cursor& c, bool from_top, int limit, std::vector<Fetched>& out) {
        const OrderSql& o = rows_sql(c);
        std::size_t n = 0;
        auto s = c.db_->stmt(from_top ? o.top : o.bottom, table(c));
        s.bind(1, std::int64_t{limit});
        collect(c, std::move(s), out, n);
        out.resize(n);
    }

    // Rows after (dir > 0) or before (dir < 0) the position key/recno in the current order.
    static void next(const Cursor& c, int dir, const std::string& key, std::int64_t recno,
                     int limit, std::vector<Fetched>& out) {
        const OrderSql& o = rows_sql(c);
        std::size_t n = 0;
        if (!o.key.empty()) {
            auto s = c.db_->stmt(dir > 0 ? o.after_same : o.before_same, table(c));
            s.bind(1, key).bind(2, recno).bind(3, std::int64_t{limit});
            collect(c, std::move(s), out, n);
            if (static_cast<int>(n) >= limit) {
                out.resize(n);
                return;
            }
        }
        auto s = c.db_->stmt(dir > 0 ? o.after : o.before, table(c));
        if (!o.key.empty()) s.bind(1, key);
        s.bind(2, recno).bind(3, std::int64_t{limit - static_cast<int>(n)});
        collect(c, std::move(s), out, n);
        out.resize(n);
    }

    // The rows read ahead, taken for reuse by a read that replaces them.
    static std::vector<Fetched> spare_rows(const Cursor& c) {
        std::vector<Fetched> rows = std::move(c.ahead_.rows);
        drop_ahead(c);
        return rows;
    }

    // The row becomes current; the current row's buffers go back into `r` for reuse.
    static void place(const Cursor& c, Fetched& r) {
        c.recno_ = r.recno;
        c.deleted_ = r.deleted;
        c.row_.swap(r.values);
        c.unreadable_.swap(r.unreadable);
        c.key_.swap(r.key);
        c.key_valid_ = r.has_key;
        c.partial_ = r.partial;
        c.eof_ = false;
    }

    static void to_eof(const Cursor& c) {
        c.eof_ = true;
        c.deleted_ = false;
        c.partial_ = false;
        c.row_ = c.info_->blank_row;
        c.unreadable_.clear();
        c.key_.clear();
        c.key_valid_ = true;
        // One past the last row, counted when asked for: a seek that finds nothing asks no more.
        c.recno_ = 0;
        c.eof_recno_known_ = false;
    }

    // The whole row by its number (every field, whatever the cursor reads of others).
    static bool load(const Cursor& c, std::int64_t recno) {
        Fetched r;
        {
            auto s = c.db_->stmt(c.info_->load, table(c));
            s.bind(1, recno);
            if (!s.step()) return false;
            read_into(c, s, r, nullptr);
        }
        place(c, r);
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

    // Rows read ahead are trusted this long after their batch was read; later they are read
    // again, so that another workstation's commit shows as it would have without them. Inside
    // an edit this environment holds the write lock and nobody else commits.
    static constexpr auto k_trust = std::chrono::milliseconds(20);

    // The rows read ahead in direction `dir` from the current row, if they still hold.
    static bool ahead_valid(const Cursor& c, int dir) {
        const detail::ReadAhead& a = c.ahead_;
        if (a.dir != dir || a.after_recno != c.recno_ || a.order != c.order_sql_ ||
            a.generation != c.db_->generation() || c.eof_)
            return false;
        return c.db_->in_transaction() || coarse_now() - a.read_at <= k_trust;
    }

    static void drop_ahead(const Cursor& c) {
        c.ahead_.dir = 0;
        c.ahead_.rows.clear();
        c.ahead_.next = 0;
    }

    // Walks the visible rows: `a` holds the rows in direction `dir` (rows from a.next on),
    // and continues past them with batches after a.last_key/a.last_recno while a.more. Each
    // row is made current; `bound` ends the walk when a row lies beyond what is sought; rows
    // the filter refuses are passed over; `visit` returns true to stop there, and the rows
    // after it stay read ahead. True when visit stopped the walk.
    template <class Bound, class Visit>
    static bool walk(const Cursor& c, int dir, detail::ReadAhead a, Bound bound, Visit visit) {
        while (true) {
            while (a.next < a.rows.size()) {
                place(c, a.rows[a.next++]);
                if (!bound()) {
                    drop_ahead(c);
                    return false;
                }
                if (c.filter_ && !c.filter_(c)) continue;
                if (visit()) {
                    a.dir = dir;
                    a.after_recno = c.recno_;
                    a.order = c.order_sql_;
                    c.ahead_ = std::move(a);
                    return true;
                }
            }
            if (!a.more) {
                drop_ahead(c);
                return false;
            }
            // The rows walked hold the buffers of the rows made current before them.
            std::vector<Fetched> rows = std::move(a.rows);
            next(c, dir, a.last_key, a.last_recno, a.batch, rows);
            fill(c, a, dir, std::move(rows), std::min(a.batch * 2, max_batch(c)));
        }
    }

    // Makes `a` hold `rows`, the batch of size `a.batch`; the next batch will be `next_batch`.
    static void fill(const Cursor& c, detail::ReadAhead& a, int, std::vector<Fetched> rows,
                     int next_batch) {
        a.more = static_cast<int>(rows.size()) >= a.batch;
        if (!rows.empty()) {
            a.last_key = rows.back().key;
            a.last_recno = rows.back().recno;
        }
        a.rows = std::move(rows);
        a.next = 0;
        a.batch = next_batch;
        a.generation = c.db_->generation();
        a.read_at = coarse_now();
    }

    // A walk that starts with the batch `rows` read with limit `batch`.
    template <class Bound, class Visit>
    static bool walk_from(const Cursor& c, int dir, std::vector<Fetched> rows, int batch,
                          int next_batch, Bound bound, Visit visit) {
        detail::ReadAhead a;
        a.batch = batch;
        fill(c, a, dir, std::move(rows), next_batch);
        return walk(c, dir, std::move(a), bound, visit);
    }

    static int batch_for(const Cursor& c, long wanted) {
        if (c.filter_) return k_filter_batch;
        return static_cast<int>(std::clamp<long>(wanted, 1, max_batch(c)));
    }

    // Skips of one row read ahead in growing batches, from this many rows on.
    static constexpr int k_first_ahead = 4;

    static bool end(const Cursor& c, bool from_top) {
        int batch = batch_for(c, 1);
        std::vector<Fetched> rows = spare_rows(c);
        first(c, from_top, batch, rows);
        return walk_from(
            c, from_top ? 1 : -1, std::move(rows), batch, k_first_ahead, [] { return true; },
            [] { return true; });
    }

    // Moves `n` visible rows in direction `dir` from the current row; true when it landed.
    static bool step(const Cursor& c, int dir, long n) {
        long left = n;
        auto visit = [&] { return --left == 0; };
        auto always = [] { return true; };
        if (ahead_valid(c, dir)) {
            detail::ReadAhead& held = c.ahead_;
            if (n == 1 && !c.filter_ && held.next < held.rows.size()) {
                // The usual skip of a walk: the next row read ahead, taken where it lies.
                place(c, held.rows[held.next++]);
                held.after_recno = c.recno_;
                return true;
            }
            detail::ReadAhead a = std::move(c.ahead_);
            drop_ahead(c);
            return walk(c, dir, std::move(a), always, visit);
        }
        int batch = std::max(batch_for(c, n), c.filter_ ? k_filter_batch : k_first_ahead);
        std::string key = current_key(c);
        std::vector<Fetched> rows = spare_rows(c);
        next(c, dir, key, c.recno_, batch, rows);
        return walk_from(c, dir, std::move(rows), batch, std::min(batch * 2, max_batch(c)), always,
                         visit);
    }

    static void mark(const Cursor& c, bool deleted) {
        auto s = c.db_->stmt(c.info_->set_deleted, table(c));
        s.bind(1, std::int64_t{deleted ? 1 : 0}).bind(2, c.recno_);
        s.run();
        c.db_->own_write();
    }

    // A new row's values into the buffers of the row appended before: copied from a row that
    // stays as it is, or swapped with the cursor's spare buffers, which keep the old ones.
    template <class T> static void put(std::vector<T>& to, const std::vector<T>& from) {
        to = from;
    }
    template <class T> static void put(std::vector<T>& to, std::vector<T>& from) { to.swap(from); }

    // Appends a row of these values (see put) and makes it current.
    template <class Stored, class Row> static void append(Cursor& c, Stored& stored, Row& row) {
        c.db_->before_write(table(c));
        c.top_pending_ = false;
        std::int64_t recno = 0;
        if (c.db_->in_transaction()) {
            // The edit holds the write lock: the next number stays ours, and the row's INSERT
            // may wait for the replaces that usually follow. The rows appended before it are
            // stored now, so that a long run of appends holds one row in memory, not all.
            c.db_->flush_pending();
            recno = c.db_->next_recno(*c.info_);
            // The row appended before, stored by now and held by nobody else, lends its
            // buffers: a run of appends copies its values without allocating them anew.
            std::shared_ptr<PendingRow> p;
            if (c.pending_ && !c.pending_->live && c.pending_.use_count() == 1)
                p = std::move(c.pending_);
            else
                p = std::make_shared<PendingRow>();
            p->info = c.info_;
            p->recno = recno;
            put(p->stored, stored);
            p->live = true;
            c.db_->add_pending(p);
            c.pending_ = std::move(p);
        } else {
            auto s = c.db_->stmt(c.info_->insert_row, table(c));
            s.bind(1, SqlValue(nullptr));
            for (std::size_t i = 0; i < stored.size(); ++i)
                s.bind_static(static_cast<int>(i) + 2, stored[i]);
            s.run();
            recno = sqlite3_last_insert_rowid(c.db_->handle());
        }
        drop_ahead(c);
        c.recno_ = recno;
        put(c.row_, row);
        c.partial_ = false;
        c.unreadable_.clear();
        c.deleted_ = false;
        c.eof_ = c.bof_ = c.found_ = false;
        c.key_valid_ = false;
        c.db_->changed();
        c.generation_ = c.db_->generation();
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
    // On the first row, read when the cursor is first used: most cursors seek at once.
    top_pending_ = true;
}

const TableDef& Cursor::def() const {
    return *info_->def;
}

void Cursor::ensure_fresh() const {
    refresh();
    if (top_pending_) settle_top();
}

void Cursor::settle_top() const {
    // The first row in record-number order, as a new cursor stands, whatever order is set since.
    top_pending_ = false;
    const detail::OrderSql* order = order_sql_;
    order_sql_ = &info_->by_recno;
    found_ = bof_ = false;
    try {
        if (!CursorOps::end(*this, true)) {
            CursorOps::to_eof(*this);
            bof_ = true;
        }
    } catch (...) {
        order_sql_ = order;
        throw;
    }
    order_sql_ = order;
    if (!eof_) {
        key_valid_ = false;
        key_.clear();
    }
}

void Cursor::refresh() const {
    if (generation_ == db_->generation()) return;
    generation_ = db_->generation();
    // The layout may have changed too (add_column, widen_column).
    try {
        auto now = db_->info(info_->def->name, false);
        if (now != info_) {
            auto* o = now->order(order_);
            if (o) {
                // The fields read are found again in the new layout; one that went reads all.
                std::shared_ptr<const detail::NarrowRead> narrow;
                if (narrow_) {
                    std::vector<int> positions;
                    for (const std::string& f : narrow_fields_) {
                        const int p = now->field_index(f);
                        if (p < 0) {
                            positions.clear();
                            break;
                        }
                        positions.push_back(p);
                    }
                    std::sort(positions.begin(), positions.end());
                    if (!positions.empty()) narrow = now->narrow_read(positions);
                }
                info_ = std::move(now);
                order_sql_ = o;
                narrow_ = std::move(narrow);
                CursorOps::drop_ahead(*this);
            }
        }
    } catch (const StoreError&) {
        // The table is gone (a dropped work table): the reload below finds nothing.
    }
    if (top_pending_) return;
    if (eof_) {
        CursorOps::to_eof(*this);
        return;
    }
    if (!CursorOps::load(*this, recno_)) CursorOps::to_eof(*this);
}

void Cursor::refresh_before_move() const {
    if (generation_ == db_->generation()) return;
    // The reload of the row is left out: the movement reads the row it lands on. Should it
    // fail, the generation stays behind and the row is read again when next used.
    const bool top = top_pending_;
    top_pending_ = true;
    try {
        refresh();
    } catch (...) {
        top_pending_ = top;
        throw;
    }
    top_pending_ = top;
}

template <class Move> auto Cursor::moving(Move&& move) {
    const std::uint64_t before = generation_;
    const bool stale = before != db_->generation();
    refresh_before_move();
    try {
        return move();
    } catch (...) {
        if (stale) generation_ = before;
        throw;
    }
}

int Cursor::index_of(std::string_view field) const {
    int i = info_->field_index(field);
    if (i < 0)
        throw StoreError("A(z) " + info_->def->name + " táblának nincs " + std::string(field) +
                         " mezője.");
    return i;
}

void Cursor::set_order(std::string_view tag) {
    refresh();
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
    ensure_fresh();
    CursorOps::drop_ahead(*this);
    filter_ = std::move(filter);
}

void Cursor::read_fields(const std::vector<std::string_view>& fields) {
    // A new cursor's first row is read later, with these fields.
    refresh();
    std::vector<int> positions;
    for (std::string_view f : fields)
        positions.push_back(index_of(f));
    std::sort(positions.begin(), positions.end());
    positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
    if (partial_ && !top_pending_) read_whole_row();
    CursorOps::drop_ahead(*this);
    narrow_fields_.clear();
    for (int p : positions)
        narrow_fields_.push_back(info_->def->fields[static_cast<std::size_t>(p)].name);
    narrow_ = positions.empty() ? nullptr : info_->narrow_read(positions);
}

// ---------------------------------------------------------------- movement

void Cursor::go_top() {
    moving([&] {
        top_pending_ = false;
        found_ = false;
        bof_ = false;
        if (!CursorOps::end(*this, true)) {
            CursorOps::to_eof(*this);
            bof_ = true;
        }
    });
}

void Cursor::go_bottom() {
    moving([&] {
        top_pending_ = false;
        found_ = false;
        bof_ = false;
        if (!CursorOps::end(*this, false)) {
            CursorOps::to_eof(*this);
            bof_ = true;
        }
    });
}

void Cursor::skip(long n) {
    ensure_fresh();
    found_ = false;
    if (n == 0) {
        CursorOps::drop_ahead(*this);
        if (!eof_ && !CursorOps::load(*this, recno_)) CursorOps::to_eof(*this);
        return;
    }
    if (n > 0) {
        if (eof_) return;
        bof_ = false;
        if (!CursorOps::step(*this, 1, n)) CursorOps::to_eof(*this);
        return;
    }
    bool landed;
    if (eof_) {
        long left = -n;
        int batch = CursorOps::batch_for(*this, left);
        std::vector<detail::Fetched> rows = CursorOps::spare_rows(*this);
        CursorOps::first(*this, false, batch, rows);
        landed = CursorOps::walk_from(
            *this, -1, std::move(rows), batch, std::min(batch * 2, CursorOps::max_batch(*this)),
            [] { return true; }, [&] { return --left == 0; });
    } else {
        landed = CursorOps::step(*this, -1, -n);
    }
    if (landed) {
        bof_ = false;
        return;
    }
    // Before the first row: xBase keeps the pointer on the first row and sets BOF().
    go_top();
    bof_ = true;
}

void Cursor::go(std::int64_t recno) {
    moving([&] {
        top_pending_ = false;
        CursorOps::drop_ahead(*this);
        found_ = false;
        bof_ = false;
        if (!CursorOps::load(*this, recno)) CursorOps::to_eof(*this);
    });
}

bool Cursor::seek(std::string_view key) {
    return moving([&] { return seek_key(key); });
}

bool Cursor::seek_key(std::string_view key) {
    CursorOps::need_order(*this);
    top_pending_ = false;
    bof_ = false;
    int batch = CursorOps::batch_for(*this, 1);
    std::vector<detail::Fetched> rows = CursorOps::spare_rows(*this);
    {
        std::size_t n = 0;
        auto s = db_->stmt(CursorOps::rows_sql(*this).seek_from, info_->def->name);
        s.bind(1, key).bind(2, std::int64_t{batch});
        CursorOps::collect(*this, std::move(s), rows, n);
        rows.resize(n);
    }
    found_ = CursorOps::walk_from(
        *this, 1, std::move(rows), batch, CursorOps::k_first_ahead,
        [&] { return text::starts_with(key_, key); }, [] { return true; });
    if (!found_) CursorOps::to_eof(*this);
    return found_;
}

bool Cursor::seek_exact(std::string_view key) {
    return moving([&] { return seek_key_exact(key); });
}

bool Cursor::seek_key_exact(std::string_view key) {
    CursorOps::need_order(*this);
    top_pending_ = false;
    bof_ = false;
    found_ = false;
    std::string want = text::trim_right(key);
    if (static_cast<int>(text::width(want)) > order_sql_->width) {
        CursorOps::to_eof(*this);
        return false;
    }
    want = text::pad_right(want, order_sql_->width);
    int batch = CursorOps::batch_for(*this, 1);
    std::vector<detail::Fetched> rows = CursorOps::spare_rows(*this);
    {
        std::size_t n = 0;
        auto s = db_->stmt(CursorOps::rows_sql(*this).seek_equal, info_->def->name);
        s.bind(1, want).bind(2, std::int64_t{batch});
        CursorOps::collect(*this, std::move(s), rows, n);
        rows.resize(n);
    }
    found_ = CursorOps::walk_from(
        *this, 1, std::move(rows), batch, CursorOps::k_first_ahead, [&] { return key_ == want; },
        [] { return true; });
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
    if (eof_ && !eof_recno_known_) {
        auto s = db_->stmt(info_->last_recno, info_->def->name);
        recno_ = (s.step() ? s.integer(0) : 0) + 1;
        eof_recno_known_ = true;
    }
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
    int batch = CursorOps::max_batch(*this);
    std::vector<detail::Fetched> rows;
    CursorOps::first(*this, true, batch, rows);
    CursorOps::walk_from(
        *this, 1, std::move(rows), batch, batch, [] { return true; },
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

void Cursor::read_whole_row() const {
    // A field the cursor does not read: the whole row, as a cursor reading every field holds it.
    if (!CursorOps::load(*this, recno_)) CursorOps::to_eof(*this);
}

const Value& Cursor::field_value(int i) const {
    if (partial_) {
        const int slot = narrow_->slot[static_cast<std::size_t>(i)];
        if (slot < 0) return read_whole_row(), field_value(i);
        if (!unreadable_.empty() &&
            std::find(unreadable_.begin(), unreadable_.end(), i) != unreadable_.end())
            throw FieldError("A(z) " + info_->def->name + " tábla " + std::to_string(recno_) +
                             ". rekordjának " + info_->def->fields[i].name +
                             " mezőjében tárolt szám túl nagy, a program nem tudja beolvasni.");
        return row_[static_cast<std::size_t>(slot)];
    }
    if (!unreadable_.empty() &&
        std::find(unreadable_.begin(), unreadable_.end(), i) != unreadable_.end())
        throw FieldError("A(z) " + info_->def->name + " tábla " + std::to_string(recno_) +
                         ". rekordjának " + info_->def->fields[i].name +
                         " mezőjében tárolt szám túl nagy, a program nem tudja beolvasni.");
    return row_[i];
}

Value Cursor::get(std::string_view field) const {
    ensure_fresh();
    return field_value(index_of(field));
}

namespace {
FieldError not_of_type(const TableDef& def, std::string_view field, const char* type) {
    return FieldError("A(z) " + def.name + " tábla " + std::string(field) + " mezője nem " + type +
                      ".");
}
} // namespace

std::string Cursor::str(std::string_view field) const {
    ensure_fresh();
    if (auto* s = std::get_if<std::string>(&field_value(index_of(field)))) return *s;
    throw not_of_type(*info_->def, field, "karakteres");
}

Decimal Cursor::num(std::string_view field) const {
    ensure_fresh();
    if (auto* d = std::get_if<Decimal>(&field_value(index_of(field)))) return *d;
    throw not_of_type(*info_->def, field, "numerikus");
}

Date Cursor::date(std::string_view field) const {
    ensure_fresh();
    if (auto* d = std::get_if<Date>(&field_value(index_of(field)))) return *d;
    throw not_of_type(*info_->def, field, "dátum");
}

bool Cursor::logical(std::string_view field) const {
    ensure_fresh();
    if (auto* b = std::get_if<bool>(&field_value(index_of(field)))) return *b;
    throw not_of_type(*info_->def, field, "logikai");
}

int Cursor::position(std::string_view field) const {
    refresh();
    return index_of(field);
}

namespace {
void check_position(const TableDef& def, int i) {
    if (i < 0 || i >= static_cast<int>(def.fields.size()))
        throw StoreError("A(z) " + def.name + " táblának nincs " + std::to_string(i) + ". mezője.");
}
} // namespace

Value Cursor::get(int position) const {
    ensure_fresh();
    check_position(*info_->def, position);
    return field_value(position);
}

std::string Cursor::str(int position) const {
    ensure_fresh();
    check_position(*info_->def, position);
    if (auto* s = std::get_if<std::string>(&field_value(position))) return *s;
    throw not_of_type(*info_->def, info_->def->fields[position].name, "karakteres");
}

Decimal Cursor::num(int position) const {
    ensure_fresh();
    check_position(*info_->def, position);
    if (auto* d = std::get_if<Decimal>(&field_value(position))) return *d;
    throw not_of_type(*info_->def, info_->def->fields[position].name, "numerikus");
}

Date Cursor::date(int position) const {
    ensure_fresh();
    check_position(*info_->def, position);
    if (auto* d = std::get_if<Date>(&field_value(position))) return *d;
    throw not_of_type(*info_->def, info_->def->fields[position].name, "dátum");
}

bool Cursor::logical(int position) const {
    ensure_fresh();
    check_position(*info_->def, position);
    if (auto* b = std::get_if<bool>(&field_value(position))) return *b;
    throw not_of_type(*info_->def, info_->def->fields[position].name, "logikai");
}

const std::vector<Value>& Cursor::values() const {
    ensure_fresh();
    if (partial_) read_whole_row();
    if (!unreadable_.empty()) field_value(unreadable_.front());
    return row_;
}

const std::vector<Value>&
Cursor::values_as_read(std::shared_ptr<const std::vector<int>>& slots) const {
    ensure_fresh();
    if (!unreadable_.empty()) field_value(unreadable_.front());
    if (partial_)
        slots = std::shared_ptr<const std::vector<int>>(narrow_, &narrow_->slot);
    else
        slots.reset();
    return row_;
}

std::shared_ptr<const FieldPositions> Cursor::positions() const {
    refresh();
    return info_->positions;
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
    if (partial_) read_whole_row();
    int i = index_of(field);
    if (pending_ && pending_->live && pending_->recno == recno_ && pending_->info == info_) {
        // The row appended in this edit: its INSERT takes the value, converted into the
        // buffers the row holds (both keep their old values on FieldError).
        detail::to_stored_into(*info_->def, info_->def->fields[i], value, pending_->stored[i],
                               row_[i]);
    } else {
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
        db_->own_write();
        row_[i] = std::move(normal);
    }
    unreadable_.erase(std::remove(unreadable_.begin(), unreadable_.end(), i), unreadable_.end());
    key_valid_ = false;
    db_->changed();
    generation_ = db_->generation();
}

namespace detail {
// A new row's values into `b`: `values` over blanks (StoreError or FieldError before anything
// is written). The names come sorted: each is tried first against the field whose name sorts
// after the one found before, so that values for most of a table's fields find each field by
// one comparison.
void new_row(const TableInfo& info, const std::map<std::string, Value>& values, AppendBuffers& b) {
    const auto& fields = info.def->fields;
    const std::size_t n = fields.size();
    b.stored.resize(n);
    b.row.resize(n);
    b.given.assign(n, 0);
    std::size_t next = 0;
    for (const auto& [name, v] : values) {
        int i = next < n ? info.by_name[next] : -1;
        if (i < 0 || fields[static_cast<std::size_t>(i)].name != name) {
            i = info.field_index(name);
            if (i < 0)
                throw StoreError("A(z) " + info.def->name + " táblának nincs " + name + " mezője.");
        }
        const auto k = static_cast<std::size_t>(i);
        next = static_cast<std::size_t>(info.name_rank[k]) + 1;
        to_stored_into(*info.def, fields[k], v, b.stored[k], b.row[k]);
        b.given[k] = 1;
    }
    for (std::size_t k = 0; k < n; ++k) {
        if (b.given[k]) continue;
        b.stored[k] = info.blank_stored[k];
        b.row[k] = info.blank_row[k];
    }
}
} // namespace detail

void Cursor::append(const std::map<std::string, Value>& values) {
    // The new row becomes current: the one the cursor stood on needs no reload.
    moving([&] { append_named(values); });
}

void Cursor::append(const NewRow& row) {
    moving([&] {
        if (row.info_ == info_) {
            append_row(row.stored_, row.row_);
            return;
        }
        // The table's layout changed since the row was made: its values go by their names.
        std::map<std::string, Value> values;
        const auto& fields = row.info_->def->fields;
        for (std::size_t i = 0; i < fields.size(); ++i)
            values.emplace(fields[i].name, row.row_[i]);
        append_named(values);
    });
}

void Cursor::append_named(const std::map<std::string, Value>& values) {
    detail::new_row(*info_, values, spare_);
    CursorOps::append(*this, spare_.stored, spare_.row);
}

void Cursor::append_row(const std::vector<SqlValue>& stored, const std::vector<Value>& row) {
    CursorOps::append(*this, stored, row);
}

void Cursor::append_blank() {
    if (db_->in_transaction()) {
        append(std::map<std::string, Value>{});
        return;
    }
    moving([&] { append_blank_now(); });
}

void Cursor::append_blank_now() {
    db_->before_write(info_->def->name);
    db_->stmt(info_->insert_blank, info_->def->name).run();
    top_pending_ = false;
    CursorOps::drop_ahead(*this);
    recno_ = sqlite3_last_insert_rowid(db_->handle());
    row_ = info_->blank_row;
    partial_ = false;
    unreadable_.clear();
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

// ---------------------------------------------------------------- new rows

NewRow::NewRow(const Cursor& table) {
    table.refresh();
    info_ = table.info_;
    stored_ = info_->blank_stored;
    row_ = info_->blank_row;
}

int NewRow::position(std::string_view field) const {
    const int i = info_->field_index(field);
    if (i < 0)
        throw StoreError("A(z) " + info_->def->name + " táblának nincs " + std::string(field) +
                         " mezője.");
    return i;
}

bool NewRow::has(std::string_view field) const {
    return info_->field_index(field) >= 0;
}

void NewRow::set(int position, const Value& value) {
    check_position(*info_->def, position);
    const auto i = static_cast<std::size_t>(position);
    detail::to_stored_into(*info_->def, info_->def->fields[i], value, stored_[i], row_[i]);
}

} // namespace dax::platform::store
