/*
 * Sums the pay rows of church employees into one certificate row per tax number and prints the
 * rows. The form passes the record numbers of its range to `build_church_certificates`, which
 * gathers the firm's employees sharing a tax number and adds their pay rows one by one through
 * `add_church_month`. The sums stay in memory in `ChurchRow` until the reading is over, then go
 * into the work table in one transaction. Header and sums are keyed by field name, so each name
 * used there must be a column of `church_certificate_table`. `output` prints whatever the work
 * table holds.
 */
#include "certificates/church_certificate.h"

#include <map>
#include <set>

#include "app/workstation.h"
#include "certificates/contribution_certificate.h"
#include "certificates/leaver_papers.h"
#include "core/text.h"
#include "platform/report/row_source.h"
#include "schema/widths.h"

namespace dax::certificates {

namespace store = platform::store;
using forms::Value;

// Works a contribution out anew from the bases `t_tbal` and `t_tb3al`; for the NY and VALLJ kinds
// the stored amount only decides whether there is one. With `t_tbal` 200000 and a non-zero
// `ny8ft`, NY8FT gives 20000, whatever `ny8ft` itself says. The kind is compared trimmed and in
// capitals, and an unknown kind gives 0.
Decimal jargyf1(std::string_view kind, const store::Cursor& ber, const store::Cursor* tkieg) {
    const std::string k = text::upper(text::trim(kind));
    auto part = [](Decimal base, const char* rate) {
        return (base * Decimal::parse(rate)).round();
    };
    const Decimal tbal = ber.num("t_tbal"), tb3al = ber.num("t_tb3al");
    // Needs the month's settings row: without one, or with `kell4` off, the amount is 0.
    if (k == "TB2FT") return tkieg && tkieg->logical("kell4") ? part(tb3al, "0.02") : Decimal(0);
    if (k == "TB3FT") return part(tb3al, "0.04");
    if (k == "NY2FT") return ber.num("ny2ft").is_zero() ? Decimal(0) : part(tbal, "0.10");
    if (k == "NY6FT") return ber.num("ny6ft").is_zero() ? Decimal(0) : part(tbal, "0.08");
    if (k == "NY8FT") return ber.num("ny8ft").is_zero() ? Decimal(0) : part(tbal, "0.10");
    // Either of the two stored amounts is enough to bring in the whole rate: a `t_tb3al` of 200000
    // gives 3000.
    if (k == "VALLJ")
        return (ber.num("valljar") + ber.num("munjar")).is_zero() ? Decimal(0)
                                                                  : part(tb3al, "0.015");
    return Decimal(0);
}

store::TableDef church_certificate_table(std::string name) {
    using store::C;
    using store::D;
    using store::N;
    std::vector<store::FieldDef> f = {C("cegnev", 40).cut(),
                                      C("irsz", 4),
                                      C("varos", 25).cut(),
                                      C("utca", 40).cut(),
                                      C("torzs", 10).cut(),
                                      C("hazsz", 7),
                                      C("rmez", 20),
                                      C("adosz", schema::k_adosz_width),
                                      C("ktjell", 10),
                                      C("alkmin", schema::k_alkmin_width),
                                      C("dnev", 32).cut(),
                                      C("anev", 32).cut(),
                                      C("lnev", 32).cut(),
                                      C("szhely", 20),
                                      D("szido"),
                                      C("airsz", 4),
                                      C("avaros", 25).cut(),
                                      C("autca", 60).cut(),
                                      D("belep"),
                                      D("kilepdat"),
                                      C("taj", 9)};
    // The yearly bases take 12 digits, as in the contribution certificate: a total beyond
    // 99 999 999 is printed, not refused.
    for (const char* n : {"tb8alap", "tbx2alap", "munalap", "eg11alap", "ny33alap", "kidft",
                          "ny8ft", "ny6ft", "ny2ft", "munjar"})
        f.push_back(N(n, 12));
    f.push_back(C("adoig", schema::k_adoig_width));
    f.push_back(D("datum"));
    f.push_back(C("aktev", 4));
    for (const char* n :
         {"nemfiz4", "nemfiz3", "nemfiz10", "vt85", "vt05", "vt80", "vt40", "vt20", "vtmp", "e04ft",
          "tb3alap", "tb2alap", "tb3ft", "tb2ft", "tbalap10", "ny10ft", "vt10"})
        f.push_back(N(n, 12));
    // The `rmez` index is the one `output` sets for printing.
    return {std::move(name), std::move(f), {{"adosz", "adosz"}, {"rmez", "rmez"}}};
}

namespace {

// One tax number's row, summed in memory and written at the end of the run.
struct ChurchRow {
    // Still empty means that no employee has been taken into the row; the run uses this to fill it
    // once.
    std::map<std::string, store::Value> header;
    std::map<std::string, Decimal> sum;
    // Each amount is rounded before it is added, so a total is the sum of the rounded months and
    // not the rounded sum.
    void add(const char* f, Decimal d) { sum[f] += d.round(); }
    // Looks the field up without inserting it, so reading a sum not yet begun gives 0 and leaves
    // no entry to be written later.
    Decimal operator[](const char* f) const {
        const auto it = sum.find(f);
        return it == sum.end() ? Decimal(0) : it->second;
    }
};

// `f` must already stand on the employee. Fields whose `ceg` or `tstb` row is not found are left
// out of the map rather than set blank.
std::map<std::string, store::Value> church_header(store::Database& db, const std::string& cazon,
                                                  const store::Cursor& f, Date datum) {
    std::map<std::string, store::Value> h;
    store::Cursor ceg = db.cursor("ceg");
    if (seek_row(ceg, "cazon", cazon)) {
        for (const char* n : {"irsz", "varos", "hazsz", "torzs", "adoig"})
            h[n] = ceg.str(n);
        h["cegnev"] = ceg.str("nev");
        h["utca"] = text::trim(ceg.str("utca")) + " " + ceg.str("ktjell");
    }
    const std::string azon = f.str("azon");
    h["adosz"] = f.str("adosz");
    h["alkmin"] = f.str("alkmin");
    // The start of the name key followed by the employee's key: sorting on it goes by name, and
    // the key keeps namesakes apart.
    h["rmez"] = text::left(f.str("nevind"), 5) + azon;
    h["dnev"] = printed_name(f);
    h["anev"] = three_names(f.str("anev"), f.str("anev1"), f.str("anev2"));
    store::Cursor t = db.cursor("tstb");
    if (seek_row(t, "azon", azon))
        h["lnev"] = three_names(t.str("lnev"), t.str("lnev1"), t.str("lnev2"));
    for (const char* n : {"szhely", "airsz", "avaros", "taj"})
        h[n] = f.str(n);
    for (const char* n : {"szido", "belep", "kilepdat"})
        h[n] = f.date(n);
    h["autca"] = text::trim(f.str("autca")) + " " + text::trim(f.str("kozter")) + " " +
                 text::trim(f.str("hazszam"));
    h["datum"] = datum;
    return h;
}

// The month step: one pay month (`havi` on its own tax items or nullptr, `tkieg` on its
// settings or nullptr) into the row.
void add_church_month(ChurchRow& r, const store::Cursor& ber, const store::Cursor* havi,
                      const store::Cursor* tkieg) {
    // A month without tax items of its own counts as zero in each field read through this.
    auto h = [havi](const char* f) { return havi ? havi->num(f) : Decimal(0); };
    // The pension base counts only in months where the matching contribution was deducted: a month
    // with `tbalap` 150000 and `ny8ft` 0 adds nothing to `tb8alap`.
    if (ber.num("ny8ft") > Decimal(0)) r.add("tb8alap", ber.num("tbalap"));
    if (ber.num("ny2ft") > Decimal(0)) r.add("tbalap10", ber.num("tbalap"));
    // `tb3alap` and `tb2ft` must be added before the test below, which reads their running totals
    // and assigns instead of adding. With monthly bases of 100, 100 and 120 and a first `tb2ft` in
    // the second month, `tb2alap` is absent, then 200, then 320.
    r.add("tb3alap", ber.num("tb3alap"));
    r.add("tb3ft", ber.num("tb3ft"));
    r.add("tb2ft", ber.num("tb2ft"));
    // The base of the 3 % contribution is the whole health base of the year so far, from the
    // first month on which a 3 % contribution was deducted or covered by the allowance.
    if (r["tb2ft"] + h("nemfiz3") > Decimal(0)) r.sum["tb2alap"] = r["tb3alap"];
    r.add("ny33alap", ber.num("ny33alap"));
    r.add("ny8ft", ber.num("ny8ft"));
    r.add("ny10ft", ber.num("ny2ft") + ber.num("ny6ft"));
    r.add("munalap", ber.num("ny33alap"));
    r.add("eg11alap", ber.num("eg11alap"));
    // Both amounts go into one column, the same pair that `jargyf1` tests for VALLJ.
    r.add("munjar", ber.num("munjar") + ber.num("valljar"));
    r.add("kidft", ber.num("kidft"));
    // The `vt` columns take amounts recomputed from the bases, while `ny8ft`, `tb3ft` and the like
    // above take the amounts stored in the pay row.
    r.add("vt85", jargyf1("NY8FT", ber, tkieg));
    r.add("vt10", jargyf1("NY2FT", ber, tkieg));
    r.add("vt40", jargyf1("TB3FT", ber, tkieg));
    r.add("vt20", jargyf1("TB2FT", ber, tkieg));
    r.add("vtmp", jargyf1("VALLJ", ber, tkieg));
    r.add("nemfiz10", h("nemfiz10"));
    r.add("nemfiz4", h("nemfiz4"));
    r.add("nemfiz3", h("nemfiz3"));
}

} // namespace

// Returns the number of certificates, which is below the number of records passed when employees
// share a tax number or have no pay. The work table must exist already, and rows are only appended
// to it.
int build_church_certificates(store::Database& db, const std::string& name,
                              const std::string& cazon, const std::vector<std::int64_t>& recnos,
                              Date datum, const RunProgress& progress) {
    const std::string firm = text::pad_right(cazon, schema::k_cazon_width);
    std::vector<ChurchRow> rows;
    {
        // The enclosing block ends the reading run and closes its cursors before the writing
        // transaction opens.
        store::ReadingRun reading(db);
        // The tax numbers collected in this run; an employee without one is collected alone.
        std::set<std::string> collected;
        store::Cursor f = db.cursor("fotorzs");
        // A second cursor on the same table, so the search by tax number does not move `f` off the
        // employee being handled.
        store::Cursor by_tax = db.cursor("fotorzs");
        by_tax.set_order("adosz");
        store::Cursor ber = db.cursor("ber");
        ber.set_order("azon");
        store::Cursor havi = db.cursor("havi");
        store::Cursor tkieg = db.cursor("tkieg");
        long done = 0;
        for (std::int64_t rec : recnos) {
            f.go(rec);
            ++done;
            const std::string azon = f.str("azon");
            const std::string key = text::pad_right(azon, schema::k_azon_width);
            // The key is compared again after the seek, so a row of another employee is not taken
            // for this one's. An employee without pay is passed over before the tax number is
            // marked as collected, so a later one with the same number and some pay can still
            // start the row.
            if (!ber.seek(key) || !text::starts_with(ber.str("azon"), key)) continue;
            // In a pay row the four characters of the year follow the employee's key.
            const std::string aktev = text::substr(ber.str("azon"), schema::k_azon_width, 4);
            progress(text::trim(f.str("tnev")), done, static_cast<long>(recnos.size()));
            const std::string adosz = text::trim_right(f.str("adosz"));
            // The `#` sets a key made from an employee apart from a tax number. Two employees with
            // blank numbers thus get two rows, while the second one with a known number is
            // skipped, being in the first one's row already.
            if (!collected.insert(adosz.empty() ? "#" + azon : adosz).second) continue;
            // Every employee of the firm with the tax number, in tax-number order.
            std::vector<std::int64_t> members;
            if (adosz.empty()) {
                members.push_back(rec);
            } else {
                const std::string tax_key = text::pad_right(adosz, schema::k_adosz_width);
                // Gathers the firm's employees by tax number whether or not they are in the chosen
                // range: if someone has two records and the range holds one, the pay of both is
                // summed.
                for (bool found = by_tax.seek(tax_key);
                     found && !by_tax.eof() && by_tax.str("adosz") == tax_key; by_tax.skip())
                    if (text::starts_with(by_tax.str("azon"), firm))
                        members.push_back(by_tax.recno());
            }
            ChurchRow row;
            store::Cursor m = db.cursor("fotorzs");
            for (std::int64_t who : members) {
                m.go(who);
                // The personal data come from the first member in tax-number order, who need not
                // be the employee that started the row; the year is that of the starting
                // employee's first pay row.
                if (row.header.empty()) {
                    row.header = church_header(db, firm, m, datum);
                    row.header["aktev"] = aktev;
                }
                const std::string mkey = text::pad_right(m.str("azon"), schema::k_azon_width);
                // Pay rows of one employee stand together in this order, so the walk ends at the
                // first foreign key.
                for (bool found = ber.seek(mkey);
                     found && !ber.eof() && text::starts_with(ber.str("azon"), mkey); ber.skip()) {
                    const bool own = seek_own_tax_items(havi, ber.str("azon"));
                    const bool settings = seek_row(tkieg, "azon", ber.str("azon"));
                    // A cursor whose search failed is passed as a null pointer, or values from a
                    // row of some other month would be added.
                    add_church_month(row, ber, own ? &havi : nullptr, settings ? &tkieg : nullptr);
                }
            }
            rows.push_back(std::move(row));
            reading.renew();
        }
    }
    // One transaction covers the whole list, so a failure midway does not leave a part of the
    // certificates behind.
    store::Transaction tx(db);
    store::Cursor w = db.cursor(name);
    for (const ChurchRow& r : rows) {
        // The append must come first: the `replace` calls that follow fill the sums into the row
        // just added.
        w.append(r.header);
        for (const auto& [field, v] : r.sum)
            w.replace(field, v);
    }
    tx.commit();
    // The closing call has an empty name and zero counts, which no call in the loop has, as `done`
    // is at least 1 there.
    progress("", 0, 0);
    return static_cast<int>(rows.size());
}

forms::Form ChurchCertificateForm::layout() const {
    forms::Form f =
        range_layout(k_form, "Egyházi személyek járulék igazolása", build_and_print_buttons());
    f.pages[0]
        .add(forms::TextBox("evho", "Hónap:", 6).readonly())
        .add(issue_date_box("Igazolás kiállításának dátuma:"));
    return f;
}

bool ChurchCertificateForm::start(platform::prompt::Ui& ui) {
    RangeForm::start(ui);
    // Creates the empty table when the form opens, so `output` finds one even before the first
    // `build`.
    env().create_work_table(church_certificate_table(work_table()));
    return true;
}

std::string ChurchCertificateForm::work_table() const {
    return app::work_table_name(app().workstation, "M3I");
}

Value ChurchCertificateForm::value(const std::string& box) const {
    if (box == "evho") return evho();
    return RangeForm::value(box);
}

void ChurchCertificateForm::build(platform::prompt::Ui& ui) {
    if (!range_ready(ui)) return;
    // Made anew for each run because the builder only appends; without this a second run would add
    // to the rows of the first.
    env().create_work_table(church_certificate_table(work_table()));
    // Stays false if the run throws, and turns true only after the rows have been committed.
    inform_ready_ = false;
    build_church_certificates(env(), work_table(), cazon(), range_walk(), datum_, progress_to(ui));
    inform_ready_ = true;
}

void ChurchCertificateForm::output(platform::prompt::Ui& ui) {
    if (!env().has_work_table(work_table())) return;
    store::Cursor m3i = env().cursor(work_table());
    // Prints by the start of the name key, then by employee key, instead of in the order in which
    // the rows were built.
    m3i.set_order("rmez");
    platform::report::CursorSource rows(m3i);
    print_report(ui, "m3ige", rows);
}

} // namespace dax::certificates
