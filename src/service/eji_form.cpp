/*
 * Runs the takeover dialog: two buttons start the personal and the royalty import, a third writes
 * the results out as workbooks. run() loads the chosen workbook into a work table, lets the user
 * browse it there and then calls the import, which reads that table and not the workbook. Accepted
 * and rejected rows gather in four result tables created by start(), so they add up over the runs.
 * k_results, k_name_boxes, names_ and named_ share one index, 0 and 1 for personal, 2 and 3 for
 * royalty, and have to be reordered together.
 */
#include "service/eji_form.h"

#include <filesystem>

#include "app/workstation.h"
#include "core/text.h"
#include "forms/report_output.h"
#include "forms/work_table_browse.h"
#include "platform/report/row_source.h"
#include "platform/sheet/sheet_reader.h"
#include "platform/sheet/table_copy.h"
#include "platform/store/cursor.h"
#include "platform/store/errors.h"

namespace dax::service {

namespace store = platform::store;
using platform::prompt::Ui;

namespace {

constexpr const char* k_bad_name_title = "HIBÁS KARAKTER A FÁJLNÉVBEN";

// The result tables in the order of the name boxes, with the name's head and tail.
struct ResultTable {
    // A proposed name is head + month + tail: for 201705 the personal results are SZEM201705OK for
    // the accepted rows and SZEM201705H for the rejected ones.
    const char* code;
    const char* head;
    const char* tail;
};
constexpr std::array<ResultTable, 4> k_results = {
    {{k_ejrs, "SZEM", "OK"}, {k_ejhs, "SZEM", "H"}, {k_ejrj, "JOGD", "OK"}, {k_ejhj, "JOGD", "H"}}};

} // namespace

EjiForm::EjiForm(const forms::AppContext& app, Clock clock)
    : ListForm(app), clock_(std::move(clock)) {}

bool EjiForm::start(Ui&) {
    // The list forms' start: the context row's ranges and order are cleared.
    for (const char* f : {"tol", "ig", "ordx"})
        hvez().replace(f, "");
    // The work tables are made here and not in run(), which keeps the results of earlier runs for
    // write_workbooks.
    crea1(env(), app().workstation);
    names_ = {};
    named_ = {};
    return true;
}

forms::Form EjiForm::layout() const {
    forms::Page p("");
    p.add(forms::Button::own("szem", "Személyi adatok"))
        .add(forms::Button::own("jogd", "Jogdij adatok"))
        .add(forms::TextBox(k_name_boxes[0], "", 20))
        .add(forms::TextBox(k_name_boxes[1], "", 20))
        .add(forms::TextBox(k_name_boxes[2], "", 20))
        .add(forms::TextBox(k_name_boxes[3], "", 20))
        .add(forms::Button::own("excel", "EXCEL táblába"));
    return forms::Form(k_form, "EJI adatok átvétele excel táblánól")
        .page(std::move(p))
        .with_context()
        .not_frame_closable()
        .with_buttons({forms::Button::of("c_exit")});
}

forms::Value EjiForm::value(const std::string& box) const {
    for (std::size_t i = 0; i < k_name_boxes.size(); ++i)
        if (box == k_name_boxes[i]) return names_[i];
    return std::string();
}

// named_[i] stays false until run() has found rows in that result table, so before that the box
// takes no name; state() shows the same thing as read-only.
bool EjiForm::edit(const std::string& box, const forms::Value& v, Ui&) {
    for (std::size_t i = 0; i < k_name_boxes.size(); ++i) {
        if (box != k_name_boxes[i]) continue;
        const auto* s = std::get_if<std::string>(&v);
        // A workbook needs a name: a blank box keeps the name it had.
        if (!named_[i] || !s || text::is_blank(*s)) return false;
        names_[i] = text::trim(*s);
        return true;
    }
    return false;
}

forms::BoxState EjiForm::state(const std::string& box) const {
    forms::BoxState s;
    for (std::size_t i = 0; i < k_name_boxes.size(); ++i)
        if (box == k_name_boxes[i]) s.read_only = !named_[i];
    return s;
}

void EjiForm::press(const std::string& button, Ui& ui) {
    if (button == "szem") return run(Kind::Personal, ui);
    if (button == "jogd") return run(Kind::Royalty, ui);
    if (button == "excel") return write_workbooks(ui);
    ListForm::press(button, ui);
}

// today() serves the month of a new tkieg row, clock_() the date in the result rows. The members
// are filled by position, so this order has to follow EjiRun.
EjiRun EjiForm::run_context() const {
    return {app().workstation, cazon(), evho(), today(), clock_()};
}

void EjiForm::run(Kind kind, Ui& ui) {
    const bool personal = kind == Kind::Personal;
    const std::string month = evho();
    if (!ui.ask("FIGYELMEZTETÉS!", "A belépéskor megadott hónap" + text::left(month, 4) + "." +
                                       text::substr(month, 4, 2) +
                                       "\nErre a hónapra szeretné a jogdíj adatokat átvenni "
                                       "\nés a számfejtést elindítani?"))
        return;
    const auto file = ui.choose_open_file(personal ? "Személyi adatok EXCEL fájlból"
                                                   : "Jogdij adatok EXCEL fájlból",
                                          {{"Excel táblázat", "*.xls *.xlsx"}});
    if (!file || text::is_blank(*file)) {
        ui.message("HIBA", "Hiányzó EXCEL fájl");
        return;
    }
    // Only digits and unaccented letters pass, after the folder and the .xls ending are cut off:
    // adat_1.xls is refused, and the message shows "_" as the reason.
    const FileNameTest name = x_fnell(*file);
    if (!name.bad.empty()) {
        ui.message(k_bad_name_title, name.name + "\n" + name.bad);
        return;
    }

    const std::string table = app::work_table_name(app().workstation, personal ? k_eja : k_ejb);
    const std::string not_read = "Nem sikerült az adatátvét\nEllenőrizze a " + *file + " táblát!";
    try {
        const platform::sheet::Sheet sheet = platform::sheet::read_sheet(*file);
        // The last argument is true only for royalty, whose table has the evho and adosz columns
        // that the empty-row test reads.
        const std::vector<std::string> unfit = fill_work_table(env(), table, sheet, !personal);
        if (!unfit.empty()) {
            std::string lines = "A(z) " + *file + " munkalap celláit a tábla nem tudja felvenni:";
            // At most twenty cells are listed: with 23 unfit ones the box ends in "... és még 3".
            for (std::size_t i = 0; i < unfit.size() && i < 20; ++i)
                lines += "\n" + unfit[i];
            if (unfit.size() > 20) lines += "\n... és még " + std::to_string(unfit.size() - 20);
            ui.message("HIBA", lines);
            return;
        }
    } catch (const platform::sheet::SheetError& e) {
        ui.message("HIBA", not_read + "\n" + e.what());
        return;
    }
    // A sheet that gave no rows, or royalty rows that were all dropped as empty, ends here before
    // the import.
    if (env().cursor(table).count() == 0) {
        ui.message("HIBA", not_read);
        return;
    }
    // The user sees the loaded rows before the import touches the master data; a false answer ends
    // the run at this point.
    if (!forms::browse_work_table(env(), table, std::string(k_form), ui)) return;

    const auto progress = [&ui](long done, long total) {
        ui.progress("EJI adatátvétel", done, total);
    };
    EjiOutcome out;
    try {
        out = personal ? import_personal(env(), run_context(), progress)
                       : import_royalty(env(), run_context(), progress);
    } catch (const store::StoreError& e) {
        ui.progress("", 0, 0);
        ui.message("HIBA", e.what());
        return;
    }
    ui.progress("", 0, 0);
    const std::size_t first = personal ? 0 : 2;
    // The count covers the whole table, earlier runs included. Where it has rows the proposed name
    // is set anew, which replaces a name typed in after an earlier run.
    for (std::size_t i = first; i < first + 2; ++i) {
        if (env().cursor(app::work_table_name(app().workstation, k_results[i].code)).count() == 0)
            continue;
        names_[i] = std::string(k_results[i].head) + month + k_results[i].tail;
        named_[i] = true;
    }
    if (!out.recalculate.empty()) list_recalculations(out.recalculate, ui);
}

void EjiForm::list_recalculations(const std::vector<std::string>& lines, Ui& ui) {
    const std::string& ws = app().workstation;
    const std::string name = app::work_table_name(ws, "MGJ");
    env().create_work_table({name, {store::C("ww", 100)}, {}});
    {
        // The list is committed, and the block ends with its cursor closed, before okfil opens the
        // table for the report.
        store::Transaction tx(env());
        store::Cursor log = env().cursor(name);
        log.append({{"ww", std::string("Már számfejtett hónapba került adat:")}});
        for (const std::string& l : lines)
            log.append({{"ww", l}});
        tx.commit();
    }
    auto work = app::okfil(env(), ui, ws, app().workdir, "MGJ");
    if (!work.ok) return;
    platform::report::CursorSource rows(*work.table);
    forms::lst(ui, "mgj", rows, report_context());
}

void EjiForm::write_workbooks(Ui& ui) {
    const auto chosen = ui.choose_folder("EXCEL táblához");
    // Without a chosen folder the workbooks go to the working directory.
    const std::filesystem::path folder = chosen && !text::is_blank(*chosen)
                                             ? std::filesystem::path(*chosen)
                                             : std::filesystem::path(app().workdir);
    std::vector<std::size_t> due;
    // The names are tested for the whole set before the first workbook is written, so a bad name
    // does not leave half a set behind. An empty table is passed over with its name untested.
    for (std::size_t i = 0; i < k_results.size(); ++i) {
        if (env().cursor(app::work_table_name(app().workstation, k_results[i].code)).count() == 0)
            continue;
        // A name of digits and letters alone names no other folder.
        const std::string bad = bad_name_characters(names_[i]);
        if (names_[i].empty() || !bad.empty()) {
            ui.message(k_bad_name_title, names_[i] + "\n" + bad);
            return;
        }
        due.push_back(i);
    }
    std::string written;
    for (std::size_t i : due) {
        store::Cursor c = env().cursor(app::work_table_name(app().workstation, k_results[i].code));
        // The tnev order is built on the first five characters, so names alike that far are not
        // sorted further among themselves.
        c.set_order("tnev");
        const std::filesystem::path target = folder / (names_[i] + ".xlsx");
        try {
            platform::sheet::copy_to_xlsx(c, target);
        } catch (const platform::sheet::SheetError& e) {
            ui.message("HIBA", e.what());
            return;
        }
        written += target.string() + "\n";
    }
    if (written.empty())
        ui.message("KÖZLEMÉNY", "A feldolgozás érvénytelen");
    else
        ui.message("AZ EXCEL TÁBLÁK ELKÉSZÜLTEK", written);
}

} // namespace dax::service
