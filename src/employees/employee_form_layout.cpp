// The nine pages of the employee master form as the generic view shows them.
#include "employees/employee_form.h"

#include "schema/catalogue.h"
#include "schema/widths.h"

namespace dax::employees {

using forms::Box;
using forms::BoxKind;
using forms::CheckBox;
using forms::DateBox;
using forms::GridColumn;
using forms::NumBox;
using forms::TextBox;

namespace {

// Many callers pass an empty caption for a box that continues the one before it, as with the
// second and third line of a name. Such a box has nothing of its own to tell the clerk what it
// holds, so it has to stay directly behind its captioned neighbour.
Box text(const std::string& name, const std::string& caption, int width = 0) {
    return TextBox(name, caption, width);
}
// Unlike text(), this helper has no default width, so each code or identity number has to state
// its size. The mask is the one difference from a plain text box: nothing here checks for digits
// or for a complete number.
Box upper(const std::string& name, const std::string& caption, int width) {
    return TextBox(name, caption, width).with_mask("!");
}
// Each combo box is 30 wide, whatever the size of the code stored in its field. The helper sets no
// list of choices; a field added through it gets a name, a caption and a width and nothing more.
Box combo(const std::string& name, const std::string& caption) {
    return forms::ComboBox(name, caption, 30);
}
// The finished box is returned by value, so a caller can go on chaining. Both address groups do so
// with then_focus, naming the street box as the next stop although the town box stands between the
// two.
Box postcode(const std::string& name, const std::string& caption) {
    return Box(name, caption, BoxKind::Postcode).w(4);
}

} // namespace

// Each call builds the nine pages afresh as local objects and hands them to the form at the end. A
// name such as "fotorzs.taj" joins a table and a field, while one without a dot, such as "ujazon"
// or "pkod", names no table. These strings are the only link between a box and its data, so a
// misspelt one still compiles. The schema is also consulted during the call, so the result can
// differ from one database to another.
forms::Form EmployeeForm::layout() const {
    forms::Page alap("ALAP");
    // The "Munkarend" box depends on the schema. When the catalogue knows "napfej" it is a combo
    // box of width 30, otherwise a masked text box of k_tipus_width. Both carry the name
    // "fotorzs.tipus", so code that goes by the name need not know which one was built. Widths
    // taken from schema constants follow the schema by themselves; those written as plain numbers
    // have to be changed here by hand.
    alap.add(forms::Grid{"dolgozok", {{"tnev", "Dolgozó neve", 35}, {"azon", "Azonositó", 15}}})
        .add(text("ujazon", "Azonositó", schema::k_person_width))
        .group("Személyi alapadatok")
        .add(combo("fotorzs.titul", "Titulus"))
        .add(text("fotorzs.dnev", "Dolgozó neve", 30))
        .add(text("fotorzs.dnev1", "", 30))
        .add(text("fotorzs.dnev2", "", 30))
        .add(text("tstb.lnev", "Születési neve", 30))
        .add(text("tstb.lnev1", "", 30))
        .add(text("tstb.lnev2", "", 30))
        .add(text("tstb.enev", "Előző neve", 30))
        .add(text("tstb.enev1", "", 30))
        .add(combo("tstb.etitul", "Titulus"))
        .add(text("fotorzs.szhely", "Születési hely", 20))
        .add(DateBox("fotorzs.szido", "Születési idő"))
        .add(text("fotorzs.anev", "Anyja neve.", 30))
        .add(text("fotorzs.anev1", "", 30))
        .add(text("fotorzs.anev2", "", 30))
        .add(combo("tstb.cskod", "Családi állapot"))
        .add(combo("fotorzs.neme", "Neme"))
        .add(upper("fotorzs.taj", "TAJ szám", 9))
        .add(upper("fotorzs.adosz", "Adóazonositó", schema::k_adosz_width))
        .add(text("fotorzs.adoig", "Adószám (11 pozició)", schema::k_adoig_width))
        .group("Igazolvány számok")
        .add(text("fotorzs.utlev", "Útlevél száma", 15))
        .add(upper("fotorzs.szigsz", "Személyi igazolvány száma", 11))
        .add(CheckBox("tstb.pkezd", "Pályakezdő"))
        .add(combo("tstb.liskod", "Iskolai vég.kódja"))
        .add(NumBox("tstb.liskevn", "Éve", 4))
        .add(DateBox("tstb.iskmegsz", "Tanulmányok befejezése:"))
        .group("Saját jogú nyugdijas")
        .add(DateBox("tstb.snyugk", "Kezdete"))
        .add(DateBox("tstb.snyugv", "Vége"))
        .add(text("fotorzs.spazon", "Egyéni azonosító", 10))
        .group("Bérelszámoláshoz alapadatok")
        .add(DateBox("fotorzs.belep", "Belépés dátum"))
        .add(combo("fotorzs.berkod1", "Bérezési forma"))
        .add(NumBox("fotorzs.besber1", "Munkaszerződés szerinti bér", 10, 2).in_forints())
        .add(DateBox("fotorzs.besdat1", "Besorolási bér dátuma"))
        .add(combo("fotorzs.fogjel1", "Foglalkoztatás jellege"))
        .add(DateBox("fotorzs.fjeldat1", "Fogalkoztatás jelleg dátuma"))
        .add(NumBox("fotorzs.nap", "Fizetés napja", 2))
        .add(combo("fotorzs.gyhely", "Gyűjtőhely azonositó"))
        .add(combo("fotorzs.fh", "Fizetési hely kódja"))
        .add(combo("fotorzs.alkmin", "Alkalmazás minősége"))
        .add(DateBox("fotorzs.mcs", "Munkakép. csökkenés dátuma"))
        .add(DateBox("tstb.meid", "Megszakítás nélküli munkav.kezdete"))
        .add(schema::catalogue().find("napfej")
                 ? combo("fotorzs.tipus", "Munkarend")
                 : upper("fotorzs.tipus", "Munkarend", schema::k_tipus_width))
        .add(NumBox("fotorzs.tipho", "Munkaidőkeret hónap:", 2))
        .add(upper("tstb.muszaksz", "Műszakszám(_/2/3/F)", 1))
        .add(NumBox("tkieg.hetiido", "Heti m.idő", 2))
        .add(CheckBox("tkieg.idoszer", "Szerv.int,teljes m.idős"))
        .group("T1041-es bejelentő laphoz kódok")
        .add(combo("tstb.oepjog", "Bizt.jogcime"))
        .add(combo("tstb.allamp", "Állampolgárság"))
        .add(combo("tstb.allampe", "Állampolgárság 08-hoz kód"))
        .add(forms::Button::own("kivag", "Kivág"))
        .add(forms::Button::own("masol", "Másol"));

    // The two address groups run in parallel with the same sizes, but only the postcode, town and
    // street fields have names of their own (airsz, avaros, autca against iirsz, ivaros, iutca).
    // From "kozter" to "ajto" the field names are identical, and the table prefix alone separates
    // the permanent address in "fotorzs" from the temporary one in "tstb". A line copied between
    // the groups without changing its prefix would tie both boxes to one field.
    forms::Page lakcim("LAKCIM / EGYÉB");
    // A group heading takes effect from its place in the chain, so the order of the calls matters.
    // The three "bjsz" lines have no captions and rely on the heading directly above them. The
    // bank account follows without a new heading and therefore comes under the same payslip group,
    // although its field belongs to "fotorzs" and not to "tstb".
    lakcim.group("Állandó lakcím")
        .add(postcode("fotorzs.airsz", "Irányitó szám").then_focus("fotorzs.autca"))
        .add(text("fotorzs.avaros", "Helységnév (város)", 25))
        .add(text("fotorzs.autca", "Közterület neve  (pl.Kossuth) ", 25))
        .add(text("fotorzs.kozter", "Közter. jellege (pl.út,utca,tér)", 20))
        .add(text("fotorzs.ker", "Kerület", 5))
        .add(text("fotorzs.hazszam", "Házszám", 10))
        .add(text("fotorzs.epulet", "Épület", 5))
        .add(text("fotorzs.lepcso", "Lépcsőház", 5))
        .add(text("fotorzs.emelet", "Emelet", 5))
        .add(text("fotorzs.ajto", "Ajtó", 5))
        .group("Ideiglenes lakcím")
        .add(postcode("tstb.iirsz", "Irányitó szám").then_focus("tstb.iutca"))
        .add(text("tstb.ivaros", "Helységnév", 25))
        .add(text("tstb.iutca", "Közterület neve ", 25))
        .add(text("tstb.kozter", "Közter. jellege ", 20))
        .add(text("tstb.ker", "Kerület", 5))
        .add(text("tstb.hazszam", "Házszám", 10))
        .add(text("tstb.epulet", "Épület", 5))
        .add(text("tstb.lepcso", "Lépcsőház", 5))
        .add(text("tstb.emelet", "Emelet", 5))
        .add(text("tstb.ajto", "Ajtó", 5))
        .group("Egyéb elérhetőség")
        .add(text("fotorzs.telefon", "Telefon", 20))
        .add(text("fotorzs.email", "E-mail", 30))
        .group("Bérjegyzékre kiirni")
        .add(text("tstb.bjsz1", "", 50))
        .add(text("tstb.bjsz2", "", 50))
        .add(text("tstb.bjsz3", "", 50))
        .add(text("fotorzs.bank", "Bankszámla", schema::k_bank_width));

    forms::Page feor("FEOR");
    // The values of a GridColumn are positional: name, caption, width, kind, decimals and a final
    // flag. A text column that needs the flag must therefore spell out BoxKind::Text and 0 first.
    // "azon" stops after its width and takes the defaults for the rest, which makes it the one
    // column here without the flag. The page has no entry boxes of its own; its notices send the
    // clerk to the form's buttons.
    feor.add(forms::Grid{"tfeor",
                         {GridColumn{"azon", "Azon", 15},
                          GridColumn{"datum", "Datum", 10, BoxKind::Date, 0, true},
                          GridColumn{"feorsz", "Feorsz", 6, BoxKind::Text, 0, true},
                          GridColumn{"beskat", "Korkedv", 5, BoxKind::Text, 0, true},
                          GridColumn{"khely", "Knem", 7, BoxKind::Text, 0, true},
                          GridColumn{"beoszt", "Beosztása", 30, BoxKind::Text, 0, true},
                          GridColumn{"mvhely", "Munkavégzés helye", 30, BoxKind::Text, 0, true}}})
        .notice("Új adatok rögzítéséhez használja a (belép) gombot!")
        .notice("Adatok törléséhez használja a (törlés) gombot!");

    forms::Page kedv("KEDVEZMÉNYEK");
    // The first three reliefs are pairs of start and end date: rmtol with rmig, rehabtol with
    // rehabig, kftol with kfig. The end box has no caption and is explained only by the "Kezdete
    // Lejárta" notice, so a box put between the two would break the reading. "tartol" likewise
    // depends on the notice before it. "ehdat1" and "ehdat2" share one caption, and only their
    // order and names tell them apart.
    kedv.group("Szociális hozzájárulási adókedvezmények")
        .notice("Kezdete       Lejárta")
        .add(DateBox("tstb.rmtol", "RÉSZMUN.KEDV"))
        .add(DateBox("tstb.rmig", ""))
        .add(DateBox("tstb.rehabtol", "REHABILITÁCIÓ"))
        .add(DateBox("tstb.rehabig", ""))
        .add(DateBox("tstb.kftol", "KÖZFOGLALK."))
        .add(DateBox("tstb.kfig", ""))
        .add(CheckBox("fotorzs.ugyved", "Személyesen közreműködő tag (szakk.ment!)"))
        .add(CheckBox("tstb.pk180", "25 év alatti,  biztosítási idő <=180"))
        .add(CheckBox("tstb.megvalt", "Megváltozott munkaképességű vállalkozó "))
        .add(CheckBox("tstb.allker", "Tartósan álláskereső"))
        .add(CheckBox("tstb.szabad", "Szabad vállalkozási zónában foglalkoztatott"))
        .add(CheckBox("tstb.kutat", "Kutató (kedv. 500 eFt/hó)"))
        .add(CheckBox("tstb.doktori", "Doktori képzésben résztvevö (kedv. 200 eFt/hó)"))
        .notice("Igazolvány érvényességének kezdete:")
        .add(DateBox("fotorzs.tartol", ""))
        .group("Megváltozott munkaképesség")
        .add(text("tstb.fogysz", "Fogyatékosságot igazoló okmány kiadója,hat.száma", 20))
        .add(text("tstb.fogymer", "Munkaképesség csökkenés mértéke,fokozata", 20))
        .add(DateBox("tstb.fogykezd", "Kezdete"))
        .add(DateBox("tstb.fogyvege", "Vége"))
        .group("Családi kedvezmény megosztása")
        .add(text("tstb.htsnev", "A társ neve", 40))
        .add(upper("tstb.htsadosz", "Adóazonosító jele", schema::k_adosz_width))
        .group("Első házasok kedvezményének igénybevételéhez")
        .add(text("tstb.ehtsnev", "A házastárs neve", 40))
        .add(upper("tstb.ehtsadosz", "Adóazonosító jele", schema::k_adosz_width))
        .add(DateBox("tstb.ehkot", "A házasságkötés időpontja"))
        .add(DateBox("tstb.ehdat1", "Nyilatkozattétel (változás)  időpontja"))
        .add(DateBox("tstb.ehdat2", "Nyilatkozattétel (változás)  időpontja"))
        .add(CheckBox("tstb.kornem", "Életkori miatti szociális hozzájárulási adókedvezményt a "
                                     "munkáltató nem veheti/veszi  igénybe."));

    forms::Page vegz("VÉGZETTSÉGEK/EGYÉB");
    // The tax number of the main employer uses k_adoig_width, the same constant as the employee's
    // own on the first page, so the two boxes keep one size. "szakkep" is the only single box here
    // without a table prefix. The "hrtud" grid holds many rows per employee, unlike the boxes
    // around it, and shows its year as text of width 4, whereas the school year on the first page
    // is a number box.
    vegz.add(text("tstb.nyszam", "Nyugdijas törzsszám", 10))
        .add(NumBox("tstb.orakeret", "Havi órakeret", 3))
        .group("Előző m.viszony megszünése")
        .add(combo("tstb.emod", "Módja"))
        .add(DateBox("tstb.emid", "Ideje"))
        .group("Főfoglalkozású munkahely")
        .add(text("tstb.fofog", "Neve", 30))
        .add(text("tstb.fofogcim", "Cime", 40))
        .add(text("tstb.fofogaig", "Adószáma", schema::k_adoig_width))
        .group("Egyéb adatok")
        .add(DateBox("tstb.mszerle", "Munkaszerződés lejár.ideje"))
        .add(DateBox("tstb.probaido", "Próbaidő utolsó napja:"))
        .add(upper("tstb.muhely", "Műhelykód", 8))
        .group("Külföldi illetőség adatai")
        .add(CheckBox("fotorzs.kulfoldi", "Külföldi illetőségű"))
        .add(DateBox("tstb.kulhigd", "Külföldi adóhat.igazolás. dátuma"))
        .add(text("tstb.kulhigsz", "Igazolás száma", 12))
        .add(upper("fotorzs.kulf2", "Illetőség állam kódja  (1608)", 2))
        .add(CheckBox("szakkep", "Szakképzettség"))
        .add(forms::Grid{"hrtud",
                         {GridColumn{"tipus", "Tipus", 14, BoxKind::Text, 0, true},
                          GridColumn{"liskod", "Isk.kód", 4, BoxKind::Text, 0, true},
                          GridColumn{"szkkod", "Szak-kód", 5, BoxKind::Text, 0, true},
                          GridColumn{"megn", "Megnevezés", 30, BoxKind::Text, 0, true},
                          GridColumn{"ev", "Éve", 4, BoxKind::Text, 0, true},
                          GridColumn{"nev", "Intézmény megnevezése", 30, BoxKind::Text, 0, true},
                          GridColumn{"oksz", "Okmány szám", 15, BoxKind::Text, 0, true},
                          GridColumn{"rdat", "Rögzités", 10, BoxKind::Date, 0, true}}})
        .notice("Használja a (belép) és (törlés) gombokat!")
        .group("Vagyonőri igazolvány")
        .add(upper("fotorzs.vigsz", "Száma", 9))
        .add(DateBox("fotorzs.vigtol", "Érvényes(tól)"))
        .add(DateBox("fotorzs.vigig", "Érvényes(ig)"));

    forms::Page nyp("NY.PÉNZTÁRI T.");
    // Joining and leaving a fund has its own action, EmployeeAction::PensionFund, which can()
    // allows in every mode except Delete. The notices give the clerk the order of work: start date
    // first, then OK, and an end date when the membership ceases. The limit of 2 percent stands in
    // the captions; the boxes receive only a width of 5 and 2 decimals.
    nyp.group("Magánnyugdijpénztári tagság adatai")
        .add(DateBox("mpd.tol", "Magánnyugdíjpénztári  tagság kezdete:"))
        .add(DateBox("mpd.ig", "Magánnyudíjpénztári jogviszony  megszünés dátuma:"))
        .add(NumBox("mpd.dktg", "Dolgozói tagdij kiegészités mértéke  %-ban (max. 2)", 5, 2))
        .add(NumBox("mpd.mktg", "Munkáltatói tagdij kiegészités mértéke %-ban (max. 2)", 5, 2))
        .add(forms::Grid{"mp", {{"mpaz", "Mpaz", 4}, {"nev", "Pénztár neve", 40}}})
        .notice("Rögzítse a tagság kezdetét, majd használja az Ok gombot!")
        .notice("Töltse ki a jogviszony megszünésének dátumát! Figyeljen a program üzenetére!")
        .notice("Magánnyugdíjpénztár váltás esetén a számfejtés dátumát arra a hónapra kell "
                "állítani, amelyben a korábbi magánnyugdíjpénztárnál a tagság megszünt. ")
        .notice("Dátumok módosítására minden esetben használhatja a (módosítás) gombot!")
        .notice("Új dolgozó felvitelénél kattintson arra a magánnyugdíjpénztárra, amelyiknek a "
                "dolgozó tagja!");

    forms::Page adotb("ADÓ,TB");
    // All boxes of this page belong to "tkieg", but some have their counterpart on the reliefs
    // page in "tstb". The flag for sharing the family allowance is here, while the partner's name
    // and tax number are "htsnev" and "htsadosz" there; the first-marriage amount "htft" is here,
    // with the spouse's data in "ehtsnev" and "ehtsadosz". A change to either relief usually has
    // to look at both pages. The monthly limit of 33.335 Ft is caption text and controls nothing
    // in the layout.
    adotb.group("Adóelőleg számításához  szükséges adatok")
        .add(combo("tkieg.ekhotip", "EKHO"))
        .add(combo("tkieg.ekhomax", "Max:"))
        .add(NumBox("tkieg.eltart", "Összes eltartott száma", 2))
        .add(NumBox("tkieg.keltart", "Kedvezményezett eltartottak száma", 2))
        .add(NumBox("tkieg.eltft", "Családi kedvezmény fix összege", 12))
        .add(CheckBox("tkieg.cskedoszt", "A dolgozó a családi kedvezményt megosztja"))
        .add(CheckBox("tkieg.szolnem", "Nyilatkozata szerint a családi járulékkedvezmény "
                                       "érvényesítését nem kéri"))
        .add(CheckBox("tkieg.rokkant", "Személyi kedvezmény érvényesítésére jogosult"))
        .add(NumBox("tkieg.htft", "Első házasok adóalap kedvezménye (max. 33.335 Ft/hó)", 12))
        .group("Dolgozói járulékokhoz szükséges adatok")
        .add(CheckBox("tkieg.sztag", "A dolgozó szakszervezeti tag"))
        .add(NumBox("tkieg.szdij", "Szakszervezeti tagdij fix összege", 12))
        .add(CheckBox("tkieg.munjark", "Munkaerő-piaci járulékot fizet"))
        .add(CheckBox("tkieg.valljark", "Vállalkozóként munkaerő-piaci járulékot fizet"))
        .add(CheckBox("tkieg.e04k", "Nyilatkozat alapján 14% EHO-t fizet"))
        .group("Munkáltatói járulékokhoz szükséges adatok")
        .add(combo("tkieg.bizt", "Biztosítás"))
        .add(CheckBox("tkieg.kell4", "Pénzbeni egészségbiztosítási járulékot fizet"))
        .add(NumBox("tkieg.nyktg", "Nyilatkozott költség %-a", 5, 2))
        .add(combo("tkieg.nyugtip", "Nyugellátás"))
        .add(DateBox("tkieg.gyestol", "GYED, GYES folyósításának ideje (a legfiatalabb "
                                      "gyermekre tekintettel)"))
        .add(DateBox("tkieg.gyesig", ""))
        .add(CheckBox("tkieg.gyedm", "A jogviszony GYED melletti munkavégzésnek minősül"))
        .add(CheckBox("tkieg.gyesm", "A jogviszony GYES melletti munkavégzésnek minősül"))
        .add(DateBox("tkieg.gydolg", "GYED,GYES folyósítása mellett a munkába lépés dátuma"))
        .add(CheckBox("tkieg.haromgy", "MÁK igazolás szerint legalább három gyermeket  nevel"))
        .add(combo("tkieg.kiskod", "Kistérség kódja"));

    // The preview is placed on the photo by the button beside the photo place.
    forms::Page szerz("M.SZERZŐDÉS");
    // Two pictures must not be confused: "kep" has no table and shows the preview, while
    // "fotorzs.foto" is the employee's photo. The contract and the photo come under
    // EmployeeAction::Contract, which can() allows in Browse alone. Each notice is one line of
    // running text, and a word is even divided between two of them ("munkaszerző-" and "dését"),
    // so these lines cannot be reordered or separated.
    szerz.notice("Fényképek elhelyezése: ")
        .notice("1. Kattintson a  megfelelő megnyitás gombra! ")
        .notice("2. Válassza ki a fényképek könyvtárát !")
        .notice("3. Válassza ki a fénykép nevét! ")
        .notice("4. A megjelenő képet húzza az egérrel lefelé a fénykép helyére!")
        .notice("A fénykép BMP vagy JPG tipusú max 200x250 méretű lehet")
        .notice("Ha dolgozóiról készült fénykép,akkor elhelyezheti itt ezen ")
        .notice("a kartonfülön. A személyi adatlapon megjelenik,nyomtatható.")
        .add(forms::Button::own("bmp", "BMP", "Fényképek könyvtárának megnyitása"))
        .add(forms::Button::own("jpg", "JPG", "Fényképek könyvtárának megnyitása"))
        .add(forms::Grid{"fajlok", {{"fajl", "", 60}}})
        .picture("kep", "", 16)
        .picture("fotorzs.foto", "Fénykép helye", 16)
        .add(forms::Button::own("helyere", "Fénykép helye"))
        .notice("Ha az Ön gépén telepitett Winword szövegszerkesztő van,")
        .notice("akkor elkészitheti a kiválasztott dolgozó munkaszerző-")
        .notice("dését a gombra kattintva.")
        .notice("A program átadja a  Word-nek az aktuális adatokat.")
        .notice("A továbbiakban a fogadó szoftver szabályai szerint")
        .notice("szerkeszthető,nyomtatható.")
        .add(forms::Button::own("munkaszerzodes", "Munkaszerződés"))
        .add(forms::Button::own("lejar", "Lejár"));

    forms::Page havi("HAVI JÁRANDÓSÁGOK");
    // Both grids have columns called "kod" and "megn", so the grid name is needed to tell an
    // employee's recorded items in "pow" from the list of codes in "berkodok". The boxes "pkod"
    // and "pft" take the entry, and the label "pnev" starts empty. Amounts have 2 decimals in the
    // grid and in the box alike; changing one alone would make the shown value differ from the
    // typed one.
    havi.add(forms::Grid{"pow",
                         {GridColumn{"kod", "Kód", 4}, GridColumn{"megn", "Megnevezés", 20},
                          GridColumn{"ft", "Érték", 12, BoxKind::Number, 2},
                          GridColumn{"mikor", "Kif.időpont", 10, BoxKind::Date, 0, true},
                          GridColumn{"tol", "Időszak(tól)", 10, BoxKind::Date, 0, true},
                          GridColumn{"ig", "Időszak(ig)", 10, BoxKind::Date, 0, true}}})
        .add(forms::Grid{"berkodok", {{"kod", "Kód", 4}, {"megn", "Megnevezés", 30}}})
        .add(NumBox("pkod", "Kód", 3))
        .add(NumBox("pft", "Rögzített érték", 11, 2))
        .add(forms::Label("pnev", ""))
        .notice("Az \"E\" foglalkoztatási jellegű dolgozónál a biztosítási jogviszonyt "
                "(nyugdíjjárulék, minimum járulék) az itt megadott időszak(tól) és időszak(ig) "
                "szerint ítéli meg a program, ezért ezeknél a dolgozóknál a két időszak mezőt "
                "ki kell tölteni.")
        .notice("Ha a program nem kéri az időszakot, a kifizetési jogcím paraméterei között "
                "jelölje be a kifizetési időszak rögzítését, majd térjen vissza erre a lapra.");

    // The order of the page() calls is the order in which the form receives its pages, whatever
    // the order of building above. Each page is moved, so anything to be added to it has to come
    // before this statement. The buttons made with Button::of are given to the form as a whole,
    // unlike the Button::own ones that sit on a single page. Since the window frame does not close
    // the form, "c_exit" has to stay among them.
    return forms::Form(k_form, "Dolgozók törzsadatai")
        .page(std::move(alap))
        .page(std::move(lakcim))
        .page(std::move(feor))
        .page(std::move(kedv))
        .page(std::move(vegz))
        .page(std::move(nyp))
        .page(std::move(adotb))
        .page(std::move(szerz))
        .page(std::move(havi))
        .with_context()
        .with_navigation()
        .with_buttons({forms::Button::of("c_belep"), forms::Button::of("c_modos").with_menu(),
                       forms::Button::of("c_torol"), forms::Button::of("c_ok"),
                       forms::Button::of("c_megs"), forms::Button::of("c_exit")})
        .not_frame_closable();
}

} // namespace dax::employees
