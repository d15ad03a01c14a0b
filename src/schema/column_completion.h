#pragma once
// Comparing the layout of each table in the database file with its declaration, and bringing
// the file's columns up to the declarations.
#include <string>
#include <vector>

#include "platform/store/database.h"

namespace dax::schema {

struct ColumnChange {
    enum Kind { Add, Widen, Retype } kind;
    std::string table;
    platform::store::FieldDef field; // as declared
};

// The declared fields that a table of the file lacks, holds narrower (fewer characters or
// decimals) or holds with another type, table by table in declaration order. Tables the file
// lacks and fields the declarations lack are no difference.
std::vector<ColumnChange> layout_differences(platform::store::Database& db);

// Adds the missing fields (at the end of their table), widens the narrower ones and converts
// the known type changes, each table in one transaction, on an exclusively opened environment.
// A column that is added gets its first values where the data need them: `fotorzs.bank` the
// account of the employee's transfer of the whole net pay (deduction 991; of several with
// different accounts, the latest month's), `kkonst.rehab` and `kkonst.cado` true,
// `ceg.tjutkeret` 1; `ceg.kepez` goes from logical to N(1) with 3 in every row. Any other type
// change is refused with a StoreError naming the table and the field, before anything changes.
void complete_columns(platform::store::Database& exclusive_db,
                      const std::vector<ColumnChange>& changes);

} // namespace dax::schema
