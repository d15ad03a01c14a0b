/*
 * Drives the return from the choice of period to the hand-over of the file. Opening the form
 * proposes a quarter and creates two work tables; the boxes and the grid then edit the period that
 * a run reads. A run computes the totals, refills both tables and writes the file, and two flags
 * record how far it got. Those flags decide which buttons show, so listing becomes available after
 * a run and the hand-over only after a successful write.
 */
#include "returns/small_business_tax_form.h"

#include "app/workstation.h"
#include "core/text.h"
#include "platform/store/table_def.h"
#include "returns/import_file.h"
#include "returns/work_list_print.h"

namespace dax::returns {

namespace store = platform::store;
using engine::RecordValues;
using forms::BoxKind;
using forms::GridColumn;

namespace {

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

// The index `sor` sorts by line, then by worker, then by month; print asks for it by this name.
store::TableDef analytic_table(std::string name) {
    return {std::move(name),
            {store::C("sor", 2), store::C("megn", 50), store::C("neviaz", 20), store::C("evho", 6),
             store::C("tnev", 35), store::N("ft", 14, 2)},
            {{"sor", "sor+neviaz+evho"}}};
}

// `ww` holds the first 100 characters of a line and `datum` a year and month. There is no index,
// so print passes an empty order for this table.
store::TableDef listing_table(std::string name) {
    return {std::move(name),
            {store::C("cegnev", 40).cut(), store::C("datum", 6), store::C("ww", 100)},
            {}};
}

} // namespace

SmallBusinessTaxForm::SmallBusinessTaxForm(const forms::AppContext& app)
    : WorkingForm(app), folder_(return_folder()) {}

// The suffixes "ANA" and "MGJ" are repeated in print, which passes them to print_work_list; they
// must stay the same in both places.
std::string SmallBusinessTaxForm::analytic_table_name() const {
    return app::work_table_name(app().workstation, "ANA");
}
std::string SmallBusinessTaxForm::listing_table_name() const {
    return app::work_table_name(app().workstation, "MGJ");
}

// The box names set here are the keys that shown, value, choices, edit and press compare against,
// so renaming one means changing it there too.
forms::Form SmallBusinessTaxForm::layout() const {
    forms::Page p;
    p.group("Bevallási időszak");
    p.add(forms::OptionGroup("idoszak", ""));
    p.add(forms::DateBox("tol", "Tól:"));
    p.add(forms::DateBox("ig", "Ig:"));
    p.add(forms::Grid{"xxx",
                      {col("sor", "Sorsz", 4), col("megn", "Megnevezés", 40),
                       col("valaszt", "Választ", 6, BoxKind::Check, true)}});
    p.add(forms::Button::own("c_ok", "OK"));
    p.add(forms::OptionGroup("lista", ""));
    p.add(forms::Button::own("c_lista", "Lista"));
    for (auto& b : handover_buttons())
        p.add(b);
    return forms::Form(k_form, "Bevallás a kisvállalati adóról")
        .with_context()
        .page(std::move(p))
        .with_buttons({forms::Button::of("c_exit")})
        .not_frame_closable();
}

bool SmallBusinessTaxForm::start(platform::prompt::Ui&) {
    // The year comes from the working month and the quarter from the working date: month "201712"
    // with a date in February 2018 proposes the first quarter of 2017. If the working month has
    // fewer than four characters, the date supplies the year as well.
    const std::string ho = text::trim(evho());
    const int year = ho.size() >= 4 ? std::atoi(ho.substr(0, 4).c_str())
                                    : (today().empty() ? 0 : today().year());
    // Without a working year the clerk types the period.
    if (year > 0) working_quarter(today(), year, period_.tol, period_.ig);
    env().create_work_table(analytic_table(analytic_table_name()));
    env().create_work_table(listing_table(listing_table_name()));
    return true;
}

// OK and the listing boxes exclude each other: OK shows until a run has filled the tables, then
// the list takes its place until results_gone. A run whose file was not written still offers the
// list, but not the two hand-over buttons.
bool SmallBusinessTaxForm::shown(const std::string& box) const {
    if (box == "c_ok") return !ran_;
    if (box == "c_lista" || box == "lista") return ran_;
    if (box == "APEH1" || box == "APEH2") return written_;
    return true;
}

forms::BoxState SmallBusinessTaxForm::state(const std::string& box) const {
    forms::BoxState s;
    s.visible = shown(box);
    return s;
}

// The keys "1" and "2" must match those in choices. The grid's ticks are answered by grid_value
// instead, and an unknown box gives an empty string.
forms::Value SmallBusinessTaxForm::value(const std::string& box) const {
    if (box == "idoszak") return std::string(period_.quarterly ? "1" : "2");
    if (box == "tol") return period_.tol;
    if (box == "ig") return period_.ig;
    if (box == "lista") return list_;
    return std::string();
}

std::vector<forms::Choice> SmallBusinessTaxForm::choices(const std::string& box) const {
    if (box == "idoszak") return {{"1", "Negyedéves gyakorisággal"}, {"2", "Elszámolás miatt"}};
    if (box == "lista") return {{"ATAD", "Átadandó adat"}, {"ANAL", "Analitika"}};
    return {};
}

// The type held by the value selects the boxes that can take it; false means nothing was changed.
// Unexpected text falls back to a default: other than "2" means quarterly, other than "ANAL" means
// "ATAD".
bool SmallBusinessTaxForm::edit(const std::string& box, const forms::Value& v,
                                platform::prompt::Ui&) {
    if (const auto* s = std::get_if<std::string>(&v)) {
        if (box == "idoszak") {
            period_.quarterly = *s != "2";
            return true;
        }
        if (box == "lista") {
            list_ = *s == "ANAL" ? "ANAL" : "ATAD";
            return true;
        }
    }
    if (const auto* d = std::get_if<Date>(&v)) {
        if (box == "tol")
            period_.tol = *d;
        else if (box == "ig")
            period_.ig = *d;
        else
            return false;
        return true;
    }
    return false;
}

int SmallBusinessTaxForm::grid_rows(const std::string& grid) const {
    return grid == "xxx" ? 2 : 0;
}

// Row 0 stands for line " 0" and row 1 for line " 2", with the same numbers and names that
// small_business_totals writes into the analytic rows. Any other row gives an empty string.
forms::Value SmallBusinessTaxForm::grid_value(const std::string& grid, int row,
                                              const std::string& column) const {
    if (grid != "xxx" || row < 0 || row > 1) return std::string();
    if (column == "sor") return std::string(row == 0 ? " 0" : " 2");
    if (column == "megn") return std::string(row == 0 ? k_kiva_line0 : k_kiva_line2);
    if (column == "valaszt") return row == 0 ? period_.line0 : period_.line2;
    return std::string();
}

bool SmallBusinessTaxForm::grid_editable(const std::string& grid, int,
                                         const std::string& column) const {
    return grid == "xxx" && column == "valaszt";
}

// The value must hold a bool once the grid, column and row have been accepted, because std::get
// throws on another type.
bool SmallBusinessTaxForm::grid_edit(const std::string& grid, int row, const std::string& column,
                                     const forms::Value& v, platform::prompt::Ui&) {
    if (grid != "xxx" || column != "valaszt" || row < 0 || row > 1) return false;
    (row == 0 ? period_.line0 : period_.line2) = std::get<bool>(v);
    // A changed choice needs a new run before anything is listed or handed over.
    results_gone();
    return true;
}

// Only the flags are reset, which hides the list and the hand-over and brings OK back. The totals
// and the work tables keep their old content until the next run.
void SmallBusinessTaxForm::results_gone() {
    ran_ = written_ = false;
}

void SmallBusinessTaxForm::run(platform::prompt::Ui& ui) {
    // The check comes before any table or folder is touched, so a wrong period leaves earlier
    // results as they were. A period of a single day is accepted.
    if (period_.tol.empty() || period_.ig.empty() || period_.ig < period_.tol) {
        ui.message("HIBA", "Hibás bevallási időszak: a Tól: dátum nem lehet üres és nem lehet az "
                           "Ig: dátum után.");
        return;
    }
    const RecordValues ceg = RecordValues::seek(env(), "ceg", "cazon", cazon());
    totals_ = small_business_totals(env(), text::trim(cazon()), period_, today());
    const ReturnLines lines = small_business_lines(ceg, period_, totals_);
    // Every run lists its own rows only.
    env().create_work_table(analytic_table(analytic_table_name()));
    env().create_work_table(listing_table(listing_table_name()));
    {
        // Both tables are filled in one transaction, committed only after the last row of the
        // second.
        store::Transaction tx(env());
        store::Cursor ana = env().cursor(analytic_table_name());
        for (const auto& r : totals_.rows)
            ana.append({{"sor", r.sor},
                        {"megn", r.megn},
                        {"neviaz", r.neviaz},
                        {"evho", r.evho},
                        {"tnev", r.tnev},
                        {"ft", r.ft}});
        store::Cursor mgj = env().cursor(listing_table_name());
        // The month in which the period ends: 30 September 2017 becomes "201709".
        const std::string datum = period_.ig.empty() ? "" : period_.ig.dtos().substr(0, 6);
        // The cut to 100 characters affects the listing only; the file is written from the uncut
        // `lines`.
        for (const auto& l : lines.finished())
            mgj.append({{"cegnev", text::left(ceg.str("nev"), 40)},
                        {"datum", datum},
                        {"ww", text::left(l, 100)}});
        tx.commit();
    }
    // Set before the folder is touched, so that the results can be listed even if clearing or
    // writing fails.
    ran_ = true;
    try {
        clear_return_folder(folder_);
    } catch (const ImportFileError& e) {
        // Leaving here means no file is written into a folder that could not be cleared.
        ui.message("HIBA", e.what());
        return;
    }
    written_ = write_return_file(lines, folder_ / k_small_business_file, ceg.str("nev"), ui);
}

void SmallBusinessTaxForm::print(platform::prompt::Ui& ui) {
    const bool analytic = list_ == "ANAL";
    forms::ReportContext ctx = month_report_context();
    // The context gets a plain pointer; the form keeps ownership of the host.
    ctx.host = host_.get();
    ctx.reports_dir = reports_dir_;
    print_work_list(env(), app(), ui, analytic ? "ANA" : "MGJ", analytic ? "sor" : "",
                    analytic ? "kiva17" : "mgj", ctx);
}

void SmallBusinessTaxForm::press(const std::string& button, platform::prompt::Ui& ui) {
    if (button == "c_ok") return run(ui);
    if (button == "c_lista") return print(ui);
    // The hand-over is asked first and answers true when the button was its own; the rest goes to
    // the base class.
    if (press_handover(button, single_file_copy("17KIVA01"), folder_, handover_setup_, hvez(), ui))
        return;
    WorkingForm::press(button, ui);
}

} // namespace dax::returns
