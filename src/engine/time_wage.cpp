/*
 * Calculates a month's time wage and absence pay and leaves the amounts in CalcContext. szamfejt
 * is the entry: it branches on the wage form, takes the absence fee from tv1ft and turns absence
 * days into hours with napiora1. For schedules that are not of the standard type, keretes then
 * overwrites part of the result, so it has to run after the ordinary amounts are set. The context
 * must already hold a_mnap and munnep13, as the fee's divisor is built from them. The averages
 * behind the fee are loaded separately by read_averages.
 */
#include "engine/time_wage.h"

#include "core/hours.h"
#include "core/text.h"
#include "engine/calendar_counters.h"
#include "platform/store/cursor.h"
#include "schema/widths.h"

namespace dax::engine {

namespace {

const Decimal k_hundred(100);

// Year and month become one comparable number, for example 2024 and 3 give 202403. The change
// month itself already falls under the new rule.
bool before_rule_change(const YearMonth& m) {
    return m.year * 100 + m.month < timedata::k_rule_change_month;
}

Decimal percent(Decimal value, Decimal pct) {
    return value * pct / k_hundred;
}

// Division that gives 0 for a zero divisor, as every division of the absence pay does.
Decimal div0(Decimal a, Decimal b) {
    return b.is_zero() ? Decimal() : a / b;
}

MonthFrame frame_of(const TimeWageInputs& in) {
    MonthFrame f;
    f.year = in.pay_month.year;
    f.month = in.pay_month.month;
    f.belep = in.belep;
    f.kilepdat = in.kilepdat;
    f.schedule = in.schedule;
    f.unnep = in.kkonst.str("unnep");
    f.absences = in.absences;
    return f;
}

std::string whole(Decimal n) {
    return n.round().str(0);
}

// Only displays figures already computed. The fee is passed in separately because the callers
// adapt the one from tv1ft: to a daily fee for monthly wages, to wage plus supplement for hourly
// ones.
void show_fee_steps(const TimeWageInputs& in, const AbsenceFee& a, Decimal fee, bool monthly,
                    Messages& m) {
    const std::string blank(10, ' ');
    const Decimal besber1 = in.ber.num("besber1"), napiora = in.ber.num("napiora");
    std::vector<std::string> l = {blank, "DOLGOZÓ ADATAI"};
    if (monthly) {
        l.push_back(whole(besber1) + "   Ft a munkaszerződés szerinti BÉR");
        l.push_back(whole(in.tkieg.num("hetiido")) + "   óra a rögzített HETI MUNKAIDŐ");
        l.push_back(whole(a.d) + "   osztószám");
        l.push_back(whole(a.b) + "   Ft az EGY ÓRAI besorolási BÉR");
        l.push_back(whole(napiora) + "   ledolgozandó napi óra");
    } else {
        l.push_back(whole(besber1) + " Ft a munkaszerződés szerinti BÉR");
        l.push_back(whole(napiora) + " ledolgozandó napi óra'");
    }
    l.push_back(blank);
    l.push_back("IRÁNYADÓ IDŐSZAK ADATAI");
    l.push_back(std::to_string(a.months) + " irányadó időszak HÓNAPSZÁM");
    l.push_back(whole(a.s4) + " LEDOLGOZOTT ÓRA");
    l.push_back(whole(a.s1) + " PÓTLÉK (éjszakai,műszak) Ft");
    l.push_back(whole(a.s3) + " készenlét, ügyelet óra");
    l.push_back(whole(a.s2) + " készenlét, ügyelet Ft");
    l.push_back(whole(a.s3 / Decimal(6)) + " átlag óraszám (készenlét,ügyelet)");
    l.push_back("a készenlét Ft csak akkor kerül 'P'-nél figyelembevételre, ha átl.óra>96");
    l.push_back(blank);
    l.push_back("A FENTI ADATOKBÓL SZÁMÍTOTT ÉRTÉKEK");
    l.push_back(whole(a.h) + " Ft az 1 órai számított pótlék");
    l.push_back(whole(fee) +
                (monthly ? " Ft az 1 napi távolléti díj" : " Ft az 1 órai távolléti díj"));
    std::string text;
    for (const auto& line : l)
        text += (text.empty() ? "" : "\n") + line;
    m.show("TÁVOLLÉTI DIJ SZÁMITÁS", text);
}

// Positions count from 1 and both ends are included. Blanks, other characters and positions past
// the end add 0, so a short string is accepted.
int digit_sum(std::string_view digits, int from, int to) {
    int s = 0;
    for (int p = from; p <= to; ++p) {
        const auto i = static_cast<std::size_t>(p - 1);
        if (i < digits.size() && digits[i] >= '0' && digits[i] <= '9') s += digits[i] - '0';
    }
    return s;
}

bool type_begins_alap(const timedata::ScheduleMonth& s) {
    return text::starts_with(s.tipus, "ALAP");
}

} // namespace

// The order is fixed: a name's position is its row in Averages::tv, and tv1ft picks the rows by
// number. Moving a name would feed the wrong figures into the fee.
const std::array<std::string, 8>& average_rows() {
    static const std::array<std::string, 8> k = {"MÜSZ+ÉJSZ.P.", "KÉSZENLÉTI D", "KÉSZ+ÜGY.ÓRA",
                                                 "LEDOLGOZ.ÓRA", "TELJESITMBÉR", "MÜSZ+ÉJSZ.Ó.",
                                                 "ÁTALÁNY",      "VASÁRNAPI.P"};
    return k;
}

Averages read_averages(platform::store::Database& db, std::string_view azon15) {
    Averages a;
    platform::store::Cursor t = db.cursor("atlag");
    t.set_order("azon");
    const std::string key = text::pad_right(azon15, schema::k_azon_width);
    // Rows of one employee are adjacent in this order, so the walk stops at the first other key.
    // If a kind occurs twice, the later row overwrites the earlier one.
    for (t.seek(key); !t.eof() && t.str("azon") == key; t.skip()) {
        const std::string kind = text::trim(t.str("tvmez"));
        for (std::size_t r = 0; r < average_rows().size(); ++r) {
            if (kind != average_rows()[r]) continue;
            // The columns tvx01 to tvx17 go to indexes 0 to 16. Seventeen are needed because tv1ft
            // reads six from the current month on, and a December start ends at 17.
            for (int p = 1; p <= 17; ++p)
                a.tv[r][static_cast<std::size_t>(p - 1)] =
                    t.num((p < 10 ? "tvx0" : "tvx") + std::to_string(p));
            if (r == 7) {
                a.vasterv = t.str("vasterv");
                a.vasteny = t.str("vasteny");
            }
        }
    }
    return a;
}

AbsenceFee tv1ft(const TimeWageInputs& in, CalcContext& c) {
    AbsenceFee out;
    const Decimal r = in.flat_rate;
    const std::string berkod1 = in.ber.str("berkod1");
    const Decimal besber1 = in.ber.num("besber1"), napiora = in.ber.num("napiora");
    const Decimal hetiido = in.tkieg.num("hetiido");
    // The six-column window starts at the month of in.today, not at the pay month: a run in March
    // sums columns 3 to 8.
    const int from = in.today.month() <= 1 ? 1 : in.today.month(), to = from + 5;
    std::array<Decimal, 8> s{};
    for (std::size_t k = 0; k < 8; ++k)
        for (int p = from; p <= to; ++p)
            s[k] += in.averages.tv[k][static_cast<std::size_t>(p - 1)];
    int pv = digit_sum(in.averages.vasterv, from, to),
        wv = digit_sum(in.averages.vasteny, from, to);
    // A flat rate replaces the supplement, standby and lump-sum averages and, through pv and wv,
    // the Sunday supplement. Performance pay in s[4] still counts.
    if (r > Decimal(0)) {
        s[6] = s[0] = s[1] = Decimal();
        pv = wv = 0;
    }
    // Both hour figures are saved first, because the next step may clear s[5].
    const Decimal s4 = s[3], s6 = s[5];
    // The shift and night supplement counts only if its hours reach 30 % of the hours worked,
    // after rounding to a whole per cent. With 1000 hours worked, 296 supplement hours round to 30
    // and pass, while 294 round to 29 and the supplement is dropped.
    if (!(s4 > Decimal(0) && s6 > Decimal(0) && (s6 / s4 * k_hundred).round() >= Decimal(30)))
        s[0] = s[5] = Decimal();
    Decimal u = s[0];
    // Standby pay counts when the six-month average is strictly above 96 hours: a total of 600
    // hours averages 100 and passes, 576 averages exactly 96 and does not.
    if (s[2] / Decimal(6) > Decimal(96)) u += s[1];
    // The Sunday supplement needs a ratio of at least 0.3, for example wv 6 to pv 20. Testing pv
    // first keeps the division from a zero divisor.
    if (pv > 0 && wv > 0 && Decimal(wv) / Decimal(pv) >= "0.3"_d) u += s[7];
    u += s[4] + s[6];
    const Decimal h = s4.is_zero() ? Decimal() : (u / s4).round(2);

    const Decimal day_hours = napiora.is_zero() ? Decimal(8) : napiora;
    const Decimal ph = c.munnep13;
    // The usual divisor is the month's hours: 20 days plus 1 holiday at 8 hours give 168.
    Decimal d = ((c.a_mnap + ph) * day_hours).round(2);
    bool replaced = false;
    // A monthly wage with no variable pay takes its divisor from the schedule instead. For an ALAP
    // schedule with 21 days and 20 weekly hours it is 21 * 8 * 20 / 40 = 84. If no case fits,
    // replaced goes back to false and the divisor above stands.
    if (berkod1 == "11" && u.is_zero()) {
        const timedata::ScheduleMonth& sm = in.schedule;
        replaced = true;
        if (in.ber.str("alkmin") == "23")
            d = ((sm.mnap + sm.unnep) * napiora).round(2);
        else if (type_begins_alap(sm) && hetiido > Decimal(36))
            d = ((sm.mnap + ph) * day_hours).round(2);
        else if (type_begins_alap(sm) && hetiido.is_zero())
            d = ((sm.mnap + ph) * Decimal(8)).round(2);
        else if (type_begins_alap(sm))
            d = ((sm.mnap + ph) * Decimal(8) * hetiido / Decimal(40)).round(2);
        else
            replaced = false;
    }
    // Months before the rule change use 174 hours, or a share of it: 20 weekly hours give 87. A
    // divisor already taken from the schedule is kept. At 38 weekly hours a monthly wage without
    // variable pay keeps 174, while the other cases get 165.3.
    if (before_rule_change(in.pay_month) && !replaced) {
        const Decimal part_time = (hetiido / Decimal(40) * Decimal(174)).round(2);
        if (berkod1 == "11" && u.is_zero())
            d = hetiido.is_zero() || hetiido > Decimal(36) ? Decimal(174) : part_time;
        else
            d = hetiido.is_zero() ? Decimal(174) : part_time;
    }
    const Decimal b = d.is_zero() ? Decimal() : ((besber1 + r) / d).round(2);
    const Decimal rd = div0(r, d);
    // The meaning of the fee depends on the wage form. For 11 it is the hourly wage plus the
    // hourly supplement, for 31 the larger of wage and average, and for the rest the supplement
    // without the wage, which szamfejt adds for forms 19 and 20.
    if (berkod1 == "11") {
        out.fee = b + h;
    } else if (berkod1 == "31") {
        const Decimal x = besber1 + rd;
        out.fee = x > h ? x.round() : (h + rd).round();
    } else {
        out.fee = (h + rd).round();
    }
    // Besides its return value the function leaves the hourly supplement in the context.
    c.wplus = h;

    // These are the values after the tests above, so the step display shows 0 for a supplement
    // that did not qualify.
    out.s1 = s[0];
    out.s2 = s[1];
    out.s3 = s[2];
    out.s4 = s4;
    out.h = h;
    out.d = d;
    out.b = b;
    // In January the period is shorter for recent entrants: someone who joined last October has 13
    // - 10 = 3 months, someone who joined this year has 1. The count goes to the step display and
    // does not change the fee.
    if (in.pay_month.month == 1) {
        if (in.belep.year() == in.pay_month.year - 1 && in.belep.month() >= 7)
            out.months = 13 - in.belep.month();
        else if (in.belep.year() == in.pay_month.year)
            out.months = 1;
    }
    return out;
}

// Returns the hours to be paid for the days in one counter of the pay record. Scheduled hours are
// used when the absence calendar confirms the day count; otherwise the days are multiplied by
// napiora.
Decimal napiora1(const TimeWageInputs& in, std::string_view counter, Messages& m) {
    static const std::pair<const char*, int> k_categories[] = {{"betegnap", 1}, {"betszab", 2},
                                                               {"szabnap", 3},  {"tanszab", 4},
                                                               {"etvfiz", 5},   {"t_etvfiz", 6}};
    int category = 0;
    for (const auto& [name, cat] : k_categories)
        if (counter == name) category = cat;
    const Decimal n = in.ber.num(counter), napiora = in.ber.num("napiora");
    if (n.is_zero()) return {};
    bool any_hours = false;
    for (int d = 1; d <= 31; ++d)
        any_hours = any_hours || in.schedule.scheduled(d);
    // A counter without a category, or a month without any scheduled day, leaves nothing to
    // compare, so no warning is shown.
    if (category == 0 || !any_hours) return napiora * n;

    const Date first = in.pay_month.first_day(), last = in.pay_month.last_day();
    const bool before = before_rule_change(in.pay_month);
    const std::string unnep = in.kkonst.str("unnep");
    Decimal hours, days;
    for (const timedata::AbsenceRow& a : in.absences) {
        // A row must lie wholly inside the pay month. One that crosses the month's edge is
        // skipped, and its missing days then show up as a difference below.
        if (a.tol.empty() || a.ig.empty() || a.tol > a.ig || a.tol < first || a.ig > last ||
            a.berbe != category)
            continue;
        for (Date d = a.tol; d <= a.ig; d = d.add_days(1)) {
            if (in.schedule.scheduled(d.day())) {
                hours += core::k_100(in.schedule.hours(d.day()));
                days += Decimal(1);
            } else if (before && category == 2 && timedata::is_public_holiday(d, unnep)) {
                hours += napiora;
                days += Decimal(1);
            }
        }
    }
    // The hours are used only if the days agree exactly. With 5 days recorded, 4 found and 8 daily
    // hours, the warning appears and 40 hours are returned.
    if (days != n) {
        m.show("FIGYELMEZTETÉS", std::string(counter) + "\nRögzitett nap(bér)=" + n.str(2) +
                                     "\nTávollétben,naptárban=" + days.str(2) +
                                     "\nNem egyezik.\nAlap(8),vagy heti m.idő szerinti\nnapi "
                                     "órával számolok.\n(" +
                                     napiora.str(2) +
                                     ")\nEllenőrzendő:távollét,távollét oka,üzemi naptár.");
        return napiora * n;
    }
    return hours;
}

void keretes(const TimeWageInputs& in, CalcContext& c, Messages& m) {
    // Standard schedules keep what szamfejt has calculated.
    if (in.schedule.standard_type()) return;
    const std::string berkod1 = in.ber.str("berkod1");
    const bool monthly = berkod1 == "11";
    const Decimal besber1 = in.ber.num("besber1");
    const Decimal h5 = in.tkieg.num("hetiido") / Decimal(5);
    const MonthFrame f = frame_of(in);
    if (!in.schedule.elter) {
        // The month's nominal hours count the holidays only for a monthly wage; an hourly wage
        // gets no time wage for them here.
        const Decimal a = monthly ? (c.a_mnap + c.munnep13) * h5 : c.a_mnap * h5;
        const Decimal o = ledora3(f).value, k = kiesonap(f).value;
        if (berkod1 == "19") c.xledora = in.schedule.orak - o - k * h5;
        // Nominal hours less the two deductions. With a = 168, o = 8, k = 1 and h5 = 8, v is 152,
        // and a monthly wage of 420000 gives 380000. A negative result is cut to 0.
        const Decimal v = a - o - k * h5;
        if (monthly)
            c.xberido = a.is_zero() ? Decimal() : std::max(Decimal(), (besber1 * v / a).round());
        else
            c.xberido = std::max(Decimal(), (besber1 * v).round());
    } else {
        Decimal a;
        for (int d = 1; d <= 31; ++d)
            a += core::k_100(in.schedule.hours(d));
        const Decimal s = ledora1(f).value;
        // In this branch the wage follows the ratio of the ledora1 hours to all scheduled hours,
        // or the hours themselves for an hourly rate.
        c.xberido =
            monthly ? (a.is_zero() ? Decimal() : (besber1 * s / a).round()) : (besber1 * s).round();
        if (berkod1 == "19") c.xledora = s;
    }
    // Hourly forms stop here and keep the absence amounts that szamfejt has set.
    if (!monthly) return;
    const Decimal fee = tv1ft(in, c).fee, k21 = in.kkonst.num("k21");
    // The daily fee set by szamfejt is replaced by the hourly one, because the amounts below
    // multiply it by hours from napiora1, not by days.
    c.xtvdij = fee;
    c.xberszab = (fee * napiora1(in, "szabnap", m)).round();
    c.xbertvtav = (napiora1(in, "t_etvfiz", m) * fee).round();
    c.xbertan = (fee * napiora1(in, "tanszab", m)).round();
    c.xbszber = percent(fee * napiora1(in, "betszab", m), k21).round();
}

void szamfejt(const TimeWageInputs& in, CalcContext& c, Messages& m) {
    const RecordValues& ber = in.ber;
    const Decimal besber1 = ber.num("besber1"), napiora = ber.num("napiora");
    const Decimal k21 = in.kkonst.num("k21");
    auto paid_days = [&] {
        return ber.num("lednap") + ber.num("fizunn") + ber.num("szabnap") + ber.num("tanszab") +
               ber.num("etvfiz");
    };
    c.xalloft = ber.num("alloft");
    c.xmozber = ber.num("mozber");
    // When the firm works by work numbers and their sum is positive, the recorded amounts are
    // taken over unchanged. This comes before the choice of wage form, so it applies to all of
    // them.
    if (in.ceg.logical("msz1") && in.work_number_sum && *in.work_number_sum > Decimal(0)) {
        c.xberido = ber.num("berido");
        c.xberfizun = ber.num("berfizun");
        c.xberszab = ber.num("berszab");
        c.xbertan = ber.num("bertan");
        c.xbertvtav = ber.num("bertvtav");
        c.xbszber = ber.num("bszber");
        c.afiznap = paid_days();
        c.xtvdij = tv1ft(in, c).fee * napiora;
        return;
    }
    // A wage form that is not a number becomes 0 and is handled by the last branch.
    Decimal form;
    if (!Decimal::try_parse(ber.str("berkod1"), form)) form = Decimal();
    // A monthly wage covers the month's public holidays (outside public works, which pays them
    // apart): they are no paid days of their own, whatever the paid-holiday box holds.
    const bool holidays_in_wage = form == Decimal(11) && ber.str("alkmin") != "23";
    // With 18 days worked, 1 holiday and 2 days of leave, a monthly wage has 20 paid days and the
    // other forms 21.
    c.afiznap = paid_days() - (holidays_in_wage ? ber.num("fizunn") : Decimal());
    const bool lepes6 = in.ceg.logical("lepes6");

    if (form == Decimal(31)) {
        c.xberido = text::starts_with(in.ceg.str("adoig"), "52807316")
                        ? Decimal()
                        : (besber1 * ber.num("ledora")).round();
        const Decimal fee = tv1ft(in, c).fee;
        c.xtvdij = fee;
        c.xberfizun = (fee * ber.num("fizunn") * napiora).round();
        c.xberszab = (fee * napiora1(in, "szabnap", m)).round();
        c.xbertan = (napiora1(in, "tanszab", m) * fee).round();
        // Hours of t_etvfiz are paid at the full fee, those of etvfiz at k21 per cent. The parts
        // are rounded separately before they are added.
        c.xbertvtav = (napiora1(in, "t_etvfiz", m) * fee).round() +
                      percent(napiora * ber.num("etvfiz") * fee, k21).round();
        c.xbszber = percent(fee * napiora1(in, "betszab", m), k21).round();
        return;
    }
    if (form == Decimal(19) || form == Decimal(20)) {
        c.xberido = (besber1 * ber.num("ledora")).round();
        const AbsenceFee a = tv1ft(in, c);
        // Here besber1 is an hourly wage and tv1ft returned only the supplement, so the two are
        // added.
        const Decimal fee = besber1 + a.fee;
        c.xtvdij = fee;
        c.xberszab = (napiora1(in, "szabnap", m) * fee).round();
        c.xbertan = (napiora1(in, "tanszab", m) * fee).round();
        c.xberfizun = (napiora * fee * ber.num("fizunn")).round();
        c.xbertvtav = (napiora1(in, "t_etvfiz", m) * fee).round() +
                      percent(napiora * ber.num("etvfiz") * fee, k21).round();
        c.xbszber = percent(fee * napiora1(in, "betszab", m), k21).round();
        if (lepes6) show_fee_steps(in, a, fee, false, m);
        keretes(in, c, m);
        return;
    }

    // The monthly wage, and every other wage form.
    const timedata::ScheduleMonth& s = in.schedule;
    const Decimal ph = c.munnep13, lednap = ber.num("lednap");
    // For alkmin 23 the divisor takes the schedule's own holiday count and the holidays are paid
    // as a separate amount.
    if (ber.str("alkmin") == "23") {
        const Decimal days = s.mnap + s.unnep;
        c.xberido = div0(besber1 * lednap, days).round();
        c.xberfizun = div0(besber1 * ph, days).round();
    } else {
        const Decimal fizunn = holidays_in_wage ? Decimal() : ber.num("fizunn");
        // div0 makes the wage 0 when the schedule has no days.
        c.xberido = div0(besber1 * (lednap + fizunn), s.mnap + ph).round();
    }
    const AbsenceFee a = tv1ft(in, c);
    // Turns the hourly fee into a daily one, with 8 hours when napiora is 0, because the amounts
    // below multiply it by days.
    const Decimal fee = a.fee * (napiora.is_zero() ? Decimal(8) : napiora);
    c.xtvdij = fee;
    if (lepes6) show_fee_steps(in, a, fee, true, m);
    c.xberszab = (fee * ber.num("szabnap")).round();
    c.xbertan = (fee * ber.num("tanszab")).round();
    c.xbertvtav = (fee * ber.num("t_etvfiz")).round();
    c.xbszber = percent(fee * ber.num("betszab"), k21).round();
    keretes(in, c, m);
    // Tested after keretes, which may have changed xtvdij. Without a fee the absences are paid as
    // a share of the wage: 2 days of leave in a 21-day month at 420000 give 40000.
    if (c.xtvdij.is_zero()) {
        const Decimal days = s.mnap + ph;
        c.xberszab = div0(besber1 * ber.num("szabnap"), days).round();
        c.xbertan = div0(besber1 * ber.num("tanszab"), days).round();
        c.xbertvtav = div0(besber1 * ber.num("t_etvfiz"), days).round();
        c.xbszber = div0(percent(besber1 * ber.num("betszab"), k21), days).round();
    }
}

} // namespace dax::engine
