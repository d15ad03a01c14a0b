/*
 * Lists a firm's casual work periods between two dates, lets the clerk tick them, and writes the
 * ticked ones into one import file. `start` makes the work tables, `inform` fills the period table
 * and reloads the grid, and `export_file` reads the ticks back from that same table. The table is
 * opened anew by name where it is needed, while the date range lives in the `hvez` record. Three
 * flags carry the order of the steps: collecting reveals the export, and a written file hides it
 * and reveals the hand-over buttons.
 */
#include "returns/simplified_workers_form.h"

#include "app/workstation.h"
#include "core/text.h"
#include "returns/field_codes.h"
#include "returns/import_file.h"
#include "returns/registration_check_list.h"
#include "returns/registration_form_steps.h"
#include "returns/simplified_workers_return.h"
#include "timedata/firm_employees.h"

namespace dax::returns {

namespace store = platform::store;
using forms::Value;

namespace {

constexpr const char* k_form_id = "17T1042E";
constexpr const char* k_file = "17T1042E.IMP";
constexpr const char* k_map = "mksor22";

} // namespace

SimplifiedWorkersForm::SimplifiedWorkersForm(const forms::AppContext& app) : WorkingForm(app) {}

std::string SimplifiedWorkersForm::period_table_name() const {
    return app::work_table_name(app().workstation, "E22");
}
std::string SimplifiedWorkersForm::check_list_name() const {
    return app::work_table_name(app().workstation, "L41");
}

forms::Form SimplifiedWorkersForm::layout() const {
    using forms::BoxKind;
    forms::Page page;
    page.add(forms::DateBox("wd1", "Tárgyidő:"))
        .add(forms::DateBox("wd2", "-"))
        .add(forms::DateBox("aszd", "Adatszolg:"))
        .add(forms::Grid{k_grid,
                         {{"adosz", "Adószám", 11},
                          {"taj", "TAJ", 9},
                          {"tnev", "Dolgozó neve", 32},
                          {"kod", "Kód", 3},
                          {"tol", "Tól", 10, BoxKind::Date},
                          {"ig", "Ig", 10, BoxKind::Date},
                          {"valaszt", "Választ", 7, BoxKind::Check, 0, true}}});
    std::vector<forms::Button> buttons = {forms::Button::of("c_info"), forms::Button::of("c_exp"),
                                          forms::Button::of("c_exit")};
    for (auto& b : handover_buttons())
        buttons.push_back(b);
    return forms::Form(k_form,
                       "Bejelentő és változás bejelentő az egyszerűsitett foglalkoztatásról  - "
                       "17T1042E")
        .page(page)
        .with_buttons(buttons)
        .with_context();
}

bool SimplifiedWorkersForm::start(platform::prompt::Ui&) {
    open_range(hvez(), evho(), today());
    aszd_ = Date::today();
    env().create_work_table(period_table(period_table_name()));
    env().create_work_table(registration_check_list(check_list_name(), 30));
    // The member was built with an empty table name, as the real one depends on the workstation;
    // it must be replaced before the load.
    rows_ = forms::RecordRows(period_table_name());
    rows_.load(env(), "nevind", "");
    return true;
}

Value SimplifiedWorkersForm::value(const std::string& box) const {
    if (box == "wd1" || box == "wd2") return hvez().date(box);
    if (box == "aszd") return aszd_;
    return std::string();
}

// True means the box was taken. A value that is not a date is stored as an empty date, which
// clears the box.
bool SimplifiedWorkersForm::edit(const std::string& box, const Value& v, platform::prompt::Ui&) {
    const auto* d = std::get_if<Date>(&v);
    if (box == "wd1" || box == "wd2") {
        hvez().replace(box, d ? *d : Date());
        return true;
    }
    if (box == "aszd") {
        // Shown for the clerk's reference; this return does not carry it.
        aszd_ = d ? *d : Date();
        return true;
    }
    return false;
}

// The export shows between a collection and the first successful export; the hand-over pair shows
// from that export on.
forms::BoxState SimplifiedWorkersForm::state(const std::string& box) const {
    forms::BoxState s;
    if (box == "c_exp") s.visible = collected_ && !exported_;
    if (box == "APEH1" || box == "APEH2") s.visible = file_written_;
    return s;
}

int SimplifiedWorkersForm::grid_rows(const std::string& grid) const {
    return grid == k_grid ? rows_.size() : 0;
}

Value SimplifiedWorkersForm::grid_value(const std::string& grid, int row,
                                        const std::string& column) const {
    return grid == k_grid ? rows_.value(env(), row, column) : Value(std::string());
}

int SimplifiedWorkersForm::grid_current(const std::string& grid) const {
    return grid == k_grid ? rows_.current() : -1;
}

void SimplifiedWorkersForm::grid_select(const std::string& grid, int row, platform::prompt::Ui&) {
    if (grid == k_grid) rows_.select(row);
}

bool SimplifiedWorkersForm::grid_editable(const std::string& grid, int,
                                          const std::string& column) const {
    return grid == k_grid && column == "valaszt";
}

bool SimplifiedWorkersForm::grid_edit(const std::string& grid, int row, const std::string& column,
                                      const Value& v, platform::prompt::Ui&) {
    // The grid row is turned into its record number first; another grid, a read-only column or a
    // row without a record changes nothing. The tick goes straight into the table, where the
    // export looks for it.
    const auto rec = grid == k_grid && column == "valaszt" ? rows_.record(row) : std::nullopt;
    if (!rec) return false;
    store::Cursor c = env().cursor(period_table_name());
    c.go(*rec);
    if (c.eof()) return false;
    const auto* b = std::get_if<bool>(&v);
    c.replace("valaszt", b && *b);
    return true;
}

// The flags are tested again here, so that a press arriving while its button is hidden does
// nothing.
void SimplifiedWorkersForm::press(const std::string& button, platform::prompt::Ui& ui) {
    if (button == "c_info") {
        inform(ui);
    } else if (button == "c_exp") {
        if (collected_ && !exported_) export_file(ui);
    } else if (button == "APEH1" || button == "APEH2") {
        if (file_written_) hand_over(button == "APEH1", ui);
    } else {
        WorkingForm::press(button, ui);
    }
}

void SimplifiedWorkersForm::inform(platform::prompt::Ui& ui) {
    const Date from = hvez().date("wd1"), to = hvez().date("wd2");
    // An unusable range stops here, before a row is collected and before `collected_` opens the
    // export.
    if (!range_is_valid(from, to)) {
        ui.message("HIBA", k_bad_range);
        return;
    }
    store::Cursor periods = env().cursor(period_table_name());
    // The worker being examined is shown while the periods are collected.
    std::string blank;
    // The first callback shows progress; the second gathers one line for each period left without
    // an address, so that the clerk gets a single message at the end rather than one per period.
    collect_periods(
        env(), cazon(), from, to, periods,
        [&](const std::string& name) { ui.progress(name, 0, 1); },
        [&](const std::string& period) { blank += "\n" + period; });
    ui.progress("", 0, 0);
    // The return goes without a place of work for these: the clerk may mend the paying places
    // before the export.
    if (!blank.empty())
        ui.message("FIGYELEM", "A munkavégzés helye üresen marad a bejelentésben:" + blank);
    // The grid still holds the row list loaded earlier; it must be read again to take in the rows
    // just appended.
    rows_.load(env(), "nevind", "");
    rows_.first();
    collected_ = true;
    // The lines of the exports made since the form was opened.
    forms::ReportContext ctx = month_report_context();
    ctx.host = host_.get();
    ctx.reports_dir = reports_dir_;
    show_check_list(env(), app(), ctx, true, ui);
}

void SimplifiedWorkersForm::export_file(platform::prompt::Ui& ui) {
    store::Cursor periods = env().cursor(period_table_name());
    bool any = false;
    // Stops at the first tick and leaves the cursor past it; `simplified_workers_file` goes back
    // to the top itself.
    for (periods.go_top(); !periods.eof() && !any; periods.skip())
        any = periods.logical("valaszt");
    if (!any) {
        ui.message("HIBA", k_nothing_ticked);
        return;
    }
    // A folder set beforehand is used without asking. Without a folder, or when the run cannot
    // begin, the export ends with the flags unchanged.
    const auto dir = folder_ ? folder_ : registration_folder(ui);
    if (!dir || !begin_return_run(env(), {k_map}, *dir, ui, k_form_id)) return;
    const Date from = hvez().date("wd1"), to = hvez().date("wd2");
    const std::string cegnev = text::trim(timedata::firm_heading(env(), cazon()).cegnev);
    const SimplifiedWorkersFile file =
        simplified_workers_file(env(), cazon(), periods, FieldCodeMap(env(), k_map), from);
    const RegistrationCheck run{cazon(), evho(), cegnev,
                                "17T1042E Bejelentő egyszerüsitett " + from.str() + "-" + to.str(),
                                export_time_text()};
    // The flags change only after a successful write, so a failed export can be pressed again.
    if (!write_registration_file(env(), file.lines, file.checks, *dir / k_file, run,
                                 check_list_name(), ui))
        return;
    exported_ = true;
    file_written_ = true;
}

void SimplifiedWorkersForm::hand_over(bool first, platform::prompt::Ui& ui) {
    hand_over_file("17T1042E", folder_, handover_setup_, hvez(), first, ui);
}

} // namespace dax::returns
