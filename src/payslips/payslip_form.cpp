/*
 * Turns a range of employees, a month and a pay day into rows of a payslip work table and sends
 * that table to one of four outputs. Starting the form makes a one-row copy of the workstation
 * row, which has to exist before the range is opened on it. A run walks the range, looks up each
 * employee's pay record, writes month and date into the copy and lets the builder add the payslip
 * inside one transaction; printing follows the commit. The dialog for the second layout shares the
 * form's range and takes its month and date from the same copy.
 */
#include "payslips/payslip_form.h"

#include <fstream>

#include "app/workstation.h"
#include "core/text.h"
#include "payslips/char_printer.h"
#include "payslips/payslip_builder.h"
#include "platform/store/dbf/dbf.h"

namespace dax::payslips {

namespace store = platform::store;
using employees::EmployeeRange;
using forms::Value;

namespace {

constexpr const char* k_copy_code = "BJH"; // the form's copy of the workstation row

// The range orders by the names the payslip rows carry.
const std::pair<EmployeeRange::Order, const char*> k_orders[] = {
    {EmployeeRange::Order::Name, "DNEV"},
    {EmployeeRange::Order::Key, "AZON"},
    {EmployeeRange::Order::PayingPlace, "FH"},
    {EmployeeRange::Order::CollectionPlace, "GYHE"}};

// The month is characters five and six of a year-month string: "201703" gives 3. Anything shorter
// than six characters gives 0, which is no calendar month.
int month_of(const std::string& evho) {
    return evho.size() >= 6 ? std::atoi(evho.substr(4, 2).c_str()) : 0;
}

} // namespace

PayslipForm::PayslipForm(const forms::AppContext& app) : MonthlyListForm(app, true) {}

// The box, column and button names are the keys that value, edit, choices, state and press compare
// against, so a name changed here has to change there too.
forms::Form PayslipForm::layout() const {
    forms::Grid employees{"dolgozok",
                          {{"fh", "Fizetési hely", 11},
                           {"gyhely", "Gyűjtőhely", 10},
                           {"tnev", "Dolgozó neve", 22},
                           {"azon", "Azonositó", 13}}};
    return forms::Form(k_form, "Bérjegyzék")
        .with_rights("BJEGY")
        .page(forms::Page("")
                  .add(forms::OptionGroup("rend", "").in_a_row())
                  .add(forms::TextBox("tol", "Tól", 50).readonly())
                  .add(forms::TextBox("ig", "Ig", 50).readonly())
                  .add(employees)
                  .add(month_box())
                  .add(pay_day_box())
                  .add(forms::ComboBox("kimenet", "", 20))
                  .add(progress_box()))
        .with_buttons({forms::Button::of("c_keres"), forms::Button::of("c_megs"),
                       forms::Button::of("c_info"),
                       forms::Button::own("egyedi", forms::with_hot_key("Egyedi bérjegyzék", 'g')),
                       forms::Button::of("c_exit")})
        .with_context();
}

// The order matters: the copy is created and filled first, then the range is opened on it. The
// month is loaded from evho() and today(), not from the copy.
bool PayslipForm::start(platform::prompt::Ui&) {
    select(nullptr);
    // The copy: the workstation row as it stands, in a work table of this workstation.
    store::TableDef def = hvez().def();
    // The definition is that of the workstation row under a new name, so the copy has the same
    // fields and writing to it leaves the workstation row alone. The index tags are dropped; the
    // table gets a single row here.
    def.name = work_table(k_copy_code);
    def.tags.clear();
    env().create_work_table(def);
    copy_.emplace(env().cursor(def.name));
    copy_->append_blank();
    for (const store::FieldDef& f : def.fields)
        copy_->replace(f.name, hvez().get(f.name));
    range_.open(env(), *copy_, cazon());
    month_.load(env(), cazon(), evho(), today());
    return true;
}

// Until start has made the copy, the workstation's own month answers, so callers need no check of
// their own.
std::string PayslipForm::copy_evho() const {
    return copy_ ? copy_->str("evho") : evho();
}

Date PayslipForm::copy_today() const {
    return copy_ ? copy_->date("today") : today();
}

// A run writes the date of the printed month into the copy, and the strip then shows that date
// instead of the workstation's.
forms::ContextStrip PayslipForm::context() const {
    forms::ContextStrip s = MonthlyListForm::context();
    if (copy_) s.today = copy_->date("today").str();
    return s;
}

Value PayslipForm::value(const std::string& box) const {
    if (box == "rend") {
        // Translates the range's order back to the name used as the choice key; an order not in
        // the table shows as an empty string.
        for (const auto& [order, name] : k_orders)
            if (order == range_.order()) return std::string(name);
        return std::string();
    }
    // The number of the enum value is the choice key, so Text shows as "2".
    if (box == "kimenet") return std::to_string(static_cast<int>(output_));
    if (box == "haladas") return progress_;
    return MonthlyListForm::value(box);
}

bool PayslipForm::edit(const std::string& box, const Value& v, platform::prompt::Ui& ui) {
    const auto* s = std::get_if<std::string>(&v);
    if (box == "rend") {
        // An unknown name, or a value that is not a string, leaves the order as it was; the method
        // still returns true.
        for (const auto& [order, name] : k_orders)
            if (s && *s == name) range_.set_order(order);
        return true;
    }
    if (box == "kimenet") {
        // Exactly one digit from 0 to 3 is let through, because the cast itself checks nothing:
        // "3" becomes Envelope, while "4" or "12" keeps the former output.
        if (s && s->size() == 1 && (*s)[0] >= '0' && (*s)[0] <= '3')
            output_ = static_cast<Output>((*s)[0] - '0');
        return true;
    }
    return MonthlyListForm::edit(box, v, ui);
}

// The keys for `rend` have to match the names in k_orders, and those for `kimenet` the numbers of
// Output, since value and edit convert by them.
std::vector<forms::Choice> PayslipForm::choices(const std::string& box) const {
    if (box == "rend")
        return {{"DNEV", "ABC"},
                {"AZON", "Azonositó"},
                {"FH", "Fizetési hely"},
                {"GYHE", "Gyűjtőhely"}};
    if (box == "kimenet")
        return {{"0", "Normál WINDOWS"},
                {"1", "EPSON LPT1(DOS)"},
                {"2", "TXT ASCII"},
                {"3", "Boritékos WINDOWS"}};
    return MonthlyListForm::choices(box);
}

forms::BoxState PayslipForm::state(const std::string& box) const {
    forms::BoxState s = MonthlyListForm::state(box);
    if (box == "c_info") s.enabled = !running_;
    return s;
}

forms::CellStyle PayslipForm::grid_style(const std::string& grid, int row,
                                         const std::string& column) const {
    // The style depends on the copy's month, not on the month box, so it follows the month a run
    // has written there.
    if (grid == "dolgozok" && range_.is_open()) return range_.style(row, month_of(copy_evho()));
    return MonthlyListForm::grid_style(grid, row, column);
}

void PayslipForm::press(const std::string& button, platform::prompt::Ui& ui) {
    if (button == "c_info")
        run(ui);
    else if (button == "c_keres")
        range_find(ui);
    else if (button == "c_megs")
        range_clear();
    else if (button == "egyedi")
        second_layout(ui);
    else
        MonthlyListForm::press(button, ui);
}

// Each employee gets at most one payslip, from the first pay record that fits the month and the
// pay day; employees without one are passed over.
void PayslipForm::run(platform::prompt::Ui& ui) {
    // Both refusals come before the table is created, so a rejected range leaves the former
    // payslip table as it is.
    if (!range_.check(ui)) return;
    if (range_.ordx().empty()) return;
    const std::string table = payslip_table(app().workstation);
    create_payslip_table(env(), table);
    running_ = true;
    // The year comes from the copy and the month from the month box: a copy at "201703" with month
    // 5 gives year "2017", mm "05" and the payslip month "201705".
    const std::string year = text::left(copy_evho(), 4);
    const int month = month_.value();
    const std::string mm = (month < 10 ? "0" : "") + std::to_string(month);
    store::Cursor f = env().cursor("fotorzs");
    store::Cursor b = env().cursor("ber");
    // A pay record's key is the employee key followed by year and month, so this order keeps one
    // employee's records together; the seek and the inner loop rely on it.
    b.set_order("azon");
    // The record numbers are taken once, before the loop starts writing to the copy the range was
    // opened on, and their count is the total for the progress display.
    const std::vector<std::int64_t> walk = range_.walk();
    {
        // The payslips of the whole walk are committed together after the last employee; an
        // exception on the way skips the commit.
        store::Transaction tx(env());
        PayslipRun payslips(env(), table);
        long done = 0;
        for (std::int64_t rec : walk) {
            f.go(rec);
            const std::string azon = f.str("azon");
            // Counted before the pay record is looked up, so employees without one still move the
            // progress on.
            ++done;
            if (!b.seek(azon)) continue;
            progress_ = person_name(f);
            ui.progress(progress_, done, static_cast<long>(walk.size()));
            // The seek stopped at the employee's first record; the prefix test ends the loop when
            // the next employee begins.
            for (; !b.eof() && text::starts_with(b.str("azon"), azon); b.skip()) {
                // Trailing blanks go first, so that the last two characters are the month: a key
                // ending in "201703" gives "03".
                const std::string key = text::trim_right(b.str("azon"));
                if (text::right(key, 2) != mm) continue;
                // Pay day 0 means that any pay day fits.
                if (pay_day_ != 0 && b.num("nap") != Decimal(pay_day_)) continue;
                const Date last = homax(Date(std::stoi(year), month, 1));
                // These values stay in the copy after the run, so the context strip and the second
                // layout go on with the month and date of the last payslip made.
                copy_->replace("evho", year + mm);
                copy_->replace("today", last);
                bjegy(payslips, {azon, year + mm, last, range_.ordx()});
                break;
            }
        }
        tx.commit();
    }
    // The running state is cleared before printing, so state() already enables the start button
    // again while the output is shown.
    progress_.clear();
    ui.progress("", 0, 0);
    running_ = false;
    output(ui);
}

// The two Windows reports use the same table and order and differ in the report name alone; the
// other two outputs do nothing when the table is not there.
void PayslipForm::output(platform::prompt::Ui& ui) {
    const std::string table = payslip_table(app().workstation);
    switch (output_) {
    case Windows:
        print(ui, "BJ", "azon", "bjegy");
        break;
    case Envelope:
        print(ui, "BJ", "azon", "bjegyb");
        break;
    case Text:
        if (env().has_work_table(table) && text_copy_)
            text_copy_(env(), forms::TableCopyRequest{table, "REP", 0, {}}, ui);
        break;
    case CharPrinter: {
        if (!env().has_work_table(table)) return;
        const CharPrinterPaths paths = CharPrinterPaths::of(app().workdir);
        try {
            // The stream first: an amount that does not fit leaves both files as they were.
            const std::string stream = bjdos(env(), table);
            write_bjx(env(), table, paths.folder);
            // Binary mode, because text mode on Windows would turn each line feed in the printer
            // stream into two characters.
            std::ofstream out(paths.printer, std::ios::binary);
            out << stream;
            // Closing flushes the buffered bytes, so a write that fails late, such as on a full
            // disk, shows in the stream state only after this; the test has to follow it.
            out.close();
            if (!out) throw std::runtime_error(paths.printer.string());
        } catch (const std::exception& e) {
            ui.message("HIBA", std::string("A bérjegyzék nem nyomtatható:\n") + e.what());
        }
        break;
    }
    }
}

// Opens the second layout under the same two conditions as a run. The dialog lives on this stack
// frame and refers to the form and its range, so the runner has to be done with it when it
// returns. With no runner set, the tables are prepared but nothing is shown.
void PayslipForm::second_layout(platform::prompt::Ui& ui) {
    if (!range_.check(ui)) return;
    if (range_.ordx().empty()) return;
    SecondPayslipDialog dialog(*this, env(), app().workstation, range_);
    if (!dialog.open(ui)) return;
    if (run_dialog_) run_dialog_(dialog, ui);
}

SecondPayslipDialog::SecondPayslipDialog(PayslipForm& form, store::Database& env,
                                         std::string workstation, EmployeeRange& range)
    : form_(form), env_(env), workstation_(std::move(workstation)), range_(range) {}

forms::Form SecondPayslipDialog::layout() const {
    return forms::Form("bjegy_ii", "Bérjegyzék II.")
        .with_rights("BJEGY")
        .page(forms::Page("")
                  .add(forms::Grid{"tulorak",
                                   {{"kod", "Kód", 5},
                                    {"megn", "Megnevezés", 22},
                                    {"tulo", "Tulórák", 8, forms::BoxKind::Check, 0, true},
                                    {"hetv", "Hétvégi tulo.", 10, forms::BoxKind::Check, 0, true}}})
                  .add(forms::Label("haladas", "")))
        .with_buttons({forms::Button::of("c_info"), forms::Button::of("c_exit")})
        .as_dialog();
}

// The tick table has to exist and be matched to the pay items before load reads it.
bool SecondPayslipDialog::open(platform::prompt::Ui&) {
    create_second_payslip_table(env_, second_payslip_table(workstation_));
    open_overtime_ticks(env_, overtime_ticks_table(workstation_));
    load();
    return true;
}

// Keeps the record number with each row, so that grid_edit can write a tick back to the row it was
// read from. The code order used here fixes the row numbers of the grid.
void SecondPayslipDialog::load() {
    ticks_.clear();
    store::Cursor t = env_.cursor(overtime_ticks_table(workstation_));
    t.set_order("kod");
    for (t.go_top(); !t.eof(); t.skip())
        ticks_.push_back({t.recno(), t.str("kod"), text::trim_right(t.str("megn")),
                          t.logical("tulo"), t.logical("hetv")});
}

Value SecondPayslipDialog::value(const std::string& box) const {
    if (box == "haladas") return progress_;
    return std::string();
}

forms::BoxState SecondPayslipDialog::state(const std::string& box) const {
    forms::BoxState s;
    if (box == "c_info") s.enabled = !running_;
    return s;
}

int SecondPayslipDialog::grid_rows(const std::string& grid) const {
    return grid == "tulorak" ? static_cast<int>(ticks_.size()) : 0;
}

Value SecondPayslipDialog::grid_value(const std::string& grid, int row,
                                      const std::string& column) const {
    if (grid != "tulorak" || row < 0 || row >= grid_rows(grid)) return std::string();
    const Tick& t = ticks_[static_cast<std::size_t>(row)];
    if (column == "kod") return t.kod;
    if (column == "megn") return t.megn;
    if (column == "tulo") return t.tulo;
    if (column == "hetv") return t.hetv;
    return std::string();
}

// Writes the tick to the table first and to the list in memory afterwards, so the two agree; a
// record that can no longer be found changes neither.
bool SecondPayslipDialog::grid_edit(const std::string& grid, int row, const std::string& column,
                                    const Value& v, platform::prompt::Ui&) {
    const auto* on = std::get_if<bool>(&v);
    if (grid != "tulorak" || !on || row < 0 || row >= grid_rows(grid)) return false;
    // The column name serves as the field name below, so nothing but the two tick fields may pass.
    if (column != "tulo" && column != "hetv") return false;
    Tick& t = ticks_[static_cast<std::size_t>(row)];
    store::Cursor c = env_.cursor(overtime_ticks_table(workstation_));
    c.go(t.recno);
    if (c.eof()) return false;
    c.replace(column, *on);
    (column == "tulo" ? t.tulo : t.hetv) = *on;
    return true;
}

void SecondPayslipDialog::press(const std::string& button, platform::prompt::Ui& ui) {
    if (button == "c_info") run(ui);
}

int SecondPayslipDialog::run(platform::prompt::Ui& ui) {
    const std::string table = second_payslip_table(workstation_);
    create_second_payslip_table(env_, table);
    running_ = true;
    // Read from the table, not from ticks_; grid_edit has already stored each change there.
    const auto ticks = read_overtime_ticks(env_, overtime_ticks_table(workstation_));
    // Month, date and order are the same for the whole range; the employee key is filled in per
    // pass.
    const SecondPayslipMonth month{"", form_.copy_evho(), form_.copy_today(), range_.ordx()};
    store::Cursor f = env_.cursor("fotorzs");
    store::Cursor b = env_.cursor("ber");
    b.set_order("azon");
    int rows = 0;
    {
        store::Transaction tx(env_);
        for (std::int64_t rec : range_.walk()) {
            f.go(rec);
            const std::string azon = f.str("azon");
            // This seek asks for a pay record of any month; the builder looks for the right month
            // itself and adds 0 rows when there is none.
            if (!b.seek(azon)) continue;
            progress_ = text::trim(f.str("dnev"));
            SecondPayslipMonth m = month;
            m.azon = azon;
            rows += build_second_payslip(env_, table, m, ticks);
        }
        tx.commit();
    }
    progress_.clear();
    running_ = false;
    form_.print_table(ui, "BJK", "gyhely", "bjegy1");
    return rows;
}

} // namespace dax::payslips
