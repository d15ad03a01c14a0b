/*
 * Works out the employer's charges on each pay record and adds them into one of two work tables.
 * `charges` computes the amounts common to both, `early_retirement` the one whose base the caller
 * picks, and `add_charges` puts them in the row and renews its total. `fkgp2` keys its rows by
 * paying place, cost place and employee, `fkgp3` by one chosen code and employee. Both fill the
 * descriptive texts only when a row is new, and both rely on the field list in
 * `employer_charge_needs`.
 */
#include "payslips/employer_charge_analytics.h"

#include "core/text.h"
#include "engine/szocho_by_kind.h"
#include "setup/tax_rates.h"

namespace dax::payslips {

namespace store = platform::store;
using forms::Value;

namespace {

using store::C;
using store::N;

// Takes the rate as a percentage in text: 200000 at "1.5" gives 3000. `share` takes a fraction
// instead, so the two are not interchangeable.
Decimal pct(Decimal base, const char* rate) {
    return (base * Decimal::parse(rate) / Decimal(100)).round();
}
// Takes the rate as a fraction: 200000 at 0.02 gives 4000.
Decimal share(Decimal base, Decimal rate) {
    return (base * rate).round();
}

// The charges that both forms add, in the fields of the same name.
struct Charges {
    // Not all of these are charges: `szaka` is the base of `m_szakk`, while `bber` and `egyeb` are
    // pay shown beside the charges.
    Decimal vtszja, eg11alap, ny5alap, ny_24, szaka, m_szakk, ny15, bber, egyeb, ekho20;
};

// Amounts for a single pay record. Each product is rounded before it is summed, so merging terms
// under one rounding could change the totals.
Charges charges(const PayRecord& p, const AnalyticsRun& run) {
    const engine::RecordValues& b = p.ber;
    // Used as a plain multiplier, without the division by 100 that `k20` gets in
    // `early_retirement`.
    const Decimal k19 = run.kkonst.num("k19");
    Charges c;
    c.vtszja = share(p.havi.num("jut25"), setup::rates::k_szja) +
               share(p.havi.num("jut95"), setup::rates::k_szja);
    // Gathers five separately rounded terms with three different rates. `jut95` counts here as
    // well as in `vtszja`, once for each charge.
    c.eg11alap = (k19 * b.num("eg11alap")).round() + (k19 * b.num("eho27a")).round() +
                 (k19 * p.havi.num("jut95")).round() +
                 share(b.num("eho10a"), setup::rates::k_eho_payer) +
                 share(b.num("eho27b"), setup::rates::k_eho_leaving);
    c.ny5alap = engine::koppny(b, p.fotorzs, p.tkieg, p.absences);
    c.ny_24 = engine::kedv12("FADO", engine::SzochoRecord::read(b, p.fotorzs, p.tkieg, run.kkonst));
    // The base is kept in `szaka` because `fkgp2` also shows it in a column of its own.
    c.szaka = engine::fxmunal(
        2, engine::vocational_inputs(b, run.ceg, p.fotorzs, p.tkieg, run.kkonst, run.today));
    c.m_szakk = pct(c.szaka, "1.5");
    c.ny15 = share(b.num("ny15alap"), setup::rates::k_service_pension);
    c.bber = b.num("bber");
    c.egyeb = b.num("oszjar") - b.num("bber");
    c.ekho20 = share(b.num("ekhoalap"), setup::rates::k_ekho_payer);
    return c;
}

// The early-retirement contribution on the base `base` when the job code is not wholly blank.
Decimal early_retirement(const PayRecord& p, const AnalyticsRun& run, Decimal base) {
    // Any non-blank character is enough here, so a code of a space and then "1" still bears the
    // contribution. With a base of 400000 and a `k20` of 10 the result is 40000.
    if (text::is_blank(p.ber.str("beskat"))) return Decimal();
    return (base * run.kkonst.num("k20") / Decimal(100)).round();
}

// Adds one record's amounts to the row, then renews the row's total from the sums. The order
// matters, as the total is read back from the fields just added to.
void add_charges(const WorkRows& rows, WorkRows::Row& r, const Charges& c, Decimal bjkork) {
    rows.add(r, "vtszja", c.vtszja);
    rows.add(r, "eg11alap", c.eg11alap);
    rows.add(r, "ny5alap", c.ny5alap);
    rows.add(r, "ny_24", c.ny_24);
    rows.add(r, "m_szakk", c.m_szakk);
    rows.add(r, "ny15", c.ny15);
    rows.add(r, "bjkork", bjkork);
    rows.add(r, "bber", c.bber);
    rows.add(r, "egyeb", c.egyeb);
    rows.add(r, "ekho20", c.ekho20);
    // The early-retirement contribution stands beside the total, not in it.
    Decimal total;
    // `bber` and `egyeb` are left out too, being pay and not charges.
    for (const char* f : {"vtszja", "eg11alap", "ny045", "ny005", "ny5alap", "ny_24", "m_adojar",
                          "m_szakk", "ny15", "ekho20"})
        total += rows.num(r, f);
    // Set, not added, because the sum already covers earlier records. If a first record brings 100
    // and a second 50, the fields hold 150 and so must `vtosz`; adding would make it 250.
    rows.set(r, "vtosz", total);
}

void fill_employee(const WorkRows& rows, WorkRows::Row& r, const PayRecord& p,
                   const AnalyticsRun& run) {
    rows.set(r, "d_neve", p.name());
    write_firm_lines(rows, r, run);
}

// Paying place is the default case, so any value other than the two named ones gets its heading.
const char* grouping_heading(Grouping g) {
    switch (g) {
    case Grouping::CostPlace:
        return "Költségnem szerint";
    case Grouping::CollectionPlace:
        return "Gyűjtőhely szerint";
    default:
        return "Fiz.hely szerint";
    }
}

} // namespace

WorkRows fkgp2_rows(const std::string& name) {
    // The index follows the key fields of `fkgp2` in the same order; `azon` at the end keeps
    // employees with the same name apart.
    return WorkRows(store::TableDef{
        name,
        {C("fiz_hely", 6),    C("ktg_hely", 7),      C("d_neve", 32),       N("eu_hoz", 10),
         N("ny5alap", 10),    N("eg11alap", 10),     N("ny045", 10),        N("ny005", 10),
         N("bjkork", 10),     N("egyeb", 10),        C("nevind", 40).cut(), N("start15", 10),
         N("start25", 10),    N("ny15", 10),         N("ny_24", 10),        N("m_adojar", 10),
         N("m_szakk", 10),    N("szaka", 12),        N("szocalap", 12),     N("vtszja", 10),
         N("ekho20", 10),     N("vtosz", 10),        N("ekho1115", 10),     N("vt95", 10),
         N("vt80", 10),       N("vt015", 10),        N("vt04", 10),         N("vt02", 10),
         C("azon", 15),       C("cegnev", 40).cut(), C("tol", 6),           C("ig", 6),
         C("adoig", 11),      C("torzs", 9).cut(),   C("irsz", 4),          C("varos", 20).cut(),
         C("utca", 30).cut(), C("fhm", 20),          C("khelym", 20),       N("bber", 10)},
        {{"fizh", "fiz_hely+ktg_hely+nevind+azon"}}});
}

WorkRows fkgp3_rows(const std::string& name) {
    return WorkRows(store::TableDef{
        name,
        {C("k_mez", 7),         C("d_neve", 32),       N("eu_hoz", 10),   N("ny5alap", 10),
         N("eg11alap", 10),     N("ny045", 10),        N("ny005", 10),    N("bjkork", 10),
         C("nevind", 40).cut(), N("start15", 10),      N("start25", 10),  N("ny15", 10),
         N("ny_24", 10),        N("m_adojar", 10),     N("m_szakk", 10),  N("vtszja", 10),
         N("ekho20", 10),       N("vtosz", 10),        N("ekho1115", 10), N("vt95", 10),
         N("vt80", 10),         N("vt015", 10),        N("vt04", 10),     N("vt02", 10),
         C("azon", 15),         C("cegnev", 40).cut(), C("tol", 6),       C("ig", 6),
         C("adoig", 11),        C("torzs", 9).cut(),   C("irsz", 4),      C("varos", 20).cut(),
         C("utca", 30).cut(),   C("k_mezm", 20),       C("rsz", 20),      N("bber", 10),
         N("egyeb", 10)},
        {{"k_mez", "k_mez+nevind+azon"}}});
}

void fkgp2(const PayRecord& p, const AnalyticsRun& run, WorkRows& rows) {
    bool created = false;
    // The places come from the pay record, not the employee, so someone whose cost place changes
    // within the range gets a row for each place.
    WorkRows::Row& r = rows.row({{"fiz_hely", p.ber.str("fh")},
                                 {"ktg_hely", p.ber.str("khely")},
                                 {"nevind", p.nevind()},
                                 {"azon", p.azon()}},
                                created);
    if (created) {
        fill_employee(rows, r, p, run);
        rows.set(r, "fhm", p.fh_name);
        rows.set(r, "khelym", p.khely_name);
    }
    const Charges c = charges(p, run);
    // Under the small-business tax a job code whose first character is given counts on the
    // small-business tax base.
    const std::string beskat = p.ber.str("beskat");
    // Only the first character decides here, unlike the whole-code test in `early_retirement`. A
    // code of a space and then "1" therefore stays on `ny33alap` but still bears the contribution.
    // The empty test must come before the look at `beskat[0]`.
    const bool kiva_job = run.ceg.logical("kiva") && !beskat.empty() && beskat[0] != ' ';
    const Decimal bjkork =
        early_retirement(p, run, kiva_job ? p.ber.num("tbalap") : p.ber.num("ny33alap"));
    // These two bases are columns of this table alone and stay out of `vtosz`.
    rows.add(r, "szaka", c.szaka);
    rows.add(r, "szocalap", p.ber.num("t_ny33al"));
    add_charges(rows, r, c, bjkork);
}

void fkgp3(const PayRecord& p, const AnalyticsRun& run, Grouping g, WorkRows& rows) {
    // `g` decides which code of the pay record becomes the key and which name goes with it; the
    // same `g` picks the heading in `rsz`.
    const auto [code, name] = group_code(p, g);
    bool created = false;
    WorkRows::Row& r =
        rows.row({{"k_mez", code}, {"nevind", p.nevind()}, {"azon", p.azon()}}, created);
    if (created) {
        fill_employee(rows, r, p, run);
        rows.set(r, "k_mezm", name);
        rows.set(r, "rsz", std::string(grouping_heading(g)));
    }
    add_charges(rows, r, charges(p, run), early_retirement(p, run, p.ber.num("ny33alap")));
}

WalkNeeds employer_charge_needs() {
    // One list serves both tables, so it also holds fields such as `t_ny33al` that only `fkgp2`
    // reads. The engine's own lists are joined in because `charges` hands the pay record on to its
    // functions.
    static const std::vector<std::string_view> ber =
        field_list({{"bber", "oszjar", "eg11alap", "eho27a", "eho10a", "eho27b", "ny15alap",
                     "ekhoalap", "beskat", "tbalap", "ny33alap", "t_ny33al"},
                    engine::k_koppny_ber_fields,
                    engine::k_szocho_ber_fields,
                    engine::k_vocational_ber_fields});
    return {true, true, true, ber};
}

// --- the forms -----------------------------------------------------------------------------

forms::Form EmployerChargesForm::layout() const {
    return frame_layout(k_form, k_employer_charges_caption, "FKGP2");
}

forms::Form EmployerChargesByCodeForm::layout() const {
    return grouped_layout(k_form, k_employer_charges_caption, "FKGP3");
}

} // namespace dax::payslips
