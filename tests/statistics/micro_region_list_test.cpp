// "Kistérségi lista": the pay records of one month counted by the micro-region code of their
// month settings, per code or person by person.
#include <gtest/gtest.h>

#include "../cards/list_fixture.h"
#include "statistics/micro_region_list.h"

namespace dax::statistics {
namespace {

using cards::testing::ListData;

class MicroRegionTest : public ListData {
public:
    // A pay record of the month with its settings row naming the code.
    void paid(const std::string& azon, int m, const std::string& kiskod) {
        pay(azon, m);
        add("tkieg", {{"azon", month(azon, m)}, {"kiskod", kiskod}});
    }
};

TEST_F(MicroRegionTest, SummaryAndDetailByCode) {
    add("kister", {{"kod", std::string("0101")}, {"megn", std::string("Budapesti")}});
    for (const char* n : {"Antal", "Bodor", "Csonka"})
        paid(employee(n, "X"), 3, "0101");
    paid(employee("Dénes", "Y"), 3, "");
    // A code that the table of micro-regions lacks.
    paid(employee("Erdős", "Z"), 3, "0999");
    // The working month is May; March is chosen.
    paid(employee("Fodor", "W"), 5, "0101");
    auto f = open_list<MicroRegionForm>();
    f->edit("honap", Decimal(3), ui_);
    EXPECT_TRUE(run_previewed(*f).empty());
    EXPECT_EQ(host_->opened(), std::vector<std::string>{"kisls1"});
    EXPECT_EQ(work_rows("KS1", {"kod", "megn", "fo", "evho"}, "kod"),
              (std::vector<std::vector<std::string>>{{"", "", "1", "201703"},
                                                     {"0101", "Budapesti", "3", "201703"},
                                                     {"0999", "", "1", "201703"}}));
    f->edit("tipus", std::string("2"), ui_);
    EXPECT_TRUE(run_previewed(*f).empty());
    EXPECT_EQ(host_->opened().back(), "kisls2");
    const auto detail = work_rows("KS2", {"kod", "tnev", "evho"}, "kod");
    ASSERT_EQ(detail.size(), 5u);
    EXPECT_EQ(detail[1], (std::vector<std::string>{"0101", "Antal X", "201703"}));
    EXPECT_EQ(detail[4], (std::vector<std::string>{"0999", "Erdős Z", "201703"}));
}

TEST_F(MicroRegionTest, AMonthWithoutPayrollPrintsNothing) {
    paid(employee("Antal", "X"), 3, "0101");
    paid(employee("Bodor", "Y"), 5, "0101");
    auto f = open_list<MicroRegionForm>();
    // The tables are there from the start.
    EXPECT_TRUE(db_->has_work_table("WGEP1KS1"));
    f->edit("honap", Decimal(4), ui_);
    f->press("c_info", ui_);
    EXPECT_EQ(ui_.messages(), std::vector<std::string>{"MEGJEGYZÉS: Nincs értékelhető adat"});
    EXPECT_TRUE(host_->opened().empty());
}

} // namespace
} // namespace dax::statistics
