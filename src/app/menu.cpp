/*
 * Holds the whole main menu as constant data and answers questions about it. Pads name pop-ups,
 * pop-ups hold numbered bars, and a bar leads to a form or to another pop-up, all linked by name.
 * main_menu gives the one shared tree, while MenuState adds what changes during a run: whether the
 * bars under the pads have been emptied. A choice goes through offers, then choose, then vlxx for
 * dispatched bars, and ends as a form name.
 */
#include "app/menu.h"

#include <set>

#include "core/text.h"

namespace dax::app {

namespace {

// The prompt and the form are passed as views, which do not own their characters. Pass string
// literals, as build_menu does, because the menu lives until the program ends. The final true
// marks the bar as dispatched, so choosing it goes through vlxx and empties the menu.
Bar form_bar(int number, std::string_view prompt, std::string_view form) {
    return Bar{number, prompt, {}, form, true};
}

// `submenu` must be the exact name of a pop-up in the same menu, since parent_of and offers follow
// the link by comparing names. The form stays empty, which is how such a bar differs from one that
// opens a form.
Bar sub_bar(int number, std::string_view prompt, std::string_view submenu) {
    return Bar{number, prompt, submenu, {}, true};
}

// The links between the tables are plain names that nothing checks here. The last member of a pad
// and the submenu of a bar must each match the name of a pop-up: "a_pad" names "a_p", whose bar 1
// names "a_pal", whose bar 1 opens "utkr". A misspelt name makes the lookups return null or an
// empty list instead of failing.
Menu build_menu() {
    Menu m;
    // Alt+B of d_pad and the letter E of e_pad are also those of earlier pads; see Pad.
    m.pads = {
        {"c_pad", "Beállitások", "i", "Beáll&itások", "Alt+I", "c_p"},
        {"a_pad", "Munkaügy", "M", "&Munkaügy", "Alt+M", "a_p"},
        {"k_pad", "Bérelszámolás", "B", "&Bérelszámolás", "Alt+B", "k_p"},
        {"d_pad", "Egyéb adókötelezettségek", "E", "&Egyéb adókötelezettségek", "", "d_p"},
        {"l_pad", "Havi listák,analitikák", "H", "&Havi listák,analitikák", "Alt+H", "l_p"},
        {"x_pad", "Adatszolgáltatások", "A", "&Adatszolgáltatások", "Alt+A", "x_p"},
        {"e_pad", "Egyéb listák", "", "Egyéb listák", "", "e_p"},
        {"s_pad", "Szerviz", "S", "&Szerviz", "Alt+S", "s_p"},
        {"vv_pad", "Vége", "V", "&Vége", "Alt+V", "vv_p"},
    };
    // The order of pop-ups and bars counts, because the searches below take the first match and
    // the form lists keep this order. A bar's number is its key and not its position: "k_p" goes
    // from 3 to 5, so "berhez" is number 5 but the fourth element. The exit bar at the end is
    // written out in full because it is the one with dispatched set to false.
    m.popups = {
        {"c_p",
         {
             form_bar(1, "Cég+dátum választás", "cegval"),
             form_bar(2, "Új cég felvitele/módositása", "ckrb"),
             form_bar(3, "Kódállományok karbantartása", "kodkr"),
             form_bar(4, "Jogcimek paraméterezése", "matkrb"),
             form_bar(5, "Munkaügyi naptár karbantartása", "krb4"),
             form_bar(6, "Cimletek karbantatása", "cimkrb"),
             form_bar(7, "Egyéb beállítások", "krb2"),
         }},
        {"a_p",
         {
             sub_bar(1, "Dolgozó beléptetése", "a_pal"),
             sub_bar(2, "Dolgozó kiléptetése", "a_pbl"),
             sub_bar(3, "Szabadság", "a_pcl"),
             sub_bar(4, "Nyilatkozatok", "a_pdl"),
             sub_bar(5, "Igazolások,értésítések", "a_pel"),
         }},
        {"a_pal",
         {
             form_bar(1, "Munkaügyi törzs", "utkr"),
             form_bar(2, "Eltartottak rögzítése", "eltkr"),
             form_bar(3, "Éves adó adatok", "k2ev"),
             form_bar(4, "Nyilvántartásba vétel", "nytv"),
             form_bar(5, "Előjegyzett levonások", "levkr"),
             form_bar(6, "Önkéntes pénztár tagság", "opkr"),
             form_bar(7, "Személyi adatlap", "tkar"),
             form_bar(8, "Személyi bérek csoportos módosítása", "bervalt"),
         }},
        {"a_pbl",
         {
             form_bar(1, "Munkaviszony megszüntetése", "kilep"),
             form_bar(2, "Igazoló adatlapok", "akilep"),
             form_bar(3, "Egészségbizt.ellátás", "ebi"),
             form_bar(4, "EKHO-s igazolás", "ekhoig"),
             form_bar(5, "Ki-belépő dolgozók", "thki"),
         }},
        {"a_pcl",
         {
             form_bar(1, "Megállapitás/lekérdezés", "k4sz"),
             form_bar(2, "Szabadság összesítő", "k4l"),
             form_bar(3, "Szabadság ütemezés", "k4te"),
         }},
        {"a_pdl",
         {
             form_bar(1, "Adóelőleg nyilatkozat, családi kedvezményhez", "cskny"),
             form_bar(2, "Adóelőleg-nyilatkozat a költségekről", "aelny"),
             form_bar(3, "Adóelőleg-nyilatkozat személyi kedvezményhez", "rokny"),
             form_bar(4, "Adóelőleg-nyilatkozat az első házasok kedvezményéhez", "ehny"),
             form_bar(5, "Vállalkozó nyilatkozata a SZOCHO fizetéséről", "vallny"),
             form_bar(6, "Magánnyugdíjpénztári tagságról", "mpany"),
             form_bar(7, "A béren kívüli juttatásokról", "szepny"),
             form_bar(8, "Pótszabadsághoz gyermek születésekor", "gynapny"),
             form_bar(9, "Nyilatkozat a gyermekek utáni pótszabadságról", "gyszabny"),
         }},
        {"a_pel",
         {
             form_bar(1, "M.visz.ig/Kereseti kim.", "kerki"),
             form_bar(2, "Értesítés béremelésről", "ertesit"),
         }},
        {"k_p",
         {
             form_bar(1, "Rögzités,számfejtés", "rog"),
             form_bar(2, "Automatikus számfejtés", "aut"),
             form_bar(3, "Idő adatok excelből", "dorsum"),
             form_bar(5, "Havi zárás", "berhez"),
             sub_bar(6, "Adat előkészités", "k_pa"),
             form_bar(7, "Dupla tételek ellenőrzése, törlése", "ellen"),
         }},
        {"k_pa",
         {
             form_bar(1, "Távollétek rögzitése", "tavr"),
             form_bar(2, "Kifizetési jogcímek rögzitése", "potr"),
             form_bar(3, "Kifizetési jogcímek listája", "potlis"),
             form_bar(4, "Munkarend rögzítés", "krb5"),
             form_bar(5, "Munkaidő keret munkaidő mérleg", "mrlis"),
         }},
        {"d_p",
         {
             sub_bar(1, "Cégadók, 08A-01 oldalán jelentendők", "d_pa1"),
             sub_bar(2, "Egyéb utalandó adók rögzítése (TAO,EVA stb.)", "d_pa2"),
             sub_bar(3, "Egyszerűsített foglalkoztatás", "d_pa3"),
         }},
        {"d_pa1",
         {
             form_bar(1, "Rögzités", "carog"),
         }},
        {"d_pa2",
         {
             form_bar(1, "Rögzités", "eadokot"),
         }},
        {"d_pa3",
         {
             form_bar(1, "Rögzités", "efogt"),
             form_bar(2, "Csoportos számfejtés", "efoga"),
             form_bar(3, "Lista", "efogl"),
             form_bar(4, "Bér és kifizetési jegyzék", "efoglx"),
             form_bar(5, "Összesített igazolás", "efogi"),
         }},
        {"l_p",
         {
             form_bar(1, "Egyéni jegyzék", "bjegy"),
             form_bar(2, "Kifizetési jegyzék", "kifjegy"),
             form_bar(3, "Levonások listája", "levlis"),
             form_bar(4, "Kifizetési jogcimek listája", "berlis"),
             form_bar(5, "Analitika a munkáltatói közterh.I.", "fkgp2"),
             form_bar(6, "Analitika a munkáltatói közterh.II ", "fkgp3"),
             form_bar(7, "Analitika a bruttó, nettó bérekről ", "knemls"),
             form_bar(8, "Analitika a dolgozói közterh.", "fkgp1"),
             form_bar(9, "Analitika a SZOCHO-ról", "szocho"),
             form_bar(10, "Kimutatás a költségekről", "fkgp4"),
         }},
        {"x_p",
         {
             sub_bar(1, "Könyvelésnek", "x_pa1"),
             sub_bar(2, "NAV-nak", "x_pa2"),
             form_bar(3, "Banki utalás", "bank"),
             form_bar(4, "Nyugdíj-pénztár anal.", "mpls"),
             form_bar(5, "Önkéntes pénztár(MKB)", "opex"),
             sub_bar(6, "Statisztika", "x_pa6"),
             sub_bar(7, "Év végi adatszolgáltatások", "x_pa7"),
         }},
        {"x_pa1",
         {
             form_bar(1, "Költségvetési kapcsolatok", "hbe"),
             form_bar(2, "Főkönyvi feladás", "fld"),
             form_bar(3, "Bérösszesitő gyűjtőhelyre", "bero"),
             form_bar(4, "Bérösszesitő fizetési helyre", "kifo"),
             form_bar(5, "Bérösszesitő költségnemre", "kefo"),
             form_bar(6, "Utalandó adók/tagdijak", "utad"),
             form_bar(7, "Járand,levonás összesitő", "jarle"),
             form_bar(8, "Kiegészítő melléklethez stat.", "mstkieg"),
             form_bar(9, "Ellenőrző lista a szocho kedv.-ről", "szocls"),
         }},
        {"x_pa2",
         {
             form_bar(1, "AbevJava beállítás", "abevbe"),
             form_bar(2, "NAV 1708", "k08m"),
             form_bar(3, "NAV 1758", "k58"),
             form_bar(4, "NAV 17T1041", "t1041"),
             form_bar(5, "NAV 17T1042E e.fogl.", "t1041e"),
             form_bar(6, "Rehabilitációs hozzájárulás", "rehab"),
             form_bar(7, "KIVA negyedéves bevallás", "kiva17"),
         }},
        {"x_pa6",
         {
             form_bar(1, "KSH-létszám", "mstat"),
             form_bar(2, "OEP-kifizetés", "oepst"),
             form_bar(3, "AFSZ-létszám,bér", "afsz"),
             form_bar(4, "Apát megillető pótsz.", "apanap"),
             form_bar(5, "Kistérségi foglalkoztatottak", "kisls"),
             form_bar(6, "Jelentés a vagyonőrökről", "sentorl"),
         }},
        {"x_pa7",
         {
             form_bar(1, "Éves halmazott adatok módosítása", "jae"),
             form_bar(2, "17M30 munkáltatói/kifizetői igazolás", "m30"),
             form_bar(3, "Járulék igazolás 2017. évre", "ig07"),
             form_bar(4, "Egyházi személy járulék igazolása", "ige07"),
         }},
        {"e_p",
         {
             sub_bar(1, "Egyéni kartonok", "e_pa1"),
             form_bar(2, "Távollét összesitő", "tvosz"),
             form_bar(3, "Létszám összesitő", "letsz"),
             form_bar(4, "Számfejt.elők.adatlap", "adatlap"),
             form_bar(5, "Számfejtetlen cégek", "szamfell"),
             form_bar(6, "Dolgozó ABC", "abc"),
             form_bar(7, "Cimlejegyzék", "cimlet"),
             form_bar(8, "Családi adókedvezmény", "adokedv"),
             sub_bar(9, "OEP listák", "e_pa2"),
         }},
        {"e_pa1",
         {
             form_bar(1, "Bér karton", "kar"),
             form_bar(2, "Járulék karton", "jkar"),
             form_bar(3, "Levonás karton", "levkar"),
             form_bar(4, "NYENYI lap", "nye08"),
             form_bar(5, "Béren kivüli juttatások", "bkjut"),
             form_bar(6, "Megfiz.egbizt.járulék", "megfize"),
         }},
        {"e_pa2",
         {
             form_bar(1, "Járulék lista", "jarlis"),
         }},
        {"s_p",
         {
             form_bar(1, "Névjegy", "nevjegy"),
             form_bar(2, "Mentés", "mentes"),
             form_bar(3, "Állományok mentése,küldése", "kuldes"),
             form_bar(4, "Újraszervezés", "ind"),
             form_bar(5, "Adat hozzáférés", "jog"),
             form_bar(6, "Fényképek elhelyezése", "foto"),
             form_bar(7, "Speciális feladatok", "atvesz"),
             form_bar(8, "Más gépen számf.adatok rög.", "hrog"),
             form_bar(9, "EJI adatátvétel", "eji"),
         }},
        {"vv_p", {Bar{1, "Kilépés", {}, "vege", false}}},
    };
    // These forms are listed beside the pop-ups, so bar_of_form, menu_forms and opened_forms do
    // not see them. FormRegistry reads this list separately, takes the prompts for its notice and
    // keeps the order given here for its own list of tools.
    m.tools = {
        {"prikrb", "Levonás prioritások"},
        // The one-off conversion of the dependants from an old folder.
        {"eltart", "Eltartottak átvétele a régi adatokból"},
        // The net-wage-preservation check of the time data.
        {"nettohb", "Nettó bér megőrzésének probémája (Minden cégre)"},
        // The holiday tools of the time data.
        {"starta", "Automatikus szabadság számitás 2017. évre"},
        {"modiszab", "Előző évi 69-es napok a szabadsághoz"},
        {"szabkorr", "Szabadság csökkentés 69-es napokkal"},
        // The deducted contributions list.
        {"jarul", "Levont járulékok"},
        // The time data from outside and the average-pay tools.
        {"varndax", "Varn2006  Rizivivu Kft munkaidő nyilvántartás import adatok"},
        {"tvgy", "Távolléti dij számitáshoz szükséges adatok gyüjtése/rögzitése"},
        {"tvdij", "Távolléti dij számitásához szükséges adatok"},
        {"atlsz", "Dolgozók bérátlagai"},
        // The certificates' bench form of the reference period and the sick-pay data sheet.
        {"test", "Álláskeresési járadék: négy negyedév próbája"},
        {"taprl1", "Táppénz adatlap"},
        // The repair of the monthly return's field-code maps.
        {"modimk", "Mezőkód-táblázatok pótlása (1708)"},
        // The split of the names kept in one field, over the whole data directory.
        {"modinev", "Nevek szétbontása (minden cégre)"},
        // The repair of the deduction rows from the pay records (the calculation's).
        {"levatir", "Levonások pótlása a bérrekordokból"},
        // The employee's declarations for the employer's yearly tax assessment.
        {"jaf", "Jövedelemforrások,kedvezmények,járulékok"},
        // The service staff's takeovers.
        {"hrkrb1", "HR adatexport a bérszámfejtő rendszerbe"},
        // The students' pay import: the entry of a new student and the approval of the import.
        {"iszimp1", "Hallgató törzsadatok felvétele"},
        {"iszimp2", "Új import számfejtett/utalt adatokra"},
        // The one-off takeovers and checks of single clients.
        {"rux1", "RUX dolgozói adatok átvétele (rux.dbf)"},
        {"rux2", "RUX havi kiegészítő adatok alapértékkel"},
        {"uzen1", "ELLENŐRZÉS"},
        {"quvjav", "Quvin javitás 2017"},
        // The dialogs of the work-number add-on.
        {"m_kerd", "Dolgozó adatok (munkaszám kiegészítő)"},
        {"m_kermsz", "Érvényes munkaszámok"},
        // The notice before the monthly return and the vocational training contribution 2012.
        {"startb", "Fontos! 1608-as bevallás"},
        {"szks10", "Szakképzési hozzájárulás 2012"},
        // The older employee declarations.
        {"berny", "Nyilatkozat az adójóváirásról"},
        {"bernyk", "Nyilatkozat kiegészítés az APEH által engedélyezett módszerhez"},
        {"cspny", "Nyilatkozat a családi pótlékhoz"},
        {"bgny", "Nyilatkozat az adóterhet nem viselő járandóságról"},
        {"ny29", "14NY29-14NY30 nyilatkozatok"},
        {"tajek", "Tájékoztató"},
        {"csknye", "Nyilatkozat a családi kedvezményhez"},
        // The employer's assessment of an employee's previous year.
        {"jaado", "Munkáltatói adómegállapítás (előző év)"},
        // The writers of the older returns' import files, over their last caller's table.
        {"a0501", "0501 bevallás import állománya"},
        {"a0502", "0502 bevallás import állománya"},
        {"a0403", "0403 bevallás import állománya"},
        // The list by the previous year's tax settlement mode.
        {"adoelny", "Lista az adóelszámolás módja szerint"},
        // The master-data export to workbooks and the empty table of its older layout.
        {"export", "Adatexport excelbe"},
        {"export1", "Régi dolgozói export tábla (wfotorzs.dbf)"},
    };
    return m;
}

} // namespace

// Searches by number, because numbers may have gaps: in "k_p", 5 gives the bar of "berhez" and 4
// gives null. The pointer leads into `bars`, so it holds as long as the pop-up exists and its bars
// are not changed.
const Bar* Popup::bar(int number) const {
    for (const Bar& b : bars)
        if (b.number == number) return &b;
    return nullptr;
}

// Names are compared exactly, letter case included, and an unknown one gives null. The pointer
// leads into `pads` and must not outlive the menu.
const Pad* Menu::pad(std::string_view name) const {
    for (const Pad& p : pads)
        if (p.name == name) return &p;
    return nullptr;
}

// A null result is an ordinary answer that callers have to test, as bar and MenuState::bars do
// before they use it.
const Popup* Menu::popup(std::string_view name) const {
    for (const Popup& p : popups)
        if (p.name == name) return &p;
    return nullptr;
}

// Null means either that the pop-up is unknown or that it has no bar of this number; the caller
// cannot tell which. For example, "a_pal" with 2 gives the bar that opens "eltkr".
const Bar* Menu::bar(std::string_view popup_name, int number) const {
    const Popup* p = popup(popup_name);
    return p ? p->bar(number) : nullptr;
}

// Also serves as the test for a top-level pop-up: "a_p" gives "a_pad", while "a_pal" gives null
// because a bar opens it and no pad does. MenuState relies on this difference to decide which
// pop-ups are emptied.
const Pad* Menu::pad_of(std::string_view popup_name) const {
    for (const Pad& p : pads)
        if (p.popup == popup_name) return &p;
    return nullptr;
}

// Goes one level up: "d_pa3" gives the pop-up "d_p" and its bar 3, and "d_p" itself gives nothing,
// as it hangs on a pad. Pass a name that is not empty, because bars that open forms have an empty
// submenu and would match an empty name. The two pointers in the result belong to this menu.
std::optional<Menu::BarRef> Menu::parent_of(std::string_view popup_name) const {
    for (const Popup& p : popups)
        for (const Bar& b : p.bars)
            if (b.submenu == popup_name) return BarRef{&p, &b};
    return std::nullopt;
}

// The first bar in menu order wins if a form stands on more than one. The name must match exactly
// and must not be empty, since a bar that leads to a pop-up has an empty form. A tool gives
// nothing, because it has no bar.
std::optional<Menu::BarRef> Menu::bar_of_form(std::string_view form) const {
    for (const Popup& p : popups)
        for (const Bar& b : p.bars)
            if (b.form == form) return BarRef{&p, &b};
    return std::nullopt;
}

std::vector<MenuForm> Menu::menu_forms() const {
    std::vector<MenuForm> out;
    std::set<std::string_view> seen;
    // insert reports true the first time a form is met, so a form on several bars is listed once,
    // with the prompt of the first. The dispatched test stands before insert, so a skipped bar
    // does not use up its form's name. This leaves out "vege", and trimming turns "Analitika a
    // munkáltatói közterh.II " into the same text without its last blank.
    for (const Popup& p : popups)
        for (const Bar& b : p.bars)
            if (b.opens_form() && b.dispatched && seen.insert(b.form).second)
                out.push_back({std::string(b.form), text::trim_right(b.prompt)});
    return out;
}

// Unlike menu_forms, this ignores the dispatched flag, so "vege" is included. FormRegistry fills
// its entries from this list and thereby knows the exit form as well. The names are copied into
// strings, while the set holds views into the menu, which stays unchanged during the loop.
std::vector<std::string> Menu::opened_forms() const {
    std::vector<std::string> out;
    std::set<std::string_view> seen;
    for (const Popup& p : popups)
        for (const Bar& b : p.bars)
            if (b.opens_form() && seen.insert(b.form).second) out.emplace_back(b.form);
    return out;
}

const Menu& main_menu() {
    // Built at the first call and then shared by every caller. Because it is constant and lives
    // until the program ends, the pointers and BarRefs taken from it can be kept. What changes
    // during a run belongs in MenuState.
    static const Menu menu = build_menu();
    return menu;
}

std::vector<const Bar*> MenuState::bars(std::string_view popup) const {
    std::vector<const Bar*> out;
    const Menu& m = main_menu();
    const Popup* p = m.popup(popup);
    // After emptying, the pop-ups that hang on a pad show no bars, but a deeper one such as
    // "a_pal" still lists its own. Whether those can be chosen is for offers to decide. An unknown
    // pop-up gives the same empty list.
    if (!p || (emptied_ && m.pad_of(popup))) return out;
    for (const Bar& b : p->bars)
        out.push_back(&b);
    return out;
}

// Tells whether a bar can be reached now, by climbing to the pad above it. For "k_pa" with bar 1,
// no pad names "k_pa", so its parent, bar 6 of "k_p", is tested next; "k_p" hangs on a pad, and
// the answer is !emptied_. A pop-up with neither pad nor parent is not offered. The climb ends
// because no pop-up is its own ancestor, which new submenus have to respect.
bool MenuState::offers(std::string_view popup, int bar) const {
    const Menu& m = main_menu();
    if (!m.bar(popup, bar)) return false;
    if (m.pad_of(popup)) return !emptied_;
    auto parent = m.parent_of(popup);
    return parent && offers(parent->popup->name, parent->bar->number);
}

// Gives the name of the form to open, or nothing when the bar is not on offer or leads to a
// pop-up. The offers test must come first: it proves that the bar exists, so the pointer fetched
// after it is not null.
std::optional<std::string> MenuState::choose(std::string_view popup, int bar,
                                             QuickButtons& buttons) {
    if (!offers(popup, bar)) return std::nullopt;
    const Bar* b = main_menu().bar(popup, bar);
    if (!b->opens_form()) return std::nullopt;
    // The exit bar takes this way: "vege" is returned without dax1 and without emptying the menu,
    // so the other bars stay on offer while the exit form is open.
    if (!b->dispatched) return std::string(b->form);
    return vlxx(popup, b->form, buttons);
}

// The order counts: dax1 runs while emptied_ is still unchanged, so an exception from it leaves
// the menu usable. Once the flag is set, offers refuses every bar and a second choice gives
// nothing. The dispatched form, or the notice in FormRegistry::open, therefore has to end the
// event wait for the menu to return.
std::string MenuState::vlxx(std::string_view popup, std::string_view form, QuickButtons& buttons) {
    dax1(popup, buttons);
    // Every pad's pop-up loses all its bars (vv_p has only its bar 1).
    emptied_ = true;
    return std::string(form);
}

} // namespace dax::app
