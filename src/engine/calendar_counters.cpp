/*
 * Marks days of one month in an array indexed by day number, then walks the month and adds hours
 * or days according to the marks. The marks come from absences, from the days before entry and
 * after leaving, or from both. A day is either marked or not, so overlapping ranges count once.
 * The marking helpers also append the explanation lines returned with the value.
 */
#include "engine/calendar_counters.h"

#include <algorithm>

#include "core/hours.h"
#include "engine/periods.h"

namespace dax::engine {

namespace {

using timedata::AbsenceRow;
using timedata::counts;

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
        // The leaving and entry days themselves count as employed: leaving on the 20th of a 30-day
        // month marks 21 to 30, entry on the 10th marks 1 to 9.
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
        // Only day numbers are used, so a row admitted by counts() has to start and end inside
        // this month.
        for (int d = a.tol.day(); d <= a.ig.day(); ++d)
            marked[static_cast<std::size_t>(d)] = true;
        lines.push_back(absence_line(a));
    }
}

} // namespace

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
        // Leaving on the 28th of a 31-day month marks 29, 30 and 31; if the last two are a
        // weekend, the result is 1, or 0 when the 29th is a public holiday.
        if (marked[static_cast<std::size_t>(d)] && timedata::is_weekday(day) &&
            !timedata::is_public_holiday(day, m.unnep))
            c.value += Decimal(1);
    }
    return c;
}

int munkanap(Date from, Date to) {
    if (from.empty() || to.empty() || to < from) return 0;
    // Both ends count, so a date paired with itself gives 1.
    return static_cast<int>(std::min<long>(to - from + 1, 1000));
}

Date datplus(Date d, int months) {
    return same_day_months_later(d, months);
}

} // namespace dax::engine
