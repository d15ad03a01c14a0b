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
}

} // namespace dax::schema
