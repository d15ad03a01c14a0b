#pragma once
// Numbers as the program shows and prints them: the thousands grouped with a blank, a decimal
// comma, a minus in front ("-1 234 567", "11 363,60"). Boxes, grids and printed lists use these;
// the spreadsheet and text copies keep the formats their files give.
#include <optional>
#include <string>
#include <string_view>

#include "core/decimal.h"

namespace dax::core {

// `places` decimals (rounded half away from zero), grouped; 0 places gives no comma.
std::string number_text(Decimal v, int places);
// An amount of forints: as number_text, but a whole amount shows no decimals ("250 000", while
// "11 363,60" keeps them).
std::string amount_text(Decimal v, int places);
// A number typed with or without the blanks, with a decimal comma or point ("250 000",
// "250000", "11 363,6", "-5.5"); nullopt when the text is no number. Empty text is 0.
std::optional<Decimal> parse_number_text(std::string_view text);

} // namespace dax::core
