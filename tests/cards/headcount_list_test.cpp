// "Létszám adatok": one row per pay record of the months, pay day and collection places chosen,
// under the place that the record names.
#include <gtest/gtest.h>

#include "cards/headcount_list.h"
#include "list_fixture.h"

namespace dax::cards::testing {
namespace {

class HeadcountTest : public ListData {
public:
    HeadcountTest() {
        for (const char* kod : {"01", "02", "03"})
            add("gyhely", {{"cazon", std::string(k_firm)},
                           {"kod", std::string(kod)},
                           {"megn", std::string("Hely ") + kod}});
    }
    // Chooses the months and the places 01 to 02.
    void choose(HeadcountForm& f, int from, int to) {
        f.edit("tolho", Decimal(from), ui_);
        f.edit("igho", Decimal(to), ui_);
        f.grid_select("kodok", 0, ui_);
        f.grid_select("kodok", 1, ui_);
    }
    std::vector<std::vector<std::string>> rows() {
        return work_rows("LT", {"gyhely", "datum", "dnev", "adosz", "gymeg"}, "gyhely");
    }
};

TEST_F(HeadcountTest, AnEmployeeMovingPlaceCountsUnderEachPlaceOfItsMonths) {
    const std::string a = employee("Kiss", "Anna", {{"adosz", std::string("8111111111")}});
    for (int m = 1; m <= 6; ++m)
        pay(a, m, {{"gyhely", std::string(m < 4 ? "01" : "02")}});
    // A place outside the range and another pay day are not counted.
    pay(employee("Nagy", "Béla"), 3, {{"gyhely", std::string("03")}});
    auto f = open_list<HeadcountForm>();
    choose(*f, 1, 6);
    EXPECT_TRUE(run_previewed(*f).empty());
    EXPECT_EQ(host_->outputs().size(), 1u);
    std::vector<std::vector<std::string>> expected;
    for (int m = 1; m <= 6; ++m)
        expected.push_back({m < 4 ? "01" : "02", "20170" + std::to_string(m), "Kiss Anna",
                            "8111111111", m < 4 ? "Hely 01" : "Hely 02"});
    EXPECT_EQ(rows(), expected);
}

TEST_F(HeadcountTest, MonthsWithoutRecordsAndMissingPersons) {
    const std::string a = employee("Kiss", "Anna");
    pay(a, 1, {{"gyhely", std::string("01")}});
    pay(a, 3, {{"gyhely", std::string("01")}, {"nap", Decimal(10)}});
    pay(a, 4, {{"gyhely", std::string("01")}, {"nap", Decimal(5)}});
    // A pay record whose person is gone from the master data.
    pay(text::pad_right("001000099", 15), 4, {{"gyhely", std::string("02")}});
    auto f = open_list<HeadcountForm>();
    choose(*f, 2, 4);
    f->press("c_info", ui_);
    EXPECT_EQ(rows(), (std::vector<std::vector<std::string>>{
                          {"01", "201703", "Kiss Anna", "8123456789", "Hely 01"},
                          {"01", "201704", "Kiss Anna", "8123456789", "Hely 01"},
                          {"02", "201704", "", "", "Hely 02"}}));
    // The pay day keeps only its own records.
    f->edit("fiznap", Decimal(5), ui_);
    f->press("c_info", ui_);
    EXPECT_EQ(rows().size(), 1u);
    EXPECT_EQ(rows()[0][1], "201704");
}

TEST_F(HeadcountTest, RefusesAMissingPlaceRange) {
    pay(employee("Kiss", "Anna"), 3, {{"gyhely", std::string("01")}});
    auto f = open_list<HeadcountForm>();
    f->press("c_info", ui_);
    EXPECT_EQ(ui_.messages(), std::vector<std::string>{"HIBA: Hibás választás."});
    EXPECT_TRUE(rows().empty());
}

} // namespace
} // namespace dax::cards::testing
