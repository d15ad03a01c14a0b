#pragma once
// Forms by name: what the dispatcher, a quick button or the exit bar opens. Every form of the
// main menu is known from the start; a form not built yet answers with a notice, and each
// working form registers its opener here under its own name when it is built.
#include <any>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/prompt/ui.h"

namespace dax::app {

// What an opener gets. `end_wait` ends the main loop's event wait, as every form does when it
// closes, so that the menu is defined again; `app` carries the program-wide context.
struct OpenContext {
    platform::prompt::Ui& ui;
    std::function<void()> end_wait;
    std::any app;
};

using Opener = std::function<void(OpenContext&)>;

// Opening a form that nobody knows: a run-time error for the error handler.
class UnknownForm : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class FormRegistry {
public:
    // Every form of the main menu and every tool, none of them available yet.
    FormRegistry();

    // Registers a form's opener and makes it available; the form may also be one the menu does
    // not open. Registering a name twice is a wiring fault (std::logic_error).
    void add(std::string_view form, Opener opener);
    // Runs before the opener of every registered form, in the order added: a subsystem prepares
    // what its boxes need on any form (the postcode finder of every postcode box).
    void before_open(Opener hook);

    bool knows(std::string_view form) const;
    // The names of the registered forms (those that open), in name order.
    std::vector<std::string> registered() const;
    bool is_available(std::string_view form) const;
    // The registered tools (forms that no menu bar opens), in the menu's order of tools: what
    // the special-tasks form lists and what the administrator grants beside the menu's forms.
    std::vector<std::string> tools() const;
    // Every form with an opener, in name order.
    std::vector<std::string> available() const;

    // Opens the form (names in any letter case). A form not built yet shows the notice and ends
    // the event wait; an unknown name throws UnknownForm.
    void open(std::string_view form, OpenContext& ctx) const;

private:
    struct Entry {
        std::string prompt; // its menu prompt, for the notice
        Opener opener;      // empty: not built yet
    };
    std::map<std::string, Entry, std::less<>> entries_;
    std::vector<std::string> tools_;
    std::vector<Opener> before_open_;
};

// The notice of a form that this version does not hold yet (title "KÖZLEMÉNY").
inline constexpr std::string_view k_unavailable_title = "KÖZLEMÉNY";
std::string unavailable_text(std::string_view prompt, std::string_view form);

} // namespace dax::app
