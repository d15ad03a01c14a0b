// "Számfejtetlen cégek": the months of a range without pay records, by firm or by month, over
// the firms the user may choose; and the number of pay records per firm and month.
#include <gtest/gtest.h>

#include "cards/unpaid_firms.h"
#include "list_fixture.h"

namespace dax::cards::testing {
namespace {

class UnpaidFirmsTest : public ListData {
public:
    UnpaidFirmsTest() {
        // A second firm paid in every month.
        add("ceg", {{"cazon", std::string("002")}, {"nev", std::string("Második Bt.")}});
        for (int m = 1; m <= 12; ++m)
            add("ber", {{"azon", text::pad_right("002000001", 15) + "2017" + text::two_digits(m)}});
    }
    std::unique_ptr<UnpaidFirmsForm> open_range(int from, int to) {
        auto f = open_list<UnpaidFirmsForm>();
        f->edit("tolho", Decimal(from), ui_);
        f->edit("igho", Decimal(to), ui_);
        return f;
    }
};

TEST_F(UnpaidFirmsTest, ByFirmAndByMonth) {
    auto f = open_range(1, 12);
    EXPECT_EQ(f->value("evho"), forms::Value(std::string("201705")));
    EXPECT_FALSE(f->layout().context_strip);
    EXPECT_TRUE(run_previewed(*f).empty());
    const auto rows = work_rows("SZE", {"tolig", "mez1", "mez2"}, "mez1");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][0], "2017.01-2017.12");
    EXPECT_EQ(rows[0][1], "001     Próba Kft.");
    EXPECT_EQ(rows[0][2], " 01 02 03 04 05 06 07 08 09 10 11 12");
    EXPECT_EQ(rows[0][2].size(), 36u);

    f->edit("sorrend", std::string("2"), ui_);
    f->press("c_info", ui_);
    const auto by_month = work_rows("SZE", {"mez1"}, "mez1");
    ASSERT_EQ(by_month.size(), 12u);
    EXPECT_EQ(by_month[0][0], "2017.01 001 Próba Kft.");
    EXPECT_EQ(by_month[11][0], "2017.12 001 Próba Kft.");
}

TEST_F(UnpaidFirmsTest, AReversedRangeBuildsNothing) {
    auto f = open_range(5, 3);
    f->press("c_info", ui_);
    EXPECT_EQ(ui_.messages(), std::vector<std::string>{"HIBA: Hibás választás(tól,ig)."});
    EXPECT_TRUE(work_rows("SZE", {"mez1"}).empty());
}

TEST_F(UnpaidFirmsTest, HeadcountPerFirmAndMonth) {
    for (int i = 0; i < 12; ++i) {
        const std::string azon = employee("Dolgozó", std::to_string(i));
        pay(azon, 1);
        if (i < 10) pay(azon, 2);
    }
    auto f = open_list<UnpaidFirmsForm>();
    f->press("letszam", ui_);
    EXPECT_EQ(copied_, std::vector<std::string>{"WGEP1BK XLS"});
    const auto rows = work_rows("BK", {"cazon", "fo_01", "fo_02", "fo_03", "ossz"}, "cazon");
    EXPECT_EQ(rows, (std::vector<std::vector<std::string>>{{"001", "12", "10", "0", "22"},
                                                           {"002", "1", "1", "1", "12"}}));
}

TEST_F(UnpaidFirmsTest, ARestrictedUserSeesOnlyHisFirms) {
    app_.session_user = "PISTA";
    add("jog",
        {{"usern", std::string("PISTA")}, {"ablak", std::string("SZAMFELL")}, {"jog", true}});
    add("jogc", {{"usern", std::string("PISTA")}, {"cazon", std::string("002")}, {"jog", true}});
    // Firm 002 is unpaid in the range too.
    db_->exec("DELETE FROM ber WHERE azon LIKE '002%201703'");
    auto f = open_range(3, 3);
    EXPECT_TRUE(run_previewed(*f).empty());
    EXPECT_EQ(work_rows("SZE", {"mez1"}),
              (std::vector<std::vector<std::string>>{{"002     Második Bt."}}));
    // The firm left out is named in the run's messages.
    EXPECT_EQ(work_rows("MGJ", {"ww"}).back(), std::vector<std::string>{"001 Próba Kft."});
    f->press("letszam", ui_);
    EXPECT_EQ(work_rows("BK", {"cazon"}), (std::vector<std::vector<std::string>>{{"002"}}));
}

} // namespace
} // namespace dax::cards::testing
