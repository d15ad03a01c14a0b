/*
 * Builds the yearly contribution cards of chosen employees as rows of one work table. For each
 * employee, build_contribution_cards collects the pay, `havi` and absence records in a
 * ContributionEmployee; jkar turns them into month rows with running totals and asks tbmaxcs for
 * the absence text of each month. The cards are gathered in memory during the reading run, and the
 * table is created and filled afterwards in a single transaction. Employees without a pay record
 * in the year get no card.
 */
#include "cards/contribution_card.h"

#include <algorithm>

#include "cards/card_records.h"
#include "core/text.h"
#include "platform/store/cursor.h"
#include "schema/widths.h"

namespace dax::cards {

namespace store = platform::store;
using engine::RecordValues;

namespace {

// The personal columns every row of an employee carries.
struct ContributionPerson {
    std::string azon, dnev, taj, anev, nevind, szhely, feorsz, beoszt, mpnev;
    Date szido, belep, vege, mptol;
};

} // namespace

store::TableDef contribution_card_table(const std::string& name) {
    using store::C;
    using store::D;
    using store::N;
    std::vector<store::FieldDef> f = {C("cegnev", 40).cut(),
                                      C("irsz", 4),
                                      C("varos", 20).cut(),
                                      C("utca", 20).cut(),
                                      C("ev", 4),
                                      C("adoig", 11),
                                      C("torzs", 9).cut(),
                                      C("azon", 15),
                                      C("dnev", 32).cut(),
                                      C("taj", 9),
                                      C("anev", 32).cut(),
                                      C("nevind", 30).cut(),
                                      C("szhely", 20),
                                      D("szido"),
                                      D("belep"),
                                      D("kezd"),
                                      D("vege"),
                                      D("mptol"),
                                      C("mpnev", 40),
                                      C("feorsz", 4),
                                      C("beoszt", 50),
                                      C("ho", 2),
                                      C("tavol", 24),
                                      D("datum")};
    for (const char* n : {"tbalap", "tbalap2", "tb3alap", "tb3ft", "tb2ft", "ny28ft", "ny28ft2",
                          "ny6ft", "ny6ft2", "nemfiz4", "nemfiz3", "nemfiz10"})
        f.push_back(N(n, 10));
    // Both tags end with the two-digit month, so a card's rows stay together in calendar order.
    // `dnev` has `azon` in between, which keeps employees of the same name apart.
    return {name, f, {{"azon", "azon+ho"}, {"dnev", "nevind+azon+ho"}}};
}

// Gives the reducing absences that start in month `m` as "start-end=days", joined by semicolons:
// one from 10 to 14 March gives "10-14= 5" for month 3.
std::string tbmaxcs(int m, const CeilingYear& y, const std::vector<CeilingAbsence>& absences) {
    const Date last = homax(Date(y.year, m, 1));
    std::string out;
    for (const CeilingAbsence& a : absences) {
        // An absence is listed only in the month of its first day; one that reaches from March
        // into April adds nothing to April's text.
        if (a.tol.empty() || a.tol.month() != m) continue;
        if (a.tol.year() > y.today_year || (!a.ig.empty() && a.ig.year() < y.today_year)) continue;
        // An empty leaving date sets no limit. With one, only absences that start before that day
        // are listed; one that starts on it is left out.
        if (!y.kilepdat.empty() && !(a.tol < y.kilepdat)) continue;
        if (!y.nydijd.empty() && a.tol < y.nydijd) continue;
        if (!a.reduces) continue;
        // Days before `emin`, which build_contribution_cards sets to 1 January of the card's year,
        // are not counted.
        const Date from = std::max(a.tol, y.emin);
        // Days are counted up to the month's end, while the text shows the real end day: 28 March
        // to 3 April gives "28-03= 4". An absence without an end runs to the last day of the month
        // and shows two blanks for the end day.
        Date to = a.ig.empty() ? last : std::min(a.ig, last);
        if (!y.kilepdat.empty()) to = std::min(to, y.kilepdat);
        // Both end days count, hence the 1: 14 less 10 is 4, but the absence takes 5 days.
        const long n = to - from + 1;
        if (!out.empty()) out += ";";
        out += text::two_digits(a.tol.day()) + "-" +
               (a.ig.empty() ? "  " : text::two_digits(a.ig.day())) + "=" +
               text::pad_left(std::to_string(n), 2);
    }
    // 24 is the width of the `tavol` column.
    return text::left(out, 24);
}

// Gives one or two rows for each month in `e.ber`: a row of brought amounts if `e.havi` has one,
// then the month's own row. The running totals take in both and need the months in ascending
// order.
std::vector<ContributionRow> jkar(const ContributionEmployee& e) {
    std::vector<ContributionRow> rows;
    // Declared outside the loop because they run on through the year: bases of 100000 in January
    // and 120000 in February show 100000 and then 220000 in `tbalap2`.
    Decimal tbalap, ny28, ny6, nemfiz4, nemfiz3, nemfiz10;
    for (const auto& [m, ber] : e.ber) {
        // Points into `e.havi`, which does not change here, so it stays valid while the month is
        // handled.
        const RecordValues* brought = nullptr;
        if (auto it = e.havi.find(m); it != e.havi.end())
            for (const RecordValues& h : it->second) {
                nemfiz4 += h.num("nemfiz4");
                nemfiz3 += h.num("nemfiz3");
                nemfiz10 += h.num("nemfiz10");
                // The first row with a positive base is the brought one and ends the search. Its
                // `nemfiz` amounts are already added by then; rows behind it are not read.
                if (h.num("tbalap") > Decimal()) {
                    brought = &h;
                    break;
                }
            }
        if (brought) {
            ContributionRow r;
            r.ho = text::two_digits(m);
            r.tavol = k_brought_data;
            r.tbalap = brought->num("tbalap");
            r.ny28ft = brought->num("ny2ft") + brought->num("ny8ft");
            r.ny6ft = brought->num("ny6ft");
            tbalap += r.tbalap;
            ny28 += r.ny28ft;
            ny6 += r.ny6ft;
            // Taken after the addition, so the total includes this row, and the own row goes on
            // from it: 50000 brought and 80000 own in January show 50000 and then 130000.
            r.tbalap2 = tbalap;
            r.ny28ft2 = ny28;
            r.ny6ft2 = ny6;
            rows.push_back(r);
        }
        ContributionRow r;
        r.ho = text::two_digits(m);
        r.tavol = tbmaxcs(m, e.year, e.absences);
        r.tbalap = ber.num("tbalap");
        r.tb3alap = ber.num("tb3alap");
        r.tb3ft = ber.num("tb3ft");
        r.tb2ft = ber.num("tb2ft");
        r.ny28ft = ber.num("ny2ft") + ber.num("ny8ft");
        r.ny6ft = ber.num("ny6ft");
        tbalap += r.tbalap;
        ny28 += r.ny28ft;
        ny6 += r.ny6ft;
        r.tbalap2 = tbalap;
        r.ny28ft2 = ny28;
        r.ny6ft2 = ny6;
        // The `nemfiz` columns show the sums up to this month, not the month's own amounts, and
        // are filled only in this row.
        r.nemfiz4 = nemfiz4;
        r.nemfiz3 = nemfiz3;
        r.nemfiz10 = nemfiz10;
        rows.push_back(r);
    }
    return rows;
}

// `employees` holds record numbers of `fotorzs`, and the cards are written in that order. The
// result counts cards, not rows: an employee with twelve months counts once.
long build_contribution_cards(store::Database& db, const ContributionCardRun& run,
                              const std::string& name, const std::vector<std::int64_t>& employees,
                              const std::function<void(const std::string&)>& progress) {
    // Holds copies of all that is printed, since the cursors move on to the next employee before
    // anything is written.
    struct Card {
        ContributionPerson person;
        std::vector<ContributionRow> rows;
    };
    std::vector<Card> cards;
    const std::string year = std::to_string(run.year);
    {
        store::ReadingRun reading(db);
        store::Cursor f = db.cursor("fotorzs");
        store::Cursor ber = db.cursor("ber");
        ber.set_order("azon");
        ber.read_fields({"azon", "tbalap", "tb3alap", "ny2ft", "ny8ft", "ny6ft", "tb3ft", "tb2ft"});
        store::Cursor havi = db.cursor("havi");
        havi.set_order("azon");
        havi.read_fields(
            {"azon", "tbalap", "ny2ft", "ny8ft", "ny6ft", "nemfiz4", "nemfiz3", "nemfiz10"});
        store::Cursor feor = db.cursor("tfeor");
        feor.set_order("azon");
        store::Cursor mpd = db.cursor("mpd");
        mpd.set_order("azon");
        store::Cursor mp = db.cursor("mp");
        mp.set_order("mpaz");
        store::Cursor tavol = db.cursor("tavol");
        tavol.set_order("azon");
        store::Cursor tvok = db.cursor("tvok");
        tvok.set_order("kod");
        // The absence kinds are read once, ahead of the employees, so that each absence needs only
        // a map lookup by its code.
        std::map<std::string, bool> reduces;
        for (tvok.go_top(); !tvok.eof(); tvok.skip())
            reduces[tvok.str("kod")] = tvok.logical("tbmaxcs");
        for (const std::int64_t recno : employees) {
            f.go(recno);
            if (f.eof()) continue;
            // Padded to full width, so that the prefix test in each_of_employee cannot take in
            // another employee whose code merely begins with the same characters.
            const std::string azon = text::pad_right(f.str("azon"), schema::k_azon_width);
            ContributionEmployee e;
            // card_month gives 0 for a row of another year, which skips it. A month holds one
            // `ber` record, the last one read, while `havi` below keeps a list for each month.
            each_of_employee(ber, azon, [&] {
                if (const int m = card_month(ber, year)) e.ber[m] = RecordValues::read_listed(ber);
            });
            if (e.ber.empty()) continue;
            each_of_employee(havi, azon, [&] {
                if (const int m = card_month(havi, year))
                    e.havi[m].push_back(RecordValues::read_listed(havi));
            });
            each_of_employee(tavol, azon, [&] {
                // A code that is not found in `tvok` counts as not reducing, so tbmaxcs leaves
                // that absence out.
                const auto it = reduces.find(tavol.str("kod"));
                e.absences.push_back(
                    {tavol.date("tol"), tavol.date("ig"), it != reduces.end() && it->second});
            });
            e.year = {run.year, run.today.year(), Date(run.year, 1, 1), f.date("kilepdat"),
                      f.date("nydijd")};
            Card card;
            ContributionPerson& p = card.person;
            p.azon = f.str("azon");
            p.dnev = payslips::person_name(f);
            if (progress) progress(p.dnev);
            p.taj = f.str("taj");
            p.anev =
                text::trim(f.str("anev")) + " " + text::trim(f.str("anev1")) + " " + f.str("anev2");
            p.nevind = f.str("nevind");
            p.szhely = f.str("szhely");
            p.szido = f.date("szido");
            p.belep = f.date("belep");
            const Date kilepdat = f.date("kilepdat");
            // Stays empty without a leaving date and is capped at the year's end: leaving on 15
            // March 2018 shows 31 December 2017 on the 2017 card.
            if (!kilepdat.empty()) p.vege = std::min(kilepdat, Date(run.year, 12, 31));
            // The latest occupation row: the last of the employee's rows in date order.
            each_of_employee(feor, azon, [&] {
                p.feorsz = feor.str("feorsz");
                p.beoszt = feor.str("beoszt");
            });
            // Uses the employee's first `mpd` row in tag order. The date is kept even when `mp`
            // has no row for its code; only the name then stays empty.
            if (mpd.seek(azon) && mpd.key().starts_with(azon)) {
                p.mptol = mpd.date("tol");
                if (mp.seek_exact(mpd.str("mpaz"))) p.mpnev = mp.str("nev");
            }
            card.rows = jkar(e);
            cards.push_back(std::move(card));
            reading.renew();
        }
    }
    db.create_work_table(contribution_card_table(name));
    store::Cursor w = db.cursor(name);
    store::Transaction tx(db);
    // One row buffer serves all appends. The firm's fields, the year and today's date are set once
    // and stay in it, as the loops below do not touch them.
    store::NewRow row(w);
    for (const auto& [field, value] :
         std::initializer_list<std::pair<const char*, store::Value>>{{"cegnev", run.firm.cegnev},
                                                                     {"irsz", run.firm.irsz},
                                                                     {"varos", run.firm.varos},
                                                                     {"utca", run.firm.street()},
                                                                     {"ev", year},
                                                                     {"adoig", run.firm.adoig},
                                                                     {"torzs", run.firm.torzs},
                                                                     {"datum", run.today}})
        row.set(field, value);
    for (const Card& card : cards) {
        const ContributionPerson& p = card.person;
        // Every personal field is set for each card, empty values included; otherwise a value of
        // the employee before would remain in the shared buffer.
        for (const auto& [field, value] :
             std::initializer_list<std::pair<const char*, store::Value>>{{"azon", p.azon},
                                                                         {"dnev", p.dnev},
                                                                         {"anev", p.anev},
                                                                         {"taj", p.taj},
                                                                         {"szhely", p.szhely},
                                                                         {"szido", p.szido},
                                                                         {"nevind", p.nevind},
                                                                         {"belep", p.belep},
                                                                         {"kezd", p.belep},
                                                                         {"vege", p.vege},
                                                                         {"feorsz", p.feorsz},
                                                                         {"beoszt", p.beoszt},
                                                                         {"mptol", p.mptol},
                                                                         {"mpnev", p.mpnev}})
            row.set(field, value);
        for (const ContributionRow& r : card.rows) {
            // The same holds for the month fields: an own row must overwrite the text and amounts
            // of the brought row before it.
            for (const auto& [field, value] :
                 std::initializer_list<std::pair<const char*, store::Value>>{
                     {"ho", r.ho},
                     {"tavol", r.tavol},
                     {"tbalap", r.tbalap},
                     {"tbalap2", r.tbalap2},
                     {"tb3alap", r.tb3alap},
                     {"tb3ft", r.tb3ft},
                     {"tb2ft", r.tb2ft},
                     {"ny28ft", r.ny28ft},
                     {"ny28ft2", r.ny28ft2},
                     {"ny6ft", r.ny6ft},
                     {"ny6ft2", r.ny6ft2},
                     {"nemfiz4", r.nemfiz4},
                     {"nemfiz3", r.nemfiz3},
                     {"nemfiz10", r.nemfiz10}})
                row.set(field, value);
            w.append(row);
        }
    }
    tx.commit();
    return static_cast<long>(cards.size());
}

} // namespace dax::cards
