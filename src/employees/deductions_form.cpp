/*
 * Records the deductions of one employee for one month. The employee, `ev_` and `ho_` form the key
 * that month_rows() uses to list the month's rows in the `levonas_` buffer, and `current_` is the
 * id of the row shown, 0 when there is none. Browse mode moves between employees and rows; Entry
 * mode begins with Belép, a click on a code or a deletion, and ends with OK, Mégsem or a refused
 * new row. Edits and deletions stay in the buffer until ok() checks and writes them together.
 * Starting a new row always goes through new_row(), whether the code was typed or clicked.
 */
#include "employees/deductions_form.h"

#include "employees/dependants_list.h"

#include <algorithm>
#include <set>

#include "core/helpers.h"
#include "core/text.h"
#include "employees/deduction_breakdown_form.h"
#include "employees/deduction_rows.h"
#include "employees/deductions_year_view.h"
#include "forms/navigation.h"
#include "forms/values.h"
#include "platform/store/errors.h"
#include "schema/widths.h"
#include "setup/code_name.h"

namespace dax::employees {

namespace store = platform::store;
using forms::Value;
using Id = TableBuffer::Id;

namespace {

using forms::is_browse_button;
using forms::is_one_of;
using forms::text_of;

// The box names double as `levonas` field names: value() and edit() pass them straight to the
// buffer. A name listed here is open to input whenever a row is shown.
const char* const k_editable[] = {"levmer", "levsz",   "levmin", "levhatr", "levosz", "levked",
                                  "levcim", "levkiad", "levhiv", "levbank", "levmod"};
// Fields of the same row that value() displays but edit() refuses.
const char* const k_shown[] = {"levkod", "levhav", "leverv", "levjel"};

// Takes a number or a text holding one. Anything else gives 0, which lies outside the ranges
// edit() allows for year and month.
int int_of(const Value& v) {
    if (const auto* d = std::get_if<Decimal>(&v)) return static_cast<int>(d->int_part());
    Decimal n;
    if (const auto* s = std::get_if<std::string>(&v); s && Decimal::try_parse(*s, n))
        return static_cast<int>(n.int_part());
    return 0;
}

// A year or a month from a key ("2017", "03").
int digits(std::string_view t) {
    return static_cast<int>(forms::leading_number(t).int_part());
}

const Decimal k_max_amount(100'000'000'000LL); // whole forints of up to 12 digits, with sign

} // namespace

DeductionsForm::DeductionsForm(const forms::AppContext& app) : WorkingForm(app) {}

forms::Form DeductionsForm::layout() const {
    using forms::NumBox;
    using forms::TextBox;
    forms::Page p("");
    p.add(forms::Grid{"dolgozok", {{"tnev", "Dolgozó neve", 35}, {"azon", "Azonositó", 15}}})
        .group("Előjegyzés")
        .add(forms::ComboBox("ev", "Év:", 6))
        .add(forms::ComboBox("ho", "Hónap:", 4))
        .add(TextBox("kodja", "Kódja", 2).with_mask("99").blanked_on_entry())
        .add(TextBox("megn", "", 20).readonly())
        .add(NumBox("levkod", "", 3).readonly())
        .add(NumBox("levmer", "Havi mértéke", 12))
        .add(NumBox("levsz", "Levonás % ", 5, 1).with_mask("99.9"))
        .add(NumBox("levmin", "Minimális összege", 12))
        .add(NumBox("levhatr", "Hátraléka", 12))
        .add(NumBox("levosz", "Tejles összege", 12))
        .add(TextBox("levked", "Kedvezményezett neve", 40))
        .add(TextBox("levcim", "Cime", 40))
        .add(TextBox("levkiad", "Jogerős határozat kiadója", 40))
        .add(TextBox("levhiv", "Hivatkozás", 50))
        .add(TextBox("levbank", "Bankszámla száma", 26))
        .add(forms::ComboBox("levmod", "Utalás tipusa", 25))
        .add(NumBox("levhav", "Utoljára levont összeg", 12).readonly())
        .add(NumBox("leverv", "Eddig érvényesitett összeg", 12).readonly())
        .add(forms::DateBox("levjel", "Utolsó levonás dátuma").readonly())
        .add(forms::Grid{"kodok", {{"kod", "Kód", 4}, {"megn", "Megnevezés", 20}}});
    return forms::Form(k_form, "Levonás adatok rögzitése belépő dolgozók számára")
        .page(std::move(p))
        .with_context()
        .with_navigation()
        .with_buttons({forms::Button::own("elozo_lev", "Előző levonás"),
                       forms::Button::own("kovetk_lev", "Következő levonás"),
                       forms::Button::own("levkr1", "Számfejtett és előjegyzett levonások"),
                       forms::Button::own("levbont1", "Megbontandó levonások"),
                       forms::Button::of("c_belep"), forms::Button::of("c_torol"),
                       forms::Button::of("c_ok"), forms::Button::of("c_megs"),
                       forms::Button::of("c_exit")});
}

bool DeductionsForm::start(platform::prompt::Ui&) {
    const std::string firm = cazon();
    fotorzs_.emplace(env().cursor("fotorzs"));
    fotorzs_->set_order("dnev");
    fotorzs_->set_filter(
        [firm](const store::Cursor& c) { return text::starts_with(c.str("azon"), firm); });
    fotorzs_->go_top();
    // The buffer has to exist before read_employee(), because without it month_rows() is empty and
    // no deduction would be shown.
    levonas_.emplace(env(), "levonas", "azon", cazon());
    load_lists();
    select(&*fotorzs_);
    read_employee();
    return true;
}

void DeductionsForm::moved(platform::prompt::Ui&) {
    read_employee();
}

// Sources in order of preference: the working date, the first four characters of evho(), then the
// firm year of the application context.
int DeductionsForm::working_year() const {
    if (!today().empty()) return today().year();
    const int ev = digits(text::left(evho(), 4));
    return ev > 0 ? ev : app().fo_aktev;
}

// Changing the employee also sets year and month back to the working month, so a month picked for
// one person does not carry over to the next.
void DeductionsForm::read_employee() {
    // Past the end there is no employee: the empty key makes month_rows() return nothing, and
    // `current_` becomes 0.
    if (fotorzs_->eof()) {
        employee_.clear();
        tnev_.clear();
    } else {
        employee_ = fotorzs_->str("azon");
        tnev_ = fotorzs_->str("tnev");
    }
    ev_ = working_year();
    // Without a working date the month comes from the two characters after the year, so "201703"
    // gives 3. A blank text would give 0 and is raised to 1, keeping the month valid for the key.
    ho_ = !today().empty() ? today().month() : std::max(1, digits(text::substr(evho(), 4, 2)));
    go_first();
}

std::string DeductionsForm::month_prefix() const {
    return month_key(employee_, ev_, ho_);
}

std::vector<Id> DeductionsForm::month_rows() const {
    if (employee_.empty() || !levonas_) return {};
    const std::string key = month_prefix();
    return month_memo_.get(*levonas_, key, [&] {
        auto rows =
            levonas_->rows("azon", key, [&](Id id) { return levonas_->str(id, "azon") == key; });
        // Sorting by `levkod` fixes the order for the previous and next buttons, and new_row()
        // relies on it to find the highest row of a code.
        std::stable_sort(rows.begin(), rows.end(), [&](Id a, Id b) {
            return levonas_->num(a, "levkod") < levonas_->num(b, "levkod");
        });
        return rows;
    });
}

void DeductionsForm::show_row(Id id) {
    // A refused row of another employee or month: the form shows its employee and month.
    const std::string azon = levonas_->str(id, "azon");
    const std::string person = text::left(azon, schema::k_azon_width);
    if (person != employee_) {
        auto it = std::find_if(people_.begin(), people_.end(),
                               [&](const Person& p) { return p.azon == person; });
        // A person missing from the list leaves the cursor where it is; the key and month are
        // still taken from the row, with an empty name.
        if (it != people_.end()) fotorzs_->go(it->recno);
        employee_ = person;
        tnev_ = it != people_.end() ? it->tnev : std::string();
    }
    // The key is cut by position, the reverse of month_key(): 15 characters of employee, four of
    // year, two of month.
    ev_ = digits(text::substr(azon, schema::k_azon_width, 4));
    ho_ = digits(text::substr(azon, schema::k_azon_width + 4, 2));
    current_ = id;
}

void DeductionsForm::go_first() {
    const auto rows = month_rows();
    current_ = rows.empty() ? 0 : rows.front();
}

void DeductionsForm::load_lists() {
    // The walk leaves the cursor at the end, so it is put back on the first employee afterwards;
    // otherwise read_employee() would find nobody. The lists are appended to, so a second call
    // would double them.
    for (fotorzs_->go_top(); !fotorzs_->eof(); fotorzs_->skip())
        people_.push_back({fotorzs_->recno(), fotorzs_->str("azon"), fotorzs_->str("tnev")});
    fotorzs_->go_top();
    store::Cursor c = env().cursor("levkod");
    c.set_order("kod");
    for (c.go_top(); !c.eof(); c.skip())
        codes_.push_back({c.str("kod"), c.str("megn")});
}

std::string DeductionsForm::code_name(const std::string& kod) const {
    return setup::code_name(env(), "levkod", kod);
}

Value DeductionsForm::value(const std::string& box) const {
    if (!levonas_) return std::string();
    if (box == "ev") return std::to_string(ev_);
    if (box == "ho") return std::to_string(ho_);
    // A row marked for deletion no longer counts as existing, although its id is still in
    // `current_`.
    const bool row = current_ != 0 && levonas_->exists(current_);
    // Outside its own input the code box shows the current row's code (" 5" shows as "5").
    if (box == "kodja")
        return !code_input_ && row ? std::to_string(kod_number(levonas_->str(current_, "kod")))
                                   : kod_box_;
    if (box == "megn") return row ? code_name(levonas_->str(current_, "kod")) : std::string();
    if (box == "levmod") return row ? text::trim(levonas_->str(current_, box)) : std::string();
    // Without a row the buffer reads blank values; a row marked for deletion shows what it held.
    if (is_one_of(k_editable, box) || is_one_of(k_shown, box)) return levonas_->get(current_, box);
    return std::string();
}

bool DeductionsForm::edit(const std::string& box, const Value& v, platform::prompt::Ui& ui) {
    if (!levonas_) return false;
    if (box == "ev" || box == "ho") {
        // The display stays where it is until the next read or Mégsem.
        const int n = int_of(v);
        // With working year 2017 this admits 2017 to 2020, the same four years that choices()
        // offers. A new row started later takes its key from the values set here.
        if (box == "ev" && n >= working_year() && n <= working_year() + 3)
            ev_ = n;
        else if (box == "ho" && n >= 1 && n <= 12)
            ho_ = n;
        else
            return false;
        return true;
    }
    if (box == "kodja") {
        // Typing a code is possible only between Belép and the start of the row; after that the
        // code is fixed.
        if (!code_input_) return false;
        const std::string typed = text::trim(text_of(v));
        kod_box_ = typed.empty() ? "0" : typed;
        const int kod = kod_number(typed);
        // A blank or zero code is accepted without a message and the box stays open for input.
        // ok() refuses it if nothing better follows.
        if (kod == 0) return true;
        store::Cursor c = env().cursor("levkod");
        c.set_order("kod");
        // The bound is checked before the lookup because kod_number() allows three digits while
        // the table key has two characters. Code 5 is looked up as " 5".
        if (kod > k_whole_net_kod || !c.seek_exact(kod_text(kod))) {
            ui.message("HIBA", "Nincs ilyen levonás kód.");
            return false;
        }
        // Closing the code box first means that one Belép cannot start two rows.
        code_input_ = false;
        new_row(kod, ui);
        return true;
    }
    if (!is_one_of(k_editable, box) || current_ == 0 || !levonas_->exists(current_)) return false;
    if (const auto* d = std::get_if<Decimal>(&v)) {
        // Both ends are allowed: 0 means no percentage was given, and 100 takes everything.
        if (box == "levsz" && (*d < Decimal(0) || *d > Decimal(100))) return false;
        // The limit holds for either sign: 99,999,999,999 passes and 100,000,000,000 is refused.
        if (d->abs() >= k_max_amount) return false;
    }
    levonas_->set(current_, box, v);
    if (box == "levbank") {
        const std::string account = text::trim(text_of(v));
        // The clerk is told; whatever the answer, the account stays as typed.
        if (!core::banksze(account)) ui.ask("HIBA", account + "\n" + "Hibás bankszámla.");
    }
    return true;
}

forms::BoxState DeductionsForm::state(const std::string& box) const {
    forms::BoxState s;
    const bool browse = mode_ == Mode::Browse;
    const bool row = levonas_ && current_ != 0 && levonas_->exists(current_);
    if (is_browse_button(box)) {
        s.enabled = browse;
    } else if (box == "kodja") {
        s.read_only = !code_input_;
    } else if (is_one_of(k_editable, box)) {
        s.read_only = !row;
    } else if (box == "levbont1") {
        // Components belong to a stored deduction: a row not stored yet has no key to give them.
        s.enabled = row && current_ > 0;
    } else if (box == "levkr1") {
        s.enabled = !employee_.empty();
    }
    return s;
}

std::vector<forms::Choice> DeductionsForm::choices(const std::string& box) const {
    std::vector<forms::Choice> out;
    if (box == "ev") {
        for (int y = working_year(); y <= working_year() + 3; ++y)
            out.push_back({std::to_string(y), std::to_string(y)});
    } else if (box == "ho") {
        for (int m = 1; m <= 12; ++m)
            out.push_back({std::to_string(m), std::to_string(m)});
    } else if (box == "levmod") {
        // The first letter is the value and the longer text is what the user reads. value() trims
        // the stored field so that it can match one of these letters.
        out = {{"B", "B  Banki utalással"}, {"P", "P  Postai utalással"}, {"N", "N  Nem utalandó"}};
    }
    return out;
}

int DeductionsForm::grid_rows(const std::string& grid) const {
    if (grid == "dolgozok") return static_cast<int>(people_.size());
    if (grid == "kodok") return static_cast<int>(codes_.size());
    return 0;
}

Value DeductionsForm::grid_value(const std::string& grid, int row,
                                 const std::string& column) const {
    if (row < 0) return std::string();
    const auto r = static_cast<std::size_t>(row);
    if (grid == "dolgozok" && r < people_.size())
        return column == "tnev" ? people_[r].tnev : people_[r].azon;
    if (grid == "kodok" && r < codes_.size())
        return column == "kod" ? codes_[r].kod : codes_[r].megn;
    return std::string();
}

forms::CellStyle DeductionsForm::grid_style(const std::string& grid, int row,
                                            const std::string&) const {
    if (grid != "dolgozok" || row < 0 || row >= static_cast<int>(people_.size())) return {};
    const Person& p = people_[static_cast<std::size_t>(row)];
    // The style is asked for month `ho_`, so the look of the list can depend on the month chosen
    // as well as on the employee.
    return employee_style(env(), p.recno, ho_, p.azon == employee_);
}

int DeductionsForm::grid_current(const std::string& grid) const {
    if (grid != "dolgozok" || employee_.empty()) return -1;
    auto it = std::find_if(people_.begin(), people_.end(),
                           [&](const Person& p) { return p.azon == employee_; });
    return it == people_.end() ? -1 : static_cast<int>(it - people_.begin());
}

void DeductionsForm::grid_select(const std::string& grid, int row, platform::prompt::Ui& ui) {
    if (!levonas_ || row < 0) return;
    if (grid == "dolgozok") {
        // Outside Browse a click on another employee is ignored, since read_employee() would move
        // away from the row being entered.
        if (mode_ != Mode::Browse || row >= static_cast<int>(people_.size())) return;
        fotorzs_->go(people_[static_cast<std::size_t>(row)].recno);
        read_employee();
    } else if (grid == "kodok") {
        // A click starts a new row, also in place of typing the code after "Belép"; a row
        // already started or a deletion waits for OK or Mégsem first.
        if (employee_.empty()) return;
        // In Entry mode a click is accepted only while the code box is open and no row has been
        // started.
        if (mode_ == Mode::Entry && !(code_input_ && current_ == 0)) return;
        if (row >= static_cast<int>(codes_.size())) return;
        const int kod = kod_number(codes_[static_cast<std::size_t>(row)].kod);
        // The code is tested first, so a row with an unusable code does not bring up the message
        // that month_computed() shows.
        if (kod == 0 || month_computed(ui)) return;
        mode_ = Mode::Entry;
        code_input_ = false;
        new_row(kod, ui);
    }
}

// More than a query: a true result has already told the user why, so callers simply stop.
bool DeductionsForm::month_computed(platform::prompt::Ui& ui) const {
    if (!has_pay_record(env(), employee_, ev_, ho_)) return false;
    const std::string mm = (ho_ < 10 ? "0" : "") + std::to_string(ho_);
    ui.message("KÖZLEMÉNY", "A dolgozó " + std::to_string(ev_) + "." + mm +
                                " hónapra már számfejtett.\n"
                                "A szükséges módositásokat a rögzitő/számfejtő program\n"
                                "levonás kartonfülének kiválasztásával teheti meg.");
    return true;
}

// Appends a buffered row for the current employee and month. A refusal appends nothing, returns
// the form to Browse and shows a row that already exists.
void DeductionsForm::new_row(int kod, platform::prompt::Ui& ui) {
    kod_box_ = std::to_string(kod);
    const auto rows = month_rows();
    std::vector<int> of_code;
    Id last_of_code = 0;
    for (Id id : rows) {
        if (kod_number(levonas_->str(id, "kod")) != kod) continue;
        of_code.push_back(static_cast<int>(levonas_->num(id, "levkod").int_part()));
        // The rows come sorted by `levkod`, so this ends on the highest row of the code, the one
        // displayed when no digit is free.
        last_of_code = id;
    }
    auto leave_entry = [&] {
        mode_ = Mode::Browse;
        code_input_ = false;
        kod_box_ = "0";
    };
    // next_levkod() gives 991 for this code without looking at the other rows, so a duplicate has
    // to be caught here.
    if (kod == k_whole_net_kod && !of_code.empty()) {
        ui.message("HIBA", "Már van teljes összegű levonása.");
        go_first();
        leave_entry();
        return;
    }
    const auto levkod = next_levkod(kod, of_code);
    if (!levkod) {
        ui.message("HIBA", k_levkr_tenth);
        current_ = last_of_code;
        leave_entry();
        return;
    }
    // The row is appended after the numbers were collected, because next_levkod() counts the new
    // row itself. The first row of code 5 gets 51 and the next one 52.
    const Id id = levonas_->append();
    levonas_->set(id, "azon", month_prefix());
    levonas_->set(id, "kod", kod_text(kod));
    levonas_->set(id, "levdat", booking_date(ev_, ho_, today()));
    levonas_->set(id, "levkod", Decimal(*levkod));
    current_ = id;
}

// Gives the message for a row that may not be stored, or nullopt. Code 99 takes neither amount nor
// percentage; other codes need exactly one of the two.
std::optional<std::string> DeductionsForm::refusal(Id id) const {
    // The absolute value makes a negative amount count as filled in; zero counts as not given.
    const Decimal levmer = levonas_->num(id, "levmer").abs();
    const Decimal levsz = levonas_->num(id, "levsz");
    const bool amount = levmer > Decimal(0), percent = levsz > Decimal(0);
    if (kod_number(levonas_->str(id, "kod")) == k_whole_net_kod) {
        if (amount || percent)
            return std::string("Teljes összegű levonásnál\nFt,vagy % nem adható meg");
        return std::nullopt;
    }
    if (!amount && !percent) return std::string("Összeg,vagy % kitöltése kötelező");
    if (amount && percent) return std::string("Vagy összeg,vagy % adható meg");
    return std::nullopt;
}

bool DeductionsForm::ok(platform::prompt::Ui& ui) {
    if (code_input_ && current_ == 0 && kod_number(kod_box_) == 0) {
        ui.message("HIBA!", "A kód kitöltése alapfeltétel.");
        return false;
    }
    // Every buffered row is checked, not only the one shown: OK stores them all.
    auto changed = levonas_->changed_rows();
    // Brings the shown row to the front and keeps the order of the rest, so a problem on screen is
    // reported before one elsewhere.
    std::stable_partition(changed.begin(), changed.end(), [&](Id id) { return id == current_; });
    for (Id id : changed) {
        const auto why = refusal(id);
        if (!why) continue;
        // Goes to the refused row, even in another month, so that the message and the fields on
        // screen belong together.
        show_row(id);
        ui.message("HIBA", *why);
        return false;
    }
    struct Removed {
        std::string azon;
        int levkod, kod;
    };
    // The keys of the deleted rows are copied before write(), while the buffer still holds these
    // rows; the breakdown deletion and the renumbering need them afterwards.
    std::vector<Removed> removed;
    for (Id id : levonas_->deleted_rows())
        removed.push_back({levonas_->str(id, "azon"),
                           static_cast<int>(levonas_->num(id, "levkod").int_part()),
                           kod_number(levonas_->str(id, "kod"))});
    const bool current_removed = current_ != 0 && !levonas_->exists(current_);
    try {
        // The deletion, its breakdown rows and the renumbering go together or not at all.
        store::Transaction tx(env());
        const auto stored_as = levonas_->write();
        // A set, so deleting two rows of one code in the same month renumbers that group once.
        std::set<std::pair<std::string, int>> groups;
        for (const Removed& r : removed) {
            delete_breakdown(env(), r.azon, r.levkod);
            groups.insert({r.azon, r.kod});
        }
        // Renumbering waits until the breakdown rows of all removed deductions are gone. If 51 is
        // deleted and 52 moves down to 51, its breakdown rows move too; deleting those of the old
        // 51 after that would take them as well.
        for (const auto& [azon, kod] : groups)
            renumber(env(), azon, kod);
        tx.commit();
        // renumber() writes through its own cursors and not through this buffer, so the buffer is
        // reset once everything is committed.
        levonas_->revert_all();
        // Storing can give a new row another id; the map returned by write() keeps the same row on
        // display.
        if (auto it = stored_as.find(current_); it != stored_as.end()) current_ = it->second;
    } catch (const store::StoreError& e) {
        ui.message("HIBA", e.what());
        // The mode is left as it was, so after a store error the user can press OK again or
        // cancel.
        return false;
    }
    // The row shown was deleted, so its id leads nowhere; the first row of the month takes its
    // place.
    if (current_removed) go_first();
    mode_ = Mode::Browse;
    code_input_ = false;
    kod_box_ = "0";
    return true;
}

void DeductionsForm::cancel() {
    // The buffer is reverted first, so that go_first() does not pick a row that was never stored.
    // It searches with the current `ev_` and `ho_`, so a newly chosen month comes into view here.
    levonas_->revert_all();
    go_first();
    mode_ = Mode::Browse;
    code_input_ = false;
    kod_box_ = "0";
}

// Marks the row in the buffer and no more; the stored row and its breakdown rows go when ok()
// runs. The question is titled with number and month, for example " 51/201703".
void DeductionsForm::remove(platform::prompt::Ui& ui) {
    if (current_ == 0 || !levonas_->exists(current_)) return;
    const std::string azon = levonas_->str(current_, "azon");
    const std::string title =
        levkod_text(static_cast<int>(levonas_->num(current_, "levkod").int_part())) + "/" +
        text::right(azon, 6);
    if (!ui.ask(title, "Törölhető?")) return;
    levonas_->del(current_);
    // Entry mode holds back the browse buttons and employee clicks until the deletion is confirmed
    // with OK or dropped with Mégsem.
    mode_ = Mode::Entry;
}

void DeductionsForm::year_view(platform::prompt::Ui& ui) {
    if (employee_.empty()) return;
    // The view works on this form's own buffer, not on a copy, so the current row is chosen afresh
    // when it closes.
    DeductionsYearView view(*levonas_, employee_, app().workstation);
    if (run_dialog_) run_dialog_(view, ui);
    go_first();
}

void DeductionsForm::breakdown(platform::prompt::Ui& ui) {
    // Ids of rows not yet stored are not positive, so this test covers them along with 0 for no
    // row.
    if (current_ <= 0 || !levonas_->exists(current_)) return;
    Deduction d;
    d.azon = levonas_->str(current_, "azon");
    d.levkod = static_cast<int>(levonas_->num(current_, "levkod").int_part());
    d.levhav = levonas_->num(current_, "levhav");
    d.code_name = code_name(levonas_->str(current_, "kod"));
    d.levked = levonas_->str(current_, "levked");
    d.levcim = levonas_->str(current_, "levcim");
    d.levhiv = levonas_->str(current_, "levhiv");
    d.levbank = levonas_->str(current_, "levbank");
    // The deduction is handed over by value from the buffer, so the dialog sees edits to the payee
    // fields that are not stored yet.
    DeductionBreakdownForm dialog(env(), std::move(d), tnev_, evho());
    if (run_dialog_) run_dialog_(dialog, ui);
}

void DeductionsForm::find(platform::prompt::Ui& ui) {
    if (!finder_) return;
    finder_(*fotorzs_, cazon(), ui);
    // The finder may have changed the order; the strip goes on in name order.
    fotorzs_->set_order("dnev");
    // A search that ends past the last record leaves the employee on screen, where read_employee()
    // would have cleared the form.
    if (!fotorzs_->eof()) read_employee();
}

void DeductionsForm::press(const std::string& button, platform::prompt::Ui& ui) {
    if (!levonas_) return WorkingForm::press(button, ui);
    if (button == "c_ok") {
        ok(ui);
    } else if (button == "c_megs") {
        cancel();
    } else if (button == "c_exit") {
        WorkingForm::press(button, ui);
    } else if (is_browse_button(button) && mode_ != Mode::Browse) {
        // state() disables these buttons outside Browse, and this repeats the rule for presses
        // that arrive anyway. OK, Mégsem and exit are handled before it because they must work
        // during entry.
        return;
    } else if (button == "c_belep") {
        // The month is checked before entry begins, so a month with a pay record stops here and
        // the form stays in Browse.
        if (employee_.empty() || month_computed(ui)) return;
        mode_ = Mode::Entry;
        code_input_ = true;
        kod_box_ = "0";
        // An open code box together with no current row is the state that grid_select() and ok()
        // recognise as waiting for a code.
        current_ = 0;
    } else if (button == "c_torol") {
        remove(ui);
    } else if (button == "c_keres") {
        find(ui);
    } else if (button == "kovetk_lev" || button == "elozo_lev") {
        const auto rows = month_rows();
        auto it = std::find(rows.begin(), rows.end(), current_);
        // The shown row may not belong to the list, for instance after another month was chosen.
        // Either button then goes to the first row of the month, or does nothing when it has none.
        if (it == rows.end()) {
            if (!rows.empty()) current_ = rows.front();
            return;
        }
        // At either end of the list the button leaves the row as it is; there is no wrapping
        // round.
        if (button == "kovetk_lev" && it + 1 != rows.end()) current_ = *(it + 1);
        if (button == "elozo_lev" && it != rows.begin()) current_ = *(it - 1);
    } else if (button == "levkr1") {
        year_view(ui);
    } else if (button == "levbont1") {
        breakdown(ui);
    } else {
        WorkingForm::press(button, ui);
    }
}

} // namespace dax::employees
