// The deduction card: a line per performed deduction of the working year, a line per component
// actually deducted for a split one, and the slot's own code and amount when its schedule is gone.
#include "cards/deduction_card.h"

#include <gtest/gtest.h>

#include "staff_lists_fixture.h"

namespace dax::cards {
namespace {

namespace store = platform::store;
using testing::Fields;
using testing::k_firm;

class DeductionCardTest : public testing::StaffLists {
public:
    DeductionCardTest() { kiss_ = employee("Kiss", "Anna"); }
    // The month's pay record with slot 0 deducting `amount` under slot code `slot`.
    void deducted(int m, int slot, int amount, const std::string& year = "2017") {
        add("ber", {{"azon", kiss_ + year + text::two_digits(m)},
                    {"levkod0", Decimal(slot)},
                    {"levert0", Decimal(amount)}});
    }
    std::vector<std::string> card(std::set<int> codes) {
        DeductionCardRun run;
        run.table = "WGEP1LNK";
        run.cazon = k_firm;
        run.employees = recnos({kiss_});
        run.codes = std::move(codes);
        build_deduction_card(*db_, run);
        return rows("LNK", "abcaz", {"kod", "evho", "ft", "levked", "megnb", "terv"});
    }
    std::string kiss_;
};

TEST_F(DeductionCardTest, EveryMonthOfTheYearGivesALine) {
    for (int m = 12; m >= 1; --m) {
        deducted(m, 121, 1000 * m);
        deduction(kiss_, m, 121, {{"levked", std::string("Végrehajtó")}});
    }
    deducted(5, 121, 7777, "2016"); // another year
    const auto lines = card({12});
    ASSERT_EQ(lines.size(), 12u);
    EXPECT_EQ(lines.front(), "121|201701|1000|Végrehajtó||0");
    EXPECT_EQ(lines.back(), "121|201712|12000|Végrehajtó||0");
    EXPECT_EQ(card({13}), (std::vector<std::string>{})); // ticked, never deducted
}

TEST_F(DeductionCardTest, ASplitDeductionListsTheComponentsDeducted) {
    deducted(5, 121, 5000);
    deduction(kiss_, 5, 121, {{"levked", std::string("Végrehajtó")}});
    for (auto [sor, teny] : {std::pair{1, 3000}, std::pair{2, 2000}, std::pair{3, 0}})
        add("levbont", {{"azon", month(kiss_, 5)},
                        {"levkod", Decimal(121)},
                        {"sor", Decimal(sor)},
                        {"megn", "Jogosult " + std::to_string(sor)},
                        {"knev", "Kedvezményezett " + std::to_string(sor)},
                        {"terv", Decimal(4000)},
                        {"teny", Decimal(teny)}});
    EXPECT_EQ(card({12}),
              (std::vector<std::string>{"121|201705|3000|Kedvezményezett 1|Jogosult 1|4000",
                                        "121|201705|2000|Kedvezményezett 2|Jogosult 2|4000"}));
}

TEST_F(DeductionCardTest, ASlotWhoseScheduleIsGoneKeepsItsCodeAndAmount) {
    deducted(5, 121, 5000);
    EXPECT_EQ(card({12}), (std::vector<std::string>{"121||5000|||0"}));
}

} // namespace
} // namespace dax::cards
