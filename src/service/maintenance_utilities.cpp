/*
 * Stateless helpers on keys, names and values; only tkarf reads a database row, the current one of
 * the cursor it gets. Lengths are counted in characters, not bytes, because an accented letter
 * takes two bytes in UTF-8. tajok and name_key hand over to the employee rules.
 */
#include "service/maintenance_utilities.h"

#include <array>
#include <utility>

#include "core/codepage.h"
#include "core/helpers.h"
#include "core/text.h"
#include "employees/checks.h"

namespace dax::service {

std::string cegcon(std::string_view cazon) {
    const std::string t = text::trim(cazon);
    const std::size_t n = text::width(t);
    if (n == 0) return "XXX";
    if (n == 1) return "XX" + t;
    if (n == 2) return "X" + t;
    if (t[0] == '0') return "W" + text::right(t, 2);
    std::string out;
    // Reached with three or more characters and no leading zero: "012" has already given "W12".
    // Only capital accented letters are mapped, so "Ő.K" becomes "O_K".
    for (char32_t c : text::code_points(t)) {
        switch (c) {
        case U'Á':
            c = U'A';
            break;
        case U'É':
            c = U'E';
            break;
        case U'Ő':
        case U'Ö':
        case U'Ó':
            c = U'O';
            break;
        case U'Ű':
        case U'Ü':
        case U'Ú':
            c = U'U';
            break;
        case U'.':
        case U'&':
        case U'+':
        case U'-':
            c = U'_';
            break;
        default:
            break;
        }
        text::append_utf8(out, c);
    }
    return out;
}

std::string ftkulcs(std::string_view s) {
    constexpr std::string_view k_mark = "÷"; // byte 247 of code page 1250
    if (text::starts_with(s, k_mark))
        return text::upper(text::trim(text::replace_all(s, k_mark, "K")));
    return " " + text::upper(text::trim(s));
}

bool tajok(std::string_view taj) {
    return !employees::mtaj(taj).has_value();
}

std::string tkarf(const platform::store::Cursor& fotorzs) {
    return text::trim(fotorzs.str("foto"));
}

std::string knev8(std::string_view name) {
    const std::string trimmed = text::trim(name);
    std::string kept;
    bool removed = false;
    for (char32_t c : text::code_points(trimmed)) {
        const int byte = core::cp1250_byte(c);
        if (c == U' ' || c == U'-' || c == U'.' || c == U'_' || (byte >= 185 && byte <= 255)) {
            removed = true;
            continue;
        }
        text::append_utf8(kept, c);
    }
    const std::size_t n = text::width(kept);
    // Comes before the test of removed, so a name over eight characters is cut even if nothing was
    // dropped from it.
    if (n > 8) return text::left(kept, 6) + "~1";
    // Given back as it came, with any blanks around it.
    if (!removed) return std::string(name);
    if (n < 3) return trimmed + " ** Nem kezelhető **";
    if (n > 6) return text::left(kept, 6) + "~1";
    // "Kiss Pál" loses the blank and the "á" (byte 225), keeps "KissPl" and ends as "KissPl~1".
    return kept + "~1";
}

std::string name_key(std::string_view s) {
    return core::nevind(s, "", "");
}

std::string amax(const NamedValue& a, const NamedValue& b, const NamedValue& c) {
    // Pointers are exchanged, so the arguments stay untouched; the largest ends up last.
    std::array<const NamedValue*, 3> v = {&a, &b, &c};
    // The pairwise exchanges, each only when the earlier value is strictly greater.
    for (const auto& [i, j] : {std::pair{0, 1}, std::pair{0, 2}, std::pair{1, 2}})
        if (v[i]->value > v[j]->value) std::swap(v[i], v[j]);
    return v[2]->name;
}

} // namespace dax::service
