/*
 * Opens a declaration by its form name, fills a work table for the chosen range of employees and
 * prints it. The table of kinds supplies the data, and make_declaration_form picks the class that
 * acts on it. In the base class a run goes through output: check the range, create the work table,
 * fill it, clear the progress label, print. The derived classes change single steps of that path,
 * and overflow_shown_ carries the result of a family-allowance run over to its extra button.
 */
#include "declarations/declaration_form.h"

#include <stdexcept>

#include "app/error_handler.h"
#include "app/workstation.h"
#include "core/text.h"
#include "declarations/dependant_slots.h"
#include "declarations/fund_members.h"
#include "engine/periods.h"
#include "platform/report/row_source.h"
#include "platform/store/errors.h"

namespace dax::declarations {

namespace store = platform::store;
using L = Layout;
using S = Selection;

const std::vector<DeclarationKind>& declaration_kinds() {
    // Must stay static: each form keeps a reference to its entry in kind_, which would dangle if
    // the vector were built anew for each call.
    static const std::vector<DeclarationKind> kinds = {
        {"cskny", "Adóelőleg-Nyilatkozat a családi kedvezményhez", "CNY", "cskny",
         L::FamilyAllowance, S::All},
        {"aelny",
         "Adóelőleg-nyilatkozat a 2017. évben az adóelőleg meghatározása során figyelembe vehető "
         "költségekről",
         "ANY", "aelny", L::Costs, S::All},
        {"rokny", "Nyilatkozat a személyi kedvezmény érvényesitéséről", "RNY", "rokny", L::Base,
         S::NotForeignTaxed},
        {"ehny", "Adóelőleg-nyilatkozat az első házasok kedvezményének igénybevételéhez", "CNY",
         "ehny", L::FirstMarriage, S::All},
        {"vallny", "Társas/egyéni vállalkozó nyilatkozata a SZOCHO-hoz", "VNY", "vallny", L::Base,
         S::NotForeignTaxed},
        {"mpany", "Nyilatkozat a magánnyugdij-tagsági jogviszonyról", "MPANY", "MPANY",
         L::PensionFund, S::All},
        {"szepny", "Nyilatkozat a béren kivüli juttatásokról", "SNY", "szepny", L::Base,
         S::NotForeignTaxed},
        {"gynapny", "Nyilatkozat a munkaidőkedvezmény igénybevételéhez gyermek születése esetén",
         "GYN", "gynapny", L::Leave, S::All},
        {"gyszabny", "Nyilatkozat a gyermekek utáni pótszabadság igénybevételéhez", "GYS",
         "gyszabny", L::Leave, S::All},
        // The older declarations, reached by their names only.
        {"berny", "Nyilatkozat az adójóváirásról", "BNY", "berny", L::Base, S::NotForeignTaxed},
        {"bernyk", "Nyilatkozat kiegészítés az APEH által engedélyezett módszerhez", "BNY",
         "bernyk", L::Base, S::NotForeignTaxed},
        {"cspny", "Nyilatkozat a családi pótlékhoz", "CSNY", "cspny", L::ChildBenefit, S::All},
        {"bgny", "Nyilatkozat az adóterhet nem viselő járandóságról", "BGNY", "bgny", L::Untaxed,
         S::NotForeignTaxed},
        {"ny29", "14NY29-14NY30 nyilatkozatok", "JANY1", "jany1", L::Ny29, S::NotAlkmin41},
        {"tajek", "Tájékoztató", "TAJ", "tajek1", L::Information, S::All},
        {"csknye", "Nyilatkozat a családi kedvezményhez", "CE", "csknye", L::OldFamily,
         S::EmployerSettles},
    };
    return kinds;
}

const DeclarationKind& declaration_kind(const std::string& form) {
    // The match is exact, so upper and lower case count. The form name is the key and not the
    // code, as codes repeat: cskny and ehny both have CNY, berny and bernyk both BNY.
    for (const DeclarationKind& k : declaration_kinds())
        if (form == k.form) return k;
    throw std::out_of_range("no declaration " + form);
}

forms::Form DeclarationForm::layout() const {
    return range_layout(kind_.form, kind_.caption).not_frame_closable();
}

std::string DeclarationForm::work_table() const {
    // Kinds with the same code share one table name on a workstation even where their layouts
    // differ, so a form has to create the table with its own layout before it appends rows.
    return app::work_table_name(app().workstation, kind_.code);
}

int DeclarationForm::fill(platform::prompt::Ui& ui) {
    return write_declarations(env(), work_table(), cazon(), range_walk(), kind_.layout,
                              kind_.selection, progress_to(ui));
}

void DeclarationForm::print(platform::prompt::Ui& ui, const std::string& code,
                            const std::string& report) {
    auto work = app::okfil(env(), ui, app().workstation, app().workdir, code);
    if (!work.ok) return;
    // The index on rmez puts the sheets in order of the first five letters of the name key, then
    // of the employee key, whatever order the rows were appended in.
    work.table->set_order("rmez");
    platform::report::CursorSource source(*work.table);
    print_report(ui, report, source);
}

void DeclarationForm::output(platform::prompt::Ui& ui) {
    if (!range_ready(ui)) return;
    // Has to come before fill, which only appends: the rows of an earlier run would otherwise be
    // printed again.
    env().create_work_table(declaration_table(work_table(), kind_.layout));
    fill(ui);
    show_progress(ui, "");
    print(ui, kind_.code, kind_.report);
}

// --- cskny -------------------------------------------------------------------------------------

namespace {

constexpr const char* k_overflow = "CAP";

} // namespace

forms::Form FamilyAllowanceForm::layout() const {
    return range_layout(kind_.form, kind_.caption,
                        {forms::Button::of("c_keres"), forms::Button::of("c_megs"),
                         forms::Button::of("c_info"),
                         forms::Button::own("c_info2", forms::with_hot_key("Pótlap", 'P')),
                         forms::Button::of("c_exit")})
        .not_frame_closable();
}

forms::BoxState FamilyAllowanceForm::state(const std::string& name) const {
    if (name == "c_info2") {
        forms::BoxState s;
        // The button starts hidden and shows only after a run in which somebody had more than
        // three dependants.
        s.visible = overflow_shown_;
        return s;
    }
    return DeclarationForm::state(name);
}

// Both tables are made together because fill appends to both in one transaction. It runs at the
// opening and again before each run.
void FamilyAllowanceForm::crea1() {
    env().create_work_table(declaration_table(work_table(), Layout::FamilyAllowance));
    env().create_work_table(overflow_table(app::work_table_name(app().workstation, k_overflow)));
}

bool FamilyAllowanceForm::start(platform::prompt::Ui& ui) {
    DeclarationForm::start(ui);
    crea1();
    return true;
}

int FamilyAllowanceForm::fill(platform::prompt::Ui& ui) {
    // No selection rule is passed on: every employee of the range gets a row, in line with
    // Selection::All in the table of kinds.
    return write_family_allowance(env(), work_table(),
                                  app::work_table_name(app().workstation, k_overflow), cazon(),
                                  range_walk(), progress_to(ui));
}

void FamilyAllowanceForm::output(platform::prompt::Ui& ui) {
    if (!range_ready(ui)) return;
    // Emptied afresh, as the tables were made at the start.
    crea1();
    // Cleared before the run, so that an exception in fill or print leaves the button hidden
    // instead of offering the sheet of the previous run.
    overflow_shown_ = false;
    fill(ui);
    show_progress(ui, "");
    print(ui, kind_.code, kind_.report);
    store::Cursor cap = env().cursor(app::work_table_name(app().workstation, k_overflow));
    // Overflow rows exist only for employees with more than three dependants. If all have three or
    // fewer, the table stays empty and the button hidden.
    overflow_shown_ = cap.reccount() > 0;
}

void FamilyAllowanceForm::press(const std::string& button, platform::prompt::Ui& ui) {
    if (button == "c_info2" && range_.is_open()) {
        // A press while the button is hidden is swallowed here and does not reach the base class.
        // The sheet is printed from the rows of the last run; nothing is filled again.
        if (overflow_shown_) print(ui, k_overflow, "csknyp");
        return;
    }
    DeclarationForm::press(button, ui);
}

// --- mpany -------------------------------------------------------------------------------------

bool PensionFundForm::start(platform::prompt::Ui& ui) {
    try {
        // Marking comes before the base start, so a busy table stops the opening before any list
        // is set up. Only BusyError is handled here; other exceptions pass on to the caller.
        mark_fund_members(env(), cazon());
    } catch (const store::BusyError& e) {
        // Nothing was written; the form does not open over a half-marked firm.
        app::hiba(app::error_info(e, kind_.form, "filt1"), ui);
        return false;
    }
    DeclarationForm::start(ui);
    // Keeps just the employees whose szemelyia is not blank; a field holding nothing but spaces
    // counts as blank.
    range_.restrict_to(
        [](const store::Cursor& f) { return !text::trim(f.str("szemelyia")).empty(); });
    return true;
}

// --- ny29 --------------------------------------------------------------------------------------

void Ny29Form::output(platform::prompt::Ui& ui) {
    // The flag is tested first, so after the one run a further press does not even check the
    // range. A failed check leaves the flag set, and the user can correct the range and try again.
    if (!inform_ready_ || !range_.check(ui)) return;
    // Cleared before the test for an empty range, so a run over no employees also uses up the
    // opening's single run.
    inform_ready_ = false;
    if (range_.ordx().empty()) return;
    env().create_work_table(declaration_table(work_table(), kind_.layout));
    fill(ui);
    // The last employee's name stays in the label.
    if (!env().has_work_table(work_table())) return;
    // The cursor is opened directly and not through print with its okfil test, so the report is
    // also reached when the selection rule has passed over everybody and the table has no rows.
    store::Cursor w = env().cursor(work_table());
    w.set_order("rmez");
    platform::report::CursorSource source(w);
    print_report(ui, kind_.report, source);
}

// --- berny -------------------------------------------------------------------------------------

forms::Form TaxCreditForm::layout() const {
    return range_layout(kind_.form, kind_.caption,
                        {forms::Button::of("c_keres"), forms::Button::of("c_megs"),
                         forms::Button::of("c_info"), forms::Button::own("command1", "Command1"),
                         forms::Button::of("c_exit")})
        .not_frame_closable();
}

void TaxCreditForm::press(const std::string& button, platform::prompt::Ui& ui) {
    if (button == "command1" && range_.is_open()) {
        // A reference to the range's own cursor, so the years belong to the employee the list
        // stands on. At the end of the list there is no such employee and the press does nothing.
        store::Cursor& f = range_.cursor();
        if (f.eof()) return;
        // Without the pay record's allowance type: the form reads no pay record.
        const int years = engine::evszam1(f.date("szido"), hvez().date("today"));
        // The number is set right-aligned in ten characters: 42 is shown after eight blanks.
        ui.message("", text::pad_left(std::to_string(years), 10));
        return;
    }
    DeclarationForm::press(button, ui);
}

} // namespace dax::declarations

namespace dax::declarations {

std::unique_ptr<DeclarationForm> make_declaration_form(const forms::AppContext& app,
                                                       const std::string& form) {
    if (form == FamilyAllowanceForm::k_form) return std::make_unique<FamilyAllowanceForm>(app);
    if (form == PensionFundForm::k_form) return std::make_unique<PensionFundForm>(app);
    if (form == Ny29Form::k_form) return std::make_unique<Ny29Form>(app);
    if (form == TaxCreditForm::k_form) return std::make_unique<TaxCreditForm>(app);
    // Names without a class of their own, such as szepny, get the plain form. An unknown name ends
    // in the std::out_of_range of declaration_kind, so the result is never null.
    return std::make_unique<DeclarationForm>(app, declaration_kind(form));
}

} // namespace dax::declarations
