/*
 * Decides by month arithmetic how long allowances run and which year class applies. The evszam2,
 * evszam2a and evszam3 limits share walk_months, while the child-care functions first choose a
 * start date and then measure from it. gyesok1, gyesok2 and gyesev1 each choose that date by their
 * own rules, so a change to one does not carry over to the others.
 */
#include "engine/periods.h"

#include <cstdio>

#include "core/text.h"

namespace dax::engine {

std::optional<YearMonth> YearMonth::parse_evho(std::string_view evho) {
    const std::string t = text::trim(evho);
    if (t.size() != 6) return std::nullopt;
    for (char c : t)
        if (c < '0' || c > '9') return std::nullopt;
    // With six digits assured, std::stoi cannot throw here.
    YearMonth ym{std::stoi(t.substr(0, 4)), std::stoi(t.substr(4, 2))};
    if (ym.month < 1 || ym.month > 12) return std::nullopt;
    return ym;
}

std::string YearMonth::text() const {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04d.%02d", year, month);
    return buf;
}

std::string YearMonth::evho() const {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04d%02d", year, month);
    return buf;
}

YearMonth YearMonth::plus(int months) const {
    // Months are counted from 0 so that division splits them: 2017.11 plus 3 gives 24217, which is
    // 2018 and remainder 1, so 2018.02.
    const int n = year * 12 + (month - 1) + months;
    return {n / 12, n % 12 + 1};
}

Date same_day_months_later(Date d, int months) {
    if (d.empty()) return {};
    const YearMonth target = YearMonth::of(d).plus(months);
    if (d.day() > days_in_month(target.year, target.month)) return {};
    return Date(target.year, target.month, d.day());
}

int evszam1(Date d, Date today, std::optional<int> pay_record_type) {
    const int y1 = d.year(), m1 = d.month(), y0 = today.year(), m0 = today.month();
    if (y1 > y0) return 0;
    if (y1 == y0) return m1 < m0 ? 1 : 0;
    if (m1 == m0 && pay_record_type == 47) return y0 - y1 + 1;
    const int years = y0 - y1;
    // The month matters only at these two differences. In 2017.05 a date in 1962.09 gives 54 and
    // one in 1992.03 gives 26; otherwise the plain difference of the years is returned.
    if (years == 55 && m1 > m0) return 54;
    if (years == 25 && m1 < m0) return 26;
    return years;
}

namespace {

// Steps one day at a time from `start`, counting the steps on which the month changes, until the
// count reaches `threshold` or `limit` steps are taken; the month of the day reached.
YearMonth walk_months(Date start, int threshold, long limit) {
    Date d = start;
    int count = 0;
    long steps = 0;
    while (count < threshold && steps < limit) {
        // Jumps straight to the first of the next month, while `steps` still counts days so that
        // `limit` keeps its meaning.
        const Date next = homax(d).add_days(1);
        const long need = next - d;
        if (steps + need > limit) {
            d = d.add_days(limit - steps);
            break;
        }
        steps += need;
        d = next;
        ++count;
    }
    return YearMonth::of(d);
}

} // namespace

YearMonth evszam2(Date start, int years) {
    // One month change fewer than in evszam2a: 3 years from 2014.05 end in 2017.04, and evszam2a
    // gives 2017.05.
    return walk_months(start, years * 12 - 1, 25'000);
}
YearMonth evszam2a(Date start, int years) {
    return walk_months(start, years * 12, 25'000);
}
YearMonth evszam3(Date start, int months) {
    return walk_months(start, months, 5'000);
}

ChildCare ChildCare::read(const platform::store::Cursor& tkieg) {
    return {tkieg.date("gyestol"), tkieg.date("gyesig"), tkieg.date("gydolg"),
            tkieg.logical("haromgy")};
}

bool gyesok1(const ChildCare& c, Date belep, Date today) {
    const int window = c.haromgy ? 69 : 45;
    if (c.gyestol.empty()) return false;
    Date s;
    // The order of the tests matters: a gydolg after entry wins over gyesig, and a gyesig before
    // 2013 is taken even when it precedes belep.
    if (c.gydolg > belep)
        s = c.gydolg;
    else if (c.gyesig.empty() && !c.gydolg.empty())
        s = c.gydolg;
    else if (c.gyesig.empty())
        s = c.gyestol;
    else if (c.gyesig < Date(2013, 1, 1))
        s = c.gyesig;
    else if (c.gyesig < belep)
        s = belep;
    else
        s = c.gyesig;
    // The first day after the window: a start in 2014.03 with 45 months gives 2018.01.01, so the
    // last open day is 2017.12.31.
    const Date end = YearMonth::of(s).plus(window + 1).first_day();
    return end > today;
}

bool gyesok2(const ChildCare& c, Date belep, YearMonth pay_month) {
    const int years = c.haromgy ? 5 : 3;
    if (!c.gydolg.empty()) return pay_month <= evszam2(c.gydolg, years);
    if (c.gyesig.empty()) return pay_month <= evszam2(belep, years);
    if (c.gyesig > belep) return pay_month <= evszam2(c.gyesig, years);
    // Care ended by the entry date, so the earlier limit holds. Entry 2015.06 gives 2018.05,
    // gyesig 2013.01 plus 45 months gives 2016.10, and 2016.10 is the last month.
    const YearMonth a = evszam2(belep, years), b = evszam3(c.gyesig, c.haromgy ? 69 : 45);
    return pay_month <= std::min(a, b);
}

int gyesev1(const ChildCare& c, Date belep, YearMonth pay_month) {
    Date s;
    if (c.gydolg > belep)
        s = c.gydolg;
    else if (c.gyesig.empty() && !c.gydolg.empty())
        s = c.gydolg;
    else if (c.gyesig.empty())
        s = c.gyestol;
    else if (c.gyesig < belep)
        s = belep;
    else if (!c.gydolg.empty() && c.gyesig > c.gydolg)
        s = c.gydolg;
    else
        s = c.gyesig;
    if (s.empty()) return 0;
    const Date end = pay_month.last_day();
    if (end - s > 5'000) return 0;
    const YearMonth from = YearMonth::of(s);
    // A start after the pay month counts as 0 months and falls in class 2. A start in 2015.03
    // gives 23 months and class 2 in 2017.02, then 24 months and class 3 in 2017.03.
    const int months =
        end < s ? 0 : (pay_month.year - from.year) * 12 + (pay_month.month - from.month);
    if (months < 24) return 2;
    if (months < 36) return 3;
    if (months < 68) return 5;
    return 0;
}

} // namespace dax::engine
