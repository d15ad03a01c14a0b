/*
 * Maintains labour calendars by type: a type has a head row in napfej and month rows in naptar,
 * and the selected month can open as a panel of days. napfej_ marks the current type,
 * load_months() collects its naptar record numbers in months_, and lay_out_panel() loads the one
 * at month_ into panel_. The methods share the naptar_ cursor, so they move it to their row before
 * reading. Month cells are stored at once and panel days by write_panel(), while names, new types
 * and deletions wait for ok(). mode_ and code_box_shown_ decide what OK and cancel do.
 */
#include "setup/calendar_form.h"

#include <stdexcept>

#include "core/text.h"
#include "forms/values.h"
#include "platform/store/errors.h"
#include "schema/widths.h"

namespace dax::setup {

namespace store = platform::store;
using forms::Value;

namespace {

using forms::number_of;
using forms::text_of;

// c_keres sits with the movement buttons because it is shut off under the same conditions; press()
// picks it out before the general case.
constexpr const char* k_nav[] = {"c_elozo", "c_elso", "c_kovetk", "c_utolso", "c_keres"};

bool is_nav(const std::string& b) {
    for (const char* n : k_nav)
        if (b == n) return true;
    return false;
}

// Monday first, as the panel's columns.
const char* weekday_short(int column) {
    static const char* k[] = {"H", "K", "Sze", "Cs", "P", "Szo", "V"};
    return k[(column - 1) % 7];
}

// Stored codes are compared at full field width, and in the naptar order the month follows the
// padded code, so search keys must be padded too.
std::string padded_type(const std::string& code) {
    return text::pad_right(code, schema::k_tipus_width);
}

// The day-kind choice over the panel, by the stored kind.
constexpr struct {
    const char* value;
    const char* caption;
    DayKind kind;
} k_kinds[] = {{"1", "Munkanap", DayKind::Work},
               {"2", "Munkaszüneti nap", DayKind::Rest},
               {"3", "Fizetett ünnep", DayKind::Holiday}};

} // namespace

CalendarForm::CalendarForm(const forms::AppContext& app) : WorkingForm(app, false) {}

forms::Form CalendarForm::layout() const {
    using forms::BoxKind;
    using forms::GridColumn;
    forms::Page p;
    p.add(forms::Label("evho", ""))
        .add(forms::TextBox("tipus", "Tipus azonositó", schema::k_tipus_width).readonly())
        .add(forms::TextBox("kodbox", "Tipus azonositó", 4).with_mask("!!!!"))
        .add(forms::TextBox("megn", "Megnevezés", 40))
        .add(forms::Grid{"honapok",
                         {GridColumn{"honap", "Hónap", 10, BoxKind::Text, 0, false},
                          GridColumn{"mnap", "Munkanap", 7, BoxKind::Number, 2, true},
                          GridColumn{"unnep", "Ünnep", 5, BoxKind::Number, 0, true},
                          GridColumn{"orak", "Órák", 7, BoxKind::Number, 2, true},
                          GridColumn{"elter", "Keret", 5, BoxKind::Check, 0, true}}});
    // The day panel: the month by weekdays, Monday first, the day's number over its hours.
    forms::CellPanel napok{"napok", k_panel_cells, 7, {}, BoxKind::Number, 5, 2};
    for (int c = 1; c <= 7; ++c)
        napok.headings.emplace_back(weekday_short(c));
    forms::Button write = forms::Button::of("flx", "w_ki1");
    write.tooltip = "Rögzítés";
    p.add(forms::ComboBox("napfajta", "Nap fajtája", 18)).add(std::move(napok)).add(write);
    return forms::Form(k_form, "Munkaügyi naptár karbantartása")
        .page(std::move(p))
        .with_navigation()
        .with_buttons({forms::Button::of("c_belep"), forms::Button::of("c_torol"),
                       forms::Button::of("c_ok"), forms::Button::of("c_megs"),
                       forms::Button::of("c_exit")});
}

// Both cursors must exist before go_first(), which reads through them. Blank month names are
// filled in beforehand, so the grid shows them from the start.
bool CalendarForm::start(platform::prompt::Ui&) {
    napfej_.emplace(env().cursor("napfej"));
    napfej_->set_order("tipus");
    naptar_.emplace(env().cursor("naptar"));
    naptar_->set_order("tipus");
    name_official_months();
    select(&*napfej_);
    go_first();
    last_hours_ = Decimal(0);
    chosen_kind_ = DayKind::Work;
    return true;
}

// Takes the year from the first four characters of evho(): text beginning with 2024 gives 2024.
// Shorter or non-numeric text, or a number up to 1900, falls back to fo_aktev.
int CalendarForm::year() const {
    const std::string evho = text::trim(this->evho());
    if (evho.size() >= 4) {
        Decimal y;
        if (Decimal::try_parse(evho.substr(0, 4), y) && y.is_integer() && y > Decimal(1900))
            return static_cast<int>(y.int_part());
    }
    return app().fo_aktev;
}

// Uses its own cursor and leaves naptar_ alone. Names already present are kept, and a ho outside 1
// to 12 is passed over, since honap_name() would throw on it.
void CalendarForm::name_official_months() {
    store::Cursor c = env().cursor("naptar");
    for (c.go_top(); !c.eof(); c.skip()) {
        if (!text::starts_with(c.str("tipus"), k_alap) || !text::is_blank(c.str("honap"))) continue;
        Decimal ho;
        if (!Decimal::try_parse(c.str("ho"), ho) || ho < Decimal(1) || ho > Decimal(12)) continue;
        c.replace("honap", honap_name(static_cast<int>(ho.int_part())));
    }
}

void CalendarForm::go_first() {
    napfej_->go_top();
    load_months();
}

void CalendarForm::go_type(const std::string& code) {
    if (!napfej_->seek_exact(code)) napfej_->go_top();
    load_months();
}

void CalendarForm::moved(platform::prompt::Ui&) {
    load_months();
}

// Must follow each move of napfej_ to another type, because the record numbers in months_ still
// belong to the former one.
void CalendarForm::load_months() {
    months_.clear();
    if (!napfej_->eof()) {
        const std::string key = padded_type(text::trim_right(napfej_->str("tipus")));
        // The order keeps a type's rows together, so the loop starts at the first of them and ends
        // at the first different code.
        for (bool found = naptar_->seek(key); found && !naptar_->eof(); naptar_->skip()) {
            if (naptar_->str("tipus") != key) break;
            months_.push_back(naptar_->recno());
        }
    }
    // The month position carries over between types: on the fifth row, the user stays on the fifth
    // row of the next type, unless that type has fewer rows.
    if (month_ >= static_cast<int>(months_.size())) month_ = 0;
    lay_out_panel();
}

// Replaces panel_ with what the row stores, so day changes not yet written by write_panel() are
// dropped on each call.
void CalendarForm::lay_out_panel() {
    if (months_.empty()) {
        panel_ = DayPanel();
        return;
    }
    naptar_->go(months_[static_cast<std::size_t>(month_)]);
    // A ho that is not 1 to 12 falls back to the row's place in the list: month_ 2 is laid out as
    // March.
    int month = month_ + 1;
    Decimal ho;
    if (Decimal::try_parse(naptar_->str("ho"), ho) && ho >= Decimal(1) && ho <= Decimal(12))
        month = static_cast<int>(ho.int_part());
    panel_ = DayPanel::load(*naptar_, year(), month);
}

// A new type waiting for OK shows its typed code instead of the one in napfej_. While the code box
// is still open new_code_ is empty, so the current row counts.
std::string CalendarForm::current_type() const {
    if (mode_ == Mode::NewType && !new_code_.empty()) return new_code_;
    if (!napfej_ || napfej_->eof()) return {};
    return text::trim_right(napfej_->str("tipus"));
}

int CalendarForm::current_month() const {
    if (months_.empty()) return 0;
    naptar_->go(months_[static_cast<std::size_t>(month_)]);
    Decimal ho;
    return Decimal::try_parse(naptar_->str("ho"), ho) ? static_cast<int>(ho.int_part())
                                                      : month_ + 1;
}

// Depends on the elter tick of the selected month, and leaves naptar_ standing on that month's
// row.
bool CalendarForm::panel_visible() const {
    if (months_.empty() || panel_.days() == 0) return false;
    naptar_->go(months_[static_cast<std::size_t>(month_)]);
    return naptar_->logical("elter");
}

std::string CalendarForm::stored_megn() const {
    if (!napfej_ || napfej_->eof()) return {};
    return napfej_->str("megn");
}

Value CalendarForm::value(const std::string& box) const {
    if (box == "evho") return evho();
    if (box == "tipus") return current_type();
    if (box == "kodbox") return code_box_;
    if (box == "napfajta") return std::to_string(static_cast<int>(chosen_kind_));
    if (box == "megn") {
        if (mode_ == Mode::NewType) return new_megn_;
        if (!napfej_ || napfej_->eof()) return std::string();
        napfej_->go(napfej_->recno()); // another workstation may have stored a new name
        auto it = pending_megn_.find(napfej_->recno());
        return it != pending_megn_.end() ? it->second : stored_megn();
    }
    return std::string();
}

bool CalendarForm::edit(const std::string& box, const Value& v, platform::prompt::Ui& ui) {
    if (box == "kodbox") {
        code_box_left(text::trim(text::upper(text_of(v))), ui);
        return true;
    }
    if (box == "napfajta") {
        for (const auto& k : k_kinds)
            if (text_of(v) == k.value) chosen_kind_ = k.kind;
        return true;
    }
    if (box == "megn") {
        if (code_box_shown_ || mode_ == Mode::Deletion) return false;
        if (mode_ == Mode::NewType) {
            new_megn_ = text_of(v);
            return true;
        }
        if (napfej_->eof()) return false;
        // Keyed by record number, so names typed for several types survive moving between them
        // until ok() stores them or cancel() drops them.
        pending_megn_[napfej_->recno()] = text_of(v);
        return true;
    }
    return false;
}

forms::BoxState CalendarForm::state(const std::string& box) const {
    forms::BoxState s;
    const bool browsing = mode_ == Mode::Browse && !code_box_shown_;
    if (box == "evho") s.read_only = true;
    if (box == "tipus") {
        s.visible = !code_box_shown_;
        s.read_only = true;
    }
    if (box == "kodbox") s.visible = code_box_shown_;
    if (box == "megn") s.enabled = !code_box_shown_ && mode_ != Mode::Deletion;
    if (is_nav(box) || box == "c_belep" || box == "c_torol") s.enabled = browsing;
    if (box == "w_ki1" || box == "napok" || box == "napfajta") s.visible = panel_visible();
    return s;
}

std::vector<forms::Choice> CalendarForm::choices(const std::string& box) const {
    std::vector<forms::Choice> c;
    if (box == "napfajta")
        for (const auto& k : k_kinds)
            c.push_back({k.value, k.caption});
    return c;
}

forms::PanelCell CalendarForm::panel_cell(const std::string& panel, int cell) const {
    forms::PanelCell c;
    // The form counts cells from 0 and day_of_cell() from 1: with the 1st on a Wednesday, cell 2
    // becomes 3 and gives day 1. Day 0 returns the default, blank cell.
    const int day = panel == "napok" && panel_visible() ? panel_.day_of_cell(cell + 1) : 0;
    if (day == 0) return c;
    c.visible = true;
    c.caption = std::to_string(day);
    c.value = panel_.hours(day);
    switch (panel_.kind(day)) {
    case DayKind::Work:
        c.colour = forms::colours::blue;
        c.editable = true;
        break;
    case DayKind::Rest:
        c.colour = forms::colours::rest_day;
        break;
    case DayKind::Holiday:
        c.colour = forms::colours::paid_holiday;
        break;
    }
    return c;
}

void CalendarForm::panel_caption_clicked(const std::string& panel, int cell,
                                         platform::prompt::Ui&) {
    if (panel == "napok" && panel_visible())
        set_day_kind(panel_.day_of_cell(cell + 1), chosen_kind_);
}

void CalendarForm::panel_box_clicked(const std::string& panel, int cell, platform::prompt::Ui&) {
    if (panel == "napok" && panel_visible()) click_hours(panel_.day_of_cell(cell + 1));
}

bool CalendarForm::panel_edit(const std::string& panel, int cell, const Value& v,
                              platform::prompt::Ui& ui) {
    if (panel != "napok" || !panel_visible()) return false;
    const auto hm = number_of(v);
    return hm && set_day_hours(panel_.day_of_cell(cell + 1), *hm, ui);
}

int CalendarForm::grid_rows(const std::string& grid) const {
    if (grid == "honapok") return static_cast<int>(months_.size());
    return 0;
}

Value CalendarForm::grid_value(const std::string& grid, int row, const std::string& column) const {
    if (grid == "honapok" && row >= 0 && row < static_cast<int>(months_.size())) {
        // Moves the shared cursor for each cell drawn, so other methods cannot assume that naptar_
        // still stands on the selected month.
        naptar_->go(months_[static_cast<std::size_t>(row)]);
        if (naptar_->def().field(column)) return naptar_->get(column);
        return std::string();
    }
    return std::string();
}

int CalendarForm::grid_current(const std::string& grid) const {
    if (grid == "honapok") return months_.empty() ? -1 : month_;
    return -1;
}

void CalendarForm::grid_select(const std::string& grid, int row, platform::prompt::Ui&) {
    if (grid != "honapok" || row < 0 || row >= static_cast<int>(months_.size()) || row == month_)
        return;
    month_ = row;
    lay_out_panel();
}

bool CalendarForm::grid_edit(const std::string& grid, int row, const std::string& column,
                             const Value& v, platform::prompt::Ui& ui) {
    if (grid != "honapok" || row < 0 || row >= static_cast<int>(months_.size())) return false;
    Value stored = v;
    if (column == "mnap" || column == "orak" || column == "unnep") {
        auto n = number_of(v);
        if (!n || *n < Decimal(0)) return false;
        // Paid holidays must be a whole number from 0 to 7, while mnap and orak may have
        // fractions.
        if (column == "unnep" && (*n > Decimal(7) || !n->is_integer())) return false;
        stored = *n;
    } else if (column != "elter") {
        return false;
    }
    try {
        naptar_->go(months_[static_cast<std::size_t>(row)]);
        naptar_->replace(column, stored); // written at once: Mégsem does not undo it
    } catch (const store::StoreError& e) {
        ui.message("HIBA", e.what());
        return false;
    }
    // Changing elter also selects that month, so its panel appears or disappears at once. Other
    // columns reload the panel when they belong to the selected month.
    if (column == "elter" || row == month_) {
        month_ = row;
        lay_out_panel();
    }
    return true;
}

void CalendarForm::set_day_kind(int day, DayKind kind) {
    if (day < 1 || day > panel_.days()) return;
    panel_.set_kind(day, kind);
}

bool CalendarForm::set_day_hours(int day, Decimal hm, platform::prompt::Ui& ui) {
    if (day < 1 || day > panel_.days()) return false;
    if (auto e = panel_.set_hours(day, hm)) {
        ui.message("HIBA", *e);
        return false;
    }
    // Remembered after the panel has accepted it, so click_hours() repeats the last good entry:
    // after 8 is typed on one day, a click on another working day fills in 8.
    last_hours_ = hm;
    return true;
}

void CalendarForm::click_hours(int day) {
    // Rest days and holidays are turned away here, so a click on them gives no message, unlike
    // set_day_hours().
    if (day < 1 || day > panel_.days() || panel_.kind(day) != DayKind::Work) return;
    panel_.set_hours(day, last_hours_);
}

void CalendarForm::write_panel(platform::prompt::Ui& ui) {
    if (!panel_visible()) return;
    try {
        store::Transaction tx(env());
        naptar_->go(months_[static_cast<std::size_t>(month_)]);
        panel_.write(*naptar_);
        tx.commit();
    } catch (const std::invalid_argument& e) {
        ui.message("HIBA", e.what());
        return;
    } catch (const store::StoreError& e) {
        ui.message("HIBA", e.what());
        return;
    }
    // Reached after a successful commit. On an error the method has already returned, so the typed
    // days stay in panel_ for correction.
    lay_out_panel();
}

void CalendarForm::press(const std::string& button, platform::prompt::Ui& ui) {
    const bool browsing = mode_ == Mode::Browse && !code_box_shown_;
    if (button == "c_keres" && browsing) {
        // Search and new type share one code box; mode_ tells code_box_left() which of them the
        // typed code is for.
        mode_ = Mode::Search;
        code_box_shown_ = true;
        code_box_.clear();
        return;
    }
    // Movement is ignored while something is pending: ok() deletes the row napfej_ stands on, so
    // it must still be the one the user confirmed.
    if (is_nav(button)) {
        if (browsing) WorkingForm::press(button, ui);
        return;
    }
    if (button == "c_belep") {
        if (!browsing) return;
        mode_ = Mode::NewType;
        code_box_shown_ = true;
        code_box_.clear();
        new_code_.clear();
        new_megn_.clear();
        return;
    }
    if (button == "c_torol") {
        if (browsing) remove(ui);
        return;
    }
    if (button == "c_ok") return ok(ui);
    if (button == "c_megs") return cancel();
    if (button == "w_ki1") return write_panel(ui);
    WorkingForm::press(button, ui);
}

// Goes back to browsing first and restores NewType at the end for an accepted code, so an empty
// entry or a code already in use leaves nothing pending.
void CalendarForm::code_box_left(const std::string& typed, platform::prompt::Ui& ui) {
    if (!code_box_shown_) return;
    code_box_shown_ = false;
    code_box_.clear();
    const Mode was = mode_;
    mode_ = Mode::Browse;
    if (typed.empty()) return;
    if (was == Mode::Search) {
        // seek() accepts the beginning of a key, as load_months() relies on when it leaves out the
        // month, so AL can find ALAP. New codes are tested with seek_exact() below instead.
        if (napfej_->seek(typed)) {
            load_months();
        } else {
            ui.message("HIBA", "Nincs ilyen tipus.");
            go_first();
        }
        return;
    }
    if (was != Mode::NewType) return;
    if (napfej_->seek_exact(typed)) {
        ui.message("HIBA", "Már van ilyen tipus.");
        load_months();
        return;
    }
    // The new type waits for Ok; its months are made then, from the official calendar.
    mode_ = Mode::NewType;
    new_code_ = typed;
    new_megn_.clear();
}

// Carries out what mode_ holds pending: creates the new type, deletes the confirmed one, or stores
// the typed names. A store error before the commit leaves mode_ and the typed values as they were.
void CalendarForm::ok(platform::prompt::Ui& ui) {
    try {
        if (mode_ == Mode::NewType) {
            if (new_code_.empty()) return cancel();
            store::Transaction tx(env());
            // Two cursors on one table: alap looks up the official rows while rows stands on the
            // appended one, so neither disturbs the other.
            store::Cursor alap = env().cursor("naptar");
            alap.set_order("tipus");
            store::Cursor rows = env().cursor("naptar");
            for (int m = 1; m <= 12; ++m) {
                const std::string ho = (m < 10 ? "0" : "") + std::to_string(m);
                // The key is the padded code and a two-digit month, 03 for March. A month the
                // official calendar lacks is left out of the new type too.
                if (!alap.seek_exact(padded_type(k_alap) + ho)) continue;
                rows.append_blank();
                rows.replace("tipus", new_code_);
                // The month's totals are copied; elter and the fields of the single days are not.
                for (const char* f : {"ho", "honap", "unnep", "mnap", "orak"})
                    rows.replace(f, alap.get(f));
            }
            store::Cursor head = env().cursor("napfej");
            head.append_blank();
            head.replace("tipus", new_code_);
            head.replace("megn", new_megn_);
            tx.commit();
            const std::string code = new_code_;
            mode_ = Mode::Browse;
            new_code_.clear();
            new_megn_.clear();
            go_type(code);
            return;
        }
        if (mode_ == Mode::Deletion) {
            const std::string code = current_type();
            // Asked again although remove() has checked, because an employee may have been given
            // the type between the question and OK.
            if (named_by_employees(code)) {
                ui.message("NEM TÖRÖLHETŐ", "Ezt a tipust dolgozó használja.");
                mode_ = Mode::Browse;
                return;
            }
            store::Transaction tx(env());
            store::Cursor rows = env().cursor("naptar");
            rows.set_order("tipus");
            const std::string key = padded_type(code);
            // Seeks afresh after each deletion until no row of the type is found; the head row
            // goes in the same transaction.
            while (rows.seek(key) && rows.str("tipus") == key)
                rows.del();
            napfej_->del();
            tx.commit();
            mode_ = Mode::Browse;
            // napfej_ still stands on the deleted row, so the name waiting for it must be dropped
            // before go_type() moves on.
            pending_megn_.erase(napfej_->recno());
            go_type(k_alap);
            return;
        }
        // With the box open and NewType handled above, this is a search, and OK merely closes it.
        if (code_box_shown_) return cancel();
        store::Transaction tx(env());
        for (const auto& [recno, megn] : pending_megn_) {
            store::Cursor head = env().cursor("napfej");
            head.go(recno);
            // Another workstation may have deleted the type since its name was typed; such a name
            // is passed over.
            if (!head.eof() && !head.deleted()) head.replace("megn", megn);
        }
        tx.commit();
        pending_megn_.clear();
    } catch (const store::StoreError& e) {
        ui.message("HIBA", e.what());
    }
}

void CalendarForm::cancel() {
    // Backing out of a search, new type or deletion keeps the names typed for existing types; a
    // cancel while browsing discards them.
    if (mode_ == Mode::Browse && !code_box_shown_) pending_megn_.clear();
    mode_ = Mode::Browse;
    code_box_shown_ = false;
    code_box_.clear();
    new_code_.clear();
    new_megn_.clear();
}

void CalendarForm::remove(platform::prompt::Ui& ui) {
    if (napfej_->eof()) return;
    const std::string code = current_type();
    // Tests the beginning of the code, so a type such as ALA does not match but ALAP and longer
    // codes starting with it are protected.
    if (text::starts_with(code, k_alap)) {
        ui.message("", "A hivatalos naptár nem törölhető.");
        return;
    }
    // A type that employees still name keeps its months: their calculations read them.
    if (named_by_employees(code)) {
        ui.message("NEM TÖRÖLHETŐ", "Ezt a tipust dolgozó használja.");
        return;
    }
    // A yes deletes nothing yet: it sets the mode, ok() does the work, and cancel() can still back
    // out.
    if (ui.ask(code, "Törölhető?")) mode_ = Mode::Deletion;
}

// A database without a fotorzs table has no employees to name a type, so the answer is false and
// the count is not run.
bool CalendarForm::named_by_employees(const std::string& code) const {
    if (!env().has_table("fotorzs")) return false;
    return env().count("fotorzs",
                       {"tipus = ?", {env().sql_value("fotorzs", "tipus", Value(code))}}) > 0;
}

} // namespace dax::setup
