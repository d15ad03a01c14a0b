#include "service/address_split.h"

#include <cctype>

#include "core/text.h"

namespace dax::service {

namespace {

std::string without(std::string_view s, char c) {
    std::string out;
    for (char x : s)
        if (x != c) out += x;
    return out;
}

// The character position of byte `pos` of `s`.
std::size_t chars_before(std::string_view s, std::size_t pos) {
    return text::width(s.substr(0, pos));
}

} // namespace

StreetParts split_street(std::string_view autca) {
    StreetParts p;
    // The field's padding: a word of kind at the end of the text still has its blank after it.
    std::string s = text::trim_right(autca) + " ";
    for (std::size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        if (std::isdigit(static_cast<unsigned char>(c)) || c == '/') p.hazszam += c;
        if (c == '/' && i + 1 < s.size()) {
            // The whole character after the "/" (a letter may take two bytes).
            std::size_t n = 1;
            while (i + 1 + n < s.size() &&
                   (static_cast<unsigned char>(s[i + 1 + n]) & 0xC0) == 0x80)
                ++n;
            p.hazszam += s.substr(i + 1, n);
        }
    }
    p.hazszam = text::trim(p.hazszam);
    for (const char* word : {"út ", "ut ", "utca ", "tér ", "sétány ", "u.", "u "}) {
        const auto at = s.find(word);
        if (at == std::string::npos) continue;
        p.kozter = std::string_view(word) == "u." ? "út" : text::trim(word);
        s.erase(at, std::string_view(word).size());
    }
    for (char& c : s)
        if (std::isdigit(static_cast<unsigned char>(c)) || c == '.') c = ' ';
    if (const auto slash = s.find('/'); slash != std::string::npos) {
        std::size_t n = 1;
        while (slash + 1 + n < s.size() &&
               (static_cast<unsigned char>(s[slash + 1 + n]) & 0xC0) == 0x80)
            ++n;
        s.erase(slash, slash + 1 < s.size() ? 1 + n : 1);
    }
    for (const char* floor : {"Fsz", "fsz"}) {
        if (s.find(" " + std::string(floor) + " ") == std::string::npos) continue;
        s = text::replace_all(s, floor, "");
        p.emelet = "Fsz";
    }
    p.autca = text::trim(s);
    return p;
}

AddressParts parse_address(std::string_view line) {
    AddressParts a;
    const std::string all = text::trim_right(line);
    if (text::is_blank(all)) return a;
    const auto blank = all.find(' ');
    const auto comma = all.find(',');
    std::string rest = all;
    // The postcode is four characters before a blank or a comma.
    if ((blank != std::string::npos && chars_before(all, blank) == 4) ||
        (comma != std::string::npos && chars_before(all, comma) == 4)) {
        a.irsz = text::left(all, 4);
        rest = text::substr(all, 5);
    }
    std::string street;
    if (const auto c = rest.find(','); c != std::string::npos) {
        a.varos = rest.substr(0, c);
        street = rest.substr(c + 1);
    } else if (const auto b = rest.find(' '); b != std::string::npos) {
        a.varos = rest.substr(0, b);
        street = rest.substr(b + 1);
    } else {
        a.varos = text::trim(rest);
    }
    street = text::trim_right(street);
    // A word of kind at the end of the line still has its blank after it, as in the padded field.
    const std::string padded = street + " ";
    const std::string up = text::upper(padded);
    for (const char* word : {" útja ", " u.ja", " utca", " ltp", " dülő", " dűlő", " lkt", " köz",
                             " ut", " u.", " rakpart", " tér", " u ", " út"}) {
        const auto at = up.find(text::upper(word));
        if (at == std::string::npos) continue;
        const std::size_t p = chars_before(up, at);
        const std::string w = word;
        a.utca = without(text::left(padded, p + 1), '.');
        a.kozter = text::trim(w);
        a.hazszam = text::trim_right(without(text::substr(padded, p + text::width(w)), '.'));
        return a;
    }
    a.utca = street;
    return a;
}

} // namespace dax::service
