/*
 * Prints the pension-insurance sheet of the person chosen in the employee grid. Choosing a person
 * makes read_row() propose a range, which the date boxes may overwrite; pressing "c_info" leads to
 * run(), which checks the input, computes the sheet, writes it into the workstation's `LST` work
 * table and prints from there. The pay-code grid works on codes_, a copy of `berkod` read once in
 * start(), and grid_edit() keeps copy and table in step.
 */
#include "cards/pension_record_sheet_form.h"

#include <cstdlib>

#include "app/workstation.h"
#include "cards/pension_record_sheet.h"
#include "core/text.h"
#include "forms/values.h"
#include "platform/report/row_source.h"
#include "schema/widths.h"

namespace dax::cards {

namespace store = platform::store;
using forms::Value;
using platform::prompt::Ui;

forms::Form PensionRecordSheetForm::layout() const {
    forms::Page p("");
    forms::GridColumn tick{"jevvr", "Jut+évv.rész", 12, forms::BoxKind::Check};
    tick.editable = true;
    p.add(forms::Grid{"dolgozok", {{"tnev", "Dolgozó neve", 35}, {"azon", "Azonositó", 15}}})
        .add(forms::Label("ldatum", "Dátum"))
        .add(forms::DateBox("mtol", "Tól"))
        .add(forms::DateBox("mig", "Ig"))
        .add(forms::Grid{"berkod", {{"kod", "Kód", 4}, {"megn", "Megnevezés", 30}, tick}});
    return forms::Form(k_form, "Nyenyi 2016")
        .with_rights("NYE08")
        .page(std::move(p))
        .with_context()
        .with_navigation()
        .with_buttons({forms::Button::of("c_info"), forms::Button::of("c_exit")});
}

bool PensionRecordSheetForm::start(Ui&) {
    env().create_work_table(pension_sheet_table(app::work_table_name(app().workstation, "LST")));
    store::Cursor b = env().cursor("berkod");
    b.set_order("kod");
    // The record number is kept with each code so that grid_edit() can go straight back to the
    // stored row.
    for (b.go_top(); !b.eof(); b.skip())
        codes_.push_back({b.recno(), b.str("kod"), b.str("megn"), b.logical("jevvr")});
    load_people();
    read_row();
    return true;
}

// Choosing a person sets the range from the record's own payroll months: from the later of its
// entry and the first month's first day to the last month's last day.
void PensionRecordSheetForm::read_row() {
    // Both dates are cleared first: with no current person or no payroll rows they stay empty, and
    // run() then refuses the range.
    mtol_ = mig_ = Date();
    const timedata::FirmEmployee* e = current_employee();
    if (!e) return;
    // The identifier is padded to the full column width because it is compared as a prefix;
    // unpadded, "12" would also match the rows of "123".
    const std::string key = text::pad_right(e->azon, schema::k_azon_width);
    store::Cursor ber = env().cursor("ber");
    ber.set_order("azon");
    ber.read_fields({"azon"});
    std::string first, last;
    // The rows of one person lie together in this order with the month after the identifier, so
    // the first row met gives the earliest month and the last one the latest.
    for (bool more = ber.seek(key); more && !ber.eof() && text::starts_with(ber.str("azon"), key);
         ber.skip()) {
        const std::string m = ber.str("azon").substr(schema::k_azon_width, schema::k_evho_width);
        if (first.empty()) first = m;
        last = m;
    }
    if (first.empty()) return;
    const Date from(std::stoi(first.substr(0, 4)), std::stoi(first.substr(4, 2)), 1);
    const Date to(std::stoi(last.substr(0, 4)), std::stoi(last.substr(4, 2)), 1);
    // With a first month of "201603", an entry on 2016-03-15 gives that day as the start, while an
    // entry in 2010 gives 2016-03-01.
    mtol_ = e->belep > from ? e->belep : from;
    mig_ = homax(to);
}

Value PensionRecordSheetForm::value(const std::string& box) const {
    if (box == "mtol") return mtol_;
    if (box == "mig") return mig_;
    return std::string();
}

// The two dates are not compared here, since they are entered one at a time and may cross in
// between; run() checks them together.
bool PensionRecordSheetForm::edit(const std::string& box, const Value& v, Ui&) {
    if (box == "mtol")
        mtol_ = forms::date_of(v);
    else if (box == "mig")
        mig_ = forms::date_of(v);
    else
        return false;
    return true;
}

forms::BoxState PensionRecordSheetForm::state(const std::string& box) const {
    forms::BoxState s;
    if (box == "c_info") s.enabled = !running_;
    return s;
}

int PensionRecordSheetForm::grid_rows(const std::string& grid) const {
    if (grid == "berkod") return static_cast<int>(codes_.size());
    return EmployeeGridForm::grid_rows(grid);
}

Value PensionRecordSheetForm::grid_value(const std::string& grid, int row,
                                         const std::string& column) const {
    if (grid != "berkod") return EmployeeGridForm::grid_value(grid, row, column);
    if (row < 0 || row >= static_cast<int>(codes_.size())) return std::string();
    const PayCode& c = codes_[static_cast<std::size_t>(row)];
    if (column == "jevvr") return c.jevvr;
    return column == "kod" ? c.kod : c.megn;
}

int PensionRecordSheetForm::grid_current(const std::string& grid) const {
    // code_row_ starts at 0 even when there are no codes, so the empty grid has to be reported as
    // -1 here.
    if (grid == "berkod") return codes_.empty() ? -1 : code_row_;
    return EmployeeGridForm::grid_current(grid);
}

forms::CellStyle PensionRecordSheetForm::grid_style(const std::string& grid, int row,
                                                   const std::string& column) const {
    if (grid != "dolgozok" || row < 0 || row >= static_cast<int>(people_.size()))
        return EmployeeGridForm::grid_style(grid, row, column);
    const std::string month = evho();
    // The month is the fifth and sixth character, so "201604" gives 4; a shorter working month
    // gives 0.
    const int m = month.size() >= 6 ? std::atoi(month.substr(4, 2).c_str()) : 0;
    return timedata::employee_style(people_[static_cast<std::size_t>(row)], row == current_, m);
}

void PensionRecordSheetForm::grid_select(const std::string& grid, int row, Ui& ui) {
    if (grid == "berkod") {
        if (row >= 0 && row < static_cast<int>(codes_.size())) code_row_ = row;
        return;
    }
    EmployeeGridForm::grid_select(grid, row, ui);
    if (grid == "dolgozok") move_focus("c_info");
}

// The tick is the pay code's stored class, shared by every firm and workstation: written at
// once, one row in one transaction.
bool PensionRecordSheetForm::grid_edit(const std::string& grid, int row, const std::string& column,
                                       const Value& v, Ui&) {
    if (grid != "berkod" || column != "jevvr" || row < 0 || row >= static_cast<int>(codes_.size()))
        return false;
    PayCode& c = codes_[static_cast<std::size_t>(row)];
    const bool tick = forms::bool_of(v);
    store::Transaction tx(env());
    store::Cursor b = env().cursor("berkod");
    b.go(c.recno);
    b.replace("jevvr", tick);
    tx.commit();
    // The copy changes only after the commit, so an exception from the store leaves the grid
    // showing the earlier tick.
    c.jevvr = tick;
    return true;
}

// navigate() gets each button other than "c_info" first and the base class only what it did not
// handle; after a handled "c_keres" the focus goes on to the print button.
void PensionRecordSheetForm::press(const std::string& button, Ui& ui) {
    if (button == "c_info")
        run(ui);
    else if (!navigate(button, ui))
        EmployeeGridForm::press(button, ui);
    else if (button == "c_keres")
        move_focus("c_info");
}

void PensionRecordSheetForm::run(Ui& ui) {
    // This keeps the precondition of pension_sheet(): both dates set and the start not after the
    // end. Equal dates pass as a range of one day.
    if (mtol_.empty() || mig_.empty() || mtol_ > mig_) {
        ui.message("HIBA", k_wrong_range);
        return;
    }
    const timedata::FirmEmployee* e = current_employee();
    if (!e) {
        ui.message("HIBA", k_wrong_range);
        return;
    }
    {
        store::Cursor f = env().cursor("fotorzs");
        f.go(e->recno);
        if (text::is_blank(f.str("taj"))) {
            ui.message("HIBA", k_no_taj);
            return;
        }
    }
    // While this is set, state() disables "c_info" and locked() returns true. It must be cleared
    // on the exception path too, or the form would stay locked after a failed run.
    running_ = true;
    const std::string table = app::work_table_name(app().workstation, "LST");
    PensionSheet sheet;
    try {
        sheet = pension_sheet(env(), cazon(), e->azon, mtol_, mig_);
        // In the Nothing mode the table is not written, so the return on that mode below has to
        // come before the printing.
        if (sheet.mode != SheetMode::Nothing)
            write_pension_sheet(env(), table, cazon(), mtol_, mig_, sheet);
    } catch (...) {
        running_ = false;
        throw;
    }
    running_ = false;
    if (sheet.mode == SheetMode::Nothing) return;
    if (sheet.periods.empty()) {
        ui.message("KÖZLEMÉNY", k_nothing);
        return;
    }
    auto work = app::okfil(env(), ui, app().workstation, app().workdir, "LST");
    if (!work.ok) return;
    // The order is set before go_top(), so that the printing starts from the first row by `rmez`.
    work.table->set_order("rmez");
    work.table->go_top();
    platform::report::CursorSource rows(*work.table);
    forms::lst(ui, "nye08", rows, report_context());
}

} // namespace dax::cards
