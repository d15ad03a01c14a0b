/*
 * Edits one employee's pay items of the working month in a working copy, `copy_`, which reaches
 * `potlek` only through ok(). olvas() fills the copy from the stored items or, when there are
 * none, from the previous month's as a proposal. A new item passes through `entry_`: c_belep asks
 * for a code and then a value, while a pick in the code grid goes straight to the value.
 * `nav_enabled_` holds the employee fixed from c_belep until c_ok or c_megs. A month marked as
 * calculated can be looked at but not saved.
 */
#include "timedata/pay_item_entry_form.h"

#include <algorithm>

#include "core/text.h"
#include "forms/values.h"
#include "platform/store/cursor.h"
#include "schema/widths.h"
#include "timedata/pay_items.h"

namespace dax::timedata {

namespace store = platform::store;
using forms::Value;

namespace {

constexpr const char* k_calculated_notice = "A kiválasztott hónapban számfejtett dolgozó.\n"
                                            "Kifizetési jogcimeinek  kezelését\n"
                                            "megtalálja a rögzitő/számfejtő program\n"
                                            "3.kartonfülén.";

constexpr const char* k_kind_e_note =
    "Az \"E\" foglalkoztatási jellegű dolgozóknál a biztosítási jogviszonyt (a nyugdíjjárulék\n"
    "levonását) az itt rögzített időszak alapján ítéli meg a program, ahogy a minimum\n"
    "járulékalap számítása megkívánja; náluk mindkét időszak mezőt ki kell tölteni.\n"
    "Ha a program nem kéri az időszakot, jelölje be a jogcím paraméterei között a\n"
    "\"Rögzítésnél a folyósítás időtartama bekérendő\" jelzést, és térjen vissza ide.";

// January goes back to December of the year before: "201701" gives "201612", "201703" gives
// "201702". Needs all six digits; stoi throws on an empty piece.
std::string previous_evho(std::string_view evho) {
    const int y = std::stoi(std::string(evho.substr(0, 4)));
    const int m = std::stoi(std::string(evho.substr(4, 2)));
    return m == 1 ? std::to_string((y - 1) * 100 + 12) : std::to_string(y * 100 + m - 1);
}

bool is_nav(const std::string& b) {
    return b == "c_elozo" || b == "c_elso" || b == "c_kovetk" || b == "c_utolso" || b == "c_keres";
}

} // namespace

// `szamfejt` holds one character for each month, so "201703" looks at index 2. A month outside 1
// to 12, or a text too short to reach it, counts as not calculated.
bool month_marked_calculated(std::string_view szamfejt, std::string_view evho) {
    if (evho.size() < 6) return false;
    const int m = std::atoi(std::string(evho.substr(4, 2)).c_str());
    return m >= 1 && static_cast<std::size_t>(m) <= szamfejt.size() &&
           szamfejt[static_cast<std::size_t>(m - 1)] == 'I';
}

PayItemEntryForm::PayItemEntryForm(const forms::AppContext& app) : WorkingForm(app) {}

forms::Form PayItemEntryForm::layout() const {
    using forms::BoxKind;
    forms::Page p("");
    p.add(employees::FirmEmployees::grid())
        .add(forms::Grid{"berkod", {{"kod", "Kód", 4}, {"megn", "Megnevezés", 30}}})
        .add(forms::NumBox("kodbox", "Kód", 3))
        .add(forms::Label("nevlabel", ""))
        .add(forms::Label("ertlabel", "Rögzített érték"))
        .add(forms::NumBox("ertek", "", 13, 2).with_mask("9999999999.99"))
        .add(forms::Grid{"tetelek",
                         {{"kod", "Kód", 4},
                          {"megn", "Megnevezés", 30},
                          {"ft", "Érték", 14, BoxKind::Number, 2, true},
                          {"mikor", "Kif.időpont", 10, BoxKind::Date, 0, true},
                          {"tol", "Időszak(tól)", 10, BoxKind::Date, 0, true},
                          {"ig", "Időszak(ig)", 10, BoxKind::Date, 0, true}}})
        .notice(k_kind_e_note);
    return forms::Form(k_form, "Járandóságok rögzitése")
        .page(std::move(p))
        .with_context()
        .with_navigation()
        .with_buttons({forms::Button::of("c_belep"), forms::Button::of("c_torol"),
                       forms::Button::of("c_ok"), forms::Button::of("c_megs"),
                       forms::Button::of("c_exit")});
}

bool PayItemEntryForm::start(platform::prompt::Ui&) {
    store::Cursor bk = env().cursor("berkod");
    bk.set_order("kod");
    for (bk.go_top(); !bk.eof(); bk.skip()) {
        Decimal kod;
        // Codes that are not numbers are left out, since items are matched by their integer code.
        if (Decimal::try_parse(bk.str("kod"), kod))
            items_.push_back({static_cast<int>(kod.to_int()), text::trim_right(bk.str("megn"))});
    }
    list_.open(env(), cazon());
    select(&list_.cursor());
    // Needs the list open, as it takes the employee's key and calculation mark from it.
    olvas();
    return true;
}

// An entry in progress belongs to the employee just left, so it is dropped before the new one's
// items are read.
void PayItemEntryForm::moved(platform::prompt::Ui&) {
    normal();
    olvas();
}

std::string PayItemEntryForm::item_name(int kod) const {
    for (const Item& i : items_)
        if (i.kod == kod) return i.megn;
    return {};
}

// Starts from an empty state, so that with no employee there is no key, no rows and no current row
// (-1), and c_ok has nothing to save.
void PayItemEntryForm::olvas() {
    copy_.clear();
    cur_ = -1;
    key_ = list_.key();
    calculated_ = false;
    if (key_.empty()) return;
    calculated_ = month_marked_calculated(list_.cursor().str("szamfejt"), text::trim(evho()));
    const auto stored = month_pay_items(env(), key_ + text::trim(evho()));
    if (!stored.empty()) {
        // The record number goes along, so that ok() writes the row back to the same record.
        for (const PayItemRow& r : stored)
            copy_.push_back(
                {r.kod, item_name(r.kod), r.ft, r.ora, r.nap, r.mikor, r.tol, r.ig, true, r.recno});
    } else {
        // Nothing stored yet: the rows are only a proposal until c_ok.
        elozobol();
    }
    cur_ = copy_.empty() ? -1 : 0;
}

// Copies amounts, hours, days and dates unchanged, but with record number 0 and without the stored
// mark, so ok() treats the rows as new.
void PayItemEntryForm::elozobol() {
    store::Cursor m = env().cursor("matrix");
    const std::int64_t params = m.reccount();
    for (const PayItemRow& r : month_pay_items(env(), key_ + previous_evho(text::trim(evho())))) {
        // The code serves as the record number in `matrix`, so it must lie between 1 and the
        // record count before go().
        if (r.kod <= 0 || r.kod > params) continue;
        m.go(r.kod);
        // An item flagged `torol` in its parameters is not carried into the new month.
        if (m.logical("torol")) continue;
        copy_.push_back(
            {r.kod, item_name(r.kod), r.ft, r.ora, r.nap, r.mikor, r.tol, r.ig, false, 0});
    }
}

// Returns true when the caller must stop; the user has then already been told why.
bool PayItemEntryForm::refuse_calculated(platform::prompt::Ui& ui) const {
    if (!calculated_) return false;
    ui.message("KÖZLEMÉNY", k_calculated_notice);
    return true;
}

// Ends the entry only; the working copy and `nav_enabled_` stay as they are.
void PayItemEntryForm::normal() {
    entry_ = Entry::None;
    adding_ = 0;
    code_box_ = 0;
    value_box_ = Decimal(0);
}

Value PayItemEntryForm::value(const std::string& box) const {
    if (box == "kodbox") return Decimal(code_box_);
    if (box == "ertek") return value_box_;
    if (box == "nevlabel") return adding_ ? item_name(adding_) : std::string();
    if (box == "ertlabel") return std::string("Rögzített érték");
    return std::string();
}

forms::BoxState PayItemEntryForm::state(const std::string& box) const {
    forms::BoxState s;
    if (box == "kodbox") s.visible = entry_ == Entry::Code;
    // The name is shown for a typed code only; a pick from the code grid leaves `code_box_` at 0.
    if (box == "nevlabel") s.visible = entry_ == Entry::Value && code_box_ != 0;
    if (box == "ertlabel" || box == "ertek") s.visible = entry_ == Entry::Value;
    if (is_nav(box)) s.enabled = nav_enabled_;
    // No second entry and no deletion may begin while a code or value is being asked for.
    if (box == "c_belep" || box == "c_torol") s.enabled = entry_ == Entry::None;
    return s;
}

bool PayItemEntryForm::edit(const std::string& box, const Value& v, platform::prompt::Ui& ui) {
    // Input that is not a number counts as 0.
    const Decimal n = forms::number_of(v).value_or(Decimal(0));
    if (box == "kodbox" && entry_ == Entry::Code) {
        code_box_ = static_cast<int>(n.to_int());
        // An unknown code is refused and the entry stays at the code box for another try.
        if (std::none_of(items_.begin(), items_.end(),
                         [&](const Item& i) { return i.kod == code_box_; })) {
            ui.message("HIBA", "Nincs ilyen pótlék.");
            return false;
        }
        adding_ = code_box_;
        value_box_ = Decimal(0);
        entry_ = Entry::Value;
        return true;
    }
    if (box == "ertek" && entry_ == Entry::Value) {
        value_box_ = n;
        value_left(n);
        return true;
    }
    return false;
}

void PayItemEntryForm::value_left(Decimal v) {
    // A value of 0 gives up the entry without adding a row.
    if (v == Decimal(0)) {
        normal();
        return;
    }
    auto it = std::find_if(copy_.begin(), copy_.end(),
                           [&](const CopyRow& r) { return r.kod == adding_; });
    if (it != copy_.end()) return; // already listed: changed in the items list
    // Hours, days and dates start empty; record number 0 marks the row as not yet stored.
    copy_.push_back({adding_, item_name(adding_), v, {}, {}, {}, {}, {}, false, 0});
    cur_ = static_cast<int>(copy_.size()) - 1;
    normal();
}

int PayItemEntryForm::grid_rows(const std::string& grid) const {
    if (grid == "dolgozok") return list_.rows();
    if (grid == "berkod") return static_cast<int>(items_.size());
    if (grid == "tetelek") return static_cast<int>(copy_.size());
    return 0;
}

Value PayItemEntryForm::grid_value(const std::string& grid, int row,
                                   const std::string& column) const {
    if (grid == "dolgozok") return list_.value(row, column);
    if (grid == "berkod" && row >= 0 && row < static_cast<int>(items_.size())) {
        const Item& i = items_[static_cast<std::size_t>(row)];
        return column == "kod" ? pay_item_code(i.kod) : i.megn;
    }
    if (grid == "tetelek" && row >= 0 && row < static_cast<int>(copy_.size())) {
        const CopyRow& r = copy_[static_cast<std::size_t>(row)];
        if (column == "kod") return pay_item_code(r.kod);
        if (column == "megn") return r.megn;
        if (column == "ft") return r.ft;
        if (column == "mikor") return r.mikor;
        if (column == "tol") return r.tol;
        if (column == "ig") return r.ig;
    }
    return std::string();
}

// The employees as everywhere; items read from storage tinted, proposed and new ones plain.
forms::CellStyle PayItemEntryForm::grid_style(const std::string& grid, int row,
                                              const std::string&) const {
    if (grid == "dolgozok") return list_.style(row, employees::month_of(text::trim(evho())));
    if (grid == "tetelek" && row >= 0 && row < static_cast<int>(copy_.size()) &&
        copy_[static_cast<std::size_t>(row)].jel)
        return {{}, forms::colours::stored, false};
    return {};
}

int PayItemEntryForm::grid_current(const std::string& grid) const {
    if (grid == "dolgozok") return list_.current();
    if (grid == "tetelek") return cur_;
    return -1;
}

void PayItemEntryForm::grid_select(const std::string& grid, int row, platform::prompt::Ui& ui) {
    if (grid == "dolgozok") {
        // Moving away would reload the copy and lose the item being entered.
        if (!nav_enabled_) return;
        list_.select(row);
        moved(ui);
        move_focus("c_ok");
    } else if (grid == "berkod") {
        if (refuse_calculated(ui)) return;
        if (row < 0 || row >= static_cast<int>(items_.size())) return;
        adding_ = items_[static_cast<std::size_t>(row)].kod;
        code_box_ = 0;
        // The code is already known here, so the entry skips the code step; a typed value then
        // goes through edit() as usual.
        value_box_ = Decimal(0);
        entry_ = Entry::Value;
    } else if (grid == "tetelek") {
        if (row >= 0 && row < static_cast<int>(copy_.size())) cur_ = row;
    }
}

// Changes the working copy only. The code and name columns are refused; an amount that is not a
// number becomes 0.
bool PayItemEntryForm::grid_edit(const std::string& grid, int row, const std::string& column,
                                 const Value& v, platform::prompt::Ui&) {
    if (grid != "tetelek" || row < 0 || row >= static_cast<int>(copy_.size())) return false;
    CopyRow& r = copy_[static_cast<std::size_t>(row)];
    if (column == "ft")
        r.ft = forms::number_of(v).value_or(Decimal(0)).round(2);
    else if (column == "mikor")
        r.mikor = forms::date_of(v);
    else if (column == "tol")
        r.tol = forms::date_of(v);
    else if (column == "ig")
        r.ig = forms::date_of(v);
    else
        return false;
    return true;
}

// Brings the stored items in line with the working copy in one transaction: first deletions, then
// updates and additions. The stored rows are read again here, because they may differ from those
// olvas() saw.
void PayItemEntryForm::ok() {
    const std::string azon = key_ + text::trim(evho());
    store::Transaction tx(env());
    store::Cursor p = env().cursor("potlek");
    const auto stored = month_pay_items(env(), azon);
    // Records that rows of the copy came from are claimed first, so that a new row with the same
    // code cannot take one of them.
    std::vector<std::int64_t> claimed;
    for (const CopyRow& r : copy_)
        if (r.recno) claimed.push_back(r.recno);
    for (const PayItemRow& s : stored) {
        const bool kept = std::any_of(copy_.begin(), copy_.end(),
                                      [&](const CopyRow& r) { return r.kod == s.kod; });
        if (!kept) {
            p.go(s.recno);
            p.del();
        }
    }
    for (const CopyRow& r : copy_) {
        std::int64_t target = r.recno;
        // A new row takes over an unclaimed stored record of its code instead of adding a second
        // one. If item 5 was read from record 7, deleted in the list and entered again, the new
        // row has record number 0, finds record 7 unclaimed and overwrites it.
        if (!target)
            for (const PayItemRow& s : stored)
                if (s.kod == r.kod &&
                    std::find(claimed.begin(), claimed.end(), s.recno) == claimed.end()) {
                    target = s.recno;
                    claimed.push_back(s.recno);
                    break;
                }
        if (target) {
            p.go(target);
            // The record may have been deleted since it was read; the row is then appended as a
            // new one.
            if (p.eof() || p.deleted()) target = 0;
        }
        // Key, code and name are written to new records only; an existing one keeps its own.
        if (!target) {
            p.append_blank();
            p.replace("azon", azon);
            p.replace("kod", pay_item_code(r.kod));
            p.replace("megn", r.megn);
        }
        p.replace("ft", r.ft);
        p.replace("ora", r.ora);
        p.replace("nap", r.nap);
        p.replace("mikor", r.mikor);
        p.replace("tol", r.tol);
        p.replace("ig", r.ig);
    }
    tx.commit();
}

// Buttons not handled here, the plain navigation ones among them, go on to the base form.
void PayItemEntryForm::press(const std::string& button, platform::prompt::Ui& ui) {
    if (button == "c_keres") {
        // The items are read again only when the search reports a find.
        if (nav_enabled_ && finder_ && list_.find(finder_, ui)) moved(ui);
        return;
    }
    if (is_nav(button) && !nav_enabled_) return;
    if (button == "c_belep") {
        if (refuse_calculated(ui)) return;
        // Stays off after the item is added, until c_ok or c_megs, so that new rows cannot be lost
        // by moving on.
        nav_enabled_ = false;
        entry_ = Entry::Code;
        code_box_ = 0;
        adding_ = 0;
        return;
    }
    if (button == "c_torol") {
        if (refuse_calculated(ui)) return;
        if (cur_ < 0 || cur_ >= static_cast<int>(copy_.size())) return;
        // The question names the current item; the stored record is not touched before c_ok.
        if (!ui.ask(copy_[static_cast<std::size_t>(cur_)].megn, "Törölhető?")) return;
        copy_.erase(copy_.begin() + cur_);
        // Deleting the last of three rows moves the mark from 2 to 1; deleting the only row gives
        // -1, no current row.
        cur_ = std::min(cur_, static_cast<int>(copy_.size()) - 1);
        return;
    }
    if (button == "c_ok") {
        if (calculated_ || key_.empty()) return;
        ok();
        normal();
        nav_enabled_ = true;
        // Reads back what was saved, so that the rows get their record numbers and the stored
        // tint, and a second c_ok updates them.
        olvas();
        return;
    }
    if (button == "c_megs") {
        if (calculated_) return;
        normal();
        nav_enabled_ = true;
        // Reading again throws away all unsaved changes, deletions and edited cells included.
        olvas();
        return;
    }
    WorkingForm::press(button, ui);
}

} // namespace dax::timedata
