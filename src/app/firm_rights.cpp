/*
 * Works out which firms a user may pick and withdraws a workstation's firm when it is not among
 * them. Rights are read through an exchangeable source, joined with the rows of `ceg`, and the
 * result drives both the list and the recheck after a login.
 */
#include "app/firm_rights.h"

#include <algorithm>

#include "app/rights.h"
#include "core/text.h"
#include "platform/store/cursor.h"
#include "schema/widths.h"

namespace dax::app {

namespace store = platform::store;

FirmRights jogc_rights(store::Database& db, std::string_view user) {
    FirmRights r;
    if (app::is_administrator(user) || !db.catalogue().find("jogc") || !db.has_table("jogc"))
        return r;
    store::Cursor j = db.cursor("jogc");
    j.set_order("usern");
    // The loop below compares the whole stored column with this key, so it must have the column's
    // full width.
    const std::string key = text::pad_right(user, schema::k_usern_width);
    if (!j.seek(key)) return r;
    // Set as soon as one row exists, before `jog` is looked at: a user whose rows are all disabled
    // gets an empty list, not every firm.
    r.restricted = true;
    for (; !j.eof() && j.str("usern") == key; j.skip())
        if (j.logical("jog"))
            r.firms.push_back({text::trim(j.str("cazon")), text::trim(j.str("nev"))});
    return r;
}

std::vector<FirmChoice> choosable_firms(store::Database& db, std::string_view user,
                                        const FirmRightsSource& rights) {
    // An empty source counts as no restriction.
    const FirmRights r = rights ? rights(db, user) : FirmRights{};
    std::vector<FirmChoice> out;
    store::Cursor ceg = db.cursor("ceg");
    ceg.set_order("nev");
    for (ceg.go_top(); !ceg.eof(); ceg.skip()) {
        FirmChoice f{text::trim(ceg.str("cazon")), text::trim(ceg.str("nev"))};
        if (f.cazon.empty()) continue;
        if (r.restricted && std::none_of(r.firms.begin(), r.firms.end(),
                                         [&](const FirmChoice& x) { return x.cazon == f.cazon; }))
            continue;
        out.push_back(std::move(f));
    }
    return out;
}

bool recheck_workstation_firm(store::Database& db, std::string_view workstation,
                              std::string_view user, const FirmRightsSource& rights) {
    store::Cursor h = db.cursor("hvez");
    h.set_order("gep");
    if (!h.seek_exact(text::pad_right(workstation, schema::k_gep_width))) return false;
    const std::string cazon = text::trim(h.str("cazon"));
    if (cazon.empty()) return false;
    const auto firms = choosable_firms(db, user, rights);
    // The list is built from `ceg`, so a firm deleted there is withdrawn too, even from the
    // administrator.
    if (std::any_of(firms.begin(), firms.end(),
                    [&](const FirmChoice& f) { return f.cazon == cazon; }))
        return false;
    h.replace("cazon", std::string());
    h.replace("cegnev", std::string());
    return true;
}

} // namespace dax::app
