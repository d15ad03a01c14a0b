#pragma once
// Writes a fixed list of fields of one row, addressed by its record number, inside the caller's
// edit: the statement is built and the names are checked once, so that a run writing the same
// fields of a thousand rows only binds their values.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/store/database.h"
#include "platform/store/field_positions.h"
#include "platform/store/value.h"

namespace dax::platform::store {

class FieldWriter {
public:
    // StoreError when the table or one of the fields does not exist.
    FieldWriter(Database& db, std::string_view table, const std::vector<std::string>& fields);

    const std::vector<std::string>& fields() const { return names_; }
    // `values` in the order of the fields; a record number without a row writes nothing.
    // FieldError (naming table and field) when a value does not fit its field. `stored`, when
    // given, receives the values as the row now holds them (texts padded, numbers rounded).
    void write(std::int64_t recno, const std::vector<Value>& values,
               std::vector<Value>* stored = nullptr);

private:
    Database& db_;
    std::shared_ptr<const FieldPositions> positions_of_; // the table's layout when built
    std::string table_;
    std::vector<std::string> names_;
    std::vector<int> positions_;
    std::string sql_;
    std::vector<SqlValue> params_;
};

} // namespace dax::platform::store
