/*
 * Fills the work tables behind two papers for one employee: a certificate with a row per ordered
 * deduction, and a sheet that spreads the deductions over numbered columns of a single row. Both
 * start from common(), which collects the firm's and the person's fields in a map keyed by column
 * name, add their own fields to it, and take the deductions from ordered_deductions(). The map is
 * then appended to the work table in one transaction, so its keys have to match the columns of the
 * table definition. A lookup that finds nothing leaves its fields out of the map and the paper is
 * still made.
 */
#include "certificates/employer_certificate.h"

#include <map>

#include "core/helpers.h"
#include "core/text.h"
#include "schema/widths.h"

namespace dax::certificates {

namespace store = platform::store;
using store::C;
using store::D;
using store::N;

namespace {

// Rounds before the fraction is dropped, so 1234.6 becomes 1235, set to the right in the given
// width.
std::string whole(Decimal d, int width) {
    return text::pad_left(std::to_string(d.round().int_part()), static_cast<std::size_t>(width));
}

std::string kind_name(store::Database& db, int levkod) {
    store::Cursor k = db.cursor("levkod");
    // The kind is looked up by the code without its last digit: 125 gives 12. Padding to three
    // places first makes this hold for shorter codes too, so 45 loses its 5 and not nothing. A
    // code without a row gives an empty name.
    const std::string kod = text::left(text::pad_left(std::to_string(levkod), 3), 2);
    return seek_row(k, "kod", text::pad_right(kod, schema::k_levkod_width)) ? k.str("megn")
                                                                            : std::string();
}

std::string firm_street(const store::Cursor& ceg) {
    return text::trim(ceg.str("utca")) + " " + text::trim_right(ceg.str("ktjell"));
}

// The fields of the firm and of the person that both papers carry.
struct Common {
    // `employee` tells the callers whether the person's row was found; they read further personal
    // fields and the deductions only then.
    bool employee = false, firm = false;
    std::map<std::string, store::Value> v;
};

Common common(const PaperRun& run) {
    Common c;
    store::Cursor ceg = run.db.cursor("ceg");
    if (seek_row(ceg, "cazon", run.cazon)) {
        c.firm = true;
        for (const char* f : {"irsz", "varos", "hazsz", "ugyint", "adoig", "torzs", "tel"})
            c.v[f] = ceg.str(f);
        c.v["cegnev"] = ceg.str("nev");
        c.v["utca"] = firm_street(ceg);
    }
    store::Cursor f = run.db.cursor("fotorzs");
    if (seek_row(f, "azon", run.azon)) {
        c.employee = true;
        c.v["dnev"] = printed_name(f);
        c.v["anev"] = three_names(f.str("anev"), f.str("anev1"), f.str("anev2"));
        c.v["szhely"] = f.str("szhely");
        c.v["szido"] = f.date("szido");
    }
    // Set outside both lookups, so the paper is dated even when neither row exists.
    c.v["datum"] = run.datum;
    return c;
}

} // namespace

store::TableDef employer_certificate_table(std::string name) {
    return {std::move(name),
            {C("azon", 15),        C("dnev", 60).cut(), C("anev", 32).cut(),  C("lnev", 32).cut(),
             C("szhely", 30),      D("szido"),          C("beoszt", 50),      C("cegnev", 40).cut(),
             C("ugyint", 32),      C("irsz", 4),        C("varos", 25).cut(), C("utca", 25).cut(),
             C("hazsz", 7),        D("mpbe"),           C("mpaz", 4),         C("mpnev", 40),
             C("tel", 20),         D("belep"),          D("kilepdat"),        C("kilepmodm", 40),
             N("betszab", 4),      C("vasut", 5),       C("adoig", 11),       C("adosz", 11),
             C("torzs", 10).cut(), D("datum"),          C("csebdat", 6),      N("csebft", 12),
             C("terhel1", 120),    C("terhel2", 120),   C("terhel3", 120),    C("betdd", 120)},
            {}};
}

// 18 fixed columns and 10 for each of the 9 slots make 108. The slot number is the suffix of the
// column name, from levkiad1 to levbank9, and tkot() builds the same names when it fills the row.
store::TableDef deductions_sheet_table(std::string name) {
    std::vector<store::FieldDef> f = {
        C("cegnev", 40).cut(), C("irsz", 4),          C("varos", 25).cut(),
        C("utca", 25).cut(),   C("hazsz", 7),         C("dnev", 60).cut(),
        C("anev", 32).cut(),   C("szhely", 20),       D("szido"),
        C("airsz", 4),         C("avaros", 25).cut(), C("autca", 25).cut(),
        N("tdb", 2),           C("betuvel", 50),      D("datum"),
        C("ugyint", 32),       C("adoig", 11),        C("torzs", 9).cut()};
    for (int i = 1; i <= k_deduction_slots; ++i) {
        const std::string n = std::to_string(i);
        for (store::FieldDef x :
             {C("levkiad" + n, 40), N("levosz" + n, 10), N("levmer" + n, 10), N("levsz" + n, 10),
              N("levhatr" + n, 10), N("leverv" + n, 10), C("levked" + n, 40), C("levcim" + n, 40),
              C("levhiv" + n, static_cast<int>(k_sheet_levhiv_width)), C("levbank" + n, 26)})
            f.push_back(std::move(x));
    }
    return {std::move(name), std::move(f), {}};
}

std::vector<OrderedDeduction> ordered_deductions(store::Database& db, const std::string& azon,
                                                 Date kilepdat) {
    std::vector<OrderedDeduction> out;
    // The leaving month is part of the key, so without a leaving date there is nothing to look up.
    if (kilepdat.empty()) return out;
    // The employee number is padded to its full width so that the month lands at its fixed place
    // in the key. The loop compares the whole key and so stops at the next month as well as at the
    // next employee.
    const std::string key = text::pad_right(azon, schema::k_azon_width) + month_key(kilepdat);
    store::Cursor l = db.cursor("levonas");
    l.set_order("azon");
    for (l.seek(key); !l.eof() && l.str("azon") == key; l.skip()) {
        // A blank issuer marks a deduction that no authority ordered; such rows are passed over,
        // not taken as the end.
        if (text::is_blank(l.str("levkiad"))) continue;
        OrderedDeduction d;
        d.levkiad = l.str("levkiad");
        d.levhiv = l.str("levhiv");
        d.levked = l.str("levked");
        d.levcim = l.str("levcim");
        d.levbank = l.str("levbank");
        d.levkod = static_cast<int>(l.num("levkod").int_part());
        d.levosz = l.num("levosz");
        d.levmer = l.num("levmer");
        d.levsz = l.num("levsz");
        d.levhatr = l.num("levhatr");
        d.leverv = l.num("leverv");
        d.levmin = l.num("levmin");
        out.push_back(std::move(d));
    }
    return out;
}

std::string terhel1(const OrderedDeduction& d, const std::string& kind) {
    // Each part is both cut and padded, which keeps the columns in line whatever the length: the
    // reference starts at character 37 and the kind at 74. The whole is 103 characters and fits
    // the 120 of the column.
    return text::pad_right(text::left(d.levkiad, 35), 35) + " " +
           text::pad_right(text::left(d.levhiv, 36), 36) + " " +
           text::pad_right(text::left(kind, 30), 30);
}

std::string terhel2(const OrderedDeduction& d) {
    // A deduction is either a rate or a fixed amount, and levsz decides: 33 prints as a percentage
    // with two decimals, while 0 makes the line show levmer, such as 15000 Ft.
    const std::string rate = d.levsz.is_zero() ? whole(d.levmer, 6) + " Ft"
                                               : text::pad_left(d.levsz.round(2).str(2), 6) + " %";
    return std::string(15, ' ') + whole(d.levosz, 10) + std::string(5, ' ') + rate +
           std::string(3, ' ') + whole(d.levhatr, 10) + std::string(2, ' ') + whole(d.levmin, 8);
}

std::string terhel3(const OrderedDeduction& d) {
    // Unlike in terhel1(), the parts are joined as they were read, neither cut nor padded.
    return d.levked + " " + d.levbank + "  " + d.levcim;
}

std::string sick_leave_periods(store::Database& db, const std::string& azon, int year) {
    const std::string key = text::pad_right(azon, schema::k_azon_width);
    std::string out;
    store::Cursor t = db.cursor("tavol");
    t.set_order("azon");
    for (t.seek(key); !t.eof() && text::starts_with(t.str("azon"), key); t.skip()) {
        const Date tol = t.date("tol");
        // The year of the first day alone counts: a leave from 28 December to 5 January belongs to
        // the old year and is not listed under the new one.
        if (text::trim(t.str("kod")) != "01" || tol.empty() || tol.year() != year) continue;
        if (!out.empty()) out += ";";
        out += tol.str() + "-" + t.date("ig").str();
    }
    // A closed period takes 21 characters and its separator one, so five fill 109 and of a sixth
    // only the first day still fits.
    return text::left(out, 120);
}

std::string muig(const PaperRun& run) {
    store::Database& db = run.db;
    const std::string name = run.work_table("MI");
    db.create_work_table(employer_certificate_table(name));
    Common c = common(run);
    // An empty today passes year 0 instead of asking an empty date for its year.
    const std::string betdd =
        sick_leave_periods(db, run.azon, run.today.empty() ? 0 : run.today.year());
    c.v["betdd"] = betdd;
    c.v["azon"] = run.azon;
    std::vector<OrderedDeduction> deductions;
    store::Cursor f = db.cursor("fotorzs");
    // common() used a cursor of its own, so this one has to be placed on the person's row again
    // before its fields are read.
    if (c.employee && seek_row(f, "azon", run.azon)) {
        c.v["belep"] = f.date("belep");
        c.v["kilepdat"] = f.date("kilepdat");
        c.v["adosz"] = f.str("adosz");
        store::Cursor t = db.cursor("tstb");
        if (seek_row(t, "azon", run.azon))
            c.v["lnev"] = three_names(t.str("lnev"), t.str("lnev1"), t.str("lnev2"));
        // A code's name is that of its first row in file order.
        const std::string mod = f.str("kilepmod");
        store::Cursor e = db.cursor("emod");
        for (e.go_top(); !e.eof(); e.skip())
            if (!text::is_blank(mod) && e.str("kod") == mod) {
                c.v["kilepmodm"] = e.str("megn");
                break;
            }
        store::Cursor feor = db.cursor("tfeor");
        feor.set_order("azon");
        // Each row overwrites the one before, so the last row in the order of the key gives the
        // job title.
        for (feor.seek(run.azon); !feor.eof() && feor.str("azon") == run.azon; feor.skip())
            c.v["beoszt"] = feor.str("beoszt");
        deductions = ordered_deductions(db, run.azon, f.date("kilepdat"));
    }
    // The first open membership in file order.
    store::Cursor m = db.cursor("mpd");
    // Walks the table unordered because the first match in file order counts; an empty end date
    // marks a membership as open.
    for (m.go_top(); !m.eof(); m.skip())
        if (m.str("azon") == run.azon && m.date("ig").empty()) {
            c.v["mpbe"] = m.date("tol");
            c.v["mpaz"] = m.str("mpaz");
            store::Cursor mp = db.cursor("mp");
            if (seek_row(mp, "mpaz", m.str("mpaz"))) c.v["mpnev"] = mp.str("nev");
            break;
        }
    store::Cursor ak = db.cursor("akilep");
    if (seek_row(ak, "azon", run.azon)) {
        c.v["betszab"] = ak.num("bsznap");
        c.v["csebft"] = ak.num("csebft");
        // The month is given only with an amount. It joins the year of evho to the two-digit
        // month: 2024 and 3 give 202403.
        if (ak.num("csebft") > Decimal(0))
            c.v["csebdat"] = text::left(run.evho, 4) +
                             text::two_digits(static_cast<int>(ak.num("csebho").int_part()));
    }
    store::Transaction tx(db);
    store::Cursor w = db.cursor(name);
    for (const OrderedDeduction& d : deductions) {
        // A fresh copy for each deduction: the shared fields repeat in every row and only the
        // three lines differ.
        auto v = c.v;
        v["terhel1"] = terhel1(d, kind_name(db, d.levkod));
        v["terhel2"] = terhel2(d);
        v["terhel3"] = terhel3(d);
        w.append(v);
    }
    // Without deductions the certificate still needs its one row, with the three lines left unset.
    if (deductions.empty()) w.append(c.v);
    tx.commit();
    return name;
}

DeductionsSheet tkot(const PaperRun& run) {
    store::Database& db = run.db;
    DeductionsSheet out;
    out.table = run.work_table("TK");
    db.create_work_table(deductions_sheet_table(out.table));
    Common c = common(run);
    // The sheet has no column for the telephone number that common() collected.
    c.v.erase("tel");
    std::vector<OrderedDeduction> deductions;
    store::Cursor f = db.cursor("fotorzs");
    if (c.employee && seek_row(f, "azon", run.azon)) {
        // Replaces the value from common(): the column here holds 20 characters, against 30 on the
        // certificate, and is not defined with cut().
        c.v["szhely"] = text::left(f.str("szhely"), 20);
        c.v["airsz"] = f.str("airsz");
        c.v["avaros"] = f.str("avaros");
        c.v["autca"] = core::ut_ca({f.str("autca"), f.str("kozter"), f.str("hazszam"),
                                    f.str("epulet"), f.str("emelet"), f.str("ajto")});
        deductions = ordered_deductions(db, run.azon, f.date("kilepdat"));
    }
    // Counts every deduction, also those without a slot. With 11 of them tdb is 11, nine go into
    // slotted and two into unslotted.
    out.tdb = static_cast<int>(deductions.size());
    c.v["tdb"] = Decimal(out.tdb);
    c.v["betuvel"] = core::betu(Decimal(out.tdb));
    for (std::size_t i = 0; i < deductions.size(); ++i) {
        const OrderedDeduction& d = deductions[i];
        if (i >= static_cast<std::size_t>(k_deduction_slots)) {
            out.unslotted.push_back(d);
            continue;
        }
        out.slotted.push_back(d);
        const std::string n = std::to_string(i + 1);
        c.v["levkiad" + n] = d.levkiad;
        c.v["levosz" + n] = d.levosz;
        c.v["levmer" + n] = d.levmer;
        // The printed rate is a whole number, while the copy in slotted keeps its decimals.
        c.v["levsz" + n] = d.levsz.round();
        c.v["levhatr" + n] = d.levhatr;
        c.v["leverv" + n] = d.leverv;
        c.v["levked" + n] = d.levked;
        c.v["levcim" + n] = d.levcim;
        // The sheet's column is narrower than the reference; the cut is named in the notes.
        c.v["levhiv" + n] = text::left(d.levhiv, k_sheet_levhiv_width);
        c.v["levbank" + n] = d.levbank;
    }
    store::Transaction tx(db);
    db.cursor(out.table).append(c.v);
    tx.commit();
    return out;
}

} // namespace dax::certificates
