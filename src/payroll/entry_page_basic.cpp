// Page 1 of the monthly entry, "ALAPADATOK": the month's pay-record settings (wage form, places,
// occupation, pay day, employment and insurance kind, contract wage) and the month's settings
// record (weekly hours, allowances, contributions, EKHO, pension status, child care).
#include <map>

#include "core/helpers.h"
#include "core/text.h"
#include "forms/values.h"
#include "payroll/entry_animations.h"
#include "payroll/entry_pages.h"
#include "schema/widths.h"

namespace dax::payroll {

namespace store = platform::store;
using forms::Choice;
using forms::numbered;
using forms::Value;
using platform::prompt::Ui;

namespace {

// The pay-record fields of the page.
const char* const k_ber_boxes[] = {"besber1", "berkod1", "fh",      "khely",  "gyhely",
                                   "feorsz",  "nap",     "fogjel1", "alkmin", "beskat"};
// The settings-record fields of the page.
const char* const k_tkieg_boxes[] = {
    "hetiido", "eltart",  "keltart", "rokkant", "cskedoszt", "eltft",   "sztag",
    "szdij",   "htft",    "nyktg",   "munjark", "valljark",  "e04k",    "kell4",
    "bizt",    "szolnem", "nyugtip", "ekhotip", "ekhomax",   "gyestol", "gyesig",
    "gyedm",   "gyesm",   "gydolg",  "haromgy", "kiskod"};
// Option groups: stored as the number of the chosen option.
const char* const k_options[] = {"bizt", "nyugtip", "ekhotip", "ekhomax"};

// One entry per box with an upper limit. The limit is inclusive, and the lower limit of zero is
// applied by the check in edit().
struct Bounds {
    const char* box;
    int max;
};
// The spinners of the page, each from 0.
constexpr Bounds k_spinners[] = {{"nap", 31}, {"eltart", 20}, {"keltart", 20}, {"nyktg", 50}};

} // namespace

// The page's boxes write into two buffers, "ber" at the form's pay row and "tkieg" at its first
// row. row_of() decides which one a box belongs to, and both value() and edit() go through it.
// Edits change the buffers; nothing in this class stores them.
class BasicPage : public MonthPage {
public:
    using MonthPage::MonthPage;

    // The box names are the keys that value(), edit() and choices() match on. An input box added
    // here must also be listed in k_ber_boxes or k_tkieg_boxes; otherwise row_of() finds no
    // buffer, value() gives an empty text and edit() refuses the input. The label "rehab" is in
    // neither list and so shows empty.
    forms::Page layout() const override {
        using forms::CheckBox;
        using forms::ComboBox;
        using forms::DateBox;
        using forms::NumBox;
        forms::Page p("ALAPADATOK");
        p.group("Bérelszámolási alapadatok")
            .add(NumBox("besber1", "Munkaszerződés szerinti bér", 12))
            .add(ComboBox("berkod1", "Bérezési forma", 30))
            .add(ComboBox("fh", "Fizetési hely kódja", 30))
            .add(ComboBox("khely", "Költségnem", 30))
            .add(ComboBox("gyhely", "Gyűjtőhely", 30))
            .add(ComboBox("feorsz", "Feor száma", 30))
            .add(forms::SpinBox("nap", "Fizetés napja", 0, 31))
            .add(ComboBox("fogjel1", "Foglalkoztatás jellege", 30))
            .add(ComboBox("alkmin", "Alkalmazás minősége", 30))
            .add(forms::TextBox("beskat", "Korkedvezményes munkakör kódja:", 5))
            .add(NumBox("hetiido", "Heti munkaidő", 2).handed_over_always())
            .add(forms::Label("rehab", ""))
            .group("Adóelőleg számításához  szükséges adatok")
            .add(forms::SpinBox("eltart", "Összes eltartott száma", 0, 20))
            .add(forms::SpinBox("keltart", "Kedvezményezett eltartottak száma", 0, 20))
            .add(CheckBox("rokkant", "Személyi kedvezmény érvényesítésére jogosult"))
            .add(CheckBox("cskedoszt",
                          "A dolgozó a családi kedvezményt megosztja, a megosztott összeg:"))
            .add(NumBox("eltft", "", 12))
            .add(NumBox("htft", "Első házasok adóalap kedvezménye", 12))
            .add(forms::Label("htft_max", "max 33.335 Ft/hó"))
            .add(NumBox("nyktg", "Nyilatkozat szerinti költség %", 5, 2))
            .group("Dolgozói járulékokhoz szükséges adatok")
            .add(CheckBox("sztag", "A dolgozó szakszervezeti tag"))
            .add(NumBox("szdij", "A szakszervezeti tagdij fix összege", 12))
            .add(CheckBox("munjark", "Munkaerő-piaci járulékot fizet"))
            .add(CheckBox("valljark", "Vállalkozóként munkaerő-piaci járulékot fizet"))
            .add(CheckBox("e04k", "Nyilatkozat alapján 14% EHO-t fizet"))
            .add(CheckBox("kell4", "Pénzbeni egészség biztosítási járulékot fizet"))
            .group("Munkáltatói járulékokhoz szükséges adatok")
            .add(forms::OptionGroup("bizt", ""))
            .add(CheckBox("szolnem", "Nyilatkozata szerint a családi járulékkedvezmény "
                                     "érvényesítését nem kéri."))
            .add(forms::OptionGroup("nyugtip", "\"Nyugdíjas\" státusz   1708M-08 - 1708M-13 "))
            .add(DateBox("gyestol", "GYED,GYES folyósításának ideje (a legfiatalabb\n"
                                    "gyermek jogán):"))
            .add(DateBox("gyesig", ""))
            .add(CheckBox("gyedm", "A jogviszony GYED melletti munkavégzésnek minősül"))
            .add(CheckBox("gyesm", "A jogviszony GYES melletti munkavégzésnek minősül"))
            .add(DateBox("gydolg", "GYED,GYES folyósítása mellett a munkába \nlépés dátuma:"))
            .add(CheckBox("haromgy", "MÁK igazolás szerint 3 gyermeket nevel"))
            .add(ComboBox("kiskod", "Kistérség kódja", 26))
            .group("EKHO-s jövedelmekhez")
            .add(forms::OptionGroup("ekhotip", ""))
            .add(forms::OptionGroup("ekhomax", "Évi maximális EKHO:").in_a_row());
        p.floating_pictures(k_flowers).floating_pictures(k_smileys);
        return p;
    }

    // The fixed label is answered first because it belongs to no buffer. For the other boxes the
    // result depends on whether a buffer and a row exist.
    Value value(const std::string& box) const override {
        if (box == "htft_max") return std::string("max 33.335 Ft/hó");
        const auto [b, r] = row_of(box);
        if (!b) return std::string();
        // A known box without a row still needs a value of the right type, so the blank comes from
        // the field's definition. The definition is dereferenced unchecked: each name in the two
        // box lists has to be a field of its buffer.
        if (r < 0)
            return forms::is_one_of(k_options, box) ? Value(std::string())
                                                    : blank_value(*b->def().field(box));
        // An option group works with text while the record holds a number. A stored 3 becomes "3",
        // and a stored 0 means that no option has been chosen and becomes an empty text.
        if (forms::is_one_of(k_options, box)) {
            const Decimal n = b->num(r, box);
            return n.is_zero() ? std::string() : std::to_string(n.to_int());
        }
        return b->get(r, box);
    }

    // A false result means the input was refused and the buffer is unchanged: all checks come
    // before the write. The dependent fields and the change of mode come after it.
    bool edit(const std::string& box, const Value& v, Ui&) override {
        const auto [b, r] = row_of(box);
        if (!b || r < 0) return false;
        Value stored = v;
        // The chosen option is turned back into a number before it is stored, the reverse of what
        // value() does. Input that gives no number is refused.
        if (forms::is_one_of(k_options, box)) {
            const auto n = forms::number_of(v);
            if (!n) return false;
            stored = *n;
        }
        // Both ends are allowed: for "nap" 0 and 31 pass and 32 is refused. "nyktg" is laid out as
        // a number box with decimals, so 12.5 passes there, and its limit of 50 is applied here.
        for (const Bounds& s : k_spinners) {
            if (box != s.box) continue;
            const auto n = forms::number_of(v);
            if (!n || *n < Decimal(0) || *n > Decimal(s.max)) return false;
        }
        b->set(r, box, stored);
        // This has to follow the write, since daily_hours() reads the weekly hours back from the
        // buffer and not from the typed value.
        if (box == "hetiido") daily_hours();
        // Only ticking a box clears the ones it excludes. Clearing a box leaves the others as they
        // are.
        if (forms::bool_of(v)) child_care(box, *b, r);
        // The first accepted change while browsing puts the form into entry on this page. In
        // another mode the form is left as it is.
        if (f_.mode_ == EntryForm::Mode::Browse) f_.enter(EntryForm::Alapadatok);
        return true;
    }

    // Option groups get fixed lists and combo boxes get lists read from code tables. A box with
    // neither gets an empty list.
    std::vector<Choice> choices(const std::string& box) const override {
        if (box == "bizt")
            return numbered({"A dolgozó biztosított",
                             "Kieg. nyugdíjas tag, a társaság fizeti az 7110 Ft eü.sz.járulékot ",
                             "Kieg nyugdijas tag, a társaság NEM FIZET eü. szolg.járulékot",
                             "A dolgozó nem biztosított"});
        // The position in this list is the stored number, so a new option belongs at the end.
        // Inserting one in the middle would change the meaning of the records already stored.
        if (box == "nyugtip") {
            std::vector<Choice> c =
                numbered({"Nem részesül nyugellátásban", "Korhatár előtti ellátásban részesül",
                          "Szolgálati járandóságban részesül",
                          "Rehabilitációs járadékban részesül a 2011. dec.31-én hat.",
                          "Rehabilitációs ellátásban részesül", "Rokkantsági ellátásban részesül",
                          "Bányászok egészségkárosodási járadékában részesül",
                          "A nők kedvezményes öregségi nyugdíjában részesül",
                          "Öregségi nyugdíjkorhatár fölött öregségi nyugdíjas",
                          "Átmeneti bányászjáradékban részesül", "Balettművészeti életjáradék"});
            // Options count from 1 and the vector from 0, so the entry at index 0 asks for tooltip
            // 1. Carriage returns in the text become line feeds.
            for (std::size_t i = 0; i < c.size(); ++i)
                c[i].tooltip =
                    text::replace_all(core::nyugtip1(static_cast<int>(i) + 1), "\r", "\n");
            return c;
        }
        if (box == "ekhotip")
            return numbered(
                {"NEM EKHO-s", "EKHO 15%", "EKHO 15 %  (MP tag)", "EKHO 11.1% (nyugdíjas)"});
        if (box == "ekhomax") return numbered({"60 Mft", "125Mft"});
        // Maps a box to its code table; the flag tells whether only the firm's own rows are
        // offered. Box and table names can differ: "khely" reads "khelykod".
        static const std::map<std::string, std::pair<const char*, bool>> k_lists = {
            {"berkod1", {"berszkod", false}}, {"fh", {"fizhkod", true}},
            {"khely", {"khelykod", true}},    {"gyhely", {"gyhely", true}},
            {"feorsz", {"feor", false}},      {"fogjel1", {"fogjel", false}},
            {"alkmin", {"alkmin", false}},    {"kiskod", {"kister", false}}};
        const auto it = k_lists.find(box);
        if (it == k_lists.end()) return {};
        // The table is read at the first request for a box and the list is then kept as long as
        // the page object, so later changes in the table do not show in it.
        auto cached = lists_.find(box);
        if (cached == lists_.end())
            cached = lists_.emplace(box, code_list(it->second.first, it->second.second)).first;
        return cached->second;
    }

private:
    // The buffer and row that hold a box of the page; no buffer for another name.
    std::pair<forms::RowBuffer*, int> row_of(const std::string& box) const {
        // The row can be negative even when the buffer is found, so callers have to test both
        // parts before they touch a field.
        if (forms::is_one_of(k_ber_boxes, box)) return {&f_.buffers_.at("ber"), f_.pay_row()};
        if (forms::is_one_of(k_tkieg_boxes, box)) {
            forms::RowBuffer& t = f_.buffers_.at("tkieg");
            // Without an employee the row is reported as missing, whatever the buffer still holds.
            return {&t, f_.employee_.empty() ? -1 : t.first()};
        }
        return {nullptr, -1};
    }

    // The daily hours follow the weekly hours each time the box is left; no weekly hours means
    // the 8 hours a day that the new month record gives too.
    void daily_hours() {
        const int r = f_.pay_row();
        forms::RowBuffer& t = f_.buffers_.at("tkieg");
        // The weekly hours come from one buffer and the daily hours go into the other, so a row is
        // needed in both.
        if (r < 0 || t.first() < 0) return;
        // A five-day week is assumed: 40 weekly hours give 8 a day and 20 give 4. Zero does not
        // give 0 but 8.
        const Decimal heti = t.num(t.first(), "hetiido");
        f_.buffers_.at("ber").set(r, "napiora",
                                  heti.is_zero() ? Decimal(8) : (heti / Decimal(5)).round());
    }

    // A child-care work kind excludes the other; three children exclude the GYED work kind.
    static void child_care(const std::string& box, forms::RowBuffer& b, int r) {
        // The row given must belong to the "tkieg" buffer, because the excluded field is cleared
        // in the same row. Ticking "haromgy" clears "gyedm" but leaves "gyesm" alone. Other box
        // names change nothing.
        if (box == "gyedm") b.set(r, "gyesm", false);
        if (box == "gyesm" || box == "haromgy") b.set(r, "gyedm", false);
    }

    // Code and name of every row of a code table; the place tables only with the firm's rows.
    std::vector<Choice> code_list(const char* table, bool firm_only) const {
        std::vector<Choice> c;
        store::Cursor t = f_.env().cursor(table);
        const std::string firm = f_.cazon();
        if (firm_only) {
            t.set_order("kod");
            // The loop starts at the first row found for the firm and stops at the first row of
            // another one, so it relies on the firm's rows standing together in this order. If the
            // seek finds nothing, the list stays empty.
            for (bool on = t.seek(firm); on && !t.eof() && t.str("cazon") == firm; t.skip())
                c.push_back({text::trim_right(t.str("kod")),
                             text::trim(t.str("kod")) + " " + text::trim(t.str("megn"))});
            return c;
        }
        t.set_order("kod");
        // The value keeps leading blanks of the code and the caption drops them: a code stored as
        // " 5" has the value " 5" and a caption that starts with "5".
        for (t.go_top(); !t.eof(); t.skip())
            c.push_back({text::trim_right(t.str("kod")),
                         text::trim(t.str("kod")) + " " + text::trim(t.str("megn"))});
        return c;
    }

    // Filled by choices(), which is const, hence mutable. The key is the box name, not the table
    // name.
    mutable std::map<std::string, std::vector<Choice>> lists_;
};

std::unique_ptr<MonthPage> make_basic_page(EntryForm& f) {
    return std::make_unique<BasicPage>(f);
}

// Tells whether a box, grid or button of this name is on the page. The names are collected from
// layout() at the first call and kept, so the set of names in a page's layout must not change
// afterwards.
bool MonthPage::owns(const std::string& name) const {
    if (!names_) {
        names_.emplace();
        for (const auto& item : layout().items) {
            names_->insert(item.box.name);
            names_->insert(item.grid.name);
            names_->insert(item.button.name);
        }
        // An item brings three names, and those it does not use may be empty. Without this line an
        // empty name could count as owned by the page.
        names_->erase("");
    }
    return names_->count(name) > 0;
}

} // namespace dax::payroll
