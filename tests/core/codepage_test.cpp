#include <gtest/gtest.h>

#include <string>

#include "core/codepage.h"

using dax::core::CodePage;
using dax::core::CodePageError;

namespace {

constexpr const char* k_hungarian = "ÁáÉéÍíÓóÖöŐőÚúÜüŰű";

} // namespace

TEST(CodePage, ConvertsHungarianLettersAndBack) {
    struct Case {
        CodePage cp;
        std::string bytes;
    } cases[] = {
        {CodePage::Cp1250,
         "\xc1\xe1\xc9\xe9\xcd\xed\xd3\xf3\xd6\xf6\xd5\xf5\xda\xfa\xdc\xfc\xdb\xfb"},
        {CodePage::Iso8859_2,
         "\xc1\xe1\xc9\xe9\xcd\xed\xd3\xf3\xd6\xf6\xd5\xf5\xda\xfa\xdc\xfc\xdb\xfb"},
        {CodePage::Cp852,
         "\xb5\xa0\x90\x82\xd6\xa1\xe0\xa2\x99\x94\x8a\x8b\xe9\xa3\x9a\x81\xeb\xfb"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(dax::core::to_codepage(k_hungarian, c.cp), c.bytes) << static_cast<int>(c.cp);
        EXPECT_EQ(dax::core::from_codepage(c.bytes, c.cp), k_hungarian) << static_cast<int>(c.cp);
        const std::string line = "Kovács Ödön; 2017.01.31\r\n";
        EXPECT_EQ(dax::core::from_codepage(dax::core::to_codepage(line, c.cp), c.cp), line);
    }
    EXPECT_EQ(dax::core::to_codepage("", CodePage::Cp1250), "");
    // The pages differ outside the Hungarian letters.
    EXPECT_EQ(dax::core::to_codepage("Š", CodePage::Cp1250), "\x8a");
    EXPECT_EQ(dax::core::to_codepage("Š", CodePage::Iso8859_2), "\xa9");
    EXPECT_EQ(dax::core::to_codepage("€„", CodePage::Cp1250), "\x80\x84");
}

TEST(CodePage, RefusesACharacterThePageLacks) {
    struct Case {
        const char* text;
        CodePage cp;
        const char* lacking;
    } cases[] = {
        {"Peña", CodePage::Cp1250, "ñ"},   {"Жук", CodePage::Cp1250, "Ж"},
        {"10 €", CodePage::Cp852, "€"},    {"10 €", CodePage::Iso8859_2, "€"},
        {"„Ő”", CodePage::Iso8859_2, "„"}, {"a\xff", CodePage::Cp1250, "\xff"},
    };
    for (const auto& c : cases) {
        try {
            dax::core::to_codepage(c.text, c.cp);
            ADD_FAILURE() << c.text << " was converted";
        } catch (const CodePageError& e) {
            EXPECT_NE(std::string(e.what()).find(c.lacking), std::string::npos) << e.what();
        }
    }
    // Bytes that code page 1250 leaves undefined.
    EXPECT_THROW(dax::core::from_codepage("a\x81", CodePage::Cp1250), CodePageError);
    EXPECT_THROW(dax::core::from_codepage("\x98", CodePage::Cp1250), CodePageError);
}

TEST(CodePage, Cp1250Bytes) {
    EXPECT_EQ(dax::core::cp1250_byte(U'A'), 0x41);
    EXPECT_EQ(dax::core::cp1250_byte(U'Ő'), 0xD5);
    EXPECT_EQ(dax::core::cp1250_byte(U'Ö'), 0xD6);
    EXPECT_EQ(dax::core::cp1250_byte(U'Ű'), 0xDB);
    EXPECT_EQ(dax::core::cp1250_byte(U'Ü'), 0xDC);
    EXPECT_EQ(dax::core::cp1250_byte(U'€'), 0x80);
    EXPECT_EQ(dax::core::cp1250_byte(U'Ж'), -1);
}

TEST(CodePage, ComparesInCp1250Order) {
    struct Case {
        const char* a;
        const char* b;
    } less[] = {
        {"Ő", "Ö"},
        {"Ű", "Ü"},
        {"ő", "ö"},
        {"ű", "ü"},
        {"Kőrös", "Köves"},
        {"Z", "Á"},
        {"a", "á"},
        {"Kis", "Kiss"},
        {"", "a"},
        {"Or", "Őr"},
        {"ű", "Ж"},
        {"Ж", "Я"},
        {"\x80"
         "abc",
         "\x80"
         "abd"},
        {"\xc3"
         "a",
         "\xc3"
         "b"},
        // Equal beginnings longer than a machine word, then a difference inside a character.
        {"001000000000123201705Ká", "001000000000123201705Ké"},
        {"001000000000123201705Kö", "001000000000123201705Kü"},
        // A character cut short at the end of the shorter key.
        {"001000000000123201705\xc3\xa1", "001000000000123201705\xc3"},
    };
    for (const auto& c : less) {
        EXPECT_LT(dax::core::compare_cp1250(c.a, c.b), 0) << c.a << " < " << c.b;
        EXPECT_GT(dax::core::compare_cp1250(c.b, c.a), 0) << c.b << " > " << c.a;
    }
    EXPECT_EQ(dax::core::compare_cp1250("Tükörfúrógép", "Tükörfúrógép"), 0);
    EXPECT_EQ(dax::core::compare_cp1250("", ""), 0);
    // Stray continuation bytes are each a replacement character, so these compare equal.
    EXPECT_EQ(
        dax::core::compare_cp1250("0010000000001232017\x80\x80", "0010000000001232017\x80\x81"), 0);
}
