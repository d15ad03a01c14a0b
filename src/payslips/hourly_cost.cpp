/*
 * Adds pay records one at a time into a work table of hours, pay, deductions and charges, and
 * derives the cost of an hour from each row's sums. fkgp4_rows defines the columns that fkgp4 then
 * fills by name, so the two have to agree. Within a call the additions come first and the total
 * and hourly cost last, because those are computed from sums read back from the row.
 */
#include "payslips/hourly_cost.h"

#include "engine/szocho_by_kind.h"
#include "payslips/employee_side_analytics.h"

namespace dax::payslips {

namespace store = platform::store;

namespace {

// Whole forints over whole hours, rounded once to two decimals, halves away from zero (a
// quotient first cut to six decimals could round twice).
Decimal per_hour(Decimal total, Decimal hours) {
    // Integer division with half a unit added first: 1 forint over 8 hours gives n = 100, d = 8
    // and (200 + 8) / 16 = 13, so 0.13; a total of -1 gives -0.13. The hours must not round to
    // zero, since d is the divisor.
    const long long t = total.round().to_int(), h = hours.round().to_int();
    const bool negative = (t < 0) != (h < 0);
    const long long n = (t < 0 ? -t : t) * 100, d = h < 0 ? -h : h;
    const long long cents = (2 * n + d) / (2 * d);
    return Decimal(negative ? -cents : cents) / Decimal(100);
}

} // namespace

WorkRows fkgp4_rows(const std::string& name) {
    using store::C;
    using store::N;
    return WorkRows(store::TableDef{
        name,
        {C("k_mez", 7),        C("d_neve", 40),     N("br_ber", 10),   C("nevind", 50).cut(),
         C("neviaz", 20),      N("egyeb", 10),      N("ossz_jar", 10), N("ledora", 10),
         N("lednap", 10),      N("szocho", 10),     N("szakkep", 10),  N("kotlev", 10),
         N("csjk", 10),        N("lev_99", 10),     N("oszktg", 10),   N("oraktg", 10, 2),
         N("ossz_lev", 10),    N("kifiz", 10),      C("azon", 15),     C("cegnev", 40).cut(),
         C("tol", 6),          C("ig", 6),          C("k_mezm", 20),   C("irsz", 4),
         C("varos", 20).cut(), C("utca", 30).cut(), C("adoig", 11),    C("torzs", 10).cut()},
        {{"k_mez", "k_mez+neviaz"}}});
}

void fkgp4(const PayRecord& p, const AnalyticsRun& run, Grouping g, WorkRows& rows) {
    WorkRows::Row& r = code_employee_row(p, run, g, rows);
    const engine::RecordValues& b = p.ber;
    const DeductionSplit lev = split_deductions(b);
    // Hours and days are kept whole: each addition is rounded as it is stored.
    rows.add(r, "ledora", b.num("ledora"));
    rows.add(r, "lednap", b.num("lednap"));
    rows.add(r, "br_ber", b.num("bber"));
    rows.add(r, "egyeb", b.num("oszjar") - b.num("bber"));
    rows.add(r, "ossz_jar", b.num("oszjar"));
    Decimal kotlev;
    for (const char* f :
         {"jovado", "kado", "ny8ft", "ny2ft", "ny6ft", "tb2ft", "tb3ft", "valljar", "munjar"})
        kotlev += b.num(f);
    rows.add(r, "kotlev", kotlev);
    rows.add(r, "ossz_lev", lev.other + b.num("kidft") + b.num("szaksz"));
    rows.add(r, "lev_99", lev.lev_99);
    rows.add(r, "kifiz", b.num("kifiz"));
    rows.add(r, "csjk", p.havi.num("nemfiz4") + p.havi.num("nemfiz3") + p.havi.num("nemfiz10"));
    rows.add(r, "szocho",
             engine::kedv12("FADO", engine::SzochoRecord::read(b, p.fotorzs, p.tkieg, run.kkonst)));
    const Decimal szaka = engine::fxmunal(
        2, engine::vocational_inputs(b, run.ceg, p.fotorzs, p.tkieg, run.kkonst, run.today));
    // Rounded per record before it is summed: two months with a base of 100,030 add 1,500 each,
    // 3,000 together, where rounding once at the end would give 3,001.
    rows.add(r, "szakkep", (szaka * Decimal::parse("0.015")).round());
    // The cost of an hour is the row's whole cost over its whole hours, never a mean of months.
    const Decimal total = rows.num(r, "ossz_jar") + rows.num(r, "szocho") + rows.num(r, "szakkep");
    // Set, not added: the three sums already hold the earlier months, so adding would count those
    // months again with every further record.
    rows.set(r, "oszktg", total);
    const Decimal hours = rows.num(r, "ledora");
    // A row without hours gets a cost of zero, which also keeps a zero divisor out of per_hour.
    rows.set(r, "oraktg", hours.is_zero() ? Decimal() : per_hour(total, hours));
}

WalkNeeds hourly_cost_needs() {
    // Besides the fields named in fkgp4, the list takes in those used by the deduction split and
    // the two contribution calculations. A pay field newly read there belongs here too.
    static const std::vector<std::string_view> ber =
        field_list({{"ledora", "lednap", "bber", "oszjar", "jovado", "kado", "ny8ft", "ny2ft",
                     "ny6ft", "tb2ft", "tb3ft", "valljar", "munjar", "kidft", "szaksz", "kifiz"},
                    deduction_fields(),
                    engine::k_szocho_ber_fields,
                    engine::k_vocational_ber_fields});
    return {true, true, false, ber};
}

forms::Form HourlyCostForm::layout() const {
    return grouped_layout(k_form, k_caption, "FKGP4");
}

} // namespace dax::payslips
