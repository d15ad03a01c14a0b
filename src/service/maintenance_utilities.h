#pragma once
// Small key and name functions of the service staff, run by name: plain firm codes, name and
// folder keys, the TAJ test as a yes or no, the photo path and the largest of three values.
#include <string>
#include <string_view>

#include "core/decimal.h"
#include "platform/store/cursor.h"

namespace dax::service {

// A firm code made plain: "" gives "XXX", "A" "XXA", "AB" "XAB"; a code beginning with "0"
// gives "W" + its last two characters; any other loses its accents, and its points,
// ampersands, pluses and hyphens become "_".
std::string cegcon(std::string_view cazon);

// A key text: one beginning with "÷" (byte 247 of code page 1250) has every "÷" turned into
// "K"; any other gets a blank in front. Trimmed and in capitals either way.
std::string ftkulcs(std::string_view s);

// The TAJ number test of the employee record as a yes or no.
bool tajok(std::string_view taj);

// The employee's photo file path, trimmed (`fotorzs.foto` of the current row).
std::string tkarf(const platform::store::Cursor& fotorzs);

// The short (8.3) form of a folder or file name: blanks, hyphens, points, underscores and the
// characters from byte 185 to 255 of code page 1250 removed; longer than 8: its first six
// and "~1"; a shortened name under three characters cannot be used (" ** Nem kezelhető **").
std::string knev8(std::string_view name);

// The name sort key of one text, by the rule of the employee's name key.
std::string name_key(std::string_view text);

// One of three named values.
struct NamedValue {
    std::string name;
    Decimal value;
};
// The name of the largest value; of equal largest ones the first in the order that the
// exchanges leave (5, 5, 3 gives the first name; 5, 3, 5 the third).
std::string amax(const NamedValue& a, const NamedValue& b, const NamedValue& c);

} // namespace dax::service
