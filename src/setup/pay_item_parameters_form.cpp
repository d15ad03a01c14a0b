/*
 * Shows and edits the parameter record of the pay item on which the `berkod` cursor stands. Edits
 * do not go to the table at once: they wait per code in pending_, which field() consults before
 * the record, so boxes, checks and copying see the unsaved state. The form has two modes: normally
 * flags and percentages can be edited, and after the password only the formula page is open and
 * navigation is off. OK checks the shown code and the other waiting ones before it writes them in
 * one transaction; cancelling drops the shown code's changes only.
 */
#include "setup/pay_item_parameters_form.h"

#include <algorithm>
#include <span>

#include "core/text.h"
#include "forms/navigation.h"
#include "platform/store/errors.h"
#include "schema/widths.h"
#include "setup/pay_item_formula_names.h"

namespace dax::setup {

namespace store = platform::store;
using forms::Value;

namespace {

// `field` is both the `matrix` field and the name of its check box, which is how value(), edit()
// and state() get from a box to its field.
struct Flag {
    const char* field;
    const char* caption;
};

// Page 1, under its three headings.
constexpr Flag k_bases[] = {
    {"bberplus", "Bruttó bérbe beszámít"},
    {"nyjplus", "Nyugdíjjárulék (magánnyugdíjpénztári tagdíj) alapja"},
    {"tb3plus", "Egészségbiztosítási járulék alapja (4/3 %)"},
    {"ny33plus", "Szociális hozzájárulási adó alapja"},
    {"eg11plus", "Vállalatot terhelő 22 %-os EHO alapja"},
    {"ekhoplus", "Egyszerűsített közteherviselési hozzájárulás alapja"},
    {"e04plus", "14% egyéni EHO alapja"},
    {"ny15plus", "Felszolgálói díj15 %-os járulékalapja"},
    {"lelkesz", "Egyházi személy 21 % járulék alapja"},
    {"szakszplus", "Érdekképviseleti tagdij alapja"},
    {"oszjarplus", "Kifizetendő összegbe beleszámít"},
};
constexpr Flag k_posting[] = {
    {"berfelido", "KSH statisztikában törzsbér"},
    {"berfelkieg", "KSH statisztikában kiegészítő fizetés"},
    {"berfelpot", "KSH statisztikában pótlék"},
    {"berbol", "Bérköltségként könyvelendő"},
    {"ktgbol", "Személyi jellegű egyéb kifiz. könyvelendő"},
    {"eredmeny", "Eredmény terhére történő kifizetésként könyv."},
};
constexpr Flag k_other[] = {
    {"tvtulora", "Távolléti dij szám.-nál műszak, éjszakai pótlék"},
    {"atlag", "Távolléti díj számításánál, készenlét, ügyelet"},
    {"altalany", "Távolléti dij szám.-nál fix pótlék"},
    {"tvdarabb", "Távolléti díj számításánál teljesítmény bér"},
    {"vaspot", "Távolléti díj számításánál vasárnapi pótlék"},
    {"torol", "Egyszeri kifiz.(következő számfejtésnél ne ajánja fel)"},
    {"amikor", "Rögzítésnél a kifizetés időpontja bekérendő"},
    {"atolig", "Rögzítésnél a folyósítás időtartama bekérendő"},
    // bound, never shown
    {"tvplus", "Táppénz alapnál NEM rendszeres jövedelem"},
    {"munkajov", "Baleseti táppénz megállapításánál munkajöv."},
};

// Page 2; the flags from aosztlett on stand under the heading of items not on the return.
constexpr Flag k_tax1[] = {
    {"adozik", "300. Munkaviszonyból származó rendszeres jövedelem"},
    {"aprejut", "300. Munkaviszonyból származó nem rendsz. jövedelem"},
    {"amitap", "300. Vállalkozásnál számfejtett táppénz"},
    {"agyed", "300. GYED"},
    {"arktg", "301. Munkaviszonnyal kapcsolatos költségtérítés bruttó összeg"},
    {"arked", "301. Munkaviszonnyal kapcsolatos ktg.térítés költségként figyelembe vehető"},
    {"adeviza70", "302. Külszolgálatért fizetett bruttó összeg"},
    {"adevjov70", "302. Külszolgálat JÖVEDELME (ha a jövedelem nem 70 %)"},
    {"atbjov", "303. Más bérjövedelem"},
    {"atarsvall", "304. Társaság tagjának juttatott jövedelem"},
    {"anember", "304. Más nem önálló tevékenységből származó jövedelem"},
    {"abiztdij", "304. Egyéb nem bérként adózó jövedelem"},
    {"aalveg", "304. Végkielégítés"},
    {"adevid70", "304. Külföldi kiküldetésért kapott összeg"},
    {"adevidj70", "304. Külföldi kiküldetés JÖVEDELEME (ha a jövedelem nem 70 %)"},
    {"akik70br", "305. Nemzetközi árufuvarozásra tekintettel adó és járulékmentes (60 euróig)"},
    {"anemoktgb", "305. Nem önálló tevékenységgel kapcsolatos költség térítés bruttó"},
    {"anemoktg", "305. Nem önálló tevékenységgel kapcsolatos költség térítés ktg."},
    {"aoktgb", "305. Társaság tagjának juttatott költségtérítés bruttó"},
    {"aoktg", "305. Társaság tagjának ktg.térítésel szemben költségként figyelembe vehető ö."},
    {"aenov", "306. Önálló tevékenységre tekintettel fizetett összeg"},
    {"aenovktg", "306. Önálló tevékenységre tekintettel fizetett összeg szemben elsz.ktg."},
    {"aszerzoi", "307. Önálló tevékenységként adóztatott bérleti díj bruttó összege"},
    {"aszerktg", "307. Önálló tevékenységként adóztatott bérleti díjjal szemben elszámolt ktg."},
    {"aegyeb", "308. Egyéb jogcimen jutatott jövedelem"},
    {"aegyebktg", "308. Egyéb jogcimen jutatott jövedelemmel szemben elszámolható költség"},
    {"aegyeb27", "309. Egyéb jogcímen juttatott jöv., a magánszemély fizet 22 % EHO-t"},
    {"aektg27", "309. Egyéb jogcimen jutatott jövedelem ktg, a 22% EHO-val terhelt."},
    {"aosztlett", "Osztalékká vált osztalék előleg"},
    {"evas", "Szja alapot nem,járulék alapot képező jövedelem (EVA, egyház személy stb.)"},
    {"anypenzd", "Dolgozó önkéntes nyugdijpénztári befizetése"},
    {"aegpenzd", "Dolgozó önkéntes egészségpénztári befizetése"},
};
// add_flags opens the heading just before this field's box, so the order of k_tax1 decides which
// flags stand under it. A flag added after this entry lands under the heading.
constexpr const char* k_unreported_from = "aosztlett";

// Page 3; the two fringe-benefit flags stand under their own heading, amutev is never shown.
constexpr Flag k_tax2[] = {
    {"aarving", "360. Ingatlan árverés, aukció során történő ért. származó kifizetés összege"},
    {"aarvagy", "361 Vagyoni értékű jog árverés, aukció során történő ért. sz. kifizetés összege"},
    {"aarvingo", "362. Ingó vagyontárgy árverés, aukció során történő ért. sz.kifizetés összege"},
    {"aprivliz", "363. Privatizációs lizingből származó kifizetés összege"},
    {"aoszt10eu", "364. Osztalék 10 %-os adóval  (EGT tagállam)"},
    {"aoszt27", "364. Osztalék 15 %-os adóval"},
    {"akivont", "365. Vállalkozásból kivont jövedelem"},
    {"aarfbr", "366. Árfolyam nyereség bruttó"},
    {"aarfalap", "366. Árfolyam nyereség adóalap"},
    {"aertpap", "367. Értékpapír-kölcsönzésből származó kifizetés"},
    {"aertpapa", "367.Érétkpapír-kölcsönzésből származó jövedelem adóalapja"},
    {"aosztelo", "397. Osztalék előleg 15 %-os adóval"},
    {"aoszt20", "397. Osztalék előleg  10 %-os adóval"},
    {"aosallat", "399. Őstermelői tevékenységre tekintettel kifizetett összeg"},
    {"amaoment", "407. Kihirdetett nemzetközi szerződéssel Magyarországon mentesitett jövedelem"},
    {"aosztlett", "Előző évi osztalékelőlegből osztalléká vált összeg"},
    {"ajut25", "SZJA tv. 71 § szerinti \"béren kívüli \" juttatás 1.18 adóalap 15 % adó + 14 % "
               "EHO 1708A-01 5. sor"},
    {"ajut95", "SZJA tv. 70 § szerinti \"egyes juttatás\"-nak minősülő 1.18 adóalap  15 % adó+22 "
               "% EHO - 1708A-01 4. és 11. sor"},
    {"amutev", "458. Számlaadásra kötelezettnek kifizetés (szja előleg nincs)"},
};
constexpr const char* k_fringe_from = "ajut25";

// Hiding a box does not take its flag out of the checks: amutev is still listed in k_tax2 and
// counts as a tax setting in matkrb_check.
constexpr const char* k_hidden[] = {"tvplus", "munkajov", "amutev"};

// The absence-fee components with the words of the check's lines, in the check's order.
constexpr Flag k_components[] = {{"atlag", "Készenlét"},
                                 {"tvtulora", "Műszak pótl."},
                                 {"altalany", "Fix pótlék"},
                                 {"tvdarabb", "Telj.bér"},
                                 {"vaspot", "Vasárnapi pótlék"}};

// Entry n - 1 is the caption of alap n. The layout loop runs from 1 to 9 and needs all nine
// entries.
constexpr const char* k_deduction_captions[] = {
    "A megadott (számított) összeg az 1-es levonás alapba beleszámít",
    "A megadott (számított) összeg a 2-es levonás alapba beleszámít",
    "A megadott (számított) összeg a 3-as levonás alapba beleszámít",
    "A megadott (számított) összeg a 4-es levonás alapba beleszámít",
    "A megadott (számított) összeg az 5-ös levonás alapba beleszámít",
    "A megadott (számitott) összeg a 6-os levonás alapba beleszámít",
    "A megadott (számított) összeg a 7-es levonás alapba beleszámít",
    "A megadott (számított) összeg a 8-as levonás alapba beleszámít",
    "A megadott (számított) összeg a 9-es levonás alapba beleszámít",
};

// Index of the formula page in layout(), counted from 0: BÉR is 0 and ALGORITMUS is 4. It must
// change if a page is inserted before it or moved.
constexpr int k_formula_page = 4;
constexpr int k_copy_max = 250; // codes above cannot be the source of a copied formula

bool is_nav(const std::string& b) {
    return b == "c_elozo" || b == "c_elso" || b == "c_kovetk" || b == "c_utolso";
}

bool hidden(const std::string& box) {
    return std::find(std::begin(k_hidden), std::end(k_hidden), box) != std::end(k_hidden);
}

// A value of another kind gives an empty string, so a caller cannot tell it from a box left empty.
std::string text_of(const Value& v) {
    if (const auto* s = std::get_if<std::string>(&v)) return *s;
    return {};
}

bool truth_of(const Value& v) {
    if (const auto* b = std::get_if<bool>(&v)) return *b;
    return false;
}

// Takes a number as such or as typed text. Text that does not parse gives nullopt rather than 0,
// so that callers can refuse it.
std::optional<Decimal> number_of(const Value& v) {
    if (const auto* d = std::get_if<Decimal>(&v)) return *d;
    if (const auto* s = std::get_if<std::string>(&v)) {
        Decimal d;
        if (Decimal::try_parse(*s, d)) return d;
    }
    return std::nullopt;
}

void add_flags(forms::Page& p, std::span<const Flag> flags, const char* heading_at = nullptr,
               const char* heading = nullptr) {
    for (const auto& f : flags) {
        // Compared as string_view, by content: two equal literals need not share one address. With
        // heading_at null no heading is opened.
        if (heading_at && std::string_view(f.field) == heading_at) p.group(heading);
        p.add(forms::CheckBox(f.field, f.caption));
    }
}

// What stands at the top of every page: the code shown and the search picker.
forms::Page page_with_header(const char* caption) {
    // The same three box names are used on all the pages. As values and states are answered by box
    // name, the pages agree on the code shown without further work.
    forms::Page p(caption);
    p.add(forms::TextBox("kod", "Jogcim kód", schema::k_berkod_width).readonly())
        .add(forms::TextBox("megn", "", 30).readonly())
        .add(forms::ComboBox("keres", "", 40));
    return p;
}

} // namespace

// The flags of both tax pages, each name once. aosztlett stands on both pages; listed twice, a
// single tick of it would count as two settings in matkrb_check and be refused.
const std::vector<std::string>& tax_page_flags() {
    static const std::vector<std::string> k = [] {
        std::vector<std::string> out;
        for (const auto& list : {std::span<const Flag>(k_tax1), std::span<const Flag>(k_tax2)})
            for (const auto& f : list)
                if (std::find(out.begin(), out.end(), f.field) == out.end()) out.push_back(f.field);
        return out;
    }();
    return k;
}

// Runs its checks one after another and joins their messages, so one refusal shows all the
// conflicts; an empty result means there is none. Values come through is_set, which lets the
// caller include changes not yet stored.
std::string matkrb_check(const std::function<bool(std::string_view flag)>& is_set) {
    std::string msg;
    if (is_set("ajut95") && is_set("eg11plus"))
        msg += "A váll.terhelő 22% EHO bejelölés hibás.\n"
               "A program az EHO kötelezettséget automatikusan számolja.\n";
    int components = 0;
    for (const auto& c : k_components)
        components += is_set(c.field) ? 1 : 0;
    // One component or none passes. With atlag and vaspot set the count is 2, and the message
    // lists "Készenlét" and "Vasárnapi pótlék" before the closing line.
    if (components > 1) {
        for (const auto& c : k_components)
            if (is_set(c.field)) msg += std::string(c.caption) + "\n";
        msg += "Együtt nem lehet.\n";
    }
    // No tax flag at all is accepted as well; only a second one is refused, even if it stands on
    // the other page.
    int tax = 0;
    for (const auto& f : tax_page_flags())
        tax += is_set(f) ? 1 : 0;
    if (tax > 1)
        msg += "Az adó1,adó2 lapokon csak EGY beállitás lehet.\n"
               "Az adó paraméterezést ismételje meg!";
    return msg;
}

PayItemParametersForm::PayItemParametersForm(const forms::AppContext& app,
                                             schema::InstallSettings settings)
    : WorkingForm(app, false), settings_(std::move(settings)) {}

forms::Form PayItemParametersForm::layout() const {
    forms::Page ber = page_with_header("BÉR");
    ber.group("JÁRULÉK ALAPOK SZÁMÍTÁSÁHOZ");
    add_flags(ber, k_bases);
    ber.group("FELADÁSHOZ, STATISZTIKÁHOZ");
    add_flags(ber, k_posting);
    ber.group("EGYÉB INFORMÁCIÓK");
    add_flags(ber, k_other);

    forms::Page ado1 = page_with_header("ADÓ I.");
    add_flags(ado1, k_tax1, k_unreported_from, "08M-en nem jelentendők");
    forms::Page ado2 = page_with_header("ADÓ II.");
    add_flags(ado2, k_tax2, k_fringe_from,
              "2011-től a természetbeni juttatások, melyek magánszemélyhez rendeltek és a "
              "kifizetőt terheli az adófizetési kötelezettség:");

    forms::Page levonas = page_with_header("LEVONÁS");
    // The names built here, alap1 to alap9 and alapsz1 to alapsz9, must be the field names of
    // `matrix`, because the boxes are bound by name.
    for (int n = 1; n <= 9; ++n) {
        levonas.add(forms::CheckBox("alap" + std::to_string(n), k_deduction_captions[n - 1]))
            .add(forms::NumBox("alapsz" + std::to_string(n), "Figyelembe vehető mérték", 6, 2));
    }

    forms::Page alg = page_with_header("ALGORITMUS");
    alg.add(forms::TextBox("alg1", "", 100))
        .add(forms::TextBox("alg2", "", 100))
        .add(forms::Button::of("b_modos"))
        .add(forms::Label("jelszo_cimke", "Kérem adja meg a jelszót:"))
        .add(forms::Box("jelszo", "", forms::BoxKind::Password).w(10))
        .add(forms::NumBox("atvesz", "Átveendő algoritmus jogcímének kódja:", 3));

    return forms::Form(k_form, "Kifizetési jogcímek paraméterezése")
        .page(std::move(ber))
        .page(std::move(ado1))
        .page(std::move(ado2))
        .page(std::move(levonas))
        .page(std::move(alg))
        .with_navigation()
        .with_buttons(
            {forms::Button::of("c_ok"), forms::Button::of("c_megs"), forms::Button::of("c_exit")});
}

bool PayItemParametersForm::start(platform::prompt::Ui&) {
    berkod_.emplace(env().cursor("berkod"));
    berkod_->set_order("kod");
    berkod_->go_top();
    // No order is set here, unlike for `berkod`: parameter records are reached by number, and the
    // number is the pay-item code.
    matrix_.emplace(env().cursor("matrix"));
    select(&*berkod_);
    return true;
}

void PayItemParametersForm::moved(platform::prompt::Ui&) {
    search_shown_ = false;
}

// 0 stands for "no code": the cursor is past the end or kod does not start with a whole number.
// has_record refuses 0, so the parameter boxes are then disabled and edits to them are rejected.
int PayItemParametersForm::current_code() const {
    if (!berkod_ || berkod_->eof()) return 0;
    Decimal n = forms::leading_number(berkod_->str("kod"));
    return n.is_integer() ? static_cast<int>(n.int_part()) : 0;
}

// Record n belongs to code n, so a code above the record count has no parameters. With 200
// records, code 201 can be shown but not edited or stored.
bool PayItemParametersForm::has_record(int code) const {
    return matrix_ && code >= 1 && code <= matrix_->reccount();
}

// False for every name until start() has opened the cursor, which also keeps value() from reaching
// field() too early.
bool PayItemParametersForm::is_matrix_field(const std::string& name) const {
    return matrix_ && matrix_->def().field(name) != nullptr;
}

Value PayItemParametersForm::field(int code, const std::string& name) const {
    // A waiting change wins over the stored value. It is kept per code, so it is found again when
    // the user moves away and comes back.
    if (auto p = pending_.find(code); p != pending_.end())
        if (auto f = p->second.find(name); f != p->second.end()) return f->second;
    const store::FieldDef* f = matrix_->def().field(name);
    // Without a record the answer is an empty value of the field's own type, so a check box still
    // gets a bool and a number box a number.
    if (!has_record(code)) {
        if (f && f->type == store::FieldType::Logical) return false;
        if (f && f->type == store::FieldType::Numeric) return Decimal(0);
        return std::string();
    }
    // This moves the shared `matrix` cursor. Other code must not rely on its position after
    // reading a field; ok() writes through a cursor of its own.
    matrix_->go(code);
    return matrix_->get(name);
}

// The first change creates the entry of the current code. Setting a field back to its stored value
// does not remove the entry; the value simply waits and is written again.
void PayItemParametersForm::set_field(const std::string& name, Value v) {
    pending_[current_code()][name] = std::move(v);
}

// szl is left out because it has no box: it follows from alg1 whenever that line is edited or
// copied.
bool PayItemParametersForm::on_locked_pages(const std::string& box) const {
    // Pages 1 to 4: every parameter field except the formula.
    return is_matrix_field(box) && box != "szl" && box != "alg1" && box != "alg2";
}

Value PayItemParametersForm::value(const std::string& box) const {
    if (box == "kod" || box == "megn") {
        if (!berkod_ || berkod_->eof()) return std::string();
        berkod_->go(berkod_->recno());
        return berkod_->str(box);
    }
    if (box == "keres") return berkod_ && !berkod_->eof() ? berkod_->str("kod") : std::string();
    // What was typed as password or as source code is not kept: these boxes read as empty and as 0
    // whenever they are asked.
    if (box == "jelszo") return std::string();
    if (box == "atvesz") return Decimal(0);
    if (is_matrix_field(box)) return field(current_code(), box);
    return std::string();
}

// False means the value was refused. True means it was dealt with, which includes a failed search
// and a wrong password, both of which have shown their own message.
bool PayItemParametersForm::edit(const std::string& box, const Value& v, platform::prompt::Ui& ui) {
    const int code = current_code();
    if (box == "keres") {
        find(text_of(v), ui);
        return true;
    }
    if (box == "jelszo") {
        // The prompt goes away whatever was typed, so another try has to start with b_modos again.
        prompt_shown_ = false;
        const std::string code_set = settings_.get(k_formula_code_setting);
        // An installation without a service code keeps the formulas locked.
        if (!code_set.empty() && text::trim_right(text_of(v)) == code_set && has_record(code)) {
            unlocked_ = true;
        } else {
            ui.message("JELSZÓ", "Érvénytelen!");
        }
        return true;
    }
    if (box == "atvesz") return copy_formula(v);
    // Nothing may wait for a code without a record, as there would be no place to store it. szl is
    // refused because it is derived from alg1.
    if (!has_record(code) || !is_matrix_field(box) || box == "szl") return false;
    if (box == "alg1" || box == "alg2") {
        if (!unlocked_) return false;
        const std::string typed = text_of(v);
        // The pair is checked here only when the second line is entered, since a first line may be
        // half of a formula that goes on in alg2. refusal() checks the pair again at OK, also when
        // just alg1 was changed.
        if (box == "alg2") {
            // alg1 is padded to its full field width because MatrixParams::read joins the lines
            // that way. In a field 100 wide, a first line of 5 characters is followed by 95
            // blanks, and alg2 begins at character 101.
            const std::string formula =
                text::pad_right(text_of(field(code, "alg1")), matrix_->def().field("alg1")->width) +
                typed;
            if (auto e = check_formula(text::trim_right(formula))) {
                ui.message("HIBA", *e);
                return false;
            }
        }
        set_field(box, typed);
        // Keeps szl in step with the first line: "+" lets MatrixParams evaluate the formula, while
        // "-" makes the entered amount count.
        if (box == "alg1") set_field("szl", std::string(text::is_blank(typed) ? "-" : "+"));
        return true;
    }
    // While the formula is open the flags and percentages are closed, matching the disabled boxes
    // in state().
    if (unlocked_) return false;
    const store::FieldDef* f = matrix_->def().field(box);
    if (f->type == store::FieldType::Logical) {
        set_field(box, truth_of(v));
        return true;
    }
    if (f->type == store::FieldType::Numeric) {
        auto n = number_of(v);
        // The percentage's spin box takes 0 to 100.
        if (!n || *n < Decimal(0) || *n > Decimal(100)) return false;
        // Rounded to the decimals of the field after the range test: with two decimals 33.333
        // becomes 33.33, while 100.001 has already been refused.
        set_field(box, n->round(f->decimals));
        return true;
    }
    return false;
}

// Starts from the default state, and each rule changes just its own property, so one box can be
// subject to several: amutev is invisible and also follows the enabling rule of the parameter
// fields.
forms::BoxState PayItemParametersForm::state(const std::string& box) const {
    forms::BoxState s;
    const bool record = has_record(current_code());
    if (hidden(box)) s.visible = false;
    if (box == "kod" || box == "megn") s.read_only = true;
    if (box == "keres") s.visible = search_shown_;
    if (on_locked_pages(box)) s.enabled = record && !unlocked_;
    if (box == "alg1" || box == "alg2") s.read_only = !unlocked_;
    if (box == "b_modos") s.enabled = record && !unlocked_;
    if (box == "jelszo" || box == "jelszo_cimke") s.visible = prompt_shown_;
    if (box == "atvesz") s.visible = unlocked_;
    if (is_nav(box) || box == "c_keres") s.enabled = !unlocked_;
    return s;
}

std::vector<forms::Choice> PayItemParametersForm::choices(const std::string& box) const {
    std::vector<forms::Choice> out;
    if (box != "keres" || !berkod_) return out;
    // Walks with a cursor of its own. Moving berkod_ instead would change the pay item shown while
    // the list is being filled.
    store::Cursor c = env().cursor("berkod");
    c.set_order("kod");
    for (c.go_top(); !c.eof(); c.skip())
        out.push_back({c.str("kod"), c.str("kod") + "  " + text::trim_right(c.str("megn"))});
    return out;
}

int PayItemParametersForm::current_page() const {
    // While the formula is open the other pages cannot be reached.
    return unlocked_ ? k_formula_page : -1;
}

void PayItemParametersForm::page_changed(int page, platform::prompt::Ui&) {
    // The form is locked already at this point, so the effect is to hide a password prompt left
    // open earlier; it has to be asked for again with b_modos.
    if (!unlocked_ && page == k_formula_page) lock();
}

void PayItemParametersForm::press(const std::string& button, platform::prompt::Ui& ui) {
    if (button == "c_keres") {
        if (!unlocked_) search_shown_ = true;
        return;
    }
    // Navigation is ignored while the formula is open. The unlocking is one flag for the form, not
    // per code, so a move would carry it over to another pay item.
    if (is_nav(button)) {
        if (!unlocked_) WorkingForm::press(button, ui);
        return;
    }
    if (button == "b_modos") {
        if (!unlocked_ && has_record(current_code())) prompt_shown_ = true;
        return;
    }
    if (button == "c_ok") return ok(ui);
    if (button == "c_megs") {
        // Only the shown code loses its changes; those of other codes go on waiting for OK. lock()
        // also ends formula editing, so the next change of a formula needs the password again.
        pending_.erase(current_code());
        lock();
        return;
    }
    WorkingForm::press(button, ui);
}

void PayItemParametersForm::lock() {
    unlocked_ = false;
    prompt_shown_ = false;
}

void PayItemParametersForm::find(const std::string& typed, platform::prompt::Ui& ui) {
    search_shown_ = false;
    const Decimal n = forms::leading_number(typed);
    // The number is padded on the left to the width of kod before the search: at a width of 3, "7"
    // is sought as "  7". Zero, negative numbers and fractions give an empty key and end in the
    // message.
    const std::string key =
        n.is_integer() && n > Decimal(0)
            ? text::pad_left(std::to_string(n.int_part()), schema::k_berkod_width)
            : std::string();
    if (key.empty() || !berkod_->seek_exact(key)) {
        ui.message("HIBA", "Nincs ilyen jogcim kód");
        // After a failed search the form stands on the first pay item, not on the one shown
        // before.
        berkod_->go_top();
    }
}

// Copies both formula lines of another code into the waiting changes of the current one. Entries
// that are not whole numbers from 0 to 250 are refused; 0 or a code without a record is accepted
// but copies nothing.
bool PayItemParametersForm::copy_formula(const Value& v) {
    if (!unlocked_) return false;
    auto n = number_of(v);
    if (!n || !n->is_integer() || *n < Decimal(0) || *n > Decimal(k_copy_max)) return false;
    const int from = static_cast<int>(n->int_part());
    if (from == 0 || !has_record(from)) return true;
    // field() also sees waiting changes, so a source whose formula was edited but not yet stored
    // gives its new text.
    const std::string alg1 = text_of(field(from, "alg1"));
    set_field("alg1", alg1);
    set_field("alg2", text_of(field(from, "alg2")));
    // As leaving the first formula line would: the copied formula is evaluated when it is there.
    set_field("szl", std::string(text::is_blank(alg1) ? "-" : "+"));
    return true;
}

// Tells why a code may not be stored, or nullopt if it may. A code without a record is not refused
// here; ok() skips it when writing.
std::optional<std::string> PayItemParametersForm::refusal(int code) const {
    if (!has_record(code)) return std::nullopt;
    auto p = pending_.find(code);
    // The formula is checked only if one of its lines was changed, so an old stored formula does
    // not block a change of a flag. The flags are checked in any case.
    if (p != pending_.end() && (p->second.count("alg1") || p->second.count("alg2"))) {
        const std::string formula = text::trim_right(
            text::pad_right(text_of(field(code, "alg1")), matrix_->def().field("alg1")->width) +
            text_of(field(code, "alg2")));
        if (auto e = check_formula(formula)) return e;
    }
    std::string msg = matkrb_check([&](std::string_view flag) {
        // A flag the table does not have counts as not set; without this test field() would ask
        // the record for an unknown name.
        return is_matrix_field(std::string(flag)) && truth_of(field(code, std::string(flag)));
    });
    if (msg.empty()) return std::nullopt;
    return msg;
}

void PayItemParametersForm::ok(platform::prompt::Ui& ui) {
    // The record shown first, then every other record with changes waiting: none is stored
    // while one of them would be refused.
    std::vector<int> codes = {current_code()};
    // The shown code is already at the front and is not added twice. It is checked even if it has
    // no changes waiting.
    for (const auto& [code, fields] : pending_)
        if (code != codes.front()) codes.push_back(code);
    for (int code : codes) {
        if (auto e = refusal(code)) {
            // Moves to the refused pay item so that the message is read beside the record it is
            // about. The search key is padded just as in find().
            if (code != current_code())
                berkod_->seek_exact(text::pad_left(std::to_string(code), schema::k_berkod_width));
            ui.message("HIBA", *e);
            return;
        }
    }
    try {
        store::Transaction tx(env());
        store::Cursor m = env().cursor("matrix");
        for (const auto& [code, fields] : pending_) {
            // Changes held under a code without a record are passed over, since there is no record
            // to go to.
            if (!has_record(code)) continue;
            m.go(code);
            for (const auto& [name, v] : fields)
                m.replace(name, v);
        }
        tx.commit();
    } catch (const store::StoreError& e) {
        // The error comes before pending_ is cleared, so the changes are still there and OK can be
        // pressed again.
        ui.message("HIBA", e.what());
        return;
    }
    // Cleared only after the commit; from here the boxes read the stored records again. Locking
    // afterwards makes the other pages and navigation available.
    pending_.clear();
    lock();
}

} // namespace dax::setup
