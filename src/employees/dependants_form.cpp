/*
 * Runs the entry of an employee's dependants together with the family allowance, the spouse's data
 * and the single-parent periods. Choosing an employee calls load, which looks up the related
 * records and keeps their record numbers; the value and grid functions read through these. Adding
 * or modifying fills an edit buffer, deleting just sets a mode, and ok then checks the entry and
 * stores everything in one transaction, while cancel drops it. The periods stand apart from this
 * and are written as soon as they are changed. A template carries the common data of one dependant
 * over to the next new one.
 */
#include "employees/dependants_form.h"

#include <algorithm>

#include "app/workstation.h"
#include "core/text.h"
#include "forms/values.h"
#include "platform/store/cursor.h"
#include "schema/widths.h"

namespace dax::employees {

namespace store = platform::store;
using forms::Value;

namespace {

// The dependant's boxes, in the order of the form.
const char* const k_fields[] = {"csnev",  "utnev1", "utnev2", "adosz",  "taj",    "szh",
                                "szido",  "adr",    "acsnev", "aunev1", "aunev2", "allamp",
                                "irsz",   "varos",  "ker",    "utca",   "kozter", "hazszam",
                                "epulet", "lepcso", "emelet", "ajto",   "kod",    "jog",
                                "szabi",  "vdat1",  "vdat2",  "vdat3"};
// The fields of the template `WW` of a new dependant.
const char* const k_template[] = {"csnev",   "szh",    "adr",    "acsnev", "aunev1", "aunev2",
                                  "allamp",  "irsz",   "varos",  "ker",    "utca",   "kozter",
                                  "hazszam", "epulet", "lepcso", "emelet", "ajto"};
// These boxes belong to the month record and to the employee's tstb record, not to the dependant.
// Their edits wait in allowance_ until ok writes them.
const char* const k_allowance[] = {"tkieg.eltft", "tkieg.cskedoszt", "tstb.htsnev",
                                   "tstb.htsadosz"};

// A value that is not a number counts as 0, which is the "not chosen" of the option groups;
// fractions are cut off.
int int_of(const Value& v) {
    const auto n = forms::number_of(v);
    return n ? static_cast<int>(n->int_part()) : 0;
}

// The finder button counts as navigation here, so state disables it along with the paging buttons.
// In press it has its own branch, which must come before the general one.
bool is_nav(const std::string& b) {
    return b == "c_elozo" || b == "c_elso" || b == "c_kovetk" || b == "c_utolso" || b == "c_keres";
}

} // namespace

DependantsForm::DependantsForm(const forms::AppContext& app) : WorkingForm(app) {}

forms::Form DependantsForm::layout() const {
    using forms::Box;
    using forms::BoxKind;
    using forms::TextBox;
    forms::Button prev = forms::Button::of("a_min", "elozo_elt");
    prev.tooltip = "Előző eltartott";
    forms::Button next = forms::Button::of("a_plus", "kovetk_elt");
    next.tooltip = "Következő eltartott";
    forms::Page p("");
    // The dependant's boxes carry the names of the eltart fields, so value and edit can pass a box
    // name straight on as a field name. The boxes with a table prefix go through allowance_ or,
    // for the two counts, to the month record.
    p.add(FirmEmployees::grid())
        .add(TextBox("csnev", "Családi név", 25))
        .add(TextBox("utnev1", "Utónevei", 30))
        .add(TextBox("utnev2", "", 30))
        .add(TextBox("adosz", "Adóazonosító", schema::k_adosz_width))
        .add(TextBox("taj", "TAJ száma", 9))
        .add(TextBox("szh", "Születési hely", 27))
        .add(forms::DateBox("szido", "Születési idő"))
        .add(TextBox("adr", "Anyja neve(titulus)", 2))
        .add(TextBox("acsnev", "Anyja családi neve", 25))
        .add(TextBox("aunev1", "Anyja utónevei", 15))
        .add(TextBox("aunev2", "", 15))
        .add(forms::ComboBox("allamp", "Állampolgárság", 25))
        .add(Box("irsz", "Irányitó szám", BoxKind::Postcode).w(4))
        .add(TextBox("varos", "Helység(város)", 25))
        .add(TextBox("ker", "Kerület", 5))
        .add(TextBox("utca", "Közterület neve (Pl Kossuth)", 25))
        .add(TextBox("kozter", "Közterület jellege", 20))
        .add(TextBox("hazszam", "Házszám", 11))
        .add(TextBox("epulet", "Épület", 4))
        .add(TextBox("lepcso", "Lépcsőház", 4))
        .add(TextBox("emelet", "Emelet", 2))
        .add(TextBox("ajto", "Ajtó", 4))
        // The person and the address on the left, the allowance beside them: the form shows
        // whole at 1366×768.
        .column_break()
        .add(forms::OptionGroup("kod", "Ellátotti minőség"))
        .add(forms::OptionGroup("jog", "Jogosultsági jogcím"))
        .add(forms::CheckBox("szabi", "Szabadság számitásnál figyelembe venni"))
        .add(forms::DateBox("vdat1", "Nyilatkozat tétel dátumai"))
        .add(forms::DateBox("vdat2", ""))
        .add(forms::DateBox("vdat3", ""))
        .group("Lapozás az eltartottak között")
        .add(prev)
        .add(next)
        .group("Családi kedvezmény")
        .add(forms::NumBox("tkieg.eltart", "Összes", 2).readonly())
        .add(forms::NumBox("tkieg.keltart", "Kedv.", 2).readonly())
        .add(forms::NumBox("tkieg.eltft", "Családi kedvezmény fix összege", 12))
        .add(forms::CheckBox("tkieg.cskedoszt", "A dolgozó a családi kedvezményt megosztja"))
        .add(TextBox("tstb.htsnev", "Házastárs neve", 40))
        .add(TextBox("tstb.htsadosz", "Adószáma", schema::k_adosz_width))
        .group("Egyedülállóság")
        .add(forms::Grid{
            "egyedul",
            {{"tol", "Tól", 10, BoxKind::Date, 0, true}, {"ig", "Ig", 10, BoxKind::Date, 0, true}}})
        .add(forms::Button::of("b_belep", "uj_egyedul"))
        .add(forms::Button::of("b_torol", "torol_egyedul"));
    return forms::Form(k_form, "Eltartottak adatainak rögzitése")
        .page(std::move(p))
        .with_context()
        .with_navigation()
        .with_buttons({forms::Button::of("c_belep"), forms::Button::of("c_modos"),
                       forms::Button::of("c_torol"), forms::Button::of("c_ok"),
                       forms::Button::of("c_megs"), forms::Button::of("exbe"),
                       forms::Button::of("c_exit")});
}

// The list has to be open before load, which takes the employee key from it. The citizenship
// choices are read once here, with trimmed codes as their values.
bool DependantsForm::start(platform::prompt::Ui&) {
    list_.open(env(), cazon());
    select(&list_.cursor());
    store::Cursor a = env().cursor("apeho");
    a.set_order("kod");
    for (a.go_top(); !a.eof(); a.skip())
        apeho_.push_back({text::trim_right(a.str("kod")),
                          text::trim_right(a.str("kod")) + " " + text::trim_right(a.str("megn"))});
    load();
    return true;
}

void DependantsForm::moved(platform::prompt::Ui&) {
    load();
}

// Brings the whole form to the employee the list stands on and drops any unfinished edit. A record
// number of 0 means that there is no such record, and a position of -1 that there is no current
// row; the other methods test for these before they read.
void DependantsForm::load() {
    mode_ = Mode::Browse;
    edit_.clear();
    key_ = list_.key();
    tkieg_ = tstb_ = 0;
    rows_.clear();
    cur_ = -1;
    egyedul_.clear();
    egy_cur_ = -1;
    if (!key_.empty()) {
        // The month record of the working month, else the employee's latest one.
        store::Cursor t = env().cursor("tkieg");
        t.set_order("azon");
        if (t.seek_exact(key_ + evho())) {
            tkieg_ = t.recno();
        } else {
            // Each step overwrites the number, so the last record of the employee in key order
            // remains, which is the latest month. The loop stops at the first key of another
            // employee, and with no record at all the number stays 0.
            for (t.seek(key_); !t.eof() && text::starts_with(t.str("azon"), key_); t.skip())
                tkieg_ = t.recno();
        }
        store::Cursor s = env().cursor("tstb");
        s.set_order("azon");
        if (s.seek_exact(key_)) tstb_ = s.recno();
        rows_ = dependants_of(env(), key_);
        cur_ = rows_.empty() ? -1 : 0;
        store::Cursor e = env().cursor("egyedul");
        e.set_order("azon");
        for (e.seek(key_); !e.eof() && e.str("azon") == key_; e.skip())
            egyedul_.push_back(e.recno());
        egy_cur_ = egyedul_.empty() ? -1 : 0;
    }
    // Both calls come last because they depend on what was found above: the allowance on the two
    // record numbers, the template on the current dependant and the tstb record.
    load_allowance();
    fill_template();
}

// Reads the stored values again and so discards unsaved edits of these boxes, which is what cancel
// relies on. Without a record the boxes show 0, unticked and blank.
void DependantsForm::load_allowance() {
    allowance_.clear();
    store::Cursor t = env().cursor("tkieg");
    if (tkieg_) t.go(tkieg_);
    allowance_["tkieg.eltft"] = tkieg_ ? t.get("eltft") : Value(Decimal(0));
    allowance_["tkieg.cskedoszt"] = tkieg_ ? t.get("cskedoszt") : Value(false);
    store::Cursor s = env().cursor("tstb");
    if (tstb_) s.go(tstb_);
    allowance_["tstb.htsnev"] = tstb_ ? s.get("htsnev") : Value(std::string());
    allowance_["tstb.htsadosz"] = tstb_ ? s.get("htsadosz") : Value(std::string());
}

void DependantsForm::fill_template() {
    ww_.clear();
    for (const char* f : k_template)
        ww_[f] = std::string();
    if (key_.empty()) return;
    // An existing dependant is the best source, and after load that is the first one. Otherwise
    // the template is made from the employee's own record: with neme 1 the employee's dnev becomes
    // the child's family name, in the other case the names in tstb become those of the mother.
    if (cur_ >= 0) {
        store::Cursor c = env().cursor("eltart");
        c.go(rows_[static_cast<std::size_t>(cur_)]);
        for (const char* f : k_template)
            ww_[f] = c.str(f);
    } else {
        store::Cursor f = env().cursor("fotorzs");
        f.go(list_.cursor().recno());
        if (f.num("neme") == Decimal(1)) {
            ww_["csnev"] = f.str("dnev");
        } else if (tstb_) {
            store::Cursor s = env().cursor("tstb");
            s.go(tstb_);
            ww_["acsnev"] = s.str("lnev");
            ww_["aunev1"] = s.str("lnev1");
            ww_["aunev2"] = s.str("lnev2");
        }
        // Each pair names the template field first and the employee's field second, since some
        // names differ, such as irsz and airsz.
        const std::pair<const char*, const char*> address[] = {
            {"irsz", "airsz"},    {"varos", "avaros"},  {"utca", "autca"},
            {"ker", "ker"},       {"kozter", "kozter"}, {"hazszam", "hazszam"},
            {"epulet", "epulet"}, {"emelet", "emelet"}, {"lepcso", "lepcso"},
            {"ajto", "ajto"}};
        for (const auto& [to, from] : address)
            ww_[to] = f.str(from);
    }
    // The default is applied after both sources, so it also fills a blank copied from an earlier
    // dependant.
    if (text::is_blank(forms::text_of(ww_["allamp"]))) ww_["allamp"] = std::string("HUN");
}

// While a dependant is being edited the buffer is the source, otherwise the stored row. With no
// current dependant the field's own blank value is returned, so a box still gets a value of the
// right type.
Value DependantsForm::dependant_field(const std::string& field) const {
    const store::FieldDef* f = env().def("eltart").field(field);
    if (!f) return std::string();
    if (editing()) {
        auto it = edit_.find(field);
        return it == edit_.end() ? store::blank_value(*f) : it->second;
    }
    if (cur_ < 0) return store::blank_value(*f);
    store::Cursor c = env().cursor("eltart");
    c.go(rows_[static_cast<std::size_t>(cur_)]);
    return c.get(field);
}

Value DependantsForm::value(const std::string& box) const {
    if (!list_.is_open()) return std::string();
    if (forms::is_one_of(k_fields, box)) {
        const Value v = dependant_field(box);
        // The option groups compare with the texts that choices gives out, so the number 2 has to
        // become "2". The citizenship code is trimmed for the same reason.
        if (box == "kod" || box == "jog") return std::to_string(int_of(v));
        if (box == "allamp") return text::trim_right(forms::text_of(v));
        return v;
    }
    if (box == "tkieg.eltart" || box == "tkieg.keltart") {
        // The counts come from the stored month record, so they do not change during an edit but
        // after ok has counted again. The first six characters, "tkieg.", are cut off to get the
        // field name.
        if (!tkieg_) return Decimal(0);
        store::Cursor t = env().cursor("tkieg");
        t.go(tkieg_);
        return t.get(box.substr(6));
    }
    if (auto it = allowance_.find(box); it != allowance_.end()) return it->second;
    return std::string();
}

// Nothing is stored here: the values wait in allowance_ or edit_ until ok. Outside an edit the
// change is refused.
bool DependantsForm::edit(const std::string& box, const Value& v, platform::prompt::Ui&) {
    if (!editing()) return false;
    if (forms::is_one_of(k_allowance, box)) {
        allowance_[box] = v;
        return true;
    }
    if (!forms::is_one_of(k_fields, box)) return false;
    if (box == "kod" || box == "jog") {
        // The option's text is turned back into a number, because ok writes the buffer to the
        // fields as it is.
        edit_[box] = Decimal(int_of(v));
        return true;
    }
    edit_[box] = v;
    if (box == "vdat1" || box == "vdat2" || box == "vdat3") {
        // The date marks its month with the kind and entitlement chosen at this moment, so these
        // are to be set before the date. With kind 2 and entitlement 1, a date in May puts '2' and
        // '1' at the fifth character. Clearing a date leaves the strings as they were, since
        // strupd returns on an empty date.
        std::string kodvalt = forms::text_of(edit_["kodvalt"]),
                    jogvalt = forms::text_of(edit_["jogvalt"]);
        strupd(kodvalt, jogvalt, forms::date_of(v), int_of(edit_["kod"]), int_of(edit_["jog"]));
        edit_["kodvalt"] = kodvalt;
        edit_["jogvalt"] = jogvalt;
    }
    return true;
}

forms::BoxState DependantsForm::state(const std::string& box) const {
    forms::BoxState st;
    if (forms::is_one_of(k_fields, box) || forms::is_one_of(k_allowance, box))
        st.read_only = !editing();
    // These buttons would replace or leave the dependant in the buffer, so they wait until the
    // edit is finished. The period buttons are not among them, as the periods do not go through
    // the buffer.
    if (box == "c_belep" || box == "c_modos" || box == "c_torol" || box == "exbe" ||
        box == "elozo_elt" || box == "kovetk_elt" || is_nav(box))
        st.enabled = browsing();
    return st;
}

std::vector<forms::Choice> DependantsForm::choices(const std::string& box) const {
    std::vector<forms::Choice> out;
    if (box == "allamp") return apeho_;
    if (box != "kod" && box != "jog") return out;
    // A new dependant's 0 is no option at all: no button is marked.
    for (const auto& k : box == "kod" ? k_elt_kod : k_elt_jog)
        out.push_back({std::to_string(k.kod), k.caption});
    return out;
}

int DependantsForm::grid_rows(const std::string& grid) const {
    if (grid == "dolgozok") return list_.rows();
    if (grid == "egyedul") return static_cast<int>(egyedul_.size());
    return 0;
}

forms::CellStyle DependantsForm::grid_style(const std::string& grid, int row,
                                            const std::string&) const {
    return grid == "dolgozok" ? list_.style(row, month_of(evho())) : forms::CellStyle{};
}

Value DependantsForm::grid_value(const std::string& grid, int row,
                                 const std::string& column) const {
    if (grid == "dolgozok") return list_.value(row, column);
    if (grid == "egyedul" && row >= 0 && row < static_cast<int>(egyedul_.size())) {
        store::Cursor e = env().cursor("egyedul");
        e.go(egyedul_[static_cast<std::size_t>(row)]);
        return e.get(column);
    }
    return std::string();
}

int DependantsForm::grid_current(const std::string& grid) const {
    if (grid == "dolgozok") return list_.current();
    if (grid == "egyedul") return egy_cur_;
    return -1;
}

void DependantsForm::grid_select(const std::string& grid, int row, platform::prompt::Ui&) {
    // Another employee can be chosen just while browsing, because load would throw the edit buffer
    // away. Choosing a period changes nothing but its position, so it is allowed in every mode.
    if (grid == "dolgozok" && browsing()) {
        list_.select(row);
        load();
    } else if (grid == "egyedul" && row >= 0 && row < static_cast<int>(egyedul_.size())) {
        egy_cur_ = row;
    }
}

bool DependantsForm::grid_edit(const std::string& grid, int row, const std::string& column,
                               const Value& v, platform::prompt::Ui&) {
    // The periods are stored at once and not checked.
    if (grid != "egyedul" || (column != "tol" && column != "ig") || row < 0 ||
        row >= static_cast<int>(egyedul_.size()) || !std::holds_alternative<Date>(v))
        return false;
    const std::int64_t rec = egyedul_[static_cast<std::size_t>(row)];
    store::Cursor e = env().cursor("egyedul");
    e.go(rec);
    e.replace(column, std::get<Date>(v));
    // The grid follows the periods' date order.
    egyedul_.clear();
    e.set_order("azon");
    for (e.seek(key_); !e.eof() && e.str("azon") == key_; e.skip())
        egyedul_.push_back(e.recno());
    // A changed date can move the period to another place in the list, so the current row is found
    // again by its record number.
    egy_cur_ =
        static_cast<int>(std::find(egyedul_.begin(), egyedul_.end(), rec) - egyedul_.begin());
    return true;
}

void DependantsForm::press(const std::string& button, platform::prompt::Ui& ui) {
    // Until the list is open there is no employee to work on, and every button goes to the base
    // form.
    if (!list_.is_open()) {
        WorkingForm::press(button, ui);
        return;
    }
    if (button == "c_belep") {
        if (browsing()) new_dependant();
    } else if (button == "c_modos") {
        if (browsing()) modify_dependant();
    } else if (button == "c_torol") {
        if (browsing()) delete_dependant(ui);
    } else if (button == "c_ok") {
        ok(ui);
    } else if (button == "c_megs") {
        cancel();
    } else if (button == "exbe") {
        if (browsing()) export_list(ui);
    } else if (button == "elozo_elt" || button == "kovetk_elt") {
        if (browsing() && cur_ >= 0) {
            const int last = static_cast<int>(rows_.size()) - 1;
            // Paging stops at both ends and does not wrap: with three dependants, the next button
            // at index 2 stays at 2.
            cur_ = std::clamp(cur_ + (button == "kovetk_elt" ? 1 : -1), 0, last);
        }
    } else if (button == "uj_egyedul") {
        new_period_pressed();
    } else if (button == "torol_egyedul") {
        delete_period();
    } else if (button == "c_keres") {
        if (browsing()) {
            // The finder leaves the table where it stopped, chosen or not.
            list_.find(finder_, ui);
            load();
        }
    } else if (is_nav(button)) {
        if (browsing()) WorkingForm::press(button, ui);
    } else {
        WorkingForm::press(button, ui);
    }
}

void DependantsForm::new_dependant() {
    if (key_.empty()) return;
    edit_.clear();
    // Every field gets a blank value first, then the key, the employee's tax id and the template
    // go over it. The order matters, as the blanks would otherwise wipe out the prepared data. The
    // dependant's own tax id is not in the template and stays blank.
    for (const auto& f : env().def("eltart").fields)
        edit_[f.name] = store::blank_value(f);
    edit_["azon"] = key_;
    store::Cursor f = env().cursor("fotorzs");
    f.go(list_.cursor().recno());
    edit_["dadosz"] = f.str("adosz");
    for (const auto& [name, v] : ww_)
        edit_[name] = v;
    mode_ = Mode::New;
}

void DependantsForm::modify_dependant() {
    if (cur_ < 0) return;
    edit_.clear();
    store::Cursor c = env().cursor("eltart");
    c.go(rows_[static_cast<std::size_t>(cur_)]);
    // All fields are copied, including those without a box, such as the month strings that edit
    // continues. ok writes the whole buffer back, so a field left out here would not be there for
    // it to use.
    for (const auto& f : env().def("eltart").fields)
        edit_[f.name] = c.get(f.name);
    mode_ = Mode::Modify;
}

void DependantsForm::delete_dependant(platform::prompt::Ui& ui) {
    if (cur_ < 0) return;
    store::Cursor c = env().cursor("eltart");
    c.go(rows_[static_cast<std::size_t>(cur_)]);
    const std::string title =
        text::trim_right(c.str("csnev")) + " " + text::trim_right(c.str("utnev1"));
    // The answer just sets the mode; the row is deleted by ok, and cancel still keeps it.
    if (ui.ask(title, "Törölhető?")) mode_ = Mode::Delete;
}

void DependantsForm::ok(platform::prompt::Ui& ui) {
    // With no employee, or with nothing to modify or delete, the form returns to browsing and
    // stores nothing.
    if (key_.empty() || (mode_ != Mode::New && cur_ < 0)) {
        mode_ = Mode::Browse;
        return;
    }
    if (editing()) {
        DependantEntry e;
        e.htsnev = forms::text_of(allowance_["tstb.htsnev"]);
        e.htsadosz = forms::text_of(allowance_["tstb.htsadosz"]);
        e.kod = int_of(edit_["kod"]);
        e.jog = int_of(edit_["jog"]);
        e.csnev = forms::text_of(edit_["csnev"]);
        e.utnev1 = forms::text_of(edit_["utnev1"]);
        e.adosz = forms::text_of(edit_["adosz"]);
        const auto lines = check_dependant(e);
        // A refused entry leaves the mode and the buffer untouched, so the user can correct it and
        // press OK again. Nothing has been written up to this point.
        if (!lines.empty()) {
            std::string msg;
            for (const auto& l : lines)
                msg += (msg.empty() ? "" : "\n") + l;
            ui.message("HIBA", msg);
            return;
        }
        // The accepted data becomes the template, so the next child of the same family starts with
        // the same address and mother. A modification does not change the template.
        if (mode_ == Mode::New)
            for (const char* f : k_template)
                ww_[f] = edit_[f];
    }

    // The record number is kept, not the position, because the list is read again after the writes
    // and positions can shift.
    std::int64_t shown = cur_ >= 0 ? rows_[static_cast<std::size_t>(cur_)] : 0;
    // The dependant, the tax ids, the counts, the allowance and the spouse are written in one
    // transaction, so that the month record's counts agree with the stored dependants.
    store::Transaction tx(env());
    store::Cursor c = env().cursor("eltart");
    if (editing()) {
        if (mode_ == Mode::New)
            c.append_blank();
        else
            c.go(shown);
        // The buffer contains the employee key as well, and that is what ties a newly appended row
        // to the employee.
        for (const auto& [name, v] : edit_)
            c.replace(name, v);
        shown = c.recno();
    } else if (mode_ == Mode::Delete) {
        c.go(shown);
        c.del();
        shown = 0;
    }
    // Dependants are kept under the employee key; their tax id follows the master record's,
    // so that a corrected tax id of the employee does not lose them for the readers by tax id.
    store::Cursor f = env().cursor("fotorzs");
    // This comes after the dependant has been stored, so a new row is covered too.
    f.go(list_.cursor().recno());
    follow_tax_id(env(), key_, f.str("adosz"));

    // Read after the write and the deletion, so the counts below include a new dependant and leave
    // out a deleted one.
    const auto remaining = dependants_of(env(), key_);
    // When the last dependant goes, the spouse's name and tax id are cleared as well. The change
    // is made in allowance_, from which the block for tstb below stores it.
    if (mode_ == Mode::Delete && remaining.empty()) {
        allowance_["tstb.htsnev"] = std::string();
        allowance_["tstb.htsadosz"] = std::string();
    }
    if (tkieg_) {
        // The counts are worked out from all the stored rows and not adjusted by one, so they are
        // right whatever they were before.
        std::vector<int> kods;
        for (std::int64_t rec : remaining) {
            c.go(rec);
            kods.push_back(static_cast<int>(c.num("kod").int_part()));
        }
        const DependantCounts n = sum1(kods);
        store::Cursor t = env().cursor("tkieg");
        t.go(tkieg_);
        t.replace("eltart", n.eltart);
        t.replace("keltart", n.keltart);
        t.replace("eltft", allowance_["tkieg.eltft"]);
        t.replace("cskedoszt", allowance_["tkieg.cskedoszt"]);
    }
    if (tstb_) {
        store::Cursor s = env().cursor("tstb");
        s.go(tstb_);
        s.replace("htsnev", allowance_["tstb.htsnev"]);
        s.replace("htsadosz", allowance_["tstb.htsadosz"]);
    }
    tx.commit();

    rows_ = remaining;
    // After a new entry or a modification this finds the same dependant at its present position.
    // After a deletion the number is 0 and matches no row, so the first dependant is shown, or
    // none if the list is empty.
    const auto it = std::find(rows_.begin(), rows_.end(), shown);
    cur_ = it != rows_.end() ? static_cast<int>(it - rows_.begin()) : (rows_.empty() ? -1 : 0);
    mode_ = Mode::Browse;
    edit_.clear();
    load_allowance();
}

// Returns to the first dependant, not to the one shown before, and reads the allowance boxes again
// from the store. Changes to the periods are not undone, since they were stored when they were
// made.
void DependantsForm::cancel() {
    mode_ = Mode::Browse;
    edit_.clear();
    cur_ = rows_.empty() ? -1 : 0;
    load_allowance();
}

// Writes one line for each dependant of every employee in the list to a work table of this
// workstation, then offers that table for copying.
void DependantsForm::export_list(platform::prompt::Ui& ui) {
    const std::string name = app::work_table_name(app().workstation, "XL");
    env().create_work_table(
        {name,
         {store::C("cegnev", 40).cut(), store::C("dolg_azon", 15), store::C("dolg_neve", 40),
          store::C("dolg_adosz", 11), store::C("elt_neve", 40), store::C("elt_adosz", 11),
          store::C("elt_kod", 22), store::C("elt_szhely", 30), store::C("elt_szido", 10),
          store::C("elt_anev", 40), store::C("elt_allamp", 3), store::C("elt_lakcim", 60)},
         {}});
    // The name in the workstation's record is the fallback; the firm's own record replaces it when
    // it is found.
    std::string cegnev = text::trim_right(hvez().str("cegnev"));
    {
        store::Cursor ceg = env().cursor("ceg");
        ceg.set_order("cazon");
        if (ceg.seek_exact(cazon())) cegnev = text::trim_right(ceg.str("nev"));
    }
    long lines = 0;
    {
        // The block ends the cursors on the work table and the transaction before the copy dialog
        // receives the table.
        store::Cursor xl = env().cursor(name);
        store::Cursor d = env().cursor("eltart");
        store::Transaction tx(env());
        for (int i = 0; i < list_.rows(); ++i) {
            store::Cursor f = env().cursor("fotorzs");
            // The employee's record is reached through the list's own cursor, so the export moves
            // the list along with it.
            list_.select(i);
            f.go(list_.cursor().recno());
            for (std::int64_t rec : dependants_of(env(), f.str("azon"))) {
                d.go(rec);
                const int kod = static_cast<int>(d.num("kod").int_part());
                const Date szido = d.date("szido");
                xl.append_blank();
                xl.replace("cegnev", cegnev);
                xl.replace("dolg_azon", f.str("azon"));
                xl.replace("dolg_neve", f.str("tnev"));
                xl.replace("dolg_adosz", f.str("adosz"));
                xl.replace("elt_neve", joined({d.str("csnev"), d.str("utnev1"), d.str("utnev2")}));
                xl.replace("elt_adosz", d.str("adosz"));
                // Kinds 2, 3 and 4 have their own text; any other value, 0 included, is written as
                // "Kedv.eltartott".
                xl.replace("elt_kod", std::string(kod == 2   ? "Eltartott"
                                                  : kod == 3 ? "Felváltva gond.gyermek"
                                                  : kod == 4 ? "Egyik sem"
                                                             : "Kedv.eltartott"));
                xl.replace("elt_szhely", d.str("szh"));
                // The column is text, so a missing birth date is written as an empty string.
                xl.replace("elt_szido", szido.empty() ? std::string() : szido.str());
                xl.replace("elt_anev", joined({d.str("adr"), d.str("acsnev"), d.str("aunev1"),
                                               d.str("aunev2")}));
                xl.replace("elt_allamp", d.str("allamp"));
                xl.replace("elt_lakcim",
                           joined({d.str("irsz"), d.str("varos"), d.str("utca"), d.str("kozter"),
                                   d.str("hazszam"), d.str("ker"), d.str("epulet"), d.str("lepcso"),
                                   d.str("emelet"), d.str("ajto")}));
                ++lines;
            }
        }
        tx.commit();
    }
    // The loop has left the list on its last employee. Going to the first one and loading brings
    // list and boxes together again, and it is done before the messages so that an empty export
    // ends in the same state.
    list_.cursor().go_top();
    load();
    if (lines == 0) {
        ui.message("KÖZLEMÉNY", "A fenti cégnél nincs eltartott rögzitve.");
        return;
    }
    // Without a dialog set, the work table is built and nothing more happens.
    if (copy_dialog_) copy_dialog_(env(), forms::TableCopyRequest{name, "XLS", 0, {}}, ui);
}

void DependantsForm::new_period_pressed() {
    if (key_.empty()) return;
    std::vector<Period> before;
    store::Cursor e = env().cursor("egyedul");
    for (std::int64_t rec : egyedul_) {
        e.go(rec);
        before.push_back({e.date("tol"), e.date("ig")});
    }
    // The periods are passed in the order of the grid. new_period keeps the old ones in their
    // places and adds the new one at the end, so index i means the same period in before, after
    // and egyedul_.
    const std::vector<Period> after = new_period(before, month_start(evho()));
    store::Transaction tx(env());
    // Only the ends that were filled in are written. An open period from 2024-02-10 gets
    // 2024-02-29 here, and the row appended below starts on 2024-03-01.
    for (std::size_t i = 0; i < before.size(); ++i)
        if (before[i].ig != after[i].ig) {
            e.go(egyedul_[i]);
            e.replace("ig", after[i].ig);
        }
    // The end date of the new row is not set, so it stays open until the next new period closes it
    // or the user enters a date.
    e.append_blank();
    e.replace("azon", key_);
    e.replace("tol", after.back().tol);
    // The number is taken now because the same cursor walks the employee's periods below and loses
    // its place on the new row.
    const std::int64_t added = e.recno();
    tx.commit();
    egyedul_.clear();
    e.set_order("azon");
    for (e.seek(key_); !e.eof() && e.str("azon") == key_; e.skip())
        egyedul_.push_back(e.recno());
    egy_cur_ =
        static_cast<int>(std::find(egyedul_.begin(), egyedul_.end(), added) - egyedul_.begin());
}

void DependantsForm::delete_period() {
    if (egy_cur_ < 0 || egy_cur_ >= static_cast<int>(egyedul_.size())) return;
    store::Cursor e = env().cursor("egyedul");
    e.go(egyedul_[static_cast<std::size_t>(egy_cur_)]);
    e.del();
    egyedul_.erase(egyedul_.begin() + egy_cur_);
    // The position stays, so the period after the deleted one becomes current. Deleting the last
    // of three moves it from 2 to 1, and deleting a single period gives -1, meaning none.
    egy_cur_ = std::min(egy_cur_, static_cast<int>(egyedul_.size()) - 1);
}

} // namespace dax::employees
