// Tables of the employee master data: persons, their supplementary records, dependants,
// previous employers' data, scheduled deductions and voluntary funds.
#include "schema/catalogue.h"
#include "schema/widths.h"

namespace dax::schema {

using namespace platform::store;

namespace {

void declare_persons(Catalogue& c) {
    c.add({"fotorzs",
           {C("azon", k_azon_width), C("titul", 7), C("dnev", 30), C("dnev1", 30), C("dnev2", 30),
            C("tnev", k_fotorzs_tnev_width), C("nevind", k_fotorzs_nevind_width), C("szn", 1),
            C("anev", 30), C("anev1", 30), C("anev2", 30), C("szhely", 20), D("szido"),
            N("neme", 1), C("adosz", k_adosz_width), C("adoig", k_adoig_width), C("taj", 9),
            C("szigsz", 11), C("utlev", 15), C("airsz", 4), C("avaros", 25), C("autca", 25),
            C("kozter", 20), C("ker", 5), C("hazszam", 10), C("epulet", 5), C("lepcso", 5),
            C("emelet", 5), C("ajto", 5), C("telefon", 20), C("email", 30), C("bank", k_bank_width),
            D("belep"), D("kilepdat"), C("kilepmod", 1), C("berkod1", 2), N("besber1", 10, 2),
            D("besdat1"), C("fogjel1", 1), D("fjeldat1"), N("nap", 2), C("gyhely", k_gyhely_width),
            C("fh", k_gyhely_width), C("alkmin", k_alkmin_width), C("tipus", k_tipus_width),
            N("tipho", 2), D("mcs"), C("spazon", 10), L("ugyved"), D("tartol"), L("kulfoldi"),
            C("kulf2", 2), C("vigsz", 9), D("vigtol"), D("vigig"),
            // a full file path
            C("foto", k_path_width), C("szamfejt", 12),
            // one position per column of the absence-pay averages, with room to spare
            C("tvvez", 20), D("nydijd"), N("osztdij", 12), C("szemelyia", 10),
            C("cazon", k_cazon_width)},
           {{"azon", "azon"},
            {"dnev", "szn+nevind"},
            {"fh", "fh+szn+nevind"},
            {"gyhely", "gyhely+szn+nevind"},
            {"adosz", "adosz"},
            {"taj", "taj"}}});

    c.add({"tstb",
           {C("azon", k_azon_width),
            C("lnev", 30),
            C("lnev1", 30),
            C("lnev2", 30),
            C("etitul", 5),
            C("enev", 30),
            C("enev1", 30),
            C("cskod", 1),
            L("pkezd"),
            D("meid"),
            C("oepjog", 4),
            C("allamp", 2),
            C("allampe", 3),
            C("liskod", 2),
            N("liskevn", 4),
            D("iskmegsz"),
            C("muszaksz", 1),
            D("snyugk"),
            D("snyugv"),
            N("hetiido", 2),
            C("iirsz", 4),
            C("ivaros", 25),
            C("iutca", 25),
            C("kozter", 20),
            C("ker", 5),
            C("hazszam", 10),
            C("epulet", 5),
            C("lepcso", 5),
            C("emelet", 5),
            C("ajto", 5),
            C("bjsz1", 50),
            C("bjsz2", 50),
            C("bjsz3", 50),
            D("sktol"),
            D("skig"),
            D("sptol"),
            D("spig"),
            D("sxtol"),
            D("sxig"),
            D("rmtol"),
            D("rmig"),
            D("rehabtol"),
            D("rehabig"),
            D("kftol"),
            D("kfig"),
            L("pk180"),
            L("megvalt"),
            L("allker"),
            L("szabad"),
            L("kutat"),
            L("doktori"),
            L("kornem"),
            C("fogysz", 20),
            C("fogymer", 20),
            D("fogykezd"),
            D("fogyvege"),
            C("htsnev", 40),
            C("htsadosz", k_adosz_width),
            C("ehtsnev", 40),
            C("ehtsadosz", k_adosz_width),
            D("ehkot"),
            D("ehdat1"),
            D("ehdat2"),
            C("nyszam", 10),
            N("orakeret", 3),
            C("emod", 1),
            D("emid"),
            C("fofog", 30),
            C("fofogcim", 40),
            C("fofogaig", k_adoig_width),
            D("mszerle"),
            D("probaido"),
            C("muhely", 8),
            D("kulhigd"),
            C("kulhigsz", 12),
            N("nytv", 10),
            N("forras", 1),
            N("adohat", 12),
            N("kadohat", 12),
            D("szamol")},
           {{"azon", "azon"}}});

    // Occupation history in date order; the last row is the current occupation. DTOS orders
    // the dates as the dotted year.month.day text would.
    c.add({"tfeor",
           {C("azon", k_azon_width), D("datum"), C("feorsz", k_feor_width), C("beskat", 5),
            C("khely", k_khely_width), C("beoszt", 50), C("mvhely", 50),
            // the code in the occupation classification in force until 2010
            C("rfeor", k_feor_width)},
           {{"azon", "azon+DTOS(datum)"}}});

    c.add({"hrtud",
           {C("azon", k_azon_width), C("tipus", 14), C("liskod", 2), C("szkkod", 5), C("megn", 30),
            C("ev", 4), C("nev", 70), C("oksz", 30), D("rdat")},
           {{"azon", "azon"}}});

    // The changes recorded by the HR edition, taken over by the HR data takeover: each row
    // the person key, the date it was recorded and the date from which it holds; every field
    // is as wide as the field of the employee's record it feeds. An installation without the
    // HR edition keeps them empty.
    c.add({"hrjog",
           {C("azon", k_azon_width), D("rdat"), D("datum"), C("alkmin", k_alkmin_width),
            C("megn", 100), D("mszerle")},
           {{"azon", "azon"}}});
    c.add({"hrmkor",
           {C("azon", k_azon_width), D("rdat"), D("datum"), C("feor", k_feor_width),
            C("beoszt", 50), C("khely", k_khely_width)},
           {{"azon", "azon"}}});
    c.add({"hrbesb",
           {C("azon", k_azon_width), D("rdat"), D("datum"), C("berkod", 2), C("megn", 30),
            N("besber", 10, 2)},
           {{"azon", "azon"}}});

    // The older list of vocational qualifications, written only by the HR data takeover; an
    // employee's rows follow each other in the order they were added.
    c.add(
        {"szakkep", {C("azon", k_azon_width), C("szkkod", 5), N("szkev", 4)}, {{"azon", "azon"}}});

    // Private pension fund membership; the percentages are at most 2 with two decimals.
    c.add({"mpd",
           {C("azon", k_azon_width), C("mpaz", k_mpaz_width), C("dnev", 35), D("tol"), D("ig"),
            N("dktg", 5, 2), N("mktg", 5, 2)},
           {{"mpaz", "mpaz+UPPER(dnev)"}, {"azon", "azon"}}});
}

void declare_dependants(Catalogue& c) {
    std::vector<FieldDef> f = {C("azon", k_azon_width),
                               C("dadosz", k_adosz_width),
                               C("csnev", 25),
                               C("utnev1", 30),
                               C("utnev2", 30),
                               C("adosz", k_adosz_width),
                               C("taj", 9),
                               C("szh", 27),
                               D("szido"),
                               C("adr", 2),
                               C("acsnev", 25),
                               C("aunev1", 15),
                               C("aunev2", 15),
                               C("allamp", 25),
                               C("irsz", 4),
                               C("varos", 25),
                               C("ker", 5),
                               C("utca", 25),
                               C("kozter", 20),
                               C("hazszam", 11),
                               C("epulet", 4),
                               C("lepcso", 4),
                               C("emelet", 2),
                               C("ajto", 4),
                               N("kod", 1),
                               N("jog", 1),
                               L("szabi"),
                               D("vdat1"),
                               D("vdat2"),
                               D("vdat3"),
                               C("kodvalt", 12),
                               C("jogvalt", 12)};
    for (int m = 1; m <= 12; ++m)
        f.push_back(N((m < 10 ? "ho0" : "ho") + std::to_string(m), 1));
    c.add({"eltart", std::move(f), {{"azon", "azon"}, {"dadosz", "LEFT(azon,3)+dadosz"}}});

    c.add({"egyedul", {C("azon", k_azon_width), D("tol"), D("ig")}, {{"azon", "azon+DTOS(tol)"}}});

    // The previous employer's monthly family contribution allowance of this year's entrants.
    c.add({"csktaj",
           {C("azon", k_month_azon_width), N("ha", 12), N("hb", 12), N("hc", 12), N("hd", 12)},
           {{"azon", "azon"}}});
}

void declare_deductions(Catalogue& c) {
    // Scheduled deductions, one row per deduction, employee and month. Amounts are whole
    // forints of up to 12 digits; the percentage 0 to 100 with one decimal.
    c.add({"levonas",
           {C("azon", k_month_azon_width),
            C("kod", k_levkod_width),
            N("levkod", 3),
            D("levdat"),
            N("levmer", 12),
            N("levsz", 5, 1),
            N("levmin", 12),
            N("levosz", 12),
            N("levhatr", 12),
            N("havhatr", 12),
            N("levhav", 12),
            N("leverv", 12),
            D("levjel"),
            C("levked", 40),
            C("levcim", 40),
            C("levkiad", 40),
            C("levhiv", 50),
            C("levbank", k_bank_width),
            C("levmod", 1),
            D("hokozi"),
            L("erv")},
           {{"azon", "azon+STR(levkod,3)"},
            {"levkod", "LEFT(azon,3)+STR(levkod,3)+SUBSTR(azon,16,6)"}}});

    // Components of a split deduction. The percentage takes five characters so that 100.0
    // fits beside 0 to 99.9.
    c.add({"levbont",
           {C("azon", k_month_azon_width), N("levkod", 3), N("sor", 2), C("megn", 30),
            N("terv", 12), N("szl", 5, 1), N("teny", 12), C("bank", k_bank_width), C("knev", 40),
            C("kcim", 40), C("hivat", 50)},
           {{"azon", "azon+STR(levkod,3)+STR(sor,2)"}}});
}

void declare_funds(Catalogue& c) {
    // The private pension funds; the fund code begins with "00".
    c.add({"mp",
           {C("mpaz", k_mpaz_width), C("nev", 40), C("anemkod", 3), L("valaszt")},
           {{"mpaz", "mpaz"}, {"nev", "UPPER(nev)"}}});

    c.add({"op",
           {C("mpaz", k_mpaz_width), C("nev", 40), C("irsz", 4), C("varos", 25), C("utca", 30),
            C("bank", k_bank_width), C("adoig", k_adoig_width), C("tel", 20), L("valaszt")},
           {{"mpaz", "mpaz"}, {"nev", "UPPER(nev)"}}});

    // The fund histories of the private and the voluntary funds: only the fields of their tags
    // are known, the date kept as text.
    for (const char* name : {"mph", "oph"})
        c.add({name,
               {C("mpaz", k_mpaz_width), C("cazon", k_cazon_width), C("datum", 8)},
               {{"mpaz", "mpaz+cazon+datum"}}});

    c.add({"opd",
           {C("azon", k_azon_width), C("dnev", 35), C("mpaz", k_mpaz_width), D("tol"), D("ig"),
            N("dktg", 6, 2), N("mktg", 6, 2)},
           {{"mpaz", "mpaz+UPPER(dnev)"}, {"azon", "azon"}}});
}

} // namespace

void declare_employee_tables(Catalogue& c) {
    declare_persons(c);
    declare_dependants(c);
    declare_deductions(c);
    declare_funds(c);
}

} // namespace dax::schema
