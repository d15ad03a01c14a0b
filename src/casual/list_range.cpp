/*
 * Keeps a list's range in the context row, tests keys against it, and works out the months and the
 * year the forms open with. A form clears the range, stores picked rows with take_bound, reads the
 * range back and has range_errors judge it before it prints. Changes of several fields share one
 * transaction, so bounds, kind and birth dates move together.
 */
#include "casual/list_range.h"

#include <cctype>

#include "core/codepage.h"
#include "core/text.h"
#include "schema/widths.h"

namespace dax::casual {

namespace store = platform::store;

ListRange read_range(const store::Cursor& hvez) {
    return {text::trim(hvez.str("tol")), text::trim(hvez.str("ig")), text::trim(hvez.str("ordx")),
            hvez.date("wd1"), hvez.date("wd2")};
}

void clear_range(store::Cursor& hvez) {
    store::Transaction tx(hvez.database());
    for (const char* f : {"tol", "ig", "ordx"})
        hvez.replace(f, std::string());
    hvez.replace("wd1", Date());
    hvez.replace("wd2", Date());
    tx.commit();
}

void take_bound(store::Cursor& hvez, const std::string& value, const std::string& ordx, Date birth,
                bool keep_full) {
    const ListRange r = read_range(hvez);
    // Successive picks A, B and C give A as lower bound, B as upper, then C as a new lower bound
    // with the upper blank; with `keep_full` the third pick leaves A to B alone.
    const bool lower = r.tol.empty() || (!r.ig.empty() && !keep_full);
    if (!lower && !r.ig.empty()) return;
    store::Transaction tx(hvez.database());
    if (lower) {
        hvez.replace("ig", std::string());
        hvez.replace("wd2", Date());
    }
    hvez.replace(lower ? "tol" : "ig", value);
    hvez.replace(lower ? "wd1" : "wd2", birth);
    hvez.replace("ordx", ordx);
    tx.commit();
}

std::string range_errors(const ListRange& r, std::string_view missing) {
    std::string out;
    if (r.tol.empty() || r.ig.empty()) out = std::string(missing);
    // The bounds are compared whole, without the cut that within makes, so KOVACS to KOV counts as
    // reversed.
    if (core::compare_cp1250(r.tol, r.ig) > 0)
        out += (out.empty() ? "" : "\n") + std::string(k_reversed_range);
    return out;
}

bool within(std::string_view key, std::string_view lo, std::string_view hi) {
    const std::string k = text::trim_right(key);
    const std::string h = text::trim_right(hi);
    // A blank upper bound cuts the key to nothing and so sets no limit.
    return core::compare_cp1250(k, text::trim_right(lo)) >= 0 &&
           core::compare_cp1250(text::left(k, text::width(h)), h) <= 0;
}

MonthSpan period_months(store::Database& db, std::string_view cazon, int year, Date today) {
    const std::string firm = text::pad_right(cazon, schema::k_cazon_width);
    const std::string y = std::to_string(year);
    store::Selection s("SUBSTR(azon, 1, 3) = ?1 AND SUBSTR(tol, 1, 4) = ?2", {firm, y});
    MonthSpan m;
    for (const auto& row : db.select("eber", "DISTINCT SUBSTR(tol, 5, 2)", s)) {
        const std::string t = row.text(0);
        // Dates without a readable month are passed over. The casts keep isdigit defined for bytes
        // above 127.
        if (t.size() != 2 || !std::isdigit(static_cast<unsigned char>(t[0])) ||
            !std::isdigit(static_cast<unsigned char>(t[1])))
            continue;
        const int n = std::stoi(t);
        if (n < 1 || n > 12) continue;
        if (m.first == 0 || n < m.first) m.first = n;
        if (n > m.last) m.last = n;
    }
    // With starts in March and September, a working date in July opens on July and one in December
    // on September.
    m.start = m.last;
    if (!today.empty() && m.first > 0 && today.month() >= m.first && today.month() <= m.last)
        m.start = today.month();
    return m;
}

int context_year(const store::Cursor& hvez, int fallback) {
    const std::string e = text::trim(hvez.str("evho"));
    if (e.size() >= 4 && std::isdigit(static_cast<unsigned char>(e[0]))) {
        // 202405 gives 2024; 20x4 gives 20 and so the fallback.
        const int y = std::stoi(e.substr(0, 4));
        if (y > 1900) return y;
    }
    return fallback;
}

} // namespace dax::casual
