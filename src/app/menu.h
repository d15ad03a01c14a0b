#pragma once
// The main menu as data: nine pads, their pop-ups and sub-pop-ups with every bar, and what each
// bar opens. The menu bar of the main window, the dispatcher below and the rights administration
// (which lists every form with its menu prompt) all read this one table.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/quick_buttons.h"

namespace dax::app {

struct Pad {
    std::string_view name;   // "c_pad"
    std::string_view prompt; // "Beállitások"
    // The hot-key letter and the caption for Qt with '&' before it. Qt opens a menu-bar pad
    // with Alt + its marked letter, so a letter marked on two pads would open neither: only the
    // first pad keeps it (hot_key and the marker are empty on the later one).
    std::string_view hot_key;  // "i"
    std::string_view caption;  // "Beáll&itások"
    std::string_view shortcut; // "Alt+I"; empty where the key already belongs to an earlier pad
    std::string_view popup;    // "c_p"
};

struct Bar {
    int number;               // the bar's number in its pop-up (not always its position)
    std::string_view prompt;  // exactly as shown, trailing blanks included
    std::string_view submenu; // the sub-pop-up it unfolds; empty for a bar that opens a form
    std::string_view form;    // the form it opens; empty for a bar that unfolds a sub-pop-up
    bool dispatched = true;   // false: opens its form directly, leaving buttons and menu alone

    bool opens_form() const { return !form.empty(); }
};

struct Popup {
    std::string_view name; // "c_p", "a_pal"
    std::vector<Bar> bars; // in menu order

    const Bar* bar(int number) const;
};

// A form the menu opens with the prompt of its bar.
struct MenuForm {
    std::string form;
    std::string prompt;
};

struct Menu {
    std::vector<Pad> pads;     // in menu-bar order
    std::vector<Popup> popups; // each pad's pop-up followed by its sub-pop-ups
    // Tools: forms that no bar opens (other forms open them), with their descriptions; they
    // are under rights control beside the menu's forms.
    std::vector<MenuForm> tools;

    const Pad* pad(std::string_view name) const;
    const Popup* popup(std::string_view name) const;
    const Bar* bar(std::string_view popup, int number) const;
    // The pad whose pop-up this is; nullptr for a sub-pop-up.
    const Pad* pad_of(std::string_view popup) const;
    // The pop-up and bar that unfold a sub-pop-up; nullopt for a pad's pop-up.
    struct BarRef {
        const Popup* popup;
        const Bar* bar;
    };
    std::optional<BarRef> parent_of(std::string_view popup) const;
    // Where a form's bar stands; nullopt for a form no bar opens.
    std::optional<BarRef> bar_of_form(std::string_view form) const;

    // The forms opened through the dispatcher, in menu order, each once, with the prompt of its
    // bar without trailing blanks: the forms under rights control and their descriptions.
    std::vector<MenuForm> menu_forms() const;
    // Every form a bar opens, the exit form included, in menu order, each once.
    std::vector<std::string> opened_forms() const;
};

// The one main menu of the program.
const Menu& main_menu();

// What the menu offers while the program runs. Choosing a bar through the dispatcher empties
// every pad's pop-up, so nothing else can be chosen from the menu until the main loop's next
// pass defines it again; the sub-pop-ups keep their bars but can no longer be reached.
class MenuState {
public:
    // A new pass of the main loop: every bar is back.
    void define() { emptied_ = false; }
    bool emptied() const { return emptied_; }

    // The bars the pop-up holds now (none in an emptied pad's pop-up).
    std::vector<const Bar*> bars(std::string_view popup) const;
    // True when the bar can be chosen now: it is in its pop-up and the pop-up can be reached.
    bool offers(std::string_view popup, int bar) const;

    // The user chooses a bar. A bar that opens a form through the dispatcher fills the quick
    // buttons, empties the menu and gives the form to open; the exit bar gives its form and
    // touches nothing. nullopt: nothing to open (a bar that unfolds a sub-pop-up, or one the
    // menu does not offer now).
    std::optional<std::string> choose(std::string_view popup, int bar, QuickButtons& buttons);

    // The dispatcher: quick buttons of the pop-up, the menu emptied; returns the form to open.
    std::string vlxx(std::string_view popup, std::string_view form, QuickButtons& buttons);

private:
    bool emptied_ = false;
};

} // namespace dax::app
