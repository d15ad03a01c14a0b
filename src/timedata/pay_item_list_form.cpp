/*
 * Drives a two-page form, with item codes to tick on one page and employees to choose on the
 * other, both feeding the same print run. The button `c_info` fills the list table from the ticks
 * and the range, then prints it in the chosen order. The button `eho10` is a separate path that
 * uses the firm and month but neither the ticks nor the range: it checks, previews, asks, and only
 * then corrects. `page_` follows the page shown, because `osszes`, `c_megs` and `c_keres` act
 * according to it.
 */
#include "timedata/pay_item_list_form.h"

#include "app/workstation.h"
#include "core/text.h"
#include "forms/values.h"
#include "platform/report/row_source.h"
#include "platform/store/cursor.h"
#include "timedata/pay_item_list.h"
#include "timedata/pay_items.h"

namespace dax::timedata {

namespace store = platform::store;
using forms::Value;

PayItemListForm::PayItemListForm(const forms::AppContext& app) : ListForm(app) {}

// The pages are added in the order of `k_items_page` and `k_employees_page`; swapping them would
// make the shared buttons act on the wrong page.
forms::Form PayItemListForm::layout() const {
    using forms::BoxKind;
    forms::Page items("Kifizetési jogcímek");
    items
        .add(forms::Grid{"jogcimek",
                         {{"kod", "Kód", 4},
                          {"megn", "Megnevezés", 30},
                          {"valaszt", "Választás", 3, BoxKind::Check, 0, true}}})
        .add(forms::NumBox("keres", "Kód", 3))
        .add(forms::ComboBox("sorrend", "", 20));
    forms::Page people("Dolgozó szűrés");
    people.add(forms::OptionGroup("rend", "").in_a_row())
        .add(forms::TextBox("tol", "Tól:", 31).readonly())
        .add(forms::TextBox("ig", "Ig:", 31).readonly())
        .add(employees::EmployeeRange::grid());
    return forms::Form(k_form, "Rögzített kifizetési jogcímek listázása")
        .page(std::move(items))
        .page(std::move(people))
        .with_context()
        .with_buttons({forms::Button::of("c_info"), forms::Button::own("osszes", "Összes"),
                       forms::Button::of("c_megs"), forms::Button::of("c_keres"),
                       forms::Button::own("eho10", "EHO10"), forms::Button::of("c_exit")});
}

bool PayItemListForm::start(platform::prompt::Ui&) {
    store::Cursor bk = env().cursor("berkod");
    bk.set_order("kod");
    // Items are kept in code order. A `berkod` row whose code is not a number is left out and so
    // cannot be ticked.
    for (bk.go_top(); !bk.eof(); bk.skip()) {
        Decimal kod;
        if (Decimal::try_parse(bk.str("kod"), kod))
            items_.push_back({static_cast<int>(kod.to_int()), text::trim_right(bk.str("megn"))});
    }
    range_.open(env(), hvez(), cazon());
    return true;
}

Value PayItemListForm::value(const std::string& box) const {
    if (box == "rend")
        return std::string(range_.order() == employees::EmployeeRange::Order::Key ? "2" : "1");
    if (box == "tol") return range_.tol();
    if (box == "ig") return range_.ig();
    // The search box reads as zero; a typed code goes straight to `edit` and is not kept.
    if (box == "keres") return Decimal(0);
    if (box == "sorrend") return order_;
    return std::string();
}

std::vector<forms::Choice> PayItemListForm::choices(const std::string& box) const {
    if (box == "rend") return {{"1", "ABC"}, {"2", "Azonositó"}};
    if (box == "sorrend")
        return {{"1", "Jogcim sorrendben"}, {"2", "Gyüjtőhely szerint"}, {"3", "Dolgozó ABC"}};
    return {};
}

forms::BoxState PayItemListForm::state(const std::string& box) const {
    forms::BoxState s;
    if (box == "keres") s.visible = searching_;
    return s;
}

bool PayItemListForm::edit(const std::string& box, const Value& v, platform::prompt::Ui& ui) {
    if (box == "rend") {
        range_.set_order(forms::text_of(v) == "2" ? employees::EmployeeRange::Order::Key
                                                  : employees::EmployeeRange::Order::Name);
        return true;
    }
    if (box == "sorrend") {
        const std::string o = forms::text_of(v);
        // Everything but "2" and "3" falls back to "1", so `inform` can take a value that is
        // neither "1" nor "2" as the third order.
        order_ = o == "2" || o == "3" ? o : "1";
        return true;
    }
    // Entering a code ends the search, found or not. With items 5, 12 and 20, typing 12 makes row
    // 1 current, while 13 gives the message and makes row 0 current. Input that is no number is
    // searched as code 0.
    if (box == "keres") {
        const int kod = static_cast<int>(forms::number_of(v).value_or(Decimal(0)).to_int());
        searching_ = false;
        for (std::size_t i = 0; i < items_.size(); ++i)
            if (items_[i].kod == kod) {
                item_cur_ = static_cast<int>(i);
                return true;
            }
        ui.message("HIBA", "Nincs ilyen kód.");
        item_cur_ = 0;
        return true;
    }
    return false;
}

int PayItemListForm::grid_rows(const std::string& grid) const {
    if (grid == "jogcimek") return static_cast<int>(items_.size());
    if (grid == "dolgozok") return range_.rows();
    return 0;
}

Value PayItemListForm::grid_value(const std::string& grid, int row,
                                  const std::string& column) const {
    if (grid == "dolgozok") return range_.value(row, column);
    if (grid == "jogcimek" && row >= 0 && row < static_cast<int>(items_.size())) {
        const Item& i = items_[static_cast<std::size_t>(row)];
        if (column == "kod") return pay_item_code(i.kod);
        if (column == "megn") return i.megn;
        if (column == "valaszt") return ticked_.contains(i.kod);
    }
    return std::string();
}

// Leavers are drawn teal in the employee grid.
forms::CellStyle PayItemListForm::grid_style(const std::string& grid, int row,
                                             const std::string&) const {
    return grid == "dolgozok" ? range_.style(row) : forms::CellStyle{};
}

int PayItemListForm::grid_current(const std::string& grid) const {
    if (grid == "jogcimek") return item_cur_;
    if (grid == "dolgozok") return range_.current();
    return -1;
}

void PayItemListForm::grid_select(const std::string& grid, int row, platform::prompt::Ui&) {
    // A row outside the list leaves the current row as it was.
    if (grid == "jogcimek" && row >= 0 && row < static_cast<int>(items_.size())) item_cur_ = row;
    if (grid == "dolgozok") range_.click(row);
}

bool PayItemListForm::grid_edit(const std::string& grid, int row, const std::string& column,
                                const Value& v, platform::prompt::Ui&) {
    if (grid != "jogcimek" || column != "valaszt" || row < 0 ||
        row >= static_cast<int>(items_.size()))
        return false;
    // The tick is kept by item code, not by row. Any value other than true removes it.
    const int kod = items_[static_cast<std::size_t>(row)].kod;
    if (std::holds_alternative<bool>(v) && std::get<bool>(v))
        ticked_.insert(kod);
    else
        ticked_.erase(kod);
    return true;
}

void PayItemListForm::page_changed(int page, platform::prompt::Ui&) {
    page_ = page;
    // The range is given the order it already has, so that `set_order` runs again on each arrival
    // at the employee page.
    if (page == k_employees_page) range_.set_order(range_.order());
}

void PayItemListForm::inform(platform::prompt::Ui& ui) {
    if (ticked_.empty()) {
        ui.message("HIBA", "Nincs kiválasztott jogcim.");
        return;
    }
    std::vector<std::int64_t> employees;
    // With an empty `ordx` the whole firm is listed; otherwise the range supplies the record
    // numbers. This sequence only governs how the table is filled, as the print order comes from
    // the tag set below.
    if (range_.ordx().empty()) {
        store::Cursor f = env().cursor("fotorzs");
        f.set_order("dnev");
        for (f.go_top(); !f.eof(); f.skip())
            if (text::starts_with(f.str("azon"), cazon())) employees.push_back(f.recno());
    } else {
        employees = range_.walk();
    }
    build_pay_item_list(env(), app().workstation, cazon(), text::trim(evho()), ticked_, employees,
                        ui);
    // The table must be filled before `okfil` is asked for it by the same suffix "BL". A failed or
    // missing result ends the run without printing.
    app::OkfilResult o = app::okfil(env(), ui, app().workstation, app().workdir, "BL");
    if (!o.ok || !o.table) return;
    // Tag and report are chosen in step: "1" takes `kod` with `berlis`, "2" `gyhely` with
    // `berlis1`, "3" `abc` with `berlis2`. Changing one choice needs the same change in the other.
    o.table->set_order(order_ == "1" ? "kod" : order_ == "2" ? "gyhely" : "abc");
    o.table->go_top();
    platform::report::CursorSource rows(*o.table);
    forms::lst(ui,
               order_ == "1"   ? "berlis"
               : order_ == "2" ? "berlis1"
                               : "berlis2",
               rows, report_context());
}

void PayItemListForm::check_eho10(platform::prompt::Ui& ui) {
    // The check writes `ehowk`, so it must not start on a `potlek` table that lacks the field.
    if (!env().cursor("potlek").def().field("ehowk")) {
        ui.message("HIBA", "ehowk tábla oszlop nem található.\nNem futott a tábla módositó "
                           "program.");
        return;
    }
    const Eho10Result r = eho10(env(), app().workstation, text::trim(evho()), cazon(), ui);
    // With no rows there is nothing to correct, and the run has already cleared the earlier marks
    // of this firm and month.
    if (r.rows == 0) {
        ui.message("KÖZLEMÉNY", "A természetbeni juttatások rendben vannak");
        return;
    }
    store::Cursor w = env().cursor(eho10_table(app().workstation));
    w.set_order("cazon");
    w.go_top();
    platform::report::CursorSource rows(w);
    preview("eho10", rows, ui);
    // Answering no leaves the new marks in `ehowk` until the next check of the same firm and month
    // clears them; `eho10` is not changed before a yes.
    if (!ui.ask("JAVITÁS", "A listázott tételeket javitsam?")) return;
    correct_eho10(env(), r.marked);
    ui.message("KÖZLEMÉNY", "A javitás megtörtént.");
}

void PayItemListForm::press(const std::string& button, platform::prompt::Ui& ui) {
    if (button == "c_info") {
        inform(ui);
        return;
    }
    if (button == "osszes") {
        if (page_ == k_items_page)
            for (const Item& i : items_)
                ticked_.insert(i.kod);
        return;
    }
    if (button == "c_megs") {
        // Clears the choice of the page shown; the one made on the other page stays.
        if (page_ == k_items_page)
            ticked_.clear();
        else
            range_.clear();
        return;
    }
    // On the item page this only shows the box `keres`, and the search runs in `edit`. On the
    // employee page nothing happens unless a finder has been set.
    if (button == "c_keres") {
        if (page_ == k_items_page)
            searching_ = true;
        else if (finder_)
            range_.find(finder_, ui);
        return;
    }
    if (button == "eho10") {
        check_eho10(ui);
        return;
    }
    ListForm::press(button, ui);
}

} // namespace dax::timedata
