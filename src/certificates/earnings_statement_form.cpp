/*
 * Asks for a range of employees, a period and one of two kinds of statement, builds the rows in a
 * work table and prints them. output() does the run: it checks the input, opens the earlier year's
 * tables if the period needs them, fills the KER work table and prints from it. export_document()
 * later reads that same table, so export_ready_ ties the Export button to it: the flag is set when
 * the table holds one statement and dropped on a click in the employee list. Boxes and buttons not
 * handled here go on to RangeForm.
 */
#include "certificates/earnings_statement_form.h"

#include <cctype>
#include <string>
#include <system_error>

#include "app/workstation.h"
#include "core/text.h"
#include "forms/values.h"
#include "platform/os/run_program.h"
#include "platform/report/row_source.h"
#include "schema/widths.h"

namespace dax::certificates {

namespace store = platform::store;
namespace fs = std::filesystem;
using forms::Value;

namespace {

constexpr const char* k_wrong_date = "Hibás választás(dátum).";

} // namespace

EarningsStatementForm::EarningsStatementForm(const forms::AppContext& app)
    : RangeForm(app), default_program_(employees::default_word_processor()) {}

forms::Form EarningsStatementForm::layout() const {
    forms::Form f = range_layout(
        k_form, "Kereseti kimutatás",
        {forms::Button::of("c_keres"), forms::Button::of("c_megs"), forms::Button::of("c_info"),
         forms::Button::own("c_export", "Export"), forms::Button::of("c_exit")});
    f.pages[0]
        .add(forms::SpinBox("ev1", "Tárgyidő (tól)", 2000, 2030))
        .add(forms::SpinBox("ho1", "", 1, 12))
        .add(forms::SpinBox("ev2", "Tárgyidő (ig)", 2000, 2030))
        .add(forms::SpinBox("ho2", "", 1, 12))
        .add(forms::OptionGroup("tipus", ""));
    return f.not_frame_closable();
}

bool EarningsStatementForm::start(platform::prompt::Ui& ui) {
    RangeForm::start(ui);
    period_ = preset_period(today());
    export_ready_ = false;
    return true;
}

int EarningsStatementForm::working_year() const {
    // The first four characters of evho are the year, so 202405 gives 2024. A blank or short value
    // falls back to today's year.
    const std::string ho = evho();
    if (ho.size() >= 4 && std::isdigit(static_cast<unsigned char>(ho[0])))
        return std::stoi(ho.substr(0, 4));
    return today().year();
}

Value EarningsStatementForm::value(const std::string& box) const {
    if (box == "ev1") return Decimal(period_.from_year);
    if (box == "ho1") return Decimal(period_.from_month);
    if (box == "ev2") return Decimal(period_.to_year);
    if (box == "ho2") return Decimal(period_.to_month);
    if (box == "tipus") return std::to_string(static_cast<int>(kind_));
    return RangeForm::value(box);
}

bool EarningsStatementForm::edit(const std::string& box, const Value& v, platform::prompt::Ui& ui) {
    if (box == "tipus") {
        // Anything but "2" counts as the earnings statement, so an unexpected text cannot leave
        // kind_ without a meaning.
        kind_ = forms::text_of(v) == "2" ? StatementKind::Certificate : StatementKind::Earnings;
        return true;
    }
    int* field = box == "ev1"   ? &period_.from_year
                 : box == "ho1" ? &period_.from_month
                 : box == "ev2" ? &period_.to_year
                 : box == "ho2" ? &period_.to_month
                                : nullptr;
    if (!field) return RangeForm::edit(box, v, ui);
    // A value that is not a number is refused and the period stays as it was. The two ends arrive
    // one box at a time, so they may be out of order in between; output() judges them together
    // with period_ok().
    const auto n = forms::number_of(v);
    if (!n) return false;
    *field = static_cast<int>(n->int_part());
    return true;
}

std::vector<forms::Choice> EarningsStatementForm::choices(const std::string& box) const {
    if (box == "tipus") return {{"1", "Kereseti kimutatás"}, {"2", "Munkaviszony igazolás"}};
    return RangeForm::choices(box);
}

forms::BoxState EarningsStatementForm::state(const std::string& name) const {
    forms::BoxState s = RangeForm::state(name);
    if (name == "c_export") s.visible = export_ready_;
    return s;
}

void EarningsStatementForm::grid_select(const std::string& grid, int row,
                                        platform::prompt::Ui& ui) {
    // The click may move to another employee while KER still holds the statement of the last run.
    if (grid == "dolgozok") export_ready_ = false;
    RangeForm::grid_select(grid, row, ui);
}

void EarningsStatementForm::press(const std::string& button, platform::prompt::Ui& ui) {
    if (button == "c_export" && range_.is_open())
        export_document(ui);
    else
        RangeForm::press(button, ui);
}

bool EarningsStatementForm::open_previous(platform::prompt::Ui& ui) {
    const int year = today().year();
    // The earlier year is needed only when an end of the period lies outside the current one. With
    // today in 2025, 2025.01 to 2025.06 opens nothing, while 2024.11 to 2025.02 opens the tables
    // of 2024. Once opened, they are kept for later runs.
    if (previous_ || (period_.from_year == year && period_.to_year == year)) return true;
    store::EarlierYear previous(env().catalogue(), app().data_dir, year - 1);
    if (!previous.available() || !previous.has_table("ber")) {
        ui.message("HIBA", "A megadott dátumhoz\nnem található állomány.\nEllenőrizze adatait!");
        return false;
    }
    // Moved into the member only after both tests, so previous_ never holds a year that lacks the
    // ber table.
    previous_.emplace(std::move(previous));
    return true;
}

void EarningsStatementForm::output(platform::prompt::Ui& ui) {
    // The input checks come before the work table is created, so a refused run leaves the earlier
    // KER table, and the Export that belongs to it, as they were.
    if (!range_.check(ui, range_message())) return;
    if (!period_ok(period_, today().year())) {
        ui.message("HIBA", k_wrong_date);
        return;
    }
    if (range_.ordx().empty()) return;
    const std::string& ws = app().workstation;
    const std::string table = app::work_table_name(ws, "KER");
    env().create_work_table(earnings_table(table));
    // The earlier statement is gone from here on, so Export stays off until a build succeeds, also
    // when open_previous() fails.
    export_ready_ = false;
    if (!open_previous(ui)) return;
    // Held false during the build and put back on both ways out; without the catch, a build that
    // throws would leave it false.
    inform_ready_ = false;
    StatementRun run{env(),          table,   cazon(), today(),
                     working_year(), period_, kind_,   previous_ ? &*previous_ : nullptr};
    try {
        build_statements(run, range_walk(), [&](const std::string& s) { show_progress(ui, s); });
    } catch (...) {
        inform_ready_ = true;
        throw;
    }
    inform_ready_ = true;
    export_ready_ = one_statement(env(), table);
    auto work = app::okfil(env(), ui, ws, app().workdir, "KER");
    if (!work.ok) return;
    work.table->set_order("rmez");
    platform::report::CursorSource rows(*work.table);
    print_report(ui, "kerki", rows);
}

void EarningsStatementForm::export_document(platform::prompt::Ui& ui) {
    const std::string table = app::work_table_name(app().workstation, "KER");
    if (!env().has_work_table(table)) return;
    std::error_code ec;
    fs::path templ;
    // The first name found wins, so kerki.odt is taken when both exist. With the error_code, a
    // path that cannot be examined counts as not found instead of throwing.
    for (const char* name : {"kerki.odt", "kerki.docx"})
        if (templ.empty() && fs::is_regular_file(app().data_dir / name, ec))
            templ = app().data_dir / name;
    if (templ.empty()) {
        ui.message("KÖZLEMÉNY", (app().data_dir / "kerki.odt").string() +
                                    "\nA program működéséhez a fenti fájl szükséges.");
        return;
    }
    std::string varos;
    store::Cursor ceg = env().cursor("ceg");
    ceg.set_order("cazon");
    // Without a firm row the town stays empty and the place and date text begins with the comma.
    if (ceg.seek_exact(cazon())) varos = text::trim(ceg.str("varos"));
    const StatementDocument doc = statement_document(env(), table, varos + "," + today().str());
    // The result keeps the template's format: kerki.docx gives kerki1.docx in the work directory.
    const fs::path out = fs::path(app().workdir) / ("kerki1" + templ.extension().string());
    try {
        platform::docs::fill_template(templ, out, doc.fills, employees::contract_style());
    } catch (const platform::docs::DocsError& e) {
        ui.message("HIBA", e.what());
        return;
    }
    // Printed before the word processor is looked up, so the user learns of the dropped lines even
    // if it cannot be started.
    if (!doc.left_out.empty()) list_left_out(doc.left_out, ui);
    // The row as it stands now: the word processor may have been set since the form opened.
    store::Cursor h = env().cursor("hvez");
    h.go(hvez().recno());
    if (text::is_blank(h.str("winwdr")) && text::is_blank(default_program_)) {
        ui.message("HIBA", "Állitsa be a MS WORD elérési útját a \nDolgozó beléptetése, "
                           "munkaszerződés kartonfülön!");
        return;
    }
    const employees::ContractPlace place{app().data_dir, app().workstation, default_program_,
                                         start_};
    const auto program = employees::word_processor(env(), place, ui);
    if (!program) return;
    // A starter that was set takes the place of the platform call. The program's path is passed
    // twice because the first argument is, by convention, the program's own name.
    const auto started =
        start_ ? start_(*program, {program->string(), out.string()})
               : platform::os::start_program(*program, {program->string(), out.string()});
    // The filled document is already on disk here, so the message names it for opening by hand.
    if (!started.started)
        ui.message("HIBA", "A szövegszerkesztő nem indult el: " + program->string() + "\n" +
                               started.reason + "\nA kitöltött kimutatás: " + out.string());
}

void EarningsStatementForm::list_left_out(const std::vector<std::string>& lines,
                                          platform::prompt::Ui& ui) {
    const std::string& ws = app().workstation;
    const std::string name = app::work_table_name(ws, "MGJ");
    env().create_work_table({name, {store::C("ww", 100), store::C("datum", 6)}, {}});
    {
        // The enclosing block ends the transaction and the cursor before okfil() opens the same
        // table for printing.
        store::Transaction tx(env());
        store::Cursor log = env().cursor(name);
        log.append({{"ww", std::string("A dokumentumba nem került sorok:")}});
        for (const std::string& l : lines)
            log.append({{"ww", l}});
        tx.commit();
    }
    auto work = app::okfil(env(), ui, ws, app().workdir, "MGJ");
    if (!work.ok) return;
    platform::report::CursorSource rows(*work.table);
    print_report(ui, "mgj", rows);
}

} // namespace dax::certificates
