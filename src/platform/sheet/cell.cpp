#include "platform/sheet/cell.h"

#include <cctype>
#include <cstdio>
#include <string_view>

#include "core/text.h"

namespace dax::platform::sheet {

const Cell& Sheet::at(std::size_t row, std::size_t column) const {
    static const Cell empty;
    if (row >= rows.size() || column >= rows[row].size()) return empty;
    return rows[row][column];
}

std::optional<TextFault> text_fault(std::string_view utf8) {
    if (const std::size_t at = text::utf8_error_at(utf8); at != std::string_view::npos) {
        char hex[8];
        std::snprintf(hex, sizeof hex, "0x%02X",
                      static_cast<unsigned>(static_cast<unsigned char>(utf8[at])));
        return TextFault{"Hibás bájt (" + std::string(hex) + ") a(z) UTF-8 kódlapú szövegben.",
                         "hibás bájt (" + std::string(hex) + ")"};
    }
    if (text::has_control(utf8)) return control_fault(utf8);
    return std::nullopt;
}

TextFault control_fault(std::string_view utf8) {
    // A cell of thousands of characters is named by its beginning.
    constexpr std::size_t k_shown = 60;
    std::string shown = text::shown_controls(text::left(utf8, k_shown));
    if (text::width(utf8) > k_shown) shown += "...";
    return {"Vezérlőkaraktert (pl. sortörést) tartalmaz: \"" + shown + "\"", "vezérlőkarakter"};
}

std::string cell_text(const Cell& cell) {
    struct Visitor {
        std::string operator()(std::monostate) const { return {}; }
        std::string operator()(const std::string& s) const { return s; }
        std::string operator()(Decimal d) const { return d.str(); }
        std::string operator()(Date d) const { return d.empty() ? std::string() : d.str(); }
        std::string operator()(bool b) const { return b ? "T" : "F"; }
    };
    return std::visit(Visitor{}, cell);
}

Decimal parse_number(std::string_view text) {
    const std::string shown(text);
    auto bad = [&] { return SheetError("Hibás szám a fájlban: " + shown); };
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);

    std::string_view mantissa = text;
    long exponent = 0;
    if (auto e = text.find_first_of("eE"); e != std::string_view::npos) {
        mantissa = text.substr(0, e);
        std::string_view exp = text.substr(e + 1);
        bool neg = false;
        if (!exp.empty() && (exp[0] == '+' || exp[0] == '-')) {
            neg = exp[0] == '-';
            exp.remove_prefix(1);
        }
        if (exp.empty() || exp.size() > 4) throw bad();
        for (char c : exp) {
            if (!std::isdigit(static_cast<unsigned char>(c))) throw bad();
            exponent = exponent * 10 + (c - '0');
        }
        if (neg) exponent = -exponent;
    }

    // Shift the point of the mantissa by the exponent, so that the plain decimal parser does
    // the rounding.
    std::string sign;
    if (!mantissa.empty() && (mantissa[0] == '-' || mantissa[0] == '+')) {
        if (mantissa[0] == '-') sign = "-";
        mantissa.remove_prefix(1);
    }
    std::string digits;
    long point = -1;
    for (char c : mantissa) {
        if (c == '.' && point < 0) {
            point = static_cast<long>(digits.size());
        } else if (std::isdigit(static_cast<unsigned char>(c))) {
            digits += c;
        } else {
            throw bad();
        }
    }
    if (digits.empty()) throw bad();
    if (point < 0) point = static_cast<long>(digits.size());
    point += exponent;
    if (point > 19) throw bad();
    if (point < 0) {
        if (-point > 8) return Decimal(); // far below the sixth decimal
        digits.insert(0, static_cast<std::size_t>(-point), '0');
        point = 0;
    }
    if (point > static_cast<long>(digits.size()))
        digits.append(static_cast<std::size_t>(point) - digits.size(), '0');
    std::string plain =
        sign + (point == 0 ? "0" : digits.substr(0, static_cast<std::size_t>(point)));
    if (static_cast<std::size_t>(point) < digits.size())
        plain += "." + digits.substr(static_cast<std::size_t>(point));
    Decimal out;
    if (!Decimal::try_parse(plain, out)) throw bad();
    return out;
}

Date date_from_serial(long serial, bool date1904) {
    if (date1904) return serial < 0 ? Date() : Date(1904, 1, 1).add_days(serial);
    if (serial < 1) return Date();
    // The 1900 system counts a 29 February 1900 that never was.
    if (serial < 60) return Date(1899, 12, 31).add_days(serial);
    if (serial == 60) return Date(1900, 2, 28);
    return Date(1899, 12, 30).add_days(serial);
}

} // namespace dax::platform::sheet
