/*
 * Works out an employee's contribution bases first and then the contributions taken from them,
 * passing everything through the calculation context. The pension and health bases feed the 10 %,
 * 4 % and 3 % parts, and adoer14 decides how much of each is really paid; the rest is kept in the
 * xnemfiz fields. Fund membership, the relation code and the flags of the parameter records choose
 * the branches. The fund rates, the company member's amount and the item sums must be in the
 * context before the step runs. Insured days are counted by one function, used both on items in
 * memory and on stored ones.
 */
#include "engine/contributions.h"

#include <algorithm>

#include "core/text.h"
#include "engine/income_tax.h"
#include "engine/pay_item_pass.h"
#include "engine/pay_record.h"
#include "platform/store/cursor.h"
#include "schema/widths.h"
#include "setup/pay_item_parameters.h"
#include "setup/tax_rates.h"

namespace dax::engine {

namespace store = platform::store;

namespace {

// The rate is a fraction, not a percentage: 123 456 at 0.1 gives 12 345.6, rounded to 12 346.
Decimal pct(Decimal base, Decimal rate) {
    return (base * rate).round();
}
Decimal pct(Decimal base, const char* rate) {
    return pct(base, Decimal::parse(rate));
}

// The year's holiday and study-leave days of the employee, summed over his pay records of the
// year, into his holiday account row of the year; nothing without such a row.
void holiday_totals(store::Database& db, std::string_view azon15, int year) {
    // The identifier is padded to its full width so that the year stands at a fixed place in the
    // key and the prefix matches this employee alone.
    const std::string id = text::pad_right(azon15, schema::k_azon_width);
    const std::string prefix = id + std::to_string(year);
    store::Cursor s = db.cursor("szabi");
    s.set_order("azon");
    if (!s.seek_exact(prefix)) return;
    Decimal szabnap, tanszab;
    store::Cursor b = db.cursor("ber");
    b.set_order("azon");
    for (bool f = b.seek(prefix); f && !b.eof() && text::starts_with(b.str("azon"), prefix);
         b.skip()) {
        szabnap += b.num("szabnap");
        tanszab += b.num("tanszab");
    }
    // The totals are summed afresh from the pay records and overwrite the old ones, so running the
    // step again does not double them.
    write_fields(db, "szabi", s.recno(), {{"szabnap", szabnap}, {"tanszab", tanszab}});
}

} // namespace

std::string InsuredDays::text() const {
    return text::pad_left(std::to_string(days), 5) + text::pad_left(std::to_string(month_days), 5) +
           text::pad_left(amount.round().str(0), 10);
}

InsuredDays insured_days(const std::vector<timedata::PayItemRow>& items, std::string_view fogjel1,
                         YearMonth month, const std::function<bool(int)>& admits) {
    InsuredDays r;
    if (text::trim(fogjel1) != "E") return r;
    for (const auto& it : items) {
        if (it.tol.empty() || it.ig.empty()) continue;
        if (!admits(it.kod)) continue;
        r.amount += it.ft;
        // Both ends count and a reversed range adds 0 days. Items of 1 to 15 and 10 to 20 give 15
        // + 11 = 26.
        r.days += static_cast<int>(std::max<long>(0, it.ig - it.tol + 1));
    }
    // Without days the amount is dropped too, so an empty result is zero throughout.
    if (r.days == 0) return {};
    r.month_days = r.days;
    if (r.days == 30 || r.days == 31) r.month_days = 30;
    // The number of days decides, not the dates: 28 days in February become 30, while 28 in March
    // stay 28.
    if (month.month == 2 && (r.days == 28 || r.days == 29)) r.month_days = 30;
    return r;
}

InsuredDays tbk08(store::Database& db, std::string_view azon21, std::string_view mode,
                  const InsuredDayTables& t) {
    if (!db.has_table(t.ber) || !db.has_table(t.potlek) || !db.has_table(t.matrix)) return {};
    const std::string key(azon21);
    store::Cursor b = db.cursor(t.ber);
    b.set_order("azon");
    if (!b.seek_exact(key)) return {};
    const auto month = YearMonth::parse_evho(text::right(text::trim(key), 6));
    if (!month) return {};
    std::vector<timedata::PayItemRow> items;
    store::Cursor p = db.cursor(t.potlek);
    p.set_order("azon");
    for (bool f = p.seek(key); f && !p.eof() && p.str("azon") == key; p.skip()) {
        timedata::PayItemRow r;
        r.kod = std::atoi(text::trim(p.str("kod")).c_str());
        r.ft = p.num("ft");
        r.tol = p.date("tol");
        r.ig = p.date("ig");
        items.push_back(r);
    }
    setup::PayItemParameters matrix(db, t.matrix);
    const std::int64_t count = matrix.count();
    const bool x = mode == "X";
    return insured_days(items, b.str("fogjel1"), *month, [&](int code) {
        // Codes outside the parameter table are refused in either mode, before the parameters are
        // looked up.
        if (code < 1 || code > count) return false;
        if (!x) return true;
        const auto params = matrix.params(code);
        return params && params->flag("nyjplus");
    });
}

void contributions(store::Database& db, CalcContext& c, const ContributionInputs& in, Messages& m,
                   const RunDialog& run) {
    const RecordValues& tkieg = *in.tkieg;
    const RecordValues& kkonst = *in.kkonst;
    const RecordValues& ceg = *in.ceg;
    const std::string& a = in.alkmin;
    const bool member = a == "21" || a == "30";
    // Code "17" pays no pension or health contribution.
    const bool none = a == "17";
    const bool kozepfok = ceg.logical("kozepfok");
    const Decimal k22 = kkonst.num("k22");
    auto base = [&](int n) { return bersztbal(c, n, in.nyktg, in.k24); };
    // mmktg is a percentage and must stay below 100. With 5, a sum of 95 000 becomes 95 000 * 100
    // / 95 = 100 000; with 0 the sum is only rounded.
    auto gross_up = [&](Decimal x) {
        return (x * Decimal(100) / (Decimal(100) - c.mmktg)).round();
    };
    const bool szolnem = tkieg.logical("szolnem");

    // 1. Pension base; a company member's is at least his prorated minimum. Sick pay paid by the
    //    firm bears the pension contribution and nothing else.
    c.xtbalap = gross_up(base(1));
    // For a member the grossed-up base is replaced, not raised: the larger of the prorated minimum
    // and tarsasft counts.
    if (member)
        c.xtbalap = std::max(csokk12(kozepfok ? Decimal(161000) : k22, "2", "E", in.month,
                                     in.person, in.absences, c.cs12x),
                             c.tarsasft);
    // Added after the minimum was applied, so this sum cannot help a member to reach it. It goes
    // into the pension base only.
    c.xtbalap += c.sum("amitap");
    // 2. Health base and contributions.
    if (a != "40" && a != "53" && a != "29") {
        c.xtb3alap = gross_up(base(2));
        // The health minimum is one and a half times the pension one: 161 000 * 1.5 = 241 500. The
        // two fixed amounts have to change together.
        if (member)
            c.xtb3alap =
                std::max(csokk12(kozepfok ? Decimal(241500) : (k22 * Decimal::parse("1.5")).round(),
                                 "1", "E", in.month, in.person, in.absences, c.cs12x),
                         c.tarsasft);
        if (!none) {
            const Decimal c4 = pct(c.xtb3alap, "0.04");
            // adoer14 works on the shared context, so keep the order of its calls: 4 %, then 3 %,
            // then 10 %.
            c.xtb3ft = adoer14(c, c4, "4", szolnem, a);
            // The part not paid: a base of 200 000 gives 8 000, and if adoer14 returns 5 000, then
            // 3 000 is noted here.
            c.xnemfiz4 = std::max(Decimal(), c4 - c.xtb3ft);
            if (tkieg.logical("kell4")) {
                const Decimal c3 = pct(c.xtb3alap, "0.03");
                c.xtb2ft = adoer14(c, c3, "3", szolnem, a);
                c.xnemfiz3 = std::max(Decimal(), c3 - c.xtb2ft);
            }
        }
    }
    // 3. Other bases.
    c.w6 = base(3);
    c.mny15alap = base(6);
    c.mekhoalap = base(7);
    c.me04alap = tkieg.logical("e04k") ? base(8) : Decimal();

    // 4. Pension part.
    {
        StepCollector display(ceg.logical("lepes2"), "TB. LÉPÉSENKÉNT");
        holiday_totals(db, text::left(in.key, schema::k_azon_width), in.month.year);
        display.add("Tárgyhavi dolgozó  tbalap ", c.xtbalap, m, run);
        display.add("Tárgyhavi dolgozó Etbalap ", c.xtb3alap, m, run);
        display.add("Tárgyhavi dolgozó EKHOalap", c.mekhoalap, m, run);
        if (text::trim(in.fogjel1) == "E") {
            const InsuredDays d = insured_days(*in.items, in.fogjel1, in.month, in.admits_pension);
            // Testing for zero days first keeps the division valid. The limit is per insured day:
            // over 30 days a base of 33 000 is 1 100 a day and becomes 0, while 33 300 is exactly
            // 1 110 and stays. The lines displayed above still show the base before this test.
            if (d.days == 0 || c.xtbalap / Decimal(d.days) < Decimal(1110)) c.xtbalap = Decimal();
        }
        c.xny2ft = c.xny6ft = c.xny8ft = c.xkidft = c.xkimft = Decimal();
        if (!none) {
            const Decimal c10 = pct(c.xtbalap, "0.1");
            // A fund member's 10 % goes to xny2ft, anybody else's to xny8ft; the other one stays
            // at the zero set above.
            if (!c.mmpaz.empty()) {
                c.xny2ft = adoer14(c, c10, "10", szolnem, a);
                c.xnemfiz10 = std::max(Decimal(), c10 - c.xny2ft);
                c.xkidft = (c.xtbalap * c.mdktg / Decimal(100)).round();
                // The counterpart of the grossing up: with mmktg 5, a base of 100 000 made from 95
                // 000 gives back the 5 000.
                c.xkimft = (c.xtbalap * c.mmktg / Decimal(100)).round();
            } else {
                c.xny8ft = adoer14(c, c10, "10", szolnem, a);
                c.xnemfiz10 = std::max(Decimal(), c10 - c.xny8ft);
            }
        }
        display.add("Levont   10%", c.xny8ft, m, run);
        display.add("Levont    8%", c.xny6ft, m, run);
        display.add("Levont    4%", c.xtb3ft, m, run);
        display.add("Levont    3%", c.xtb2ft, m, run);
        display.add("Levont 2/10%", c.xny2ft, m, run);
        display.add("Levont dolgozói kieg.", c.xkidft, m, run);
        display.add("Vállalat munkáltatói kieg.", c.xkimft, m, run);
        // The employer's supplement xkimft is left out, as this is the sum borne by the employee.
        c.stbnyft = c.xny8ft + c.xny6ft + c.xny2ft + c.xkidft + c.xtb3ft + c.xtb2ft;
        display.add("***vége***", Decimal(), m, run);
    }
    // 5. How the family allowance was used.
    if (ceg.logical("lepes1")) m.show("KÖZLEMÉNY", c.xervd);
    // 6. Labour market.
    c.xmunjar = tkieg.logical("munjark") ? pct(c.xtb3alap, "0.015") : Decimal();
    // Both labour-market contributions are taken from the health base, so section 2 has to come
    // first.
    c.xvalljar = tkieg.logical("valljark") ? pct(c.xtb3alap, "0.015") : Decimal();
    // 7. EKHO.
    const Decimal ekhotip = tkieg.num("ekhotip");
    if (ekhotip == Decimal(4))
        c.xekhoft = pct(c.mekhoalap, setup::rates::k_ekho_pensioner);
    else if (ekhotip == Decimal(2) || ekhotip == Decimal(3))
        c.xekhoft = pct(c.mekhoalap, setup::rates::k_ekho);
    else
        c.xekhoft = Decimal();
    if ((ekhotip == Decimal(4) || ekhotip == Decimal(2)) && !c.mmpaz.empty()) {
        m.show("ELLENTMONDÁS", "EKHO mérték,nyugdijp.tagság.");
        c.xny6ft = Decimal();
    }
    // 8. 14 % EHO.
    c.xe04ft = pct(c.me04alap, setup::rates::k_eho_individual);
    // 9.
    if (none) c.stbnyft = Decimal();
}

} // namespace dax::engine
