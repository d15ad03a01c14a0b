// Tables of the simplified employment: the casual workers and their work periods.
#include "schema/catalogue.h"
#include "schema/widths.h"

namespace dax::schema {

using namespace platform::store;

namespace {

constexpr int k_name_width = 30;
constexpr int k_tnev_width = 92; // three trimmed names of 30 joined by blanks
constexpr int k_nevind_width = 60;

TableDef alkt() {
    // The worker register. The first four fields stand in this order: the worker picker shows
    // the first four columns.
    return {"alkt",
            {C("azon", k_azon_width),
             C("dnev", k_name_width),
             C("dnev1", k_name_width),
             C("dnev2", k_name_width),
             C("tnev", k_tnev_width),
             C("nevind", k_nevind_width),
             C("lnev", k_name_width),
             C("lnev1", k_name_width),
             C("lnev2", k_name_width),
             C("anev", k_name_width),
             C("anev1", k_name_width),
             C("anev2", k_name_width),
             C("szhely", 20),
             D("szido"),
             N("neme", 1),
             C("allamp", 3),
             C("adosz", k_adosz_width),
             C("taj", 9),
             C("irsz", 4),
             C("varos", 25),
             C("utca", 25),
             C("kozter", 20),
             C("ker", 5),
             C("hazsz", 10),
             C("epulet", 5),
             C("lepcso", 5),
             C("emelet", 5),
             C("ajto", 5),
             C("feorsz", k_feor_width),
             C("beoszt", 40),
             L("kozepfok"),
             C("fh", k_gyhely_width),
             C("gyhely", k_gyhely_width),
             C("khely", k_khely_width),
             C("bank", k_bank_width),
             C("mpaz", k_mpaz_width),
             L("kulfbizt"),
             L("kell4"),
             N("nyugtip", 2),
             N("b98", 10),
             C("letilt", 40),
             L("adolev"),
             C("alkmin", k_alkmin_width),
             C("szamfejt", 12),
             C("vigsz", 9),
             D("vigtol"),
             D("vigig")},
            {{"azon", "azon"},
             {"dnev", "nevind"},
             {"fh", "fh+nevind"},
             {"gyhely", "gyhely+nevind"},
             {"khely", "khely+nevind"},
             {"adosz", "adosz"}}};
}

TableDef eber() {
    // The work periods, in the stored order that the period work table copies field by field.
    std::vector<FieldDef> f = {C("azon", k_azon_width),
                               D("tol"),
                               D("ig"),
                               C("kod", 2),
                               N("kezd", 6, 2),
                               N("vege", 6, 2),
                               N("oraber", 10),
                               N("napiber", 10),
                               N("napiora", 6, 2),
                               N("lednap", 6, 2),
                               N("ledora", 6, 2),
                               N("betegnap", 2),
                               N("betegnapt", 2),
                               N("betszab", 2),
                               N("betszabt", 2),
                               N("szabnap", 2),
                               C("khely", k_khely_width),
                               C("gyhely", k_gyhely_width),
                               C("fh", k_gyhely_width)};
    for (const char* n : {"berido", "berszab", "bszber", "bber", "tb3ft", "ny8ft", "ny2ft", "ny6ft",
                          "jovado", "szaksz"})
        f.push_back(N(n, 8));
    f.push_back(N("oszjar", 12));
    f.push_back(N("kifiz", 12));
    for (const char* n : {"tb3alap", "tbalap", "ny33alap", "eg11alap"})
        f.push_back(N(n, 8));
    f.push_back(N("tb2ft", 10));
    f.push_back(N("kerek", 5));
    for (const char* n : {"supbr", "valljar", "munjar", "ktjegy", "sumlev"})
        f.push_back(N(n, 10));
    f.push_back(C("tr", 1));
    f.push_back(N("esz27", 10));
    for (int s = 1; s <= 5; ++s)
        for (const char* n : {"kezd", "vege", "ora"})
            f.push_back(N(n + std::to_string(s), 6, 2));
    f.push_back(L("nincsber"));
    for (const char* n : {"hadot", "hnyugdij", "b98", "nyugado", "utal"})
        f.push_back(N(n, 10));
    f.push_back(L("szamf"));
    f.push_back(C("utalva", 16));
    f.push_back(N("mod1", 1));
    f.push_back(N("alap12", 10));
    for (int s = 1; s <= 3; ++s) {
        f.push_back(C("plkod" + std::to_string(s), 2));
        f.push_back(N("plo" + std::to_string(s), 5, 2));
        f.push_back(N("plsz" + std::to_string(s), 5, 2));
    }
    f.push_back(N("potft", 12));
    f.push_back(N("levft", 12));
    f.push_back(L("jav1"));
    // A worker's periods by start date; a firm's periods of one month.
    return {"eber",
            std::move(f),
            {{"azon", "azon+DTOS(tol)"}, {"evho", "LEFT(azon,3)+LEFT(DTOS(tol),6)"}}};
}

TableDef estat() {
    // The casual-work day quota of a firm, five fields for each month of the year: the average
    // headcount of the six months before, the quota, the days used, the mark of a shortened
    // window and the month's own headcount.
    std::vector<FieldDef> f = {C("cazon", k_cazon_width)};
    for (const char* prefix : {"let", "trv", "tny", "jel", "lh"})
        for (int m = 1; m <= 12; ++m) {
            const std::string n = std::string(prefix) + (m < 10 ? "0" : "") + std::to_string(m);
            const std::string p = prefix;
            if (p == "let")
                f.push_back(N(n, 6));
            else if (p == "trv")
                f.push_back(N(n, 8));
            else if (p == "tny")
                f.push_back(N(n, 8, 2));
            else if (p == "jel")
                f.push_back(C(n, 1));
            else
                f.push_back(N(n, 11, 4));
        }
    return {"estat", std::move(f), {}};
}

} // namespace

void declare_casual_tables(Catalogue& c) {
    c.add(alkt());
    // The casual workers' month rows by month key; only the key is known.
    c.add({"alkb",
           {C("azon", k_month_azon_width)},
           {{"azon", "azon"}, {"datum", "LEFT(azon,3)+SUBSTR(azon,16,6)"}}});
    c.add(eber());
    // The kinds of simplified employment.
    c.add({"ekod", {C("kod", 2), C("megn", 30)}, {{"kod", "kod"}}});
    c.add(estat());
    // The casual workers' bank transfer log; the regular payroll's files are numbered over it too.
    c.add(transfer_log("ebinf"));
}

} // namespace dax::schema
