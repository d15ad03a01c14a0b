/*
 * Implements the shared start-up context: checked access to the quick buttons, the rights check
 * and the opening of a form's tables.
 */
#include "forms/context.h"

#include <stdexcept>

#include "schema/catalogue.h"

namespace dax::forms {

std::size_t quick_button_index(int n) {
    if (n < 1 || n > k_quick_buttons)
        throw std::out_of_range("quick button " + std::to_string(n) + " does not exist");
    // Button 1 is index 0 and button 9 is index 8; the range check comes first because a negative
    // int would wrap in the cast.
    return static_cast<std::size_t>(n - 1);
}

QuickButton& QuickButtons::button(int n) {
    return buttons[quick_button_index(n)];
}
const QuickButton& QuickButtons::button(int n) const {
    return buttons[quick_button_index(n)];
}

std::filesystem::path work_file(const std::string& workdir, std::string_view workstation) {
    return std::filesystem::path(workdir) / ("W" + std::string(workstation) + ".db");
}

bool AppContext::may_open(const std::string& rights_name, platform::prompt::Ui& ui) const {
    // An installed check reports a refusal itself, so the notice below is not shown a second time.
    if (check_right) return check_right(rights_name, ui);
    ui.message(k_no_right_title, k_no_right_text);
    return false;
}

std::unique_ptr<platform::store::Database> AppContext::open_env(bool exclusive) const {
    platform::store::OpenOptions o;
    o.database = database_file();
    // With no working directory set, no work file is named in the options.
    if (!workdir.empty()) o.work_file = work_file(workdir, workstation);
    o.exclusive = exclusive;
    return platform::store::Database::open(schema::catalogue(), o);
}

} // namespace dax::forms
