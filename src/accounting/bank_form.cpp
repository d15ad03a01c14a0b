/*
 * Carries a firm's monthly deductions from payroll into a bank transfer file, in three steps that
 * follow the form's pages. fetch() empties the shared table bble and refills it from the
 * deductions of the ticked codes; the review grid then edits those rows in place; export_file()
 * turns the ticked ones into a file, logs it in bbinf and stamps the batch as transferred, while
 * print_list() prints the batch. The batch belongs to one firm at a time, so the later pages open
 * only if batch_of_firm() agrees. start() must succeed first, as it takes the lock and creates the
 * work table fetch() writes to.
 */
#include "accounting/bank_form.h"

#include "accounting/people.h"
#include "accounting/report_context.h"

#include <cstdlib>

#include "app/workstation.h"
#include "core/helpers.h"
#include "core/text.h"
#include "forms/values.h"
#include "payroll/bank_logs.h"
#include "platform/report/row_source.h"
#include "platform/store/cursor.h"
#include "schema/install_settings.h"
#include "schema/widths.h"

namespace dax::accounting {

namespace store = platform::store;
using forms::Value;

namespace {

constexpr const char* k_no_codes = "Nincsenek (ilyen) érvényes levonás kódok ebben a hónapban.";

// Cuts the fraction off and doesn't round: 1234.9 is shown as 1234.
std::string whole(Decimal d) {
    return d.trunc().str();
}

// Hyphens go first and the trim follows, so blanks that stood beside a hyphen at either end are
// removed too.
std::string no_hyphens(const std::string& s) {
    return text::trim(text::replace_all(s, "-", ""));
}

// Anything but Cp1250 is shown as 852; edit() mirrors this by taking any text but 1250 as Cp852.
std::string cp_value(core::CodePage cp) {
    return cp == core::CodePage::Cp1250 ? "1250" : "852";
}

// The batch columns a user may change. They have to agree with the columns marked editable in the
// bble grid of layout(), since grid_edit() refuses the others; amount, person and transfer date
// stay as the program wrote them.
const char* const k_item_editable[] = {"utal", "levbank", "levked", "airsz", "avaros", "autca"};

} // namespace

std::filesystem::path drive_a_folder() {
    // getenv gives null when HOME is unset, and a std::string can't be built from null, hence the
    // current folder as a substitute.
    const char* home = std::getenv("HOME");
    const std::string fallback = std::string(home ? home : ".") + "/daxwk/a/";
    return schema::InstallSettings::installed().get("drive_a", fallback);
}

BankForm::BankForm(const forms::AppContext& app) : WorkingForm(app), drive_a_(drive_a_folder()) {}

// The box names given here are the keys that value(), edit(), choices() and state() compare
// against, and the grid column names are read as table fields by grid_value(), except for jel. A
// name changed here must be changed there as well.
forms::Form BankForm::layout() const {
    using forms::BoxKind;
    using forms::GridColumn;
    forms::Page p1("Lehivás");
    p1.add(forms::Label("most1", ""));
    p1.add(forms::Grid{"levkod",
                       {{"kod", "Kód", 4},
                        {"megn", "Megnevezés", 20},
                        {"jel", "Választ", 6, BoxKind::Check, 0, true}}})
        .add(forms::TextBox("bbank", "Terhelendő bankszámla", schema::k_bank_width))
        .add(forms::DateBox("mternap", "Terhelés napja"))
        .add(forms::OptionGroup("banktip", "Formátum"))
        .add(forms::NumBox("fnap", "Fizetés napja", 2))
        .add(forms::ComboBox("kodlap", "Kódlap", 16))
        .add(forms::CheckBox("csakb", "Csak a  \"B\" jelű levonásokat vegye figyelembe"))
        .add(forms::Grid{"swift",
                         {{"szla", "Szla", 8, BoxKind::Text, 0, true},
                          {"swift", "Swift", 11, BoxKind::Text, 0, true},
                          {"nev", "Név", 30, BoxKind::Text, 0, true},
                          {"cim", "Cim", 30, BoxKind::Text, 0, true}}})
        .add(forms::Button::own("swift_uj", "Új"))
        .add(forms::Button::own("swift_torol", "Töröl"))
        .add(forms::Label("progress1", ""));
    forms::Page p2("Kijelölés/módositás");
    p2.add(forms::Label("most2", ""));
    p2.add(forms::Grid{"bble",
                       {{"utdat", "Utalva", 10, BoxKind::Date},
                        {"azon", "Azon", 15},
                        {"levkod", "Kód", 3},
                        {"dnev", "Dnev", 30},
                        {"levhav", "Összeg", 10, BoxKind::Number},
                        {"utal", "Utal", 4, BoxKind::Check, 0, true},
                        {"levbank", "Kedvezm.bankszámla", 26, BoxKind::Text, 0, true},
                        {"levked", "Kedvezményezett neve", 30, BoxKind::Text, 0, true},
                        {"airsz", "Irsz", 4, BoxKind::Text, 0, true},
                        {"avaros", "Cim/város", 20, BoxKind::Text, 0, true},
                        {"autca", "Cim/utca", 20, BoxKind::Text, 0, true}}});
    forms::Page p3("Export / lista");
    p3.add(forms::Label("most3", ""));
    p3.add(forms::Grid{"bbinf",
                       {{"cazon", "Cazon", 3},
                        {"datum", "Datum", 10, BoxKind::Date},
                        {"sorsz", "Sorsz", 4, BoxKind::Number},
                        {"tsz", "Tsz", 6, BoxKind::Number},
                        {"ft", "Ft", 12, BoxKind::Number},
                        {"filn", "Filn", 30},
                        {"ternap", "Ternap", 10, BoxKind::Date},
                        {"bank", "Bank", 26}}})
        .add(forms::TextBox("kozl", "Közlemény:", k_kozl_width))
        .add(forms::Label("progress2", ""))
        .add(forms::Label("progress3", ""));
    return forms::Form(k_form, "Banki utalás")
        .with_rights("BANK")
        .page(std::move(p1))
        .page(std::move(p2))
        .page(std::move(p3))
        .with_context()
        .with_buttons({forms::Button::of("c_sum"), forms::Button::of("c_megs"),
                       forms::Button::of("c_ok"), forms::Button::of("c_info"),
                       forms::Button::of("c_exit")});
}

bool BankForm::start(platform::prompt::Ui& ui) {
    // The batch table is shared and fetch() empties it whole, so a second workstation would wipe
    // out the first one's work. The lock is kept in a member and so outlasts this call.
    lock_ = platform::os::FileLock::try_lock(app().data_dir / "bble.lck");
    if (!lock_) {
        ui.message("HIBA", k_one_workstation);
        return false;
    }
    // Called once the lock is held and before the user can start a new file from this form.
    payroll::finish_bank_files(env(), app().data_dir, "bbinf", ui);
    // The workstation is part of the table name, so rejects are kept apart by machine. The table
    // has to exist before fetch(), which clears and fills it.
    mfila_ = app::work_table_name(app().workstation, "BNP");
    env().create_work_table(
        {mfila_,
         {store::C("azon", schema::k_azon_width), store::C("d_neve", 35), store::C("kedv_neve", 35),
          store::C("terh_bank", 24), store::C("kedv_bank", 24), store::C("hiba", 40)},
         {}});
    store::Cursor ceg = env().cursor("ceg");
    ceg.set_order("cazon");
    ceg.seek_exact(cazon());
    bbank_ = payroll::shown_debit_account(ceg.str("bank"));
    mternap_ = clock_().date;
    // With no code ticked, fetch() returns at once, so the user has to choose codes each time the
    // form starts.
    ticked_.clear();
    return true;
}

Value BankForm::value(const std::string& box) const {
    if (box == "most1" || box == "most2" || box == "most3")
        return "MOST A " + evho() + ".HAVI BÉRT UTALJA. ELLENŐRIZZE!!!!!";
    if (box == "bbank") return bbank_;
    if (box == "mternap") return mternap_;
    // The format is read from the firm's record at each call, because edit() stores it there
    // directly; the other boxes live in members of the form. state() and fetch() also learn the
    // format through this branch.
    if (box == "banktip") {
        store::Cursor ceg = env().cursor("ceg");
        ceg.set_order("cazon");
        ceg.seek_exact(cazon());
        return ceg.num("banktip").trunc().str();
    }
    if (box == "fnap") return Decimal(payday_);
    if (box == "kodlap") return cp_value(codepage_);
    if (box == "csakb") return only_b_;
    if (box == "kozl") return kozl_;
    if (box == "progress1" || box == "progress2" || box == "progress3") return progress_;
    return std::string();
}

// Returns false for an unknown box or a refused number. Account and debit day stay in the form
// until fetch() copies them into the batch rows; export_file() reads them from those rows, so a
// change made after fetching takes effect at the next fetch.
bool BankForm::edit(const std::string& box, const Value& v, platform::prompt::Ui& ui) {
    if (box == "bbank") {
        bbank_ = forms::text_of(v);
    } else if (box == "mternap") {
        mternap_ = forms::date_of(v);
    } else if (box == "banktip") {
        const auto n = forms::number_of(v);
        if (!n) return false;
        store::Cursor ceg = env().cursor("ceg");
        ceg.set_order("cazon");
        if (ceg.seek_exact(cazon())) ceg.replace("banktip", n->trunc());
    } else if (box == "fnap") {
        const auto n = forms::number_of(v);
        // An empty box, a fraction or a day above 31 is refused. Zero is allowed and means that
        // fetch() doesn't filter by payday.
        if (!n || *n < Decimal(0) || *n > Decimal(31) || !n->is_integer()) {
            ui.message("HIBA", "A fizetés napja 0 és 31 közötti egész szám.");
            return false;
        }
        // The raw value is the number multiplied by the scale; as it was just checked to be whole,
        // the division loses nothing.
        payday_ = static_cast<int>(n->raw() / Decimal::k_scale);
    } else if (box == "kodlap") {
        codepage_ = forms::text_of(v) == "1250" ? core::CodePage::Cp1250 : core::CodePage::Cp852;
    } else if (box == "csakb") {
        only_b_ = forms::bool_of(v);
    } else if (box == "kozl") {
        kozl_ = forms::text_of(v);
    } else {
        return false;
    }
    return true;
}

// The first string of each pair is the value kept in the box: for the format it is the number
// stored with the firm, and state() compares it with 4 to show the SWIFT controls.
std::vector<forms::Choice> BankForm::choices(const std::string& box) const {
    if (box == "banktip")
        return {{"1", "GIRO általános"},
                {"2", "OTP speciális"},
                {"3", "CitiDirect"},
                {"4", "BNP PARIBAS"}};
    if (box == "kodlap") return {{"852", "852 -es  kódlap"}, {"1250", "1250-es kódlap"}};
    return {};
}

// Visibility follows two things, the bank format for the SWIFT controls and the current page for
// the buttons. Boxes not named here keep the default state.
forms::BoxState BankForm::state(const std::string& box) const {
    forms::BoxState s;
    if (box == "swift" || box == "swift_uj" || box == "swift_torol")
        s.visible = forms::text_of(value("banktip")) == "4";
    else if (box == "c_sum" || box == "c_megs")
        s.visible = page_ == k_fetch_page || page_ == k_review_page;
    else if (box == "c_ok")
        s.visible = page_ == k_fetch_page || page_ == k_export_page;
    else if (box == "c_info")
        s.visible = page_ == k_export_page;
    return s;
}

// Gives record numbers in the dnev order; a row number of the bble grid is an index into this
// list. It is read afresh on each call, so an index is good only as long as the table keeps its
// rows.
std::vector<std::int64_t> BankForm::batch_rows() const {
    std::vector<std::int64_t> out;
    store::Cursor b = env().cursor("bble");
    b.set_order("dnev");
    for (b.go_top(); !b.eof(); b.skip())
        out.push_back(b.recno());
    return out;
}

std::vector<std::int64_t> BankForm::code_rows() const {
    std::vector<std::int64_t> out;
    store::Cursor c = env().cursor("levkod");
    c.set_order("kod");
    for (c.go_top(); !c.eof(); c.skip())
        out.push_back(c.recno());
    return out;
}

// No order is chosen here, unlike in the other lists. add_swift() counts on the row it has just
// appended being the last one.
std::vector<std::int64_t> BankForm::swift_rows() const {
    std::vector<std::int64_t> out;
    store::Cursor c = env().cursor("swift");
    for (c.go_top(); !c.eof(); c.skip())
        out.push_back(c.recno());
    return out;
}

// The seek lands on the firm's first log row and the loop stops at the first row of another firm.
// Keys run on by date and number after the firm, so the last element is the latest file, which
// print_list() relies on.
std::vector<std::int64_t> BankForm::log_rows() const {
    std::vector<std::int64_t> out;
    store::Cursor c = env().cursor("bbinf");
    c.set_order("cazon");
    for (c.seek(cazon()); !c.eof() && text::starts_with(c.str("cazon"), cazon()); c.skip())
        out.push_back(c.recno());
    return out;
}

std::vector<SwiftCode> BankForm::swift_table() const {
    std::vector<SwiftCode> out;
    store::Cursor c = env().cursor("swift");
    for (c.go_top(); !c.eof(); c.skip())
        out.push_back({c.str("szla"), c.str("swift")});
    return out;
}

// Looking at the first row is enough, because fetch() clears the table and writes rows of one firm
// only. An empty table gives false, which closes the review and export pages.
bool BankForm::batch_of_firm() const {
    store::Cursor b = env().cursor("bble");
    b.set_order("dnev");
    b.go_top();
    return !b.eof() && b.str("cazon") == cazon();
}

// A filled utdat marks a transferred row; a row number outside the batch counts as not
// transferred.
bool BankForm::transferred_row(int row) const {
    const auto rows = batch_rows();
    if (row < 0 || row >= static_cast<int>(rows.size())) return false;
    store::Cursor b = env().cursor("bble");
    b.go(rows[static_cast<std::size_t>(row)]);
    return !b.date("utdat").empty();
}

int BankForm::grid_rows(const std::string& grid) const {
    if (grid == "levkod") return static_cast<int>(code_rows().size());
    if (grid == "swift") return static_cast<int>(swift_rows().size());
    // A batch left by another firm is shown as no rows at all.
    if (grid == "bble") return batch_of_firm() ? static_cast<int>(batch_rows().size()) : 0;
    if (grid == "bbinf") return static_cast<int>(log_rows().size());
    return 0;
}

Value BankForm::grid_value(const std::string& grid, int row, const std::string& column) const {
    // Turns a grid row into a cursor standing on its record, or into nothing if the row is out of
    // range; the caller then returns an empty string.
    auto at = [&](const std::vector<std::int64_t>& rows,
                  const char* table) -> std::optional<store::Cursor> {
        if (row < 0 || row >= static_cast<int>(rows.size())) return std::nullopt;
        store::Cursor c = env().cursor(table);
        c.go(rows[static_cast<std::size_t>(row)]);
        return c;
    };
    std::optional<store::Cursor> c;
    if (grid == "levkod") {
        c = at(code_rows(), "levkod");
        // The tick is not a field of the table but lives in ticked_, so it has to be answered
        // before the general field read at the end.
        if (c && column == "jel") return ticked_.count(c->str("kod")) > 0;
    } else if (grid == "swift") {
        c = at(swift_rows(), "swift");
    } else if (grid == "bble") {
        c = at(batch_rows(), "bble");
    } else if (grid == "bbinf") {
        c = at(log_rows(), "bbinf");
    }
    if (!c) return std::string();
    return c->get(column);
}

forms::CellStyle BankForm::grid_style(const std::string& grid, int row, const std::string&) const {
    if (grid == "bble" && transferred_row(row)) return {{}, forms::colours::transferred, false};
    return {};
}

int BankForm::grid_current(const std::string& grid) const {
    if (grid == "levkod") return code_row_;
    if (grid == "swift") return swift_row_;
    if (grid == "bble") return batch_row_;
    if (grid == "bbinf") return log_row_;
    return -1;
}

// The remembered rows matter beyond the display: delete_swift() and tick_all_items() work from
// them.
void BankForm::grid_select(const std::string& grid, int row, platform::prompt::Ui&) {
    if (grid == "levkod") code_row_ = row;
    if (grid == "swift") swift_row_ = row;
    if (grid == "bble") batch_row_ = row;
    if (grid == "bbinf") log_row_ = row;
}

// A tick on a code changes only the set in memory, while edits in the swift and bble grids are
// written to the table at once. Returns false if the cell may not be edited or the row doesn't
// exist.
bool BankForm::grid_edit(const std::string& grid, int row, const std::string& column,
                         const Value& v, platform::prompt::Ui&) {
    if (grid == "levkod" && column == "jel") {
        const auto rows = code_rows();
        if (row < 0 || row >= static_cast<int>(rows.size())) return false;
        store::Cursor c = env().cursor("levkod");
        c.go(rows[static_cast<std::size_t>(row)]);
        tick_code(c.str("kod"), forms::bool_of(v));
        return true;
    }
    const bool swift = grid == "swift";
    const bool batch = grid == "bble" && forms::is_one_of(k_item_editable, column);
    if (!swift && !batch) return false;
    const auto rows = swift ? swift_rows() : batch_rows();
    if (row < 0 || row >= static_cast<int>(rows.size())) return false;
    store::Cursor c = env().cursor(swift ? "swift" : "bble");
    c.go(rows[static_cast<std::size_t>(row)]);
    c.replace(column, v);
    return true;
}

// Codes are stored trimmed and padded on the left to a fixed width, so that the same code ticked
// from the grid or by button is one entry, and fetch() can look it up by the characters it cuts
// from the deduction number.
void BankForm::tick_code(const std::string& kod, bool on) {
    const std::string k = text::pad_left(text::trim(kod), schema::k_levkod_width);
    if (on)
        ticked_.insert(k);
    else
        ticked_.erase(k);
}

bool BankForm::page_enabled(int page) const {
    return (page != k_review_page && page != k_export_page) || batch_of_firm();
}

// A page that may not be opened sends the form back to the fetch page, so page_ doesn't point at a
// closed page.
void BankForm::page_changed(int page, platform::prompt::Ui&) {
    page_ = page_enabled(page) ? page : k_fetch_page;
}

void BankForm::tick_all_items(bool on) {
    const auto rows = batch_rows();
    if (rows.empty() || batch_row_ < 0 || batch_row_ >= static_cast<int>(rows.size())) return;
    store::Cursor b = env().cursor("bble");
    b.go(rows[static_cast<std::size_t>(batch_row_)]);
    // export_file() stamps all rows of a batch together, so the current row speaks for the whole:
    // once it has been transferred, the ticks are left as they are.
    if (!b.date("utdat").empty()) return;
    store::Transaction tx(env());
    for (std::int64_t r : rows) {
        b.go(r);
        b.replace("utal", on);
    }
    tx.commit();
}

void BankForm::add_swift() {
    store::Cursor c = env().cursor("swift");
    c.append_blank();
    // The question marks are a placeholder for the user to overwrite in the grid; the selection
    // moves to the new row for that.
    c.replace("szla", "????????");
    swift_row_ = static_cast<int>(swift_rows().size()) - 1;
}

void BankForm::delete_swift(platform::prompt::Ui& ui) {
    const auto rows = swift_rows();
    if (swift_row_ < 0 || swift_row_ >= static_cast<int>(rows.size())) return;
    store::Cursor c = env().cursor("swift");
    c.go(rows[static_cast<std::size_t>(swift_row_)]);
    if (!ui.ask(text::trim(c.str("szla")) + " " + text::trim(c.str("swift")), "Törölhető?")) return;
    c.del();
    // The row list was read before the deletion, so its size is one too large. With three rows and
    // the last selected, 2 >= 3 - 1 moves the selection to 1; a sole row leaves it at 0.
    if (swift_row_ > 0 && swift_row_ >= static_cast<int>(rows.size()) - 1) --swift_row_;
}

void BankForm::press(const std::string& button, platform::prompt::Ui& ui) {
    if (button == "c_sum" || button == "c_megs") {
        // One button ticks and the other clears; which list they act on, codes or batch rows,
        // depends on the page.
        const bool on = button == "c_sum";
        if (page_ == k_fetch_page) {
            store::Cursor c = env().cursor("levkod");
            for (c.go_top(); !c.eof(); c.skip())
                tick_code(c.str("kod"), on);
        } else if (page_ == k_review_page) {
            tick_all_items(on);
        }
    } else if (button == "c_ok" || button == "c_info") {
        // A table error stops the step with its reason; nothing half-written stays behind.
        try {
            if (button == "c_ok" && page_ == k_fetch_page) fetch(ui);
            if (button == "c_ok" && page_ == k_export_page) export_file(ui);
            if (button == "c_info" && page_ == k_export_page) print_list(ui);
        } catch (const store::StoreError& e) {
            ui.message("HIBA", e.what());
        }
    } else if (button == "swift_uj") {
        add_swift();
    } else if (button == "swift_torol") {
        delete_swift(ui);
    } else {
        WorkingForm::press(button, ui);
    }
}

namespace {

// STR(n, 3): the three-digit deduction number as the keys hold it.
std::string str3(Decimal n) {
    return text::pad_left(n.trunc().str(), 3);
}

std::string street_line(const store::Cursor& f) {
    const std::string u = f.str("autca"), k = f.str("kozter"), h = f.str("hazszam"),
                      e = f.str("epulet"), em = f.str("emelet"), a = f.str("ajto");
    return core::ut_ca({u, k, h, e, em, a});
}

} // namespace

// Walks the firm's deductions, drops those that don't match the month, the ticked codes and the
// other filters, checks the rest against payroll, and writes each as one batch row or as one row
// per portion. The batch replaced may be of any firm, transferred or not.
void BankForm::fetch(platform::prompt::Ui& ui) {
    if (ticked_.empty()) return;
    const std::string firm = cazon();
    const std::string month = evho();
    store::Cursor kk = env().cursor("kkonst");
    kk.go_top();
    const std::string hokozi = kk.str("hokozi");
    const app::Stamp now = clock_();
    // Taken once before the loop, so all rows of a batch carry the same stamp.
    const std::string leval = now.date.str() + now.time;
    const bool bnp =
        bank_layout(std::atoi(forms::text_of(value("banktip")).c_str())) == BankLayout::Bnp;
    const std::vector<SwiftCode> swift = swift_table();
    auto swift_found = [&](const std::string& account) {
        // Accounts are matched on their first three characters: one starting with 123 is found if
        // a row's szla starts with 123. A blank account finds nothing.
        const std::string p = text::left(text::trim(account), 3);
        for (const SwiftCode& s : swift)
            if (!p.empty() && text::left(s.szla, 3) == p) return true;
        return false;
    };

    // Messages are gathered here and shown after the commit, so the transaction doesn't stay open
    // while the user reads them.
    std::vector<std::string> failures;
    long tsz = 0;
    store::Transaction tx(env());
    // Clearing and refilling share one transaction, so an error on the way leaves the former batch
    // in place.
    env().exec("DELETE FROM \"bble\"");
    env().zap(mfila_);
    store::Cursor lev = env().cursor("levonas");
    lev.set_order("levkod");
    store::Cursor f = env().cursor("fotorzs");
    f.set_order("azon");
    store::Cursor ber = env().cursor("ber");
    ber.set_order("azon");
    store::Cursor bont = env().cursor("levbont");
    bont.set_order("azon");
    store::Cursor codes = env().cursor("levkod");
    codes.set_order("kod");
    store::Cursor out = env().cursor("bble");
    store::Cursor rej = env().cursor(mfila_);
    // The order starts with the firm, so the loop can end at the first key that belongs to another
    // one.
    for (lev.seek(firm); !lev.eof() && text::starts_with(lev.str("azon"), firm); lev.skip()) {
        const std::string azon = lev.str("azon");
        progress_ = text::trim(azon) + "/" + text::left(str3(lev.num("levkod")), 2);
        // The key ends in the six characters of year and month: for 201712, a deduction whose key
        // ends in 201711 is passed over.
        if (text::right(azon, 6) != month) continue;
        // The number is the two-character code followed by one more digit: 51 becomes a blank and
        // 51, and its code is a blank and 5. The padding matters, as ticked_ holds codes padded in
        // the same way.
        const std::string number = str3(lev.num("levkod"));
        const std::string code = text::left(number, 2);
        if (!ticked_.count(code)) continue;
        if (only_b_ && text::upper(lev.str("levmod")) != "B") continue;
        const Decimal levhav = lev.num("levhav");
        if (levhav <= Decimal(0)) continue;
        // Counted before the payday, payroll and SWIFT checks. The message about missing codes at
        // the end therefore means that no deduction matched, not that all were turned away later.
        ++tsz;
        const std::string person = text::left(azon, schema::k_azon_width);
        f.seek_exact(person);
        if (payday_ > 0 && f.num("nap") != Decimal(payday_)) continue;

        // A deduction whose kod equals hokozi needs no match in payroll. Any other must be found
        // in one of the twelve slots of the pay record, with the same number and the same whole
        // amount: 12500.40 and 12500 agree, 12500 and 12501 don't. No pay record means no match.
        bool passes = !text::is_blank(hokozi) && lev.str("kod") == hokozi;
        if (!passes && ber.seek_exact(azon)) {
            for (int s = 0; s < 12 && !passes; ++s) {
                const std::string n = std::to_string(s);
                passes = ber.num("levkod" + n) == lev.num("levkod") &&
                         ber.num("levert" + n).trunc() == levhav.trunc();
            }
        }
        if (!passes) {
            failures.push_back(text::trim(person) + " " + text::trim(f.str("dnev")) + " " +
                               text::trim(f.str("dnev1")) + "\nLevonás=" + whole(levhav) +
                               "\nSzámfejtési probléma!!!!" +
                               "\nLevonásban szerepel,számfejtésben nem!!!!");
            continue;
        }
        // Only this layout is checked for SWIFT rows and for the beneficiary's name. The reasons
        // are collected in one string, so a reject row shows all that applies to it, and the
        // deduction stays out of the batch.
        if (bnp) {
            std::string hiba;
            if (!swift_found(bbank_)) hiba += "terh_bank SWIFT;";
            if (!swift_found(lev.str("levbank"))) hiba += "kedv_bank SWIFT;";
            const std::string ked = lev.str("levked");
            if (text::is_blank(ked)) hiba += "kedv_neve nincs;";
            if (ked.find('\n') != std::string::npos) hiba += "kedv_neve h.betű;";
            if (!hiba.empty()) {
                rej.append_blank();
                rej.replace("azon", person);
                rej.replace("d_neve", f.str("tnev"));
                rej.replace("kedv_neve", ked);
                rej.replace("terh_bank", no_hyphens(bbank_));
                rej.replace("kedv_bank", no_hyphens(lev.str("levbank")));
                rej.replace("hiba", hiba);
                continue;
            }
        }
        // Appends the row first and then fills the fields common to both branches below, so it
        // must be called before their own replaces, which write to the row it created.
        auto common = [&]() {
            out.append_blank();
            out.replace("cazon", text::left(azon, schema::k_cazon_width));
            out.replace("levkod", code);
            out.replace("azon", person);
            out.replace("bank", bbank_);
            out.replace("ternap", mternap_);
            out.replace("utjog", "ELL");
            out.replace("leval", leval);
        };
        // Full key plus the three-character number leads to the portions of this one deduction in
        // levbont.
        const std::string prefix = azon + number;
        Decimal performed(0);
        // A first pass only adds up the portions. If there are none, or they come to zero, the
        // deduction goes out whole as one row; otherwise a second pass writes them one by one.
        for (bont.seek(prefix); !bont.eof() && text::starts_with(bont.key(), prefix); bont.skip())
            performed += bont.num("teny");
        if (performed == Decimal(0)) {
            common();
            out.replace("dnev", employee_name(f));
            out.replace("levbank", lev.str("levbank"));
            const std::string hiv = lev.str("levhiv");
            // An empty reference, or one starting with a blank, is replaced by the name of the
            // code, or by nothing if the code isn't in the table.
            if (hiv.empty() || hiv[0] == ' ')
                out.replace("levkoz", codes.seek_exact(lev.str("kod")) ? codes.str("megn") : "");
            else
                out.replace("levkoz", hiv);
            out.replace("levked", lev.str("levked"));
            out.replace("levhav", levhav);
            out.replace("airsz", f.str("airsz"));
            out.replace("avaros", f.str("avaros"));
            out.replace("autca", street_line(f));
        } else {
            // Each portion other than zero becomes a row with its own account, name and amount:
            // 30000 split into 10000 and 20000 gives two rows, and the amount of the deduction
            // itself isn't used.
            for (bont.seek(prefix); !bont.eof() && text::starts_with(bont.key(), prefix);
                 bont.skip()) {
                if (bont.num("teny") == Decimal(0)) continue;
                common();
                // Padded to 40 characters so that it cuts into two full halves, the first 20 for
                // avaros and the next 20 for autca.
                const std::string kcim = text::pad_right(bont.str("kcim"), 40);
                out.replace("dnev", bont.str("megn"));
                out.replace("levbank", bont.str("bank"));
                out.replace("levkoz", bont.str("hivat"));
                out.replace("levked", bont.str("knev"));
                out.replace("levhav", bont.num("teny"));
                out.replace("airsz", "*");
                out.replace("avaros", text::substr(kcim, 0, 20));
                out.replace("autca", text::substr(kcim, 20, 20));
            }
        }
    }
    const bool rejected = rej.count() > 0;
    tx.commit();
    progress_.clear();
    for (const std::string& m : failures)
        ui.message("HIBA", m);
    if (tsz == 0) ui.message("Közlemény", k_no_codes);
    // The viewer is optional and opens after the commit, when the rejects are already stored.
    if (rejected && viewer_) viewer_(env(), mfila_);
}

// Serves two cases. A batch not yet transferred gets a new log row, number and file name, and its
// rows are stamped; a transferred one is written again under its logged name with the repeat count
// raised by one.
void BankForm::export_file(platform::prompt::Ui& ui) {
    store::Cursor ceg = env().cursor("ceg");
    ceg.set_order("cazon");
    ceg.seek_exact(cazon());
    // Both the file name and the contents need this identifier, so nothing starts without it.
    if (text::is_blank(ceg.str("bankvaz"))) {
        ui.message("HIBA", "Bank<==>Cég azonositó kitöltetlen");
        return;
    }
    const BankLayout layout =
        bank_layout(static_cast<int>(ceg.num("banktip").trunc().raw() / Decimal::k_scale));
    const auto rows = batch_rows();
    store::Cursor b = env().cursor("bble");
    BankFile file;
    file.layout = layout;
    file.firm_name = ceg.str("nev");
    file.bankvaz = ceg.str("bankvaz");
    file.codepage = codepage_;
    file.swift = swift_table();
    Decimal sft(0);
    for (std::int64_t r : rows) {
        b.go(r);
        // Unticked rows stay out of the file, the item count and the total alike.
        if (!b.logical("utal")) continue;
        file.items.push_back({b.str("azon"), b.str("dnev"), b.str("bank"), b.str("levbank"),
                              b.str("levkoz"), b.str("levked"), b.str("airsz"), b.str("avaros"),
                              b.str("autca"), b.num("levhav")});
        sft += b.num("levhav");
    }
    const int stet = static_cast<int>(file.items.size());
    if (stet == 0) {
        ui.message("Közlemény", "Az utal nincs kipipálva,az adatok exportálására NINCS lehetöség.");
        return;
    }
    // The first row stands for the batch: fetch() gives all rows the same account, debit day and
    // utjog, and the export stamps them with one date and number. The list can't be empty here,
    // since at least one item was found.
    b.go(rows.front());
    const bool transferred = !b.date("utdat").empty();
    const std::string first_bank = b.str("bank");
    const Date ternap = b.date("ternap");
    const std::string utjog = b.str("utjog");
    const Date utdat = b.date("utdat");
    const Decimal utsor = b.num("utsor");
    ui.message("Közlemény", "Bankszámla   :" + first_bank + "\nTerhelési nap:" + ternap.str() +
                                "\nTételszám    :" + std::to_string(stet) +
                                "\nUt.összeg    :" + whole(sft));
    // The title tells the user whether this would be a repeat. A refusal leaves the tables
    // untouched.
    if (!ui.ask(transferred ? "Már utalt!" : "UTALATLAN", "Utalható?")) return;
    file.ternap = ternap;

    // Declared outside the try so that the handler can name the file in its message; it is still
    // empty if the failure comes before a name is known.
    std::string name;
    try {
        const std::string firm = cazon();
        store::Cursor log = env().cursor("bbinf");
        log.set_order("cazon");
        int m_sor = 0;
        const Date today = clock_().date;
        if (transferred) {
            // The log key is firm, date and a number padded to four places, for example
            // AAA20171215 followed by three blanks and a 3. The padding must be the same as in the
            // index or the row isn't found.
            if (!log.seek_exact(firm + utdat.dtos() + text::pad_left(utsor.trunc().str(), 4))) {
                ui.message("Értesitsen!", "Valami probléma van az állománnyal.");
                return;
            }
            // The count may go from 8 to 9 but no further, as it has one digit to fit in.
            if (log.num("dup") >= Decimal(9))
                throw BankFileError("A(z) " + text::trim(log.str("filn")) +
                                    " fájl már kilencszer ismételve lett; az ismétlési kód "
                                    "egy jegyen tovább nem nőhet.");
            name = text::trim(log.str("filn"));
        } else {
            // Checked before the folder is asked for; the numbers are counted again below.
            (void)bank_file_name(layout, ceg.str("bankvaz"), ceg.str("bankkod"), today, 1, 1);
        }
        // Every text and account is checked before the folder is asked for.
        BankFile probe = file;
        // The log row doesn't exist yet, so the trial copy gets just the account. Its bytes are
        // thrown away; the call is made for the error it raises on bad data.
        probe.log.bank = first_bank;
        (void)bank_file_bytes(probe);
        // Asked before the transaction opens, so the tables aren't held locked while the user
        // chooses.
        const BankTargets targets =
            choose_bank_targets({ceg.str("bankex"), app().data_dir, drive_a_}, ui);

        // No commit follows in this method: the transaction is handed to write_logged_bank_file()
        // together with the bytes. An error before that point undoes the log row and the stamps.
        store::Transaction tx(env());
        if (transferred) {
            // Looked up again inside the transaction, so the count is raised from the value valid
            // at that moment.
            log.seek_exact(firm + utdat.dtos() + text::pad_left(utsor.trunc().str(), 4));
            log.replace("dup", log.num("dup") + Decimal(1));
        } else {
            // The new row takes the write lock first, so that no other workstation numbers a
            // file of either log between the count and the commit.
            log.append_blank();
            const payroll::BankFileNumbers numbers = payroll::bank_file_numbers(env(), firm, today);
            m_sor = numbers.m_sor;
            // The name now gets the real numbers in place of the two ones used in the early check.
            name = bank_file_name(layout, ceg.str("bankvaz"), ceg.str("bankkod"), today,
                                  numbers.hosor, m_sor);
            log.replace("cazon", firm);
            log.replace("datum", today);
            log.replace("sorsz", Decimal(m_sor));
            log.replace("bank", first_bank);
            log.replace("tsz", Decimal(stet));
            log.replace("ft", sft);
            log.replace("ternap", ternap);
            log.replace("utjog", utjog);
            log.replace("kozl", kozl_);
            log.replace("filn", name);
            log.replace("dup", Decimal(0));
        }
        // Read back from the log row in both cases. A repeated file thus keeps its first date,
        // number, debit day and text, and differs from the earlier one in its repeat count.
        file.log = {log.date("datum"),
                    static_cast<int>(log.num("sorsz").trunc().raw() / Decimal::k_scale),
                    log.str("bank"),
                    log.date("ternap"),
                    log.str("utjog"),
                    log.str("kozl"),
                    static_cast<int>(log.num("dup").trunc().raw() / Decimal::k_scale)};
        const std::string bytes = bank_file_bytes(file);
        // Stamps the whole batch, ticked or not. From here on the grid colours the rows as
        // transferred and the next export takes the repeat path; a repeat leaves the first date
        // and number alone.
        if (!transferred)
            for (std::int64_t r : rows) {
                b.go(r);
                b.replace("utdat", today);
                b.replace("utsor", Decimal(m_sor));
            }
        const payroll::BankLogEntry entry{
            "bbinf", payroll::bank_log_key(firm, file.log.datum, file.log.sorsz), name,
            file.log.dup, std::string()};
        const std::string shown = payroll::write_logged_bank_file(
            bytes, entry, targets, !transferred, app().data_dir, tx, steps_);
        ui.message("FáJLNÉV", shown);
    } catch (const BankFileError& e) {
        ui.message("HIBA", payroll::bank_file_failure(name, e.what()));
    } catch (const store::StoreError& e) {
        ui.message("HIBA", e.what());
    }
}

// Copies the batch into a work table of this workstation, numbered from 1 and joined with firm and
// log data, and prints from there. Unlike the export, it takes unticked rows too.
void BankForm::print_list(platform::prompt::Ui& ui) {
    if (!batch_of_firm()) return;
    const auto logs = log_rows();
    store::Cursor log = env().cursor("bbinf");
    // The latest log row supplies the heading data. With no log yet, the cursor is put one past
    // the last record, so eof() holds and the progress text stays empty.
    if (!logs.empty())
        log.go(logs.back());
    else
        log.go(log.reccount() + 1);
    progress_ = log.eof() ? std::string() : log.date("datum").str();
    store::Cursor ceg = env().cursor("ceg");
    ceg.set_order("cazon");
    ceg.seek_exact(cazon());
    const std::string name = app::work_table_name(app().workstation, "BB");
    env().create_work_table(payroll::bank_list_table(name));
    store::Cursor w = env().cursor(name);
    store::Cursor b = env().cursor("bble");
    int ttt = 0;
    {
        store::Transaction tx(env());
        for (std::int64_t r : batch_rows()) {
            b.go(r);
            payroll::append_bank_list_line(w, ceg, log, "N.FOGL.", ++ttt);
            // These fields have the same names in both tables, so they are copied as they are; the
            // other columns were filled by the call above.
            for (const char* fld :
                 {"bank", "levbank", "azon", "levked", "dnev", "levhav", "leval", "ternap"})
                w.replace(fld, b.get(fld));
        }
        tx.commit();
    }
    progress_.clear();
    // Without a report host the work table is still filled, but nothing is printed.
    if (!host_) return;
    const forms::ReportContext ctx =
        report_context(host_.get(), reports_dir_, cazon(), hvez().str("cegnev"), evho());
    platform::report::CursorSource src(w);
    forms::lst(ui, "bank", src, ctx);
}

} // namespace dax::accounting
