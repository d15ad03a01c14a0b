/*
 * Runs one employee's tax declarations through a held edit: reading fills the `tstb` and
 * yearly-record buffers, edits change those buffers, and Ok checks and stores them together. The
 * dependants' month codes are the exception and go to the `eltart` table at once. Box names route
 * the work, since their prefix picks the data source in `value`, `state` and `edit`. Opening a
 * page passes a gate on `forras` and may start the allowance computation, which in browse mode
 * stores its own result. Moving to another employee, or ending a change by storing or cancelling
 * it, goes back through `read`, which resets the shared state.
 */
#include "certificates/settlement_declarations_form.h"

#include <algorithm>

#include "certificates/family_allowance.h"
#include "core/helpers.h"
#include "core/text.h"
#include "employees/dependant_rules.h"
#include "forms/values.h"
#include "platform/store/errors.h"
#include "schema/widths.h"

namespace dax::certificates {

namespace store = platform::store;
using forms::RowBuffer;
using forms::Value;

// Any other result of `core::tax_id` counts as bad, so an optional box has to be tested for blank
// before its content is passed here.
bool aige(std::string_view adosz) {
    const core::TaxId t = core::tax_id(adosz);
    return t == core::TaxId::Marked || t == core::TaxId::Valid;
}

namespace {

// Shared by the entry-year test in `brought_in` and by the allowance computation, so both work on
// the same year.
constexpr int k_year = 2017;
const char* const k_months[] = {"Január",     "Február", "Március",  "Április",
                                "Május",      "Június",  "Július",   "Augusztus",
                                "Szeptember", "Október", "November", "December"};

// The column name in `eltart`, with two digits: 3 gives "ho03".
std::string month_field(int m) {
    return "ho" + text::two_digits(m);
}

// `month_of_box` takes this name apart by position, so the two must change together.
std::string month_box(int m) {
    return "eltart." + month_field(m);
}

std::string line_box(int m) {
    return "honap" + text::two_digits(m);
}

// Where the focus goes on a page when a change begins or the page is opened.
const char* first_box(int page) {
    // Indexed by the `Page` enum, so the order must follow it and a new page needs an entry. The
    // empty string stands for the dependants' page, where `modify` leaves the focus alone.
    static const char* const k[] = {
        "eves.allamp",  "", "eves.egle", "eves.varandtol", "eves.htsnev", "eves.adosnev1",
        "eves.cskedft1"};
    return k[page];
}

// "c_keres" belongs to the strip here, so it is disabled with the rest during a change; `press`
// has to single it out where it must not walk the dependants.
bool is_nav(const std::string& b) {
    return b == "c_elozo" || b == "c_elso" || b == "c_kovetk" || b == "c_utolso" || b == "c_keres";
}

// The yearly-record boxes of the pages, each once, and their kinds.
struct YearlyBox {
    const char* field;
    // Decides in `edit` which type of value the field accepts and whether it is rounded.
    forms::BoxKind kind;
};
// A box of the yearly record missing from this table shows an empty string and refuses edits, even
// if `layout` draws it. The kind must agree with the control used there.
const YearlyBox k_yearly[] = {
    {"allamp", forms::BoxKind::Text},        {"lkolcs40", forms::BoxKind::Number},
    {"lkolcs30", forms::BoxKind::Number},    {"lhitel", forms::BoxKind::Check},
    {"rend", forms::BoxKind::Spinner},       {"tandij", forms::BoxKind::Number},
    {"egle", forms::BoxKind::Number},        {"egprev", forms::BoxKind::Number},
    {"lipot", forms::BoxKind::Number},       {"dpnev1", forms::BoxKind::Text},
    {"dbank1", forms::BoxKind::Text},        {"dpad1", forms::BoxKind::Text},
    {"onknem", forms::BoxKind::Check},       {"varandtol", forms::BoxKind::Date},
    {"varandig", forms::BoxKind::Date},      {"varandmag", forms::BoxKind::Spinner},
    {"varandtol2", forms::BoxKind::Date},    {"varandig2", forms::BoxKind::Date},
    {"varandmag2", forms::BoxKind::Spinner}, {"varand", forms::BoxKind::Check},
    {"htsnev", forms::BoxKind::Text},        {"htsadosz", forms::BoxKind::Text},
    {"etars", forms::BoxKind::Check},        {"adosvaros", forms::BoxKind::Text},
    {"adostelek1", forms::BoxKind::Text},    {"ados610", forms::BoxKind::Check},
    {"adosnev1", forms::BoxKind::Text},      {"adosadosz1", forms::BoxKind::Text},
    {"adosnev2", forms::BoxKind::Text},      {"adosadosz2", forms::BoxKind::Text},
    {"adosnev3", forms::BoxKind::Text},      {"adosadosz3", forms::BoxKind::Text},
    {"adosnev4", forms::BoxKind::Text},      {"adosadosz4", forms::BoxKind::Text},
    {"cskedft1", forms::BoxKind::Number},    {"cskedft2", forms::BoxKind::Number},
    {"cskeden", forms::BoxKind::Check}};

// Null for a box outside "eves." and for a field not in the table; callers use that as the test
// for a yearly-record box.
const YearlyBox* yearly_box(std::string_view box) {
    if (!text::starts_with(box, "eves.")) return nullptr;
    // Skips the five characters of "eves.".
    const std::string_view f = box.substr(5);
    for (const YearlyBox& y : k_yearly)
        if (f == y.field) return &y;
    return nullptr;
}

// Returns 0 for anything but a month box, so the result doubles as a yes/no test. "eltart.ho07"
// gives 7, while "eltart.ho13" and "eltart.csnev" give 0.
int month_of_box(std::string_view box) {
    // The prefix has 9 characters and the month 2, hence 11; the length test also keeps the two
    // index reads below inside the string.
    if (!text::starts_with(box, "eltart.ho") || box.size() != 11) return 0;
    const int m = (box[9] - '0') * 10 + (box[10] - '0');
    return m >= 1 && m <= 12 ? m : 0;
}

// A value that holds no string at all counts as blank too, so this suits text boxes only: a number
// or a date would always look empty.
bool blank(const Value& v) {
    const auto* s = std::get_if<std::string>(&v);
    return !s || text::is_blank(*s);
}

std::string str_of(const Value& v) {
    const auto* s = std::get_if<std::string>(&v);
    return s ? *s : std::string();
}

// Repeated at the head of each page under the same box names, so `value` and `state` serve all the
// copies with one branch.
void employee_boxes(forms::Page& p) {
    p.add(forms::TextBox("fotorzs.azon", "Azonosító", schema::k_azon_width).readonly())
        .add(forms::TextBox("fotorzs.titul", "Titulus", 5).readonly())
        .add(forms::TextBox("fotorzs.dnev", "Név", 30).readonly())
        .add(forms::TextBox("fotorzs.dnev1", "", 30).readonly())
        .add(forms::TextBox("fotorzs.dnev2", "", 30).readonly());
}

} // namespace

SettlementDeclarationsForm::SettlementDeclarationsForm(const forms::AppContext& app)
    : WorkingForm(app) {}

// The names given to the boxes are the contract with `value`, `state` and `edit`. A renamed box
// must be changed there or in `k_yearly` as well.
forms::Form SettlementDeclarationsForm::layout() const {
    using forms::CheckBox;
    using forms::DateBox;
    using forms::NumBox;
    using forms::SpinBox;
    using forms::TextBox;
    forms::Page p1("Kedvezmények ");
    employee_boxes(p1);
    p1.group("")
        .add(TextBox("eves.allamp", "A munkavállaló állampolgársága", 25))
        .add(forms::OptionGroup("tstb.forras", ""))
        .add(NumBox("eves.lkolcs40",
                    "31. 40 % kedvezményre jogosító lakáscélú hiteltörlesztés összege:")
                 .in_forints())
        .add(NumBox("eves.lkolcs30",
                    "32. 30 %-os kedvezményre jogosító lakáscélú hiteltörlesztés összege:")
                 .in_forints())
        .add(CheckBox("eves.lhitel", "Nyilatkozata alapján házastársa (élettársa) hat hónapot "
                                     "meghaladóan GYES-re volt jogosult"))
        .add(SpinBox("eves.rend", "Átadott rendelkezö nyilatkozatok száma:", 0, 2))
        .add(NumBox("eves.tandij", "36. A felnőttképzési díj utáni  halasztott kedvezményének "
                                   "alapja")
                 .in_forints())
        .notice("34. Súlyos fogyatékosság kedvezménye  (Az éves adóadatok módosítása, "
                "\"Adókedv./Levont adó\" katonfülön módosítható!)");

    forms::Page p2("Eltartott kód");
    employee_boxes(p2);
    p2.group("")
        .add(TextBox("eltart.csnev", "", 25).readonly())
        .add(TextBox("eltart.utnev1", "", 15).readonly())
        .group("Kedvezményre jogositó hónapok .Értéke 0-3 (kód szerint)");
    // The limits 0 to 3 are repeated in `edit`, which refuses a month code outside them.
    for (int m = 1; m <= 12; ++m)
        p2.add(SpinBox(month_box(m), k_months[m - 1], 0, 3));
    // Handled in `press`, where it does nothing unless a change is open and a dependant is
    // current.
    p2.add(forms::Button::own("mind1", "Mind 1-es"));

    forms::Page p3("Önkéntes pénztár");
    employee_boxes(p3);
    p3.group("DOLGOZÓI önkéntes kölcsönös biztosítópéntári adatok")
        .add(NumBox("eves.egle", "134. Önk. kölcs.bizt.lekötött összeg").in_forints())
        .add(NumBox("eves.egprev", "135. Az önk. kölcs. egp. prevenciós szolg. összege")
                 .in_forints())
        .group("Rendelkezése az önkéntes pénztárhoz utalandó összegről:")
        .add(NumBox("eves.lipot", "138. Az  összev.adóal.utáni adó terhére ut.összeg").in_forints())
        .add(TextBox("eves.dpnev1", "139.Önkéntes kölcsönös biztositópénztár neve", 40))
        .add(TextBox("eves.dbank1", "Bankszámla száma ", 24).with_mask(std::string(24, '9')))
        .add(TextBox("eves.dpad1", " Adószáma", schema::k_adoig_width))
        .add(CheckBox("eves.onknem", "144. A dolgozó a nyilatkozat megtételekor nem tagja az "
                                     "önkéntes nyugdíjpénztárnak"));

    forms::Page p4("Várandóság");
    employee_boxes(p4);
    p4.group("154. A várandóság orvosi igazolása alapján")
        .add(DateBox("eves.varandtol", "év,hónap naptól  (EEEEHHNN)"))
        .add(DateBox("eves.varandig", "év,hónap napig  (EEEEHHNN)"))
        .add(SpinBox("eves.varandmag", "jogosult vagyok", 0, 9))
        .add(DateBox("eves.varandtol2", "év,hónap naptól (EEEEHHNN)"))
        .add(DateBox("eves.varandig2", "év,hónap napig (EEEEHHNN)"))
        .add(SpinBox("eves.varandmag2", "jogosult vagyok", 0, 9))
        .add(CheckBox("eves.varand", "magzat után a családi kedvezmény érvényesitésére"));

    forms::Page p5("Családi kedv.megoszt.");
    employee_boxes(p5);
    p5.group("Nyilatkozat a családi kevezmény megosztásáról")
        .add(TextBox("eves.htsnev", "A házas(élet)társ neve", 40))
        .add(TextBox("eves.htsadosz", "156. Adóazonositó jele", schema::k_adosz_width))
        .add(CheckBox("eves.etars", "157. Az élettársadk egybehangzóan nyilatkoztak arról, hogy "
                                    "egyikőjük sem veszi igénybe\na gyermekét nevelő egyedülállót "
                                    "megillető családi pótlékot."));

    forms::Page p6("Lakásk");
    employee_boxes(p6);
    p6.group("Nyilatkozat a lakáscélú hiteltörlesztés kedvezményének érvényesítéséhez")
        .add(TextBox("eves.adosvaros", "101. szerinti település neve", 25))
        .add(TextBox("eves.adostelek1", "102. Az ingatlan helyrajzi száma", 20))
        .add(CheckBox("eves.ados610", "103  Adóstárs a szerződésben nem szerepel"))
        .add(TextBox("eves.adosnev1", "611. Az adóstárs neve", 40))
        .add(TextBox("eves.adosadosz1", "612. Adóazonositó jele", schema::k_adosz_width))
        .add(TextBox("eves.adosnev2", "613. Az adóstárs neve", 40))
        .add(TextBox("eves.adosadosz2", "614. Adóazonositó jele", schema::k_adosz_width))
        .add(TextBox("eves.adosnev3", "615. Az adóstárs neve", 40))
        .add(TextBox("eves.adosadosz3", "616. Adóazonositó jele", schema::k_adosz_width))
        .add(TextBox("eves.adosnev4", "617. Az adóstárs neve", 40))
        .add(TextBox("eves.adosadosz4", "618. Adóazonositó jele", schema::k_adosz_width));

    forms::Page p7("Cs.kedv. összege");
    employee_boxes(p7);
    p7.group("              Kedvezm.        Havi         Halmozott")
        .group("Eltartott Magzat eltartott kedvezmény  kedvezmény");
    // The labels are empty here; their text comes from `value`, which reads the lines that
    // `compute` left in `lines_`.
    for (int m = 1; m <= 12; ++m)
        p7.add(forms::Label(line_box(m), ""));
    // Both amounts stay hidden until `compute` has found something to calculate with; see `state`.
    p7.add(NumBox("eves.cskedft1", "Családi kedvezmény").in_forints())
        .add(NumBox("eves.cskedft2", "Házastárs által igénybe nem vett").in_forints())
        .add(forms::CheckBox("eves.cskeden", "A családi kedvezményt a dolgozó érvényesíti"));

    // The pages must be added in the order of the `Page` enum, because page numbers are compared
    // with it and also index `first_box`.
    return forms::Form(k_form, "Jövedelemforrások,kedvezmények,járulékok")
        .page(std::move(p1))
        .page(std::move(p2))
        .page(std::move(p3))
        .page(std::move(p4))
        .page(std::move(p5))
        .page(std::move(p6))
        .page(std::move(p7))
        .with_context()
        .with_navigation()
        .with_buttons({forms::Button::of("c_modos"), forms::Button::of("c_ok"),
                       forms::Button::of("c_megs"), forms::Button::of("c_exit")});
}

// The order matters: the list is opened in its final key order before its cursor is selected, and
// `eves_` must exist before `read` uses it.
bool SettlementDeclarationsForm::start(platform::prompt::Ui&) {
    // The employee the last list started from, in key order; else the first by name.
    const std::string tol = text::trim(hvez().str("tol"));
    bool found = false;
    if (!tol.empty()) {
        list_.open(env(), cazon(), "azon");
        found = list_.cursor().seek(tol);
    }
    // Reached both when no starting key was given and when the given one was not found; in the
    // second case the list is opened again in the other order.
    if (!found) list_.open(env(), cazon(), "dnev");
    select(&list_.cursor());
    eves_.emplace(env());
    read();
    return true;
}

void SettlementDeclarationsForm::moved(platform::prompt::Ui&) {
    read();
}

// Loads everything shown for the employee the list stands on. It also drops any held change and
// leaves edit mode, so it must not run while edits are still wanted. The active page is left as it
// is.
void SettlementDeclarationsForm::read() {
    editing_ = false;
    key_ = list_.key();
    lines_ = {};
    amounts_shown_ = false;
    deps_.clear();
    dep_ = -1;
    tstb_.emplace(RowBuffer::keyed(env(), "tstb", "azon"));
    const std::string adosz = key_.empty() ? "" : list_.cursor().str("adosz");
    eves_->read(key_, adosz);
    // With no employee there is no row to hold and `dep_` stays -1, which `value`, `edit` and
    // `write_dependant` test before they index `deps_`.
    if (key_.empty()) {
        tstb_->clear();
        return;
    }
    tstb_->load(key_);
    // The dependants of his tax id; without one, his own by his key.
    if (text::is_blank(adosz)) {
        deps_ = employees::dependants_of(env(), key_);
    } else {
        store::Cursor e = env().cursor("eltart");
        e.set_order("dadosz");
        // The key is the leading firm part of the employee's key followed by the tax id at full
        // column width. The padding makes the comparison in the loop an exact match of the whole
        // key.
        const std::string k = text::left(key_, schema::k_cazon_width) +
                              text::pad_right(text::trim_right(adosz), schema::k_adosz_width);
        // Equal keys stand together in this order, so the walk ends at the first row with another
        // key. Record numbers are kept, not contents, and later reads fetch the row afresh.
        for (bool at = e.seek(k); at && !e.eof() && e.key() == k; e.skip())
            deps_.push_back(e.recno());
    }
    if (!deps_.empty()) dep_ = 0;
}

// Reads the held row, so a choice made during an open change counts before it is stored. 0 means
// no row or no choice; 1 opens the other pages and 2 makes Ok run `brought_in`.
int SettlementDeclarationsForm::forras() const {
    if (!tstb_ || tstb_->first() < 0) return 0;
    return static_cast<int>(tstb_->num(tstb_->first(), "forras").int_part());
}

// Any leaving date counts, even one still to come, since it is not compared with today.
bool SettlementDeclarationsForm::leaver() const {
    return !key_.empty() && !list_.cursor().date("kilepdat").empty();
}

std::vector<forms::Choice> SettlementDeclarationsForm::choices(const std::string& box) const {
    if (box != "tstb.forras") return {};
    // The keys are the numbers that `forras` returns and that `page_changed` and `ok` compare
    // with.
    return {{"1", "Munkáltatói adómegállapítást kér         ( 05.20.-ig )"},
            {"2", "Munkáltatói  adómegállapítást nem kér"}};
}

Value SettlementDeclarationsForm::value(const std::string& box) const {
    if (text::starts_with(box, "fotorzs.")) {
        if (key_.empty()) return std::string();
        return list_.cursor().get(box.substr(8));
    }
    // 0 matches neither choice, so an employee without a declaration shows none selected.
    if (box == "tstb.forras") return Decimal(forras());
    if (yearly_box(box)) return eves_->get(box.substr(5));
    if (text::starts_with(box, "eltart.")) {
        if (dep_ < 0) return std::string();
        // Read from the table at each call, so a code just written by `write_dependant` appears
        // without a reload.
        store::Cursor e = env().cursor("eltart");
        e.go(deps_[static_cast<std::size_t>(dep_)]);
        return e.get(box.substr(7));
    }
    if (text::starts_with(box, "honap")) {
        // Row m sits at index m - 1: "honap01" is `lines_[0]` and "honap12" is `lines_[11]`.
        for (int m = 1; m <= 12; ++m)
            if (box == line_box(m)) return lines_[static_cast<std::size_t>(m - 1)];
    }
    return std::string();
}

forms::BoxState SettlementDeclarationsForm::state(const std::string& box) const {
    forms::BoxState s;
    if (text::starts_with(box, "fotorzs.") || box == "eltart.csnev" || box == "eltart.utnev1")
        s.read_only = true;
    if ((box == "fotorzs.dnev" || box == "fotorzs.dnev1" || box == "fotorzs.dnev2") && leaver())
        s.colour = k_leaver_name;
    // The dependants' month boxes are locked outside a change as well, although their edits do not
    // wait for Ok.
    if (box == "tstb.forras" || yearly_box(box) || month_of_box(box)) s.read_only = !editing_;
    if (box == "eves.cskedft1" || box == "eves.cskedft2") s.visible = amounts_shown_;
    // Moving to another employee would make `read` discard the held change, so the strip is off
    // until Ok or cancel.
    if (box == "c_modos" || is_nav(box)) s.enabled = !editing_;
    return s;
}

// Returns false when the value is refused: no change is open, the type does not fit the box, or
// there is no row to take it.
bool SettlementDeclarationsForm::edit(const std::string& box, const Value& v,
                                      platform::prompt::Ui&) {
    if (!editing_) return false;
    if (box == "tstb.forras") {
        const auto n = forms::number_of(v);
        if (!n || tstb_->first() < 0) return false;
        tstb_->set(tstb_->first(), "forras", *n);
        return true;
    }
    if (const int m = month_of_box(box)) {
        const auto n = forms::number_of(v);
        // The range is tested before rounding, so 3.4 is refused and not rounded down to 3.
        if (!n || dep_ < 0 || *n < Decimal(0) || *n > Decimal(3)) return false;
        // Goes straight to the table, so a later cancel does not take it back.
        write_dependant({{month_field(m), n->round(0)}});
        return true;
    }
    const YearlyBox* y = yearly_box(box);
    if (!y) return false;
    const std::string field = y->field;
    switch (y->kind) {
    case forms::BoxKind::Number:
    case forms::BoxKind::Spinner: {
        const auto n = forms::number_of(v);
        if (!n) return false;
        // These fields hold whole numbers, so a fraction is rounded away before it reaches the
        // record.
        return eves_->set(field, n->round(0));
    }
    case forms::BoxKind::Check:
        if (!std::holds_alternative<bool>(v)) return false;
        return eves_->set(field, v);
    case forms::BoxKind::Date:
        if (!std::holds_alternative<Date>(v)) return false;
        return eves_->set(field, v);
    default:
        if (!std::holds_alternative<std::string>(v)) return false;
        return eves_->set(field, v);
    }
}

// All the given fields go into one transaction, so the thirteen written by "mind1" are stored
// together or not at all. It needs a current dependant and does nothing without one.
void SettlementDeclarationsForm::write_dependant(
    const std::vector<std::pair<std::string, Value>>& values) {
    if (dep_ < 0) return;
    store::Transaction tx(env());
    store::Cursor e = env().cursor("eltart");
    e.go(deps_[static_cast<std::size_t>(dep_)]);
    for (const auto& [f, v] : values)
        e.replace(f, v);
    tx.commit();
}

void SettlementDeclarationsForm::page_changed(int page, platform::prompt::Ui& ui) {
    // The held choice decides, so picking 1 during a change opens the other pages before Ok. On
    // refusal `page_` is set back, which is what `current_page` reports.
    if (page != Kedvezmenyek && forras() != 1) {
        ui.message(k_no_assessment_title, k_no_assessment);
        page_ = Kedvezmenyek;
        return;
    }
    page_ = page;
    // Opening the page starts at the first dependant again, wherever the strip stood before.
    if (page == Eltartott && !deps_.empty()) dep_ = 0;
    if (page == Varandosag || page == Megosztas || page == Lakas) move_focus(first_box(page));
    // Opening the page has an effect on the data: in browse mode the computed total is stored at
    // once.
    if (page == Osszeg) compute(ui);
}

// The order of the branches matters: strip buttons during a change are swallowed first, then the
// dependants' page takes its own, and what is left goes to the base class, which moves between
// employees.
void SettlementDeclarationsForm::press(const std::string& button, platform::prompt::Ui& ui) {
    if (!list_.is_open()) {
        WorkingForm::press(button, ui);
        return;
    }
    if (button == "c_modos") {
        if (!editing_) modify();
    } else if (button == "c_ok") {
        ok(ui);
    } else if (button == "c_megs") {
        cancel();
    } else if (button == "mind1") {
        if (editing_ && dep_ >= 0) {
            std::vector<std::pair<std::string, Value>> ones;
            for (int m = 1; m <= 12; ++m)
                ones.emplace_back(month_field(m), Decimal(1));
            // Set along with the twelve months, so that `kod` agrees with them.
            ones.emplace_back("kod", Decimal(1));
            write_dependant(ones);
        }
    } else if (editing_ && is_nav(button)) {
        // The strip is disabled while a change is open.
    } else if (page_ == Eltartott && button != "c_keres" && is_nav(button)) {
        const int last = static_cast<int>(deps_.size()) - 1;
        // Without this, an empty list would give `last` = -1, and a step back would set `dep_` to
        // max(0, -2) = 0, an index into an empty vector.
        if (last < 0) return;
        if (button == "c_elso") dep_ = 0;
        if (button == "c_utolso") dep_ = last;
        if (button == "c_elozo") dep_ = std::max(0, dep_ - 1);
        if (button == "c_kovetk") dep_ = std::min(last, dep_ + 1);
    } else if (button == "c_keres") {
        // The first page comes up even if the search ends without a choice; the data is read again
        // only when an employee was found.
        page_ = Kedvezmenyek;
        if (list_.find(finder_, ui)) read();
    } else {
        WorkingForm::press(button, ui);
    }
}

void SettlementDeclarationsForm::modify() {
    if (key_.empty()) return;
    // `edit` can set `forras` only on an existing row, so an employee without one gets a new row
    // in the buffer. It reaches the table on Ok.
    if (tstb_->first() < 0) tstb_->append({{"azon", key_}});
    eves_->create(false);
    editing_ = true;
    // On the dependants' page the focus stays where it is.
    if (page_ != Eltartott) move_focus(first_box(page_));
}

bool SettlementDeclarationsForm::checks_pass(platform::prompt::Ui& ui) const {
    // Shows the message and returns false, so a failed check can leave in one statement.
    auto refuse = [&ui](const char* text) {
        ui.message("HIBA", text);
        return false;
    };
    auto get = [this](const char* f) { return eves_->get(f); };
    const Value spouse = get("htsadosz");
    if (!blank(spouse) && !aige(str_of(spouse))) return refuse(k_bad_tax_id);
    // The co-debtors of the housing loan.
    const bool property = !blank(get("adosvaros")) || !blank(get("adostelek1"));
    // A co-debtor counts as given when either his name or his tax id is filled in.
    auto given = [&get](int n) {
        const std::string i = std::to_string(n);
        return !blank(get(("adosnev" + i).c_str())) || !blank(get(("adosadosz" + i).c_str()));
    };
    if (property && given(1) && !aige(str_of(get("adosadosz1")))) return refuse(k_bad_tax_id);
    // Each further co-debtor follows the one before him.
    static const char* const k_no_previous[] = {k_no_first_debtor, k_no_second_debtor,
                                                k_no_third_debtor};
    // For a third co-debtor with the second left empty, n = 3 picks index 1, the message about the
    // second. A name without a tax id is reported as a contradiction before the id itself is
    // tested.
    for (int n = 2; n <= 4; ++n) {
        if (!given(n)) continue;
        const std::string name = "adosnev" + std::to_string(n);
        const std::string id = "adosadosz" + std::to_string(n);
        if (!given(n - 1)) return refuse(k_no_previous[n - 2]);
        if (!blank(get(name.c_str())) && blank(get(id.c_str()))) return refuse(k_contradiction);
        if (!aige(str_of(get(id.c_str())))) return refuse(k_bad_tax_id);
    }
    return true;
}

// Also does work in browse mode: on the first page with choice 2, and on the pregnancy page, the
// derived values are worked out and stored without an open change.
void SettlementDeclarationsForm::ok(platform::prompt::Ui& ui) {
    if (key_.empty()) return;
    // Every page's checks, whatever page is active: a wrong tax id is never stored.
    if (editing_ && !checks_pass(ui)) return;
    // Both steps run before `store`, so during a change their results join the held record and are
    // written with it.
    if (page_ == Kedvezmenyek && forras() == 2) brought_in(ui);
    if (page_ == Varandosag) compute(ui);
    if (!editing_) return;
    // On success `read` closes the change and shows what was stored. On failure `store` has
    // already read again.
    if (store(ui)) read();
}

bool SettlementDeclarationsForm::store(platform::prompt::Ui& ui) {
    if (!editing_ && !eves_->pending()) return true;
    // Both records are written inside one call, so a refusal of either is returned as the outcome
    // of the whole.
    const RowBuffer::Outcome out = store_together(env(), [this] {
        const int t = tstb_->first();
        // The row was new when the change began, but another user may have added one for the same
        // employee since. Looking again just before writing prevents a second row.
        if (t >= 0 && tstb_->row(t).is_new()) {
            store::Cursor s = env().cursor("tstb");
            s.set_order("azon");
            if (s.seek_exact(key_)) return taken_meanwhile("tstb");
        }
        if (editing_) {
            RowBuffer::Outcome o = tstb_->write();
            if (!o.stored()) return o;
        }
        return eves_->write(env());
    });
    if (!out.stored()) {
        ui.message("HIBA", refusal_text(out));
        // A refused write loses the held change: the form goes back to the stored state and out of
        // edit mode.
        read();
        return false;
    }
    // In browse mode the form stays where it is, so the record alone is refreshed; during a change
    // the caller reads everything again.
    if (!editing_) eves_->reload();
    return true;
}

void SettlementDeclarationsForm::cancel() {
    if (key_.empty()) return;
    // Drops the held change; the dependants' codes were written at once and stay.
    const int dep = dep_;
    const int page = page_;
    read();
    page_ = page;
    // Stays on the same dependant if the list still reaches that far: position 2 needs at least
    // three rows.
    if (dep < static_cast<int>(deps_.size())) dep_ = dep;
}

void SettlementDeclarationsForm::brought_in(platform::prompt::Ui& ui) {
    // A row brought from a previous employer ("I" or "N") of a 2017 entrant; never "+".
    const Date belep = list_.cursor().date("belep");
    bool flag = false;
    // For any other entry year the monthly table is not read and the flag is stored as 0.
    if (!belep.empty() && belep.year() == k_year) {
        store::Cursor h = env().cursor("havi");
        h.set_order("az15");
        // Rows of one employee stand together in this order; the first one with a kind other than
        // blank or "+" settles the question.
        for (bool at = h.seek(key_); at && !h.eof() && text::starts_with(h.str("azon"), key_);
             h.skip()) {
            const std::string kind = text::trim(h.str("torthavi"));
            if (kind.empty() || kind == "+") continue;
            flag = true;
            break;
        }
    }
    if (!eves_->found()) eves_->create(true);
    eves_->set("hozott", Decimal(flag ? 1 : 0));
    // During a change the flag waits for Ok with the rest.
    if (!editing_) store(ui);
}

// Works from the held pregnancy data and the stored month codes. The total replaces whatever was
// in `cskedft1`, so an amount typed there lasts only until the next run, on opening the last page
// or on Ok at the pregnancy page.
void SettlementDeclarationsForm::compute(platform::prompt::Ui& ui) {
    lines_ = {};
    amounts_shown_ = false;
    auto period = [this](const char* from, const char* to, const char* count) {
        PregnancyPeriod p;
        // `std::get` throws if the record returns another type, so these fields must stay dates
        // and numbers in the yearly record.
        p.from = std::get<Date>(eves_->get(from));
        p.to = std::get<Date>(eves_->get(to));
        p.foetuses = static_cast<int>(std::get<Decimal>(eves_->get(count)).int_part());
        return p;
    };
    const PregnancyPeriod first = period("varandtol", "varandig", "varandmag");
    const PregnancyPeriod second = period("varandtol2", "varandig2", "varandmag2");
    // With nobody to claim for, an existing record gets a total of 0, none is created just for
    // that, and the amounts stay hidden.
    if (deps_.empty() && first.foetuses == 0 && second.foetuses == 0) {
        if (eves_->found()) {
            eves_->set("cskedft1", Decimal(0));
            if (!editing_) store(ui);
        }
        return;
    }
    if (!eves_->found()) eves_->create(true);
    amounts_shown_ = true;
    // One array for each dependant, January at index 0; the list stays empty when only a pregnancy
    // counts.
    std::vector<std::array<int, 12>> codes;
    store::Cursor e = env().cursor("eltart");
    for (std::int64_t rec : deps_) {
        e.go(rec);
        std::array<int, 12> c{};
        for (int m = 1; m <= 12; ++m)
            c[static_cast<std::size_t>(m - 1)] = static_cast<int>(e.num(month_field(m)).int_part());
        codes.push_back(c);
    }
    const FamilyAllowanceYear year = family_allowance_year(codes, first, second, k_year);
    lines_ = year.lines;
    eves_->set("cskedft1", year.total);
    eves_->set("maxelt", Decimal(year.maxelt));
    if (!editing_) store(ui);
}

} // namespace dax::certificates
