/*
 * Joins the absence rows of chosen employees into continuous periods and writes one row per period
 * into a work table. The build first gathers the firm and calendar data shared by all rows, then
 * walks each employee's `tavol` rows, extending one open period until the code changes or the
 * dates break off. Finished rows collect in memory and reach the table in a single write at the
 * end. `unbroken_months` stands apart from the build and finds the range of months that have pay
 * records.
 */
#include "cards/absence_summary.h"

#include <cstdio>
#include <map>
#include <utility>

#include "certificates/leaver_papers.h"
#include "core/text.h"
#include "platform/store/cursor.h"
#include "schema/widths.h"
#include "timedata/absences.h"
#include "timedata/schedule_month.h"

namespace dax::cards {

namespace store = platform::store;
using certificates::WorkRow;

namespace {

using store::C;
using store::D;
using store::N;

constexpr int k_max_recount = 365;

// The seeks below append further key parts to the firm code; without the padding a short code
// would shift them and the seek would miss.
std::string firm_key(const std::string& cazon) {
    return text::pad_right(cazon, schema::k_cazon_width);
}

struct Period {
    std::string kod, megn;
    Date tol, ig;
    Decimal nap, ora, munap;
};

} // namespace

// Both forms of the `rmez` tag sort by place, name and employee; only the last part differs, the
// reason regardless of letter case or the start date.
store::TableDef absence_summary_table(std::string name, bool by_reason) {
    return {std::move(name),
            {C("azon", 21),
             C("dnev", 32).cut(),
             D("kilepdat"),
             C("cegnev", 40).cut(),
             C("irsz", 4),
             C("varos", 20).cut(),
             C("utca", 25).cut(),
             C("adoig", schema::k_adoig_width),
             C("torzs", 9).cut(),
             C("nevind", 30).cut(),
             C("rmez", 30),
             C("megn", 40),
             D("tol"),
             D("ig"),
             N("nap", 3),
             N("ora", 8, 2),
             N("munap", 3),
             C("kod", 2),
             C("htol", 2),
             C("hig", 2),
             C("ev", 4)},
            {{"azon", "azon"},
             {"rmez", by_reason ? "rmez+nevind+azon+UPPER(megn)" : "rmez+nevind+azon+DTOS(tol)"}}};
}

// Both ends count: Friday to the following Tuesday with no public holiday gives 3. A `tol` that is
// empty or later than `ig` gives 0.
int working_days(Date tol, Date ig, std::string_view unnep) {
    int n = 0;
    Date d = tol;
    for (int i = 0; i < k_max_recount && !d.empty() && d <= ig; ++i, d = d.add_days(1))
        if (timedata::is_weekday(d) && !timedata::is_public_holiday(d, unnep)) ++n;
    return n;
}

// Seeks the firm plus year and month, such as 201703 for March, and stops at the first miss: with
// records for months 1, 2 and 4 the result is 2.
int unbroken_months(store::Database& db, const std::string& cazon, int year) {
    store::Cursor ber = db.cursor("ber");
    ber.set_order("datum");
    int last = 0;
    for (int m = 1; m <= 12; ++m) {
        char key[16];
        std::snprintf(key, sizeof key, "%04d%02d", year, m);
        if (!ber.seek(firm_key(cazon) + key)) break;
        last = m;
    }
    return last;
}

int build_absence_summary(store::Database& db, const AbsenceSummaryRun& run,
                          platform::prompt::Ui& ui) {
    std::vector<WorkRow> rows;
    {
        store::ReadingRun reading(db);
        WorkRow common;
        std::string unnep;
        {
            store::Cursor k = db.cursor("kkonst");
            k.go_top();
            if (!k.eof()) unnep = k.str("unnep");
            store::Cursor ceg = db.cursor("ceg");
            if (certificates::seek_row(ceg, "cazon", firm_key(run.cazon))) {
                common["cegnev"] = ceg.str("nev");
                common["irsz"] = ceg.str("irsz");
                common["varos"] = ceg.str("varos");
                common["utca"] = text::trim(ceg.str("utca")) + " " + text::trim(ceg.str("ktjell")) +
                                 " " + text::trim(ceg.str("hazsz"));
                common["adoig"] = ceg.str("adoig");
                common["torzs"] = ceg.str("torzs");
            }
            common["htol"] = text::two_digits(run.from);
            common["hig"] = text::two_digits(run.to);
            common["ev"] = std::to_string(run.year);
        }
        std::map<std::string, timedata::AbsenceCode> codes;
        // Looks each code up once per run. The returned reference stays valid while further codes
        // are added, because `std::map` does not move its elements.
        auto code_of = [&](const std::string& kod) -> const timedata::AbsenceCode& {
            auto it = codes.find(kod);
            if (it == codes.end()) it = codes.emplace(kod, timedata::absence_code(db, kod)).first;
            return it->second;
        };
        store::Cursor f = db.cursor("fotorzs");
        store::Cursor fizhkod = db.cursor("fizhkod");
        store::Cursor tavol = db.cursor("tavol");
        tavol.set_order("tol");
        for (std::int64_t recno : run.employees) {
            f.go(recno);
            if (f.eof()) continue;
            run.progress(text::trim(f.str("dnev")) + " " + text::trim(f.str("dnev1")));
            const std::string azon = f.str("azon");
            WorkRow person = common;
            person["azon"] = azon;
            person["dnev"] = certificates::printed_name(f);
            person["kilepdat"] = f.date("kilepdat");
            person["nevind"] = f.str("nevind");
            // `rmez` leads the sort key, so filling it groups the rows by place. A place not found
            // in `fizhkod` keeps its code followed by a blank.
            if (run.by_place) {
                const std::string fh = f.str("fh");
                person["rmez"] = fh + " " +
                                 (certificates::seek_row(fizhkod, "kod", firm_key(run.cazon) + fh)
                                      ? fizhkod.str("megn")
                                      : std::string());
            }
            const std::string tipus = text::trim_right(f.str("tipus"));
            // Keyed by month alone, so it must start empty for each employee: the schedule also
            // depends on that person's `tipus`.
            std::map<int, timedata::ScheduleMonth> schedules;
            std::optional<Period> open;
            auto write = [&](const Period& p) {
                WorkRow row = person;
                row["kod"] = p.kod;
                row["megn"] = p.megn;
                row["tol"] = p.tol;
                row["ig"] = p.ig;
                row["nap"] = p.nap;
                row["ora"] = p.ora;
                // Code 01 ignores the summed working days and counts over the whole joined period;
                // the other codes keep the sum.
                row["munap"] = p.kod == "01" ? Decimal(working_days(p.tol, p.ig, unnep)) : p.munap;
                rows.push_back(std::move(row));
            };
            // Joining relies on the rows arriving by start date within the employee; the prefix
            // test ends the walk at the next person.
            for (bool found = tavol.seek(azon);
                 found && !tavol.eof() && text::starts_with(tavol.str("azon"), azon);
                 tavol.skip()) {
                const Date tol = tavol.date("tol"), ig = tavol.date("ig");
                // A row counts only if it starts and ends within the chosen months of the year;
                // one without an end date is left out.
                if (tol.empty() || tol.year() != run.year || tol.month() < run.from) continue;
                if (ig.empty() || ig.month() > run.to || ig.year() != run.year) continue;
                const std::string kod = text::trim(tavol.str("kod"));
                if (run.codes.count(kod) == 0) continue;
                // A row continues the period only with the same code and a start on the day after
                // the last end: 20 to 31 January and 1 to 5 February become one period, while a
                // start on 2 February opens a new one.
                if (!open || kod != open->kod || tol != open->ig.add_days(1)) {
                    if (open) write(*open);
                    open = Period{kod, "", tol, tol.add_days(-1), {}, {}, {}};
                }
                auto s = schedules.find(tol.month());
                if (s == schedules.end())
                    s = schedules
                            .emplace(tol.month(), timedata::schedule_month(db, tipus, tol.month()))
                            .first;
                open->nap += tavol.num("nap");
                open->ora += tavol.num("ora");
                open->munap += Decimal(timedata::tavnap(tol, ig, code_of(kod), s->second, unnep,
                                                        timedata::year_month(tol), ui));
                open->ig = ig;
                open->megn = tavol.str("megn");
            }
            // The loop writes a period only when the next one opens, so the employee's last one is
            // still pending here.
            if (open) write(*open);
            reading.renew();
        }
    }
    // The block above has closed its cursors and its reading run before the table is written.
    const int written =
        certificates::write_work_table(db, absence_summary_table(run.table, run.by_reason), rows);
    run.progress("");
    return written;
}

} // namespace dax::cards
