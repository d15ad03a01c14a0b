/*
 * Holds a fixed table of button groups and copies one of them onto the quick buttons for a given
 * pop-up. A pop-up name is first translated to a group name, then the group is looked up, and its
 * entries are placed one at a time on buttons that are still hidden. The visible flag of each
 * button is the only record of what is taken, so hiding the buttons must come before filling them.
 * The table is built once and then only read; the changing state lives in the QuickButtons object
 * the caller passes in.
 */
#include "app/quick_buttons.h"

#include <stdexcept>
#include <string>
#include <utility>

namespace dax::app {

namespace {

// Within a group the entries must stay in ascending button order, without gaps, and end at 9. The
// filler places them by position in the list, not by the number written here, so a gap would make
// the numbers disagree with the screen. A form name is no unique key: "oepst" stands in both X_P
// and X_PA6, under different captions.
std::vector<QuickGroup> build_groups() {
    return {
        {"C_P",
         {
             {3, "Cég+dátum választás", "cegval"},
             {4, "Új cég felvitele/módositása", "ckrb"},
             {5, "Kódállományok karbantartása", "kodkr"},
             {6, "Jogcimek paraméterezése", "matkrb"},
             {7, "Munkaügyi naptár karbant.", "krb4"},
             {8, "Cimletek karbantartása", "cimkrb"},
             {9, "Egyéb beállítások", "krb2"},
         }},
        {"A_PAL",
         {
             {2, "Munkaügyi törzs", "utkr"},
             {3, "Eltartottak rögzítése", "eltkr"},
             {4, "Éves adó adatok", "k2ev"},
             {5, "Nyilvántartásba vétel", "nytv"},
             {6, "Előjegyzett levonások", "levkr"},
             {7, "Önkéntes pénztár tagság", "opkr"},
             {8, "Személyi adatlap", "tkar"},
             {9, "Személyi bérek csoportos módosítása", "bervalt"},
         }},
        {"A_PBL",
         {
             {5, "Munkaviszony megszüntetése", "kilep"},
             {6, "Igazoló adatlapok", "akilep"},
             {7, "Egészségbizt.ellátás", "ebi"},
             {8, "EKHO-s igazolás", "ekhoig"},
             {9, "Ki-belépő dolgozók", "thki"},
         }},
        {"A_PCL",
         {
             {7, "Megállapitás/lekérdezés", "k4sz"},
             {8, "Szabadság összesítő", "k4l"},
             {9, "Szabadság ütemezés", "k4te"},
         }},
        {"A_PDL",
         {
             {1, "Adóelőleg-nyilatkozat családi kedvezményhez", "cskny"},
             {2, "Adóelőleg-nyilatkozat a költségekről", "aelny"},
             {3, "Adóelőleg-nyilatkozat személyi kedv-hez.", "rokny"},
             {4, "Adóelőleg-nyilatkozat az első házasok kedvezményéhez", "ehny"},
             {5, "Vállalkozó nyilatkozata a SZOCHO fizetéséről", "vallny"},
             {6, "Magánnyugdíjpénztári tagságról", "mpany"},
             {7, "A béren kívüli juttatásokról", "szepny"},
             {8, "Pótszabadsághoz gyermek születésekor", "gynapny"},
             {9, "Nyilatkozat a gyermekek utáni pótszabadságról", "gyszabny"},
         }},
        {"A_PEL",
         {
             {8, "M.visz.ig./Kereseti kim.", "kerki"},
             {9, "Értesítés béremelésről", "ertesit"},
         }},
        {"K_P",
         {
             {5, "Rögzités,számfejtés", "rog"},
             {6, "Automatikus számfejtés", "aut"},
             {7, "Havi zárás", "berhez"},
             {8, "Idő adatok excelből", "dorsum"},
             {9, "Adatok ellenőrzése, törlése", "ellen"},
         }},
        {"K_PA",
         {
             {5, "Távollétek rögzitése", "tavr"},
             {6, "Kifizetési jogcímek rögzitése", "potr"},
             {7, "Kifizetési jogcímek listája", "potlis"},
             {8, "Munkarend rögzítése", "krb5"},
             {9, "Munkaidő keret munkaidő mérleg", "mrlis"},
         }},
        {"D_PA",
         {
             {8, "Cégadók (08A-01) rögzítése", "carog"},
             {9, "Egyéb céges adók rögzítése", "eadokot"},
         }},
        {"D_PA3",
         {
             {5, "Rögzités", "efogt"},
             {6, "Csoportos számfejtés", "efoga"},
             {7, "Lista", "efogl"},
             {8, "Bér és kifizetési jegyzék", "efoglx"},
             {9, "Összesített igazolás", "efogi"},
         }},
        {"L_P",
         {
             {1, "Kifizetési jegyzék", "kifjegy"},
             {2, "Levonások listája", "levlis"},
             {3, "Kifizetési jogcimek listája", "berlis"},
             {4, "Analitika a munkáltatói közterh.I.", "fkgp2"},
             {5, "Analitika a munkáltatói közterh.II.", "fkgp3"},
             {6, "Analitika a bruttó, nettó bérekről", "knemls"},
             {7, "Analitika a dolgozói közterh.", "fkgp1"},
             {8, "Analitika a SZOCHO-ról", "szocho"},
             {9, "Kimutatás a költségekről", "fkgp4"},
         }},
        {"X_P",
         {
             {6, "Banki utalás", "bank"},
             {7, "Nyugdíj-pénztár anal.", "mpls"},
             {8, "Önkéntes pénztár(MKB)", "opex"},
             {9, "Statisztika", "oepst"},
         }},
        {"X_PA1",
         {
             {1, "Költségvetési kapcsolatok", "hbe"},
             {2, "Főkönyvi feladás", "fld"},
             {3, "Bérösszesitő gyűjtőhelyre", "bero"},
             {4, "Bérösszesitő fizetésihelyre", "kifo"},
             {5, "Bérösszesitő költségnemre", "kefo"},
             {6, "Utalandó adók/tagdijak", "utad"},
             {7, "Járand,levonás összesitő", "jarle"},
             {8, "Kieg.melléklethez stat.", "mstkieg"},
             {9, "Ellenőrző lista a szocho kedv.-ről", "szocls"},
         }},
        {"X_PA2",
         {
             {3, "ApevJava beállítás", "abevbe"},
             {4, "NAV 1708", "k08m"},
             {5, "NAV 1758", "k58"},
             {6, "NAV 17T1041 bejelentés", "t1041"},
             {7, "NAV 17T1042E egysz.munkav.bej.", "t1041e"},
             {8, "Rehabilitációs hozzájárulás", "rehab"},
             {9, "KIVA negyedéves bevallás", "kiva17"},
         }},
        {"X_PA6",
         {
             {1, "17M30 munkáltatói/kifizetői igazolás", "m30"},
             {2, "Járulék igazolás 2017. évre", "ig07"},
             {3, "Egyházi személy járulék igazolása", "ige07"},
             {4, "KSH-létszám", "mstat"},
             {5, "OEP-kifizetés", "oepst"},
             {6, "AFSZ-létszám,bér", "afsz"},
             {7, "Apát megillető pótszab.", "apanap"},
             {8, "Kistérségi foglalkoztatottak", "kisls"},
             {9, "Jelentés a vagyonőrökről", "sentorl"},
         }},
        {"E_P",
         {
             {3, "Távollét összesitő", "tvosz"},
             {4, "Létszám összesitő", "letsz"},
             {5, "Számfejt.elők.adatlap", "adatlap"},
             {6, "Számfejtetlen cégek", "szamfell"},
             {7, "Dolgozó ABC", "abc"},
             {8, "Cimletjegyzék", "cimlet"},
             {9, "Családi adókedv.", "adokedv"},
         }},
        {"E_PA1",
         {
             {4, "Bérkarton", "kar"},
             {5, "Járulék karton", "jkar"},
             {6, "Levonás karton", "levkar"},
             {7, "2017. évi NYENYI", "nye08"},
             {8, "Béren kivüli juttatások", "bkjut"},
             {9, "Megfiz.egbizt.járulék", "megfize"},
         }},
        {"E_PA2",
         {
             {9, "Járulék lista", "jarlis"},
         }},
        {"S_P",
         {
             {1, "Névjegy", "nevjegy"},
             {2, "Mentés", "mentes"},
             {3, "Állományok mentése,küldése", "kuldes"},
             {4, "Újraszervezés", "ind"},
             {5, "Adat hozzáférés", "jog"},
             {6, "Fényképek elhelyezése", "foto"},
             {7, "Speciális feladatok", "atvesz"},
             {8, "Más gépen számfejt.ad.r.", "hrog"},
             {9, "EJI adatátvétel", "eji"},
         }},
    };
}

// The sub-pop-ups of "Egyéb adókötelezettségek" share one group for their single bars; the
// year-end bars of x_pa7 bring up the group of x_p. a_p and d_p hold no form of their own.
constexpr std::pair<std::string_view, std::string_view> k_popup_groups[] = {
    {"c_p", "C_P"},     {"a_pal", "A_PAL"}, {"a_pbl", "A_PBL"}, {"a_pcl", "A_PCL"},
    {"a_pdl", "A_PDL"}, {"a_pel", "A_PEL"}, {"k_p", "K_P"},     {"k_pa", "K_PA"},
    {"d_pa1", "D_PA"},  {"d_pa2", "D_PA"},  {"d_pa3", "D_PA3"}, {"l_p", "L_P"},
    {"x_p", "X_P"},     {"x_pa7", "X_P"},   {"x_pa1", "X_PA1"}, {"x_pa2", "X_PA2"},
    {"x_pa6", "X_PA6"}, {"e_p", "E_P"},     {"e_pa1", "E_PA1"}, {"e_pa2", "E_PA2"},
    {"s_p", "S_P"},
};

} // namespace

// Callers get a reference to one shared table, so pointers to its groups and entries stay good
// while the program runs normally.
const std::vector<QuickGroup>& quick_groups() {
    // The table is built on the first call and reused afterwards. Its string views point at string
    // literals, so they need no owner.
    static const std::vector<QuickGroup> groups = build_groups();
    return groups;
}

// Matches the upper-case group name exactly, so "C_P" is found and "c_p" is not. The pointer leads
// into the shared table; the caller must not delete it.
const QuickGroup* quick_group(std::string_view name) {
    for (const QuickGroup& g : quick_groups())
        if (g.name == name) return &g;
    return nullptr;
}

// Takes the lower-case pop-up name and goes through two lookups: "d_pa2" gives "D_PA", which gives
// the group with "carog" and "eadokot". Several pop-ups may lead to the same group. A new pop-up
// needs a pair in k_popup_groups as well as a group in the table; if either is absent the result
// is nullptr.
const QuickGroup* quick_group_of_popup(std::string_view popup) {
    for (const auto& [p, g] : k_popup_groups)
        if (p == popup) return quick_group(g);
    return nullptr;
}

void dax1(std::string_view popup, QuickButtons& buttons) {
    // Only the flag is cleared; the old caption and form stay in the button, so visible must be
    // checked before either is used.
    for (QuickButton& b : buttons.buttons)
        b.visible = false;
    const QuickGroup* g = quick_group_of_popup(popup);
    // A pop-up without a group, such as "a_p", leaves the whole row hidden instead of keeping the
    // previous choice's buttons.
    if (!g) return;
    // Runs backwards because dax1x fills from the bottom up, so the last entry must come first to
    // land on button 9. For "a_pcl", "k4te" goes to 9, "k4l" to 8 and "k4sz" to 7, while 1 to 6
    // stay hidden. With more than nine entries, the ones at the start of the list would be
    // dropped.
    for (auto e = g->entries.rbegin(); e != g->entries.rend(); ++e)
        dax1x(e->caption, e->form, buttons);
}

// Adds to what is already shown and clears nothing itself. With 9 and 8 visible, the next entry
// takes 7.
void dax1x(std::string_view caption, std::string_view form, QuickButtons& buttons) {
    for (int n = k_quick_buttons; n >= 1; --n) {
        QuickButton& b = buttons.button(n);
        if (b.visible) continue;
        // Setting the flag claims the button, so the next call passes over it.
        b.visible = true;
        b.caption = caption;
        b.form = form;
        // Stops after one button; without this the entry would fill every hidden one.
        return;
    }
}

ButtonPos quick_button_pos(int n, int fo_top, int fo_left) {
    // The result is not used, and the position below is computed from n itself.
    forms::quick_button_index(n);
    // The order is left, then top, the reverse of the parameters. With fo_top 100, button 3 gets
    // top 160; button 1 gets 120, one step below fo_top.
    return {fo_left, fo_top + 20 * n};
}

std::optional<std::string> quick_button_form(const QuickButtons& buttons, int n) {
    const QuickButton& b = buttons.button(n);
    // A hidden button can still carry the form of an earlier menu choice, so the flag decides, not
    // whether form is empty.
    if (!b.visible) return std::nullopt;
    return b.form;
}

} // namespace dax::app
