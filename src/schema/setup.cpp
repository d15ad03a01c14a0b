// Tables of the firms, code tables and parameters.
#include "schema/catalogue.h"
#include "schema/widths.h"

namespace dax::schema {

using namespace platform::store;

namespace {

// The seat and the registered site share one set of address widths.
constexpr int k_varos = 25, k_utca = 30, k_ktjell = 20, k_hazsz = 10, k_part = 5;

// One field per banknote or coin, named after its value, largest first: the counts of the net
// pay's breakdown. The banknote form rebuilds this list; these are the denominations of 2017.
std::vector<FieldDef> cimlet_fields() {
    std::vector<FieldDef> f;
    for (int value : {20000, 10000, 5000, 2000, 1000, 500, 200, 100, 50, 20, 10, 5})
        f.push_back(N("C" + std::to_string(value), 6));
    // The walk over the denominations stops at `datum`; its value is not used.
    f.push_back(D("datum"));
    f.push_back(C("azon", k_month_azon_width));
    f.push_back(N("ft", 12));
    // Skipped by name by every walk; the banknote list's copy keeps a paying-place code in it.
    f.push_back(C("cazon", k_cazon_width));
    return f;
}

// The code tables of the code-table form. Names are wide enough for the official lists; the
// shipped lists without an index tag of their own get one on `kod` for the readers that seek.
void declare_code_tables(Catalogue& c) {
    c.add({"berkod",
           {C("kod", k_berkod_width), C("megn", 30), C("me", 5), L("jegyzekre"), L("oszto"),
            L("jevvr"), L("havi13"), L("tj"), N("tj_csop", 2), N("tj_max", 2), C("adokod", 3),
            L("adovt"), L("kadovt"), L("jel")},
           {{"kod", "kod"}}});
    c.add(
        {"levkod",
         {C("kod", k_levkod_width), C("megn", 20), L("jel"), L("adole"), L("kadole"), N("wk1", 10)},
         {{"kod", "kod"}}});
    // Record n is the limit of deduction code n; `l` and `cim1` to `cim5` are carried into the
    // calculation's deduction work table and stay 0 here.
    c.add({"priore",
           {C("tipus", 3), N("l", 1), C("al", 1), N("cim1", 5), N("cim2", 5), N("cim3", 5),
            N("cim4", 5), N("cim5", 5)},
           {},
           true});
    // Leave due by age (record N: basic and age leave at age N, `nap`) and for children (record
    // N: the extra leave for N children, `gynap`); read by record number, never packed.
    c.add({"szabad", {N("nap", 3), N("gynap", 3)}, {}, true});
    c.add({"tvok",
           {C("kod", 2), C("megn", 20), N("berbe", 1), C("tbkod", 2), C("nelkod", 1),
            C("munkod", 2), N("oepell", 1), L("tbmaxcs"), L("atlagcs"), L("munjocs"), L("szabi"),
            L("szabcs"), C("betkod", 1), C("pkod", k_berkod_width), C("dorkod", 4), L("valaszt")},
           {{"kod", "kod"}}});

    c.add({"berszkod", {C("kod", 2), C("megn", 30)}, {{"kod", "kod"}}});
    c.add({"fogjel",
           {C("kod", 1), C("megn", 40), C("alkmin", k_alkmin_width), C("mpjog", 2)},
           {{"kod", "kod"}}});
    c.add({"cskod", {C("kod", 1), C("megn", 30)}, {{"kod", "kod"}}});
    c.add({"emod", {C("kod", 1), C("megn", 50)}, {{"kod", "kod"}}});
    c.add({"liskod", {C("kod", 2), C("megn", 50)}, {{"kod", "kod"}}});
    c.add({"szkkod", {C("kod", 5), C("megn", 60)}, {{"kod", "kod"}}});
    // The four-digit occupation code in a six-character field, as the code box takes it.
    c.add({"feor",
           {C("kod", 6), C("megn", 100), N("hetiido", 4, 1)},
           {{"kod", "kod"}, {"megn", "UPPER(megn)"}}});

    // The health-insurance fund's lists, shipped and never changed.
    c.add({"oepb", {C("kod", 4), C("megn", 80)}, {{"kod", "kod"}}});
    c.add({"oepe", {C("kod", 4), C("megn", 80)}, {{"kod", "kod"}}});
    c.add({"oepo", {C("kod", 3), C("megn", 40)}, {{"kod", "kod"}}});
    c.add({"oepm", {C("kod", 2), C("megn", 30)}, {{"kod", "kod"}}});
    c.add({"oepir", {C("kod", 4), C("megn", 40)}, {{"kod", "kod"}, {"megn", "UPPER(megn)"}}});

    c.add({"apeho", {C("kod", 3), C("megn", 40)}, {{"kod", "kod"}}});
    c.add({"alkmin", {C("kod", k_alkmin_width), C("megn", 100)}, {{"kod", "kod"}}});
    c.add({"emmak", {C("megn", k_ktjell)}, {}});
    // The chart of accounts: blank `cazon` is the general chart.
    c.add({"tukor",
           {C("cazon", k_cazon_width), C("fk", 8), C("megn", 40), C("ef", 1)},
           {{"fk", "cazon+fk"}}});
    c.add({"eutal",
           {C("kod", 3), C("megn", 50), C("bank", k_bank_width), C("bankn", 40)},
           {{"kod", "kod"}}});
    c.add({"kister", {C("kod", 4), C("megn", 40)}, {{"kod", "kod"}, {"megn", "UPPER(megn)"}}});

    // Posting rules of the ledger export: general lines, pay items and deduction kinds; blank
    // `cazon` holds the general rules. A line's name with its tax-kind tail takes 41 characters;
    // accounts are as wide as the chart's.
    c.add({"flds",
           {C("cazon", k_cazon_width), C("sorsz", 3), C("megn", 41), C("tfk", 8), C("kfk", 8),
            L("khbont")},
           {{"sorsz", "cazon+sorsz"}, {"megn", "cazon+UPPER(megn)"}}});
    c.add({"fldjog",
           {C("cazon", k_cazon_width), C("kod", k_berkod_width), C("megn", 30), C("tfk", 8),
            C("kfk", 8), L("khbont")},
           {{"kod", "cazon+kod"}}});
    c.add({"fldlev",
           {C("cazon", k_cazon_width), C("kod", k_levkod_width), C("megn", 30), C("tfk", 8),
            C("kfk", 8), L("khbont")},
           {{"kod", "cazon+kod"}}});
}

// The pay-item parameters: record n is the parameters of pay-item code n. Readers walk the
// fields by position, so the order is fixed: twelve non-logical fields, then alap1 to alap9
// (positions 13 to 21), then only logical flags.
std::vector<FieldDef> matrix_fields() {
    std::vector<FieldDef> f = {C("szl", 1), C("alg1", 100), C("alg2", 100)};
    for (int n = 1; n <= 9; ++n)
        f.push_back(N("alapsz" + std::to_string(n), 6, 2));
    for (int n = 1; n <= 9; ++n)
        f.push_back(L("alap" + std::to_string(n)));
    for (const char* flag :
         {// pay, pay-out and contribution bases
          "bberplus", "oszjarplus", "nyjplus", "tb3plus", "ny33plus", "eg11plus", "ny15plus",
          "ekhoplus", "e04plus", "szakszplus", "lelkesz",
          // posting and statistics
          "berbol", "ktgbol", "eredmeny", "berfelido", "berfelkieg", "berfelpot",
          // absence fee and sick pay
          "tvtulora", "atlag", "altalany", "tvdarabb", "vaspot", "tvplus", "munkajov",
          // entry of the item
          "torol", "amikor", "atolig",
          // tax items: "a" + the tax-item field they feed
          "adozik", "aprejut", "amitap", "agyed", "arktg", "arked", "adeviza70", "adevjov70",
          "atbjov", "atarsvall", "anember", "abiztdij", "aalveg", "adevid70", "adevidj70",
          "akik70br", "anemoktgb", "anemoktg", "aoktgb", "aoktg", "aenov", "aenovktg", "aszerzoi",
          "aszerktg", "aegyeb", "aegyebktg", "aegyeb27", "aektg27", "aosztlett", "anypenzd",
          "aegpenzd", "evas", "aarving", "aarvagy", "aarvingo", "aprivliz", "aoszt10eu", "aoszt27",
          "akivont", "aarfbr", "aarfalap", "aertpap", "aertpapa", "aosztelo", "aoszt20", "aosallat",
          "amaoment", "amutev", "ajut25", "ajut95", "aallkieg", "aosegyeb", "aosztdij", "agyes",
          "aosztel10"})
        f.push_back(L(flag));
    return f;
}

// The labour calendar: schedule types and their twelve months with the hours and kind of each
// day. Rows 1 to 12 of naptar are the official calendar and are never deleted, so a pack leaves
// them where the readers by record number look for them.
void declare_calendar_tables(Catalogue& c) {
    c.add({"napfej", {C("tipus", k_tipus_width), C("megn", 40)}, {{"tipus", "tipus"}}});
    std::vector<FieldDef> f = {
        C("tipus", k_tipus_width), C("ho", 2), C("honap", 10), N("mnap", 6, 2), N("unnep", 1),
        N("orak", 6, 2),           L("elter")};
    for (int d = 1; d <= 31; ++d)
        f.push_back(N((d < 10 ? "ora0" : "ora") + std::to_string(d), 5, 2));
    for (int d = 1; d <= 31; ++d)
        f.push_back(N((d < 10 ? "jel0" : "jel") + std::to_string(d), 1));
    c.add({"naptar", std::move(f), {{"tipus", "tipus+ho"}}});
}

} // namespace

void declare_setup_tables(Catalogue& c) {
    // The workstation context: one row per workstation.
    c.add({"hvez",
           {C("gep", k_gep_width),
            C("usern", k_usern_width),
            C("cazon", k_cazon_width),
            C("cegnev", k_cegnev_width),
            D("today"),
            C("evho", 6),
            D("emin"),
            D("emax"),
            D("hmin"),
            D("hmax"),
            C("tol", 60),
            C("ig", 60),
            C("ordx", 4),
            L("datfg"),
            D("wd1"),
            D("wd2"),
            N("fotrc", 10),
            C("abevprog", k_path_width),
            C("abevbat", k_path_width),
            C("abevadat", k_path_width),
            C("winwdr", k_path_width)},
           {{"gep", "gep"}}});

    // The firm record. Widths the firm's own use leaves open are chosen to hold the values
    // described: addresses as the employee's, names of persons 40, telephone numbers 20.
    c.add({"ceg",
           {// identity and seat
            C("cazon", k_cazon_width), C("nev", k_cegnev_width), C("irsz", 4), C("varos", k_varos),
            C("utca", k_utca), C("ktjell", k_ktjell), C("hazsz", k_hazsz), C("epulet", k_part),
            C("lepcso", k_part), C("emelet", k_part), C("ajto", k_part), C("megye", 2),
            C("bank", k_bank_width), C("torzs", 10), C("tel", 20), C("fax", 20), C("email", 50),
            C("adoig", k_adoig_width), C("adosz", 10), C("csgazd", 20), C("teaor", 6),
            C("ugyint", 40), C("ugytel", 20), C("ksh", 17), C("alair", 40), N("jogall", 1),
            C("osig", 20), C("regsz", 20), C("thaz", 10), D("kezdd"), D("vege"),
            // characteristics
            L("tbkif"), L("kozepfok"), L("szakkep"), L("kiva"), L("tbj56a"), L("kicsi"), L("nonp"),
            N("kepez", 1),
            // calculation switches
            L("lepes1"), L("lepes2"), L("lepes3"), L("lepes4"), L("lepes5"), L("lepes6"),
            L("lepes7"), L("atszoroz"), L("szabnem"), L("msz1"), L("bjtilt1"), N("tjutkeret", 2),
            // bank transfer
            N("banktip", 1), C("bankvaz", 20), C("bankkod", 6), C("bankex", k_path_width),
            // registered site and countersigner
            C("t_irsz", 4), C("t_varos", k_varos), C("t_utca", k_utca), C("t_ktjell", k_ktjell),
            C("t_hazsz", k_hazsz), C("t_epulet", k_part), C("t_lepcso", k_part),
            C("t_emelet", k_part), C("t_ajto", k_part), C("elljnev", 40), C("elljado", 11),
            C("elljig", 20),
            // posting, numbering, closing and payslip; azonmx holds -1 and a 12-digit number
            N("feladas", 1), N("azonmx", 12), C("ndat", 6), L("bjszabi"), L("bjbetsz"),
            L("bjtomail"), L("bj_fel"),
            // counters kept by other forms
            N("alkmvmx", 10), N("nyszam", 10),
            // set by the new-firm import of the special tasks
            N("adotip", 1), L("tv")},
           {{"cazon", "cazon"}, {"nev", "UPPER(nev)"}, {"adoig", "adoig"}}});

    // The yearly constants: one record, no index. Rates given as fractions carry four
    // decimals, those in per cent two; amounts are whole forints of up to 12 digits.
    c.add({"kkonst",
           {N("k11", 3), N("k12", 12), N("k14", 12), N("k15", 12), N("k16", 6, 2), N("k17", 6, 2),
            N("k18", 8, 4), N("k19", 8, 4), N("k20", 6, 2), N("k21", 6, 2), N("k22", 12),
            N("k24", 6, 2), N("k25", 12), N("k27", 12), N("k29", 12), N("k30", 6, 2), C("k41", 2),
            N("k45", 12), N("k47", 6, 2), N("k48", 12), C("evho", k_evho_width),
            C("hokozi", k_levkod_width), L("lalapcs"), L("rehab"), L("cado"), C("unnep", 100),
            // the folder of the casual workers' import files
            C("cegnev", k_path_width), C("mailfrom", 60), C("mailsrv", 60), C("version1", 9),
            C("modxx", 10)},
           {}});

    // Banknote counts of each calculated employee-month.
    c.add({"cimlet",
           cimlet_fields(),
           {{"azon", "azon"}, {"datum", "LEFT(azon,3)+SUBSTR(azon,16,6)"}}});

    // Place codes per firm: cost places, collection places and paying places.
    c.add({"khelykod",
           {C("cazon", k_cazon_width), C("kod", k_khely_width), C("megn", 30), L("jel")},
           {{"kod", "cazon+kod"}}});
    for (const char* name : {"gyhely", "fizhkod"})
        c.add({name,
               {C("cazon", k_cazon_width), C("kod", k_gyhely_width), C("megn", 30), C("irsz", 4),
                C("varos", k_varos), C("utca", k_utca), C("kozter", k_ktjell), C("ker", k_part),
                C("hazsz", k_hazsz), C("epulet", k_part), C("lepcso", k_part), C("emelet", k_part),
                C("ajto", k_part)},
               {{"kod", "cazon+kod"}}});

    declare_code_tables(c);
    // Firm parameters by code; only the code is known.
    c.add({"capar", {C("kod", 10)}, {{"kod", "kod"}}});
    c.add({"matrix", matrix_fields(), {}, true});
    declare_calendar_tables(c);
}

} // namespace dax::schema
