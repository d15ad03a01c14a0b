/*
 * Runs the common life of a list form: options chosen in the constructor decide which boxes, grids
 * and buttons layout() creates, what start() loads and what run() checks. Names link the screen to
 * the state, so a box added in layout() needs its branch in value() and edit(). The start button
 * leads through press() to run(), which validates the choices, calls the derived build() and then
 * after_build(). Derived forms fill their work table through the helpers at the end, and print()
 * and spreadsheet() find that table again by its short code.
 */
#include "cards/list_form.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

#include "app/workstation.h"
#include "core/text.h"
#include "platform/report/row_source.h"
#include "platform/store/errors.h"
#include "schema/widths.h"

namespace dax::cards {

namespace store = platform::store;
using forms::Value;

std::string ListOptions::caption_of(Order o) {
    switch (o) {
    case Order::Key:
        return "Azonositó";
    case Order::PayingPlace:
        return "Fizetési hely";
    case Order::CollectionPlace:
        return "Gyűjtőhely";
    case Order::Name:
        // Name shares the fallback caption below the switch.
        break;
    }
    return "ABC";
}

// Replaces orders set earlier. The sequence matters: start() opens the form in the first order
// offered.
ListOptions& ListOptions::employee_range(std::vector<Order> offered) {
    orders.clear();
    for (Order o : offered)
        orders.emplace_back(o, caption_of(o));
    return *this;
}
// This overload takes the captions from the caller instead of caption_of().
ListOptions& ListOptions::employee_range(std::vector<std::pair<Order, std::string>> offered) {
    orders = std::move(offered);
    return *this;
}
ListOptions& ListOptions::code_range(std::string table) {
    code_table = std::move(table);
    return *this;
}
ListOptions& ListOptions::single_month() {
    months = MonthChoice::Single;
    return *this;
}
ListOptions& ListOptions::month_range() {
    months = MonthChoice::Range;
    return *this;
}
// Free months are clamped to 1 to 12 and do not depend on the payroll months loaded for the firm.
// The message is shown when the first month is after the last.
ListOptions& ListOptions::free_month_range(std::string message) {
    months = MonthChoice::Free;
    free_range_message = std::move(message);
    return *this;
}
ListOptions& ListOptions::with_pay_day() {
    pay_day = true;
    return *this;
}
// The position is the meaning: summary becomes kind 0, shown as choice "1", and detail becomes
// kind 1, shown as "2".
ListOptions& ListOptions::summary_or_detail(std::string summary, std::string detail) {
    kinds = {std::move(summary), std::move(detail)};
    return *this;
}
// An empty table name makes load_items() load nothing. firm_only limits the items to the current
// firm, and cleared_by_cancel lets the c_megs button remove the ticks.
ListOptions& ListOptions::with_item_choice(std::string table, bool firm_only,
                                           bool cleared_by_cancel) {
    item_choice = true;
    item_table = std::move(table);
    item_firm_only = firm_only;
    items_cleared_by_cancel = cleared_by_cancel;
    return *this;
}
// Makes both before_rights() and activated() refuse a year that year_valid() rejects.
ListOptions& ListOptions::with_year_bounds() {
    year_bounds = true;
    return *this;
}
// Once start() has finished, later activations return at once, without the year check or the base
// class's work.
ListOptions& ListOptions::checked_once() {
    check_once = true;
    return *this;
}
// The definition carries the short code as its name; named() adds the workstation part later.
// start() creates the table, and fill_work_table() then empties it instead of creating it again.
ListOptions& ListOptions::prepared_table(store::TableDef by_code) {
    prepared.push_back(std::move(by_code));
    return *this;
}
ListOptions& ListOptions::with_date_box(std::string name, std::string caption) {
    date_box = std::move(name);
    date_caption = std::move(caption);
    return *this;
}
ListOptions& ListOptions::without_firm_strip() {
    firm_strip = false;
    return *this;
}
ListOptions& ListOptions::without_spreadsheet() {
    spreadsheet = false;
    return *this;
}

namespace {

int whole(const Value& v) {
    return payslips::typed_whole(v);
}

} // namespace

ListForm::ListForm(const forms::AppContext& app, std::string form, std::string caption,
                   std::string rights, ListOptions options)
    : WorkingForm(app), form_(std::move(form)), caption_(std::move(caption)),
      rights_(std::move(rights)), options_(std::move(options)) {}

bool ListForm::has_order(Order o) const {
    return std::any_of(options_.orders.begin(), options_.orders.end(),
                       [o](const auto& each) { return each.first == o; });
}

// One place order among those offered is enough to switch to the grid with places, whichever order
// is currently selected.
forms::Grid ListForm::employee_grid() const {
    return has_order(Order::PayingPlace) || has_order(Order::CollectionPlace)
               ? employees::EmployeeRange::place_grid()
               : employees::EmployeeRange::grid();
}

// Depends on the options and on own_boxes() and own_buttons(), not on loaded data. Month limits
// here are the widest ones; spin_bounds() gives the limits that follow from the loaded months.
forms::Form ListForm::layout() const {
    forms::Form f(form_, caption_);
    f.with_rights(rights_);
    if (options_.firm_strip) f.with_context();
    forms::Page p;
    switch (options_.months) {
    case MonthChoice::Single:
        p.add(forms::SpinBox("honap", "Hónap", 0, 12));
        break;
    case MonthChoice::Range:
    case MonthChoice::Free:
        p.group("Hónap tól-ig")
            .add(forms::SpinBox("tolho", "Tól", 0, 12))
            .add(forms::SpinBox("igho", "Ig", 0, 12));
        break;
    case MonthChoice::None:
        break;
    }
    if (options_.pay_day) p.add(forms::SpinBox("fiznap", "Fizetés napja", 0, 31));
    if (!options_.kinds.empty()) p.add(forms::ComboBox("tipus", "", 20));
    // A derived form's boxes come after the month, pay day and kind boxes and before the date and
    // the ranges.
    for (const forms::Box& b : own_boxes())
        p.add(b);
    if (!options_.date_box.empty()) p.add(forms::DateBox(options_.date_box, options_.date_caption));
    if (!options_.code_table.empty()) {
        p.add(payslips::CodeRange::grid())
            .add(forms::TextBox("ktol", "Tól", 8).readonly())
            .add(forms::TextBox("kig", "Ig", 8).readonly());
    }
    if (!options_.orders.empty()) {
        p.add(forms::OptionGroup("rend", "").in_a_row())
            .add(forms::TextBox("tol", "Tól", 35).readonly())
            .add(forms::TextBox("ig", "Ig", 35).readonly())
            .add(employee_grid());
    }
    if (options_.item_choice)
        p.add(forms::Grid{"tetelek",
                          {{"kod", "Kód", 8},
                           {"megn", "Megnevezés", 30},
                           {"jel", "Választ", 8, forms::BoxKind::Check, 0, true}}});
    p.add(forms::Label("haladas", ""));
    f.page(std::move(p));
    std::vector<forms::Button> buttons = {forms::Button::of("c_info")};
    if (!options_.orders.empty()) buttons.push_back(forms::Button::of("c_keres"));
    // The cancel button appears if there is something it can clear: an employee range, a code
    // range, or item ticks that the option lets it clear.
    if (!options_.orders.empty() || !options_.code_table.empty() ||
        options_.items_cleared_by_cancel)
        buttons.push_back(forms::Button::of("c_megs"));
    if (options_.item_choice) buttons.push_back(forms::Button::of("c_sum"));
    for (forms::Button& b : own_buttons())
        buttons.push_back(std::move(b));
    if (options_.spreadsheet) buttons.push_back(forms::Button::of("exbe"));
    buttons.push_back(forms::Button::of("c_exit"));
    f.with_buttons(std::move(buttons));
    return f;
}

bool ListForm::year_valid() const {
    const std::string y = text::left(evho(), 4);
    // Exactly four digits are required before std::stoi, so it can neither throw nor accept a
    // partly numeric text. "0000" passes this test and is refused by the next one.
    if (y.size() != 4 ||
        !std::all_of(y.begin(), y.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    const int year = std::stoi(y);
    if (year < 1) return false;
    // The Date constructor is the judge of which years can be represented. Both ends of the year
    // are tried because later code may need either.
    try {
        (void)Date(year, 1, 1);
        (void)Date(year, 12, 31);
    } catch (const std::invalid_argument&) {
        return false;
    }
    return true;
}

bool ListForm::before_rights(platform::prompt::Ui& ui) {
    if (options_.year_bounds && !year_valid()) {
        ui.message("HIBA", k_wrong_year);
        return false;
    }
    return true;
}

void ListForm::activated(platform::prompt::Ui& ui) {
    // This must come before the year check; otherwise a form checked once could still close itself
    // on a later activation.
    if (options_.check_once && checked_) return;
    if (options_.year_bounds && !year_valid()) {
        ui.message("HIBA", k_wrong_year);
        request_close();
        return;
    }
    WorkingForm::activated(ui);
}

// Loads what the options ask for. The order counts: begin() comes after the loading, so a derived
// form can use the ranges, months and items there, and checked_ is set last, when nothing has
// thrown.
bool ListForm::start(platform::prompt::Ui& ui) {
    select(nullptr);
    if (!options_.orders.empty()) {
        range_.open(env(), hvez(), cazon());
        if (options_.orders.front().first != Order::Name)
            range_.set_order(options_.orders.front().first);
    }
    ceg_.emplace(env().cursor("ceg"));
    ceg_->set_order("cazon");
    // The cursor stays on the firm's record for derived forms. The result of the search is not
    // tested here, so users of ceg() test eof() themselves.
    ceg_->seek_exact(cazon());
    for (const store::TableDef& def : options_.prepared)
        env().create_work_table(named(def));
    if (options_.months == MonthChoice::Single || options_.months == MonthChoice::Range) {
        from_.load(env(), cazon(), evho(), today());
        // The range opens as a single month, with both ends equal.
        to_ = from_;
    } else if (options_.months == MonthChoice::Free) {
        const Date t = today();
        // Without a current date both ends fall back to January.
        free_from_ = free_to_ = t.empty() ? 1 : t.month();
    }
    if (!options_.code_table.empty()) codes_.load(env(), options_.code_table, cazon());
    if (options_.item_choice) load_items(items_);
    date_ = today();
    begin(ui);
    checked_ = true;
    return true;
}

// With no table named, the ticks are left as they were.
void ListForm::load_items(payslips::CodeTicks& items) {
    if (options_.item_table.empty()) return;
    if (options_.item_firm_only)
        items.load(env(), options_.item_table, cazon());
    else
        items.load(env(), options_.item_table);
}

// Gives 0 when the form has no month choice, which period() takes as having no month of its own.
int ListForm::from_month() const {
    switch (options_.months) {
    case MonthChoice::Single:
    case MonthChoice::Range:
        return from_.value();
    case MonthChoice::Free:
        return free_from_;
    case MonthChoice::None:
        break;
    }
    return 0;
}

int ListForm::to_month() const {
    switch (options_.months) {
    case MonthChoice::Single:
        // A single month is a range with equal ends, so loops from from_month() to to_month() work
        // for it too.
        return from_.value();
    case MonthChoice::Range:
        return to_.value();
    case MonthChoice::Free:
        return free_to_;
    case MonthChoice::None:
        break;
    }
    return 0;
}

std::string ListForm::year() const {
    return text::left(evho(), 4);
}

// Year and two-digit month without a separator, so month 3 of 2023 is "202303". This is the form
// in which pay record keys hold the month.
std::string ListForm::month_key(int month) const {
    return year() + text::two_digits(month);
}

// Day 0 means no filter. The cursor must be able to supply nap.
bool ListForm::pay_day_passes(const store::Cursor& ber) const {
    return pay_day_ == 0 || ber.num("nap") == Decimal(pay_day_);
}

std::string ListForm::ordx_choice() const {
    return employees::EmployeeRange::ordx_of(range_.order());
}

// Boxes with an unknown name show an empty text. The kind is stored from 0 and shown from 1,
// matching the keys given by choices().
Value ListForm::value(const std::string& box) const {
    if (box == "honap" || box == "tolho") return Decimal(from_month());
    if (box == "igho") return Decimal(to_month());
    if (box == "fiznap") return Decimal(pay_day_);
    if (box == "tipus") return std::to_string(kind_ + 1);
    if (box == "rend") return ordx_choice();
    if (box == "tol") return range_.tol();
    if (box == "ig") return range_.ig();
    if (box == "ktol") return codes_.tol();
    if (box == "kig") return codes_.ig();
    if (box == "haladas") return progress_;
    // The option is tested for empty first, so that a form without a date box does not answer for
    // an empty box name.
    if (!options_.date_box.empty() && box == options_.date_box) return date_;
    return std::string();
}

// Returns true when the value was taken and false when it was refused or the box is unknown, in
// which case the state is unchanged.
bool ListForm::edit(const std::string& box, const Value& v, platform::prompt::Ui&) {
    const bool free = options_.months == MonthChoice::Free;
    if (box == "honap" || box == "tolho") {
        if (free)
            free_from_ = std::clamp(whole(v), 1, 12);
        else
            from_.set(whole(v));
        return true;
    }
    if (box == "igho") {
        if (free)
            free_to_ = std::clamp(whole(v), 1, 12);
        else
            to_.set(whole(v));
        return true;
    }
    if (box == "fiznap") {
        const int d = whole(v);
        // Out of range days are refused, unlike the clamped months, so entering 32 keeps the
        // previous day. 0 is valid and turns the filter off.
        if (d < 0 || d > 31) return false;
        pay_day_ = d;
        return true;
    }
    if (box == "tipus") {
        const auto* s = std::get_if<std::string>(&v);
        // A value other than the text "2" selects kind 0.
        kind_ = s && *s == "2" ? 1 : 0;
        return true;
    }
    if (box == "rend" && !options_.orders.empty()) {
        const auto* s = std::get_if<std::string>(&v);
        if (!s) return false;
        const Order o = employees::EmployeeRange::order_of(*s);
        // An order that the code names but this form does not offer is refused, so the range
        // cannot end up in an order missing from the option group.
        if (!has_order(o)) return false;
        range_.set_order(o);
        return true;
    }
    // The date may arrive as a Date or as text. Text that cannot be parsed is refused and date_
    // keeps its old value.
    if (!options_.date_box.empty() && box == options_.date_box) {
        if (const auto* d = std::get_if<Date>(&v)) {
            date_ = *d;
            return true;
        }
        if (const auto* s = std::get_if<std::string>(&v)) {
            const auto d = Date::parse(*s);
            if (!d) return false;
            date_ = *d;
            return true;
        }
        return false;
    }
    return false;
}

forms::BoxState ListForm::state(const std::string& box) const {
    forms::BoxState s;
    if (box == "tol" || box == "ig" || box == "ktol" || box == "kig") s.read_only = true;
    // The start button is disabled during a run; run() has its own test of the same flag.
    if (box == "c_info") s.enabled = !running_;
    return s;
}

std::vector<forms::Choice> ListForm::choices(const std::string& box) const {
    std::vector<forms::Choice> out;
    // The keys come from ordx_of(), whose counterpart order_of() reads them back in edit().
    if (box == "rend")
        for (const auto& [o, caption] : options_.orders)
            out.push_back({employees::EmployeeRange::ordx_of(o), caption});
    if (box == "tipus")
        for (std::size_t i = 0; i < options_.kinds.size(); ++i)
            out.push_back({std::to_string(i + 1), options_.kinds[i]});
    return out;
}

// Free months run from 1 to 12; otherwise the limits come from the months loaded in start(). Boxes
// that are not spin boxes of this class get no bounds.
std::optional<forms::SpinBounds> ListForm::spin_bounds(const std::string& box) const {
    if (box == "fiznap") return forms::SpinBounds{0, 31};
    if (box != "honap" && box != "tolho" && box != "igho") return std::nullopt;
    if (options_.months == MonthChoice::Free) return forms::SpinBounds{1, 12};
    return forms::SpinBounds{from_.low(), from_.high()};
}

int ListForm::grid_rows(const std::string& grid) const {
    if (grid == "kodok") return codes_.rows();
    if (grid == "tetelek") return items_.rows();
    // The employee range is opened only when the form offers orders, so the grid methods ask
    // is_open() before touching it and report an empty grid otherwise.
    return grid == "dolgozok" && range_.is_open() ? range_.rows() : 0;
}

Value ListForm::grid_value(const std::string& grid, int row, const std::string& column) const {
    if (grid == "kodok") return codes_.value(row, column);
    if (grid == "tetelek") return items_.value(row, column);
    return grid == "dolgozok" && range_.is_open() ? range_.value(row, column)
                                                  : Value(std::string());
}

forms::CellStyle ListForm::grid_style(const std::string& grid, int row, const std::string&) const {
    return grid == "dolgozok" && range_.is_open() ? range_.style(row) : forms::CellStyle{};
}

int ListForm::grid_current(const std::string& grid) const {
    if (grid == "kodok") return codes_.current();
    if (grid == "tetelek") return items_.current();
    // -1 stands for no current row.
    return grid == "dolgozok" && range_.is_open() ? range_.current() : -1;
}

void ListForm::grid_select(const std::string& grid, int row, platform::prompt::Ui&) {
    if (grid == "kodok") codes_.click(row);
    if (grid == "tetelek") items_.select(row);
    if (grid == "dolgozok" && range_.is_open()) range_.click(row);
}

bool ListForm::grid_edit(const std::string& grid, int row, const std::string& column,
                         const Value& v, platform::prompt::Ui&) {
    const auto* on = std::get_if<bool>(&v);
    // Ticking an item is the one edit allowed in a grid, and it must arrive as a bool.
    if (grid != "tetelek" || column != "jel" || !on) return false;
    items_.tick(row, *on);
    return true;
}

// Buttons not handled here go to WorkingForm. A derived form that adds buttons through
// own_buttons() has to handle them before passing the rest on to this method.
void ListForm::press(const std::string& button, platform::prompt::Ui& ui) {
    if (button == "c_info") {
        run(ui);
        return;
    }
    if (button == "c_keres") {
        if (range_.is_open()) range_.find(finder_, ui);
        return;
    }
    // Clears whichever choices the form has. Item ticks survive unless the form asked for them to
    // be cleared.
    if (button == "c_megs") {
        if (range_.is_open()) range_.clear();
        codes_.clear();
        if (options_.items_cleared_by_cancel) items_.all(false);
        return;
    }
    if (button == "c_sum") {
        items_.all(true);
        return;
    }
    if (button == "exbe") {
        if (options_.spreadsheet) spreadsheet(ui, output().code);
        return;
    }
    WorkingForm::press(button, ui);
}

// A loaded month of 0 means that there is no payroll to list. The free choice never holds 0, so
// only its direction is tested.
bool ListForm::check_months(platform::prompt::Ui& ui) const {
    switch (options_.months) {
    case MonthChoice::Single:
        if (from_.value() == 0) {
            ui.message(k_no_payroll_title, k_no_payroll);
            return false;
        }
        return true;
    case MonthChoice::Range:
        // Both ends at 0 means no payroll at all and gets its own message. One end at 0, or a
        // reversed range such as 5 to 3, is reported as a wrong choice.
        if (from_.value() == 0 && to_.value() == 0) {
            ui.message(k_no_payroll_title, k_no_payroll);
            return false;
        }
        if (from_.value() == 0 || to_.value() == 0 || from_.value() > to_.value()) {
            ui.message("HIBA", k_wrong_choice);
            return false;
        }
        return true;
    case MonthChoice::Free:
        if (free_from_ > free_to_) {
            ui.message("HIBA", options_.free_range_message);
            return false;
        }
        return true;
    case MonthChoice::None:
        break;
    }
    return true;
}

// The checks go from months to codes to employees and end with the derived form's check(), which
// can therefore rely on the earlier ones. The first failure ends the run before running_ is set,
// so there is nothing to undo.
void ListForm::run(platform::prompt::Ui& ui) {
    if (running_) return;
    if (!check_months(ui)) return;
    if (!options_.code_table.empty() && !codes_.check(ui)) return;
    if (!options_.orders.empty()) {
        if (!range_.check(ui, k_wrong_choice)) return;
        // A range picked without an order is no choice at all.
        if (range_.ordx().empty()) return;
    }
    if (!check(ui)) return;
    // From here on every way out must reset running_, or the start button would stay disabled and
    // later runs would return at once. A store error is shown to the user and ends the run, while
    // other exceptions are passed on after the same reset.
    running_ = true;
    bool built = false;
    try {
        built = build(ui);
    } catch (const store::StoreError& e) {
        running_ = false;
        show_progress(ui, "");
        ui.message("HIBA", e.what());
        return;
    } catch (...) {
        running_ = false;
        show_progress(ui, "");
        throw;
    }
    running_ = false;
    show_progress(ui, "");
    // Called after the flag is reset and the progress text cleared, and only if build() returned
    // true.
    if (built) after_build(ui);
}

// Calls each() with the cursor on every pay record of the firm in the given month. The callback
// must leave the cursor where it is, because the loop steps on from there; returning early from
// the callback acts like a continue.
void ListForm::each_pay_record(store::Cursor& ber, const std::string& month_key,
                               const std::function<void()>& each) const {
    const std::string firm = text::pad_right(cazon(), schema::k_cazon_width);
    // The datum order puts the firm and month first, so the wanted records are adjacent and the
    // first one of another firm or month ends the walk. In another order the break would lose
    // records.
    ber.set_order("datum");
    for (bool found = ber.seek(firm + month_key); found && !ber.eof(); ber.skip()) {
        const std::string azon = ber.str("azon");
        if (text::left(azon, schema::k_cazon_width) != firm ||
            text::substr(azon, schema::k_azon_width, schema::k_evho_width) != month_key)
            break;
        each();
    }
}

std::vector<std::int64_t> ListForm::range_employees() const {
    return range_.walk(employees::EmployeeRange::Start::Prefix);
}

std::string ListForm::work_table(std::string_view code) const {
    return app::work_table_name(app().workstation, code);
}

// Expects the short code as the name. Applying it to a definition that is already named would add
// the workstation part twice.
store::TableDef ListForm::named(store::TableDef by_code) const {
    by_code.name = work_table(by_code.name);
    return by_code;
}

// Fills the table through a cursor inside one transaction. The commit follows fill(), so an
// exception thrown there skips it.
void ListForm::fill_work_table(const store::TableDef& by_code,
                               const std::function<void(store::Cursor&)>& fill) {
    const store::TableDef def = named(by_code);
    // Compared by short code, because the prepared definitions are stored without the workstation
    // part, and without regard to letter case.
    const bool prepared = std::any_of(
        options_.prepared.begin(), options_.prepared.end(),
        [&](const store::TableDef& p) { return text::upper(p.name) == text::upper(by_code.name); });
    store::Transaction tx(env());
    // A prepared table is emptied and kept. If it no longer exists, or was never prepared, it is
    // created from the definition.
    if (prepared && env().has_work_table(def.name))
        env().zap(def.name);
    else
        env().create_work_table(def);
    store::Cursor w = env().cursor(def.name);
    fill(w);
    tx.commit();
}

// The rows must have been made from a definition that already went through named(), since the
// table name is not changed here.
void ListForm::write_work_table(const payslips::WorkRows& rows) {
    store::Transaction tx(env());
    rows.write(env());
    tx.commit();
}

void ListForm::firm_columns(const payslips::WorkRows& rows, payslips::WorkRows::Row& r,
                            const payslips::FirmLines& ceg) {
    const std::pair<const char*, std::string> columns[] = {
        {"cegnev", ceg.cegnev}, {"irsz", ceg.irsz},   {"varos", ceg.varos},
        {"utca", ceg.street()}, {"adoig", ceg.adoig}, {"torzs", ceg.torzs}};
    // Columns that the work table does not have are passed over, so lists with fewer firm columns
    // can use the same helper.
    for (const auto& [field, value] : columns)
        if (rows.def().field(field)) rows.set(r, field, value);
}

payslips::FirmLines ListForm::firm() const {
    return payslips::firm_lines(env(), cazon());
}

// Month keys are shown with a dot: "202301" becomes "2023.01", and January to March gives
// "2023.01-2023.03". Without a month of its own the list takes the period of the general report
// context.
std::string ListForm::period() const {
    auto dotted = [](const std::string& key) { return key.substr(0, 4) + "." + key.substr(4, 2); };
    if (options_.months == MonthChoice::None || from_month() == 0)
        return month_report_context().period;
    if (from_month() == to_month()) return dotted(from_key());
    return dotted(from_key()) + "-" + dotted(to_key());
}

void ListForm::print(platform::prompt::Ui& ui, const Output& out) {
    // The table is looked up again by its short code, so it must have been written before. If
    // okfil reports failure, nothing is printed.
    auto work = app::okfil(env(), ui, app().workstation, app().workdir, out.code);
    if (!work.ok) return;
    if (!out.tag.empty()) work.table->set_order(out.tag);
    platform::report::CursorSource rows(*work.table);
    forms::ReportContext ctx = month_report_context();
    // A period given in the output takes precedence over the one derived from the chosen months.
    ctx.period = out.period.empty() ? period() : out.period;
    ctx.host = host_.get();
    ctx.reports_dir = reports_dir_;
    forms::lst(ui, out.report, rows, ctx);
}

// With no lines nothing is written or printed. Otherwise the heading becomes the first row and the
// messages follow in their order; datum is not set here.
void ListForm::message_list(platform::prompt::Ui& ui, const std::string& heading,
                            const std::vector<std::string>& lines) {
    if (lines.empty()) return;
    fill_work_table({"MGJ", {store::C("ww", 100), store::C("datum", 6)}, {}},
                    [&](store::Cursor& log) {
                        log.append({{"ww", heading}});
                        for (const std::string& l : lines)
                            log.append({{"ww", l}});
                    });
    print(ui, {"MGJ", "", "mgj"});
}

// Copies the table of the last build. Before a first build there may be no table, and the call
// then does nothing, as it does when no copy dialog is set.
void ListForm::spreadsheet(platform::prompt::Ui& ui, const std::string& code) {
    const std::string name = work_table(code);
    if (!env().has_work_table(name)) return;
    if (copy_dialog_) copy_dialog_(env(), forms::TableCopyRequest{name, "XLS", 0, {}}, ui);
}

void ListForm::show_progress(platform::prompt::Ui& ui, const std::string& text, long done,
                             long total) {
    // The text is kept for the haladas label as well as sent to the user interface, so an empty
    // text clears both.
    progress_ = text;
    ui.progress(text, done, total);
}

std::string ListForm::counter(long done, long total) {
    // Both numbers are right-aligned to five places, so 12 of 340 gives "   12/  340". Longer
    // numbers widen the text and are not cut.
    return fmt::format("{:>5}/{:>5}", done, total);
}

} // namespace dax::cards
