// Page 07 of the monthly return: the previous year's tax that the employer settles, the debt
// stored in the person's record and what the payroll has deducted of it.
#include <algorithm>

#include "core/text.h"
#include "returns/monthly_return.h"
#include "returns/previous_year.h"

namespace dax::returns {

namespace store = platform::store;

namespace {

const Decimal k_zero;

bool settles(const PersonMonth& pm) {
    return pm.run.evho == k_settlement_month && !pm.run.elozdir.empty() && pm.run.previous &&
           pm.run.previous->available();
}

// The person's page-07 row: one for the person whatever relations he has, since the form takes
// one value per code; its head is that of the first relation.
PageRow& settlement_row(PersonMonth& pm) {
    PageTable& page = pm.run.pages["07"];
    if (!page.empty()) return *page.ordered().front();
    PageRow& r = page.append();
    set_row_head(r, pm, pm.malkmin, pm.mjogsor, pm.fotorzs.str("tnev"));
    return r;
}

// `tstb.adohat` and `tstb.szamol` of the employment record, a missing row made.
void store_debt(PersonMonth& pm, Decimal adohat) {
    const std::string azon = text::pad_right(text::left(pm.fotorzs.str("azon"), 15), 15);
    store::Cursor t = pm.run.db.cursor("tstb");
    t.set_order("azon");
    if (!t.seek_exact(azon)) t.append({{"azon", azon}});
    t.replace("adohat", adohat);
    t.replace("szamol", pm.run.today);
    pm.tstb.set("adohat", adohat);
    pm.tstb.set("szamol", pm.run.today);
}

} // namespace

void wk07a(PersonMonth& pm) {
    if (!settles(pm)) return;
    PreviousYear& year = *pm.run.previous;
    const std::string azon = pm.fotorzs.str("azon");
    if (!year.eves(azon, pm.madosz)) return;
    store::EarlierCursor f = year.tables()->cursor("fotorzs");
    f.set_order("azon");
    if (!f.seek_exact(text::pad_right(text::left(azon, 15), 15))) return;
    const auto forras = pm.run.previous_forras.find(text::trim(text::left(azon, 15)));
    if (forras == pm.run.previous_forras.end() || forras->second != Decimal(1)) return;

    const PreviousYearTax tax = year.jaado15(azon, pm.madosz);
    const engine::RecordValues eves = *year.eves(azon, pm.madosz);
    const PreviousYearSums& s = year.sums();
    PageRow& r = settlement_row(pm);
    const Decimal paid = s.num("h_ado") + s.num("vegado") + eves.num("kulon");
    Decimal due = eves.num("e_ado") + eves.num("kulon");
    Decimal withheld = paid;
    if (eves.num("cskedft1") > k_zero &&
        eves.num("csen") - tax.consolidated > eves.num("megfizj")) {
        due -= percent_of(eves.num("cskedft3"), "6.67");
        withheld += eves.num("megfizj");
    }
    r.set("x491a", std::max(k_zero, due));
    r.set("x492a", withheld);
    const Decimal adohat =
        r.num("x491a") > r.num("x492a") ? r.num("x491a") - r.num("x492a") : k_zero;
    store_debt(pm, adohat);
    r.set("x499b", adohat);
    r.set("x500a", pm.run.e_adohavi);
}

void wk07(PersonMonth& pm) {
    if (!settles(pm)) return;
    const std::string key = text::pad_right(text::left(pm.fotorzs.str("azon"), 15), 15);
    if (pm.run.again.count(key) || pm.run.again.count(text::trim(key)) ||
        pm.tstb.date("szamol").empty())
        wk07a(pm);
    PageRow& r = settlement_row(pm);
    r.set("x499b", std::max(k_zero, pm.tstb.num("adohat") - pm.run.e_adole));
    r.set("x500a", pm.run.e_adohavi);
    r.set("x506b", std::max(k_zero, pm.tstb.num("kadohat") - pm.run.e_kadole));
    const Decimal left = r.num("x499b") - r.num("x500a");
    if (left > k_zero) r.set("x505b", left);
}

} // namespace dax::returns
