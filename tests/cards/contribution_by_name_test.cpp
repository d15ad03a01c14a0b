// "Név szerinti járulék lista": every pay record of the month, leavers' too, in name order,
// with the social contribution tax of the record as `kedv12` gives it.
#include <gtest/gtest.h>

#include "cards/contribution_by_name.h"
#include "list_fixture.h"

namespace dax::cards::testing {
namespace {

using ContributionByNameTest = ListData;

TEST_F(ContributionByNameTest, EveryPayRecordOfTheMonthInNameOrder) {
    const std::string z = employee("Zöld", "Zoltán");
    const std::string a = employee("Antal", "Anna", {{"kilepdat", Date(2017, 5, 15)}});
    const std::string k = employee("Kiss", "Kata");
    pay(z, 5, {{"t_ny33al", Decimal(200000)}, {"tb2ft", Decimal(3000)}});
    pay(a, 5,
        {{"t_ny33al", Decimal(100000)},
         {"tb3alap", Decimal(100000)},
         {"tb3ft", Decimal(4000)},
         {"tb2ft", Decimal(3000)}});
    // Another month's record is not listed.
    pay(k, 4, {{"t_ny33al", Decimal(100000)}});
    auto f = open_list<ContributionByNameForm>();
    ASSERT_EQ(f->from_month(), 5);
    EXPECT_TRUE(run_previewed(*f).empty());
    EXPECT_EQ(host_->outputs().size(), 1u);
    EXPECT_EQ(work_rows("JRLI",
                        {"dnev", "tol", "ny33alap", "starta", "tbjar", "tb3alap", "tb3ft", "tbeni",
                         "pbeli", "tb2ft", "cegcim"},
                        "nevind"),
              (std::vector<std::vector<std::string>>{
                  {"Antal Anna", "201705", "100000", "22000", "22000", "100000", "4000", "0", "0",
                   "3000", "1111 Budapest Fő utca 1."},
                  {"Zöld Zoltán", "201705", "200000", "44000", "44000", "0", "0", "0", "0", "3000",
                   "1111 Budapest Fő utca 1."}}));
}

} // namespace
} // namespace dax::cards::testing
