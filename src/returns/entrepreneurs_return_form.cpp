/*
 * Shows the two pages of the form, keeps the person list with its ticks, and hands the ticked
 * persons to `run_entrepreneurs_return`. `start` creates the work tables and notes the record
 * numbers of `fogjel`; the person list is built later, when the package page opens on an empty
 * list. The grid methods share `persons_` and `current_`, which also pick the person whose
 * relation code the codes page shows. `press` starts the run, and its outcome sets the two flags
 * that `shown` reads to reveal the result buttons.
 */
#include "returns/entrepreneurs_return_form.h"

#include <algorithm>

#include "app/rights.h"
#include "app/workstation.h"
#include "core/codepage.h"
#include "core/text.h"
#include "returns/duplicate_persons.h"
#include "returns/import_file.h"
#include "returns/monthly_return_run.h"
#include "returns/relation_codes.h"
#include "returns/work_list_print.h"

namespace dax::returns {

namespace store = platform::store;
using forms::BoxKind;
using forms::GridColumn;

namespace {

// `build_list` cuts each record's `azon` to this length, and the cut key is what the run and the
// relation code calls receive.
constexpr std::size_t k_azon = 15;
// Leavers stand in grey-teal (64, 128, 128) in this list.
constexpr const char* k_leaver = "#408080";
constexpr const char* k_caption = "A kiegészitő tevékenységet folytatónak nem minősülő egyéni "
                                  "vállalkozók bevallása";

// A column is plain text and read-only unless the call says otherwise.
GridColumn col(std::string name, std::string heading, int width, BoxKind kind = BoxKind::Text,
               bool editable = false) {
    GridColumn c;
    c.name = std::move(name);
    c.heading = std::move(heading);
    c.width = width;
    c.kind = kind;
    c.editable = editable;
    return c;
}

} // namespace

// The default folder stands until `set_return_folder` replaces it; the run writes to it and the
// hand-over reads the same member.
EntrepreneursReturnForm::EntrepreneursReturnForm(const forms::AppContext& app)
    : WorkingForm(app), folder_(return_folder()) {}

// The box, column and button names given here are the strings the other methods compare, so a
// rename has to be made in both places. The pages must be added in the order of `k_codes_page` (0)
// and `k_package_page` (1).
forms::Form EntrepreneursReturnForm::layout() const {
    forms::Page codes("A 1758 kódjai");
    codes.group("Alkalmazás minősége fogl.jelleg szerint");
    codes.add(forms::Grid{"fogjel",
                          {col("kod", "Kód", 3, BoxKind::Text, true),
                           col("megn", "Megnevezés", 30, BoxKind::Text, true),
                           col("alkmin", "Alk.min.", 6, BoxKind::Combo, true)}});
    codes.notice("Alakalmazás minősége személyre szólóan,");
    codes.notice("ha a fenti jelöléssel nem adható meg");
    codes.add(forms::ComboBox("alkmin", "", 40));

    forms::Page package("Csomag összeállitás");
    package.add(forms::TextBox("honap", "", 10).readonly());
    package.add(forms::Label("progress", ""));
    package.add(forms::Grid{"fto",
                            {col("azon", "Azonositó", 15), col("dnev", "Dolgozó neve", 32),
                             col("valaszt", "Választ", 6, BoxKind::Check, true)}});
    package.add(forms::Grid{"txt", {col("fnev", "", 60)}});
    package.add(forms::CheckBox("helyes", "Helyesbités"));

    // The results' buttons and the hand-over stand on the package page they belong to; the run
    // and the clearing stay in the form's row, where the run checks the firm on either page.
    package.add(forms::Button::own("c_info1", forms::with_hot_key("HIBA", 'H'),
                                   "Az adatgyüjtés során feltárt hiányosságok."));
    package.add(forms::Button::own("c_info2", forms::with_hot_key("Lista", 'L')));
    for (auto& b : handover_buttons())
        package.add(b);

    return forms::Form(k_form, k_caption)
        .with_rights(app::rights_key(k_form))
        .with_context()
        .page(std::move(codes))
        .page(std::move(package))
        .with_buttons({forms::Button::own("c_ok", "Ok", "Adatgyüjtés inditása."),
                       forms::Button::own("c_megs", "Mégsem", "Kijelölések érvényteleitése."),
                       forms::Button::of("c_exit")});
}

// Rows are held by record number, taken once in `kod` order, so editing a `kod` in the grid does
// not move a row while the form is open.
bool EntrepreneursReturnForm::start(platform::prompt::Ui&) {
    create_monthly_work_tables(env(), app().workstation);
    store::Cursor c = env().cursor("fogjel");
    c.set_order("kod");
    for (c.go_top(); !c.eof(); c.skip())
        fogjel_.push_back(c.recno());
    return true;
}

// `state` asks this for every box, not only for buttons, so a name not listed here must count as
// shown.
bool EntrepreneursReturnForm::shown(const std::string& b) const {
    if (b == "c_info1") return errors_shown_;
    if (b == "c_info2" || b == "APEH1" || b == "APEH2") return results_shown_;
    return true;
}

forms::BoxState EntrepreneursReturnForm::state(const std::string& box) const {
    forms::BoxState s;
    // The file list is kept for the hand-over; the clerk sees the count instead.
    s.visible = box != "txt" && shown(box);
    return s;
}

forms::Value EntrepreneursReturnForm::value(const std::string& box) const {
    if (box == "progress") return progress_;
    if (box == "honap") {
        // A month "201705" shows as "2017.05.Hó"; a text under six characters is shown unchanged,
        // which also keeps `substr` within its range.
        const std::string ho = evho();
        return ho.size() >= 6 ? ho.substr(0, 4) + "." + ho.substr(4, 2) + ".Hó" : ho;
    }
    if (box == "helyes") return helyes_;
    if (box == "alkmin") {
        // Before the package page has been opened the list is empty while `current_` is 0, so this
        // test must come before the index; the box is then blank.
        if (current_ < 0 || current_ >= static_cast<int>(persons_.size())) return std::string();
        return person_relation_code(env(), persons_[current_].azon);
    }
    return std::string();
}

// The correction flag stays in the form until the run takes it, while the relation code is written
// for the current person at once. False tells the caller that the value was not taken.
bool EntrepreneursReturnForm::edit(const std::string& box, const forms::Value& v,
                                   platform::prompt::Ui&) {
    if (box == "helyes") {
        helyes_ = std::get<bool>(v);
        return true;
    }
    if (box == "alkmin") {
        if (current_ < 0 || current_ >= static_cast<int>(persons_.size())) return false;
        return set_person_relation_code(env(), persons_[current_].azon, std::get<std::string>(v));
    }
    return false;
}

std::vector<forms::Choice> EntrepreneursReturnForm::choices(const std::string& box) const {
    if (box != "alkmin") return {};
    return coded_choices(env(), "alkmin");
}

// The grid's combo and the single person's combo draw on the same coded list, so both offer the
// same relation codes.
std::vector<forms::Choice> EntrepreneursReturnForm::grid_choices(const std::string& grid, int,
                                                                 const std::string& column) const {
    if (grid != "fogjel" || column != "alkmin") return {};
    return coded_choices(env(), "alkmin");
}

// Any other grid, such as the hidden `txt`, has no rows here, and `grid_value` and `grid_edit`
// then turn down every row of it through their range check.
int EntrepreneursReturnForm::grid_rows(const std::string& grid) const {
    if (grid == "fto") return static_cast<int>(persons_.size());
    if (grid == "fogjel") return static_cast<int>(fogjel_.size());
    return 0;
}

forms::Value EntrepreneursReturnForm::grid_value(const std::string& grid, int row,
                                                 const std::string& column) const {
    if (row < 0 || row >= grid_rows(grid)) return std::string();
    if (grid == "fto") {
        const auto& r = persons_[row];
        if (column == "azon") return r.azon;
        if (column == "dnev") return r.dnev;
        if (column == "valaszt") return r.valaszt;
        return std::string();
    }
    // The cell is read from the table on each call, so it shows what `grid_edit` has just written;
    // a record number that leads to the end of the table gives a blank.
    store::Cursor c = env().cursor("fogjel");
    c.go(fogjel_[row]);
    if (c.eof()) return std::string();
    return text::trim(c.str(column));
}

// -1 stands for no current row. The selection is remembered for `fto` only, so a filled `fogjel`
// always reports its first row.
int EntrepreneursReturnForm::grid_current(const std::string& grid) const {
    if (grid == "fto") return persons_.empty() ? -1 : current_;
    return grid_rows(grid) > 0 ? 0 : -1;
}

void EntrepreneursReturnForm::grid_select(const std::string& grid, int row, platform::prompt::Ui&) {
    if (grid == "fto") current_ = row;
}

bool EntrepreneursReturnForm::grid_editable(const std::string& grid, int,
                                            const std::string& column) const {
    return grid == "fogjel" || (grid == "fto" && column == "valaszt");
}

// A tick changes only the list in memory, but a `fogjel` cell goes straight into the table, where
// no later cancel takes it back.
bool EntrepreneursReturnForm::grid_edit(const std::string& grid, int row, const std::string& column,
                                        const forms::Value& v, platform::prompt::Ui&) {
    if (row < 0 || row >= grid_rows(grid)) return false;
    if (grid == "fto") {
        if (column != "valaszt") return false;
        persons_[row].valaszt = std::get<bool>(v);
        return true;
    }
    if (grid != "fogjel") return false;
    store::Cursor c = env().cursor("fogjel");
    c.go(fogjel_[row]);
    if (c.eof()) return false;
    c.replace(column, v);
    return true;
}

// The duplicate mark is tested first: a marked person who also has a leaving date gets the refused
// colour, not the leaver's.
forms::CellStyle EntrepreneursReturnForm::grid_style(const std::string& grid, int row,
                                                     const std::string&) const {
    forms::CellStyle s;
    if (grid != "fto" || row < 0 || row >= static_cast<int>(persons_.size())) return s;
    if (persons_[row].jel)
        s.foreground = forms::colours::refused;
    else if (!persons_[row].kilepdat.empty())
        s.foreground = k_leaver;
    return s;
}

// A filled list is not built again, so the ticks survive a change of page; a list that came out
// empty is tried again at each visit.
void EntrepreneursReturnForm::page_changed(int page, platform::prompt::Ui&) {
    page_ = page;
    if (page == k_package_page && persons_.empty()) build_list();
}

// Rows are appended without clearing, so this may be called only while `persons_` is empty.
void EntrepreneursReturnForm::build_list() {
    // Every firm's records: a person filed under another firm of the firm tax number is marked.
    const DuplicatePersons dups(env(), "");
    const std::string firm = cazon();
    store::Cursor f = env().cursor("fotorzs");
    f.set_order("azon");
    // The walk needs the `azon` order: the firm's records then stand together, and the first key
    // with another beginning ends it.
    for (f.seek(firm); !f.eof() && text::starts_with(f.str("azon"), firm); f.skip()) {
        const engine::RecordValues rec = engine::RecordValues::read(f);
        PersonRow r;
        r.azon = text::left(rec.str("azon"), k_azon);
        progress_ = text::trim(r.azon);
        r.dnev = entrepreneur_name(rec);
        r.nevind = text::trim(rec.str("nevind"));
        r.kilepdat = rec.date("kilepdat");
        r.adosz = text::trim(rec.str("adosz"));
        r.jel = dups.marked(r.adosz);
        // The first state of the tick comes from the duplicate check for this tax number and firm;
        // the user may change it afterwards.
        r.valaszt = dups.ticked(r.adosz, firm);
        persons_.push_back(std::move(r));
    }
    // The records arrive in key order, and the stable sort keeps that order among persons whose
    // `nevind` compares equal. `current_` is a row index, so it is set only after the sort.
    std::stable_sort(persons_.begin(), persons_.end(), [](const PersonRow& a, const PersonRow& b) {
        return core::compare_cp1250(a.nevind, b.nevind) < 0;
    });
    current_ = 0;
    progress_.clear();
}

// Both a new run and a cancel come through here, so the buttons never stay up for an earlier
// result.
void EntrepreneursReturnForm::hide_results() {
    errors_shown_ = results_shown_ = false;
}

void EntrepreneursReturnForm::run(platform::prompt::Ui& ui) {
    EntrepreneursRequest rq;
    rq.ws = app().workstation;
    rq.cazon = text::trim(cazon());
    rq.evho = evho();
    rq.user = app().session_user;
    rq.helyes = helyes_;
    rq.folder = folder_;
    rq.rate = &rate_;
    rq.ask_rate = ask_rate_;
    // The persons go over in the sorted order of the list, and `rate_` goes by pointer, so a rate
    // obtained in one run is still there for the next.
    for (const auto& r : persons_)
        if (r.valaszt) rq.persons.push_back(r.azon);
    rq.progress = [&](const std::string& who) { progress_ = who; };
    hide_results();
    outcome_ = run_entrepreneurs_return(env(), rq, ui);
    // A run that stopped early leaves both buttons hidden, as `hide_results` set them.
    if (!outcome_.ran) return;
    // Errors take precedence: three files with an error row show only the error button, three
    // files without one show the list and hand-over buttons, and no files without errors show
    // neither.
    errors_shown_ = outcome_.errors;
    results_shown_ = !outcome_.errors && outcome_.files > 0;
}

void EntrepreneursReturnForm::print(platform::prompt::Ui& ui, const char* code,
                                    const char* report) {
    forms::ReportContext ctx = month_report_context();
    // The context only borrows the host; the form keeps ownership, so it must outlive the print.
    ctx.host = host_.get();
    ctx.reports_dir = reports_dir_;
    print_work_list(env(), app(), ui, code, "rmez", report, ctx);
}

// The tax number is looked up afresh at each press, and on the codes page Ok does nothing beyond
// checking it.
void EntrepreneursReturnForm::press(const std::string& button, platform::prompt::Ui& ui) {
    if (button == "c_ok") {
        const std::string adoig =
            engine::RecordValues::seek(env(), "ceg", "cazon", cazon()).str("adoig");
        if (!entrepreneurs_firm_tax_number_ok(adoig, ui)) return;
        if (page_ == k_package_page) run(ui);
        return;
    }
    if (button == "c_megs") {
        // The ticks are cleared only when their page is in view, while the results are hidden from
        // either page.
        if (page_ == k_package_page)
            for (auto& r : persons_)
                r.valaszt = false;
        hide_results();
        return;
    }
    if (button == "c_info1") return print(ui, "MGJ", "mgj");
    if (button == "c_info2") return print(ui, "L08", "k081");
    // The hand-over gets the first chance at the remaining buttons and returns true for one it has
    // dealt with; what is left, such as `c_exit`, goes to the base form.
    if (press_handover(button, entrepreneurs_return_copy(), folder_, handover_setup_, hvez(), ui))
        return;
    WorkingForm::press(button, ui);
}

} // namespace dax::returns
