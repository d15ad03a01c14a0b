// The absence summary: month-cut rows of one absence joined into its period, a change of code or a
// gap starting a new one, unticked codes passed over, and code "01" counted in working days.
#include "cards/absence_summary.h"

#include "cards/absence_summary_form.h"

#include <gtest/gtest.h>

#include "staff_lists_fixture.h"
#include "support/report_outputs.h"

namespace dax::cards {
namespace {

namespace store = platform::store;
using testing::Fields;
using testing::k_firm;

class AbsenceSummaryTest : public testing::StaffLists {
public:
    AbsenceSummaryTest() { kiss_ = employee("Kiss", "Anna"); }
    void absence(const std::string& kod, Date tol, Date ig, int nap) {
        add("tavol", {{"azon", kiss_ + std::to_string(tol.year()) + text::two_digits(tol.month())},
                      {"kod", kod},
                      {"megn", std::string("Ok ") + kod},
                      {"tol", tol},
                      {"ig", ig},
                      {"nap", Decimal(nap)},
                      {"ora", Decimal(nap * 8)}});
    }
    std::vector<std::string> periods(std::set<std::string> codes, int from = 1, int to = 12) {
        AbsenceSummaryRun run;
        run.table = "WGEP1TV";
        run.cazon = k_firm;
        run.employees = recnos({kiss_});
        run.from = from;
        run.to = to;
        run.codes = std::move(codes);
        build_absence_summary(*db_, run, ui_);
        return rows("TV", "rmez", {"kod", "tol", "ig", "nap", "ora", "munap"});
    }
    std::string kiss_;
};

TEST_F(AbsenceSummaryTest, MonthCutRowsJoinIntoOnePeriod) {
    absence("01", Date(2017, 1, 25), Date(2017, 1, 31), 5);
    absence("01", Date(2017, 2, 1), Date(2017, 2, 10), 8);
    absence("01", Date(2017, 2, 13), Date(2017, 2, 14), 2); // a weekend's gap
    EXPECT_EQ(periods({"01"}), (std::vector<std::string>{"01|2017.01.25|2017.02.10|13|104|13",
                                                         "01|2017.02.13|2017.02.14|2|16|2"}));
    // The rows of the months chosen only: what ends after the to-month is not listed.
    EXPECT_EQ(periods({"01"}, 1, 1), (std::vector<std::string>{"01|2017.01.25|2017.01.31|5|40|5"}));
    EXPECT_EQ(periods({"01"}, 3, 12), (std::vector<std::string>{}));
}

TEST_F(AbsenceSummaryTest, ACodeChangeEndsThePeriodAndUntickedCodesArePassedOver) {
    absence("03", Date(2017, 3, 10), Date(2017, 3, 12), 1);
    absence("07", Date(2017, 3, 13), Date(2017, 3, 14), 2);
    absence("03", Date(2017, 3, 15), Date(2017, 3, 16), 2);
    EXPECT_EQ(periods({"03", "07"}).size(), 3u);
    const auto only_03 = periods({"03"});
    ASSERT_EQ(only_03.size(), 2u);
    EXPECT_EQ(only_03[0].substr(0, 24), "03|2017.03.10|2017.03.12");
    EXPECT_EQ(only_03[1].substr(0, 24), "03|2017.03.15|2017.03.16");
}

TEST_F(AbsenceSummaryTest, HolidaysAreNoWorkingDays) {
    absence("01", Date(2017, 4, 14), Date(2017, 4, 17), 0); // Good Friday to Easter Monday
    EXPECT_EQ(periods({"01"}), (std::vector<std::string>{"01|2017.04.14|2017.04.17|0|0|0"}));
    EXPECT_EQ(working_days(Date(2017, 1, 1), Date(2018, 12, 31), ""),
              260); // only 2017 is looked at
}

TEST_F(AbsenceSummaryTest, TheFormsTicksAreItsOwnAndMegsemTakesTheUnbrokenMonths) {
    for (int m : {1, 2, 3, 5}) // April has no pay records
        pay(kiss_, m);
    absence("03", Date(2017, 3, 10), Date(2017, 3, 12), 3);
    add("hvez", {{"gep", std::string("GEP2")},
                 {"cazon", std::string(k_firm)},
                 {"today", Date(2017, 5, 31)},
                 {"evho", std::string("201705")}});
    forms::AppContext second = app_;
    second.workstation = "GEP2";
    auto other = std::make_unique<AbsenceSummaryForm>(second);
    dax::testing::script_outputs(*other, copied_);
    ASSERT_TRUE(other->open(ui_));
    auto form = open_list<AbsenceSummaryForm>();
    int code_03 = -1; // the delivered code table's row of code "03"
    for (int i = 0; i < form->grid_rows("tetelek"); ++i)
        if (text::trim(std::get<std::string>(form->grid_value("tetelek", i, "kod"))) == "03")
            code_03 = i;
    ASSERT_GE(code_03, 0);
    EXPECT_EQ(form->value("tolho"), forms::Value(Decimal(5)));
    EXPECT_EQ(form->spin_bounds("igho")->high, 5);
    EXPECT_FALSE(form->state("exbe").visible);

    // A tick on this workstation is not seen on the other, nor kept in the shared code table.
    ASSERT_TRUE(form->grid_edit("tetelek", code_03, "jel", true, ui_));
    EXPECT_EQ(other->grid_value("tetelek", code_03, "jel"), forms::Value(false));
    store::Cursor tvok = db_->cursor("tvok");
    for (tvok.go_top(); !tvok.eof(); tvok.skip())
        EXPECT_FALSE(tvok.logical("valaszt"));

    form->grid_select("dolgozok", 0, ui_);
    form->grid_select("dolgozok", 0, ui_);
    // "Mégsem": from January to the last month of the unbroken run, and no tick.
    form->press("c_megs", ui_);
    EXPECT_EQ(form->value("tolho"), forms::Value(Decimal(1)));
    EXPECT_EQ(form->value("igho"), forms::Value(Decimal(3)));
    EXPECT_EQ(form->spin_bounds("tolho")->high, 3);
    EXPECT_EQ(form->spin_bounds("igho")->high, 3);
    EXPECT_FALSE(form->items().any());

    form->grid_select("dolgozok", 0, ui_);
    form->grid_select("dolgozok", 0, ui_);
    ASSERT_TRUE(form->grid_edit("tetelek", code_03, "jel", true, ui_));
    EXPECT_EQ(run_previewed(*form), std::vector<std::string>{});
    EXPECT_EQ(host_->opened(), (std::vector<std::string>{"tvosz"}));
    EXPECT_EQ(rows("TV", "rmez", {"kod", "tol", "ig"}),
              (std::vector<std::string>{"03|2017.03.10|2017.03.12"}));
    EXPECT_TRUE(form->state("exbe").visible);
}

} // namespace
} // namespace dax::cards
