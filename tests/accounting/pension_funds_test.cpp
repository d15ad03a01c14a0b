/*
 * Checks two forms that collect fund members for a month. One fills WGEP1OL from voluntary fund
 * memberships and writes a file of fixed-width records to drive A; the other fills WGEP1ML from
 * the funds named in the tax items and prints it. The shared fixture sets the working month to
 * March 2017 before a form opens, as the forms take their firm and month from there. Funds are
 * ticked and answers queued before build() or inform() runs.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "accounting/pension_fund_list.h"
#include "accounting/voluntary_fund_export.h"
#include "accounting_fixture.h"
#include "forms/report_output.h"

namespace dax::accounting {
namespace {

using testing::AccountingData;
using testing::Fields;
namespace store = platform::store;

// Binary mode keeps the CR LF pairs, so sizes and offsets are those on the disk. A missing file
// gives an empty string.
std::string read(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

class FundsData : public AccountingData {
protected:
    FundsData() {
        store::Cursor h = db_->cursor("hvez");
        h.replace("evho", std::string("201703"));
        h.replace("today", Date(2017, 3, 20));
        store::Cursor m = db_->cursor("matrix");
        // The row number stands for the pay item code, so rows have to exist up to the code in
        // use; row 5 then marks item 5 with anypenzd.
        for (int code = 1; code <= 10; ++code)
            m.append_blank();
        m.go(5);
        m.replace("anypenzd", true);
        add("berkod",
            {{"kod", std::string("  7")}, {"tj_csop", Decimal(1)}, {"tj_max", Decimal(3)}});
        // Differs from item 7 in tj_max alone, which is what the tjut10 test relies on.
        add("berkod",
            {{"kod", std::string("  8")}, {"tj_csop", Decimal(1)}, {"tj_max", Decimal(9)}});
        add("op", {{"mpaz", std::string("0101")}, {"nev", std::string("Első Önkéntes")}});
        add("op", {{"mpaz", std::string("0102")}, {"nev", std::string("Másik Önkéntes")}});
        add("mp", {{"mpaz", std::string("0011")}, {"nev", std::string("Magán Egy")}});
        add("mp", {{"mpaz", std::string("0012")}, {"nev", std::string("Magán Kettő")}});
        // is_empty() in the tests throws for a path that does not exist, so the directory must be
        // there even if nothing is written.
        std::filesystem::create_directories(a_.path());
    }
    // The tax number is 84 and eight times the first digit of n, so a file record can be traced to
    // its employee: "3" gives 8433333333. Use one-digit numbers, or two employees may share one.
    // Returns the key that the membership and tax rows need.
    std::string member(const std::string& n, const std::string& dnev, const std::string& dnev1,
                       const Fields& pay, const std::string& month = "201703") {
        const std::string k =
            add_employee(n, dnev, dnev1,
                         {{"adosz", "84" + std::string(8, n[0])}, {"taj", std::string(9, n[0])}});
        Fields f = {{"azon", k + month}};
        f.insert(f.end(), pay.begin(), pay.end());
        add("ber", f);
        return k;
    }
    template <class Form> std::unique_ptr<Form> open_form() {
        auto f = std::make_unique<Form>(app_);
        auto host = std::make_unique<forms::ScriptedLstHost>();
        // Taken before the move, which empties host. The form owns the object, so host_ refers to
        // the form opened last and is valid only while that form lives.
        host_ = host.get();
        host_->press("preview");
        f->set_report_host(std::move(host));
        f->set_reports_dir(std::string(DAX_SOURCE_DIR) + "/reports");
        EXPECT_TRUE(f->open(ui_));
        return f;
    }
    std::unique_ptr<VoluntaryFundExportForm> opex() {
        auto f = open_form<VoluntaryFundExportForm>();
        f->set_drive_a(a_.path());
        return f;
    }

    dax::testing::TempDir a_{"drive_a"};
    forms::ScriptedLstHost* host_ = nullptr;
};

TEST_F(FundsData, Tjut10TellsTheBenefitOfAPayItem) {
    EXPECT_TRUE(tjut10(*db_, 7, 1, 3));
    EXPECT_FALSE(tjut10(*db_, 8, 1, 3));
    EXPECT_TRUE(tjut10(*db_, 8, 1, 9));
    // The case of an unknown code: the answer is false, not an error.
    EXPECT_FALSE(tjut10(*db_, 9, 1, 3)); // no berkod row
}

// A membership counts if it touches March 2017: Hosszúnevű joins on its last day and Cirkó leaves
// on its first, and both are in. Dávid's first row ended on 28 February, and his later row in the
// same fund does not bring him into the expected file. Egri belongs to a fund that is not ticked.
TEST_F(FundsData, TheFundFileHoldsTheMembersOfTheTickedFunds) {
    const std::string a = member("1", "Kovács", "Őrs",
                                 {{"bkod0", Decimal(5)},
                                  {"berft0", Decimal(3000)},
                                  {"bkod1", Decimal(7)},
                                  {"berft1", Decimal(5000)},
                                  {"bkod2", Decimal(9)},
                                  {"berft2", Decimal(100)}});
    const std::string b = member("2", "Hosszúnevű-Kisasszonyfalvi", "Bernadett Zsuzsanna", {});
    const std::string c = member("3", "Cirkó", "Cecil", {});
    const std::string d = member("4", "Dávid", "Dénes", {});
    const std::string e = member("5", "Egri", "Éva", {});
    add("opd", {{"azon", a}, {"mpaz", std::string("0101")}, {"tol", Date(2010, 1, 1)}});
    add("opd", {{"azon", b}, {"mpaz", std::string("0101")}, {"tol", Date(2017, 3, 31)}});
    add("opd", {{"azon", c},
                {"mpaz", std::string("0101")},
                {"tol", Date(2010, 1, 1)},
                {"ig", Date(2017, 3, 1)}});
    add("opd", {{"azon", d},
                {"mpaz", std::string("0101")},
                {"tol", Date(2010, 1, 1)},
                {"ig", Date(2017, 2, 28)}});
    add("opd", {{"azon", d}, {"mpaz", std::string("0101")}, {"tol", Date(2017, 3, 1)}});
    add("opd", {{"azon", e}, {"mpaz", std::string("0102")}, {"tol", Date(2010, 1, 1)}});
    auto f = opex();
    // The list can be printed only after a build has filled it; the same state is checked again at
    // the end.
    EXPECT_FALSE(f->state("c_info").enabled);
    f->tick("0101", true);
    // Queued beforehand, because build() asks its question before it writes. The question is found
    // in log(), while messages() holds just the final notice.
    ui_.answer(true);
    f->build(ui_);
    // The extension 703 matches the end of the month 201703.
    const std::string name = "12345678.703";
    EXPECT_EQ(ui_.log()[0].title, "KÖZLEMÉNY");
    EXPECT_EQ(ui_.log()[0].text, name + " fájl rekordszáma:    3\nHelyezze a cég floppyját az A "
                                        "meghajtóba!\nRendben van?");
    EXPECT_EQ(ui_.messages(), std::vector<std::string>{"KÖZLEMÉNY: A felirás sikeres volt"});
    const std::string bytes = read(a_.path() / name);
    // A record is 131 bytes of data and CR LF, three of them 399 bytes. Counted from 0, the tax
    // number starts at 1, the two amounts take 8 bytes each from 22 and 30, and the name takes 30
    // from 101.
    ASSERT_EQ(bytes.size(), 3u * 133u);
    auto rec = [&](int i) { return bytes.substr(static_cast<std::size_t>(i) * 133, 133); };
    // Item 5, marked in matrix, gives the 3000 and item 7, marked in berkod, the 5000. Item 9 has
    // neither mark, so its 100 appears in no column.
    EXPECT_EQ(rec(0).substr(0, 38), " 8411111111  1703         3000    5000");
    EXPECT_EQ(rec(0).substr(38, 63), std::string(63, ' '));
    // The accented letters are single bytes of the DOS code page 852. The literal is split after
    // \xA0 because the c that follows is a hexadecimal digit and would be read as part of the
    // escape.
    EXPECT_EQ(rec(0).substr(101, 10), std::string("Kov\xA0"
                                                  "cs \x8Ars",
                                                  10));
    EXPECT_EQ(rec(0).substr(131), "\r\n");
    EXPECT_EQ(rec(1).substr(22, 16), "       0       0");
    // The file cuts the name after 30 characters, at "Ber", while the list below keeps 32, up to
    // "Berna".
    EXPECT_EQ(rec(1).substr(101, 30), "Hossz\xA3nev\xFB-Kisasszonyfalvi Ber");
    EXPECT_EQ(rec(2).substr(1, 10), "8433333333");
    // Read in the order of the tag mpaz, which gives names in alphabetical order; in the file
    // Kovács comes first and Cirkó last.
    EXPECT_EQ(column("WGEP1OL", "dnev", "mpaz"),
              (std::vector<std::string>{"Cirkó Cecil", "Hosszúnevű-Kisasszonyfalvi Berna",
                                        "Kovács Őrs"}));
    EXPECT_TRUE(f->state("c_info").enabled);
    f->inform(ui_);
    EXPECT_EQ(host_->outputs().size(), 1u) << ui_.last_text();
}

TEST_F(FundsData, NoMemberNoAnswerAndABadReadBackLeaveNoFile) {
    const std::string a = member("1", "Kovács", "Őrs", {});
    add("opd", {{"azon", a}, {"mpaz", std::string("0101")}, {"tol", Date(2010, 1, 1)}});
    auto f = opex();
    f->build(ui_);
    EXPECT_EQ(ui_.messages(), std::vector<std::string>{"KÖZLEMÉNY: EXPORT adat nem volt"});
    f->tick("0101", true);
    // Drops the notice of the first build, so that the refusal can be shown to add no message.
    ui_.clear();
    ui_.answer(false);
    f->build(ui_);
    EXPECT_TRUE(ui_.messages().empty());
    EXPECT_TRUE(std::filesystem::is_empty(a_.path()));
    EXPECT_EQ(column("WGEP1OL", "azon").size(), 1u); // the list stays ready
    // Replaces the check that reads the written file back. A result of 0 cannot match one member,
    // so the build reports failure and removes the file it has just written.
    f->set_read_back([](const std::filesystem::path&) { return 0L; });
    ui_.answer(true);
    f->build(ui_);
    EXPECT_EQ(ui_.messages(), std::vector<std::string>{"HIBA: A felirás sikertelen volt."});
    EXPECT_TRUE(std::filesystem::is_empty(a_.path()));
}

TEST_F(FundsData, TheMonthChooserSpansTheMonthsWithPayRecords) {
    member("1", "Kovács", "Őrs", {}, "201702");
    add("ber", {{"azon", key("1") + "201706"}});
    // Belongs to another firm, so it must not stretch the range 2 to 6 up to 11.
    add("ber", {{"azon", key("1", "XYZ") + "201711"}});
    auto f = open_form<PensionFundListForm>();
    EXPECT_EQ(f->month_low(), 2);
    EXPECT_EQ(f->month_high(), 6);
    EXPECT_EQ(f->month(), 3); // the working date's month lies between
    // The one message expected below comes from this refused 7; the accepted 6 adds none.
    EXPECT_FALSE(f->edit("honap", Decimal(7), ui_));
    EXPECT_TRUE(f->edit("honap", Decimal(6), ui_));
    EXPECT_EQ(ui_.messages(), std::vector<std::string>{"HIBA: Hibás választás."});
    ui_.clear();
    store::Cursor h = db_->cursor("hvez");
    // A form opened from here on works for the other firm. Its range is 11 to 11, the working
    // month 3 lies outside it, and so the form starts at 11.
    h.replace("cazon", std::string("XYZ"));
    auto g = open_form<PensionFundListForm>();
    EXPECT_EQ(g->month(), 11);
    h.replace("cazon", std::string("QQQ"));
    auto none = open_form<PensionFundListForm>();
    EXPECT_EQ(none->month(), 0);
    none->inform(ui_);
    EXPECT_EQ(ui_.messages(), std::vector<std::string>{"HIBA: Nincs kiválasztott hónap."});
}

// The tax item decides who is listed, not the membership. Bartos's membership ended in February
// and Orbán has none, but both are listed because their tax items name the fund, with costs of 0.
// Nincs has a valid membership and an empty fund in the tax item, and is left out.
TEST_F(FundsData, TheListTakesTheFundOfTheTaxItems) {
    auto pay = [](long tbalap, long ny6ft) {
        return Fields{{"tbalap", Decimal(tbalap)},
                      {"ny6ft", Decimal(ny6ft)},
                      {"kidft", Decimal(100)},
                      {"kimft", Decimal(200)}};
    };
    const std::string z = member("1", "Zsák", "Zoltán", pay(200000, 20000));
    const std::string a = member("2", "Bartos", "Anna", pay(150000, 15000));
    const std::string n = member("3", "Nincs", "Pénztár", pay(100000, 10000));
    const std::string o = member("4", "Orbán", "Olga", pay(180000, 0));
    const std::string m = member("5", "Másik", "Máté", pay(90000, 9000));
    auto tax = [&](const std::string& k, const std::string& mpaz) {
        // The blank torthavi and the month in the key are part of what the list looks for; only
        // mpaz differs between the employees.
        add("havi", {{"azon", k + "201703"}, {"torthavi", std::string(" ")}, {"mpaz", mpaz}});
    };
    tax(z, "0011");
    tax(a, "0011");
    tax(n, "");
    tax(o, "0011");
    tax(m, "0012");
    add("mpd", {{"azon", z},
                {"mpaz", std::string("0011")},
                {"tol", Date(2010, 1, 1)},
                {"dktg", Decimal(2)},
                {"mktg", Decimal(1)}});
    add("mpd", {{"azon", a},
                {"mpaz", std::string("0011")},
                {"tol", Date(2010, 1, 1)},
                {"ig", Date(2017, 2, 28)},
                {"dktg", Decimal(3)}});
    add("mpd", {{"azon", n}, {"mpaz", std::string("0011")}, {"tol", Date(2010, 1, 1)}});
    auto f = open_form<PensionFundListForm>();
    f->tick("0011", true);
    f->set_month(3);
    f->inform(ui_);
    EXPECT_EQ(column("WGEP1ML", "dnev", "mpaz"),
              (std::vector<std::string>{"Bartos Anna", "Orbán Olga", "Zsák Zoltán"}));
    EXPECT_EQ(column("WGEP1ML", "dktg", "mpaz"), (std::vector<std::string>{"0", "0", "2"}));
    EXPECT_EQ(column("WGEP1ML", "mktg", "mpaz"), (std::vector<std::string>{"0", "0", "1"}));
    // Orbán's base is 180000, but with ny6ft 0 the list shows 0.
    EXPECT_EQ(column("WGEP1ML", "tbalap", "mpaz"),
              (std::vector<std::string>{"150000", "0", "200000"}));
    EXPECT_EQ(host_->opened(), std::vector<std::string>{"mpls"});
    EXPECT_EQ(host_->outputs().size(), 1u) << ui_.last_text();

    // A second form brings a new host, so opened() and outputs() below hold this run alone. With a
    // page per fund the form picks the layout mpls1, and two ticked funds give two pages.
    auto g = open_form<PensionFundListForm>();
    g->tick("0011", true);
    g->tick("0012", true);
    g->set_month(3);
    g->set_new_page_per_fund(true);
    g->inform(ui_);
    EXPECT_EQ(host_->opened(), std::vector<std::string>{"mpls1"});
    ASSERT_EQ(host_->outputs().size(), 1u) << ui_.last_text();
    EXPECT_EQ(host_->outputs()[0].pages, 2);
}

} // namespace
} // namespace dax::accounting
