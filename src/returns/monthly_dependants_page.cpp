// Page 04 of the monthly return: the dependants for whom the person takes the family allowance
// in the month, five to a row.
#include "core/text.h"
#include "returns/monthly_return.h"

namespace dax::returns {

namespace {

constexpr std::size_t k_name_width = 45;

std::string dependant_name(const platform::store::Cursor& e) {
    return text::trim(e.str("csnev")) + " " + text::trim(e.str("utnev1")) + " " +
           text::trim(e.str("utnev2"));
}

// The latest change of the dependant's record: the last of its three change dates filled.
std::string change_date(const platform::store::Cursor& e) {
    for (const char* f : {"vdat3", "vdat2", "vdat1"})
        if (!e.date(f).empty()) return e.date(f).dtos();
    return {};
}

} // namespace

void wk04(PersonMonth& pm) {
    // The page is emptied with the others at the person's start: a pay record without the
    // allowance must not take away the dependants that another record's allowance stands on.
    if (pm.havi.num("cskedv").is_zero()) return;
    PageTable& page = pm.run.pages["04"];
    platform::store::Cursor e = pm.run.db.cursor("eltart");
    e.set_order("dadosz");
    const std::string own = text::trim(pm.fotorzs.str("azon"));
    const std::string firm = text::pad_right(pm.run.cazon, 3);
    for (e.seek(firm + pm.madosz);
         !e.eof() && text::starts_with(e.key(), firm) && text::trim(e.str("dadosz")) == pm.madosz;
         e.skip()) {
        const Decimal kod = e.num("kod");
        if (kod.is_zero() || kod >= Decimal(4)) continue;
        if (text::trim(e.str("azon")) != own) continue;
        const int slot = pm.dependants % 5 + 1;
        ++pm.dependants;
        PageRow& r = slot == 1 ? page.append() : *page.ordered().back();
        if (slot == 1) r.set("dadosz", pm.madosz);
        const std::string n = std::to_string(slot);
        const std::string name = dependant_name(e);
        if (text::width(name) > k_name_width) pm.cut_names.push_back(name);
        r.set("adosz" + n, e.str("adosz"));
        r.set("sznev" + n, name);
        r.set("kod" + n, kod.str(0));
        const Decimal jog = e.num("jog");
        r.set("jog" + n, jog.is_zero() || jog == Decimal(5) ? std::string() : (jog + 3).str(0));
        r.set("vdat" + n, change_date(e));
    }
}

} // namespace dax::returns
