#include "setup/firm_form.h"

#include <algorithm>
#include <filesystem>

#include "core/helpers.h"
#include "core/text.h"
#include "forms/values.h"
#include "platform/store/errors.h"
#include "schema/catalogue.h"
#include "schema/widths.h"
#include "setup/firm_deletion.h"
#include "setup/firm_rules.h"

namespace dax::setup {

namespace store = platform::store;
using forms::Box;
using forms::Choice;
using forms::Value;

namespace {

using forms::text_of;

// The choice lists of the numeric code fields.
const std::map<std::string, std::vector<Choice>>& code_choices() {
    static const std::map<std::string, std::vector<Choice>> k = {
        {"jogall",
         {{"1", "Nem egyéni vállalkozó"},
          {"2", "Kezdő egyéni vállalkozó"},
          {"3", "Egyéni vállalkozó"}}},
        {"kepez",
         {{"1", "Főtevékenységként végzi"},
          {"2", "Nem főtevékenységként végzi"},
          {"3", "Nem folytat"}}},
        {"tjutkeret", {{"1", "450 000 Ft"}, {"2", "200 000 Ft"}}},
        {"banktip",
         {{"1", "GIRO (általános) rendszer szerint"},
          {"2", "OTP csoportos rendszere szerint"},
          {"3", "CITI Direct szerint"},
          {"4", "BNP PARIBAS"}}},
        {"feladas",
         {{"1", "Költség nem szerint"},
          {"2", "Munkaszámos"},
          {"3", "Átvezetési szla"},
          {"4", "Egyéni 1(Libra,egyéb spec.)"},
          {"5", "Gyüjtőhelyre"},
          {"6", "Egyéni2 RLB"},
          {"7", "Egyéni3, VECTORY"}}},
    };
    return k;
}

bool is_code_choice(const std::string& name) {
    return code_choices().count(name) > 0;
}

bool catalogued(const char* table) {
    return schema::catalogue().find(table) != nullptr;
}

// A box that picks from a code table when that table is kept, else a plain entry box.
Box list_box(const std::string& name, const std::string& caption, const char* table) {
    return catalogued(table) ? forms::ComboBox(name, caption) : forms::TextBox(name, caption);
}

Box code_box(const std::string& name, const std::string& caption) {
    return forms::ComboBox(name, caption, 30);
}

bool is_nav(const std::string& b) {
    return b == "c_elozo" || b == "c_elso" || b == "c_kovetk" || b == "c_utolso" || b == "c_keres";
}

const char* const k_ujcazon = "ujcazon";

} // namespace

FirmForm::FirmForm(const forms::AppContext& app) : WorkingForm(app, false) {}

forms::Form FirmForm::layout() const {
    using forms::CheckBox;
    using forms::DateBox;
    using forms::TextBox;
    forms::Page altalanos("ÁLTALÁNOS");
    altalanos.add(forms::Grid{"cegek", {{"nev", "Cég neve", 40}, {"cazon", "Cazon", 5}}})
        .add(TextBox(k_ujcazon, "Új cég azonositó", 3).with_mask("!!!"))
        .add(TextBox("nev", "Cég neve", schema::k_cegnev_width))
        .add(Box("irsz", "Irányitó szám", forms::BoxKind::Postcode).w(4).then_focus("utca"))
        .add(TextBox("varos", "Város"))
        .add(TextBox("utca", "Közt.(utca) neve"))
        .add(list_box("ktjell", "Közterület jellege", "emmak"))
        .add(TextBox("hazsz", "Házszám"))
        .add(TextBox("epulet", "Épület"))
        .add(TextBox("lepcso", "Lépcsőház"))
        .add(TextBox("emelet", "Emelet"))
        .add(TextBox("ajto", "Ajtó"))
        .add(list_box("megye", "Megyekód(OEP)", "oepm"))
        .add(TextBox("bank", "Bankszámla", schema::k_bank_width))
        .add(TextBox("torzs", "TB. törzsszám"))
        .add(TextBox("tel", "Telefon"))
        .add(TextBox("fax", "Fax"))
        .add(TextBox("email", "E-mail"))
        // The usual written form "12345678-1-23" goes in whole; the field keeps the digits.
        .add(TextBox("adoig", "Adószám", schema::k_adoig_width + 2).with_mask("99999999-9-99"))
        .add(TextBox("adosz", "Adóazonositó ", 10))
        .add(TextBox("csgazd", "Családi gazd.sz."))
        .add(TextBox("teaor", "TEÁOR szám"))
        .add(TextBox("ugyint", "Ügyintéző neve"))
        .add(TextBox("ugytel", "Telefon"))
        .add(TextBox("ksh", "KSH szám", 17))
        .add(TextBox("alair", "Cégvezető(aláiró)"))
        .add(code_box("jogall", "Egyéni vállalkozó  jogállása"))
        .add(TextBox("osig", "Ősterm.ig"))
        .add(TextBox("thaz", "Cégjegyzék száma:").with_mask("99-99-999999"))
        .add(DateBox("kezdd", "Cég bejegyzés dátuma"))
        .add(DateBox("vege", "Cég megszünés dátuma"))
        .group("A vállalkozás jellemzői")
        .add(CheckBox("tbkif", "TB kifizetőhely"))
        .add(CheckBox("kozepfok", "A cég fő tevékenysége legalább középfokú végzettséget igényel"))
        .add(CheckBox("szakkep", "Szakképzési hozzájárulásra kötelezett"))
        .add(CheckBox("kiva", "KIVA szerint adózik"))
        .add(CheckBox("tbj56a", "Bejegyzésre nem kötelezett külföldi foglalkoztató"))
        .add(CheckBox("kicsi", "Kis- és középvállalkozásnak minősül"))
        .add(CheckBox("nonp", "Nonprofit gazdasági társaságnak minősül"))
        .add(code_box("kepez", "A vállalkozás a gyakorlati képzést"));

    forms::Page szamfejtes("SZÁMFEJTÉSHEZ");
    szamfejtes.add(CheckBox("lepes1", "Adó"))
        .add(CheckBox("lepes2", "Egyéni nyugdíjjárulék"))
        .add(CheckBox("lepes3", "Béren kívüli juttatások adózása"))
        .add(CheckBox("lepes4", "Egyéni és társas vállalkozó járulék alap"))
        .add(CheckBox("lepes5", "Szociális hozzájárulási adó"))
        .add(CheckBox("lepes6", "Távolléti dij "))
        .add(CheckBox("lepes7", "Normál munkarendtől eltérő"))
        .add(CheckBox("atszoroz", "A program a havi ledolgozott órát a rögzített munkanapok \n"
                                  "és a  ledolgozandó napi órák szorzataként automatikusan "
                                  "számítsa"))
        .add(CheckBox("szabnem",
                      "A program a rögzítettt napok alapján NE számítsa ki a kiegészítő "
                      "fizetések\n(szabadság, fizetett ünnep, betegszabadság stb. ) összegét. "))
        .notice("Ezeket a járandóságokat külön kifizetési jogcímen rögzítik.")
        .add(CheckBox("msz1", "Munkaszámos speciális"))
        .add(CheckBox("bjtilt1", "Dátum tiltása a bérjegyzéken"))
        .add(code_box("tjutkeret", "A béren kivüli juttatások éves keretösszege"));

    forms::Page bank("BANKI UTALÁSHOZ");
    bank.add(code_box("banktip", "A munkabér utalás típusa"))
        .add(
            TextBox("bankvaz", "Azonositó a cég és bank között (a szerződésben szereplő azonosító"))
        .add(TextBox("bankkod", "Cégsorszám a banknál (ha van, az adatállomány nevébe kerül)", 6)
                 .with_mask("999999"))
        .add(TextBox("bankex",
                     "Export könyvtár elérési útja (ha az adatállomány  nem floppyra készül)"))
        .add(forms::Button::own("bankex_dir", "..."));

    forms::Page telephely("TELEPHELY+APEH");
    telephely.group("A vállalkozás bejelentett telephelyének adatai")
        .add(Box("t_irsz", "Irányitó szám", forms::BoxKind::Postcode).w(4).then_focus("t_utca"))
        .add(TextBox("t_varos", "Város"))
        .add(TextBox("t_utca", "Közt.(utca) neve"))
        .add(list_box("t_ktjell", "Közt.jelleg", "emmak"))
        .add(TextBox("t_hazsz", "Házszám"))
        .add(TextBox("t_epulet", "Épület"))
        .add(TextBox("t_lepcso", "Lépcsőház"))
        .add(TextBox("t_emelet", "Emelet"))
        .add(TextBox("t_ajto", "Ajtó"))
        .group("Ellenjegyző adatai (08-A nyomtatványhoz)")
        .add(TextBox("elljnev", "Neve"))
        .add(TextBox("elljado", "Adószáma"))
        .add(TextBox("elljig", "Igazolvány száma"));

    forms::Page egyeb("EGYÉB");
    egyeb.add(code_box("feladas", "Főkönyvi feladás tipusa"))
        .group("Rendelkezés a dolgozók egyedi azonosítójáról")
        .add(CheckBox("autoazon", "A dolgozók azonosítóját a program automatikusan adja"))
        .add(forms::NumBox("azonmx", "Utolsóként kiadott azonositó:", 13).readonly())
        .group("Rendelkezés a bérelszámolást követő havi zárásról")
        .add(CheckBox("havizar", "Havi bérelszámolás zárása szükséges"))
        .add(TextBox("ndat", "Utolsó lezárt hónap", 6).readonly())
        .notice("FIGYELEM! Ha a bejelölést használja, akkor a zárást követően")
        .notice("számfejtés nem módosítható")
        .notice("08M-es önrevizió a programból nem készíthető el!")
        .group("Bérjegyzékre")
        .add(CheckBox("bjszabi", "Szabadság "))
        .add(CheckBox("bjbetsz", "Betegszabadság"))
        .add(CheckBox("bjtomail", "Automata email küldés"))
        .add(CheckBox("bj_fel", "Bérjegyzék felhőbe"));

    return forms::Form(k_form, "Cégadatok karbantatása")
        .page(std::move(altalanos))
        .page(std::move(szamfejtes))
        .page(std::move(bank))
        .page(std::move(telephely))
        .page(std::move(egyeb))
        .with_navigation()
        .with_buttons({forms::Button::of("c_belep"), forms::Button::of("c_torol"),
                       forms::Button::of("c_ok"), forms::Button::of("c_megs"),
                       forms::Button::of("c_exit")});
}

bool FirmForm::start(platform::prompt::Ui&) {
    ceg_.emplace(env().cursor("ceg"));
    ceg_->set_order("nev");
    ceg_->go_top();
    current_ = ceg_->eof() ? 0 : ceg_->recno();
    select(&*ceg_);
    return true;
}

void FirmForm::moved(platform::prompt::Ui&) {
    if (!ceg_->eof()) current_ = ceg_->recno();
}

void FirmForm::go_current() const {
    if (current_ > 0 && (ceg_->eof() || ceg_->recno() != current_)) ceg_->go(current_);
}

void FirmForm::show_first() {
    ceg_->go_top();
    current_ = ceg_->eof() ? 0 : ceg_->recno();
}

bool FirmForm::is_field(const std::string& name) const {
    return ceg_ && ceg_->def().field(name) != nullptr;
}

Value FirmForm::field(const std::string& name) const {
    if (auto p = pending_.find(current_); p != pending_.end())
        if (auto f = p->second.find(name); f != p->second.end()) return f->second;
    if (current_ == 0) {
        const store::FieldDef* f = ceg_->def().field(name);
        return f ? store::blank_value(*f) : Value(std::string());
    }
    go_current();
    return ceg_->get(name);
}

void FirmForm::set_field(const std::string& name, Value v) {
    pending_[current_][name] = std::move(v);
}

std::string FirmForm::current_code() const {
    if (!ceg_ || (current_ == 0 && mode_ == Mode::NewCode)) return {};
    if (current_ == 0 && mode_ == Mode::Browse) return {};
    return text::trim(text_of(field("cazon")));
}

Value FirmForm::value(const std::string& box) const {
    if (!ceg_) return std::string();
    if (box == k_ujcazon) return code_box_;
    if (box == "autoazon") return field("azonmx") != Value(Decimal(0));
    if (box == "havizar") return !text::is_blank(text_of(field("ndat")));
    if (mode_ == Mode::Browse && current_ == 0) return std::string();
    if (is_code_choice(box)) {
        const Value v = field(box);
        const Decimal* d = std::get_if<Decimal>(&v);
        return d && !d->is_zero() ? d->str(0) : std::string();
    }
    if (box == "thaz") {
        const std::string t = text::trim(text_of(field(box)));
        if (t.size() == 10) return t.substr(0, 2) + "-" + t.substr(2, 2) + "-" + t.substr(4);
        return t;
    }
    if (box == "adoig") {
        const std::string t = text::trim(text_of(field(box)));
        if (t.size() == 11) return t.substr(0, 8) + "-" + t.substr(8, 1) + "-" + t.substr(9);
        return t;
    }
    if (is_field(box)) return field(box);
    return std::string();
}

bool FirmForm::edit(const std::string& box, const Value& v, platform::prompt::Ui& ui) {
    if (!ceg_) return false;
    if (box == k_ujcazon) return mode_ == Mode::NewCode && new_code(text_of(v), ui);
    if (mode_ == Mode::NewCode || (mode_ == Mode::Browse && current_ == 0)) return false;
    if (box == "autoazon") {
        if (const auto* on = std::get_if<bool>(&v)) numbering(*on, ui);
        return true;
    }
    if (box == "havizar") {
        if (const auto* on = std::get_if<bool>(&v)) closing(*on);
        return true;
    }
    if (!is_field(box) || box == "cazon" || box == "azonmx" || box == "ndat") return false;
    if (is_code_choice(box)) {
        Decimal n;
        if (!Decimal::try_parse(text_of(v), n)) return false;
        set_field(box, n);
        return true;
    }
    if (box == "thaz") {
        set_field(box, text::replace_all(text::trim(text_of(v)), "-", ""));
        return true;
    }
    if (box == "adoig") {
        const std::string t =
            text::replace_all(text::replace_all(text::trim(text_of(v)), "-", ""), " ", "");
        if (static_cast<int>(t.size()) > schema::k_adoig_width) {
            ui.message("HIBA", "Az adószám legfeljebb " + std::to_string(schema::k_adoig_width) +
                                   " számjegy.");
            return false;
        }
        set_field(box, t);
        if (!t.empty() && !core::caige(t)) ui.message("HIBA", "Az adószám 1-8 poziciója hibás.");
        return true;
    }
    if (box == "adosz") {
        // The typed value stays in the box with the focus until it passes.
        set_field(box, v);
        if (adosz_cdv(text_of(v))) return true;
        ui.message("HIBA", "CDV probléma.");
        return false;
    }
    if (box == "bankex") {
        const std::string t = text::trim(text_of(v));
        std::error_code ec;
        if (!t.empty() && !std::filesystem::is_directory(t, ec)) {
            ui.message("HIBA", "Érvénytelen könyvtár");
            set_field(box, std::string());
            return true;
        }
        set_field(box, v);
        return true;
    }
    set_field(box, v);
    return true;
}

forms::BoxState FirmForm::state(const std::string& box) const {
    forms::BoxState s;
    const bool browse = mode_ == Mode::Browse;
    if (box == k_ujcazon) {
        s.visible = mode_ == Mode::NewCode;
        return s;
    }
    if (box == "c_belep" || box == "c_torol" || is_nav(box) || box == "cegek") {
        s.enabled = browse;
        return s;
    }
    if (box == "c_ok" || box == "c_megs" || box == "c_exit") return s;
    if (box == "azonmx" || box == "ndat" || mode_ == Mode::NewCode || (browse && current_ == 0))
        s.read_only = true;
    return s;
}

std::vector<Choice> FirmForm::choices(const std::string& box) const {
    if (auto it = code_choices().find(box); it != code_choices().end()) return it->second;
    std::vector<Choice> out;
    if (!ceg_) return out;
    if ((box == "ktjell" || box == "t_ktjell") && catalogued("emmak") && env().has_table("emmak")) {
        store::Cursor c = env().cursor("emmak");
        for (c.go_top(); !c.eof(); c.skip()) {
            const std::string n = text::trim(c.str("megn"));
            out.push_back({n, n});
        }
    } else if (box == "megye" && catalogued("oepm") && env().has_table("oepm")) {
        store::Cursor c = env().cursor("oepm");
        if (c.def().tag("kod")) c.set_order("kod");
        for (c.go_top(); !c.eof(); c.skip())
            out.push_back({text::trim(c.str("kod")),
                           text::trim(c.str("kod")) + "  " + text::trim(c.str("megn"))});
    }
    return out;
}

std::vector<std::int64_t> FirmForm::name_order() const {
    std::vector<std::int64_t> rows;
    store::Cursor c(env(), ceg_->def());
    c.set_order("nev");
    for (c.go_top(); !c.eof(); c.skip())
        rows.push_back(c.recno());
    return rows;
}

int FirmForm::grid_rows(const std::string& grid) const {
    if (grid != "cegek" || !ceg_) return 0;
    return static_cast<int>(name_order().size()) + (pending_.count(0) ? 1 : 0);
}

Value FirmForm::grid_value(const std::string& grid, int row, const std::string& column) const {
    if (grid != "cegek" || !ceg_ || row < 0) return std::string();
    const auto rows = name_order();
    const std::int64_t recno =
        row < static_cast<int>(rows.size()) ? rows[static_cast<std::size_t>(row)] : 0;
    if (recno == 0 && !pending_.count(0)) return std::string();
    // The grid shows the buffered names as well.
    if (auto p = pending_.find(recno); p != pending_.end())
        if (auto f = p->second.find(column); f != p->second.end()) return f->second;
    store::Cursor c(env(), ceg_->def());
    c.go(recno);
    return c.get(column);
}

int FirmForm::grid_current(const std::string& grid) const {
    if (grid != "cegek" || !ceg_) return -1;
    const auto rows = name_order();
    if (current_ == 0) return pending_.count(0) ? static_cast<int>(rows.size()) : -1;
    auto it = std::find(rows.begin(), rows.end(), current_);
    return it == rows.end() ? -1 : static_cast<int>(it - rows.begin());
}

void FirmForm::grid_select(const std::string& grid, int row, platform::prompt::Ui&) {
    if (grid != "cegek" || mode_ != Mode::Browse) return;
    const auto rows = name_order();
    if (row < 0 || row >= static_cast<int>(rows.size())) return;
    current_ = rows[static_cast<std::size_t>(row)];
    ceg_->go(current_);
}

void FirmForm::page_changed(int page, platform::prompt::Ui&) {
    // Outside browsing only the first page may be shown.
    page_ = mode_ == Mode::Browse ? page : 0;
}

void FirmForm::press(const std::string& button, platform::prompt::Ui& ui) {
    if (!ceg_) return WorkingForm::press(button, ui);
    if (button == "c_ok") {
        ok(ui);
    } else if (button == "c_megs") {
        cancel();
    } else if (mode_ != Mode::Browse) {
        // New, delete, the record strip and the finder wait for OK or Mégsem; exit drops all.
        if (button == "c_exit") WorkingForm::press(button, ui);
    } else if (button == "c_belep") {
        before_new_ = current_;
        mode_ = Mode::NewCode;
        code_box_.clear();
        page_ = 0;
    } else if (button == "c_torol") {
        remove(ui);
    } else if (button == "c_keres") {
        find(ui);
    } else if (button == "bankex_dir") {
        if (current_ == 0) return;
        if (auto dir = ui.choose_folder("", text::trim(text_of(field("bankex")))))
            set_field("bankex", *dir);
    } else {
        WorkingForm::press(button, ui);
    }
}

bool FirmForm::new_code(const std::string& typed, platform::prompt::Ui& ui) {
    const std::string code = text::upper(text::trim(typed));
    code_box_ = code;
    const auto refusal = new_code_refusal(code, [&](std::string_view c) {
        store::Cursor probe(env(), ceg_->def());
        probe.set_order("cazon");
        return probe.seek_exact(c);
    });
    if (refusal) {
        ui.message("HIBA", *refusal);
        // The box is emptied for the next try.
        code_box_.clear();
        return false;
    }
    pending_[0] = {{"cazon", code}, {"jogall", Decimal(1)}, {"atszoroz", true}, {"szakkep", true}};
    current_ = 0;
    mode_ = Mode::NewRecord;
    page_ = 0;
    code_box_.clear();
    return true;
}

std::vector<std::string> FirmForm::refusals(const Fields& pending, std::int64_t recno) const {
    auto get = [&](const char* name) -> std::string {
        if (auto f = pending.find(name); f != pending.end()) return text_of(f->second);
        if (recno == 0) return {};
        store::Cursor c(env(), ceg_->def());
        c.go(recno);
        return c.str(name);
    };
    FirmIdentity id{get("nev"), get("irsz"), get("varos"), get("utca"), get("adoig"), get("adosz")};
    auto lines = missing_firm_fields(id);
    if (!adosz_cdv(id.adosz)) lines.push_back("CDV probléma.");
    return lines;
}

bool FirmForm::ok(platform::prompt::Ui& ui) {
    if (mode_ == Mode::NewCode) {
        // OK before a valid code: the code box's own refusal.
        if (!new_code(code_box_, ui)) return false;
    }
    // Every buffered record is checked in full, whichever page is shown.
    for (const auto& [recno, fields] : pending_) {
        const auto lines = refusals(fields, recno);
        if (lines.empty()) continue;
        current_ = recno;
        if (recno > 0) ceg_->go(recno);
        page_ = 0;
        std::string text;
        for (const auto& l : lines)
            text += (text.empty() ? "" : "\n") + l;
        ui.message("HIBA", text);
        return false;
    }
    std::int64_t stored_new = 0;
    try {
        store::Transaction tx(env());
        for (const auto& [recno, fields] : pending_) {
            store::Cursor c(env(), ceg_->def());
            if (recno == 0) {
                // Another workstation may have taken the code meanwhile.
                const std::string code = text_of(fields.at("cazon"));
                c.set_order("cazon");
                if (c.seek_exact(code)) {
                    ui.message("HIBA", "Már van ilyen azonositó a cégek között.");
                    return false;
                }
                c.append_blank();
                stored_new = c.recno();
            } else {
                c.go(recno);
                if (c.eof()) continue; // deleted meanwhile
            }
            for (const auto& [name, v] : fields)
                c.replace(name, v);
            if (recno == 0) add_seed_codes(env(), text_of(fields.at("cazon")));
        }
        tx.commit();
    } catch (const store::StoreError& e) {
        ui.message("HIBA", e.what());
        return false;
    }
    if (pending_.count(0)) current_ = stored_new;
    pending_.clear();
    mode_ = Mode::Browse;
    if (current_ > 0) ceg_->go(current_);
    return true;
}

void FirmForm::cancel() {
    pending_.clear();
    if (mode_ != Mode::Browse) current_ = before_new_;
    mode_ = Mode::Browse;
    code_box_.clear();
    if (current_ > 0) ceg_->go(current_);
    if (current_ == 0 || ceg_->eof() || ceg_->deleted()) show_first();
}

void FirmForm::remove(platform::prompt::Ui& ui) {
    const std::string code = current_code();
    if (code.empty()) return;
    const std::string firm = text::pad_right(code, schema::k_cazon_width);
    store::Cursor ber = env().cursor("ber");
    ber.set_order("azon");
    if (ber.seek(firm)) {
        ui.message("HIBA!", "A cég nem törölhető,mert számfejtett adatai vannak.");
        return;
    }
    const std::string nev = text::trim(text_of(field("nev")));
    if (!ui.ask(nev, "Törölhető?")) return;
    if (current_ == 0) {
        cancel();
        return;
    }
    const auto blockers = firm_deletion_blockers(env(), code);
    if (!blockers.empty()) {
        std::string text;
        for (const auto& l : blockers)
            text += (text.empty() ? "" : "\n") + l;
        ui.message("KÖZLEMÉNY", text);
        return;
    }
    const long count = firm_employee_count(env(), code);
    if (!ui.ask("FIGYELEM!!!",
                code + " " + nev + "\nA DOLGOZÓK SZÁMA=" + std::to_string(count) +
                    "\nA program a fenti céget kitörli,minden adatát megszünteti"
                    "\naz adatbázisban."
                    "\nA feladat végrehajtása előtt ajánlatos ÁLLOMÁNY MENTÉST végezni."
                    "\nMentés nélkül csak saját felelősségére teheti meg."
                    "\nHálózatban csak egyedül használja a bérprogramot!"
                    "\nRemélem,hogy mentette az adatokat.Indulhat?"))
        return;
    long deleted = 0;
    try {
        deleted = delete_firm(env(), code);
    } catch (const store::StoreError& e) {
        ui.message("HIBA", e.what());
        return;
    }
    pending_.erase(current_);
    show_first();
    ui.message("KÖZLEMÉNY", "Törölt dolgozók száma=" + std::to_string(deleted) +
                                "\nA további munkák gyorsitása érdekében"
                                "\najánlatos a szerviz feladatoknál "
                                "\naz ÚJRASZERVEZÉS feladatot lefuttatni."
                                "\nIlyenkor cak egyedül legyen a hálózatban."
                                "\nA program most visszatér a főmenübe.");
    request_close();
}

void FirmForm::find(platform::prompt::Ui& ui) {
    if (!finder_) return;
    FirmFinder kerc(*ceg_);
    finder_(kerc, ui);
    // The finder leaves its firm current in this form's table.
    const std::int64_t at = ceg_->eof() ? 0 : ceg_->recno();
    ceg_->set_order("nev");
    if (at > 0) {
        ceg_->go(at);
        current_ = at;
    }
    page_ = 0;
}

void FirmForm::numbering(bool automatic, platform::prompt::Ui& ui) {
    if (current_ == 0) return;
    go_current();
    const Decimal azonmx = ceg_->num("azonmx");
    if (automatic && azonmx.is_zero()) {
        if (!ui.ask("FIGYELEM!!!", "Ennél a cégnél a dolgozók beléptetésekor\n"
                                   "Ön adta meg a dolgozók az azonositóját.\n"
                                   "egy növekvő számsor szerint.\n"
                                   "A későbbiekben szeretné,ha a program AUTOMATIKUSAN\n"
                                   "adja az egyedi azonositókat?\n"
                                   "Megváltoztatja a beállitást?"))
            return;
        const std::string firm = text::pad_right(ceg_->str("cazon"), schema::k_cazon_width);
        const long total = firm_employee_count(env(), firm);
        std::vector<std::string> keys;
        store::Cursor f = env().cursor("fotorzs");
        f.set_order("azon");
        for (bool at = f.seek(firm); at && !f.eof() && text::starts_with(f.str("azon"), firm);
             f.skip()) {
            keys.push_back(f.str("azon"));
            ui.progress(text::trim_right(keys.back()), static_cast<long>(keys.size()), total);
        }
        ui.progress("", 0, 0);
        const AutoNumbering n = auto_numbering(keys);
        if (n.refused()) {
            ui.message("KÖZLEMÉNY", "Nem lehet automatikus azonositó\n"
                                    "megadására átállni,mert nem numerikus\n"
                                    "Pld:" +
                                        n.refused_by);
            return;
        }
        // Stored at once, beside the buffered edits.
        ceg_->replace("azonmx", n.azonmx);
        if (!keys.empty()) ui.message("KÖZLEMÉNY", "Automatikus azonositóra átállás megtörtént");
    } else if (!automatic && !azonmx.is_zero()) {
        if (!ui.ask("FIGYELEM!!!", "Ennél a cégnél a dolgozók beléptetésekor\n"
                                   "a program automatikusan adta az azonositót\n"
                                   "egy növekvő számsor szerint.\n"
                                   "A későbbiekben Ön szeretne KÉZI MÓDSZERREL\n"
                                   "egyedi azonositót adni?\n"
                                   "Megváltoztatja a beállitást?"))
            return;
        ceg_->replace("azonmx", Decimal(0));
        ui.message("KÖZLEMÉNY",
                   "A továbbiakban Önnek kell megadni a belépő dolgozók azonositóját.");
    }
}

void FirmForm::closing(bool marked) {
    if (!marked) {
        set_field("ndat", std::string());
        return;
    }
    set_field("ndat", closing_mark(env(), current_code(), today()));
}

} // namespace dax::setup
