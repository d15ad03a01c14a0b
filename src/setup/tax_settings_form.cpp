/*
 * Shows one `kkonst` record through boxes named after its fields, so a value or an edit passes to
 * the field of the same name without a table of pairs. The start opens the cursor that later reads
 * and edits share, and fills the choices of `hokozi` from `levkod`. Until it has run no box counts
 * as bound: reads give an empty string and edits are refused. The exception is `evho`, which comes
 * from the form's context and not from the record.
 */
#include "setup/tax_settings_form.h"

#include <algorithm>

#include "core/text.h"
#include "schema/catalogue.h"

namespace dax::setup {

using forms::Value;

namespace {

// Boxes carried invisibly, with their captions.
constexpr const char* k_hidden[] = {"k12", "k20", "k29", "k30", "k48"};

// Compares whole names, so an entry of the list must be spelled as in layout(). A hidden box stays
// in the layout and is still read and written like the others; state() merely takes its visibility
// away.
bool hidden(const std::string& box) {
    return std::find(std::begin(k_hidden), std::end(k_hidden), box) != std::end(k_hidden);
}

} // namespace

TaxSettingsForm::TaxSettingsForm(const forms::AppContext& app) : WorkingForm(app, false) {}

// The first argument of an entry box is also the field name looked up in `kkonst`. A box whose
// name the table lacks still appears, but it shows an empty string and takes no edit.
forms::Form TaxSettingsForm::layout() const {
    using forms::NumBox;
    forms::Page p;
    p.add(forms::Label("evho", ""))
        .notice("-re érvényes adatok")
        .notice("Kérjük csak akkor módosítsa, ha az adatok nem felelnek meg az érvényes "
                "jogszabályoknak!")
        .group("Adóelőleg megállapításához szükséges információk")
        .add(NumBox("k27", "Súlyos fogyatékossági kedvezmény havi összege"))
        .add(NumBox("k12", "Éves adómentes jövedelem határ"))
        .group("Járulékok számításához szükséges adatok ")
        .add(NumBox("k19", "Szociális hozzájárulási adó mértéke", 8, 4))
        .add(NumBox("k22", "Tárgyévi MINIMÁLBÉR összege"))
        .add(NumBox("k20", "Korkedvezmény-biztositási járulék mértéke", 6, 2))
        .add(NumBox("k48", "Járulék maximum napi összege"))
        .group("Egyéb információk")
        .add(NumBox("k11", "Szakmunkástanulók szab.csökkentő tanulmányi szünet napjai", 3))
        .add(NumBox("k14", "Havi maximális jövedelem, ami után szakszervezeti tagdíj fizetendő"))
        .add(NumBox("k15", "Havi jövedelem, ami után magasabb mértékű szaksz.tagdíj fizetendő"))
        .add(NumBox("k16", "Szakszervezeti tagdij magasabb %-a", 6, 2))
        .add(NumBox("k17", "Szakszervezeti tagdij alacsonyabb %-a", 6, 2))
        .add(NumBox("k21", "Betegszabadságra elszámolandó távolléti díj mértéke", 6, 2))
        .add(NumBox("k25", "Tárgyévi ÖREGSÉGI NYUGDIJ minimum összege"))
        .add(NumBox("k45", "A dolgozó bruttó bérének felső határa"))
        .add(forms::TextBox("k41", "Speciális cégjelölés adott céghez kötött programokhoz", 2)
                 .with_mask("XX"))
        .add(NumBox("k29", "Kis összegű kifizetések egy szerződés szerinti maximális összege"))
        .add(NumBox("k30", "Kis összegű kifizeések adó mértéke (%-ban)", 6, 2))
        .add(forms::ComboBox("hokozi", "Hóközi bér levonás kódja", 30))
        .add(forms::CheckBox(
            "lalapcs",
            "Az öregségi nyugdíjmnimumot a %-os levonás alapoknál figyelembe kell venni."))
        .add(forms::CheckBox(
            "rehab", "Rehabilitációs hozzájárulás fizetési kötelezettségre figyelmeztessen"))
        .add(forms::CheckBox(
            "cado", "A magánszemélyhez nem rendelt adókat a következő hónapra átemelje (cégadók)"));
    return forms::Form(k_form, "Adózási alapadatok, NAV adatszogláltatás beállításai")
        .page(std::move(p))
        .with_buttons({forms::Button::of("c_exit")})
        .not_frame_closable();
}

bool TaxSettingsForm::start(platform::prompt::Ui&) {
    kkonst_.emplace(env().cursor("kkonst"));
    // Going to the top first makes the end-of-file test below mean that there is no record at all.
    // The cursor then stays on the one record, which value() and edit() rely on, as neither of
    // them looks for it.
    kkonst_->go_top();
    // The record belongs to the installation; a data directory without one gets it here.
    if (kkonst_->eof()) kkonst_->append_blank();
    // `levkod` is optional: both the catalogue and the data directory must know it before a cursor
    // is opened. Otherwise the list stays empty and `hokozi` offers no choices.
    if (env().catalogue().find("levkod") && env().has_table("levkod")) {
        auto levkod = env().cursor("levkod");
        const auto& def = levkod.def();
        if (def.tag("kod")) levkod.set_order("kod");
        for (levkod.go_top(); !levkod.eof(); levkod.skip()) {
            // The code is kept as the cursor returns it, while the name is trimmed for display:
            // code "12" with the name "Bér   " is listed as "12  Bér". Without a `megn` field the
            // name part is empty.
            const std::string kod = levkod.str("kod");
            const std::string megn = def.field("megn") ? text::trim(levkod.str("megn")) : "";
            hokozi_.push_back({kod, kod + "  " + megn});
        }
    }
    return true;
}

// The order of the tests matters: the cursor is checked before it is dereferenced, which makes
// this callable before the start. `evho` is ruled out by name, whatever fields the table has.
bool TaxSettingsForm::bound(const std::string& box) const {
    return kkonst_ && box != "evho" && kkonst_->def().field(box) != nullptr;
}

Value TaxSettingsForm::value(const std::string& box) const {
    if (box == "evho") return evho();
    if (!bound(box)) return std::string();
    // The row may have been changed by another workstation since the last look.
    kkonst_->go(kkonst_->recno());
    return kkonst_->get(box);
}

// A store error is shown to the user and turned into false, so the caller learns that the value
// was not taken. Other exceptions pass through.
bool TaxSettingsForm::edit(const std::string& box, const Value& v, platform::prompt::Ui& ui) {
    if (!bound(box)) return false;
    try {
        // Written at once: the form has no OK.
        kkonst_->replace(box, v);
    } catch (const platform::store::StoreError& e) {
        ui.message("HIBA", e.what());
        return false;
    }
    return true;
}

forms::BoxState TaxSettingsForm::state(const std::string& box) const {
    forms::BoxState s;
    if (hidden(box)) s.visible = false;
    if (box == "evho") s.read_only = true;
    return s;
}

std::vector<forms::Choice> TaxSettingsForm::choices(const std::string& box) const {
    if (box == "hokozi") return hokozi_;
    return {};
}

} // namespace dax::setup
