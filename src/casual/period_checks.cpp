/*
 * Checks a work period held as plain values, without reading or writing any table. ellen1 works in
 * three stages, first dates and kind, then overlaps, then limits and wages, and stops after either
 * of the first two finds an error, so the later ones can count on filled dates. ellen2 and
 * dialog_guard look at the one period alone, and days_allowed sums days over a list.
 */
#include "casual/period_checks.h"

#include "core/text.h"

namespace dax::casual {

namespace {

void add_line(std::string& box, const std::string& line) {
    if (!box.empty()) box += "\n";
    box += line;
}

// An empty date has year and month 0.
int year_of(Date d) {
    return d.empty() ? 0 : d.year();
}
int month_of(Date d) {
    return d.empty() ? 0 : d.month();
}
// Both ends count: the 3rd to the 7th is 5 days, and a period of one date is 1.
long day_count(Date tol, Date ig) {
    return (ig - tol) + 1;
}
bool within(Date d, const PeriodFacts& p) {
    return !d.empty() && !p.tol.empty() && !p.ig.empty() && p.tol <= d && d <= p.ig;
}
std::string whole(Decimal d) {
    return d.round(0).str(0);
}

const Date k_law_of_2010{2010, 8, 1};

// The calendar days of the unbroken run of the period's kind that the period belongs to: the
// worker's periods of the kind that end the day before it starts or start the day after it
// ends join it, and so on.
long consecutive_days(const PeriodFacts& p, const std::vector<PeriodFacts>& others) {
    // The list may come in any order, so passes repeat until one joins nothing. For the 10th to
    // the 12th, with the 7th to the 9th and the 4th to the 6th among the others, the run gives 9
    // days. It may cross a month end, though a single period may not.
    Date from = p.tol, to = p.ig;
    for (bool joined = true; joined;) {
        joined = false;
        for (const auto& o : others) {
            if (o.kod != p.kod || o.tol.empty() || o.ig.empty()) continue;
            if (from - o.ig == 1) {
                from = o.tol;
                joined = true;
            }
            if (o.tol - to == 1) {
                to = o.ig;
                joined = true;
            }
        }
    }
    return day_count(from, to);
}

} // namespace

// The list must not hold the period's own stored row, which would overlap with itself.
PeriodCheck ellen1(const PeriodFacts& p, const std::vector<PeriodFacts>& others, int year,
                   const std::string& feorsz) {
    PeriodCheck out;
    if (p.tol.empty()) add_line(out.errors, "Tól dátum kitöltetlen.");
    if (!p.tol.empty() && p.tol.year() != year) add_line(out.errors, "Hibás év(tól)");
    if (p.ig.empty()) add_line(out.errors, "Ig dátum kitöltetlen.");
    if (!p.ig.empty() && p.ig.year() != year) add_line(out.errors, "Hibás év(ig)");
    if (p.ig < p.tol) add_line(out.errors, "ig dátum <tól");
    if (year_of(p.tol) != year_of(p.ig) || month_of(p.tol) != month_of(p.ig))
        add_line(out.errors, "A dátumot éven,hónapon belül kell lezárni.");
    if (p.kod.empty()) add_line(out.errors, "Munka jellege kitöltés kötelező.");
    if (!out.errors.empty()) return out;

    for (const auto& o : others) {
        if (within(p.tol, o)) add_line(out.overlaps, p.tol.str() + " Tól dátum átfedés!");
        // The second test catches a period that encloses another: for the 5th to the 10th against
        // the 7th to the 8th neither end lies within, yet the days overlap.
        if (within(p.ig, o) || (!o.tol.empty() && !o.ig.empty() && p.tol <= o.tol && p.ig >= o.ig))
            add_line(out.overlaps, p.tol.str() + " Tól-ig dátum átfedés!");
    }
    if (!out.overlaps.empty()) return out;

    const long d = day_count(p.tol, p.ig);
    long hs = 0, es = 0, es1 = 0;
    // These counts take calendar days from the dates, not lednap. hs compares the month number
    // alone, so the list must cover a single year.
    for (const auto& o : others) {
        if (o.tol.empty() || o.ig.empty()) continue;
        const long days = day_count(o.tol, o.ig);
        if (o.kod == p.kod) {
            es += days;
            if (o.tol.month() == p.tol.month()) hs += days;
        }
        if (o.kod == "05" || o.kod == "03" || o.kod == "06" || o.kod == "07") es1 += days;
    }
    const std::string& k = p.kod;
    // A period starting on 1 August 2010 itself falls under the later rules: the joint limit of
    // 120 applies in place of the limits of kinds 04 and 01, while those of 06 hold on both sides.
    const bool before_2010 = p.tol < k_law_of_2010;
    std::string& w = out.warnings;
    if (k == "04" && before_2010 && es + d > 90)
        add_line(w, "04 Növ.term.idénymunka évi max 90 lehet.");
    if (k == "06" && consecutive_days(p, others) > 5)
        add_line(w, "06 Alkalmi munka egy alk.max 5 nap lehet.");
    // The period's own days are added first: with 88 days in es, 2 more make 90 and pass, 3 more
    // make 91 and warn.
    if (k == "06" && es + d > 90) add_line(w, "06 Alkalmi munka évi max 90 nap lehet.");
    if (k == "06" && hs + d > 15) add_line(w, "06 Alkalmi munka havi max 15 nap lehet.");
    if (k == "01" && before_2010 && d > 10)
        add_line(w, "01 Háztartási munka egy alk.max 10 nap lehet.");
    if (!before_2010 && es1 + d > 120) add_line(w, "05,03,06 kódok együttesen évi max 120 lehet.");
    // The year's minimum wage (733 an hour, 5870 a day) and guaranteed wage minimum (926, 7410):
    // a wage above twice the one that applies is asked about.
    if (k != "07") {
        const bool unskilled = text::starts_with(text::trim(feorsz), "9");
        // The same amounts stand in the warning texts below, so both must change together. For
        // unskilled work an hourly wage of 1466 passes and 1467 is asked about.
        const Decimal hour = unskilled ? Decimal(733) : Decimal(926);
        const Decimal day = unskilled ? Decimal(5870) : Decimal(7410);
        if (p.oraber > hour * Decimal(2))
            add_line(w, "Órabér=" + whole(p.oraber) +
                            (unskilled ? "  > Minb/ó=733!" : "  > Gar.bérm./ó=926!"));
        if (p.napiber > day * Decimal(2))
            add_line(w, "Napibér=" + whole(p.napiber) +
                            (unskilled ? "  > Minb/nap=5870!" : "  > Gar.bérm./nap=7410!"));
    } else if (p.napiber > Decimal(12000)) {
        add_line(w, "Napibér=" + whole(p.napiber) + "  > 12000!");
    }
    // Added only when there is a warning, so an empty text means nothing to ask.
    if (!w.empty()) add_line(w, k_own_risk);
    return out;
}

std::string ellen2(const PeriodFacts& p) {
    std::string out;
    if (p.tol.empty()) add_line(out, "Tól kitöltése kötelező.");
    if (p.kod.empty()) add_line(out, "Munka jellege");
    if (p.fh.empty()) add_line(out, "Fizetési hely");
    if (p.gyhely.empty()) add_line(out, "Gyűjtő hely");
    if (p.khely.empty()) add_line(out, "Költségnem");
    const bool no_wage = p.oraber.is_zero() && p.napiber.is_zero();
    if (no_wage && !p.nincsber) {
        add_line(out, "Órabér vagy napibér kitöltése kötelező.");
    } else if (p.lednap.is_zero() && p.ledora.is_zero()) {
        add_line(out, "Ledolgozott nagy vagy ledolgozott óra kitöltése kötelező.");
    } else {
        if (p.ledora.is_zero() && p.oraber.is_zero() && p.lednap > Decimal(0) &&
            p.napiber.is_zero() && !p.nincsber)
            add_line(out, "Ledolgozott nap van, napibér nincs!");
        if (p.lednap.is_zero() && p.napiber.is_zero() && p.ledora > Decimal(0) &&
            p.oraber.is_zero())
            add_line(out, "Ledolgozott óra van, órabér nincs!");
    }
    return out;
}

Decimal days_allowed(const std::vector<TicketedDays>& others) {
    Decimal used;
    // calculate_period gives no ticket in the full calculation, so a period stored that way takes
    // nothing from the 90. Ticketed days of 60 and 20 leave 10.
    for (const auto& o : others)
        if (o.kod == "06" && o.ktjegy > Decimal(0)) used += o.lednap;
    const Decimal left = Decimal(90) - used;
    return left < Decimal(0) ? Decimal(0) : left;
}

std::string dialog_guard(const PeriodFacts& p) {
    if (p.tol.empty() || p.ig.empty() || p.kod.empty()) return "A fenti adatokat töltse ki!";
    // Looks at this period's own span only, and refuses outright where ellen1 merely warns about
    // the joined run.
    if (p.kod == "06" && day_count(p.tol, p.ig) > 5)
        return "06 Alkalmi munka egy alk.max 5 nap lehet.";
    return {};
}

} // namespace dax::casual
