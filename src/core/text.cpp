/*
 * Measures, cuts, pads, cases, checks and repairs UTF-8 text by character. Two readers of a
 * character serve it: decode is lenient, gives U+FFFD for a broken sequence and carries the width,
 * cutting and case functions, while well_formed is strict and carries is_utf8 and repair_utf8.
 * Both let their callers go on one byte after a failure, so a loop over damaged text still ends.
 * Trimming, splitting and replacing compare bytes directly and leave the others untouched.
 */
#include "core/text.h"

#include <cstdio>

namespace dax::core::text {
namespace {

// Decodes one code point at s[i], advancing i.
char32_t decode(std::string_view s, std::size_t& i) {
    // i must be below s.size(). The leading bits of the first byte give the length, and a
    // continuation byte in that place gives 0. For "é", the bytes C3 A9, the parts 3 and 0x29 join
    // to 0xE9.
    unsigned char c = static_cast<unsigned char>(s[i]);
    int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (len == 0 || i + len > s.size()) {
        ++i;
        return 0xFFFD;
    }
    char32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
    for (int k = 1; k < len; ++k) {
        unsigned char cc = static_cast<unsigned char>(s[i + k]);
        // Only the first byte is given up here, because the byte that broke the sequence may
        // itself begin the next character.
        if ((cc >> 6) != 2) {
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (cc & 0x3F);
    }
    i += len;
    return cp;
}

// Byte offset of character position `pos`.
std::size_t offset_of(std::string_view s, std::size_t pos) {
    // Keys and codes are mostly plain ASCII: a character a byte.
    std::size_t i = 0;
    // The quick loop stops at the first byte beyond ASCII, and the loop below goes on from there
    // with what is left of pos. A position past the end gives s.size(), so callers can cut there
    // without a range test.
    while (pos > 0 && i < s.size() && static_cast<unsigned char>(s[i]) < 0x80) {
        ++i;
        --pos;
    }
    while (pos > 0 && i < s.size()) {
        decode(s, i);
        --pos;
    }
    return i;
}

// Both letters of each pair in the table lie between U+0080 and U+07FF, so a change of case keeps
// their length of two bytes.
struct CasePair {
    char32_t upper, lower;
};
// Letters beyond ASCII that code page 1250 holds.
constexpr CasePair k_pairs[] = {
    {0xC1, 0xE1},   {0xC9, 0xE9},   {0xCD, 0xED},   {0xD3, 0xF3},   {0xD6, 0xF6},   {0x150, 0x151},
    {0xDA, 0xFA},   {0xDC, 0xFC},   {0x170, 0x171}, {0xC4, 0xE4},   {0xC2, 0xE2},   {0x102, 0x103},
    {0x104, 0x105}, {0x106, 0x107}, {0xC7, 0xE7},   {0x10C, 0x10D}, {0x10E, 0x10F}, {0x110, 0x111},
    {0xCB, 0xEB},   {0x118, 0x119}, {0x11A, 0x11B}, {0xCE, 0xEE},   {0x139, 0x13A}, {0x13D, 0x13E},
    {0x141, 0x142}, {0x143, 0x144}, {0x147, 0x148}, {0xD4, 0xF4},   {0x154, 0x155}, {0x158, 0x159},
    {0x15A, 0x15B}, {0x160, 0x161}, {0x15E, 0x15F}, {0x164, 0x165}, {0x162, 0x163}, {0x16E, 0x16F},
    {0xDD, 0xFD},   {0x179, 0x17A}, {0x17D, 0x17E}, {0x17B, 0x17C},
};

char32_t to_upper(char32_t c) {
    if (c >= 'a' && c <= 'z') return c - 32;
    for (auto& p : k_pairs)
        if (p.lower == c) return p.upper;
    return c;
}

char32_t to_lower(char32_t c) {
    if (c >= 'A' && c <= 'Z') return c + 32;
    for (auto& p : k_pairs)
        if (p.upper == c) return p.lower;
    return c;
}

} // namespace

// The number of bytes follows from the size of cp: "ő", U+0151, becomes C5 91. The value is not
// checked, so the caller must pass a real code point.
void append_utf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

namespace {
// The length of the well-formed character at s[i]; 0 when none begins there.
std::size_t well_formed(std::string_view s, std::size_t i) {
    const auto c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) return 1;
    std::size_t n;
    char32_t cp, min;
    if ((c & 0xE0) == 0xC0) {
        n = 2, cp = c & 0x1F, min = 0x80;
    } else if ((c & 0xF0) == 0xE0) {
        n = 3, cp = c & 0x0F, min = 0x800;
    } else if ((c & 0xF8) == 0xF0) {
        n = 4, cp = c & 0x07, min = 0x10000;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text counts as broken, and this test must come before
    // the loop that reads its other bytes.
    if (i + n > s.size()) return 0;
    for (std::size_t k = 1; k < n; ++k) {
        const auto cc = static_cast<unsigned char>(s[i + k]);
        if ((cc & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (cc & 0x3F);
    }
    // A value below min was written with more bytes than it needs: C0 AF would give 0x2F, which
    // belongs in one byte. Surrogates and values above U+10FFFF are refused as well.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return n;
}
} // namespace

bool is_utf8(std::string_view s) {
    for (std::size_t i = 0; i < s.size();) {
        const std::size_t n = well_formed(s, i);
        if (n == 0) return false;
        i += n;
    }
    return true;
}

std::string repair_utf8(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        const std::size_t n = well_formed(s, i);
        // Each bad byte gets its own U+FFFD, so the two bytes E2 82 at the end of a text become
        // two of them.
        if (n == 0) {
            append_utf8(out, 0xFFFD);
            ++i;
        } else {
            out.append(s.substr(i, n));
            i += n;
        }
    }
    return out;
}

bool is_control(char32_t c) {
    return c < 0x20 || (c >= 0x7f && c < 0xa0);
}

bool has_control(std::string_view s) {
    // C0 and DEL are single bytes; C1 is U+0080..U+009F, encoded C2 80..C2 9F.
    for (std::size_t i = 0; i < s.size(); ++i) {
        const auto b = static_cast<unsigned char>(s[i]);
        if (b < 0x20 || b == 0x7f) return true;
        // A byte search is enough, because in well-formed UTF-8 C2 occurs only as a first byte.
        // The next byte tells a C1 control from a character such as the no-break space, C2 A0.
        if (b == 0xc2 && i + 1 < s.size()) {
            const auto n = static_cast<unsigned char>(s[i + 1]);
            if (n >= 0x80 && n < 0xa0) return true;
        }
    }
    return false;
}

std::string shown_controls(std::string_view s) {
    if (!has_control(s)) return std::string(s);
    std::string out;
    for (std::size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        // Bytes of other letters are copied one by one: none of them is a control.
        char32_t c = b < 0x80 ? b : U'?';
        std::size_t n = 1;
        if (b == 0xc2 && i + 1 < s.size()) {
            const auto next = static_cast<unsigned char>(s[i + 1]);
            if (next >= 0x80 && next < 0xc0) {
                // After C2 the second byte equals the code point: C2 85 is U+0085. The pair is
                // consumed together, so its second byte is not looked at alone.
                c = next; // U+0080..U+00BF
                n = 2;
            }
        }
        if (!is_control(c)) {
            out.append(s.substr(i, n));
        } else if (c == '\r') {
            out += "<CR>";
        } else if (c == '\n') {
            out += "<LF>";
        } else if (c == '\t') {
            out += "<TAB>";
        } else if (c == 0) {
            out += "<NUL>";
        } else {
            // Controls lie below U+00A0, so the longest result, such as "<U+0085>", takes eight
            // characters and the closing NUL.
            char hex[12];
            std::snprintf(hex, sizeof hex, "<U+%04X>", static_cast<unsigned>(c));
            out += hex;
        }
        i += n;
    }
    return out;
}

std::vector<char32_t> code_points(std::string_view s) {
    std::vector<char32_t> out;
    for (std::size_t i = 0; i < s.size();)
        out.push_back(decode(s, i));
    return out;
}

std::size_t width(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size() && static_cast<unsigned char>(s[i]) < 0x80)
        ++i;
    std::size_t n = i; // the ASCII beginning, a character a byte
    for (; i < s.size();) {
        decode(s, i);
        ++n;
    }
    return n;
}

std::string substr(std::string_view s, std::size_t start, std::size_t count) {
    std::size_t b = offset_of(s, start);
    if (count == std::string::npos) return std::string(s.substr(b));
    // The end is counted from b, not from the start of the text, so the characters before the cut
    // are walked only once.
    std::size_t e = b + offset_of(s.substr(b), count);
    return std::string(s.substr(b, e - b));
}

std::string left(std::string_view s, std::size_t count) {
    return substr(s, 0, count);
}

std::string right(std::string_view s, std::size_t count) {
    std::size_t w = width(s);
    // The comparison comes first because w - count would wrap around when the text is shorter than
    // count.
    return w <= count ? std::string(s) : substr(s, w - count);
}

// Both are asked for on every stored text and every key: one allocation each.
std::string pad_right(std::string_view s, std::size_t w) {
    std::size_t n = width(s);
    // A text that is too long loses its end here, whereas pad_left keeps the end and drops the
    // beginning: "abc" in two characters is "ab" here and "bc" there.
    if (n >= w) return left(s, w);
    std::string out;
    out.reserve(s.size() + (w - n));
    out.append(s);
    out.append(w - n, ' ');
    return out;
}

std::string pad_left(std::string_view s, std::size_t w) {
    std::size_t n = width(s);
    if (n >= w) return right(s, w);
    std::string out;
    out.reserve(s.size() + (w - n));
    out.append(w - n, ' ');
    out.append(s);
    return out;
}

// The trim functions remove the blank only; a tab or a line end stays.
std::string trim_right(std::string_view s) {
    std::size_t e = s.size();
    while (e > 0 && s[e - 1] == ' ')
        --e;
    return std::string(s.substr(0, e));
}

std::string trim_left(std::string_view s) {
    std::size_t b = 0;
    while (b < s.size() && s[b] == ' ')
        ++b;
    return std::string(s.substr(b));
}

std::string trim(std::string_view s) {
    return trim_left(trim_right(s));
}

// An empty text counts as blank; a tab does not.
bool is_blank(std::string_view s) {
    return s.find_first_not_of(' ') == std::string_view::npos;
}

bool starts_with(std::string_view s, std::string_view prefix) {
    return s.starts_with(prefix);
}

// An invalid byte comes out as U+FFFD, so damaged text is changed beyond its case and may grow, as
// one byte becomes three.
std::string upper(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();)
        append_utf8(out, to_upper(decode(s, i)));
    return out;
}

std::string lower(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();)
        append_utf8(out, to_lower(decode(s, i)));
    return out;
}

std::string replace_all(std::string_view s, std::string_view from, std::string_view to) {
    // An empty pattern is found at every position without moving pos, so the loop below would not
    // end.
    if (from.empty()) return std::string(s);
    std::string out;
    std::size_t pos = 0;
    while (true) {
        std::size_t f = s.find(from, pos);
        if (f == std::string_view::npos) break;
        out.append(s.substr(pos, f - pos));
        out.append(to);
        // The search goes on after the match in s, so inserted text is not searched again: "---"
        // with "--" replaced by "-" gives "--".
        pos = f + from.size();
    }
    out.append(s.substr(pos));
    return out;
}

std::vector<std::string> split(std::string_view s, char sep) {
    std::vector<std::string> out;
    std::size_t pos = 0;
    while (true) {
        std::size_t f = s.find(sep, pos);
        // The piece is stored before the loop ends, so there is one piece more than there are
        // separators: "a;b;" gives "a", "b" and an empty one, and an empty text gives one empty
        // piece.
        out.emplace_back(s.substr(pos, f == std::string_view::npos ? s.npos : f - pos));
        if (f == std::string_view::npos) break;
        pos = f + 1;
    }
    return out;
}

// A number of three digits is not cut: 100 stays "100".
std::string two_digits(int n) {
    return (n < 10 ? "0" : "") + std::to_string(n);
}

} // namespace dax::core::text
