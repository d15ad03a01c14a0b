/*
 * Pins the field checks of the employee forms down to their exact Hungarian messages. Most of them
 * return an optional that is empty when the value passes and otherwise holds the refusal, a
 * correction or completed values, so EXPECT_FALSE on a result means "accepted". The tests call the
 * functions with plain values, without a database or fixture, and do not depend on each other's
 * order.
 */
#include "employees/checks.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using namespace dax;
using namespace dax::employees;

// Covers the blank rule and the exempt forms. A number of zeros counts as blank, so it gets the
// same "required" text as "". Values starting with X or n pass without being ten digits long, and
// blank_allowed lifts only the refusal of a blank.
TEST(Madosz, MessagesOfTheEmployeesTaxId) {
    struct Case {
        const char* adosz;
        bool blank_allowed;
        const char* refusal; // nullptr: passes
    } cases[] = {
        // the check digit's own cases are the core's
        {"8123456786", false, nullptr},
        {"8123456785", false, "Hibás az adóazonossító jel!"},
        {"X123", false, nullptr},
        {"n0000", false, nullptr},
        {"", false, k_kotelezo},
        {"0000000000", false, k_kotelezo},
        {"", true, nullptr},
        {"8123456786", true, nullptr},
    };
    for (const auto& c : cases) {
        const auto r = madosz(c.adosz, c.blank_allowed);
        if (!c.refusal) {
            EXPECT_FALSE(r) << c.adosz;
        } else {
            // Has to be an ASSERT: the lines below dereference the optional.
            ASSERT_TRUE(r) << c.adosz;
            EXPECT_EQ(r->title, "HIBA");
            EXPECT_EQ(r->text, c.refusal) << c.adosz;
        }
    }
}

TEST(Madosz, BirthDateFromCharactersTwoToSix) {
    // Characters two to six are a count of days from 1867.01.01. 12345 days reach 1900.01.01 after
    // 12053 (33 years with 8 leap days), and the remaining 292 lead to October 20. A count of
    // 00000 gives the base day itself.
    EXPECT_EQ(szido_from_adosz("8123456786"), Date(1900, 10, 20));
    EXPECT_EQ(szido_from_adosz("8000006786"), Date(1867, 1, 1));
    // A number that is not made of digits, or is blank, gives an empty date and no error.
    EXPECT_TRUE(szido_from_adosz("X12345").empty());
    EXPECT_TRUE(szido_from_adosz("").empty());
}

// The weighted sum's last digit must equal the ninth digit: 188 ends in 8, so ...788 passes and
// ...787 does not. Eight digits are refused with an empty text, which is a refusal without a
// message and differs from the nullptr of a pass.
TEST(Mtaj, WeightsThreeAndSeven) {
    struct Case {
        const char* taj;
        const char* refusal; // "" silent, nullptr passes
    } cases[] = {
        {"123456788", nullptr}, // 3+14+9+28+15+42+21+56 = 188
        {"123456787", "A TAJ szám hibás! Ellenőrizze!"},
        {"12345678", ""},
        {"X1", nullptr},
        {"N", nullptr},
        {"000000000", k_kotelezo},
        {"", k_kotelezo},
    };
    for (const auto& c : cases) {
        const auto r = mtaj(c.taj);
        if (!c.refusal) {
            EXPECT_FALSE(r) << c.taj;
        } else {
            ASSERT_TRUE(r) << c.taj;
            EXPECT_EQ(r->text, c.refusal) << c.taj;
        }
    }
}

// The title depends on both arguments: 41 gives 3210 with N but 1202 with E. For 99 and 97 a title
// comes out even with the second argument blank.
TEST(Oepkieg, InsuranceTitleByEmploymentQuality) {
    EXPECT_EQ(oepjog_for("41", "N"), "3210");
    EXPECT_EQ(oepjog_for("41", "E"), "1202");
    EXPECT_EQ(oepjog_for("20", "N"), "3110");
    EXPECT_EQ(oepjog_for("20", "E"), "1101");
    EXPECT_EQ(oepjog_for("99", ""), "1101");
    EXPECT_EQ(oepjog_for("97", ""), "2110");
    // Blank citizenships are completed; both filled changes nothing, the title neither.
    const auto k = oepkieg("", "", "41", "N");
    ASSERT_TRUE(k);
    EXPECT_EQ(k->allamp, "HU");
    EXPECT_EQ(k->allampe, "HUN");
    EXPECT_EQ(k->oepjog, "3210");
    // A citizenship already filled in is kept while the other one is completed.
    EXPECT_EQ(oepkieg("RO", "", "11", "")->allamp, "RO");
    EXPECT_FALSE(oepkieg("HU", "HUN", "41", "N"));
}

// fthh reads the fields through a getter and returns the labels of what is missing, in a fixed
// order that the vectors compare as well.
TEST(Fthh, LinesInTheBoxOrder) {
    std::map<std::string, platform::store::Value, std::less<>> row = {
        {"fotorzs.dnev", std::string("Nagy")}, {"fotorzs.dnev1", std::string("Éva")},
        {"fotorzs.anev", std::string("Kiss")}, {"fotorzs.anev1", std::string("Ilona")},
        {"fotorzs.neme", Decimal(2)},          {"tstb.lnev", std::string("")},
        {"tstb.lnev1", std::string("")},       {"fotorzs.szhely", std::string("Pécs")},
        {"fotorzs.szido", Date(1980, 1, 1)},   {"tstb.cskod", std::string("1")},
        {"fotorzs.belep", Date(2017, 1, 1)},   {"fotorzs.adosz", std::string("8123456786")},
        {"fotorzs.taj", std::string("N")},     {"fotorzs.gyhely", std::string("")},
        {"fotorzs.fh", std::string("F1")},     {"fotorzs.utlev", std::string("")},
    };
    // at() throws for a field absent from the row, so a check that starts reading another field
    // fails here until the row is extended.
    auto get = [&](std::string_view f) { return row.at(std::string(f)); };
    // The maiden name is asked for because neme is 2 and both lnev fields are blank. The passport
    // is asked for because taj is only "N", although the tax number is filled in.
    EXPECT_EQ(fthh(get), (std::vector<std::string>{"Lánykori név", "gyűjtőhely",
                                                   "Taj,v.adósz.hiány esetén útlevél kötelező!"}));
    // With neme 0 the maiden name is no longer asked for and the sex itself is. The passport
    // number silences the last line though taj is still "N". The blank inside the entry date's
    // label is a no-break space.
    row["fotorzs.neme"] = Decimal(0);
    row["fotorzs.belep"] = Date();
    row["fotorzs.utlev"] = std::string("AB123");
    EXPECT_EQ(fthh(get), (std::vector<std::string>{"Neme", "Belépés\u00a0dátuma", "gyűjtőhely"}));
}

// Fewer than 20 hours are refused when the flag is set. 20 itself passes, and so does 0.
TEST(HHetiid, OrganisedWorkingTimeNeedsTwentyHours) {
    EXPECT_TRUE(h_hetiid(15, true));
    EXPECT_FALSE(h_hetiid(0, true));
    EXPECT_FALSE(h_hetiid(20, true));
    EXPECT_FALSE(h_hetiid(15, false));
    // Only the first line of the message is compared.
    EXPECT_EQ(h_hetiid(15, true)->text.substr(0, h_hetiid(15, true)->text.find('\n')),
              "Ön bejelölte a munkaidő szervezést.");
}

// The result carries both the value to put in and the text to show: 3 becomes 0 for ALAP, and 0
// becomes 1 for HETI4. A value within its limits gives no correction.
TEST(Tipho, StandardSchedulesOnlyZeroOthersOneToTwelve) {
    EXPECT_EQ(tipho_correction("ALAP", 3)->value, 0);
    EXPECT_EQ(tipho_correction("ALAP", 3)->text, "Csak 0 lehet");
    EXPECT_FALSE(tipho_correction("UJMT", 0));
    EXPECT_EQ(tipho_correction("HETI4", 13)->text, "Max 12 lehet");
    EXPECT_EQ(tipho_correction("HETI4", 0)->value, 1);
    EXPECT_FALSE(tipho_correction("HETI4", 12));
}

// vigsz_left puts SZ before a bare seven-digit number and marks a short one, or one with a letter
// among the digits, as bad. vigsz_ok then judges number and dates together: all blank passes,
// while a missing start or an end before the start is refused.
TEST(GuardCard, NumberAndDates) {
    EXPECT_EQ(vigsz_left("1234567").value, "SZ1234567");
    EXPECT_FALSE(vigsz_left("1234567").bad);
    EXPECT_TRUE(vigsz_left("12345").bad);
    EXPECT_TRUE(vigsz_left("SZ12345A7").bad);
    EXPECT_EQ(vigsz_left("").value, "");
    EXPECT_FALSE(vigsz_ok("", Date(), Date()));
    EXPECT_TRUE(vigsz_ok("SZ1234567", Date(2017, 1, 1), Date(2017, 12, 31)) == std::nullopt);
    EXPECT_EQ(vigsz_ok("SZ12345", Date(2017, 1, 1), Date(2017, 2, 1))->refusal.text,
              "Hibás vagyonőr igazolvány szám");
    EXPECT_EQ(vigsz_ok("SZ1234567", Date(2017, 3, 1), Date(2017, 2, 1))->refusal.text,
              "Hibás vagyonőr tól-ig dátum");
    EXPECT_EQ(vigsz_ok("SZ1234567", Date(), Date(2017, 2, 1))->refusal.text,
              "Hibás vagyonőr tól-ig dátum");
}

// Either the date or the number alone is enough for a refusal when the tick is missing.
TEST(ForeignResidence, CertificateNeedsTheTick) {
    EXPECT_TRUE(foreign_residence(false, Date(2017, 1, 1), ""));
    EXPECT_TRUE(foreign_residence(false, Date(), "123"));
    EXPECT_FALSE(foreign_residence(true, Date(2017, 1, 1), "123"));
    EXPECT_FALSE(foreign_residence(false, Date(), ""));
}

TEST(Muszaksz, BlankTwoThreeOrF) {
    for (const char* ok : {"", " ", "2", "3", "F"})
        EXPECT_FALSE(muszaksz(ok)) << ok;
    EXPECT_EQ(muszaksz("4")->text, "szóköz,2,3,F lehet.");
}

} // namespace
