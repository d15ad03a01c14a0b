/*
 * Two modal look-ups over store tables, one for employees and one for postcodes. Both keep a
 * cursor whose position is the current hit, and a list of record numbers, read in that cursor's
 * tag order, that feeds the grid. Typing picks a tag from the first character, rebuilds the list
 * if the tag changed, and seeks; the grid then finds its current row by looking up the cursor's
 * record number in the list. Clicking a row moves the cursor there, stores the result and closes
 * the form. The order must be set before reload(), because the list copies it from the cursor.
 */
#include "employees/finders.h"

#include "employees/dependants_list.h"

#include <algorithm>
#include <fstream>

#include "core/text.h"
#include "forms/values.h"
#include "platform/sheet/sheet_reader.h"
#include "platform/store/errors.h"
#include "schema/widths.h"

namespace dax::employees {

namespace store = platform::store;
using forms::Value;

namespace {

using forms::text_of;

// Looks at the first byte alone, so "1a" counts as a number. Empty text gives false and is
// therefore handled as a name.
bool digit_first(std::string_view t) {
    return !t.empty() && t[0] >= '0' && t[0] <= '9';
}

// "nev" has no branch of its own: it and any unknown option fall through to the name tag.
const char* tag_of(const std::string& option) {
    if (option == "azon") return "azon";
    if (option == "adosz") return "adosz";
    if (option == "taj") return "taj";
    return "dnev";
}

} // namespace

// ------------------------------------------------------------------------------------ kerd

EmployeeFinder::EmployeeFinder(store::Cursor& fotorzs, std::string cazon, Register kind)
    : fotorzs_(fotorzs), cazon_(text::pad_right(cazon, schema::k_cazon_width)), kind_(kind) {
    // Matches the initial option_ "nev". The cursor is the caller's own, so this order and every
    // later move are visible to the caller.
    fotorzs_.set_order("dnev");
    reload();
}

forms::Form EmployeeFinder::layout() const {
    using forms::GridColumn;
    using K = forms::BoxKind;
    // The register's picker shows the key whole, as "azon"; the employee list below shows
    // "szemsz", which grid_value() cuts out of the key.
    if (casual())
        return forms::Form(k_form, "Dolgozó adatok")
            .page(forms::Page()
                      .add(forms::OptionGroup("opcio", "").in_a_row())
                      .add(forms::TextBox("keres", "", 20).blanked_on_entry())
                      .add(forms::Grid{"dolgozok",
                                       {GridColumn{"azon", "Azonositó", 15},
                                        GridColumn{"dnev", "Családi neve", 20},
                                        GridColumn{"dnev1", "Utóneve", 15},
                                        GridColumn{"dnev2", "Utóneve", 15}}}))
            .with_buttons({forms::Button::of("c_exit")})
            .as_dialog();
    return forms::Form(k_form, "Dolgozó adatok")
        .page(
            forms::Page()
                .add(forms::OptionGroup("opcio", "").in_a_row())
                .add(forms::TextBox("keres", "", 20))
                .add(forms::Grid{
                    "dolgozok",
                    {GridColumn{"szemsz", "Azonositó", 12}, GridColumn{"dnev", "Családi neve", 20},
                     GridColumn{"dnev1", "Utóneve", 15}, GridColumn{"dnev2", "Utóneve", 15},
                     GridColumn{"titul", "Titulus", 5}, GridColumn{"szido", "Sz.idő", 10, K::Date},
                     GridColumn{"belep", "Belépett", 10, K::Date},
                     GridColumn{"kilepdat", "Kilépett", 10, K::Date},
                     GridColumn{"adosz", "Adószám", 11}, GridColumn{"taj", "TAJ-szám", 9}}}))
        .with_buttons({forms::Button::of("c_exit")})
        .as_dialog();
}

// Walks the table with a second cursor so that the caller's cursor keeps its row. The list is a
// snapshot: it changes when this runs again, not when the table does.
void EmployeeFinder::reload() {
    rows_.clear();
    store::Cursor walk(fotorzs_.database(), fotorzs_.def());
    walk.set_order(fotorzs_.order());
    // cazon_ was padded to its full width in the constructor, so the prefix test compares the
    // whole firm code. With a width of 3, "A1" becomes "A1 " and does not match a key beginning
    // "A12".
    for (walk.go_top(); !walk.eof(); walk.skip())
        if (text::starts_with(walk.str("azon"), cazon_)) rows_.push_back(walk.recno());
}

Value EmployeeFinder::value(const std::string& box) const {
    if (box == "opcio") return option_;
    if (box == "keres") return typed_;
    return std::string();
}

bool EmployeeFinder::edit(const std::string& box, const Value& v, platform::prompt::Ui&) {
    if (box == "opcio") {
        choose(text_of(v));
        return true;
    }
    // True means the box was handled; whether type() found a row is not passed on.
    if (box == "keres") {
        type(text_of(v));
        return true;
    }
    return false;
}

std::vector<forms::Choice> EmployeeFinder::choices(const std::string& box) const {
    if (box != "opcio") return {};
    if (casual()) return {{"nev", "Név"}, {"azon", "Azonositó"}};
    return {{"nev", "Név"}, {"azon", "Azonositó"}, {"adosz", "Adószám"}, {"taj", "TAJ"}};
}

// An option the current register does not offer falls back to "nev": "taj" is kept for employees
// but becomes "nev" for casual workers.
void EmployeeFinder::choose(const std::string& option) {
    option_ =
        option == "azon" || (!casual() && (option == "adosz" || option == "taj")) ? option : "nev";
    // The order comes first, since reload() lists the rows in whatever order the cursor has by
    // then.
    fotorzs_.set_order(tag_of(option_));
    fotorzs_.go_top();
    typed_.clear();
    reload();
    if (casual()) move_focus("keres");
}

// Chooses tag and key from the text itself, so the user need not pick an option first. For
// employees "kov" seeks " KOV" on the name tag, and "12" seeks the firm's code followed by "12"
// under "azon". Digits typed under "nev" or "taj" go to the TAJ tag.
bool EmployeeFinder::type(const std::string& typed) {
    typed_ = text::left(typed, 20);
    const std::string t = text::trim_right(typed_);
    std::string tag, key;
    // A text that does not begin with a digit is a name whatever was chosen before, so option_ is
    // switched back to "nev" and the option group follows.
    if (!digit_first(t)) {
        option_ = "nev";
        tag = "dnev";
        // Active employees' name keys begin with a blank, leavers' with "K"; a casual worker's
        // name key is the plain unaccented name.
        key = (casual() ? "" : " ") + text::upper(t);
    } else if (option_ == "azon" || casual()) {
        // Casual workers have just the name and the key to search by, so a leading digit selects
        // the key even if "nev" was chosen.
        option_ = "azon";
        tag = "azon";
        key = cazon_ + t;
    } else if (option_ == "adosz") {
        tag = "adosz";
        key = t;
    } else {
        tag = "taj";
        key = t;
    }
    // reload() scans the whole table, so it runs when the tag changes and not on every keystroke.
    if (fotorzs_.order() != tag) {
        fotorzs_.set_order(tag);
        reload();
    }
    return fotorzs_.seek(key);
}

int EmployeeFinder::grid_rows(const std::string& grid) const {
    return grid == "dolgozok" ? static_cast<int>(rows_.size()) : 0;
}

Value EmployeeFinder::grid_value(const std::string& grid, int row,
                                 const std::string& column) const {
    if (grid != "dolgozok" || row < 0 || row >= static_cast<int>(rows_.size()))
        return std::string();
    // A cursor of its own, because painting cells must not move the row the user has reached.
    store::Cursor c(fotorzs_.database(), fotorzs_.def());
    c.go(rows_[static_cast<std::size_t>(row)]);
    // The part of the key after the firm's code, computed here instead of being fetched under the
    // column's name.
    if (column == "szemsz") return text::substr(c.str("azon"), schema::k_cazon_width);
    return c.get(column);
}

forms::CellStyle EmployeeFinder::grid_style(const std::string& grid, int row,
                                            const std::string&) const {
    // employee_style() receives a record number without a table, so record numbers of the casual
    // workers' register are not passed to it.
    if (grid != "dolgozok" || row < 0 || row >= static_cast<int>(rows_.size()) || casual())
        return {};
    return employee_style(fotorzs_.database(), rows_[static_cast<std::size_t>(row)], 0, false);
}

int EmployeeFinder::grid_current(const std::string& grid) const {
    // Returns -1 when the seek ran off the end, and also when it landed on a row absent from the
    // list, such as one of another firm.
    if (grid != "dolgozok" || fotorzs_.eof()) return -1;
    auto it = std::find(rows_.begin(), rows_.end(), fotorzs_.recno());
    return it == rows_.end() ? -1 : static_cast<int>(it - rows_.begin());
}

void EmployeeFinder::grid_select(const std::string& grid, int row, platform::prompt::Ui&) {
    if (grid != "dolgozok" || row < 0 || row >= static_cast<int>(rows_.size())) return;
    fotorzs_.go(rows_[static_cast<std::size_t>(row)]);
    result_ = fotorzs_.str("azon");
    request_close();
}

bool EmployeeFinder::grid_key(const std::string& grid, int row, const std::string& column,
                              const std::string& key, platform::prompt::Ui&) {
    if (!casual() || grid != "dolgozok" || key != "Enter" ||
        (column != "azon" && column != "dnev") || row < 0 || row >= static_cast<int>(rows_.size()))
        return false;
    // The caller's cursor is the real answer here: it stays on the row, while the emptied result
    // tells this way of closing from a click, which stores the key.
    fotorzs_.go(rows_[static_cast<std::size_t>(row)]);
    result_.clear();
    request_close();
    return true;
}

// ----------------------------------------------------------------------------------- kerir

std::string town_of(std::string_view megn) {
    // "Town, part" gives "Town"; a text without a comma is used whole. Blanks around the result
    // are dropped.
    const auto comma = megn.find(',');
    return text::trim(comma == std::string_view::npos ? megn : megn.substr(0, comma));
}

// Takes the cursor over, unlike EmployeeFinder, so its order and position do not concern the
// caller.
PostcodeFinder::PostcodeFinder(store::Cursor oepir) : oepir_(std::move(oepir)) {
    oepir_.set_order("megn");
    oepir_.go_top();
    reload();
}

forms::Form PostcodeFinder::layout() const {
    return forms::Form(k_form, "Helységnevek")
        .page(
            forms::Page()
                // Each keystroke moves the list already; leaving checks what was found.
                .add(forms::TextBox("keres", "", 25).handed_over_always())
                .add(forms::Grid{"helysegek", {{"kod", "Ir.szám", 6}, {"megn", "Helységnév", 30}}}))
        .with_buttons({forms::Button::of("c_exit")})
        .as_dialog();
}

// No filter here: the postcode table is listed in full, in the order of the tag in use.
void PostcodeFinder::reload() {
    rows_.clear();
    store::Cursor walk(oepir_.database(), oepir_.def());
    walk.set_order(oepir_.order());
    for (walk.go_top(); !walk.eof(); walk.skip())
        rows_.push_back(walk.recno());
}

Value PostcodeFinder::value(const std::string& box) const {
    return box == "keres" ? Value(typed_) : Value(std::string());
}

bool PostcodeFinder::edit(const std::string& box, const Value& v, platform::prompt::Ui& ui) {
    if (box != "keres") return false;
    // Seeks once more for the final text, so that found_ belongs to it when leave_typing() reads
    // it.
    type(text_of(v));
    leave_typing(ui);
    return true;
}

// "10" seeks "10" on the postcode tag, "gy" seeks "GY" on the town tag. As in EmployeeFinder, the
// list is rebuilt just when the tag changes.
bool PostcodeFinder::type(const std::string& typed) {
    typed_ = typed;
    const std::string t = text::trim_right(typed);
    const char* tag = digit_first(t) ? "kod" : "megn";
    if (oepir_.order() != tag) {
        oepir_.set_order(tag);
        reload();
    }
    found_ = oepir_.seek(digit_first(t) ? t : text::upper(t));
    return found_;
}

void PostcodeFinder::leave_typing(platform::prompt::Ui& ui) {
    // Trailing blanks do not count, so three letters and a blank stay silent. found_ starts as
    // true, so a form left before any typing gives no message.
    if (text::width(text::trim_right(typed_)) >= 4 && !found_)
        ui.message("KÖZLEMÉNY", "Nincs ilyen");
}

int PostcodeFinder::grid_rows(const std::string& grid) const {
    return grid == "helysegek" ? static_cast<int>(rows_.size()) : 0;
}

Value PostcodeFinder::grid_value(const std::string& grid, int row,
                                 const std::string& column) const {
    if (grid != "helysegek" || row < 0 || row >= static_cast<int>(rows_.size()))
        return std::string();
    store::Cursor c(oepir_.database(), oepir_.def());
    c.go(rows_[static_cast<std::size_t>(row)]);
    return c.get(column);
}

int PostcodeFinder::grid_current(const std::string& grid) const {
    if (grid != "helysegek" || oepir_.eof()) return -1;
    auto it = std::find(rows_.begin(), rows_.end(), oepir_.recno());
    return it == rows_.end() ? -1 : static_cast<int>(it - rows_.begin());
}

void PostcodeFinder::grid_select(const std::string& grid, int row, platform::prompt::Ui&) {
    if (grid != "helysegek" || row < 0 || row >= static_cast<int>(rows_.size())) return;
    oepir_.go(rows_[static_cast<std::size_t>(row)]);
    // Assigned before closing; until a row is clicked the result stays nullopt, which is how the
    // caller sees that nothing was chosen.
    result_ = PostcodeChoice{text::trim(oepir_.str("kod")), town_of(oepir_.str("megn"))};
    request_close();
}

// ---------------------------------------------------------------------- postcode import

} // namespace dax::employees
