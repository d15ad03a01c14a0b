// Tables that the payroll calculation writes: the month's pay record and tax items.
#include "schema/catalogue.h"
#include "schema/widths.h"

namespace dax::schema {

using namespace platform::store;

namespace {

void amounts(std::vector<FieldDef>& f, std::initializer_list<const char*> names) {
    for (const char* n : names)
        f.push_back(N(n, 12));
}

// Day and hour counters carry two decimals.
void counters(std::vector<FieldDef>& f, std::initializer_list<const char*> names) {
    for (const char* n : names)
        f.push_back(N(n, 7, 2));
}

std::vector<FieldDef> ber_fields() {
    std::vector<FieldDef> f = {C("azon", k_month_azon_width),
                               C("feorsz", k_feor_width),
                               C("khely", k_khely_width),
                               C("gyhely", k_gyhely_width),
                               C("fh", k_gyhely_width),
                               C("beskat", 5),
                               C("berkod1", 2),
                               N("besber1", 12, 2),
                               C("fogjel1", 1),
                               C("alkmin", k_alkmin_width),
                               N("nap", 2),
                               N("napiora", 5, 2)};
    counters(f, {"lednap", "ledora", "fizunn", "szabnap", "szabnapt", "betegnap", "betegnapt",
                 "betszab", "betszabt", "tanszab", "etvfiz", "t_etvfiz", "etvnfiz", "iglantv",
                 "telora", "teltuo", "alloora", "allotuo"});
    f.push_back(N("ber22", 1));
    amounts(f, {"berdb", "alloft", "allotft", "mozber"});
    amounts(f, {"berido", "berfizun", "berszab", "bertan", "bertvtav", "bszber"});
    f.push_back(N("tvdij", 12, 2));
    amounts(f, {"bber", "oszjar", "kifiz", "kerek"});
    // 14 pay-item slots and 12 deduction slots
    for (int n = 0; n <= 13; ++n) {
        f.push_back(N("bkod" + std::to_string(n), 3));
        f.push_back(N("berft" + std::to_string(n), 12));
    }
    for (int n = 0; n <= 11; ++n) {
        f.push_back(N("levkod" + std::to_string(n), 3));
        f.push_back(N("levert" + std::to_string(n), 12));
    }
    amounts(f, {"tbalap", "tb3alap", "mvalap", "t_ny33al", "ny33alap", "ny5alap", "alap12"});
    f.push_back(N("t_ny33tip", 3));
    amounts(f, {"t_ny33al1", "start00a", "start15a", "start25a"});
    f.push_back(C("startjel", 2));
    amounts(f, {"f9sz", "munalap", "eg11alap", "ny15alap", "ekhoalap", "e04alap", "eho27a",
                "eho10a", "eho27b", "csjalap"});
    amounts(f, {"jovado", "kado", "szaksz", "ny8ft", "ny2ft", "ny6ft", "kidft", "kimft", "tb3ft",
                "tb2ft", "munjar", "valljar", "ekhoft", "eujar"});
    f.push_back(D("tdat"));
    amounts(f, {"takalap", "kimgyf", "szolalap", "t_tbal", "t_tb3al"});
    return f;
}

std::vector<FieldDef> havi_fields() {
    std::vector<FieldDef> f = {
        C("azon", k_month_azon_width), C("torthavi", 1), D("szamdat"),   C("szamtim", 8),
        C("mpaz", k_mpaz_width),       N("mktg", 6, 2),  N("dktg", 6, 2)};
    // incomes of the consolidated tax base with their costs
    amounts(f, {"ber",      "prejut",   "gyed",    "gyes",     "mitap",    "tbjov",   "munnelk",
                "tartkat",  "rktg",     "rked",    "deviza70", "devjov70", "devid70", "devidj70",
                "tarsvall", "nember",   "alveg",   "allkieg",  "biztdij",  "egyeb",   "egyebktg",
                "egyeb27",  "ektg27",   "enov",    "enovktg",  "szerzoi",  "szerktg", "oktgb",
                "oktg",     "nemoktgb", "nemoktg", "kik70br",  "maoment",  "mutev",   "osztdij"});
    // separately taxed incomes
    amounts(f, {"oszt10eu", "oszt27",   "oszt20",     "osztelo", "osztlett", "oszt05a",
                "kivont",   "kivontbr", "kivontalap", "arfbr",   "arfalap",  "arfbrj",
                "privliz",  "ertpap",   "ertpapa",    "arving",  "arvagy",   "arvingo",
                "osallat",  "osegyeb",  "osztel10",   "nincsado"});
    f.push_back(C("nincsnev", 40));
    // fringe benefits, voluntary funds, tax, allowances and fees; `h_ado1` is the part of the
    // advance tax that the leaver's tax certificate totals over the own rows
    amounts(f, {"jut25",  "jut95",  "nypenzd", "egpenzd", "onkedn",   "onkede", "h_ado",
                "h_ado1", "k_ado",  "vegado",  "szaksz",  "htkedv",   "cskedv", "csmar",
                "rokked", "mpkedv", "nemfiz4", "nemfiz3", "nemfiz10", "supbr"});
    f.push_back(N("adojoho", 1));
    // severance months
    f.push_back(N("vegho", 2));
    f.push_back(N("kovho", 2));
    // income taxed abroad as well
    amounts(f, {"kettosm", "kettosmj", "kettosh", "kettoshj", "kmber", "khber"});
    // brought from a previous employer; read but never filled by this build
    amounts(f, {"tbalap", "tb3alap", "ny8ft", "ny6ft", "ny2ft", "tb3ft"});
    f.push_back(N("betszab", 7, 2));
    amounts(f, {"kulfado1", "kulfado2", "biroalap", "biroft"});
    return f;
}

} // namespace

void declare_engine_tables(Catalogue& c) {
    c.add({"ber", ber_fields(), {{"azon", "azon"}, {"datum", "LEFT(azon,3)+SUBSTR(azon,16,6)"}}});
    c.add({"havi", havi_fields(), {{"azon", "azon+torthavi"}, {"az15", "azon"}}});
}

} // namespace dax::schema
