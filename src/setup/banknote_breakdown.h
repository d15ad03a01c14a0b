#pragma once
// The banknote breakdown of net pay. The denominations in use are the numeric columns of table
// `cimlet` named "C" followed by the value, first in the table and largest first, ended by the
// field `datum`; each calculated employee-month has a row with the count of each.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/decimal.h"
#include "platform/store/database.h"
#include "platform/store/field_writer.h"
#include "platform/store/table_def.h"

namespace dax::setup {

// The value of a denomination column ("C20000" gives 20000); 0 for any other field.
int denomination_of(const platform::store::FieldDef& f);
std::string denomination_field(int value);

// The denominations of a layout of `cimlet` in table order: its fields from the first up to
// `datum`, `cazon` skipped.
std::vector<int> denominations(const platform::store::TableDef& cimlet);
std::vector<int> denominations(platform::store::Database& db);

// How many of each denomination (in the order given, largest first) make up the whole forints
// of `amount`: each takes the integer part of what is left divided by its value. An amount of
// 0 or less gives only zeros.
std::vector<Decimal> breakdown(Decimal amount, const std::vector<int>& denominations);

// The calculation's step for one employee-month (`azon`, 21 characters): finds or appends its
// row, sets `ft` and writes the breakdown of `ft` into the denomination columns.
void write_cimlet(platform::store::Database& db, std::string_view azon, Decimal ft);

// The same step for a run of many employee-months: the denominations are read and the write
// of an existing row is prepared once, so that each row is written by one statement.
class CimletWriter {
public:
    explicit CimletWriter(platform::store::Database& db);
    void write(std::string_view azon, Decimal ft);

private:
    platform::store::Database& db_;
    std::vector<int> values_;
    std::vector<std::string> fields_; // `ft` and the denomination columns
    std::unique_ptr<platform::store::FieldWriter> existing_;
    std::vector<platform::store::Value> row_;
};

// The layout of `cimlet` with these denominations: their columns first, largest first (a kept
// column keeps its width), then every other field in its previous order.
platform::store::TableDef cimlet_layout(const platform::store::TableDef& current,
                                        std::vector<int> values);

// Rebuilds `cimlet` with these denominations, keeping its rows: a kept column keeps its counts,
// a new one is 0, a removed one's counts are lost. `db` must be opened exclusively.
void rebuild_cimlet(platform::store::Database& db, const std::vector<int>& values);

} // namespace dax::setup
