/*
 * Turns one stored work period and its worker into pay, deductions and a net amount. ebersz reads
 * the rows, has them copied into plain structs, passes those to calculate_period and writes the
 * results back. calculate_period touches no database, and its order matters: the contributions
 * must be final before sumlev is summed, the garnishment is a share of what they leave, and cash
 * rounding comes last.
 */
#include "casual/period_calculation.h"

#include "core/text.h"
#include "engine/income_tax.h"
#include "platform/store/cursor.h"
#include "schema/widths.h"

namespace dax::casual {

namespace store = platform::store;

namespace {

Decimal percent(Decimal amount, const char* rate) {
    return (amount * Decimal::parse(rate) / Decimal(100)).round();
}

Decimal not_below_zero(Decimal d) {
    return d < Decimal(0) ? Decimal(0) : d;
}

} // namespace

bool full_calculation(std::string_view kod, int mod1) {
    return kod == "06" && mod1 == 2;
}

Decimal ticket_per_day(std::string_view kod) {
    if (kod == "03" || kod == "05") return Decimal(500);
    if (kod == "06") return Decimal(1000);
    if (kod == "07") return Decimal(3000);
    return Decimal(0);
}

// Works on the magnitude and puts the sign back at the end, so -1233 becomes -1235 just as 1233
// becomes 1235. The difference is taken from the unrounded input: 1232.4 gives 1230 and a kerek of
// -2.4.
CashRounding e_kerek(Decimal kifiz) {
    const Decimal whole = kifiz.round();
    const bool negative = whole < Decimal(0);
    const std::int64_t magnitude = negative ? -whole.int_part() : whole.int_part();
    const std::int64_t d = magnitude % 10;
    std::int64_t rounded = magnitude;
    if (d == 1 || d == 2)
        rounded -= d;
    else if (d == 3 || d == 4)
        rounded += 5 - d;
    else if (d == 6 || d == 7)
        rounded -= d - 5;
    else if (d == 8 || d == 9)
        rounded += 10 - d;
    const Decimal out = Decimal::from_raw((negative ? -rounded : rounded) * Decimal::k_scale);
    return {out, out - kifiz};
}

PeriodResult calculate_period(const PeriodInput& p, const WorkerInput& w, const CasualRates& r) {
    PeriodResult o;
    // An hourly wage above zero wins over the daily one: 40 hours at 1000 give 40000 even when
    // napiber is filled too.
    o.berido = (p.oraber > Decimal(0) ? p.ledora * p.oraber : p.lednap * p.napiber).round();
    const bool full = full_calculation(p.kod, p.mod1);
    Decimal fixed;
    if (full) {
        fixed = o.berido + p.berszab + p.bszber;
        const Decimal pay = fixed + p.potft;
        o.bber = (fixed - p.bszber).round() + p.potft;
        o.supbr = pay;
        // The pay is taxed as a twelfth of a year's income: 50000 is taxed as 600000 and a twelfth
        // of that tax is kept. A positive b98 then replaces the computed tax.
        o.jovado = not_below_zero(engine::ado(pay * Decimal(12)) / Decimal(12)).round();
        if (p.b98 > Decimal(0)) o.jovado = p.b98;
        if (!text::is_blank(w.mpaz)) {
            // From October the 10 per cent goes into ny2ft alone; before that, or without a start
            // date, it is split 2 and 8 between ny2ft and ny6ft.
            if (!p.tol.empty() && p.tol.month() >= 10) {
                o.ny2ft = percent(pay, "10");
            } else {
                o.ny2ft = percent(pay, "2");
                o.ny6ft = percent(pay, "8");
            }
        } else {
            o.ny8ft = percent(pay, "10");
        }
        o.tbalap = o.ny33alap = o.tb3alap = pay;
        o.tb3ft = percent(pay, "4");
        if (w.kell4) o.tb2ft = percent(pay, "3");
        o.munjar = percent(pay, "1.5");
        o.esz27 = (pay * r.k19).round();
        if (o.esz27 > Decimal(0) && text::starts_with(w.feorsz, "9")) {
            // Unqualified work: the allowance's base is the pay up to the hours' share of a
            // 100 000-forint month of 174 hours.
            const Decimal cap = p.ledora / Decimal(174) * Decimal(100000);
            // With 87 hours the cap is 50000, so a pay of 60000 gives an alap12 of 50000 and a pay
            // of 40000 counts whole.
            o.alap12 = not_below_zero(cap <= pay ? cap : pay).round();
            o.esz27 = not_below_zero(o.esz27 - (o.alap12 * r.k18).round());
        }
        // Must come before the sum below, or the waived items would still be deducted.
        if (w.nyugtip > 1) o.tb2ft = o.munjar = Decimal(0);
    } else if (!w.kulfbizt) {
        o.ktjegy = p.lednap * ticket_per_day(p.kod);
    }
    // esz27 stays out of this sum, so it does not lower the worker's net pay.
    o.sumlev = o.ny2ft + o.ny6ft + o.ny8ft + o.jovado + o.munjar + o.tb3ft + o.tb2ft;
    // Holiday and sick-leave pay enter only the full calculation.
    o.oszjar = full && fixed != Decimal(0) ? fixed + p.potft : o.berido + p.potft;
    const Decimal net = o.oszjar - o.sumlev;
    Decimal rate;
    for (int i = 0; i < 3; ++i)
        if (text::starts_with(p.plkod[i], "L")) rate += p.plsz[i];
    // Several L lines add up: 33 and 20 make 53 per cent. Exactly 90 is still deducted; 60 and 40
    // make 100, which drops the whole garnishment rather than capping it.
    if (rate > Decimal(90)) {
        o.notice = employees::Refusal{"HIBA", text::trim(w.azon) + " " + text::trim(w.tnev) +
                                                  "\nLetiltás%=" + rate.str(2) +
                                                  "Letiltás érvénytelen,Javitsa!"};
        rate = Decimal(0);
    }
    if (rate > Decimal(0)) o.levft = (net * rate / Decimal(100)).round();
    o.sumlev += o.levft;
    o.kifiz = o.oszjar - o.sumlev;
    if (!text::is_blank(w.bank)) {
        // A transfer keeps the amount as it is and leaves kerek at zero.
        o.utal = o.kifiz;
        o.kifiz = Decimal(0);
    } else {
        const CashRounding c = e_kerek(o.kifiz);
        o.kifiz = c.kifiz;
        o.kerek = c.kerek;
    }
    return o;
}

PeriodInput period_input(const store::Cursor& e) {
    PeriodInput p;
    p.kod = text::trim(e.str("kod"));
    p.mod1 = static_cast<int>(e.num("mod1").int_part());
    p.tol = e.date("tol");
    p.lednap = e.num("lednap");
    p.ledora = e.num("ledora");
    p.oraber = e.num("oraber");
    p.napiber = e.num("napiber");
    p.berszab = e.num("berszab");
    p.bszber = e.num("bszber");
    p.potft = e.num("potft");
    p.b98 = e.num("b98");
    for (int i = 0; i < 3; ++i) {
        const std::string n = std::to_string(i + 1);
        p.plkod[i] = text::trim(e.str("plkod" + n));
        p.plsz[i] = e.num("plsz" + n);
    }
    return p;
}

WorkerInput worker_input(const store::Cursor& a) {
    WorkerInput w;
    // Without a worker row the defaults apply: mpaz and bank are blank, so the full calculation
    // uses ny8ft and the net is paid in cash.
    if (a.eof()) return w;
    w.azon = a.str("azon");
    w.tnev = a.str("tnev");
    w.mpaz = a.str("mpaz");
    w.feorsz = text::trim(a.str("feorsz"));
    w.bank = a.str("bank");
    w.kell4 = a.logical("kell4");
    w.kulfbizt = a.logical("kulfbizt");
    w.nyugtip = static_cast<int>(a.num("nyugtip").int_part());
    return w;
}

CasualRates casual_rates(store::Database& db) {
    store::Cursor k = db.cursor("kkonst");
    k.go_top();
    if (k.eof()) return {};
    return {k.num("k19"), k.num("k18")};
}

std::optional<employees::Refusal> ebersz(store::Database& db, std::int64_t recno) {
    if (recno == 0) return employees::Refusal{"KÖZLEMÉNY", k_nothing_chosen};
    store::Transaction tx(db);
    store::Cursor e = db.cursor("eber");
    e.go(recno);
    if (e.eof()) return employees::Refusal{"KÖZLEMÉNY", k_nothing_chosen};
    store::Cursor a = db.cursor("alkt");
    a.set_order("azon");
    a.seek_exact(e.str("azon"));
    const PeriodResult r = calculate_period(period_input(e), worker_input(a), casual_rates(db));
    // The whole result is written, zeros included, so a period that switches between the ticket
    // and the full calculation keeps no amounts from its earlier run.
    const std::pair<const char*, Decimal> fields[] = {
        {"berido", r.berido},   {"supbr", r.supbr},     {"bber", r.bber},
        {"jovado", r.jovado},   {"ny8ft", r.ny8ft},     {"ny2ft", r.ny2ft},
        {"ny6ft", r.ny6ft},     {"tbalap", r.tbalap},   {"ny33alap", r.ny33alap},
        {"tb3alap", r.tb3alap}, {"tb3ft", r.tb3ft},     {"tb2ft", r.tb2ft},
        {"munjar", r.munjar},   {"esz27", r.esz27},     {"alap12", r.alap12},
        {"ktjegy", r.ktjegy},   {"valljar", r.valljar}, {"nyugado", r.nyugado},
        {"oszjar", r.oszjar},   {"sumlev", r.sumlev},   {"levft", r.levft},
        {"kifiz", r.kifiz},     {"utal", r.utal},       {"kerek", r.kerek}};
    for (const auto& [name, value] : fields)
        e.replace(name, value);
    // Set in the same transaction as the amounts, so the mark and the figures are stored together.
    e.replace("szamf", true);
    tx.commit();
    return r.notice;
}

} // namespace dax::casual
