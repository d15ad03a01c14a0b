/*
 * Lets the user page through the deduction codes of `levkod` and set the limit group and base held
 * for each one in `priore`. start() opens the `priore` buffer and lists the code rows once. A
 * click in the grid then picks a row, and the code's number becomes the `priore` record that
 * value(), edit() and state() work on. Limit edits stay in the buffer until OK writes them in one
 * transaction or Mégsem drops them. Code names take another path: grid_edit() stores them
 * directly, so Mégsem does not bring an old name back.
 */
#include "employees/deduction_priorities_form.h"

#include <algorithm>

#include "core/text.h"
#include "employees/deduction_rows.h"
#include "forms/values.h"
#include "platform/store/errors.h"

namespace dax::employees {

namespace store = platform::store;
using forms::Value;

namespace {

using forms::text_of;

// Both choices() and edit() read this list, so a value the box offers is also one that edit()
// accepts.
const std::vector<forms::Choice>& limit_choices() {
    static const std::vector<forms::Choice> k = {{"033", "033"}, {"050", "050"}, {"100", "100"}};
    return k;
}

const std::vector<forms::Choice>& base_choices() {
    // The list is built on the first call and kept for the life of the program, which is why a
    // reference to it can be returned.
    static const std::vector<forms::Choice> k = [] {
        std::vector<forms::Choice> c;
        for (char d = '1'; d <= '9'; ++d)
            c.push_back({std::string(1, d), std::string(1, d)});
        return c;
    }();
    return k;
}

// The comparison is on exact text, not on the number: "33" does not match "033". Callers trim the
// value first.
bool listed(const std::vector<forms::Choice>& list, const std::string& v) {
    return std::any_of(list.begin(), list.end(),
                       [&](const forms::Choice& c) { return c.value == v; });
}

} // namespace

// Code tables belong to no firm: the form opens without a chosen firm.
DeductionPrioritiesForm::DeductionPrioritiesForm(const forms::AppContext& app)
    : WorkingForm(app, false) {}

forms::Form DeductionPrioritiesForm::layout() const {
    forms::Page p("");
    p.add(forms::Grid{
              "kodok",
              {{"kod", "Kód", 4}, {"megn", "Megnevezés", 20, forms::BoxKind::Text, 0, true}}})
        .add(forms::TextBox("kod", "", 2).readonly())
        .add(forms::ComboBox("tipus", "Levonás %-a", 5))
        .add(forms::ComboBox("al", "Levonás alapja", 3));
    return forms::Form(k_form, "Levonás prioritások")
        .page(std::move(p))
        .with_buttons(
            {forms::Button::of("c_ok"), forms::Button::of("c_megs"), forms::Button::of("c_exit")});
}

// Until this has run `priore_` is empty, and the other methods test for that before they use it.
bool DeductionPrioritiesForm::start(platform::prompt::Ui&) {
    priore_.emplace(env(), "priore");
    store::Cursor c = env().cursor("levkod");
    for (c.go_top(); !c.eof(); c.skip())
        code_rows_.push_back(c.recno());
    return true;
}

// Makes `n` the current record and looks for the code row that carries this number. When no code
// has it, the limits of record `n` are still shown, but without a code text or a marked grid row.
void DeductionPrioritiesForm::show_record(std::int64_t n) {
    // Without this return the search would replace the clicked row by the first row with the same
    // number.
    if (n == record_) return;
    record_ = n;
    selected_row_ = 0;
    selected_kod_.clear();
    store::Cursor c = env().cursor("levkod");
    for (c.go_top(); !c.eof(); c.skip())
        if (kod_number(c.str("kod")) == n) {
            selected_row_ = c.recno();
            selected_kod_ = text::trim(c.str("kod"));
            return;
        }
}

// Record numbers start at 1, so the 0 that stands for no selection is turned away before the
// buffer is asked.
bool DeductionPrioritiesForm::has_record(std::int64_t n) const {
    return n > 0 && priore_ && priore_->exists(n);
}

Value DeductionPrioritiesForm::value(const std::string& box) const {
    if (box == "kod") return selected_kod_;
    if ((box == "tipus" || box == "al") && has_record(record_))
        return text::trim(priore_->str(record_, box));
    return std::string();
}

bool DeductionPrioritiesForm::edit(const std::string& box, const Value& v, platform::prompt::Ui&) {
    if (!has_record(record_)) return false;
    // Trimming comes first because listed() compares exact text; the trimmed form is also what
    // gets stored.
    const std::string t = text::trim(text_of(v));
    if (box == "tipus" && listed(limit_choices(), t)) {
        priore_->set(record_, box, t);
        return true;
    }
    if (box == "al" && listed(base_choices(), t)) {
        priore_->set(record_, box, t);
        return true;
    }
    return false;
}

forms::BoxState DeductionPrioritiesForm::state(const std::string& box) const {
    forms::BoxState s;
    // The lock follows the same test as edit(), so a box without a record behind it does not
    // invite input that would be refused.
    if (box == "tipus" || box == "al") s.read_only = !has_record(record_);
    return s;
}

std::vector<forms::Choice> DeductionPrioritiesForm::choices(const std::string& box) const {
    if (box == "tipus") return limit_choices();
    if (box == "al") return base_choices();
    return {};
}

int DeductionPrioritiesForm::grid_rows(const std::string& grid) const {
    return grid == "kodok" && priore_ ? static_cast<int>(code_rows().size()) : 0;
}

Value DeductionPrioritiesForm::grid_value(const std::string& grid, int row,
                                          const std::string& column) const {
    if (grid != "kodok" || !priore_ || row < 0) return std::string();
    const auto rows = code_rows();
    if (row >= static_cast<int>(rows.size())) return std::string();
    store::Cursor c = env().cursor("levkod");
    c.go(rows[static_cast<std::size_t>(row)]);
    return c.get(column);
}

// Turns the record number of the clicked row back into a grid position; -1 means no row is marked.
int DeductionPrioritiesForm::grid_current(const std::string& grid) const {
    if (grid != "kodok" || selected_row_ == 0) return -1;
    const auto rows = code_rows();
    auto it = std::find(rows.begin(), rows.end(), selected_row_);
    return it == rows.end() ? -1 : static_cast<int>(it - rows.begin());
}

void DeductionPrioritiesForm::grid_select(const std::string& grid, int row, platform::prompt::Ui&) {
    if (grid != "kodok" || !priore_ || row < 0) return;
    const auto rows = code_rows();
    if (row >= static_cast<int>(rows.size())) return;
    store::Cursor c = env().cursor("levkod");
    c.go(rows[static_cast<std::size_t>(row)]);
    selected_row_ = c.recno();
    selected_kod_ = text::trim(c.str("kod"));
    // A code that is 0 or no number leaves the limits where they were.
    const int n = kod_number(c.str("kod"));
    // kod_number() lets numbers up to 999 through, hence the upper bound here. Clicking code " 5"
    // shows record 5; clicking a code outside 1 to 99 marks its row but keeps the previous record.
    if (n >= 1 && n <= k_whole_net_kod) record_ = n;
}

bool DeductionPrioritiesForm::grid_edit(const std::string& grid, int row, const std::string& column,
                                        const Value& v, platform::prompt::Ui& ui) {
    if (grid != "kodok" || column != "megn" || !priore_ || row < 0) return false;
    const auto rows = code_rows();
    if (row >= static_cast<int>(rows.size())) return false;
    try {
        // The name is written at once, outside the buffered limits.
        store::Cursor c = env().cursor("levkod");
        c.go(rows[static_cast<std::size_t>(row)]);
        c.replace("megn", text_of(v));
    } catch (const store::StoreError& e) {
        ui.message("HIBA", e.what());
        return false;
    }
    return true;
}

void DeductionPrioritiesForm::press(const std::string& button, platform::prompt::Ui& ui) {
    // Before start() has set up the buffer there is nothing to store or drop, so the base class
    // handles the button.
    if (!priore_) return WorkingForm::press(button, ui);
    if (button == "c_ok") {
        if (!has_record(record_)) {
            ui.message("HIBA", "Hiányos adatbevitel.");
            return;
        }
        // The record shown and every other changed one: OK stores them all.
        auto check = priore_->changed_rows();
        // The shown record goes to the front so that its gaps are reported before those of other
        // records. It may then be in the list twice, which does no harm because the loop just
        // reads.
        check.insert(check.begin(), record_);
        for (auto n : check) {
            if (!text::is_blank(priore_->str(n, "tipus")) && !text::is_blank(priore_->str(n, "al")))
                continue;
            // Switches the display to the incomplete record, so the message refers to what is on
            // screen.
            show_record(n);
            ui.message("HIBA", "Hiányos adatbevitel.");
            return;
        }
        try {
            // revert_all() comes after the commit: a store error jumps past it to the message and
            // the buffer is not reverted.
            store::Transaction tx(env());
            priore_->write();
            tx.commit();
            priore_->revert_all();
        } catch (const store::StoreError& e) {
            ui.message("HIBA", e.what());
        }
    } else if (button == "c_megs") {
        priore_->revert_all();
    } else {
        WorkingForm::press(button, ui);
    }
}

} // namespace dax::employees
