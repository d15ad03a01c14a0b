/*
 * Keeps a firm's extra tax transfers in eakot and feeds the grid, the printed list and the
 * spreadsheet from the same loaded rows. start takes the month from today's date and loads the
 * rows; press opens an entry, and edit then accepts first a kind and after it an amount, which
 * goes straight to store. entering_ and kind_ carry that progress and decide which boxes show and
 * which buttons work. After a store the entry is closed and the rows are read again.
 */
#include "accounting/other_taxes_form.h"

#include <array>

#include "app/workstation.h"
#include "core/text.h"
#include "engine/periods.h"
#include "platform/report/row_source.h"
#include "platform/store/cursor.h"
#include "returns/company_tax_sheet.h"
#include "schema/widths.h"

namespace dax::accounting {

namespace store = platform::store;
using forms::Value;

namespace {

// Indexed by month minus one: month 3 is at index 2, "Március".
constexpr std::array<const char*, 12> k_months = {"Január",     "Február", "Március",  "Április",
                                                  "Május",      "Június",  "Július",   "Augusztus",
                                                  "Szeptember", "Október", "November", "December"};

} // namespace

OtherTaxesForm::OtherTaxesForm(const forms::AppContext& app) : WorkingForm(app) {}

forms::Form OtherTaxesForm::layout() const {
    using forms::BoxKind;
    forms::Grid grid{k_grid,
                     {{"evho", "Évhó", 6},
                      {"kod", "A.nem", 4},
                      {"megn", "Megnevezés", 40},
                      {"szla", "Számlaszám", 26},
                      {"ft", "Összeg", 12, BoxKind::Number}}};
    return forms::Form(k_form, "Egyéb a vállalkozást terhelő adókötelezettségek rögzítése, "
                               "melyek nem szerepelnek a 08-as bevallásban")
        .page(forms::Page()
                  .add(grid)
                  .add(forms::ComboBox("honap", "Melyik havi utalandó adó listára kerüljön?", 12))
                  .add(forms::ComboBox("kod", "", 90))
                  .add(forms::TextBox("adonem", "Adónem:", 80).readonly())
                  .add(forms::NumBox("osszeg", "Utalandó összeg Ft-ban: ", 12).blanked_on_entry()))
        .with_buttons({forms::Button::of("c_belep"), forms::Button::of("c_torol"),
                       forms::Button::of("c_info"), forms::Button::of("exbe"),
                       forms::Button::of("c_exit")})
        .with_context();
}

bool OtherTaxesForm::start(platform::prompt::Ui&) {
    const Date d = today();
    // Without a date the choice falls back to January, so month_ stays within the 1 to 12 that the
    // month list offers.
    month_ = d.empty() ? 1 : d.month();
    load();
    return true;
}

// Reads the firm's records afresh and makes the first one current, so the clerk's place in the
// grid is not kept.
void OtherTaxesForm::load() {
    rows_.load(env(), "evho", cazon());
    rows_.first();
}

Value OtherTaxesForm::value(const std::string& box) const {
    if (box == "honap") return text::two_digits(month_);
    if (box == "kod") return kind_;
    // Built from the fields saved when the kind was chosen, so showing the line needs no further
    // look into eutal.
    if (box == "adonem")
        return kind_.empty() ? std::string()
                             : text::trim(kind_megn_) + "  " + text::trim(kind_bank_);
    // The amount is never held in the form: edit passes it to store at once, so the box shows zero
    // each time.
    if (box == "osszeg") return Decimal(0);
    return std::string();
}

std::vector<forms::Choice> OtherTaxesForm::choices(const std::string& box) const {
    std::vector<forms::Choice> out;
    if (box == "honap") {
        for (int m = 1; m <= 12; ++m)
            out.push_back({text::two_digits(m), k_months[static_cast<std::size_t>(m - 1)]});
    } else if (box == "kod") {
        // The empty choice lets the clerk back out, since edit takes a blank kind as the end of
        // the entry.
        out.push_back({"", ""});
        store::Cursor e = env().cursor("eutal");
        e.set_order("kod");
        for (e.go_top(); !e.eof(); e.skip())
            out.push_back({text::trim(e.str("kod")), e.str("kod") + "  " +
                                                         text::trim(e.str("megn")) + "  " +
                                                         text::trim(e.str("bank"))});
    }
    return out;
}

forms::BoxState OtherTaxesForm::state(const std::string& box) const {
    forms::BoxState s;
    // Entry goes in two steps: the kind box shows once entering_ is set, the name and amount boxes
    // only when a kind is held. The four action buttons are disabled meanwhile, and press tests
    // the same flag again.
    if (box == "kod") s.visible = entering_;
    if (box == "adonem" || box == "osszeg") s.visible = entering_ && !kind_.empty();
    if (box == "adonem") s.read_only = true;
    if (box == "c_belep" || box == "c_torol" || box == "c_info" || box == "exbe")
        s.enabled = !entering_;
    return s;
}

bool OtherTaxesForm::edit(const std::string& box, const Value& v, platform::prompt::Ui& ui) {
    const auto* s = std::get_if<std::string>(&v);
    if (box == "honap") {
        // A blank or a value that is not text becomes 0 and is refused by the range check, leaving
        // month_ as it was; "03" gives 3.
        const int m = s && !text::is_blank(*s) ? std::stoi(text::trim(*s)) : 0;
        if (m < 1 || m > 12) return false;
        month_ = m;
        return true;
    }
    // The month may be changed at any time, but everything below belongs to an open entry.
    if (!entering_) return false;
    if (box == "kod") {
        const std::string kod = s ? text::trim(*s) : std::string();
        store::Cursor e = env().cursor("eutal");
        e.set_order("kod");
        // The choice list hands over trimmed codes, so the code is padded back to three characters
        // before the exact seek: "12" is sought as "12 ". A code not found ends the entry just as
        // a blank one does.
        if (kod.empty() || !e.seek_exact(text::pad_right(kod, 3))) {
            // A blank kind ends the entry without a word.
            hide_entry();
            return true;
        }
        // The code is kept as read from the table, not trimmed, because store joins it to the
        // record key as it stands.
        kind_ = e.str("kod");
        kind_megn_ = e.str("megn");
        kind_bank_ = e.str("bank");
        return true;
    }
    if (box == "osszeg" && !kind_.empty()) {
        const auto* d = std::get_if<Decimal>(&v);
        // Amounts are kept in whole forints, so 1250.4 is stored as 1250. A value that is no
        // Decimal counts as zero, which store refuses.
        store(d ? d->round(0) : Decimal(0), ui);
        return true;
    }
    return false;
}

// Clears the flag and the three kind fields together, so that a later entry cannot start with the
// kind of an earlier one.
void OtherTaxesForm::hide_entry() {
    entering_ = false;
    kind_.clear();
    kind_megn_.clear();
    kind_bank_.clear();
}

bool OtherTaxesForm::working_year_known(platform::prompt::Ui& ui) const {
    // The record's month is the chosen month of the working year: without a working month it
    // would be filed under a blank year.
    const std::string ev = text::trim(evho());
    if (engine::YearMonth::parse_evho(ev)) return true;
    ui.message("HIBA", "Hibás tárgyhónap: \"" + ev +
                           "\"\nAz adót a tárgyhónap évének egy hónapjára lehet rögzíteni.");
    return false;
}

void OtherTaxesForm::store(Decimal amount, platform::prompt::Ui& ui) {
    // The amount arrives already rounded, so 0.3 also ends here as zero: the clerk gets the
    // message, nothing is written and the entry is closed.
    if (amount.is_zero()) {
        ui.message("HIBA", "Az összeg kitöltendő!");
        hide_entry();
        return;
    }

    // The year comes from the working month and the month from the clerk's choice: working month
    // 201703 with month_ 5 files the record under 201705. That evho holds a year was checked when
    // the entry was opened.
    const std::string ho = evho().substr(0, 4) + text::two_digits(month_);
    // Firm, year and month, and kind, joined in the sequence that the seek in the evho order
    // expects.
    const std::string key = cazon() + ho + kind_;
    {
        store::Transaction tx(env());
        // The write lock first, so that a second workstation's entry of the same kind and month
        // waits and then finds this one.
        env().exec("UPDATE \"eakot\" SET cazon = cazon WHERE 1 = 0");
        store::Cursor c = env().cursor("eakot");
        c.set_order("evho");
        // Sought inside the transaction, after the write lock. If the firm already has this kind
        // in this month, nothing is appended and the amount on record stays; to change it the
        // clerk deletes the row and enters it again.
        if (!c.seek_exact(key)) {
            c.append_blank();
            c.replace("cazon", cazon());
            c.replace("evho", ho);
            c.replace("kod", kind_);
            c.replace("megn", kind_megn_);
            c.replace("szla", kind_bank_);
            c.replace("ft", amount);
        }
        tx.commit();
    }
    hide_entry();
    load();
}

int OtherTaxesForm::grid_rows(const std::string& grid) const {
    return grid == k_grid ? rows_.size() : 0;
}

Value OtherTaxesForm::grid_value(const std::string& grid, int row,
                                 const std::string& column) const {
    return grid == k_grid ? rows_.value(env(), row, column) : Value(std::string());
}

// The working month's records stand out in red bold, as the row being worked on does elsewhere.
forms::CellStyle OtherTaxesForm::grid_style(const std::string& grid, int row,
                                            const std::string&) const {
    if (grid == k_grid && highlighted(row)) return {forms::colours::current, {}, true};
    return {};
}

int OtherTaxesForm::grid_current(const std::string& grid) const {
    return grid == k_grid ? rows_.current() : -1;
}

void OtherTaxesForm::grid_select(const std::string& grid, int row, platform::prompt::Ui&) {
    if (grid == k_grid) rows_.select(row);
}

// Compares the row's own month with the working month, not with the transfer month chosen in the
// box. An empty list never counts as highlighted, whatever the value call gave back.
bool OtherTaxesForm::highlighted(int row) const {
    const Value v = rows_.value(env(), row, "evho");
    const auto* ho = std::get_if<std::string>(&v);
    return ho && !rows_.empty() && *ho == evho();
}

void OtherTaxesForm::press(const std::string& button, platform::prompt::Ui& ui) {
    if (button == "c_belep") {
        // An entry opens only if none is open and the working month can be read as a year and
        // month, because store relies on that year.
        if (!entering_ && working_year_known(ui)) {
            hide_entry();
            entering_ = true;
        }
    } else if (button == "c_torol") {
        if (!entering_) delete_row(ui);
    } else if (button == "c_info") {
        if (!entering_) list(ui);
    } else if (button == "exbe") {
        if (!entering_) spreadsheet(ui);
    } else {
        // The exit button has no branch of its own, so it reaches the base form here.
        WorkingForm::press(button, ui);
    }
}

void OtherTaxesForm::delete_row(platform::prompt::Ui& ui) {
    // The rows are read again only when a deletion went through. This leaves out the jump to the
    // first row that load makes.
    if (rows_.delete_current(env(), ui)) rows_.load(env(), "evho", cazon());
}

void OtherTaxesForm::list(platform::prompt::Ui& ui) {
    // Reading again first brings in records that another workstation has added since the form was
    // opened.
    load();
    const std::string name = app::work_table_name(app().workstation, "EAK");
    env().create_work_table(
        {name,
         {store::C("cegnev", 40).cut(), store::C("irsz", 4), store::C("varos", 25).cut(),
          store::C("utca", 25).cut(), store::C("adoig", schema::k_adoig_width),
          store::C("torzs", 14).cut(), store::C("rmez", 10), store::C("evho", schema::k_evho_width),
          store::C("kod", 3), store::C("megn", 30), store::C("szla", schema::k_bank_width),
          store::N("ft", 12)},
         {{"rmez", "rmez"}}});
    // Read once, since the same firm heading is repeated in each row of the list.
    const returns::FirmHeader firm = returns::firm_header(env(), cazon());
    {
        store::Cursor w = env().cursor(name);
        store::Cursor c = env().cursor("eakot");
        store::Transaction tx(env());
        // Goes by the record numbers of the loaded rows, so the list holds the same records as the
        // grid. All rows are written in one transaction.
        for (std::int64_t rec : rows_.records()) {
            c.go(rec);
            returns::append_sheet_row(w, firm);
            // Month and kind joined make the sort key, so the list runs by month and by kind
            // within it: 201703 and 012 give 201703012, which fits the ten characters of the
            // field.
            w.replace("rmez", c.str("evho") + c.str("kod"));
            w.replace("evho", c.str("evho"));
            w.replace("kod", c.str("kod"));
            // The work table's name field is 30 wide, so a longer name is cut here.
            w.replace("megn", text::left(c.str("megn"), 30));
            w.replace("szla", c.str("szla"));
            w.replace("ft", c.num("ft"));
        }
        tx.commit();
    }
    auto work = app::okfil(env(), ui, app().workstation, app().workdir, "EAK");
    // Without a usable work table nothing is printed.
    if (!work.ok) return;
    work.table->set_order("rmez");
    platform::report::CursorSource rows(*work.table);
    forms::ReportContext ctx = month_report_context();
    // The list holds every month of the firm: its period is the working year.
    ctx.period = evho().substr(0, 4);
    ctx.host = host_.get();
    ctx.reports_dir = reports_dir_;
    forms::lst(ui, k_form, rows, ctx);
}

void OtherTaxesForm::spreadsheet(platform::prompt::Ui& ui) {
    load();
    const std::string name = app::work_table_name(app().workstation, "CXL");
    env().create_work_table(returns::company_tax_sheet(name));
    const returns::FirmHeader firm = returns::firm_header(env(), cazon());
    {
        store::Cursor w = env().cursor(name);
        store::Cursor c = env().cursor("eakot");
        store::Transaction tx(env());
        for (std::int64_t rec : rows_.records()) {
            c.go(rec);
            returns::append_sheet_row(w, firm);
            // The sort key is the kind alone here, while list puts the month in front of it.
            w.replace("rmez", c.str("kod"));
            w.replace("evho", c.str("evho"));
            w.replace("kod", c.str("kod"));
            w.replace("megn", text::left(c.str("megn"), 30));
            w.replace("osszeg", c.num("ft"));
        }
        // Committed before the copy dialog is called, so that it finds the finished rows.
        tx.commit();
    }
    // The sheet is built in either case; it is offered for copying only if a dialog was set.
    if (copy_dialog_) copy_dialog_(env(), forms::TableCopyRequest{name, "XLS", 0, {}}, ui);
}

} // namespace dax::accounting
