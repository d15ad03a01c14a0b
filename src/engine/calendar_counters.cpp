#include "engine/calendar_counters.h"

#include <algorithm>

#include "core/hours.h"
#include "engine/periods.h"

namespace dax::engine {

namespace {

using timedata::AbsenceRow;

// An absence counts when both dates are filled, in order, within the range, and its code has
// a category.
bool counts(const AbsenceRow& a, Date from, Date to) {
    return a.berbe != 0 && !a.tol.empty() && !a.ig.empty() && a.tol <= a.ig && a.tol >= from &&
           a.ig <= to;
}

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

std::string absence_line(const AbsenceRow& a) {
    return "Távol=" + a.kod + "/" + a.tol.str() + "-" + a.ig.str();
}

bool enters_in(const MonthFrame& m) {
    return !m.belep.empty() && m.belep.year() == m.year && m.belep.month() == m.month;
}
bool leaves_in(const MonthFrame& m) {
    return !m.kilepdat.empty() && m.kilepdat.year() == m.year && m.kilepdat.month() == m.month;
}

// Marks the days outside employment: from the 1st to the day before the entry, after the leaving.
void mark_outside(const MonthFrame& m, std::array<bool, 32>& marked,
                  std::vector<std::string>& lines) {
    const int days = days_in_month(m.year, m.month);
    if (leaves_in(m)) {
        for (int d = m.kilepdat.day() + 1; d <= days; ++d)
            marked[static_cast<std::size_t>(d)] = true;
        lines.push_back("Kilépés=" + m.kilepdat.str());
    }
    if (enters_in(m)) {
        for (int d = 1; d < m.belep.day(); ++d)
            marked[static_cast<std::size_t>(d)] = true;
        lines.push_back("Belépés=" + m.belep.str());
    }
}

void mark_absences(const MonthFrame& m, std::array<bool, 32>& marked,
                   std::vector<std::string>& lines) {
    for (const AbsenceRow& a : m.absences) {
        if (!counts(a, m.first(), m.last())) continue;
        for (int d = a.tol.day(); d <= a.ig.day(); ++d)
            marked[static_cast<std::size_t>(d)] = true;
        lines.push_back(absence_line(a));
    }
}

// Where a holiday on an absence of `category` is counted.
enum class Column { MonthlyIrregular, OtherStandard, OtherIrregular };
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
        if (timedata::is_public_holiday(d, m.unnep)) listed.push_back(d.day());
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
    h.fizetett = std::max(0, n - h.betegszab - h.fizetett_tav - h.napkorr - h.szabadsag - h.egyeb);
    return h;
}

Counted ledora3(const MonthFrame& m) {
    Counted c;
    std::array<bool, 32> marked{};
    mark_absences(m, marked, c.lines);
    for (int d = 1; d <= days_in_month(m.year, m.month); ++d)
        if (marked[static_cast<std::size_t>(d)]) c.value += core::k_100(m.schedule.hours(d));
    return c;
}

Counted ledora1(const MonthFrame& m) {
    Counted c;
    std::array<bool, 32> marked{};
    mark_absences(m, marked, c.lines);
    mark_outside(m, marked, c.lines);
    for (int d = 1; d <= days_in_month(m.year, m.month); ++d)
        if (!marked[static_cast<std::size_t>(d)]) c.value += core::k_100(m.schedule.hours(d));
    return c;
}

Counted kiesonap(const MonthFrame& m) {
    Counted c;
    std::array<bool, 32> marked{};
    mark_outside(m, marked, c.lines);
    for (int d = 1; d <= days_in_month(m.year, m.month); ++d) {
        const Date day(m.year, m.month, d);
        if (marked[static_cast<std::size_t>(d)] && timedata::is_weekday(day) &&
            !timedata::is_public_holiday(day, m.unnep))
            c.value += Decimal(1);
    }
    return c;
}

int munkanap(Date from, Date to) {
    if (from.empty() || to.empty() || to < from) return 0;
    return static_cast<int>(std::min<long>(to - from + 1, 1000));
}

Date datplus(Date d, int months) {
    return same_day_months_later(d, months);
}

} // namespace dax::engine
