// The church persons' contribution certificate: the contributions on the supplementary bases,
// every employee of the firm with a tax number of the range merged into its row.
#include "certificates/church_certificate.h"

#include <gtest/gtest.h>

#include "certificates_fixture.h"

namespace dax::certificates {
namespace {

namespace store = platform::store;

TEST(Jargyf1, KindsAndConditions) {
    dax::testing::TempDir data{"dax17w"}, work{"work"};
    forms::AppContext app;
    auto db = dax::testing::open_new_data_dir(app, data.path(), work.path());
    store::Cursor ber = db->cursor("ber");
    ber.append({{"azon", std::string("001")},
                {"t_tbal", Decimal(100001)},
                {"t_tb3al", Decimal(100001)},
                {"ny8ft", Decimal(1)},
                {"munjar", Decimal(1)}});
    store::Cursor tkieg = db->cursor("tkieg");
    tkieg.append({{"azon", std::string("001")}, {"kell4", false}});
    struct Case {
        const char* kind;
        long want;
    } cases[] = {{"TB2FT", 0}, {"TB3FT", 4000}, {"NY8FT", 10000}, {"ny8ft", 10000},
                 {"NY2FT", 0}, {"NY6FT", 0},    {"VALLJ", 1500},  {"XYZ", 0}};
    for (const Case& c : cases)
        EXPECT_EQ(jargyf1(c.kind, ber, &tkieg), Decimal(c.want)) << c.kind;
    tkieg.replace("kell4", true);
    EXPECT_EQ(jargyf1("tb2ft", ber, &tkieg), Decimal(2000));
    EXPECT_EQ(jargyf1("TB2FT", ber, nullptr), Decimal(0));
}

class ChurchTest : public testing::CertificateData {
public:
    ChurchTest() {
        auto host = std::make_unique<forms::ScriptedLstHost>();
        host_ = host.get();
        form_.set_report_host(std::move(host));
    }
    void run(int from, int to) {
        form_.press("c_megs", ui_);
        form_.grid_select("dolgozok", from, ui_);
        form_.grid_select("dolgozok", to, ui_);
        form_.press("c_ok", ui_);
    }
    std::vector<store::Cursor> rows() {
        std::vector<store::Cursor> out;
        store::Cursor c = db_->cursor("WGEP1M3I");
        c.set_order("rmez");
        for (c.go_top(); !c.eof(); c.skip()) {
            out.push_back(db_->cursor("WGEP1M3I"));
            out.back().go(c.recno());
        }
        return out;
    }

    ChurchCertificateForm form_{app_};
    forms::ScriptedLstHost* host_ = nullptr;
};

TEST_F(ChurchTest, OneRowPerTaxNumberWithEveryRecordOfTheFirm) {
    // Zold, outside the range, shares Biro's tax number and comes first in tax-number order.
    const std::string z = employee("Zold", "Zoe", {{"adosz", std::string("8111111111")}});
    const std::string b = employee("Biro", "Bela", {{"adosz", std::string("8111111111")}});
    const std::string a = employee("Adam", "Anna", {{"adosz", std::string("8222222222")}});
    const std::string c = employee("Cser", "Csaba", {{"adosz", std::string("8333333333")}});
    const std::string n = employee("Deak", "Dora", {{"adosz", std::string()}});
    // Zold's months: no 3 % at first, then one; a supplementary base.
    pay(z, 1, {{"tb3alap", Decimal(1000)}, {"tbalap", Decimal(1000)}, {"ny8ft", Decimal(100)}});
    pay(z, 2, {{"tb3alap", Decimal(2000)}, {"t_tb3al", Decimal(1000)}});
    tax(z, 2, {{"nemfiz3", Decimal(5)}, {"nemfiz4", Decimal(7)}});
    add("tkieg", {{"azon", month(z, 2)}, {"kell4", false}});
    pay(b, 3,
        {{"tb3alap", Decimal(4000)},
         {"tb2ft", Decimal(120)},
         {"ny2ft", Decimal(10)},
         {"tbalap", Decimal(4000)}});
    pay(a, 1, {{"tb3alap", Decimal(500)}});
    pay(n, 1, {{"tb3alap", Decimal(700)}});
    // Cser has no pay records: passed over.
    ASSERT_TRUE(form_.open(ui_));
    EXPECT_FALSE(form_.state("c_info").enabled);
    run(0, 3); // Adam to Deak
    const auto r = rows();
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[0].str("adosz"), "8222222222 ");
    EXPECT_EQ(r[1].str("adosz"), text::pad_right("", 11)); // Deak, alone
    EXPECT_EQ(r[1].num("tb3alap"), Decimal(700));
    const store::Cursor& m = r[2];
    // The header from the first of the tax number in tax-number order: Zold.
    EXPECT_EQ(text::trim(m.str("dnev")), "Zold Zoe");
    EXPECT_EQ(m.str("aktev"), "2017"); // Biro's first pay record
    EXPECT_EQ(m.num("tb3alap"), Decimal(7000));
    EXPECT_EQ(m.num("tb2alap"), Decimal(7000)); // set at February, then at March
    EXPECT_EQ(m.num("tb8alap"), Decimal(1000));
    EXPECT_EQ(m.num("tbalap10"), Decimal(4000));
    EXPECT_EQ(m.num("ny10ft"), Decimal(10));
    EXPECT_EQ(m.num("nemfiz4"), Decimal(7));
    EXPECT_EQ(m.num("vt40"), Decimal(40));
    EXPECT_EQ(m.num("vt20"), Decimal(0)); // kell4 false
    EXPECT_EQ(m.num("vt85") + m.num("vt10") + m.num("vtmp"), Decimal(0));
    EXPECT_TRUE(form_.state("c_info").enabled);
    host_->press("preview");
    form_.press("c_info", ui_);
    EXPECT_EQ(host_->opened(), std::vector<std::string>{"m3ige"});
    ASSERT_EQ(host_->outputs().size(), 1u);
    EXPECT_EQ(host_->outputs()[0].pages, 3);
}

TEST_F(ChurchTest, TheBaseOfTheThreePerCentWaitsForTheFirstMonthWithOne) {
    const std::string a = employee("Adam", "Anna");
    pay(a, 1, {{"tb3alap", Decimal(1000)}});
    ASSERT_TRUE(form_.open(ui_));
    run(0, 0);
    EXPECT_EQ(rows().at(0).num("tb2alap"), Decimal(0)); // a row kept with nothing deducted
    pay(a, 2, {{"tb3alap", Decimal(1000)}, {"tb2ft", Decimal(30)}});
    pay(a, 3, {{"tb3alap", Decimal(1000)}});
    run(0, 0);
    EXPECT_EQ(rows().at(0).num("tb2alap"), Decimal(3000));
}

} // namespace
} // namespace dax::certificates
