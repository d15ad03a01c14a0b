/*
 * Holds the menu table and its run-time state to fixed expectations. The first tests read the
 * table from main_menu() and compare chosen bars and the pads with literals, then walk the pop-ups
 * to check rules that link bars, sub-pop-ups, pads and the form registry. The later tests drive a
 * MenuState together with QuickButtons: choose() returns a form name, lays out the buttons and
 * empties the menu, and define() has to run before another bar can be chosen. The exit bar is the
 * exception, as it changes neither state nor buttons.
 */
#include "app/menu.h"

#include <gtest/gtest.h>

#include "app/form_registry.h"

#include <algorithm>
#include <cctype>
#include <set>

namespace dax::app {
namespace {

// Spot bars of the menu: the first and the last, the ends of each pad's pop-up, bars that unfold
// a sub-pop-up, and the odd ones (a number skipped, trailing blanks, prompts unlike their
// neighbours). The rest is held by the invariants below, not by a copy of the table.
struct BarCase {
    std::string_view popup;
    int number;
    std::string_view prompt;
    // A row fills either submenu or form and leaves the other empty. The empty one is compared
    // too, so a bar that gained a second target would fail.
    std::string_view submenu;
    std::string_view form;
};

const BarCase k_spot_bars[] = {
    {"c_p", 1, "Cég+dátum választás", "", "cegval"},
    {"c_p", 7, "Egyéb beállítások", "", "krb2"},
    {"a_p", 1, "Dolgozó beléptetése", "a_pal", ""},
    {"a_pal", 8, "Személyi bérek csoportos módosítása", "", "bervalt"},
    {"a_pdl", 1, "Adóelőleg nyilatkozat, családi kedvezményhez", "", "cskny"},
    {"a_pdl", 9, "Nyilatkozat a gyermekek utáni pótszabadságról", "", "gyszabny"},
    {"a_pel", 1, "M.visz.ig/Kereseti kim.", "", "kerki"},
    {"k_p", 3, "Idő adatok excelből", "", "dorsum"},
    {"k_p", 5, "Havi zárás", "", "berhez"},
    {"k_p", 6, "Adat előkészités", "k_pa", ""},
    {"k_p", 7, "Dupla tételek ellenőrzése, törlése", "", "ellen"},
    {"l_p", 1, "Egyéni jegyzék", "", "bjegy"},
    {"l_p", 6, "Analitika a munkáltatói közterh.II ", "", "fkgp3"},
    {"l_p", 10, "Kimutatás a költségekről", "", "fkgp4"},
    {"x_p", 7, "Év végi adatszolgáltatások", "x_pa7", ""},
    {"x_pa2", 3, "NAV 1758", "", "k58"},
    {"x_pa7", 1, "Éves halmazott adatok módosítása", "", "jae"},
    {"e_p", 7, "Cimlejegyzék", "", "cimlet"},
    {"e_p", 9, "OEP listák", "e_pa2", ""},
    {"e_pa2", 1, "Járulék lista", "", "jarlis"},
    {"s_p", 1, "Névjegy", "", "nevjegy"},
    {"s_p", 5, "Adat hozzáférés", "", "jog"},
    {"s_p", 8, "Más gépen számf.adatok rög.", "", "hrog"},
    {"s_p", 9, "EJI adatátvétel", "", "eji"},
    {"vv_p", 1, "Kilépés", "", "vege"},
};

TEST(Menu, SpotBarsWithTheirPromptsAndWhatTheyOpen) {
    const Menu& m = main_menu();
    for (const BarCase& c : k_spot_bars) {
        SCOPED_TRACE(std::string(c.popup) + " bar " + std::to_string(c.number));
        const Bar* b = m.bar(c.popup, c.number);
        // The assertion ends the test at a missing bar, because the lines after it dereference b.
        // Rows further down are then not checked.
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->prompt, c.prompt);
        EXPECT_EQ(b->submenu, c.submenu);
        EXPECT_EQ(b->form, c.form);
    }
    // The order of the pop-ups is fixed at both ends: cegval is the very first bar, and vv_p comes
    // last with the exit bar alone.
    EXPECT_EQ(m.popups.front().bars.front().form, "cegval");
    EXPECT_EQ(m.popups.back().name, "vv_p");
    EXPECT_EQ(m.popups.back().bars.size(), 1u);
}

TEST(Menu, EveryBarOpensAFormOrAPopupAndNumbersRise) {
    const Menu& m = main_menu();
    const FormRegistry registry; // knows every form name the program can open
    int bars = 0;
    for (const Popup& p : m.popups) {
        // Starting from 0 for each pop-up makes 1 the lowest number allowed. The strict comparison
        // rules out duplicates but accepts gaps, such as 3 followed by 5 in k_p.
        int last = 0;
        for (const Bar& b : p.bars) {
            SCOPED_TRACE(std::string(p.name) + " bar " + std::to_string(b.number));
            ++bars;
            EXPECT_GT(b.number, last);
            last = b.number;
            EXPECT_FALSE(b.prompt.empty());
            EXPECT_NE(b.opens_form(), !b.submenu.empty()); // exactly one of the two
            if (b.opens_form()) {
                EXPECT_TRUE(registry.knows(b.form));
                EXPECT_LE(b.form.size(), 8u);
                // The casts matter because the character functions are undefined for negative
                // values, which a plain char can hold for bytes of accented letters.
                EXPECT_TRUE(std::all_of(b.form.begin(), b.form.end(), [](char ch) {
                    return std::islower(static_cast<unsigned char>(ch)) ||
                           std::isdigit(static_cast<unsigned char>(ch));
                }));
                // Only the exit bar opens its form directly.
                EXPECT_EQ(b.dispatched, b.form != "vege");
            } else {
                // A misspelt sub-pop-up name would leave a bar that unfolds nothing, so the name
                // has to lead to a pop-up in the same table.
                ASSERT_NE(m.popup(b.submenu), nullptr);
                EXPECT_EQ(m.pad_of(b.submenu), nullptr); // a pad's pop-up is no sub-pop-up
            }
        }
    }
    // The 114 form bars are the 113 that go through the dispatcher plus the exit bar. With the 15
    // bars that unfold a sub-pop-up the total is 129.
    EXPECT_EQ(bars, 114 + 15); // the forms and the sub-pop-ups
}

TEST(Menu, BarNumbersAndBlanksThatAreEasyToLose) {
    const Menu& m = main_menu();
    // Lookup goes by the bar's own number and not by its position: 4 finds nothing, while 5 still
    // finds "Havi zárás" although at most three bars can stand before it.
    EXPECT_EQ(m.bar("k_p", 4), nullptr);
    EXPECT_EQ(m.bar("k_p", 5)->prompt, "Havi zárás");
    EXPECT_EQ(m.popup("l_p")->bars.size(), 10u);
    std::vector<std::string_view> ending_in_blank;
    for (const Popup& p : m.popups)
        for (const Bar& b : p.bars)
            if (b.prompt.ends_with(' ')) ending_in_blank.push_back(b.form);
    // Comparing the full vector catches a lost blank as well as a new one, and it fixes the order,
    // with fkgp3 ahead of knemls.
    EXPECT_EQ(ending_in_blank, (std::vector<std::string_view>{"fkgp3", "knemls"}));
}

TEST(Menu, PadsWithQtCaptionsAndNoKeyOnTwoPads) {
    // The rows follow the order of the pads. A caption is the prompt with '&' put before the
    // marked letter, and an empty shortcut means none is set: d_pad has a marker but no shortcut,
    // e_pad has neither.
    struct PadCase {
        std::string_view name, prompt, caption, shortcut, popup;
    };
    const PadCase cases[] = {
        {"c_pad", "Beállitások", "Beáll&itások", "Alt+I", "c_p"},
        {"a_pad", "Munkaügy", "&Munkaügy", "Alt+M", "a_p"},
        {"k_pad", "Bérelszámolás", "&Bérelszámolás", "Alt+B", "k_p"},
        {"d_pad", "Egyéb adókötelezettségek", "&Egyéb adókötelezettségek", "", "d_p"},
        {"l_pad", "Havi listák,analitikák", "&Havi listák,analitikák", "Alt+H", "l_p"},
        {"x_pad", "Adatszolgáltatások", "&Adatszolgáltatások", "Alt+A", "x_p"},
        {"e_pad", "Egyéb listák", "Egyéb listák", "", "e_p"},
        {"s_pad", "Szerviz", "&Szerviz", "Alt+S", "s_p"},
        {"vv_pad", "Vége", "&Vége", "Alt+V", "vv_p"},
    };
    const Menu& m = main_menu();
    // The loop indexes cases with the pad's position, so the sizes have to agree before it starts.
    ASSERT_EQ(m.pads.size(), std::size(cases));
    std::set<char> keys; // Qt opens a pad with Alt + its marked letter
    for (std::size_t i = 0; i < m.pads.size(); ++i) {
        const Pad& p = m.pads[i];
        const PadCase& c = cases[i];
        SCOPED_TRACE(std::string(c.name));
        EXPECT_EQ(p.name, c.name);
        EXPECT_EQ(p.prompt, c.prompt);
        EXPECT_EQ(p.caption, c.caption);
        EXPECT_EQ(p.shortcut, c.shortcut);
        EXPECT_EQ(p.popup, c.popup);
        // Removing the marker must give back the prompt: "Beáll&itások" has hot key "i" and
        // becomes "Beállitások". A caption without '&' has to equal the prompt as it is.
        std::string plain(p.caption);
        auto amp = plain.find('&');
        if (amp != std::string::npos) {
            EXPECT_EQ(plain.substr(amp + 1, 1), p.hot_key);
            plain.erase(amp, 1);
            // Upper case makes "i" and "I" count as the same key, and it matches the shortcuts,
            // where the small marked i of c_pad appears as Alt+I.
            char key = static_cast<char>(std::toupper(static_cast<unsigned char>(p.hot_key[0])));
            EXPECT_TRUE(keys.insert(key).second) << "Alt+" << key << " on two pads";
        } else {
            EXPECT_TRUE(p.hot_key.empty());
        }
        EXPECT_EQ(plain, p.prompt);
        if (!p.shortcut.empty()) {
            EXPECT_EQ(p.shortcut.substr(0, 4), "Alt+");
            // Index 4 is the character right after "Alt+". The pad's marked letter was added to
            // the set above, so this lookup has to come after that insertion.
            EXPECT_TRUE(keys.count(p.shortcut[4])) << "a shortcut that is not the pad's marker";
        }
        ASSERT_NE(m.popup(p.popup), nullptr);
    }
}

TEST(Menu, EverySubPopupIsUnfoldedByExactlyOneBar) {
    const Menu& m = main_menu();
    EXPECT_EQ(m.popups.size(), 24u);
    int subs = 0;
    for (const Popup& p : m.popups) {
        // Counts the bars in the whole table that name this pop-up as their submenu; each match
        // adds 1. A pad's pop-up must end at 0 and a sub-pop-up at 1, which gives parent_of() a
        // single answer.
        int unfolding = 0;
        for (const Popup& q : m.popups)
            for (const Bar& b : q.bars)
                unfolding += b.submenu == p.name;
        if (m.pad_of(p.name)) {
            EXPECT_EQ(unfolding, 0) << p.name;
        } else {
            ++subs;
            EXPECT_EQ(unfolding, 1) << p.name;
        }
    }
    // The remaining 24 - 15 = 9 pop-ups are those that the nine pads open.
    EXPECT_EQ(subs, 15);
    EXPECT_EQ(m.parent_of("k_pa")->bar->prompt, "Adat előkészités");
}

TEST(Menu, RightsListHoldsEachDispatchedFormOnceWithItsPrompt) {
    const Menu& m = main_menu();
    const auto forms = m.menu_forms();
    // One less than the 114 bars that open a form, because the exit form is left out.
    ASSERT_EQ(forms.size(), 113u);
    std::set<std::string> names;
    for (const MenuForm& f : forms)
        EXPECT_TRUE(names.insert(f.form).second) << f.form;
    EXPECT_FALSE(names.count("vege")); // the exit bar does not go through the dispatcher
    EXPECT_EQ(forms.front().form, "cegval");
    EXPECT_EQ(forms.front().prompt, "Cég+dátum választás");
    // eji is on bar 9 of s_p. The pop-up after it, vv_p, holds only the exit bar, so eji ends the
    // list.
    EXPECT_EQ(forms.back().form, "eji");
    auto fkgp3 = std::find_if(forms.begin(), forms.end(),
                              [](const MenuForm& f) { return f.form == "fkgp3"; });
    // The rights list drops the trailing blank that the bar's own prompt keeps: "közterh.II " in
    // the menu becomes "közterh.II" here.
    EXPECT_EQ(fkgp3->prompt, "Analitika a munkáltatói közterh.II");

    // Menu order: each pad's pop-up and its sub-pop-ups, bar by bar.
    std::vector<std::string> in_order;
    // The expected order is rebuilt straight from the table, so moving a pop-up or a bar moves its
    // form in the rights list as well.
    for (const Popup& p : m.popups)
        for (const Bar& b : p.bars)
            if (b.opens_form() && b.dispatched) in_order.emplace_back(b.form);
    std::vector<std::string> listed;
    for (const MenuForm& f : forms)
        listed.push_back(f.form);
    EXPECT_EQ(listed, in_order);
    // Gives a form's index in the list, or the list's size when the form is not there.
    const auto at = [&](const char* form) {
        return std::find(listed.begin(), listed.end(), form) - listed.begin();
    };
    EXPECT_LT(at("bervalt"), at("kilep")); // a_pal before a_pbl
    EXPECT_LT(at("ellen"), at("tavr"));    // k_p's bars before its sub-pop-up k_pa

    // This list also takes in the form that bypasses the dispatcher, hence 113 + 1 = 114, with
    // vege at the end because its pop-up is the last.
    const auto opened = m.opened_forms();
    EXPECT_EQ(opened.size(), 114u);
    EXPECT_EQ(opened.back(), "vege");
}

// The dispatcher's model, through the menu.
class MenuStateTest : public ::testing::Test {
protected:
    // Every bar of every pop-up that a pad opens.
    int bars_offered_by_pads() const {
        // The sum is taken from the state and not from the table, so it drops to 0 once a choice
        // has emptied the menu. Bars of sub-pop-ups are not counted.
        int n = 0;
        for (const Pad& p : main_menu().pads)
            n += static_cast<int>(state.bars(p.popup).size());
        return n;
    }

    // The test framework builds a new fixture for each test. A new MenuState offers its bars
    // without a first call to define(), and the buttons start out hidden.
    MenuState state;
    QuickButtons buttons;
};

TEST_F(MenuStateTest, ChoosingABarEmptiesEveryPadUntilTheNextPass) {
    // Counted before the choice, so that the number after define() can be held against it.
    const int all = bars_offered_by_pads();
    auto form = state.choose("l_p", 10, buttons);
    ASSERT_EQ(form, "fkgp4");
    EXPECT_TRUE(state.emptied());
    EXPECT_TRUE(state.bars("l_p").empty());
    EXPECT_FALSE(state.offers("l_p", 10));
    EXPECT_EQ(bars_offered_by_pads(), 0);
    EXPECT_FALSE(state.offers("vv_p", 1));
    EXPECT_FALSE(state.offers("x_pa1", 1)); // sub-pop-ups can no longer be reached
    EXPECT_EQ(state.choose("c_p", 1, buttons), std::nullopt);
    EXPECT_EQ(state.choose("x_pa1", 1, buttons), std::nullopt);
    // The group of l_p puts fkgp4 on button 9. Had the refused choice from c_p gone through, its
    // group would have put krb2 there.
    EXPECT_EQ(buttons.button(9).form, "fkgp4"); // nothing changed by the refused choices

    state.define();
    EXPECT_FALSE(state.emptied());
    EXPECT_EQ(bars_offered_by_pads(), all);
    EXPECT_TRUE(state.offers("x_pa1", 1));
    EXPECT_TRUE(state.offers("l_p", 10));
}

TEST_F(MenuStateTest, ExitLeavesButtonsAndMenuAsTheyWere) {
    // An ordinary choice first puts a group on the buttons, so the later comparison has something
    // to lose. It also empties the menu, which is why define() must run before the exit bar can be
    // chosen.
    ASSERT_EQ(state.choose("k_p", 1, buttons), "rog");
    state.define();
    const QuickButtons before = buttons;
    EXPECT_EQ(state.choose("vv_p", 1, buttons), "vege");
    EXPECT_EQ(buttons, before);
    EXPECT_FALSE(state.emptied());
    EXPECT_TRUE(state.offers("vv_p", 1));
}

TEST_F(MenuStateTest, ABarThatUnfoldsASubPopupOpensNothing) {
    // Bar 7 of x_p unfolds x_pa7. The result is the same empty optional as for a number that has
    // no bar, so a caller can't tell the two apart by it.
    EXPECT_EQ(state.choose("x_p", 7, buttons), std::nullopt);
    EXPECT_FALSE(state.emptied());
    EXPECT_EQ(buttons, QuickButtons{});
    EXPECT_EQ(state.choose("k_p", 4, buttons), std::nullopt); // no such bar
}

TEST_F(MenuStateTest, AQuickButtonOpensItsFormWithoutTouchingTheMenu) {
    ASSERT_EQ(state.choose("x_pa7", 2, buttons), "m30");
    state.define();
    EXPECT_EQ(buttons.button(9).caption, "Statisztika");
    // The click is resolved from the buttons alone; no MenuState is passed, so the menu stays open
    // for a choice.
    EXPECT_EQ(quick_button_form(buttons, 9), "oepst");
    EXPECT_FALSE(state.emptied());
}

// Every bar that opens a form: the quick buttons show the group of its pop-up.
TEST_F(MenuStateTest, EveryFormBarShowsTheGroupOfItsPopup) {
    for (const Popup& p : main_menu().popups)
        for (const Bar& c : p.bars) {
            // The exit bar is passed over because it leaves the buttons alone and its pop-up has
            // no group.
            if (!c.opens_form() || !c.dispatched) continue;
            SCOPED_TRACE(std::string(p.name) + " bar " + std::to_string(c.number));
            // The previous round emptied the menu, so without define() the next choice would be
            // refused. New buttons keep the last group from making this round pass.
            state.define();
            buttons = QuickButtons{};
            ASSERT_EQ(state.choose(p.name, c.number, buttons), c.form);
            const QuickGroup* g = quick_group_of_popup(p.name);
            ASSERT_NE(g, nullptr);
            // Groups are aligned to button 9: four entries give 10 - 4 = 6, so buttons 6 to 9 show
            // and 1 to 5 stay hidden.
            int first = 10 - static_cast<int>(g->entries.size());
            for (int n = 1; n <= 9; ++n) {
                EXPECT_EQ(buttons.button(n).visible, n >= first) << n;
                // Below first there is no entry to compare, and n - first would be negative and
                // wrap to a huge index. With first at 6, button 8 reads entry 2.
                if (n < first) continue;
                const QuickEntry& e = g->entries[static_cast<std::size_t>(n - first)];
                EXPECT_EQ(buttons.button(n).caption, e.caption) << n;
                EXPECT_EQ(buttons.button(n).form, e.form) << n;
            }
        }
}

} // namespace
} // namespace dax::app
