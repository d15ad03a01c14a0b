/*
 * Drives a three-page form through callbacks that work by name: layout() declares the boxes and
 * grids, and value(), edit(), grid_value() and grid_edit() answer for those same names. start()
 * creates the work tables and remembers the record numbers behind the code grids. Entering the
 * package page fills the two person lists, and Ok turns their ticks into a request for
 * run_monthly_return(), whose outcome decides which result buttons appear. Edits in the code grids
 * reach the database at once, while person ticks and the two check boxes stay in memory until a
 * run reads them.
 */
#include "returns/monthly_return_form.h"

#include <algorithm>

#include "app/workstation.h"
#include "core/codepage.h"
#include "core/text.h"
#include "platform/report/row_source.h"
#include "platform/sheet/cell.h"
#include "returns/duplicate_persons.h"
#include "returns/employer_page.h"
#include "returns/help_picture_form.h"
#include "returns/import_file.h"
#include "returns/relation_codes.h"

namespace dax::returns {

namespace store = platform::store;
using forms::BoxKind;
using forms::GridColumn;

namespace {

// Person keys are cut to this width before they are compared or extended. The casual lookup
// appends the month to it, so 15 characters plus "201704" make a 21-character key prefix.
constexpr std::size_t k_azon = 15;
constexpr const char* k_caption =
    "Magánszemélyenkénti összesitő a kifizetésekkel,juttatásokkal összefüggő adóról,járulékokról";

// A column is read-only text unless the caller says otherwise, so an editable check box has to
// pass both the kind and the flag.
GridColumn col(std::string name, std::string heading, int width, BoxKind kind = BoxKind::Text,
               bool editable = false, std::string tooltip = {}) {
    GridColumn c;
    c.name = std::move(name);
    c.heading = std::move(heading);
    c.width = width;
    c.kind = kind;
    c.editable = editable;
    c.tooltip = std::move(tooltip);
    return c;
}

// These buttons share one visibility flag, handover_, and so appear and vanish together with the
// file list.
bool is_button_of_results(const std::string& b) {
    return b == "APEH1" || b == "APEH2" || b == "Command1" || b == "C_info2";
}

} // namespace

// The folder gets its default here and may be replaced through set_return_folder(). The run, the
// hand-over and the ticket read-back all use this one member, so they look at the same files.
MonthlyReturnForm::MonthlyReturnForm(const forms::AppContext& app)
    : WorkingForm(app), folder_(return_folder()) {}

forms::Form MonthlyReturnForm::layout() const {
    forms::Page codes("A 1708 kódjai");
    codes.group("Jutalom,évvégi részesedés jelölése");
    // In the code grids a column name is also the field name: grid_value() reads the field called
    // by it and grid_edit() writes to it. Renaming a column here without the table field breaks
    // both directions.
    codes.add(forms::Grid{"berkod1",
                          {col("kod", "Kód", 4), col("megn", "Megnevezés", 30),
                           col("jevvr", "Jut+évv.rész", 6, BoxKind::Check, true),
                           col("adokod", "Adókód", 6, BoxKind::Combo, true,
                               "Ezt csak akkor töltse ki,ha adóterhet nem viselő járandóság.")}});
    codes.group("Alkalmazás minősége fogl.jelleg szerint");
    codes.add(forms::Grid{"fogjel",
                          {col("kod", "Kód", 3, BoxKind::Text, true),
                           col("megn", "Megnevezés", 30, BoxKind::Text, true),
                           col("alkmin", "Alk.min.", 6, BoxKind::Combo, true)}});
    codes.notice("Alkalmazás minősége ");
    codes.notice("személyre szólóan,");
    codes.notice("ha a jelöléssel");
    codes.notice("nem adható meg");
    // This box edits the relation code of one person, the row current in the employee grid on the
    // package page. With no such row it shows an empty text and refuses edits.
    codes.add(forms::ComboBox("alkmin", "", 40));

    forms::Page package("Csomag összeállitás");
    package.add(forms::TextBox("honap", "", 10).readonly());
    package.add(forms::Label("progress", ""));
    package.add(forms::Grid{"fto",
                            {col("azon", "Azonositó", 15), col("dnev", "Vállalati dolgozó", 32),
                             col("valaszt", "Választ", 6, BoxKind::Check, true),
                             col("ujra", "2016.újra", 6, BoxKind::Check, true)}});
    package.add(forms::Grid{"ato",
                            {col("azon", "Azonositó", 15), col("dnev", "Alkalmi munkavállaló", 32),
                             col("valaszt", "Választ", 6, BoxKind::Check, true)}});
    package.add(forms::Grid{"txt", {col("fnev", "", 60)}});
    package.add(forms::CheckBox("helyes", "Helyesbités"));
    package.add(forms::CheckBox("bontas", "Implista bontása 3 részre"));

    forms::Page settlement("Adóeltérés rendezés kódjai");
    settlement.notice("Jelölje meg azt a kódot (kódokat)");
    settlement.notice("amelyen a dolgozók az előző évi adóvisszatéritést kapják");
    // This grid shows the same table as berkod1 with a different mark column. Both use the one
    // list of record numbers in berkod_, so row n is the same pay item on either page.
    settlement.add(forms::Grid{"berkod3",
                               {col("kod", "Kód", 4), col("megn", "Megnevezés", 30),
                                col("adovt", "Adó", 4, BoxKind::Check, true)}});
    settlement.notice("Jelölje meg azt a kódot (kódokat)");
    settlement.notice("amelyen a dolgozóktól az előző évi adóhátralékot vonja");
    settlement.add(forms::Grid{"levkod",
                               {col("kod", "Kód", 4), col("megn", "Megnevezés", 20),
                                col("adole", "Adó", 4, BoxKind::Check, true)}});

    // The run's buttons and the hand-over stand on the package page, which they belong to; the
    // read-back, the help picture and the exit stay in the form's row.
    package.add(forms::Button::own("C_ok1", "Ok", "Adatgyüjtés inditása."));
    package.add(forms::Button::own("C_megs1", "Mégsem", "Kijelölések érvényteleitése."));
    package.add(
        forms::Button::own("C_info1", "HIBA", "Az adatgyüjtés során feltárt hiányosságok."));
    package.add(forms::Button::own("C_info2", "Lista"));
    for (auto& b : handover_buttons())
        package.add(b);
    package.add(empty_import_folder_button());
    std::vector<forms::Button> buttons = {forms::Button::own("Command2", "Közteherjegy ellenőrzés"),
                                          help_picture_button(), forms::Button::of("c_exit")};

    // The order of the page() calls has to match k_codes_page, k_package_page and
    // k_settlement_page (0, 1, 2), because page_changed() and shown() compare the page index with
    // those constants.
    return forms::Form(k_form, k_caption)
        .with_rights("K08M")
        .with_context()
        .page(std::move(codes))
        .page(std::move(package))
        .page(std::move(settlement))
        .with_buttons(std::move(buttons));
}

// The work tables are created before anything else, so the later lookups by workstation table name
// have something to open. The code rows are collected once here and are not collected again while
// the form runs.
bool MonthlyReturnForm::start(platform::prompt::Ui&) {
    create_monthly_work_tables(env(), app().workstation);
    berkod_ = code_rows("berkod");
    fogjel_ = code_rows("fogjel");
    levkod_ = code_rows("levkod");
    return true;
}

// Collects record numbers in kod order instead of copying the rows. A grid row therefore stays
// tied to its record even when the user changes kod in the fogjel grid, which would move the
// record in the index.
std::vector<std::int64_t> MonthlyReturnForm::code_rows(const std::string& table) const {
    std::vector<std::int64_t> out;
    store::Cursor c = env().cursor(table);
    c.set_order("kod");
    for (c.go_top(); !c.eof(); c.skip())
        out.push_back(c.recno());
    return out;
}

// Decides visibility from the current page and the outcome of the last run: the error list button
// follows info1_, the result buttons follow handover_. A name not listed here is visible, so a new
// button that depends on a run must be added.
bool MonthlyReturnForm::shown(const std::string& b) const {
    if (b == "C_ok1" || b == "C_megs1") return page_ == k_package_page;
    if (b == "C_info1") return info1_;
    if (is_button_of_results(b)) return handover_;
    return true;
}

forms::BoxState MonthlyReturnForm::state(const std::string& box) const {
    forms::BoxState s;
    // The file list box is not a button and has no entry in shown(), which would report it as
    // visible. It is tied to handover_ here instead.
    if (box == "txt")
        s.visible = handover_;
    else
        s.visible = shown(box);
    return s;
}

forms::Value MonthlyReturnForm::value(const std::string& box) const {
    if (box == "progress") return progress_;
    if (box == "honap") {
        const std::string ho = evho();
        // Month "201704" becomes "2017.04.Hó". A text shorter than six characters is shown as it
        // stands, since the second substr() needs at least four characters to start from.
        return ho.size() >= 6 ? ho.substr(0, 4) + "." + ho.substr(4, 2) + ".Hó" : ho;
    }
    if (box == "helyes") return helyes_;
    if (box == "bontas") return split_;
    if (box == "alkmin") {
        // The index can point at nothing: current_employee_ starts at 0 while the list is still
        // empty until the package page is first opened. edit() makes the same check before
        // writing.
        if (current_employee_ < 0 || current_employee_ >= static_cast<int>(employees_.size()))
            return std::string();
        return person_relation_code(env(), employees_[current_employee_].azon);
    }
    return std::string();
}

bool MonthlyReturnForm::edit(const std::string& box, const forms::Value& v, platform::prompt::Ui&) {
    if (box == "helyes") {
        helyes_ = std::get<bool>(v);
        return true;
    }
    if (box == "bontas") {
        split_ = std::get<bool>(v);
        return true;
    }
    if (box == "alkmin") {
        if (current_employee_ < 0 || current_employee_ >= static_cast<int>(employees_.size()))
            return false;
        // The new code goes to the database under the person's azon immediately, and the result of
        // that write is what the form gets back. Mégsem does not undo it.
        return set_person_relation_code(env(), employees_[current_employee_].azon,
                                        std::get<std::string>(v));
    }
    return false;
}

std::vector<forms::Choice> MonthlyReturnForm::choices(const std::string& box) const {
    if (box != "alkmin") return {};
    return coded_choices(env(), "alkmin");
}

// Two grid columns offer coded choices: adokod in berkod1 takes them from "mk8a", alkmin in fogjel
// from "alkmin". Any other combination gets an empty list.
std::vector<forms::Choice> MonthlyReturnForm::grid_choices(const std::string& grid, int,
                                                           const std::string& column) const {
    const bool tax_kind = grid == "berkod1" && column == "adokod";
    const bool insurance = grid == "fogjel" && column == "alkmin";
    if (!tax_kind && !insurance) return {};
    return coded_choices(env(), tax_kind ? "mk8a" : "alkmin");
}

// Turns a grid row into a cursor on its record. The two pay item grids map to the table berkod;
// for the other code grids the grid name is itself the table name. Only the code grids may come
// here, as any unrecognised name would be paired with the record numbers of levkod_.
store::Cursor MonthlyReturnForm::row_of(const std::string& grid, int row) const {
    const bool items = grid == "berkod1" || grid == "berkod3";
    const auto& rows = items ? berkod_ : grid == "fogjel" ? fogjel_ : levkod_;
    store::Cursor c = env().cursor(items ? "berkod" : grid);
    if (row >= 0 && row < static_cast<int>(rows.size()))
        c.go(rows[row]);
    else
        c.go(0);
    return c;
}

// Also serves as the bounds check of grid_value() and grid_edit(). An unknown grid has 0 rows, so
// every row index for it is turned away there.
int MonthlyReturnForm::grid_rows(const std::string& grid) const {
    if (grid == "fto") return static_cast<int>(employees_.size());
    if (grid == "ato") return static_cast<int>(workers_.size());
    if (grid == "txt") return static_cast<int>(files_.size());
    if (grid == "berkod1" || grid == "berkod3") return static_cast<int>(berkod_.size());
    if (grid == "fogjel") return static_cast<int>(fogjel_.size());
    if (grid == "levkod") return static_cast<int>(levkod_.size());
    return 0;
}

forms::Value MonthlyReturnForm::grid_value(const std::string& grid, int row,
                                           const std::string& column) const {
    // From here on the row index is valid for the vector behind the grid, which is what makes the
    // unchecked indexing below permissible.
    if (row < 0 || row >= grid_rows(grid)) return std::string();
    if (grid == "fto") {
        const auto& r = employees_[row];
        if (column == "azon") return r.azon;
        if (column == "dnev") return r.dnev;
        if (column == "valaszt") return r.valaszt;
        if (column == "ujra") return r.ujra;
        return std::string();
    }
    if (grid == "ato") {
        const auto& r = workers_[row];
        if (column == "azon") return r.azon;
        if (column == "dnev") return r.dnev;
        if (column == "valaszt") return r.valaszt;
        return std::string();
    }
    if (grid == "txt") return files_[row];
    const store::Cursor c = row_of(grid, row);
    if (c.eof()) return std::string();
    // Check columns must be returned as a logical value, not as text. A new check column in a code
    // grid has to be named here too, or it falls through to the text read below.
    if (column == "jevvr" || column == "adovt" || column == "adole") return c.logical(column);
    return text::trim(c.str(column));
}

// Only the employee grid keeps a selection, because the alkmin box depends on it. The other grids
// report their first row, and an empty grid reports -1.
int MonthlyReturnForm::grid_current(const std::string& grid) const {
    if (grid == "fto") return employees_.empty() ? -1 : current_employee_;
    return grid_rows(grid) > 0 ? 0 : -1;
}

void MonthlyReturnForm::grid_select(const std::string& grid, int row, platform::prompt::Ui&) {
    if (grid == "fto") current_employee_ = row;
}

bool MonthlyReturnForm::grid_editable(const std::string& grid, int,
                                      const std::string& column) const {
    // The ujra tick can be changed in the month 201704 alone. grid_edit() repeats the test, so the
    // value stays unset in other months even if an edit arrives by another way.
    if (grid == "fto" && column == "ujra") return evho() == "201704";
    return true;
}

// Returns false when nothing was stored. In the person grids this changes the in-memory rows that
// run() reads later, whereas the code grids are written through a cursor.
bool MonthlyReturnForm::grid_edit(const std::string& grid, int row, const std::string& column,
                                  const forms::Value& v, platform::prompt::Ui&) {
    if (row < 0 || row >= grid_rows(grid)) return false;
    if (grid == "fto") {
        if (column == "valaszt")
            employees_[row].valaszt = std::get<bool>(v);
        else if (column == "ujra" && evho() == "201704")
            employees_[row].ujra = std::get<bool>(v);
        else
            return false;
        return true;
    }
    if (grid == "ato") {
        if (column != "valaszt") return false;
        workers_[row].valaszt = std::get<bool>(v);
        return true;
    }
    if (grid == "txt") return false;
    store::Cursor c = row_of(grid, row);
    if (c.eof()) return false;
    // The marks go straight into the code tables.
    c.replace(column, v);
    return true;
}

forms::CellStyle MonthlyReturnForm::grid_style(const std::string& grid, int row,
                                               const std::string&) const {
    forms::CellStyle s;
    if (grid != "fto" || row < 0 || row >= static_cast<int>(employees_.size())) return s;
    // The mark from the duplicate table wins over the leaver colour, so a marked person who has
    // also left is shown in the refused colour.
    if (employees_[row].jel)
        s.foreground = forms::colours::refused;
    else if (!employees_[row].kilepdat.empty())
        s.foreground = forms::colours::leaver;
    return s;
}

// The lists are built on entering the package page rather than in start(), so the person tables
// are not read for someone who only edits codes.
void MonthlyReturnForm::page_changed(int page, platform::prompt::Ui&) {
    page_ = page;
    if (page == k_package_page) build_lists();
}

void MonthlyReturnForm::build_lists() {
    const std::string firm = cazon();
    // The list is filled only while it is empty. Leaving the page and coming back therefore keeps
    // the user's ticks, and clear_selection() keeps the rows for the same reason: emptying them
    // would bring the default ticks back.
    if (employees_.empty()) {
        // The duplicate table: a tax number that stands under two firm codes sharing one
        // company tax number is filed under its first firm code only.
        const DuplicatePersons dups(env(), firm);
        store::Cursor f = env().cursor("fotorzs");
        f.set_order("azon");
        // seek() goes to the start of the firm's keys and the loop ends at the first key without
        // that prefix. This relies on the azon order set just before; in another order the firm's
        // records would not stand together.
        for (f.seek(firm); !f.eof() && text::starts_with(f.str("azon"), firm); f.skip()) {
            EmployeeRow r;
            r.azon = text::left(f.str("azon"), k_azon);
            r.dnev = text::trim(joined_name(engine::RecordValues::read(f)));
            r.nevind = text::trim(f.str("nevind"));
            r.kilepdat = f.date("kilepdat");
            const std::string adosz = text::trim(f.str("adosz"));
            // jel only drives the colour and cannot be edited, while valaszt is the starting tick
            // and may be changed by the user. Both come from the tax number, so it is read before
            // either is set.
            r.jel = dups.marked(adosz);
            r.valaszt = dups.ticked(adosz, text::left(r.azon, 3));
            employees_.push_back(std::move(r));
        }
        // Leavers after everybody still employed, each group in name order.
        std::stable_sort(employees_.begin(), employees_.end(),
                         [](const EmployeeRow& a, const EmployeeRow& b) {
                             // When exactly one of the two has a leaving date, the answer is
                             // whether that one is b. For a still employed and b gone, lb is true
                             // and a goes first; the other way round it is false. Names are
                             // compared only within a group.
                             const bool la = !a.kilepdat.empty(), lb = !b.kilepdat.empty();
                             if (la != lb) return lb;
                             return core::compare_cp1250(a.nevind, b.nevind) < 0;
                         });
        current_employee_ = 0;
    }
    if (workers_.empty()) {
        store::Cursor w = env().cursor("alkt");
        w.set_order("azon");
        store::Cursor e = env().cursor("eber");
        e.set_order("azon");
        for (w.seek(firm); !w.eof() && text::starts_with(w.str("azon"), firm); w.skip()) {
            // The pay rows of one person and month share this prefix, and the loop adds up four
            // amount fields over all of them. The test below is on the sum: rows of 5000 and -5000
            // give zero and leave the worker off the list.
            const std::string key = text::left(w.str("azon"), k_azon) + evho();
            Decimal total;
            for (e.seek(key); !e.eof() && text::starts_with(e.key(), key); e.skip())
                total += e.num("berido") + e.num("berszab") + e.num("bszber") + e.num("ktjegy");
            if (total.is_zero()) continue;
            // Everyone who gets this far starts ticked. The run may still pass over such a worker
            // if the tax number also has a pay record of the month as an employee.
            workers_.push_back({text::left(w.str("azon"), k_azon), text::trim(w.str("tnev")),
                                text::trim(w.str("nevind")), true});
        }
        std::stable_sort(workers_.begin(), workers_.end(),
                         [](const WorkerRow& a, const WorkerRow& b) {
                             return core::compare_cp1250(a.nevind, b.nevind) < 0;
                         });
    }
    progress_.clear();
}

// Puts the form back to its state before a run. The file list is emptied with the flags, because
// run() appends to it and a second run would otherwise show the earlier names again.
void MonthlyReturnForm::hide_results() {
    info1_ = info2_ = handover_ = false;
    files_.clear();
}

// Removes the ticks but leaves the rows, the correction and split boxes and the marks in the code
// tables as they are.
void MonthlyReturnForm::clear_selection() {
    for (auto& r : employees_)
        r.valaszt = r.ujra = false;
    for (auto& r : workers_)
        r.valaszt = false;
    current_employee_ = 0;
    hide_results();
}

void MonthlyReturnForm::run(platform::prompt::Ui& ui) {
    MonthlyReturnRequest rq;
    rq.ws = app().workstation;
    rq.cazon = text::trim(cazon());
    rq.evho = evho();
    rq.helyes = helyes_;
    rq.split = split_;
    rq.folder = folder_;
    // The two ticks are gathered independently: a person with ujra but without valaszt is passed
    // in again, yet not in employees, and the run loops over employees.
    for (const auto& r : employees_) {
        if (r.valaszt) rq.employees.push_back(r.azon);
        if (r.ujra) rq.again.push_back(r.azon);
    }
    for (const auto& r : workers_)
        if (r.valaszt) rq.workers.push_back(r.azon);
    rq.progress = [&](const std::string& who) { progress_ = who; };
    // The object is created on the first run that asks for it and reused by later ones. It has to
    // be a member, since MonthlyRun receives a plain pointer to it and previous_year() hands it
    // out afterwards.
    rq.previous_year = [this](MonthlyRun& r, platform::prompt::Ui& u) {
        if (!previous_)
            previous_ = std::make_unique<PreviousYear>(env().catalogue(), app().fo_aktev);
        open_previous_year(*previous_, r, app().data_dir, u);
    };
    // Clearing comes before the call, so a run that is refused or ends in errors leaves no buttons
    // or file names from an earlier success on the screen.
    hide_results();
    outcome_ = run_monthly_return(env(), rq, ui);
    // A refused run stops here, and the employer page does not open. A run that finished with
    // errors goes on: it offers the error list, and the employer page follows in that case as
    // well.
    if (!outcome_.ran) return;
    if (outcome_.errors) {
        info1_ = true;
    } else {
        handover_ = info2_ = true;
        store::Cursor files = env().cursor(file_list_name(app().workstation));
        files.set_order("fnev");
        for (files.go_top(); !files.eof(); files.skip())
            files_.push_back(text::trim(files.str("fnev")));
    }
    // An installed opener replaces the built-in page completely, so it has to deal with the folder
    // and the rate prompt itself; those are passed on only in the other branch.
    if (employer_page_) {
        employer_page_(helyes_, outcome_.casual_only, ui);
    } else {
        EmployerPageForm page(app(), helyes_, outcome_.casual_only);
        page.set_folder(folder_);
        page.set_rate_prompt(ask_rate_);
        page.open(ui);
    }
}

void MonthlyReturnForm::print(platform::prompt::Ui& ui, const char* code, const char* report) {
    // A missing work table makes the button do nothing. Otherwise the list is printed in rmez
    // order, the one index the error list has.
    if (!env().has_work_table(app::work_table_name(app().workstation, code))) return;
    auto work = app::okfil(env(), ui, app().workstation, app().workdir, code);
    if (!work.ok) return;
    work.table->set_order("rmez");
    platform::report::CursorSource rows(*work.table);
    forms::ReportContext ctx = month_report_context();
    ctx.host = host_.get();
    ctx.reports_dir = reports_dir_;
    forms::lst(ui, report, rows, ctx);
}

// Reads the written files again and shows the ticket lines with their total. If reading throws,
// the assignment does not happen and tickets_ keeps its earlier content.
void MonthlyReturnForm::read_back(platform::prompt::Ui& ui) {
    try {
        tickets_ = read_back_tickets(env(), app().workstation, folder_);
    } catch (const platform::sheet::SheetError& e) {
        ui.message("HIBA", e.what());
        return;
    }
    if (!tickets_.unreadable.empty()) {
        std::string text = "Ezek a sorok nem olvashatók, kimaradnak:";
        // The message names at most 20 lines to stay readable. With 23 unreadable lines, 20 are
        // listed and the last row says that 3 more exist. The readable lines are still shown and
        // summed.
        for (std::size_t i = 0; i < tickets_.unreadable.size() && i < 20; ++i)
            text += "\n" + tickets_.unreadable[i];
        if (tickets_.unreadable.size() > 20)
            text += "\n... és még " + std::to_string(tickets_.unreadable.size() - 20) + " sor";
        ui.message("HIBA", text);
    }
    ui.message("KÖZLEMÉNY", "A következőkben megnézheti,az eredeti állapotában,hogy\n"
                            "mit ad át a program A NAV adatbázisába,KÖZTEHERJEGYKÉNT\n"
                            "(Kilépés Esc,vagy ablak zárás)");
    platform::prompt::BrowseTable table;
    table.columns = {{"ww", 50}};
    for (const auto& l : tickets_.lines)
        table.rows.push_back({l});
    // The window shows the lines as the files hold them; what is typed into it is dropped.
    ui.browse(app::work_table_name(app().workstation, "ZEL"), table);
    if (!ui.ask("ELLENŐRZÉS", "Az össszes közteherjegy értéke=" + std::to_string(tickets_.total) +
                                  "Ft\nAz adatokat kéri excelbe?"))
        return;
    const std::string name = app::work_table_name(app().workstation, "ZEL");
    // The copy takes its rows from the work table that read_back_tickets() filled, not from the
    // browse window, so it matches the lines and total shown. Without an installed dialog the yes
    // answer has no effect.
    if (copy_dialog_ && env().has_work_table(name))
        copy_dialog_(env(), forms::TableCopyRequest{name, "XLS", 0, {}}, ui);
}

// Dispatches by the button names declared in layout(). What is not handled here, such as the exit
// button, goes to the base class, so that last call must stay.
void MonthlyReturnForm::press(const std::string& button, platform::prompt::Ui& ui) {
    if (button == "C_ok1") {
        if (page_ == k_package_page) run(ui);
        return;
    }
    if (button == "C_megs1") {
        if (page_ == k_package_page) clear_selection();
        return;
    }
    if (button == "C_info1") return print(ui, "MGJ", "mgj");
    if (button == "C_info2") return print(ui, "L08", "k081");
    if (button == "Command2") return read_back(ui);
    if (button == "APEH1" || button == "APEH2") {
        // A new hand-over object is made for each press, with the current folder. The setup
        // callback has to run before either button method so that its settings are in place when
        // the work begins.
        FormFillerHandover handover(monthly_return_copy(), folder_);
        if (handover_setup_) handover_setup_(handover);
        if (button == "APEH1")
            handover.first_button(hvez(), ui);
        else
            handover.second_button(hvez(), ui);
        return;
    }
    if (button == "APEH3") {
        if (help_) help_(ui);
        return;
    }
    if (button == "Command1") {
        ui.message("KÖZLEMÉNY", empty_import_folder_advice());
        return;
    }
    WorkingForm::press(button, ui);
}

} // namespace dax::returns
