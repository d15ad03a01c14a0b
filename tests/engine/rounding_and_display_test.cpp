/*
 * Checks the rounding of a net amount to five forints, its breakdown into banknotes and coins, and
 * the window that lists calculation steps. The breakdown is stored as one row for a person and
 * month and is overwritten by a later call. Steps are gathered one at a time and shown when the
 * closing label arrives. The dialog runner is passed in as a function, so the tests count its
 * calls without opening a window.
 */
#include "engine/net_rounding.h"
#include "engine/step_display.h"

#include "engine/engine_fixture.h"

namespace dax::engine::testing {
namespace {

TEST(NetRounding, ToFiveForints) {
    struct Case {
        int kifiz, rounded, kerek;
    };
    // The third number is what rounding added, so rounded = paid + kerek holds in each case: 123
    // 457 goes down to 123 455 with -2, and 123 458 goes up to 123 460 with 2.
    const Case cases[] = {{123456, 123455, -1},
                          {123458, 123460, 2},
                          {123453, 123455, 2},
                          {123450, 123450, 0},
                          {123457, 123455, -2},
                          {123454, 123455, 1},
                          {123459, 123460, 1},
                          {0, 0, 0},
                          {1, 0, -1}};
    for (const Case& c : cases)
        EXPECT_EQ(kerekit(Decimal(c.kifiz)), (Rounded{Decimal(c.rounded), Decimal(c.kerek)}))
            << c.kifiz;
}

class Banknotes : public Engine {
protected:
    // Returns the numeric columns by name, or an empty map when the key has no row.
    std::map<std::string, Decimal> row(const std::string& key) {
        store::Cursor c = db_->cursor("cimlet");
        c.set_order("azon");
        std::map<std::string, Decimal> out;
        if (!c.seek_exact(key)) return out;
        for (const auto& f : c.def().fields)
            if (f.type == store::FieldType::Numeric) out[f.name] = c.num(f.name);
        return out;
    }
};

TEST_F(Banknotes, BreakdownAndOverwrite) {
    const std::string key = "AAA000000000001201702";
    // The amount is chosen to need one piece of ten denominations: 20 000 + 10 000 + 5 000 + 2 000
    // + 1 000 + 500 + 200 + 50 + 10 + 5 = 38 765.
    berszcim(*db_, key, Decimal(38765));
    auto r = row(key);
    EXPECT_EQ(r["ft"], Decimal(38765));
    for (const char* c :
         {"C20000", "C10000", "C5000", "C2000", "C1000", "C500", "C200", "C50", "C10", "C5"})
        EXPECT_EQ(r[c], Decimal(1)) << c;
    EXPECT_EQ(r["C100"], Decimal());
    EXPECT_EQ(r["C20"], Decimal());
    // A net transferred whole: the row stays, with nothing to pay out.
    berszcim(*db_, key, Decimal());
    r = row(key);
    // Still one row: the second call replaced the first breakdown, clearing the old piece counts
    // along with the amount.
    EXPECT_EQ(db_->cursor("cimlet").count(), 1);
    for (const auto& [f, v] : r)
        EXPECT_EQ(v, Decimal()) << f;
}

TEST(StepDisplay, CollectsOnlyWhenSwitchedOnAndShowsUpToThirty) {
    Messages m;
    int runs = 0;
    RunDialog run = [&runs](forms::FormModel&, platform::prompt::Ui&) { ++runs; };
    StepCollector off(false, "TB. LÉPÉSENKÉNT");
    // When switched off, the collector ignores the steps and the closing label alike, so no window
    // is recorded.
    off.add("alap", Decimal(1), m, run);
    off.add("***vége***", Decimal(), m, run);
    EXPECT_TRUE(off.pairs().empty());
    EXPECT_TRUE(m.shown().empty());

    platform::prompt::ScriptedUi ui;
    Messages shown(&ui);
    StepCollector on(true, "TB. LÉPÉSENKÉNT");
    // One step more than the list holds: the 31st is dropped and the first thirty stay.
    for (int i = 1; i <= 31; ++i)
        on.add("sor" + std::to_string(i), Decimal(i * 1000), shown, run);
    EXPECT_EQ(on.pairs().size(), 30u);
    // The closing label triggers the display and is not itself a step. The dialog runs once for
    // the whole list.
    on.add("***vége***", Decimal(), shown, run);
    EXPECT_EQ(runs, 1);
    ASSERT_EQ(shown.shown().size(), 1u);
    EXPECT_EQ(shown.shown()[0].title, "TB. LÉPÉSENKÉNT");
    EXPECT_EQ(shown.shown()[0].text.find("sor31"), std::string::npos);
}

TEST(StepDisplay, ListEndsAtTheFirstBlankLabel) {
    std::vector<std::pair<std::string, Decimal>> pairs = {
        {"Bruttó", Decimal(230000)}, {"Alap", "1234567.5"_d}, {"c", Decimal()},
        {"d", Decimal(-5)},          {"   ", Decimal(9)},     {"f", Decimal(1)}};
    Dsp dsp(pairs, "ADÓ LÉPÉSENKÉNT");
    // The blank label in fifth place ends the list, so "f" after it is lost as well. A zero amount
    // does not end it: "c" is kept.
    ASSERT_EQ(dsp.rows().size(), 4u);
    EXPECT_EQ(dsp.rows()[0].second, "    230 000.00");
    EXPECT_EQ(dsp.rows()[1].second, "  1 234 567.50");
    const forms::Form f = dsp.layout();
    EXPECT_EQ(f.caption, "ADÓ LÉPÉSENKÉNT");
    // The window frame cannot close the list, which leaves the OK button.
    EXPECT_FALSE(f.frame_closable);
    ASSERT_EQ(f.buttons.size(), 1u);
    EXPECT_EQ(f.buttons[0].caption, "OK");
    // Labels are numbered from 1, so label4 is the row at index 3.
    EXPECT_EQ(std::get<std::string>(dsp.value("label4")), "d");
    platform::prompt::ScriptedUi ui;
    dsp.press("ok", ui);
    EXPECT_TRUE(dsp.close_requested());
}

} // namespace
} // namespace dax::engine::testing
