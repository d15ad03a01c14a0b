// Tables of the accounting, bank and remittance outputs: the other taxes to transfer, the bank
// transfer batch, the transfer log of the regular payroll and the SWIFT codes of the Hungarian
// banks.
#include "schema/catalogue.h"
#include "schema/widths.h"

namespace dax::schema {

using namespace platform::store;

namespace {

// The batch being prepared: the items of one firm at a time, in name order. The texts take
// the widths of the GIRO item record (name, beneficiary 35, remittance 30 with its 40 blanks).
TableDef bble() {
    return {"bble",
            {C("cazon", k_cazon_width), C("levkod", k_levkod_width), C("azon", k_azon_width),
             C("dnev", 35), C("bank", k_bank_width), C("levbank", k_bank_width), C("levkoz", 30),
             C("levked", 35), D("ternap"), N("levhav", 12), C("airsz", 4), C("avaros", 20),
             C("autca", 20), C("utjog", 3), C("leval", 18), D("utdat"), N("utsor", 4), L("utal")},
            {{"cazon", "cazon+UPPER(dnev)"}, {"dnev", "UPPER(dnev)"}}};
}

} // namespace

// The transfer log's layout, shared by the casual workers' log: one row per file, keyed by the
// firm, the day of the first writing and that day's number.
TableDef transfer_log(const std::string& name) {
    return {name,
            {C("cazon", k_cazon_width), D("datum"), N("sorsz", 4), C("bank", k_bank_width),
             N("tsz", 6), N("ft", 12), D("ternap"), C("utjog", 3), C("kozl", 70), C("filn", 40),
             N("dup", 1), C("ido", 8)},
            {{"cazon", "cazon+DTOS(datum)+STR(sorsz,4)"}}};
}

void declare_accounting_tables(Catalogue& c) {
    c.add(bble());
    c.add(transfer_log("bbinf"));
    // Looked up by the first three characters of an account, in stored order.
    c.add({"swift", {C("szla", 8), C("swift", 11), C("nev", 40), C("cim", 50)}, {}});
    // The firm's other taxes to transfer, one row per firm, transfer month and tax kind.
    c.add({"eakot",
           {C("cazon", k_cazon_width), C("evho", k_evho_width), C("kod", 3), C("megn", 50),
            C("szla", k_bank_width), N("ft", 12)},
           {{"evho", "cazon+evho+kod"}}});
    // The firm's transfers by month; only the fields of its tag are known.
    c.add({"utad", {C("cazon", k_cazon_width), C("evho", k_evho_width)}, {{"evho", "cazon+evho"}}});
}

} // namespace dax::schema
