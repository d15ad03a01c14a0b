#include "payroll/month_days.h"

#include <algorithm>

#include "core/hours.h"
#include "core/text.h"

namespace dax::payroll {

bool imports_worked_days(std::string_view adoig) {
    const std::string t = text::trim(adoig);
    return t == k_imported_days_firm1 || t == k_imported_days_firm2;
}

bool enters_or_leaves(Date today, Date belep, Date kilepdat) {
    auto in_month = [&](Date d) {
        return !d.empty() && d.year() == today.year() && d.month() == today.month();
    };
    return in_month(belep) || in_month(kilepdat);
}

namespace {

bool starts_with(std::string_view s, std::string_view p) {
    return s.substr(0, p.size()) == p;
}

} // namespace

void absence_step(const AbsenceStepInput& in, DayCounters& c) {
    const timedata::ScheduleMonth& s = in.schedule;
    const std::string tipus = text::trim(s.tipus);
    const bool standard = s.standard_type();
    const std::string adoig = text::trim(in.adoig);
    const bool no_hours = starts_with(adoig, "24681357");
    const int year = in.today.year(), month = in.today.month();

    DayCounters sum;
    Decimal total_days, total_rest, total_hours, holiday_total;
    for (const timedata::AbsenceRow& r : in.absences) {
        if (r.tol.empty() || r.ig.empty() || r.ig < r.tol) continue;
        if (r.ig.year() < year || r.ig.month() != month) continue;
        Date from = r.tol;
        // The field `tapaz` is not kept: a start in an earlier month counts from the 1st.
        if (from.month() < month) from = Date(year, month, 1);
        int days = 0, rest = 0, holidays = 0;
        Decimal hours;
        for (Date d = from; d <= r.ig; d = d.add_days(1)) {
            if (timedata::is_public_holiday(d, in.unnep)) {
                ++holidays;
            } else if (standard) {
                if (timedata::is_weekday(d))
                    ++days;
                else
                    ++rest;
            } else if (!s.scheduled(d.day())) {
                ++rest;
            } else {
                ++days;
                hours += core::k_100(s.hours(d.day()));
            }
        }
        if (days > 365) continue;
        if (standard) hours = no_hours ? Decimal(0) : Decimal(days) * in.napiora;
        const Decimal a(days), rd(rest), h(holidays);
        switch (r.berbe) {
        case 1:
            sum.betegnap += a + h;
            sum.betegnapt += rd;
            break;
        case 2:
            sum.betszab += a;
            sum.betszabt += rd;
            break;
        case 3:
            sum.szabnap += a;
            sum.szabnapt += rd;
            break;
        case 4:
            sum.tanszab += a;
            break;
        case 5:
            sum.etvfiz += a + rd + h;
            break;
        case 6:
            sum.t_etvfiz += a + rd + h;
            break;
        case 7:
            sum.etvnfiz += a + rd + h;
            break;
        case 8:
            sum.iglantv += a + rd + h;
            break;
        default:
            break;
        }
        if (r.berbe == 1 || (r.berbe >= 5 && r.berbe <= 8)) holiday_total += h;
        total_days += a;
        total_rest += rd;
        total_hours += hours;
    }
    const std::string alkmin = text::trim(in.alkmin);
    if (alkmin == "21" || alkmin == "30") total_days += total_rest + holiday_total;

    c.betegnap = sum.betegnap;
    c.betegnapt = sum.betegnapt;
    c.betszab = sum.betszab;
    c.betszabt = sum.betszabt;
    c.szabnap = sum.szabnap;
    c.szabnapt = sum.szabnapt;
    c.etvnfiz = sum.etvnfiz;
    c.tanszab = sum.tanszab;
    c.etvfiz = sum.etvfiz;
    c.t_etvfiz = sum.t_etvfiz;
    c.iglantv = sum.iglantv;

    if (adoig != k_imported_days_firm2) {
        c.lednap = std::max(Decimal(0), c.lednap - total_days);
        c.ledora = std::max(Decimal(0), c.ledora - total_hours);
    }
    const bool hourly_odd = text::trim(in.berkod1) == "19" && s.mnap * Decimal(8) != s.orak;
    if (!hourly_odd && in.atszoroz && !in.enters_or_leaves) {
        // Here the schedules beginning "VALL" take the calendar's hours too.
        if (!starts_with(tipus, "ALAP") && !starts_with(tipus, "UJMT"))
            c.ledora = s.orak - total_hours;
        else
            c.ledora = c.lednap * in.napiora;
    }
}

} // namespace dax::payroll
