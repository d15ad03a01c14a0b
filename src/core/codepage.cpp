#include "core/codepage.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iconv.h>
#include <memory>
#include <unordered_map>

#include "core/text.h"

namespace dax::core {
namespace {

const char* iconv_name(CodePage cp) {
    switch (cp) {
    case CodePage::Cp1250:
        return "CP1250";
    case CodePage::Cp852:
        return "CP852";
    case CodePage::Iso8859_2:
        return "ISO-8859-2";
    case CodePage::Utf8:
        return "UTF-8";
    }
    return "CP1250";
}

// "Hibás bájt (0x98) a(z) CP1250 kódlapú szövegben.": the byte is named, so that the clerk can
// find it in the file.
std::string bad_byte(char byte, const char* codepage) {
    char hex[8];
    std::snprintf(hex, sizeof hex, "0x%02X",
                  static_cast<unsigned>(static_cast<unsigned char>(byte)));
    return std::string("Hibás bájt (") + hex + ") a(z) " + codepage + " kódlapú szövegben.";
}

struct IconvCloser {
    void operator()(void* h) const { iconv_close(static_cast<iconv_t>(h)); }
};

std::string convert(std::string_view in, const char* to, const char* from, bool to_cp) {
    iconv_t h = iconv_open(to, from);
    if (h == reinterpret_cast<iconv_t>(-1))
        throw CodePageError(std::string("Ismeretlen kódlap: ") + (to_cp ? to : from));
    std::unique_ptr<void, IconvCloser> guard(h);
    std::string out;
    out.resize(in.size() * 4 + 16);
    char* src = const_cast<char*>(in.data());
    std::size_t src_left = in.size();
    char* dst = out.data();
    std::size_t dst_left = out.size();
    while (src_left > 0) {
        std::size_t r = iconv(h, &src, &src_left, &dst, &dst_left);
        if (r == static_cast<std::size_t>(-1)) {
            if (errno == E2BIG) {
                std::size_t used = out.size() - dst_left;
                out.resize(out.size() * 2);
                dst = out.data() + used;
                dst_left = out.size() - used;
                continue;
            }
            std::size_t at = in.size() - src_left;
            if (to_cp) {
                std::string rest(in.substr(at));
                throw CodePageError("A(z) \"" + text::left(rest, 1) +
                                    "\" karakter nem írható a(z) " + to + " kódlapra.");
            }
            throw CodePageError(bad_byte(in[at], from));
        }
    }
    out.resize(out.size() - dst_left);
    return out;
}

// Code point of every code-page 1250 byte, built once from iconv.
const std::array<char32_t, 256>& cp1250_table() {
    static const std::array<char32_t, 256> table = [] {
        std::array<char32_t, 256> t{};
        for (int b = 0; b < 256; ++b) {
            std::string one(1, static_cast<char>(b));
            try {
                auto u = text::code_points(convert(one, "UTF-8", "CP1250", false));
                t[b] = u.empty() ? 0xFFFF : u[0];
            } catch (const CodePageError&) {
                t[b] = 0xFFFF; // undefined byte
            }
        }
        return t;
    }();
    return table;
}

} // namespace

const char* codepage_name(CodePage cp) {
    return iconv_name(cp);
}

std::string to_codepage(std::string_view utf8, CodePage cp) {
    if (cp == CodePage::Utf8) {
        if (!text::is_utf8(utf8)) throw CodePageError("Hibás bájt a UTF-8 szövegben.");
        return std::string(utf8);
    }
    return convert(utf8, iconv_name(cp), "UTF-8", true);
}

std::string from_codepage(std::string_view bytes, CodePage cp) {
    if (cp == CodePage::Utf8) {
        const std::size_t at = text::utf8_error_at(bytes);
        if (at != std::string_view::npos) throw CodePageError(bad_byte(bytes[at], "UTF-8"));
        return std::string(bytes);
    }
    return convert(bytes, "UTF-8", iconv_name(cp), false);
}

int cp1250_byte(char32_t c) {
    if (c < 0x80) return static_cast<int>(c);
    static const std::unordered_map<char32_t, int> bytes = [] {
        std::unordered_map<char32_t, int> m;
        const auto& t = cp1250_table();
        for (int b = 0x80; b < 256; ++b)
            if (t[b] != 0xFFFF) m.emplace(t[b], b);
        return m;
    }();
    auto it = bytes.find(c);
    return it == bytes.end() ? -1 : it->second;
}

int compare_cp1250(std::string_view a, std::string_view b) {
    // Keys share long equal beginnings (firm, employee, month): those bytes are passed over at
    // once. The comparison goes on from the last byte before the first difference that starts
    // a character on both sides (a byte that is no UTF-8 continuation byte always does), so a
    // character cut by the difference is decoded whole, as below.
    const std::size_t shorter = std::min(a.size(), b.size());
    std::size_t same = 0;
    for (std::uint64_t x, y; same + sizeof x <= shorter; same += sizeof x) {
        std::memcpy(&x, a.data() + same, sizeof x);
        std::memcpy(&y, b.data() + same, sizeof y);
        if (x != y) break;
    }
    while (same < shorter && a[same] == b[same])
        ++same;
    if (same == a.size() && same == b.size()) return 0;
    auto continuation = [](char c) { return (static_cast<unsigned char>(c) >> 6) == 2; };
    std::size_t from = same;
    while (from > 0 && (from == shorter || continuation(a[from]) || continuation(b[from])))
        --from;
    std::size_t i = from, j = from;
    while (i < a.size() && j < b.size()) {
        unsigned char ca = static_cast<unsigned char>(a[i]);
        unsigned char cb = static_cast<unsigned char>(b[j]);
        if (ca < 0x80 && cb < 0x80) {
            if (ca != cb) return ca < cb ? -1 : 1;
            ++i;
            ++j;
            continue;
        }
        // Decode one character of each side; a malformed byte is one U+FFFD of its own, so
        // the bytes after it still take part in the comparison.
        auto next = [](std::string_view s, std::size_t& k) {
            unsigned char c = static_cast<unsigned char>(s[k]);
            std::size_t len = c < 0x80         ? 1
                              : (c >> 5) == 6  ? 2
                              : (c >> 4) == 14 ? 3
                              : (c >> 3) == 30 ? 4
                                               : 0;
            bool ok = len > 0 && k + len <= s.size();
            for (std::size_t n = 1; ok && n < len; ++n)
                ok = (static_cast<unsigned char>(s[k + n]) >> 6) == 2;
            if (!ok) {
                ++k;
                return char32_t{0xFFFD};
            }
            auto cps = text::code_points(s.substr(k, len));
            k += len;
            return cps[0];
        };
        char32_t ua = next(a, i), ub = next(b, j);
        if (ua == ub) continue;
        long ra = cp1250_byte(ua), rb = cp1250_byte(ub);
        if (ra < 0) ra = 256 + static_cast<long>(ua);
        if (rb < 0) rb = 256 + static_cast<long>(ub);
        if (ra != rb) return ra < rb ? -1 : 1;
    }
    if (i < a.size()) return 1;
    if (j < b.size()) return -1;
    return 0;
}

} // namespace dax::core
