#include "forms/hand_over.h"

#include "core/text.h"
#include "platform/store/errors.h"

namespace dax::forms {

namespace {

// The caption as the form shows it: without the hot-key mark and a closing colon.
std::string label_of(const std::string& caption, const std::string& name) {
    std::string s = text::trim(text::replace_all(caption, "&", ""));
    if (!s.empty() && s.back() == ':') s.pop_back();
    s = text::trim(s);
    return s.empty() ? name : s;
}

// True when the text may go to the model; otherwise the user is told which box refused it.
bool one_line(const Value& v, const std::string& label, bool secret, platform::prompt::Ui& ui) {
    const auto* s = std::get_if<std::string>(&v);
    if (!s || !text::has_control(*s)) return true;
    std::string m = "A(z) \"" + label +
                    "\" mező vezérlőkaraktert (pl. tabulátort, sortörést) "
                    "tartalmaz";
    // A password is never shown, not even a wrong one.
    m += secret ? "." : ": \"" + text::shown_controls(*s) + "\"";
    ui.message("HIBA", m);
    return false;
}

template <class Edit> bool stored(Edit&& edit, platform::prompt::Ui& ui) {
    try {
        return edit();
    } catch (const platform::store::FieldError& e) {
        ui.message("HIBA", e.what());
        return false;
    }
}

bool is_one_line(BoxKind k) {
    return k == BoxKind::Text || k == BoxKind::Password || k == BoxKind::Postcode ||
           k == BoxKind::Combo;
}

} // namespace

bool hand_over_edit(FormModel& model, const Box& box, const Value& v, platform::prompt::Ui& ui) {
    if (is_one_line(box.kind) &&
        !one_line(v, label_of(box.caption, box.name), box.kind == BoxKind::Password, ui))
        return false;
    return stored([&] { return model.edit(box.name, v, ui); }, ui);
}

bool hand_over_grid_edit(FormModel& model, const Grid& grid, int row, const GridColumn& column,
                         const Value& v, platform::prompt::Ui& ui) {
    if (is_one_line(column.kind) && !one_line(v, label_of(column.heading, column.name), false, ui))
        return false;
    return stored([&] { return model.grid_edit(grid.name, row, column.name, v, ui); }, ui);
}

bool hand_over_panel_edit(FormModel& model, const CellPanel& panel, int cell, const Value& v,
                          platform::prompt::Ui& ui) {
    if (is_one_line(panel.kind) &&
        !one_line(v, label_of(model.panel_cell(panel.name, cell).caption, panel.name), false, ui))
        return false;
    return stored([&] { return model.panel_edit(panel.name, cell, v, ui); }, ui);
}

} // namespace dax::forms
