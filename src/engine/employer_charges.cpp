/*
 * Works out charge amounts and minimum bases of an employee-month from stored records. The
 * prorated amounts share one path: entry and leaving dates give a cap in thirtieths of the monthly
 * amount, absences are counted as distinct calendar days, and those days are then taken off the
 * cap. The vocational base goes through a filled VocationalInputs, the exemptions and the year
 * class of szakev. The overloads that take the database and a pay-record key gather the records
 * and hand them to the calculating ones; a pay record not found gives 0.
 */
#include "engine/employer_charges.h"

#include <algorithm>
#include <set>

#include "core/text.h"
#include "engine/pay_record.h"
#include "platform/store/cursor.h"
#include "schema/widths.h"
#include "timedata/absences.h"

namespace dax::engine {

namespace store = platform::store;

namespace {

bool in_month(Date d, YearMonth m) {
    return !d.empty() && YearMonth::of(d) == m;
}

// Days marked absent from day 1 to `last` (each day once).
template <class Pred>
int marked_days(YearMonth month, int last, const std::vector<InsuredAbsence>& absences,
                Pred counts) {
    // Day numbers in a set, so overlapping absences count a day once: 3 to 10 and 8 to 12 give 10
    // days.
    std::set<int> days;
    const Date first = month.first_day(), end(month.year, month.month, last);
    for (const auto& a : absences) {
        if (!counts(a) || a.tol.empty()) continue;
        const Date from = std::max(a.tol, first);
        // An empty end counts through `last`; an absence wholly outside the month gives `from`
        // after `to` and adds nothing.
        const Date to = a.ig.empty() ? end : std::min(a.ig, end);
        for (Date d = from; d <= to; d = d.add_days(1))
            days.insert(d.day());
    }
    return static_cast<int>(days.size());
}

// A monthly amount prorated by the entry and leaving in the month (amount / 30 a day). `last` is
// the month's last day counted.
Decimal month_cap(Decimal amount, YearMonth month, int last, const InsuredPerson& p,
                  std::string* lines) {
    auto line = [&](const std::string& s) {
        if (lines) *lines += s + "\r";
    };
    auto daily = [&](long days) { return amount * Decimal(days) / Decimal(30); };
    Decimal cap = amount;
    const bool entry = in_month(p.belep, month);
    if (entry) {
        const int e = p.belep.day();
        if (e == 1) {
            cap = amount;
        } else if (e == last) {
            cap = daily(1);
        } else {
            // Both ends count: entry on the 11th of a 31-day month gives 21 days, so 7110 becomes
            // 4977. When `last` is cut to 30, entry on the 31st gives 0.
            const long days = std::clamp<long>(last - e + 1, 0, 30);
            cap = daily(days);
            line("Biztositott napok=" + std::to_string(days));
        }
        line("Belépés dátuma=" + p.belep.str());
        line("Maximum Ft=" + cap.round().str(0));
    }
    // Leaving replaces the cap set by the entry instead of cutting it further. Entry on the 10th
    // and leaving on the 20th give 11 days; leaving on the 31st adds no extra day, so 1 to 31
    // comes to 30 thirtieths, the whole amount.
    if (in_month(p.kilepdat, month)) {
        const int k = p.kilepdat.day();
        if (entry)
            cap = daily(std::max<long>(0, k - p.belep.day() + (k == 31 ? 0 : 1)));
        else
            cap = k >= last ? amount : daily(k);
        line("Kilépés dátuma=" + p.kilepdat.str());
        line("Maximum Ft=" + cap.round().str(0));
    }
    return cap;
}

// The monthly cap less the absent days `t`.
Decimal after_absence(Decimal amount, Decimal cap, int last, int t) {
    auto daily = [&](long days) { return amount * Decimal(days) / Decimal(30); };
    Decimal r;
    // An uncut cap is recounted from the days present: in a 31-day month one absent day still
    // leaves 30 thirtieths, and five leave 26, or 6162 of 7110. A cap cut by entry or leaving
    // loses a thirtieth per absent day: 4977 less five days is 3792.
    if (t == 0)
        r = cap;
    else if (t >= last)
        r = Decimal();
    else if (cap == amount)
        r = daily(last - t);
    else
        r = cap - daily(t);
    // Absent days are counted from day 1, even before the entry, so they can outweigh a cut cap;
    // the floor stops a negative result.
    return std::max(Decimal(), r);
}

} // namespace

std::vector<InsuredAbsence> insured_absences(store::Database& db, std::string_view azon21) {
    return insured_absences(db, timedata::month_absences(db, azon21));
}

std::vector<InsuredAbsence> insured_absences(store::Database& db,
                                             const std::vector<timedata::AbsenceRow>& rows) {
    std::vector<InsuredAbsence> out;
    store::Cursor tvok = db.cursor("tvok");
    tvok.set_order("kod");
    for (const auto& a : rows) {
        InsuredAbsence x{a.kod, "", a.tol, a.ig};
        // A code not found keeps an empty `tbkod`, which matches none of the insurance codes
        // tested later. The row is still kept, because koppny also tests `kod`.
        if (tvok.seek_exact(text::pad_right(a.kod, 2))) x.tbkod = text::trim(tvok.str("tbkod"));
        out.push_back(x);
    }
    return out;
}

Decimal koppny(std::string_view alkmin, Decimal bizt, YearMonth month, const InsuredPerson& p,
               const std::vector<InsuredAbsence>& absences) {
    if (alkmin != "53" && alkmin != "29") return Decimal();
    if (bizt == Decimal(3)) return Decimal();
    const int last = month.last_day().day();
    // Code "01" counts by the absence code itself, the others by insurance code; this set is not
    // the one csokk12 uses.
    const int t = marked_days(month, last, absences, [](const InsuredAbsence& a) {
        return a.kod == "01" || text::starts_with(a.tbkod, "1") || a.tbkod == "23" ||
               a.tbkod == "41" || a.tbkod == "42";
    });
    const Decimal amount(7110);
    return after_absence(amount, month_cap(amount, month, last, p, nullptr), last, t).round();
}

// Must accept the same codes as the first test of koppny: when this is false the stored-record
// overload passes an empty absence list, so a code accepted only there would be charged without
// its absences.
bool koppny_applies(std::string_view alkmin) {
    return alkmin == "53" || alkmin == "29";
}

// The month is the last six characters of the record key; a key that does not parse gives 0. An
// employee record not found leaves both dates empty, so only absences reduce the amount.
Decimal koppny(const RecordValues& ber, const RecordValues& fotorzs, const RecordValues& tkieg,
               const std::vector<InsuredAbsence>& absences) {
    const std::string key = text::trim(ber.str("azon"));
    const auto month = YearMonth::parse_evho(text::right(key, 6));
    if (!month) return Decimal();
    InsuredPerson p;
    if (fotorzs.found())
        p = {fotorzs.date("belep"), fotorzs.date("kilepdat"), text::trim(fotorzs.str("alkmin"))};
    return koppny(text::trim(ber.str("alkmin")), tkieg.num("bizt"), *month, p, absences);
}

Decimal koppny(store::Database& db, std::string_view azon21) {
    const std::string key(azon21);
    const RecordValues ber = RecordValues::seek(db, "ber", "azon", key);
    if (!ber.found()) return Decimal();
    const std::vector<InsuredAbsence> absences = koppny_applies(text::trim(ber.str("alkmin")))
                                                     ? insured_absences(db, key)
                                                     : std::vector<InsuredAbsence>{};
    return koppny(ber,
                  RecordValues::seek(db, "fotorzs", "azon", text::left(key, schema::k_azon_width)),
                  RecordValues::seek(db, "tkieg", "azon", key), absences);
}

Decimal csokk12(Decimal amount, std::string_view kind, std::string_view mode, YearMonth month,
                const InsuredPerson& p, const std::vector<InsuredAbsence>& absences,
                std::string& lines) {
    auto line = [&](const std::string& s) { lines += s + "\r"; };
    const std::string head = kind == "1"   ? "Egészségbiztositási alap"
                             : kind == "2" ? "Nyugdijbiztositási alap"
                                           : "Szoc.hozzájárulási alap";
    line(head + (mode == "E" ? "(Elvárt)" : "(Tényleges)") + amount.round().str(0));
    line("Egy napi Ft=" + (amount / Decimal(30)).round().str(0));
    int last = month.last_day().day();
    // For these codes day 31 is not counted. One absent day in a 31-day month then leaves 29
    // thirtieths, 175087.5 of 181125, where other codes keep the full amount.
    if (p.alkmin == "21" || p.alkmin == "30") last = std::min(last, 30);
    line("Maximum Ft=" + amount.round().str(0));
    const Decimal cap = month_cap(amount, month, last, p, &lines);
    static const std::set<std::string, std::less<>> k_codes = {"11", "12", "21", "22", "23", "24",
                                                               "25", "69", "41", "42", "30", "51"};
    const int t = marked_days(month, last, absences,
                              [](const InsuredAbsence& a) { return k_codes.count(a.tbkod) > 0; });
    line("Távollét napjai=" + std::to_string(t));
    const Decimal r = after_absence(amount, cap, last, t);
    line("Járulék alap=" + r.round().str(0));
    line(std::string(35, '-'));
    return r;
}

Decimal szochal(Decimal base, std::string_view alkmin, bool kozepfok, Decimal k22, Decimal tarsasft,
                YearMonth month, const InsuredPerson& p,
                const std::vector<InsuredAbsence>& absences, std::string& lines) {
    if (alkmin != "21" && alkmin != "30") return base;
    const Decimal m = kozepfok ? Decimal(181125) : (k22 * Decimal::parse("1.125")).round();
    return std::max(csokk12(m, "3", "E", month, p, absences, lines), tarsasft);
}

int szakev(const VocationalInputs& in) {
    Date v;
    const int type = in.t_ny33tip;
    if (type == 46) v = in.tartol.empty() ? in.belep : in.tartol;
    // `gyesm` or `gyedm` overrides the date whatever the type, including the one just chosen for
    // type 46; without them type 46 keeps its date.
    if (in.gyesm || in.gyedm)
        v = in.gydolg;
    else if (type == 47 && in.gyesig > in.gydolg)
        v = in.gydolg;
    else if (type == 47 || type == 57)
        v = in.gyesig.empty() ? in.belep : in.gyesig;
    const Date last = in.month.last_day();
    if (v.empty() || last - v > 5000) return 0;
    // Days within the month are ignored: a start of 15 March 2015 gives 23 months in February
    // 2017, class 2, and 24 in March 2017, class 3.
    const int months = (last.year() * 12 + last.month()) - (v.year() * 12 + v.month());
    if (months < 24) return 2;
    if (months < 36) return 3;
    if (months < 68) return 5;
    return 0;
}

Decimal fxmunal(int mode, const VocationalInputs& in) {
    const Decimal plain = std::max(Decimal(), in.t_ny33al);
    if (mode == 1) return plain;
    const Decimal reduced = std::max(Decimal(), in.t_ny33al - in.alap12);
    const std::string& a = in.alkmin;
    if (in.kiva || !in.szakkep || in.ugyved) return Decimal();
    if (a == "44" || a == "46" || a == "21" || a == "26" || a == "36" || a == "38")
        return Decimal();
    // The length test guards the read of the ninth character. When that is '3', the base is twice
    // `k22` whatever `t_ny33al` holds, and the allowance types below are not reached.
    if (in.adoig.size() >= 9 && in.adoig[8] == '3') {
        if (text::starts_with(a, "3") || a == "53" || a == "41" || a == "29") return Decimal();
        return in.k22 * Decimal(2);
    }
    const int type = in.t_ny33tip;
    // Class 2 takes the reduced base, classes 3 and 5 the full one; type 57 keeps the reduction
    // through class 3.
    if (type == 46 || type == 47) return szakev(in) < 3 ? reduced : in.t_ny33al;
    if (type == 57) return szakev(in) < 4 ? reduced : in.t_ny33al;
    if (type == 51) {
        // Years count from 1 January 2013 at the earliest: an entry in 2010 starts there, one in
        // 2014 on its own date.
        const Date from = std::max(Date(2013, 1, 1), in.belep);
        return evszam1(from, in.today) < 3 ? reduced : in.t_ny33al;
    }
    if (type == 48 || type == 52) return reduced;
    return plain;
}

VocationalInputs vocational_inputs(const RecordValues& ber, const RecordValues& ceg,
                                   const RecordValues& fotorzs, const RecordValues& tkieg,
                                   const RecordValues& kkonst, Date today) {
    VocationalInputs in;
    in.alkmin = text::trim(ber.str("alkmin"));
    in.t_ny33al = ber.num("t_ny33al");
    in.alap12 = ber.num("alap12");
    in.t_ny33tip = static_cast<int>(ber.num("t_ny33tip").to_int());
    in.month =
        YearMonth::parse_evho(text::right(text::trim(ber.str("azon")), 6)).value_or(YearMonth{});
    // Falls back on `in.month`, so the month has to be filled first.
    in.today = today.empty() ? in.month.last_day() : today;
    in.kiva = ceg.logical("kiva");
    in.szakkep = ceg.logical("szakkep");
    in.adoig = ceg.str("adoig");
    in.ugyved = fotorzs.logical("ugyved");
    in.belep = fotorzs.date("belep");
    in.tartol = fotorzs.date("tartol");
    in.gyesm = tkieg.logical("gyesm");
    in.gyedm = tkieg.logical("gyedm");
    in.gydolg = tkieg.date("gydolg");
    in.gyesig = tkieg.date("gyesig");
    in.k22 = kkonst.num("k22");
    return in;
}

Decimal fxmunal(store::Database& db, std::string_view cazon, std::string_view azon21, int mode,
                Date today) {
    const std::string key(azon21);
    const RecordValues ber = RecordValues::seek(db, "ber", "azon", key);
    if (!ber.found()) return Decimal();
    store::Cursor k = db.cursor("kkonst");
    return fxmunal(
        mode, vocational_inputs(
                  ber, RecordValues::seek(db, "ceg", "cazon", cazon),
                  RecordValues::seek(db, "fotorzs", "azon", text::left(key, schema::k_azon_width)),
                  RecordValues::seek(db, "tkieg", "azon", key), RecordValues::read(k), today));
}

Decimal jargyf9(std::string_view name, const RecordValues& ber, const RecordValues& tkieg) {
    const std::string n = text::upper(name);
    auto pct = [](Decimal base, const char* rate) {
        return (base * Decimal::parse(rate) / Decimal(100)).round();
    };
    const Decimal tb3 = ber.num("t_tb3al"), tb = ber.num("t_tbal");
    if (n == "TB2FT") return tkieg.logical("kell4") ? pct(tb3, "2") : Decimal();
    if (n == "TB3FT") return pct(tb3, "4");
    // The stored amount is only a switch here and below; the result is recomputed from the base.
    // With `t_tbal` 200000 and a nonzero `ny6ft`, "NY6FT" gives 16000.
    if (n == "NY2FT") return ber.num("ny2ft").is_zero() ? Decimal() : pct(tb, "1.5");
    if (n == "NY6FT") return ber.num("ny6ft").is_zero() ? Decimal() : pct(tb, "8");
    if (n == "NY8FT") return ber.num("ny8ft").is_zero() ? Decimal() : pct(tb, "9.5");
    if (n == "VALLJ") return ber.num("valljar").is_zero() ? Decimal() : pct(tb3, "4");
    return Decimal();
}

} // namespace dax::engine
