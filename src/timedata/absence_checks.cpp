/*
 * Judges absence rows in two ways. The first sorts one employee's periods and returns texts on bad
 * dates, wrong years, month crossings and overlaps. The second sums the days taken, from the pay
 * records in `ber` and from rows whose month has no pay record yet, and sets them against the
 * limit of the row's category. Beyond a limit the user's answer decides.
 */
#include "timedata/absence_checks.h"

#include <algorithm>

#include "core/text.h"
#include "platform/store/cursor.h"
#include "schema/widths.h"
#include "timedata/absences.h"

namespace dax::timedata {

namespace store = platform::store;

namespace {

constexpr int k_sick_leave_days = 15;

std::string whole(Decimal d) {
    return std::to_string(d.round(0).to_int());
}

std::string span(const PeriodRow& r) {
    return r.tol.str() + "-" + r.ig.str();
}

std::string evho_of(Date d) {
    return std::to_string(d.year() * 100 + d.month());
}

} // namespace

std::vector<std::string> period_findings(std::vector<PeriodRow> rows, int working_year,
                                         std::string_view working_evho) {
    // The overlap test below compares neighbours only, so it depends on this order.
    std::stable_sort(rows.begin(), rows.end(), [](const PeriodRow& a, const PeriodRow& b) {
        if (a.azon != b.azon) return a.azon < b.azon;
        return a.tol < b.tol;
    });
    std::vector<std::string> lines;
    for (const PeriodRow& r : rows) {
        if (r.tol.empty() || r.ig.empty() || r.ig < r.tol) lines.push_back(span(r) + " hibás");
        if (r.tol.year() != working_year) lines.push_back(r.tol.str() + " hibás tárgyév");
        if (r.ig.year() != working_year) lines.push_back(r.ig.str() + " hibás tárgyév");
        const std::string month = r.azon.size() >= schema::k_month_azon_width
                                      ? r.azon.substr(schema::k_azon_width, schema::k_evho_width)
                                      : std::string();
        // Applies to rows keyed to the working month: with 202403, a period from 28 March to 2
        // April must be split.
        if (!r.tol.empty() && !r.ig.empty() && evho_of(r.tol) != evho_of(r.ig) &&
            month == working_evho)
            lines.push_back(span(r) + " A hónapok közötti áthúzódót meg kell bontani.");
        // Reported only while there is no other finding, so at most one such line appears.
        if (r.nap == Decimal(0) && lines.empty()) lines.push_back(span(r) + " nap");
    }
    // Each period must end before the next starts: after an end on 10 May, a start on 10 May is a
    // finding, 11 May is not.
    for (std::size_t i = 1; i < rows.size(); ++i)
        if (!(rows[i - 1].ig < rows[i].tol))
            lines.push_back(span(rows[i]) + " ELTÉRŐ ELŐZŐ TÁRGYHÓ,vagy átfedés.");
    return lines;
}

// Stops at zero: 17 days taken leave 0, not -2.
Decimal LeaveTaken::sick_left() const {
    return std::max(Decimal(0), Decimal(k_sick_leave_days) - sick);
}

// With 4 sick, 10 holiday and 0 study days taken the result is " 11 10  0".
std::string LeaveTaken::betmax1() const {
    return text::pad_left(whole(sick_left()), 3) + text::pad_left(whole(holiday), 3) +
           text::pad_left(whole(study), 3);
}

bool month_calculated(store::Database& db, std::string_view employee, std::string_view evho) {
    if (text::trim(evho).empty()) return false;
    store::Cursor b = db.cursor("ber");
    b.set_order("azon");
    return b.seek_exact(std::string(employee) + std::string(evho));
}

LeaveTaken leave_taken(store::Database& db, std::string_view employee,
                       const std::vector<OtherAbsence>& others) {
    LeaveTaken t;
    store::Cursor b = db.cursor("ber");
    b.set_order("azon");
    // The prefix match relies on `employee` having its full key width; a shorter one would also
    // match other employees.
    for (b.seek(employee); !b.eof() && text::starts_with(b.str("azon"), employee); b.skip()) {
        t.sick += b.num("betszab");
        t.holiday += b.num("szabnap");
        t.study += b.num("tanszab");
    }
    for (const OtherAbsence& a : others) {
        const std::string month = a.azon.size() >= schema::k_month_azon_width
                                      ? a.azon.substr(schema::k_azon_width, schema::k_evho_width)
                                      : std::string();
        // The pay record of a calculated month already holds these days; adding the row would
        // count them twice.
        if (month_calculated(db, employee, month)) continue;
        switch (absence_code(db, a.kod).berbe) {
        case 2:
            t.sick += a.nap;
            break;
        case 3:
            t.holiday += a.nap;
            break;
        case 4:
            t.study += a.nap;
            break;
        default:
            break;
        }
    }
    return t;
}

// `others` must leave out the row under work, because its days come separately in `nap`.
bool leave_limit_ok(store::Database& db, platform::prompt::Ui& ui, std::string_view employee,
                    std::string_view kod, Decimal nap, int year,
                    const std::vector<OtherAbsence>& others) {
    const int berbe = absence_code(db, kod).berbe;
    // Other categories have no limit here and pass without a question.
    if (berbe < 2 || berbe > 4) return true;
    const LeaveTaken t = leave_taken(db, employee, others);
    if (berbe == 2) {
        if (nap <= t.sick_left()) return true;
        return ui.ask("FIGYELEM!!", "Az általam számolt betegszabadság=" + whole(t.sick_left()) +
                                        "\nAz Ön által bevitt=" + whole(nap) + "\nÉrvényes?");
    }
    Decimal entitled, study;
    store::Cursor s = db.cursor("szabi");
    s.set_order("azon");
    if (s.seek_exact(std::string(employee) + std::to_string(year))) {
        entitled = s.num("alapszab") + s.num("szkorr") - s.num("csszab") - s.num("csszab1") +
                   s.num("gyszab") + s.num("beszab") + s.num("muszab") + s.num("egszab") +
                   s.num("koszab") + s.num("atszab") + s.num("poszab");
        study = s.num("taszab");
    }
    const Decimal taken = berbe == 3 ? t.holiday : t.study;
    const Decimal limit = berbe == 3 ? entitled : study;
    // Reaching the limit exactly passes: with 20 taken of 24, 4 more days are accepted and 5 raise
    // the question.
    if (taken + nap <= limit) return true;
    const std::string first =
        berbe == 3 ? "Megállapitott szabadság=" : "Megállapitott tanulmányi szabadság=";
    return ui.ask("HIBA!!", first + whole(limit) + "\nEddig kivett=" + whole(taken) +
                                "\nMost  kivett=" + whole(nap) + "\nTovább engedjem?");
}

} // namespace dax::timedata
