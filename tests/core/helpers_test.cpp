#include <gtest/gtest.h>

#include <stdexcept>

#include "core/helpers.h"

using dax::Decimal;
using namespace dax::core;

TEST(Betu, WritesTheAmountInWords) {
    struct Case {
        const char* amount;
        const char* words;
    } cases[] = {
        {"0", ""},
        {"5", "Öt"},
        {"10", "Tiz"},
        {"11", "Tizenegy"},
        {"12", "Tizenkettö"},
        {"20", "Husz"},
        {"21", "Huszonegy"},
        {"30", "Harminc"},
        {"99", "Kilencvenkilenc"},
        {"100", "Egyszáz"},
        {"110", "Egyszáztiz"},
        {"1000", "Egyezer"},
        {"2000", "Kettöezer"},
        {"10020", "Tizezerhusz"},
        {"125000", "Egyszázhuszonötezer"},
        {"1000000", "Egymillió"},
        {"1000001", "Egymillióegy"},
        {"1001000", "Egymillióegyezer"},
        {"2000000", "Kettömillió"},
        {"1234.6", "Egyezerkettöszázharmincöt"},
        {"1234.5", "Egyezerkettöszázharmincöt"},
        {"1234.4", "Egyezerkettöszázharmincnégy"},
        {"0.4", ""},
        {"999999999", "Kilencszázkilencvenkilencmilliókilencszázkilencvenkilencezerkilencszáz"
                      "kilencvenkilenc"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(betu(Decimal::parse(c.amount)), c.words) << c.amount;
}

TEST(Betu, RefusesAmountsOutsideNineDigits) {
    EXPECT_THROW(betu(Decimal(-1)), std::out_of_range);
    EXPECT_THROW(betu(Decimal(1'000'000'000)), std::out_of_range);
    EXPECT_THROW(betu(Decimal::parse("999999999.5")), std::out_of_range);
}

TEST(UtCa, JoinsTheNonEmptyPartsWithBlanks) {
    struct Case {
        UtcaParts parts;
        const char* line;
    } cases[] = {
        {{"", "", "5", "", "", ""}, " 5"},
        {{"Fő", "utca", "5", "A", "2", "3"}, "Fő utca 5 A 2 3"},
        {{" Fő  ", " utca ", "  ", "", " 2.", "  "}, "Fő utca 2."},
        {{"Rákóczi", "út", "12/b", "", "", ""}, "Rákóczi út 12/b"},
        {{"", "", "", "", "", ""}, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ut_ca(c.parts), c.line) << c.line;
}

TEST(Nevind, BuildsTheAccentFreeKey) {
    struct Case {
        const char* dnev;
        const char* dnev1;
        const char* dnev2;
        const char* key;
    } cases[] = {
        {"Árvíztűrő", "Tükörfúrógép", " ", "ARVIZTUROTUKORFUROGEP"},
        {"Kiss-Nagy ", "  Éva", "", "KISSNAGYEVA"},
        {"dr. \"Kis\"", "Ő_Ű,", "", "DRKISOU"},
        {"Jäger", "Hans", "", "JÄGERHANS"},
        {"ÖöÓóŐőÁáÉé", "ŰűÚúÜü", "Íĺí", "OOOOOOAAEEUUUUUUIII"},
        {"", "", "", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(nevind(c.dnev, c.dnev1, c.dnev2), c.key) << c.key;
}

TEST(Caige, ChecksTheEighthCharacter) {
    struct Case {
        const char* adoszam;
        bool ok;
    } cases[] = {
        {"12345676", true},  {"12345676-2-42", true}, {"12345670", false},
        {"12345677", false}, {"1234567", false},      {"", false},
        {"        ", false}, {"00000000", true},      {"x2345675", true}, // a non-digit counts as 0
        {"1234567 ", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(caige(c.adoszam), c.ok) << '"' << c.adoszam << '"';
}

TEST(TaxId, TheTenthDigitIsTheWeightedSumModuloEleven) {
    using dax::core::TaxId;
    struct Case {
        const char* adosz;
        TaxId kind;
    } cases[] = {
        {"", TaxId::Blank},
        {"          ", TaxId::Blank},
        {"X", TaxId::Marked},
        {"X123456786", TaxId::Marked},
        {" n0000", TaxId::Marked},
        {"N123", TaxId::Marked},
        // 8 1 2 3 4 5 6 7 8: 8+2+6+12+20+30+42+56+72 = 248, 248 mod 11 = 6
        {"8123456786", TaxId::Valid},
        {" 8123456786 ", TaxId::Valid},
        {"8123456785", TaxId::Wrong},
        // the birth-date digits (2 to 6) are not judged: 8 alone sums to 8
        {"8000000008", TaxId::Valid},
        {"8999990006", TaxId::Wrong},
        // a remainder of 10 (1 + 9) has no check digit
        {"1000000010", TaxId::Wrong},
        {"1000000011", TaxId::Wrong},
        // not ten digits
        {"812345678", TaxId::Wrong},
        {"81234567866", TaxId::Wrong},
        {"81234A6786", TaxId::Wrong},
        {"8123 56786", TaxId::Wrong},
    };
    for (const Case& c : cases)
        EXPECT_EQ(tax_id(c.adosz), c.kind) << '"' << c.adosz << '"';

    // A remainder of 10 fits no last digit; each single wrong
    // digit of a valid id is caught, wherever it stands.
    for (char d = '0'; d <= '9'; ++d)
        EXPECT_EQ(tax_id(std::string("100000001") + d), TaxId::Wrong) << d;
    const std::string valid = "8123456786";
    for (std::size_t i = 0; i < valid.size(); ++i)
        for (char d = '0'; d <= '9'; ++d) {
            if (d == valid[i]) continue;
            std::string wrong = valid;
            wrong[i] = d;
            EXPECT_EQ(tax_id(wrong), TaxId::Wrong) << wrong;
        }
}

TEST(Banksze, ChecksTheGiroBlocks) {
    struct Case {
        const char* account;
        bool ok;
    } cases[] = {
        {"", true},
        {"   ", true},
        {"        -        -        ", true}, // an untouched masked box
        {"11773016-01234565", true},
        {"1177301601234565", true},
        {" 11773016-01234565 ", true},
        {"11773016-01234566", false},
        {"11773017-01234565", false},
        // The account block of a 24-digit account is one block of sixteen.
        {"11773016-01234567-00000008", true},
        {"117730160123456700000008", true},
        {"11773016-01234567-00000009", false},
        {"11773015-01234567-00000008", false},
        {"11773016-0123456700000008", true},
        {"11773016-0123", false},
        {"11773016012345650000", false}, // 20 digits
        {"11773016 01234565", false},
        {"1177301A-01234565", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(banksze(c.account), c.ok) << '"' << c.account << '"';
}

TEST(Nyugtip1, StatusTexts) {
    EXPECT_EQ(nyugtip1(1), "Nem részesül nyugellátásban\r");
    EXPECT_EQ(nyugtip1(4), "Rehabilitációs járadékban részesül a 2011.\r"
                           "december 31-én hatályos jogszabályok alapján!\r");
    EXPECT_EQ(nyugtip1(8), "A nők kedvezményes öregségi nyugdíjában\rrészesülő személy\r");
    EXPECT_EQ(nyugtip1(10), "Átmeneti bányászjáradékban részesül\r");
    for (int code : {11, 0, -1})
        EXPECT_EQ(nyugtip1(code), "Baletművészeti életjáradékban részesül") << code;
}
