// The ABC list: the chosen columns beside the name, the latest occupation and settings rows, and
// the three exports: hour items of the firms the user may read, gross pay and shared TAJ numbers.
#include "cards/abc_list.h"

#include "cards/abc_form.h"

#include <gtest/gtest.h>

#include "platform/sheet/sheet_reader.h"
#include "staff_lists_fixture.h"

namespace dax::cards {
namespace {

namespace store = platform::store;
using testing::Fields;
using testing::k_firm;

class AbcListTest : public testing::StaffLists {
public:
    AbcListTest() {
        kiss_ = employee("Kiss", "Anna",
                         {{"taj", std::string("123456788")},
                          {"neme", Decimal(2)},
                          {"fh", std::string("000101")}});
        nagy_ = employee("Nagy", "Béla", {{"taj", std::string("111111110")}, {"neme", Decimal(1)}});
    }
    int build(std::vector<std::string> ticked, AbcGrouping g = AbcGrouping::None) {
        AbcListRun run;
        run.table = "WGEP1ABC";
        run.cazon = k_firm;
        run.grouping = g;
        run.employees = recnos({kiss_, nagy_});
        run.ticked = std::move(ticked);
        return build_abc_list(*db_, run);
    }
    AbcExport exports(const std::string& user = "RENDSZERGAZDA") {
        return {"GEP1", k_firm, user, data_.path()};
    }
    std::string kiss_, nagy_;
};

TEST_F(AbcListTest, ChosenColumnsFillTheDataAndItsHeading) {
    struct Case {
        std::vector<std::string> ticked;
        std::string adat1, fej1;
    } cases[] = {
        {{"Tajszam"}, "123456788", "Tajszam  "},
        // the choice table's order: "Tajszam" before "Neme"
        {{"Tajszam", "Neme"}, "123456788 2", "Tajszam   Neme"},
        {{"Tajszam", "Neme", "Alkmin"}, "", ""},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(build(c.ticked), 2);
        store::Cursor t = db_->cursor("WGEP1ABC");
        t.go_top();
        EXPECT_EQ(text::trim_right(t.str("adat1")), c.adat1) << c.ticked.size();
        EXPECT_EQ(text::trim_right(t.str("fej1")), text::trim_right(c.fej1)) << c.ticked.size();
        EXPECT_EQ(t.str("fej1").substr(0, c.fej1.size()), c.fej1);
    }
}

TEST_F(AbcListTest, TakesTheLatestRowsOfThePerson) {
    add("tfeor", {{"azon", kiss_},
                  {"datum", Date(2015, 2, 1)},
                  {"feorsz", std::string("4111")},
                  {"beoszt", std::string("Ügyintéző")},
                  {"khely", std::string("K1")}});
    add("tfeor", {{"azon", kiss_},
                  {"datum", Date(2017, 1, 1)},
                  {"feorsz", std::string("2511")},
                  {"beoszt", std::string("Elemző")},
                  {"khely", std::string("K2")},
                  {"mvhely", std::string("Szeged")}});
    add("tstb", {{"azon", kiss_},
                 {"liskevn", Decimal(1998)},
                 {"liskod", std::string("13")},
                 {"lnev", std::string("Szabó")},
                 {"lnev1", std::string("Anna")}});
    add("tkieg", {{"azon", kiss_ + "201704"}, {"hetiido", Decimal(40)}});
    add("tkieg", {{"azon", kiss_ + "201705"}, {"hetiido", Decimal(20)}});
    build({}, AbcGrouping::PayingPlace);
    EXPECT_EQ(rows("ABC", "",
                   {"feorsz", "beoszt", "ktg_nem", "mvhely", "isk_ev", "l_neve", "hetiido", "rmez1",
                    "fogjel", "kilep_dat"}),
              (std::vector<std::string>{"2511|Elemző|K2|Szeged|1998|Szabó Anna|20|000101|Egyéb|",
                                        "||||||0||Egyéb|"}));
    store::Cursor t = db_->cursor("WGEP1ABC");
    t.go_bottom();
    EXPECT_EQ(t.str("hetiido"), "  0");
}

TEST_F(AbcListTest, HourItemsWithoutAnyGiveTheHeaderAndACountOfNought) {
    add("berkod",
        {{"kod", std::string("  1")}, {"megn", std::string("Alapbér")}, {"me", std::string("Ft")}});
    pay(kiss_, 5, {{"bkod0", Decimal(1)}, {"berft0", Decimal(250000)}});
    EXPECT_EQ(export_hour_items(*db_, exports(), ui_), 0);
    EXPECT_EQ(ui_.messages(), (std::vector<std::string>{
                                  "KÖZLEMÉNY: Tételszám=0\nA fájl neve berek.xlsx és az aktuális "
                                  "könyvtárban található."}));
    const auto sheet = platform::sheet::read_xlsx(data_.path() / "berek.xlsx");
    ASSERT_EQ(sheet.rows.size(), 1u);
    EXPECT_EQ(sheet.rows[0].size(), 7u);
}

TEST_F(AbcListTest, HourItemsComeOnlyFromTheFirmsTheUserMayChoose) {
    add("ceg", {{"cazon", std::string("002")}, {"nev", std::string("Másik Kft.")}});
    add("berkod",
        {{"kod", std::string(" 31")}, {"megn", std::string("Túlóra")}, {"me", std::string("óra")}});
    pay(kiss_, 4, {{"bkod2", Decimal(31)}, {"berft2", Decimal(12000)}, {"ledora", Decimal(168)}});
    add("potlek", {{"azon", month(kiss_, 4)}, {"kod", std::string(" 31")}, {"ft", Decimal(6)}});
    add("ber", {{"azon", std::string("002000000000001201704")},
                {"bkod0", Decimal(31)},
                {"berft0", Decimal(9000)}});
    EXPECT_EQ(export_hour_items(*db_, exports(), ui_), 2);
    EXPECT_EQ(rows("BRK", "", {"dnev", "evho", "ledora", "potlek", "ora", "ft"}),
              (std::vector<std::string>{"Kiss Anna|201704|168|Túlóra|6|12000",
                                        "|201704|0|Túlóra|0|9000"}));
    add("jogc", {{"usern", std::string("KATI")}, {"cazon", std::string(k_firm)}, {"jog", true}});
    EXPECT_EQ(export_hour_items(*db_, exports("KATI"), ui_), 1);
}

TEST_F(AbcListTest, GrossPayComesOnlyFromTheFirmsTheUserMayChoose) {
    add("ceg", {{"cazon", std::string("002")}, {"nev", std::string("Másik Kft.")}});
    add("fotorzs", {{"azon", std::string("002000000000001")},
                    {"cazon", std::string("002")},
                    {"tnev", std::string("Másik Ede")}});
    pay(kiss_, 4, {{"bber", Decimal(250000)}});
    pay(kiss_, 5, {{"bber", Decimal(260000)}});
    add("ber", {{"azon", std::string("002000000000001201705")}, {"bber", Decimal(90000)}});
    EXPECT_EQ(export_gross_pay(*db_, exports(), ui_), 3);
    EXPECT_EQ(rows("BBR", "", {"tnev", "bber"}),
              (std::vector<std::string>{"Kiss Anna|250000", "Kiss Anna|260000", "Másik Ede|90000"}));
    EXPECT_EQ(platform::sheet::read_xlsx(data_.path() / "bber.xlsx").rows.size(), 4u);
    add("jogc", {{"usern", std::string("KATI")}, {"cazon", std::string(k_firm)}, {"jog", true}});
    EXPECT_EQ(export_gross_pay(*db_, exports("KATI"), ui_), 2);
}

TEST_F(AbcListTest, TwoEmployeesOfOneTajNumberFormOneRow) {
    employee("Szabó", "Éva", {{"taj", std::string("123456788")}, {"belep", Date(2016, 3, 1)}});
    // The casual worker shares the employee Nagy's number, but is of another kind.
    add("alkt", {{"azon", std::string(k_firm) + "000001      "},
                 {"tnev", std::string("Alkalmi Egy")},
                 {"taj", std::string("111111110")}});
    EXPECT_EQ(export_shared_taj(*db_, exports(), ui_), 1);
    EXPECT_EQ(rows("ABX", "tiptaj", {"tipus", "taj", "idx", "tnev1", "tnev2", "belep2", "tnev3"}),
              (std::vector<std::string>{"F|123456788|2|Kiss Anna|Szabó Éva|2016.03.01|"}));
}

TEST_F(AbcListTest, SharedTajNumbersGroupFivePersonsToARow) {
    for (int i = 0; i < 5; ++i)
        employee("Tóth", std::to_string(i), {{"taj", std::string("123456788")}});
    add("alkt", {{"azon", std::string(k_firm) + "000001      "},
                 {"tnev", std::string("Alkalmi Egy")},
                 {"taj", std::string("111111110")}});
    EXPECT_EQ(export_shared_taj(*db_, exports(), ui_), 2);
    // Six employees of one number; the casual worker sharing the employee Nagy's number is of
    // another kind.
    EXPECT_EQ(
        rows("ABX", "tiptaj", {"tipus", "taj", "idx", "tnev1", "tnev5"}),
        (std::vector<std::string>{"F|123456788|5|Kiss Anna|Tóth 3", "F|123456788|1|Tóth 4|"}));
    EXPECT_TRUE(std::filesystem::exists(data_.path() / "duptaj.xlsx"));
}

TEST_F(AbcListTest, TheFormPrintsOneOrTwoColumnsAndOffersMoreOnlyAsASheet) {
    auto form = open_list<AbcForm>();
    auto run = [&](std::vector<int> ticked) {
        form->grid_select("dolgozok", 0, ui_);
        form->grid_select("dolgozok", 1, ui_);
        for (int i : ticked)
            form->grid_edit("tetelek", i, "jel", true, ui_);
        ui_.clear();
        host_->press("preview");
        form->press("c_info", ui_);
    };
    run({4}); // "Tajszam"
    EXPECT_TRUE(ui_.messages().empty());
    EXPECT_EQ(host_->opened(), (std::vector<std::string>{"abc"}));
    EXPECT_FALSE(form->state("exbe").visible);
    // The ticks and the range are gone after a run.
    EXPECT_FALSE(form->items().any());
    EXPECT_EQ(form->range().tol(), "");

    run({0, 4, 20});
    EXPECT_EQ(ui_.messages(), (std::vector<std::string>{
                                  "KÖZLEMÉNY: Kettőnél több mező kiválasztása esetén\naz adatok "
                                  "EXCEL táblában érhetők el.\n"}));
    EXPECT_EQ(host_->opened().size(), 1u);
    EXPECT_TRUE(form->state("exbe").visible);
    EXPECT_EQ(rows("ABC", "rmez1", {"tajszam", "adat1"}),
              (std::vector<std::string>{"123456788|", "111111110|"}));

    // No tick: the table is built and nothing follows.
    run({});
    EXPECT_TRUE(ui_.messages().empty());
    EXPECT_EQ(host_->opened().size(), 1u);
    EXPECT_FALSE(form->state("exbe").visible);
    EXPECT_EQ(rows("ABC", "rmez1", {"tajszam"}).size(), 2u);
}

} // namespace
} // namespace dax::cards
