/*
 * Drives the employee and postcode finders the way a user would: choose a search field, type, then
 * pick a grid row. Each search is checked through the grid's current row, and for employees also
 * through the table cursor, which the test and the finder share by reference. The postcode tests
 * hand the finder a cursor of its own and read the chosen code and town from its result.
 * Hand-added rows cover the matching rules, and the delivered postcode list covers codes shared by
 * several settlements.
 */
#include "employees/finders.h"

#include <gtest/gtest.h>

#include <fstream>

#include "master_fixture.h"
#include "schema/delivered.h"

namespace {

using namespace dax;
using dax::employees::EmployeeFinder;
using dax::employees::PostcodeFinder;
namespace store = dax::platform::store;

// Three employees share one surname but differ in firm, leaver flag and numbers, so a hit on the
// wrong one shows up in the person number.
class Finders : public dax::employees::testing::MasterData {
protected:
    Finders() {
        add_employee(key("000007"), "Kovács", "János", "KOVACSJANOS", "8123456786", "123456788");
        add_employee(key("000008"), "Kovács", "Péter", "KOVACSPETER", "8000000001", "223456789",
                     true);
        // The key is spelled out because this row needs another firm's prefix: 3 + 6 characters
        // and 6 spaces make 15. Its TAJ number would answer "3234" if the firm filter let it
        // through.
        add_employee("XYZ" + std::string("000009") + std::string(6, ' '), "Kovács", "Ödön",
                     "KOVACSODON", "", "323456789");
        fotorzs_.emplace(db_->cursor("fotorzs"));
        // rfind with position 0 can match only at the start, so this is a prefix test on the firm
        // code.
        fotorzs_->set_filter(
            [](const store::Cursor& c) { return c.str("azon").rfind("ABC", 0) == 0; });
    }
    // The marker stands in for a key at end of file, so a failed seek can be compared like a found
    // one.
    std::string at() { return fotorzs_->eof() ? "(eof)" : fotorzs_->str("azon"); }
    std::optional<store::Cursor> fotorzs_;
};

TEST_F(Finders, EmployeeFinderSeeksByNameKeyTaxIdOrTaj) {
    EmployeeFinder kerd(*fotorzs_, "ABC");
    EXPECT_EQ(kerd.grid_rows("dolgozok"), 2); // the firm's employees only
    struct Case {
        const char* option;
        const char* typed;
        const char* found; // person number, nullptr: nothing
    } cases[] = {
        {"nev", "KOVACSJ", "000007"},
        {"nev", "kovacsjanos", "000007"},
        {"nev", "KOVACSP", nullptr}, // a leaver's name key begins with "K"
        {"nev", "Kovács", nullptr},  // the typed text is only turned to upper case
        {"nev", "KOVACS J", nullptr},
        {"nev", "1234", "000007"}, // digits under "Név" seek the TAJ number
        {"taj", "2234", "000008"},
        {"azon", "0000", "000007"},
        {"azon", "7", nullptr}, // the person number matches from its beginning, zeros included
        {"adosz", "8000", "000008"},
        {"nev", "3234", nullptr}, // another firm's employee
        {"nev", "O'KOV", nullptr},
        {"nev", "KOV%", nullptr},
        {"adosz", "8%", nullptr},
        {"azon", "0'0", nullptr},
    };
    // One finder serves all the cases, so a miss after a hit must also clear the earlier position:
    // the cursor goes to the end and the grid has no current row.
    for (const auto& c : cases) {
        kerd.choose(c.option);
        const bool found = kerd.type(c.typed);
        EXPECT_EQ(found, c.found != nullptr) << c.option << " " << c.typed;
        if (c.found) {
            EXPECT_EQ(at(), key(c.found)) << c.typed;
            EXPECT_GE(kerd.grid_current("dolgozok"), 0);
        } else {
            EXPECT_EQ(at(), "(eof)") << c.typed;
            EXPECT_EQ(kerd.grid_current("dolgozok"), -1);
        }
    }
    // A click chooses the row; the table stays there.
    kerd.choose("nev");
    // The last search above failed and left the cursor at the end, so the click itself has to move
    // it to the row returned as the result.
    kerd.grid_select("dolgozok", 0, ui_);
    EXPECT_EQ(kerd.result(), at());
    EXPECT_TRUE(kerd.close_requested());
}

TEST_F(Finders, PostcodeFinderWritesTheTownUpToTheComma) {
    add("oepir", {{"kod", std::string("7621")}, {"megn", std::string("Pécs, Belváros")}});
    add("oepir", {{"kod", std::string("1011")}, {"megn", std::string("Budapest")}});
    PostcodeFinder kerir(db_->cursor("oepir"));
    // Digits seek the code here, while "buda" below finds Budapest by name in either case.
    EXPECT_TRUE(kerir.type("76"));
    kerir.grid_select("helysegek", kerir.grid_current("helysegek"), ui_);
    ASSERT_TRUE(kerir.result());
    EXPECT_EQ(kerir.result()->kod, "7621");
    EXPECT_EQ(kerir.result()->varos, "Pécs");

    PostcodeFinder again(db_->cursor("oepir"));
    EXPECT_TRUE(again.type("buda"));
    EXPECT_TRUE(again.edit("keres", std::string("Xyz"), ui_));
    EXPECT_TRUE(ui_.messages().empty()); // fewer than four characters
    // The fourth character brings the message. Comparing the whole list also proves it came just
    // once.
    EXPECT_TRUE(again.edit("keres", std::string("Xyzw"), ui_));
    EXPECT_EQ(ui_.messages(), std::vector<std::string>{"KÖZLEMÉNY: Nincs ilyen"});
    EXPECT_FALSE(again.result());
}

// A code that serves several settlements: the seek lands on its first row and the code's other
// settlements follow it, each to be chosen.
TEST_F(Finders, PostcodeFinderOffersEverySettlementOfTheDeliveredList) {
    schema::load_delivered(*db_, {"oepir"}, schema::delivered_dir());
    struct Case {
        const char* typed;
        const char* kod;
        std::vector<std::string> towns; // of the code, from the row found on
    } cases[] = {
        {"1134", "1134", {"Budapest"}},
        {"9064", "9064", {"Vámosszabadi"}},
        {"vámossz", "9061", {"Vámosszabadi"}}, // its first code; 9064 follows
        {"7838",
         "7838",
         {"Vajszló", "Besence", "Hirics", "Lúzsok", "Nagycsány", "Páprád", "Piskó", "Vejti"}},
    };
    for (const auto& c : cases) {
        PostcodeFinder kerir(db_->cursor("oepir"));
        ASSERT_TRUE(kerir.type(c.typed)) << c.typed;
        const int at = kerir.grid_current("helysegek");
        ASSERT_GE(at, 0) << c.typed;
        std::vector<std::string> towns;
        // Walks down from the found row while the code stays the same. The row bound is tested
        // first, so no cell is read past the grid's end.
        for (int r = at;
             r < kerir.grid_rows("helysegek") &&
             text::trim(std::get<std::string>(kerir.grid_value("helysegek", r, "kod"))) == c.kod;
             ++r)
            towns.push_back(
                text::trim(std::get<std::string>(kerir.grid_value("helysegek", r, "megn"))));
        EXPECT_EQ(towns, c.towns) << c.typed;
        // Picks the last settlement of the code, not the row the seek found: for 7838 that is at +
        // 8 - 1, Vejti. A result taken from the seek would give Vajszló.
        kerir.grid_select("helysegek", at + static_cast<int>(c.towns.size()) - 1, ui_);
        ASSERT_TRUE(kerir.result()) << c.typed;
        EXPECT_EQ(kerir.result()->kod, c.kod);
        EXPECT_EQ(kerir.result()->varos, c.towns.back());
    }
}

TEST_F(Finders, TownIsTakenUpToTheFirstComma) {
    EXPECT_EQ(employees::town_of("Budapest, I. kerület"), "Budapest");
    EXPECT_EQ(employees::town_of("Pécs"), "Pécs");
}

} // namespace
