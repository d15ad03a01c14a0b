#include "employees/range_form.h"

#include "platform/report/row_source.h"

namespace dax::employees {

using forms::Value;
using Order = EmployeeRange::Order;

namespace {

// The option values of the orders: "ABC" for the name order, else the order code.
constexpr std::pair<Order, const char*> k_options[] = {{Order::Name, "ABC"},
                                                       {Order::Key, "AZON"},
                                                       {Order::PayingPlace, "FH"},
                                                       {Order::CollectionPlace, "GYHE"}};

} // namespace

forms::Form RangeForm::range_layout(std::string name, std::string caption,
                                    std::vector<forms::Button> buttons) const {
    if (buttons.empty())
        buttons = {forms::Button::of("c_keres"), forms::Button::of("c_megs"),
                   forms::Button::of("c_info"), forms::Button::of("c_exit")};
    forms::Page p("");
    p.add(forms::OptionGroup("rend", "").in_a_row())
        .add(place_orders() ? EmployeeRange::place_grid() : EmployeeRange::grid())
        .add(forms::TextBox("tol", "Tól", 35).readonly())
        .add(forms::TextBox("ig", "Ig", 35).readonly())
        .add(forms::Label("inf1", ""));
    return forms::Form(std::move(name), std::move(caption))
        .page(std::move(p))
        .with_context()
        .with_buttons(std::move(buttons));
}

std::vector<forms::Button> RangeForm::build_and_print_buttons() {
    return {forms::Button::of("c_keres"), forms::Button::of("c_megs"), forms::Button::of("c_ok"),
            forms::Button::of("c_info"), forms::Button::of("c_exit")};
}

forms::Box RangeForm::issue_date_box(std::string caption) {
    return forms::DateBox("datum", std::move(caption));
}

bool RangeForm::start(platform::prompt::Ui&) {
    datum_ = Date::today();
    range_.open(env(), hvez(), cazon());
    select(nullptr);
    return true;
}

Value RangeForm::value(const std::string& box) const {
    if (box == "rend") {
        for (const auto& [o, v] : k_options)
            if (o == range_.order()) return std::string(v);
        return std::string("ABC");
    }
    if (box == "tol") return range_.tol();
    if (box == "ig") return range_.ig();
    if (box == "inf1") return progress_;
    if (box == "datum") return datum_;
    return std::string();
}

bool RangeForm::edit(const std::string& box, const Value& v, platform::prompt::Ui&) {
    if (box == "datum") {
        if (const auto* d = std::get_if<Date>(&v)) datum_ = *d;
        return true;
    }
    const auto* s = std::get_if<std::string>(&v);
    if (box != "rend" || !s) return false;
    const std::vector<forms::Choice> offered = choices("rend");
    for (const auto& [o, code] : k_options)
        for (const forms::Choice& c : offered)
            if (c.value == code && *s == code) {
                range_.set_order(o);
                return true;
            }
    return false;
}

std::vector<forms::Choice> RangeForm::choices(const std::string& box) const {
    if (box != "rend") return {};
    std::vector<forms::Choice> out = {{"ABC", "ABC"}, {"AZON", "Azonositó"}};
    if (place_orders()) {
        out.push_back({"FH", "Fizetési hely"});
        out.push_back({"GYHE", "Gyűjtőhely"});
    }
    return out;
}

forms::BoxState RangeForm::state(const std::string& name) const {
    forms::BoxState s;
    if (name == "c_info") s.enabled = inform_ready_;
    return s;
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

bool RangeForm::range_ready(platform::prompt::Ui& ui) const {
    return range_.check(ui, range_message()) && !range_.ordx().empty();
}

void RangeForm::show_progress(platform::prompt::Ui& ui, const std::string& text, long done,
                              long total) {
    progress_ = text;
    ui.progress(text, done, total);
}

std::function<void(const std::string&, long, long)>
RangeForm::progress_to(platform::prompt::Ui& ui) {
    return [this, &ui](const std::string& s, long done, long total) {
        show_progress(ui, s, done, total);
    };
}

void RangeForm::print_report(platform::prompt::Ui& ui, const std::string& name,
                             platform::report::RowSource& rows) {
    forms::ReportContext ctx = month_report_context();
    ctx.host = host_.get();
    ctx.reports_dir = reports_dir_;
    forms::lst(ui, name, rows, ctx);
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
    else if (button == "c_ok")
        build(ui);
    else if (button == "c_info")
        output(ui);
    else
        WorkingForm::press(button, ui);
}

} // namespace dax::employees
