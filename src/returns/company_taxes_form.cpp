/*
 * Drives the entry, correction, deletion and listing of the firm's own taxes for the working
 * month. An entry opens with begin_entry, edit collects the code and the description, and the
 * amount comes last because szamol1 then checks all three and stores the row. entering_ decides
 * which boxes show and which buttons work, and load refreshes the grid's rows after a change in
 * their number. A corrected grid amount goes through the same refusal check and tax formula as a
 * new one. The list and the spreadsheet copy each build a work table of their own from the stored
 * rows.
 */
#include "returns/company_taxes_form.h"

#include "app/workstation.h"
#include "core/text.h"
#include "platform/report/row_source.h"
#include "platform/store/cursor.h"
#include "returns/company_taxes.h"

namespace dax::returns {

namespace store = platform::store;
using forms::Value;

namespace {

constexpr int k_megn_width = 30;

const CompanyTaxCode* code_of(std::string_view kod) {
    // Knows the codes of the code list and no others, so "004" and "007" give null like an empty
    // text.
    for (const auto& c : k_company_tax_codes)
        if (c.kod == kod) return &c;
    return nullptr;
}

Decimal amount_of(const Value& v) {
    const auto* d = std::get_if<Decimal>(&v);
    // Whole forints, so the taxes are computed on the same amount that is stored. A value that is
    // no number becomes zero, which szamol1 turns away as not filled in.
    return d ? d->round(0) : Decimal(0);
}

} // namespace

CompanyTaxesForm::CompanyTaxesForm(const forms::AppContext& app) : WorkingForm(app) {}

forms::Form CompanyTaxesForm::layout() const {
    using forms::BoxKind;
    forms::Grid grid{k_grid,
                     {{"kod", "Kód", 4},
                      {"megn", "Megnevezés", 30},
                      {"ft", "Összeg", 12, BoxKind::Number, 0, true},
                      {"ftja", "SZJA", 10, BoxKind::Number},
                      {"ftegb", "EHO22", 10, BoxKind::Number},
                      {"ftegb10", "EHO14", 10, BoxKind::Number},
                      {"ftszja", "Msz-SZJA", 10, BoxKind::Number, 0, true}}};
    return forms::Form(k_form, "Cégadók rögzitése/listája")
        .page(forms::Page()
                  .add(grid)
                  .add(forms::ComboBox("kod", "Kód:", 60))
                  .add(forms::TextBox("megn", "Megnevezés:", k_megn_width))
                  .add(forms::NumBox("osszeg", "Összeg:", 12).blanked_on_entry()))
        .with_buttons({forms::Button::of("c_belep"), forms::Button::of("c_torol"),
                       forms::Button::of("c_info"), forms::Button::of("exbe"),
                       forms::Button::of("c_exit")})
        .with_context();
}

bool CompanyTaxesForm::start(platform::prompt::Ui&) {
    // The carry-over comes before load, so the copied rows are on the grid when the form opens.
    carried_ = bovit1(env(), cazon(), evho(), carry_over_switch(env()));
    load();
    return true;
}

void CompanyTaxesForm::load() {
    rows_.load(env(), "evho", cazon() + evho());
}

Value CompanyTaxesForm::value(const std::string& box) const {
    if (box == "kod") return kod_;
    if (box == "megn") return megn_;
    if (box == "osszeg") return osszeg_;
    return std::string();
}

std::vector<forms::Choice> CompanyTaxesForm::choices(const std::string& box) const {
    if (box != "kod") return {};
    // The empty first choice is the way out of an entry: edit finds no such code and returns to
    // normal mode.
    std::vector<forms::Choice> out{{"", ""}};
    for (const auto& c : k_company_tax_codes)
        out.push_back({std::string(c.kod), std::string(c.kod) + " " + std::string(c.text)});
    return out;
}

forms::BoxState CompanyTaxesForm::state(const std::string& box) const {
    forms::BoxState s;
    // The entry boxes and the four working buttons take turns; c_exit is not touched and stays
    // usable during an entry.
    if (box == "kod" || box == "megn" || box == "osszeg") s.visible = entering_;
    if (box == "c_belep" || box == "c_torol" || box == "c_info" || box == "exbe")
        s.enabled = !entering_;
    return s;
}

bool CompanyTaxesForm::edit(const std::string& box, const Value& v, platform::prompt::Ui& ui) {
    if (!entering_) return false;
    const auto* s = std::get_if<std::string>(&v);
    if (box == "kod") {
        const std::string kod = s ? text::trim(*s) : std::string();
        if (!code_of(kod)) {
            // An empty code list ends the entry with nothing stored.
            normal1();
            return true;
        }
        kod_ = kod;
        return true;
    }
    if (box == "megn") {
        // Padded to the width begin_entry gives the empty description, so megn_ keeps that length
        // or more whatever is typed.
        megn_ = text::pad_right(s ? *s : std::string(), k_megn_width);
        return true;
    }
    if (box == "osszeg") {
        osszeg_ = amount_of(v);
        // Storing hangs on the amount box: a code or description changed afterwards goes into the
        // next row, not into the one just written.
        szamol1(osszeg_, ui);
        return true;
    }
    return false;
}

// Clears what the last item left in the boxes, since neither szamol1 nor normal1 empties them.
void CompanyTaxesForm::begin_entry() {
    entering_ = true;
    kod_.clear();
    megn_ = std::string(k_megn_width, ' ');
    osszeg_ = Decimal(0);
}

void CompanyTaxesForm::normal1() {
    entering_ = false;
    load();
}

void CompanyTaxesForm::szamol1(Decimal amount, platform::prompt::Ui& ui) {
    // A missing part ends the entry, whereas an amount that is too large, below, leaves it open so
    // that another amount can be typed.
    if (amount.is_zero() || text::is_blank(megn_) || !code_of(kod_)) {
        ui.message("HIBA", "Megnevezés/összeg kitöltendő!");
        normal1();
        return;
    }
    // Checked before the record is appended, so a refused amount leaves no half-filled row behind.
    if (const auto refusal = amount_refusal(kod_, amount, social_tax_rate(env()))) {
        ui.message("HIBA", *refusal);
        return;
    }
    store::Cursor c = env().cursor("cado");
    store::Transaction tx(env());
    c.append_blank();
    c.replace("cazon", cazon());
    c.replace("evho", evho());
    c.replace("kod", kod_);
    c.replace("megn", megn_);
    // A row gets either the withheld tax or the base with its computed taxes, the same split that
    // grid_editable keeps later.
    if (withheld_code(kod_)) {
        c.replace("ftszja", amount);
    } else {
        c.replace("ft", amount);
        // Nothing is kept from before, so a "003" row starts with a zero ftegb and the others with
        // a zero ftegb10.
        const RowTaxes t = szamol2(kod_, amount, social_tax_rate(env()), {});
        c.replace("ftja", t.ftja);
        c.replace("ftegb", t.ftegb);
        c.replace("ftegb10", t.ftegb10);
    }
    // The record number is noted while the cursor stands on the new row; load then rebuilds the
    // row list, and the number finds the row again wherever its code has put it.
    const std::int64_t rec = c.recno();
    tx.commit();
    // The entry fields stay on screen for the next item.
    load();
    rows_.select_record(rec);
}

int CompanyTaxesForm::grid_rows(const std::string& grid) const {
    return grid == k_grid ? rows_.size() : 0;
}

Value CompanyTaxesForm::grid_value(const std::string& grid, int row,
                                   const std::string& column) const {
    return grid == k_grid ? rows_.value(env(), row, column) : Value(std::string());
}

int CompanyTaxesForm::grid_current(const std::string& grid) const {
    return grid == k_grid ? rows_.current() : -1;
}

void CompanyTaxesForm::grid_select(const std::string& grid, int row, platform::prompt::Ui&) {
    if (grid == k_grid) rows_.select(row);
}

// The amount is the base of the payer's taxes only on codes up to "006", and the withheld tax
// only on the codes above: a cell of the other kind would give the row taxes of both kinds.
bool CompanyTaxesForm::grid_editable(const std::string& grid, int row,
                                     const std::string& column) const {
    // A row without a record behind it cannot be edited, which also lets grid_edit dereference
    // record(row) after this test.
    if (grid != k_grid || !rows_.record(row)) return false;
    const Value v = rows_.value(env(), row, "kod");
    const auto* kod = std::get_if<std::string>(&v);
    // With no code it cannot be told which of the two amounts belongs to the row, so neither is
    // open.
    if (!kod || kod->empty()) return false;
    const bool withheld = withheld_code(*kod);
    if (column == "ft") return !withheld;
    if (column == "ftszja") return withheld;
    return false;
}

bool CompanyTaxesForm::grid_edit(const std::string& grid, int row, const std::string& column,
                                 const Value& v, platform::prompt::Ui& ui) {
    // The permission is tested again here, so below this line `column` is "ft" or "ftszja" and the
    // value is a number.
    if (!grid_editable(grid, row, column) || !std::get_if<Decimal>(&v)) return false;
    rows_.select(row);
    store::Cursor c = env().cursor("cado");
    c.go(*rows_.record(row));
    if (c.eof()) {
        // Deleted meanwhile at another workstation.
        load();
        return false;
    }
    const Decimal amount = amount_of(v);
    // The code is read from the record itself and not from the grid. A refusal comes before the
    // transaction, so the stored amount stays.
    if (const auto refusal = amount_refusal(c.str("kod"), amount, social_tax_rate(env()))) {
        ui.message("HIBA", *refusal);
        return false;
    }
    store::Transaction tx(env());
    c.replace(column, amount);
    if (column == "ft") {
        // The stored taxes are handed in as `kept`: on a "003" row ftegb comes back unchanged, on
        // the other codes ftegb10 does. A withheld amount has no taxes to recompute, so for ftszja
        // this step is skipped.
        const RowTaxes t = szamol2(c.str("kod"), amount, social_tax_rate(env()),
                                   {c.num("ftja"), c.num("ftegb"), c.num("ftegb10")});
        c.replace("ftja", t.ftja);
        c.replace("ftegb", t.ftegb);
        c.replace("ftegb10", t.ftegb10);
    }
    tx.commit();
    return true;
}

void CompanyTaxesForm::press(const std::string& button, platform::prompt::Ui& ui) {
    if (button == "c_belep") {
        // The four actions test entering_ themselves and do not rely on the disabled buttons of
        // state().
        if (!entering_) begin_entry();
    } else if (button == "c_torol") {
        if (!entering_) delete_row(ui);
    } else if (button == "c_info") {
        if (!entering_) list(ui);
    } else if (button == "exbe") {
        if (!entering_) spreadsheet(ui);
    } else {
        WorkingForm::press(button, ui);
    }
}

void CompanyTaxesForm::delete_row(platform::prompt::Ui& ui) {
    // entering_ is already false here; normal1 is called for its reload of the rows.
    if (rows_.delete_current(env(), ui)) normal1();
}

void CompanyTaxesForm::list(platform::prompt::Ui& ui) {
    // The suffix "CRG" has to be the same here and in okfil below, which opens the table by
    // workstation and suffix. The spreadsheet copy uses "CXL", so the two tables do not overwrite
    // each other.
    const std::string name = app::work_table_name(app().workstation, "CRG");
    fill_company_tax_sheet(env(), name, cazon(), evho());
    rows_.first();
    auto work = app::okfil(env(), ui, app().workstation, app().workdir, "CRG");
    if (!work.ok) return;
    work.table->set_order("rmez");
    platform::report::CursorSource rows(*work.table);
    forms::ReportContext ctx = month_report_context();
    // The context gets a plain pointer; the form goes on owning the host.
    ctx.host = host_.get();
    ctx.reports_dir = reports_dir_;
    forms::lst(ui, k_form, rows, ctx);
}

void CompanyTaxesForm::spreadsheet(platform::prompt::Ui& ui) {
    const std::string name = app::work_table_name(app().workstation, "CXL");
    // Unlike the list, the spreadsheet takes every month of the firm.
    fill_company_tax_sheet(env(), name, cazon(), std::nullopt);
    load();
    // With no dialog set the work table is built all the same and nothing more happens.
    if (copy_dialog_ && env().has_work_table(name))
        copy_dialog_(env(), forms::TableCopyRequest{name, "XLS", 0, {}}, ui);
}

} // namespace dax::returns
