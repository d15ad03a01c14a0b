/*
 * Decides for an employee which single allowance applies and writes the checklist of a firm from
 * those decisions. The decision is a chain of tests in which the first hit ends the search, so
 * their order is part of the result. Window ends are handled as month texts and compared as
 * strings, a blank one being the earliest. The table builder collects the inputs of one employee
 * at a time from several master tables, asks for the decision, keeps the rows in memory and writes
 * them together after reading has ended.
 */
#include "statistics/szocho_allowance_checklist.h"

#include <vector>

#include "certificates/leaver_papers.h"
#include "core/text.h"
#include "employees/dependants_list.h"
#include "engine/periods.h"
#include "schema/widths.h"
#include "timedata/firm_employees.h"

namespace dax::statistics {

namespace store = platform::store;
using certificates::WorkRow;

// Looks at the years alone: born in December 1970 with `today` in January 2024 gives 54, the age
// reached by the end of that year.
int evszam4(Date szido, Date today) {
    if (szido.empty() || today.empty() || szido.year() >= today.year()) return 0;
    return today.year() - szido.year();
}

namespace {

// The month texts of the window helpers; a blank start gives a blank month, which sorts before
// every real one.
std::string end_of_years(Date start, int years) {
    return start.empty() ? "" : engine::evszam2(start, years).text();
}
std::string after_years(Date start, int years) {
    return start.empty() ? "" : engine::evszam2a(start, years).text();
}
std::string after_months(Date start, int months) {
    return start.empty() ? "" : engine::evszam3(start, months).text();
}
// A date as ten characters of text; the empty date as blanks.
std::string date_text(Date d) {
    return d.empty() ? std::string(10, ' ') : d.str();
}

// Returns a reference to one of its arguments, and callers pass temporaries: copy the text within
// the same expression, as the line initialisers do.
const std::string& earlier(const std::string& a, const std::string& b) {
    return b < a ? b : a;
}

// A blank date counts as the earlier.
Date earlier(Date a, Date b) {
    return b < a ? b : a;
}
Date later(Date a, Date b) {
    return a < b ? b : a;
}

// `gyestol` plays no part in the test; it is only shown in the table.
std::optional<AllowanceKind> child_care(const AllowanceInputs& in) {
    if (in.gyesig.empty() && in.gydolg.empty() && !in.gyesm && !in.gyedm) return std::nullopt;
    AllowanceKind k;
    k.child_care = true;
    // A set flag without `gydolg` still returns a kind, with a notice in place of rates and
    // months. As a result is present, the later tests are not tried for this person.
    if ((in.gyesm || in.gyedm) && in.gydolg.empty()) {
        k.szoctip = "!";
        k.line1.jogc = "GYES/GYED utáni kedv.nincs érv.*";
        return k;
    }
    k.szoctip = "G";
    // `w` is the point from which the month limit runs, `s` the later of it and the entry date,
    // from which the rate windows run. Someone who joins four years after `w` without the
    // three-children flag gets the 45-month limit in both lines, because it ends before two years
    // from `s` do.
    const Date w = in.gydolg.empty() ? in.gyesig : earlier(in.gyesig, in.gydolg);
    const Date s = later(in.belep, w);
    if (in.haromgy) {
        // With a blank `w` the limit is blank too and, being the earliest text, blanks the end
        // month of both lines.
        const std::string limit = after_months(w, 69);
        k.line1 = {"GYES/GYED,3 vagy több gyermek", "22%", earlier(end_of_years(s, 3), limit),
                   limit};
        k.line2 = {"GYES/GYED,3 vagy több gyermek", "11%", earlier(end_of_years(s, 5), limit),
                   limit};
    } else {
        const std::string limit = after_months(w, 45);
        k.line1 = {"GYES/GYED", "22%", earlier(end_of_years(s, 2), limit), limit};
        k.line2 = {"GYES/GYED", "11%", earlier(end_of_years(s, 3), limit), limit};
    }
    return k;
}

std::optional<AllowanceKind> under_25(const AllowanceInputs& in, Date today,
                                      const std::string& evho) {
    // A rough cut by year; the exact month is worked out below. A blank birth date yields 0 here
    // and passes, hence the separate check before the date is used.
    if (evszam4(in.szido, today) > 26) return std::nullopt;
    if (in.alkmin != "20" && in.alkmin != "71") return std::nullopt;
    if (in.szido.empty()) return std::nullopt;
    const engine::YearMonth m25 = engine::evszam2a(in.szido, 25);
    // Compares years as text, so a person stays on the list for the whole year in which the
    // 25-year month falls: with that month in March 2024, a working month of late 2024 still
    // passes and one of 2025 does not.
    if (std::to_string(m25.year) < text::left(evho, 4)) return std::nullopt;
    AllowanceKind k;
    if (!in.pk180) {
        k.szoctip = "2";
        k.line1 = {"25 év alatti", "11%", m25.text(), ""};
        return k;
    }
    // The higher rate ends with two years of employment or with the 25-year month, whichever is
    // earlier. If the latter lies beyond the two years, a second line carries the lower rate up to
    // it and the kind changes from "1" to "2". A blank entry date makes `e2` blank, so the first
    // line has no end month and the second line follows.
    const std::string e2 = end_of_years(in.belep, 2);
    k.szoctip = "1";
    k.line1 = {"25 év alatti < 180", "22%", earlier(e2, m25.text()), ""};
    if (m25.text() > e2) {
        k.line2 = {"25 év alatti < 180", "11%", m25.text(), ""};
        k.szoctip = "2";
    }
    return k;
}

AllowanceKind plain(const char* kind, const char* jogc, const char* mertek) {
    AllowanceKind k;
    k.szoctip = kind;
    k.line1 = {jogc, mertek, "", ""};
    return k;
}

} // namespace

// One person gets one kind even if several would fit: a doctoral flag hides the age tests, for
// example. Moving a test changes the kind reported for everyone who meets two of them.
std::optional<AllowanceKind> szocho_allowance(const AllowanceInputs& in, Date today,
                                              const std::string& evho) {
    if (in.doktori) return plain("D", "Doktori", "22%");
    if (auto k = child_care(in)) return k;
    if (in.szabad) {
        AllowanceKind k;
        k.szoctip = "S";
        k.line1 = {"Szabad vállalk öv. 1-2 év", "22%", end_of_years(in.belep, 2), ""};
        k.line2 = {"Szabad vállalk öv. 3. év", "11%", end_of_years(in.belep, 3), ""};
        return k;
    }
    if (in.megvalt) return plain("M", "Megváltozott mk", "22%");
    if (in.allker) {
        // The two windows count from `tartol` where it is given, otherwise from the entry date.
        const Date start = in.tartol.empty() ? in.belep : in.tartol;
        AllowanceKind k;
        k.szoctip = "A";
        k.line1 = {"Tartósan álláskereső 1-2 év", "22%", end_of_years(start, 2), ""};
        k.line2 = {"Tartósan álláskereső 3. év", "11%", end_of_years(start, 3), ""};
        return k;
    }
    if (auto k = under_25(in, today, evho)) return k;
    // The limit is 54 because the age is a difference of years and the list looks a year ahead:
    // born in 1970, a person appears from 2024 on, and the text names the month from which the
    // rate applies.
    if (!in.szido.empty() && evszam4(in.szido, today) >= 54) {
        AllowanceKind k;
        k.szoctip = "5";
        k.line1 = {"55 év felett:" + after_years(in.szido, 55) + " tól", "11%", "", ""};
        return k;
    }
    if (in.kutat) return plain("K", "Kutató", "11%");
    // Absent when the employee has no occupation row, which skips all code tests.
    if (in.feor) {
        const std::string& f = *in.feor;
        if (text::starts_with(f, "9")) return plain("9", "Szakképzettséget nem igénylő", "11%");
        // Gives the same kind letter "M" as the `megvalt` test above; the text in `jogc` tells the
        // two apart.
        if (text::starts_with(f, "61") || text::starts_with(f, "8421") ||
            text::starts_with(f, "7333"))
            return plain("M", "Mezőgazdasági foglalkoztatás", "11%");
    }
    return std::nullopt;
}

// `neviaz` joins five characters of the name to the employee key, so its tag sorts by name while
// namesakes stay distinct. `tolig` is 21 wide for two ten-character dates and a hyphen.
store::TableDef szocho_checklist_table(std::string name) {
    using store::C;
    using store::D;
    return {std::move(name),
            {C("cegnev", 50).cut(),
             C("cegcim", 50).cut(),
             C("adoig", schema::k_adoig_width),
             C("neviaz", 20),
             C("dnev", 35).cut(),
             D("szido"),
             D("belep"),
             C("szoctip", 1),
             D("datum"),
             C("jogc1", 45),
             C("mertek1", 5),
             C("utho1", 7),
             C("elm1", 7),
             C("jogc2", 45),
             C("mertek2", 5),
             C("utho2", 7),
             C("elm2", 7),
             C("tolig", 21),
             C("gydolg", 10),
             C("mellett", 1),
             C("gy3", 1)},
            {{"neviaz", "neviaz"}}};
}

int build_szocho_checklist(store::Database& db, const std::string& name, const std::string& cazon,
                           Date today, const std::string& evho,
                           const std::function<void(const std::string&)>& progress) {
    // Padded to full width so that the prefix test below cannot take in a firm whose longer code
    // merely begins with the same characters.
    const std::string firm = text::pad_right(cazon, schema::k_cazon_width);
    const timedata::FirmHeading heading = timedata::firm_heading(db, cazon);
    std::string adoig;
    {
        store::Cursor ceg = db.cursor("ceg");
        ceg.set_order("cazon");
        if (ceg.seek_exact(firm)) adoig = ceg.str("adoig");
    }
    std::vector<WorkRow> rows;
    {
        // Reading is confined to this block and ends before the work table is written.
        store::ReadingRun reading(db);
        store::Cursor f = db.cursor("fotorzs");
        f.read_fields({"azon", "tnev", "nevind", "szido", "belep", "tartol", "alkmin"});
        store::Cursor tstb = db.cursor("tstb");
        tstb.set_order("azon");
        store::Cursor tfeor = db.cursor("tfeor");
        store::Cursor tkieg = db.cursor("tkieg");
        for (f.go_top(); !f.eof(); f.skip()) {
            const std::string azon = f.str("azon");
            if (!text::starts_with(azon, firm)) continue;
            progress(text::trim(f.str("tnev")));
            // Fresh for each employee: where a master table has no row, the flags stay false and
            // the dates blank instead of keeping the values of the person before.
            AllowanceInputs in;
            in.szido = f.date("szido");
            in.belep = f.date("belep");
            in.tartol = f.date("tartol");
            in.alkmin = text::trim(f.str("alkmin"));
            if (tstb.seek_exact(azon)) {
                in.doktori = tstb.logical("doktori");
                in.szabad = tstb.logical("szabad");
                in.megvalt = tstb.logical("megvalt");
                in.allker = tstb.logical("allker");
                in.kutat = tstb.logical("kutat");
                in.pk180 = tstb.logical("pk180");
            }
            if (employees::go_latest(tfeor, azon)) in.feor = text::trim(tfeor.str("feorsz"));
            if (employees::go_latest(tkieg, azon)) {
                in.gyestol = tkieg.date("gyestol");
                in.gyesig = tkieg.date("gyesig");
                in.gydolg = tkieg.date("gydolg");
                in.gyesm = tkieg.logical("gyesm");
                in.gyedm = tkieg.logical("gyedm");
                in.haromgy = tkieg.logical("haromgy");
            }
            const auto kind = szocho_allowance(in, today, evho);
            // Stands before the `continue` so that employees without an allowance renew the
            // reading run as well.
            reading.renew();
            if (!kind) continue;
            WorkRow r = {{"cegnev", heading.cegnev},
                         {"cegcim", heading.cegcim},
                         {"adoig", adoig},
                         {"datum", today},
                         {"szoctip", kind->szoctip},
                         {"neviaz", text::left(f.str("nevind"), 5) + azon},
                         {"dnev", f.str("tnev")},
                         {"belep", in.belep},
                         {"szido", in.szido},
                         {"jogc1", kind->line1.jogc},
                         {"mertek1", kind->line1.mertek},
                         {"utho1", kind->line1.utho},
                         {"elm1", kind->line1.elm},
                         {"jogc2", kind->line2.jogc},
                         {"mertek2", kind->line2.mertek},
                         {"utho2", kind->line2.utho},
                         {"elm2", kind->line2.elm}};
            // Rows of other kinds leave these four columns unset.
            if (kind->child_care) {
                // Blank dates are padded to ten characters, which keeps the hyphen in the same
                // place in every row.
                r["tolig"] = date_text(in.gyestol) + "-" + date_text(in.gyesig);
                r["gydolg"] = in.gydolg.empty() ? std::string() : in.gydolg.str();
                r["mellett"] = std::string(in.gyesm || in.gyedm ? "I" : "N");
                r["gy3"] = std::string(in.haromgy ? "I" : "N");
            }
            rows.push_back(std::move(r));
        }
    }
    // One more call with an empty text after the last name, so a callback must accept it.
    progress("");
    return certificates::write_work_table(db, szocho_checklist_table(name), rows);
}

} // namespace dax::statistics
