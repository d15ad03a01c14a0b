/*
 * Maintains voluntary funds (table "op") and their memberships (table "opd") on two pages. Edits
 * collect in two table buffers until ok() checks them and writes both in one transaction, or
 * cancel() drops them. fund_ and member_ hold the selected rows, with 0 for none; mode_ decides
 * which buttons, boxes and pages respond, and page_ whether adding and deleting concern a fund or
 * a member. start() has to create the buffers first, and the methods the form calls check for
 * that. Member lists are derived from the selected fund, so fund_ must be set before members() is
 * asked.
 */
#include "employees/funds_form.h"

#include <algorithm>
#include <cctype>
#include <set>

#include "core/codepage.h"
#include "core/text.h"
#include "forms/values.h"
#include "platform/store/errors.h"
#include "schema/widths.h"

namespace dax::employees {

namespace store = platform::store;
using forms::Value;
using Id = TableBuffer::Id;

namespace {

using forms::is_browse_button;
using forms::is_one_of;
using forms::text_of;

// Fields edit() accepts. "mpaz" is left out on purpose of the check: the identifier links
// memberships to the fund and is set once, in new_id().
const char* const k_fund_fields[] = {"nev", "irsz", "varos", "utca", "bank", "adoig", "tel"};
// Columns grid_edit() accepts; the key and name in the same grid are copied from the employee by
// add_member().
const char* const k_member_columns[] = {"tol", "ig", "dktg", "mktg"};

std::string joined(const std::vector<std::string>& lines) {
    std::string t;
    for (const auto& l : lines)
        t += (t.empty() ? "" : "\n") + l;
    return t;
}

// Keeps the message short: five memberships without a start date give one line, not five.
void add_line(std::vector<std::string>& lines, const std::string& l) {
    if (std::find(lines.begin(), lines.end(), l) == lines.end()) lines.push_back(l);
}

} // namespace

FundsForm::FundsForm(const forms::AppContext& app) : WorkingForm(app) {}

forms::Form FundsForm::layout() const {
    using forms::TextBox;
    forms::Page penztar("PÉNZTÁR");
    penztar.add(TextBox("evho", "", 7).readonly())
        .add(TextBox("nev", "Neve", 40))
        .add(TextBox("mpaz", "MP.azonositó", 4).readonly())
        .add(TextBox("kertxt", "", 17).with_mask("!!!!!!!!!!!!!!!!!"))
        .add(forms::Box("irsz", "Irányitó sz.", forms::BoxKind::Postcode).w(4))
        .add(TextBox("varos", "Város", 25))
        .add(TextBox("utca", "Utca", 30))
        .add(TextBox("bank", "Bankszámla", schema::k_bank_width))
        .add(TextBox("adoig", "Adószám", schema::k_adoig_width))
        .add(TextBox("tel", "Telefon", 20));
    // "tagok" lists the fund's members with four editable columns. "ujtag" lists employees who can
    // be added and is empty except in Mode::AddMember.
    forms::Page dolgozok("DOLGOZÓK");
    dolgozok.add(forms::Label("opnev", "Neve"))
        .add(forms::Grid{"tagok",
                         {{"azon", "Azon", 15},
                          {"dnev", "Dnev", 35},
                          {"tol", "Tol", 10, forms::BoxKind::Date, 0, true},
                          {"ig", "Ig", 10, forms::BoxKind::Date, 0, true},
                          {"dktg", "Dktg %", 7, forms::BoxKind::Number, 2, true},
                          {"mktg", "Mktg %", 7, forms::BoxKind::Number, 2, true}}})
        .add(forms::Grid{
            "ujtag",
            {{"azon", "Azon", 15}, {"dnev", "Családi neve", 30}, {"dnev1", "Utóneve", 30}}});
    return forms::Form(k_form, "Önkéntes pénztári adatok karbantartása")
        .page(std::move(penztar))
        .page(std::move(dolgozok))
        .with_context()
        .with_navigation()
        .with_buttons({forms::Button::of("c_belep"), forms::Button::of("c_torol"),
                       forms::Button::of("c_ok"), forms::Button::of("c_megs"),
                       forms::Button::of("c_exit")});
}

// Both buffers must exist before first_fund(), because funds() returns an empty list while op_ is
// unset.
bool FundsForm::start(platform::prompt::Ui&) {
    op_.emplace(env(), "op");
    opd_.emplace(env(), "opd");
    first_fund();
    return true;
}

// ---------------------------------------------------------------- rows

std::string FundsForm::fund_key(Id id) const {
    // The one definition of the sort key, shared by funds() and search(). Names are upper-cased to
    // match the typed text, which search() upper-cases too.
    return order_ == "mpaz" ? op_->str(id, "mpaz") : text::upper(op_->str(id, "nev"));
}

std::vector<Id> FundsForm::funds() const {
    if (!op_) return {};
    auto rows = op_->rows(order_, "");
    // New funds take their place in the order as stored ones would.
    std::stable_sort(rows.begin(), rows.end(), [&](Id a, Id b) {
        // Compares in the order of code page 1250. The sort is stable, so funds with equal names
        // keep the order the buffer gave them.
        return core::compare_cp1250(fund_key(a), fund_key(b)) < 0;
    });
    return rows;
}

bool FundsForm::has_fund() const {
    // False also for a fund whose row no longer exists in the buffer although fund_ still holds
    // its id.
    return op_ && fund_ != 0 && op_->exists(fund_);
}

// The selected fund's members within the workstation's firm, sorted by upper-cased name. The grid
// asks for this list again for each cell, hence the memo, which is looked up by fund identifier.
std::vector<Id> FundsForm::members() const {
    if (!has_fund()) return {};
    const std::string mpaz = op_->str(fund_, "mpaz");
    const std::string firm = cazon();
    return member_memo_.get(*opd_, mpaz, [&] {
        auto rows = opd_->rows("mpaz", mpaz, [&](Id id) {
            // Requires the exact identifier as well as the firm's prefix on the employee key.
            // Members from other firms stay out of this list, but remove() does count them.
            return opd_->str(id, "mpaz") == mpaz && text::starts_with(opd_->str(id, "azon"), firm);
        });
        std::stable_sort(rows.begin(), rows.end(), [&](Id a, Id b) {
            return core::compare_cp1250(text::upper(opd_->str(a, "dnev")),
                                        text::upper(opd_->str(b, "dnev"))) < 0;
        });
        return rows;
    });
}

// Collects the firm's employees who have no membership in any fund, as record numbers in name
// order. The result is a snapshot that press() stores when adding starts.
std::vector<std::int64_t> FundsForm::read_candidates() const {
    std::vector<std::int64_t> out;
    if (!opd_) return out;
    const std::string firm = cazon();
    // An employee's membership rows carry his key, which begins with his firm's code.
    std::set<std::string> members;
    // Read without a fund filter, so someone who belongs to a different fund is excluded as well.
    // The rows come from the buffer, so unsaved memberships count.
    for (Id id : opd_->rows("azon", firm))
        members.insert(opd_->str(id, "azon"));
    store::Cursor c = env().cursor("fotorzs");
    c.set_order("dnev");
    for (c.go_top(); !c.eof(); c.skip())
        if (text::starts_with(c.str("azon"), firm) && !members.count(c.str("azon")))
            out.push_back(c.recno());
    return out;
}

void FundsForm::show_fund(Id id) {
    // Set before members() is called, since that reads fund_. The selection then falls on the
    // first member, or on 0 if there is none.
    fund_ = id;
    const auto m = members();
    member_ = m.empty() ? 0 : m.front();
}

void FundsForm::first_fund() {
    const auto f = funds();
    show_fund(f.empty() ? 0 : f.front());
}

// ---------------------------------------------------------------- boxes

Value FundsForm::value(const std::string& box) const {
    if (!op_) return std::string();
    if (box == "evho") {
        const std::string e = text::trim(evho());
        // A six-character period gets a dot, "202403" becoming "2024.03"; any other length is
        // shown as it is.
        return e.size() == 6 ? e.substr(0, 4) + "." + e.substr(4) : e;
    }
    if (box == "kertxt") return kertxt_;
    if (box == "opnev") return has_fund() ? text::trim_right(op_->str(fund_, "nev")) : "";
    // A fund marked deleted still shows its fields while the deletion waits for OK or cancel.
    if ((is_one_of(k_fund_fields, box) || box == "mpaz") && (has_fund() || op_->deleted(fund_)))
        return op_->get(fund_, box);
    return std::string();
}

bool FundsForm::edit(const std::string& box, const Value& v, platform::prompt::Ui& ui) {
    if (!op_) return false;
    // One box serves two purposes: in Mode::NewId it takes the identifier of a new fund, otherwise
    // the search text, and then only after the search button was pressed.
    if (box == "kertxt") {
        if (mode_ == Mode::NewId) return new_id(text_of(v), ui);
        if (!searching_) return false;
        search(text_of(v), ui);
        return true;
    }
    if (!is_one_of(k_fund_fields, box) || !has_fund()) return false;
    // A fund whose deletion is pending, or one shown while a new identifier is being asked for,
    // must not be changed.
    if (mode_ == Mode::NewId || mode_ == Mode::FundDeleted) return false;
    op_->set(fund_, box, v);
    return true;
}

forms::BoxState FundsForm::state(const std::string& box) const {
    forms::BoxState s;
    if (is_browse_button(box)) {
        s.enabled = mode_ == Mode::Browse;
    } else if (box == "c_ok" || box == "c_megs") {
        // While the identifier is being asked for there is nothing to store or drop yet; press()
        // ignores both buttons in that mode too.
        s.enabled = mode_ != Mode::NewId;
    } else if (box == "kertxt") {
        s.visible = searching_ || mode_ == Mode::NewId;
    } else if (is_one_of(k_fund_fields, box)) {
        s.read_only = !has_fund() || mode_ == Mode::NewId || mode_ == Mode::FundDeleted;
    }
    return s;
}

bool FundsForm::page_enabled(int page) const {
    // While an identifier is asked for or a fund's deletion waits, only the fund page is open.
    return page == k_fund_page || !(mode_ == Mode::NewId || mode_ == Mode::FundDeleted);
}

void FundsForm::page_changed(int page, platform::prompt::Ui&) {
    // A request for a closed page lands on the fund page, so page_ never names a page the current
    // mode has closed.
    page_ = page_enabled(page) ? page : k_fund_page;
}

// ---------------------------------------------------------------- grids

int FundsForm::grid_rows(const std::string& grid) const {
    if (!op_) return 0;
    if (grid == "tagok") return static_cast<int>(members().size());
    if (grid == "ujtag")
        return mode_ == Mode::AddMember ? static_cast<int>(candidates().size()) : 0;
    return 0;
}

Value FundsForm::grid_value(const std::string& grid, int row, const std::string& column) const {
    if (!op_ || row < 0) return std::string();
    if (grid == "tagok") {
        const auto m = members();
        if (row >= static_cast<int>(m.size())) return std::string();
        return opd_->get(m[static_cast<std::size_t>(row)], column);
    }
    if (grid == "ujtag" && mode_ == Mode::AddMember) {
        const auto c = candidates();
        if (row >= static_cast<int>(c.size())) return std::string();
        // The candidate list holds record numbers alone, so the cell is read from the employee
        // table through a cursor opened for it.
        store::Cursor f = env().cursor("fotorzs");
        f.go(c[static_cast<std::size_t>(row)]);
        return f.get(column);
    }
    return std::string();
}

int FundsForm::grid_current(const std::string& grid) const {
    if (grid != "tagok" || !op_) return -1;
    const auto m = members();
    // Gives -1 when member_ is 0 or is not a member of the fund shown.
    auto it = std::find(m.begin(), m.end(), member_);
    return it == m.end() ? -1 : static_cast<int>(it - m.begin());
}

void FundsForm::grid_select(const std::string& grid, int row, platform::prompt::Ui&) {
    if (!op_ || row < 0) return;
    if (grid == "tagok") {
        const auto m = members();
        if (row < static_cast<int>(m.size())) member_ = m[static_cast<std::size_t>(row)];
    } else if (grid == "ujtag" && mode_ == Mode::AddMember) {
        const auto c = candidates();
        // A click on a candidate adds the membership at once, without a question; it stays in the
        // buffer until OK.
        if (row < static_cast<int>(c.size())) add_member(c[static_cast<std::size_t>(row)]);
    }
}

bool FundsForm::grid_edit(const std::string& grid, int row, const std::string& column,
                          const Value& v, platform::prompt::Ui&) {
    if (grid != "tagok" || !op_ || row < 0 || !is_one_of(k_member_columns, column)) return false;
    if (mode_ == Mode::NewId || mode_ == Mode::FundDeleted) return false;
    const auto m = members();
    if (row >= static_cast<int>(m.size())) return false;
    // Applies to numbers, that is the two percentages: 0 and 100 pass, 100.5 is refused. Dates
    // hold no Decimal and skip this test.
    if (const auto* d = std::get_if<Decimal>(&v); d && (*d < Decimal(0) || *d > Decimal(100)))
        return false;
    // The edited row becomes the selected one, so deletion acts on it and ok() checks it first.
    member_ = m[static_cast<std::size_t>(row)];
    opd_->set(member_, column, v);
    return true;
}

// ---------------------------------------------------------------- actions

void FundsForm::search(const std::string& typed, platform::prompt::Ui& ui) {
    // Finds the first fund whose key begins with the text: "12" looks through identifiers, "ab"
    // through names as "AB". Empty text returns to the first fund by name. Without a match a
    // message appears and the first fund is shown.
    const std::string t = text::upper(text::trim_right(typed));
    // The search is over whatever its outcome, so the box is hidden again before any early return.
    searching_ = false;
    kertxt_.clear();
    // Must precede funds(), whose order and keys depend on it. It stays set afterwards, so the
    // next and previous buttons then step in the order of the last search.
    order_ = !t.empty() && std::isdigit(static_cast<unsigned char>(t[0])) ? "mpaz" : "nev";
    const auto rows = funds();
    if (t.empty()) {
        first_fund();
        return;
    }
    for (Id id : rows)
        if (text::starts_with(fund_key(id), t)) {
            show_fund(id);
            return;
        }
    ui.message("HIBA", order_ == "mpaz" ? "Nincs ilyen azonositó." : "Nincs ilyen név");
    first_fund();
}

bool FundsForm::new_id(const std::string& typed, platform::prompt::Ui& ui) {
    const std::string id = text::upper(text::trim_right(typed));
    // On a wrong length the typed text stays in the box and the mode stays NewId, so the user can
    // correct it.
    kertxt_ = id;
    if (text::width(id) != static_cast<std::size_t>(schema::k_mpaz_width)) {
        ui.message("HIBA", "Uj op-nál az azonositó négy jegyű legyen!");
        return false;
    }
    // The filter asks for the full identifier, and rows from the buffer include funds added but
    // not yet stored.
    const auto rows = op_->rows("mpaz", id, [&](Id f) { return op_->str(f, "mpaz") == id; });
    if (!rows.empty()) {
        ui.message("HIBA", "Már van ilyen azonositó a pénztárak között.");
        // An identifier already in use is not an end: its fund is opened for editing instead of a
        // second one being appended.
        show_fund(rows.front());
    } else {
        const Id f = op_->append();
        // Stored before show_fund(), which uses the identifier to look up the members.
        op_->set(f, "mpaz", id);
        show_fund(f);
        page_ = k_fund_page;
    }
    kertxt_.clear();
    mode_ = Mode::Edit;
    return true;
}

void FundsForm::add_member(std::int64_t employee) {
    if (!has_fund()) return;
    store::Cursor f = env().cursor("fotorzs");
    f.go(employee);
    // The record number comes from a list read earlier, so the row is checked before anything is
    // appended.
    if (f.eof()) return;
    std::string dnev = text::trim(f.str("titul")) + text::trim(f.str("dnev")) + " " +
                       text::trim(f.str("dnev1")) + " " + text::trim(f.str("dnev2"));
    const Id m = opd_->append();
    opd_->set(m, "azon", f.str("azon"));
    // A missing last name part leaves a trailing blank: "A", "B" and "" give "A B ", stored as "A
    // B".
    opd_->set(m, "dnev", text::trim_right(dnev));
    opd_->set(m, "mpaz", op_->str(fund_, "mpaz"));
    // The employee's entry date serves as the starting value; grid_edit() allows it to be changed.
    opd_->set(m, "tol", f.date("belep"));
    member_ = m;
    mode_ = Mode::Edit;
    // The list still contains the person just added. It is dropped here and read afresh when
    // adding starts again.
    candidates_.clear();
}

void FundsForm::remove(platform::prompt::Ui& ui) {
    if (page_ == k_fund_page) {
        if (!has_fund()) return;
        // A fund is deleted only when no membership refers to it, since the rows are tied by this
        // identifier alone.
        const std::string mpaz = op_->str(fund_, "mpaz");
        // Members of every firm hold the fund.
        const auto all =
            opd_->rows("mpaz", mpaz, [&](Id id) { return opd_->str(id, "mpaz") == mpaz; });
        if (!all.empty()) {
            std::vector<std::string> lines = {"Nem törölhető,mert tagjai vannak.pl.:"};
            // Shows at most five members as examples: with seven, five lines and ".....stb"
            // appear; with exactly five, that last line is left out.
            for (std::size_t i = 0; i < all.size() && i < 5; ++i)
                lines.push_back(text::trim_right(opd_->str(all[i], "azon")) + " " +
                                text::trim_right(opd_->str(all[i], "dnev")));
            if (all.size() > 5) lines.push_back(".....stb");
            ui.message("HIBA!", joined(lines));
            return;
        }
        if (!ui.ask(text::trim(op_->str(fund_, "nev")), "Törölhető?")) return;
        // Asked before del(), while the row is still in its earlier state. A fund never stored
        // needs no confirmation by OK, so the form moves straight to another one; a stored fund
        // goes into Mode::FundDeleted and waits.
        const bool was_new = op_->is_new(fund_);
        op_->del(fund_);
        if (was_new) {
            first_fund();
            return;
        }
        mode_ = Mode::FundDeleted;
        page_ = k_fund_page;
        return;
    }
    // The selection may be stale, so the membership must still exist and belong to the fund shown.
    if (!has_fund() || member_ == 0 || !opd_->exists(member_) ||
        opd_->str(member_, "mpaz") != op_->str(fund_, "mpaz")) {
        ui.message("HIBA", "Nincs kijelölve.");
        return;
    }
    // A membership not yet stored goes without a question; for a stored one the user is asked.
    if (!opd_->is_new(member_) && !ui.ask(text::trim_right(opd_->str(member_, "azon")) + " " +
                                              text::trim_right(opd_->str(member_, "dnev")),
                                          "Törölhető?"))
        return;
    opd_->del(member_);
    const auto m = members();
    member_ = m.empty() ? 0 : m.front();
}

bool FundsForm::ok(platform::prompt::Ui& ui) {
    // Every buffered membership and fund is checked, not only the one shown: OK stores them all.
    std::vector<std::string> lines;
    Id bad_member = 0, bad_fund = 0;
    auto members_changed = opd_->changed_rows();
    // Puts the selected membership first, so if it is faulty the form stays on it instead of
    // jumping to another. The others keep their order.
    std::stable_partition(members_changed.begin(), members_changed.end(),
                          [&](Id id) { return id == member_; });
    for (Id id : members_changed) {
        const Date tol = opd_->date(id, "tol"), ig = opd_->date(id, "ig");
        const std::size_t before = lines.size();
        if (tol.empty()) add_line(lines, "op.tag.belépés dátuma");
        // Ending on the start day is accepted; an earlier end is an error. An empty end date means
        // no check.
        if (!ig.empty() && ig < tol) add_line(lines, "Dátum hiba.");
        // add_line() drops repeats, so a later row with the same fault does not lengthen the list.
        // The first faulty row always does, and that is the one remembered.
        if (lines.size() > before && bad_member == 0) bad_member = id;
    }
    auto funds_changed = op_->changed_rows();
    // The same arrangement for funds: the one on screen is checked first.
    std::stable_partition(funds_changed.begin(), funds_changed.end(),
                          [&](Id id) { return id == fund_; });
    for (Id id : funds_changed) {
        const std::size_t before = lines.size();
        const std::pair<const char*, const char*> required[] = {{"nev", "op. neve"},
                                                                {"irsz", "Ir.szám"},
                                                                {"varos", "Város"},
                                                                {"utca", "Utca"},
                                                                {"adoig", "op.adószám"}};
        for (const auto& [field, line] : required)
            if (text::is_blank(op_->str(id, field))) add_line(lines, line);
        // Works because these texts differ from the membership lines above; a shared text would be
        // dropped as a repeat and the fund not noticed.
        if (lines.size() > before && bad_fund == 0) bad_fund = id;
    }
    if (!lines.empty()) {
        // A faulty fund takes precedence over a faulty membership in choosing what to show,
        // although the message lists both.
        if (bad_fund != 0) {
            fund_ = bad_fund;
            page_ = k_fund_page;
        } else {
            // Here bad_member is set, since there are lines and none came from a fund. Its fund is
            // selected too, because the member grid shows the selected fund's rows.
            const std::string mpaz = opd_->str(bad_member, "mpaz");
            const auto f =
                op_->rows("mpaz", mpaz, [&](Id id) { return op_->str(id, "mpaz") == mpaz; });
            if (!f.empty()) fund_ = f.front();
            member_ = bad_member;
            page_ = k_member_page;
        }
        ui.message("HIBA", joined(lines));
        return false;
    }
    try {
        // One transaction covers both tables, so a new fund and its members are committed
        // together.
        store::Transaction tx(env());
        const auto members_as = opd_->write();
        const auto funds_as = op_->write();
        tx.commit();
        // The buffers are emptied after the commit, not before: if a write throws, the edits are
        // still there and the user can try again.
        opd_->revert_all();
        op_->revert_all();
        // write() returns the ids the buffered rows were stored under. The selection is
        // translated, otherwise it would point at a row that went away with the buffer.
        if (auto it = funds_as.find(fund_); it != funds_as.end()) fund_ = it->second;
        if (auto it = members_as.find(member_); it != members_as.end()) member_ = it->second;
    } catch (const store::StoreError& e) {
        ui.message("HIBA", e.what());
        return false;
    }
    // The selected fund may just have been deleted, and likewise the membership below; either
    // selection then moves to the first one left.
    if (!has_fund()) first_fund();
    if (member_ != 0 && !opd_->exists(member_)) {
        const auto m = members();
        member_ = m.empty() ? 0 : m.front();
    }
    back_to_browse();
    return true;
}

void FundsForm::cancel() {
    opd_->revert_all();
    op_->revert_all();
    // Dropping the edits can remove the selected row if it was new. A lost fund leads to the first
    // fund, a lost membership to the first member of the same fund.
    if (!has_fund())
        first_fund();
    else if (member_ != 0 && !opd_->exists(member_))
        show_fund(fund_);
    back_to_browse();
}

// Ends any mode and search but leaves order_ and the selection alone, so browsing goes on from the
// same place.
void FundsForm::back_to_browse() {
    mode_ = Mode::Browse;
    candidates_.clear();
    searching_ = false;
    kertxt_.clear();
}

void FundsForm::press(const std::string& button, platform::prompt::Ui& ui) {
    if (!op_) return WorkingForm::press(button, ui);
    // Handled before the mode checks, so leaving the form is possible even while an identifier is
    // asked for.
    if (button == "c_exit") return WorkingForm::press(button, ui);
    if (button == "c_ok" || button == "c_megs") {
        if (mode_ == Mode::NewId) return;
        if (button == "c_ok")
            ok(ui);
        else
            cancel();
        return;
    }
    // Repeats the rule of state(): browsing buttons do nothing during an edit, whichever way the
    // press arrives.
    if (is_browse_button(button) && mode_ != Mode::Browse) return;
    if (button == "c_belep") {
        if (page_ == k_fund_page) {
            mode_ = Mode::NewId;
            searching_ = false;
            kertxt_.clear();
        } else if (has_fund()) {
            mode_ = Mode::AddMember;
            // Read once on entering the mode, because it walks the whole employee table and the
            // grid asks for the list for each cell.
            candidates_ = read_candidates();
        }
    } else if (button == "c_torol") {
        remove(ui);
    } else if (button == "c_keres") {
        searching_ = true;
        kertxt_.clear();
        // The search box is on the fund page, so that page is brought up from wherever the user
        // was.
        page_ = k_fund_page;
    } else if (button == "c_elso" || button == "c_utolso" || button == "c_kovetk" ||
               button == "c_elozo") {
        const auto rows = funds();
        if (rows.empty()) return;
        auto it = std::find(rows.begin(), rows.end(), fund_);
        // A selected fund missing from the list leads to the first one for all four buttons. At
        // either end the next and previous buttons change nothing: on the last of three funds,
        // next stays there.
        if (button == "c_elso" || it == rows.end())
            show_fund(rows.front());
        else if (button == "c_utolso")
            show_fund(rows.back());
        else if (button == "c_kovetk" && it + 1 != rows.end())
            show_fund(*(it + 1));
        else if (button == "c_elozo" && it != rows.begin())
            show_fund(*(it - 1));
    } else {
        WorkingForm::press(button, ui);
    }
}

} // namespace dax::employees
