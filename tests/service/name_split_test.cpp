#include <gtest/gtest.h>

#include "service/address_split.h"
#include "service/name_split.h"

namespace dax::service {
namespace {

struct NameCase {
    const char* name;
    const char* titul;
    const char* nev;
    const char* nev1;
    const char* nev2;
};

TEST(NameSplit, EmployeeNames) {
    const NameCase cases[] = {
        {"Kovács Anna Mária", "", "Kovács", "Anna", "Mária"},
        {"Dr. Kovács Anna", "Dr.", "KOVÁCS", "ANNA", ""},
        {"ifj. Tóth  Béla", "Ifj.", "TÓTH", "BÉLA", ""},
        {"Kovácsné Kiss Anna", "", "Kovácsné Kiss", "Anna", ""},
        {"Kovács Jánosné", "", "Kovács", "Jánosné", ""},
        {"B. Kovács Anna", "", "Kovács", "Anna", ""},
        // "né" inside a word is no married name.
        {"Németh Anna", "", "Németh", "Anna", ""},
        {"Kiss", "", "Kiss", "", ""},
        // A title removed from a one-word name leaves the name as it was.
        {"Dr.  Kiss", "Dr.", "Dr. Kiss", "", ""},
        // No word is lost from a long name.
        {"Kovács Anna Mária Éva", "", "Kovács", "Anna", "Mária Éva"},
        // A one-letter surname joins the first given name.
        {"Ó Kovács Anna", "", "Ó Kovács", "Anna", ""},
    };
    for (const NameCase& c : cases) {
        const NameParts p = split_name(c.name, k_employee_name);
        EXPECT_EQ(p.titul, c.titul) << c.name;
        EXPECT_EQ(p.nev, c.nev) << c.name;
        EXPECT_EQ(p.nev1, c.nev1) << c.name;
        EXPECT_EQ(p.nev2, c.nev2) << c.name;
    }
}

TEST(NameSplit, ParentAndCasualNamesKnowNoTitleOrMarriedForm) {
    // A mother's name loses "DR." only, stores no title and takes the first word as surname.
    NameParts p = split_name("Dr. Kovácsné Kiss Anna", k_parent_name);
    EXPECT_EQ(p.titul, "");
    EXPECT_EQ(p.nev, "KOVÁCSNÉ");
    EXPECT_EQ(p.nev1, "KISS");
    EXPECT_EQ(p.nev2, "ANNA");
    p = split_name("Id. Nagy Éva", k_parent_name);
    EXPECT_EQ(p.nev, "Nagy");
    EXPECT_EQ(p.nev1, "Éva");
    // The casual register knows the married form but keeps "Dr." in the name.
    p = split_name("Kovácsné Kiss Anna", k_casual_name);
    EXPECT_EQ(p.nev, "Kovácsné Kiss");
    EXPECT_EQ(p.nev1, "Anna");
    p = split_name("Dr. Kiss Anna", k_casual_mother);
    EXPECT_EQ(p.nev, "Kiss");
    EXPECT_EQ(p.nev1, "Anna");
}

TEST(StreetSplit, HouseNumberKindAndFloor) {
    struct Case {
        const char* autca;
        const char* street;
        const char* kozter;
        const char* hazszam;
        const char* emelet;
    } cases[] = {
        {"Fő utca 12/A", "Fő", "utca", "12/A", ""},
        {"Kossuth u. 5", "Kossuth", "út", "5", ""},
        {"Március 15. tér", "Március", "tér", "15", ""},
        {"Petőfi út 3 fsz 2", "Petőfi", "út", "32", "Fsz"},
        {"Liget sor 7", "Liget sor", "", "7", ""},
    };
    for (const Case& c : cases) {
        const StreetParts p = split_street(c.autca);
        EXPECT_EQ(p.autca, c.street) << c.autca;
        EXPECT_EQ(p.kozter, c.kozter) << c.autca;
        EXPECT_EQ(p.hazszam, c.hazszam) << c.autca;
        EXPECT_EQ(p.emelet, c.emelet) << c.autca;
    }
}

TEST(AddressParse, OneLine) {
    AddressParts a = parse_address("1234 Budapest, Fő utca 5.");
    EXPECT_EQ(a.irsz, "1234");
    EXPECT_EQ(a.varos, "Budapest");
    EXPECT_EQ(a.utca, " Fő ");
    EXPECT_EQ(a.kozter, "utca");
    EXPECT_EQ(a.hazszam, " 5");
    a = parse_address("Szeged, Tisza Lajos krt. 2");
    EXPECT_EQ(a.irsz, "");
    EXPECT_EQ(a.varos, "Szeged");
    EXPECT_EQ(a.utca, " Tisza Lajos krt. 2");
    EXPECT_EQ(a.kozter, "");
    a = parse_address("6720 Szeged Kárász u. 1");
    EXPECT_EQ(a.irsz, "6720");
    EXPECT_EQ(a.varos, "Szeged");
    EXPECT_EQ(a.utca, "Kárász ");
    EXPECT_EQ(a.kozter, "u.");
    EXPECT_EQ(a.hazszam, " 1");
    a = parse_address("   ");
    EXPECT_EQ(a.irsz + a.varos + a.utca + a.kozter + a.hazszam, "");
}

} // namespace
} // namespace dax::service
