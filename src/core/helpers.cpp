/*
 * Turns record fields into printed words, street lines and name keys, and tests the check digits
 * of identity and account numbers. The word and bank checks are built from the private helpers,
 * which handle one group of three digits or one block; the other functions work straight from
 * their arguments. Trimming, cutting and case changes go through core/text.h, where an accented
 * letter counts as one character although UTF-8 gives it two bytes. The checks answer with a
 * result and leave the message to their caller.
 */
#include "core/helpers.h"

#include <array>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "core/text.h"

namespace dax::core {
namespace {

// The word tables are indexed by a digit. Entry 0 is empty, so a zero digit adds no word and needs
// no test of its own.
constexpr std::array<std::string_view, 10> k_units = {"",   "egy", "kettö", "három", "négy",
                                                      "öt", "hat", "hét",   "nyolc", "kilenc"};
constexpr std::array<std::string_view, 10> k_tens_alone = {
    "", "tiz", "husz", "harminc", "negyven", "ötven", "hatvan", "hetven", "nyolcvan", "kilencven"};
// Ten and twenty change their form before a unit: 20 is "husz" but 21 is "huszonegy". The other
// tens are the same in both tables.
constexpr std::array<std::string_view, 10> k_tens_before_unit = {
    "",      "tizen",  "huszon", "harminc",  "negyven",
    "ötven", "hatvan", "hetven", "nyolcvan", "kilencven"};

// One group of three digits in words; 0 gives "".
std::string group_words(int n) {
    // n must lie in 0 to 999, since its hundreds digit indexes k_units. For 125 the digits are 1,
    // 2 and 5, which give "egyszázhuszonöt".
    const int h = n / 100, t = n / 10 % 10, u = n % 10;
    std::string out;
    if (h != 0) {
        out += k_units[h];
        out += "száz";
    }
    out += u != 0 ? k_tens_before_unit[t] : k_tens_alone[t];
    out += k_units[u];
    return out;
}

// Digit sum weighted by 9, 7, 3, 1 repeated; -1 when a character is not a digit.
int giro_sum(std::string_view digits) {
    static constexpr int k_weights[] = {9, 7, 3, 1};
    int sum = 0;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        const char c = digits[i];
        if (c < '0' || c > '9') return -1;
        sum += (c - '0') * k_weights[i % 4];
    }
    return sum;
}

// The last digit of an 8 or 16 digit block has weight 1, so it can bring the sum to a multiple of
// ten: 12345676 gives 150 and passes.
bool giro_block_ok(std::string_view block) {
    const int sum = giro_sum(block);
    return sum >= 0 && sum % 10 == 0;
}

} // namespace

std::string betu(Decimal amount) {
    // Rounding comes before the range test: 999999999.5 becomes ten digits and is refused, while
    // -0.4 becomes 0 and gives the empty text.
    const std::int64_t n = amount.round(0).int_part();
    if (n < 0 || n > 999'999'999)
        throw std::out_of_range("betu: az összeg nem írható ki betűvel: " + amount.str());
    const int millions = static_cast<int>(n / 1'000'000);
    const int thousands = static_cast<int>(n / 1000 % 1000);
    const int units = static_cast<int>(n % 1000);
    // A group of zero adds neither digits nor its scale word: 2000005 gives "Kettömillióöt".
    std::string out = group_words(millions);
    if (millions != 0) out += "millió";
    out += group_words(thousands);
    if (thousands != 0) out += "ezer";
    out += group_words(units);
    if (out.empty()) return out;
    // The first letter is taken as a character, not a byte, because "ö" holds two bytes: 5 gives
    // "Öt".
    return text::upper(text::left(out, 1)) + text::substr(out, 1);
}

std::string ut_ca(const UtcaParts& a) {
    std::string out = text::trim(a.utca);
    for (std::string_view part : {a.kozter, a.hazszam, a.epulet, a.emelet, a.ajto}) {
        const std::string p = text::trim(part);
        if (!p.empty()) out += ' ' + p;
    }
    return out;
}

std::string nevind(std::string_view dnev, std::string_view dnev1, std::string_view dnev2) {
    const std::string joined = text::trim(dnev) + text::trim(dnev1) + text::trim(dnev2);
    std::string out;
    for (char32_t c : text::code_points(joined)) {
        // For a separator, continue goes on with the next character of the loop and so skips the
        // append below. Accented vowels become a plain capital: "Őr-kő" ends as "ORKO".
        switch (c) {
        case U' ':
        case U'"':
        case U'-':
        case U'.':
        case U',':
        case U'_':
            continue;
        case U'Ö':
        case U'ö':
        case U'Ó':
        case U'ó':
        case U'Ő':
        case U'ő':
            c = U'O';
            break;
        case U'Á':
        case U'á':
            c = U'A';
            break;
        case U'É':
        case U'é':
            c = U'E';
            break;
        case U'Ű':
        case U'ű':
        case U'Ú':
        case U'ú':
        case U'Ü':
        case U'ü':
            c = U'U';
            break;
        case U'Í':
        case U'ĺ':
        case U'í':
            c = U'I';
            break;
        default:
            break;
        }
        text::append_utf8(out, c);
    }
    // Plain letters passed the switch as they were typed, so the key is raised to capitals as a
    // whole here.
    return text::upper(out);
}

std::string nevind(std::string_view dnev, std::string_view dnev1, std::string_view dnev2,
                   std::size_t width) {
    return text::left(nevind(dnev, dnev1, dnev2), width);
}

TaxId tax_id(std::string_view adosz) {
    const std::string v = text::trim(adosz);
    if (v.empty()) return TaxId::Blank;
    // The mark is tested before the length, so a marked value is not held to ten characters.
    if (v[0] == 'X' || v[0] == 'x' || v[0] == 'N' || v[0] == 'n') return TaxId::Marked;
    if (v.size() != 10) return TaxId::Wrong;
    int sum = 0;
    for (std::size_t i = 0; i < 10; ++i) {
        if (v[i] < '0' || v[i] > '9') return TaxId::Wrong;
        if (i < 9) sum += (v[i] - '0') * static_cast<int>(i + 1);
    }
    // 1000000001 is valid: the sum is 1 and the tenth digit is 1. 123456789 gives 285, whose
    // remainder is 10, so no tenth digit can match it.
    return sum % 11 == v[9] - '0' ? TaxId::Valid : TaxId::Wrong;
}

bool taj_digit(std::string_view taj) {
    const std::string t = text::trim(taj);
    if (t.size() < 9) return false;
    int sum = 0;
    for (std::size_t i = 0; i < 8; ++i)
        if (t[i] >= '0' && t[i] <= '9') sum += (t[i] - '0') * (i % 2 == 0 ? 3 : 7);
    // 12345678 gives 188, so the ninth character must be "8".
    return t[8] == static_cast<char>('0' + sum % 10);
}

bool caige(std::string_view adoszam) {
    static constexpr int k_weights[] = {9, 7, 3, 1, 9, 7, 3};
    const std::vector<char32_t> cps = text::code_points(adoszam);
    if (cps.size() < 8) return false;
    int sum = 0;
    for (std::size_t i = 0; i < 7; ++i)
        if (cps[i] >= U'0' && cps[i] <= U'9') sum += static_cast<int>(cps[i] - U'0') * k_weights[i];
    // The outer remainder turns 10 into 0 when the sum is already a multiple of ten. 1234567 gives
    // 144, so the eighth character must be "6".
    const int check = (10 - sum % 10) % 10;
    return cps[7] == static_cast<char32_t>(U'0' + check);
}

bool banksze(std::string_view bankszla) {
    // A hyphen-only text is what an untouched account box with its mask holds.
    const std::string digits = text::trim(text::replace_all(bankszla, "-", ""));
    if (digits.empty()) return true;
    // Giro rule: the bank and branch block, then the account block (8 or 16 digits), each
    // ending in its own check digit.
    if (digits.size() != 16 && digits.size() != 24) return false;
    const std::string_view d = digits;
    return giro_block_ok(d.substr(0, 8)) && giro_block_ok(d.substr(8));
}

// Codes 4, 7 and 8 hold a carriage return inside the text too, so they fill two lines.
std::string nyugtip1(int code) {
    switch (code) {
    case 1:
        return "Nem részesül nyugellátásban\r";
    case 2:
        return "Korhatár előtti ellátásban részesül.\r";
    case 3:
        return "Szolgálati járandóságban részesül.\r";
    case 4:
        return "Rehabilitációs járadékban részesül a 2011.\r"
               "december 31-én hatályos jogszabályok alapján!\r";
    case 5:
        return "Rehabilitációs ellátásban részesül.\r";
    case 6:
        return "Rokkantsági ellátásban részesül.\r";
    case 7:
        return "Bányászok egészségkárrosodási járadékában\rrészesülő személy\r";
    case 8:
        return "A nők kedvezményes öregségi nyugdíjában\rrészesülő személy\r";
    case 9:
        return "Öregségi nyugdíjkorhatár fölötti öregségi nyugdíjas\r";
    case 10:
        return "Átmeneti bányászjáradékban részesül\r";
    default:
        return "Baletművészeti életjáradékban részesül";
    }
}

} // namespace dax::core
