/*
 * Finds an employee's row in `eves` and appends a first row, built from the sums of his `havi`
 * rows, for each employee who has none. Both public searches run the same template, so this year's
 * and an earlier year's table are searched by one rule. `fmodia` uses that search to pass over
 * employees already served.
 */
#include "schema/yearly_tax_records.h"

#include "core/text.h"
#include "schema/widths.h"

namespace dax::schema {

namespace store = platform::store;

namespace {

// The firm's rows with a blank tax id share one key, so the employee's own row is told apart by
// his key; a cursor left past the end is what a seek that misses leaves.
template <class C> bool seek_eves_row(C& eves, std::string_view azon, std::string_view adosz) {
    eves.set_order("adosz");
    const std::string cazon = text::pad_right(text::left(azon, k_cazon_width), k_cazon_width);
    // Trimming before padding makes the key independent of the caller's padding: a ten-digit id
    // gives 3 + 11 = 14 characters.
    const std::string key = cazon + text::pad_right(text::trim_right(adosz), k_adosz_width);
    if (!text::is_blank(adosz)) return eves.seek_exact(key);
    const std::string own = text::trim_right(azon);
    for (bool found = eves.seek(key);
         found && !eves.eof() && text::pad_right(eves.str("cazon"), k_cazon_width) == cazon &&
         text::is_blank(eves.str("adosz"));
         eves.skip())
        if (text::trim_right(eves.str("azon")) == own) return true;
    eves.go_bottom();
    eves.skip();
    return false;
}

} // namespace

bool seek_eves(store::Cursor& eves, std::string_view azon, std::string_view adosz) {
    return seek_eves_row(eves, azon, adosz);
}

bool seek_eves(store::EarlierCursor& eves, std::string_view azon, std::string_view adosz) {
    return seek_eves_row(eves, azon, adosz);
}

void fmodia(store::Database& db) {
    store::Transaction tx(db);
    auto fotorzs = db.cursor("fotorzs");
    auto havi = db.cursor("havi");
    havi.set_order("az15");
    auto eves = db.cursor("eves");
    const Decimal rate15 = Decimal::parse("0.15");
    const Decimal rate10 = Decimal::parse("0.10");
    for (fotorzs.go_top(); !fotorzs.eof(); fotorzs.skip()) {
        const std::string azon = fotorzs.str("azon");
        const std::string adosz = fotorzs.str("adosz");
        if (seek_eves(eves, azon, adosz)) continue;

        Decimal arfbrj, oszt10eu, oszt27;
        bool brought = false;
        // The month keys begin with the employee key, so the seek lands on his first month and the
        // prefix test ends the walk at the next employee.
        for (bool f = havi.seek(azon); f && !havi.eof() && havi.str("azon").rfind(azon, 0) == 0;
             havi.skip()) {
            arfbrj += havi.num("arfbrj");
            oszt10eu += havi.num("oszt10eu");
            oszt27 += havi.num("oszt27");
            // One row with another mark is enough to set the flag for the whole employee.
            const std::string kind = text::trim(havi.str("torthavi"));
            if (!kind.empty() && kind != "+") brought = true;
        }
        const Date belep = fotorzs.date("belep");
        const bool entered_2017 = !belep.empty() && belep.year() == 2017;

        eves.append_blank();
        eves.replace("cazon", text::left(azon, k_cazon_width));
        eves.replace("adosz", adosz);
        eves.replace("azon", azon);
        eves.replace("allamp", "Magyar");
        // A missing entry date counts as not entered in 2017, so the flag is then 0.
        eves.replace("hozott", entered_2017 && brought ? 1 : 0);
        // The sum is rounded once, not month by month: two months of 1003 give 300.9, so 301,
        // where rounding each 150.45 would give 300.
        eves.replace("arfbrjd", (arfbrj * rate15).round(0));
        eves.replace("oszt10d", (oszt10eu * rate10).round(0));
        eves.replace("oszt27d", (oszt27 * rate15).round(0));
    }
    tx.commit();
}

} // namespace dax::schema
