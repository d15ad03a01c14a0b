/*
 * Collects the firm codes under which a person stands again with the same firm tax number, and
 * answers questions about them from memory. The constructor does all the reading: it pairs each
 * person record with its firm's tax number, sorts the pairs and keeps those that repeat. marked
 * and ticked then look at the first kept row of the person.
 */
#include "returns/duplicate_persons.h"

#include <algorithm>
#include <map>
#include <tuple>

#include "core/text.h"
#include "platform/store/cursor.h"

namespace dax::returns {

namespace store = platform::store;

DuplicatePersons::DuplicatePersons(store::Database& db, std::string_view prefix) {
    std::map<std::string, std::string> adoig; // by firm code
    store::Cursor ceg = db.cursor("ceg");
    // emplace keeps the first entry, so a repeated firm code does not replace the tax number
    // already noted.
    for (ceg.go_top(); !ceg.eof(); ceg.skip())
        adoig.emplace(text::trim(ceg.str("cazon")), text::trim(ceg.str("adoig")));
    std::vector<Row> all;
    store::Cursor f = db.cursor("fotorzs");
    f.set_order("azon");
    const std::string from(prefix);
    for (f.seek(from); !f.eof() && text::starts_with(f.str("azon"), from); f.skip()) {
        const std::string code = text::trim(text::left(f.str("azon"), 3));
        const auto it = adoig.find(code);
        all.push_back({text::trim(f.str("adosz")), it == adoig.end() ? "" : it->second, code});
    }
    std::sort(all.begin(), all.end(), [](const Row& a, const Row& b) {
        return std::tie(a.adosz, a.adoig, a.cazon) < std::tie(b.adosz, b.adoig, b.cazon);
    });
    // Several records of one person under one firm code must become one row first, or the loop
    // below would take them for two firms.
    all.erase(std::unique(all.begin(), all.end(),
                          [](const Row& a, const Row& b) {
                              return a.adosz == b.adosz && a.adoig == b.adoig && a.cazon == b.cazon;
                          }),
              all.end());
    // A person under 001, 002 and 003 of one tax number leaves 002 and 003 here; 001 has no equal
    // row before it.
    for (std::size_t i = 1; i < all.size(); ++i)
        if (all[i].adosz == all[i - 1].adosz && all[i].adoig == all[i - 1].adoig)
            rows_.push_back(all[i]);
}

const DuplicatePersons::Row* DuplicatePersons::first(std::string_view adosz) const {
    const auto it =
        std::find_if(rows_.begin(), rows_.end(), [&](const Row& r) { return r.adosz == adosz; });
    return it == rows_.end() ? nullptr : &*it;
}

bool DuplicatePersons::marked(std::string_view adosz) const {
    return first(adosz) != nullptr;
}

bool DuplicatePersons::ticked(std::string_view adosz, std::string_view cazon) const {
    const Row* r = first(adosz);
    // In that example first gives 002, so 002 is ticked and 001 and 003 are not. A person without
    // a kept row is ticked under any code.
    return !r || r->cazon == text::trim(cazon);
}

} // namespace dax::returns
