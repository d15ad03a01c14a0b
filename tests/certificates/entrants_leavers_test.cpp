// The entrants and leavers list: who falls into the months chosen, with both bounds included, the
// occupation of the latest history row and the first pension fund membership of the period.
#include "certificates/entrants_leavers_form.h"

#include <gtest/gtest.h>

#include "certificates_fixture.h"

namespace dax::certificates {
namespace {

namespace store = platform::store;

// Each test stores employees, sets the two months on the form and presses c_info. The form fills
// the work table WGEP1THK and opens its report on the scripted host, and the tests check both.
class EntrantsLeaversTest : public testing::CertificateData {
public:
    // The raw pointer is taken before the move, since the form then owns the host. It may be used
    // only while the form keeps that host.
    EntrantsLeaversTest() {
        auto host = std::make_unique<forms::ScriptedLstHost>();
        host_ = host.get();
        form_.set_report_host(std::move(host));
    }
    // A failed ASSERT leaves only this function, not the calling test. The months are edited after
    // opening because open() presets them.
    void run(int from, int to) {
        ASSERT_TRUE(form_.open(ui_));
        form_.edit("ho1", Decimal(from), ui_);
        form_.edit("ho2", Decimal(to), ui_);
        form_.press("c_info", ui_);
    }
    // The listed rows' family names, in the table's order.
    std::vector<std::string> listed() {
        // Reading in dnev order makes the result independent of the order of insertion.
        std::vector<std::string> out;
        store::Cursor c = db_->cursor("WGEP1THK");
        c.set_order("dnev");
        for (c.go_top(); !c.eof(); c.skip())
            out.push_back(text::trim(c.str("nevind")));
        return out;
    }
    // The table keeps the last 12 characters of the employee key, hence text::right. If nothing
    // matches, the failure is recorded without stopping the test and the cursor comes back at the
    // end of the table.
    store::Cursor row_of(const std::string& azon) {
        store::Cursor c = db_->cursor("WGEP1THK");
        for (c.go_top(); !c.eof(); c.skip())
            if (c.str("azon") == text::right(azon, 12)) return c;
        ADD_FAILURE() << azon << " not listed";
        return c;
    }

    EntrantsLeaversForm form_{app_};
    forms::ScriptedLstHost* host_ = nullptr;
};

TEST_F(EntrantsLeaversTest, PresetsBothMonthsToTheWorkingMonth) {
    ASSERT_TRUE(form_.open(ui_));
    EXPECT_EQ(form_.value("ho1"), store::Value(Decimal(5)));
    EXPECT_EQ(form_.value("ho2"), store::Value(Decimal(5)));
}

TEST_F(EntrantsLeaversTest, BothBoundsOfThePeriodCount) {
    // Entry on the first day of the period counts, and so does leaving on its last day in the next
    // row. Entry on 1 June is one day too late.
    employee("Aelso", "Nap", {{"belep", Date(2017, 3, 1)}});
    employee("Butolso", "Nap", {{"belep", Date(2016, 1, 4)}, {"kilepdat", Date(2017, 5, 31)}});
    employee("Ckesei", "Nap", {{"belep", Date(2017, 6, 1)}});
    // Both entry and leaving fall inside the period, yet the employee must be listed once.
    employee("Dbentvolt", "Ki", {{"belep", Date(2017, 4, 3)}, {"kilepdat", Date(2017, 4, 30)}});
    employee("Ekorai", "Ki", {{"belep", Date(2016, 1, 4)}, {"kilepdat", Date(2017, 2, 28)}});
    employee("Fmarad", "Bent", {{"belep", Date(2015, 2, 1)}});
    add("ceg", {{"cazon", std::string("002")}, {"nev", std::string("Másik Kft.")}});
    // This entry date lies within the period, so only the firm keeps the row off the list.
    dax::testing::add_numbered_employee(*db_, "002",
                                        {{"dnev", std::string("Gmasik")},
                                         {"nevind", std::string("GMASIK")},
                                         {"belep", Date(2017, 4, 1)}});
    run(3, 5);
    EXPECT_EQ(listed(), (std::vector<std::string>{"AELSONAP", "BUTOLSONAP", "DBENTVOLTKI"}));
    store::Cursor c = db_->cursor("WGEP1THK");
    c.go_top();
    // The period runs from the first day of the first month to the last day of the last, not
    // between the dates found.
    EXPECT_EQ(c.str("tolig"), "2017.03.01-2017.05.31");
    EXPECT_EQ(host_->opened(), std::vector<std::string>{"thki"});
}

TEST_F(EntrantsLeaversTest, FirmDataNameOccupationAndHours) {
    store::Cursor ceg = db_->cursor("ceg");
    // seek_exact looks the firm up by the order in force, so cazon must be set first.
    ceg.set_order("cazon");
    ASSERT_TRUE(ceg.seek_exact(testing::k_firm));
    // The name is 45 characters long; the list holds the first 40.
    ceg.replace("nev", std::string(45, 'N'));
    const std::string a =
        employee("Kiss", "Anna", {{"titul", std::string("dr.")}, {"belep", Date(2017, 2, 1)}});
    add("tfeor", {{"azon", a}, {"datum", Date(2017, 2, 1)}, {"feorsz", std::string("4111")}});
    // A second history row in the same month: the later date, 15 February, gives the occupation
    // 4112.
    add("tfeor", {{"azon", a}, {"datum", Date(2017, 2, 15)}, {"feorsz", std::string("4112")}});
    const std::string b = employee("Nagy", "Béla", {{"belep", Date(2017, 2, 28)}});
    run(2, 2);
    store::Cursor ra = row_of(a);
    // The title is put before the name with no blank between.
    EXPECT_EQ(text::trim(ra.str("dnev")), "dr.Kiss Anna");
    EXPECT_EQ(ra.str("feor"), "4112");
    EXPECT_EQ(ra.str("cegnev"), std::string(40, 'N'));
    EXPECT_EQ(ra.str("tolig"), "2017.02.01-2017.02.28");
    EXPECT_EQ(text::trim(ra.str("utca")), "Fő utca 1.");
    EXPECT_TRUE(ra.num("hetiido").is_zero());
    // An employee without history rows is still listed, with the occupation blank.
    EXPECT_EQ(text::trim(row_of(b).str("feor")), "");
}

TEST_F(EntrantsLeaversTest, TheFirstMembershipOverlappingThePeriodGivesTheFund) {
    add("mp", {{"mpaz", std::string("0011")}, {"nev", std::string("Első Pénztár")}});
    add("mp", {{"mpaz", std::string("0022")}, {"nev", std::string("Második Pénztár")}});
    // A membership is a pair of first and last day, and an empty last day means it is open. An
    // empty mpaz expects no fund.
    struct Case {
        std::vector<std::pair<Date, Date>> memberships; // each with its own fund, in order
        const char* mpaz;
    } cases[] = {
        {{{Date(2016, 1, 1), Date()}}, "0011"},           // open membership
        {{{Date(2016, 1, 1), Date(2017, 3, 1)}}, "0011"}, // ends on the first day
        {{{Date(2016, 1, 1), Date(2017, 2, 28)}}, ""},    // ended the day before
        {{{Date(2017, 4, 1), Date()}}, ""},               // begins after the period
        {{{Date(2016, 1, 1), Date()}, {Date(2017, 3, 5), Date()}}, "0011"}, // stored first wins
        {{{Date(2016, 1, 1), Date(2016, 12, 31)}, {Date(2017, 3, 5), Date()}}, "0022"},
    };
    std::vector<std::string> keys;
    for (const Case& c : cases) {
        const std::string azon =
            employee("Tag" + std::to_string(keys.size()), "X", {{"belep", Date(2017, 3, 10)}});
        // The fund follows the membership's place in the case, so a case may hold at most two
        // memberships.
        const char* funds[] = {"0011", "0022"};
        for (std::size_t i = 0; i < c.memberships.size(); ++i)
            add("mpd", {{"azon", azon},
                        {"mpaz", std::string(funds[i])},
                        {"tol", c.memberships[i].first},
                        {"ig", c.memberships[i].second}});
        keys.push_back(azon);
    }
    // One run serves all the cases, as every employee enters on 10 March and is therefore listed.
    run(3, 3);
    for (std::size_t i = 0; i < keys.size(); ++i) {
        store::Cursor r = row_of(keys[i]);
        EXPECT_EQ(text::trim(r.str("mpaz")), cases[i].mpaz) << "case " << i;
        // The fund's name must be filled exactly when its code is.
        EXPECT_EQ(text::trim(r.str("mpnev")).empty(), std::string(cases[i].mpaz).empty());
    }
}

TEST_F(EntrantsLeaversTest, WrongMonthsAndAnEmptyPeriodAreTold) {
    employee("Régi", "Dolgozó", {{"belep", Date(2015, 2, 1)}});
    run(4, 3);
    EXPECT_EQ(ui_.messages(), std::vector<std::string>{"HIBA: Hibás választás."});
    // The refusal comes before the work table is made.
    EXPECT_FALSE(db_->has_work_table("WGEP1THK"));
    ui_.clear();
    // The second month is still 3, so only the 0 makes this choice wrong.
    form_.edit("ho1", Decimal(0), ui_);
    form_.press("c_info", ui_);
    EXPECT_EQ(ui_.messages(), std::vector<std::string>{"HIBA: Hibás választás."});
    ui_.clear();
    // March to March is a valid choice, but the only employee entered in 2015 and has not left, so
    // a note appears and no report opens.
    form_.edit("ho1", Decimal(3), ui_);
    form_.press("c_info", ui_);
    EXPECT_EQ(ui_.messages(), std::vector<std::string>{"MEGJEGYZÉS: Nincs értékelhető adat"});
    EXPECT_TRUE(host_->opened().empty());
}

} // namespace
} // namespace dax::certificates
