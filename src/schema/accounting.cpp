// Tables of the accounting, bank and remittance outputs.
#include "schema/catalogue.h"
#include "schema/widths.h"

namespace dax::schema {

using namespace platform::store;

void declare_accounting_tables(Catalogue& c) {
    // The firm's other taxes to transfer, one row per firm, transfer month and tax kind.
    c.add({"eakot",
           {C("cazon", k_cazon_width), C("evho", k_evho_width), C("kod", 3), C("megn", 50),
            C("szla", k_bank_width), N("ft", 12)},
           {{"evho", "cazon+evho+kod"}}});
}

} // namespace dax::schema
