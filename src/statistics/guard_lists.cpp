/*
 * Gathers one of three lists for the working month and writes it into its work table. Options 1
 * and 2 list guards with an entry, leaving or licence date in the month, from the employee master
 * or from the simplified-employment tables; option 3 lists the days on which a casual worker
 * earned more than the maximum. The rows start from a shared set of firm columns, are collected in
 * memory during the reading run, and go to the table definition that belongs to the option.
 */
#include "statistics/guard_lists.h"

#include <utility>
#include <vector>

#include "certificates/leaver_papers.h"
#include "core/text.h"
#include "employees/dependants_list.h"
#include "platform/store/cursor.h"
#include "schema/widths.h"

namespace dax::statistics {

namespace store = platform::store;
using certificates::WorkRow;

namespace {

using store::C;
using store::D;
using store::N;

// An empty date lies in no month, so a missing leaving or licence date sets no mark. The year is
// compared too: May of last year does not match May of this year.
bool in_month(Date d, Date today) {
    return !d.empty() && d.year() == today.year() && d.month() == today.month();
}

std::string mark(bool on) {
    return on ? "X" : "";
}

} // namespace

// Serves options 1 and 2; rows of option 2 leave kv and kilepdat unset.
store::TableDef guard_table(std::string name) {
    return {std::move(name),
            {C("neviaz", 20), C("bv", 1), C("kv", 1), C("iv", 1), C("fejcim", 60),
             C("cegnev", 40).cut(), C("cegcim", 70).cut(), C("targyho", 6), C("dnev", 40).cut(),
             D("szido"), D("belep"), D("kilepdat"), C("vigsz", 9), D("vigtol"), D("vigig")},
            {{"neviaz", "neviaz"}}};
}

// The tag adds the date to the person, so the days of one worker follow each other in calendar
// order.
store::TableDef day_wage_table(std::string name) {
    return {std::move(name),
            {C("cegnev", 40).cut(), C("cegcim", 70).cut(), N("mxber", 10), C("neviaz", 20),
             C("targyho", 6), D("datum"), C("dnev", 40).cut(), D("szido"), N("ft", 12)},
            {{"neviaz", "neviaz+DTOS(datum)"}}};
}

int build_guard_list(store::Database& db, const GuardRun& run) {
    std::vector<WorkRow> rows;
    {
        store::ReadingRun reading(db);
        const std::string key = text::pad_right(run.cazon, schema::k_cazon_width);
        WorkRow firm = {{"targyho", run.evho}};
        store::Cursor ceg = db.cursor("ceg");
        if (certificates::seek_row(ceg, "cazon", key)) {
            firm["cegnev"] = ceg.str("nev");
            firm["cegcim"] = employees::joined({ceg.str("irsz"), ceg.str("varos"), ceg.str("utca"),
                                                ceg.str("ktjell"), ceg.str("hazsz")});
        }
        // The option has to be 1 to 3, because it becomes an index here: option 3 reads element 2.
        const std::string fejcim = k_guard_options[static_cast<std::size_t>(run.option - 1)];
        // neviaz puts the first five characters of the name before the key, so its tag sorts by
        // name and still keeps people with the same name apart.
        auto person = [&](const store::Cursor& c) {
            WorkRow row = firm;
            row["neviaz"] = text::left(c.str("nevind"), 5) + c.str("azon");
            row["dnev"] = c.str("tnev");
            row["szido"] = c.date("szido");
            return row;
        };
        // Fills the licence columns and also tells whether the licence starts or ends in the
        // working month. The callers decide about the row afterwards, so a filled row may still be
        // dropped.
        auto licence = [&](const store::Cursor& c, WorkRow& row) {
            row["fejcim"] = fejcim;
            row["vigsz"] = c.str("vigsz");
            row["vigtol"] = c.date("vigtol");
            row["vigig"] = c.date("vigig");
            return in_month(c.date("vigtol"), run.today) || in_month(c.date("vigig"), run.today);
        };
        if (run.option == 1) {
            store::Cursor f = db.cursor("fotorzs");
            f.set_order("dnev");
            for (f.go_top(); !f.eof(); f.skip()) {
                if (!text::starts_with(f.str("azon"), key) || text::is_blank(f.str("vigsz")))
                    continue;
                run.progress(text::trim(f.str("tnev")));
                WorkRow row = person(f);
                const bool iv = licence(f, row);
                const bool bv = in_month(f.date("belep"), run.today);
                const bool kv = in_month(f.date("kilepdat"), run.today);
                // One event in the month is enough to list the guard, and the marks show which of
                // the three applied.
                if (!bv && !kv && !iv) continue;
                row["bv"] = mark(bv);
                row["kv"] = mark(kv);
                row["iv"] = mark(iv);
                row["belep"] = f.date("belep");
                row["kilepdat"] = f.date("kilepdat");
                rows.push_back(std::move(row));
            }
        } else {
            store::Cursor a = db.cursor("alkt");
            a.set_order("dnev");
            store::Cursor e = db.cursor("eber");
            e.read_fields({"azon", "tol", "ig", "oszjar"});
            e.set_order("azon");
            for (a.go_top(); !a.eof(); a.skip()) {
                const std::string azon = a.str("azon");
                if (!text::starts_with(azon, key)) continue;
                run.progress(text::trim(a.str("tnev")));
                if (run.option == 2) {
                    if (text::is_blank(a.str("vigsz"))) continue;
                    // The entry is the earliest start among this year's periods. With periods from
                    // 3 March and 10 May and May as the working month, entry is 3 March and bv
                    // stays off; it is set when the first period of the year starts in May.
                    Date entry;
                    for (bool f = e.seek(azon); f && !e.eof() && e.str("azon") == azon; e.skip()) {
                        const Date tol = e.date("tol");
                        if (tol.empty() || tol.year() != run.today.year()) continue;
                        if (entry.empty() || tol < entry) entry = tol;
                    }
                    WorkRow row = person(a);
                    const bool iv = licence(a, row);
                    const bool bv = in_month(entry, run.today);
                    if (!bv && !iv) continue;
                    row["bv"] = mark(bv);
                    row["iv"] = mark(iv);
                    row["belep"] = entry;
                    rows.push_back(std::move(row));
                    continue;
                }
                for (bool f = e.seek(azon); f && !e.eof() && e.str("azon") == azon; e.skip()) {
                    const Date tol = e.date("tol"), ig = e.date("ig");
                    // Apart from passing over incomplete periods, this keeps days at 1 or more, so
                    // the division below has no zero divisor.
                    if (tol.empty() || ig.empty() || ig < tol) continue;
                    if (!in_month(tol, run.today) && !in_month(ig, run.today)) continue;
                    // Both end days count. 60000 forints for 30 May to 2 June is 4 days and 15000
                    // a day, which is above 11740; with May as the working month the loop below
                    // writes rows for 30 and 31 May and leaves the June days out.
                    const long days = ig - tol + 1;
                    const Decimal wage = (e.num("oszjar") / Decimal(days)).round(0);
                    // A wage equal to the maximum is not listed.
                    if (wage <= run.maximum) continue;
                    for (Date d = tol; d <= ig; d = d.add_days(1)) {
                        if (!in_month(d, run.today)) continue;
                        WorkRow row = person(a);
                        row["datum"] = d;
                        row["ft"] = wage;
                        row["mxber"] = run.maximum;
                        rows.push_back(std::move(row));
                    }
                }
            }
        }
    }
    // The definition has to fit the rows gathered above, so it is chosen by the same option.
    const store::TableDef def =
        run.option == 3 ? day_wage_table(run.table) : guard_table(run.table);
    return certificates::write_work_table(db, def, rows);
}

} // namespace dax::statistics
