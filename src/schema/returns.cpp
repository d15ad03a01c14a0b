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
}

} // namespace dax::schema
