#include "employees/previous_employer_form.h"

#include <algorithm>

#include "core/text.h"
#include "forms/values.h"
#include "platform/store/cursor.h"
#include "schema/widths.h"

namespace dax::employees {

namespace store = platform::store;
using forms::Value;

namespace {

struct Field {
    const char* name;
    const char* caption;
};

// The amounts of the four pages of a tax-item row, with the captions as the form shows them.
const Field k_page1[] = {
    {"ber", "1.  Munkaviszonyból.származó rendszeres bérjövedelem"},
    {"rktg", "2.  Munkaviszonnyal kapcsolatos költségtérítés"},
    {"rked", ""},
    {"deviza70", "3.  Külszolgálatért kapott összeg"},
    {"devjov70", "Külszolgálat jövedelme"},
    {"kik70br", "Adómentes külszolgálat"},
    {"devid70", "Külföldi kiküldetés bruttó összege"},
    {"devidj70", "Külföldi kiküldetés jövedelme"},
    {"prejut", "Munkaviszonyból származó nem rendszeres bérjövedelem"},
    {"mitap", "Munkaviszonyra tekintettel kifizetett adóköteles tb. ellátás"},
    {"tbjov", "TB.igazgatóságtól származó adóköteles ellátás"},
    {"munnelk", "Adóköteles munkanélküli ellátás"},
    {"tartkat", "Tartalékos katonai szolgálatot teljesítő illetménye"},
    {"gyed", "GYED"},
    {"alveg", "Állami végkielégités"},
    {"tarsvall", "Társas vállalkozásból származó jövedelem"},
    {"nember", "Egyéb nem önálló tevékenységből származó jövedelem"},
    {"biztdij", "Egyéb az szja törvény szerint egyéb jövedelemnek minősülő kifizetés"}};
const Field k_page2[] = {
    {"nemoktgb", "Nem önálló tevékenységre tekintettel kapott költségtérítés bruttó összege"},
    {"nemoktg", ""},
    {"oktgb", "Társas vállalkozástól kapott költségtérítés"},
    {"oktg", ""},
    {"enov", "7.  Önálló tevékenységből származó jövedelem"},
    {"enovktg", ""},
    {"szerzoi", "8. Önálló tevékenységként adóztatott bérleti díj"},
    {"szerktg", ""},
    {"egyeb", "14. Egyéb jogcimen kapott jövedelem"},
    {"kettosm", "16. Kettős adózást kizáró egyezmény szerint külföldön adóköteles jöv."},
    {"kettosh", "17. Kettős adózást kizáró egyezmény hiányában külföldön is adóköteles jöv."},
    {"h_ado", "65. A levont adóelőleg összege"}};
const Field k_page3[] = {
    {"maoment", "57. A kettős adóztatást kizáró egyezmény szerint belf. az adó alól mentesített "
                "jöv."},
    {"kivontbr", "173. Vállalkozásból kivont jövedelem       Bruttó összege"},
    {"kivontalap", "Adóalap"},
    {"privliz", "168. Privatizációs lizing jövedelme"},
    {"osztelo", "56. A 2016-ban felvett osztalékelőleg        15% adóval terhelt összege"},
    {"oszt20", "10% adóval terhelt összege"},
    {"arfbr", "165. Árfolyamnyereségből származó jövedelem bruttó összege"},
    {"arfalap", "Az adó alapja"},
    {"oszt27", "167. Osztalék                                               16% adóval terhelt "
               "összege"},
    {"oszt10eu", "10% adóval terhelt összege"},
    {"szaksz", "55. Az 1. sor összegének megállapításakor levont szakszervezeti tagdij"},
    {"rokked", "49. Súlyos fogyatékosság miatt figyelembe vett összeg"},
    {"cskedv", "610. Az adóelőleg megállapításánál figyelembe vett családi kedvezmény"},
    {"htkedv", "611. Az adóelőleg megállapításánál figyelembe vett első házas kedvezmény"}};
const Field k_page4[] = {{"nypenzd", "Dolgozó által a nyugdijpénztárba befizet"},
                         {"egpenzd", "Dolgozó által az eg.bizt. pénztárba befizet"},
                         {"csmar", "Családi kedv.fel nem használt összege"},
                         {"oszt05a", "2016. évben fizetett osztalékelőleg levont adója"},
                         {"onkedn", "Önkéntes nyp.befiz.össz.kedvezménye"}};

bool is_amount(std::string_view box) {
    for (const auto& f : k_page1)
        if (box == f.name) return true;
    for (const auto& f : k_page2)
        if (box == f.name) return true;
    for (const auto& f : k_page3)
        if (box == f.name) return true;
    for (const auto& f : k_page4)
        if (box == f.name) return true;
    return false;
}

template <std::size_t N> void add_fields(forms::Page& p, const Field (&fields)[N]) {
    for (const auto& f : fields)
        p.add(forms::NumBox(f.name, f.caption, 12));
}

bool is_row_button(const std::string& b) {
    return b == "c_belep" || b == "c_modos" || b == "c_torol" || b == "c_ok" || b == "c_megs";
}
bool is_nav(const std::string& b) {
    return b == "c_elozo" || b == "c_elso" || b == "c_kovetk" || b == "c_utolso" || b == "c_keres";
}

int int_of(const Value& v) {
    const auto n = forms::number_of(v);
    return n ? static_cast<int>(n->int_part()) : 0;
}

} // namespace

PreviousEmployerForm::PreviousEmployerForm(const forms::AppContext& app) : WorkingForm(app) {}

forms::Form PreviousEmployerForm::layout() const {
    forms::Page p1("01-05. sorok");
    p1.notice("Bevétel").notice("Költség").notice("Adóelőleg alap");
    add_fields(p1, k_page1);
    p1.group("4.  Más bérjövedelem").group("5.  Más nem önálló tevékenységből származó jövedelmek");
    forms::Page p2("06-18. sorok");
    p2.notice("Bevétel").notice("Költség").notice("Adóelőleg alap");
    p2.group("6. Nem önálló tevékenységgel kapcsolatos költségtérítés");
    add_fields(p2, k_page2);
    forms::Page p3("Elkülönülten adózó jövedelmek");
    p3.group("II. ELKÜLÖNÜLTEN ADÓZÓ JÖVEDELMEK");
    add_fields(p3, k_page3);
    p3.group("III. EGYÉB ADATOK");
    forms::Page p4("Fontos információk");
    p4.add(forms::NumBox(k_page4[0].name, k_page4[0].caption, 12))
        .add(forms::NumBox(k_page4[1].name, k_page4[1].caption, 12))
        .group("EGYÉB, AZ ADÓ ADATLAPON NEM SZEREPLŐ ADATOK");
    for (std::size_t i = 2; i < std::size(k_page4); ++i)
        p4.add(forms::NumBox(k_page4[i].name, k_page4[i].caption, 12));
    forms::Page p5("Családi kedvezmény");
    p5.notice("Ezt az oldalt csak akkot töltse ki,ha a dolgozó a tárgyévben lépett be!")
        .add(forms::Grid{"csktaj",
                         {{"evho", "Év+hó", 6},
                          {"ha", "Jövedelem", 12, forms::BoxKind::Number, 0, true},
                          {"hb", "Megáll EG+NYJ", 12, forms::BoxKind::Number, 0, true},
                          {"hc", "Kedvezmény", 12, forms::BoxKind::Number, 0, true},
                          {"hd", "Levont Eg+nyj", 12, forms::BoxKind::Number, 0, true}}})
        .add(forms::Button::own("letrehoz", "Az oldal létrehozása"))
        .add(forms::Button::of("b_torol", "torol_csk"));
    // The employee list, the row list and the month chooser head the first page.
    forms::Button belep = forms::Button::of("c_belep");
    belep.tooltip = "A hozott,és a +- módositó adatokat kell felvinni";
    forms::Button modos = forms::Button::of("c_modos");
    modos.tooltip = "Csak az Ön által a belép gombbal felvitt adatok módosithatók.";
    forms::Button torol = forms::Button::of("c_torol");
    torol.tooltip = "Cak az Ön által a belép gombbal felvitt adatok törölhetők.";
    p1.items.insert(p1.items.begin(), {forms::Item::GridItem, {}, FirmEmployees::grid(), {}, {}});
    p1.items.insert(p1.items.begin() + 1,
                    {forms::Item::GridItem,
                     {},
                     forms::Grid{"sorok",
                                 {{"ho", "Hó", 3},
                                  {"th", "TH", 2},
                                  {"ber", "Bér", 10, forms::BoxKind::Number},
                                  {"ado", "Adó", 10, forms::BoxKind::Number}}},
                     {},
                     {}});
    p1.items.insert(p1.items.begin() + 2,
                    {forms::Item::BoxItem, forms::NumBox("ho", "Hó", 2), {}, {}, {}});
    p1.items.insert(p1.items.begin() + 3,
                    {forms::Item::BoxItem, forms::CheckBox("torthavi", "Törthavi"), {}, {}, {}});
    p1.items.insert(p1.items.begin() + 4,
                    {forms::Item::ButtonItem, {}, {}, forms::Button::own("ho_ok", "OK"), {}});
    return forms::Form(k_form, "Előző munkáltatótól hozott adóigazoló adatlap adatainak rögzítése")
        .page(std::move(p1))
        .page(std::move(p2))
        .page(std::move(p3))
        .page(std::move(p4))
        .page(std::move(p5))
        .with_context()
        .with_navigation()
        .with_buttons({belep, modos, torol, forms::Button::of("c_ok"), forms::Button::of("c_megs"),
                       forms::Button::of("c_exit")});
}

bool PreviousEmployerForm::start(platform::prompt::Ui&) {
    list_.open(env(), cazon());
    select(&list_.cursor());
    load();
    return true;
}

void PreviousEmployerForm::moved(platform::prompt::Ui&) {
    load();
}

std::string PreviousEmployerForm::year() const {
    const std::string ho = evho();
    return ho.size() >= 4 ? ho.substr(0, 4) : std::to_string(app().fo_aktev);
}

void PreviousEmployerForm::load() {
    mode_ = Mode::Browse;
    edit_.clear();
    new_.reset();
    lines_.clear();
    cur_ = -1;
    key_ = list_.key();
    if (!key_.empty()) {
        store::Cursor h = env().cursor("havi");
        h.set_order("azon");
        for (h.seek(key_); !h.eof() && text::starts_with(h.str("azon"), key_); h.skip())
            lines_.push_back({text::substr(h.str("azon"), schema::k_azon_width + 4, 2),
                              h.str("torthavi"), h.num("ber"), h.num("h_ado"), h.recno()});
        if (!lines_.empty()) cur_ = 0;
    }
    read_csktaj();
}

void PreviousEmployerForm::read_csktaj() {
    csktaj_.clear();
    csk_cur_ = -1;
    if (key_.empty()) return;
    store::Cursor c = env().cursor("csktaj");
    c.set_order("azon");
    for (c.seek(key_); !c.eof() && text::starts_with(c.str("azon"), key_); c.skip())
        csktaj_.push_back(c.recno());
    if (!csktaj_.empty()) csk_cur_ = 0;
}

const PreviousEmployerForm::Line* PreviousEmployerForm::line() const {
    return cur_ >= 0 && cur_ < static_cast<int>(lines_.size())
               ? &lines_[static_cast<std::size_t>(cur_)]
               : nullptr;
}

Value PreviousEmployerForm::value(const std::string& box) const {
    if (box == "ho") return Decimal(chooser_month_);
    if (box == "torthavi") return chooser_torthavi_;
    if (!is_amount(box)) return std::string();
    if (mode_ == Mode::Edit) {
        auto it = edit_.find(box);
        return it == edit_.end() ? Value(Decimal(0)) : it->second;
    }
    const Line* l = line();
    if (!l || l->recno == 0) return Decimal(0);
    store::Cursor h = env().cursor("havi");
    h.go(l->recno);
    return h.get(box);
}

bool PreviousEmployerForm::edit(const std::string& box, const Value& v, platform::prompt::Ui&) {
    if (box == "ho") {
        const int m = int_of(v);
        if (mode_ != Mode::Choose || m < 0 || m > 12) return false;
        chooser_month_ = m;
        return true;
    }
    if (box == "torthavi") {
        if (mode_ != Mode::Choose || !std::holds_alternative<bool>(v)) return false;
        chooser_torthavi_ = std::get<bool>(v);
        return true;
    }
    if (mode_ != Mode::Edit || !is_amount(box)) return false;
    edit_[box] = v;
    return true;
}

forms::BoxState PreviousEmployerForm::state(const std::string& box) const {
    forms::BoxState st;
    const bool family_page = page_ == CsaladiKedvezmeny;
    if (is_amount(box)) st.read_only = mode_ != Mode::Edit;
    if (box == "ho" || box == "torthavi" || box == "ho_ok") st.visible = mode_ == Mode::Choose;
    if (is_row_button(box) || is_nav(box)) st.visible = !family_page;
    if (box == "c_belep" || box == "c_modos" || box == "c_torol" || is_nav(box))
        st.enabled = browsing();
    if (box == "letrehoz") st.enabled = csktaj_.empty();
    if (box == "torol_csk") st.enabled = !csktaj_.empty();
    return st;
}

int PreviousEmployerForm::grid_rows(const std::string& grid) const {
    if (grid == "dolgozok") return list_.rows();
    if (grid == "sorok") return static_cast<int>(lines_.size());
    if (grid == "csktaj") return static_cast<int>(csktaj_.size());
    return 0;
}

forms::CellStyle PreviousEmployerForm::grid_style(const std::string& grid, int row,
                                                  const std::string&) const {
    return grid == "dolgozok" ? list_.style(row, month_of(evho())) : forms::CellStyle{};
}

Value PreviousEmployerForm::grid_value(const std::string& grid, int row,
                                       const std::string& column) const {
    if (grid == "dolgozok") return list_.value(row, column);
    if (grid == "sorok" && row >= 0 && row < static_cast<int>(lines_.size())) {
        const Line& l = lines_[static_cast<std::size_t>(row)];
        if (column == "ho") return l.ho;
        if (column == "th") return l.th;
        if (column == "ber") return l.ber;
        if (column == "ado") return l.ado;
    }
    if (grid == "csktaj" && row >= 0 && row < static_cast<int>(csktaj_.size())) {
        store::Cursor c = env().cursor("csktaj");
        c.go(csktaj_[static_cast<std::size_t>(row)]);
        if (column == "evho") return text::right(c.str("azon"), 6);
        return c.get(column);
    }
    return std::string();
}

int PreviousEmployerForm::grid_current(const std::string& grid) const {
    if (grid == "dolgozok") return list_.current();
    if (grid == "sorok") return cur_;
    if (grid == "csktaj") return csk_cur_;
    return -1;
}

void PreviousEmployerForm::grid_select(const std::string& grid, int row, platform::prompt::Ui&) {
    if (!browsing()) return;
    if (grid == "dolgozok") {
        list_.select(row);
        load();
    } else if (grid == "sorok" && row >= 0 && row < static_cast<int>(lines_.size())) {
        cur_ = row;
    } else if (grid == "csktaj" && row >= 0 && row < static_cast<int>(csktaj_.size())) {
        csk_cur_ = row;
    }
}

bool PreviousEmployerForm::grid_edit(const std::string& grid, int row, const std::string& column,
                                     const Value& v, platform::prompt::Ui&) {
    if (grid != "csktaj" || row < 0 || row >= static_cast<int>(csktaj_.size()) ||
        (column != "ha" && column != "hb" && column != "hc" && column != "hd") ||
        !std::holds_alternative<Decimal>(v))
        return false;
    store::Cursor c = env().cursor("csktaj");
    c.go(csktaj_[static_cast<std::size_t>(row)]);
    c.replace(column, std::get<Decimal>(v));
    return true;
}

void PreviousEmployerForm::page_changed(int page, platform::prompt::Ui&) {
    page_ = page;
    if (page_ == CsaladiKedvezmeny) read_csktaj();
}

void PreviousEmployerForm::press(const std::string& button, platform::prompt::Ui& ui) {
    if (!list_.is_open()) {
        WorkingForm::press(button, ui);
        return;
    }
    if (button == "c_belep") {
        if (browsing() && !key_.empty()) {
            mode_ = Mode::Choose;
            chooser_month_ = 0;
            chooser_torthavi_ = false;
        }
    } else if (button == "ho_ok") {
        if (mode_ == Mode::Choose) choose_month(ui);
    } else if (button == "c_modos") {
        if (browsing()) modify(ui);
    } else if (button == "c_torol") {
        if (browsing()) remove(ui);
    } else if (button == "c_ok") {
        ok();
    } else if (button == "c_megs") {
        cancel();
    } else if (button == "letrehoz") {
        create_page(ui);
    } else if (button == "torol_csk") {
        delete_page(ui);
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

void PreviousEmployerForm::choose_month(platform::prompt::Ui&) {
    if (chooser_month_ == 0) return;
    const std::string ho = text::two_digits(chooser_month_);
    const std::string th = chooser_torthavi_ ? "I" : "N";
    const auto it = std::find_if(lines_.begin(), lines_.end(),
                                 [&](const Line& l) { return l.ho == ho && l.th == th; });
    edit_.clear();
    if (it != lines_.end()) {
        cur_ = static_cast<int>(it - lines_.begin());
        store::Cursor h = env().cursor("havi");
        h.go(it->recno);
        for (const auto& f : h.def().fields)
            edit_[f.name] = h.get(f.name);
    } else {
        for (const auto& f : env().def("havi").fields)
            if (f.type == store::FieldType::Numeric) edit_[f.name] = Decimal(0);
        edit_["azon"] = key_ + year() + ho;
        edit_["torthavi"] = th;
        new_ = key_ + year() + ho + th;
        Line l{ho, th, Decimal(0), Decimal(0), 0};
        // The list stays in key order: month, then kind.
        auto at = std::find_if(lines_.begin(), lines_.end(), [&](const Line& x) {
            return x.ho > ho || (x.ho == ho && x.th > th);
        });
        cur_ = static_cast<int>(lines_.insert(at, l) - lines_.begin());
    }
    mode_ = Mode::Edit;
    page_ = Sorok1;
}

void PreviousEmployerForm::modify(platform::prompt::Ui& ui) {
    const Line* l = line();
    if (!l) return;
    if (l->th == " ") {
        ui.message("Közlemény", "A program által kiszámolt adatok NEM,\nCsak az Ön által(itt) "
                                "bevitt adatok módosithatók");
        return;
    }
    edit_.clear();
    store::Cursor h = env().cursor("havi");
    h.go(l->recno);
    for (const auto& f : h.def().fields)
        edit_[f.name] = h.get(f.name);
    mode_ = Mode::Edit;
    page_ = Sorok1;
}

void PreviousEmployerForm::remove(platform::prompt::Ui& ui) {
    const Line* l = line();
    if (!l) return;
    if (l->th == " ") {
        ui.message("KÖZLEMÉNY", "Csak az Ön által rögzitett adatok törölhetők.");
        return;
    }
    if (!ui.ask("Hó=" + l->ho + "/" + l->th, "Törölhető?")) return;
    mode_ = Mode::Delete;
    page_ = Sorok1;
}

void PreviousEmployerForm::ok() {
    std::int64_t keep = 0;
    if (mode_ == Mode::Edit || mode_ == Mode::Delete) {
        const Line* l = line();
        // No test of the amounts: a row of zeros is stored as well.
        store::Transaction tx(env());
        store::Cursor h = env().cursor("havi");
        if (mode_ == Mode::Delete) {
            if (l && l->recno) {
                h.go(l->recno);
                h.del();
            }
        } else {
            if (new_ || !l || l->recno == 0)
                h.append_blank();
            else
                h.go(l->recno);
            for (const auto& [name, v] : edit_)
                h.replace(name, v);
            keep = h.recno();
        }
        tx.commit();
    }
    load();
    for (std::size_t i = 0; i < lines_.size(); ++i)
        if (lines_[i].recno == keep && keep != 0) cur_ = static_cast<int>(i);
}

void PreviousEmployerForm::cancel() {
    page_ = Sorok1;
    load();
}

void PreviousEmployerForm::create_page(platform::prompt::Ui& ui) {
    if (key_.empty()) return;
    store::Cursor f = env().cursor("fotorzs");
    f.go(list_.cursor().recno());
    const int working_year = today().empty() ? app().fo_aktev : today().year();
    const Date belep = f.date("belep");
    if (belep.empty() || belep.year() != working_year) {
        ui.message("HIBA", "A dolgozó nem ebben az évben lépett be.");
        return;
    }
    if (!csktaj_.empty()) return;
    store::Cursor c = env().cursor("csktaj");
    c.set_order("azon");
    store::Transaction tx(env());
    for (int m = 1; m <= 12; ++m) {
        const std::string k = key_ + year() + text::two_digits(m);
        if (c.seek_exact(k)) continue;
        c.append_blank();
        c.replace("azon", k);
        for (const char* a : {"ha", "hb", "hc", "hd"})
            c.replace(a, Decimal(0));
    }
    tx.commit();
    read_csktaj();
}

void PreviousEmployerForm::delete_page(platform::prompt::Ui& ui) {
    if (csktaj_.empty()) return;
    if (!ui.ask("TÖRÖLHETŐ?", "A dolgozó családi kedvezmányei")) return;
    store::Cursor c = env().cursor("csktaj");
    store::Transaction tx(env());
    for (std::int64_t rec : csktaj_) {
        c.go(rec);
        c.del();
    }
    tx.commit();
    read_csktaj();
}

} // namespace dax::employees
