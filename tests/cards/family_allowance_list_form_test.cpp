// The family tax allowance list form: the grouping chosen in its option group reaches the run,
// the report prints the lines, and a year without any allowance gives the notice.
#include "cards/family_allowance_list_form.h"

#include <gtest/gtest.h>

#include "list_fixture.h"

namespace dax::cards::testing {
namespace {

using FamilyAllowanceFormTest = ListData;

TEST_F(FamilyAllowanceFormTest, TheChosenGroupingGivesTheLinesPrinted) {
    const std::string a = employee("Antal", "Anna");
    for (int m = 1; m <= 2; ++m) {
        pay(a, m, {{"gyhely", std::string(m == 1 ? "A1" : "B2")}});
        add("tkieg", {{"azon", month(a, m)}, {"eltart", Decimal(1)}, {"keltart", Decimal(1)}});
        tax(a, m, {{"cskedv", Decimal(10000)}});
    }
    auto f = open_list<FamilyAllowanceListForm>();
    EXPECT_EQ(f->value("csoport"), forms::Value(std::string("1")));
    EXPECT_EQ(f->choices("csoport").size(), 4u);
    EXPECT_TRUE(run_previewed(*f).empty());
    EXPECT_EQ(work_rows("AKE", {"rmez", "keret", "adokedv"}, "rmez"),
              (std::vector<std::vector<std::string>>{{"", "133340", "20000"}}));
    ASSERT_TRUE(f->edit("csoport", std::string("2"), ui_));
    EXPECT_TRUE(run_previewed(*f).empty());
    EXPECT_EQ(work_rows("AKE", {"rmez", "keret"}, "rmez"),
              (std::vector<std::vector<std::string>>{{"A1", "66670"}, {"B2", "66670"}}));
    EXPECT_EQ(host_->outputs().size(), 2u);
}

TEST_F(FamilyAllowanceFormTest, AYearWithoutAllowanceGivesTheNotice) {
    const std::string a = employee("Antal", "Anna");
    pay(a, 1);
    tax(a, 1);
    auto f = open_list<FamilyAllowanceListForm>();
    EXPECT_EQ(run_previewed(*f), std::vector<std::string>{"MEGJEGYZÉS: Nincs értékelhető adat"});
    EXPECT_TRUE(host_->outputs().empty());
}

} // namespace
} // namespace dax::cards::testing
