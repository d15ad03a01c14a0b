// Tables of the certificates, leaving and year-end data.
#include "schema/catalogue.h"
#include "schema/widths.h"

namespace dax::schema {

using namespace platform::store;

namespace {
constexpr int k_name_width = 40;
constexpr int k_eves_amount = 12;
} // namespace

void declare_certificate_tables(Catalogue& c) {
    // The yearly tax-settlement record: one row per firm and personal tax id (an employee
    // without a tax id has a row of his own, told apart by his employee key). Amounts are whole
    // forints.
    std::vector<FieldDef> f = {C("cazon", k_cazon_width), C("adosz", k_adosz_width),
                               C("azon", k_azon_width), C("allamp", 25), N("hozott", 1)};
    auto amounts = [&f](std::initializer_list<const char*> names) {
        for (const char* n : names)
            f.push_back(N(n, k_eves_amount));
    };
    // certificate items
    amounts({"arfbrjd", "oszt10d", "oszt27d", "privliz", "privliza", "kivont", "kivontj", "kivonta",
             "eletjar"});
    f.push_back(M("mgj"));
    // declarations for the employer's settlement
    amounts({"lkolcs40", "lkolcs30"});
    f.push_back(L("lhitel"));
    f.push_back(N("rend", 1));
    amounts({"tandij"});
    f.push_back(C("kedvs", 10));
    amounts({"egle", "egprev", "lipot"});
    for (FieldDef x : {C("dpnev1", k_name_width),
                       C("dpad1", k_adoig_width),
                       C("dbank1", 24),
                       L("onknem"),
                       D("varandtol"),
                       D("varandig"),
                       N("varandmag", 1),
                       D("varandtol2"),
                       D("varandig2"),
                       N("varandmag2", 1),
                       L("varand"),
                       C("htsnev", k_name_width),
                       C("htsadosz", k_adosz_width),
                       L("etars"),
                       L("cskedoszt"),
                       C("adosnev1", k_name_width),
                       C("adosadosz1", k_adosz_width),
                       C("adosnev2", k_name_width),
                       C("adosadosz2", k_adosz_width),
                       C("adosvaros", 25),
                       C("adostelek1", 20),
                       L("ados610")})
        f.push_back(std::move(x));
    amounts({"cskedft1", "cskedft2"});
    f.push_back(L("cskeden"));
    f.push_back(N("maxelt", 2));
    // settlement inputs that no form edits
    amounts({"csen", "megfizj", "cskedft3", "vegjov9", "adomkulf", "ehalap", "mashonnan"});
    f.push_back(N("kovho", 2));
    f.push_back(N("veg99ho", 2));
    // settlement results
    amounts({"o_ado", "alap", "kulon", "e_ado", "egyenleg", "tart3"});
    // the third and the fourth co-debtor of the housing loan (last, where an earlier data
    // directory gets them too)
    for (FieldDef x : {C("adosnev3", k_name_width), C("adosadosz3", k_adosz_width),
                       C("adosnev4", k_name_width), C("adosadosz4", k_adosz_width)})
        f.push_back(std::move(x));
    c.add({"eves", std::move(f), {{"adosz", "cazon+adosz"}}});

    // The leaver's supplementary data, one row per employee, edited box by box. The widths
    // hold the ranges the form allows: days of a year, month numbers, forints.
    c.add({"akilep",
           {C("azon", k_azon_width), N("bsznap", 3), N("atlber", 12), L("torthavi"), N("utber", 12),
            D("fogytol"), D("fogyig"), N("csebho", 2), N("csebft", 6)},
           {{"azon", "azon"}}});
    // The jobseeker certificate's figures, one row per leaver, corrected by the clerk and kept
    // for every later certificate.
    std::vector<FieldDef> j = {C("azon", k_azon_width), D("kezdonap"), N("tb3alap", 12),
                               N("honapsz", 10, 2)};
    for (const char* n : {"1", "2", "3", "4", "5"})
        j.push_back(C(std::string("szv") + n, 20));
    for (const char* n : {"1", "2", "3", "4", "5"})
        j.push_back(D(std::string("tol") + n));
    for (const char* n : {"1", "2", "3", "4", "5"})
        j.push_back(D(std::string("ig") + n));
    c.add({"jarad", std::move(j), {{"azon", "azon"}}});

    // The non-regular items of an employee's months for the health-insurance income
    // certificate, one row per month and pay item, their periods completed by the clerk.
    c.add({"ebi",
           {C("azon", k_month_azon_width), C("kod", k_berkod_width), C("taj", 9), C("dnev", 32),
            D("datum"), N("nrj", 12), C("jogc", 30), D("ipont"), D("tol"), D("ig")},
           {{"azon", "azon+kod"}}});

    // The sick-pay cards, supplied from outside the program and only read here.
    c.add({"tapkar",
           {C("taj", 9),
            C("betkod", 1),
            C("tipszov", 30),
            C("betmeg", 20),
            D("fkezd"),
            D("jkezd"),
            D("tol"),
            D("utmnap"),
            D("irtol"),
            D("irig"),
            D("sztol"),
            D("szig"),
            N("hetiido", 5),
            N("alap", 12, 2),
            N("nap", 10),
            N("munap", 10),
            N("csnap", 10),
            N("napift", 12, 2),
            N("nrnapift", 12, 2),
            N("szjov", 10),
            N("egynapi", 10, 2),
            N("ledora", 5),
            D("baleset"),
            M("elnem"),
            M("nrj")},
           {{"taj", "taj"}}});
}

} // namespace dax::schema
