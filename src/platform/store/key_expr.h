#pragma once
// xBase key expressions of index tags, turned into SQL expressions over the stored columns.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/decimal.h"
#include "platform/store/table_def.h"

namespace dax::platform::store::detail {

struct CompiledKey {
    // The key as SQL text, collated: "(expr) COLLATE CP1250". An index on it and every query
    // that orders or searches by it use this very text, so that SQLite matches them.
    std::string sql;
    // Characters of every key (keys are fixed-width, as the fields are blank-padded).
    int width = 0;
};

// Throws StoreError naming the table and the tag when the expression is not understood.
// A numeric field standing alone in a key is taken as STR(f, width, decimals), a date field
// as DTOS(f), a logical one as "T"/"F".
CompiledKey compile_key(const TableDef& def, const TagDef& tag);

// The key functions, shared by the SQL functions and the store's C++ code.
std::string key_upper(std::string_view text);
// STR(n, w, d): right-aligned in w characters, rounded half away from zero to d decimals;
// w asterisks when it does not fit.
std::string key_str(Decimal value, int width, int decimals);
// DTOS of a stored date: "yyyymmdd", the empty date as eight blanks.
std::string key_dtos(std::string_view stored);

// A stored N value (scaled by 10^decimals) as a Decimal. Throws StoreError when out of range.
Decimal stored_to_decimal(std::int64_t stored, int decimals);
// The same, nothing when out of range.
std::optional<Decimal> stored_decimal(std::int64_t stored, int decimals);

} // namespace dax::platform::store::detail
