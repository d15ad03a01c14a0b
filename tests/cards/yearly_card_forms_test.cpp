// The forms of the yearly cards: their checks before a run, the picture buttons of the wage
// card, the copy that follows its own run, and the outputs of the other cards.
#include <gtest/gtest.h>

#include <algorithm>

#include "cards/contribution_card_form.h"
#include "cards/fringe_benefit_card_form.h"
#include "cards/paid_health_card_form.h"
#include "cards/wage_card_form.h"
#include "list_fixture.h"
#include "schema/delivered.h"

namespace dax::cards::testing {
namespace {

using Messages = std::vector<std::string>;

class YearlyCardFormsTest : public ListData {
public:
    YearlyCardFormsTest() {
        set_today(Date(2017, 12, 15));
        schema::load_delivered(*db_, {"berkod", "matrix"}, schema::delivered_dir());
    }

    template <class F> void pick(F& f, int from, int to) {
        f.grid_select("dolgozok", from, ui_);
        f.grid_select("dolgozok", to, ui_);
    }
    // The wage card after a run by the button `button`: the messages and the reports opened.
    Messages press(forms::FormModel& f, const std::string& button) {
        ui_.clear();
        host_->press("preview");
        f.press(button, ui_);
        return ui_.messages();
    }
};

TEST_F(YearlyCardFormsTest, TheWageCardPrintsByItsPictureButtonsAndHasNoInform) {
    const std::string a = employee("Antal", "Anna");
    pay(a, 3, {{"bber", Decimal(300000)}});
    auto f = open_list<WageCardForm>();
    const forms::Form form = f->layout();
    EXPECT_TRUE(std::none_of(form.buttons.begin(), form.buttons.end(),
                             [](const forms::Button& b) { return b.name == "c_info"; }));
    pick(*f, 0, 0);
    EXPECT_TRUE(press(*f, "c_allo").empty());
    EXPECT_TRUE(press(*f, "c_fekvo").empty());
    EXPECT_EQ(host_->opened(), (std::vector<std::string>{"kar1", "kar"}));
    EXPECT_FALSE(work_rows("KA", {"jogcim"}, "dnev").empty());
}

TEST_F(YearlyCardFormsTest, TheWageCardChecksTheRangeFirstThenThePayrollOfTheYear) {
    employee("Antal", "Anna");
    employee("Bodor", "Béla");
    auto f = open_list<WageCardForm>();
    // Bodor before Antal: reversed.
    pick(*f, 1, 0);
    EXPECT_EQ(press(*f, "c_allo"), (Messages{"HIBA: Hibás választás."}));
    f->press("c_megs", ui_);
    pick(*f, 0, 1);
    EXPECT_EQ(press(*f, "exbe"), (Messages{"Figyelem!: A cégre még nem volt számfejtés"}));
    EXPECT_FALSE(db_->has_work_table("WGEP1KA"));
    EXPECT_TRUE(copied_.empty());
}

TEST_F(YearlyCardFormsTest, AnEmptyWageCardPrintsNothingButIsCopied) {
    employee("Antal", "Anna");
    const std::string b = employee("Bodor", "Béla");
    pay(b, 2, {{"bber", Decimal(1000)}});
    auto f = open_list<WageCardForm>();
    pick(*f, 0, 0);
    EXPECT_EQ(press(*f, "c_fekvo"), (Messages{"MEGJEGYZÉS: Nincs értékelhető adat"}));
    EXPECT_TRUE(host_->opened().empty());
    EXPECT_TRUE(press(*f, "exbe").empty());
    EXPECT_EQ(copied_, (std::vector<std::string>{"WGEP1KA XLS"}));
}

TEST_F(YearlyCardFormsTest, TheOtherCardsPrintTheirTables) {
    const std::string a = employee("Antal", "Anna");
    pay(a, 3,
        {{"tbalap", Decimal(300000)},
         {"e04alap", Decimal(1000)},
         {"bkod0", Decimal(252)},
         {"berft0", Decimal(10000)}});
    auto jkar = open_list<ContributionCardForm>();
    pick(*jkar, 0, 0);
    EXPECT_TRUE(run_previewed(*jkar).empty());
    auto megfize = open_list<PaidHealthCardForm>();
    pick(*megfize, 0, 0);
    EXPECT_TRUE(run_previewed(*megfize).empty());
    auto bkjut = open_list<FringeBenefitCardForm>();
    // "Excelbe" shows only after the first run.
    EXPECT_FALSE(bkjut->state("exbe").visible);
    pick(*bkjut, 0, 0);
    EXPECT_TRUE(run_previewed(*bkjut).empty());
    EXPECT_TRUE(bkjut->state("exbe").visible);
    EXPECT_EQ(work_rows("JK", {"ho", "tbalap"}, "dnev"),
              (std::vector<std::vector<std::string>>{{"03", "300000"}}));
    EXPECT_EQ(work_rows("MGF", {"honap", "dhjar"}, "rmez"),
              (std::vector<std::vector<std::string>>{{"03", "140"}}));
    EXPECT_EQ(work_rows("BKJ", {"kod", "fta"}, "rmez"),
              (std::vector<std::vector<std::string>>{{"252", "1770"}}));
}

TEST_F(YearlyCardFormsTest, TheYearBoundedCardsRefuseAWorkingMonthWithoutAYear) {
    set_hvez("evho", std::string("    "));
    PaidHealthCardForm megfize(app_);
    EXPECT_FALSE(megfize.open(ui_));
    FringeBenefitCardForm bkjut(app_);
    EXPECT_FALSE(bkjut.open(ui_));
    EXPECT_EQ(ui_.messages(),
              (Messages{"HIBA: Hibás dátum/cég kiválasztás", "HIBA: Hibás dátum/cég kiválasztás"}));
}

} // namespace
} // namespace dax::cards::testing
