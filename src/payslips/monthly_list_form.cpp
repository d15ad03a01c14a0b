/*
 * Gives the monthly lists their common form behaviour: it answers for the shared boxes and grids,
 * and prints or copies the finished work table. Grid calls go first to the code lists registered
 * by the derived form and then to the employee grid, which answers only once its range has been
 * opened. start() prepares range and month before it calls begin(), so a derived form can rely on
 * both there. After its run the derived form calls print(), which also makes the spreadsheet
 * button visible.
 */
#include "payslips/monthly_list_form.h"

#include "app/workstation.h"
#include "core/text.h"
#include "platform/report/row_source.h"

namespace dax::payslips {

using forms::Value;

int typed_whole(const Value& v) {
    // Fractions are rounded, not cut: 2.6 becomes 3. Text goes through the same rounding below,
    // after its outer blanks are removed.
    if (const auto* d = std::get_if<Decimal>(&v)) return static_cast<int>(d->round(0).to_int());
    if (const auto* s = std::get_if<std::string>(&v)) {
        Decimal d;
        if (Decimal::try_parse(text::trim(*s), d)) return static_cast<int>(d.round(0).to_int());
    }
    return 0;
}

MonthlyListForm::MonthlyListForm(const forms::AppContext& app, bool with_range)
    : WorkingForm(app), with_range_(with_range) {}

forms::Box MonthlyListForm::month_box() {
    // The 0 to 12 here is the widest range; the bounds in force come from spin_bounds(), which
    // follow the loaded months. A value of 0 stands for no month chosen.
    return forms::SpinBox("honap", "Hónap", 0, 12);
}

std::optional<forms::SpinBounds> MonthlyListForm::spin_bounds(const std::string& box) const {
    // No value means that the box has no bounds of its own here, so a derived form's other number
    // boxes are unaffected.
    if (box != "honap" && box != "tolho" && box != "igho") return std::nullopt;
    return forms::SpinBounds{month_.low(), month_.high()};
}

forms::Box MonthlyListForm::pay_day_box() {
    return forms::NumBox("fiznap", "Fizetés napja", 2);
}

forms::Box MonthlyListForm::progress_box() {
    return forms::Label("haladas", "");
}

forms::Grid MonthlyListForm::code_grid_layout(std::string name, std::string tick, int kod_width,
                                              int megn_width) {
    return {std::move(name),
            {{"kod", "Kód", kod_width},
             {"megn", "Megnevezés", megn_width},
             {"jel", std::move(tick), 8, forms::BoxKind::Check, 0, true}}};
}

forms::Page MonthlyListForm::range_page_layout() {
    forms::Page p("Dolgozó szűrés");
    // The two ends are read-only; they change through the employee grid and the order option,
    // never by typing.
    p.add(forms::OptionGroup("rend", "").in_a_row())
        .add(forms::TextBox("tol", "Tól", 35).readonly())
        .add(forms::TextBox("ig", "Ig", 35).readonly())
        .add(employees::EmployeeRange::grid());
    return p;
}

bool MonthlyListForm::start(platform::prompt::Ui& ui) {
    select(nullptr);
    // Opened only for forms with the range page. The other methods ask range_.is_open() before
    // they touch the employee grid, so a form without the page shows it as empty.
    if (with_range_) range_.open(env(), hvez(), cazon());
    month_.load(env(), cazon(), evho(), today());
    begin(ui);
    return true;
}

Value MonthlyListForm::value(const std::string& box) const {
    if (box == "honap") return Decimal(month_.value());
    if (box == "fiznap") return Decimal(pay_day_);
    if (box == "rend")
        return std::string(range_.order() == employees::EmployeeRange::Order::Name ? "ABC"
                                                                                   : "AZON");
    if (box == "tol") return range_.tol();
    if (box == "ig") return range_.ig();
    // Also the answer for "haladas" and for any name the frame does not know; a derived form
    // handles its own boxes before it falls back to this.
    return std::string();
}

bool MonthlyListForm::edit(const std::string& box, const Value& v, platform::prompt::Ui&) {
    if (box == "honap") {
        month_.set(typed_whole(v));
        return true;
    }
    if (box == "fiznap") {
        const int d = typed_whole(v);
        // 0 is accepted along with the days 1 to 31 and is the starting value, meaning no
        // particular day. A refused value leaves the old one in place.
        if (d < 0 || d > 31) return false;
        pay_day_ = d;
        return true;
    }
    if (box == "rend" && with_range_) {
        const auto* s = std::get_if<std::string>(&v);
        // Anything but the text "AZON" selects name order, a value of another type included.
        range_.set_order(s && *s == "AZON" ? employees::EmployeeRange::Order::Key
                                           : employees::EmployeeRange::Order::Name);
        return true;
    }
    return false;
}

std::vector<forms::Choice> MonthlyListForm::choices(const std::string& box) const {
    if (box == "rend") return {{"ABC", "ABC"}, {"AZON", "Azonositó"}};
    return {};
}

forms::BoxState MonthlyListForm::state(const std::string& box) const {
    forms::BoxState s;
    // Hidden until show_excel() has been called, as there is no table to copy before a first run.
    if (box == "exbe") s.visible = excel_;
    if (box == "tol" || box == "ig") s.read_only = true;
    return s;
}

CodeTicks* MonthlyListForm::code_grid(const std::string& grid) const {
    // The pointers are not owned: they lead to members of the derived form and stay valid as long
    // as it does. For a name registered twice, the first entry answers.
    for (const auto& [name, ticks] : code_grids_)
        if (name == grid) return ticks;
    return nullptr;
}

int MonthlyListForm::grid_rows(const std::string& grid) const {
    if (const CodeTicks* t = code_grid(grid)) return t->rows();
    // An unknown grid, or the employee grid with no open range, has no rows; the neighbouring
    // methods likewise return an empty value, a plain style or -1.
    return grid == "dolgozok" && range_.is_open() ? range_.rows() : 0;
}

Value MonthlyListForm::grid_value(const std::string& grid, int row,
                                  const std::string& column) const {
    if (const CodeTicks* t = code_grid(grid)) return t->value(row, column);
    return grid == "dolgozok" && range_.is_open() ? range_.value(row, column)
                                                  : Value(std::string());
}

forms::CellStyle MonthlyListForm::grid_style(const std::string& grid, int row,
                                             const std::string&) const {
    return grid == "dolgozok" && range_.is_open() ? range_.style(row) : forms::CellStyle{};
}

int MonthlyListForm::grid_current(const std::string& grid) const {
    if (const CodeTicks* t = code_grid(grid)) return t->current();
    return grid == "dolgozok" && range_.is_open() ? range_.current() : -1;
}

void MonthlyListForm::grid_select(const std::string& grid, int row, platform::prompt::Ui&) {
    if (CodeTicks* t = code_grid(grid)) t->select(row);
    if (grid == "dolgozok" && range_.is_open()) range_.click(row);
}

bool MonthlyListForm::grid_edit(const std::string& grid, int row, const std::string& column,
                                const Value& v, platform::prompt::Ui&) {
    CodeTicks* t = code_grid(grid);
    const auto* on = std::get_if<bool>(&v);
    // Only a yes/no value in the tick column of a registered code list is taken; codes and names
    // cannot be edited.
    if (!t || column != "jel" || !on) return false;
    t->tick(row, *on);
    return true;
}

void MonthlyListForm::page_changed(int page, platform::prompt::Ui&) {
    // Stored before any early return, because derived forms decide by page_ which list a button
    // acts on.
    page_ = page;
    // Coming to the range page shows the employees in name order from the top, the range
    // blanked.
    if (!with_range_ || page != range_page() || !range_.is_open()) return;
    // Setting the order also blanks the range, so it is repeated even in name order when the form
    // wants a blank range on arrival. Otherwise it runs only when the grid stands in key order.
    if (range_page_blanks() || range_.order() != employees::EmployeeRange::Order::Name)
        range_.set_order(employees::EmployeeRange::Order::Name);
}

std::string MonthlyListForm::work_table(const std::string& code) const {
    return app::work_table_name(app().workstation, code);
}

void MonthlyListForm::print(platform::prompt::Ui& ui, const std::string& code,
                            const std::string& tag, const std::string& report,
                            const std::string& period) {
    // Comes before the check of the table, so the button appears even when okfil refuses and
    // nothing is printed.
    show_excel();
    auto work = app::okfil(env(), ui, app().workstation, app().workdir, code);
    if (!work.ok) return;
    work.table->set_order(tag);
    // The source reads through the cursor held by `work`, which therefore has to live until lst
    // returns. The order set above decides the sequence of the printed rows.
    platform::report::CursorSource rows(*work.table);
    forms::ReportContext ctx = month_report_context();
    const std::string key = month_.key();
    if (!period.empty())
        ctx.period = period;
    else if (key.size() == 6)
        ctx.period = key.substr(0, 4) + "." + key.substr(4, 2);
    // Lent for the call only; the form keeps ownership of the host.
    ctx.host = host_.get();
    ctx.reports_dir = reports_dir_;
    forms::lst(ui, report, rows, ctx);
}

void MonthlyListForm::spreadsheet(platform::prompt::Ui& ui, const std::string& code) {
    const std::string name = work_table(code);
    // Without a table there is nothing to copy, and the button does nothing, just as when no copy
    // dialog has been set.
    if (!env().has_work_table(name)) return;
    if (copy_dialog_) copy_dialog_(env(), forms::TableCopyRequest{name, "XLS", 0, {}}, ui);
}

} // namespace dax::payslips
