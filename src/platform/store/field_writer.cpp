/*
 * Prepares one UPDATE for a fixed list of fields and runs it for row after row. The constructor
 * resolves the names to positions and builds the statement; write() converts the values by those
 * positions, puts the record number last and executes. Names, positions and parameters share one
 * order, which the whole class depends on.
 */
#include "platform/store/field_writer.h"

#include "platform/store/cursor.h"
#include "platform/store/errors.h"
#include "platform/store/layout.h"
#include "platform/store/sql.h"

namespace dax::platform::store {

FieldWriter::FieldWriter(Database& db, std::string_view table,
                         const std::vector<std::string>& fields)
    : db_(db), positions_of_(db.cursor(table).positions()), names_(fields) {
    const TableDef& def = positions_of_->def();
    table_ = def.name;
    // Field names come from the program's declarations, never from typed text.
    sql_ = "UPDATE " + detail::quote(def.name) + " SET ";
    // Parameters are numbered in list order and the record number takes the next one: two fields
    // use ?1 and ?2, and _recno is compared with ?3. The declared spelling goes into the
    // statement, whatever letter case the caller used.
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const int p = positions_of_->find(fields[i]);
        if (p < 0) throw StoreError("Nincs ilyen mező: " + def.name + "." + fields[i]);
        positions_.push_back(p);
        sql_ += (i ? ", " : "") + detail::quote(def.fields[static_cast<std::size_t>(p)].name) +
                " = ?" + std::to_string(i + 1);
    }
    sql_ += " WHERE _recno = ?" + std::to_string(fields.size() + 1);
    params_.resize(fields.size() + 1);
}

void FieldWriter::write(std::int64_t recno, const std::vector<Value>& values,
                        std::vector<Value>* stored) {
    if (values.size() != names_.size())
        throw StoreError("A(z) " + table_ + " táblába " + std::to_string(names_.size()) +
                         " mező értéke várható, " + std::to_string(values.size()) + " érkezett.");
    // With no fields the statement has an empty SET list and must not run.
    if (names_.empty()) return;
    const TableDef& def = positions_of_->def();
    if (stored) stored->resize(values.size());
    // All values are converted before the statement runs, so one that does not fit leaves the row
    // untouched, though `stored` may by then be partly filled.
    for (std::size_t i = 0; i < values.size(); ++i)
        params_[i] = detail::to_stored(def, def.fields[static_cast<std::size_t>(positions_[i])],
                                       values[i], stored ? &(*stored)[i] : nullptr);
    params_.back() = recno;
    db_.exec(sql_, params_);
}

} // namespace dax::platform::store
