/*
 * Reads the absence rows of an employee-month and turns calendar dates into days and hours, both
 * for one absence and for the time due in a pay month. The counters work from an absence code's
 * category and flag, a schedule month and the holiday text, all supplied by the caller. Where the
 * schedule is not a standard one they go by its day numbers instead of weekdays. Some categories
 * count holidays differently from `k_rule_change_month` on.
 */
#include "timedata/absences.h"

#include "core/hours.h"
#include "core/text.h"
#include "platform/store/cursor.h"

namespace dax::timedata {

namespace store = platform::store;

AbsenceCode absence_code(store::Database& db, std::string_view kod) {
    store::Cursor t = db.cursor("tvok");
    t.set_order("kod");
    if (!t.seek_exact(kod)) return {};
    return {static_cast<int>(t.num("berbe").int_part()), t.logical("szabi")};
}

std::vector<AbsenceRow> month_absences(store::Database& db, std::string_view azon) {
    std::vector<AbsenceRow> rows;
    store::Cursor t = db.cursor("tavol");
    t.set_order("azon");
    const std::string key(azon);
    // Relies on the `azon` order keeping the rows of one employee-month together, so the walk can
    // stop at the first other key.
    for (t.seek(key); !t.eof() && t.str("azon") == key; t.skip()) {
        AbsenceRow r;
        r.recno = t.recno();
        r.azon = t.str("azon");
        r.kod = text::trim(t.str("kod"));
        r.megn = text::trim(t.str("megn"));
        r.tol = t.date("tol");
        r.ig = t.date("ig");
        r.nap = t.num("nap");
        r.ora = t.num("ora");
        rows.push_back(std::move(r));
    }
    // Categories after the walk: one look-up per distinct code.
    std::string last;
    AbsenceCode code;
    for (AbsenceRow& r : rows) {
        // Rows with the same code are adjacent, so comparing with the previous code is enough. The
        // first row is tested separately because `last` starts empty and a blank code would
        // otherwise skip its look-up.
        if (r.kod != last || &r == &rows.front()) {
            code = absence_code(db, r.kod);
            last = r.kod;
        }
        r.berbe = code.berbe;
    }
    return rows;
}

namespace {

bool valid_period(Date tol, Date ig) {
    return !tol.empty() && !ig.empty() && ig >= tol;
}

// Day number `day` of the reference month is a public holiday.
bool holiday_in_month(int reference_month, int day, std::string_view unnep) {
    // 201705 splits into 2017 and 5. A day the month does not have, such as 30 in February, is no
    // holiday and must be refused before a Date is built from it.
    const int y = reference_month / 100, m = reference_month % 100;
    if (m < 1 || m > 12 || day > days_in_month(y, m)) return false;
    return is_public_holiday(Date(y, m, day), unnep);
}

} // namespace

// On a standard schedule, take Monday to Sunday with a holiday on one weekday: 4 working days, 2
// weekend days, 1 holiday. With `szabi` the result is 4; category 2 gives 5 before the rule change
// and 4 after; category 3 gives 7 before and 6 after; other categories give 7.
int tavnap(Date tol, Date ig, AbsenceCode code, const ScheduleMonth& schedule,
           std::string_view unnep, int reference_month, platform::prompt::Ui& ui) {
    if (!valid_period(tol, ig)) return 0;
    const bool before_change = reference_month < k_rule_change_month;
    if (!schedule.standard()) {
        int scheduled = 0, holidays = 0;
        // Only day numbers are compared, so both dates must lie in the schedule's month; from the
        // 28th to the 3rd of the next month the loop would not run at all.
        for (int d = tol.day(); d <= ig.day(); ++d) {
            if (schedule.scheduled(d)) ++scheduled;
            if (holiday_in_month(reference_month, d, unnep)) ++holidays;
        }
        if (code.berbe == 2 && before_change) return scheduled + holidays;
        return scheduled;
    }
    int weekend = 0, holidays = 0, working = 0;
    // Once the period is longer than a year the outcome is settled.
    for (Date d = tol; d <= ig && weekend + holidays + working <= 365; d = d.add_days(1)) {
        // The weekend test comes first, so a holiday on a Saturday or Sunday counts as a weekend
        // day.
        if (!is_weekday(d))
            ++weekend;
        else if (is_public_holiday(d, unnep))
            ++holidays;
        else
            ++working;
    }
    // The limit is on calendar days, so a full leap year of 366 days is already refused.
    if (weekend + holidays + working > 365) {
        ui.message("HIBA", "Napok száma túl nagy");
        return 0;
    }
    // Has to precede the returns below, which add `holidays` to their totals.
    if (!before_change && (code.berbe == 2 || code.berbe == 3)) holidays = 0;
    if (code.szabi) return working;
    if (code.berbe == 2) return working + holidays;
    return working + weekend + holidays;
}

Decimal tavora(Date tol, Date ig, Decimal nap, AbsenceCode code, const ScheduleMonth& schedule,
               std::string_view unnep, int reference_month, Decimal napiora, Decimal hetiido) {
    if (!valid_period(tol, ig)) return {};
    Decimal sum;
    int holidays = 0;
    for (int d = tol.day(); d <= ig.day(); ++d) {
        sum += core::k_100(schedule.hours(d));
        if (holiday_in_month(reference_month, d, unnep)) ++holidays;
    }
    if (sum.is_zero()) {
        // Without scheduled hours, 3 days at a `napiora` of 0 and 40 weekly hours give 3 × 8 = 24.
        const Decimal daily = napiora.is_zero() ? hetiido / Decimal(5) : napiora;
        return nap * daily;
    }
    // Before the rule change each holiday in the period adds 8 hours to category 2: 32 scheduled
    // hours and one holiday make 40.
    if (code.berbe == 2 && reference_month < k_rule_change_month)
        return sum + Decimal(8 * holidays);
    return sum;
}

DueTime lednape(Date pay_month, Date belep, Date kilepdat, const ScheduleMonth& schedule,
                Decimal hetiido, std::string_view unnep) {
    const Date first = homin(pay_month), last = homax(pay_month);
    // Comparing first days of months tells whether the entry falls in the pay month, whatever its
    // day.
    const bool enters = !belep.empty() && homin(belep) == first;
    const bool leaves = !kilepdat.empty() && homin(kilepdat) == first;
    if (!enters && !leaves) {
        if (!schedule.found) return {};
        return {schedule.mnap, schedule.orak};
    }
    const Date from = enters ? belep : first, to = leaves ? kilepdat : last;
    // 40 weekly hours give a day of 8, and so does a missing weekly figure.
    const Decimal standard_day = hetiido.is_zero() ? Decimal(8) : (hetiido / Decimal(5)).round();
    DueTime due;
    for (Date d = from; d <= to; d = d.add_days(1)) {
        // Holidays owe nothing, even where a non-standard schedule has hours on them. Entering on
        // a Monday, the 29th of a 31-day month without holidays, at 40 hours a week gives 3 days
        // and 24 hours.
        if (is_public_holiday(d, unnep)) continue;
        if (!schedule.standard()) {
            if (schedule.scheduled(d.day())) {
                due.days += Decimal(1);
                due.hours += core::k_100(schedule.hours(d.day()));
            }
        } else if (is_weekday(d)) {
            due.days += Decimal(1);
            due.hours += standard_day;
        }
    }
    return due;
}

} // namespace dax::timedata
