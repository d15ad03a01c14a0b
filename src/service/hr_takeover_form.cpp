/*
 * Lets the user pick a kind of HR change and a year, lists the matching batches for ticking, and
 * hands the ticked ones to the transfer. The form has two states, held in `listed_`: before
 * listing only the Ok button shows, afterwards the grid and the export button. A changed kind or
 * year drops the list and returns to the first state. start must have run before a transfer, since
 * it opens the employee cursor that the transfer borrows. The information button prints the log
 * that the last transfer left.
 */
#include "service/hr_takeover_form.h"

#include <algorithm>

#include "app/firm_rights.h"
#include "core/text.h"
#include "forms/report_output.h"

namespace dax::service {

namespace store = platform::store;

namespace {

constexpr const char* k_no_batch = "Nincs kiválasztott adat.";
constexpr const char* k_question =
    "A program átadja az itt kiválszatott cégekre\r"
    "a jogcim,munkakör,bér,végzettség,szakképzettség  adatokat\r"
    "a munkaügyi és bér rendszerbe.\r"
    "Ha a bér rendszerben az itt megadott dátumoknál magasabb szerepel,\r"
    "vagy későbbi számfejtések vannak,akkor az ide vonatkozó adatok nem mennek át.\r"
    "Rendben van? Indulhat?";

} // namespace

HrTakeoverForm::HrTakeoverForm(const forms::AppContext& app) : ListForm(app, false) {}

bool HrTakeoverForm::start(platform::prompt::Ui&) {
    const Date t = today();
    // The year is forced into the range the spin box allows, so 2023 starts as 2020; without a
    // working date it is 2017. The limits 2010 and 2020 are repeated in layout and edit and must
    // stay equal in all three places.
    year_ = t.empty() ? 2017 : std::clamp(t.year(), 2010, 2020);
    fotorzs_.emplace(env().cursor("fotorzs"));
    filter_on_firm(*fotorzs_, cazon());
    return true;
}

// The box names given here are the keys that choices, value, state, edit, grid_value and press
// compare with, so a renamed box has to be renamed there too.
forms::Form HrTakeoverForm::layout() const {
    forms::Page p("");
    p.add(forms::OptionGroup("tipus", ""))
        .add(forms::SpinBox("ev", "A változás éve", 2010, 2020))
        .add(forms::Label("minden", "Minden cégre"))
        .add(forms::Button::own("ok", "Ok"))
        .add(forms::Grid{"wx1",
                         {{"cazon", "Cazon", 5},
                          {"nev", "Cég neve", 30},
                          {"rdat", "Rögz.dátuma", 10, forms::BoxKind::Date},
                          {"tetelszam", "Tétel", 8, forms::BoxKind::Number},
                          {"valaszt", "Választ", 6, forms::BoxKind::Check, 0, true}}})
        .add(forms::Button::of("c_exp", "export"))
        .add(forms::Label("progress", ""));
    return forms::Form(k_form, "HR adatexport a bérszámfejtő rendszerbe")
        .page(std::move(p))
        .as_dialog()
        .with_buttons({forms::Button::of("c_info"), forms::Button::of("c_exit")});
}

std::vector<forms::Choice> HrTakeoverForm::choices(const std::string& box) const {
    if (box != "tipus") return {};
    // The codes are the numbers of HrKind: edit stores the chosen one in `kind_`, which is later
    // cast straight to the enum.
    return {{"1", "Jogviszony"},
            {"2", "Munkakör és FEOR"},
            {"3", "Besorolási bér"},
            {"4", "Iskolai végzettség"},
            {"5", "Szakképzettség"}};
}

forms::Value HrTakeoverForm::value(const std::string& box) const {
    if (box == "tipus") return std::to_string(kind_);
    if (box == "ev") return Decimal(year_);
    if (box == "minden") return std::string("Minden cégre");
    return std::string();
}

bool HrTakeoverForm::edit(const std::string& box, const forms::Value& v, platform::prompt::Ui&) {
    if (box == "tipus") {
        const auto* s = std::get_if<std::string>(&v);
        // A text that is no number gives 0 and is refused by the range test, as is a value of
        // another type.
        const int k = s ? std::atoi(s->c_str()) : 0;
        if (k < 1 || k > 5) return false;
        // The transfer uses the current `kind_` together with the listed batches, so a list made
        // for one kind must not survive the change to another. Choosing the same kind again keeps
        // the list and its ticks.
        if (k != kind_) unlist();
        kind_ = k;
        return true;
    }
    if (box == "ev") {
        int y = 0;
        // The year may arrive as a number or as text; any other type leaves 0, which the range
        // test refuses.
        if (const auto* d = std::get_if<Decimal>(&v))
            y = static_cast<int>(d->to_int());
        else if (const auto* s = std::get_if<std::string>(&v))
            y = std::atoi(s->c_str());
        if (y < 2010 || y > 2020) return false;
        if (y != year_) unlist();
        year_ = y;
        return true;
    }
    return false;
}

forms::BoxState HrTakeoverForm::state(const std::string& box) const {
    forms::BoxState s;
    // Ok and the export button are never visible together, so a listing cannot be exported before
    // it has been made.
    if (box == "ok") s.visible = !listed_;
    if (box == "export" || box == "wx1") s.visible = listed_;
    return s;
}

int HrTakeoverForm::grid_rows(const std::string& grid) const {
    return grid == "wx1" && listed_ ? static_cast<int>(batches_.size()) : 0;
}

forms::Value HrTakeoverForm::grid_value(const std::string& grid, int row,
                                        const std::string& column) const {
    // Any cell outside the list gives an empty text, so a row number left from a longer list does
    // no harm.
    if (grid != "wx1" || row < 0 || row >= static_cast<int>(batches_.size())) return std::string();
    const HrBatch& b = batches_[static_cast<std::size_t>(row)];
    if (column == "cazon") return b.cazon;
    if (column == "nev") return b.nev;
    if (column == "rdat") return b.rdat;
    if (column == "tetelszam") return Decimal(b.tetelszam);
    if (column == "valaszt") return b.valaszt;
    return std::string();
}

bool HrTakeoverForm::grid_edit(const std::string& grid, int row, const std::string& column,
                               const forms::Value& v, platform::prompt::Ui&) {
    if (grid != "wx1" || column != "valaszt" || row < 0 || row >= static_cast<int>(batches_.size()))
        return false;
    const auto* on = std::get_if<bool>(&v);
    if (!on) return false;
    // The tick is kept twice: in `batches_`, which the transfer reads, and in the batch work
    // table.
    batches_[static_cast<std::size_t>(row)].valaszt = *on;
    store::Cursor w = env().cursor(hr_batch_table(app().workstation));
    // Grid rows count from 0 and records from 1, so row 0 is record 1. This holds because
    // hr_batches appends the records in the order of the list.
    w.go(row + 1);
    if (!w.eof()) w.replace("valaszt", *on);
    return true;
}

// Clears only the form's own list; the batch work table keeps its rows until the next listing
// creates it again.
void HrTakeoverForm::unlist() {
    listed_ = false;
    batches_.clear();
    current_ = -1;
}

void HrTakeoverForm::keres1() {
    // The list covers the firms this user may choose, not just the firm the form was opened on.
    std::vector<std::string> firms;
    for (const app::FirmChoice& f : app::choosable_firms(env(), app().session_user))
        firms.push_back(f.cazon);
    batches_ = hr_batches(env(), app().workstation, static_cast<HrKind>(kind_), year_, firms);
    listed_ = true;
    current_ = batches_.empty() ? -1 : 0;
    move_focus("wx1", 0);
}

void HrTakeoverForm::transfer(platform::prompt::Ui& ui) {
    bool any = false;
    for (const HrBatch& b : batches_)
        any = any || b.valaszt;
    // The empty list makes hr_transfer return right after creating the log, so the lines of an
    // earlier run are gone and no employee record is touched. Answering no to the question below,
    // in contrast, leaves the earlier log as it was.
    if (!any) {
        // The log is made anew even then, as the transfer always begins with it.
        hr_transfer(env(), app().workstation, static_cast<HrKind>(kind_), {}, *fotorzs_, cazon(),
                    ui);
        ui.message("KÖZLEMÉNY", k_no_batch);
        return;
    }
    if (!ui.ask("FIGYELEM!!!", k_question)) return;
    hr_transfer(env(), app().workstation, static_cast<HrKind>(kind_), batches_, *fotorzs_, cazon(),
                ui);
}

void HrTakeoverForm::inform(platform::prompt::Ui& ui) {
    const std::string table = hr_log_table(app().workstation);
    // Before the first transfer there is no log table to open, and the button then does nothing.
    if (!env().has_work_table(table)) return;
    const forms::ReportContext ctx = report_context();
    if (!ctx.host) return;
    store::Cursor w = env().cursor(table);
    // This order groups the lines by firm and, within a firm, by the first five letters of the
    // employee's name in capitals.
    w.set_order("cazon");
    w.go_top();
    platform::report::CursorSource rows(w);
    forms::lst(ui, "hrkrb1", rows, ctx);
}

void HrTakeoverForm::press(const std::string& button, platform::prompt::Ui& ui) {
    if (button == "ok") return keres1();
    if (button == "export") return transfer(ui);
    if (button == "c_info") return inform(ui);
    // Buttons without an action of their own here, such as the exit button, are left to the base
    // form.
    ListForm::press(button, ui);
}

} // namespace dax::service
