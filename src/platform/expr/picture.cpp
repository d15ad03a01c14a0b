// STR and TRANSFORM: how numbers and texts are laid out in report fields.
#include <algorithm>
#include <cctype>

#include "core/decimal.h"
#include "core/text.h"
#include "platform/expr/tree.h"

namespace dax::platform::expr::detail {
namespace {

struct Picture {
    bool zero_blank = false;  // @Z
    bool comma_point = false; // @E
    bool upper = false;       // @!
    std::u32string tmpl;
    bool has_template = false;
};

Picture parse_picture(std::string_view picture) {
    Picture p;
    std::string_view rest = picture;
    if (!rest.empty() && rest[0] == '@') {
        std::size_t end = rest.find(' ');
        std::string_view functions =
            rest.substr(1, end == std::string_view::npos ? rest.npos : end - 1);
        for (char c : functions) {
            switch (std::toupper(static_cast<unsigned char>(c))) {
            case 'Z':
                p.zero_blank = true;
                break;
            case 'E':
                p.comma_point = true;
                break;
            case '!':
                p.upper = true;
                break;
            default:
                fail("TRANSFORM: nem támogatott formátum: " + std::string(picture));
            }
        }
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    }
    for (char32_t c : text::code_points(rest))
        p.tmpl.push_back(c);
    p.has_template = !p.tmpl.empty();
    if (p.tmpl.size() > k_max_text) fail("túl hosszú szöveg");
    return p;
}

bool is_digit_slot(char32_t c) {
    return c == '9' || c == '#';
}

int decimal_slots(const std::u32string& tmpl) {
    std::size_t dot = tmpl.find(U'.');
    int n = 0;
    if (dot != std::u32string::npos)
        for (std::size_t i = dot + 1; i < tmpl.size(); ++i)
            n += is_digit_slot(tmpl[i]);
    return std::min(n, Decimal::k_places);
}

std::string utf8(const std::u32string& s) {
    std::string out;
    for (char32_t c : s)
        text::append_utf8(out, c);
    return out;
}

std::string swap_point_and_comma(std::string s) {
    for (char& c : s)
        c = c == '.' ? ',' : c == ',' ? '.' : c;
    return s;
}

// A number on a template of digit slots (9 or #), one decimal point, thousands commas (shown
// only between digits) and literal characters (a blank groups thousands as well as a comma).
// Leading zeros are blanks, a minus stands just before the first digit, and a number that does
// not fit fills the template with '*'.
std::string number_on_template(Decimal n, const std::u32string& tmpl) {
    std::size_t dot = tmpl.find(U'.');
    std::size_t int_end = dot == std::u32string::npos ? tmpl.size() : dot;
    std::size_t int_slots = 0, dec_slots = 0;
    for (std::size_t i = 0; i < tmpl.size(); ++i)
        if (is_digit_slot(tmpl[i])) ++(i < int_end ? int_slots : dec_slots);

    const std::u32string stars(tmpl.size(), U'*');
    Decimal r = n.round(static_cast<int>(std::min<std::size_t>(dec_slots, Decimal::k_places)));
    bool negative = r < Decimal();
    std::string digits = r.abs().str(static_cast<int>(dec_slots));
    std::size_t point = digits.find('.');
    std::string whole = digits.substr(0, point);
    std::string frac = point == std::string::npos ? std::string() : digits.substr(point + 1);
    if (whole == "0" && int_slots == 0) whole.clear();
    if (whole.size() > int_slots) return utf8(stars);

    std::u32string out = tmpl;
    std::size_t k = whole.size(); // digits of `whole` still to place, from the right
    std::size_t leftmost = int_end;
    for (std::size_t i = int_end; i-- > 0;) {
        char32_t c = tmpl[i];
        if (is_digit_slot(c)) {
            if (k > 0) {
                out[i] = static_cast<char32_t>(whole[--k]);
                leftmost = i;
            } else {
                out[i] = U' ';
            }
        } else if (c == U',') {
            out[i] = k > 0 ? U',' : U' ';
        }
    }
    if (negative) {
        if (leftmost == 0 || out[leftmost - 1] != U' ') return utf8(stars);
        out[leftmost - 1] = U'-';
    }
    std::size_t f = 0;
    for (std::size_t i = int_end + 1; i < tmpl.size(); ++i)
        if (is_digit_slot(tmpl[i]))
            out[i] = static_cast<char32_t>(f < frac.size() ? frac[f++] : '0');
    return utf8(out);
}

// A text on a template: each of 9 # X A N L Y ! takes the next character (! in upper case),
// other characters stand as they are; the result is as wide as the template.
std::string text_on_template(std::string_view s, const std::u32string& tmpl) {
    std::vector<char32_t> cps = text::code_points(s);
    std::size_t next = 0;
    std::string out;
    for (char32_t c : tmpl) {
        bool slot = c == '9' || c == '#' || c == 'X' || c == 'A' || c == 'N' || c == 'L' ||
                    c == 'Y' || c == '!';
        if (!slot) {
            text::append_utf8(out, c);
            continue;
        }
        std::string ch;
        text::append_utf8(ch, next < cps.size() ? cps[next++] : U' ');
        out += c == '!' ? text::upper(ch) : ch;
    }
    return out;
}

} // namespace

std::string str(Decimal n, long len, long dec) {
    std::size_t width = static_cast<std::size_t>(len);
    for (long d = dec; d >= 0; --d) {
        std::string s = n.str(static_cast<int>(d));
        if (s.size() <= width) return text::pad_left(s, width);
        if (d == 0) break;
    }
    return std::string(width, '*');
}

std::string transform(const Value& v, std::string_view picture) {
    const Picture p = parse_picture(picture);
    switch (type_of(v)) {
    case Type::Number: {
        Decimal n = std::get<Decimal>(v);
        std::string out = p.has_template ? number_on_template(n, p.tmpl) : n.str();
        // @Z blanks a number that is zero once rounded to the template's decimals.
        int places = p.has_template ? decimal_slots(p.tmpl) : Decimal::k_places;
        if (p.zero_blank && n.round(places).is_zero()) return std::string(text::width(out), ' ');
        return p.comma_point ? swap_point_and_comma(out) : out;
    }
    case Type::Text: {
        const std::string& s = std::get<std::string>(v);
        std::string out = p.has_template ? text_on_template(s, p.tmpl) : s;
        return p.upper ? text::upper(out) : out;
    }
    case Type::Date:
        return std::get<Date>(v).str();
    case Type::Logical:
        break;
    }
    return std::get<bool>(v) ? ".T." : ".F.";
}

} // namespace dax::platform::expr::detail
