#include "employees/group_wage_change_form.h"

#include <gtest/gtest.h>

#include "employees/dependants_fixture.h"

namespace dax::employees {
namespace {

using testing::SatelliteData;
namespace store = platform::store;

class GroupWageChangeFormTest : public SatelliteData {
protected:
    GroupWageChangeFormTest() {
        form_ = std::make_unique<GroupWageChangeForm>(app_);
        auto host = std::make_unique<forms::ScriptedLstHost>();
        host_ = host.get();
        form_->set_report_host(std::move(host));
    }
    std::string employee(const std::string& n, const std::string& name, long wage,
                         const std::string& cazon = "ABC", Date left = Date()) {
        return add_employee(
            n, name, "X",
            {{"besber1", Decimal(wage)}, {"kilepdat", left}, {"titul", std::string("dr.")}}, cazon);
    }
    Decimal wage(const std::string& k) { return row("fotorzs", k).num("besber1"); }
    void open() { ASSERT_TRUE(form_->open(ui_)); }
    void amounts(long from, long to, Date datum) {
        form_->edit("tol", Decimal(from), ui_);
        form_->edit("ig", Decimal(to), ui_);
        form_->edit("datum", datum, ui_);
    }

    std::unique_ptr<GroupWageChangeForm> form_;
    forms::ScriptedLstHost* host_ = nullptr;
};

TEST_F(GroupWageChangeFormTest, RefusalsComeBeforeAnyChange) {
    const std::string k = employee("1", "Kovács", 200000);
    open();
    EXPECT_EQ(std::get<Date>(form_->value("datum")), Date(2017, 5, 1));
    struct Case {
        long from, to;
        Date datum;
        std::string message;
    } cases[] = {{200000, 210000, Date(), "HIBA: Hibás dátum."},
                 {0, 210000, Date(2017, 7, 15), "HIBA: Hibás adat."},
                 {200000, -5, Date(2017, 7, 15), "HIBA: Hibás adat."},
                 {200000, 200000, Date(2017, 7, 15), "HIBA: Hibás adat."},
                 {150000, 160000, Date(2017, 7, 15),
                  "KÖZLEMÉNY: Ilyen fizetésű dolgozót nem találtam a kiválasztott cégnél."}};
    for (const auto& c : cases) {
        ui_.clear();
        amounts(c.from, c.to, c.datum);
        EXPECT_EQ(form_->run(ui_), 0);
        EXPECT_EQ(ui_.messages(), std::vector<std::string>{c.message});
    }
    // Lowering asks before anything is counted; no ends the run.
    ui_.clear();
    amounts(200000, 190000, Date(2017, 7, 15));
    ui_.answer(false);
    EXPECT_EQ(form_->run(ui_), 0);
    ASSERT_EQ(ui_.log().size(), 1u);
    EXPECT_EQ(ui_.log()[0].text, "Kevesebb fizetés,tovább mehet?");
    EXPECT_EQ(wage(k), Decimal(200000));
    EXPECT_FALSE(form_->state("c_info").visible);
}

TEST_F(GroupWageChangeFormTest, TheFirmsEmployeesWithTheAmountLeaversIncludedAreChangedAndLogged) {
    const std::string a = employee("1", "Kovács", 200000);
    const std::string b = employee("2", "Nagy", 200000, "ABC", Date(2017, 3, 31));
    const std::string c = employee("3", "Tóth", 200001);
    const std::string other = employee("4", "Zsák", 200000, "XYZ");
    open();
    amounts(200000, 215000, Date(2017, 7, 15));
    ui_.answer(true);
    EXPECT_EQ(form_->run(ui_), 2);
    EXPECT_EQ(ui_.log()[0].text,
              "Próba Kft.\n200000Ft. besorolási bérű\ndolgozók száma=2\nIndulhat a csoportos bér "
              "módositás?");
    EXPECT_EQ(ui_.last_text(), "A dolgozók besorolási bére megváltozott.");
    EXPECT_EQ(wage(a), Decimal(215000));
    EXPECT_EQ(wage(b), Decimal(215000));
    EXPECT_EQ(row("fotorzs", b).date("besdat1"), Date(2017, 7, 15));
    EXPECT_EQ(wage(c), Decimal(200001));
    EXPECT_EQ(wage(other), Decimal(200000));

    store::Cursor log = db_->cursor("WGEP1MGJ");
    std::vector<std::string> lines;
    for (log.go_top(); !log.eof(); log.skip())
        lines.push_back(text::trim_right(log.str("ww")) + "|" + log.str("datum"));
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], "Próba Kft.   Csoportos besorolási bér változás|201705");
    EXPECT_EQ(lines[1], std::string(80, '=') + "|      ");
    EXPECT_EQ(lines[2], "|201705");
    EXPECT_EQ(lines[3],
              a + "  dr.Kovács X " + std::string(30, ' ') + "    200000  ====>    215000|201707");

    EXPECT_TRUE(form_->state("c_info").visible);
    host_->press("preview");
    form_->press("c_info", ui_);
    EXPECT_EQ(host_->opened(), std::vector<std::string>{"mgj"});
}

} // namespace
} // namespace dax::employees
