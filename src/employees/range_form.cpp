#include "employees/range_form.h"

namespace dax::employees {

using forms::Value;

forms::Form RangeForm::range_layout(std::string name, std::string caption) {
    forms::Page p("");
    p.add(forms::OptionGroup("rend", "").in_a_row())
        .add(EmployeeRange::grid())
        .add(forms::TextBox("tol", "Tól", 35).readonly())
        .add(forms::TextBox("ig", "Ig", 35).readonly());
    return forms::Form(std::move(name), std::move(caption))
        .page(std::move(p))
        .with_context()
        .with_buttons({forms::Button::of("c_keres"), forms::Button::of("c_megs"),
                       forms::Button::of("c_info"), forms::Button::of("c_exit")});
}

bool RangeForm::start(platform::prompt::Ui&) {
    range_.open(env(), hvez(), cazon());
    select(nullptr);
    return true;
}

Value RangeForm::value(const std::string& box) const {
    if (box == "rend")
        return std::string(range_.order() == EmployeeRange::Order::Name ? "ABC" : "AZON");
    if (box == "tol") return range_.tol();
    if (box == "ig") return range_.ig();
    return std::string();
}

bool RangeForm::edit(const std::string& box, const Value& v, platform::prompt::Ui&) {
    const auto* s = std::get_if<std::string>(&v);
    if (box != "rend" || !s) return false;
    range_.set_order(*s == "AZON" ? EmployeeRange::Order::Key : EmployeeRange::Order::Name);
    return true;
}

std::vector<forms::Choice> RangeForm::choices(const std::string& box) const {
    if (box == "rend") return {{"ABC", "ABC"}, {"AZON", "Azonositó"}};
    return {};
}

int RangeForm::grid_rows(const std::string& grid) const {
    return grid == "dolgozok" ? range_.rows() : 0;
}

Value RangeForm::grid_value(const std::string& grid, int row, const std::string& column) const {
    return grid == "dolgozok" ? range_.value(row, column) : Value(std::string());
}

forms::CellStyle RangeForm::grid_style(const std::string& grid, int row, const std::string&) const {
    return grid == "dolgozok" ? range_.style(row) : forms::CellStyle{};
}

int RangeForm::grid_current(const std::string& grid) const {
    return grid == "dolgozok" ? range_.current() : -1;
}

void RangeForm::grid_select(const std::string& grid, int row, platform::prompt::Ui&) {
    if (grid == "dolgozok") range_.click(row);
}

void RangeForm::press(const std::string& button, platform::prompt::Ui& ui) {
    if (!range_.is_open()) {
        WorkingForm::press(button, ui);
        return;
    }
    if (button == "c_keres")
        range_.find(finder_, ui);
    else if (button == "c_megs")
        range_.clear();
    else if (button == "c_info")
        output(ui);
    else
        WorkingForm::press(button, ui);
}

} // namespace dax::employees
