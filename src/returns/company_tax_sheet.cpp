/*
 * Lays out the work table of the company-tax list and fills the firm's part of its rows. The firm
 * record is read once into a FirmHeader, and append_sheet_row writes that header into each row it
 * appends.
 */
#include "returns/company_tax_sheet.h"

#include "core/text.h"
#include "schema/widths.h"

namespace dax::returns {

namespace store = platform::store;

store::TableDef company_tax_sheet(std::string name) {
    using store::C;
    using store::N;
    return {std::move(name),
            {C("cegnev", 40).cut(), C("irsz", 4), C("varos", 25).cut(), C("utca", 25).cut(),
             C("adoig", schema::k_adoig_width), C("torzs", 14).cut(), C("rmez", 10),
             C("evho", schema::k_evho_width), C("kod", 3), C("megn", 30), N("osszeg", 12),
             C("alap", 30), N("szja", 10), N("egb_27", 10), N("egb_10", 10), N("msz_szja", 10)},
            {{"rmez", "rmez"}}};
}

FirmHeader firm_header(store::Database& env, std::string_view cazon) {
    FirmHeader h;
    store::Cursor ceg = env.cursor("ceg");
    ceg.set_order("cazon");
    // The code is padded to the key's width for the exact search. Without a match the header goes
    // back with six empty strings, and no error is raised.
    if (!ceg.seek_exact(text::pad_right(cazon, schema::k_cazon_width))) return h;
    h.cegnev = text::left(ceg.str("nev"), 40);
    h.irsz = ceg.str("irsz");
    h.varos = text::left(ceg.str("varos"), 25);
    h.utca = text::left(ceg.str("utca"), 25);
    h.adoig = ceg.str("adoig");
    h.torzs = text::left(ceg.str("torzs"), 14);
    return h;
}

// Leaves the sheet's cursor on the new row, so the caller's next replace calls complete that same
// row.
void append_sheet_row(store::Cursor& sheet, const FirmHeader& firm) {
    sheet.append_blank();
    sheet.replace("cegnev", firm.cegnev);
    sheet.replace("irsz", firm.irsz);
    sheet.replace("varos", firm.varos);
    sheet.replace("utca", firm.utca);
    sheet.replace("adoig", firm.adoig);
    sheet.replace("torzs", firm.torzs);
}

} // namespace dax::returns
