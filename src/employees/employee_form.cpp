/*
 * Runs the employee card: one employee at a time is loaded from eight tables into row buffers,
 * edited there and written back in one transaction. The record under fotorzs_ decides who is
 * loaded by show(); boxes and grids change the buffers, ok() stores them and cancel() loads them
 * again. The state in entry_ governs which buttons, pages and boxes respond, and browse() resets
 * it when an entry ends. start() must run first, because it creates the cursor and the buffers.
 * Monthly pay items live apart in pay_, and a few steps, such as placing a photo, store at once
 * without waiting for ok().
 */
#include "employees/employee_form.h"

#include <algorithm>

#include "core/helpers.h"
#include "core/text.h"
#include "employees/checks.h"
#include "employees/clipboard.h"
#include "employees/contract.h"
#include "employees/contract_expiry_list.h"
#include "employees/dependant_rules.h"
#include "employees/email_import.h"
#include "employees/keyed_rows.h"
#include "employees/numbering.h"
#include "employees/photo_form.h"
#include "forms/navigation.h"
#include "forms/values.h"
#include "platform/store/errors.h"
#include "schema/catalogue.h"
#include "schema/widths.h"

namespace dax::employees {

namespace store = platform::store;
using forms::RowBuffer;
using forms::Value;

namespace {

using forms::bool_of;
using forms::date_of;
using forms::numbered;
using forms::text_of;

// Tables loaded by the employee key. A table added here must also go into k_store_order, or ok()
// would drop its edits without a word.
const char* const k_buffered[] = {"fotorzs", "tstb",   "tkieg",   "tfeor",
                                  "hrtud",   "eltart", "egyedul", "mpd"};
// The order in which OK stores the buffered tables.
const char* const k_store_order[] = {"mpd",   "tstb",   "tkieg",   "tfeor",
                                     "hrtud", "eltart", "egyedul", "fotorzs"};

// grid_edit() compares these with the upper-cased input, so a new kind has to be written in
// capitals. Two of them, "ISK.VÉGZETTSÉG" and "SZAKKÉPESITÉS", are also spelled out there to
// decide which code column a row may fill, so a changed spelling must be changed in both places.
const std::vector<std::string>& education_kinds() {
    static const std::vector<std::string> k = {"ISK.VÉGZETTSÉG", "SZAKKÉPESITÉS", "TUD.FOKOZAT",
                                               "TANFOLYAM",      "NYELVTUDÁS",    "NYELVVIZSGA"};
    return k;
}

// Box values can arrive as typed text or as numbers. Whatever is neither, a date for example,
// counts as zero.
Decimal num_of(const Value& v) {
    if (const auto* d = std::get_if<Decimal>(&v)) return *d;
    if (const auto* s = std::get_if<std::string>(&v)) return forms::leading_number(*s);
    return Decimal(0);
}
int int_of(const Value& v) {
    return static_cast<int>(num_of(v).int_part());
}

// "fotorzs.adosz" gives {"fotorzs", "adosz"}. A name without a dot, such as "szakkep", gives two
// empty strings, and callers test the empty table name to tell that the box is not bound to a
// table field.
std::pair<std::string, std::string> split_box(const std::string& box) {
    const auto dot = box.find('.');
    if (dot == std::string::npos) return {};
    return {box.substr(0, dot), box.substr(dot + 1)};
}

// The contract page's own buttons.
bool is_contract_button(const std::string& b) {
    return b == "bmp" || b == "jpg" || b == "helyere" || b == "munkaszerzodes" || b == "lejar";
}

bool is_nav(const std::string& b) {
    return b == "c_elozo" || b == "c_elso" || b == "c_kovetk" || b == "c_utolso" || b == "c_keres";
}

// Combo boxes over code tables: the box, the table, whether it is kept per firm.
struct CodeList {
    // The "table.field" name of the box, also used as the key in choices_, table_codes_ and
    // code_boxes_.
    const char* box;
    const char* table;
    // When true, only the rows whose cazon equals the form's firm are offered.
    bool per_firm;
};
// A new entry here is enough to give a box its list, as cache_choices() walks this array. An entry
// whose table is absent from the catalogue or the store is passed over, and its box then gets no
// list.
const CodeList k_code_lists[] = {
    {"tstb.cskod", "cskod", false},         {"tstb.liskod", "liskod", false},
    {"fotorzs.berkod1", "berszkod", false}, {"fotorzs.fogjel1", "fogjel", false},
    {"fotorzs.gyhely", "gyhely", true},     {"fotorzs.fh", "fizhkod", true},
    {"fotorzs.alkmin", "alkmin", false},    {"tstb.oepjog", "oepb", false},
    {"tstb.allamp", "oepo", false},         {"tstb.allampe", "apeho", false},
    {"tstb.emod", "emod", false},           {"tkieg.kiskod", "kister", false},
    {"fotorzs.tipus", "napfej", false},
};

} // namespace

// Builds the map from box or grid name to page index, which state() and edit() use to apply the
// page rules. A name that occurs on two pages belongs to the later one, and edit() refuses a table
// field that is on no page.
EmployeeForm::EmployeeForm(const forms::AppContext& app) : WorkingForm(app) {
    const forms::Form f = layout();
    for (std::size_t p = 0; p < f.pages.size(); ++p)
        for (const auto& item : f.pages[p].items) {
            if (item.kind == forms::Item::BoxItem || item.kind == forms::Item::Picture)
                page_of_[item.box.name] = static_cast<int>(p);
            if (item.kind == forms::Item::GridItem) page_of_[item.grid.name] = static_cast<int>(p);
        }
}

// ------------------------------------------------------------------------ opening, showing

bool EmployeeForm::start(platform::prompt::Ui&) {
    // The firm comes first: the filter, the code lists and the employee list below all depend on
    // cazon_.
    cazon_ = cazon();
    // Emptied because emplace() keeps an entry that already exists, so a second start would
    // otherwise go on with the old buffers.
    buffers_.clear();
    for (const char* t : k_buffered)
        buffers_.emplace(t, RowBuffer::keyed(env(), t, "azon"));
    fotorzs_.emplace(env().cursor("fotorzs"));
    // The filter captures its own copy of the firm, so it does not depend on the form's member
    // while the cursor lives.
    const std::string firm = cazon_;
    fotorzs_->set_filter(
        [firm](const store::Cursor& c) { return text::starts_with(c.str("azon"), firm); });
    fotorzs_->set_order("dnev");
    fotorzs_->go_top();
    select(&*fotorzs_);
    cache_choices();
    reload_list();
    browse();
    show();
    return true;
}

void EmployeeForm::cache_choices() {
    const auto& cat = env().catalogue();
    // Each code is kept twice: trimmed for the list, and in its stored form in table_codes_ for
    // writing back. Trimming only the right side there keeps leading blanks: a stored " 5 " is
    // listed as "5" and held as " 5".
    for (const auto& cl : k_code_lists) {
        const auto* def = cat.find(cl.table);
        if (!def || !env().has_table(cl.table)) continue;
        // This one table has its code in the column tipus, the others listed in k_code_lists in
        // kod.
        const bool napfej = std::string(cl.table) == "napfej";
        const char* code = napfej ? "tipus" : "kod";
        std::vector<forms::Choice> list = {{"", ""}};
        auto& held = table_codes_[cl.box];
        held.clear();
        store::Cursor c = env().cursor(cl.table);
        for (c.go_top(); !c.eof(); c.skip()) {
            if (cl.per_firm && c.str("cazon") != cazon_) continue;
            const std::string k = text::trim(c.str(code));
            list.push_back({k, k + " " + text::trim(c.str("megn"))});
            held.emplace(k, text::trim_right(c.str(code)));
        }
        // Sorting starts at the second entry so that the empty choice stays on top. The codes are
        // compared as text, so "10" comes before "2".
        std::sort(list.begin() + 1, list.end(),
                  [](const forms::Choice& a, const forms::Choice& b) { return a.value < b.value; });
        choices_[cl.box] = std::move(list);
        // Marks the box as one whose value() must be trimmed text, because that is what the
        // choices are compared with.
        code_boxes_.insert(cl.box);
    }
    std::vector<forms::Choice> titles = {{"", ""}};
    for (const char* t : {"Dr.", "Ifj.", "Id.", "Özv."})
        titles.push_back({t, t});
    choices_["fotorzs.titul"] = titles;
    choices_["tstb.etitul"] = titles;
    choices_["fotorzs.neme"] = numbered({"Férfi", "Nő"});
    choices_["tkieg.ekhotip"] =
        numbered({"NEM EKHO-s", "EKHO 15% ", "EKHO 15 % (MP tag)", "EKHO 11.1% (nyugdíjas)"});
    choices_["tkieg.ekhomax"] = numbered({"60 Mft", "125Mft"});
    choices_["tkieg.bizt"] =
        numbered({"A dolgozó biztosított",
                  "Kieg. nyugdíjas tag a társaság fizeti a 7.110 Ft eü.szolg.járulékot",
                  "Kieg.nyugdíjas tag,a társaságnak nem kell fizetni az eü.szolg.járulékot",
                  "A dolgozó nem biztosított"});
    choices_["tkieg.nyugtip"] = numbered(
        {"Nem részesül nyugellátásban", "Korhatár előtti ellátásban részesül",
         "Szolgálati  járandóságban részesül", "Rehabilitációs járadékban részesül 2011. XII. 31.",
         "Rehabilitációs ellátásban részesül", "Rokkantsági ellátásban részesül",
         "Bányászok egészségkárosodási járadékában részesül",
         "A nők kedvezményes öregségi nyugdíjában részesül",
         "Öregségi nyugdíjkorhatár fölött öregségi nyugdíjas",
         "Átmeneti bányászjáradékban részesül", "Balettművészeti életjáradék"});
    for (const char* b : {"fotorzs.neme", "tkieg.ekhotip", "tkieg.ekhomax", "tkieg.bizt",
                          "tkieg.nyugtip", "fotorzs.titul", "tstb.etitul"})
        code_boxes_.insert(b);
}

// Collects record numbers in name order; a row of the employee grid is simply an index into this
// list. A cursor of its own is used so that fotorzs_, which stands on the shown employee, does not
// move. The list is a snapshot and has to be rebuilt after a store, as ok() does.
void EmployeeForm::reload_list() {
    list_.clear();
    store::Cursor walk = env().cursor("fotorzs");
    walk.set_order("dnev");
    for (walk.go_top(); !walk.eof(); walk.skip())
        if (text::starts_with(walk.str("azon"), cazon_)) list_.push_back(walk.recno());
}

bool EmployeeForm::employee_shown() const {
    return !key_.empty() && buf("fotorzs").first() >= 0;
}

// Stricter than employee_shown(), which is also true for a new employee not yet stored. Steps that
// write straight to the store, such as photo, contract and pay items, need this one, since they
// rely on a record being there.
bool EmployeeForm::stored_employee() const {
    return employee_shown() && !buf("fotorzs").row(buf("fotorzs").first()).is_new();
}

void EmployeeForm::show(platform::prompt::Ui*) {
    // Unsaved edits are lost here, since the buffers are emptied before anything else. With the
    // cursor at its end the form stays empty: no key, no current record, no pay items.
    for (auto& [name, b] : buffers_)
        b.clear();
    feor_row_ = hrtud_row_ = -1;
    if (!fotorzs_ || fotorzs_->eof()) {
        key_.clear();
        aktrc_ = 0;
        pay_.clear();
        return;
    }
    key_ = fotorzs_->str("azon");
    aktrc_ = fotorzs_->recno();
    for (auto& [name, b] : buffers_)
        b.load(key_);
    // The row with the latest date becomes the current one, because feor_order() sorts by date in
    // rising order. For education it is the first undeleted row in buffer order.
    const auto order = feor_order();
    if (!order.empty()) feor_row_ = order.back();
    const auto edu = hrtud_rows();
    if (!edu.empty()) hrtud_row_ = edu.front();
    // Pay items are read only while their page is open; page_changed() reads them when the user
    // turns to it later.
    if (page_ == HaviJarandosagok)
        pay_.read(env(), key_, evho());
    else
        pay_.clear();
}

void EmployeeForm::moved(platform::prompt::Ui& ui) {
    show(&ui);
}

// Replacing entry_ drops the mode, the page lock, the editable pages, a pending deletion, the
// temporary key and the paste request together. The buffers keep their contents, which is why
// cancel() calls show() afterwards.
void EmployeeForm::browse() {
    entry_ = Entry();
    pay_normal();
}

// Ties the user to the current page: page_changed() refuses to leave it and edit() refuses table
// fields of other pages until browse() resets the entry.
void EmployeeForm::lock() {
    entry_.locked = true;
}

// Returns 0 both for a firm that is not found and for one whose field is zero. new_pressed() reads
// 0 as "the user types the number" and anything else as "the number is given automatically".
std::int64_t EmployeeForm::azonmx() {
    store::Cursor c = env().cursor("ceg");
    c.set_order("cazon");
    if (!c.seek_exact(cazon_)) return 0;
    return c.num("azonmx").int_part();
}

// Returns buffer indices in date order, not dates or grid rows: rows dated 2020, 2018 and 2019
// give {1, 2, 0}. Deleted rows are left out. The sort is stable, so of two rows with the same date
// the one added later comes last and is the one picked by order.back().
std::vector<int> EmployeeForm::feor_order() const {
    const RowBuffer& b = buf("tfeor");
    std::vector<int> rows;
    for (int i = 0; i < b.size(); ++i)
        if (!b.row(i).deleted) rows.push_back(i);
    std::stable_sort(rows.begin(), rows.end(), [&](int x, int y) {
        return date_of(b.get(x, "datum")) < date_of(b.get(y, "datum"));
    });
    return rows;
}

// Maps grid rows to buffer indices. With buffer rows 0, 1, 2 and row 1 deleted it gives {0, 2}, so
// grid row 1 is buffer row 2; using the grid row directly would hit the deleted one.
std::vector<int> EmployeeForm::hrtud_rows() const {
    const RowBuffer& b = buf("hrtud");
    std::vector<int> rows;
    for (int i = 0; i < b.size(); ++i)
        if (!b.row(i).deleted) rows.push_back(i);
    return rows;
}

// ------------------------------------------------------------------------ values

int EmployeeForm::row_of(const std::string& table) const {
    return buf(table).first();
}

Value EmployeeForm::field(const std::string& table, const std::string& name) const {
    return buf(table).get(row_of(table), name);
}

void EmployeeForm::put(const std::string& table, const std::string& name, Value v) {
    RowBuffer& b = buf(table);
    int row = b.first();
    // A missing row is created only for tstb and tkieg; for another table without a row the value
    // is dropped silently. The tkieg key is the employee key followed by the month, and the month
    // is written to datum as well, just as create_employee() does it.
    if (row < 0) {
        if (table == "tstb")
            row = append_keyed(b, key_);
        else if (table == "tkieg") {
            row = append_keyed(b, key_ + evho());
            b.set(row, "datum", evho());
        } else
            return;
    }
    b.set(row, name, std::move(v));
}

Value EmployeeForm::value(const std::string& box) const {
    // Boxes without a table behind them are answered from members of the form; the rest are split
    // into table and field and read from the buffers.
    if (box == "ujazon") return entry_.number_typed;
    if (box == "szakkep") return szakkep_;
    if (box == "pkod") return Decimal(pay_code_);
    if (box == "pft") return pay_ft_;
    if (box == "pnev") return PayItems::name_of(env(), pay_code(pay_code_));
    if (box == "kep")
        return picture_ < 0 ? std::string() : pictures_[static_cast<std::size_t>(picture_)];
    const auto [table, name] = split_box(box);
    if (table.empty() || !buffers_.count(table)) return std::string();
    const Value v = field(table, name);
    // Choice lists hold text, so a numeric code is turned into text as well: 3 becomes "3", and 0
    // becomes "", which selects the empty choice.
    if (code_boxes_.count(box)) {
        if (const auto* d = std::get_if<Decimal>(&v)) return d->is_zero() ? "" : d->str();
        return text::trim(text_of(v));
    }
    return v;
}

std::vector<forms::Choice> EmployeeForm::choices(const std::string& box) const {
    auto it = choices_.find(box);
    if (it == choices_.end()) return {};
    auto list = it->second;
    // A stored code that the list lacks is still shown.
    const std::string v = text_of(value(box));
    if (!v.empty() && std::none_of(list.begin(), list.end(),
                                   [&](const forms::Choice& c) { return c.value == v; }))
        list.push_back({v, v});
    return list;
}

forms::BoxState EmployeeForm::state(const std::string& box) const {
    // Named buttons and special boxes are answered first, each with its own return. What reaches
    // the end is a box or grid placed on a page, and it follows that page's rules.
    forms::BoxState st;
    if (box == "c_belep") {
        st.enabled =
            can(EmployeeAction::New) && (page_ == Alap || page_ == Feor || page_ == Kedvezmenyek ||
                                         page_ == Vegzettsegek || page_ == HaviJarandosagok);
        // While pay items are being entered the general rule is overridden: the button works only
        // between two items, when neither the code box nor the amount box is open. The delete
        // button below follows the same rule.
        if (page_ == HaviJarandosagok && entry_.pay_entry)
            st.enabled = !pay_code_open_ && !pay_value_open_;
        return st;
    }
    if (box == "c_torol") {
        st.enabled = can(EmployeeAction::Delete) && employee_shown() &&
                     (page_ == Alap || page_ == Feor || page_ == Kedvezmenyek ||
                      page_ == Vegzettsegek || page_ == Szerzodes || page_ == HaviJarandosagok);
        if (page_ == HaviJarandosagok && entry_.pay_entry)
            st.enabled = !pay_code_open_ && !pay_value_open_;
        return st;
    }
    if (box == "c_modos") {
        // Browsing it starts a change of the first pages; entering or changing, of every page.
        st.enabled = can(EmployeeAction::Modify) &&
                     (entry_.mode == EmployeeMode::Browse ? employee_shown() && page_ <= AdoTb
                                                          : page_ != Alap);
        return st;
    }
    if (box == "emailbe") {
        st.enabled = can(EmployeeAction::Email);
        return st;
    }
    if (box == "kivag" || box == "masol") {
        // Copying out needs a stored employee, while pasting does not, because it starts a new
        // one.
        st.enabled = can(EmployeeAction::Clipboard) && page_ == Alap &&
                     (box == "masol" || stored_employee());
        return st;
    }
    if (is_contract_button(box)) {
        // The photo and the contract are stored employees' own; the folders can be listed always.
        st.enabled = box == "bmp" || box == "jpg" ||
                     (can(EmployeeAction::Contract) && (box == "lejar" || stored_employee()));
        // Placing a picture needs one selected in the list, on top of the contract right and a
        // stored employee required above.
        if (box == "helyere") st.enabled = st.enabled && picture_ >= 0;
        return st;
    }
    if (box == "kep") {
        st.visible = picture_ >= 0;
        st.read_only = true;
        return st;
    }
    if (is_nav(box)) {
        st.enabled = can(EmployeeAction::Navigate);
        return st;
    }
    if (box == "ujazon") {
        st.visible = entry_.mode == EmployeeMode::NumberBox;
        return st;
    }
    if (box == "pkod") {
        st.visible = pay_code_open_;
        return st;
    }
    if (box == "pft") {
        st.visible = pay_value_open_;
        return st;
    }
    if (box == "pnev") {
        st.visible = pay_value_open_ && pay_name_shown_;
        return st;
    }
    auto it = page_of_.find(box);
    if (it == page_of_.end()) return st;
    const int page = it->second;
    // During a locked entry or a pay entry only the boxes of the current page stay enabled.
    st.enabled = !((entry_.locked || entry_.pay_entry) && page != page_);
    // Returned before the read-only rule: this switch belongs to no table and may be set while
    // browsing. Its setting decides what the new and delete buttons do on the education page.
    if (box == "szakkep") return st;
    st.read_only = !entry_.editable[static_cast<std::size_t>(page)];
    if (box == "tkieg.idoszer") st.enabled = st.enabled && entry_.idoszer_on;
    if (box == "fotorzs.foto") {
        // The photo is placed by its own steps, never typed.
        st.read_only = true;
        // Shown while there is a photo, and while a chosen picture may be dropped onto it.
        st.visible = !text::is_blank(text_of(field("fotorzs", "foto"))) || picture_ >= 0;
    }
    return st;
}

// ------------------------------------------------------------------------ editing

bool EmployeeForm::edit(const std::string& box, const Value& v, platform::prompt::Ui& ui) {
    // The return value tells whether the input was accepted. The boxes up to "pft" belong to no
    // buffer and are handled before the name is split; each table field after that has to pass the
    // page, lock and field checks before edit_field() sees it.
    if (box == "ujazon") return number_box(text_of(v), ui);
    if (box == "szakkep") {
        szakkep_ = bool_of(v);
        return true;
    }
    if (box == "pkod") {
        pay_code_chosen(int_of(v), ui);
        // A typed code shows its name beside the amount box. Picking a code from the list in
        // grid_select() leaves the name hidden.
        pay_name_shown_ = true;
        return true;
    }
    if (box == "pft") {
        pay_value(num_of(v));
        return true;
    }
    const auto [table, name] = split_box(box);
    auto it = page_of_.find(box);
    if (table.empty() || it == page_of_.end() || !employee_shown()) return false;
    const int page = it->second;
    if (box == "fotorzs.foto") {
        // A picture file dropped onto the photo place is placed as the button places it.
        const std::string path = text_of(v);
        // The photo is stored at once, so it is accepted only while browsing an employee that
        // already has a record, never in the middle of an entry that could still be cancelled.
        if (text::is_blank(path) || !stored_employee() || entry_.mode != EmployeeMode::Browse)
            return false;
        const bool placed = assign_photo(env(), key_, path, full_name(), ui);
        refresh_foto();
        if (placed) picture_ = -1;
        return placed;
    }
    if (!entry_.editable[static_cast<std::size_t>(page)] || (entry_.locked && page != page_))
        return false;
    if (box == "tkieg.idoszer" && !entry_.idoszer_on) return false;
    Value value = v;
    const auto* f = buf(table).def().field(name);
    if (!f) return false;
    // Typed text for a numeric field is converted here, so that edit_field() stores a number in
    // the buffer.
    if (f->type == store::FieldType::Numeric && std::holds_alternative<std::string>(value))
        value = num_of(value);
    return edit_field(table, name, value, ui);
}

// Must run after each change to one of the four name parts. Empty parts still leave their
// separating blanks: the title "Dr." with the parts "A", "B" and "" gives "Dr. A B " before the
// cut, and so full_name() trims the result when it reads it. The title goes into tnev but not into
// nevind.
void EmployeeForm::rebuild_names() {
    const std::string titul = text::trim(text_of(field("fotorzs", "titul")));
    const std::string dnev = text::trim(text_of(field("fotorzs", "dnev")));
    const std::string dnev1 = text::trim(text_of(field("fotorzs", "dnev1")));
    const std::string dnev2 = text::trim(text_of(field("fotorzs", "dnev2")));
    const std::string first = titul.empty() ? dnev : titul + " " + dnev;
    // Both are made from the name fields, which keep every letter: a long name is cut to them.
    put("fotorzs", "tnev",
        text::left(first + " " + dnev1 + " " + dnev2, schema::k_fotorzs_tnev_width));
    put("fotorzs", "nevind", core::nevind(dnev, dnev1, dnev2, schema::k_fotorzs_nevind_width));
}

bool EmployeeForm::edit_field(const std::string& table, const std::string& name, const Value& v,
                              platform::prompt::Ui& ui) {
    // Special boxes come first and return on their own; the others are put into the buffer first
    // and then trigger their follow-up steps. Those steps can therefore read the new value back
    // through field(), as rebuild_names() does.
    const std::string box = table + "." + name;
    // Returns true when there is nothing to refuse. A refusal with an empty text still rejects the
    // value, only without a message.
    auto refuse = [&](const std::optional<Refusal>& r) {
        if (r && !r->text.empty()) ui.message(r->title, r->text);
        return !r;
    };
    if (box == "fotorzs.adosz" || box == "tstb.htsadosz" || box == "tstb.ehtsadosz") {
        const std::string s = text::upper(text::trim(text_of(v)));
        if (!refuse(madosz(s, box != "fotorzs.adosz"))) return false;
        put(table, name, s);
        if (box == "fotorzs.adosz") {
            // The birth date follows the tax id and overwrites what was there. When no date comes
            // out of the id, the existing birth date stays.
            const Date d = szido_from_adosz(s);
            if (!d.empty()) put("fotorzs", "szido", d);
        }
        return true;
    }
    if (box == "fotorzs.taj") {
        const std::string s = text::upper(text::trim(text_of(v)));
        if (!refuse(mtaj(s))) return false;
        put(table, name, s);
        return true;
    }
    // Emptying this code is refused without a message.
    if (box == "tstb.cskod" && text::is_blank(text_of(v))) return false;
    if (box == "tstb.muszaksz") {
        const std::string s = text::upper(text::trim(text_of(v)));
        if (!refuse(muszaksz(s))) return false;
        put(table, name, s);
        return true;
    }
    if (box == "fotorzs.tipho") {
        int n = int_of(v);
        // A value that does not suit the employee's tipus is not rejected: the user sees the
        // message and the corrected number is stored in its place.
        if (auto c = tipho_correction(text_of(field("fotorzs", "tipus")), n)) {
            ui.message("HIBA", c->text);
            n = c->value;
        }
        put(table, name, Decimal(n));
        return true;
    }
    if (box == "fotorzs.belep") {
        // An unchanged entry date keeps the dates derived from it.
        if (date_of(v) == date_of(field("fotorzs", "belep"))) return true;
        put(table, name, v);
        // These dates are overwritten at each real change of the entry date, so values typed into
        // them separately last only until belep changes again. The first-line check above keeps
        // them when the same date is merely confirmed.
        put("fotorzs", "besdat1", v);
        put("fotorzs", "fjeldat1", v);
        if (text::trim(text_of(field("fotorzs", "alkmin"))) == "23") put("tstb", "kftol", v);
        return true;
    }
    if (auto held = table_codes_.find(box); held != table_codes_.end()) {
        const auto code = held->second.find(text::trim(text_of(v)));
        // The list offers trimmed codes, while the table may hold leading blanks; the stored form
        // is looked up so that comparisons with the code table still match. A code missing from
        // the map is stored as given.
        put(table, name, code != held->second.end() ? Value(code->second) : v);
    } else {
        put(table, name, v);
    }
    if (box == "fotorzs.dnev" || box == "fotorzs.dnev1" || box == "fotorzs.dnev2" ||
        box == "fotorzs.titul")
        rebuild_names();
    else if (box == "fotorzs.alkmin") {
        // Works from the new code and the current tstb values. With no result the three tstb
        // fields keep what they have; otherwise they are replaced together.
        if (auto k = oepkieg(text_of(field("tstb", "allamp")), text_of(field("tstb", "allampe")),
                             text_of(v), text_of(field("fotorzs", "fogjel1")))) {
            put("tstb", "allamp", k->allamp);
            put("tstb", "allampe", k->allampe);
            put("tstb", "oepjog", k->oepjog);
        }
    } else if (box == "fotorzs.neme") {
        // The three names are offered as a default only while all of them are blank, so one filled
        // part is enough to keep a name that was entered by hand.
        if (text::is_blank(text_of(field("tstb", "lnev"))) &&
            text::is_blank(text_of(field("tstb", "lnev1"))) &&
            text::is_blank(text_of(field("tstb", "lnev2")))) {
            put("tstb", "lnev", field("fotorzs", "dnev"));
            put("tstb", "lnev1", field("fotorzs", "dnev1"));
            put("tstb", "lnev2", field("fotorzs", "dnev2"));
        }
    } else if (box == "fotorzs.bank") {
        const std::string s = text::trim(text_of(v));
        // A failed check is only a notice: the value was already put into the buffer above and
        // stays there.
        if (!core::banksze(s)) ui.ask("HIBA", s + "\nHibás bankszámla.");
    } else if (box == "fotorzs.vigsz") {
        const GuardCard g = vigsz_left(text_of(v));
        // Replaces the raw text put above with the value that the check returns.
        put(table, name, g.value);
        if (g.bad) {
            ui.message("", "Hibás igazolvány szám");
            return false;
        }
    } else if (box == "mpd.ig") {
        // Filling in the end date starts the steps for leaving the fund. -1 says that no row of
        // the fund list was chosen.
        if (!date_of(v).empty()) fund_step(-1, true, ui);
    }
    return true;
}

// ------------------------------------------------------------------------ new employee

bool EmployeeForm::number_box(const std::string& typed, platform::prompt::Ui& ui) {
    if (entry_.mode != EmployeeMode::NumberBox) return false;
    const TypedNumber t = clean_typed_number(typed, cazon_);
    if (t.too_long) ui.message("HIBA", "Max 12 jegyű lehet");
    if (t.bad_character) ui.message("HIBA", "Hibás karakter,0-9 szám lehet.");
    if (t.prefix_removed) ui.message("Megjegyzés", "A cégazonositót fölösleges megadni.");
    // The corrected number goes back into the box, so the user sees what remained of the input. If
    // nothing remained, the box stays open for another try.
    entry_.number_typed = t.number;
    if (t.number.empty()) return true;
    // A clash ends the entry and returns to browsing. The buffers still hold the employee shown
    // before, because create_employee() has not run yet.
    if (auto clash = number_clash(env(), cazon_, t.number)) {
        if (clash->same_key)
            ui.message("HIBA!", "Már van ilyen azonositó.");
        else
            ui.message("HIBA", clash->other + " Ez már van.\n" + t.number + " Ezt adta meg.");
        browse();
        return true;
    }
    create_employee(employee_key(cazon_, t.number), false);
    entry_.number_typed.clear();
    paste_into_new(ui);
    return true;
}

void EmployeeForm::create_employee(const std::string& key, bool automatic) {
    // Empties the form and prepares the three tables of which a new employee needs a row from the
    // start: fotorzs, tkieg and tstb. Nothing reaches the store before ok(), and fotorzs_ does not
    // move, so cancel() can bring the previous employee back.
    for (auto& [name, b] : buffers_)
        b.clear();
    key_ = key;
    append_keyed(buf("fotorzs"), key);
    // Index 0 is certain here, because the buffer was emptied above and has just received its
    // first row.
    if (automatic) buf("fotorzs").set(0, "tipus", std::string("ALAP"));
    const int t = append_keyed(buf("tkieg"), key + evho());
    buf("tkieg").set(t, "datum", evho());
    append_keyed(buf("tstb"), key);
    feor_row_ = hrtud_row_ = -1;
    pay_.clear();
    entry_.mode = EmployeeMode::New;
    // The pages left out here stay read-only until their own new button or the modify button opens
    // them.
    for (int p : {Alap, Lakcim, Feor, AdoTb, Szerzodes, HaviJarandosagok})
        entry_.editable[static_cast<std::size_t>(p)] = true;
    entry_.idoszer_on = !automatic;
    page_ = Alap;
    move_focus("fotorzs.dnev");
    if (automatic) {
        // The key is only temporary. Remembering it lets ok() recognise it and swap it for the
        // final number, and the lock keeps the user on the first page until then. An employee with
        // a typed number has its final key already, so its pages can be turned freely.
        entry_.autoaz = key;
        lock();
    }
}

void EmployeeForm::new_pressed(platform::prompt::Ui& ui) {
    if (page_ == HaviJarandosagok) {
        pay_new(ui);
        return;
    }
    if (entry_.mode != EmployeeMode::Browse) return;
    switch (page_) {
    case Alap:
        // Without automatic numbering only the number box opens, and number_box() creates the
        // employee once a usable number is typed. Otherwise the employee is created immediately
        // under a temporary key.
        if (azonmx() == 0) {
            entry_.mode = EmployeeMode::NumberBox;
            entry_.number_typed.clear();
        } else {
            create_employee(temporary_key(env(), cazon_), true);
            paste_into_new(ui);
        }
        return;
    case Feor: {
        if (!employee_shown()) return;
        entry_.mode = EmployeeMode::New;
        lock();
        RowBuffer& b = buf("tfeor");
        feor_row_ = append_keyed(b, key_);
        // The date was chosen by page_changed() when this page was opened.
        b.set(feor_row_, "datum", feordat_);
        entry_.editable[Feor] = true;
        entry_.feor_edit = FeorEdit::NewRow;
        return;
    }
    case Kedvezmenyek:
        entry_.mode = EmployeeMode::New;
        return;
    case Vegzettsegek:
        if (!employee_shown()) return;
        entry_.mode = EmployeeMode::New;
        entry_.editable[Vegzettsegek] = true;
        // Only with the switch on does the button add a row, and the entry is then locked to the
        // page. With it off the page just becomes editable.
        if (szakkep_) {
            lock();
            RowBuffer& b = buf("hrtud");
            hrtud_row_ = append_keyed(b, key_);
            b.set(hrtud_row_, "ev", std::to_string(today().year()));
        }
        return;
    default:
        return;
    }
}

void EmployeeForm::modify_pressed() {
    if (!employee_shown() || !can(EmployeeAction::Modify)) return;
    // The same button has two uses. From browsing it starts a change, and only on the pages up to
    // AdoTb; during an entry it widens the editing to all pages, and then the first page is
    // excluded. The test mirrors the rule for c_modos in state().
    if (entry_.mode == EmployeeMode::Browse ? page_ > AdoTb : page_ == Alap) return;
    entry_.mode = EmployeeMode::Modify;
    // Every page becomes editable below, yet the lock still holds the user on the current one.
    lock();
    entry_.editable.fill(true);
    entry_.idoszer_on = true;
    entry_.feor_edit = FeorEdit::All;
    // The focus goes to the family name, the permanent postcode or the fund's end date.
    if (page_ == Alap)
        move_focus("fotorzs.dnev");
    else if (page_ == Lakcim)
        move_focus("fotorzs.airsz");
    else if (page_ == Nyugdijpenztar)
        move_focus("mpd.ig");
}

// ------------------------------------------------------------------------ deleting

void EmployeeForm::delete_pressed(platform::prompt::Ui& ui) {
    if (page_ == HaviJarandosagok) {
        pay_delete(ui);
        return;
    }
    if (entry_.mode != EmployeeMode::Browse || !employee_shown()) return;
    if (page_ == Feor) {
        RowBuffer& b = buf("tfeor");
        if (feor_order().empty()) {
            ui.message("HIBA", "Nincs kijelölve.");
            return;
        }
        // Only a row that is already stored can be deleted here; a row just added is dropped by
        // cancelling.
        if (feor_row_ < 0 || feor_row_ >= b.size() || b.row(feor_row_).is_new()) return;
        const std::string title = text::trim(text_of(b.get(feor_row_, "feorsz"))) + " " +
                                  text::trim(text_of(b.get(feor_row_, "beoszt")));
        if (!ui.ask(title, "Régi adat törölhető?")) return;
        entry_.mode = EmployeeMode::Delete;
        lock();
        // The row is only marked in the buffer. The table changes when ok() writes it, and
        // cancel() brings the row back by loading again. The latest remaining row then becomes the
        // current one, or none when the list is empty.
        b.remove(feor_row_);
        const auto order = feor_order();
        feor_row_ = order.empty() ? -1 : order.back();
        return;
    }
    if (page_ == Szerzodes) {
        delete_picture(ui);
        return;
    }
    if (page_ == Vegzettsegek && szakkep_) {
        RowBuffer& b = buf("hrtud");
        // The selected index is checked before use, since it can be -1 or point to a row that is
        // new or already marked as deleted.
        if (hrtud_row_ >= 0 && hrtud_row_ < b.size() && !b.row(hrtud_row_).is_new() &&
            !b.row(hrtud_row_).deleted) {
            const std::string title = "Kódja=" + text::trim(text_of(b.get(hrtud_row_, "szkkod"))) +
                                      text::trim(text_of(b.get(hrtud_row_, "liskod")));
            if (ui.ask(title, "Szakképzettség adat törölhető?")) {
                entry_.mode = EmployeeMode::Delete;
                lock();
                b.remove(hrtud_row_);
                hrtud_row_ = -1;
                return;
            }
        }
    }
    delete_employee(ui);
}

void EmployeeForm::delete_employee(platform::prompt::Ui& ui) {
    if (!ui.ask("A törlés az egész törzsadatra vonatkozik", "Rendben van?")) return;
    // An employee who has rows in ber must stay, as those rows refer to the key. Otherwise the
    // deletion is only noted in delete_pending, and the tables are left alone until ok().
    store::Cursor ber = env().cursor("ber");
    ber.set_order("azon");
    if (ber.seek(key_)) {
        ui.message("HIBA!", "Nem törölhető,számfejtve van.");
        return;
    }
    entry_.mode = EmployeeMode::Delete;
    lock();
    entry_.delete_pending = true;
    page_ = Alap;
}

namespace {

// Deletes every row of every table that carries the employee key (the month tables by their
// first 15 characters), so that a number given again inherits nothing.
void delete_everywhere(store::Database& db, const std::string& key) {
    for (const auto& t : db.catalogue().tables()) {
        // The catalogue can list tables that this store does not have, and those are passed over.
        if (!db.has_table(t.name)) continue;
        const auto* f = db.def(t.name).field("azon");
        // A column counts as holding the key only if it is text and at least as wide as the key; a
        // numeric or narrower azon is left alone.
        if (!f || f->type != store::FieldType::Char || f->width < schema::k_azon_width) continue;
        db.mark_deleted(t.name, {"SUBSTR(azon, 1, 15) = ?1", {key}});
    }
}

} // namespace

// ------------------------------------------------------------------------ OK and cancel

bool EmployeeForm::validate(platform::prompt::Ui& ui) {
    // Runs before a new or changed employee is stored. A refusal stops at the first failing group
    // and leaves the buffers as they are, so the user can correct them. The required fields are
    // the exception to one fault at a time: they are gathered into one message.
    const auto missing = fthh([this](std::string_view q) {
        const auto [t, f] = split_box(std::string(q));
        return field(t, f);
    });
    if (!missing.empty()) {
        std::string lines;
        for (const auto& l : missing)
            lines += (lines.empty() ? "" : "\n") + l;
        ui.message(k_fthh_title, lines);
        return false;
    }
    if (auto r = h_hetiid(int_of(field("tkieg", "hetiido")), bool_of(field("tkieg", "idoszer")))) {
        ui.message(r->title, r->text);
        return false;
    }
    const RowBuffer& f = buf("fotorzs");
    const std::string adosz = text::trim(text_of(field("fotorzs", "adosz")));
    // The search for duplicates is made only for a new employee or a changed tax id. The old id
    // has to be read from the table, because the buffer already holds the edited one. A hit is
    // just a warning and does not stop the store.
    bool check_duplicates = f.row(f.first()).is_new();
    if (!check_duplicates) {
        store::Cursor c = env().cursor("fotorzs");
        c.go(f.row(f.first()).recno);
        check_duplicates = text::trim(c.str("adosz")) != adosz;
    }
    if (check_duplicates) {
        const NameParts name{text_of(field("fotorzs", "titul")), text_of(field("fotorzs", "dnev")),
                             text_of(field("fotorzs", "dnev1")),
                             text_of(field("fotorzs", "dnev2"))};
        if (auto w = ellen1(env(), cazon_, adosz, key_, name)) ui.message("FIGYELMEZTETÉS", *w);
    }
    if (auto r = foreign_residence(bool_of(field("fotorzs", "kulfoldi")),
                                   date_of(field("tstb", "kulhigd")),
                                   text_of(field("tstb", "kulhigsz")))) {
        ui.message(r->title, r->text);
        return false;
    }
    const std::string vigsz = text_of(field("fotorzs", "vigsz"));
    if (text::is_blank(vigsz)) {
        // Without a card number its two validity dates have no meaning, so they are cleared in the
        // buffer before it is written.
        if (!date_of(field("fotorzs", "vigtol")).empty()) put("fotorzs", "vigtol", Date());
        if (!date_of(field("fotorzs", "vigig")).empty()) put("fotorzs", "vigig", Date());
    } else if (auto r = vigsz_ok(vigsz, date_of(field("fotorzs", "vigtol")),
                                 date_of(field("fotorzs", "vigig")))) {
        ui.message(r->refusal.title, r->refusal.text);
        return false;
    }
    return true;
}

bool EmployeeForm::ok(platform::prompt::Ui& ui) {
    // Pay items are entered while the mode is still Browse, so they are stored on their own path,
    // without validate() or the buffers. They are then read again to show the stored state.
    if (page_ == HaviJarandosagok && entry_.mode == EmployeeMode::Browse) {
        if (stored_employee()) pay_.store(env());
        pay_normal();
        entry_.pay_entry = false;
        browse();
        if (stored_employee()) pay_.read(env(), key_, evho());
        return true;
    }
    if (entry_.mode == EmployeeMode::Browse || entry_.mode == EmployeeMode::NumberBox) return false;
    // A deletion is not validated, since incomplete data must not prevent it.
    if ((entry_.mode == EmployeeMode::New || entry_.mode == EmployeeMode::Modify) && !validate(ui))
        return false;
    // This has to be read before the store: afterwards the row has been written and settled. It is
    // taken from the row, not from the mode, because joining a pension fund can turn the mode of a
    // new employee into Modify.
    const bool was_new = !entry_.delete_pending && buf("fotorzs").first() >= 0 &&
                         buf("fotorzs").row(buf("fotorzs").first()).is_new();
    // Copied because browse() below resets entry_, while the cursor position chosen after it still
    // depends on this.
    const bool deleted = entry_.delete_pending;
    // A failed store rolls the tables back; the buffers and the key go back with them, so that
    // a second OK gives the number again.
    const auto saved = buffers_;
    const std::string saved_key = key_;
    try {
        store::Transaction tx(env());
        if (entry_.delete_pending) {
            store::Cursor ber = env().cursor("ber");
            ber.set_order("azon");
            // Asked again inside the transaction, because pay may have been calculated since the
            // delete button was pressed. Returning here leaves the transaction without a commit.
            if (ber.seek(key_)) {
                ui.message("HIBA!", "Nem törölhető,számfejtve van.");
                return false;
            }
            delete_everywhere(env(), key_);
        } else {
            // The final number is given only now, so a cancelled entry uses none. The key is
            // replaced in all buffers first, then in rows that were already stored under the
            // temporary key, and last in key_, which the steps below use.
            if (!entry_.autoaz.empty() && key_ == entry_.autoaz) {
                const std::string final_key = give_number(env(), cazon_);
                for (auto& [name, b] : buffers_)
                    rekey(b, entry_.autoaz, final_key);
                rewrite_key(env(), entry_.autoaz, final_key);
                key_ = final_key;
            }
            // Must be decided before the loop: once the buffers are written, the stored tax id
            // equals the edited one and the row is no longer new, so the change could not be seen
            // any more.
            const bool follow = follows_tax_id();
            for (const char* t : k_store_order) {
                write_or_throw(buf(t));
                buf(t).settle();
            }
            // The readers that find dependants by the employee's tax id must still find them.
            if (follow) follow_tax_id(env(), key_, text::trim(text_of(field("fotorzs", "adosz"))));
        }
        tx.commit();
    } catch (...) {
        buffers_ = saved;
        key_ = saved_key;
        throw;
    }
    const std::int64_t stored_at = deleted || buf("fotorzs").first() < 0
                                       ? 0
                                       : buf("fotorzs").row(buf("fotorzs").first()).recno;
    // Runs after the commit, so the new employee is in the store, and before browse() and show(),
    // so the buffers still hold the data.
    if (was_new && after_new_) after_new_(env(), key_, ui);
    browse();
    reload_list();
    if (deleted || stored_at == 0)
        fotorzs_->go_top();
    else
        fotorzs_->go(stored_at);
    show(&ui);
    return true;
}

void EmployeeForm::cancel() {
    if (page_ == HaviJarandosagok && entry_.mode == EmployeeMode::Browse) {
        // On the pay page the items are read from the store again, which drops the added, changed
        // and deleted ones.
        browse();
        if (stored_employee()) pay_.read(env(), key_, evho());
        return;
    }
    if (entry_.mode == EmployeeMode::Browse) return;
    browse();
    // Starting a new employee does not move the cursor, so show() normally brings back the
    // previous one. Only a cursor at its end has to be set back to the last shown record.
    if (fotorzs_->eof() && aktrc_ > 0) fotorzs_->go(aktrc_);
    show();
}

void EmployeeForm::find(platform::prompt::Ui& ui) {
    if (!finder_) return;
    EmployeeFinder kerd(*fotorzs_, cazon_);
    finder_(kerd, ui);
    // The finder works on the form's own cursor and may change its order. The record found is
    // therefore noted before the name order is restored; if the search ran to the end, the
    // employee shown before is kept.
    const std::int64_t at = fotorzs_->eof() ? aktrc_ : fotorzs_->recno();
    fotorzs_->set_order("dnev");
    if (at > 0) fotorzs_->go(at);
    show(&ui);
}

void EmployeeForm::ensure_tstb() {
    // Reloading the buffer below cannot lose edits, as this point is reached only when the buffer
    // has no rows.
    if (!stored_employee() || buf("tstb").size() > 0) return;
    // Stored at once, beside the buffered edits.
    store::Cursor t = env().cursor("tstb");
    t.append_blank();
    t.replace("azon", key_);
    buf("tstb").load(key_);
}

// ------------------------------------------------------------------------ pages and buttons

void EmployeeForm::page_changed(int page, platform::prompt::Ui& ui) {
    if (page < 0 || page >= k_pages || page == page_) return;
    // The page stays put while an entry is tied to it or the number box is open; the user has to
    // finish with OK or cancel first.
    if (entry_.locked || entry_.pay_entry || entry_.mode == EmployeeMode::NumberBox) return;
    page_ = page;
    switch (page) {
    case Feor:
        // Default date for a new tfeor row: the first row starts on the entry date, later ones
        // today.
        feordat_ = feor_order().empty() ? date_of(field("fotorzs", "belep")) : today();
        break;
    case Kedvezmenyek:
    case Vegzettsegek:
        ensure_tstb();
        break;
    case AdoTb: {
        if (!employee_shown()) break;
        store::Cursor ber = env().cursor("ber");
        ber.set_order("azon");
        if (ber.seek(key_))
            ui.message("FIGYELEM", "Ezt a lapot a rögzit/számfejt helyen módositsa");
        break;
    }
    case HaviJarandosagok:
        if (stored_employee())
            pay_.read(env(), key_, evho());
        else
            pay_.clear();
        break;
    default:
        break;
    }
}

void EmployeeForm::press(const std::string& button, platform::prompt::Ui& ui) {
    if (button == "c_exit") {
        request_close();
        return;
    }
    // OK and cancel pass without this test because ok() and cancel() check the mode themselves.
    // The other buttons go through state(), so a disabled one does nothing even if a press
    // arrives.
    if (!state(button).enabled && button != "c_ok" && button != "c_megs") return;
    if (button == "c_belep")
        new_pressed(ui);
    else if (button == "c_modos")
        modify_pressed();
    else if (button == "c_torol")
        delete_pressed(ui);
    else if (button == "c_ok")
        ok(ui);
    else if (button == "c_megs")
        cancel();
    else if (button == "emailbe") {
        email_import(env(), app().session_user, ui);
        // The import writes straight to the table, so the shown employee is loaded again;
        // otherwise the buffer would still hold the old address.
        show(&ui);
    } else if (button == "c_keres")
        find(ui);
    else if (button == "kivag")
        cut(ui);
    else if (button == "masol")
        paste_pressed(ui);
    else if (button == "bmp" || button == "jpg")
        open_pictures(button == "bmp" ? ".bmp" : ".jpg", ui);
    else if (button == "helyere")
        drop_picture(ui);
    else if (button == "munkaszerzodes")
        contract(ui);
    else if (button == "lejar")
        expiry_list(ui);
    else
        WorkingForm::press(button, ui);
}

// ------------------------------------------------------------------------ copy and paste

std::string EmployeeForm::full_name() const {
    return text::trim(text_of(field("fotorzs", "tnev")));
}

// A stored employee's changed tax id, or a new one's with pasted dependants, is followed by the
// dependants' copy of it.
bool EmployeeForm::follows_tax_id() const {
    const RowBuffer& f = buf("fotorzs");
    const int row = f.first();
    if (row < 0) return false;
    if (f.row(row).is_new()) return buf("eltart").size() > 0;
    store::Cursor c = env().cursor("fotorzs");
    c.go(f.row(row).recno);
    return text::trim(c.str("adosz")) != text::trim(text_of(f.get(row, "adosz")));
}

void EmployeeForm::cut(platform::prompt::Ui& ui) {
    if (!stored_employee()) return;
    cut1(env(), app().workstation, key_, ui);
}

void EmployeeForm::paste_pressed(platform::prompt::Ui& ui) {
    // Set before the new employee is started, because with typed numbers the pasting happens
    // later, when number_box() has accepted a number. The request lives in entry_, so browse()
    // also cancels it.
    entry_.paste = true;
    new_pressed(ui);
}

void EmployeeForm::paste_into_new(platform::prompt::Ui& ui) {
    if (!entry_.paste || mtr() != 'B' || buf("fotorzs").first() < 0) return;
    // Cleared at once so that the data is pasted a single time. If paste1() returns nothing, the
    // new employee simply stays blank.
    entry_.paste = false;
    const auto data = paste1(env(), app().workstation, key_, evho(), ui);
    if (!data) return;
    auto fill = [&](const char* table, int row, const FieldValues& values) {
        RowBuffer& b = buf(table);
        // The copied azon is skipped because the rows must keep the new employee's key; names that
        // the table does not have are skipped too.
        for (const auto& [name, v] : values)
            if (name != "azon" && b.def().field(name)) b.set(row, name, v);
    };
    fill("fotorzs", buf("fotorzs").first(), data->fotorzs);
    fill("tstb", buf("tstb").first(), data->tstb);
    fill("tkieg", buf("tkieg").first(), data->tkieg);
    // For tables that can hold several rows per employee: each copied row is appended under the
    // new key. The three tables filled above had their row already from create_employee().
    auto add = [&](const char* table, const FieldValues& values) {
        const int row = append_keyed(buf(table), key_);
        fill(table, row, values);
        return row;
    };
    if (data->tfeor) feor_row_ = add("tfeor", *data->tfeor);
    for (const auto& r : data->eltart)
        add("eltart", r);
    for (const auto& r : data->hrtud)
        add("hrtud", r);
    for (const auto& r : data->egyedul)
        add("egyedul", r);
    const auto edu = hrtud_rows();
    hrtud_row_ = edu.empty() ? -1 : edu.front();
}

// ------------------------------------------------------------------------ contract page

void EmployeeForm::open_pictures(const std::string& extension, platform::prompt::Ui& ui) {
    const auto folder = ui.choose_folder("Fényképek könyvtárának megnyitása");
    if (!folder) return;
    // The list is not emptied: the pictures of several folders can be listed together.
    for (auto& f : picture_files(*folder, extension))
        pictures_.push_back(std::move(f));
}

// The photo is stored at once, beside the buffered edits: the buffered row follows the stored
// value without a pending change.
void EmployeeForm::refresh_foto() {
    RowBuffer& b = buf("fotorzs");
    const int row = b.first();
    if (row < 0 || b.row(row).is_new()) return;
    store::Cursor c = env().cursor("fotorzs");
    c.go(b.row(row).recno);
    const Value foto = c.get("foto");
    b.set(row, "foto", foto);
    b.rebase(row, "foto", foto);
}

void EmployeeForm::drop_picture(platform::prompt::Ui& ui) {
    // Only while browsing, since the photo is written to the store at once and could not be undone
    // by cancel(). The selection is dropped afterwards whatever the outcome.
    if (picture_ < 0 || !stored_employee() || entry_.mode != EmployeeMode::Browse) return;
    assign_photo(env(), key_, pictures_[static_cast<std::size_t>(picture_)], full_name(), ui);
    refresh_foto();
    picture_ = -1;
}

void EmployeeForm::delete_picture(platform::prompt::Ui& ui) {
    if (!stored_employee()) return;
    remove_photo(env(), key_, full_name(), ui);
    refresh_foto();
}

void EmployeeForm::contract(platform::prompt::Ui& ui) {
    if (!stored_employee() || entry_.mode != EmployeeMode::Browse) return;
    munkaszerzodes(env(), {app().data_dir, app().workstation, default_word_processor(), {}}, cazon_,
                   key_, ui);
}

void EmployeeForm::expiry_list(platform::prompt::Ui& ui) {
    if (entry_.mode != EmployeeMode::Browse) return;
    forms::ReportContext ctx;
    ctx.host = host_.get();
    ctx.reports_dir = reports_dir_;
    ctx.cazon = text::trim(cazon_);
    ctx.cegnev = text::trim(hvez().str("cegnev"));
    const std::string ho = evho();
    // The month "202403" is printed as "2024.03"; a text shorter than six characters is used
    // unchanged.
    ctx.period = ho.size() >= 6 ? ho.substr(0, 4) + "." + ho.substr(4, 2) : ho;
    mszerle(env(), app().workstation, cazon_, ctx, ui);
    show(&ui);
}

// ------------------------------------------------------------------------ pension fund

void EmployeeForm::fund_step(int fund_row, bool from_end_date, platform::prompt::Ui& ui) {
    // Serves both directions: without an mpd row it lets the employee join the fund chosen in the
    // list, and with one it lets the employee leave, provided an end date is filled in. Nothing is
    // stored here; the buffered row waits for ok().
    if (!employee_shown()) return;
    RowBuffer& m = buf("mpd");
    const int row = m.first();
    if (from_end_date) {
        const Date tol = date_of(m.get(row, "tol")), ig = date_of(m.get(row, "ig"));
        if (!ig.empty() && ig < tol) {
            ui.message("HIBA", "Az ig<tól.");
            return;
        }
    }
    const std::string tnev = text::trim(text_of(field("fotorzs", "tnev")));
    auto fund = [&](const std::string& mpaz) {
        store::Cursor c = env().cursor("mp");
        c.set_order("mpaz");
        return c.seek_exact(mpaz) ? text::trim(c.str("nev")) : std::string();
    };
    if (row < 0) {
        if (fund_row < 0) return;
        store::Cursor c = env().cursor("mp");
        c.set_order("mpaz");
        c.go_top();
        // fund_row is a position in the mpaz order, the order in which grid_value() lists the
        // funds. If the two differed, the user would join another fund than the one clicked.
        c.skip(fund_row);
        if (c.eof()) return;
        const std::string mpaz = c.str("mpaz");
        if (!ui.ask("FELVÉTEL NYUGDIJPÉNZTÁRBA", text::trim(mpaz) + "\n" + fund(mpaz) + "\n" +
                                                     tnev +
                                                     "\ndolgozót a fenti nyugdijpénztárba "
                                                     "lépteti be?\nRendben van?"))
            return;
        // The lock is set only when the step starts from browsing, and this must be tested before
        // the mode is overwritten. An entry already running keeps the freedom to turn pages that
        // it had.
        if (entry_.mode == EmployeeMode::Browse) lock();
        entry_.mode = EmployeeMode::Modify;
        entry_.editable[Nyugdijpenztar] = true;
        const int r = append_keyed(m, key_);
        m.set(r, "mpaz", mpaz);
        m.set(r, "dnev", tnev);
        m.set(r, "tol", field("fotorzs", "belep"));
        return;
    }
    if (date_of(m.get(row, "ig")).empty()) return;
    const std::string mpaz = text_of(m.get(row, "mpaz"));
    if (!ui.ask("KILÉPÉS NYUGDIJPÉNZTÁRBÓL",
                text::trim(mpaz) + "\n" + fund(mpaz) + "\n" + tnev +
                    "\ndolgozót a fenti nyugdijpénztárból kilépteti?\nRendben van?")) {
        // When the user says no, the end date is taken back, so the membership goes on and the row
        // does not look ended.
        m.set(row, "ig", Date());
        return;
    }
    if (entry_.mode == EmployeeMode::Browse) lock();
    entry_.mode = EmployeeMode::Modify;
    // Leaving removes the membership row itself; with the mode at Modify, ok() will write the
    // removal.
    m.remove(row);
}

// ------------------------------------------------------------------------ grids

int EmployeeForm::grid_rows(const std::string& grid) const {
    if (grid == "dolgozok") return static_cast<int>(list_.size());
    if (grid == "tfeor") return static_cast<int>(feor_order().size());
    if (grid == "hrtud") return static_cast<int>(hrtud_rows().size());
    if (grid == "mp") return static_cast<int>(env().cursor("mp").count());
    if (grid == "pow") return static_cast<int>(pay_.rows().size());
    if (grid == "berkodok") return static_cast<int>(env().cursor("berkod").count());
    if (grid == "fajlok") return static_cast<int>(pictures_.size());
    return 0;
}

Value EmployeeForm::grid_value(const std::string& grid, int row, const std::string& column) const {
    if (row < 0) return std::string();
    if (grid == "dolgozok") {
        if (row >= static_cast<int>(list_.size())) return std::string();
        // Drawing the grid uses a cursor of its own, so the shown employee's position in fotorzs_
        // is not disturbed.
        store::Cursor c = env().cursor("fotorzs");
        c.go(list_[static_cast<std::size_t>(row)]);
        return c.get(column);
    }
    if (grid == "tfeor") {
        const auto order = feor_order();
        if (row >= static_cast<int>(order.size())) return std::string();
        return buf("tfeor").get(order[static_cast<std::size_t>(row)], column);
    }
    if (grid == "hrtud") {
        const auto rows = hrtud_rows();
        if (row >= static_cast<int>(rows.size())) return std::string();
        return buf("hrtud").get(rows[static_cast<std::size_t>(row)], column);
    }
    // The row is reached by skipping from the top in a fixed order. grid_select(), fund_step() and
    // grid_current() count in the same order, and all of them have to change together.
    if (grid == "mp" || grid == "berkodok") {
        store::Cursor c = env().cursor(grid == "mp" ? "mp" : "berkod");
        c.set_order(grid == "mp" ? "mpaz" : "kod");
        c.go_top();
        c.skip(row);
        return c.eof() ? Value(std::string()) : c.get(column);
    }
    if (grid == "pow") {
        if (row >= static_cast<int>(pay_.rows().size())) return std::string();
        const PayItem& p = pay_.rows()[static_cast<std::size_t>(row)];
        if (column == "kod") return p.kod;
        // A deleted item stays in the list with this mark until OK or cancel settles the entry.
        if (column == "megn") return p.deleted ? "(törölve) " + p.megn : p.megn;
        if (column == "ft") return p.ft;
        if (column == "mikor") return p.mikor;
        if (column == "tol") return p.tol;
        if (column == "ig") return p.ig;
    }
    if (grid == "fajlok" && row < static_cast<int>(pictures_.size()))
        return pictures_[static_cast<std::size_t>(row)];
    return std::string();
}

std::vector<forms::MenuEntry> EmployeeForm::context_menu(const std::string& name) const {
    // The entry is offered only on the modify button, and only while the import is allowed. The
    // state is checked again when the entry is chosen, as it may have changed while the menu was
    // open.
    if (name != "c_modos" || !state("emailbe").enabled) return {};
    return {{"emailbe", "Email cim átvét"}};
}

void EmployeeForm::context_menu_chosen(const std::string& name, const std::string& entry,
                                       platform::prompt::Ui& ui) {
    if (name == "c_modos" && entry == "emailbe" && state("emailbe").enabled) press("emailbe", ui);
}

forms::CellStyle EmployeeForm::grid_style(const std::string& grid, int row,
                                          const std::string&) const {
    // The employee's own fund in the fund list, red and bold.
    if (grid == "mp")
        return row >= 0 && row == grid_current("mp")
                   ? forms::CellStyle{forms::colours::current, "", true}
                   : forms::CellStyle{};
    if (grid != "dolgozok" || row < 0 || row >= static_cast<int>(list_.size())) return {};
    const std::int64_t rec = list_[static_cast<std::size_t>(row)];
    return employee_style(env(), rec, month_of(evho()), rec == aktrc_);
}

int EmployeeForm::grid_current(const std::string& grid) const {
    if (grid == "dolgozok") {
        // The record number is turned back into a grid row. An employee missing from the list
        // gives -1, which means no current row.
        auto it = std::find(list_.begin(), list_.end(), aktrc_);
        return it == list_.end() ? -1 : static_cast<int>(it - list_.begin());
    }
    if (grid == "tfeor" || grid == "hrtud") {
        const auto rows = grid == "tfeor" ? feor_order() : hrtud_rows();
        const int want = grid == "tfeor" ? feor_row_ : hrtud_row_;
        auto it = std::find(rows.begin(), rows.end(), want);
        return it == rows.end() ? -1 : static_cast<int>(it - rows.begin());
    }
    if (grid == "mp") {
        // Counts the funds in mpaz order until the employee's own is met. An employee without a
        // fund, or with one that the table lacks, has no current row.
        const std::string mpaz = text_of(buf("mpd").get(buf("mpd").first(), "mpaz"));
        if (text::is_blank(mpaz)) return -1;
        store::Cursor c = env().cursor("mp");
        c.set_order("mpaz");
        int i = 0;
        for (c.go_top(); !c.eof(); c.skip(), ++i)
            if (c.str("mpaz") == mpaz) return i;
        return -1;
    }
    if (grid == "pow") return pay_row_;
    if (grid == "fajlok") return picture_;
    return -1;
}

void EmployeeForm::grid_select(const std::string& grid, int row, platform::prompt::Ui& ui) {
    if (grid == "dolgozok") {
        // Moving to another employee reloads the buffers and would lose an entry in progress, so
        // the right is checked before the cursor is touched.
        if (!can(EmployeeAction::Pick) || row < 0 || row >= static_cast<int>(list_.size())) return;
        fotorzs_->go(list_[static_cast<std::size_t>(row)]);
        show(&ui);
        move_focus("c_ok");
        return;
    }
    if (grid == "tfeor") {
        const auto order = feor_order();
        if (row >= 0 && row < static_cast<int>(order.size()))
            feor_row_ = order[static_cast<std::size_t>(row)];
        return;
    }
    if (grid == "hrtud") {
        const auto rows = hrtud_rows();
        if (row >= 0 && row < static_cast<int>(rows.size()))
            hrtud_row_ = rows[static_cast<std::size_t>(row)];
        return;
    }
    if (grid == "mp") {
        // The qualified name is needed because the form's own can() hides the free function of the
        // same name.
        if (employees::can(entry_.mode, EmployeeAction::PensionFund)) fund_step(row, false, ui);
        return;
    }
    if (grid == "pow") {
        pay_row_ = row;
        return;
    }
    if (grid == "fajlok") {
        if (row >= 0 && row < static_cast<int>(pictures_.size())) picture_ = row;
        return;
    }
    if (grid == "berkodok") {
        if (!stored_employee() || entry_.mode != EmployeeMode::Browse) return;
        if (pay_.calculated()) {
            ui.message("KÖZLEMÉNY", k_calculated_notice);
            return;
        }
        store::Cursor c = env().cursor("berkod");
        c.set_order("kod");
        c.go_top();
        c.skip(row);
        if (c.eof()) return;
        // Set before pay_code_chosen(), which returns without doing anything when no pay entry is
        // running. Picking from the list skips the step of typing the code and goes straight to
        // the amount.
        entry_.pay_entry = true;
        pay_name_shown_ = false;
        pay_code_chosen(int_of(c.str("kod")), ui);
    }
}

bool EmployeeForm::grid_edit(const std::string& grid, int row, const std::string& column,
                             const Value& v, platform::prompt::Ui&) {
    if (grid == "tfeor") {
        const auto order = feor_order();
        if (!entry_.editable[Feor] || row < 0 || row >= static_cast<int>(order.size()))
            return false;
        // The key column is never typed, and a freshly added row does not accept mvhely. After the
        // modify button feor_edit is All and the second limit falls away.
        if (column == "azon") return false;
        if (entry_.feor_edit == FeorEdit::NewRow && column == "mvhely") return false;
        if (entry_.feor_edit == FeorEdit::None) return false;
        const int r = order[static_cast<std::size_t>(row)];
        RowBuffer& b = buf("tfeor");
        b.set(r, column, v);
        if (column == "feorsz") {
            store::Cursor f = env().cursor("feor");
            f.set_order("kod");
            const std::string code = text::trim(text_of(v));
            // The description follows the code at each change and is emptied when the code is
            // blank or unknown, so an old description never stays beside a new code.
            b.set(r, "beoszt",
                  !code.empty() && f.seek_exact(code) ? text::trim(f.str("megn")) : std::string());
        }
        feor_row_ = r;
        return true;
    }
    if (grid == "hrtud") {
        const auto rows = hrtud_rows();
        if (!entry_.editable[Vegzettsegek] || row < 0 || row >= static_cast<int>(rows.size()))
            return false;
        const int r = rows[static_cast<std::size_t>(row)];
        RowBuffer& b = buf("hrtud");
        const std::string kind = text::trim(text_of(b.get(r, "tipus")));
        if (column == "tipus") {
            const std::string k = text::upper(text::trim(text_of(v)));
            const auto& kinds = education_kinds();
            // Only the listed kinds are accepted: "tanfolyam" is stored as "TANFOLYAM", other text
            // is refused.
            if (std::find(kinds.begin(), kinds.end(), k) == kinds.end()) return false;
            b.set(r, column, k);
            return true;
        }
        if (column == "liskod" || column == "szkkod") {
            // Each code column belongs to one kind of row: liskod to school education, szkkod to
            // qualifications. The kind must therefore be set before the code.
            if (kind != (column == "liskod" ? "ISK.VÉGZETTSÉG" : "SZAKKÉPESITÉS")) return false;
            const std::string code = text::trim(text_of(v));
            b.set(r, column, code);
            // The two columns bear the names of their code tables, so the column name opens the
            // right one. Unlike in the tfeor grid, an unknown code leaves the description as it
            // was.
            store::Cursor c = env().cursor(column);
            c.set_order("kod");
            if (!code.empty() && c.seek_exact(code)) b.set(r, "megn", text::trim(c.str("megn")));
            return true;
        }
        b.set(r, column, v);
        return true;
    }
    if (grid == "pow") {
        if (!stored_employee() || pay_.calculated() || row < 0 ||
            row >= static_cast<int>(pay_.rows().size()))
            return false;
        PayItem& p = pay_.rows()[static_cast<std::size_t>(row)];
        if (p.deleted) return false;
        const Date d = date_of(v);
        if (column == "mikor")
            p.mikor = d;
        else if (column == "tol")
            p.tol = d;
        else if (column == "ig")
            p.ig = d;
        else
            return false;
        // A changed date starts a pay entry, which keeps the user on this page until OK stores it
        // or cancel drops it.
        entry_.pay_entry = true;
        return true;
    }
    return false;
}

// ------------------------------------------------------------------------ page 9

void EmployeeForm::pay_new(platform::prompt::Ui& ui) {
    // Pay items are stored under the employee's key, so the employee needs a record first. A month
    // already calculated takes no new items either.
    if (!stored_employee()) {
        ui.message("HIBA", "Előbb tárolja a dolgozó adatait az Ok gombbal!");
        return;
    }
    if (pay_.calculated()) {
        ui.message("KÖZLEMÉNY", k_calculated_notice);
        return;
    }
    entry_.pay_entry = true;
    // Only the code box opens at first; the amount box follows when pay_code_chosen() accepts the
    // code.
    pay_code_open_ = true;
    pay_value_open_ = false;
    pay_code_ = 0;
    pay_name_shown_ = true;
}

void EmployeeForm::pay_code_chosen(int code, platform::prompt::Ui& ui) {
    if (!entry_.pay_entry || pay_.calculated()) return;
    if (auto r = pay_.check_code(env(), code)) {
        ui.message(r->title, r->text);
        // A refused code closes both boxes but leaves the pay entry running, so the new button
        // works again at once and items added earlier are kept.
        pay_normal();
        return;
    }
    pay_code_ = code;
    pay_code_open_ = true;
    pay_value_open_ = true;
    pay_ft_ = Decimal(0);
}

void EmployeeForm::pay_value(Decimal ft) {
    // Ignores an amount that arrives when its box is closed, as pay_code_ would then be 0. After
    // adding, the boxes close and the pay entry stays on, so several items can be entered before
    // one OK.
    if (!pay_value_open_) return;
    pay_.add(env(), pay_code_, ft);
    pay_normal();
}

void EmployeeForm::pay_normal() {
    // Closes the two boxes and forgets the code and amount. It does not touch entry_.pay_entry;
    // that ends with browse().
    pay_code_open_ = pay_value_open_ = false;
    pay_code_ = 0;
    pay_ft_ = Decimal(0);
}

void EmployeeForm::pay_delete(platform::prompt::Ui& ui) {
    if (!stored_employee()) return;
    if (pay_.calculated()) {
        ui.message("KÖZLEMÉNY", k_calculated_notice);
        return;
    }
    // The selection comes from the grid unchecked and can outlive a shorter list, so its range is
    // tested before the item is read.
    if (pay_row_ < 0 || pay_row_ >= static_cast<int>(pay_.rows().size())) return;
    const PayItem& p = pay_.rows()[static_cast<std::size_t>(pay_row_)];
    if (p.deleted) return;
    if (!ui.ask(p.megn, "Törölhető?")) return;
    // Makes the removal part of a running pay entry: the item is stored as removed by ok(), and
    // cancel() reads the list again.
    entry_.pay_entry = true;
    pay_.remove(pay_row_);
}

} // namespace dax::employees
