#pragma once
// One field value as a table row holds it.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "core/date.h"
#include "core/decimal.h"
#include "platform/store/table_def.h"

namespace dax::platform::store {

// C and M fields hold text, N a Decimal, D a Date, L a bool.
using Value = std::variant<std::string, Decimal, Date, bool>;

// A bound SQL parameter or a result column; a field's stored form.
using SqlValue = std::variant<std::nullptr_t, std::int64_t, std::string>;

// What a field of a new row holds: blanks to the width, zero, the empty date, false.
Value blank_value(const FieldDef& f);

// The text as the character field `f` of `table` holds it: padded with blanks to the width.
// Throws FieldError naming table, field, width and value when the text is longer; blanks at its
// end are no loss and are cut. A caller that has to cut a longer text says so itself, or the
// field is declared to cut (FieldDef::cut).
std::string padded_text(std::string_view table, const FieldDef& f, std::string_view s);

} // namespace dax::platform::store
