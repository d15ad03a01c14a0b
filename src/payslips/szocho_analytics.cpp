/*
 * Gathers the base, the tax and the allowances of the szocho tax from pay records into rows per
 * group and employee. For each pay record munka1 finds or adds a row, reads the tax record once
 * through the engine and books its amounts by kind code. The table's columns, the fields listed in
 * szocho_needs and the reads in munka1 have to be kept in step.
 */
#include "payslips/szocho_analytics.h"

#include "engine/szocho_by_kind.h"

namespace dax::payslips {

namespace store = platform::store;

// Both tags end in `azon`, so employees with the same name still sort apart.
WorkRows szocho_rows(const std::string& name) {
    using store::C;
    using store::D;
    using store::N;
    // `megvk` holds the allowance for employing people of changed work capacity, so that the
    // tax without allowances less the allowance columns is the tax payable.
    return WorkRows(store::TableDef{
        name,
        {C("k_mez", 7),        C("d_neve", 40),     C("nevind", 50).cut(), N("k_nel_alap", 12),
         N("k_nel_ado", 12),   N("startxxk", 12),   N("egyeb", 12),        N("rehabk", 12),
         N("kozfogk", 12),     N("reszmunk", 12),   N("megvk", 12),        N("khidk", 12),
         N("f9sz", 10),        N("mezg", 10),       N("fiz_ado", 12),      N("u_kor", 12),
         N("u_tartgy", 12),    C("azon", 15),       C("cegnev", 40).cut(), C("tol", 6),
         C("ig", 6),           D("datum"),          C("k_mezm", 20),       C("irsz", 4),
         C("varos", 20).cut(), C("utca", 30).cut(), C("adoig", 11),        C("torzs", 10).cut()},
        {{"k_mez", "k_mez+nevind+azon"}, {"nevind", "nevind+azon"}}});
}

// Choice 1 groups by cost place, other values by collection place. Choice 3 appends a row for each
// pay record, while the others gather records with the same group, name and employee key in one
// row.
void munka1(const PayRecord& p, const AnalyticsRun& run, int choice, WorkRows& rows) {
    const auto [code, name] =
        group_code(p, choice == 1 ? Grouping::CostPlace : Grouping::CollectionPlace);
    const WorkRows::Key key = {{"k_mez", code}, {"nevind", p.nevind()}, {"azon", p.azon()}};
    // Starts as true because append does not report it; a new row then gets its descriptive fields
    // once.
    bool created = true;
    WorkRows::Row& r = choice == 3 ? rows.append(key) : rows.row(key, created);
    if (created) {
        rows.set(r, "k_mezm", name);
        rows.set(r, "d_neve", p.name());
        rows.set(r, "datum", run.today);
        write_firm_lines(rows, r, run);
    }
    const engine::SzochoRecord s =
        engine::SzochoRecord::read(p.ber, p.fotorzs, p.tkieg, run.kkonst);
    auto kind = [&s](const char* code) { return engine::kedv12(code, s); };
    // Amounts are added, not set: two records of 100 and 50 in one row give 150.
    rows.add(r, "k_nel_alap", p.ber.num("t_ny33al"));
    rows.add(r, "k_nel_ado", kind("ADMX"));
    rows.add(r, "startxxk", kind("ST27") + kind("ST17") + kind("ST07"));
    rows.add(r, "rehabk", kind("REHA"));
    rows.add(r, "kozfogk", kind("KOZF"));
    rows.add(r, "reszmunk", kind("RESZ"));
    rows.add(r, "megvk", kind("MEGV"));
    rows.add(r, "khidk", kind("KHID"));
    rows.add(r, "f9sz", kind("F9SZ"));
    rows.add(r, "mezg", kind("MEZG"));
    rows.add(r, "egyeb", kind("SZAB") + kind("KUTA") + kind("DOKT"));
    rows.add(r, "u_kor", kind("P180") + kind("PEGY") + kind("OREG"));
    rows.add(r, "u_tartgy", kind("TART") + kind("GYES"));
    rows.add(r, "fiz_ado", kind("FADO"));
}

// `t_ny33al` is listed because munka1 reads it directly; the other fields are those the engine
// names for itself.
WalkNeeds szocho_needs() {
    static const std::vector<std::string_view> ber =
        field_list({{"t_ny33al"}, engine::k_szocho_ber_fields});
    return {false, true, false, ber};
}

forms::Form SzochoAnalyticsForm::layout() const {
    return grouped_layout(k_form, k_caption, "SZOCHO");
}

} // namespace dax::payslips
