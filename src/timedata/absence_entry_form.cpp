/*
 * Lets the user enter, change and delete the absence periods of one employee at a time. Selecting
 * an employee loads the rows into a buffer, and every change stays there until Ok stores it or
 * Cancel drops it. A mode and the id of a single row under work steer the buttons, the grids and
 * the cell edits. Ok runs the checks in sequence (calculated month, leave limit, consistency of
 * all rows) and stores only when each one passes. Rows whose month already has a pay record cannot
 * be changed or deleted here.
 */
#include "timedata/absence_entry_form.h"

#include <map>

#include "core/text.h"
#include "forms/values.h"
#include "platform/store/cursor.h"
#include "schema/widths.h"
#include "timedata/absence_checks.h"
#include "timedata/absences.h"
#include "timedata/schedule_month.h"

namespace dax::timedata {

namespace store = platform::store;
using forms::Value;

namespace {

constexpr const char* k_calculated_row = "Számfejtett adat.\n"
                                         "Csak a rögzitő/számfető programban kezelhető.";

// The key is the employee followed by the month; a key that is too short to hold a month, as on a
// fresh row, gives an empty text.
std::string month_of(const std::string& azon) {
    return azon.size() >= schema::k_month_azon_width
               ? azon.substr(schema::k_azon_width, schema::k_evho_width)
               : std::string();
}

// Gives 202403 for a day in March 2024, the same form as the month part of the key, so the two can
// be compared as text.
std::string evho_of(Date d) {
    return std::to_string(d.year() * 100 + d.month());
}

} // namespace

AbsenceEntryForm::AbsenceEntryForm(const forms::AppContext& app) : WorkingForm(app) {}

forms::Form AbsenceEntryForm::layout() const {
    using forms::BoxKind;
    forms::Page p("");
    // The name and "szamf" columns are not editable: the first follows the code, the second is
    // worked out from the key. The grid "kodok" is part of the page from the start, but state()
    // hides it until a new row is begun.
    p.add(employees::FirmEmployees::grid())
        .add(forms::Button::of("c_keres"))
        .add(forms::Grid{"tavol",
                         {{"kod", "Kód", 3, BoxKind::Text, 0, true},
                          {"megn", "Megnevezés", 20},
                          {"tol", "Tól", 10, BoxKind::Date, 0, true},
                          {"ig", "Ig", 10, BoxKind::Date, 0, true},
                          {"nap", "Nap", 4, BoxKind::Number, 0, true},
                          {"ora", "Óra", 7, BoxKind::Number, 2, true},
                          {"szamf", "Számfejtés", 6}}})
        .add(forms::Grid{"kodok", {{"kod", "Kód", 3}, {"megn", "Megnevezés", 20}}});
    return forms::Form(k_form, "Távollétek rögzitése")
        .page(std::move(p))
        .with_context()
        .not_frame_closable()
        .with_buttons({forms::Button::of("c_belep"), forms::Button::of("c_modos"),
                       forms::Button::of("c_torol"), forms::Button::of("c_ok"),
                       forms::Button::of("c_megs"), forms::Button::of("c_exit")});
}

bool AbsenceEntryForm::start(platform::prompt::Ui& ui) {
    store::Cursor t = env().cursor("tvok");
    t.set_order("kod");
    // The codes are trimmed here because grid_edit compares them with trimmed input.
    for (t.go_top(); !t.eof(); t.skip())
        codes_.push_back({text::trim_right(t.str("kod")), text::trim_right(t.str("megn"))});
    store::Cursor k = env().cursor("kkonst");
    k.go_top();
    if (!k.eof()) unnep_ = k.str("unnep");
    // The buffer has to exist before make_current, which loads or clears it.
    buffer_.emplace(forms::RowBuffer::keyed(env(), "tavol", "azon"));
    list_.open(env(), cazon());
    make_current(ui);
    return true;
}

void AbsenceEntryForm::make_current(platform::prompt::Ui&) {
    key_ = list_.key();
    // Reset first, so that an employee without a `tkieg` record does not inherit the weekly hours
    // of the one shown before.
    hetiido_ = Decimal(0);
    if (!key_.empty()) {
        store::Cursor tk = env().cursor("tkieg");
        tk.set_order("azon");
        if (employees::go_latest(tk, key_)) hetiido_ = tk.num("hetiido");
    }
    if (key_.empty())
        buffer_->clear(); // no employee: no rows, and Belép does nothing
    else
        buffer_->load(key_);
    cur_ = buffer_->first();
    browse();
}

// Resets the mode, the row under work and the code list, but not the buffer; callers store, reload
// or drop its changes themselves.
void AbsenceEntryForm::browse() {
    mode_ = Mode::Browse;
    work_id_ = 0;
    codes_visible_ = false;
}

// The row under work is remembered by id, not by position, so its index is looked up at every
// call. The result is -1 when there is none, which callers test with `work >= 0`.
int AbsenceEntryForm::work_row() const {
    if (!work_id_) return -1;
    return buffer_->index_of(work_id_).value_or(-1);
}

// Goes by the month in the row's key, not by its dates, which may be under change.
bool AbsenceEntryForm::row_calculated(int i) const {
    return month_calculated(env(), key_, month_of(buffer_->str(i, "azon")));
}

// True means refused, with the message already shown; the caller just returns.
bool AbsenceEntryForm::refuse_calculated_row(int i, platform::prompt::Ui& ui) const {
    if (!row_calculated(i)) return false;
    ui.message("HIBA", k_calculated_row);
    return true;
}

// The form has no single boxes; its data is shown and edited through the grids.
Value AbsenceEntryForm::value(const std::string&) const {
    return std::string();
}

bool AbsenceEntryForm::edit(const std::string&, const Value&, platform::prompt::Ui&) {
    return false;
}

forms::BoxState AbsenceEntryForm::state(const std::string& box) const {
    forms::BoxState s;
    if (box == "kodok") s.visible = codes_visible_;
    // Starting another task is possible only in Browse. Ok and Cancel are not restricted here, as
    // they are the way out of the other modes.
    if (box == "c_keres" || box == "c_belep" || box == "c_torol" || box == "c_modos")
        s.enabled = mode_ == Mode::Browse;
    if (box == "tavol") s.read_only = !editing();
    return s;
}

int AbsenceEntryForm::grid_rows(const std::string& grid) const {
    if (grid == "dolgozok") return list_.rows();
    // The buffer is created in start(); until then the grid is empty.
    if (grid == "tavol") return buffer_ ? buffer_->size() : 0;
    if (grid == "kodok") return static_cast<int>(codes_.size());
    return 0;
}

Value AbsenceEntryForm::grid_value(const std::string& grid, int row,
                                   const std::string& column) const {
    if (grid == "dolgozok") return list_.value(row, column);
    if (grid == "kodok" && row >= 0 && row < static_cast<int>(codes_.size()))
        return column == "kod" ? codes_[static_cast<std::size_t>(row)].kod
                               : codes_[static_cast<std::size_t>(row)].megn;
    if (grid == "tavol" && row >= 0 && row < buffer_->size()) {
        if (column == "szamf") return month_of(buffer_->str(row, "azon"));
        return buffer_->get(row, column);
    }
    return std::string();
}

// The employees as everywhere; absence rows new or under work on yellow, deleted ones on red
// until stored, and in red a row that starts in another month than its key names.
forms::CellStyle AbsenceEntryForm::grid_style(const std::string& grid, int row,
                                              const std::string&) const {
    if (grid == "dolgozok") return list_.style(row, employees::month_of(text::trim(evho())));
    if (grid != "tavol" || !buffer_ || row < 0 || row >= buffer_->size()) return {};
    forms::CellStyle st;
    const forms::RowBuffer::Row& r = buffer_->row(row);
    // Deletion is tested first, so a deleted row is red even if it is also new.
    if (r.deleted)
        st.background = forms::colours::pending_deleted;
    else if (r.is_new() || row == work_row())
        st.background = forms::colours::pending_new;
    const std::string ho = text::trim(month_of(buffer_->str(row, "azon")));
    const Date tol = buffer_->date(row, "tol");
    // A key of month 202403 with a start on 2 April gives 202404 and is marked. Rows without a
    // month or a start date are not compared.
    if (!ho.empty() && !tol.empty() && evho_of(tol) != ho)
        st.foreground = forms::colours::other_month;
    return st;
}

int AbsenceEntryForm::grid_current(const std::string& grid) const {
    if (grid == "dolgozok") return list_.current();
    if (grid == "tavol") return cur_;
    return -1;
}

void AbsenceEntryForm::grid_select(const std::string& grid, int row, platform::prompt::Ui& ui) {
    if (grid == "dolgozok") {
        // Changing the employee reloads the buffer, which would lose the pending changes of any
        // other mode.
        if (mode_ != Mode::Browse) return;
        list_.select(row);
        make_current(ui);
        move_focus("c_ok");
        return;
    }
    if (grid == "kodok") {
        // One new row per press of Belép: once a row is under work, a further choice of code is
        // ignored.
        if (mode_ != Mode::New || work_id_ || row < 0 || row >= static_cast<int>(codes_.size()))
            return;
        const Code& c = codes_[static_cast<std::size_t>(row)];
        // The key holds just the employee at first; ok() adds the month once the start date is
        // known. "jel" marks the row under work and is cleared before storing.
        std::map<std::string, Value> v = {
            {"azon", key_}, {"kod", c.kod}, {"megn", c.megn}, {"jel", true}};
        // Filled only where the table has this field.
        if (buffer_->def().field("tapaz")) v["tapaz"] = std::string(".");
        const int i = buffer_->append(v);
        work_id_ = buffer_->row(i).id;
        cur_ = i;
        codes_visible_ = false;
        return;
    }
    if (grid != "tavol" || row < 0 || row >= buffer_->size()) return;
    // While a row is under work, selecting another one puts the selection back, so that at most
    // one row is edited between two stores.
    const int work = work_row();
    if (work >= 0 && row != work) {
        ui.message("FIGYELMEZTETÉS", "Az aktuális(kiválasztott) soron\n"
                                     "a megkezdett feladatot be kell fejezni.(Ok!,Nem! gomb)\n"
                                     "Másik soron változást kezdeményezni nem szabad.");
        cur_ = work;
        return;
    }
    cur_ = row;
    // In an editing mode without a row under work, for example after Belép before a code is
    // chosen, the selected existing row becomes that row, unless its month is calculated.
    if (!editing() || work >= 0) return;
    if (refuse_calculated_row(row, ui)) return;
    work_id_ = buffer_->row(row).id;
    buffer_->set(row, "jel", true);
}

bool AbsenceEntryForm::grid_edit(const std::string& grid, int row, const std::string& column,
                                 const Value& v, platform::prompt::Ui& ui) {
    // Cells accept input only in the row under work, even though the whole grid is writable while
    // editing.
    if (grid != "tavol" || !editing() || row != work_row()) return false;
    if (column == "kod") {
        const std::string kod = text::trim(forms::text_of(v));
        buffer_->set(row, "kod", kod);
        // The name follows the code when the code is in the list.
        for (const Code& c : codes_)
            if (c.kod == kod) buffer_->set(row, "megn", c.megn);
        return true;
    }
    if (column == "tol" || column == "ig") {
        buffer_->set(row, column, forms::date_of(v));
        // With the picker switched on a date cell is filled by the picker (the view hands its
        // choice on as an edit); without it dates are typed and "Nap" and "Óra" with them.
        if (column == "ig" && date_picking().enabled) count(row, ui);
        return true;
    }
    if (column == "nap" || column == "ora") {
        // Input that is not a number becomes zero.
        buffer_->set(row, column, forms::number_of(v).value_or(Decimal(0)));
        return true;
    }
    return false;
}

// Takes the picker's choice for the row under work and returns false for any other row or column.
// The end date starts the count, so the start should be picked first.
bool AbsenceEntryForm::date_picked(int row, const std::string& column, Date d,
                                   platform::prompt::Ui& ui) {
    if (!editing() || row != work_row() || (column != "tol" && column != "ig")) return false;
    buffer_->set(row, column, d);
    if (column == "ig") count(row, ui);
    return true;
}

// Works out days and hours from the two dates and overwrites what the row held. The schedule is
// that of the employee's `tipus` in the month of the start date, and the same month is the
// reference for both calculations. With either date missing the row stays as it is.
void AbsenceEntryForm::count(int i, platform::prompt::Ui& ui) {
    const Date tol = buffer_->date(i, "tol"), ig = buffer_->date(i, "ig");
    if (tol.empty() || ig.empty()) return;
    store::Cursor f = env().cursor("fotorzs");
    f.set_order("azon");
    const std::string tipus = f.seek_exact(key_) ? f.str("tipus") : std::string();
    const ScheduleMonth schedule = schedule_month(env(), text::trim_right(tipus), tol.month());
    const AbsenceCode code = absence_code(env(), text::trim(buffer_->str(i, "kod")));
    const int ref = year_month(tol);
    const int nap = tavnap(tol, ig, code, schedule, unnep_, ref, ui);
    buffer_->set(i, "nap", Decimal(nap));
    // The hours are calculated from the days just found, so this must come after tavnap.
    buffer_->set(i, "ora",
                 tavora(tol, ig, Decimal(nap), code, schedule, unnep_, ref, Decimal(0), hetiido_));
}

// Checks all rows of the employee, not just the one under work, since a changed period can overlap
// any other. Rows marked deleted are left out, and all findings are shown in one message.
bool AbsenceEntryForm::consistent(platform::prompt::Ui& ui) const {
    std::vector<PeriodRow> rows;
    for (int i = 0; i < buffer_->size(); ++i)
        if (!buffer_->row(i).deleted)
            rows.push_back({buffer_->str(i, "azon"), buffer_->date(i, "tol"),
                            buffer_->date(i, "ig"), buffer_->num(i, "nap")});
    const auto lines = period_findings(rows, today().year(), text::trim(evho()));
    if (lines.empty()) return true;
    std::string text;
    for (const std::string& l : lines)
        text += (text.empty() ? "" : "\n") + l;
    ui.message("HIBA", text);
    return false;
}

// Returns true when stored and leaves the mode to the caller. After a refusal the rows are read
// again and the form returns to Browse, so the pending changes are gone and have to be entered
// again.
bool AbsenceEntryForm::store(platform::prompt::Ui& ui) {
    const forms::RowBuffer::Outcome out = forms::RowBuffer::store(env(), {&*buffer_});
    if (out.stored()) return true;
    ui.message("HIBA", out.refusal == forms::RowBuffer::Refusal::Busy
                           ? "Az adatokat most egy másik munkahely foglalja.\n"
                             "A változtatások nincsenek tárolva."
                           : "A dolgozó távolléteit közben egy másik munkahely módosította.\n"
                             "A változtatások nincsenek tárolva, a friss adatok látszanak.");
    buffer_->load(key_);
    cur_ = buffer_->first();
    browse();
    return false;
}

void AbsenceEntryForm::ok(platform::prompt::Ui& ui) {
    // A deletion needs no limit or consistency check. Afterwards the selection is held within the
    // remaining rows: after deleting the last of 5 it moves from index 4 to 3, and with no rows
    // left it is -1.
    if (mode_ == Mode::Delete) {
        if (store(ui)) browse();
        cur_ = std::min(cur_, buffer_->size() - 1);
        return;
    }
    const int work = work_row();
    if (editing() && work >= 0) {
        const Date tol = buffer_->date(work, "tol");
        // The month of the entered start date is tested as well as the key's, because a changed
        // date can move an open row into a calculated month.
        if (!tol.empty() && month_calculated(env(), key_, evho_of(tol))) {
            ui.message("HIBA", tol.str().substr(0, 7) +
                                   " hónap már számfejtve van.\nIlyen dátumot itt már nem "
                                   "rögzithet.\nCsak a rögzitő/számfejtő programban kezelhető.");
            return;
        }
        // The key follows the start date and must be set before consistent(), which sorts by key
        // and reads the month from it. Without a start date the month stays blank and consistent()
        // then refuses the row.
        buffer_->set(work, "azon", key_ + (tol.empty() ? std::string() : evho_of(tol)));
        std::vector<OtherAbsence> others;
        // The row under work is left out because its days are passed on their own; included, they
        // would count twice against the limit.
        for (int i = 0; i < buffer_->size(); ++i)
            if (i != work && !buffer_->row(i).deleted)
                others.push_back({buffer_->str(i, "azon"), text::trim(buffer_->str(i, "kod")),
                                  buffer_->num(i, "nap")});
        const int year = tol.empty() ? today().year() : tol.year();
        // When the user declines, the row stays under work with its values and can be corrected.
        if (!leave_limit_ok(env(), ui, key_, text::trim(buffer_->str(work, "kod")),
                            buffer_->num(work, "nap"), year, others))
            return;
    }
    if (!consistent(ui)) return;
    // Cleared just before storing, so the mark of the row under work does not reach the table.
    if (work >= 0) buffer_->set(work, "jel", false);
    if (store(ui)) browse();
}

void AbsenceEntryForm::press(const std::string& button, platform::prompt::Ui& ui) {
    if (button == "c_keres") {
        // The employee's rows are reloaded only when the search has found someone.
        if (mode_ == Mode::Browse && finder_ && list_.find(finder_, ui)) make_current(ui);
        return;
    }
    if (button == "c_belep") {
        if (mode_ != Mode::Browse || key_.empty()) return;
        // No row is created yet; that happens when a code is chosen in the list now shown.
        mode_ = Mode::New;
        codes_visible_ = true;
        return;
    }
    if (button == "c_modos") {
        if (mode_ != Mode::Browse || cur_ < 0 || cur_ >= buffer_->size()) return;
        if (refuse_calculated_row(cur_, ui)) return;
        mode_ = Mode::Modify;
        // The current row becomes the row under work at once, so no further selection is needed.
        work_id_ = buffer_->row(cur_).id;
        buffer_->set(cur_, "jel", true);
        return;
    }
    if (button == "c_torol") {
        if (mode_ != Mode::Browse) return;
        if (cur_ < 0 || cur_ >= buffer_->size() || buffer_->row(cur_).deleted) {
            ui.message("HIBA", "Nincs kijelölve.");
            return;
        }
        if (refuse_calculated_row(cur_, ui)) return;
        if (!ui.ask(text::trim_right(buffer_->str(cur_, "megn")), "Törölhető?")) return;
        mode_ = Mode::Delete;
        // The row is only marked here and shown in red; Ok carries out the deletion and Cancel
        // takes it back.
        buffer_->remove(cur_);
        codes_visible_ = false;
        return;
    }
    if (button == "c_ok") {
        ok(ui);
        return;
    }
    if (button == "c_megs") {
        // The changes are dropped before the first row is looked up, so the selection fits the
        // rows that remain.
        buffer_->drop();
        cur_ = buffer_->first();
        browse();
        return;
    }
    WorkingForm::press(button, ui);
}

} // namespace dax::timedata
