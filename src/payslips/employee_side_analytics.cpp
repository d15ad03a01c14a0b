/*
 * Adds up pay records into one work-table row per group code and employee, for pay, withheld taxes
 * and contributions, deductions and pay-out. For each pay record `fkgp1` asks `code_employee_row`
 * for the row and adds that record's amounts to it, so a range of months ends as one sum per row.
 * The record's fields must be named in `employee_side_needs`, and the target columns must stand in
 * `fkgp1_rows`.
 */
#include "payslips/employee_side_analytics.h"

#include "core/text.h"
#include "schema/widths.h"
#include "setup/tax_rates.h"

namespace dax::payslips {

namespace store = platform::store;

// Padding keeps the employee key at a fixed position: a sort key "AB" gives "AB", three spaces,
// then `azon`. The five characters and a 15-wide `azon` fill the 20-wide `neviaz` column exactly.
std::string neviaz(const PayRecord& p) {
    return text::pad_right(text::left(p.nevind(), 5), 5) + p.azon();
}

WorkRows fkgp1_rows(const std::string& name) {
    using store::C;
    using store::N;
    // The index joins the same two fields that `code_employee_row` looks rows up by, so one code's
    // employees stand together in rough name order.
    return WorkRows(store::TableDef{
        name,
        {C("k_mez", 7),         C("d_neve", 40),      N("br_ber", 10),     C("nevind", 50).cut(),
         C("neviaz", 20),       N("egyeb", 10),       N("adovi", 10),      N("ossz_jar", 10),
         N("jov_ado", 10),      N("ny_15_95", 10),    N("ny_8", 10),       N("tb_4", 10),
         N("tb_2", 10),         N("tb_14", 10),       N("ekhoalap", 10),   N("ekhoft", 10),
         N("munv_jar", 10),     N("lev_99", 10),      N("nemfiz4", 10),    N("nemfiz3", 10),
         N("nemfiz10", 10),     N("ossz_lev", 10),    N("kifiz", 10),      C("azon", 15),
         C("cegnev", 40).cut(), C("tol", 6),          C("ig", 6),          C("k_mezm", 20),
         C("irsz", 4),          C("varos", 20).cut(), C("utca", 30).cut(), C("adoig", 11),
         C("torzs", 10).cut()},
        {{"k_mez", "k_mez+neviaz"}}});
}

WorkRows::Row& code_employee_row(const PayRecord& p, const AnalyticsRun& run, Grouping g,
                                 WorkRows& rows) {
    const auto [code, name] = group_code(p, g);
    bool created = false;
    WorkRows::Row& r = rows.row({{"k_mez", code}, {"neviaz", neviaz(p)}}, created);
    // Texts are written once, from the first record that reaches the row; later records only add
    // amounts.
    if (created) {
        rows.set(r, "k_mezm", name);
        rows.set(r, "azon", p.azon());
        rows.set(r, "d_neve", p.name());
        rows.set(r, "nevind", p.nevind());
        write_firm_lines(rows, r, run);
    }
    return r;
}

void fkgp1(const PayRecord& p, const AnalyticsRun& run, Grouping g, WorkRows& rows) {
    WorkRows::Row& r = code_employee_row(p, run, g, rows);
    const engine::RecordValues& b = p.ber;
    const DeductionSplit lev = split_deductions(b);
    rows.add(r, "br_ber", b.num("bber"));
    // Pay beyond the gross wage: with `oszjar` 340000 and `bber` 300000 this adds 40000, so
    // `br_ber` and `egyeb` together make `ossz_jar`.
    rows.add(r, "egyeb", b.num("oszjar") - b.num("bber"));
    rows.add(r, "ossz_jar", b.num("oszjar"));
    rows.add(r, "jov_ado", b.num("jovado") + b.num("kado"));
    rows.add(r, "ny_15_95", b.num("ny8ft") + b.num("ny2ft"));
    rows.add(r, "ny_8", b.num("ny6ft"));
    rows.add(r, "tb_4", b.num("tb3ft"));
    rows.add(r, "tb_2", b.num("tb2ft"));
    // Rounded for each record before adding, so the row holds a sum of rounded amounts.
    rows.add(r, "tb_14", (b.num("e04alap") * setup::rates::k_eho_individual).round());
    rows.add(r, "ekhoalap", b.num("ekhoalap"));
    rows.add(r, "ekhoft", b.num("ekhoft"));
    rows.add(r, "munv_jar", b.num("munjar") + b.num("valljar"));
    rows.add(r, "lev_99", lev.lev_99);
    rows.add(r, "nemfiz4", p.havi.num("nemfiz4"));
    rows.add(r, "nemfiz3", p.havi.num("nemfiz3"));
    rows.add(r, "nemfiz10", p.havi.num("nemfiz10"));
    // `lev_99` has its own column above and is not added in here.
    rows.add(r, "ossz_lev", lev.other + b.num("kidft") + b.num("szaksz"));
    rows.add(r, "kifiz", b.num("kifiz"));
}

WalkNeeds employee_side_needs() {
    // Static, so the list is built once and outlives the call. A field newly read in `fkgp1`
    // belongs here too; those for `split_deductions` come from `deduction_fields`.
    static const std::vector<std::string_view> ber = field_list(
        {{"bber", "oszjar", "jovado", "kado", "ny8ft", "ny2ft", "ny6ft", "tb3ft", "tb2ft",
          "e04alap", "ekhoalap", "ekhoft", "munjar", "valljar", "kidft", "szaksz", "kifiz"},
         deduction_fields()});
    return {true, false, false, ber};
}

forms::Form EmployeeSideForm::layout() const {
    return grouped_layout(k_form, k_caption, "FKGP1");
}

} // namespace dax::payslips
