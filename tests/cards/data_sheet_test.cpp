// "Adatlap": one sheet per employee of the range with the leave entitled in the working year.
#include <gtest/gtest.h>

#include "cards/data_sheet.h"
#include "list_fixture.h"

namespace dax::cards::testing {
namespace {

class DataSheetTest : public ListData {
public:
    std::vector<std::vector<std::string>> rows() {
        return work_rows("LAP", {"dnev", "szabad", "kilepdat", "ev"}, "rmez");
    }
};

TEST_F(DataSheetTest, EntitledLeaveAndLeaversAmongTheOthers) {
    const std::string a = employee("Antal", "Anna", {{"kilepdat", Date(2017, 3, 31)}});
    const std::string b = employee("Bodor", "Béla");
    employee("Csonka", "Cecil");
    add("szabi", {{"azon", b},
                  {"ev", std::string("2017")},
                  {"alapszab", Decimal(20)},
                  {"szkorr", Decimal(1)},
                  {"csszab", Decimal(2)},
                  {"csszab1", Decimal(1)},
                  {"gyszab", Decimal(4)}});
    // Another year's account does not count.
    add("szabi", {{"azon", a}, {"ev", std::string("2016")}, {"alapszab", Decimal(25)}});
    auto f = open_list<DataSheetForm>();
    // In name order the leavers stand last; the range from the first to the last takes all.
    f->grid_select("dolgozok", row_of(*f, "Bodor"), ui_);
    f->grid_select("dolgozok", row_of(*f, "Antal"), ui_);
    EXPECT_TRUE(run_previewed(*f).empty());
    // One sheet per employee.
    ASSERT_EQ(host_->outputs().size(), 1u);
    EXPECT_EQ(host_->outputs()[0].pages, 3);
    EXPECT_EQ(rows(),
              (std::vector<std::vector<std::string>>{{"Antal Anna", "0", "2017.03.31", "2017"},
                                                     {"Bodor Béla", "22", "", "2017"},
                                                     {"Csonka Cecil", "0", "", "2017"}}));
    // The range stays after the run.
    EXPECT_FALSE(f->range().tol().empty());
}

TEST_F(DataSheetTest, CollectionPlaceRangeTakesEveryEmployeeOfThePlace) {
    employee("Zöld", "Zoltán", {{"gyhely", std::string("02")}});
    employee("Antal", "Anna", {{"gyhely", std::string("02")}});
    employee("Bodor", "Béla", {{"gyhely", std::string("01")}});
    auto f = open_list<DataSheetForm>();
    f->edit("rend", std::string("GYHE"), ui_);
    f->grid_select("dolgozok", row_of(*f, "Zöld"), ui_);
    f->grid_select("dolgozok", row_of(*f, "Zöld"), ui_);
    f->press("c_info", ui_);
    EXPECT_EQ(work_rows("LAP", {"dnev"}, "rmez"),
              (std::vector<std::vector<std::string>>{{"Antal Anna"}, {"Zöld Zoltán"}}));
}

} // namespace
} // namespace dax::cards::testing
