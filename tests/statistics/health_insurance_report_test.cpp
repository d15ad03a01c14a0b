// "Egészségbiztositási statisztikai jelentés": every pay record of the month in exactly one of
// "06 ", "07 " and "11 ", and in "05 " too when its total earnings are positive.
#include <gtest/gtest.h>

#include "../cards/list_fixture.h"
#include "statistics/health_insurance_report.h"

namespace dax::statistics {
namespace {

using cards::testing::ListData;

// In these cases kind "1" gives "11 ", a positive cash contribution "06 ", and the remaining
// records "07 ". Positive earnings put "05 " in front. The codes are three characters wide, so the
// trailing blank is part of the comparison.
TEST(HealthCategories, EveryRecordFallsInOneOfThree) {
    struct Case {
        Decimal oszjar, cash;
        const char* fogjel1;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {Decimal(100000), Decimal(3000), "N", {"05 ", "06 "}},
        {Decimal(100000), Decimal(0), "N", {"05 ", "07 "}},
        {Decimal(0), Decimal(0), "G", {"07 "}},
        {Decimal(0), Decimal(0), "1", {"11 "}},
        {Decimal(0), Decimal(500), "", {"06 "}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(health_categories(c.oszjar, c.cash, c.fogjel1), c.expected) << c.fogjel1;
}

using HealthInsuranceTest = ListData;

// The cash contribution is not in the pay record but in the month's tax items, so Anna's `tax` row
// is what moves her from "07 " to "06 ".
TEST_F(HealthInsuranceTest, CountsAndListsByCategory) {
    add("fogjel", {{"kod", std::string("N")}, {"megn", std::string("Nyugdíjas")}});
    const std::string a = employee("Antal", "Anna");
    const std::string b = employee("Bodor", "Béla");
    const std::string c = employee("Csonka", "Cecil");
    // Of kind "N" paying the cash contribution through the month's tax items: "06 ".
    pay(a, 5, {{"oszjar", Decimal(100000)}, {"fogjel1", std::string("N")}});
    tax(a, 5, {{"nemfiz3", Decimal(1500)}});
    // Same kind as Anna but no tax item, hence "07 ".
    pay(b, 5, {{"oszjar", Decimal(50000)}, {"fogjel1", std::string("N")}});
    // No earnings are given, so this record stays out of "05 ".
    pay(c, 5, {{"tb2ft", Decimal(0)}});
    auto f = open_list<HealthInsuranceReportForm>();
    EXPECT_TRUE(run_previewed(*f).empty());
    EXPECT_EQ(host_->opened(), std::vector<std::string>{"oepst1"});
    // 06, 07 and 11 add up to the three records; 05 counts Anna and Béla a second time.
    EXPECT_EQ(work_rows("OESS", {"rmez", "fo"}, "rmez"),
              (std::vector<std::vector<std::string>>{
                  {"05", "2"}, {"06", "1"}, {"07", "1"}, {"11", "1"}}));
    // Type 2 lists names instead of counts, in another work table and another report. Three
    // records make five rows, since Anna and Béla stand under two codes each.
    f->edit("tipus", std::string("2"), ui_);
    EXPECT_TRUE(run_previewed(*f).empty());
    EXPECT_EQ(host_->opened().back(), "oepst2");
    EXPECT_EQ(work_rows("OESA", {"rmez", "dnev", "fogjelm"}, "rmez"),
              (std::vector<std::vector<std::string>>{{"05", "Antal Anna", "Nyugdíjas"},
                                                     {"05", "Bodor Béla", "Nyugdíjas"},
                                                     {"06", "Antal Anna", "Nyugdíjas"},
                                                     {"07", "Bodor Béla", "Nyugdíjas"},
                                                     {"11", "Csonka Cecil", ""}}));
}

} // namespace
} // namespace dax::statistics
