#pragma once
// The nine quick buttons of the main window and their filler: a menu choice puts the forms of
// its pop-up on the buttons, laid out from button 9 upward, so that they stay one click away.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "forms/context.h"

namespace dax::app {

// The buttons' values belong to the program-wide context that every form receives.
using forms::k_fo_left;
using forms::k_fo_top;
using forms::k_quick_buttons;
using forms::QuickButton;
using forms::QuickButtons;

// One button of a group; captions are the buttons' own and differ from the bar prompts here
// and there.
struct QuickEntry {
    int button;
    std::string_view caption;
    std::string_view form;
};

struct QuickGroup {
    std::string_view name;           // "C_P"
    std::vector<QuickEntry> entries; // from its lowest button down to button 9
};

const std::vector<QuickGroup>& quick_groups();
const QuickGroup* quick_group(std::string_view name);
// The group of the pop-up in which a bar was chosen; nullptr for a pop-up without one.
const QuickGroup* quick_group_of_popup(std::string_view popup);

// Hides all nine buttons and lays out the pop-up's group from button 9 upward.
void dax1(std::string_view popup, QuickButtons& buttons);
// Puts one entry on the highest-numbered hidden button; nothing when all nine are shown.
void dax1x(std::string_view caption, std::string_view form, QuickButtons& buttons);

struct ButtonPos {
    int left;
    int top;
};
// Button n stands at fo_top + 20 * n: button 1 at the top, button 9 at the bottom.
ButtonPos quick_button_pos(int n, int fo_top = k_fo_top, int fo_left = k_fo_left);

// A click on button n: the form to open, directly, without the dispatcher; nullopt for a hidden
// button.
std::optional<std::string> quick_button_form(const QuickButtons& buttons, int n);

} // namespace dax::app
