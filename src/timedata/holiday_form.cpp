/*
 * Runs the holiday account screen: it computes accounts for a range of employees, lets one account
 * be edited by hand, prints the entitlement or final-settlement list and shows one employee's
 * absences. The employee range supplies the records for each task, and HolidayProgram does the
 * computing. Editing works on a buffer filled by set_task and written by ok, with modifying_
 * locking the selection in between. start must run first, because it creates the work tables, the
 * previous year's reader and the program the other methods use. Two free functions serve callers
 * outside the form: creating a new employee's account and printing the report table.
 */
#include "timedata/holiday_form.h"

#include "app/workstation.h"
#include "core/text.h"
#include "employees/dependants_list.h"
#include "platform/report/row_source.h"
#include "platform/store/batched_run.h"
#include "schema/catalogue.h"
#include "schema/widths.h"

namespace dax::timedata {

namespace store = platform::store;
using employees::EmployeeRange;
using forms::Value;

// Each code in the list stands behind a "%" and is compared at its full padded width, so a short
// code cannot match the beginning of a longer one.
bool in_code_list(std::string_view list, std::string_view alkmin) {
    return std::string(list).find("%" + text::pad_right(alkmin, schema::k_alkmin_width)) !=
           std::string::npos;
}

namespace {

// One editable component of the account. The same table drives the layout, the range check in
// edit, the loading in set_task and the writing in ok, so a field added here takes part in all
// four and must exist in `szabi` under that name.
struct HolidayField {
    const char* name;
    const char* caption;
    int min, max, decimals;
};
constexpr HolidayField k_fields[] = {
    {"alapszab", "Alapszabadság", 0, 99, 0},
    {"gyszab", "Gyermekek utáni ", 0, 99, 0},
    {"beszab", "Beosztás miatti", 0, 99, 0},
    {"muszab", "Munkakör miatti", 0, 99, 0},
    {"egszab", "Egészségi áll.miatt", 0, 99, 0},
    {"koszab", "Életkor miatt", 0, 99, 0},
    {"atszab", "Előző évről áthozott", -99, 99, 2},
    {"taszab", "Tanulmányi", 0, 99, 0},
    {"poszab", "Egyéb jogcimen", 0, 99, 0},
    {"szkorr", "+ -", -99, 99, 0},
    {"tkorr", "+ -", -99, 99, 0},
};
// Days already taken: loaded and shown beside the editable fields, but refused by edit and not
// written by ok.
constexpr const char* k_taken[] = {"szabnap", "tanszab"};

// Returns nullptr for every name outside the table, which the callers use as the test for an
// editable field.
const HolidayField* holiday_field(const std::string& name) {
    for (const HolidayField& f : k_fields)
        if (name == f.name) return &f;
    return nullptr;
}

bool is_taken_field(const std::string& name) {
    return name == k_taken[0] || name == k_taken[1];
}

constexpr const char* k_szkorr_error = "Nem lehet több,mint a tanulmányi";

// The index on the start date lets the viewer list absences of two years in one date order, though
// they are appended year by year.
store::TableDef viewer_table_def(std::string name) {
    return {std::move(name),
            {store::D("tol"), store::D("ig"), store::N("nap", 5), store::C("kod", 2),
             store::C("megn", 20)},
            {{"tol", "DTOS(tol)"}}};
}

} // namespace

// Does nothing when the workstation has no `hvez` row, since the working month and today's date
// come from there. The account is created in its own transaction, which is committed even if the
// program wrote no row.
void new_employee_account(const forms::AppContext& app, store::Database& db,
                          const std::string& azon, platform::prompt::Ui& ui) {
    store::Cursor h = db.cursor("hvez");
    h.set_order("gep");
    if (!h.seek_exact(app.workstation)) return;
    const int year = working_year_of(h.str("evho"), app.fo_aktev);
    // Must outlive the program below, which keeps only a pointer to it.
    store::EarlierYear previous(schema::catalogue(), app.data_dir, year - 1);
    HolidayProgram program({db, previous.available() ? &previous : nullptr, year, h.date("today")});
    store::Transaction tx(db);
    program.run(azon, HolidayMode::Full, ui);
    tx.commit();
}

// Prints the work table in the order of `tag`; when okfil reports failure, nothing is printed.
void print_holiday_table(const forms::AppContext& app, store::Database& env,
                         const HolidayPrint& print, const char* code, const char* tag,
                         const char* report, platform::prompt::Ui& ui) {
    auto work = app::okfil(env, ui, app.workstation, app.workdir, code);
    if (!work.ok) return;
    work.table->set_order(tag);
    work.table->go_top();
    platform::report::CursorSource rows(*work.table);
    forms::ReportContext ctx;
    ctx.host = print.host;
    ctx.reports_dir = print.reports_dir;
    ctx.cazon = print.cazon;
    ctx.cegnev = print.cegnev;
    // A working month of 202405 is printed as 2024.05.
    ctx.period = text::left(print.evho, 4) + "." + text::substr(print.evho, 4, 2);
    ctx.today = print.today;
    forms::lst(ui, report, rows, ctx);
}

std::string HolidayForm::report_table() const {
    return app::work_table_name(app().workstation, "K4");
}
std::string HolidayForm::viewer_table() const {
    return app::work_table_name(app().workstation, "KW");
}

int HolidayForm::working_year() const {
    return working_year_of(evho(), app().fo_aktev);
}

// The previous year is passed as null until start has opened it, and also when its directory is
// not available. The result points into previous_, so it must not be used after previous_ is
// replaced.
HolidayYears HolidayForm::years() const {
    return {env(), previous_ && previous_->available() ? &*previous_ : nullptr, working_year(),
            today()};
}

forms::Form HolidayForm::layout() const {
    forms::Page p("");
    p.group("Válassza ki a dolgozókat!")
        .add(forms::Grid{"dolgozok",
                         {{"fh", "Fizetési hely", 8},
                          {"gyhely", "Gyűjtőhely", 8},
                          {"tnev", "Dolgozó neve", 30},
                          {"azon", "Azonositó", 15}}})
        .add(forms::TextBox("tol", "Tól", 35).readonly())
        .add(forms::TextBox("ig", "Ig", 35).readonly())
        .group("Jelölje meg a lista rendezettségét!")
        .add(forms::OptionGroup("rend", "").in_a_row())
        .group("Határozza meg a feladatot!")
        .add(forms::ComboBox("feladat", "", 12))
        .add(forms::ComboBox("lista", "", 20));
    // Width 3 holds a whole number down to -99, width 6 one with two decimals down to -99.99.
    for (const HolidayField& f : k_fields)
        p.add(forms::NumBox(f.name, f.caption, f.decimals ? 6 : 3, f.decimals));
    p.add(forms::NumBox("szabnap", "", 6, 2).readonly())
        .add(forms::NumBox("tanszab", "", 6, 2).readonly())
        .add(forms::Label("nev", ""))
        .add(forms::Grid{"tavol",
                         {{"tol", "Tól", 10},
                          {"ig", "Ig", 10},
                          {"nap", "Nap", 5},
                          {"kod", "Kód", 4},
                          {"megn", "Távollét megnevezése", 20}}});
    return forms::Form(k_form, "Szabadság számitás")
        .page(std::move(p))
        .with_context()
        .with_buttons({forms::Button::of("c_ok"), forms::Button::of("c_megs"),
                       forms::Button::of("c_keres"), forms::Button::of("c_info"),
                       forms::Button::own("tavollet", "Egy kiválasztott dolgozó távollétei"),
                       forms::Button::of("c_exit")});
}

bool HolidayForm::start(platform::prompt::Ui&) {
    range_.open(env(), hvez(), cazon());
    select(nullptr);
    env().create_work_table(holiday_report_table(report_table()));
    env().create_work_table(viewer_table_def(viewer_table()));
    // Opened before the program is built, because years() hands the program the address of this
    // object.
    previous_.emplace(schema::catalogue(), app().data_dir, working_year() - 1);
    program_ = std::make_unique<HolidayProgram>(years());
    return true;
}

// The codes returned for `rend`, `feladat` and `lista` must match those in choices() and those
// edit() compares with. A component missing from the buffer reads as 0, and an unknown box as an
// empty string.
Value HolidayForm::value(const std::string& box) const {
    if (box == "rend") {
        switch (range_.order()) {
        case EmployeeRange::Order::Key:
            return std::string("AZON");
        case EmployeeRange::Order::PayingPlace:
            return std::string("FH");
        case EmployeeRange::Order::CollectionPlace:
            return std::string("GYHE");
        case EmployeeRange::Order::Name:
            break;
        }
        return std::string("ABC");
    }
    if (box == "tol") return range_.tol();
    if (box == "ig") return range_.ig();
    if (box == "feladat") return std::string(task_ == Task::Compute ? "SZAM" : "MODO");
    if (box == "lista") return std::string(list_ == List::Entitlement ? "MEG" : "VEG");
    if (box == "nev") return running_name_;
    if (holiday_field(box) || is_taken_field(box)) {
        auto it = buffer_.find(box);
        return it == buffer_.end() ? Decimal(0) : it->second;
    }
    return std::string();
}

std::vector<forms::Choice> HolidayForm::choices(const std::string& box) const {
    if (box == "rend")
        return {
            {"ABC", "ABC"}, {"AZON", "Azonositó"}, {"FH", "Fizetési hely"}, {"GYHE", "Gyűjtőhely"}};
    if (box == "feladat") return {{"SZAM", "Számitás"}, {"MODO", "Módositás"}};
    if (box == "lista") return {{"MEG", "Megállapitás lista"}, {"VEG", "Végelszámolás lista"}};
    return {};
}

// The component fields are visible only during a modification. The order, task and employee
// controls are locked then and during a run, so the selection cannot move away from the account
// being edited or the range being walked.
forms::BoxState HolidayForm::state(const std::string& box) const {
    forms::BoxState s;
    if (holiday_field(box) || is_taken_field(box)) {
        s.visible = modifying_;
        s.read_only = is_taken_field(box);
    } else if (box == "rend" || box == "feladat" || box == "dolgozok") {
        s.enabled = !modifying_ && !running_;
    } else if (box == "c_info" || box == "c_keres") {
        s.enabled = !modifying_ && !running_;
    } else if (box == "tavol") {
        s.visible = viewer_;
    }
    return s;
}

// Returns true only when the value was taken. Text values belong to the three selectors, decimals
// to the component fields, and the latter are refused outside a modification.
bool HolidayForm::edit(const std::string& box, const Value& v, platform::prompt::Ui& ui) {
    if (const auto* s = std::get_if<std::string>(&v)) {
        if (box == "rend") {
            if (modifying_) return false;
            set_order(*s == "AZON"   ? EmployeeRange::Order::Key
                      : *s == "FH"   ? EmployeeRange::Order::PayingPlace
                      : *s == "GYHE" ? EmployeeRange::Order::CollectionPlace
                                     : EmployeeRange::Order::Name);
            return true;
        }
        if (box == "feladat") {
            if (modifying_) return false;
            set_task(*s == "MODO" ? Task::Modify : Task::Compute, ui);
            return true;
        }
        if (box == "lista") {
            viewer_ = false;
            set_list(*s == "VEG" ? List::FinalSettlement : List::Entitlement);
            return true;
        }
        return false;
    }
    const HolidayField* f = holiday_field(box);
    const auto* d = std::get_if<Decimal>(&v);
    if (!f || !d || !modifying_) return false;
    // Comparing with the rounded value rejects surplus decimals: 2.5 fails for a whole-day field,
    // while 2.25 passes for `atszab`.
    if (*d < Decimal(f->min) || *d > Decimal(f->max) || d->round(f->decimals) != *d) {
        ui.message("HIBA", "Az érték " + std::to_string(f->min) + " és " + std::to_string(f->max) +
                               " között lehet" + (f->decimals ? ", két tizedessel." : ", egész."));
        return false;
    }
    // The correction may cancel the study leave but not exceed it: with `taszab` 5, -5 is accepted
    // and -6 refused. Lowering `taszab` afterwards is not caught here, which is why ok() tests the
    // sum again.
    if (box == "szkorr" && *d + buffer_["taszab"] < Decimal(0)) {
        ui.message("HIBA", k_szkorr_error);
        return false;
    }
    buffer_[box] = *d;
    return true;
}

void HolidayForm::set_order(EmployeeRange::Order o) {
    viewer_ = false;
    range_.set_order(o);
}

int HolidayForm::grid_rows(const std::string& grid) const {
    if (grid == "dolgozok") return range_.rows();
    if (grid == "tavol") return viewer_ ? static_cast<int>(viewer_rows_.size()) : 0;
    return 0;
}

// An out-of-range row gives an empty string; the viewer's cells come from the rows copied by
// show_absences, not from the work table.
Value HolidayForm::grid_value(const std::string& grid, int row, const std::string& column) const {
    if (grid == "dolgozok") return range_.value(row, column);
    if (grid != "tavol" || row < 0 || row >= static_cast<int>(viewer_rows_.size()))
        return std::string();
    const ViewerRow& r = viewer_rows_[static_cast<std::size_t>(row)];
    if (column == "tol") return r.tol;
    if (column == "ig") return r.ig;
    if (column == "nap") return r.nap;
    if (column == "kod") return r.kod;
    if (column == "megn") return r.megn;
    return std::string();
}

int HolidayForm::grid_current(const std::string& grid) const {
    return grid == "dolgozok" ? range_.current() : -1;
}

// Clicks are ignored during a modification or a run, as both depend on the selection staying put.
void HolidayForm::grid_select(const std::string& grid, int row, platform::prompt::Ui&) {
    if (grid != "dolgozok" || modifying_ || running_) return;
    range_.click(row);
}

// Until the range is open every button goes to the base form. Afterwards each button except exit
// and the absence viewer hides the viewer first, and "Ok" either stores the modification or starts
// the computation, depending on modifying_.
void HolidayForm::press(const std::string& button, platform::prompt::Ui& ui) {
    if (!range_.is_open()) {
        WorkingForm::press(button, ui);
        return;
    }
    if (button != "c_exit" && button != "tavollet") viewer_ = false;
    if (button == "c_ok") {
        if (modifying_)
            ok(ui);
        else
            compute(ui);
    } else if (button == "c_megs") {
        cancel();
    } else if (button == "c_keres") {
        if (!modifying_) range_.find(finder_, ui);
    } else if (button == "c_info") {
        if (!modifying_) inform(ui);
    } else if (button == "tavollet") {
        show_absences(ui);
    } else {
        WorkingForm::press(button, ui);
    }
}

// An empty result means either a failed check or a range without an order value; walk() is not
// called in those cases.
std::vector<std::int64_t> HolidayForm::checked_walk(platform::prompt::Ui& ui) const {
    if (!range_.check(ui)) return {};
    if (range_.ordx().empty()) return {};
    return range_.walk();
}

// Recomputes the accounts of the range in full mode. A range of more than one employee needs
// confirmation, and employees whose `alkmin` is not in the form's code list are passed over
// without touching their account.
void HolidayForm::compute(platform::prompt::Ui& ui) {
    if (!range_.check(ui) || range_.ordx().empty()) return;
    if (range_.tol() != range_.ig() && !ui.ask("Számitás több dolgozóra.", "Indulhat?")) return;
    running_ = true;
    const auto walk = range_.walk();
    // A program of its own for this run: look-ups and preloaded absences are kept between calls,
    // so reusing program_ after a preload could serve absences that have since changed.
    HolidayProgram program(years());
    if (walk.size() > 1) program.preload_absences();
    store::Cursor f = env().cursor("fotorzs");
    // Each account in its own savepoint, committed in batches: an interrupted run leaves every
    // account as it was or fully recomputed.
    store::BatchedRun batch(env());
    for (const std::int64_t rec : walk) {
        f.go(rec);
        running_name_ = text::trim_right(f.str("tnev"));
        if (!in_code_list(k_holiday_form_codes, f.str("alkmin"))) continue;
        batch.unit([&] {
            store::Transaction tx(env());
            program.run(f.str("azon"), HolidayMode::Full, ui);
            tx.commit();
        });
    }
    batch.finish();
    running_name_.clear();
    running_ = false;
}

// Choosing Compute only records the task. Choosing Modify picks one employee, narrows the range to
// that person and loads the account into the buffer; if no employee or no account can be had, the
// task falls back to Compute.
void HolidayForm::set_task(Task t, platform::prompt::Ui& ui) {
    viewer_ = false;
    task_ = t;
    if (t != Task::Modify) return;
    store::Cursor& c = range_.cursor();
    // With the cursor past the end, the first employee of the range is taken, or the first of the
    // table when the range is empty.
    if (c.eof()) {
        const auto walk = range_.ordx().empty() ? std::vector<std::int64_t>{} : range_.walk();
        if (!walk.empty())
            c.go(walk.front());
        else
            c.go_top();
    }
    if (c.eof()) {
        task_ = Task::Compute;
        return;
    }
    // The key is kept separately because ok() finds the account by it and not by the cursor's
    // position.
    modified_azon_ = c.str("azon");
    const std::int64_t rec = c.recno();
    range_.set_single(text::trim_right(c.str("szn") + c.str("nevind")));
    // The name order's list stands on the employee again.
    range_.cursor().go(rec);
    // The account as it stands, or as the holiday program would create it: nothing is stored
    // before "Ok".
    buffer_.clear();
    {
        store::Transaction tx(env());
        store::Cursor s = env().cursor("szabi");
        s.set_order("azon");
        bool found = s.seek_exact(holiday_key(modified_azon_, working_year()));
        // A missing account is computed inside this transaction just to read its values. run
        // returns false when it wrote nothing, for example on an impossible age, and the
        // modification is then not started.
        if (!found && program_->run(modified_azon_, HolidayMode::Full, ui))
            found = s.seek_exact(holiday_key(modified_azon_, working_year()));
        if (found) {
            for (const HolidayField& f : k_fields)
                buffer_[f.name] = s.num(f.name);
            for (const char* f : k_taken)
                buffer_[f] = s.num(f);
            // The long-absence values and their text are not editable, but ok() needs them if it
            // has to append the row, since the computed one is gone after the rollback.
            buffer_["csszab"] = s.num("csszab");
            buffer_["csszab1"] = s.num("csszab1");
            memo_ = s.str("csszabm");
        }
        // tx rolls back: a row created here is dropped.
        if (!found) {
            task_ = Task::Compute;
            return;
        }
    }
    // Set only once the buffer is complete, because this flag makes the fields visible and turns
    // "Ok" into a store.
    modifying_ = true;
}

// Stores the buffer in the employee's account of the working year. When the study-leave check
// fails, the form stays in modification with the buffer intact, so the entry can be corrected.
void HolidayForm::ok(platform::prompt::Ui& ui) {
    if (buffer_["szkorr"] + buffer_["taszab"] < Decimal(0)) {
        ui.message("HIBA", k_szkorr_error);
        return;
    }
    {
        store::Transaction tx(env());
        store::Cursor s = env().cursor("szabi");
        s.set_order("azon");
        // An existing row keeps its stored long-absence values; only an appended one receives the
        // key, the year and the values set aside by set_task.
        if (!s.seek_exact(holiday_key(modified_azon_, working_year()))) {
            s.append_blank();
            s.replace("azon", modified_azon_);
            s.replace("ev", std::to_string(working_year()));
            s.replace("csszab", buffer_["csszab"]);
            s.replace("csszab1", buffer_["csszab1"]);
            s.replace("csszabm", memo_);
        }
        for (const HolidayField& f : k_fields)
            s.replace(f.name, buffer_[f.name]);
        tx.commit();
    }
    modifying_ = false;
    task_ = Task::Compute;
    buffer_.clear();
}

// Drops the buffer without storing it, which loses nothing else because set_task left the account
// unchanged. The range is cleared in either mode.
void HolidayForm::cancel() {
    viewer_ = false;
    if (modifying_) {
        modifying_ = false;
        task_ = Task::Compute;
        buffer_.clear();
    }
    range_.clear();
}

HolidayOrder HolidayForm::report_order() const {
    switch (range_.order()) {
    case EmployeeRange::Order::Key:
        return HolidayOrder::Key;
    case EmployeeRange::Order::PayingPlace:
        return HolidayOrder::PayingPlace;
    case EmployeeRange::Order::CollectionPlace:
        return HolidayOrder::CollectionPlace;
    case EmployeeRange::Order::Name:
        break;
    }
    return HolidayOrder::Name;
}

// Fills the day and hour totals of final-settlement lines already appended for one employee.
// `lines` holds record numbers, and `ossz` must be present on each, as the hours due are derived
// from it.
void HolidayForm::fill_final_settlement(const std::string& azon,
                                        const std::vector<std::int64_t>& lines) {
    const std::string key = text::pad_right(azon, schema::k_azon_width);
    Decimal hours(0);
    {
        store::Cursor t = env().cursor("tavol");
        t.set_order("azon");
        // In `azon` order an employee's rows stand together, so the walk ends at the first row
        // with another key. Only absences whose code is marked as holiday add their hours.
        for (t.seek(key); !t.eof() && text::starts_with(t.str("azon"), key); t.skip()) {
            auto it = program_->codes().find(text::trim(t.str("kod")));
            if (it != program_->codes().end() && it->second.szabi) hours += t.num("ora");
        }
    }
    Decimal days(0), napiora(0);
    {
        store::Cursor b = env().cursor("ber");
        b.set_order("azon");
        for (b.seek(key); !b.eof() && text::starts_with(b.str("azon"), key); b.skip()) {
            days += b.num("szabnap") + b.num("tanszab");
            // Overwritten on each pay row, so the last one in index order decides; without pay
            // rows it stays 0, and so do the hours due.
            napiora = b.num("napiora");
        }
    }
    store::Cursor r = env().cursor(report_table());
    for (const std::int64_t line : lines) {
        r.go(line);
        // With `ossz` 20, `napiora` 8 and 120 hours taken, `s_ora` is 160 and `m_ora` 160 - 120 =
        // 40.
        const Decimal s_ora = (r.num("ossz") * napiora).round();
        r.replace("szabnap", days);
        r.replace("f_ora", hours);
        r.replace("s_ora", s_ora);
        r.replace("m_ora", s_ora - hours);
    }
}

// Builds the chosen list for the range and prints it. Employees outside the code list or without
// an account for the working year get no line; the accounts themselves are only read.
void HolidayForm::inform(platform::prompt::Ui& ui) {
    if (!range_.check(ui) || range_.ordx().empty()) return;
    // Both lists share this table, so lines of an earlier list must go before new ones are added.
    env().zap(report_table());
    running_ = true;
    {
        store::Transaction tx(env());
        store::Cursor f = env().cursor("fotorzs");
        store::Cursor s = env().cursor("szabi");
        s.set_order("azon");
        store::Cursor r = env().cursor(report_table());
        const HolidayYears y = years();
        for (const std::int64_t rec : range_.walk()) {
            f.go(rec);
            running_name_ = text::trim_right(f.str("tnev"));
            const std::string azon = f.str("azon");
            if (!in_code_list(k_holiday_form_codes, f.str("alkmin"))) continue;
            if (!s.seek_exact(holiday_key(azon, working_year()))) continue;
            if (list_ == List::Entitlement) {
                k4szup(y, azon, r, report_order());
                continue;
            }
            // Appended lines take the next record numbers: with 4 lines before and 2 added,
            // records 5 and 6 are passed on for their totals.
            const std::int64_t before = r.reccount();
            k4szveg(y, program_->codes(), azon, r, report_order());
            std::vector<std::int64_t> lines;
            for (std::int64_t n = before + 1; n <= r.reccount(); ++n)
                lines.push_back(n);
            fill_final_settlement(azon, lines);
        }
        tx.commit();
    }
    running_name_.clear();
    running_ = false;
    print_holiday_table(app(), env(),
                        {host_.get(), reports_dir_, cazon(), text::trim_right(hvez().str("cegnev")),
                         evho(), today()},
                        "K4", "rmez", list_ == List::Entitlement ? "k4sz" : "k4sz1", ui);
}

// Works for a single employee only, so both ends of the range must be equal. The viewer is
// switched on before the walk is tested, which leaves an empty grid when there is nobody to show.
void HolidayForm::show_absences(platform::prompt::Ui& ui) {
    if (!range_.check(ui) || range_.ordx().empty()) return;
    if (range_.tol() != range_.ig()) {
        ui.message("HIBA", "A tól és ig nem egyforma.");
        return;
    }
    const auto walk = range_.walk();
    viewer_ = true;
    viewer_rows_.clear();
    if (walk.empty()) return;
    store::Cursor& c = range_.cursor();
    c.go(walk.front());
    const std::string key = text::pad_right(c.str("azon"), schema::k_azon_width);
    env().zap(viewer_table());
    store::Cursor w = env().cursor(viewer_table());
    // Generic because the working year and the earlier year are read through different classes.
    // Rows with reversed dates are skipped, as are codes that are unknown or have no `tbkod`; both
    // years are judged by the working year's codes.
    auto add_from = [&](auto& db) {
        if (!db.has_table("tavol")) return;
        auto t = db.cursor("tavol");
        t.set_order("azon");
        for (t.seek(key); !t.eof() && text::starts_with(t.str("azon"), key); t.skip()) {
            const Date tol = t.date("tol"), ig = t.date("ig");
            if (tol > ig) continue;
            auto it = program_->codes().find(text::trim(t.str("kod")));
            if (it == program_->codes().end() || it->second.tbkod.empty()) continue;
            w.append_blank();
            w.replace("tol", tol);
            w.replace("ig", ig);
            w.replace("nap", t.num("nap"));
            w.replace("kod", t.str("kod"));
            w.replace("megn", t.str("megn"));
        }
    };
    {
        store::Transaction tx(env());
        add_from(env());
        // The test comes before previous_ is dereferenced, so a year that is left out is not read.
        if (years().previous_readable()) add_from(*previous_);
        tx.commit();
    }
    // Switched on after the rows are in; the sorted rows are then copied to memory, where the grid
    // reads them.
    w.set_order("tol");
    for (w.go_top(); !w.eof(); w.skip())
        viewer_rows_.push_back({w.date("tol"), w.date("ig"), w.num("nap"),
                                text::trim_right(w.str("kod")), text::trim_right(w.str("megn"))});
}

} // namespace dax::timedata
