/*
 * Implements two dialogs over an add-on's dBase tables, both of which call `addon_context` in
 * `start` to learn the firm they work on. The employee finder keeps one cursor on `fotorzs` as the
 * current row and a list of record numbers as the grid's rows, and the two have to follow the same
 * order. The number dialog reads the firm's rows of `msz` into memory, sorts and searches them
 * there, and reads the file again after an append. A `start` that finds no data or fails on the
 * add-on's tables shows a message and returns false; the other methods count on the context that a
 * successful one has stored.
 */
#include "service/work_number_dialogs.h"

#include <algorithm>

#include "app/workstation.h"
#include "core/codepage.h"
#include "core/text.h"
#include "platform/store/cursor.h"
#include "platform/store/dbf/dbf.h"
#include "schema/widths.h"

namespace dax::service {

namespace store = platform::store;
namespace dbf = platform::store::dbf;

namespace {

// The add-on writes its tables in the Windows code page; its headers may not say so.
const dbf::ReadOptions k_addon_files{{}, core::CodePage::Cp1250};

// The notice of a list with nothing to show, as a missing work file gives it.
void no_data(platform::prompt::Ui& ui) {
    ui.message("MEGJEGYZÉS", "Nincs értékelhető adat");
}

// A value that holds anything but text counts as empty, so an edit never fails on the type it is
// handed.
std::string text_of(const forms::Value& v) {
    const auto* s = std::get_if<std::string>(&v);
    return s ? *s : std::string();
}

// Decides what a search is for: a leading digit means a number, anything else, an empty text
// included, a name. Callers trim first, since a leading blank would count as a name.
bool digit_first(std::string_view s) {
    return !s.empty() && s[0] >= '0' && s[0] <= '9';
}

// VAL() of the typed work number: its leading digits (0 for none).
long number_value(std::string_view s) {
    // "12A" gives 12, "007" gives 7 and "A12" gives 0.
    long v = 0;
    for (char ch : text::trim(s)) {
        if (ch < '0' || ch > '9') break;
        v = v * 10 + (ch - '0');
        // Keeps long input from overflowing: the value is at most 99,999,999 before a further
        // digit is added, so it never grows beyond nine digits.
        if (v > 99'999'999) break;
    }
    return v;
}

} // namespace

std::optional<AddonContext> addon_context(const std::filesystem::path& data_dir,
                                          std::string_view workstation) {
    const auto file = dbf::find_table(data_dir, "m_hvez");
    if (!file) return std::nullopt;
    const dbf::Table t = dbf::read(*file, k_addon_files);
    const bool by_workstation = t.field_index("gep") >= 0;
    for (const dbf::Row& r : t.rows) {
        // A deleted dBase row stays in the file with a mark until the table is packed, so it has
        // to be passed over here.
        if (r.deleted) continue;
        if (by_workstation && text::trim(t.str(r, "gep")) != text::trim(workstation)) continue;
        // The firm is padded to its fixed width because it serves as the prefix of `azon`. A firm
        // "A" without its blanks would also match the employees of "AB", and a person number added
        // after it would stand in the wrong place.
        return AddonContext{text::pad_right(text::trim(t.str(r, "cazon")), schema::k_cazon_width),
                            text::trim(t.str(r, "evho"))};
    }
    return std::nullopt;
}

// ---------------------------------------------------------------------------------- m_kerd

AddonEmployeeFinder::AddonEmployeeFinder(const forms::AppContext& app) : WorkingForm(app, false) {}

bool AddonEmployeeFinder::start(platform::prompt::Ui& ui) {
    std::optional<AddonContext> c;
    try {
        c = addon_context(app().data_dir, app().workstation);
    } catch (const store::StoreError& e) {
        ui.message("HIBA", e.what());
        return false;
    }
    if (!c) {
        no_data(ui);
        return false;
    }
    context_ = *c;
    fotorzs_.emplace(env().cursor("fotorzs"));
    // Kept on the add-on's firm, as the opener keeps its employee table.
    const std::string firm = context_.cazon;
    // The firm is captured by value, so the filter does not depend on this form's members.
    fotorzs_->set_filter(
        [firm](const store::Cursor& c) { return text::starts_with(c.str("azon"), firm); });
    // Set before `reload`, which copies the order from this cursor.
    fotorzs_->set_order("dnev");
    reload();
    fotorzs_->go_top();
    return true;
}

// The grid's column names double as field names: `grid_value` hands each one but `szemsz` straight
// to the cursor, so a new column has to be a field of `fotorzs` or be handled there.
forms::Form AddonEmployeeFinder::layout() const {
    using forms::GridColumn;
    using K = forms::BoxKind;
    return forms::Form(k_form, "Dolgozó adatok")
        .page(
            forms::Page()
                .add(forms::TextBox("keres", "", 20))
                .add(forms::Grid{
                    "dolgozok",
                    {GridColumn{"szemsz", "Azonositó", 12}, GridColumn{"dnev", "Családi neve", 20},
                     GridColumn{"dnev1", "Utóneve", 15}, GridColumn{"dnev2", "Utóneve", 15},
                     GridColumn{"titul", "Titulus", 5}, GridColumn{"szido", "Sz.idő", 10, K::Date},
                     GridColumn{"belep", "Belépett", 10, K::Date},
                     GridColumn{"kilepdat", "Kilépett", 10, K::Date}}}))
        .with_buttons({forms::Button::of("c_exit")})
        .as_dialog();
}

// Collects the record numbers with a cursor of its own, so the selected employee does not move.
// The firm is tested again here because the filter was set on the other cursor.
void AddonEmployeeFinder::reload() {
    rows_.clear();
    store::Cursor walk = env().cursor("fotorzs");
    walk.set_order(fotorzs_->order());
    for (walk.go_top(); !walk.eof(); walk.skip())
        if (text::starts_with(walk.str("azon"), context_.cazon)) rows_.push_back(walk.recno());
}

bool AddonEmployeeFinder::type(const std::string& typed) {
    typed_ = text::left(typed, 20);
    const std::string t = text::trim(typed_);
    // A person number is sought among every employee; a name only among those who have not
    // left, whose name keys begin with a blank.
    const std::string tag = digit_first(t) ? "azon" : "dnev";
    // With firm "001", typing "123" seeks "001123" by `azon`, and typing "kov" seeks " KOV" by
    // `dnev`. An empty text seeks a single blank.
    const std::string key = digit_first(t) ? context_.cazon + t : " " + text::upper(t);
    // A change between number and name changes the order, and the grid's rows must be collected
    // anew to match it. Further typing of the same kind skips that walk through the table.
    if (fotorzs_->order() != tag) {
        fotorzs_->set_order(tag);
        reload();
    }
    return fotorzs_->seek(key);
}

std::string AddonEmployeeFinder::chosen() const {
    // The cursor does not exist until `start` has found a context, so it is tested before its
    // position.
    return fotorzs_ && !fotorzs_->eof() ? fotorzs_->str("azon") : std::string();
}

forms::Value AddonEmployeeFinder::value(const std::string& box) const {
    if (box == "keres") return typed_;
    return std::string();
}

bool AddonEmployeeFinder::edit(const std::string& box, const forms::Value& v,
                               platform::prompt::Ui&) {
    if (box != "keres") return false;
    // The result of the seek is dropped: the box takes any text, found or not.
    type(text_of(v));
    return true;
}

int AddonEmployeeFinder::grid_rows(const std::string& grid) const {
    return grid == "dolgozok" ? static_cast<int>(rows_.size()) : 0;
}

forms::Value AddonEmployeeFinder::grid_value(const std::string& grid, int row,
                                             const std::string& column) const {
    if (grid != "dolgozok" || row < 0 || row >= static_cast<int>(rows_.size()))
        return std::string();
    // A separate cursor for each cell, so that drawing the grid does not move the employee
    // selected.
    store::Cursor c = env().cursor("fotorzs");
    c.go(rows_[static_cast<std::size_t>(row)]);
    // The firm's prefix is cut off, so "001123" of firm "001" shows as "123".
    if (column == "szemsz") return text::substr(c.str("azon"), schema::k_cazon_width);
    return c.get(column);
}

forms::CellStyle AddonEmployeeFinder::grid_style(const std::string& grid, int row,
                                                 const std::string&) const {
    if (grid != "dolgozok" || row < 0 || row >= static_cast<int>(rows_.size())) return {};
    store::Cursor c = env().cursor("fotorzs");
    c.go(rows_[static_cast<std::size_t>(row)]);
    forms::CellStyle st;
    if (!c.date("kilepdat").empty()) st.foreground = forms::colours::leaver;
    const std::string months = c.str("szamfejt");
    // "201705" gives 5, which reads the fifth character of `szamfejt` below. A text of any other
    // length gives 0, which the range test rejects.
    const std::size_t month = context_.evho.size() == 6
                                  ? static_cast<std::size_t>(std::atoi(context_.evho.c_str() + 4))
                                  : 0;
    // The upper bound also covers a `szamfejt` shorter than the month asked for.
    if (month >= 1 && month <= months.size() && months[month - 1] == 'M')
        st.background = forms::colours::month_flag;
    return st;
}

int AddonEmployeeFinder::grid_current(const std::string& grid) const {
    if (grid != "dolgozok" || !fotorzs_ || fotorzs_->eof()) return -1;
    // The record number is the one thing the cursor and the grid's rows share, so the row is found
    // by it; -1 means that the record is not in the list.
    auto it = std::find(rows_.begin(), rows_.end(), fotorzs_->recno());
    return it == rows_.end() ? -1 : static_cast<int>(it - rows_.begin());
}

void AddonEmployeeFinder::grid_select(const std::string& grid, int row, platform::prompt::Ui&) {
    if (grid != "dolgozok" || row < 0 || row >= static_cast<int>(rows_.size())) return;
    fotorzs_->go(rows_[static_cast<std::size_t>(row)]);
}

void AddonEmployeeFinder::grid_entered(const std::string& grid, int row, const std::string& column,
                                       platform::prompt::Ui& ui) {
    if (column != "szemsz" && column != "dnev" && column != "dnev1" && column != "dnev2") return;
    grid_select(grid, row, ui);
    // `grid_select` silently ignores a row out of range, so the current row is asked for again
    // before closing. After the close, `chosen` gives the key of this employee.
    if (grid_current(grid) == row) request_close();
}

bool AddonEmployeeFinder::grid_key(const std::string& grid, int row, const std::string& column,
                                   const std::string& key, platform::prompt::Ui& ui) {
    // Enter chooses from the number and the family name only, while `grid_entered` also accepts
    // the two further name columns. False reports the key as not handled.
    if (key != "Enter" || (column != "szemsz" && column != "dnev")) return false;
    grid_select(grid, row, ui);
    if (grid_current(grid) == row) request_close();
    return true;
}

// -------------------------------------------------------------------------------- m_kermsz

WorkNumberForm::WorkNumberForm(const forms::AppContext& app, std::string no_adding_firm)
    : WorkingForm(app, false), no_adding_firm_(text::trim(no_adding_firm)) {}

bool WorkNumberForm::start(platform::prompt::Ui& ui) {
    try {
        const auto c = addon_context(app().data_dir, app().workstation);
        const auto file = dbf::find_table(app().data_dir, "msz");
        // The context is tested here because it is dereferenced below.
        if (!c || !file) {
            no_data(ui);
            return false;
        }
        context_ = *c;
        file_ = *file;
        // Needs both `context_` and `file_`, so it comes after them.
        read_numbers();
    } catch (const store::StoreError& e) {
        ui.message("HIBA", e.what());
        return false;
    }
    current_ = numbers_.empty() ? -1 : 0;
    move_focus("mszam");
    return true;
}

// Reads the whole file and keeps the undeleted rows of this firm. The list is replaced and sorted
// anew, so a row position from before the call may stand for another number after it.
void WorkNumberForm::read_numbers() {
    const dbf::Table t = dbf::read(file_, k_addon_files);
    numbers_.clear();
    for (const dbf::Row& r : t.rows)
        if (!r.deleted && text::trim(t.str(r, "cazon")) == text::trim(context_.cazon))
            numbers_.push_back({text::trim(t.str(r, "msz")), text::trim(t.str(r, "megn"))});
    // The order of the add-on's tags: the number as typed, or the name in capitals.
    std::stable_sort(numbers_.begin(), numbers_.end(), [&](const Number& a, const Number& b) {
        // Numbers are compared as text of six characters and not by value, so "10" comes before
        // "9". The sort is stable, so equal names stay in file order.
        return by_name_ ? core::compare_cp1250(text::upper(a.megn), text::upper(b.megn)) < 0
                        : text::pad_right(a.msz, 6) < text::pad_right(b.msz, 6);
    });
}

// The box `mszam` serves two ends: it searches the list, and while `adding_` is set it takes the
// new number. `state` hides the name box and both labels until then.
forms::Form WorkNumberForm::layout() const {
    return forms::Form(k_form, "Érvényes munkaszámok")
        .page(forms::Page()
                  .add(forms::Label("l_uj", "Új munkaszám"))
                  .add(forms::TextBox("mszam", "", 6)
                           .with_mask("!!!!!!")
                           .blanked_on_entry()
                           .handed_over_always())
                  .add(forms::Label("l_megn", "Megnevezés"))
                  .add(forms::TextBox("megn", "", 40).blanked_on_entry().handed_over_always())
                  .add(forms::Grid{"munkaszamok",
                                   {forms::GridColumn{"msz", "Munkaszám", 8},
                                    forms::GridColumn{"megn", "Megnevezés", 40}}})
                  .add(forms::Button::of("c_belep")))
        .with_buttons({forms::Button::of("c_exit")})
        .as_dialog();
}

forms::Value WorkNumberForm::value(const std::string& box) const {
    if (box == "mszam") return typed_;
    if (box == "megn") return name_;
    return std::string();
}

forms::BoxState WorkNumberForm::state(const std::string& box) const {
    forms::BoxState s;
    if (box == "l_uj" || box == "l_megn" || box == "megn") s.visible = adding_;
    // The context's firm is padded, and the constructor has trimmed the setting, so the firm is
    // trimmed here before the two are compared.
    if (box == "c_belep") s.visible = text::trim(context_.cazon) != no_adding_firm_;
    return s;
}

int WorkNumberForm::grid_rows(const std::string& grid) const {
    return grid == "munkaszamok" ? static_cast<int>(numbers_.size()) : 0;
}

forms::Value WorkNumberForm::grid_value(const std::string& grid, int row,
                                        const std::string& column) const {
    if (grid != "munkaszamok" || row < 0 || row >= static_cast<int>(numbers_.size()))
        return std::string();
    const Number& n = numbers_[static_cast<std::size_t>(row)];
    return column == "msz" ? n.msz : n.megn;
}

// Stores the number, then asks for the close, so `result` is ready for the caller. A row out of
// range does neither.
void WorkNumberForm::pick(int row) {
    if (row < 0 || row >= static_cast<int>(numbers_.size())) return;
    result_ = numbers_[static_cast<std::size_t>(row)].msz;
    request_close();
}

// Selecting a row is already the choice here and closes the dialog, whereas in the employee finder
// it only moves the cursor.
void WorkNumberForm::grid_select(const std::string& grid, int row, platform::prompt::Ui&) {
    if (grid == "munkaszamok") pick(row);
}

bool WorkNumberForm::grid_key(const std::string& grid, int row, const std::string&,
                              const std::string& key, platform::prompt::Ui&) {
    if (grid != "munkaszamok" || key != "Enter") return false;
    pick(row);
    return true;
}

void WorkNumberForm::search(const std::string& typed) {
    const std::string t = text::upper(text::trim(typed));
    const bool by_name = !digit_first(t);
    // The list is read and sorted again only when the search changes between number and name.
    if (by_name != by_name_) {
        by_name_ = by_name;
        read_numbers();
    }
    // The first row whose key begins with the text, as a prefix seek finds it.
    for (std::size_t i = 0; i < numbers_.size(); ++i) {
        const std::string key = by_name_ ? text::upper(numbers_[i].megn) : numbers_[i].msz;
        // The first match wins, so "12" stops at "12" before "120". Without a match the current
        // row stays where it was.
        if (text::starts_with(key, t)) {
            current_ = static_cast<int>(i);
            return;
        }
    }
}

// Sees the current firm's numbers only, so the same number may exist under another firm.
bool WorkNumberForm::has_number(const std::string& msz) const {
    for (const Number& n : numbers_)
        if (n.msz == msz) return true;
    return false;
}

// Leaves the adding mode after a success as well as after a refusal. `typed_` is kept, so the box
// still shows the number.
void WorkNumberForm::reset() {
    adding_ = false;
    name_.clear();
    move_focus("mszam");
}

bool WorkNumberForm::edit(const std::string& box, const forms::Value& v, platform::prompt::Ui& ui) {
    if (box == "mszam") {
        typed_ = text::upper(text::left(text_of(v), 6));
        // While a number is being added the list is not searched, so its current row and order
        // stay as they are.
        if (!adding_) search(typed_);
        // "0", "000" and "A12" stop here and "12A" passes. During adding such a text ends the mode
        // without a message; otherwise the search above was all there was to do.
        if (number_value(typed_) == 0 || !digit_first(text::trim(typed_))) {
            if (adding_) reset();
            return true;
        }
        if (!adding_) return true;
        if (has_number(text::trim(typed_))) {
            ui.message("HIBA", "Már van ilyen munkaszám");
            reset();
            return true;
        }
        // Nothing is written yet: the row is appended once the name has been given.
        move_focus("megn");
        return true;
    }
    if (box == "megn" && adding_) {
        name_ = text::left(text_of(v), 40);
        if (text::is_blank(name_)) {
            ui.message("HIBA", "Kitöltetlen megnevezés");
            reset();
            return true;
        }
        // The name belongs to the number typed before it, which `typed_` still holds.
        const std::string number = text::trim(typed_);
        try {
            dbf::Writer::append(file_,
                                {{"cazon", context_.cazon}, {"msz", number}, {"megn", name_}},
                                k_addon_files);
            // Read back from the file, so the list shows what was stored, with the new row in its
            // sorted place.
            read_numbers();
        } catch (const store::StoreError& e) {
            ui.message("HIBA", e.what());
            reset();
            return true;
        }
        // The sort may have put the new row anywhere, so it is found by its number, which was
        // checked against the firm's list beforehand.
        for (std::size_t i = 0; i < numbers_.size(); ++i)
            if (numbers_[i].msz == number) current_ = static_cast<int>(i);
        reset();
        return true;
    }
    return false;
}

void WorkNumberForm::press(const std::string& button, platform::prompt::Ui& ui) {
    if (button == "c_belep") {
        // Asks `state` for the rule, so a press that arrives while the button is hidden starts
        // nothing.
        if (!state("c_belep").visible) return;
        adding_ = true;
        // Text left from a search must not stand as the new number.
        typed_.clear();
        name_.clear();
        move_focus("mszam");
        return;
    }
    WorkingForm::press(button, ui);
}

} // namespace dax::service
