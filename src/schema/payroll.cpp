// Tables of the monthly payroll entry and run: month settings, absence-pay averages, the day map.
#include "schema/catalogue.h"
#include "schema/widths.h"

namespace dax::schema {

using namespace platform::store;

void declare_payroll_tables(Catalogue& c) {
    // Settings of an employee-month, copied forward from the employee's latest row.
    c.add({"tkieg",
           {C("azon", k_month_azon_width),
            C("datum", k_evho_width),
            N("erend", 12),
            C("htsadosz", k_adosz_width),
            N("hetiido", 2),
            L("idoszer"),
            N("eltart", 2),
            N("keltart", 2),
            N("eltft", 12),
            L("cskedoszt"),
            L("szolnem"),
            L("rokkant"),
            N("htft", 12),
            N("nyktg", 5, 2),
            N("adolev", 1),
            N("ado100", 2),
            N("adotip", 1),
            L("ezerny"),
            N("bizt", 1),
            L("kell4"),
            L("munjark"),
            L("valljark"),
            L("e04k"),
            L("minjaral"),
            N("tbmertek", 6, 2),
            N("nyugtip", 2),
            N("jartip", 1),
            N("ekhotip", 1),
            N("ekhomax", 1),
            L("sztag"),
            N("szdij", 12),
            D("gyestol"),
            D("gyesig"),
            L("gyedm"),
            L("gyesm"),
            D("gydolg"),
            L("haromgy"),
            C("kiskod", 4)},
           {{"azon", "azon"}}});

    // Absence-pay averages: per employee one row per kind of variable pay, one column per month
    // from July of the previous year to November; the row with a blank kind is the older one.
    std::vector<FieldDef> f = {C("azon", k_azon_width), C("tvmez", 12)};
    for (int k = 1; k <= 17; ++k)
        f.push_back(N((k < 10 ? "tvx0" : "tvx") + std::to_string(k), 14, 2));
    for (FieldDef x : {C("vasterv", 17), C("vasteny", 17), N("tv01", 12), N("tvtuo", 8, 2),
                       N("tvtuosz", 5, 2), N("tvmupsz", 5, 2), N("tvdb", 12), N("tvora", 8, 2),
                       N("tvtt", 8, 4), N("rbsz", 6, 2), N("natlag1", 10, 2), N("natlag2", 10, 2),
                       N("natlag3", 10, 2), N("natlag4", 10, 2), N("negyatl", 10, 2)})
        f.push_back(std::move(x));
    c.add({"atlag", std::move(f), {{"azon", "azon+tvmez"}}});

    // The yearly day map of the monthly entry: per tax number and month of the working year the
    // absence code of each day, "!!!" where two absences meet. A derived view, rebuilt whole.
    std::vector<FieldDef> days = {C("azon", k_azon_width), C("adosz", k_adosz_width),
                                  C("evho", k_evho_width)};
    for (int d = 1; d <= 31; ++d)
        days.push_back(C((d < 10 ? "n0" : "n") + std::to_string(d), 3));
    c.add({"tapev", std::move(days), {{"adosz", "adosz+evho"}, {"azon", "azon+evho"}}});

    // The EUR rate of the 15th day of each month; pay-item formulas read the previous month's.
    c.add({"arf15", {C("evho", k_evho_width), N("arf", 6, 2)}, {}});
}

} // namespace dax::schema
