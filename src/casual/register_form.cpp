/*
 * Runs one firm's register of casual workers as a three-page form: worker data, the work periods
 * of the chosen worker, and a bank transfer package. Worker edits collect in a row buffer and
 * reach the store on OK, while period edits go to the `eber` table at once and are undone by
 * cancelling. One mode character decides what responds: blank for browsing, 'B' for a new entry,
 * 'M' for a change, 'T' for a deletion waiting for OK. The start step must come first, since it
 * sets the firm key, the worker buffer and the transfer object the other methods use.
 */
#include "casual/register_form.h"

#include <algorithm>
#include <cctype>

#include "app/workstation.h"
#include "casual/data_sheets.h"
#include "casual/headcount_form.h"
#include "casual/period_calculation.h"
#include "casual/period_dialogs.h"
#include "casual/register_payslips.h"
#include "casual/workers.h"
#include "core/helpers.h"
#include "core/text.h"
#include "employees/checks.h"
#include "employees/keyed_rows.h"
#include "forms/values.h"
#include "payroll/bank_files.h"
#include "platform/report/row_source.h"
#include "platform/store/earlier_year.h"
#include "schema/widths.h"

namespace dax::casual {

namespace store = platform::store;
using forms::RowBuffer;
using forms::Value;

namespace {

using forms::bool_of;
using forms::date_of;
using forms::text_of;

// A value that holds no number counts as zero, so callers cannot tell an empty box from a typed 0.
Decimal num_of(const Value& v) {
    return forms::number_of(v).value_or(Decimal(0));
}

// The dot belongs to the prefix: "alkt.dnev" with table "alkt" gives the field "dnev", while a
// plain "datum" matches no table. `field` is left as it was when the result is false.
bool starts(const std::string& box, const char* table, std::string& field) {
    const std::string p = std::string(table) + ".";
    if (!text::starts_with(box, p)) return false;
    field = box.substr(p.size());
    return true;
}

// The fields of the worker page, in the order OK names the missing ones.
const std::pair<const char*, const char*> k_required[] = {{"dnev", "vezetékneve"},
                                                          {"dnev1", "keresztneve"},
                                                          {"anev", "anyja vezetékneve"},
                                                          {"anev1", "anyja keresztneve"},
                                                          {"lnev", "születési vezetékneve"},
                                                          {"lnev1", "születési keresztneve"},
                                                          {"szhely", "születési helye"},
                                                          {"adosz", "adószáma"},
                                                          {"taj", "TAJ száma"},
                                                          {"allamp", "állampolgárság"},
                                                          {"szido", "születési idő"}};

// This is also the order in which the period's kind box lists them. cache_choices leaves out a
// code that the `ekod` table does not hold.
const char* const k_offered_kinds[] = {"06", "05", "03", "07"};

// Boxes of the period page that no mode makes editable, and those only a new period takes.
const char* const k_never_editable[] = {"kifiz", "lednap", "ledora", "potft", "levft"};
const char* const k_new_only[] = {"tol", "ig"};

bool is_nav(const std::string& b) {
    return b == "c_elozo" || b == "c_elso" || b == "c_kovetk" || b == "c_utolso";
}

} // namespace

// Nothing is loaded here. `alkt_` and `transfer_` are filled in start(), and value(), state() and
// the grid methods rely on that having happened.
RegisterForm::RegisterForm(const forms::AppContext& app) : WorkingForm(app) {}

// ------------------------------------------------------------------------------- layout

forms::Form RegisterForm::layout() const {
    using forms::Box;
    using forms::BoxKind;
    using forms::CheckBox;
    using forms::ComboBox;
    using forms::DateBox;
    using forms::GridColumn;
    using forms::NumBox;
    using forms::TextBox;
    // These two build the prefixed box names that value(), edit() and state() take apart again
    // with starts(). The part after the dot has to be a real field name of the table, because it
    // is looked up in the table definition.
    auto a = [](const char* f) { return std::string("alkt.") + f; };
    auto e = [](const char* f) { return std::string("eber.") + f; };

    forms::Page workers("TÖRZSADATOK");
    workers
        .add(forms::Grid{
            "dolgozok",
            {GridColumn{"tnev", "Dolgozó neve", 30}, GridColumn{"azon", "Azonositó", 15}}})
        .add(TextBox(a("dnev"), "Dolgozó neve", 30))
        .add(TextBox(a("dnev1"), "", 30))
        .add(TextBox(a("dnev2"), "", 30))
        .add(TextBox(a("lnev"), "Születési neve", 30))
        .add(TextBox(a("lnev1"), "", 30))
        .add(TextBox(a("lnev2"), "", 30))
        .add(TextBox(a("anev"), "Anyja neve", 30))
        .add(TextBox(a("anev1"), "", 30))
        .add(TextBox(a("anev2"), "", 30))
        .add(TextBox(a("szhely"), "Születési hely", 20))
        .add(DateBox(a("szido"), "Születési idő"))
        .add(forms::OptionGroup(a("neme"), "Neme").in_a_row())
        .add(TextBox(a("adosz"), "Adóazonositó", 11).with_mask("!!!!!!!!!!!"))
        .add(TextBox(a("taj"), "TAJ száma", 9).with_mask("!!!!!!!!!"))
        .add(ComboBox(a("allamp"), "Állampolgárság", 20))
        .add(TextBox(a("azon"), "Azonositó", 15).readonly())
        .column_break()
        .add(ComboBox(a("gyhely"), "Gyűjtőhely", 16))
        .add(ComboBox(a("fh"), "Fizetési hely", 16))
        .add(ComboBox(a("khely"), "Költségnem", 16))
        .add(Box(a("irsz"), "Irányitó szám", BoxKind::Postcode).w(4).then_focus(a("utca")))
        .add(TextBox(a("varos"), "Helységnév", 25))
        .add(TextBox(a("utca"), "Közterület neve ", 25))
        .add(TextBox(a("kozter"), "Közter. jellege", 20))
        .add(TextBox(a("ker"), "Kerület", 5))
        .add(TextBox(a("hazsz"), "Házszám", 10))
        .add(TextBox(a("epulet"), "Épület", 5))
        .add(TextBox(a("lepcso"), "Lépcsőház", 5))
        .add(TextBox(a("emelet"), "Emelet", 5))
        .add(TextBox(a("ajto"), "Ajtó", 5))
        .add(TextBox(a("bank"), "Bankszámla", 26))
        .add(NumBox(a("b98"), "Fix összegű szja össz.", 10).in_forints())
        .column_break()
        .add(ComboBox(a("feorsz"), "FEOR száma", 16))
        .group("Munkaköre")
        .add(TextBox(a("beoszt"), "", 40))
        .group("Letiltás határozat ")
        .add(TextBox(a("letilt"), "", 40))
        .add(CheckBox(a("kulfbizt"), "Külföldön biztositott"))
        .add(CheckBox(a("kell4"), "Pénzbeni egbizt. járulékot fizet"))
        .add(CheckBox(a("kozepfok"), "Munkaköre legalább középfokú végzettséget igényel"))
        .group("\"Nyugdíjas\" státusz   1708M-08 - 1708M-13 ")
        .add(ComboBox(a("nyugtip"), "", 30))
        .group("Vagyonőri igazolvány")
        .add(TextBox(a("vigsz"), "Száma", 9).with_mask("!!!!!!!!!"))
        .add(DateBox(a("vigtol"), "Érvényes(tól)"))
        .add(DateBox(a("vigig"), "Érvényes(ig)"));

    // Boxes named with `eber.` read and write the current period record. The others, such as
    // `keret`, `datum`, `tipus` or `igtol_d`, show members of this form and are not stored with
    // the period.
    forms::Page periods("BÉRADATOK");
    periods
        .add(forms::Grid{"idoszakok",
                         {GridColumn{"tol", "Tól", 10, BoxKind::Date},
                          GridColumn{"ig", "ig", 10, BoxKind::Date}, GridColumn{"kod", "Kód", 4}}})
        .add(ComboBox(e("kod"), "Egyszerűsített foglalkoztatás jellege (kódja)", 25))
        .add(DateBox(e("tol"), "Egyszerűsített foglalkoztatás időtartama (tól, ig)"))
        .add(DateBox(e("ig"), ""))
        .add(NumBox(e("oraber"), "Munkavégzés ellenértéke  (Ft/óra, vagy Ft/nap)  Ft/óra", 10)
                 .in_forints())
        .add(NumBox(e("napiber"), " Ft/nap", 10).in_forints())
        .add(NumBox(e("betszab"), "Betegszab.      Nap", 2))
        .add(NumBox(e("bszber"), "Ft", 8).in_forints())
        .add(NumBox(e("szabnap"), "Szabadság      Nap", 2))
        .add(NumBox(e("berszab"), "Ft", 8).in_forints())
        .add(NumBox(e("lednap"), "Összes ledolgozott  Nap", 5, 2))
        .add(NumBox(e("ledora"), "Óra", 5, 2))
        .add(NumBox(e("kifiz"), "Kifiz/Utal", 12).in_forints())
        .add(NumBox(e("utal"), "", 10).in_forints())
        .column_break()
        .add(NumBox(e("b98"), "Havi fix adó", 10).in_forints())
        .add(NumBox(e("potft"), "Pótlék", 12).in_forints())
        .add(NumBox(e("levft"), "Levonás", 12).in_forints())
        .add(forms::OptionGroup(e("mod1"), "").in_a_row())
        .add(CheckBox(e("nincsber"), "Munkavégzés nem történt, a közterhet kell megfizetni!"))
        .add(ComboBox(e("fh"), "Fizetési hely", 20))
        .add(ComboBox(e("gyhely"), "Gyűjtőhely", 20))
        .add(ComboBox(e("khely"), "Költségnem", 20))
        .add(forms::Button::own("orak", "Órák,napok"))
        .add(forms::Button::own("potlek", "Pótlék,letiltás"))
        .column_break()
        .add(forms::Button::own("statl", "Stat.létszám"))
        .add(NumBox("keret", "Keret", 8, 2).readonly())
        .add(NumBox("felhasznalt", "Felhasznált", 8, 2).readonly())
        .add(NumBox("lehet", "Lehet", 8, 2).readonly())
        .group("Bérjegyzék")
        .add(DateBox("datum", "Dátuma"))
        .add(forms::OptionGroup("tipus", "").in_a_row())
        .add(forms::OptionGroup("forma", "").in_a_row())
        .group("Igazolás")
        .add(forms::Button::own("igtol", "Tól"))
        .add(DateBox("igtol_d", "").readonly())
        .add(forms::Button::own("igig", "Ig"))
        .add(DateBox("igig_d", "").readonly());

    // None of these boxes has a table prefix, so they fall through value() and edit() to
    // transfer_value() and edit_transfer(). A new box here needs a branch in both if it is to be
    // shown and changed.
    forms::Page transfer("CSOPORTOS UTALÁS");
    // The lines over the whole width, so that the tick column shows beside the names.
    transfer
        .add(forms::Grid{"utalas",
                         {GridColumn{"azon", "Azon", 15}, GridColumn{"dnev", "Dolgozó neve", 30},
                          GridColumn{"tol", "Tól", 10, BoxKind::Date},
                          GridColumn{"ig", "Ig", 10, BoxKind::Date},
                          GridColumn{"levhav", "Ut.össz.(Ft)", 10, BoxKind::Number, 0, false, true},
                          GridColumn{"levbank", "Kedv.bankszla", 26},
                          GridColumn{"utal", "Utal", 4, BoxKind::Check, 0, true},
                          GridColumn{"acim", "Cim", 35}, GridColumn{"utalva", "Utalva", 16}}})
        .add(TextBox("bbank", "Terhelendő bankszámla", schema::k_bank_width))
        .add(DateBox("mternap", "Terhelés napja"))
        .add(forms::OptionGroup("banktip", ""))
        .add(forms::OptionGroup("kodlap", ""))
        .add(forms::OptionGroup("csoport", ""))
        .add(CheckBox("ujra", "Az egész havi csomag újra "))
        .column_break()
        .add(TextBox("bankvaz", "A cég banki azonositója", 20))
        .add(TextBox("bankkod", "Cégsorszám", 6).with_mask("999999"))
        .add(TextBox("kozl", "Közlemény", payroll::k_kozl_width))
        .add(TextBox("filn", "Fájlnév", 40).readonly())
        .add(forms::Label("utprogress", ""));

    // There is one button row for the whole form. state() hides the buttons that do not belong to
    // the current page, and press() checks page and mode again before acting.
    std::vector<forms::Button> buttons = forms::Button::sora();
    buttons.push_back(forms::Button::of("b_start"));
    buttons.push_back(forms::Button::own("c_info", "Inform."));
    buttons.push_back(forms::Button::own("csomag", "Csomag"));
    buttons.push_back(forms::Button::own("osszes", "Összes"));
    buttons.push_back(forms::Button::own("mehet", "Mehet"));
    buttons.push_back(forms::Button::own("lista", "Lista"));
    buttons.push_back(forms::Button::own("ellenorzes", "Ellenőrzés"));
    buttons.push_back(forms::Button::of("c_exit"));
    return forms::Form(k_form, k_caption)
        .with_rights(k_right)
        .with_context()
        .with_navigation()
        .page(std::move(workers))
        .page(std::move(periods))
        .page(std::move(transfer))
        .with_buttons(std::move(buttons));
}

// ------------------------------------------------------------------------------- start

bool RegisterForm::start(platform::prompt::Ui& ui) {
    // The firm key is taken first because the quota, the code lists, the worker filter and the
    // transfer object below are all built from it.
    cazon_ = cazon();
    {
        // A firm without a bank id gets "A" and the first eight characters of its tax number.
        store::Cursor ceg = env().cursor("ceg");
        // The order has to be chosen before the seek, since seek_exact looks the key up in the
        // current order.
        ceg.set_order("cazon");
        if (ceg.seek_exact(cazon_) && text::is_blank(ceg.str("bankvaz"))) {
            // For example the tax number 12345678-1-42 gives the id A12345678. An id that is
            // already filled fails the condition above, so a typed one survives later starts.
            store::Transaction tx(env());
            ceg.replace("bankvaz", "A" + text::left(ceg.str("adoig"), 8));
            tx.commit();
        }
    }
    refresh_quota();
    cache_choices();
    // The buffer must exist before go_worker, which asks it for its size and for the record number
    // of the row.
    reload_workers("dnev");
    go_worker(alkt_->first());
    // Zero stands for no chosen period, so the olvas() at the end picks the worker's first one.
    brc_ = 0;
    create_payslip_tables(env(), app().workstation);
    transfer_.emplace(env(), app().workstation, cazon_, app().data_dir);
    transfer_->finish_interrupted(ui);
    transfer_->open(clock_().date);
    lines_ready_ = grid_shown_ = file_written_ = false;
    // The payslip date starts as the system date, not as the working day of the context. The user
    // can change it through the `datum` box.
    datum_ = Date::today();
    range_from_ = range_to_ = Date();
    olvas();
    return true;
}

// Fills every choice list once, at start. A code added to its table while the form is open does
// not show in the boxes until the form is started again.
void RegisterForm::cache_choices() {
    auto codes = [&](const char* table, bool per_firm, const char* box) {
        // The leading blank entry lets the user clear a code that was chosen before.
        std::vector<forms::Choice> list = {{"", ""}};
        store::Cursor c = env().cursor(table);
        c.set_order("kod");
        for (c.go_top(); !c.eof(); c.skip()) {
            // These tables hold the codes of several firms, so rows of other firms are skipped.
            // The tables read with `per_firm` false are common to all firms.
            if (per_firm && c.str("cazon") != cazon_) continue;
            // The worker keeps a four-digit occupation code; the code list holds it in six places.
            const std::string kod =
                std::string(box) == "alkt.feorsz"
                    ? text::pad_right(text::trim(c.str("kod")), schema::k_feor_width)
                    : c.str("kod");
            // The first part is the value that gets stored and keeps the padding of the table, and
            // the second is the label, where the code is trimmed and followed by its name.
            list.push_back({kod, text::trim(c.str("kod")) + " " + text::trim(c.str("megn"))});
        }
        choices_[box] = std::move(list);
    };
    codes("oepo", false, "alkt.allamp");
    codes("gyhely", true, "alkt.gyhely");
    codes("fizhkod", true, "alkt.fh");
    codes("khelykod", true, "alkt.khely");
    codes("feor", false, "alkt.feorsz");
    // The period boxes offer the same lists as the worker boxes. They are copies, so these lines
    // have to stay after the calls that fill the `alkt.` lists.
    choices_["eber.gyhely"] = choices_["alkt.gyhely"];
    choices_["eber.fh"] = choices_["alkt.fh"];
    choices_["eber.khely"] = choices_["alkt.khely"];
    std::vector<forms::Choice> kinds = {{"", ""}};
    store::Cursor k = env().cursor("ekod");
    k.set_order("kod");
    // The table is sought once for each offered code instead of being read through, which keeps
    // the order of k_offered_kinds and drops the kinds not offered.
    for (const char* kod : k_offered_kinds)
        if (k.seek_exact(kod))
            kinds.push_back({kod, std::string(kod) + " " + text::trim(k.str("megn"))});
    choices_["eber.kod"] = std::move(kinds);
    choices_["alkt.neme"] = {{"1", "Férfi"}, {"2", "Nő"}};
    std::vector<forms::Choice> pension;
    // Statuses run from 1 to 11. edit_worker clamps to the same range, so the two bounds must be
    // changed together.
    for (int n = 1; n <= 11; ++n)
        pension.push_back({std::to_string(n), pension_status_caption(n), core::nyugtip1(n)});
    choices_["alkt.nyugtip"] = std::move(pension);
    // From here on the keys are fixed texts which value() and transfer_value() return and the edit
    // methods compare with. Changing a key means changing those comparisons too.
    choices_["eber.mod1"] = {{"1", "Kedvezményes"}, {"2", "Normál"}};
    choices_["tipus"] = {{"1", "Teljes havi"}, {"2", "Aktuális"}};
    choices_["forma"] = {{"1", "Egyszerű"}, {"2", "Részletes"}};
    choices_["banktip"] = {{"1", "GIRO általános"}, {"2", "OTP speciális"}, {"3", "CitiDirect"}};
    choices_["kodlap"] = {{"852", "852 -es  kódlap"}, {"1250", "1250-es kódlap"}};
    choices_["csoport"] = {{"1", "Munkavégzésenkénti bér"}, {"2", "Havi összesitett bér"}};
}

// Replaces the whole buffer, so edits not yet written are lost and old row indexes no longer hold.
// Callers keep a record number or a worker key from before the call and look the row up again
// afterwards.
void RegisterForm::reload_workers(const std::string& order) {
    order_ = order;
    // A fresh buffer may report the same version as the old one. The load counter makes
    // live_rows() see the difference and rebuild its list.
    ++loads_;
    const std::string firm = cazon_;
    // A worker's key begins with the firm key, so the prefix test keeps the other firms' workers
    // out. The key is captured as a copy, which frees the filter from the lifetime of this form.
    alkt_.emplace(env(), "alkt", order_, [firm](const store::Cursor& c) {
        return text::starts_with(c.str("azon"), firm);
    });
}

// Maps rows of the worker grid to indexes of the buffer. With buffer rows 0 to 3 and row 1 deleted
// the list is {0, 2, 3}, so grid row 1 means buffer row 2. The returned reference is to a member
// that a later call may rebuild.
const std::vector<int>& RegisterForm::live_rows() const {
    // The list asks for every cell: the rows are counted again only when the buffer changed.
    const std::pair<std::uint64_t, std::uint64_t> at{loads_, alkt_->version()};
    if (live_at_ != at) {
        live_.clear();
        for (int i = 0; i < alkt_->size(); ++i)
            if (!alkt_->row(i).deleted) live_.push_back(i);
        live_at_ = at;
    }
    return live_;
}

// Sets the buffer index and the record number together. The index is valid only for the present
// buffer, while the record number can find the worker again after a reload. An index out of range
// leaves the record number at 0, meaning no worker.
void RegisterForm::go_worker(int index) {
    cur_ = index;
    aktrc_ = index >= 0 && index < alkt_->size() ? alkt_->row(index).recno : 0;
}

// Empty when there is no current worker. A worker just added has a blank key instead, because the
// number is given only at saving.
std::string RegisterForm::current_key() const {
    if (cur_ < 0 || cur_ >= alkt_->size()) return {};
    return alkt_->str(cur_, "azon");
}

// Collects the record numbers of the current worker's periods, not their contents, so the grid
// reads each cell fresh from the store.
void RegisterForm::reload_periods() {
    periods_.clear();
    const std::string key = current_key();
    // Without this a new worker, whose key is still blank, would be matched against period records
    // with a blank key.
    if (key.empty() || text::is_blank(key)) return;
    store::Cursor e = env().cursor("eber");
    e.set_order("azon");
    // In `azon` order all periods of one worker stand together, so the walk starts at the first
    // match and stops at the first other key.
    for (e.seek(key); !e.eof() && e.str("azon") == key; e.skip())
        periods_.push_back(e.recno());
}

// Brings the period list into line with the current worker. The chosen period is kept if it is
// still in the list, otherwise the first one is taken, or 0 when there is none. Callers set `brc_`
// to 0 beforehand when they want the first period.
void RegisterForm::olvas() {
    reload_periods();
    if (std::find(periods_.begin(), periods_.end(), brc_) == periods_.end())
        brc_ = periods_.empty() ? 0 : periods_.front();
}

// Returns the form to browsing after OK or cancel. It finds the buffer index again from the record
// number before olvas(), because olvas() reads the periods of whichever worker `cur_` points at.
void RegisterForm::normal1() {
    mtr_ = ' ';
    eb_.clear();
    if (aktrc_ > 0) {
        if (auto i = alkt_->index_of(aktrc_)) cur_ = *i;
    }
    olvas();
}

int RegisterForm::working_month() const {
    // The working month of the context; a blank one (no month chosen yet) counts as today's.
    const std::string m = evho().size() >= 6 ? evho().substr(4, 2) : std::string();
    // Characters five and six of the context month are the month number, so "202403" gives 3. Both
    // must be digits before stoi sees them, since stoi would throw on blanks.
    if (m.size() == 2 && std::isdigit(static_cast<unsigned char>(m[0])) &&
        std::isdigit(static_cast<unsigned char>(m[1]))) {
        const int n = std::stoi(m);
        // A number such as 00 or 13 is not accepted and falls through to the date below.
        if (n >= 1 && n <= 12) return n;
    }
    const Date t = today().empty() ? Date::today() : today();
    return t.month();
}

// Reads the firm's three quota figures again for the processing year and the working month. They
// are a snapshot, so whatever changes periods or headcount has to call this afterwards for the
// boxes to follow.
void RegisterForm::refresh_quota() {
    const int year = app().fo_aktev;
    const int month = working_month();
    boxes_ = statup2(env(), cazon_, year, month);
}

// ------------------------------------------------------------------------------- values

Value RegisterForm::worker_field(const std::string& name) const {
    // With no worker the result is a blank of the field's own type, so a date box still receives a
    // date. The name must exist in the table, as the definition is used without a check; value()
    // makes that check first.
    if (cur_ < 0 || cur_ >= alkt_->size()) return blank_value(*alkt_->def().field(name));
    return alkt_->get(cur_, name);
}

// Changes the buffer only; the store sees it when ok_worker writes the buffer. With no current
// worker the call does nothing.
void RegisterForm::put_worker(const std::string& name, Value v) {
    if (cur_ >= 0 && cur_ < alkt_->size()) alkt_->set(cur_, name, std::move(v));
}

// Reads the record from the store at each call instead of from a cached row, so what the period
// dialogs or the calculation have written shows without a reload.
Value RegisterForm::period_field(const std::string& name) const {
    if (brc_ == 0) return blank_value(*env().def("eber").field(name));
    store::Cursor e = env().cursor("eber");
    e.go(brc_);
    return e.get(name);
}

// Each change is committed by itself. Because the record is already altered by the time the user
// cancels, modify_period saves a copy that cancel_period can put back.
void RegisterForm::put_period(const std::string& name, const Value& v) {
    if (brc_ == 0) return;
    store::Transaction tx(env());
    store::Cursor e = env().cursor("eber");
    e.go(brc_);
    e.replace(name, v);
    tx.commit();
}

Value RegisterForm::value(const std::string& box) const {
    std::string f;
    if (starts(box, "alkt", f)) {
        if (!alkt_->def().field(f)) return std::string();
        const Value v = worker_field(f);
        // These boxes choose by text key while the fields are numbers, so 2 becomes "2". A status
        // of zero shows as "1", the first status, whereas a zero `neme` shows no choice at all.
        if (f == "neme" || f == "nyugtip") {
            const int n = static_cast<int>(num_of(v).int_part());
            return n > 0 ? std::to_string(n) : std::string(f == "nyugtip" ? "1" : "");
        }
        return v;
    }
    if (starts(box, "eber", f)) {
        if (!env().def("eber").field(f)) return std::string();
        const Value v = period_field(f);
        // Whatever is not 2 shows as "1", so a new record with 0 in this field appears as the
        // first choice.
        if (f == "mod1") {
            const int n = static_cast<int>(num_of(v).int_part());
            return std::string(n == 2 ? "2" : "1");
        }
        return v;
    }
    if (box == "keret") return boxes_.keret;
    if (box == "felhasznalt") return boxes_.felhasznalt;
    if (box == "lehet") return boxes_.lehet;
    if (box == "datum") return datum_;
    if (box == "tipus") return scope_;
    if (box == "forma") return kind_;
    if (box == "igtol_d") return range_from_;
    if (box == "igig_d") return range_to_;
    // Names known to neither table nor this form are left to the transfer page, which answers an
    // unknown one with an empty text.
    return transfer_value(box);
}

std::vector<forms::Choice> RegisterForm::choices(const std::string& box) const {
    auto it = choices_.find(box);
    return it == choices_.end() ? std::vector<forms::Choice>{} : it->second;
}

forms::BoxState RegisterForm::state(const std::string& box) const {
    forms::BoxState s;
    std::string f;
    // In mode 'T' neither this nor `browsing` is true: the data boxes stay read-only and the
    // browsing buttons are disabled, which leaves OK and cancel as the way out.
    const bool editing = mtr_ == 'B' || mtr_ == 'M';
    // Buttons by page (`visib1`) and by mode (`tilt1`).
    const bool browsing = mtr_ == ' ';
    if (box == "c_elso" || box == "c_elozo" || box == "c_kovetk" || box == "c_utolso" ||
        box == "c_keres" || box == "c_belep" || box == "c_modos" || box == "c_torol") {
        s.visible = page_ != Transfer;
        s.enabled = browsing;
    } else if (box == "c_ok" || box == "c_megs" || box == "dolgozok") {
        s.visible = page_ != Transfer;
        if (box == "dolgozok") s.enabled = browsing;
    } else if (box == "c_info") {
        // The button has two uses: it prints payslips on the period page, and on the transfer page
        // it lists the package, there only after a file has been written.
        s.visible = page_ == Periods || (page_ == Transfer && file_written_);
        s.enabled = browsing;
    } else if (box == "csomag") {
        s.visible = page_ == Transfer;
    } else if (box == "osszes" || box == "mehet") {
        s.visible = page_ == Transfer && lines_ready_;
    } else if (box == "utalas") {
        // This flag stays set once lines were gathered, so the list remains visible after writing,
        // when `lines_ready_` has already gone back to false.
        s.visible = grid_shown_;
    } else if (box == "filn") {
        s.read_only = true;
    } else if (box == "lista") {
        s.visible = page_ == Workers;
        s.enabled = browsing;
    } else if (box == "b_start") {
        s.visible = page_ == Periods;
        s.enabled = browsing;
    } else if (box == "idoszakok") {
        // Hidden during any entry, so the chosen period cannot change while its boxes are being
        // filled.
        s.visible = browsing;
    } else if (box == "ellenorzes") {
        s.enabled = browsing;
    } else if (starts(box, "alkt", f)) {
        // The worker's key is read-only even for a new worker, because ok_worker gives the number
        // itself.
        s.read_only = !(editing && page_ == Workers) || f == "azon";
    } else if (starts(box, "eber", f)) {
        // edit_period() asks for this same flag before storing anything, so these conditions guard
        // the data as well as the look of the box.
        bool ro =
            !(editing && page_ == Periods) || brc_ == 0 || forms::is_one_of(k_never_editable, f);
        // The start and end days can be typed for a new period but are fixed once it is being
        // modified.
        if (mtr_ == 'M' && forms::is_one_of(k_new_only, f)) ro = true;
        s.read_only = ro;
    } else if (box == "keret" || box == "felhasznalt" || box == "lehet" || box == "igtol_d" ||
               box == "igig_d") {
        s.read_only = true;
    }
    return s;
}

// ------------------------------------------------------------------------------- grids

int RegisterForm::grid_rows(const std::string& grid) const {
    // The worker grid counts only rows that are not deleted, so its row numbers must go through
    // live_rows() before they are used on the buffer.
    if (grid == "dolgozok") return static_cast<int>(live_rows().size());
    if (grid == "idoszakok") return static_cast<int>(periods_.size());
    if (grid == "utalas") return static_cast<int>(transfer_->lines().size());
    return 0;
}

// A row out of range gives an empty text. This matters after the lists shrink, when a grid may
// still ask for a row that has gone.
Value RegisterForm::grid_value(const std::string& grid, int row, const std::string& column) const {
    if (grid == "dolgozok") {
        const auto& rows = live_rows();
        if (row < 0 || row >= static_cast<int>(rows.size())) return std::string();
        return alkt_->get(rows[static_cast<std::size_t>(row)], column);
    }
    if (grid == "idoszakok" && row >= 0 && row < static_cast<int>(periods_.size())) {
        store::Cursor e = env().cursor("eber");
        e.go(periods_[static_cast<std::size_t>(row)]);
        return e.get(column);
    }
    const auto& lines = transfer_->lines();
    if (grid == "utalas" && row >= 0 && row < static_cast<int>(lines.size())) {
        // The transfer lines live in a table whose name the transfer object supplies, and `lines`
        // holds record numbers in it.
        store::Cursor w = env().cursor(transfer_->lines_table());
        w.go(lines[static_cast<std::size_t>(row)]);
        return w.get(column);
    }
    return std::string();
}

// The tick of the transfer lines is the only cell of this form that can be edited. False tells the
// caller that nothing was taken over.
bool RegisterForm::grid_edit(const std::string& grid, int row, const std::string& column,
                             const Value& v, platform::prompt::Ui&) {
    const auto& lines = transfer_->lines();
    if (grid != "utalas" || column != "utal" || row < 0 || row >= static_cast<int>(lines.size()))
        return false;
    transfer_->tick(lines[static_cast<std::size_t>(row)], bool_of(v));
    return true;
}

// Gives the grid position of the current record, or -1 when there is none. For workers it is the
// place in the live list, not the buffer index.
int RegisterForm::grid_current(const std::string& grid) const {
    if (grid == "dolgozok") {
        const auto& rows = live_rows();
        auto it = std::find(rows.begin(), rows.end(), cur_);
        return it == rows.end() ? -1 : static_cast<int>(it - rows.begin());
    }
    if (grid == "idoszakok") {
        auto it = std::find(periods_.begin(), periods_.end(), brc_);
        return it == periods_.end() ? -1 : static_cast<int>(it - periods_.begin());
    }
    if (grid == "utalas") return transfer_->lines().empty() ? -1 : 0;
    return -1;
}

// Ignored while an entry is open, because moving `cur_` or `brc_` would direct the unfinished edit
// to another record.
void RegisterForm::grid_select(const std::string& grid, int row, platform::prompt::Ui&) {
    if (mtr_ != ' ') return;
    if (grid == "dolgozok") {
        const auto& rows = live_rows();
        if (row < 0 || row >= static_cast<int>(rows.size())) return;
        go_worker(rows[static_cast<std::size_t>(row)]);
        // Cleared so that olvas() settles on the first period of the newly chosen worker.
        brc_ = 0;
        olvas();
        move_focus("c_ok");
    } else if (grid == "idoszakok" && row >= 0 && row < static_cast<int>(periods_.size())) {
        brc_ = periods_[static_cast<std::size_t>(row)];
    }
}

// Marks the current worker in the worker list, and in the period list sets open periods,
// calculated periods and periods of the working month apart. The colour depends on the row and not
// on the column.
forms::CellStyle RegisterForm::grid_style(const std::string& grid, int row,
                                          const std::string&) const {
    forms::CellStyle st;
    if (grid == "dolgozok") {
        const auto& rows = live_rows();
        if (row >= 0 && row < static_cast<int>(rows.size()) &&
            rows[static_cast<std::size_t>(row)] == cur_) {
            st.foreground = forms::colours::current;
            st.bold = true;
        }
        return st;
    }
    if (grid != "idoszakok" || row < 0 || row >= static_cast<int>(periods_.size())) return st;
    store::Cursor e = env().cursor("eber");
    e.go(periods_[static_cast<std::size_t>(row)]);
    const Date tol = e.date("tol"), ig = e.date("ig");
    // A missing start or end day is tested first, so an open period takes the pending colour even
    // if its calculated flag is set.
    if (tol.empty() || ig.empty())
        st.background = forms::colours::pending_new;
    else if (e.logical("szamf"))
        st.background = forms::colours::calculated;
    // A start day of 5 March 2024 reads "20240305", whose first six characters "202403" match the
    // context month. The start alone decides this; the end day is not looked at.
    if (!tol.empty() && tol.dtos().substr(0, 6) == evho()) st.bold = true;
    return st;
}

// ------------------------------------------------------------------------------- editing

bool RegisterForm::edit(const std::string& box, const Value& v, platform::prompt::Ui& ui) {
    // Routes a change by the prefix of the box name. The result is false when the value was
    // refused, in which case the box should show the stored value again.
    std::string f;
    if (starts(box, "alkt", f)) return edit_worker(f, v, ui);
    if (starts(box, "eber", f)) return edit_period(f, v, ui);
    if (box == "datum") {
        datum_ = date_of(v);
        return true;
    }
    if (box == "tipus" || box == "forma") {
        // Any answer other than "2" counts as "1", so these two members hold no third value and
        // print() can test for "2" alone.
        const std::string s = text_of(v) == "2" ? "2" : "1";
        (box == "tipus" ? scope_ : kind_) = s;
        return true;
    }
    return edit_transfer(box, v, ui);
}

// Fields with their own rules come first and return early; the rest are converted by the type of
// the field. The new value goes to the buffer only, so cancelling can still drop it. A refused
// value leaves its field unchanged, except for the guard card number.
bool RegisterForm::edit_worker(const std::string& name, const Value& v, platform::prompt::Ui& ui) {
    if (page_ != Workers || (mtr_ != 'B' && mtr_ != 'M') || cur_ < 0 || name == "azon")
        return false;
    const auto* def = alkt_->def().field(name);
    if (!def) return false;
    if (name == "adosz") {
        const std::string s = text::upper(text::trim(text_of(v)));
        // The check returns something only when it objects. Its own text is shown for a missing
        // number; for other objections a general check-digit message is used.
        if (auto r = employees::madosz(s, false)) {
            ui.message("HIBA", r->text == employees::k_kotelezo ? r->text : "CDV probléma.");
            return false;
        }
        put_worker(name, s);
        // Only a real ten-digit tax id carries the birth date; "X…" and "N…" keep the typed one.
        const Date d = employees::szido_from_adosz(s);
        if (!d.empty()) put_worker("szido", d);
        return true;
    }
    if (name == "taj") {
        const std::string s = text::upper(text::trim(text_of(v)));
        // An objection without text refuses the value silently; only the other two cases bring up
        // a message.
        if (auto r = employees::mtaj(s)) {
            if (r->text == employees::k_kotelezo)
                ui.message("HIBA", r->text);
            else if (!r->text.empty())
                ui.message("HIBA", "CDV.probléma");
            return false;
        }
        put_worker(name, s);
        return true;
    }
    if (name == "vigsz") {
        const employees::GuardCard g = employees::vigsz_left(text_of(v));
        // The number is stored before the result of the check is used, so a faulty one stays
        // visible for correction although the edit answers false. ok_worker runs its own licence
        // check before saving.
        put_worker(name, g.value);
        if (g.bad) {
            ui.message("", "Hibás igazolvány szám");
            return false;
        }
        return true;
    }
    if (name == "bank") {
        const std::string s = text::trim(text_of(v));
        put_worker(name, s);
        // A wrong account number is a warning only: it is already stored, and the edit succeeds
        // whatever the user answers.
        if (!s.empty() && !core::banksze(s)) ui.ask("HIBA", s + "\nHibás bankszámla.");
        return true;
    }
    if (name == "neme") {
        const int n = text_of(v) == "2" ? 2 : 1;
        put_worker(name, Decimal(n));
        // Choosing 1 fills the birth name from the three parts of the present name, but only while
        // the birth family name is blank, so a typed birth name is not overwritten.
        if (n == 1 && text::is_blank(alkt_->str(cur_, "lnev"))) {
            put_worker("lnev", worker_field("dnev"));
            put_worker("lnev1", worker_field("dnev1"));
            put_worker("lnev2", worker_field("dnev2"));
        }
        return true;
    }
    if (name == "nyugtip") {
        // Values outside the list are moved to its nearest end: 0 becomes 1 and 15 becomes 11.
        const int n = std::clamp(static_cast<int>(num_of(v).int_part()), 1, 11);
        put_worker(name, Decimal(n));
        return true;
    }
    if (name == "feorsz") {
        put_worker(name, text_of(v));
        store::Cursor feor = env().cursor("feor");
        feor.set_order("kod");
        // The worker's four-digit code is padded to the six places of the code list, otherwise the
        // exact seek would miss it. A hit puts the first 40 characters of the occupation's name in
        // `beoszt`; a blank or unknown code leaves the present text alone.
        if (!text::is_blank(text_of(v)) && feor.seek_exact(text::pad_right(text_of(v), 6)))
            put_worker("beoszt", text::left(text::trim(feor.str("megn")), 40));
        return true;
    }
    if (def->type == store::FieldType::Numeric) {
        put_worker(name, num_of(v));
        return true;
    }
    if (def->type == store::FieldType::Logical) {
        put_worker(name, bool_of(v));
        return true;
    }
    if (def->type == store::FieldType::Date) {
        put_worker(name, date_of(v));
        return true;
    }
    const std::string s = text_of(v);
    // The length is counted in characters and not in bytes, so "Győző" takes five places although
    // it is seven bytes in UTF-8. Trailing blanks do not count.
    if (static_cast<int>(text::code_points(text::trim_right(s)).size()) > def->width) {
        ui.message("HIBA", "A mező legfeljebb " + std::to_string(def->width) + " karakter lehet.");
        return false;
    }
    put_worker(name, s);
    // The full name and the name index are built from the name parts, so a change to any part
    // renews them at once and the worker list shows the new name before saving.
    if (name == "dnev" || name == "dnev1" || name == "dnev2") {
        put_worker("tnev", worker_tnev(alkt_->str(cur_, "dnev"), alkt_->str(cur_, "dnev1"),
                                       alkt_->str(cur_, "dnev2")));
        put_worker("nevind", worker_nevind(alkt_->str(cur_, "dnev"), alkt_->str(cur_, "dnev1")));
    }
    return true;
}

// Converts the typed value to the type of the field and stores it in the period record straight
// away. It works only on the period page with a period chosen, and it leaves the question of what
// may be edited to state().
bool RegisterForm::edit_period(const std::string& name, const Value& v, platform::prompt::Ui& ui) {
    if (page_ != Periods || brc_ == 0) return false;
    if (state("eber." + name).read_only) return false;
    const auto* def = env().def("eber").field(name);
    if (!def) return false;
    Value value = v;
    if (def->type == store::FieldType::Numeric) {
        Decimal n = num_of(v);
        // Only 1 or 2 is stored here; any answer other than "2" becomes 1.
        if (name == "mod1") n = Decimal(text_of(v) == "2" ? 2 : 1);
        // A number the period cannot hold is named, never cut.
        Decimal limit(1);
        // Counts the places before the decimal point: the width less the decimals and the point
        // itself. Width 5 with 2 decimals leaves two places, so the limit becomes 100: 99.99
        // passes and 100 is refused.
        for (int i = 0; i < def->width - (def->decimals > 0 ? def->decimals + 1 : 0); ++i)
            limit *= Decimal(10);
        if (n.abs() >= limit) {
            ui.message("HIBA", "Túl nagy szám: " + n.str());
            return false;
        }
        value = n;
    } else if (def->type == store::FieldType::Logical) {
        value = bool_of(v);
    } else if (def->type == store::FieldType::Date) {
        value = date_of(v);
    } else {
        value = text_of(v);
    }
    put_period(name, value);
    return true;
}

// ------------------------------------------------------------------------------- pages

void RegisterForm::page_changed(int page, platform::prompt::Ui& ui) {
    // While an entry is open the page is not taken over, so `page_` keeps naming the page where
    // the entry began. OK and cancel choose between worker and period by it.
    if (mtr_ != ' ' && page != page_) return;
    // Leaving the page ends the use of the gathered transfer lines; they have to be gathered again
    // before ticking all or writing a file.
    if (page != page_) lines_ready_ = false;
    page_ = page;
    if (page != Periods) return;
    // A certificate range begun earlier is forgotten on every entry to the period page, so
    // printing starts out as payslips.
    range_from_ = range_to_ = Date();
    const int month = working_month();
    // A question comes back only when the headcount needs attention for this month. Agreeing opens
    // the headcount dialog, while declining leaves the method with the quota figures as they were.
    if (auto q = headcount_question(env(), cazon_, month)) {
        if (ui.ask(k_headcount_question_title, *q))
            open_headcount(ui);
        else
            return;
    }
    refresh_quota();
}

// Runs the headcount dialog with last year's data at hand when that can be opened; otherwise the
// dialog gets a null pointer in its place. The quota is read again afterwards, whether or not the
// dialog was shown.
void RegisterForm::open_headcount(platform::prompt::Ui& ui) {
    const int year = app().fo_aktev;
    // This object is handed over by address, so it has to be declared before the dialog and live
    // as long as it does.
    store::EarlierYear earlier(env().catalogue(), app().data_dir, year - 1);
    HeadcountForm f(env(), cazon_, hvez().str("cegnev"), today(),
                    earlier.available() ? &earlier : nullptr);
    if (f.open(ui) && run_dialog_) run_dialog_(f, ui);
    refresh_quota();
}

// ------------------------------------------------------------------------------- buttons

void RegisterForm::press(const std::string& button, platform::prompt::Ui& ui) {
    // Each branch returns, so the order of the tests matters: `c_info` is tried for the transfer
    // page first and for the period page further down. Most branches check the mode themselves
    // instead of relying on the button being disabled.
    if (button == "c_exit") {
        // An entry left open is dropped as cancel drops it: no half-entered period stays behind.
        if (mtr_ != ' ') page_ == Workers ? cancel_worker() : cancel_period();
        request_close();
        return;
    }
    if (is_nav(button)) {
        if (mtr_ != ' ') return;
        const auto& rows = live_rows();
        if (rows.empty()) return;
        auto it = std::find(rows.begin(), rows.end(), cur_);
        // When the current worker is not in the live list, counting starts from the first row.
        std::size_t at = it == rows.end() ? 0 : static_cast<std::size_t>(it - rows.begin());
        if (button == "c_elso") at = 0;
        if (button == "c_utolso") at = rows.size() - 1;
        // Movement stops at either end of the list and does not wrap round.
        if (button == "c_kovetk" && at + 1 < rows.size()) ++at;
        if (button == "c_elozo" && at > 0) --at;
        go_worker(rows[at]);
        brc_ = 0;
        olvas();
        return;
    }
    if (button == "c_keres") {
        if (mtr_ == ' ') find(ui);
        return;
    }
    if (button == "ellenorzes") {
        if (mtr_ == ' ') consistency(ui);
        return;
    }
    if (button == "lista") {
        if (mtr_ == ' ') data_sheets(ui);
        return;
    }
    if (button == "b_start") {
        if (mtr_ == ' ') calculate(ui);
        return;
    }
    if (button == "c_info" && page_ == Transfer) {
        // Without a written file the button does nothing here, and the return below keeps it from
        // reaching the payslip branch.
        if (file_written_) transfer_button(button, ui);
        return;
    }
    if (button == "csomag" || button == "osszes" || button == "mehet") {
        if (page_ == Transfer) transfer_button(button, ui);
        return;
    }
    if (button == "c_info") {
        if (mtr_ == ' ' && page_ == Periods) print(ui);
        return;
    }
    if (button == "igtol" || button == "igig") {
        range_button(button == "igtol", ui);
        return;
    }
    if (button == "orak" || button == "potlek") {
        open_period_dialog(button == "orak", ui);
        return;
    }
    if (button == "statl") {
        open_headcount(ui);
        return;
    }
    // The entry buttons serve two pages, so the page decides whether they act on the worker or on
    // the period. The transfer page has no entries and leaves before them.
    const bool workers = page_ == Workers;
    if (page_ == Transfer) return;
    if (button == "c_belep" && mtr_ == ' ')
        workers ? new_worker() : new_period(ui);
    else if (button == "c_modos" && mtr_ == ' ')
        workers ? modify_worker() : modify_period(ui);
    else if (button == "c_torol" && mtr_ == ' ')
        workers ? delete_worker(ui) : delete_period(ui);
    else if (button == "c_ok")
        workers ? (void)ok_worker(ui) : (void)ok_period(ui);
    else if (button == "c_megs")
        workers ? cancel_worker() : cancel_period();
}

// ------------------------------------------------------------------------------- workers

void RegisterForm::new_worker() {
    // The row exists only in the buffer until OK. `aktrc_` is deliberately not moved here: it
    // still holds the previous worker's record number, and cancel_worker returns to it.
    const int i = alkt_->append({{"allamp", std::string("HUN")}, {"nyugtip", Decimal(1)}});
    cur_ = i;
    mtr_ = 'B';
    move_focus("alkt.dnev");
}

void RegisterForm::modify_worker() {
    if (cur_ < 0 || cur_ >= alkt_->size()) return;
    mtr_ = 'M';
    move_focus("alkt.dnev");
}

// Only prepares the deletion: the row is removed in ok_worker. A worker with periods is refused,
// because those records carry the worker's key and would be left without an owner.
void RegisterForm::delete_worker(platform::prompt::Ui& ui) {
    if (cur_ < 0 || cur_ >= alkt_->size()) return;
    const std::string who =
        text::trim(alkt_->str(cur_, "dnev")) + " " + text::trim(alkt_->str(cur_, "dnev1"));
    if (!ui.ask("TÖRÖLHETŐ?", who)) return;
    if (!periods_.empty()) {
        ui.message("NEM TÖRÖLHETŐ", "Béradata van.");
        return;
    }
    mtr_ = 'T';
}

// Finishes whichever entry is open and answers whether it was saved. On a refusal the mode is
// unchanged, so the user can correct the boxes and press OK again.
bool RegisterForm::ok_worker(platform::prompt::Ui& ui) {
    if (mtr_ == 'T') {
        alkt_->remove(cur_);
        // The removal above touches only the buffer; this transaction carries it to the store, and
        // settle() comes after the commit, once the rows are really written.
        store::Transaction tx(env());
        employees::write_or_throw(*alkt_);
        tx.commit();
        alkt_->settle();
        reload_workers(order_);
        go_worker(alkt_->first());
        aktrc_ = 0;
        normal1();
        return true;
    }
    if (mtr_ != 'B' && mtr_ != 'M') return false;
    std::string missing;
    // All missing fields are gathered into one message, a line each, instead of stopping at the
    // first.
    for (const auto& [field, line] : k_required) {
        const Value v = worker_field(field);
        const bool empty = std::holds_alternative<Date>(v) ? std::get<Date>(v).empty()
                                                           : text::is_blank(text_of(v));
        if (empty) missing += (missing.empty() ? "" : "\n") + std::string(line);
    }
    if (!missing.empty()) {
        ui.message("HIBA", missing);
        move_focus("alkt.dnev");
        return false;
    }
    // The licence is checked on a copy. The check may change the two dates, so they are written
    // back to the buffer after it succeeds.
    GuardLicence licence{alkt_->str(cur_, "vigsz"), alkt_->date(cur_, "vigtol"),
                         alkt_->date(cur_, "vigig")};
    if (!vigsze1(licence, ui)) return false;
    put_worker("vigtol", licence.vigtol);
    put_worker("vigig", licence.vigig);
    BrowsedList lists(ui);
    if (!dupell1(env(), ui, lists, app().workstation, cazon_,
                 mtr_ == 'B' ? std::string() : alkt_->str(cur_, "azon"), alkt_->str(cur_, "taj"),
                 alkt_->str(cur_, "adosz")))
        return false;
    const bool is_new = mtr_ == 'B';
    std::string key;
    {
        // The worker number is taken inside the same transaction as the row that uses it, so both
        // are committed together or not at all.
        store::Transaction tx(env());
        if (is_new) {
            key = give_worker_number(env(), cazon_);
            put_worker("azon", key);
            put_worker("alkmin", std::string("90"));
        }
        // The derived names are made again from the final name parts just before writing, whatever
        // was changed during the entry.
        put_worker("nevind", worker_nevind(alkt_->str(cur_, "dnev"), alkt_->str(cur_, "dnev1")));
        put_worker("tnev", worker_tnev(alkt_->str(cur_, "dnev"), alkt_->str(cur_, "dnev1"),
                                       alkt_->str(cur_, "dnev2")));
        try {
            employees::write_or_throw(*alkt_);
        } catch (...) {
            // The buffer does not follow the transaction back. The new number is therefore blanked
            // by hand, so that the unsaved row does not keep a key that was not stored.
            if (is_new) put_worker("azon", std::string());
            throw;
        }
        tx.commit();
    }
    if (!is_new) key = alkt_->str(cur_, "azon");
    alkt_->settle();
    reload_workers(order_);
    // The reload gives every row a new index, and a new worker had no remembered record number, so
    // the row is found by its key. If the key is not there, the first worker is taken.
    const auto found =
        alkt_->find([&](const RowBuffer& b, int i) { return b.str(i, "azon") == key; });
    go_worker(found ? *found : alkt_->first());
    normal1();
    return true;
}

// Dropping the buffer's changes serves all three modes: the appended row goes, the edits go, and
// for a deletion nothing had been removed yet. The form then returns to the worker whose record
// number was last kept.
void RegisterForm::cancel_worker() {
    if (mtr_ == ' ') return;
    alkt_->drop();
    if (auto i = aktrc_ > 0 ? alkt_->index_of(aktrc_) : std::nullopt)
        go_worker(*i);
    else
        go_worker(alkt_->first());
    normal1();
}

// Searches with a separate cursor, so the form's own buffer is not touched until the finder has
// closed. Where the cursor then stands decides the worker, and without a finder the call does
// nothing.
void RegisterForm::find(platform::prompt::Ui& ui) {
    if (!finder_) return;
    store::Cursor picker = env().cursor("alkt");
    const std::string firm = cazon_;
    picker.set_filter(
        [firm](const store::Cursor& c) { return text::starts_with(c.str("azon"), firm); });
    employees::EmployeeFinder keralk(picker, cazon_,
                                     employees::EmployeeFinder::Register::CasualWorkers);
    finder_(keralk, ui);
    // The order last set in the picker stays for the register.
    const std::int64_t at = picker.eof() ? 0 : picker.recno();
    // Only `azon` is taken over as it is; any other order in the picker becomes name order.
    reload_workers(picker.order() == "azon" ? "azon" : "dnev");
    if (auto i = at > 0 ? alkt_->index_of(at) : std::nullopt)
        go_worker(*i);
    else
        go_worker(alkt_->first());
    brc_ = 0;
    olvas();
}

// Looks for periods whose worker is missing from the master table. The distinct worker keys of the
// firm's periods go into a work table, and those not found in `alkt` are listed in a message.
void RegisterForm::consistency(platform::prompt::Ui& ui) {
    if (env().count("eber") == 0) return;
    const std::string name = app::work_table_name(app().workstation, "WX1");
    env().create_work_table({name, {store::C("azon", schema::k_azon_width)}, {}});
    // The firm key is the first three characters of the worker key, the same rule as the prefix
    // filter of the worker buffer.
    store::Selection s("SUBSTR(azon, 1, 3) = ?1", {cazon_});
    s.order = "azon";
    const auto keys = env().select("eber", "DISTINCT azon", s);
    std::string missing;
    {
        store::Transaction tx(env());
        store::Cursor w = env().cursor(name);
        store::Cursor a = env().cursor("alkt");
        a.set_order("azon");
        for (const auto& r : keys) {
            w.append({{"azon", r.text(0)}});
            if (!a.seek_exact(r.text(0)))
                missing += (missing.empty() ? "" : "\n") + text::trim(r.text(0));
        }
        tx.commit();
    }
    // Kept before the reload because the go_worker calls below overwrite it. The register stays in
    // key order after the check.
    const std::int64_t at = aktrc_;
    reload_workers("azon");
    if (missing.empty()) {
        ui.message("KÖZLEMÉNY", "Minden rendben.");
        if (auto i = at > 0 ? alkt_->index_of(at) : std::nullopt)
            go_worker(*i);
        else
            go_worker(alkt_->first());
    } else {
        ui.message("HIÁNYOZNAK A TÖRZSBŐL", missing);
        go_worker(alkt_->first());
    }
    olvas();
}

void RegisterForm::data_sheets(platform::prompt::Ui& ui) {
    wk22(env(), ui, app().workstation, app().workdir, cazon_, report_context(), order_);
}

// Adds this form's report host and folder to the month's context. The host is passed as a plain
// pointer and may be null when none was set, while ownership stays with the form.
forms::ReportContext RegisterForm::report_context() const {
    forms::ReportContext ctx = month_report_context();
    ctx.host = host_.get();
    ctx.reports_dir = reports_dir_;
    return ctx;
}

// ------------------------------------------------------------------------------- periods

PeriodFacts RegisterForm::facts(std::int64_t recno) const {
    // Copies the facts out of the record, so they stay as read even if it changes later. The codes
    // are trimmed because stored text may carry padding that would spoil comparisons.
    store::Cursor e = env().cursor("eber");
    e.go(recno);
    PeriodFacts p;
    p.tol = e.date("tol");
    p.ig = e.date("ig");
    p.kod = text::trim(e.str("kod"));
    p.oraber = e.num("oraber");
    p.napiber = e.num("napiber");
    p.lednap = e.num("lednap");
    p.ledora = e.num("ledora");
    p.nincsber = e.logical("nincsber");
    p.fh = text::trim(e.str("fh"));
    p.gyhely = text::trim(e.str("gyhely"));
    p.khely = text::trim(e.str("khely"));
    return p;
}

// The period under check is left out, otherwise it would be reported as overlapping itself.
std::vector<PeriodFacts> RegisterForm::other_periods(std::int64_t recno) const {
    std::vector<PeriodFacts> out;
    for (std::int64_t r : periods_)
        if (r != recno) out.push_back(facts(r));
    return out;
}

// Works out how many days the time slot dialog may still give to the current period. Only the
// worker's other periods count, so days already entered in this one do not reduce its own
// allowance.
Decimal RegisterForm::days_allowed_now() const {
    std::vector<TicketedDays> others;
    for (std::int64_t r : periods_) {
        if (r == brc_) continue;
        store::Cursor e = env().cursor("eber");
        e.go(r);
        others.push_back({text::trim(e.str("kod")), e.num("lednap"), e.num("ktjegy")});
    }
    return days_allowed(others);
}

// Opens a new period only if all the worker's existing ones have both a start and an end day. The
// worker must already be saved, which a record number other than 0 shows.
void RegisterForm::new_period(platform::prompt::Ui& ui) {
    if (cur_ < 0 || aktrc_ == 0) return;
    for (std::int64_t r : periods_) {
        const PeriodFacts p = facts(r);
        if (p.tol.empty() || p.ig.empty()) {
            ui.message("HIBA",
                       "Lezáratlan dátum,vagy dátum nélküli nyitás\nZárja le vagy törölje!");
            return;
        }
    }
    store::Transaction tx(env());
    store::Cursor e = env().cursor("eber");
    // The record is stored at once, as the boxes and the dialogs work on a stored period. It takes
    // its places and fixed tax from the worker, and "B" in `tr` marks it as unfinished until OK
    // clears it or cancel deletes it.
    e.append({{"azon", alkt_->get(cur_, "azon")},
              {"fh", alkt_->get(cur_, "fh")},
              {"gyhely", alkt_->get(cur_, "gyhely")},
              {"khely", alkt_->get(cur_, "khely")},
              {"b98", alkt_->get(cur_, "b98")},
              {"tr", std::string("B")}});
    brc_ = e.recno();
    tx.commit();
    reload_periods();
    mtr_ = 'B';
    move_focus("eber.kod");
}

void RegisterForm::modify_period(platform::prompt::Ui& ui) {
    if (cur_ < 0 || aktrc_ == 0 || periods_.empty() || brc_ == 0) return;
    // Only a missing start day stops a modification. A period with a start but no end may be
    // opened, unlike in new_period.
    for (std::int64_t r : periods_)
        if (facts(r).tol.empty()) {
            ui.message("HIBA", "Dátum nélküli nyitás\nTörölje!");
            return;
        }
    // The copy is taken once: cancel brings the period back as the modification found it.
    store::Cursor e = env().cursor("eber");
    e.go(brc_);
    // The values are kept in the field order of the table, and cancel_period relies on that when
    // it puts them back by position.
    eb_ = e.values();
    mtr_ = 'M';
}

// Marks the period with "T" and waits. The record is deleted by OK, and cancel takes the mark off
// again.
void RegisterForm::delete_period(platform::prompt::Ui& ui) {
    if (periods_.empty() || brc_ == 0) return;
    const PeriodFacts p = facts(brc_);
    const std::string text = text::trim(current_key()) + " " + (p.tol.empty() ? "" : p.tol.str()) +
                             "-" + (p.ig.empty() ? "" : p.ig.str());
    if (!ui.ask("TÖRÖLHETŐ?", text)) return;
    put_period("tr", std::string("T"));
    mtr_ = 'T';
}

// Closes a deletion, a new period or a modification. The last two must pass the checks first; a
// refusal leaves the mode and the stored record as they are, so the entry can go on.
bool RegisterForm::ok_period(platform::prompt::Ui& ui) {
    if (mtr_ == ' ') return false;
    const int month = working_month();
    if (mtr_ == 'T') {
        store::Transaction tx(env());
        store::Cursor e = env().cursor("eber");
        e.go(brc_);
        // What the quota needs is read before the record is deleted, as it could not be read from
        // the cursor's record afterwards.
        const QuotaPeriod q{text::trim(e.str("kod")), static_cast<int>(e.num("mod1").int_part()),
                            e.date("tol"), e.num("lednap")};
        e.del();
        // The minus sign takes the period's days back out of the quota. It shares the transaction
        // with the deletion, so the quota and the periods cannot part if one of them fails.
        statup1(env(), cazon_, month, q, '-');
        tx.commit();
        // The deleted record's number must not stay current; with 0, normal1() moves to the
        // worker's first remaining period.
        brc_ = 0;
        normal1();
        refresh_quota();
        return true;
    }
    const PeriodFacts p = facts(brc_);
    const PeriodCheck c =
        ellen1(p, other_periods(brc_), app().fo_aktev, text::trim(alkt_->str(cur_, "feorsz")));
    // Errors and overlaps refuse the period outright, warnings leave the decision to the user, and
    // the test for missing data comes last. Nothing is written until all of them have passed.
    if (!c.errors.empty()) {
        ui.message("HIBA", c.errors);
        return false;
    }
    if (!c.overlaps.empty()) {
        ui.message("HIBA", c.overlaps);
        return false;
    }
    if (!c.warnings.empty() && !ui.ask("HIBA", c.warnings)) return false;
    if (const std::string missing = ellen2(p); !missing.empty()) {
        ui.message("HIBA", missing);
        return false;
    }
    {
        store::Transaction tx(env());
        store::Cursor e = env().cursor("eber");
        e.go(brc_);
        e.replace("tr", std::string());
        // The entry may have changed what the wage was worked out from, so the calculated flag is
        // cleared and the period has to be calculated again. The list also stops showing it as
        // calculated.
        e.replace("szamf", false);
        if (mtr_ == 'B') {
            // The quota is booked in the transaction that releases the record. A notice is shown
            // only after the commit, so the transaction is not held open while the user reads.
            const QuotaStep step = book_new_period(env(), cazon_, month, brc_);
            tx.commit();
            if (step.notice) ui.message(step.notice->title, step.notice->text);
        } else {
            tx.commit();
        }
    }
    normal1();
    refresh_quota();
    return true;
}

// Undoes an entry according to its mode: a new period is deleted, a marked one loses its mark, and
// a modified one gets its saved values back. All of it is one transaction, followed by the return
// to browsing.
void RegisterForm::cancel_period() {
    if (mtr_ == ' ') return;
    store::Transaction tx(env());
    store::Cursor e = env().cursor("eber");
    if (brc_ > 0) e.go(brc_);
    if (mtr_ == 'B' && brc_ > 0) {
        e.del();
        brc_ = 0;
    } else if (mtr_ == 'T' && brc_ > 0) {
        e.replace("tr", std::string());
    } else if (mtr_ == 'M' && brc_ > 0 && !eb_.empty()) {
        const auto& fields = e.def().fields;
        // Fields and saved values are paired by position. The worker key is skipped, since it ties
        // the record to its worker and an entry does not change it.
        for (std::size_t i = 0; i < fields.size() && i < eb_.size(); ++i)
            if (fields[i].name != "azon") e.replace(fields[i].name, eb_[i]);
        e.replace("tr", std::string());
    }
    tx.commit();
    normal1();
}

// Opens the hours dialog when `slots` is true and the supplements dialog otherwise. It works only
// during an entry, and dialog_guard() can refuse it with a message when the period's data do not
// allow it yet.
void RegisterForm::open_period_dialog(bool slots, platform::prompt::Ui& ui) {
    if (mtr_ != 'B' && mtr_ != 'M') return;
    if (brc_ == 0) {
        ui.message("KÖZLEMÉNY", "Nincs kiválasztott(Tól-ig) béradat.");
        return;
    }
    if (const std::string g = dialog_guard(facts(brc_)); !g.empty()) {
        ui.message("HIBA", g);
        return;
    }
    const std::string tnev = text::trim(alkt_->str(cur_, "tnev"));
    if (slots) {
        TimeSlotsDialog d(env(), brc_, days_allowed_now(), tnev);
        if (run_dialog_) run_dialog_(d, ui);
    } else {
        SupplementsDialog d(env(), brc_, tnev);
        if (run_dialog_) run_dialog_(d, ui);
    }
    // The dialogs work on the stored record, so the list is rebuilt once they close; the chosen
    // period stays the same.
    reload_periods();
}

// Calculates the current period in the store and then rebuilds the period list. A message from the
// calculation is shown before the closing one.
void RegisterForm::calculate(platform::prompt::Ui& ui) {
    if (brc_ == 0 || cur_ < 0) return;
    const auto box = ebersz(env(), brc_);
    if (box) ui.message(box->title, box->text);
    olvas();
    ui.message("KÖZLEMÉNY", "Számfejtve.");
}

void RegisterForm::print(platform::prompt::Ui& ui) {
    if (cur_ < 0 || brc_ == 0) return;
    const forms::ReportContext ctx = report_context();
    // With no range set the payslips are printed, for the whole month or for the chosen period
    // only. One bound is enough to switch to the certificate, which covers the worker and not a
    // single period.
    if (range_from_.empty() && range_to_.empty())
        print_payslips(env(), ui, app().workstation, app().workdir, brc_,
                       scope_ == "2" ? PayslipScope::Current : PayslipScope::WholeMonth,
                       kind_ == "2", datum_, ctx);
    else
        print_certificate(env(), ui, app().workstation, app().workdir, current_key(), range_from_,
                          range_to_, datum_, ctx);
}

// Takes a bound of the certificate range from the current period, its start for one button and its
// end for the other. The two can come from different periods, for instance the start of the March
// one and then the end of the May one.
void RegisterForm::range_button(bool from, platform::prompt::Ui& ui) {
    if (brc_ == 0) return;
    const PeriodFacts p = facts(brc_);
    (from ? range_from_ : range_to_) = from ? p.tol : p.ig;
    // Tested once both bounds are known. A start of 10 March with an end of 5 March clears both,
    // so the user begins again and no reversed range is printed.
    if (!range_from_.empty() && !range_to_.empty() && range_from_ > range_to_) {
        ui.message("HIBA", from ? "Tól>ig,Kezdje újra!" : "Ig<tól,Kezdje újra!");
        range_from_ = range_to_ = Date();
    }
}

// ------------------------------------------------------------------------------- transfer

Value RegisterForm::transfer_value(const std::string& box) const {
    // Most boxes show settings held in the transfer object, while the bank type, bank id and
    // company number are read from the firm's record each time.
    const TransferSettings& t = transfer_->settings;
    if (box == "bbank") return t.bbank;
    if (box == "mternap") return t.ternap;
    if (box == "kodlap") return std::string(t.codepage == core::CodePage::Cp1250 ? "1250" : "852");
    if (box == "csoport") return std::string(t.monthly ? "2" : "1");
    if (box == "ujra") return t.resend;
    if (box == "kozl") return t.kozl;
    if (box == "filn") return transfer_->file_name();
    if (box == "utprogress") return transfer_->progress();
    if (box == "banktip" || box == "bankvaz" || box == "bankkod") {
        store::Cursor ceg = env().cursor("ceg");
        ceg.set_order("cazon");
        ceg.seek_exact(cazon_);
        if (box == "banktip") {
            const int n = static_cast<int>(ceg.num("banktip").int_part());
            // Only 1 to 3 are offered, so a firm with 0 or another number there shows the first
            // type.
            return std::to_string(n >= 1 && n <= 3 ? n : 1);
        }
        return ceg.str(box);
    }
    return std::string();
}

// Settings of the transfer object change in memory, while the three bank details of the firm are
// written to its record and so hold beyond this session. An unknown box gives false.
bool RegisterForm::edit_transfer(const std::string& box, const Value& v, platform::prompt::Ui& ui) {
    TransferSettings& t = transfer_->settings;
    if (box == "bbank") {
        t.bbank = text_of(v);
    } else if (box == "mternap") {
        t.ternap = date_of(v);
    } else if (box == "kodlap") {
        t.codepage = text_of(v) == "1250" ? core::CodePage::Cp1250 : core::CodePage::Cp852;
    } else if (box == "csoport") {
        t.monthly = text_of(v) == "2";
    } else if (box == "ujra") {
        t.resend = bool_of(v);
    } else if (box == "kozl") {
        t.kozl = text_of(v);
    } else if (box == "banktip" || box == "bankvaz" || box == "bankkod") {
        Value stored = v;
        if (box == "banktip") {
            const std::string n = text_of(v);
            if (n != "1" && n != "2" && n != "3") return false;
            stored = Decimal(std::stoi(n));
        } else if (box == "bankkod") {
            const std::string kod = text::trim(text_of(v));
            // An empty text passes, so the number can be cleared. Digits and length are tested
            // here as well, so the rule does not depend on the input mask of the box.
            if (!std::all_of(kod.begin(), kod.end(),
                             [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }) ||
                kod.size() > 6) {
                ui.message("HIBA", "A cégsorszám legfeljebb hat számjegy.");
                return false;
            }
            stored = kod;
        } else if (text::width(text::trim(text_of(v))) > 20) {
            ui.message("HIBA", "A cég banki azonositója legfeljebb 20 karakter.");
            return false;
        }
        store::Transaction tx(env());
        store::Cursor ceg = env().cursor("ceg");
        ceg.set_order("cazon");
        // Leaving here without a commit writes nothing, and false tells the caller that the value
        // was not taken.
        if (!ceg.seek_exact(cazon_)) return false;
        ceg.replace(box, stored);
        tx.commit();
    } else {
        return false;
    }
    return true;
}

// Carries the package through its steps: `csomag` gathers the lines, `osszes` ticks them all,
// `mehet` writes the file and `c_info` lists what was written. The flags set in each step decide
// which buttons state() shows next.
void RegisterForm::transfer_button(const std::string& button, platform::prompt::Ui& ui) {
    if (button == "csomag") {
        // Both flags are cleared before gathering, so if it fails, neither the old lines nor the
        // old file can be used from the buttons.
        lines_ready_ = false;
        file_written_ = false;
        // The working day of the context is preferred; the clock's date stands in when none is
        // set.
        const Date working = today().empty() ? clock_().date : today();
        if (transfer_->gather(ui, working, evho(), order_)) {
            lines_ready_ = grid_shown_ = true;
            move_focus("utalas");
        }
    } else if (button == "osszes") {
        if (lines_ready_) transfer_->tick_all();
    } else if (button == "mehet") {
        if (!lines_ready_) return;
        // Written or refused, the lines are gathered again before a further file.
        file_written_ = transfer_->write(ui, clock_());
        lines_ready_ = false;
    } else if (button == "c_info") {
        // Without a report host there is nowhere to show the list. fill_list() is called first, so
        // the list is prepared even when the host turns out to be missing.
        if (!transfer_->fill_list() || !host_) return;
        app::OkfilResult o = app::okfil(env(), ui, app().workstation, app().workdir, "BB");
        if (!o.ok || !o.table) return;
        o.table->go_top();
        // The source reads through the table held in `o`, so `o` has to stay alive until the
        // report call below returns.
        platform::report::CursorSource rows(*o.table);
        forms::lst(ui, "bank", rows, report_context());
    }
}

} // namespace dax::casual
