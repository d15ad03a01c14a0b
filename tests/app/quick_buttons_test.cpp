/*
 * Checks how a pop-up's name turns into a column of up to nine quick buttons and what a click on
 * one of them opens. dax1() looks up the group of the pop-up and lays it out so that it ends at
 * button 9, hiding the rest, while dax1x() adds a single button to what is already shown. The
 * groups are also held against main_menu(), so that their forms stay reachable under the same pad.
 * The buttons are plain values that the tests pass in, compare and copy.
 */
#include "app/quick_buttons.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <tuple>

#include "app/menu.h"

namespace dax::app {
namespace {

// The visible buttons as (number, caption, form).
using Shown = std::vector<std::tuple<int, std::string, std::string>>;
// Hidden buttons are left out, so the size of the result is the number of visible ones, and the
// order is by rising button number.
Shown shown(const QuickButtons& b) {
    Shown out;
    for (int n = 1; n <= 9; ++n)
        if (b.button(n).visible) out.emplace_back(n, b.button(n).caption, b.button(n).form);
    return out;
}

// Spot buttons of the groups: the first and last of a few, and the captions that differ from
// their bar's prompt.
TEST(QuickButtons, SpotButtonsOfTheGroups) {
    struct Case {
        std::string_view popup;
        int button;
        std::string_view caption, form;
    } cases[] = {
        {"c_p", 3, "Cég+dátum választás", "cegval"},
        {"c_p", 7, "Munkaügyi naptár karbant.", "krb4"},
        {"c_p", 9, "Egyéb beállítások", "krb2"},
        {"a_pal", 2, "Munkaügyi törzs", "utkr"},
        {"a_pdl", 1, "Adóelőleg-nyilatkozat családi kedvezményhez", "cskny"},
        {"a_pdl", 3, "Adóelőleg-nyilatkozat személyi kedv-hez.", "rokny"},
        {"a_pel", 8, "M.visz.ig./Kereseti kim.", "kerki"},
        {"k_p", 7, "Havi zárás", "berhez"},
        {"k_p", 9, "Adatok ellenőrzése, törlése", "ellen"},
        {"d_pa2", 8, "Cégadók (08A-01) rögzítése", "carog"},
        {"l_p", 1, "Kifizetési jegyzék", "kifjegy"},
        {"l_p", 5, "Analitika a munkáltatói közterh.II.", "fkgp3"},
        {"x_pa7", 9, "Statisztika", "oepst"},
        {"x_pa2", 3, "ApevJava beállítás", "abevbe"},
        {"x_pa6", 1, "17M30 munkáltatói/kifizetői igazolás", "m30"},
        {"x_pa6", 9, "Jelentés a vagyonőrökről", "sentorl"},
        {"e_p", 8, "Cimletjegyzék", "cimlet"},
        {"e_pa1", 4, "Bérkarton", "kar"},
        {"s_p", 8, "Más gépen számfejt.ad.r.", "hrog"},
        {"s_p", 9, "EJI adatátvétel", "eji"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.popup) + " button " + std::to_string(c.button));
        // New buttons for each case keep a group laid out earlier from making a later case pass.
        QuickButtons b;
        dax1(c.popup, b);
        EXPECT_TRUE(b.button(c.button).visible);
        EXPECT_EQ(b.button(c.button).caption, c.caption);
        EXPECT_EQ(b.button(c.button).form, c.form);
    }
}

// The pad's pop-up above a pop-up (itself for a pad's pop-up).
std::string_view pad_popup(const Menu& m, std::string_view popup) {
    // Climbs from a sub-pop-up to the pop-up whose bar unfolds it until a pad opens the one
    // reached: x_pa7 is unfolded by bar 7 of x_p, which belongs to a pad, so the result is "x_p".
    // The name must exist in the menu, since the parent is dereferenced unchecked.
    while (!m.pad_of(popup))
        popup = m.parent_of(popup)->popup->name;
    return popup;
}

// Each pop-up with a group lays it out from button 9 upward, the buttons above it hidden; each
// group serves only pop-ups of one pad, and its forms are bars under that pad (X_P's
// "Statisztika" opens a form of its sub-pop-up x_pa6, X_PA6 holds year-end forms of x_pa7).
TEST(QuickButtons, EachGroupBelongsToItsPopups) {
    const Menu& m = main_menu();
    std::map<std::string_view, std::string_view> pad_of_group;
    for (const Popup& p : m.popups) {
        SCOPED_TRACE(std::string(p.name));
        const QuickGroup* g = quick_group_of_popup(p.name);
        QuickButtons b;
        dax1(p.name, b);
        if (!g) {
            EXPECT_TRUE(shown(b).empty());
            continue;
        }
        const std::string_view pad = pad_popup(m, p.name);
        // The first pop-up that uses a group records its pad. For a later one emplace() keeps the
        // old entry, so the comparison is with the pad recorded first.
        const auto [it, added] = pad_of_group.emplace(g->name, pad);
        EXPECT_EQ(it->second, pad) << g->name << " serves two pads";
        ASSERT_FALSE(g->entries.empty());
        // There are nine buttons, and a tenth entry would push first down to 0.
        ASSERT_LE(g->entries.size(), 9u);
        const int first = 10 - static_cast<int>(g->entries.size());
        for (int n = 1; n <= 9; ++n)
            EXPECT_EQ(b.button(n).visible, n >= first) << n;
        for (std::size_t i = 0; i < g->entries.size(); ++i) {
            const QuickEntry& e = g->entries[i];
            // The button number stored in an entry must agree with its place in the group: four
            // entries have to carry 6, 7, 8 and 9 in that order.
            EXPECT_EQ(e.button, first + static_cast<int>(i));
            EXPECT_FALSE(e.caption.empty());
            // The form may sit on a bar of another pop-up than the one being checked; only the pad
            // above both has to be the same.
            const auto where = m.bar_of_form(e.form);
            ASSERT_TRUE(where) << e.form;
            EXPECT_EQ(pad_popup(m, where->popup->name), pad) << e.form;
        }
    }
    EXPECT_EQ(pad_of_group.size(), quick_groups().size()); // no group without a pop-up
    // These compare pointers, so the pop-ups must share one group object and not merely hold equal
    // entries.
    EXPECT_EQ(quick_group_of_popup("d_pa1"), quick_group_of_popup("d_pa2"));
    EXPECT_EQ(quick_group_of_popup("x_pa7"), quick_group_of_popup("x_p"));
    EXPECT_EQ(quick_group_of_popup("vv_p"), nullptr);
}

TEST(QuickButtons, NamedLayouts) {
    // One object goes through all the calls, so each layout also has to clear away what the one
    // before it left.
    QuickButtons b;
    dax1("l_p", b); // nine buttons; bjegy has none
    EXPECT_EQ(shown(b).size(), 9u);
    EXPECT_EQ(b.button(1).caption, "Kifizetési jegyzék");
    EXPECT_EQ(b.button(9).caption, "Kimutatás a költségekről");

    dax1("x_pa7", b); // the year-end bars bring up the X_P group
    EXPECT_EQ(shown(b).size(), 4u);
    EXPECT_EQ(b.button(6).form, "bank");
    // Button 5 was visible under l_p. The four entries of this group begin at 6, so it must have
    // been hidden again.
    EXPECT_FALSE(b.button(5).visible);

    dax1("d_pa1", b);
    EXPECT_EQ(b.button(8).caption, "Cégadók (08A-01) rögzítése");
    EXPECT_EQ(b.button(9).caption, "Egyéb céges adók rögzítése");
    EXPECT_EQ(shown(b).size(), 2u);

    dax1("d_pa3", b);
    // Five entries begin at 10 - 5 = 5, which makes efogt the first visible button.
    EXPECT_EQ(shown(b).size(), 5u);
    EXPECT_EQ(b.button(5).form, "efogt");
}

TEST(QuickButtons, AShorterGroupHidesTheButtonsAboveIt) {
    QuickButtons b;
    // This group reaches up to button 1, so the next call has eight buttons to hide before only
    // number 9 is left.
    dax1("a_pdl", b);
    dax1("e_pa2", b);
    EXPECT_EQ(shown(b), (Shown{{9, "Járulék lista", "jarlis"}}));
    dax1("vv_p", b); // a pop-up without a group leaves every button hidden
    EXPECT_TRUE(shown(b).empty());
}

TEST(QuickButtons, EveryButtonOpensAFormOfTheMenu) {
    // menu_forms() leaves out the exit form, so a quick button that opened vege would fail here.
    std::set<std::string> forms;
    for (const MenuForm& f : main_menu().menu_forms())
        forms.insert(f.form);
    for (const QuickGroup& g : quick_groups())
        for (const QuickEntry& e : g.entries)
            EXPECT_TRUE(forms.count(std::string(e.form))) << g.name << " " << e.form;
}

TEST(QuickButtons, Dax1xTakesTheHighestHiddenButton) {
    QuickButtons b;
    b.button(9).visible = true;
    b.button(7).visible = true;
    // With 9 and 7 taken, the search from the bottom of the column finds 8 first, although 1 to 6
    // are hidden too. Once all nine are visible, a further call changes nothing.
    dax1x("Egy", "egy", b);
    EXPECT_EQ(b.button(8).caption, "Egy");
    EXPECT_EQ(b.button(8).form, "egy");
    for (int n = 1; n <= 9; ++n)
        b.button(n).visible = true;
    const QuickButtons full = b;
    dax1x("Kettő", "ketto", b);
    EXPECT_EQ(b, full);
}

TEST(QuickButtons, ClickOnAHiddenButtonOpensNothing) {
    QuickButtons b;
    dax1("x_p", b);
    EXPECT_EQ(quick_button_form(b, 9), "oepst"); // "Statisztika"
    EXPECT_EQ(b.button(9).caption, "Statisztika");
    // The group of x_p has four entries and begins at button 6, so 5 is hidden and gives an empty
    // optional.
    EXPECT_EQ(quick_button_form(b, 5), std::nullopt);
}

TEST(QuickButtons, ButtonNStandsTwentyPointsPerNumberBelowTheTop) {
    // The top grows by 20 with each number: 160 + 20 = 180 for button 1 and 160 + 9 * 20 = 340 for
    // button 9. Starting from 10, button 2 comes to 10 + 2 * 20 = 50.
    EXPECT_EQ(quick_button_pos(1).top, 180);
    EXPECT_EQ(quick_button_pos(9).top, 340);
    EXPECT_EQ(quick_button_pos(5).left, 400);
    EXPECT_EQ(quick_button_pos(2, 10, 20).top, 50);
    // Numbers outside 1 to 9 throw and are not moved to the nearest button.
    EXPECT_THROW(quick_button_pos(0), std::out_of_range);
    EXPECT_THROW(quick_button_pos(10), std::out_of_range);
}

} // namespace
} // namespace dax::app
