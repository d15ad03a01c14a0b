/*
 * Works in two passes: it reads the employee table, noting the record number and new code of the
 * firm's rows whose stored mark differs, and then writes those codes back by record number in a
 * transaction. The code comes from the monthly rows, and the membership rows are searched only
 * when those name no fund. The lookup reorders and moves the two cursors it is given, so their
 * position means nothing to the caller afterwards.
 */
#include "declarations/fund_members.h"

#include <utility>
#include <vector>

#include "core/text.h"
#include "schema/widths.h"

namespace dax::declarations {

namespace store = platform::store;

std::string fund_code(store::Cursor& havi, store::Cursor& mpd, const std::string& azon) {
    const std::string key = text::pad_right(azon, schema::k_azon_width);
    std::string code;
    havi.set_order("azon");
    // Each hit overwrites the one before, so the last month in key order that qualifies wins:
    // codes A, B, blank give B.
    for (bool f = havi.seek(key); f && !havi.eof() && text::starts_with(havi.str("azon"), key);
         havi.skip())
        if (text::trim(havi.str("torthavi")).empty() && !text::trim(havi.str("mpaz")).empty())
            code = havi.str("mpaz");
    if (!text::trim(code).empty()) return code;
    // The memberships in their order in the table (the tag keeps equal keys in it): the last
    // open one counts.
    mpd.set_order("azon");
    for (bool f = mpd.seek_exact(key); f && !mpd.eof() && mpd.str("azon") == key; mpd.skip())
        if (mpd.date("ig").empty()) code = mpd.str("mpaz");
    return code;
}

int mark_fund_members(store::Database& db, const std::string& cazon) {
    const std::string firm = text::pad_right(cazon, schema::k_cazon_width);
    std::vector<std::pair<std::int64_t, std::string>> marks;
    {
        store::ReadingRun reading(db);
        store::Cursor f = db.cursor("fotorzs");
        store::Cursor havi = db.cursor("havi");
        store::Cursor mpd = db.cursor("mpd");
        havi.read_fields({"azon", "torthavi", "mpaz"});
        f.read_fields({"azon", "szemelyia"});
        f.set_order("dnev");
        for (f.go_top(); !f.eof(); f.skip()) {
            if (!text::starts_with(f.str("azon"), firm)) continue;
            const std::string code = text::trim(fund_code(havi, mpd, f.str("azon")));
            // Both sides are trimmed, so a blank field equals the empty code of a non-member and
            // causes no write.
            if (text::trim(f.str("szemelyia")) != code) marks.emplace_back(f.recno(), code);
            reading.renew();
        }
    }
    if (marks.empty()) return 0;
    store::Transaction tx(db);
    store::Cursor f = db.cursor("fotorzs");
    for (const auto& [rec, code] : marks) {
        f.go(rec);
        f.replace("szemelyia", code);
    }
    tx.commit();
    return static_cast<int>(marks.size());
}

} // namespace dax::declarations
