/*
 * Formats decimals for display and reads typed numbers back. Sign, grouping and comma are added to
 * the plain text that Decimal gives, so the rounding stays in Decimal.
 */
#include "core/number_text.h"

namespace dax::core {

std::string number_text(Decimal v, int places) {
    const std::string plain = v.abs().str(places < 0 ? 0 : places);
    const std::size_t point = plain.find('.');
    const std::string whole = plain.substr(0, point);
    std::string out;
    const std::size_t n = whole.size();
    for (std::size_t i = 0; i < n; ++i) {
        // A blank goes in where a multiple of three digits is left: 1234567 gets one before its
        // second and its fifth digit.
        if (i > 0 && (n - i) % 3 == 0) out += ' ';
        out += whole[i];
    }
    if (point != std::string::npos) out += ',' + plain.substr(point + 1);
    // A value that rounds to zero shows no minus.
    const bool negative = v < Decimal(0) && !v.round(places < 0 ? 0 : places).is_zero();
    return negative ? "-" + out : out;
}

std::string amount_text(Decimal v, int places) {
    // The rounded value decides: 249999.999 at two places shows as "250 000".
    return number_text(v, v.round(places < 0 ? 0 : places).is_integer() ? 0 : places);
}

std::optional<Decimal> parse_number_text(std::string_view text) {
    std::string plain;
    plain.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == ' ') continue;
        // A no-break space (U+00A0) groups as well as a blank.
        if (c == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) == 0xA0) {
            ++i;
            continue;
        }
        plain += static_cast<char>(c);
    }
    Decimal d;
    if (!Decimal::try_parse(plain, d)) return std::nullopt;
    return d;
}

} // namespace dax::core
