/*
 * Turns a schedule, absence rows and public holidays into the day and hour counters of one
 * employee's month. `day_step` sets the scheduled days and hours, gathers the absence rows and
 * hands them to `absence_step`, which replaces the absence counters and lowers the worked time.
 * The holiday counts come last. Every step writes to the one `DayCounters` of the caller, so the
 * order matters: later steps read or overwrite what earlier ones left.
 */
#include "payroll/month_days.h"

#include <algorithm>

#include "core/hours.h"
#include "core/text.h"
#include "platform/store/cursor.h"
#include "timedata/absences.h"
#include "timedata/holiday_counts.h"

namespace dax::payroll {

bool imports_worked_days(std::string_view adoig) {
    const std::string t = text::trim(adoig);
    return t == k_imported_days_firm1 || t == k_imported_days_firm2;
}

// Year and month must both match and the day is ignored: an entry on 15 March 2024 counts for a
// working date anywhere in March 2024. An empty date never matches.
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

// Sums the rows into a local `sum` and assigns it at the end, so old absence counters are replaced
// and not added to; `fizunn` is left alone.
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
        // A row belongs to the month it ends in: one from 28 March to 3 April is passed over in
        // March and counted from 1 April in April.
        if (r.ig.year() < year || r.ig.month() != month) continue;
        Date from = r.tol;
        // The field `tapaz` is not kept: a start in an earlier month counts from the 1st.
        if (from.month() < month) from = Date(year, month, 1);
        int days = 0, rest = 0, holidays = 0;
        Decimal hours;
        for (Date d = from; d <= r.ig; d = d.add_days(1)) {
            // The holiday test comes first, so a public holiday is neither a working day nor a
            // rest day, whatever the schedule says.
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
        // Standard types derive the hours from the days, 3 days at 8 hours giving 24; other types
        // keep the hours summed day by day above.
        if (standard) hours = no_hours ? Decimal(0) : Decimal(days) * in.napiora;
        const Decimal a(days), rd(rest), h(holidays);
        // The category decides where holidays and rest days go. With 2 working days, 2 rest days
        // and 1 holiday, category 1 gives `betegnap` 3 and `betegnapt` 2, category 3 gives
        // `szabnap` 2 and `szabnapt` 2, and category 5 gives `etvfiz` 5.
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
        // Rows of a category without a counter still lower the worked days and hours.
        total_days += a;
        total_rest += rd;
        total_hours += hours;
    }
    const std::string alkmin = text::trim(in.alkmin);
    // For these two codes rest days lower the worked days too, as do the holidays of categories 1
    // and 5 to 8; the hours are not touched.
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
        // The floor keeps the days at 0 when the absences exceed them.
        c.lednap = std::max(Decimal(0), c.lednap - total_days);
        c.ledora = std::max(Decimal(0), c.ledora - total_hours);
    }
    // True for form "19" when the schedule's hours are not 8 a day: 21 days with 168 hours is
    // false, with 160 hours true. The hours lowered above then stand.
    const bool hourly_odd = text::trim(in.berkod1) == "19" && s.mnap * Decimal(8) != s.orak;
    if (!hourly_odd && in.atszoroz && !in.enters_or_leaves) {
        // Here the schedules beginning "VALL" take the calendar's hours too.
        if (!starts_with(tipus, "ALAP") && !starts_with(tipus, "UJMT"))
            c.ledora = s.orak - total_hours;
        else
            c.ledora = c.lednap * in.napiora;
    }
}

// Returns a reference, so the caller can write through it. Pass only names from `k_day_counters`:
// the last return is reached without a test.
Decimal& day_counter(DayCounters& c, std::string_view f) {
    if (f == "lednap") return c.lednap;
    if (f == "ledora") return c.ledora;
    if (f == "fizunn") return c.fizunn;
    if (f == "betegnap") return c.betegnap;
    if (f == "betegnapt") return c.betegnapt;
    if (f == "betszab") return c.betszab;
    if (f == "betszabt") return c.betszabt;
    if (f == "szabnap") return c.szabnap;
    if (f == "szabnapt") return c.szabnapt;
    if (f == "etvnfiz") return c.etvnfiz;
    if (f == "tanszab") return c.tanszab;
    if (f == "etvfiz") return c.etvfiz;
    if (f == "t_etvfiz") return c.t_etvfiz;
    return c.iglantv;
}

void day_step(platform::store::Database& db, const DayStepInput& in, DayCounters& c) {
    namespace store = platform::store;
    const bool imported = imports_worked_days(in.adoig);
    const Date d = in.today;
    const timedata::ScheduleMonth schedule =
        timedata::schedule_month(db, text::trim(in.tipus), d.month());
    const std::string fogjel1 = text::trim(in.fogjel1);
    if (!imported) c.lednap = fogjel1 == "E" ? Decimal(0) : schedule.mnap;
    const timedata::DueTime due =
        timedata::lednape(d, in.belep, in.kilepdat, schedule, in.hetiido, in.unnep);
    if (!imported) c.lednap = due.days;
    const std::string berkod1 = text::trim(in.berkod1);
    if (in.atszoroz && !(berkod1 == "19" && !schedule.standard_type()))
        c.ledora = c.lednap * in.napiora;
    const bool kibe = enters_or_leaves(d, in.belep, in.kilepdat);
    // In a month of entry or leaving the due hours replace the product above, and `absence_step`
    // is told so that it only subtracts from them.
    if (kibe) c.ledora = due.hours;

    // The text fields of this input are views into `in` and the local `berkod1`, which must
    // outlive the call.
    AbsenceStepInput a;
    a.today = d;
    a.schedule = schedule;
    a.unnep = in.unnep;
    a.napiora = in.napiora;
    a.adoig = in.adoig;
    a.alkmin = in.alkmin;
    a.berkod1 = berkod1;
    a.atszoroz = in.atszoroz;
    a.enters_or_leaves = kibe;
    {
        store::Cursor t = db.cursor("tavol");
        t.set_order("azon");
        // The "azon" order keeps an employee's rows together, so the walk ends at the first other
        // key. Rows of all months are taken; `absence_step` picks by end date.
        for (bool on = t.seek(in.employee);
             on && !t.eof() && text::starts_with(t.str("azon"), in.employee); t.skip()) {
            timedata::AbsenceRow r;
            r.recno = t.recno();
            r.azon = t.str("azon");
            r.kod = text::trim(t.str("kod"));
            r.tol = t.date("tol");
            r.ig = t.date("ig");
            r.berbe = timedata::absence_code(db, r.kod).berbe;
            a.absences.push_back(std::move(r));
        }
    }
    absence_step(a, c);

    timedata::MonthFrame frame;
    frame.year = d.year();
    frame.month = d.month();
    frame.belep = in.belep;
    frame.kilepdat = in.kilepdat;
    frame.schedule = schedule;
    frame.unnep = in.unnep;
    frame.absences = timedata::month_absences(db, in.month_key);
    const timedata::HolidayCounts h = timedata::unnep13(frame, berkod1, in.alkmin);
    c.fizunn = Decimal(h.fizetett);
    // These additions must follow `absence_step`, which would overwrite them. The change to
    // `lednap` below likewise comes too late to alter `ledora`.
    if (text::trim(in.master_berkod1) == "11") c.betszab += Decimal(h.betegszab);
    if (!imported) {
        c.etvfiz += Decimal(h.fizetett_tav);
        c.lednap += Decimal(h.napkorr);
        c.szabnap += Decimal(h.szabadsag);
        c.iglantv += Decimal(h.egyeb);
    }
}

} // namespace dax::payroll
