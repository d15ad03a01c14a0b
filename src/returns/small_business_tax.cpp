/*
 * Turns the pay records of a period into an income total and an allowance total, and those into
 * the coded lines of the return. small_business_totals reads the records year by year and has
 * targeted_base judge them one at a time; small_business_lines then formats the finished totals
 * with the firm's data. Nothing is kept here between calls, so the caller carries the totals from
 * one to the other.
 */
#include "returns/small_business_tax.h"

#include <algorithm>
#include <array>

#include "core/text.h"
#include "core/thousands.h"
#include "engine/periods.h"
#include "returns/firm_pay_records.h"

namespace dax::returns {

using engine::RecordValues;
using engine::YearMonth;

namespace {

constexpr std::size_t k_azon = 15;

bool young_worker_code(std::string_view alkmin) {
    return alkmin == "20" || alkmin == "71";
}

} // namespace

// Exactly 35 hours are still prorated: of 100000, 35 hours give 87500 and 20 hours 50000, but 36
// hours give the full 100000. Negative hours count as none.
Decimal hours_share(Decimal full, Decimal h) {
    if (h > Decimal(35)) return full;
    if (h <= Decimal()) return Decimal();
    return (full / Decimal(40) * h).round();
}

// The first category that matches wins, so the order of the blocks matters: a record that fits
// both "PEGY" and "F9SZ" gets "PEGY". No match leaves the category empty and the base zero.
TargetedBase targeted_base(const RecordValues& ber, const RecordValues& fotorzs,
                           const RecordValues& tstb, const RecordValues& tkieg, Date today) {
    const std::string alkmin = text::trim(ber.str("alkmin"));
    static const char* const k_codes[] = {"20", "71", "72", "73", "70", "80", "69"};
    if (std::none_of(std::begin(k_codes), std::end(k_codes),
                     [&](const char* c) { return alkmin == c; }))
        return {};
    const std::string azon = ber.str("azon");
    // The month is the six characters after the first 15 of `azon`; a shorter key or a month that
    // does not parse gives no category.
    const auto ym =
        azon.size() >= k_azon + 6 ? YearMonth::parse_evho(azon.substr(k_azon, 6)) : std::nullopt;
    if (!ym) return {};
    const Decimal h = tkieg.num("hetiido");
    const Date belep = fotorzs.date("belep");
    const Date szido = fotorzs.date("szido");
    const bool kornem = tstb.logical("kornem");
    const Decimal full(100000), half(50000);

    const engine::ChildCare cc{tkieg.date("gyestol"), tkieg.date("gyesig"), tkieg.date("gydolg"),
                               tkieg.logical("haromgy")};
    const int band = engine::gyesev1(cc, belep, *ym);
    // One test looks at the working date, the other at the record's month, and both must hold. A
    // band without a rule here falls through to the later categories.
    if (engine::gyesok1(cc, belep, today) && engine::gyesok2(cc, belep, *ym)) {
        if (!cc.haromgy && (band == 2 || band == 3))
            return {"GYES", hours_share(band == 2 ? full : half, h)};
        if (cc.haromgy && band <= 5) return {"GYES", hours_share(band == 5 ? half : full, h)};
    }
    // The month evszam2a yields still counts as young; only a later record month fails. Without a
    // birth date nobody does.
    const bool young = !szido.empty() && !(engine::evszam2a(szido, 25) < *ym);
    if (young && young_worker_code(alkmin) && !kornem) {
        if (!tstb.logical("pk180")) return {"PEGY", hours_share(half, h)};
        if (!belep.empty() && !(engine::evszam2(belep, 2) < *ym))
            return {"P180", hours_share(full, h)};
        return {"PEGY", hours_share(half, h)};
    }
    if (text::starts_with(text::trim(ber.str("feorsz")), "9"))
        return {"F9SZ", hours_share(half, h)};
    // The age is taken on the working date, not in the record's month, and 55 itself qualifies.
    if (!szido.empty() && engine::evszam1(szido, today) >= 55 && young_worker_code(alkmin) &&
        !kornem)
        return {"OREG", hours_share(half, h)};
    if (tstb.logical("allker")) {
        int y = 0;
        if (!belep.empty() && !(belep < Date(2013, 1, 1))) {
            const Date start = fotorzs.date("tartol").empty() ? belep : fotorzs.date("tartol");
            y = engine::evszam1(start, today) + (ym->month >= start.month() ? 1 : 0);
        }
        if (y <= 2) return {"TART", hours_share(full, h)};
        if (y == 3) return {"TART", hours_share(half, h)};
    }
    return {};
}

void working_quarter(Date today, int year, Date& tol, Date& ig) {
    // The integer division finds the quarter's first month: August gives (8 - 1) / 3 * 3 + 1 = 7.
    // An empty date counts as January.
    const int first = (std::clamp(today.empty() ? 1 : today.month(), 1, 12) - 1) / 3 * 3 + 1;
    tol = Date(year, first, 1);
    ig = homax(Date(year, first + 2, 1));
}

SmallBusinessTotals small_business_totals(platform::store::Database& db, std::string_view cazon,
                                          const SmallBusinessPeriod& p, Date today) {
    SmallBusinessTotals t;
    if (p.tol.empty() || p.ig.empty() || p.ig < p.tol) return t;
    // `neviaz` joins 5 characters of the name and 15 of `azon`, which fills the 20 characters of
    // its column in the analytic table.
    auto row = [](const char* sor, const char* megn, const PayRecord& r, Decimal ft) {
        const std::string azon = r.ber.str("azon");
        return SmallBusinessRow{sor,
                                megn,
                                text::left(r.fotorzs.str("nevind"), 5) + azon.substr(0, k_azon),
                                azon.substr(k_azon, 6),
                                text::left(r.fotorzs.str("tnev"), 35),
                                ft};
    };
    // Whole months are read, whatever the days: 15 November 2016 to 10 February 2017 takes months
    // 11 to 12 of 2016, then 1 to 2 of 2017.
    for (int year = p.tol.year(); year <= p.ig.year(); ++year) {
        const int first = year == p.tol.year() ? p.tol.month() : 1;
        const int last = year == p.ig.year() ? p.ig.month() : 12;
        pay_records(
            db, std::string(cazon), std::to_string(year), first, last, [&](const PayRecord& r) {
                const Decimal income = r.ber.num("munalap");
                t.income += income;
                // The ticks decide only which rows are kept; both totals grow regardless.
                if (p.line0) t.rows.push_back(row(" 0", k_kiva_line0, r, income));
                const TargetedBase b = targeted_base(r.ber, r.fotorzs, r.tstb, r.tkieg, today);
                t.allowance += b.base;
                if (p.line2) t.rows.push_back(row(" 2", k_kiva_line2, r, b.base));
            });
    }
    return t;
}

ReturnLines small_business_lines(const RecordValues& ceg, const SmallBusinessPeriod& p,
                                 const SmallBusinessTotals& t) {
    ReturnLines l = return_lines(ReturnForm::SmallBusinessTax);
    auto always = [&](const char* code, const std::string& value) {
        l.add(std::string(code) + "=" + value, code);
    };
    auto filled = [&](const char* code, const std::string& value) {
        if (!text::trim(value).empty()) always(code, value);
    };
    always("28741", ceg.str("adoig"));
    always("28751", ceg.str("nev"));
    // The seat and then the mailing address, which the firm's row holds once.
    for (const auto& codes :
         {std::array<const char*, 9>{"28754", "28755", "28756", "28757", "28758", "28759", "28760",
                                     "28761", "28762"},
          std::array<const char*, 9>{"28765", "28766", "28767", "28768", "28769", "28770", "28771",
                                     "28772", "28773"}}) {
        const char* fields[] = {"irsz",   "varos",  "utca",   "ktjell", "hazsz",
                                "epulet", "lepcso", "emelet", "ajto"};
        // The first four address parts are written even when blank, the other five only when
        // filled.
        for (std::size_t i = 0; i < 9; ++i) {
            if (i < 4)
                always(codes[i], ceg.str(fields[i]));
            else
                filled(codes[i], ceg.str(fields[i]));
        }
    }
    always("28774", ceg.str("ugyint"));
    always("28775", ceg.str("tel"));
    always("28776", p.tol.dtos());
    always("28777", p.ig.dtos());
    always(p.quarterly ? "29072" : "29073", "X");
    // Thousands are formed once from the whole sum, not per record.
    always("29087", core::thousands(t.income).str(0));
    always("29145", core::thousands(t.allowance).str(0));
    return l;
}

} // namespace dax::returns
