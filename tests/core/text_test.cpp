/*
 * Checks the UTF-8 text helpers with Hungarian words whose accented letters take two bytes, so
 * that counting bytes instead of characters shows up as a wrong width, cut or padding. Later tests
 * turn to code points, malformed input and control characters, where one table often drives two
 * functions: the expected output also tells whether the yes-or-no check must find something. The
 * tests share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/text.h"

namespace text = dax::text;

TEST(Text, WidthCountsCharacters) {
    struct Case {
        const char* in;
        std::size_t width;
    } cases[] = {
        {"", 0},
        {"abc", 3},
        {"Árvíztűrő", 9},
        {"tükörfúrógép", 12},
        {"ŐŰ ", 3},
        {"\xff"
         "a",
         2}, // an invalid byte counts as one character
    };
    // "Árvíztűrő" is 13 bytes long but has nine characters, so a byte count would fail here.
    for (const auto& c : cases)
        EXPECT_EQ(text::width(c.in), c.width) << c.in;
}

TEST(Text, CutsByCharacterPosition) {
    // Positions count from 0: Á is 0, r is 1, so three characters from 2 are v, í and z.
    EXPECT_EQ(text::substr("Árvíztűrő", 2, 3), "víz");
    EXPECT_EQ(text::substr("Árvíztűrő", 6), "űrő");
    EXPECT_EQ(text::substr("Árvíztűrő", 0, 1), "Á");
    // A start beyond the nine characters gives an empty text, and in the next line a length past
    // the end is cut to what is left.
    EXPECT_EQ(text::substr("Árvíztűrő", 20, 3), "");
    EXPECT_EQ(text::substr("Árvíztűrő", 7, 10), "rő");
    EXPECT_EQ(text::left("Őszi", 3), "Ősz");
    EXPECT_EQ(text::left("Ősz", 10), "Ősz");
    EXPECT_EQ(text::right("tükörfúrógép", 3), "gép");
    EXPECT_EQ(text::right("gép", 10), "gép");
}

TEST(Text, PadsToCharacterWidth) {
    EXPECT_EQ(text::pad_right("Őr", 4), "Őr  ");
    EXPECT_EQ(text::pad_left("Őr", 4), "  Őr");
    EXPECT_EQ(text::pad_right("Árvíztűrő", 5), "Árvíz");
    EXPECT_EQ(text::pad_right("", 3), "   ");
    // The widths lie below, at and above the word's nine characters, so both functions must cut as
    // well as pad to hit the width exactly.
    for (std::size_t w : {0u, 1u, 5u, 9u, 12u}) {
        EXPECT_EQ(text::width(text::pad_right("Árvíztűrő", w)), w) << w;
        EXPECT_EQ(text::width(text::pad_left("Árvíztűrő", w)), w) << w;
    }
}

TEST(Text, TrimsOnlyBlanks) {
    EXPECT_EQ(text::trim("  Ős  "), "Ős");
    EXPECT_EQ(text::trim_left("  Ős  "), "Ős  ");
    EXPECT_EQ(text::trim_right("  Ős  "), "  Ős");
    EXPECT_EQ(text::trim("   "), "");
    EXPECT_TRUE(text::is_blank(""));
    EXPECT_TRUE(text::is_blank("   "));
    EXPECT_FALSE(text::is_blank(" Ő "));
}

TEST(Text, HungarianUpperAndLower) {
    EXPECT_EQ(text::upper("áéíóöőúüű"), "ÁÉÍÓÖŐÚÜŰ");
    EXPECT_EQ(text::lower("ÁÉÍÓÖŐÚÜŰ"), "áéíóöőúüű");
    EXPECT_EQ(text::upper("Árvíztűrő tükörfúrógép"), "ÁRVÍZTŰRŐ TÜKÖRFÚRÓGÉP");
    EXPECT_EQ(text::lower("ÁRVÍZTŰRŐ TÜKÖRFÚRÓGÉP"), "árvíztűrő tükörfúrógép");
    // Other code-page letters follow too; digits, signs and letters without a case stay.
    EXPECT_EQ(text::upper("äčšž"), "ÄČŠŽ");
    EXPECT_EQ(text::upper("12-ß.!"), "12-ß.!");
    EXPECT_EQ(text::lower("12-ß.!"), "12-ß.!");
}

TEST(Text, CodePointsRoundTrip) {
    const std::string s = "aŐ€\U0001F600";
    const auto cps = text::code_points(s);
    EXPECT_EQ(cps, (std::vector<char32_t>{U'a', U'Ő', U'€', U'\U0001F600'}));
    std::string back;
    for (char32_t c : cps)
        text::append_utf8(back, c);
    EXPECT_EQ(back, s);
    // C3 opens a two-byte letter, but "a" cannot continue it. The lone byte becomes U+FFFD and the
    // "a" is still read as itself.
    EXPECT_EQ(text::code_points("\xc3"
                                "a"),
              (std::vector<char32_t>{0xFFFD, U'a'}));
}

TEST(Text, MalformedUtf8IsFoundAndRepairedByteByByte) {
    struct Case {
        std::string in, repaired;
    };
    // The replacement character U+FFFD in UTF-8. One stands for each bad byte, not for each bad
    // sequence, so the three bytes of the surrogate give three of them.
    const std::string bad = "\xEF\xBF\xBD";
    const Case cases[] = {
        {"Kovács Éva", "Kovács Éva"},
        {"Kov\xE1"
         "cs",
         "Kov" + bad + "cs"},                        // a code-page 1250 letter
        {"\xC3", bad},                               // cut short
        {"\xC0\xAF", bad + bad},                     // overlong
        {"\xED\xA0\x80", bad + bad + bad},           // a surrogate
        {"\xF4\x90\x80\x80", bad + bad + bad + bad}, // beyond U+10FFFF
    };
    for (const Case& c : cases) {
        // Text is valid exactly when the repair has nothing to change, so the table needs no
        // separate flag.
        EXPECT_EQ(text::is_utf8(c.in), c.in == c.repaired) << c.in;
        EXPECT_EQ(text::repair_utf8(c.in), c.repaired) << c.in;
        EXPECT_TRUE(text::is_utf8(text::repair_utf8(c.in))) << c.in;
    }
}

TEST(Text, ControlCharactersAreFoundAndShown) {
    struct Case {
        std::string in, shown;
    };
    const Case cases[] = {
        {"Béta Kft.", "Béta Kft."},
        {"Első\nŐsz", "Első<LF>Ősz"}, // a letter's later bytes are no C1 controls
        {"Nagy\r\n13841=1", "Nagy<CR><LF>13841=1"},
        {"a\tb", "a<TAB>b"},
        {std::string("a\0b", 3), "a<NUL>b"},
        {"a\x7F", "a<U+007F>"},
        {"a\xC2\x85"
         "b",
         "a<U+0085>b"},                           // next line, a C1 control
        {"\xC2\x9F", "<U+009F>"},                 // the last C1 control
        {"\xC2\xA0\xC2\xBF", "\xC2\xA0\xC2\xBF"}, // no-break space and ¿ are letters
        {"\xE2\x80\xA8", "\xE2\x80\xA8"},         // a line separator is no control
    };
    for (const Case& c : cases) {
        // A control character is expected exactly where the shown form differs from the input.
        EXPECT_EQ(text::has_control(c.in), c.in != c.shown) << c.shown;
        EXPECT_EQ(text::shown_controls(c.in), c.shown);
    }
    EXPECT_TRUE(text::is_control(0x9F));
    EXPECT_FALSE(text::is_control(0xA0));
}

TEST(Text, ReplaceAndSplit) {
    EXPECT_EQ(text::replace_all("a-b-c", "-", "ő"), "aőbőc");
    // The scan goes from left to right without overlaps: the first two letters become "b" and the
    // third has no partner left.
    EXPECT_EQ(text::replace_all("aaa", "aa", "b"), "ba");
    EXPECT_EQ(text::replace_all("abc", "", "x"), "abc");
    EXPECT_EQ(text::split("a;;Ő", ';'), (std::vector<std::string>{"a", "", "Ő"}));
    // There is one more field than there are separators, so an empty text gives one empty field
    // and a closing separator adds one at the end.
    EXPECT_EQ(text::split("", ';'), (std::vector<std::string>{""}));
    EXPECT_EQ(text::split("a;", ';'), (std::vector<std::string>{"a", ""}));
}
