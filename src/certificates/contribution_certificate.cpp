/*
 * Defines the work table, header row and monthly summation behind a contribution certificate. A
 * row starts from the header map, then takes one add_pay_month call per pay record, which adds to
 * what the row already holds, so the row itself is the running total. mu3ig runs that whole path
 * for a leaver. The table, the header and the month step must be given the same variant, because
 * some fields exist in one layout only and one base is added up differently.
 */
#include "certificates/contribution_certificate.h"

#include "core/helpers.h"
#include "core/text.h"
#include "schema/widths.h"

namespace dax::certificates {

namespace store = platform::store;
using store::C;
using store::D;
using store::N;

namespace {

// Works back from a 3 % contribution to its base: 300 deducted gives 300 / 0.03 = 10 000.
Decimal per3(Decimal amount) {
    return (amount / Decimal::parse("0.03")).round();
}

} // namespace

// The layouts differ in order as well as in fields: the three `nemfiz` amounts stand before the
// `vt` group at year end and after it for a leaver.
store::TableDef contribution_certificate_table(std::string name, I3Variant variant) {
    const bool leaver = variant == I3Variant::Leaver;
    std::vector<store::FieldDef> f = {
        C("cegnev", 40).cut(), C("irsz", 4),  C("varos", 25).cut(), C("utca", 25).cut(),
        C("torzs", 10).cut(),  C("hazsz", 7), C("rmez", 20)};
    if (!leaver) {
        f.push_back(C("adosz", schema::k_adosz_width));
        f.push_back(C("ktjell", 10));
    }
    // The elements of an initializer list are const, so the loop takes each by value; the copy can
    // then be moved into the vector.
    for (store::FieldDef x :
         {C("dnev", leaver ? 60 : 32).cut(), C("anev", 32).cut(), C("lnev", 32).cut(),
          C("szhely", 20), D("szido"), C("airsz", 4), C("avaros", 25).cut(), C("autca", 25).cut(),
          D("belep"), D("kilepdat"), C("taj", 9)})
        f.push_back(std::move(x));
    // The three bases take 12 digits in both layouts: a yearly total beyond 99 999 999 is
    // printed, not refused.
    for (const char* n : {"tb8alap", "tbx6alap", "munalap", "eg11alap", "ny33alap", "kidft",
                          "ny8ft", "ny6ft", "ny2ft", "munjar"})
        f.push_back(N(n, 12));
    f.push_back(C("adoig", schema::k_adoig_width));
    f.push_back(D("datum"));
    f.push_back(C("aktev", 4));
    auto amounts = [&f](std::initializer_list<const char*> names) {
        for (const char* n : names)
            f.push_back(N(n, 12));
    };
    if (!leaver) amounts({"nemfiz4", "nemfiz3", "nemfiz10"});
    amounts({"vt85", "vt05", "vt80", "vt40", "vt20", "vtmp"});
    if (leaver) amounts({"nemfiz4", "nemfiz3", "nemfiz10"});
    amounts({"e04ft", "tb3alap", "tb2alap", "tb3ft", "tb2ft", "tbalap10", "ny10ft", "vt10"});
    std::vector<store::TagDef> tags;
    // The tag `adosz` needs its field, which the leaver's layout does not have.
    if (!leaver) tags.push_back({"adosz", "adosz"});
    tags.push_back({"rmez", "rmez"});
    return {std::move(name), std::move(f), std::move(tags)};
}

// A firm or person row that is not found leaves its fields out of the map instead of failing;
// `datum` is set in any case.
std::map<std::string, store::Value> contribution_header(store::Database& db,
                                                        const std::string& cazon,
                                                        const std::string& azon, Date datum,
                                                        I3Variant variant) {
    const bool leaver = variant == I3Variant::Leaver;
    std::map<std::string, store::Value> v;
    store::Cursor ceg = db.cursor("ceg");
    if (seek_row(ceg, "cazon", cazon)) {
        v["cegnev"] = ceg.str("nev");
        for (const char* n : {"irsz", "varos", "hazsz", "torzs", "adoig"})
            v[n] = ceg.str(n);
        // The leaver's layout has no `ktjell` column, so its value is joined to the street here.
        v["utca"] = leaver ? text::trim(ceg.str("utca")) + " " + ceg.str("ktjell")
                           : text::trim(ceg.str("utca"));
        if (!leaver) v["ktjell"] = ceg.str("ktjell");
    }
    // At year end `rmez` is five letters of the name key plus `azon`, so people whose names begin
    // alike still get different keys.
    store::Cursor f = db.cursor("fotorzs");
    if (seek_row(f, "azon", azon)) {
        // The order of the rows: a leaver's by the first 20 letters of the name key.
        v["rmez"] = leaver ? text::left(f.str("nevind"), 20)
                           : text::left(f.str("nevind"), 5) + f.str("azon");
        if (!leaver) v["adosz"] = f.str("adosz");
        v["dnev"] = printed_name(f);
        v["anev"] = three_names(f.str("anev"), f.str("anev1"), f.str("anev2"));
        for (const char* n : {"szhely", "airsz", "avaros", "taj"})
            v[n] = f.str(n);
        for (const char* n : {"szido", "belep", "kilepdat"})
            v[n] = f.date(n);
        v["autca"] = leaver ? core::ut_ca({f.str("autca"), f.str("kozter"), f.str("hazszam"),
                                           f.str("epulet"), f.str("emelet"), f.str("ajto")})
                            : text::trim(f.str("autca")) + " " + text::trim(f.str("kozter")) + " " +
                                  text::trim(f.str("hazszam"));
    }
    store::Cursor t = db.cursor("tstb");
    if (seek_row(t, "azon", azon))
        v["lnev"] = three_names(t.str("lnev"), t.str("lnev1"), t.str("lnev2"));
    // Pay records are keyed by the padded employee id followed by year and month. Padding keeps a
    // shorter id from matching a longer one that begins with it, and puts the year at a fixed
    // position.
    const std::string key = text::pad_right(azon, schema::k_azon_width);
    store::Cursor ber = db.cursor("ber");
    ber.set_order("azon");
    if (ber.seek(key) && text::starts_with(ber.str("azon"), key))
        v["aktev"] = text::substr(ber.str("azon"), schema::k_azon_width, 4);
    v["datum"] = datum;
    return v;
}

// The blank added after the padding stands in the place of the kind; without the padding a short
// id would shift it.
bool seek_own_tax_items(store::Cursor& havi, const std::string& month_azon) {
    return seek_row(havi, "azon", text::pad_right(month_azon, schema::k_month_azon_width) + " ");
}

// Amounts are rounded month by month before they are added, so a total is the sum of rounded
// months. A month without a tax-item row counts 0 for the `nemfiz` amounts.
void add_pay_month(store::Cursor& i3, const store::Cursor& ber, const store::Cursor* havi,
                   I3Variant variant) {
    auto h = [havi](const char* f) { return havi ? havi->num(f) : Decimal(0); };
    auto add = [&i3](const char* f, Decimal d) { i3.replace(f, i3.num(f) + d.round()); };
    add("ny8ft", ber.num("ny8ft") + ber.num("ny2ft") + ber.num("ny6ft"));
    add("tb8alap", ber.num("tbalap"));
    add("tb3alap", ber.num("tb3alap"));
    add("tb3ft", ber.num("tb3ft"));
    // Must precede the choice below, which tests the total including this month. For a leaver with
    // 0 and then 300 deducted, the first month adds only the base worked back from `nemfiz3`, the
    // second its whole `tb3alap`.
    add("tb2ft", ber.num("tb2ft"));
    // Before the first month with a deducted 3 % the leaver's base is only what the allowance
    // covered; from that month on every month counts its whole health-insurance base.
    if (variant == I3Variant::Leaver && !i3.num("tb2ft").is_zero())
        add("tb2alap", ber.num("tb3alap"));
    else
        add("tb2alap", per3(ber.num("tb2ft")) + per3(h("nemfiz3")));
    add("ny33alap", ber.num("ny33alap"));
    add("munalap", ber.num("ny33alap"));
    add("eg11alap", ber.num("eg11alap"));
    add("munjar", ber.num("munjar") + ber.num("valljar"));
    add("kidft", ber.num("kidft"));
    add("nemfiz10", h("nemfiz10"));
    add("nemfiz4", h("nemfiz4"));
    add("nemfiz3", h("nemfiz3"));
    add("e04ft", (ber.num("e04alap") * Decimal::parse("0.14")).round());
}

std::string mu3ig(const PaperRun& run) {
    store::Database& db = run.db;
    const std::string name = run.work_table("I3");
    db.create_work_table(contribution_certificate_table(name, I3Variant::Leaver));
    const auto header = contribution_header(db, run.cazon, run.azon, run.datum, I3Variant::Leaver);
    store::Transaction tx(db);
    store::Cursor i3 = db.cursor(name);
    // The appended row stays the cursor's current row, which add_pay_month reads and replaces. A
    // leaver without pay records keeps this header row alone.
    i3.append(header);
    const std::string key = text::pad_right(run.azon, schema::k_azon_width);
    store::Cursor ber = db.cursor("ber");
    ber.set_order("azon");
    store::Cursor havi = db.cursor("havi");
    // Month order matters: the base of the 3 % contribution depends on what earlier months have
    // already added.
    for (ber.seek(key); !ber.eof() && text::starts_with(ber.str("azon"), key); ber.skip()) {
        const bool own = seek_own_tax_items(havi, ber.str("azon"));
        add_pay_month(i3, ber, own ? &havi : nullptr, I3Variant::Leaver);
    }
    tx.commit();
    return name;
}

} // namespace dax::certificates
