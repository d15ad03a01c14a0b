/*
 * Runs two tool forms: one derives a reference period from a leaving date, the other makes a
 * sick-pay sheet from a card picked in a grid. The first keeps its boxes in members and fills the
 * period only when `szamol` is pressed. The second collects the record numbers of `tapkar` in
 * `start`, and its grid methods and `build` then address a card by its index in that list. `build`
 * writes at most one row into the work table `AML` and hands over to `okfil`.
 */
#include "certificates/certificate_tools.h"

#include "app/workstation.h"
#include "certificates/jobseeker_certificate.h"
#include "certificates/leaver_papers.h"
#include "certificates/sick_pay_sheet.h"
#include "core/text.h"

namespace dax::certificates {

namespace store = platform::store;
using forms::Value;

ReferencePeriodForm::ReferencePeriodForm(const forms::AppContext& app) : WorkingForm(app, false) {}

forms::Form ReferencePeriodForm::layout() const {
    forms::Page p("");
    p.add(forms::DateBox("belep", "Belépés"))
        .add(forms::DateBox("kilep", "Kilépés"))
        .add(forms::TextBox("tol", "Tól", 10).readonly())
        .add(forms::TextBox("ig", "Ig", 10).readonly());
    return forms::Form(k_form, "Négy negyedév")
        .page(std::move(p))
        .with_buttons({forms::Button::own("torol", "Dátumok törlése"),
                       forms::Button::own("szamol", "Számol"), forms::Button::of("c_exit")});
}

Value ReferencePeriodForm::value(const std::string& box) const {
    if (box == "belep") return belep_;
    if (box == "kilep") return kilep_;
    if (box == "tol") return tol_;
    if (box == "ig") return ig_;
    return std::string();
}

// Takes a value only if it holds a date and is meant for one of the two entry boxes; the period
// boxes are refused. A new date leaves the shown period as it is until `szamol` is pressed.
bool ReferencePeriodForm::edit(const std::string& box, const Value& v, platform::prompt::Ui&) {
    const Date* d = std::get_if<Date>(&v);
    if (!d) return false;
    if (box == "belep")
        belep_ = *d;
    else if (box == "kilep")
        kilep_ = *d;
    else
        return false;
    return true;
}

forms::DatePicking ReferencePeriodForm::date_picking() const {
    // Starts from the base form's settings, so that only the switch is overridden.
    forms::DatePicking p = WorkingForm::date_picking();
    p.enabled = true;
    return p;
}

void ReferencePeriodForm::press(const std::string& button, platform::prompt::Ui& ui) {
    if (button == "torol") {
        belep_ = kilep_ = Date();
    } else if (button == "szamol") {
        // The entry date takes no part: the period follows the leaving date alone.
        const std::string p = allaskdd(kilep_);
        // The period comes as one string with two ten-character dates back to back: characters 0
        // to 9 go to `tol`, 10 to 19 to `ig`.
        tol_ = text::left(p, 10);
        ig_ = text::substr(p, 10, 10);
    } else {
        WorkingForm::press(button, ui);
    }
}

SickPaySheetForm::SickPaySheetForm(const forms::AppContext& app) : WorkingForm(app) {}

forms::Form SickPaySheetForm::layout() const {
    forms::Page p("");
    // The column names are field names of `tapkar`: `grid_value` passes them unchanged to the
    // cursor, so a column renamed here must exist in the table.
    p.add(forms::Grid{"kartyak",
                      {{"taj", "TAJ szám", 9},
                       {"betkod", "Fajta", 5},
                       {"tol", "Kezdete", 10, forms::BoxKind::Date},
                       {"betmeg", "Megnevezés", 20}}});
    return forms::Form(k_form, "Táppénz adatlap")
        .page(std::move(p))
        .with_context()
        .with_buttons({forms::Button::of("c_ok"), forms::Button::of("c_exit")});
}

bool SickPaySheetForm::start(platform::prompt::Ui&) {
    // Only record numbers are kept, in TAJ order. The order of the grid is fixed here, while the
    // field values are read from the table each time the grid asks.
    store::Cursor c = env().cursor("tapkar");
    c.set_order("taj");
    for (c.go_top(); !c.eof(); c.skip())
        cards_.push_back(c.recno());
    return true;
}

Value SickPaySheetForm::value(const std::string&) const {
    return std::string();
}

int SickPaySheetForm::grid_rows(const std::string& grid) const {
    return grid == "kartyak" ? static_cast<int>(cards_.size()) : 0;
}

Value SickPaySheetForm::grid_value(const std::string& grid, int row,
                                   const std::string& column) const {
    // The range test has to come before `cards_` is indexed; an unknown grid or row yields an
    // empty text.
    if (grid != "kartyak" || row < 0 || row >= grid_rows(grid)) return std::string();
    store::Cursor c = env().cursor("tapkar");
    c.go(cards_[static_cast<std::size_t>(row)]);
    return c.get(column);
}

int SickPaySheetForm::grid_current(const std::string& grid) const {
    return grid == "kartyak" ? chosen_ : -1;
}

void SickPaySheetForm::grid_select(const std::string& grid, int row, platform::prompt::Ui&) {
    // A row outside the list leaves the earlier choice standing, so `chosen_` is either -1 or a
    // valid index into `cards_`.
    if (grid == "kartyak" && row >= 0 && row < grid_rows(grid)) chosen_ = row;
}

void SickPaySheetForm::press(const std::string& button, platform::prompt::Ui& ui) {
    if (button == "c_ok")
        build(ui);
    else
        WorkingForm::press(button, ui);
}

void SickPaySheetForm::build(platform::prompt::Ui& ui) {
    const std::string name = app::work_table_name(app().workstation, "AML");
    // The table is created before the choice is looked at, so without a chosen card `okfil` still
    // finds it, with no rows.
    env().create_work_table(sick_pay_sheet_table(name));
    if (chosen_ >= 0) {
        store::Cursor card = env().cursor("tapkar");
        card.go(cards_[static_cast<std::size_t>(chosen_)]);
        // The card names its holder by the social-security number.
        SickPaySubject s;
        s.datum = Date::today();
        s.evho = evho();
        store::Cursor f = env().cursor("fotorzs");
        // Walks the employees until the first one of the current firm with the card's TAJ. A blank
        // TAJ matches nobody, as it would otherwise pair the card with any employee who has none;
        // the subject then keeps its default key, name and leaving date.
        for (f.go_top(); !f.eof(); f.skip())
            if (text::starts_with(f.str("azon"), cazon()) && !text::is_blank(card.str("taj")) &&
                f.str("taj") == card.str("taj")) {
                s.azon = f.str("azon");
                s.dnev = printed_name(f);
                s.kilepdat = f.date("kilepdat");
                break;
            }
        store::Cursor ceg = env().cursor("ceg");
        if (seek_row(ceg, "cazon", cazon())) s.varos = ceg.str("varos");
        // The row is worked out before the transaction opens, so the transaction covers the single
        // append only.
        const AmlRow row = taprl1(env(), card, s);
        store::Transaction tx(env());
        env().cursor(name).append(row);
        tx.commit();
    }
    // The code must be the one the work table's name was built from above.
    app::okfil(env(), ui, app().workstation, app().workdir, "AML");
}

} // namespace dax::certificates
