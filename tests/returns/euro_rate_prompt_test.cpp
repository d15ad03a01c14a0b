/*
 * Drives the euro rate prompt through a scripted user interface. A test edits the whole and
 * hundredths fields, presses a button and then reads the answer, the close flag or what the
 * interface recorded. euro_rate turns such an answer into a number, with a blank one read as zero.
 */
#include "returns/euro_rate_prompt.h"

#include <gtest/gtest.h>

#include "platform/prompt/scripted_ui.h"

namespace dax::returns {
namespace {

TEST(EuroRatePrompt, KilepAnswersTheRateAndAnyOtherCloseNoRate) {
    struct Case {
        int whole, hundredths;
        // The whole part is padded to three places and the hundredths to two digits: 7 and 40 give
        // two blanks and 7.40, 310 and 5 give 310.05.
        std::string answer;
    } cases[] = {{310, 5, "310.05"}, {7, 40, "  7.40"}, {0, 0, "  0.00"}, {500, 99, "500.99"}};
    for (const auto& c : cases) {
        platform::prompt::ScriptedUi ui;
        EuroRatePrompt p("https://www.mnb.hu");
        ASSERT_TRUE(p.edit("egesz", Decimal(c.whole), ui));
        ASSERT_TRUE(p.edit("szazad", Decimal(c.hundredths), ui));
        EXPECT_EQ(p.result(), " ");
        p.press("c_exit", ui);
        EXPECT_EQ(p.result(), c.answer);
        EXPECT_TRUE(p.close_requested());
    }
    EuroRatePrompt closed("https://www.mnb.hu");
    EXPECT_EQ(closed.result(), " ");
    EXPECT_EQ(euro_rate(closed.result()), Decimal(0));
    EXPECT_EQ(euro_rate("310.05"), Decimal::parse("310.05"));
}

TEST(EuroRatePrompt, ValuesOutsideTheSpinnersAreRefused) {
    platform::prompt::ScriptedUi ui;
    EuroRatePrompt p("https://www.mnb.hu");
    EXPECT_FALSE(p.edit("egesz", Decimal(501), ui));
    EXPECT_FALSE(p.edit("szazad", Decimal(100), ui));
    // 1.5 lies between 0 and 99 but is not a whole number.
    EXPECT_FALSE(p.edit("szazad", Decimal::parse("1.5"), ui));
    EXPECT_FALSE(p.edit("egesz", Decimal(-1), ui));
    EXPECT_EQ(ui.messages().size(), 4u);
    // The refused values have left both fields at zero.
    p.press("c_exit", ui);
    EXPECT_EQ(p.result(), "  0.00");
}

TEST(EuroRatePrompt, RatePageOpensInTheBrowserAndThePromptStays) {
    platform::prompt::ScriptedUi ui;
    EuroRatePrompt p("https://example.test");
    p.press("mnb", ui);
    ASSERT_EQ(ui.log().size(), 1u);
    EXPECT_EQ(ui.log()[0].kind, platform::prompt::ScriptedUi::Entry::Url);
    EXPECT_EQ(ui.log()[0].text, "https://example.test/arfolyam-lekerdezes");
    EXPECT_FALSE(p.close_requested());
    EXPECT_EQ(EuroRatePrompt("x").layout().caption, "MNB deviza EURO árfolyam");
}

} // namespace
} // namespace dax::returns
