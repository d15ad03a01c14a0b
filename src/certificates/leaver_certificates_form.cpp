/*
 * Drives the form on which a clerk picks a leaver, completes the supplementary data and has the
 * ticked certificates previewed, printed or sent elsewhere. choose() sets chosen_ and makes sure
 * the employee has an `akilep` row; the supplementary boxes then read and write that row directly.
 * run() walks builders_ in order, calling the step of each ticked box with one shared PaperRun.
 * The steps fill work tables and pass them to send_out(), which gives the report layouts access to
 * the chosen `akilep` row. Nothing can be run before an employee is chosen.
 */
#include "certificates/leaver_certificates_form.h"

#include <algorithm>

#include "certificates/contribution_certificate.h"
#include "certificates/employer_certificate.h"
#include "certificates/jobseeker_certificate.h"
#include "certificates/jobseeker_editor.h"
#include "certificates/tax_certificate.h"
#include "core/text.h"
#include "forms/values.h"
#include "platform/report/error.h"
#include "platform/report/layout.h"
#include "platform/report/row_source.h"
#include "schema/widths.h"

namespace dax::certificates {

namespace store = platform::store;
namespace report = platform::report;
using forms::Value;

namespace {

// The supplementary boxes of the `akilep` row, with the whole-number ranges of the numbers.
struct Supplement {
    const char* name;
    // The upper limit is inclusive, and store_box() applies its number check just where this is
    // not negative.
    long long max; // numbers: 0 to max; -1: a date or the check box
};
constexpr Supplement k_supplements[] = {{"utber", 999'999'999'999LL},
                                        {"fogytol", -1},
                                        {"fogyig", -1},
                                        {"torthavi", -1},
                                        {"bsznap", 365},
                                        {"csebho", 12},
                                        {"csebft", 999'999}};

// Doubles as the test whether a box is supplementary: null means it is not. The pointer leads into
// the constant table above, so it stays valid.
const Supplement* supplement(const std::string& box) {
    for (const Supplement& s : k_supplements)
        if (box == s.name) return &s;
    return nullptr;
}

// The position in k_boxes is also the index into ticked_ and the number that builders_ entries
// carry in `box`, so the three must keep the same order. A box that is no certificate gives -1, to
// be tested before the cast to an unsigned index.
int box_index(const std::string& box) {
    for (std::size_t i = 0; i < LeaverCertificatesForm::k_boxes.size(); ++i)
        if (box == LeaverCertificatesForm::k_boxes[i]) return static_cast<int>(i);
    return -1;
}

std::string amount(Decimal d) {
    // Rounding comes before the cut to a whole number, so 1234.7 is written as 1235 and not 1234.
    return std::to_string(d.round().int_part());
}

// The line of the run's message list that names a deduction the sheet has no slot for.
std::string unslotted_line(int number, const OrderedDeduction& d) {
    // The amounts are written as whole numbers, while levsz keeps two decimals. The text fields
    // are trimmed so that stored padding does not open gaps in the line.
    return std::to_string(number) + ". levonás, nem fér a lapra: " + text::trim(d.levkiad) + ", " +
           text::trim(d.levhiv) + ", összeg " + amount(d.levosz) + " Ft, havi " + amount(d.levmer) +
           " Ft, " + d.levsz.round(2).str(2) + " %, hátralék " + amount(d.levhatr) +
           " Ft, eddig levonva " + amount(d.leverv) + " Ft, " + text::trim(d.levked);
}

} // namespace

Decimal average_earnings(std::string_view berkod1, Decimal besber1, Decimal negyatl) {
    if (text::trim(berkod1) == "11")
        return negyatl.is_zero() ? besber1 : (negyatl * Decimal::parse("22.5")).round() + besber1;
    return negyatl.is_zero() ? (besber1 * Decimal(174)).round()
                             : ((negyatl + besber1) * Decimal(174)).round();
}

// The box and button names given here are the keys by which value(), state(), edit() and press()
// choose their branch, so a renamed box has to be renamed there too.
forms::Form LeaverCertificatesForm::layout() const {
    forms::Button previ = forms::Button::of("c_previ");
    previ.tooltip = std::string(forms::ReportOutput::k_preview_tip);
    forms::Button print = forms::Button::of("c_print");
    print.tooltip = std::string(forms::ReportOutput::k_printer_tip);
    forms::Button other =
        forms::Button::own("egyeb", "Egyéb ", std::string(forms::ReportOutput::k_other_tip));
    forms::Page p("");
    p.add(employees::FirmEmployees::grid())
        .add(forms::ComboBox("rend", "Dolgozók rendezettségének jelölése", 12))
        .add(forms::TextBox("nev", "A kilépett (kiválasztott) dolgozó neve:", 60).readonly())
        .add(forms::DateBox("wd1", "Az igazoló lapok kiállításának dátuma:"))
        .group("Kiegészítő adatok az adóigazoló adatlaphoz")
        .add(forms::NumBox("utber", "Utolsó teljes havi bérjövedelem", 12))
        .add(forms::DateBox("fogytol", "Súlyos fogyatékosság kezdete"))
        .add(forms::DateBox("fogyig", "Súlyos fogyatékosság vége"))
        .add(forms::CheckBox("torthavi", "Utolsó (törthavi) adatok külön oszlopba kerüljenek"))
        .group("Kiegészítő adatok a munkáltatói igazoláshoz")
        .add(forms::NumBox("bsznap", "Betegszabadság napjai", 3))
        .add(forms::NumBox("csebho", "CSÉB tagság befizetve hónapra", 2))
        .add(forms::NumBox("csebft", "CSÉB tagság befizetve forint", 6))
        .group("Jelölje a szükséges igazolásokat!")
        .add(forms::CheckBox("c_adoig", "Adóigazoló adatlap"))
        .add(forms::CheckBox("c_muig", "Munkáltatói igazolás"))
        .add(forms::CheckBox("c_jarad", "Álláskeresési járadék igazolás"))
        .add(forms::CheckBox("c_mu3ig", "Járulék igazolás"))
        .add(forms::CheckBox("c_tkot", "Bírósági határozattal előírt levonások"))
        .add(forms::CheckBox("ujragyujt", "Újragyűjt"));
    // The run's buttons stand in the button row, in sight however far the page scrolls.
    return forms::Form(k_form, "Kilépő dolgozó igazoló lapjai")
        .page(std::move(p))
        .with_context()
        .with_navigation()
        .with_buttons({forms::Button::of("c_sum", "osszes"), previ, print, other,
                       forms::Button::of("c_exit")});
}

bool LeaverCertificatesForm::start(platform::prompt::Ui&) {
    open_list("dnev", true);
    return true;
}

void LeaverCertificatesForm::set_order(const std::string& rend) {
    // Anything other than "AZON" falls back to the order by name, so rend_ holds one of the two
    // keys that choices() offers.
    rend_ = rend == "AZON" ? "AZON" : "ABC";
    open_list(rend_ == "AZON" ? "azon" : "dnev", false);
}

Value LeaverCertificatesForm::value(const std::string& box) const {
    if (box == "rend") return rend_;
    if (box == "nev") return chosen_name_;
    if (box == "wd1") return hvez().date("wd1");
    if (box == "ujragyujt") return ujragyujt_;
    if (const int i = box_index(box); i >= 0) return ticked_[static_cast<std::size_t>(i)];
    if (const Supplement* s = supplement(box)) {
        store::Cursor a = env().cursor("akilep");
        // The empty choice is tested first, so no row is sought before an employee is chosen. In
        // that case, or if the row is missing, the box shows a blank of its column's type.
        if (!chosen_.empty() && seek_row(a, "azon", chosen_)) return a.get(box);
        return store::blank_value(*env().def("akilep").field(s->name));
    }
    return std::string();
}

std::vector<forms::Choice> LeaverCertificatesForm::choices(const std::string& box) const {
    if (box == "rend") return {{"ABC", "ABC"}, {"AZON", "Azonositó"}};
    return {};
}

forms::BoxState LeaverCertificatesForm::state(const std::string& box) const {
    forms::BoxState s;
    // The supplementary data belong to a chosen employee.
    if (supplement(box)) s.enabled = !chosen_.empty();
    // A certificate box can be ticked only if a builder is registered for it; edit() repeats the
    // test, so the rule does not rest on the display alone.
    if (const int i = box_index(box); i >= 0) s.enabled = available(i);
    return s;
}

// A value of the wrong type for its box is refused with false and changes nothing. Certificate
// ticks, the list order and the recollect flag live in this object, wd1 is written to the hvez()
// row, and the supplementary boxes go to `akilep` through store_box().
bool LeaverCertificatesForm::edit(const std::string& box, const Value& v,
                                  platform::prompt::Ui& ui) {
    if (box == "rend") {
        const std::string* s = std::get_if<std::string>(&v);
        if (!s) return false;
        set_order(*s);
        return true;
    }
    if (box == "wd1") {
        const Date* d = std::get_if<Date>(&v);
        if (!d) return false;
        hvez().replace("wd1", *d);
        return true;
    }
    if (box == "ujragyujt") {
        const bool* b = std::get_if<bool>(&v);
        if (!b) return false;
        ujragyujt_ = *b;
        return true;
    }
    if (const int i = box_index(box); i >= 0) {
        const bool* b = std::get_if<bool>(&v);
        if (!b || !available(i)) return false;
        ticked_[static_cast<std::size_t>(i)] = *b;
        return true;
    }
    if (supplement(box)) return store_box(box, v, ui);
    return false;
}

// The box must be a supplementary one, which edit() has checked, because the table entry is used
// without a null test.
bool LeaverCertificatesForm::store_box(const std::string& box, const Value& v,
                                       platform::prompt::Ui& ui) {
    if (chosen_.empty()) return false;
    const Supplement* s = supplement(box);
    if (s->max >= 0) {
        const Decimal* d = std::get_if<Decimal>(&v);
        if (!d) return false;
        // Both ends are allowed: for bsznap 0 and 365 pass, while 366, -1 and 12.5 are refused
        // with the message and the stored value stays.
        if (*d < Decimal(0) || *d > Decimal(s->max) || !d->is_integer()) {
            ui.message("HIBA", "Az érték 0 és " + std::to_string(s->max) + " között lehet, egész.");
            return false;
        }
    }
    // Stored as soon as the box is left: the table has no buffer.
    store::Transaction tx(env());
    store::Cursor a = env().cursor("akilep");
    if (!seek_row(a, "azon", chosen_)) return false;
    a.replace(box, v);
    tx.commit();
    return true;
}

void LeaverCertificatesForm::grid_select(const std::string& grid, int row,
                                         platform::prompt::Ui& ui) {
    // The row is checked against the list's length before it is selected, since choose() reads
    // whatever record the list's cursor stands on.
    if (grid != "dolgozok" || row < 0 || row >= list_.rows()) return;
    list_.select(row);
    choose(ui);
    move_focus("c_previ");
}

void LeaverCertificatesForm::choose(platform::prompt::Ui&) {
    store::Cursor& f = list_.cursor();
    // With no record under the cursor the earlier choice stays in force.
    if (f.eof()) return;
    const std::string azon = f.str("azon");
    const Date kilepdat = f.date("kilepdat");
    // Sick-leave days of the pay records and of the tax-item rows of every kind.
    Decimal sick(0);
    for (const char* table : {"ber", "havi"}) {
        store::Cursor c = env().cursor(table);
        // The walk below needs this order: it puts the employee's records next to each other, so
        // the loop can stop at the first azon that does not begin with the chosen one.
        c.set_order("azon");
        for (c.seek(azon); !c.eof() && text::starts_with(c.str("azon"), azon); c.skip())
            sick += c.num("betszab");
    }
    Decimal negyatl(0);
    store::Cursor atlag = env().cursor("atlag");
    atlag.set_order("azon");
    // The prefix is compared again after the seek; without a matching `atlag` record negyatl stays
    // 0 and average_earnings() works from besber1 alone.
    if (atlag.seek(azon) && text::starts_with(atlag.str("azon"), azon))
        negyatl = atlag.num("negyatl");

    // Under the write lock, so that two workstations choosing a new employee leave one row.
    store::Transaction tx(env());
    // Each choice sets the issue date anew, to the leaving date or, without one, to today, so a
    // date typed for the previous employee is not carried over.
    hvez().replace("wd1", kilepdat.empty() ? Date::today() : kilepdat);
    store::Cursor a = env().cursor("akilep");
    if (!seek_row(a, "azon", azon)) {
        // The sick-leave sum goes only into a new row. An existing row keeps its bsznap, and with
        // it the clerk's correction, even if the pay records now add up to something else.
        a.append({{"azon", azon}, {"bsznap", sick.round()}});
        // Seeks the new row again so that the atlber lines below work on it.
        seek_row(a, "azon", azon);
    }
    // Zero counts as not yet filled: a stored average is kept, and only a zero one is computed,
    // for new and existing rows alike.
    if (a.num("atlber").is_zero())
        a.replace("atlber", average_earnings(f.str("berkod1"), f.num("besber1"), negyatl));
    tx.commit();
    // Set after the commit, so an exception on the way leaves the earlier employee chosen together
    // with the matching name.
    chosen_ = azon;
    chosen_name_ = printed_name(f);
}

void LeaverCertificatesForm::press(const std::string& button, platform::prompt::Ui& ui) {
    // Without an open list the branches below have nothing to work on, so every button goes to the
    // base class.
    if (!list_.is_open()) {
        WorkingForm::press(button, ui);
        return;
    }
    if (button == "c_previ") {
        run(Output::Preview, ui);
    } else if (button == "c_print") {
        run(Output::Printer, ui);
    } else if (button == "egyeb") {
        run(Output::Other, ui);
    } else if (button == "osszes") {
        // Ticks each certificate that has a builder and clears the others, so run() will not meet
        // a ticked box that edit() would have refused.
        for (std::size_t i = 0; i < ticked_.size(); ++i)
            ticked_[i] = available(static_cast<int>(i));
    } else if (button == "c_keres") {
        list_.find(finder_, ui);
    } else if (is_nav(button)) {
        WorkingForm::press(button, ui);
    } else {
        WorkingForm::press(button, ui);
    }
}

PaperRun LeaverCertificatesForm::paper_run() {
    // The values are positional and must follow the order of PaperRun's members. The issue date is
    // read at this moment, so a change in the wd1 box counts for the next run.
    return {env(), app().workstation, chosen_, cazon(), hvez().date("wd1"), evho(), today()};
}

LeaverCertificatesForm::LeaverCertificatesForm(const forms::AppContext& app) : LeaverListForm(app) {
    using Ui = platform::prompt::Ui;
    using Notes = std::vector<std::string>;
    // The order here is the order in which the certificates come out. `box` indexes ticked_, and
    // the steps capture `this`, so the list belongs to this one object. Just the deductions step
    // uses the notes; the others leave that parameter unnamed.
    builders_ = {
        {Adoig, [this](const PaperRun& p, Output o, Ui& ui, Notes&) { tax_certificate(p, o, ui); }},
        {Muig,
         [this](const PaperRun& p, Output o, Ui& ui, Notes&) { send_out("muig", muig(p), o, ui); }},
        {Jarad,
         [this](const PaperRun& p, Output o, Ui& ui, Notes&) { jobseeker_certificate(p, o, ui); }},
        {Mu3ig, [this](const PaperRun& p, Output o, Ui& ui,
                       Notes&) { send_out("mu3ig", mu3ig(p), o, ui, "rmez"); }},
        {Tkot,
         [this](const PaperRun& p, Output o, Ui& ui, Notes& n) { deductions_sheet(p, o, ui, n); }}};
}

bool LeaverCertificatesForm::available(int certificate) const {
    return std::any_of(builders_.begin(), builders_.end(),
                       [certificate](const Builder& b) { return b.box == certificate; });
}

void LeaverCertificatesForm::run(Output out, platform::prompt::Ui& ui) {
    if (chosen_.empty()) {
        ui.message("HIBA!", k_nothing_chosen);
        return;
    }
    // Built once before the loop, so all certificates of a run share the same employee, issue date
    // and workstation.
    const PaperRun paper = paper_run();
    std::vector<std::string> notes;
    for (const Builder& b : builders_) {
        if (!ticked_[static_cast<std::size_t>(b.box)]) continue;
        // A builder that fails is told, and the run goes on with the next certificate.
        try {
            b.step(paper, out, ui, notes);
        } catch (const std::exception& e) {
            ui.message("HIBA", e.what());
        }
    }
    // The notes are gathered over the whole run and come out last as one report, one row per note,
    // to the same output as the certificates. Without notes no such report is sent.
    if (!notes.empty()) {
        report::MemorySource rows({"ww"});
        for (const std::string& n : notes)
            rows.add({n});
        send_out("mgj", rows, out, ui);
    }
}

void LeaverCertificatesForm::tax_certificate(const PaperRun& paper, Output out,
                                             platform::prompt::Ui& ui) {
    const TaxCertificateTables t = adoig(paper);
    send_out("adoig1", t.ai2, out, ui);
    send_out("adoig2", t.ai2, out, ui);
    // The first two sheets read the same table; the third is sent only when its own table has
    // rows, so no empty sheet comes out.
    if (env().cursor(t.a15).reccount() > 0) send_out("adoig3", t.a15, out, ui, "ho");
}

void LeaverCertificatesForm::jobseeker_certificate(const PaperRun& paper, Output out,
                                                   platform::prompt::Ui& ui) {
    if (const auto figures = jarad(paper, app().data_dir, ui)) {
        // Must come before the editor, which expects the `jarad` row to exist. With ujragyujt_ the
        // fresh figures overwrite a stored row; otherwise the clerk's earlier corrections are what
        // the editor shows.
        store_jobseeker_figures(env(), chosen_, *figures, ujragyujt_);
        JobseekerEditor editor(env(), paper.work_table("JR"), chosen_, date_picking());
        // The exception is caught in run() and shown as a message: this certificate is then not
        // sent, though its figures are already stored.
        if (!run_dialog_) throw std::logic_error("akilep: no dialog runner");
        // The editor is a local object passed by reference, so the runner must have finished with
        // it when it returns.
        run_dialog_(editor, ui);
    }
    // Sent whether or not the dialog ran. After "Mégsem" the sheet shows what jarad() put into the
    // work table; without a leaving date that table is empty.
    send_out("jarad", paper.work_table("JR"), out, ui);
}

void LeaverCertificatesForm::deductions_sheet(const PaperRun& paper, Output out,
                                              platform::prompt::Ui& ui,
                                              std::vector<std::string>& notes) {
    const DeductionsSheet s = tkot(paper);
    send_out("tkot1", s.table, out, ui);
    // The further sheets depend on tdb: 3 gives tkot1 alone, 4 to 6 add tkot2, and 7 or more add
    // tkot3 as well. All of them read the same table.
    if (s.tdb >= 4) send_out("tkot2", s.table, out, ui);
    if (s.tdb >= 7) send_out("tkot3", s.table, out, ui);
    // The sheet's reference column is narrower than the stored reference.
    for (std::size_t i = 0; i < s.slotted.size(); ++i)
        if (text::width(text::trim_right(s.slotted[i].levhiv)) > k_sheet_levhiv_width)
            notes.push_back(std::to_string(i + 1) + ". levonás hivatkozása a lapon csonkítva: " +
                            text::trim(s.slotted[i].levhiv));
    // Numbering goes on after the slots on the sheet, so the first unslotted deduction gets
    // k_deduction_slots + 1. As the notes are added after the sheets are sent, a sheet that throws
    // leaves none behind.
    for (std::size_t i = 0; i < s.unslotted.size(); ++i)
        notes.push_back(
            unslotted_line(k_deduction_slots + 1 + static_cast<int>(i), s.unslotted[i]));
}

void LeaverCertificatesForm::send_out(const std::string& name, const std::string& table, Output out,
                                      platform::prompt::Ui& ui, const char* tag) {
    store::Cursor c = env().cursor(table);
    // A tag puts the rows in that index's order; without one the cursor keeps the order it was
    // opened with.
    if (tag) c.set_order(tag);
    report::CursorSource rows(c);
    send_out(name, rows, out, ui);
}

void LeaverCertificatesForm::send_out(const std::string& name, report::RowSource& rows, Output out,
                                      platform::prompt::Ui& ui) {
    // The layouts read the chosen employee's `akilep` row (`utber`, `atlber`) by its alias.
    store::Cursor a = env().cursor("akilep");
    // The row is sought once, and the lookup below reads from that cursor by reference. Both it
    // and the scope live until send_report() returns.
    const bool has_row = seek_row(a, "azon", chosen_);
    platform::expr::FunctionScope akilep(
        [&a, has_row](std::string_view alias,
                      std::string_view field) -> std::optional<platform::expr::Value> {
            // Any other alias, an unknown field or a missing row gives no value instead of an
            // error from get().
            if (!has_row || alias != "akilep" || !a.def().field(field)) return std::nullopt;
            return a.get(field);
        });
    send_report(name, rows, out, ui, &akilep);
}

} // namespace dax::certificates
