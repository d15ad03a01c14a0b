/*
 * Runs the monthly pay entry of one firm. The record under the `fotorzs` cursor decides the
 * employee, `read_month` loads that employee's month into the row buffers, and pages, grids and
 * buttons then work on those buffers. `start` has to open the cursor and the buffers before the
 * first read, and a change of employee needs a new `read_month`. `new_month` adds the missing rows
 * to the buffers and switches to Entry mode, while `calculate` runs in Browse mode. A control is
 * routed by its name through `page_of` to its page object; the employee, averages and Sunday grids
 * are answered by the form itself. `mode_`, `entry_page_` and `frame_disabled_` are the shared
 * switches that decide what may be pressed or edited.
 */
#include "payroll/entry_form.h"

#include <algorithm>

#include "core/text.h"
#include "employees/pay_record_head.h"
#include "engine/calendar_counters.h"
#include "engine/periods.h"
#include "forms/values.h"
#include "payroll/averages.h"
#include "payroll/calculation_run.h"
#include "payroll/carry_over.h"
#include "payroll/entry_animations.h"
#include "payroll/entry_dialogs.h"
#include "payroll/entry_pages.h"
#include "payroll/month_store.h"
#include "platform/store/earlier_year.h"
#include "schema/widths.h"
#include "setup/month_lock.h"
#include "timedata/absences.h"
#include "timedata/schedule_month.h"

namespace dax::payroll {

namespace store = platform::store;
using employees::latest_row;
using employees::pay_record_head;
using employees::PayRecordHead;
using forms::RowBuffer;
using forms::Value;
using platform::prompt::Ui;

namespace {

// The names double as the keys of `buffers_`, which is read with `at`, so a name missing here
// throws on its first use. The two previous-month buffers are not in the list and have members of
// their own.
const char* const k_buffered[] = {"ber", "havi", "tkieg", "potlek", "levonas"};
const char* const k_navigation[] = {"c_elozo", "c_elso", "c_kovetk", "c_utolso"};
// Controls that would change the employee or start a run; `state` disables them while an entry is
// open, because loading another month would replace the unsaved rows in the buffers.
const char* const k_browse_only[] = {"c_elozo",  "c_elso", "c_kovetk", "c_utolso",
                                     "dolgozok", "szamf",  "inform"};
// The cloud button: a picture, no caption.
forms::Button cloud_button() {
    forms::Button b = forms::Button::own("felho", "", "Felhőbe feltöltendő");
    b.picture = "felho.bmp";
    return b;
}

// The calculate button: the library's start button (lamp, no caption) with its own tooltip.
forms::Button calculate_button() {
    forms::Button b = forms::Button::of("b_start", "szamf");
    b.tooltip = "Számfejtés,start!";
    return b;
}

} // namespace

// One row of `atlag`. Field numbers start at 1 and the array at 0, so the value of
// `average_field(1)` sits in `tvx[0]`.
struct EntryForm::Average {
    std::string tvmez;
    std::array<Decimal, k_average_columns> tvx{};
};

// The order is part of the contract: a page's position here is its index in the layout and the
// number compared with `page_` and `entry_page_`. Inserting a page in the middle shifts the index
// of those after it.
EntryForm::EntryForm(const forms::AppContext& app) : WorkingForm(app) {
    pages_.push_back(make_basic_page(*this));
    pages_.push_back(make_absence_page(*this));
    pages_.push_back(make_items_page(*this));
    pages_.push_back(make_deductions_page(*this));
}
EntryForm::~EntryForm() = default;

// ---------------------------------------------------------------- layout

forms::Form EntryForm::layout() const {
    using forms::Box;
    using forms::Grid;
    using forms::GridColumn;
    using forms::Page;
    Page p5("TÁVOLLÉTI DIJ");
    Grid atlag{"atlag", {{"tvmez", "Megnevezés", 12}}};
    // Before the start the context row is not read: the program year heads the columns.
    const int year = started_ && !today().empty() ? today().year() : app().fo_aktev;
    for (int k = 1; k <= k_average_columns; ++k)
        atlag.columns.push_back({average_field(k), average_column_heading(year, k), 10,
                                 forms::BoxKind::Number, 2, true});
    p5.add(atlag)
        .add(Grid{
            "vas",
            {{"evho", "Dátum", 7}, {"teny", "Ledolgozott", 5, forms::BoxKind::Number, 0, true}}})
        .add(forms::Button::own("vasok", "Ledolg.vasárnap ok"))
        .add(forms::Button::own("ujragyujt", "Távolléti dijak újra gyűjtése"));
    forms::Form f(k_form, caption_);
    f.rights_name = "ROG";
    for (const auto& p : pages_)
        f.page(p->layout());
    // Added after the pages of `pages_`, so its index equals `pages_.size()`. `page_of` answers
    // nullptr for that index, which is why the averages and Sunday controls are handled in this
    // class and not in a page object.
    f.page(p5);
    f.with_context().with_navigation();
    f.with_buttons({forms::Button::of("c_belep"), forms::Button::of("c_torol"),
                    forms::Button::of("c_ok"), forms::Button::of("c_megs"), calculate_button(),
                    forms::Button::own("inform", "Inform."),
                    forms::Button::own("email", forms::with_hot_key("Email", 'm'),
                                       "Email küldése automatikusan,működéséhez beállitások "
                                       "szükségesek.Jobb egérgomb-->excelbe")
                        .with_menu(),
                    cloud_button(),
                    forms::Button::own("arf", "EUR", "EUR 15.i árfolyam németországi minimálbér"),
                    forms::Button::of("c_exit")});
    // The employee grid stands beside the pages; the toolkit places grids on pages, so the
    // first page carries it.
    f.pages[0].items.insert(
        f.pages[0].items.begin(),
        {forms::Item::GridItem,
         {},
         Grid{"dolgozok", {{"tnev", "Dolgozó neve", 30}, {"azon", "Azonositó", 15}}},
         {},
         {}});
    return f;
}

// ---------------------------------------------------------------- start

bool EntryForm::start(Ui& ui) {
    // Cursor, filter and buffers come first because the later steps use them. When the mid-month
    // question is refused the method returns false with `started_` still unset, and no month has
    // been read.
    const std::string firm = cazon();
    fotorzs_.emplace(env().cursor("fotorzs"));
    fotorzs_->set_order("dnev");
    // The firm code is captured by value since the filter is used long after this function has
    // returned. Employee identifiers begin with the firm code, so the prefix test keeps this
    // firm's people.
    fotorzs_->set_filter(
        [firm](const store::Cursor& c) { return text::starts_with(c.str("azon"), firm); });
    fotorzs_->go_top();
    for (const char* t : k_buffered)
        buffers_.emplace(t, RowBuffer::keyed(env(), t, "azon"));
    levonas_prev_.emplace(RowBuffer::keyed(env(), "levonas", "azon"));
    potlek_prev_.emplace(RowBuffer::keyed(env(), "potlek", "azon"));
    load_people();
    select(&*fotorzs_);
    if (!mid_month_question(ui)) return false;
    // Set before the first page is activated, because `layout` takes the year of the column
    // headings from the working date once this flag is on.
    started_ = true;
    activate_first_page(ui);
    return true;
}

// The last day of the month passes without a question: with a 31-day month, the 31st returns true
// at once and the 15th asks. An empty date asks as well. A confirmed mid-month run also needs the
// deduction code `hokozi`; without it the start is refused.
bool EntryForm::mid_month_question(Ui& ui) {
    const Date d = today();
    if (!d.empty() && d == homax(d)) return true;
    if (!ui.ask("FIGYELEM!", "A tárgyidőszak dátuma=" + d.str() + "\nA hónap utolsó napja=" +
                                 homax(d).str() + "\nÖn hóközi számfejtést kezdeményezett?")) {
        ui.message("FONTOS!", "Állitsa a dátumot a hónap utolsó napjára!");
        return false;
    }
    // The dialog writes the code straight into `kkonst` and returns nothing, so the field is read
    // again below to learn whether a code was chosen. When no dialog runner is set, a blank code
    // leads directly to the refusal.
    if (text::is_blank(kkonst_str("hokozi")) && run_dialog_) {
        MidMonthCodeDialog rog2(env());
        run_dialog_(rog2, ui);
    }
    if (text::is_blank(kkonst_str("hokozi"))) {
        ui.message("KÖZLEMÉNY", "Nem adta meg a hóközi levonás kódját az előző ablakban.\n"
                                "Megteheti a beállitások,adózási alapadatok menüpontban,\n"
                                "vagy a program újrainditásával ugyanitt.");
        return false;
    }
    caption_ = "Adatok rögzitése HÓKÖZI számfejtés";
    mid_month_ = true;
    return true;
}

// Opens a cursor of its own for each call, so no position held elsewhere moves. A firm without a
// record gives an empty string, which callers can't tell from an empty field.
std::string EntryForm::ceg_str(const char* field) const {
    store::Cursor c = env().cursor("ceg");
    c.set_order("cazon");
    return c.seek_exact(text::trim_right(cazon())) ? c.str(field) : std::string();
}

bool EntryForm::firm_multiplies() const {
    store::Cursor c = env().cursor("ceg");
    c.set_order("cazon");
    return c.seek_exact(text::trim_right(cazon())) && c.logical("atszoroz");
}

// Settings are taken from the first row of `kkonst`; an empty table gives an empty string, which
// the mid-month check treats like a blank code.
std::string EntryForm::kkonst_str(const char* field) const {
    store::Cursor c = env().cursor("kkonst");
    c.go_top();
    return c.eof() ? std::string() : c.str(field);
}

bool EntryForm::kkonst_logical(const char* field) const {
    store::Cursor c = env().cursor("kkonst");
    c.go_top();
    return !c.eof() && c.logical(field);
}

// Copies the filtered employees into `people_`, so the grid can be drawn without moving the
// cursor. The copies don't follow the table: after a change to `szamfejt` or `kilepdat` the list
// has to be loaded again, as `calculate` does.
void EntryForm::load_people() {
    people_.clear();
    // The walk uses the same cursor that marks the current employee, so its record number is kept
    // and restored afterwards. 0 stands for a cursor at the end, which goes to the first record
    // instead.
    const std::int64_t at = fotorzs_->eof() ? 0 : fotorzs_->recno();
    for (fotorzs_->go_top(); !fotorzs_->eof(); fotorzs_->skip())
        people_.push_back({fotorzs_->recno(), fotorzs_->str("azon"), fotorzs_->str("tnev"),
                           fotorzs_->str("szamfejt"), !fotorzs_->date("kilepdat").empty()});
    if (at > 0)
        fotorzs_->go(at);
    else
        fotorzs_->go_top();
}

// ---------------------------------------------------------------- reading the month

std::string EntryForm::month_key() const {
    // Key of the month's rows: the employee identifier exactly as stored, followed by the trimmed
    // month. Trimming the identifier would move the month to another position in the key.
    return employee_ + text::trim(evho());
}

std::string EntryForm::prev_key() const {
    return employee_ + previous_evho(evho());
}

// Hands out the live buffer, so a caller's change is a change of the form's month. The
// previous-month names are tested first because they are not in `buffers_`; an unknown name throws
// from `at`.
RowBuffer& EntryForm::buffer(const std::string& table) {
    if (table == "levonas_prev") return *levonas_prev_;
    if (table == "potlek_prev") return *potlek_prev_;
    return buffers_.at(table);
}

// Row index of the month's pay record in the buffer, negative when there is none or no employee is
// selected. A record just added by `new_month` counts too, before it is stored.
int EntryForm::pay_row() const {
    const RowBuffer& b = buffers_.at("ber");
    if (employee_.empty()) return -1;
    return b.first();
}

bool EntryForm::has_pay_record() const {
    return pay_row() >= 0;
}

// Counts the firm's pay records of the month with `alkmin` 20: 24 give 0, exactly 25 give 1 and 26
// give 2. It reads the table, so rows still waiting in the buffers are not counted. With the
// `rehab` setting off the result stays 0.
void EntryForm::count_rehab() {
    rehab_ = 0;
    if (!kkonst_logical("rehab")) return;
    store::Cursor ber = env().cursor("ber");
    ber.set_order("datum");
    const std::string key = text::trim_right(cazon()) + text::trim(evho());
    int n = 0;
    // The index holds the firm's month as one run of equal keys, so the walk stops at the first
    // different key.
    for (bool on = ber.seek(key); on && !ber.eof() && ber.key() == key; ber.skip())
        if (text::trim(ber.str("alkmin")) == "20") ++n;
    rehab_ = n == 25 ? 1 : n > 25 ? 2 : 0;
}

// Brings the form to the employee under the cursor. Loading replaces what the buffers held, so a
// call during an entry would lose the rows typed so far.
void EntryForm::read_month(Ui&) {
    employee_ = fotorzs_->eof() ? std::string() : fotorzs_->str("azon");
    count_rehab();
    if (rehab_ == 1) animate(hajmer());
    // Without an employee `month_key` would be the bare month, so a filler of '#', one character
    // longer than the identifier width, is used instead to leave the buffers without rows.
    for (auto& [t, b] : buffers_)
        b.load(employee_.empty() ? std::string(schema::k_month_azon_width + 1, '#') : month_key());
    // These belong to the employee just left. `new_month` loads them again when it carries
    // deductions and pay items over.
    levonas_prev_->clear();
    potlek_prev_->clear();
    current_recno_ = fotorzs_->eof() ? 0 : fotorzs_->recno();
    sundays_shown_ = false;
    for (auto& p : pages_)
        p->reset();
}

// Tests the month lock before anything is read. A locked month sets `frame_disabled_`, which makes
// box edits, grid edits and the calculation refuse, and returns without calling `read_month`.
void EntryForm::activate_first_page(Ui& ui) {
    const setup::MonthLock lock = setup::month_lock(env(), cazon());
    if (lock.locks(evho())) {
        ui.message(setup::k_month_lock_title, lock.message());
        frame_disabled_ = true;
        return;
    }
    frame_disabled_ = false;
    read_month(ui);
    focus_on("besber1");
}

// ---------------------------------------------------------------- states

void EntryForm::browse() {
    // Leaves the entry state without touching the buffers: whoever calls this has to store or
    // reload them itself.
    mode_ = Mode::Browse;
    entry_page_ = -1;
    check_failed_ = false;
    for (auto& p : pages_)
        p->reset();
}

// `page` is the page whose row is being entered; -1 means a whole new month, which leaves the
// boxes of all pages open.
void EntryForm::enter(int page) {
    mode_ = Mode::Entry;
    entry_page_ = page;
}

// The rules are applied in layers: locked frame, visibility, entry mode, then the page's own rule
// and `month_state`. The last two receive the state built so far and can still change it, so
// moving them up would change the outcome.
forms::BoxState EntryForm::state(const std::string& box) const {
    forms::BoxState s;
    if (is_animation_picture(box)) {
        // Above the headcount the fifth smiley stays; the others show only in an animation.
        s.visible = rehab_ == 2 && box == k_smileys.back();
        return s;
    }
    const int owner = page_index_of(box);
    if (owner >= 0 && frame_disabled_) s.enabled = false;
    if (box == "vas" || box == "vasok") s.visible = sundays_shown_;
    if (box == "rehab") s.visible = rehab_ > 0;
    if (mode_ == Mode::Entry) {
        if (forms::is_one_of(k_browse_only, box) || box == "c_keres") s.enabled = false;
        // On the items page several rows may be entered in a row, so the new and delete buttons
        // stay enabled there during its own entry. On another page they are disabled until the
        // entry ends.
        const bool several = page_ == Jogcimek && entry_page_ == Jogcimek;
        if ((box == "c_belep" || box == "c_torol") && entry_page_ >= 0 && !several)
            s.enabled = false;
        // While one page has an entry open, the controls of the other pages are disabled. Controls
        // without an owner (-1) and a whole-month entry (`entry_page_` -1) are not affected.
        if (entry_page_ >= 0 && owner >= 0 && owner != entry_page_) s.enabled = false;
    }
    if (MonthPage* p = page_of(box)) p->state(box, s);
    month_state(box, s);
    return s;
}

// A row that is both current and a leaver is marked as current. `szamfejt` holds one letter per
// month, so March reads index 2; a shorter string or an empty working date counts as a blank
// letter.
GridMark EntryForm::grid_mark(int row) const {
    GridMark m;
    if (row < 0 || row >= static_cast<int>(people_.size())) return m;
    const Person& p = people_[static_cast<std::size_t>(row)];
    m.current = p.recno == current_recno_;
    m.leaver = !m.current && p.leaver;
    const int month = today().empty() ? 0 : today().month();
    const char letter =
        month > 0 && static_cast<int>(p.szamfejt.size()) >= month ? p.szamfejt[month - 1] : ' ';
    m.calculated = letter == 'I';
    m.struck = letter == 'M';
    return m;
}

// Foreground, background and strike-out are set independently, so the current employee can also
// show as calculated or struck. Grids that belong to a page object are styled by that page.
forms::CellStyle EntryForm::grid_style(const std::string& grid, int row,
                                       const std::string& column) const {
    if (const MonthPage* p = page_of(grid)) return p->grid_style(grid, row, column);
    forms::CellStyle st;
    if (grid != "dolgozok") return st;
    const GridMark m = grid_mark(row);
    if (m.current) {
        st.foreground = forms::colours::current;
        st.bold = true;
    } else if (m.leaver) {
        st.foreground = forms::colours::leaver;
    }
    if (m.calculated) st.background = forms::colours::calculated;
    st.struck = m.struck;
    return st;
}

void EntryForm::focus_on(const std::string& name) {
    focus_ = name;
    move_focus(name);
}

// ---------------------------------------------------------------- values

Value EntryForm::value(const std::string& box) const {
    // The names the form answers itself are tested before the page lookup; a name that no page
    // object owns gives an empty string.
    if (box == "rehab") return std::string(rehab_ > 0 ? "Rehab!" : "");
    if (is_animation_picture(box)) return animation_picture_file(box);
    if (const MonthPage* p = page_of(box)) return p->value(box);
    return std::string();
}

bool EntryForm::edit(const std::string& box, const Value& v, Ui& ui) {
    if (frame_disabled_) return false;
    if (MonthPage* p = page_of(box)) return p->edit(box, v, ui);
    return false;
}

std::vector<forms::Choice> EntryForm::choices(const std::string& box) const {
    if (const MonthPage* p = page_of(box)) return p->choices(box);
    return {};
}

// The map from control name to page index is built from the layout on the first call and kept
// afterwards, so a control added to the layout later would not be found. -1 means that no page
// owns the name, as with the buttons of the common button row.
int EntryForm::page_index_of(const std::string& name) const {
    if (owner_.empty()) {
        const forms::Form l = layout();
        for (std::size_t i = 0; i < l.pages.size(); ++i)
            for (const auto& item : l.pages[i].items) {
                const std::string& n = item.kind == forms::Item::GridItem     ? item.grid.name
                                       : item.kind == forms::Item::ButtonItem ? item.button.name
                                                                              : item.box.name;
                // `emplace` keeps the first entry, so a name used on two pages belongs to the
                // earlier one.
                if (!n.empty()) owner_.emplace(n, static_cast<int>(i));
            }
        // The employee grid stands beside the pages.
        owner_.erase("dolgozok");
        // This box is answered by `value` and `state` of the form, so it must not be routed or
        // disabled with a page.
        owner_.erase("rehab");
    }
    const auto it = owner_.find(name);
    return it == owner_.end() ? -1 : it->second;
}

// nullptr has two meanings: the name is unknown, or it stands on the averages page, which has no
// page object. Callers therefore go on with their own handling instead of treating it as an error.
MonthPage* EntryForm::page_of(const std::string& name) const {
    const int i = page_index_of(name);
    return i >= 0 && i < static_cast<int>(pages_.size()) ? pages_[static_cast<std::size_t>(i)].get()
                                                         : nullptr;
}

// ---------------------------------------------------------------- grids

std::vector<EntryForm::Average> EntryForm::averages() const {
    // Reads the rows afresh on each call. A grid row number is an index into this order, and
    // `grid_value`, `grid_select` and `grid_edit` rely on getting the same order again.
    std::vector<Average> rows;
    if (employee_.empty()) return rows;
    store::Cursor a = env().cursor("atlag");
    a.set_order("azon");
    // `seek` lands on the employee's first row; the prefix test ends the walk at the next
    // employee.
    for (bool on = a.seek(employee_); on && !a.eof() && text::starts_with(a.str("azon"), employee_);
         a.skip()) {
        Average x;
        x.tvmez = a.str("tvmez");
        for (int k = 1; k <= k_average_columns; ++k)
            x.tvx[static_cast<std::size_t>(k - 1)] = a.num(average_field(k));
        rows.push_back(std::move(x));
    }
    return rows;
}

int EntryForm::grid_rows(const std::string& grid) const {
    if (grid == "dolgozok") return static_cast<int>(people_.size());
    if (grid == "atlag") return static_cast<int>(averages().size());
    if (grid == "vas") return sundays_shown_ ? k_average_columns : 0;
    if (const MonthPage* p = page_of(grid)) return p->grid_rows(grid);
    return 0;
}

Value EntryForm::grid_value(const std::string& grid, int row, const std::string& column) const {
    if (row < 0) return std::string();
    if (grid == "dolgozok") {
        if (row >= static_cast<int>(people_.size())) return std::string();
        const Person& p = people_[static_cast<std::size_t>(row)];
        return column == "azon" ? p.azon : p.tnev;
    }
    if (grid == "atlag") {
        const auto rows = averages();
        if (row >= static_cast<int>(rows.size())) return std::string();
        const Average& a = rows[static_cast<std::size_t>(row)];
        if (column == "tvmez") return a.tvmez;
        for (int k = 1; k <= k_average_columns; ++k)
            if (column == average_field(k)) return a.tvx[static_cast<std::size_t>(k - 1)];
        return std::string();
    }
    if (grid == "vas" && row < k_average_columns) {
        const int year = today().empty() ? app().fo_aktev : today().year();
        if (column == "evho") return average_column_heading(year, row + 1);
        // Before any Sunday figures are loaded or typed the vector is empty, and each month shows
        // 0.
        return Decimal(sundays_.empty() ? 0 : sundays_[static_cast<std::size_t>(row)]);
    }
    if (const MonthPage* p = page_of(grid)) return p->grid_value(grid, row, column);
    return std::string();
}

int EntryForm::grid_current(const std::string& grid) const {
    if (const MonthPage* p = page_of(grid)) return p->grid_current(grid);
    if (grid != "dolgozok") return -1;
    for (std::size_t i = 0; i < people_.size(); ++i)
        if (people_[i].recno == current_recno_) return static_cast<int>(i);
    return -1;
}

// Choosing an employee works in Browse mode only, since it reloads the buffers. The cursor has to
// move before `read_month`, which takes the employee from it.
void EntryForm::grid_select(const std::string& grid, int row, Ui& ui) {
    if (grid == "dolgozok") {
        if (mode_ != Mode::Browse || row < 0 || row >= static_cast<int>(people_.size())) return;
        fotorzs_->go(people_[static_cast<std::size_t>(row)].recno);
        read_month(ui);
        const int r = pay_row();
        const Date d = today();
        // On the first page, a pay record with `alkmin` 20 and a zero `besber1` takes the amount
        // from the master record, provided the working date is the last day of the month. The
        // amount goes into the buffer and is not stored here.
        if (page_ == Alapadatok && r >= 0 && !frame_disabled_) {
            RowBuffer& ber = buffers_.at("ber");
            if (text::trim(ber.str(r, "alkmin")) == "20" && ber.num(r, "besber1").is_zero() &&
                !d.empty() && d == homax(d))
                ber.set(r, "besber1", fotorzs_->num("besber1"));
        }
        focus_on("c_ok");
        return;
    }
    if (grid == "atlag" && !frame_disabled_) {
        const auto rows = averages();
        // Selecting the row named `k_sunday_row` opens the Sunday grid, filled from the stored
        // figures. Figures typed earlier and not confirmed with `vasok` are replaced.
        if (row >= 0 && row < static_cast<int>(rows.size()) &&
            rows[static_cast<std::size_t>(row)].tvmez == k_sunday_row) {
            // vasupd: the Sunday grid from the worked digits.
            sundays_.clear();
            for (const SundayRow& s : worked_sundays(env(), employee_, today().year()))
                sundays_.push_back(s.teny);
            sundays_shown_ = true;
        }
        return;
    }
    if (MonthPage* p = page_of(grid)) p->grid_select(grid, row, ui);
}

void EntryForm::grid_entered(const std::string& grid, int row, const std::string& column, Ui& ui) {
    if (frame_disabled_ || employee_.empty()) return;
    if (MonthPage* p = page_of(grid)) p->grid_entered(grid, row, column, ui);
}

// The two grids handled here store differently: an `atlag` cell is written to the table at once,
// while a `vas` cell stays in `sundays_` until `vasok` is pressed.
bool EntryForm::grid_edit(const std::string& grid, int row, const std::string& column,
                          const Value& v, Ui& ui) {
    if (frame_disabled_ || employee_.empty()) return false;
    if (MonthPage* p = page_of(grid)) return p->grid_edit(grid, row, column, v, ui);
    if (grid == "atlag") {
        const auto rows = averages();
        if (row < 0 || row >= static_cast<int>(rows.size())) return false;
        auto n = forms::number_of(v);
        if (!n) return false;
        for (int k = 1; k <= k_average_columns; ++k) {
            if (column != average_field(k)) continue;
            const Average& a = rows[static_cast<std::size_t>(row)];
            // Leaving a cell with its old value counts as accepted but must not reach
            // `lock_average_column`; otherwise walking through the grid would lock columns nobody
            // changed.
            if (a.tvx[static_cast<std::size_t>(k - 1)] == *n) return true;
            // The new figure and the lock of its column are committed together. A row that is no
            // longer found returns before the commit, so neither of them is stored.
            store::Transaction tx(env());
            store::Cursor c = env().cursor("atlag");
            c.set_order("azon");
            if (!c.seek_exact(employee_ + a.tvmez)) return false;
            c.replace(column, *n);
            lock_average_column(env(), employee_, k); // kinyw1
            tx.commit();
            return true;
        }
        return false;
    }
    if (grid == "vas" && column == "teny" && row >= 0 && row < k_average_columns) {
        auto n = forms::number_of(v);
        // A single whole digit is expected: 4 is taken, while 10, -1 and 2.5 are refused.
        if (!n || *n < Decimal(0) || *n > Decimal(9) || !n->is_integer()) return false;
        // The vector may still be empty when the first figure is typed; the missing months are
        // filled with 0 so that the index below exists.
        if (sundays_.size() < static_cast<std::size_t>(k_average_columns))
            sundays_.resize(k_average_columns, 0);
        sundays_[static_cast<std::size_t>(row)] = static_cast<int>(n->int_part());
        return true;
    }
    return false;
}

// ---------------------------------------------------------------- pages and buttons

void EntryForm::page_changed(int page, Ui& ui) {
    // `page_` takes the new page first, but a case below may set it back to the first page. The
    // test at the end compares the two, so a refused page is not told that it was opened.
    page_ = page;
    switch (page) {
    case Alapadatok:
        // A month being entered is in the buffers only: reading it again would drop it.
        if (mode_ == Mode::Entry)
            focus_on("besber1");
        else
            activate_first_page(ui);
        break;
    case Tavollet:
        if (frame_disabled_) break;
        // The cursor can stand on another employee than the loaded one, and the day count below
        // works on the buffers, so they are brought into line first.
        if (!employee_.empty() && fotorzs_->str("azon") != employee_) read_month(ui);
        if (!text::is_blank(fotorzs_->str("tipus"))) days_and_hours(ui);
        break;
    case Jogcimek:
    case Levonas:
        // Both pages hold rows that hang on a pay record. Without one the user is told so and
        // returned to the first page.
        if (!has_pay_record()) {
            ui.message("HIBA", std::string(k_no_pay_record) + ".");
            page_ = Alapadatok;
            activate_first_page(ui);
        }
        break;
    case TavollertiDij:
        sundays_shown_ = false;
        break;
    default:
        break;
    }
    if (page_ == page && page >= 0 && page < static_cast<int>(pages_.size()) && !frame_disabled_)
        pages_[static_cast<std::size_t>(page)]->opened(ui);
}

// Navigation moves the cursor only, and the buffers still hold the employee just left until this
// reload.
void EntryForm::moved(Ui& ui) {
    read_month(ui);
}

void EntryForm::after_move(Ui& ui) {
    read_month(ui);
}

std::vector<forms::MenuEntry> EntryForm::context_menu(const std::string& box) const {
    if (box == "email") return {{"export", "Excelbe"}};
    return {};
}

void EntryForm::context_menu_chosen(const std::string& box, const std::string& entry, Ui& ui) {
    if (box == "email" && entry == "export")
        PayslipHandover(app(), env(), handover_).export_mail_log(cazon(), ui);
}

void EntryForm::press(const std::string& button, Ui& ui) {
    // Asked before any button is handled, so a refused button does nothing at all, not even show a
    // message.
    if (!month_button_allowed(button)) return;
    if (button == "c_torol") {
        remove(ui);
        return;
    }
    if (button == "inform" || button == "email" || button == "felho") {
        if (employee_.empty()) return;
        // A copy is changed so that `handover_` keeps its own callback. That callback is captured
        // as `then` and runs after the animation; wrapping the member itself would add one more
        // layer with each press.
        HandoverSetup setup = handover_;
        // A mail the server accepted and a filed payslip show the flowers.
        setup.flowers = [this, then = handover_.flowers] {
            animate(virag1());
            if (then) then();
        };
        PayslipHandover h(app(), env(), std::move(setup));
        const PayslipHandover::Month m{employee_, text::trim(evho()), today(), cazon(),
                                       hvez().str("ordx")};
        if (button == "inform")
            h.preview(m, ui);
        else if (button == "email")
            h.mail(m, ui);
        else
            h.cloud(m, ui);
        return;
    }
    if (forms::is_one_of(k_navigation, button)) {
        // The navigation strip works only on page 1 while browsing.
        if (page_ != Alapadatok || mode_ != Mode::Browse || frame_disabled_) return;
        WorkingForm::press(button, ui);
        return;
    }
    if (button == "c_keres") {
        if (mode_ != Mode::Browse) return;
        // The finder works on the form's own cursor, so its choice becomes the current record. The
        // order is set back to `dnev` afterwards in case the search changed it, and activating the
        // first page loads the chosen employee.
        if (finder_) finder_(*fotorzs_, cazon(), ui);
        fotorzs_->set_order("dnev");
        page_ = Alapadatok;
        activate_first_page(ui);
        return;
    }
    // The same button starts a whole month on the first page and a single row on the others. A row
    // needs a pay record; on the averages page there is no page object, so nothing is entered.
    if (button == "c_belep") {
        if (page_ == Alapadatok) {
            if (!employee_.empty()) new_month(ui);
            return;
        }
        if (!has_pay_record()) {
            ui.message("HIBA", k_no_pay_record);
            page_ = Alapadatok;
            activate_first_page(ui);
            return;
        }
        if (page_ < static_cast<int>(pages_.size()) && !frame_disabled_)
            pages_[static_cast<std::size_t>(page_)]->enter(ui);
        return;
    }
    if (button == "c_megs") {
        cancel();
        return;
    }
    if (button == "c_ok") {
        save(ui);
        return;
    }
    if (button == "szamf") {
        calculate(ui);
        return;
    }
    if (button == "arf") {
        open_dialog(EuroRateDialog::k_form, ui);
        return;
    }
    if (button == "ujragyujt") {
        if (!frame_disabled_ && !employee_.empty()) recollect_averages(ui);
        return;
    }
    if (button == "vasok") {
        // An empty vector means that nothing was loaded or typed, and storing it is skipped. The
        // grid is hidden in both cases. Rows are handed over by position, the month name left
        // empty.
        if (!sundays_.empty()) {
            std::vector<SundayRow> rows;
            for (int s : sundays_)
                rows.push_back({"", s});
            store_worked_sundays(env(), employee_, rows);
        }
        sundays_shown_ = false;
        return;
    }
    if (MonthPage* p = page_of(button)) {
        // A locked month swallows the buttons of a page; they are not passed on to the base class
        // either.
        if (!frame_disabled_) p->press(button, ui);
        return;
    }
    WorkingForm::press(button, ui);
}

void EntryForm::delete_on_page(Ui& ui) {
    // The whole month's deletion belongs to the first page; pages 2 to 4 delete their row.
    if (page_ > Alapadatok && page_ < static_cast<int>(pages_.size()))
        pages_[static_cast<std::size_t>(page_)]->remove(ui);
}

// ---------------------------------------------------------------- the calculation

bool EntryForm::calculate(Ui& ui) {
    // Not while an entry or a month deletion waits for Ok or Mégsem.
    if (mode_ != Mode::Browse || deleting_month()) return false;
    if (frame_disabled_) {
        // A closed month: the button stays pressable, the run says why it writes nothing.
        ui.message(setup::k_month_lock_title, setup::month_lock(env(), cazon()).message());
        return false;
    }
    if (employee_.empty()) return false;
    // A leaving or entry date changed since the month was counted changes its days.
    recount_days();
    // The run receives pointers to the form's own buffers, so it works on the month as it stands
    // on the screen, with the day counters just recounted.
    CalculationRun run;
    run.cazon = cazon();
    run.evho = text::trim(evho());
    run.azon = employee_;
    run.today = today();
    run.ber = &buffers_.at("ber");
    run.havi = &buffers_.at("havi");
    run.tkieg = &buffers_.at("tkieg");
    // Lists each buffer the form holds, the two previous-month ones included. A buffer added to
    // the form has to be added here as well if it is outside `k_buffered`.
    for (const char* t : k_buffered)
        run.held.push_back(&buffers_.at(t));
    run.held.push_back(&*levonas_prev_);
    run.held.push_back(&*potlek_prev_);
    run.run_dialog = run_dialog_;
    // Off for the duration of the run and switched on again before the result is tested, so a
    // failed run doesn't leave it off.
    payslip_enabled_ = false;
    const bool calculated = run_calculation(env(), run, ui);
    payslip_enabled_ = true;
    if (!calculated) return false;
    // The employee list holds copies of the `szamfejt` letters, so it is read again for the grid
    // to show the state after the run.
    load_people();
    // On to the next employee, unless the payslip is to be mailed for this one.
    store::Cursor ceg = env().cursor("ceg");
    ceg.set_order("cazon");
    const bool mails = ceg.seek_exact(text::trim_right(cazon())) && ceg.logical("bjtomail");
    if (!mails) {
        const std::int64_t at = fotorzs_->recno();
        fotorzs_->skip();
        // Stepping past the last employee would leave the cursor at the end with nobody selected,
        // so it returns to the one just calculated.
        if (fotorzs_->eof()) fotorzs_->go(at);
    }
    update_holiday_account(app(), env(), evho(), today(), fotorzs_->str("azon"), ui);
    page_ = Alapadatok;
    // The cursor may now stand on the next employee, while `employee_` and the buffers still
    // belong to the previous one until this call.
    read_month(ui);
    return true;
}

// ---------------------------------------------------------------- the new month

std::optional<AverageSettings> EntryForm::average_settings(Ui& ui) const {
    // An empty optional tells the caller to collect nothing. For a firm without time sheets the
    // settings are returned at once, and no file is read.
    AverageSettings s{today(), ceg_str("adoig")};
    if (!is_time_sheet_firm(s.adoig)) return s;
    try {
        s.time_sheet = read_time_sheet(app().data_dir);
    } catch (const store::StoreError& err) {
        // Averages without the time sheets would be short: nothing is collected.
        ui.message("HIBA", std::string(err.what()) + "\nA távolléti dijak gyűjtése elmaradt.");
        return std::nullopt;
    }
    return s;
}

void EntryForm::collect_averages(Ui& ui) {
    // Identifier and dates come from the current master record, so the cursor has to stand on
    // `employee_`.
    AverageEmployee e{employee_, fotorzs_->date("belep"), fotorzs_->date("kilepdat"),
                      text::trim(fotorzs_->str("tipus"))};
    const auto settings = average_settings(ui);
    if (!settings) return;
    const AverageSettings& s = *settings;
    // In January the previous year is collected as well: with a working date in January 2024 the
    // 2023 data is opened. In other months the current year alone is collected.
    if (today().month() == 1) {
        store::EarlierYear prev(env().catalogue(), app().data_dir, today().year() - 1);
        collect_previous_year(env(), prev, e, s);
    }
    collect_current_year(env(), e, s);
}

void EntryForm::recollect_averages(Ui& ui) {
    // Asked first because figures already typed are overwritten. In contrast to
    // `collect_averages`, the previous year is included whatever the month.
    if (!ui.ask("FIGYELEM!!!", "A távolléti dijak újra gyűjtése az előző és az aktuális évre.\n"
                               "Ha ezt elinditja,akkor az eddig beirt adatok felüliródnak.\n"
                               "Ennek ellenére el szeretné inditani?"))
        return;
    AverageEmployee e{employee_, fotorzs_->date("belep"), fotorzs_->date("kilepdat"),
                      text::trim(fotorzs_->str("tipus"))};
    const auto settings = average_settings(ui);
    if (!settings) return;
    const AverageSettings& s = *settings;
    store::EarlierYear prev(env().catalogue(), app().data_dir, today().year() - 1);
    // The qualifier is needed: inside the class the member function of the same name hides the
    // free one.
    payroll::recollect_averages(env(), prev, e, s);
}

// Fills this month's deductions from last month's rows. The question may edit the loaded copies of
// last month, so what may be stored depends on whether that month is locked.
void EntryForm::carry_deductions_over(Ui& ui) {
    RowBuffer& cur = buffers_.at("levonas");
    levonas_prev_->load(prev_key());
    CarryContext c{employee_, text::trim(evho()), today(), fotorzs_->str("bank")};
    const bool prev_closed = setup::month_lock(env(), cazon()).locks(previous_evho(evho()));
    // The result tells whether the row is to be skipped. Without a dialog runner it is false, so
    // nothing is skipped and no question is asked.
    auto ask = [&](int row) {
        if (!run_dialog_) return false;
        std::string kind_name;
        store::Cursor k = env().cursor("levkod");
        k.set_order("kod");
        if (k.seek_exact(text::trim(levonas_prev_->str(row, "kod"))))
            kind_name = text::trim(k.str("megn"));
        PlannedDeductionDialog levplus1(*levonas_prev_, row, text::trim(fotorzs_->str("tnev")),
                                        kind_name, [&](Ui& u) {
                                            // A locked previous month is left out of the store and
                                            // this month's deductions are stored alone; otherwise
                                            // both are handed over in one call.
                                            if (prev_closed) return store_month(env(), {&cur}, u);
                                            return store_month(env(), {&*levonas_prev_, &cur}, u);
                                        });
        run_dialog_(levplus1, ui);
        return levplus1.skip();
    };
    carry_deductions(*levonas_prev_, cur, c, ask);
    // The rows of a closed previous month take no correction: what the question changed went
    // into the copies, the closed month keeps its rows as they were.
    if (prev_closed) levonas_prev_->drop();
}

// Builds the month in steps that depend on each other: the settings row supplies the weekly hours
// for the pay record, and the day count needs the pay record. Tax-item, settings and pay rows are
// added only when the month has none, so existing ones are kept.
void EntryForm::new_month(Ui& ui) {
    const bool month_end = !today().empty() && today() == homax(today());
    const std::string key = month_key();
    const std::string ev = text::trim(evho());
    const auto ym = engine::YearMonth::parse_evho(ev);
    // The month comes from the period being entered; the working date is used when the period
    // can't be parsed.
    const int month = ym ? ym->month : today().month();

    // 1. Averages, written at once.
    collect_averages(ui);
    // 2.
    if (text::trim(fotorzs_->str("alkmin")) == "20")
        ui.message("KÖZLEMÉNY", "A távolléti dij gyűjtése megtörtént.");
    // 3.
    if (month_end) carry_deductions_over(ui);
    // 4. The previous month's regular pay from its own tax-item record.
    Decimal erend;
    {
        store::Cursor havi = env().cursor("havi");
        havi.set_order("azon");
        // The blank after the key selects the employee's own record, the one without `torthavi`.
        // Without such a record `erend` stays zero.
        if (havi.seek_exact(prev_key() + " ")) erend = havi.num("ber") + havi.num("tarsvall");
    }
    // 5. The own tax-item record when the month has none of any kind.
    RowBuffer& havi = buffers_.at("havi");
    if (havi.first() < 0) havi.append({{"azon", key}});
    // 6. Settings copied forward.
    RowBuffer& tkieg = buffers_.at("tkieg");
    // Starts from the latest settings row with all its fields; an employee without one gets a row
    // holding just the fields set below.
    if (tkieg.first() < 0) {
        std::map<std::string, Value> values;
        store::Cursor t = env().cursor("tkieg");
        if (latest_row(t, employee_)) {
            for (const auto& f : t.def().fields)
                values[f.name] = t.get(f.name);
        }
        std::string htsadosz;
        store::Cursor tstb = env().cursor("tstb");
        tstb.set_order("azon");
        if (tstb.seek_exact(employee_)) htsadosz = tstb.str("htsadosz");
        // These assignments must follow the copying, because the copied row carries the key and
        // the regular pay of the older month.
        values["azon"] = key;
        values["erend"] = erend;
        values["htsadosz"] = htsadosz;
        tkieg.append(values);
    }
    // 7. The pay record.
    RowBuffer& ber = buffers_.at("ber");
    if (ber.first() < 0) {
        PayRecordHead head =
            pay_record_head(env(), *fotorzs_, key, month, {"feorsz", "khely", "beskat"},
                            {"berkod1", "fogjel1", "gyhely", "fh", "nap", "alkmin"});
        std::map<std::string, Value>& v = head.values;
        const Decimal mnap = head.mnap, unnep = head.unnep, orak = head.orak;
        // Relies on the settings row that the previous step ensured, since it reads the first row
        // of the buffer.
        const Decimal hetiido = tkieg.num(tkieg.first(), "hetiido");
        // Weekly hours are spread over five days: 30 give 6 a day, and no entry counts as 8. With
        // 21 working days and a firm that multiplies, 6 hours a day then make a `ledora` of 126.
        const Decimal napiora = hetiido.is_zero() ? Decimal(8) : (hetiido / Decimal(5)).round();
        // Without weekly hours the calendar's hours; with them the days times the daily hours
        // where the firm multiplies, else 0 for the day-and-hour step.
        const Decimal ledora = hetiido.is_zero()   ? orak
                               : firm_multiplies() ? (mnap * napiora).round()
                                                   : Decimal(0);
        const bool alkmin23 = text::trim(fotorzs_->str("alkmin")) == "23";
        // A mid-month entry starts with a zero base amount, except for `alkmin` 23, which takes
        // the master amount on any date.
        v["besber1"] = month_end || alkmin23 ? fotorzs_->num("besber1") : Decimal(0);
        v["lednap"] = mnap;
        v["fizunn"] = unnep;
        v["napiora"] = napiora;
        v["ledora"] = ledora;
        // Comes after the assignments above so that it overrides them: with `fogjel1` "E" days,
        // holidays and hours all start at zero.
        if (text::trim(fotorzs_->str("fogjel1")) == "E")
            for (const char* f : {"lednap", "fizunn", "ledora", "napiora"})
                v[f] = Decimal(0);
        ber.append(v);
    }
    // 8.
    if (month_end) {
        // Loaded here because `read_month` left the buffer empty; the pay items are carried over
        // at the month's end alone, like the deductions.
        potlek_prev_->load(prev_key());
        CarryContext c{employee_, ev, today(), fotorzs_->str("bank")};
        carry_pay_items(env(), *potlek_prev_, buffers_.at("potlek"), c);
    }
    // 9. Grid and navigation stay locked until save or cancel.
    enter(-1);
    // 11.
    days_and_hours(ui);
    focus_on("napiora");
}

// ---------------------------------------------------------------- days and hours (napora1)

void EntryForm::days_and_hours(Ui&) {
    recount_days();
    focus_on("napiora");
}

// Recounts the day counters in the pay record held in the buffer and stores nothing itself. It
// does nothing without a pay record, so `new_month` has to append one first.
void EntryForm::recount_days() {
    const int r = pay_row();
    if (r < 0) return;
    RowBuffer& ber = buffers_.at("ber");
    // A 1 in `ber22` keeps the counters of this record as they are.
    if (ber.num(r, "ber22") == Decimal(1)) return;
    RowBuffer& tkieg = buffers_.at("tkieg");
    // The input mixes two sources: type, dates and `master_berkod1` come from the master record,
    // while `fogjel1`, `berkod1`, `alkmin` and the daily hours come from the month's own record,
    // which may differ from the master.
    DayStepInput in;
    in.today = today();
    in.employee = employee_;
    in.month_key = month_key();
    in.tipus = fotorzs_->str("tipus");
    in.belep = fotorzs_->date("belep");
    in.kilepdat = fotorzs_->date("kilepdat");
    in.master_berkod1 = fotorzs_->str("berkod1");
    in.hetiido = tkieg.first() >= 0 ? tkieg.num(tkieg.first(), "hetiido") : Decimal(0);
    in.adoig = ceg_str("adoig");
    in.atszoroz = firm_multiplies();
    in.unnep = kkonst_str("unnep");
    in.fogjel1 = ber.str(r, "fogjel1");
    in.berkod1 = ber.str(r, "berkod1");
    in.alkmin = ber.str(r, "alkmin");
    in.napiora = ber.num(r, "napiora");
    // Filled with the current figures first, so a counter that `day_step` leaves alone keeps its
    // value.
    DayCounters c;
    for (const char* f : k_day_counters)
        day_counter(c, f) = ber.num(r, f);
    day_step(env(), in, c);
    // `set` is called just for counters whose value differs, so a recount that changes nothing
    // leaves the buffer untouched.
    for (const char* f : k_day_counters)
        if (ber.num(r, f) != day_counter(c, f)) ber.set(r, f, day_counter(c, f));
}

// ---------------------------------------------------------------- rog2

MidMonthCodeDialog::MidMonthCodeDialog(store::Database& db) : db_(db) {
    // The list is read once, when the dialog is built. The stored value is the trimmed code alone,
    // and the text shown is the code followed by its name.
    store::Cursor k = db_.cursor("levkod");
    k.set_order("kod");
    for (k.go_top(); !k.eof(); k.skip())
        codes_.push_back(
            {text::trim(k.str("kod")), text::trim(k.str("kod")) + " " + text::trim(k.str("megn"))});
}

forms::Form MidMonthCodeDialog::layout() const {
    forms::Page p;
    p.notice("Kérem adja meg a levonás kódot!");
    p.add(forms::ComboBox("hokozi", "", 25));
    return forms::Form(k_form, "A hóközi kifizetés levonás kódja")
        .page(p)
        .with_buttons({forms::Button::own("ok", "Ok")})
        .as_dialog();
}

// Reads the table each time instead of keeping a copy, so the box shows what is stored, also after
// a refused edit.
Value MidMonthCodeDialog::value(const std::string& box) const {
    if (box != "hokozi") return std::string();
    store::Cursor c = db_.cursor("kkonst");
    c.go_top();
    return c.eof() ? std::string() : text::trim(c.str("hokozi"));
}

bool MidMonthCodeDialog::edit(const std::string& box, const Value& v, Ui&) {
    if (box != "hokozi") return false;
    const std::string code = text::trim(forms::text_of(v));
    // The text is trimmed like the codes of the list and has to equal one of them, so free text is
    // refused.
    if (std::none_of(codes_.begin(), codes_.end(),
                     [&](const forms::Choice& c) { return c.value == code; }))
        return false;
    store::Cursor c = db_.cursor("kkonst");
    c.go_top();
    // The code is written into the existing settings row; when the table is empty there is none to
    // write to and the edit is refused.
    if (c.eof()) return false;
    c.replace("hokozi", code); // written at once
    return true;
}

std::vector<forms::Choice> MidMonthCodeDialog::choices(const std::string& box) const {
    return box == "hokozi" ? codes_ : std::vector<forms::Choice>{};
}

void MidMonthCodeDialog::press(const std::string& button, Ui& ui) {
    // Closes without testing whether a code was chosen. `mid_month_question` reads the field again
    // afterwards and refuses the start if it is still blank.
    if (button == "ok") {
        request_close();
        return;
    }
    forms::FormModel::press(button, ui);
}

} // namespace dax::payroll
