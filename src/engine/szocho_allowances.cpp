/*
 * Works out which social contribution allowance suits an employee best in the pay month.
 * AllowanceInputs::read copies the stored fields, and lap12 then tests each ground for an
 * allowance, prices those that apply and ranks them by amount. Pricing goes through alap4x, which
 * caps the base by the allowance's code, and the capped base is multiplied by a rate from the
 * yearly constants or a rate function. feor9 adds a check of the year's occupation periods for the
 * allowances tied to an occupation code. Messages go out through the caller's Messages object.
 */
#include "engine/szocho_allowances.h"

#include <algorithm>

#include "core/text.h"
#include "engine/szocho_constants.h"

namespace dax::engine {

namespace {

// Monday-to-Friday days from `from` to `to`, both counted.
long weekdays(Date from, Date to) {
    long n = 0;
    for (Date d = from; d <= to; d = d.add_days(1))
        n += timedata::is_weekday(d) ? 1 : 0;
    return n;
}

// Weekly hours of the occupation, or the default when none are given, so the callers never divide
// by zero.
Decimal divisor(const AllowanceInputs& in) {
    return in.feor_hetiido.is_zero() ? szocho::k_default_weekly_hours : in.feor_hetiido;
}

// (cap, M - cap) when the cap is below M (`at_most`: or equal), else (M, 0).
CapSplit split(Decimal cap, Decimal m, bool at_most) {
    // With a cap of 100000, an M of 130000 gives (100000, 30000) and an M of 80000 gives (80000,
    // 0). A negative M comes back unchanged.
    if (cap < m || (at_most && cap == m)) return {cap, m - cap};
    return {m, Decimal()};
}

CapSplit rounded(CapSplit s) {
    return {s.capped.round(), s.rest.round()};
}

// The occupation codes that feor9 accepts; the argument must already be trimmed, since two of the
// tests compare the whole code.
bool unskilled_or_agricultural(std::string_view code) {
    return text::starts_with(code, "9") || code == "8421" || code == "7333" ||
           text::starts_with(code, "61");
}

} // namespace

// Fills only what the passed records hold. base, today, schedule, lepes5 and kiva are not set
// here, yet lap12 and its helpers read them, so the caller has to supply them before the
// calculation.
AllowanceInputs AllowanceInputs::read(const RecordValues& ber, const RecordValues& fotorzs,
                                      const RecordValues& tstb, const RecordValues& tkieg,
                                      const RecordValues& kkonst, Decimal feor_hetiido,
                                      std::vector<OccupationRow> occupations) {
    AllowanceInputs in;
    in.bszber = ber.num("bszber");
    in.alkmin = ber.str("alkmin");
    // Trimmed because lap12 compares it with whole codes and prefixes.
    in.feorsz = text::trim(ber.str("feorsz"));
    const std::string azon = ber.str("azon");
    // The record key ends in the six-character month; if that cannot be read, month keeps its
    // default.
    if (azon.size() >= 6)
        if (auto m = YearMonth::parse_evho(azon.substr(azon.size() - 6))) in.month = *m;
    in.record_type = static_cast<int>(ber.num("t_ny33tip").to_int());
    in.pk180 = tstb.logical("pk180");
    in.kornem = tstb.logical("kornem");
    in.allker = tstb.logical("allker");
    in.megvalt = tstb.logical("megvalt");
    in.szabad = tstb.logical("szabad");
    in.kutat = tstb.logical("kutat");
    in.doktori = tstb.logical("doktori");
    in.rehabtol = tstb.date("rehabtol");
    in.rehabig = tstb.date("rehabig");
    in.kftol = tstb.date("kftol");
    in.rmtol = tstb.date("rmtol");
    in.rmig = tstb.date("rmig");
    in.belep = fotorzs.date("belep");
    in.tartol = fotorzs.date("tartol");
    in.szido = fotorzs.date("szido");
    in.child_care = {tkieg.date("gyestol"), tkieg.date("gyesig"), tkieg.date("gydolg"),
                     tkieg.logical("haromgy")};
    in.hetiido = tkieg.num("hetiido");
    in.feor_hetiido = feor_hetiido;
    in.occupations = std::move(occupations);
    in.k18 = kkonst.num("k18");
    in.k19 = kkonst.num("k19");
    in.k22 = kkonst.num("k22");
    return in;
}

// Packs the inputs into the record form that the rate functions take. lap12 passes a zero alap12,
// as it wants only the rate and multiplies the base itself.
SzochoRecord AllowanceInputs::as_record(int type, Decimal alap12) const {
    SzochoRecord r;
    r.alap12 = alap12;
    r.t_ny33tip = type;
    r.alkmin = alkmin;
    r.month = month;
    r.belep = belep;
    r.tartol = tartol;
    r.child_care = child_care;
    r.k18 = k18;
    r.k19 = k19;
    return r;
}

// Prorates k22 and M for a month in which the rehabilitation card starts or ends. With 22 working
// days, 11 of them covered, a k22 of 100000 and an M of 80000 become 50000 and 40000. No value
// means that neither date falls in the month, and alap4x then uses the full amounts.
std::optional<std::pair<Decimal, Decimal>> alap4xa(const AllowanceInputs& in, Decimal m) {
    if (in.rehabtol.empty()) return std::nullopt;
    const Date f = in.month.first_day(), l = in.month.last_day();
    long h = 0;
    if (!in.schedule.standard_type() && in.schedule.elter)
        for (int d = 1; d <= l.day(); ++d)
            h += in.schedule.scheduled(d) ? 1 : 0;
    // Used for standard schedules and also when the schedule marks no day, so h is never zero as a
    // divisor.
    if (h == 0) h = weekdays(f, l);
    long k = 0;
    if (YearMonth::of(in.rehabtol) == in.month)
        k = weekdays(in.rehabtol, l);
    else if (!in.rehabig.empty() && YearMonth::of(in.rehabig) == in.month)
        k = weekdays(f, in.rehabig);
    else
        return std::nullopt;
    const Decimal hd(static_cast<long long>(h)), kd(static_cast<long long>(k));
    return std::pair{(in.k22 * kd / hd).round(), (m * kd / hd).round()};
}

CapSplit alap4x(const AllowanceInputs& in, Decimal base, std::string_view code) {
    // M is the part of the base left after bszber; every code below caps this amount, not the base
    // itself.
    const Decimal m = base - in.bszber;
    const Decimal twice = (in.k22 * szocho::k_minimum_wage_times).round();
    if (code == "RH") {
        if (const auto part = alap4xa(in, m)) {
            // Both sides are prorated: the cap comes from the reduced k22 and is set against the
            // reduced M.
            const Decimal cap = (part->first * szocho::k_minimum_wage_times).round();
            return rounded(split(cap, part->second, false));
        }
        return rounded(split(twice, m, false));
    }
    if (code == "RM" || code == "MV") return rounded(split(twice, m, false));
    if (code == "KF") return rounded(split(szocho::k_public_work_cap, m, false));
    if (code == "DK") {
        // The cap follows the weekly hours: 20 hours against a divisor of 40 give half of
        // k_doctoral_cap.
        const Decimal cap = in.hetiido * szocho::k_doctoral_cap / divisor(in);
        if (cap <= m) return rounded({cap, m - cap});
        // Below the cap M is taken whole, but a negative M becomes 0 here.
        return rounded({std::max(Decimal(), m), Decimal()});
    }
    if (code == "F9" || code == "TA" || code == "P1" || code == "P2" || code == "KO" ||
        code == "SZ" || code == "KU" || code == "MG") {
        const Decimal full = code == "KU" ? szocho::k_research_cap : szocho::k_hours_cap;
        // Missing hours, or hours above k_prorate_up_to, get the full cap; otherwise it shrinks in
        // proportion, so 30 hours against 40 give three quarters of it.
        const Decimal cap = in.hetiido.is_zero() || in.hetiido > szocho::k_prorate_up_to
                                ? full
                                : in.hetiido * full / divisor(in);
        return rounded(split(cap, m, true));
    }
    if (code == "GY") return {std::min(szocho::k_child_care_cap, m).round(), Decimal()};
    // An unknown code gives zero for both parts.
    return {};
}

std::string alap4x_text(const AllowanceInputs& in, Decimal base, std::string_view code) {
    const CapSplit s = alap4x(in, base, code);
    // This code has no remainder, so its text is one field instead of two.
    if (code == "GY") return szocho_field(s.capped);
    return szocho_field(s.capped) + szocho_field(s.rest);
}

// Tells whether the occupation codes in force during the pay month all qualify. The occupation
// rows become up to five consecutive periods, and one unsuitable period touching the month is
// enough to show the list and refuse. With no usable rows the answer is true. The alkmin test
// comes first, so other employment codes are refused without a message.
bool feor9(const AllowanceInputs& in, Messages& m) {
    if (in.alkmin != "16" && in.alkmin != "20") return false;
    struct Period {
        Date from, to;
        std::string code;
    };
    std::array<std::optional<Period>, 5> slots;
    const Date year_end(in.month.year, 12, 31);
    // Each row closes the period before it and opens its own. Rows dated 1 January and 1 May give
    // 1 January to 30 April and 1 May to 31 December. Nothing here sorts them, so they must arrive
    // in date order.
    for (const auto& row : in.occupations) {
        const std::string code = text::trim(row.feorsz);
        if (code.empty() || row.datum.empty()) continue;
        bool placed = false;
        for (auto& s : slots) {
            if (!s) {
                s = Period{row.datum, year_end, code};
                placed = true;
                break;
            }
            // An end date of year_end marks the period that is still open; periods closed earlier
            // keep their end.
            if (s->to == year_end) s->to = row.datum.add_days(-1);
        }
        (void)placed; // a sixth and later row only closes the fifth period
    }
    const Date f = in.month.first_day(), l = in.month.last_day();
    std::string text;
    bool problem = false;
    for (const auto& s : slots) {
        if (!s) continue;
        text += s->from.str() + "-" + s->to.str() + " " + s->code + "\n";
        // Two ranges overlap when each starts no later than the other ends; periods outside the
        // month are listed but cannot cause a refusal.
        if (s->from <= l && s->to >= f && !unskilled_or_agricultural(s->code)) problem = true;
    }
    if (!problem) return true;
    m.show("FEOR PROBLÉMA", text + "A tözsadatban is módosítsa!");
    return false;
}

std::string kedv27(Decimal, int) {
    return std::string(80, ' ');
}

std::string Lap12Result::text() const {
    return szocho_field(best.amount) + best.code + szocho_field(Decimal(best.type)) + best.label;
}

Lap12Result lap12(const AllowanceInputs& in, Messages& m) {
    Lap12Result out;
    out.record_type = in.record_type;
    const Date end = in.month.last_day();
    const YearMonth pay = in.month;
    const Decimal b = in.base;

    // Year counters, to the last day of the pay month.
    const int ge = gyesev1(in.child_care, in.belep, pay);
    // Both checks must hold. An empty today falls back to the last day of the pay month.
    const bool gy_window = gyesok1(in.child_care, in.belep, in.today.empty() ? end : in.today) &&
                           gyesok2(in.child_care, in.belep, pay);
    // The type must be settled before ag is computed, because evszam1 receives it as an argument.
    if (ge <= 3 && gy_window && !in.child_care.haromgy && ge != 0) out.record_type = 47;
    if (ge <= 5 && gy_window && in.child_care.haromgy) out.record_type = 57;
    // Outside the zone case sy is 0, which also passes the sy <= 3 test further down; there
    // zone_rate determines the amount.
    const int sy = in.szabad && in.belep >= Date(2013, 1, 1) ? evszam1(in.belep, end) : 0;
    const int ag = evszam1(in.szido, end, out.record_type);

    std::array<Candidate, 12> pos;
    // Writes the candidate into slot p, counted from 1, replacing whatever was there. Without a
    // rate the candidate is named but its amount stays 0. out.alap12 is overwritten at each
    // pricing, so it holds the base of the candidate priced last in this order, not of the one
    // ranked best.
    auto fill = [&](int p, const char* code, int type, const char* label, int priority,
                    std::optional<Decimal> rate) {
        Candidate& c = pos[static_cast<std::size_t>(p - 1)];
        c.code = code;
        c.type = type;
        c.label = label;
        c.priority = priority;
        c.amount = Decimal();
        if (rate) {
            out.alap12 = alap4x(in, b, code).capped;
            c.amount = (out.alap12 * *rate).round();
        }
    };

    const bool employee_code = in.alkmin == "20" || in.alkmin == "71";
    // Three outcomes for the young: P2 without pk180, P1 at k19 while the two-year test on belep
    // holds, and P1 at k18 after that. kornem rules out all three.
    if (!in.szido.empty() && evszam2a(in.szido, 25) >= pay && employee_code) {
        if (!in.pk180 && !in.kornem)
            fill(8, "P2", 49, "25 év alatti", 8, in.k18);
        else if (evszam2(in.belep, 2) >= pay && !in.kornem)
            fill(1, "P1", 48, "pályakezdő<=180(2év)", 0, in.k19);
        else if (!in.kornem)
            fill(1, "P1", 49, "pályakezdő<=180(0év)", 0, in.k18);
    }
    if (in.allker) {
        // The rate of the stored amount: past the third year the allowance is 0 and does not
        // compete.
        if (const auto rate = job_seeker_rate(in.as_record(46, Decimal())))
            fill(2, "TA", 46, "tartósan álláskereső", 3, *rate);
    }
    // The last permitted year, 3 or with haromgy 5, is priced with k18 and the earlier ones with
    // k19.
    if (gy_window && ge <= 3 && !in.child_care.haromgy)
        fill(3, "GY", 47, "GYES,GYED,GYET vissza", 5, ge == 3 ? in.k18 : in.k19);
    else if (gy_window && in.child_care.haromgy && ge <= 5)
        fill(3, "GY", 57, "GYES,GYED,GYET vissza", 0, ge == 5 ? in.k18 : in.k19);
    if (in.megvalt) fill(4, "MV", 44, "megvált.mk.vállalkozó", 0, in.k19);
    // The card counts through the whole month in which it ends; alap4xa then reduces the base for
    // the days.
    if (!in.rehabtol.empty() && !in.rehabig.empty() && YearMonth::of(in.rehabig) >= pay)
        fill(5, "RH", 41, "rehabilitációs kártya", 0, in.k19);
    if (!in.kftol.empty()) fill(6, "KF", 42, "Közfoglalkoztatás", 0, in.k18);
    if (!in.rmtol.empty() && !in.rmig.empty() && YearMonth::of(in.rmig) >= pay)
        fill(7, "RM", 43, "Részmunkaidős", 0, in.k18);
    if (ag >= 55 && employee_code && !in.kornem) fill(9, "KO", 50, "55 év feletti", 8, in.k18);
    const bool after_2013 = pay >= YearMonth{2013, 1}, after_2015 = pay >= YearMonth{2015, 7};
    if (text::starts_with(in.feorsz, "9") && after_2013) {
        // First named with amount 0, then priced only if feor9 agrees. A refused candidate
        // therefore keeps its code and label but gains nothing in the ranking, and feor9, which
        // may show a message, runs once.
        fill(10, "F9", 45, "szakképzetlen(FEOR9)", 0, std::nullopt);
        if (feor9(in, m)) fill(10, "F9", 45, "szakképzetlen(FEOR9)", 0, in.k18);
    } else if ((in.feorsz == "7333" || in.feorsz == "8421" || text::starts_with(in.feorsz, "61")) &&
               after_2015) {
        fill(10, "MG", 75, "mezőgazdasági fogl.", 0, std::nullopt);
        if (feor9(in, m)) fill(10, "MG", 75, "mezőgazdasági fogl.", 0, in.k18);
    }
    if (in.szabad && sy <= 3)
        fill(11, "SZ", 51, "Szabad váll.övezet", 0, zone_rate(in.as_record(51, Decimal())));
    if (in.kutat) fill(12, "KU", 52, "Kutatók kedv.", 0, in.k19);
    // Shares slot 12 with the line above, so when both flags are set this later fill is the one
    // that stands.
    if (in.doktori) fill(12, "DK", 62, "Doktori kedv.", 0, in.k18);

    // Ranking: the largest absolute amount ends last, among equal amounts the higher priority.
    for (std::size_t i = 0; i + 1 < pos.size(); ++i)
        for (std::size_t j = i + 1; j < pos.size(); ++j) {
            // The sign is ignored. Of amounts 0, 14500 with priority 0 and 14500 with priority 8,
            // the last one ends at the back, where best is taken from.
            const Decimal ai = pos[i].amount.abs(), aj = pos[j].amount.abs();
            if (ai > aj || (ai == aj && pos[i].priority > pos[j].priority))
                std::swap(pos[i], pos[j]);
        }
    out.ranked = pos;
    out.best = pos.back();

    // The step display.
    if (in.lepes5 && !in.kiva) {
        std::string lines;
        bool marked = false;
        for (const auto& c : pos) {
            // Only candidates with a positive amount are listed, in ranking order with the best
            // one last.
            if (c.amount <= Decimal()) continue;
            for (const char* mc : {"P1", "TA", "GY", "P2", "KO", "F9", "MG"})
                marked = marked || c.code == mc;
            lines += c.label + szocho_field(c.amount) + (marked ? "*" : " ") + "\n";
        }
        // The box appears only if at least one of the seven codes above has a positive amount;
        // other candidates alone show nothing.
        if (marked)
            m.show("2013-tól ", "Munkakörre előírt heti munkaidő=" + shown_number(divisor(in), -1) +
                                    "\n" + "Dolgozónál rögzített heti munkaidő=" +
                                    shown_number(in.hetiido, -1) + "*" + "\n" + lines);
    }
    return out;
}

} // namespace dax::engine
