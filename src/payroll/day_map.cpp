/*
 * Spreads the absences of one person over the days of a year, stores the result as month rows and
 * gives the colours for showing them. The build first fills twelve rows in memory from the absence
 * records and writes them to `tapev` afterwards, so a clash between two employee records of one
 * tax number is seen before anything is stored. Reading goes back to the stored rows and does not
 * look at the absences again. Both directions find the rows by the padded tax number and then keep
 * those whose key begins with the firm code.
 */
#include "payroll/day_map.h"

#include <map>
#include <optional>

#include "core/date.h"
#include "core/text.h"
#include "platform/store/cursor.h"
#include "schema/widths.h"

namespace dax::payroll {

namespace store = platform::store;

namespace {

std::string day_field(int day) {
    return (day < 10 ? "n0" : "n") + std::to_string(day);
}

// The number keeps the month at two digits: 2017 * 100 + 3 gives "201703".
std::string evho_of(int year, int month) {
    return std::to_string(year * 100 + month);
}

// Longer periods are cut: a day map never walks more than a year and a day.
constexpr int k_max_days = 367;

} // namespace

DayMap build_day_map(store::Database& db, std::string_view cazon, std::string_view adosz, int year,
                     bool overlaps_allowed) {
    const std::string firm(cazon);
    // Padded to the stored width, because it is compared with whole field values and joined with
    // the month into an index key.
    const std::string tax = text::pad_right(adosz, schema::k_adosz_width);
    DayMap map;
    for (int m = 1; m <= 12; ++m)
        map.rows.push_back({evho_of(year, m), {}});

    store::Transaction tx(db);
    // The firm's employee records of the tax number, in tax-number order.
    std::vector<std::string> records;
    {
        store::Cursor f = db.cursor("fotorzs");
        f.set_order("adosz");
        // One tax number may have records in several firms, so a record of another firm is passed
        // over and does not end the walk.
        for (bool on = f.seek(tax); on && !f.eof() && f.str("adosz") == tax; f.skip())
            if (text::starts_with(f.str("azon"), firm)) records.push_back(f.str("azon"));
    }
    store::Cursor t = db.cursor("tavol");
    t.set_order("azon");
    for (const std::string& azon : records) {
        // The seek starts at the year, but the walk runs to the employee's last record; later
        // years are dropped by the test on the first day.
        for (bool on = t.seek(azon + std::to_string(year));
             on && !t.eof() && text::starts_with(t.str("azon"), azon); t.skip()) {
            const Date tol = t.date("tol"), ig = t.date("ig");
            if (tol.empty() || ig.empty() || tol.year() != year || ig < tol) continue;
            const std::string kod = text::trim(t.str("kod"));
            Date d = tol;
            for (int n = 0; n < k_max_days && !(ig < d); ++n, d = d.add_days(1)) {
                // An absence is cut at the year's end: from 30 December to 2 January it marks the
                // 30th and the 31st.
                if (d.year() != year) break;
                std::string& cell = map.rows[static_cast<std::size_t>(d.month() - 1)]
                                        .days[static_cast<std::size_t>(d.day() - 1)];
                // A marked cell is no longer empty, so a third absence on the day leaves "!!!"
                // standing.
                if (!cell.empty() && !overlaps_allowed) {
                    cell = "!!!";
                    map.overlap = true;
                } else {
                    cell = kod;
                }
            }
        }
    }

    store::Cursor p = db.cursor("tapev");
    p.set_order("adosz");
    for (const DayMapRow& r : map.rows) {
        std::optional<std::int64_t> at;
        for (bool on = p.seek(tax + r.evho); on && !p.eof() && p.key() == tax + r.evho; p.skip())
            if (text::starts_with(p.str("azon"), firm)) {
                at = p.recno();
                break;
            }
        if (at) {
            p.go(*at);
        } else {
            // Without an employee record the firm code alone is the key; the next build still
            // finds the row, since its search compares just that prefix.
            p.append({{"azon", records.empty() ? firm : records.front()},
                      {"adosz", tax},
                      {"evho", r.evho}});
        }
        // All 31 fields are written, the empty ones too, which clears the codes of an earlier
        // build.
        for (int d = 1; d <= 31; ++d)
            p.replace(day_field(d), r.days[static_cast<std::size_t>(d - 1)]);
    }
    tx.commit();
    return map;
}

std::vector<DayMapRow> read_day_map(store::Database& db, std::string_view cazon,
                                    std::string_view adosz) {
    const std::string firm(cazon);
    const std::string tax = text::pad_right(adosz, schema::k_adosz_width);
    std::map<std::string, DayMapRow> by_month;
    store::Cursor p = db.cursor("tapev");
    p.set_order("adosz");
    for (bool on = p.seek(tax); on && !p.eof() && p.str("adosz") == tax; p.skip()) {
        if (!text::starts_with(p.str("azon"), firm)) continue;
        DayMapRow r{text::trim(p.str("evho")), {}};
        for (int d = 1; d <= 31; ++d)
            r.days[static_cast<std::size_t>(d - 1)] = text::trim(p.str(day_field(d)));
        // The map sorts by yyyymm, and `emplace` keeps the first row if a month occurs twice.
        by_month.emplace(r.evho, std::move(r));
    }
    std::vector<DayMapRow> rows;
    for (auto& [evho, r] : by_month)
        rows.push_back(std::move(r));
    return rows;
}

std::string bcolor1(std::string_view day) {
    return text::is_blank(day) ? "#ffffff" : "#00ffff";
}

std::string fcolor1(std::string_view evho, int day) {
    const std::string e = text::trim(evho);
    if (e.size() != 6 || day < 1 || day > 31) return "#000000";
    const int year = std::stoi(e.substr(0, 4)), month = std::stoi(e.substr(4, 2));
    if (month < 1 || month > 12) return "#000000";
    // Must come before the Date is made: day 30 of "201702" is answered with black here.
    if (day > days_in_month(year, month)) return "#000000";
    // For "201703" and day 4 the weekday is 7, a Saturday, so the text is red.
    const int dow = dowx(Date(year, month, day)); // 1 Sunday .. 7 Saturday
    return dow == 1 || dow == 7 ? "#ff0000" : "#000000";
}

} // namespace dax::payroll
