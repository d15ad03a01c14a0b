// Tables of the returns to the tax authority.
#include "schema/catalogue.h"
#include "schema/widths.h"

namespace dax::schema {

using namespace platform::store;

void declare_returns_tables(Catalogue& c) {
    // Taxes the payer bears or withholds without tying them to a person, per firm and month.
    // Nothing makes a row unique: one code may stand several times in a month. Amounts are whole
    // forints.
    c.add({"cado",
           {C("cazon", k_cazon_width), C("evho", k_evho_width), C("kod", 3), C("megn", 30),
            N("ft", 12), N("ftja", 12), N("ftegb", 12), N("ftegb10", 12), N("ftszja", 12)},
           {{"evho", "cazon+evho+kod"}}});

    // The field-code maps of the return import files: the key of a page-table field ("03_SZERZOI",
    // "01_KEPEZ", "TAJ") against the tax authority's numeric field code of the year's form, with
    // the check-list label and the map's own marks.
    c.add({"mksor", {C("kod", 15), N("sorsz", 8), C("megn", 50), N("fej", 1)}, {{"kod", "kod"}}});
    c.add({"mksora", {C("kod", 15), N("sorsz", 8)}, {{"kod", "kod"}}});
    c.add({"mksor58", {C("kod", 15), N("sorsz", 8), C("megn", 50), N("fej", 1)}, {{"kod", "kod"}}});
    c.add(
        {"mksor22", {C("kod", 15), N("sorsz", 8), C("megn", 50), N("tart", 4)}, {{"kod", "kod"}}});
    c.add({"omksor", {C("kod", 15), N("sorsz", 8), C("megn", 50), C("jel", 1)}, {{"kod", "kod"}}});

    // The tax authority's codes of payments that bear no tax, offered to the pay items of the
    // monthly return.
    c.add({"mk8a", {C("kod", 3), C("megn", 60)}, {{"kod", "kod"}}});

    // The insured-person registration state, per firm and TAJ number: what the firm last
    // reported (side A) and what it reports now (side B), kept between returns. The name is the
    // list's copy of it; the pension fund ids are fund codes.
    std::vector<FieldDef> oepex = {C("cazon", k_cazon_width), C("taj", 9), C("dnev", 32)};
    for (const char* side : {"a", "b"}) {
        const std::string s = side;
        for (const FieldDef& f :
             {D(s + "bkezd"), D(s + "bveg"), C(s + "bkod", 4), C(s + "feor", k_feor_width),
              C(s + "hetiido", 2), C(s + "mpkod", k_mpaz_width), D(s + "szunkezd"),
              D(s + "szunveg"), D(s + "hataly"), C(s + "ellkod", 4), D(s + "ellkezd"),
              D(s + "ellveg")})
            oepex.push_back(f);
    }
    for (const FieldDef& f : {C("bejel", 1), C("x3206", 1), C("feor93", k_feor_width)})
        oepex.push_back(f);
    c.add({"oepex", std::move(oepex), {{"taj", "cazon+taj"}}});
}

} // namespace dax::schema
