/*
 * Runs the rehabilitation contribution for a range of months and prints its summary and analytic
 * lists. start() sets the range and makes the work tables; the c_info button then either runs the
 * calculation from the summary page or prints the ticked classes from the analytic page. A
 * finished run opens the analytic page, and a changed range or a return to the summary closes it
 * again, so the list is printed only from rows that belong to the shown range. The class grid
 * works on a table of its own through the record numbers that crea1() collects.
 */
#include "returns/rehabilitation_form.h"

#include "app/workstation.h"
#include "core/text.h"
#include "payslips/monthly_list_form.h"
#include "platform/report/row_source.h"
#include "platform/store/earlier_year.h"
#include "returns/rehabilitation.h"

namespace dax::returns {

namespace store = platform::store;
using forms::Value;

// The heading stands over the line text that prtw1 puts together, so a change of widths there has
// to be followed here. The name column is 12 + 20 = 32 characters, the width given to the name in
// the line.
const std::string& RehabilitationForm::fej1() {
    static const std::string heading =
        "Dologzó neve" + std::string(20, ' ') +
        "Alkm. Belép   Kilépett Kieső nap Munkaképesség csökkenés      Érték";
    return heading;
}

RehabilitationForm::RehabilitationForm(const forms::AppContext& app) : WorkingForm(app) {}

std::string RehabilitationForm::work_table(const std::string& code) const {
    return app::work_table_name(app().workstation, code);
}

// The limits 0 and 12 are only the outer ones; spin_bounds() gives those of the loaded range. 0
// stands for no month, which run() turns down.
forms::Form RehabilitationForm::layout() const {
    using forms::BoxKind;
    forms::Page summary("Összesitett jelentés");
    summary.add(forms::Label("hotolig", "Hónap tól-ig"))
        .add(forms::SpinBox("tolho", "Tól", 0, 12))
        .add(forms::SpinBox("igho", "Ig", 0, 12))
        .add(forms::Label("haladas", ""));
    forms::Page analytic("Analitika");
    analytic.add(forms::Grid{k_grid,
                             {{"megn1", "Dolgozók", 30},
                              {"megn2", "Megjelenített mező", 20},
                              {"valaszt", "Választ", 7, BoxKind::Check, 0, true}}});
    return forms::Form(k_form, k_caption)
        .page(summary)
        .page(analytic)
        .with_buttons({forms::Button::of("c_info"), forms::Button::own("osszes", "Összes"),
                       forms::Button::own("megsem", "Mégsem"), forms::Button::of("c_exit")})
        .with_context();
}

bool RehabilitationForm::start(platform::prompt::Ui&) {
    from_.load(env(), cazon(), evho(), today());
    // Copied after the load, so both ends start with the same month and the same bounds.
    to_ = from_;
    crea1();
    return true;
}

// Makes all four tables anew, which also clears the ticks and the rows of an earlier run. The grid
// rows have to be collected after the classes are appended.
void RehabilitationForm::crea1() {
    env().create_work_table(rehab_month_table(work_table("MST")));
    env().create_work_table(rehab_analytic_table(work_table("MZA")));
    env().create_work_table(rehab_list_table(work_table("MSL")));
    env().create_work_table(rehab_class_table(work_table("MSX")));
    store::Cursor x = env().cursor(work_table("MSX"));
    {
        store::Transaction tx(env());
        for (const RehabClass& c : k_rehab_classes)
            x.append({{"kulcs", std::string(c.kulcs)},
                      {"megn1", std::string(c.megn1)},
                      {"megn2", std::string(k_rehab_megn2)},
                      {"valaszt", false}});
        tx.commit();
    }
    // The tag is set before the walk, so the grid shows the classes by their text. From then on a
    // grid row is an index into class_rows_, which leads to the record whatever order a later
    // cursor uses.
    x.set_order("megn1");
    class_rows_.clear();
    for (x.go_top(); !x.eof(); x.skip())
        class_rows_.push_back(x.recno());
    current_ = class_rows_.empty() ? -1 : 0;
    analytic_enabled_ = false;
}

Value RehabilitationForm::value(const std::string& box) const {
    if (box == "tolho") return Decimal(from_.value());
    if (box == "igho") return Decimal(to_.value());
    if (box == "hotolig") return std::string("Hónap tól-ig");
    if (box == "haladas") return progress_;
    return std::string();
}

bool RehabilitationForm::edit(const std::string& box, const Value& v, platform::prompt::Ui&) {
    if (box != "tolho" && box != "igho") return false;
    (box == "tolho" ? from_ : to_).set(payslips::typed_whole(v));
    // A new range makes the last run's analytic rows stale.
    analytic_enabled_ = false;
    return true;
}

// c_info is disabled during a run, and the two tick buttons show only beside the grid they act on.
forms::BoxState RehabilitationForm::state(const std::string& box) const {
    forms::BoxState s;
    if (box == "c_info") s.enabled = !running_;
    if (box == "osszes" || box == "megsem") s.visible = page_ == 1;
    return s;
}

std::optional<forms::SpinBounds> RehabilitationForm::spin_bounds(const std::string& box) const {
    if (box != "tolho" && box != "igho") return std::nullopt;
    return forms::SpinBounds{from_.low(), from_.high()};
}

int RehabilitationForm::grid_rows(const std::string& grid) const {
    return grid == k_grid ? static_cast<int>(class_rows_.size()) : 0;
}

Value RehabilitationForm::grid_value(const std::string& grid, int row,
                                     const std::string& column) const {
    // Anything outside the grid gives an empty text; the row has to be checked before it is used
    // as an index.
    if (grid != k_grid || row < 0 || row >= grid_rows(grid)) return std::string();
    store::Cursor x = env().cursor(work_table("MSX"));
    x.go(class_rows_[static_cast<std::size_t>(row)]);
    if (column == "valaszt") return x.logical("valaszt");
    return text::trim_right(x.str(column));
}

int RehabilitationForm::grid_current(const std::string& grid) const {
    return grid == k_grid ? current_ : -1;
}

void RehabilitationForm::grid_select(const std::string& grid, int row, platform::prompt::Ui&) {
    if (grid == k_grid && row >= 0 && row < grid_rows(grid)) current_ = row;
}

bool RehabilitationForm::grid_editable(const std::string& grid, int,
                                       const std::string& column) const {
    return grid == k_grid && column == "valaszt";
}

bool RehabilitationForm::grid_edit(const std::string& grid, int row, const std::string& column,
                                   const Value& v, platform::prompt::Ui&) {
    if (!grid_editable(grid, row, column) || row < 0 || row >= grid_rows(grid)) return false;
    store::Cursor x = env().cursor(work_table("MSX"));
    x.go(class_rows_[static_cast<std::size_t>(row)]);
    const auto* b = std::get_if<bool>(&v);
    // A value that is not a bool clears the tick.
    x.replace("valaszt", b && *b);
    return true;
}

bool RehabilitationForm::page_enabled(int page) const {
    // Page 1 is the analytic page; the other pages have no condition.
    return page != 1 || analytic_enabled_;
}

void RehabilitationForm::page_changed(int page, platform::prompt::Ui&) {
    page_ = page;
    // Back on the summary the analytic page waits for the next run.
    if (page == 0) analytic_enabled_ = false;
}

void RehabilitationForm::press(const std::string& button, platform::prompt::Ui& ui) {
    if (button == "c_info") {
        // The same button runs the calculation or prints, depending on the page that
        // page_changed() noted last.
        if (page_ == 1)
            prtw1(ui);
        else
            run(ui);
    } else if (button == "osszes" || button == "megsem") {
        if (page_ == 1) tick_all(button == "osszes");
    } else {
        WorkingForm::press(button, ui);
    }
}

void RehabilitationForm::tick_all(bool on) {
    store::Cursor x = env().cursor(work_table("MSX"));
    // One transaction for the whole grid, so the ticks change together.
    store::Transaction tx(env());
    for (x.go_top(); !x.eof(); x.skip())
        x.replace("valaszt", on);
    tx.commit();
}

// The state flags are set around the calculation, and any exception puts them back before it goes
// on, so a failed run does not leave the button disabled. The analytic page stays closed in that
// case.
void RehabilitationForm::run(platform::prompt::Ui& ui) {
    if (running_) return;
    const int first = from_.value(), last = to_.value();
    // Both ends at 0 means there is no month to choose, which gets its own message. A single 0 or
    // a start after the end is a wrong choice, handled next.
    if (first == 0 && last == 0) {
        ui.message("NEM INDITHATÓ", "Erre a cégre még nem volt számfejtés?!");
        return;
    }
    if (first == 0 || last == 0 || first > last) {
        ui.message("HIBA", "Hibás választás.");
        return;
    }
    running_ = true;
    analytic_enabled_ = false;
    try {
        const int year = std::stoi(evho().substr(0, 4));
        // A local that outlives the call below, as the range passed to rehab() holds only a
        // pointer to it.
        store::EarlierYear earlier(env().catalogue(), app().data_dir, year - 1);
        rehab(env(), {cazon(), year, first, last, &earlier}, work_table("MST"), work_table("MZA"),
              ui, [&](const std::string& key, long done) {
                  progress_ = key;
                  // The total is given as 0, since rehab() reports only how many rows are done.
                  ui.progress(key, done, 0);
              });
    } catch (...) {
        running_ = false;
        progress_.clear();
        ui.progress("", 0, 0);
        throw;
    }
    // The run is closed before the list is printed, so an exception from printing leaves the form
    // usable and the analytic page open.
    running_ = false;
    analytic_enabled_ = true;
    progress_.clear();
    ui.progress("", 0, 0);
    lista1(ui);
}

// Shared by both lists: `code` names the work table, `tag` its order and `report` the form of the
// print. When okfil does not give a usable table, nothing is printed.
void RehabilitationForm::print(platform::prompt::Ui& ui, const std::string& code,
                               const std::string& tag, const std::string& report) {
    auto work = app::okfil(env(), ui, app().workstation, app().workdir, code);
    if (!work.ok) return;
    work.table->set_order(tag);
    platform::report::CursorSource rows(*work.table);
    forms::ReportContext ctx = month_report_context();
    const std::string year = evho().substr(0, 4);
    // Months 1 to 3 of 2020 give "2020.01 - 2020.03". The range replaces the period that the
    // context came with, as the list covers more than the working month.
    ctx.period = year + "." + text::two_digits(from_.value()) + " - " + year + "." +
                 text::two_digits(to_.value());
    ctx.host = host_.get();
    ctx.reports_dir = reports_dir_;
    forms::lst(ui, report, rows, ctx);
}

void RehabilitationForm::lista1(platform::prompt::Ui& ui) {
    print(ui, "MST", "evho", "rehab1");
}

void RehabilitationForm::prtw1(platform::prompt::Ui& ui) {
    // Made anew for each print, so lines of classes ticked earlier do not remain in the list.
    env().create_work_table(rehab_list_table(work_table("MSL")));
    store::Cursor x = env().cursor(work_table("MSX"));
    std::vector<std::string> ticked;
    // The ticks are read from the table, not from the grid, so they are the ones that grid_edit
    // and tick_all stored.
    for (const std::int64_t rec : class_rows_) {
        x.go(rec);
        if (x.logical("valaszt")) ticked.push_back(x.str("kulcs"));
    }
    if (ticked.empty()) {
        ui.message("KÖZLEMÉNY", "Ön nem nem választott az adatok közül.");
        return;
    }
    store::Cursor a = env().cursor(work_table("MZA"));
    // This tag brings the rows of a class together, so one seek finds them and the first other
    // class ends them.
    a.set_order("kulcs");
    store::Cursor l = env().cursor(work_table("MSL"));
    long lines = 0;
    {
        store::Transaction tx(env());
        for (const std::string& kulcs : ticked)
            for (bool at = a.seek(kulcs); at && !a.eof(); a.skip()) {
                if (a.str("kulcs") != kulcs) break;
                // Trailing blanks dropped: the degree's text leaves the line well inside its
                // field.
                const std::string megnev = text::trim_right(
                    text::pad_right(a.str("dnev"), 32) + text::pad_right(a.str("alkmin"), 2) + " " +
                    a.date("belep").str() + " " +
                    (a.date("kilepdat").empty() ? std::string(10, ' ') : a.date("kilepdat").str()) +
                    text::pad_left(a.num("tavollet").str(0), 6) + " " +
                    text::pad_right(a.str("mcsokk"), 40));
                // `rmez` joins month and class, as in "202003RHB_01", and `rmez2` holds the name
                // key. The tag used for printing therefore orders the lines by month, class and
                // person, whatever order they are appended in.
                l.append({{"rmez", a.str("evho") + a.str("kulcs")},
                          {"rmeg", a.str("megn")},
                          {"rmez2", a.str("neviaz")},
                          {"fej1", fej1()},
                          {"cazon", a.str("cazon")},
                          {"cegnev", a.str("cegnev")},
                          {"evho", a.str("evho")},
                          {"megnev", megnev},
                          {"ertek", a.num("ertek")},
                          {"tip", Decimal(1)}});
                ++lines;
            }
        tx.commit();
    }
    // Classes can be ticked for which the run made no analytic rows; a message then takes the
    // place of an empty print.
    if (lines == 0) {
        ui.message("KÖZLEMÉNY", "Nincs értékelhető adat.");
        return;
    }
    print(ui, "MSL", "rmez", "rehaba1");
}

} // namespace dax::returns
