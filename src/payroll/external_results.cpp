/*
 * Browses a firm's employees and their months, and takes month results typed by the clerk instead
 * of calculating them. start() must run first: it opens the employee cursor and creates the
 * buffers that the rest dereferences. From there read_employee() loads the employee's months, and
 * show() picks one, loads its tax-item and settings records and unpacks its pay items into a list.
 * Edits stay in the buffers and that list until ok() folds the list back through potbe() and
 * stores everything together, or cancel() drops it. mode_ decides which buttons and edits are
 * accepted at each moment.
 */
#include "payroll/external_results.h"

#include <algorithm>

#include "core/text.h"
#include "forms/values.h"
#include "payroll/month_store.h"
#include "platform/store/cursor.h"
#include "schema/widths.h"
#include "timedata/pay_items.h"

namespace dax::payroll {

namespace store = platform::store;
using forms::RowBuffer;
using forms::Value;
using platform::prompt::Ui;

// The codes are three characters, right-aligned, and are compared as text. edit() therefore pads
// what it receives (21 becomes " 21") and show() pads the stored number the same way. A code added
// here without that padding would not be found.
const AllowanceKind k_allowance_kinds[13] = {{"  0", "Nincs kedvezmény"},
                                             {"  3", "Karrier Hid Program"},
                                             {" 21", "START kezdő"},
                                             {" 22", "START Plus"},
                                             {" 23", "START extra"},
                                             {" 24", "START bonus"},
                                             {" 41", "Rehab.kártya"},
                                             {" 42", "Közfoglalkoztatás"},
                                             {" 43", "Részmunkaidős fogl"},
                                             {"122", "START Plus;Nettó megőrzés"},
                                             {"123", "START extra;Nettó megőrzés"},
                                             {"124", "START bonus;Nettó megőrzés"},
                                             {"103", "Karrier hid;Nettó megőrzés"}};

namespace {

constexpr const char* k_leaver_name = "#408080";

// The values are page positions and must follow the order in which layout() adds the pages,
// because page_changed() compares the position it is given with Kedvezmeny.
enum Page { Napok, Jarand, AdoJarulek, Kedvezmeny, Alapok };

// The boxes of the pages and the table each writes.
struct Field {
    // The box name is also the column name: value() and edit() pass it straight to the buffer.
    // havi sends the box to the month's tax-item record instead of the pay record, and hidden
    // makes state() hide it while its column can still be written.
    const char* box;
    const char* caption;
    bool havi = false;
    bool hidden = false;
};
const Field k_napok[] = {
    {"lednap", "Ledolgozott nap"},           {"fizunn", "Fizetett ünnep"},
    {"betegnap", "Betegnapok száma"},        {"betegnapt", "Ünnepi betegnap"},
    {"szabnap", "Szabadság napok száma"},    {"betszab", "Betegszabadság napok"},
    {"etvnfiz", "Egyéb törvényes távollét"}, {"ledora", "Ledolgozott óra"}};
const Field k_ado[] = {{"jovado", "Jövedelem adó"},
                       {"tb3ft", "4 % term.beni egbizt járulék"},
                       {"tb2ft", "3 % pézbeli egbizt.járulék"},
                       {"ny8ft", "10% nyugdijjárulék"},
                       {"ny6ft", "10% MP tagdij"},
                       {"ny2ft", "2 % nyug.bizt.járulék", false, true},
                       {"szaksz", "Szakszervezeti tagdij"},
                       {"munjar", "Munkaerő-piaci jár"},
                       {"valljar", "Munkaerő-piaci jár.váll"},
                       {"levert0", "Egyéb levonás"},
                       {"kifiz", "Kifizetendő"}};
const Field k_kedv[] = {{"rokked", "Súlyos fogyatékosság kedvezménye", true},
                        {"onkedn", "Önk.mp.befiz.összeg kedvezménye", true},
                        {"onkede", "Önk.egbizt.pénzt.befiz.összeg.kedv.", true},
                        {"cskedv", "Családi kedvezmény", true},
                        {"kidft", "Dolgozótól mnyp.befiz.összeg kedv."},
                        {"supbr", "Szuperbruttósitás alapja", true}};
const Field k_alap_employer[] = {{"ny33alap", "Korkedv járulék alap"},
                                 {"start15a", "10%-os START járulék alapja"},
                                 {"start25a", "20 %-os START járulék alapja"},
                                 {"start00a", "0 %-os START járulék alapja"},
                                 {"e04alap", "14 % EHO alapja"},
                                 {"ny15alap", "15% nybizt.alap"},
                                 {"t_ny33al", "27% SZOCHO kedv.nélküli alap"},
                                 {"alap12", "Rehab/Közf/Részm./KH alapja"},
                                 {"munalap", "", false, true}};
const Field k_alap_employee[] = {{"tbalap", "Nyugdijjárulék alapja"},
                                 {"tb3alap", "Eg.biztositási járulék alapja"},
                                 {"mvalap", "Munkavállalói járulék alapja"}};
const Field k_alap_kept[] = {{"t_ny33al1", "A kedvezmény összege"}};

template <std::size_t N> const Field* find_in(const Field (&fields)[N], const std::string& box) {
    for (const Field& f : fields)
        if (box == f.box) return &f;
    return nullptr;
}
const Field* page_field(const std::string& box) {
    // The gross wage is in none of the tables because layout() places it by itself, with a forint
    // format. It is added here so that reading, editing and the read-only rule treat it like the
    // other boxes.
    if (box == "bber") {
        static const Field bber{"bber", "Bruttó bér"};
        return &bber;
    }
    for (const Field* f :
         {find_in(k_napok, box), find_in(k_ado, box), find_in(k_kedv, box),
          find_in(k_alap_employer, box), find_in(k_alap_employee, box), find_in(k_alap_kept, box)})
        if (f) return f;
    return nullptr;
}

template <std::size_t N> void add_fields(forms::Page& p, const Field (&fields)[N]) {
    for (const Field& f : fields)
        p.add(forms::NumBox(f.box, f.caption, 12, 2));
}

// Accepts a full month key or a bare month. In a key of 21 characters or more, the six from
// position 15 are the month, so "202403" comes out as "2024.03". Text of another length is
// returned unchanged.
std::string dotted_month(const std::string& month_key) {
    const std::string m = month_key.size() >= 21 ? month_key.substr(15, 6) : month_key;
    return m.size() == 6 ? m.substr(0, 4) + "." + m.substr(4) : m;
}

} // namespace

ExternalResults::ExternalResults(const forms::AppContext& app) : WorkingForm(app) {}
ExternalResults::~ExternalResults() = default;

// ---------------------------------------------------------------- layout

forms::Form ExternalResults::layout() const {
    forms::Page napok("Napok");
    napok.add(forms::TextBox("azon", "Azonosító", schema::k_azon_width).readonly())
        .add(forms::TextBox("tnev", "Név", 35).readonly())
        .add(forms::TextBox("honap", "Hónap", 22).readonly())
        .add(forms::Grid{"honapok",
                         {{"evho", "Év,hó", 7},
                          {"oszjar", "Össz.jár", 12, forms::BoxKind::Number, 0},
                          {"kifiz", "Kifiz", 12, forms::BoxKind::Number, 0},
                          {"ber22", "Számf", 5}}});
    add_fields(napok, k_napok);
    forms::Page jarand("B.bér.járand");
    jarand.add(forms::NumBox("bber", "Bruttó bér", 12, 2).in_forints())
        .group("Egyéb, bruttó bérbe nem számitó járandóságok")
        .add(forms::ComboBox("kod", "Kód", 36))
        .add(forms::NumBox("ft", "Ft.", 8))
        .add(forms::Grid{"potl",
                         {{"kod", "Kód", 4},
                          {"megn", "Megnevezés", 20},
                          {"ft", "Ft", 10, forms::BoxKind::Number, 0}}});
    forms::Page ado("Adó+járulék");
    add_fields(ado, k_ado);
    forms::Page kedv("Kedvezmény");
    kedv.group("Év közben figyelembe vehető adó kedvezmények");
    add_fields(kedv, k_kedv);
    kedv.add(forms::ComboBox("kedvtip", "SZOCHO kedvezmény tipusa", 32));
    forms::Page alap("Alapok");
    alap.group("Munkáltatói járulék alapok");
    add_fields(alap, k_alap_employer);
    alap.group("Dolgozói járulék alapok");
    add_fields(alap, k_alap_employee);
    alap.group("Nettó bérek megőrzése miatti kedvezmény");
    add_fields(alap, k_alap_kept);
    forms::Form f(k_form, "Más gépen számfejtett");
    f.rights_name = "HROG";
    // The order of the pages here is the one the Page enum numbers.
    f.page(napok).page(jarand).page(ado).page(kedv).page(alap);
    f.with_context().with_navigation();
    f.with_buttons({forms::Button::of("c_belep"), forms::Button::of("c_modos"),
                    forms::Button::of("c_torol"), forms::Button::of("c_ok"),
                    forms::Button::of("c_megs"), forms::Button::of("c_exit")});
    return f;
}

// ---------------------------------------------------------------- start and moves

bool ExternalResults::start(Ui&) {
    const std::string firm = cazon();
    // The filter copies the firm's key, since it stays in the member cursor long after this
    // function has returned.
    fotorzs_.emplace(env().cursor("fotorzs"));
    fotorzs_->set_filter(
        [firm](const store::Cursor& c) { return text::starts_with(c.str("azon"), firm); });
    // On the start of the workstation's last list range, else the first by name.
    const std::string tol = text::trim(hvez().str("tol"));
    fotorzs_->set_order("azon");
    // The range start is looked up in key order, but browsing goes by name. The record number is
    // kept over the change of order, so the cursor can return to the same employee; 0 means none
    // was found and the first by name is taken.
    const bool found = !tol.empty() && fotorzs_->seek(tol) && !fotorzs_->eof();
    const std::int64_t at = found ? fotorzs_->recno() : 0;
    fotorzs_->set_order("dnev");
    if (at)
        fotorzs_->go(at);
    else
        fotorzs_->go_top();
    ber_.emplace(RowBuffer::keyed(env(), "ber", "azon"));
    havi_.emplace(RowBuffer::keyed(env(), "havi", "azon"));
    tkieg_.emplace(RowBuffer::keyed(env(), "tkieg", "azon"));
    {
        store::Cursor b = env().cursor("berkod");
        b.set_order("kod");
        for (b.go_top(); !b.eof(); b.skip())
            pay_items_.push_back({text::trim(b.str("kod")),
                                  text::trim(b.str("kod")) + " " + text::trim(b.str("megn"))});
    }
    select(&*fotorzs_);
    read_employee();
    return true;
}

void ExternalResults::moved(Ui&) {
    read_employee();
}

// Needs fotorzs_ on the wanted employee or at its end. It reloads the months and ends in show(),
// so held changes must be stored or dropped before it is called.
void ExternalResults::read_employee() {
    employee_ = fotorzs_->eof() ? std::string() : fotorzs_->str("azon");
    // With no employee the key is a run of # one character longer than a month key, so it cannot
    // equal a real one.
    ber_->load(employee_.empty() ? std::string(schema::k_month_azon_width + 1, '#') : employee_);
    items_.clear();
    // The workstation's month when the employee has it, else the latest.
    int row = -1;
    const std::string key = employee_ + text::trim(evho());
    // The first loop ends on the last row not deleted, and the second overrides it when the
    // workstation's month is there. With months 202401 to 202403 and a working month of 202402 the
    // result is row 1; with 202405 it stays row 2. Without months it is -1.
    for (int i = 0; i < ber_->size(); ++i)
        if (!ber_->row(i).deleted) row = i;
    for (int i = 0; i < ber_->size(); ++i)
        if (!ber_->row(i).deleted && ber_->str(i, "azon") == key) row = i;
    show(row);
}

// Everything that depends on the chosen month is refreshed here together: tax items, settings,
// allowance kind and item list. Setting shown_ alone would leave the records of another month
// behind the boxes. -1 means no month and gives empty lists and the kind "  0".
void ExternalResults::show(int ber_row) {
    shown_ = ber_row;
    const std::string key = shown_month();
    havi_->load(key.empty() ? std::string(schema::k_month_azon_width + 1, '#') : key);
    tkieg_->load(key.empty() ? std::string(schema::k_month_azon_width + 1, '#') : key);
    kind_ = shown_ >= 0 ? text::pad_left(ber_->num(shown_, "t_ny33tip").str(0), 3) : "  0";
    potki();
}

std::string ExternalResults::shown_month() const {
    if (shown_ < 0 || shown_ >= ber_->size()) return {};
    return ber_->str(shown_, "azon");
}

int ExternalResults::havi_row() const {
    // The payroll's own record (kind blank); a previous employer's or the year-end record of
    // the month never takes the typed results.
    const auto r =
        havi_->find([](const RowBuffer& b, int i) { return text::is_blank(b.str(i, "torthavi")); });
    return r ? *r : -1;
}

// ---------------------------------------------------------------- the item list

void ExternalResults::potki() {
    // The pay record keeps its items in numbered column pairs, bkod0 with berft0 and so on. Empty
    // slots are skipped, so items in slots 0 and 3 become entries 0 and 1, and potbe() writes them
    // back without the gap. A code missing from berkod keeps its amount and just has no name.
    items_.clear();
    if (shown_ < 0) return;
    store::Cursor berkod = env().cursor("berkod");
    berkod.set_order("kod");
    for (int i = 0; i < k_pay_item_slots; ++i) {
        const int kod = static_cast<int>(ber_->num(shown_, "bkod" + std::to_string(i)).int_part());
        if (kod == 0) continue;
        Item it;
        it.kod = kod;
        it.megn = berkod.seek_exact(timedata::pay_item_code(kod)) ? berkod.str("megn") : "";
        it.ft = ber_->num(shown_, "berft" + std::to_string(i));
        items_.push_back(std::move(it));
    }
}

// The reverse of potki(), run by ok() just before storing. It needs a valid shown_. It rebuilds
// its results from items_ and the typed boxes without adding to earlier ones, so running it again
// after a failed store gives the same figures.
void ExternalResults::potbe() {
    RowBuffer& ber = *ber_;
    const int r = shown_;
    // All the slots are cleared first. Otherwise, going from three items to two would leave the
    // third still in its slot.
    for (int i = 0; i < k_pay_item_slots; ++i) {
        ber.set(r, "bkod" + std::to_string(i), Decimal(0));
        ber.set(r, "berft" + std::to_string(i), Decimal(0));
    }
    // The tax-item fields that a flag column of the parameters names: "a" + the field.
    store::Cursor matrix = env().cursor("matrix");
    const store::TableDef& mdef = matrix.def();
    const store::TableDef& hdef = havi_->def();
    std::vector<std::pair<std::string, std::string>> mapped; // flag column, havi field
    // Only logical columns from index 19 on can be mapped, and only if the rest of the name is a
    // numeric field of havi. The mapping thus follows the table definitions: moving matrix columns
    // across that index changes which sums are made.
    for (std::size_t i = 19; i < mdef.fields.size(); ++i) {
        const auto& f = mdef.fields[i];
        if (f.type != store::FieldType::Logical || f.name.size() < 2) continue;
        const std::string target = f.name.substr(1);
        const store::FieldDef* h = hdef.field(target);
        if (h && h->type == store::FieldType::Numeric) mapped.emplace_back(f.name, target);
    }
    const int hr = havi_row();
    std::map<std::string, Decimal> sums;
    // Each mapped field starts at zero, so a field whose last item was removed is written as 0 and
    // does not keep its old sum. Several flags may lead into the same item amount, which then
    // counts in each of their fields.
    for (const auto& [flag, field] : mapped)
        sums[field] = Decimal(0);
    Decimal plus;
    const std::int64_t params = matrix.reccount();
    int slot = 0;
    for (const Item& it : items_) {
        if (slot >= k_pay_item_slots) break;
        ber.set(r, "bkod" + std::to_string(slot), Decimal(it.kod));
        ber.set(r, "berft" + std::to_string(slot), it.ft);
        ++slot;
        // The item's code is the record number of its parameters. A code outside the table keeps
        // its slot and amount but adds to no sum.
        if (it.kod < 1 || it.kod > params) continue;
        matrix.go(it.kod);
        if (matrix.logical("oszjarplus")) plus += it.ft;
        for (const auto& [flag, field] : mapped)
            if (matrix.logical(flag)) sums[field] += it.ft;
    }
    // Without the payroll's own tax-item record the sums are not written, while the pay record
    // below is still completed.
    if (hr >= 0) {
        for (const auto& [field, sum] : sums)
            havi_->set(hr, field, sum);
        havi_->set(hr, "ber", ber.num(r, "bber"));
        havi_->set(hr, "h_ado", ber.num(r, "jovado"));
        havi_->set(hr, "h_ado1", ber.num(r, "jovado"));
        havi_->set(hr, "szaksz", ber.num(r, "szaksz"));
    }
    // Only items flagged oszjarplus raise the total: a gross wage of 300000 with a flagged item of
    // 20000 and an unflagged one of 5000 gives 320000.
    ber.set(r, "oszjar", ber.num(r, "bber") + plus);
    ber.set(r, "levkod0", Decimal(ber.num(r, "levert0") > Decimal(0) ? 111 : 0));
    // The allowance kind reaches the pay record only here: " 21" is stored as 21. Until then the
    // clerk's choice lives in kind_ alone.
    const auto kind = forms::number_of(Value(text::trim(kind_)));
    ber.set(r, "t_ny33tip", kind ? *kind : Decimal(0));
}

// ---------------------------------------------------------------- values

Value ExternalResults::value(const std::string& box) const {
    if (box == "azon") return employee_;
    if (box == "tnev") return fotorzs_ && !fotorzs_->eof() ? fotorzs_->str("tnev") : std::string();
    if (box == "honap") {
        const std::string k = shown_month();
        // The dot goes between the year and the month at the end of the key, so "202403" shows as
        // "2024.03". A key that is not empty must have at least 19 characters, or substr throws.
        return k.empty() ? std::string() : k.substr(0, 19) + "." + k.substr(19);
    }
    if (box == "kod") return item_code_;
    if (box == "ft") return Decimal(0);
    if (box == "kedvtip") return kind_;
    const Field* f = page_field(box);
    if (!f) return std::string();
    if (f->havi) {
        const int hr = havi_row();
        return hr >= 0 ? havi_->get(hr, box) : Value(Decimal(0));
    }
    return shown_ >= 0 ? ber_->get(shown_, box) : Value(Decimal(0));
}

bool ExternalResults::edit(const std::string& box, const Value& v, Ui& ui) {
    if (box == "kod") {
        // Picking a code only remembers it. The item is made or changed when the amount is typed,
        // so the code has to come first.
        item_code_ = text::trim(forms::text_of(v));
        return true;
    }
    if (box == "kedvtip") {
        if (!editing()) return false;
        const std::string code = text::pad_left(text::trim(forms::text_of(v)), 3);
        for (const AllowanceKind& k : k_allowance_kinds)
            if (code == k.code) {
                kind_ = code;
                return true;
            }
        return false;
    }
    if (box == "ft") {
        if (!editing() || shown_ < 0) return false;
        if (ber_->num(shown_, "ber22") == Decimal(1)) {
            ui.message("NEM MÓDOSITHATÓ", "Számfejtett adat.");
            return false;
        }
        const auto amount = forms::number_of(v);
        const auto code = forms::number_of(Value(item_code_));
        // An amount of zero or less, or a missing code, is accepted and changes nothing. An item
        // is taken out by choosing it in the grid, not by typing 0.
        if (!amount || *amount <= Decimal(0) || !code || code->is_zero()) return true;
        const int kod = static_cast<int>(code->int_part());
        // One entry per code: typing 8000 for a code that already has 5000 replaces the amount and
        // does not add to it. The slot limit is therefore checked only when the code is new to the
        // list.
        auto it =
            std::find_if(items_.begin(), items_.end(), [&](const Item& i) { return i.kod == kod; });
        if (it == items_.end()) {
            if (static_cast<int>(items_.size()) >= k_pay_item_slots) {
                ui.message("HIBA", k_too_many_items);
                return false;
            }
            store::Cursor berkod = env().cursor("berkod");
            berkod.set_order("kod");
            Item n;
            n.kod = kod;
            n.megn = berkod.seek_exact(timedata::pay_item_code(kod)) ? berkod.str("megn") : "";
            items_.push_back(std::move(n));
            it = items_.end() - 1;
        }
        it->ft = *amount;
        return true;
    }
    const Field* f = page_field(box);
    if (!f || !editing() || shown_ < 0) return false;
    const auto n = forms::number_of(v);
    if (!n) return false;
    if (f->havi) {
        const int hr = havi_row();
        if (hr < 0) return false;
        havi_->set(hr, box, *n);
        return true;
    }
    ber_->set(shown_, box, *n);
    // The pension base gives the other bases the same amount.
    if (box == "tbalap")
        for (const char* other : {"tb3alap", "ny33alap", "t_ny33al", "munalap", "mvalap"})
            ber_->set(shown_, other, *n);
    return true;
}

forms::BoxState ExternalResults::state(const std::string& box) const {
    forms::BoxState s;
    const Field* f = page_field(box);
    if (f && f->hidden) s.visible = false;
    // The page's input boxes open only while editing; edit() makes its own check for the boxes
    // that write data.
    if ((f || box == "kedvtip" || box == "kod" || box == "ft") && !editing()) s.read_only = true;
    static const char* const strip[] = {"c_elozo", "c_elso",  "c_kovetk", "c_utolso",
                                        "c_keres", "c_belep", "c_modos",  "c_torol"};
    // Moving, searching or starting another action would replace the loaded month while its
    // changes are still held, so these buttons are off outside browsing.
    if (mode_ != Mode::Browse && forms::is_one_of(strip, box)) s.enabled = false;
    // Store and cancel have nothing to do while browsing.
    if ((box == "c_ok" || box == "c_megs") && mode_ == Mode::Browse) s.enabled = false;
    // A leaver's name stands in grey-teal.
    if (box == "tnev" && fotorzs_ && !fotorzs_->eof() && !fotorzs_->date("kilepdat").empty())
        s.colour = k_leaver_name;
    return s;
}

std::vector<forms::Choice> ExternalResults::choices(const std::string& box) const {
    if (box == "kod") return pay_items_;
    if (box == "kedvtip") {
        std::vector<forms::Choice> out;
        for (const AllowanceKind& k : k_allowance_kinds)
            out.push_back({k.code, std::string(k.code) + " " + k.name});
        return out;
    }
    return {};
}

// ---------------------------------------------------------------- grids

int ExternalResults::grid_rows(const std::string& grid) const {
    if (grid == "honapok") return ber_ ? ber_->size() : 0;
    if (grid == "potl") return static_cast<int>(items_.size());
    return 0;
}

Value ExternalResults::grid_value(const std::string& grid, int row,
                                  const std::string& column) const {
    if (grid == "honapok" && row >= 0 && row < ber_->size()) {
        // What follows the employee's part of the key is the month, shown here without a dot.
        if (column == "evho") return ber_->str(row, "azon").substr(schema::k_azon_width);
        if (column == "ber22") return ber_->num(row, "ber22").str(0);
        return ber_->get(row, column);
    }
    if (grid == "potl" && row >= 0 && row < static_cast<int>(items_.size())) {
        const Item& it = items_[static_cast<std::size_t>(row)];
        if (column == "kod") return std::to_string(it.kod);
        if (column == "megn") return it.megn;
        return it.ft;
    }
    return std::string();
}

int ExternalResults::grid_current(const std::string& grid) const {
    return grid == "honapok" ? shown_ : -1;
}

forms::CellStyle ExternalResults::grid_style(const std::string& grid, int row,
                                             const std::string&) const {
    forms::CellStyle st;
    if (grid == "honapok" && row >= 0 && row < ber_->size() && ber_->row(row).is_new())
        st.background = forms::colours::pending_new;
    return st;
}

void ExternalResults::grid_select(const std::string& grid, int row, Ui& ui) {
    if (grid == "honapok") {
        // Another month is picked only while browsing.
        if (mode_ != Mode::Browse || row < 0 || row >= ber_->size()) return;
        show(row);
        return;
    }
    // Choosing a row of the item list while editing means deleting it, after a question. Only
    // items_ changes; the pay record's slots follow in potbe(). A record with ber22 at 1 refuses
    // this, just as edit() refuses a new amount.
    if (grid == "potl" && editing() && row >= 0 && row < static_cast<int>(items_.size())) {
        if (ber_->num(shown_, "ber22") == Decimal(1)) {
            ui.message("NEM TÖRÖLHETŐ", "Ez számfejtett adat");
            return;
        }
        const Item& it = items_[static_cast<std::size_t>(row)];
        if (ui.ask(text::trim(it.megn), "Törölhetö?")) items_.erase(items_.begin() + row);
    }
}

void ExternalResults::page_changed(int page, Ui&) {
    page_ = page;
    // While browsing, the kind is read again from the pay record. During an edit it must be left
    // alone, since the new choice is not in the record yet and would be lost by turning the page.
    if (page == Kedvezmeny && shown_ >= 0 && !editing())
        kind_ = text::pad_left(ber_->num(shown_, "t_ny33tip").str(0), 3);
}

// ---------------------------------------------------------------- buttons

void ExternalResults::press(const std::string& button, Ui& ui) {
    // The form's own buttons act only in the mode they belong to and are ignored otherwise, even
    // if pressed while disabled. Buttons that are not handled here go on to WorkingForm.
    if (button == "c_belep") {
        if (mode_ == Mode::Browse) belep(ui);
        return;
    }
    if (button == "c_modos") {
        if (mode_ == Mode::Browse) modify(ui);
        return;
    }
    if (button == "c_torol") {
        if (mode_ == Mode::Browse) remove(ui);
        return;
    }
    if (button == "c_ok") {
        if (mode_ != Mode::Browse) ok(ui);
        return;
    }
    if (button == "c_megs") {
        if (mode_ != Mode::Browse) cancel();
        return;
    }
    if (button == "c_keres") {
        if (mode_ != Mode::Browse) return;
        if (finder_) finder_(*fotorzs_, cazon(), ui);
        // The search works on the same cursor as the form, so the name order is set again and the
        // employee under the cursor is read afresh.
        fotorzs_->set_order("dnev");
        read_employee();
        return;
    }
    if (mode_ != Mode::Browse && forms::is_browse_button(button)) return;
    WorkingForm::press(button, ui);
}

void ExternalResults::belep(Ui& ui) {
    if (employee_.empty()) return;
    const std::string key = employee_ + text::trim(evho());
    store::Cursor b = env().cursor("ber");
    b.set_order("azon");
    // The table itself is asked, not the loaded buffer, so a month stored since the employee was
    // read is noticed too.
    if (b.seek_exact(key)) {
        ui.message("FIGYELEM!", dotted_month(key) +
                                    ".hónap a beállitott tárgyidő.\nErre a hónapra már van "
                                    "SZÁMFEJTETT/BEVITT adat.");
        return;
    }
    std::string feorsz, khely;
    {
        store::Cursor t = env().cursor("tfeor");
        t.set_order("azon");
        // Each pass overwrites the two values, so those of the employee's last record in key order
        // remain. With no record both stay empty.
        for (bool on = t.seek(employee_);
             on && !t.eof() && text::starts_with(t.str("azon"), employee_); t.skip()) {
            feorsz = t.str("feorsz");
            khely = t.str("khely");
        }
    }
    std::map<std::string, Value> v{{"azon", key}, {"feorsz", feorsz}, {"khely", khely}};
    for (const char* f : {"berkod1", "besber1", "fogjel1", "gyhely", "fh", "nap", "alkmin"})
        v[f] = fotorzs_->get(f);
    const int row = ber_->append(v);
    // show() has to come before the tax-item record is added, because it reloads that buffer for
    // the new key. A record of the payroll's own kind is added only if the month has none; without
    // one, the boxes marked havi could not be edited.
    show(row);
    if (havi_row() < 0) havi_->append({{"azon", key}, {"torthavi", " "}});
    items_.clear();
    kind_ = "  0";
    mode_ = Mode::Entry;
    page_ = Napok;
    move_focus("lednap");
}

bool ExternalResults::calculated_elsewhere(const std::string& month_key) const {
    store::Cursor h = env().cursor("havi");
    h.set_order("azon");
    // One record of the month with a non-blank szamtim is enough, whatever its torthavi kind.
    for (bool on = h.seek(month_key); on && !h.eof() && h.str("azon") == month_key; h.skip())
        if (!text::is_blank(h.str("szamtim"))) return true;
    return false;
}

// True means the caller must stop, and the clerk has been told why. It also covers the case of no
// chosen month, so modify() and remove() can rely on shown_ once it returns false.
bool ExternalResults::refuse_calculated(Ui& ui, const char* not_here) {
    const std::string key = shown_month();
    if (key.empty()) {
        ui.message("HIBA", "Nincs kiválasztott adat.");
        return true;
    }
    if (calculated_elsewhere(key)) {
        ui.message("KÖZLEMÉNY", dotted_month(key) +
                                    "\nEzt az adatot nem ebben a programban rögzitettük.\n" +
                                    not_here + "\nHasználja a bérszámfejtés menüpontot!");
        return true;
    }
    return false;
}

void ExternalResults::modify(Ui& ui) {
    if (refuse_calculated(ui, "Itt nem módositható.")) return;
    mode_ = Mode::Modify;
    page_ = Napok;
    // Loads the month's records and item list again, so the edit starts from stored data.
    show(shown_);
}

void ExternalResults::remove(Ui& ui) {
    if (refuse_calculated(ui, "Itt nem törölhető.")) return;
    if (!ui.ask(dotted_month(shown_month()), "Törölhető?")) return;
    // Every tax-item record loaded for the month goes, not just the payroll's own. Counting down
    // keeps the remaining positions right if a removed row leaves the buffer.
    for (int i = havi_->size() - 1; i >= 0; --i)
        if (!havi_->row(i).deleted) havi_->remove(i);
    ber_->remove(shown_);
    // Nothing has been written yet: the deletion takes effect when ok() stores it, and cancel()
    // still takes it back.
    mode_ = Mode::Delete;
    page_ = Napok;
}

bool ExternalResults::ok(Ui& ui) {
    if (mode_ == Mode::Delete) {
        // If the store fails, the mode and the held changes stay, so the clerk can try again or
        // cancel. The same holds for the store of an edit further down.
        if (!store_month(env(), {&*ber_, &*havi_}, ui)) return false;
        mode_ = Mode::Browse;
        read_employee();
        return true;
    }
    if (!editing() || shown_ < 0) return false;
    const std::string key = shown_month();
    potbe();
    // A month without settings gets the fixed defaults.
    if (tkieg_->first() < 0) {
        store::Cursor t = env().cursor("tkieg");
        t.set_order("azon");
        if (!t.seek_exact(key)) {
            const std::string fogjel1 = text::trim(fotorzs_->str("fogjel1"));
            // The weekly hours follow the employment kind: "T" or "N" gives 40, "R" gives 20 and
            // anything else 0.
            const int hetiido = fogjel1 == "T" || fogjel1 == "N" ? 40 : fogjel1 == "R" ? 20 : 0;
            tkieg_->append({{"azon", key},
                            {"kell4", !ber_->num(shown_, "tb3ft").is_zero()},
                            {"adolev", Decimal(2)},
                            {"bizt", Decimal(1)},
                            {"tbmertek", Decimal(27)},
                            {"hetiido", Decimal(hetiido)}});
        }
    }
    if (!store_month(env(), {&*ber_, &*havi_, &*tkieg_}, ui)) return false;
    mode_ = Mode::Browse;
    const std::string shown = key;
    // The months are read again and the one just stored is looked up by key. Calling
    // read_employee() here would jump to the workstation's month whenever the clerk had edited
    // another one.
    ber_->load(employee_);
    int row = -1;
    for (int i = 0; i < ber_->size(); ++i)
        if (ber_->str(i, "azon") == shown) row = i;
    show(row);
    return true;
}

void ExternalResults::cancel() {
    // All three buffers are dropped before the reload, which also discards a month begun by
    // belep() and a deletion not yet stored. Reading the employee again rebuilds items_ and kind_,
    // which are kept outside the buffers.
    ber_->drop();
    havi_->drop();
    tkieg_->drop();
    mode_ = Mode::Browse;
    read_employee();
}

} // namespace dax::payroll
