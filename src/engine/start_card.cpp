/*
 * Splits a month's contribution base among three rates according to where the card's expiry, its
 * change of rate and the holder's age limit fall in that month. startft1 first rules out cards
 * that give nothing, then caps the base, lays the month out as day shares and turns the shares
 * into amounts, building the display text on the way. lap11 checks the card's dates, calls
 * startft1 for the pay month, shows the text if asked and prices the parts through kedv12.
 * startft1_text only formats a finished split.
 */
#include "engine/start_card.h"

#include <algorithm>
#include <vector>

#include "core/text.h"
#include "engine/szocho_by_kind.h"
#include "engine/szocho_constants.h"

namespace dax::engine {

namespace {

// The order is the index into p[] in startft1 (0, 1, 2), so the two must change together.
enum class Rate { ten, twenty, full };

struct Share {
    long days = 0;
    Rate rate = Rate::full;
};

std::string shown_date(Date d) {
    return d.empty() ? std::string() : d.str();
}

// The day number kept `years` years later; the 28th when that day does not exist.
Date age_limit(Date birth, int years) {
    // A birth on 29 February 1988 with 25 years gives 28 February 2013.
    if (birth.empty()) return {};
    const Date d = same_day_years_later(birth, years);
    if (!d.empty()) return d;
    return Date(birth.year() + years, birth.month(), 28);
}

} // namespace

StartSplit startft1(const StartCard& card, Decimal base, Date today, Decimal k22) {
    StartSplit out;
    // The early returns below rely on this: they leave parts false and the whole base at the full
    // rate.
    out.full = base;
    const YearMonth ym = YearMonth::of(today);
    const Date f = ym.first_day(), l = ym.last_day();
    const bool higher = card.liskod == "08" || card.liskod == "09";
    const Date k = card.sktol;
    Date e = card.skig;
    if (higher) e = std::min(same_day_years_later(k, 1), card.skig);
    // The minimum wage printed here is a display constant; the cap below is computed from k22.
    std::string lines =
        "Teljes járulék alap=" + shown_number(base) + "\n" +
        "Minimálbér 2015=" + text::pad_left(szocho::k_start_shown_minimum.str(0), 8) + "\n" +
        "Start kezd=" + shown_date(k) + "\n" + "Start lejár=" + shown_date(e) + "\n" +
        "Felsőf. végzettségű= " + (higher ? "Igen" : "Nem") + "\n";
    if (f > e) {
        out.display = lines + "*****lejárt******\n";
        out.title = "SZÁMITÁS";
        return out;
    }
    if (l < k) return out;
    const Date a = age_limit(card.szido, higher ? 30 : 25);
    lines += "Születési idő korlát=" + shown_date(a) + "\n";
    if (a < k || a < f) {
        out.display = lines + "*****születési idő miatt******\n";
        out.title = "SZÁMITÁS";
        return out;
    }
    const Decimal cap = k22 * (higher ? szocho::k_start_cap_higher : szocho::k_start_cap_other);
    // dist and excess always add up to base; only dist is shared out by days.
    const Decimal dist = std::min(base, cap);
    const Decimal excess = base > cap ? base - cap : Decimal();
    Date q;
    if (higher) q = same_day_months_later(k, 9);
    if (q.empty()) q = same_day_years_later(k, 1);
    lines += "Jár.alap kedv.maximuma=" + shown_number(cap) + "\n" +
             "Elosztható Ft=" + shown_number(dist) + "\n" +
             "Napi járulék alap=" + shown_number(dist / Decimal(30)) + "\n" +
             "A kedv.mérték vál.időp.=" + shown_date(q) + "\n";

    // The expiry and the age limit count their own day: on the month's first day that day is
    // still at the card's rate. The change point is inside only strictly within the month.
    auto inside_end = [&](Date x) { return x >= f && x < l; };
    auto inside = [&](Date x) { return x > f && x < l; };
    // Counts both end days: the 1st to the 10th is 10, and a reversed range is 0.
    auto n = [](Date x, Date y) { return y < x ? 0L : (y - x) + 1; };
    const bool ei = inside_end(e), ai = inside_end(a), qi = inside(q);
    // A period that ends with the month at 10 % when the change point is still to come.
    const Rate before_q = q > l ? Rate::ten : Rate::twenty;
    std::vector<Share> shares;
    // With f on the 1st, q on the 10th and g on the 20th this gives 10 days at 10 % and 10 at 20
    // %; the remaining 10 go to the full rate further down.
    auto up_to_q_then = [&](Date g) {
        shares.push_back({n(f, q), Rate::ten});
        shares.push_back({n(q.add_days(1), g), Rate::twenty});
    };
    if (ei && ai && qi) {
        const Date g = std::min(a, e);
        if (g <= q)
            shares.push_back({n(f, g), Rate::ten});
        else
            up_to_q_then(g);
    } else if (ei && ai) {
        shares.push_back({n(f, std::min(a, e)), Rate::twenty});
    } else if (ei && qi) {
        if (q > e)
            shares.push_back({n(f, e), Rate::twenty});
        else
            up_to_q_then(e);
    } else if (ai && qi) {
        if (q >= a)
            shares.push_back({n(f, a), Rate::ten});
        else
            up_to_q_then(a);
    } else if (ei) {
        shares.push_back({n(f, e), Rate::twenty});
    } else if (ai) {
        shares.push_back({n(f, a), before_q});
    } else if (qi) {
        shares.push_back({n(f, q), Rate::ten});
        shares.push_back({0, Rate::twenty}); // the rest, below
    } else {
        // Nothing changes within the month, so one share takes all 30 days whatever the calendar
        // length.
        shares.push_back({30, before_q});
    }
    // The rest of the 30 days: at the full rate, or at 20 % after a change point alone.
    long used = 0;
    for (const auto& s : shares)
        used += s.days;
    // A month is reckoned as 30 days. With only a change point on the 12th, 12 days at 10 % leave
    // 18 at 20 %, even when the month has 31.
    const long rest = std::max(0L, 30 - used);
    if (ei || ai)
        shares.push_back({rest, Rate::full});
    else if (qi)
        shares.back().days = rest;

    // Amounts: every share but the last by its days, the last one what is left of D; a share
    // alone with days takes the whole of D.
    Decimal p[3];
    // Sum of the shares handled so far. Subtracting it for the last share keeps the total equal to
    // dist, whatever the divisions by 30 cut off.
    Decimal given;
    for (std::size_t i = 0; i < shares.size(); ++i) {
        const Share& s = shares[i];
        // When the last share has no days, the ones before it already cover the full 30 and need
        // no remainder.
        if (s.days == 0) continue;
        bool others = false;
        for (std::size_t j = 0; j < shares.size(); ++j)
            others = others || (j != i && shares[j].days > 0);
        Decimal amount;
        if (!others)
            amount = dist;
        else if (i + 1 == shares.size())
            amount = dist - given;
        else
            amount = dist * Decimal(s.days) / Decimal(30);
        given += amount;
        p[static_cast<int>(s.rate)] += amount;
    }
    // The part above the cap bears the full rate, on top of any days after expiry or the age
    // limit.
    p[2] += excess;
    out.parts = true;
    out.p10 = p[0].round();
    out.p20 = p[1].round();
    out.full = p[2].round();
    // The three contribution amounts are worked out for the text only and are not returned as
    // numbers.
    lines +=
        "10% járulék alapja=" + shown_number(out.p10) + "\n" +
        "20% járulék alapja=" + shown_number(out.p20) + "\n" +
        "27% járulék alapja=" + shown_number(out.full) + "\n" +
        "10% járulék összege=" + shown_number((out.p10 * szocho::k_start_shown_10).round()) + "\n" +
        "20% járulék összege=" + shown_number((out.p20 * szocho::k_start_shown_20).round()) + "\n" +
        "27% járulék összege=" + shown_number((out.full * szocho::k_start_shown_full).round()) +
        "\n";
    out.display = lines;
    out.title = "START KEDVEZMÉNY SZÁMITÁS";
    return out;
}

std::string startft1_text(const StartSplit& s, Decimal base) {
    // The blanks fill the places of the two reduced parts, so the base stays in the third column.
    if (!s.parts) return std::string(20, ' ') + szocho_field(base);
    return szocho_field(s.p10) + szocho_field(s.p20) + szocho_field(s.full);
}

StartResult lap11(const StartCard& card, Decimal base, YearMonth month, Decimal k22, Decimal k19,
                  bool lepes3, Messages& m) {
    StartResult r;
    r.full = base;
    // Leaving here keeps in_force false and the whole base at the full rate.
    if (card.sktol.empty() || card.skig.empty() || YearMonth::of(card.skig) < month) return r;
    // startft1 takes only the year and month from this date, so any day of the month would give
    // the same split.
    const StartSplit s = startft1(card, base, month.last_day(), k22);
    if (lepes3 && !s.title.empty()) m.show(s.title, s.display);
    r.in_force = true;
    r.start15a = s.p10;
    r.start25a = s.p20;
    r.full = s.full;
    // kedv12 gets its inputs through this record, so the parts must be copied in before the three
    // calls below.
    SzochoRecord rec;
    rec.start00a = r.start00a;
    rec.start15a = r.start15a;
    rec.start25a = r.start25a;
    rec.k19 = k19;
    rec.t_ny33tip = 21;
    r.amount = kedv12("ST27", rec) + kedv12("ST17", rec) + kedv12("ST07", rec);
    return r;
}

} // namespace dax::engine
