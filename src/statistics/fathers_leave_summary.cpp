/*
 * Builds the work table of fathers' leave periods for one firm, one absence code and a range of
 * months. fathers_leave_code finds the code in the absence catalogue; build_fathers_leave_summary
 * walks the employees, joins absences that follow one another without a gap into one line, and
 * lets leave_pay_parts work out the shares of a month's pay record. The lines are gathered in
 * memory inside the reading run's block and written after it, through the definition from
 * fathers_leave_table, whose field names the row keys have to match.
 */
#include "statistics/fathers_leave_summary.h"

#include <set>

#include "certificates/leaver_papers.h"
#include "core/text.h"
#include "engine/employer_charges.h"
#include "engine/record_values.h"
#include "engine/szocho_by_kind.h"
#include "schema/widths.h"

namespace dax::statistics {

namespace store = platform::store;
using certificates::WorkRow;
using engine::RecordValues;

// The name is upper-cased first, so the letters match in either case and anywhere in it. With
// several matching codes the stored order decides, and an empty result means that no name matched.
std::optional<std::string> fathers_leave_code(store::Database& db) {
    store::Cursor tvok = db.cursor("tvok");
    for (tvok.go_top(); !tvok.eof(); tvok.skip())
        if (text::upper(tvok.str("megn")).find("APA") != std::string::npos) return tvok.str("kod");
    return std::nullopt;
}

// Both parts are the absence pay times a rate times a ratio of the charge left after allowances to
// the full charge. With ft 100000, t_ny33al 300000, k19 0.2 and fado 45000, the full tax t is
// 60000, r1 is 45000 / 60000 = 0.75 and szochof is 100000 * 0.2 * 0.75 = 15000.
LeavePayParts leave_pay_parts(Decimal ft, Decimal t_ny33al, Decimal fado, Decimal munalap,
                              Decimal k19) {
    const Decimal rate = Decimal::parse("0.015");
    const Decimal t = (t_ny33al * k19).round();
    // The zero test is made on the rounded t, because a very small base can round to 0 and would
    // then be the divisor.
    const Decimal r1 = t.is_zero() ? Decimal() : (fado / t).round(2);
    const Decimal v = (t_ny33al * rate).round();
    const Decimal a = munalap * rate;
    const Decimal r2 = v.is_zero() ? Decimal() : (a / v).round();
    return {ft, (ft * k19 * r1).round(), (ft * rate * r2).round()};
}

store::TableDef fathers_leave_table(std::string name) {
    using store::C;
    using store::D;
    using store::N;
    return {std::move(name),
            {C("azon", 21),
             C("dnev", 32).cut(),
             D("kilepdat"),
             C("cegnev", 40).cut(),
             C("nevind", 30).cut(),
             N("sorsz", 5),
             C("irsz", 4),
             C("varos", 20).cut(),
             C("utca", 25).cut(),
             C("adoig", 17),
             C("torzs", 9).cut(),
             C("megn", 40),
             D("tol"),
             D("ig"),
             N("nap", 3),
             N("ft", 8),
             N("szochof", 8),
             N("munjarf", 8),
             N("munap", 3),
             C("kod", 2),
             C("htol", 2),
             C("hig", 2),
             C("ev", 4)},
            {{"azon", "azon"}}};
}

int build_fathers_leave_summary(store::Database& db, const std::string& name,
                                const std::string& kod, const FathersLeaveRun& run,
                                const std::function<void(const std::string&)>& progress) {
    const std::string firm = text::pad_right(run.cazon, schema::k_cazon_width);
    const int year = run.today.year();
    std::vector<WorkRow> rows;
    {
        store::ReadingRun reading(db);
        const RecordValues ceg = RecordValues::seek(db, "ceg", "cazon", firm);
        store::Cursor kk = db.cursor("kkonst");
        kk.go_top();
        const RecordValues kkonst = RecordValues::read(kk);
        // These values are the same on every line of the run. A new line starts as a copy of them,
        // which also clears what the previous period left behind.
        const WorkRow firm_columns = {{"cegnev", ceg.str("nev")},
                                      {"irsz", ceg.str("irsz")},
                                      {"varos", ceg.str("varos")},
                                      {"utca", text::trim(ceg.str("utca")) + " " +
                                                   text::trim(ceg.str("ktjell")) + " " +
                                                   text::trim(ceg.str("hazsz"))},
                                      {"adoig", ceg.str("ksh")},
                                      {"torzs", ceg.str("torzs")},
                                      {"htol", text::two_digits(run.from)},
                                      {"hig", text::two_digits(run.to)},
                                      {"ev", text::left(run.evho, 4)}};
        store::Cursor f = db.cursor("fotorzs");
        f.set_order("azon");
        store::Cursor tavol = db.cursor("tavol");
        tavol.set_order("tol");
        int pay_records = 0; // of the whole run: the last line of each employee shows it
        for (const std::string& azon : run.employees) {
            if (!f.seek_exact(azon)) continue;
            progress(text::trim(f.str("dnev")) + " " + text::trim(f.str("dnev1")));
            const RecordValues person = RecordValues::read(f);
            WorkRow line;
            // True while line holds a period that has not been pushed yet; last has a meaning only
            // during that time.
            bool open = false;
            Date last;
            LeavePayParts sum;
            std::set<std::string> months; // each month's pay record counts once
            // Pushes the line as it stands. The totals are filled in just before the call that
            // follows the walk, so an employee with three separate periods shows the sums once, on
            // the third line.
            const auto close = [&] {
                rows.push_back(line);
                open = false;
            };
            // The month keys begin with the employee key, so the walk covers the employee's
            // absences of all months and stops at the first key of somebody else. The joining
            // below depends on the date order of the tag.
            for (bool more = tavol.seek(azon);
                 more && !tavol.eof() && text::starts_with(tavol.str("azon"), azon); tavol.skip()) {
                const Date tol = tavol.date("tol"), ig = tavol.date("ig");
                if (tavol.str("kod") != kod || tol.empty() || ig.empty()) continue;
                if (tol.year() != year || tol.month() < run.from || ig.month() > run.to) continue;
                // An absence that starts the day after the last one ended continues the line: 3 to
                // 5 May and 6 to 7 May give one line of 3 to 7 May, while one starting on 9 May
                // opens a second line.
                if (open && tol != last.add_days(1)) close();
                if (!open) {
                    line = firm_columns;
                    line["azon"] = azon;
                    line["dnev"] = certificates::printed_name(f);
                    line["kilepdat"] = f.date("kilepdat");
                    line["nevind"] = f.str("nevind");
                    line["kod"] = tavol.str("kod");
                    line["tol"] = tol;
                    line["nap"] = Decimal();
                    open = true;
                }
                line["nap"] = std::get<Decimal>(line["nap"]) + tavol.num("nap");
                line["ig"] = ig;
                line["megn"] = tavol.str("megn");
                last = ig;
                const std::string month = tavol.str("azon");
                const RecordValues ber = RecordValues::seek(db, "ber", "azon", month);
                // An absence in a month without a pay record keeps its place on the line but adds
                // nothing to the sums.
                if (!ber.found()) continue;
                ++pay_records;
                // A second absence in the same month leads to the same pay record, whose amounts
                // are already in the sums.
                if (!months.insert(month).second) continue;
                const RecordValues tkieg = RecordValues::seek(db, "tkieg", "azon", month);
                const Decimal fado =
                    engine::kedv12("FADO", engine::SzochoRecord::read(ber, person, tkieg, kkonst));
                const Decimal munalap = engine::fxmunal(
                    2, engine::vocational_inputs(ber, ceg, person, tkieg, kkonst, run.today));
                const LeavePayParts p = leave_pay_parts(ber.num("bertvtav"), ber.num("t_ny33al"),
                                                        fado, munalap, kkonst.num("k19"));
                sum.ft += p.ft;
                sum.szochof += p.szochof;
                sum.munjarf += p.munjarf;
            }
            // A line closed inside the walk is followed at once by a new one, so no open line here
            // means that no absence matched. Such an employee gets no line.
            if (open) {
                line["sorsz"] = Decimal(pay_records);
                line["ft"] = sum.ft;
                line["szochof"] = sum.szochof;
                line["munjarf"] = sum.munjarf;
                close();
            }
            reading.renew();
        }
    }
    progress("");
    return certificates::write_work_table(db, fathers_leave_table(name), rows);
}

} // namespace dax::statistics
