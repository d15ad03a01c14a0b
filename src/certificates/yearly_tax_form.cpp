/*
 * Shows and edits an employee's yearly tax data on pages generated from one table of lines. A tax
 * item pairs an editable correction, kept in a havi record of its own, with a read-only sum over
 * the employee's havi rows; other lines edit the eves record. The prefix of a box name tells its
 * source, and value, edit and state route by it. read loads everything for the employee under the
 * list cursor, modify adds missing records and opens editing, ok stores both records in one
 * transaction, and cancel rereads.
 */
#include "certificates/yearly_tax_form.h"

#include <algorithm>
#include <vector>

#include "core/text.h"
#include "forms/values.h"
#include "platform/store/errors.h"
#include "schema/widths.h"
#include "setup/month_lock.h"

namespace dax::certificates {

namespace store = platform::store;
using forms::RowBuffer;
using forms::Value;

namespace {

// One line of a page: a heading (no field), a tax item with its correction and its yearly sum,
// a yearly-record field, or the correction record's text; `d` is the yearly-record field of the
// third column of the separately taxed incomes.
struct Line {
    // The kind decides both the boxes that layout makes and the prefix under which the field is
    // accepted: Item and Text fields belong to "havi.", Yearly fields to "eves.".
    enum Kind { Heading, Item, Yearly, Text } kind;
    const char* caption;
    const char* field = "";
    // An empty string means no third box, and layout puts a blank label there. The line
    // "oszt10eu", for example, has "oszt10d" beside it, which is edited as "eves.oszt10d".
    const char* d = "";
};

struct PageLines {
    const char* caption;
    const char* heading; // across the page, above the columns ("" none)
    std::vector<Line> lines;
    // The third column is added to the page only when this is set, so a line with a `d` field
    // needs it on its page.
    bool d_column = false;
};

// This table is the single source for the layout, the summing and the check of editable boxes. An
// Item line added here gets its correction box, its sum and its edit right without further code,
// but its field must exist in havi.
const std::vector<PageLines>& pages() {
    using L = Line;
    static const std::vector<PageLines> k = {
        {"1-4.sorok",
         "",
         {{L::Heading, "1. A munkaviszonyból származó bérjövedelem"},
          {L::Item, "Rendszeresen adózó munkabér", "ber"},
          {L::Item, "Bér jellegü nem rendszeres jövedelem", "prejut"},
          {L::Item, "Vállalkozásnál számfejtett táppénz", "mitap"},
          {L::Item, "Gyermekgondozási díj (GYES)", "gyed"},
          {L::Item, "Szakszervezeti tagdij", "szaksz"},
          {L::Heading, "2. A munkaviszonnyal kapcsolatos költségtérités"},
          {L::Item, "Költségtérités bruttó összege", "rktg"},
          {L::Item, "Elszámolható költség", "rked"},
          {L::Heading, " 3. Külszolgálatért kapott jövedelem"},
          {L::Item, "Külszolgálat bruttó kifizetése", "deviza70"},
          {L::Item, "Külszolgálat jövedelme (ha nem 70%)", "devjov70"},
          {L::Item, "Adómentes ", "kik70br"},
          {L::Heading, " 4. Más bérjövedelem"},
          {L::Item, "Tb.igazgatóságtól sz.adóköteles ellátás (igazolt táppénz)", "tbjov"},
          {L::Item, "Munkanélküli ellátás", "munnelk"},
          {L::Item, "Tartalékos katonai szolgál. telj.illetménye", "tartkat"},
          {L::Yearly, "Hozott adatot  tartalmaz (0, vagy üres=NEM, 1=IGEN)", "hozott"}}},
        {"5-8. sorok",
         "",
         {{L::Heading, "5. Más nem önálló tev. származó jövedelmek"},
          {L::Item, "Tag személyes közremüködés ellenértéke", "tarsvall"},
          {L::Item, "Társas vállalkozó ktg.térités bruttó", "oktgb"},
          {L::Item, "Elszámolható költség", "oktg"},
          {L::Item, "Adóköteles egyéb juttatások  ", "nember"},
          {L::Item, "Összevonandó jövedelemként adóztatott végkielégítés", "alveg"},
          {L::Item, "Végkielégités teljes összege", "allkieg"},
          {L::Item, "Dev.ellát.brutto,ha nem a munkált. fizeti", "devid70"},
          {L::Item, "Deviza ellátmány jövedelme, (ha nem 70%)", "devidj70"},
          {L::Heading, "6. Nem önálló tev. kapcsolatos ktg.tér"},
          {L::Item, "Költség térités bruttó összege", "nemoktgb"},
          {L::Item, "Elszámolható költség", "nemoktg"},
          {L::Heading, "7. Önálló tevékenységből származó bevétel"},
          {L::Item, "Önálló tevékenység bevétele ", "enov"},
          {L::Item, "Elszámolható költség", "enovktg"},
          {L::Item, "8. 7. sorból az önálló tevékenységként adózó bérleti dij összege", "szerzoi"},
          {L::Item, "Bérleti díjjal szemben elszámolt költség", "szerktg"}}},
        {"14-65.sorok+levont adóelőleg",
         "",
         {{L::Heading, "14. Egyéb jogcimen kapott jövedelem"},
          {L::Item, "Szja tv. szerinti egyéb jövedelem", "egyeb"},
          {L::Item, "Elengedett tartozás, kamat", "biztdij"},
          {L::Heading, "16. Kettős adózást kizáró egyezmény szerint külföldön adózott jövedelem "
                       "(adó besz.)"},
          {L::Item, "Bevétel összege", "kettosm"},
          {L::Item, "Jövedelem", "kettosmj"},
          {L::Heading,
           "17. Kettős adózást kizáró egyezmény hiányában külföldön is adózott jövedelem:"},
          {L::Item, "Bevétel összege", "kettosh"},
          {L::Item, "Jövedelem", "kettoshj"},
          {L::Heading, "65.  A levont adóelöleg összege"},
          {L::Item, "LEVONT ADóELÖLEG (ADó)", "h_ado"},
          {L::Item, " A végkielégités adója", "vegado"}}},
        {"Elkülönülten adózó jöv.",
         "ELKÜLÖNULTEN ADóZó JÖVEDELMEK",
         {{L::Item, "165. Árfolyamnyereségböl származó bevétel", "arfbr", "arfbrjd"},
          {L::Item, "         Árfolyamnyereségből származó jövedelem", "arfbrj"},
          {L::Item, "167. Osztalék 10 %-os adóval terhelt összege", "oszt10eu", "oszt10d"},
          {L::Item, "Osztalék 15 %-os adóval terhelt összege", "oszt27", "oszt27d"},
          {L::Item, "Osztalékká vált osztalékelőleg", "osztlett"},
          {L::Yearly, "168. Privatizációs lízing jövedelme", "privliz", "privliza"},
          {L::Yearly, "173. Vállalkozásból kivont jövedelem bruttó összege", "kivont", "kivonta"},
          {L::Yearly, "Vállalkozásból kivont  jövedelm adó alapja", "kivontj"},
          {L::Item, "175. Egyéb forrásadós jövedelemek", "nincsado"},
          {L::Text, "A jövedelem megnevezése", "nincsnev"}},
         true},
        {"IV. Tájékoztató adatok",
         "",
         {{L::Item, "49. Az adóelőleg számításánál figyelembe vett súlyos fogyatékos kedvezmény",
           "rokked"},
          {L::Item, "610. Az adóelőlegnél figyelembe vett családi kedvezmény", "cskedv"},
          {L::Item, "20. Az adóelőleg megálapításánál figyelembe vett első házasok kedvezménye",
           "htkedv"},
          {L::Heading, "Dolgozói önkéntes kölcsönös biztosító pénztári befizetések"},
          {L::Item, "Önkéntes nyugdíjpénztári befizetés összege", "nypenzd"},
          {L::Item, "Önkéntes egészségpénztári befizetés összege", "egpenzd"},
          {L::Heading, "EGYÉB ADATOK"},
          {L::Item, "55. Az. 1. sorból levont munkavállalói érdekképviseli tagdíj", "szaksz"},
          {L::Item, "56. A 2017-ben kifizetett osztalékelöleg 15 %-os adóval", "osztelo"},
          {L::Item, "      A 2017-ben felvett osztalékelöleg 10 %-os adóval", "oszt20"},
          {L::Item,
           "57. A kettös adóztatást kizáró egyezmény szerint belföldön az adó alól mentesített "
           "jövedelem",
           "maoment"}}},
    };
    return k;
}

// The code that strips these prefixes uses fixed lengths, 5 for "havi." and "eves." and 4 for
// "sum.", so a changed prefix needs those numbers changed too.
constexpr const char* k_havi = "havi.";
constexpr const char* k_sum = "sum.";
constexpr const char* k_eves = "eves.";

// These buttons would leave the current employee, so state disables them and press ignores them
// while a change is open.
bool is_nav(const std::string& b) {
    return b == "c_elozo" || b == "c_elso" || b == "c_kovetk" || b == "c_utolso" || b == "c_keres";
}

// The tax-item fields that the pages sum, each once.
const std::vector<std::string>& summed_fields() {
    // A field may stand on several pages, as "szaksz" does on the first and the last. Listed twice
    // it would be added twice for each record in read, so a deduction of 1000 would show as 2000.
    static const std::vector<std::string> k = [] {
        std::vector<std::string> out;
        for (const PageLines& p : pages())
            for (const Line& l : p.lines)
                if (l.kind == Line::Item && std::find(out.begin(), out.end(), l.field) == out.end())
                    out.push_back(l.field);
        return out;
    }();
    return k;
}

// Only fields named by an Item or Text line pass, so "havi.ber" is a correction box while
// "havi.azon" is not, and edit cannot reach the key of the record.
bool is_correction_box(std::string_view box) {
    if (!text::starts_with(box, k_havi)) return false;
    const std::string_view f = box.substr(5);
    for (const PageLines& p : pages())
        for (const Line& l : p.lines)
            if ((l.kind == Line::Item || l.kind == Line::Text) && f == l.field) return true;
    return false;
}

bool is_yearly_box(std::string_view box) {
    if (!text::starts_with(box, k_eves)) return false;
    const std::string_view f = box.substr(5);
    // The remark has no line in the page table, since layout adds its box by hand, so it is
    // accepted here by name.
    if (f == "mgj") return true;
    // The third-column field counts for lines of either kind: "arfbrjd" sits on an Item line,
    // "privliza" on a Yearly one, and both are stored in eves.
    for (const PageLines& p : pages())
        for (const Line& l : p.lines)
            if ((l.kind == Line::Yearly && f == l.field) || f == l.d) return true;
    return false;
}

std::string cat(const char* prefix, const char* field) {
    return std::string(prefix) + field;
}

} // namespace

YearlyTaxForm::YearlyTaxForm(const forms::AppContext& app) : WorkingForm(app) {}

// The key is the employee key filled to its full width, then the year, then "12". Callers append
// "+" to it for lookups, which matches the torthavi value that modify gives the record.
std::string YearlyTaxForm::correction_key(const std::string& azon) {
    return text::pad_right(azon, schema::k_azon_width) + k_year + "12";
}

forms::Form YearlyTaxForm::layout() const {
    forms::Form f(k_form, "Éves adó adatok módosítása");
    for (const PageLines& pl : pages()) {
        forms::Page p(pl.caption);
        p.add(forms::TextBox("ev", "Év", 4).readonly())
            .add(forms::TextBox("fotorzs.azon", "Azonosító", schema::k_azon_width).readonly())
            .add(forms::TextBox("fotorzs.titul", "Titulus", 5).readonly())
            .add(forms::TextBox("fotorzs.dnev", "Név", 30).readonly())
            .add(forms::TextBox("fotorzs.dnev1", "", 30).readonly())
            .add(forms::TextBox("fotorzs.dnev2", "", 30).readonly());
        // The columns begin under a line across the page.
        p.group(pl.heading);
        if (pl.d_column) {
            p.notice("Elkülönülten adózó jövedelmekhez az adófizetési kötelezettséget  - 17M30 "
                     "\"c\" oszlop - ")
                .notice("az adómértékek alapján a program automatikusan számítja!")
                .notice("A ténylegesen levont adó a \"d\" oszlopba rögzíthető, módosítható!");
        }
        // Three columns side by side, a line of each in the same row: the correction (or the
        // yearly-record field) with the caption, the yearly sum, the tax actually deducted.
        std::vector<forms::Box> first, second, third;
        first.push_back(forms::Label("h_modosito", "Módosító össz."));
        second.push_back(forms::Label("h_halm", "Éves halm."));
        third.push_back(forms::Label("h_d", "A levont adó \"d\""));
        // Headings and the blank lines beside them are labels of their own on each page.
        const std::string tag = std::to_string(f.pages.size() + 1) + "_";
        int n = 0;
        // Headings and blanks share the counter n, which keeps the names on a page distinct. With
        // the tag "2_" and a heading as first line, the heading is "fejlec_2_1" and the blanks
        // beside it are "ures_2_2" and "ures_2_3".
        auto filler = [&] { return forms::Label("ures_" + tag + std::to_string(++n), " "); };
        // Each line puts exactly one box into each of the three lists. Leaving one out would shift
        // all later rows of that column against their captions.
        for (const Line& l : pl.lines) {
            switch (l.kind) {
            case Line::Heading:
                first.push_back(forms::Label("fejlec_" + tag + std::to_string(++n), l.caption));
                second.push_back(filler());
                third.push_back(filler());
                break;
            case Line::Item:
                first.push_back(forms::NumBox(cat(k_havi, l.field), l.caption).in_forints());
                second.push_back(forms::NumBox(cat(k_sum, l.field), "").in_forints().readonly());
                third.push_back(*l.d ? forms::NumBox(cat(k_eves, l.d), "").in_forints() : filler());
                break;
            case Line::Yearly:
                // The flag "hozott" takes a single digit, 0 or 1 by its caption; the other yearly
                // fields are amounts of up to 12 places.
                first.push_back(forms::NumBox(cat(k_eves, l.field), l.caption,
                                              l.field == std::string("hozott") ? 1 : 12)
                                    .in_forints());
                // A yearly field is held once in eves and not summed from havi, so its place in
                // the sum column stays blank.
                second.push_back(filler());
                third.push_back(*l.d ? forms::NumBox(cat(k_eves, l.d), "").in_forints() : filler());
                break;
            case Line::Text:
                first.push_back(forms::TextBox(cat(k_havi, l.field), l.caption, 40));
                second.push_back(filler());
                third.push_back(filler());
                break;
            }
        }
        // The remark closes the first column of the last page.
        if (std::string_view(pl.caption) == "IV. Tájékoztató adatok")
            first.push_back(forms::Box("eves.mgj", "Megjegyzés:", forms::BoxKind::Memo));
        // The lists are added one whole column at a time, with a break between them, which is why
        // the boxes were collected first. On pages without the third column its list is simply
        // dropped.
        for (auto& b : first)
            p.add(std::move(b));
        p.column_break();
        for (auto& b : second)
            p.add(std::move(b));
        if (pl.d_column) {
            p.column_break();
            for (auto& b : third)
                p.add(std::move(b));
        }
        f.page(std::move(p));
    }
    return f.with_context().with_navigation().with_buttons(
        {forms::Button::of("c_modos"), forms::Button::of("c_ok"), forms::Button::of("c_megs"),
         forms::Button::of("c_exit")});
}

// The order matters: read takes the key from the opened list and dereferences eves_, so both must
// be ready before it runs.
bool YearlyTaxForm::start(platform::prompt::Ui&) {
    list_.open(env(), cazon());
    select(&list_.cursor());
    eves_.emplace(env());
    read();
    return true;
}

void YearlyTaxForm::moved(platform::prompt::Ui&) {
    read();
}

// Rebuilds the whole state of the form from the database, dropping pending changes of both
// records. Moving, storing and cancelling all end here. It leaves editing_ alone, so callers that
// finish an edit clear it first.
void YearlyTaxForm::read() {
    key_ = list_.key();
    sums_.clear();
    // Every summed field gets a zero entry, so an employee without havi rows shows 0 and no amount
    // of the previous employee remains.
    for (const std::string& f : summed_fields())
        sums_[f] = Decimal();
    const std::string adosz = key_.empty() ? "" : list_.cursor().str("adosz");
    // Called with an empty key too: the yearly record then clears its buffer and reports no row.
    eves_->read(key_, adosz);
    correction_.reset();
    if (key_.empty()) return;
    store::Cursor h = env().cursor("havi");
    h.set_order("az15");
    std::vector<std::pair<Decimal*, int>> fields;
    // The column positions are looked up once, before the walk. The entries of sums_ were all made
    // above, so nothing is inserted while these pointers are in use.
    for (const std::string& f : summed_fields())
        fields.emplace_back(&sums_[f], h.position(f));
    const int azon = h.position("azon");
    // The walk starts at the first row of the employee and stops at the first whose azon no longer
    // begins with the key, so it relies on the order keeping those rows together. Two rows with
    // 100 and 250 in "ber" give a sum of 350.
    for (bool at = h.seek(key_); at && !h.eof() && text::starts_with(h.str(azon), key_); h.skip())
        for (auto& [total, at_field] : fields)
            *total += h.num(at_field);
    correction_.emplace(RowBuffer::keyed(env(), "havi", "azon"));
    // The added "+" narrows the load to the correction record, leaving ordinary rows of the same
    // month out of the buffer. When there is none, first() is negative and the column stays empty
    // until modify adds one.
    correction_->load(correction_key(key_) + "+");
}

Decimal YearlyTaxForm::sum(const std::string& field) const {
    const auto it = sums_.find(field);
    return it == sums_.end() ? Decimal() : it->second;
}

Value YearlyTaxForm::employee_value(const std::string& field) const {
    if (key_.empty()) return std::string();
    return list_.cursor().get(field);
}

Value YearlyTaxForm::value(const std::string& box) const {
    if (box == "ev") return std::string(k_year);
    if (text::starts_with(box, "fotorzs.")) return employee_value(box.substr(8));
    if (text::starts_with(box, k_sum)) {
        // Without an employee the box is blank; with one it shows a number, even when that is 0.
        if (key_.empty()) return std::string();
        return sum(box.substr(4));
    }
    if (is_correction_box(box)) {
        // No correction record: an empty column.
        if (!correction_ || correction_->first() < 0) return std::string();
        return correction_->get(correction_->first(), box.substr(5));
    }
    if (is_yearly_box(box)) {
        if (!eves_ || !eves_->found()) return std::string();
        return eves_->get(box.substr(5));
    }
    return std::string();
}

// Returns true only when the value was taken. Outside editing, for an unknown or read-only box,
// for a missing record or for a value of the wrong type it returns false and changes nothing.
bool YearlyTaxForm::edit(const std::string& box, const Value& v, platform::prompt::Ui&) {
    if (!editing_) return false;
    if (is_correction_box(box)) {
        const int i = correction_ ? correction_->first() : -1;
        if (i < 0) return false;
        const std::string field = box.substr(5);
        // The name of the income is the only text among the correction fields; the rest must be
        // numbers.
        if (field == "nincsnev") {
            const auto* s = std::get_if<std::string>(&v);
            if (!s) return false;
            correction_->set(i, field, *s);
            return true;
        }
        const auto n = forms::number_of(v);
        if (!n) return false;
        // Amounts are kept in whole forints, so 1234.6 is held as 1235. The yearly fields below
        // follow the same rule.
        correction_->set(i, field, n->round(0));
        return true;
    }
    if (is_yearly_box(box)) {
        const std::string field = box.substr(5);
        if (field == "mgj") {
            const auto* s = std::get_if<std::string>(&v);
            // The type is tested before the pointer is used, and set itself still returns false
            // when there is no yearly row.
            return s && eves_->set(field, *s);
        }
        const auto n = forms::number_of(v);
        if (!n) return false;
        return eves_->set(field, n->round(0));
    }
    return false;
}

forms::BoxState YearlyTaxForm::state(const std::string& box) const {
    forms::BoxState s;
    // Corrections and yearly fields open only between modify and ok or cancel; the sums and the
    // employee's own data are never editable here.
    if (is_correction_box(box) || is_yearly_box(box)) s.read_only = !editing_;
    if (box == "ev" || text::starts_with(box, "fotorzs.") || text::starts_with(box, k_sum))
        s.read_only = true;
    // The key is tested first because without an employee the list cursor has no row to take the
    // leaving date from.
    if (box == "fotorzs.dnev" && !key_.empty() && !list_.cursor().date("kilepdat").empty())
        s.colour = k_leaver_name;
    if (box == "c_modos" || is_nav(box)) s.enabled = !editing_;
    return s;
}

void YearlyTaxForm::press(const std::string& button, platform::prompt::Ui& ui) {
    if (!list_.is_open()) {
        WorkingForm::press(button, ui);
        return;
    }
    if (button == "c_modos") {
        if (!editing_) modify();
    } else if (button == "c_ok") {
        ok(ui);
    } else if (button == "c_megs") {
        // Works outside editing as well, where it amounts to a fresh read of the employee.
        cancel();
    } else if (button == "c_keres") {
        // Must come before the is_nav branch, which matches "c_keres" too. The search moves the
        // list itself, so the form is read again only when it found someone.
        if (!editing_ && list_.find(finder_, ui)) read();
    } else if (is_nav(button)) {
        if (!editing_) WorkingForm::press(button, ui);
    } else {
        WorkingForm::press(button, ui);
    }
}

// Makes sure both records exist before editing opens, since edit refuses a box whose record is
// missing. Added rows are only pending, so cancel leaves no trace of them in the database.
void YearlyTaxForm::modify() {
    if (key_.empty()) return;
    eves_->create(true);
    if (correction_->first() < 0)
        correction_->append({{"azon", correction_key(key_)}, {"torthavi", std::string("+")}});
    editing_ = true;
    // "havi.ber" stands on the first page only, so on other pages the focus is left where it is.
    if (page_ == 0) move_focus("havi.ber");
}

void YearlyTaxForm::ok(platform::prompt::Ui& ui) {
    // Without an open change the button only refreshes the data.
    if (!editing_) {
        read();
        return;
    }
    const RowBuffer::Outcome out = store_together(env(), [this] {
        // A correction record belongs to no payroll month: the lock lets it through.
        setup::guard_month_row(env(), "havi", correction_key(key_), "+");
        const int i = correction_->first();
        // Another workstation may have added the same correction record since read. Only a row
        // added here needs this lookup; one that was loaded goes straight to the buffer's write.
        if (i >= 0 && correction_->row(i).is_new()) {
            store::Cursor h = env().cursor("havi");
            h.set_order("azon");
            if (h.seek_exact(correction_key(key_) + "+")) return taken_meanwhile("havi");
        }
        RowBuffer::Outcome o = correction_->write();
        // The yearly record is written only after the correction was stored. If either is refused,
        // the outcome is not stored and store_together does not commit, so neither change is kept
        // alone.
        return o.stored() ? eves_->write(env()) : o;
    });
    if (!out.stored()) {
        ui.message("HIBA", refusal_text(out));
        // The refused changes are dropped and the current data read, which is what the message has
        // just told the user.
        cancel();
        return;
    }
    editing_ = false;
    // Reading again replaces the buffers and recomputes the sums from what is now stored.
    read();
}

// Needs no undo of its own: read replaces the correction buffer and reloads the yearly record, and
// the pending changes go with them.
void YearlyTaxForm::cancel() {
    editing_ = false;
    read();
}

} // namespace dax::certificates
