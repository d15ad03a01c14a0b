// The list by tax settlement mode: the previous year's mark of each employee, the options that
// choose among them, and the previous year looked for beside the data directory or in a folder
// the user chooses.
#include "cards/tax_settlement_list.h"

#include "cards/tax_settlement_form.h"

#include <gtest/gtest.h>

#include "schema/catalogue.h"
#include "staff_lists_fixture.h"

namespace dax::cards {
namespace {

namespace store = platform::store;
using testing::Fields;
using testing::k_firm;

class TaxSettlementListTest : public testing::StaffLists {
public:
    TaxSettlementListTest() {
        kiss_ = employee("Kiss", "Anna");
        nagy_ = employee("Nagy", "Béla");
        toth_ = employee("Tóth", "Ede"); // hired this year: no record last year
    }
    // A data directory of 2016 at `dir` with a pay record and the employees' marks.
    void previous_year(const std::filesystem::path& dir, const std::string& ber_year = "2016") {
        std::filesystem::create_directories(dir);
        store::OpenOptions o;
        o.database = dir / "dax.db";
        o.create = true;
        auto prev = store::Database::open(schema::catalogue(), o);
        prev->create_missing_tables();
        store::Cursor b = prev->cursor("ber");
        b.append({{"azon", kiss_ + ber_year + "12"}});
        store::Cursor t = prev->cursor("tstb");
        t.append({{"azon", kiss_}, {"forras", Decimal(1)}});
        t.append({{"azon", nagy_}, {"forras", Decimal(3)}});
    }
    std::vector<std::string> listed(int option) {
        PreviousYear years(db_->catalogue(), data_.path(), 2017);
        store::EarlierYear* prev = years.find(ui_);
        if (!prev) return {"-"};
        build_tax_settlement_list(*db_, "WGEP1ADE", k_firm, option, *prev);
        return rows("ADE", "rmez1", {"tnev", "rmez1", "szov"});
    }
    std::filesystem::path sibling() const { return data_.path().parent_path() / "dax16w"; }
    std::string kiss_, nagy_, toth_;
};

TEST_F(TaxSettlementListTest, TheOptionsChooseByThePreviousYearsMark) {
    previous_year(sibling());
    struct Case {
        int option;
        std::vector<std::string> rows;
    } cases[] = {
        {1, {"Kiss Anna|1|Munkáltatói adóelszámolás"}},
        {2, {}},
        {3, {"Nagy Béla|3|Nem jelölt."}},
        {0,
         {"Tóth Ede|0|Nem jelölt.", "Kiss Anna|1|Munkáltatói adóelszámolás",
          "Nagy Béla|3|Nem jelölt."}},
        {4,
         {"Tóth Ede|0|Nem jelölt.", "Kiss Anna|1|Munkáltatói adóelszámolás",
          "Nagy Béla|3|Nem jelölt."}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(listed(c.option), c.rows) << c.option;
    EXPECT_TRUE(ui_.messages().empty());
}

TEST_F(TaxSettlementListTest, WithoutThePreviousYearTheUserIsToldWhy) {
    ui_.answer_file(std::nullopt);
    EXPECT_EQ(listed(0), (std::vector<std::string>{"-"}));
    ASSERT_EQ(ui_.messages().size(), 2u);
    EXPECT_EQ(ui_.last_text(), "Ön nem választott mappát,a lista sajnos nem készülhet el.");

    const auto chosen = data_.path().parent_path() / "regi";
    previous_year(chosen, "2015");
    ui_.clear();
    ui_.answer_file(chosen.string());
    EXPECT_EQ(listed(0), (std::vector<std::string>{"-"}));
    EXPECT_EQ(ui_.last_title(), "HIBA");
    EXPECT_EQ(ui_.last_text(), "Az állományban nem találom a 2016 évet.");

    const auto empty = data_.path().parent_path() / "ures";
    std::filesystem::create_directories(empty);
    ui_.clear();
    ui_.answer_file(empty.string());
    EXPECT_EQ(listed(0), (std::vector<std::string>{"-"}));
    EXPECT_EQ(ui_.last_text(), "A mappában ismeretlen állomány van.");
    EXPECT_FALSE(std::filesystem::exists(empty / "dax.db")); // never written
}

TEST_F(TaxSettlementListTest, TheFormTellsWhyNoListIsMadeAndPrintsOnceItFindsTheYear) {
    auto form = open_list<TaxSettlementForm>();
    ui_.answer_file(std::nullopt);
    form->press("c_info", ui_);
    const auto said = ui_.messages();
    ASSERT_EQ(said.size(), 3u);
    EXPECT_EQ(said[0].substr(0, 10), "FIGYELEM: ");
    EXPECT_EQ(said[1], "KÖZLEMÉNY: Ön nem választott mappát,a lista sajnos nem készülhet el.");
    EXPECT_EQ(said[2], "KÖZLEMÉNY: Nincs előző évi állomány,lista nem készül.");
    EXPECT_FALSE(std::filesystem::exists(sibling()));

    previous_year(sibling());
    ASSERT_TRUE(form->edit("opcio", std::string("1"), ui_));
    form->press("c_info", ui_);
    EXPECT_EQ(host_->opened(), (std::vector<std::string>{"adoelny"}));
    EXPECT_EQ(rows("ADE", "rmez1", {"tnev"}), (std::vector<std::string>{"Kiss Anna"}));
}

} // namespace
} // namespace dax::cards
