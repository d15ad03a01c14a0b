// The pay-rise notice: who in the range gets one (relation "20", the wage-change date when given),
// the unit and the amount in words, and the order the notices print in.
#include "certificates/pay_rise_notice_form.h"

#include <gtest/gtest.h>

#include "certificates_fixture.h"

namespace dax::certificates {
namespace {

namespace store = platform::store;

// Drives the form as a user would: it sets the order and the date, picks the first and the last
// row of the list and presses `c_info`. The results are then read from two places, the rows left
// in `WGEP1ERT` and the reports the scripted host was asked to open.
class PayRiseNoticeTest : public testing::CertificateData {
public:
    PayRiseNoticeTest() {
        auto host = std::make_unique<forms::ScriptedLstHost>();
        // The raw pointer is taken before the move, as `form_` owns the host afterwards.
        host_ = host.get();
        form_.set_report_host(std::move(host));
    }
    // Runs over the whole list in the order `rend`.
    void run(const char* rend = "ABC", Date change = {}) {
        ASSERT_TRUE(form_.open(ui_));
        run_again(rend, change);
    }
    // For a form that is already open. The order is edited before the picks, because a change of
    // order clears a range's start and end.
    void run_again(const char* rend = "ABC", Date change = {}) {
        form_.edit("rend", std::string(rend), ui_);
        form_.edit("bmdat", change, ui_);
        form_.grid_select("dolgozok", 0, ui_);
        form_.grid_select("dolgozok", form_.grid_rows("dolgozok") - 1, ui_);
        form_.press("c_info", ui_);
    }
    // One cursor per notice, each placed by record number, so a test can compare several rows at
    // once while `c` moves on.
    std::vector<store::Cursor> notices() {
        std::vector<store::Cursor> out;
        store::Cursor c = db_->cursor("WGEP1ERT");
        c.set_order("rmez");
        for (c.go_top(); !c.eof(); c.skip()) {
            out.push_back(db_->cursor("WGEP1ERT"));
            out.back().go(c.recno());
        }
        return out;
    }

    PayRiseNoticeForm form_{app_};
    forms::ScriptedLstHost* host_ = nullptr;
};

// Three employees give two notices: Márk has relation "15", while Kata gets hers although she left
// on 30 April. The list runs by key, with Zöld first, yet the notices come by name. `rmez` shows
// why: it starts with five letters of the name, then the key. Of Zoltán's two posts the later one
// is printed.
TEST_F(PayRiseNoticeTest, OnlyRelationTwentyGetsANoticeInNameKeyOrder) {
    // Keys are given in this order, so the key order differs from the name order.
    const std::string z = employee("Zöld", "Zoltán", {{"besber1", Decimal(125000)}});
    employee("Megbízott", "Márk", {{"alkmin", std::string("15")}});
    const std::string k = employee("Kovács", "Kata",
                                   {{"titul", std::string("dr.")},
                                    {"kilepdat", Date(2017, 4, 30)},
                                    {"berkod1", std::string("21")},
                                    {"besber1", Decimal(1500)}});
    add("tfeor", {{"azon", z}, {"datum", Date(2016, 1, 1)}, {"beoszt", std::string("raktáros")}});
    add("tfeor", {{"azon", z}, {"datum", Date(2017, 2, 1)}, {"beoszt", std::string("vezető")}});
    run("AZON");
    auto rows = notices();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(text::trim(rows[0].str("dnev")), "dr.Kovács Kata");
    EXPECT_EQ(text::trim(rows[0].str("miben")), "Ft/óra");
    EXPECT_EQ(text::trim(rows[0].str("betuvel")), "Egyezerötszáz");
    EXPECT_EQ(text::trim(rows[0].str("beoszt")), "");
    EXPECT_EQ(rows[0].str("rmez"), text::pad_right("KOVAC" + k, 20));
    EXPECT_EQ(text::trim(rows[1].str("dnev")), "Zöld Zoltán");
    EXPECT_EQ(text::trim(rows[1].str("miben")), "Ft/hó");
    EXPECT_EQ(text::trim(rows[1].str("betuvel")), "Egyszázhuszonötezer");
    EXPECT_EQ(text::trim(rows[1].str("beoszt")), "vezető");
    EXPECT_EQ(rows[1].date("datum"), Date(2017, 5, 10));
    EXPECT_EQ(text::trim(rows[1].str("cegcim")), "1111 Budapest Fő 1.");
    EXPECT_EQ(host_->opened(), std::vector<std::string>{"ertesit1"});
}

// Béla's date is one day late, so he is out. Cecil qualifies with a wage of 0, and his amount in
// words stays empty.
TEST_F(PayRiseNoticeTest, TheWageChangeDateMustMatchToTheDay) {
    employee("Aladár", "Egy", {{"besdat1", Date(2017, 3, 1)}});
    employee("Béla", "Kettő", {{"besdat1", Date(2017, 3, 2)}});
    employee("Cecil", "Nulla", {{"besdat1", Date(2017, 3, 1)}, {"besber1", Decimal(0)}});
    run("ABC", Date(2017, 3, 1));
    auto rows = notices();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(text::trim(rows[0].str("dnev")), "Aladár Egy");
    EXPECT_EQ(text::trim(rows[1].str("betuvel")), "");
}

// Two different refusals: with no picks the range itself is bad, and with Márk picked the range is
// good but yields nobody.
TEST_F(PayRiseNoticeTest, ABadRangeOrNobodyQualifyingIsTold) {
    employee("Megbízott", "Márk", {{"alkmin", std::string("15")}});
    ASSERT_TRUE(form_.open(ui_));
    EXPECT_TRUE(form_.value("bmdat") == store::Value(Date()));
    form_.press("c_info", ui_);
    EXPECT_EQ(ui_.messages(), std::vector<std::string>{"HIBA: Hibás választás(dolgozó)."});
    // Without this the second check would find both messages.
    ui_.clear();
    run_again();
    EXPECT_EQ(ui_.messages(), std::vector<std::string>{"MEGJEGYZÉS: Nincs értékelhető adat"});
    EXPECT_TRUE(host_->opened().empty());
    EXPECT_FALSE(form_.layout().frame_buttons);
}

} // namespace
} // namespace dax::certificates
