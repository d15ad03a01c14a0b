/*
 * Sets a month's public holidays against an employee's absences, employment dates and work
 * schedule. The absences first become one category per day number, then the holidays within
 * employment are listed, and each listed day either raises a counter or is left to the paid
 * remainder. `alkmin` is tested before `berkod1`, and the schedule type then selects the
 * calculation. Nothing is kept between calls.
 */
#include "timedata/holiday_counts.h"

#include <algorithm>
#include <array>

#include "core/hours.h"

namespace dax::timedata {

// An absence crossing either end of the range is left out whole, not cut: for 1 to 31 May, one
// from 30 April to 2 May does not count. day_marks relies on this, as it walks plain day numbers
// of one month.
bool counts(const AbsenceRow& a, Date from, Date to) {
    return a.berbe != 0 && !a.tol.empty() && !a.ig.empty() && a.tol <= a.ig && a.tol >= from &&
           a.ig <= to;
}

namespace {

// The category of each day number 1 .. 31 (0: none); a row read later overrides.
std::array<int, 32> day_marks(const MonthFrame& m, Date from, Date to) {
    std::array<int, 32> marks{};
    for (const AbsenceRow& a : m.absences) {
        if (!counts(a, from, to)) continue;
        for (int d = a.tol.day(); d <= a.ig.day(); ++d)
            marks[static_cast<std::size_t>(d)] = a.berbe;
    }
    return marks;
}

// Where a holiday on an absence of `category` is counted.
enum class Column { MonthlyIrregular, OtherStandard, OtherIrregular };
// Callers pass marked days only, since category 0 would land in the default. Under OtherStandard
// category 1 raises nothing, so the day stays in the paid remainder.
void count_holiday(HolidayCounts& h, int category, Column col) {
    switch (category) {
    case 1:
        if (col != Column::OtherStandard) ++h.egyeb;
        break;
    case 2:
        if (col == Column::OtherStandard)
            ++h.egyeb;
        else
            ++h.betegszab;
        break;
    case 3:
    case 4:
        ++h.szabadsag;
        break;
    case 5:
    case 6:
        ++h.fizetett_tav;
        break;
    default:
        ++h.egyeb;
        break;
    }
}

} // namespace

HolidayCounts unnep13(const MonthFrame& m, std::string_view berkod1, std::string_view alkmin,
                      Date from, Date to) {
    if (from.empty()) {
        from = m.first();
        to = m.last();
    } else if (to.empty()) {
        to = m.last();
    }
    const std::array<int, 32> marks = day_marks(m, from, to);

    // At most six weekday public holidays in a month; no month of the calendar has more.
    std::vector<int> listed;
    for (Date d = from; d <= to && listed.size() < 6; d = d.add_days(1)) {
        if (!m.belep.empty() && d < m.belep) continue;
        if (!m.kilepdat.empty() && d > m.kilepdat) continue;
        if (is_public_holiday(d, m.unnep)) listed.push_back(d.day());
    }
    const int n = static_cast<int>(listed.size());
    auto mark = [&](int day) { return marks[static_cast<std::size_t>(day)]; };

    HolidayCounts h;
    if (alkmin == "23") {
        h.fizetett = static_cast<int>(
            std::count_if(listed.begin(), listed.end(), [&](int d) { return mark(d) == 0; }));
        return h;
    }
    if (n == 0) return h;
    const bool standard = m.schedule.standard_type();
    if (berkod1 == "11") {
        if (standard) return h;
        // Only scheduled days on an absence matter here; each takes one day and its hours off the
        // corrections, and fizetett stays 0.
        for (int d : listed) {
            if (mark(d) == 0 || !m.schedule.scheduled(d)) continue;
            count_holiday(h, mark(d), Column::MonthlyIrregular);
            h.napkorr -= 1;
            h.orakorr -= core::k_100(m.schedule.hours(d));
        }
        return h;
    }
    if (standard) {
        for (int d : listed)
            if (mark(d) != 0) count_holiday(h, mark(d), Column::OtherStandard);
        h.betegszab = 0;
        // With 3 holidays, one on category 3 and one on category 1, szabadsag is 1 and 3 - 1 = 2
        // are paid.
        h.fizetett = std::max(0, n - h.fizetett_tav - h.szabadsag - h.egyeb);
        return h;
    }
    for (int d : listed) {
        const bool scheduled = m.schedule.scheduled(d);
        if (mark(d) != 0 && scheduled) {
            count_holiday(h, mark(d), Column::OtherIrregular);
        } else if (mark(d) == 2) {
            ++h.fizetett_tav;
        } else if (mark(d) == 0 && scheduled) {
            h.napkorr += 1;
            h.orakorr += core::k_100(m.schedule.hours(d));
        }
    }
    // Unscheduled days raise no counter, except on category 2, and so remain paid: of 3 unmarked
    // holidays with one scheduled, napkorr is 1 and fizetett 2.
    h.fizetett = std::max(0, n - h.betegszab - h.fizetett_tav - h.napkorr - h.szabadsag - h.egyeb);
    return h;
}

} // namespace dax::timedata
