/*
 * Builds the ledger postings of a month range into a work table, prints them and sends them to an
 * export, and edits the account rules on three further pages. run() must come first: it fills the
 * FD table and sets ran_, which reveals the export buttons. The posting type that feladas() reads
 * from ceg steers both the build and the choice of export. An export with remarks sets
 * errors_shown_, which reveals the button for the MGJ list. On the rule pages, typing into an
 * account cell opens the chart list, and a pick there is written back through current_,
 * lookup_page_ and mcmd1_.
 */
#include "accounting/posting_form.h"

#include "accounting/individual_exports_form.h"
#include "accounting/posting_builder.h"
#include "app/firm_rights.h"
#include "app/workstation.h"
#include "core/text.h"
#include "platform/report/row_source.h"
#include "platform/store/cursor.h"
#include "schema/install_settings.h"
#include "schema/widths.h"

namespace dax::accounting {

namespace store = platform::store;
using forms::Value;

namespace {

constexpr const char* k_no_data_title = "NEM INDITHATÓ";
constexpr const char* k_no_data = "Erre a cégre még nem volt számfejtés?!";
constexpr const char* k_bad_range = "Hibás választás.";

// The first rule table is keyed by sorsz, the other two by kod. The name serves both as the column
// and as the index order, so each table needs a field and an order of that name.
const char* code_field(int rules_page) {
    return rules_page == 0 ? "sorsz" : "kod";
}

// Spinners may deliver a Decimal and combo boxes a string, so both are taken; fractions are cut
// off, so "3.7" gives 3. Blank or unreadable text and other value types give -1, which every
// caller refuses as out of range.
int number_of(const Value& v) {
    if (const auto* d = std::get_if<Decimal>(&v)) return static_cast<int>(d->trunc().to_int());
    if (const auto* s = std::get_if<std::string>(&v)) {
        const std::string t = text::trim(*s);
        Decimal d;
        if (!t.empty() && Decimal::try_parse(t, d)) return static_cast<int>(d.trunc().to_int());
    }
    return -1;
}

} // namespace

PostingForm::PostingForm(const forms::AppContext& app) : WorkingForm(app) {}

// The rule grids and lookup grids get their names from rules_grid(p) and lookup_grid(p), the same
// helpers the grid methods compare with, so p is 0 to 2 everywhere while the page number is p + 1.
// The trailing true in a column marks the cells grid_edit can store: tfk, kfk and khbont.
forms::Form PostingForm::layout() const {
    using forms::BoxKind;
    forms::Page run_page("Lekérdezés");
    run_page.add(forms::Label("honap_label", "Hónap tól-ig"))
        .add(forms::SpinBox("tol", "Tól", 0, 12))
        .add(forms::SpinBox("ig", "Ig", 0, 12))
        .add(forms::CheckBox("osszes", "Összesitéssel"))
        .add(forms::TextBox("status", "", 70).readonly())
        .add(forms::Label("atvez_label", "Átvezetési számla"))
        .add(forms::TextBox("atvez", "", 8).with_mask("!!!!!!!!").blanked_on_entry());
    forms::Form f(k_form, "Főkönyvi feladás");
    f.page(run_page);
    const char* captions[3] = {"Kontirozás I.", "Kontirozás II.", "Kontirozás III."};
    for (int p = 0; p < 3; ++p) {
        forms::Grid rules{rules_grid(p),
                          {{code_field(p), p == 0 ? "Sor" : "Kód", 4},
                           {"megn", "Megnevezés", 41},
                           {"tfk", "Tartozik", 9, BoxKind::Text, 0, true},
                           {"kfk", "Követel", 9, BoxKind::Text, 0, true},
                           {"khbont", "Bont", 4, BoxKind::Check, 0, true}}};
        forms::Grid lookup{lookup_grid(p),
                           {{"fk", "Főkönyvi kód", 10}, {"megn", "Megnevezés", 40}}};
        f.page(forms::Page(captions[p])
                   .add(forms::ComboBox(choice_box(p), "", 14))
                   .add(rules)
                   .add(lookup));
    }
    return f
        .with_buttons({forms::Button::of("c_info"), forms::Button::own("hiba", "HIBA"),
                       forms::Button::of("exbe"), forms::Button::of("c_exp"),
                       forms::Button::of("c_exit")})
        .with_context();
}

// Sets up what the other methods rely on: the user's right to edit general rules, the chart of
// accounts, the seeded rule tables and the months that can be chosen.
bool PostingForm::start(platform::prompt::Ui& ui) {
    all_firms_ = !app::jogc_rights(env(), app().session_user).restricted;
    mcaz1_ = lookup_chart_firm(env(), cazon());
    // Rows of the lookup grids are indexes into this list, as is the position first_account
    // returns, so reloading it while a list is open would shift the pick.
    chart_ = chart_accounts(env(), mcaz1_);
    // crea1: the outside program's posting table starts empty; the seeding walks the firms
    // that the line rules hold.
    try {
        write_posting_table(posting_table_file(app().workdir, app().workstation), {});
    } catch (const std::exception& e) {
        // A table that cannot be written is reported, and the form opens all the same.
        ui.message("HIBA", e.what());
    }
    fld1(env(), rule_firm_list(env()), ui);
    // Blank stands for the general rule set, as in load_rules; run() replaces it with the set
    // chosen for the firm.
    mcazon_ = std::string(schema::k_cazon_width, ' ');

    const std::string firm = text::pad_right(cazon(), schema::k_cazon_width);
    months_.load(env(), cazon(), evho(), today());
    const std::string year = text::left(evho(), 4);
    store::Cursor e = env().cursor("eber");
    e.set_order("evho");
    store::Cursor c = env().cursor("cado");
    c.set_order("evho");
    // The eber months are looked up in today's year and the cado months in the year of evho. With
    // today in 2024 and evho "202312", month 3 is sought as 202403 in eber and as 202303 in cado.
    // Without a date for today both use the year of evho.
    const std::string casual_year = today().empty() ? year : std::to_string(today().year());
    for (int m = 1; m <= 12; ++m) {
        if (e.seek(firm + casual_year + text::two_digits(m))) months_.include(m);
        if (c.seek(firm + year + text::two_digits(m))) months_.include(m);
    }
    // Placed after the includes, so that months found in eber or cado count too. The range then
    // starts as one month, from_ equal to to_.
    months_.place(today());
    from_ = to_ = months_.value();
    return true;
}

// Read from the store on each call, so a changed posting type takes effect at the next run or
// export. A firm not found gives 0, which export_run treats like type 1.
int PostingForm::feladas() const {
    store::Cursor c = env().cursor("ceg");
    c.set_order("cazon");
    return c.seek_exact(cazon()) ? static_cast<int>(c.num("feladas").to_int()) : 0;
}

std::string PostingForm::work(const std::string& code) const {
    return app::work_table_name(app().workstation, code);
}

std::string PostingForm::range_from_spinners() const {
    const std::string year = text::left(evho(), 4);
    return range_text(year + text::two_digits(from_), year + text::two_digits(to_));
}

// The choice boxes answer with the text "1" or "2", the keys that choices() offers and that edit()
// turns back into a number.
Value PostingForm::value(const std::string& box) const {
    if (box == "tol") return Decimal(from_);
    if (box == "ig") return Decimal(to_);
    if (box == "osszes") return osszes_;
    if (box == "status") return status_;
    if (box == "atvez") return atvez_;
    for (int p = 0; p < 3; ++p)
        if (box == choice_box(p)) return std::to_string(choice(p));
    return std::string();
}

std::vector<forms::Choice> PostingForm::choices(const std::string& box) const {
    for (int p = 0; p < 3; ++p)
        if (box == choice_box(p)) return {{"1", "Általános"}, {"2", "Cégszerint"}};
    return {};
}

// The export buttons follow ran_, the error button errors_shown_ and the transfer field
// atvez_shown_. At most one lookup grid shows, since lookup_page_ holds a single page or -1.
forms::BoxState PostingForm::state(const std::string& box) const {
    forms::BoxState s;
    if (box == "c_info") s.visible = page_ == k_run_page;
    if (box == "exbe" || box == "c_exp") s.visible = ran_;
    if (box == "hiba") s.visible = errors_shown_;
    if (box == "atvez_label" || box == "atvez") s.visible = atvez_shown_;
    for (int p = 0; p < 3; ++p)
        if (box == lookup_grid(p)) s.visible = lookup_page_ == p;
    return s;
}

bool PostingForm::edit(const std::string& box, const Value& v, platform::prompt::Ui& ui) {
    if (box == "tol" || box == "ig") {
        int m = number_of(v);
        // With data in months 3 to 9, typing 1 gives 3 and typing 12 gives 9. The clamp below is
        // skipped when low exceeds high, because std::clamp is undefined for such bounds.
        if (m < 0 || m > 12) return false;
        // A spinner stays within the data months; 0 is the empty choice the run refuses.
        if (m != 0 && months_.high() >= months_.low() && months_.high() > 0)
            m = std::clamp(m, months_.low(), months_.high());
        (box == "tol" ? from_ : to_) = m;
        return true;
    }
    if (box == "osszes") {
        const auto* b = std::get_if<bool>(&v);
        osszes_ = b && *b;
        return true;
    }
    if (box == "atvez") {
        // Leaving the field runs the transfer-account export, whatever the posting type that
        // shows the field.
        const auto* t = std::get_if<std::string>(&v);
        // The account is held at exactly eight characters, so "ab1" becomes "AB1" and five blanks.
        // A value that is not text becomes eight blanks.
        atvez_ = text::pad_right(text::left(text::upper(t ? text::trim(*t) : std::string()), 8), 8);
        fel67(ui);
        return true;
    }
    for (int p = 0; p < 3; ++p)
        if (box == choice_box(p)) {
            // Text that is not a number comes back as -1 and is refused here with everything but 1
            // and 2.
            const int c = number_of(v);
            if (c != 1 && c != 2) return false;
            choose(p, c, ui);
            return true;
        }
    return false;
}

// Reads one page's rules into memory, either the firm's own or the general ones stored under a
// blank firm code. Each row keeps its record number, through which edits and reread() find the
// record again.
void PostingForm::load_rules(int p, bool own) {
    auto& rows = rules_[static_cast<std::size_t>(p)];
    rows.clear();
    const std::string firm = own ? text::pad_right(cazon(), schema::k_cazon_width)
                                 : std::string(schema::k_cazon_width, ' ');
    store::Cursor c = env().cursor(k_rule_tables[p]);
    c.set_order(code_field(p));
    // The result of the seek need not be tested: a miss ends the loop at once, by end of file or
    // by a different cazon, and leaves the list empty.
    for (c.seek(firm); !c.eof() && c.str("cazon") == firm; c.skip())
        rows.push_back({c.recno(), text::is_blank(firm), text::trim_right(c.str(code_field(p))),
                        text::trim_right(c.str("megn")), text::trim_right(c.str("tfk")),
                        text::trim_right(c.str("kfk")), c.logical("khbont")});
    choice_[static_cast<std::size_t>(p)] = own ? 2 : 1;
    // The first rule becomes current, or -1 when there is none, which grid_select tests before it
    // writes.
    current_[static_cast<std::size_t>(p)] = rows.empty() ? -1 : 0;
    // An open list belongs to the rows just replaced, so it closes.
    if (lookup_page_ == p) lookup_page_ = -1;
}

// Each visit to a rule page reads it afresh and prefers the firm's own set when one exists, so a
// general choice made earlier on that page does not outlast a page change.
void PostingForm::page_changed(int page, platform::prompt::Ui&) {
    page_ = page;
    lookup_page_ = -1;
    if (page < 1 || page > 3) return;
    const int p = page - 1;
    store::Cursor c = env().cursor(k_rule_tables[p]);
    c.set_order(code_field(p));
    // A blank firm code is ruled out first: the seek would find the general rules and show them as
    // the firm's own.
    load_rules(p,
               !text::is_blank(cazon()) && c.seek(text::pad_right(cazon(), schema::k_cazon_width)));
}

// Choice 1 loads the general rules. Choice 2 loads the firm's own, and if there are none offers to
// set them up; a refusal puts the page back on the general rules, choice_ included.
void PostingForm::choose(int p, int choice, platform::prompt::Ui& ui) {
    if (choice == 1) {
        load_rules(p, false);
        return;
    }
    store::Cursor c = env().cursor(k_rule_tables[p]);
    c.set_order(code_field(p));
    if (c.seek(text::pad_right(cazon(), schema::k_cazon_width))) {
        load_rules(p, true);
        return;
    }
    if (!ui.ask("FIGYELEM!", "Erre a cégre még nincs speciálisan kialakitott kontir.\n"
                             "Ki szeretné alakitani?")) {
        load_rules(p, false);
        return;
    }
    // All three pages are read as the firm's own afterwards, not just the one asked about, so none
    // keeps showing general rows.
    wspec1(env(), cazon());
    for (int q = 0; q < 3; ++q)
        load_rules(q, true);
}

// Takes the editable columns from the table again, so the grid shows what was stored rather than
// what was typed. Code and name stay as loaded, and the list keeps its length and order, so
// current_ remains valid.
void PostingForm::reread(int p) {
    store::Cursor c = env().cursor(k_rule_tables[p]);
    for (RuleRow& r : rules_[static_cast<std::size_t>(p)]) {
        c.go(r.recno);
        r.tfk = text::trim_right(c.str("tfk"));
        r.kfk = text::trim_right(c.str("kfk"));
        r.khbont = c.logical("khbont");
    }
}

// A row out of range counts as not general, which grid_editable reads as editable. Methods that
// write therefore test the range themselves.
bool PostingForm::general_row(int p, int row) const {
    const auto& rows = rules_[static_cast<std::size_t>(p)];
    if (row < 0 || row >= static_cast<int>(rows.size())) return false;
    return rows[static_cast<std::size_t>(row)].general;
}

int PostingForm::grid_rows(const std::string& grid) const {
    for (int p = 0; p < 3; ++p) {
        if (grid == rules_grid(p))
            return static_cast<int>(rules_[static_cast<std::size_t>(p)].size());
        if (grid == lookup_grid(p)) return static_cast<int>(chart_.size());
    }
    return 0;
}

Value PostingForm::grid_value(const std::string& grid, int row, const std::string& column) const {
    for (int p = 0; p < 3; ++p) {
        if (grid == lookup_grid(p)) {
            if (row < 0 || row >= static_cast<int>(chart_.size())) return std::string();
            const auto& a = chart_[static_cast<std::size_t>(row)];
            // Any column other than fk shows the account's name.
            return column == "fk" ? a.fk : a.megn;
        }
        if (grid != rules_grid(p)) continue;
        const auto& rows = rules_[static_cast<std::size_t>(p)];
        if (row < 0 || row >= static_cast<int>(rows.size())) return std::string();
        const RuleRow& r = rows[static_cast<std::size_t>(row)];
        if (column == "khbont") return r.khbont;
        if (column == "megn") return r.megn;
        if (column == "tfk") return r.tfk;
        if (column == "kfk") return r.kfk;
        return r.code;
    }
    return std::string();
}

// The general rules change every firm's postings that has none of its own: only a user who may
// choose every firm edits them.
bool PostingForm::grid_editable(const std::string& grid, int row, const std::string&) const {
    for (int p = 0; p < 3; ++p)
        if (grid == rules_grid(p)) return all_firms_ || !general_row(p, row);
    return false;
}

// Stores one cell at once; there is no separate save. The range and the right to edit are tested
// before the cursor moves, and a refused edit returns false.
bool PostingForm::grid_edit(const std::string& grid, int row, const std::string& column,
                            const Value& v, platform::prompt::Ui&) {
    for (int p = 0; p < 3; ++p) {
        if (grid != rules_grid(p)) continue;
        const auto& rows = rules_[static_cast<std::size_t>(p)];
        if (row < 0 || row >= static_cast<int>(rows.size())) return false;
        if (!grid_editable(grid, row, column)) return false;
        // Must be set before the list opens: grid_select writes the chosen account to the current
        // rule, not to a row of its own.
        current_[static_cast<std::size_t>(p)] = row;
        store::Cursor c = env().cursor(k_rule_tables[p]);
        c.go(rows[static_cast<std::size_t>(row)].recno);
        if (column == "khbont") {
            const auto* b = std::get_if<bool>(&v);
            if (!b) return false;
            c.replace("khbont", *b);
            reread(p);
            return true;
        }
        if (column != "tfk" && column != "kfk") return false;
        const auto* s = std::get_if<std::string>(&v);
        const std::string typed = s ? text::trim(*s) : std::string();
        // The text is stored as typed, without a check against the chart; the list opened below
        // merely offers accounts. Blank text clears the account and closes the list.
        c.replace(column, typed);
        reread(p);
        intch1(p, column == "tfk" ? 'T' : 'K', typed);
        return true;
    }
    return false;
}

// Opens the chart list while an account is being typed, before the cell is stored. Names such as
// "Enter" or "F10" are skipped, while a single "F" passes as a character. It returns false on
// every path, so the result does not tell whether the list opened.
bool PostingForm::grid_key(const std::string& grid, int row, const std::string& column,
                           const std::string& key, platform::prompt::Ui&) {
    if (column != "tfk" && column != "kfk") return false;
    // A character, not a key's name.
    if (key.empty() || (key.size() > 1 && (key == "Enter" || key == "Delete" || key == "Insert" ||
                                           (key[0] == 'F' && key.size() <= 3))))
        return false;
    for (int p = 0; p < 3; ++p) {
        if (grid != rules_grid(p) || !grid_editable(grid, row, column)) continue;
        current_[static_cast<std::size_t>(p)] = row;
        intch1(p, column == "tfk" ? 'T' : 'K', key);
    }
    return false;
}

// Opens the chart list at the first account matching the text, or closes it when the text is
// blank.
void PostingForm::intch1(int p, char side, const std::string& typed) {
    if (text::is_blank(typed)) {
        lookup_page_ = -1;
        lookup_current_.reset();
        return;
    }
    // Page number and side of the cell: the credit cell on page index 1 gives "3K". grid_select
    // needs both characters to be there and reads the second to choose between tfk and kfk.
    mcmd1_ = std::to_string(p + 2) + side;
    lookup_page_ = p;
    lookup_current_ = first_account(chart_, typed);
}

forms::CellStyle PostingForm::grid_style(const std::string& grid, int row,
                                         const std::string&) const {
    for (int p = 0; p < 3; ++p)
        if (grid == rules_grid(p))
            return {{}, general_row(p, row) ? k_general_colour : "#ffffff", false};
    return {};
}

int PostingForm::grid_current(const std::string& grid) const {
    for (int p = 0; p < 3; ++p) {
        if (grid == rules_grid(p)) return current_[static_cast<std::size_t>(p)];
        // When no account matched the typed text, the list is open without a current row.
        if (grid == lookup_grid(p)) return lookup_current_.value_or(-1);
    }
    return -1;
}

// In a rule grid this just moves the current row. In the open lookup grid it is the pick itself:
// the account goes to the store and the list closes.
void PostingForm::grid_select(const std::string& grid, int row, platform::prompt::Ui&) {
    for (int p = 0; p < 3; ++p) {
        if (grid == rules_grid(p)) {
            current_[static_cast<std::size_t>(p)] = row;
            return;
        }
        if (grid != lookup_grid(p) || lookup_page_ != p) continue;
        if (row < 0 || row >= static_cast<int>(chart_.size()) || mcmd1_.size() != 2) return;
        // The chosen account goes into the cell last typed into, on the page's current rule.
        const auto& rows = rules_[static_cast<std::size_t>(p)];
        const int cur = current_[static_cast<std::size_t>(p)];
        // The right is tested again before writing, since the current rule may be a general one.
        // "tfk" stands for either side, as the right does not depend on the column.
        if (cur >= 0 && cur < static_cast<int>(rows.size()) &&
            grid_editable(rules_grid(p), cur, "tfk")) {
            store::Cursor c = env().cursor(k_rule_tables[p]);
            c.go(rows[static_cast<std::size_t>(cur)].recno);
            c.replace(mcmd1_[1] == 'T' ? "tfk" : "kfk", chart_[static_cast<std::size_t>(row)].fk);
            reread(p);
        }
        // The list closes even when the rule could not be written.
        lookup_page_ = -1;
        lookup_current_.reset();
        return;
    }
}

void PostingForm::press(const std::string& button, platform::prompt::Ui& ui) {
    if (button == "c_info")
        run(ui);
    else if (button == "c_exp")
        export_run(ui);
    else if (button == "exbe")
        spreadsheet(ui);
    else if (button == "hiba")
        error_list(ui);
    else
        WorkingForm::press(button, ui);
}

// Checks the range, builds the FD table for the firm's posting type and prints it. The months
// become keys with the year of evho, so 2 to 5 in 2023 gives "202302" and "202305".
void PostingForm::run(platform::prompt::Ui& ui) {
    // Both ends at 0 is taken as a firm without payroll data; one end at 0 or a reversed range is
    // a wrong choice and gets the other message.
    if (from_ == 0 && to_ == 0) {
        ui.message(k_no_data_title, k_no_data);
        return;
    }
    if (from_ == 0 || to_ == 0 || from_ > to_) {
        ui.message("HIBA", k_bad_range);
        return;
    }
    const std::string year = text::left(evho(), 4);
    PostingRun r;
    r.workstation = app().workstation;
    r.cazon = cazon();
    r.mxtol = year + text::two_digits(from_);
    r.mxig = year + text::two_digits(to_);
    r.today = today();
    m_tolig_ = range_text(r.mxtol, r.mxig);
    // Kept in the member as well, because the later exports must look up the same rule set as the
    // build.
    mcazon_ = rule_set_firm(env(), cazon());
    r.rule_firm = mcazon_;
    r.progress = [this](const std::string& s) { status_ = s; };
    // Cleared before building, so a build that throws leaves the export buttons hidden.
    ran_ = false;
    errors_shown_ = false;
    // Remembered as built: the check box may change before the export, which has to know how the
    // table was made.
    built_summarised_ = osszes_;
    const int type = feladas();
    if (type == 2) {
        // The add-on is read before anything is built: a refused start keeps the earlier table.
        const std::optional<WorkNumbers> numbers = read_work_numbers(app().data_dir);
        if (!numbers) {
            ui.message("HIBA", k_no_work_numbers);
            status_.clear();
            return;
        }
        r.summarised = osszes_;
        build_work_number_postings(env(), r, *numbers);
        status_.clear();
        ran_ = true;
        print(ui, "FD", k_form);
        return;
    }
    // Type 5 is built once even when summarised; the other types here are built twice in that
    // case.
    r.by_collection_place = type == 5;
    if (osszes_ && !r.by_collection_place) {
        // First unsummarised, which leaves the copy for the individual exports, then summarised.
        r.summarised = false;
        build_postings(env(), r);
    }
    r.summarised = osszes_;
    build_postings(env(), r);
    status_.clear();
    ran_ = true;
    print(ui, "FD", k_form);
}

// Shared by the posting list and the error list. Without the table nothing is printed.
void PostingForm::print(platform::prompt::Ui& ui, const std::string& code,
                        const std::string& report) {
    auto w = app::okfil(env(), ui, app().workstation, app().workdir, code);
    if (!w.ok) return;
    // The report takes its rows in cursor order, so the order is set before the source is made.
    // Tables without an r1 tag keep the order they were opened in.
    if (w.table->def().tag("r1")) w.table->set_order("r1");
    platform::report::CursorSource rows(*w.table);
    forms::ReportContext ctx = month_report_context();
    // The range of the run replaces the period of the general month context, as a posting may span
    // several months.
    if (!m_tolig_.empty()) ctx.period = m_tolig_;
    ctx.host = host_.get();
    ctx.reports_dir = reports_dir_;
    forms::lst(ui, report, rows, ctx);
}

// Types 0, 1, 6 and 7 set kind and share the code after the switch. Types 2 to 5 return from their
// own branch, and an unknown type does nothing.
void PostingForm::export_run(platform::prompt::Ui& ui) {
    m_tolig_ = range_from_spinners();
    if (!env().has_work_table(work("FD"))) {
        ui.message(k_no_postings_title, k_no_postings);
        return;
    }
    const int type = feladas();
    std::optional<ExportKind> kind;
    switch (type) {
    case 0:
    case 1: {
        status_ = "* * KTG nem szerint * * ";
        store::Cursor c = env().cursor("flds");
        c.set_order("sorsz");
        // The choice rests on the firm's own rule "010" in flds. A firm without that rule gets the
        // plain export, whatever the general rule says.
        const bool split = !text::is_blank(cazon()) &&
                           c.seek_exact(text::pad_right(cazon(), schema::k_cazon_width) + "010") &&
                           c.logical("khbont");
        kind = split ? ExportKind::ByCentre : ExportKind::Plain;
        break;
    }
    case 2:
        status_ = "* * MUNKASZÁM szerint * * ";
        fel67m(ui);
        return;
    case 3:
        // The export runs each time the transfer account is left.
        status_ = "* * ÁTVEZETÉSI szla * * ";
        atvez_shown_ = true;
        move_focus("atvez");
        return;
    case 4:
        status_ = "* * EGYÉNI * * ";
        individual_exports(ui);
        return;
    case 5:
        status_ = "* * GYÜJTŐ KÓD szerint * * ";
        atvez_shown_ = true;
        felgyh(ui);
        return;
    case 6:
    case 7:
        status_ = "* * KTG nem szerint * * ";
        kind = ExportKind::Rlb;
        break;
    default:
        return;
    }
    const ExportContext ctx = export_context(type);
    ExportResult res;
    try {
        res = export_postings(env(), ctx, *kind, ui);
    } catch (const std::exception& e) {
        ui.message("HIBA", e.what());
        return;
    }
    if (!res.ran) return;
    // The error button is revealed before the copy dialog opens, and the notice of unposted
    // amounts comes last, after the file has been dealt with.
    if (res.remarks > 0) errors_shown_ = true;
    if (copy_dialog_) copy_dialog_(env(), res.request, ui);
    tell_unposted(ui, res.remarks);
}

ExportContext PostingForm::export_context(int type) const {
    store::Cursor c = env().cursor("ceg");
    c.set_order("cazon");
    // The result is not tested here; end of file is what makes the firm name blank below.
    c.seek_exact(cazon());
    return ExportContext{app().workstation,
                         app().workdir,
                         cazon(),
                         evho(),
                         today(),
                         type,
                         c.eof() ? std::string() : text::trim_right(c.str("nev")),
                         m_tolig_,
                         built_summarised_};
}

// The client firm whose collection-place posting goes on to the individual exports.
bool PostingForm::individual_client() const {
    const std::string client =
        text::trim(schema::InstallSettings::installed().get("individual_export_client"));
    store::Cursor c = env().cursor("ceg");
    c.set_order("cazon");
    // An empty setting matches no firm; without that test a firm with a blank adoig would count as
    // the client.
    return !client.empty() && c.seek_exact(cazon()) && text::trim(c.str("adoig")) == client;
}

// Common part of the three collected exports. No value means the caller must stop: the export
// threw, or it reports that it did not run. The rules come from mcazon_, the set the last run
// used.
std::optional<CollectedExportResult> PostingForm::collected(CollectedExport kind, int type,
                                                            platform::prompt::Ui& ui) {
    CollectedExportResult res;
    try {
        res = export_collected(env(), export_context(type), mcazon_, kind, atvez_, ui);
    } catch (const std::exception& e) {
        ui.message("HIBA", e.what());
        return std::nullopt;
    }
    // Tested before ran, which is false in this case too, so the user is taken back to the field
    // to type the account.
    if (res.transfer_missing) move_focus("atvez");
    if (!res.ran) return std::nullopt;
    if (res.remarks > 0) errors_shown_ = true;
    return res;
}

void PostingForm::fel67(platform::prompt::Ui& ui) {
    // The type is read anew because edit() gets here under any posting type, while fel67m and
    // felgyh are called from a single branch and pass theirs.
    const auto res = collected(CollectedExport::TransferAccount, feladas(), ui);
    if (!res) return;
    if (copy_dialog_) copy_dialog_(env(), res->request, ui);
    tell_unposted(ui, res->remarks);
}

void PostingForm::fel67m(platform::prompt::Ui& ui) {
    const auto res = collected(CollectedExport::WorkNumber, 2, ui);
    if (!res) return;
    if (copy_dialog_) copy_dialog_(env(), res->request, ui);
    tell_unposted(ui, res->remarks);
}

void PostingForm::felgyh(platform::prompt::Ui& ui) {
    const auto res = collected(CollectedExport::CollectionPlace, 5, ui);
    if (!res) return;
    // The client's file comes from the individual exports, which tell their own omissions.
    if (individual_client()) {
        individual_exports(ui);
        return;
    }
    if (copy_dialog_) copy_dialog_(env(), res->request, ui);
    tell_unposted(ui, res->remarks);
}

// Reached for type 4 and, for the client firm, from felgyh. The dialog receives the copy dialog as
// well, so that it can write its own files.
void PostingForm::individual_exports(platform::prompt::Ui& ui) {
    IndividualContext ctx{app().workstation, cazon(),  evho(),           today(),
                          mcazon_,           m_tolig_, built_summarised_};
    forms::ReportContext reports = month_report_context();
    reports.host = host_.get();
    reports.reports_dir = reports_dir_;
    IndividualExportsForm dialog(env(), std::move(ctx), individual_client(), std::move(reports),
                                 copy_dialog_);
    // Without a dialog runner the export ends here silently.
    if (run_dialog_) run_dialog_(dialog, ui);
}

void PostingForm::spreadsheet(platform::prompt::Ui& ui) {
    // Hides the transfer field even when there is no table to copy; the next export of type 3 or 5
    // shows it again.
    atvez_shown_ = false;
    if (!env().has_work_table(work("FD"))) return;
    if (copy_dialog_) copy_dialog_(env(), forms::TableCopyRequest{work("FD"), "XLS", 0, {}}, ui);
}

void PostingForm::error_list(platform::prompt::Ui& ui) {
    // The table is tested again here, because the button's visibility rests on a flag and not on
    // the table itself.
    if (!env().has_work_table(work("MGJ"))) return;
    print(ui, "MGJ", "mgj");
}

} // namespace dax::accounting
