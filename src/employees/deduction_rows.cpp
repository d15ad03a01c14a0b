/*
 * Holds the numbering rules for deduction rows and keeps dependent rows in step when the numbers
 * change. A `levkod` is the code times ten plus a sequence digit, so code 12 with digit 3 is 123.
 * The key helpers build the fixed-width texts that the lookups use as key prefixes, and the delete
 * and renumber functions find their rows through them. The writing functions open no transaction
 * of their own.
 */
#include "employees/deduction_rows.h"

#include <algorithm>

#include "core/text.h"
#include "forms/navigation.h"
#include "platform/store/cursor.h"
#include "schema/widths.h"

namespace dax::employees {

namespace store = platform::store;

std::string kod_text(int kod) {
    return text::pad_left(std::to_string(kod), schema::k_levkod_width);
}

int kod_number(std::string_view t) {
    const Decimal n = forms::leading_number(t);
    // The range is tested before the conversion, so an oversized input such as 1000 gives 0
    // instead of reaching the cast.
    if (n <= Decimal(0) || n >= Decimal(1000)) return 0;
    return static_cast<int>(n.int_part());
}

// The padding puts the year at a fixed position, which lets callers cut the key apart again. Year
// 2017 and month 3 give "201703" after the padded employee key.
std::string month_key(std::string_view employee, int year, int month) {
    const std::string ym = std::to_string(year * 100 + month);
    return text::pad_right(employee, schema::k_azon_width) + ym;
}

std::string levkod_text(int levkod) {
    return text::pad_left(std::to_string(levkod), 3);
}

Date booking_date(int year, int month, Date working) {
    if (working.empty()) return Date();
    return Date(year, month, std::min(working.day(), days_in_month(year, month)));
}

std::optional<int> next_levkod(int kod, const std::vector<int>& levkods_of_code) {
    // This returns before the count is looked at, so a caller must itself refuse a second row of
    // this code.
    if (kod == k_whole_net_kod) return k_whole_net_levkod;
    const int count = static_cast<int>(levkods_of_code.size()) + 1;
    if (count > k_max_sequence) return std::nullopt;
    auto taken = [&](int digit) {
        return std::find(levkods_of_code.begin(), levkods_of_code.end(), kod * 10 + digit) !=
               levkods_of_code.end();
    };
    // Rows written elsewhere (a mid-month payment's digit) may leave a gap; never a duplicate.
    if (!taken(count)) return kod * 10 + count;
    // With 51 and 53 present the count gives digit 3, which is taken, so the loop returns 52. At
    // most eight rows get this far, so one of the nine digits is free.
    for (int d = 1; d <= k_max_sequence; ++d)
        if (!taken(d)) return kod * 10 + d;
    return std::nullopt;
}

bool has_pay_record(store::Database& db, std::string_view employee, int year, int month) {
    store::Cursor ber = db.cursor("ber");
    ber.set_order("azon");
    return ber.seek_exact(month_key(employee, year, month));
}

namespace {

// Collects the record numbers before anything is changed. The key contains `levkod`, so rewriting
// it during the walk would move rows within the order being walked. `azon` must have its full
// width for the prefix to line up.
std::vector<std::int64_t> breakdown_rows(store::Database& db, std::string_view azon, int levkod) {
    store::Cursor c = db.cursor("levbont");
    c.set_order("azon");
    const std::string prefix = std::string(azon) + levkod_text(levkod);
    std::vector<std::int64_t> out;
    for (c.seek(prefix); !c.eof() && text::starts_with(c.key(), prefix); c.skip())
        out.push_back(c.recno());
    return out;
}

} // namespace

void delete_breakdown(store::Database& db, std::string_view azon, int levkod) {
    store::Cursor c = db.cursor("levbont");
    for (std::int64_t r : breakdown_rows(db, azon, levkod)) {
        c.go(r);
        c.del();
    }
}

void delete_month_breakdowns(store::Database& db, std::string_view month_key) {
    store::Cursor c = db.cursor("levbont");
    c.set_order("azon");
    std::vector<std::int64_t> rows;
    // The prefix stops before the `levkod` part, so the breakdown rows of all deductions in the
    // month match.
    for (c.seek(month_key); !c.eof() && text::starts_with(c.key(), month_key); c.skip())
        rows.push_back(c.recno());
    for (std::int64_t r : rows) {
        c.go(r);
        c.del();
    }
}

void renumber(store::Database& db, std::string_view azon, int kod) {
    store::Cursor c = db.cursor("levonas");
    c.set_order("azon");
    struct Row {
        std::int64_t recno;
        int levkod;
    };
    std::vector<Row> rows;
    for (c.seek(azon); !c.eof() && text::starts_with(c.key(), azon); c.skip())
        if (kod_number(c.str("kod")) == kod)
            rows.push_back({c.recno(), static_cast<int>(c.num("levkod").int_part())});
    store::Cursor parts = db.cursor("levbont");
    int ordinal = 0;
    for (const Row& r : rows) {
        ++ordinal;
        // Suppose 51 and 53 remain after 52 was deleted. The first already ends in 1 and is
        // skipped; the second is row 2, so it and its breakdown rows become 52.
        if (r.levkod % 10 == ordinal) continue;
        const int target = kod * 10 + ordinal;
        // The digits only move down, and the slot below was freed first: no two rows meet.
        for (std::int64_t p : breakdown_rows(db, azon, r.levkod)) {
            parts.go(p);
            parts.replace("levkod", target);
        }
        c.go(r.recno);
        c.replace("levkod", target);
    }
}

} // namespace dax::employees
