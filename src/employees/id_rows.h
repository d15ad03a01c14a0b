#pragma once
// The deduction and fund forms see the shared row buffer of a whole table through row ids that
// outlive other rows' insertions and deletions; OK writes it inside the form's transaction.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "forms/row_buffer.h"

namespace dax::employees {

class TableBuffer {
public:
    // > 0: the record number of a stored row; < 0: a new row not stored yet.
    using Id = std::int64_t;
    using Value = forms::Value;

    // The whole table, or, with a scope, only the rows whose key on `scope_tag` begins with
    // `scope` (one firm's rows, one deduction's components): a form reads no more than it shows.
    TableBuffer(platform::store::Database& db, std::string table, std::string scope_tag = {},
                std::string scope = {});

    const platform::store::TableDef& def() const { return rows_.def(); }
    platform::store::Database& database() const { return rows_.database(); }

    // The row's value as the form sees it: its pending change, else what was read; C fields
    // blank-padded to their width. A row that does not exist reads blank.
    Value get(Id id, std::string_view field) const;
    std::string str(Id id, std::string_view field) const;
    Decimal num(Id id, std::string_view field) const;
    Date date(Id id, std::string_view field) const;

    // A pending change: C text padded or cut to the width, numbers rounded to the decimals.
    void set(Id id, std::string_view field, const Value& value);
    // A new blank row.
    Id append();
    // Marks the row for deletion; a new row is dropped at once.
    void del(Id id);
    bool deleted(Id id) const;
    bool is_new(Id id) const { return id < 0 && exists(id); }
    bool exists(Id id) const;
    // Drops the pending change of every row.
    void revert_all();

    // Moves with every change of the buffer, so that a form can keep what it computed from it.
    std::uint64_t version() const { return fresh().version(); }

    bool pending() const { return rows_.has_pending(); }
    // New and changed rows not marked for deletion: the stored ones in record order, then the
    // new ones in the order of their creation.
    std::vector<Id> changed_rows() const;
    std::vector<Id> deleted_rows() const;

    // The rows the form sees whose stored key on `tag` begins with `prefix` (every row when it is
    // empty), in that tag's order, then the new rows in the order of their creation; `keep`
    // filters both on the buffered values. Rows marked for deletion are left out.
    std::vector<Id> rows(std::string_view tag, std::string_view prefix,
                         const std::function<bool(Id)>& keep = {}) const;

    // Writes every pending change inside the caller's transaction; a row that another
    // workstation changed or deleted since it was read throws StoreError. Returns the record
    // number of each new row. The changes stay pending until revert_all(), which the caller runs
    // once the transaction is committed, so that a refused commit loses nothing.
    std::map<Id, std::int64_t> write();

private:
    // Without pending changes the rows follow the database; with them they stay as read, so
    // that the write can tell another workstation's change.
    const forms::RowBuffer& fresh() const;
    forms::RowBuffer& edited();

    mutable forms::RowBuffer rows_;
    mutable std::uint64_t generation_ = 0;
};

// A list of rows computed from a buffer, kept until the buffer, the database or the list's own
// key changes (the grids ask for it once per cell).
class RowsMemo {
public:
    template <class Compute>
    const std::vector<TableBuffer::Id>& get(const TableBuffer& buffer, const std::string& key,
                                            Compute compute) const {
        const Stamp now{buffer.version(), buffer.database().generation(), key};
        if (!valid_ || !(now == stamp_)) {
            rows_ = compute();
            stamp_ = now;
            valid_ = true;
        }
        return rows_;
    }

private:
    struct Stamp {
        std::uint64_t version = 0, generation = 0;
        std::string key;
        bool operator==(const Stamp&) const = default;
    };
    mutable std::vector<TableBuffer::Id> rows_;
    mutable Stamp stamp_;
    mutable bool valid_ = false;
};

} // namespace dax::employees
