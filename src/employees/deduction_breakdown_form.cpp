/*
 * Edits the components into which one deduction is split, holding every change in a table buffer
 * until OK. The state is the current component, where 0 means none, and flags for a name being
 * chosen or a deletion awaiting its answer; these decide which input is accepted. One filtered and
 * sorted list of components serves the grid, the stepping buttons and the numbering of new rows.
 * OK checks the changed rows and writes them in one transaction, while Cancel drops the buffer;
 * both then clear the flags.
 */
#include "employees/deduction_breakdown_form.h"

#include <algorithm>

#include "core/helpers.h"
#include "core/text.h"
#include "employees/deduction_rows.h"
#include "forms/values.h"
#include "platform/store/errors.h"

namespace dax::employees {

namespace store = platform::store;
using forms::Value;
using Id = TableBuffer::Id;

namespace {

using forms::text_of;

// The boxes that may be edited, named like their columns in `levbont`. The fulfilled amount `teny`
// is left out because it is only shown.
const char* const k_fields[] = {"sor", "megn", "terv", "szl", "knev", "kcim", "hivat", "bank"};

bool is_field(const std::string& box) {
    return std::find(std::begin(k_fields), std::end(k_fields), box) != std::end(k_fields);
}

// A text counts as empty when its first character is a blank.
bool empty_text(const std::string& s) {
    return s.empty() || s[0] == ' ';
}

} // namespace

const std::vector<std::string>& DeductionBreakdownForm::component_names() {
    static const std::vector<std::string> k = {"Munkadij és ktg általány",
                                               "Kész kiadás",
                                               "Álatlános ktg általány(MBVK)",
                                               "Végrehajtó ktg.része",
                                               "Behajtási jutalék",
                                               "Fő követelés",
                                               "Egyéb"};
    return k;
}

// `levbont_` is initialised from the member `deduction_`, since the parameter has already been
// moved from. This relies on `deduction_` being declared before `levbont_` in the class.
DeductionBreakdownForm::DeductionBreakdownForm(store::Database& env, Deduction deduction,
                                               std::string tnev, std::string evho)
    : deduction_(std::move(deduction)), tnev_(std::move(tnev)), evho_(std::move(evho)),
      levbont_(env, "levbont", "azon", deduction_.azon) {
    go_first();
}

// For `evho` "201703" the title reads "2017.03 hónapban".
forms::Form DeductionBreakdownForm::layout() const {
    const std::string ev = text::left(evho_, 4), ho = text::substr(evho_, 4, 2);
    forms::Page p("");
    p.add(forms::Label("tnev", "Dolgozó"))
        .add(forms::Label("levkod", "Levonás"))
        .add(forms::Label("kodnev", "Megnevezés"))
        .add(forms::Grid{"sorok",
                         {{"sor", "Sor", 4, forms::BoxKind::Number},
                          {"megn", "Megnevezés", 30},
                          {"terv", "Előirt", 12, forms::BoxKind::Number},
                          {"teny", "Érvényes", 12, forms::BoxKind::Number}}})
        .add(forms::Grid{"nevek", {{"megn", "Megnevezés", 30}}})
        .add(forms::NumBox("sor", "Sorszám (prioritás)", 2))
        .add(forms::TextBox("megn", "Megnevezés", 30))
        .add(forms::NumBox("terv", "Levonandó összeg vagy %", 12))
        .add(forms::NumBox("szl", "%", 5, 1).with_mask("99.9"))
        .add(forms::TextBox("knev", "Kedvezményezett neve", 40))
        .add(forms::TextBox("kcim", "Cime", 40))
        .add(forms::TextBox("hivat", "Hivatkozás", 50))
        .add(forms::TextBox("bank", "Bankszámla száma", 26))
        .add(forms::NumBox("teny", "Teljesitett összeg", 12).readonly());
    return forms::Form(k_form, "A dolgozó megbontandó levonása " + ev + "." + ho + " hónapban")
        .page(std::move(p))
        .with_buttons({forms::Button::own("kovetk", "Következő levonás"),
                       forms::Button::own("elozo", "Előző levonás"), forms::Button::of("c_belep"),
                       forms::Button::of("c_torol"), forms::Button::of("c_ok"),
                       forms::Button::of("c_megs"), forms::Button::of("c_exit")})
        .as_dialog();
}

// grid_value asks for this list for each cell, so it is held in `memo_` instead of being read and
// sorted every time.
std::vector<Id> DeductionBreakdownForm::components() const {
    return memo_.get(levbont_, "", [&] {
        // The prefix only narrows the index search. The filter then compares both fields exactly,
        // so that a key which merely begins alike is not taken in.
        const std::string prefix = deduction_.azon + levkod_text(deduction_.levkod);
        auto rows = levbont_.rows("azon", prefix, [&](Id id) {
            return levbont_.str(id, "azon") == deduction_.azon &&
                   levbont_.num(id, "levkod") == Decimal(deduction_.levkod);
        });
        // Components with an equal `sor` keep the order in which they were read.
        std::stable_sort(rows.begin(), rows.end(), [&](Id a, Id b) {
            return levbont_.num(a, "sor") < levbont_.num(b, "sor");
        });
        return rows;
    });
}

void DeductionBreakdownForm::go_first() {
    const auto rows = components();
    current_ = rows.empty() ? 0 : rows.front();
}

Value DeductionBreakdownForm::value(const std::string& box) const {
    if (box == "tnev") return text::trim_right(tnev_);
    if (box == "levkod") return levkod_text(deduction_.levkod);
    if (box == "kodnev") return text::trim_right(deduction_.code_name);
    // With no component, number boxes must still get a number, so they show 0 and the others an
    // empty text. The three boxes above come from the deduction itself and need no component.
    if (current_ == 0 || (!is_field(box) && box != "teny")) {
        if (box == "sor" || box == "terv" || box == "szl" || box == "teny") return Decimal(0);
        return std::string();
    }
    return levbont_.get(current_, box);
}

// False means the value was not taken and the buffer is unchanged.
bool DeductionBreakdownForm::edit(const std::string& box, const Value& v,
                                  platform::prompt::Ui& ui) {
    if (choosing_ || deleting_ || current_ == 0 || !is_field(box)) return false;
    // `terv` may have at most eleven whole digits: 99,999,999,999 passes and 100,000,000,000 does
    // not. A `sor` of 0 passes here and is refused only at OK.
    if (const auto* d = std::get_if<Decimal>(&v)) {
        if (box == "sor" && (*d < Decimal(0) || *d > Decimal(99))) return false;
        if (box == "szl" && (*d < Decimal(0) || *d > Decimal(100))) return false;
        if (box == "terv" && d->abs() >= Decimal(100'000'000'000LL)) return false;
    }
    levbont_.set(current_, box, v);
    if (box == "bank") {
        const std::string account = text::trim(text_of(v));
        // The clerk is told, whatever the answer the account stays as typed.
        if (!core::banksze(account)) ui.ask("HIBA", account + "\n" + "Hibás bankszámla.");
    }
    return true;
}

forms::BoxState DeductionBreakdownForm::state(const std::string& box) const {
    forms::BoxState s;
    if (choosing_) {
        s.enabled = false;
        return s;
    }
    // The deletion has to be settled first, so only OK and Cancel stay usable.
    if (deleting_) {
        s.enabled = box == "c_ok" || box == "c_megs";
        return s;
    }
    if (is_field(box)) s.read_only = current_ == 0;
    return s;
}

int DeductionBreakdownForm::grid_rows(const std::string& grid) const {
    if (grid == "sorok") return static_cast<int>(components().size());
    // The name list has no rows until the new-component button shows it.
    if (grid == "nevek") return list_shown_ ? static_cast<int>(component_names().size()) : 0;
    return 0;
}

Value DeductionBreakdownForm::grid_value(const std::string& grid, int row,
                                         const std::string& column) const {
    if (row < 0) return std::string();
    if (grid == "nevek") {
        if (!list_shown_ || row >= static_cast<int>(component_names().size())) return std::string();
        return component_names()[static_cast<std::size_t>(row)];
    }
    if (grid != "sorok") return std::string();
    const auto rows = components();
    if (row >= static_cast<int>(rows.size())) return std::string();
    return levbont_.get(rows[static_cast<std::size_t>(row)], column);
}

// The result is -1 when no component is current, because 0 is never among the rows.
int DeductionBreakdownForm::grid_current(const std::string& grid) const {
    if (grid != "sorok") return -1;
    const auto rows = components();
    auto it = std::find(rows.begin(), rows.end(), current_);
    return it == rows.end() ? -1 : static_cast<int>(it - rows.begin());
}

// Picking a name is the only way out of the choosing state, as press and edit refuse everything
// during it. The list stays shown afterwards, so a further pick adds another component until OK or
// Cancel hides it.
void DeductionBreakdownForm::grid_select(const std::string& grid, int row, platform::prompt::Ui&) {
    if (grid == "nevek") {
        if (!list_shown_ || row < 0 || row >= static_cast<int>(component_names().size())) return;
        add(component_names()[static_cast<std::size_t>(row)]);
        choosing_ = false;
        return;
    }
    if (grid != "sorok" || choosing_ || deleting_) return;
    const auto rows = components();
    if (row >= 0 && row < static_cast<int>(rows.size()))
        current_ = rows[static_cast<std::size_t>(row)];
}

// The new row goes last in serving order: with numbers 1, 2 and 5 present it gets 6, and in an
// empty list 1. Payee, address, reference and account start as copies of the deduction's own.
void DeductionBreakdownForm::add(const std::string& name) {
    int highest = 0;
    for (Id id : components())
        highest = std::max(highest, static_cast<int>(levbont_.num(id, "sor").int_part()));
    const Id id = levbont_.append();
    // components() filters on these two fields, so without them the new row would not appear in
    // the dialog.
    levbont_.set(id, "azon", deduction_.azon);
    levbont_.set(id, "levkod", Decimal(deduction_.levkod));
    levbont_.set(id, "sor", Decimal(highest + 1));
    levbont_.set(id, "megn", name);
    levbont_.set(id, "knev", deduction_.levked);
    levbont_.set(id, "kcim", deduction_.levcim);
    levbont_.set(id, "hivat", deduction_.levhiv);
    levbont_.set(id, "bank", deduction_.levbank);
    current_ = id;
}

// The order of the tests matters: OK and Cancel come before the `deleting_` test because they are
// what ends a deletion, and every other button is ignored until then.
void DeductionBreakdownForm::press(const std::string& button, platform::prompt::Ui& ui) {
    if (choosing_) return;
    if (button == "c_ok") {
        ok(ui);
    } else if (button == "c_megs") {
        cancel();
    } else if (deleting_) {
        return;
    } else if (button == "c_belep") {
        list_shown_ = true;
        choosing_ = true;
    } else if (button == "c_torol") {
        remove(ui);
    } else if (button == "kovetk" || button == "elozo") {
        const auto rows = components();
        auto it = std::find(rows.begin(), rows.end(), current_);
        // There is nothing to step from when no component is current. Stepping stops at either end
        // and does not wrap round.
        if (it == rows.end()) return;
        if (button == "kovetk" && it + 1 != rows.end()) current_ = *(it + 1);
        if (button == "elozo" && it != rows.begin()) current_ = *(it - 1);
    } else {
        FormModel::press(button, ui);
    }
}

// Returns one line for each thing wrong with the component; an empty list means it may be stored.
// A text that begins with a blank counts as missing, even if letters follow.
std::vector<std::string> DeductionBreakdownForm::refusals(Id id) const {
    std::vector<std::string> lines;
    const Decimal terv = levbont_.num(id, "terv"), szl = levbont_.num(id, "szl");
    if (levbont_.num(id, "sor") <= Decimal(0)) lines.push_back("Sorszám");
    if (empty_text(levbont_.str(id, "megn"))) lines.push_back("Megnevezés");
    const bool terv_given = terv > Decimal(0), szl_given = szl > Decimal(0);
    // Exactly one of amount and percentage must be positive. 5000 with 0% passes; 0 with 0% and
    // 5000 with 10% are both refused.
    if (terv_given == szl_given) lines.push_back("Összeg vagy % probléma");
    if (empty_text(levbont_.str(id, "knev"))) lines.push_back("Kedv.neve");
    if (empty_text(levbont_.str(id, "kcim"))) lines.push_back("Kedv.cime");
    if (empty_text(levbont_.str(id, "hivat"))) lines.push_back("Hivatkozás");
    if (empty_text(levbont_.str(id, "bank"))) lines.push_back("Bankszámla száma");
    return lines;
}

bool DeductionBreakdownForm::ok(platform::prompt::Ui& ui) {
    if (levbont_.pending()) {
        // Every buffered component is checked, not only the one shown: OK stores them all.
        auto changed = levbont_.changed_rows();
        // The shown component is checked first, so its own errors are reported before the dialog
        // moves to another one.
        std::stable_partition(changed.begin(), changed.end(),
                              [&](Id id) { return id == current_; });
        for (Id id : changed) {
            const auto lines = refusals(id);
            if (lines.empty()) continue;
            // The faulty component becomes current, so that the message refers to what the clerk
            // now sees.
            current_ = id;
            std::string text;
            for (const auto& l : lines)
                text += (text.empty() ? "" : "\n") + l;
            ui.message("KITÖLTÉSI HIBA", text);
            return false;
        }
        try {
            // The buffer is cleared only after the commit. If writing fails, the entries are still
            // there and the dialog stays in its state for another OK or a Cancel.
            store::Transaction tx(levbont_.database());
            const auto stored_as = levbont_.write();
            tx.commit();
            levbont_.revert_all();
            // A new row may be stored under another id than it had in the buffer; `current_`
            // follows it so that the same component stays shown.
            if (auto it = stored_as.find(current_); it != stored_as.end()) current_ = it->second;
        } catch (const store::StoreError& e) {
            ui.message("HIBA", e.what());
            return false;
        }
    }
    // After a deletion, or when the current id no longer exists, the first remaining component is
    // shown, or none.
    if (deleting_ || !levbont_.exists(current_)) go_first();
    list_shown_ = choosing_ = deleting_ = false;
    return true;
}

void DeductionBreakdownForm::cancel() {
    levbont_.revert_all();
    // This has to follow the revert: the current id may belong to a new row that has just been
    // dropped, and a deleted row is back in the list.
    go_first();
    list_shown_ = choosing_ = deleting_ = false;
}

// The row is deleted only in the buffer. OK makes it final and Cancel brings it back. The
// question's title looks like "  3/Egyéb" for component 3.
void DeductionBreakdownForm::remove(platform::prompt::Ui& ui) {
    if (current_ == 0) return;
    const std::string title = text::pad_left(levbont_.num(current_, "sor").str(0), 3) + "/" +
                              text::trim_right(levbont_.str(current_, "megn"));
    if (!ui.ask(title, "Törölhető?")) return;
    levbont_.del(current_);
    deleting_ = true;
}

} // namespace dax::employees
