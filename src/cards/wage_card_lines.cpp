/*
 * Defines which lines a yearly wage card can have and where the amount of each comes from. A row
 * of the line table names a stored field, one of the functions here, or a rule that takes its
 * lines from the run's code lists. The functions get one month's records and the employee with the
 * run's constants, and they share no changing state, so they can be called for the months in any
 * order. Those that need the pay record give zero for a month without one. Both tables are handed
 * out as spans over static arrays.
 */
#include "cards/wage_card_lines.h"

#include <array>

#include "cards/wage_card.h"
#include "core/text.h"
#include "engine/szocho_by_kind.h"
#include "setup/tax_rates.h"

namespace dax::cards {

namespace {

using engine::RecordValues;
namespace rates = setup::rates;

// The pension contribution shows on the line "2+8% nyugdijjár*.. :" up to this month and on the
// line "2% nyugdijjár......:" after it.
constexpr std::string_view k_pension_switch = "209911";

// The key ends in yyyymm, so the last six characters are the month whatever the length of the
// employee key. A key shorter than six characters would make substr() throw.
std::string yyyymm(const CardMonth& m) {
    return m.key.substr(m.key.size() - 6);
}

// A month without a pay record has a null `ber`; zero lets the sums and products below run without
// a check of their own.
Decimal ber(const CardMonth& m, std::string_view field) {
    return m.ber ? m.ber->num(field) : Decimal();
}

// Reads the month's first tax-item record, not the payroll's own one in `havi_own`.
Decimal jut95(const CardMonth& m) {
    return m.havi ? m.havi->num("jut95") : Decimal();
}

// The worked hours of the firm that counts them from pay items: the quantities of the listed
// items whose hours equal their amount.
Decimal ledora_items(const CardMonth& m, const CardEmployee& e) {
    Decimal sum;
    for (const CardItem& i : m.items) {
        // A code missing from `listed` counts as not listed. With a listed code, a row of quantity
        // 8 and amount 8 adds 8 hours, while quantity 8 and amount 12000 is money and adds
        // nothing.
        const auto it = e.run.listed.find(i.kod);
        if (it != e.run.listed.end() && it->second && i.ora == i.ft) sum += i.ft;
    }
    return sum;
}

// Complement of ny2ft(): in any month one of the two gives the amount and the other zero, so the
// deduction total that both rows carry takes `ny2ft` once. The months compare correctly as text
// because yyyymm has a fixed width: "202405" is not above the switch and shows here, "209912"
// would show on the other line.
Decimal ny2fz(const CardMonth& m, const CardEmployee&) {
    return yyyymm(m) > k_pension_switch ? Decimal() : ber(m, "ny2ft");
}

Decimal ny2ft(const CardMonth& m, const CardEmployee&) {
    return yyyymm(m) > k_pension_switch ? ber(m, "ny2ft") : Decimal();
}

// The early-retirement insurance contribution, `k20` in per cent, for a record with a
// `beskat` code.
Decimal early_retirement(const CardMonth& m, const CardEmployee& e) {
    if (!m.ber || text::is_blank(m.ber->str("beskat"))) return Decimal();
    // `k20` is a percentage, hence the division by 100: a base of 300000 with `k20` at 10 gives
    // 30000. Rounding comes last, on the finished amount.
    return (ber(m, "ny33alap") * e.run.kkonst.num("k20") / Decimal(100)).round();
}

// Two pay-record fields plus `jut95` of the tax-item record, for example 100000 + 20000 + 5000 =
// 125000. A missing record drops only its own part, so a month with just a tax item still has a
// base.
Decimal eg11_base(const CardMonth& m, const CardEmployee&) {
    return ber(m, "eg11alap") + ber(m, "eho27a") + jut95(m);
}

Decimal eg11_tax(const CardMonth& m, const CardEmployee& e) {
    // Starts from the same base the card shows on its own line, so the two lines can't disagree.
    // `k19` is multiplied in directly and is thus a fraction, unlike the percentage `k20`.
    return (eg11_base(m, e) * e.run.kkonst.num("k19")).round();
}

Decimal individual_eho(const CardMonth& m, const CardEmployee&) {
    // The rate comes from setup::rates, but the percentage in the caption and in the key of the
    // line table is plain text. A changed rate has to be followed there by hand; the same holds
    // for the payer's, leaving, EKHO and vocational amounts below.
    return (ber(m, "e04alap") * rates::k_eho_individual).round();
}

Decimal payer_eho(const CardMonth& m, const CardEmployee&) {
    return (ber(m, "eho10a") * rates::k_eho_payer).round();
}

Decimal leaving_eho(const CardMonth& m, const CardEmployee&) {
    return (ber(m, "eho27b") * rates::k_eho_leaving).round();
}

Decimal ekho_payer(const CardMonth& m, const CardEmployee&) {
    return (ber(m, "ekhoalap") * rates::k_ekho_payer).round();
}

const RecordValues& settings(const CardMonth& m) {
    // Static because a reference to it is returned; a local record would be gone by the time the
    // caller reads it. It stands in when the employee has no settings row at all.
    static const RecordValues none;
    return m.tkieg ? *m.tkieg : none;
}

Decimal szocho(const CardMonth& m, const CardEmployee& e, std::string_view kind) {
    // Has to come before the read below, which dereferences the pay record.
    if (!m.ber) return Decimal();
    return engine::kedv12(kind,
                          engine::SzochoRecord::read(*m.ber, e.fotorzs, settings(m), e.run.kkonst));
}

Decimal szocho_admx(const CardMonth& m, const CardEmployee& e) {
    return szocho(m, e, "ADMX");
}

// Differs from szocho_admx() only in the kind asked for; both read their inputs through szocho(),
// so the two lines rest on the same record.
Decimal szocho_fado(const CardMonth& m, const CardEmployee& e) {
    return szocho(m, e, "FADO");
}

Decimal health_service(const CardMonth& m, const CardEmployee& e) {
    // The null test must stay first, since the second test already reads the pay record.
    if (!m.ber || !engine::koppny_applies(m.ber->str("alkmin"))) return Decimal();
    std::vector<engine::InsuredAbsence> absences;
    for (const CardAbsence& a : m.absences) {
        const auto it = e.run.tbkod.find(a.kod);
        // An absence whose code has no `tbkod` entry is passed on with an empty one rather than
        // dropped, so koppny() gets every absence of the month.
        absences.push_back(
            {a.kod, it == e.run.tbkod.end() ? std::string() : it->second, a.tol, a.ig});
    }
    return engine::koppny(*m.ber, e.fotorzs, settings(m), absences);
}

Decimal vocational_base(const CardMonth& m, const CardEmployee& e) {
    if (!m.ber) return Decimal();
    // The date is the run's, not the clock's, so all employees of a run are computed for the same
    // day even if it passes midnight.
    return engine::fxmunal(2, engine::vocational_inputs(*m.ber, e.run.ceg, e.fotorzs, settings(m),
                                                        e.run.kkonst, e.run.today));
}

Decimal vocational(const CardMonth& m, const CardEmployee& e) {
    // Calls vocational_base() again instead of taking the printed figure, so base and amount
    // follow the same inputs; a month without a pay record gives zero on both lines.
    return (vocational_base(m, e) * rates::k_vocational).round();
}

// The source keeps only a view of the name, so pass a string literal, as the table does.
constexpr CardSource field(std::string_view name) {
    return {CardSource::Kind::Field, name, nullptr};
}
// Here the key is a label such as "e04alap x 0.14", not a column to read; the amount comes from
// `f`, which picks its own fields.
constexpr CardSource computed(std::string_view key, MonthValue f) {
    return {CardSource::Kind::Computed, key, f};
}
// No key and no function: the kind alone says which code list of the run supplies the lines, which
// is why such rows have an empty caption.
constexpr CardSource rule(CardSource::Kind k) {
    return {k, {}, nullptr};
}
// For separators and the sick-pay base row, where the mode decides what is written.
constexpr CardSource none() {
    return {};
}

using K = CardSource::Kind;
using T = CardTable;
using M = CardMode;
using F = CardFirms;

// Block codes ascend, and a separator's "U" sorts after the blank of its block: "A ", "AU", "B ".
// Keep new rows within their block. "GG" and "JG" mark the rows of the two subtotals; the
// sick-leave pay row in block G has no mark, while every amount row of block J has one. Captions
// are not unique: "Ledolgozott óra" appears once for firms that count hours from items and once
// for the others, and "Törvényes távol" stands over two different fields. Don't look rows up by
// caption.
const WageCardLine k_lines[] = {
    {"A ", "Besorolási bér.....:", T::Ber, field("besber1"), "", M::Value},
    {"A ", "Távolléti dij......:", T::Ber, field("tvdij"), "", M::Value},
    {"A ", "Ledolgozott óra....:", T::Ber, computed("ledora?", ledora_items), "", M::Value,
     F::HoursFromItems},
    {"A ", "Ledolgozott nap....:", T::Ber, field("lednap"), "", M::Value, F::Others},
    {"A ", "Ledolgozott óra....:", T::Ber, field("ledora"), "", M::Value, F::Others},
    {"A ", "Fizetett ünnep.....:", T::Ber, field("fizunn"), "", M::Value},
    {"A ", "Szabadság napjai...:", T::Ber, field("szabnap"), "", M::Value},
    {"A ", "Betegnapok száma...:", T::Ber, field("betegnap"), "", M::Value},
    {"A ", "Betegnap '/' nap...:", T::Ber, field("betegnapt"), "", M::Value},
    {"A ", "Betegszab.napjai...:", T::Ber, field("betszab"), "", M::Value},
    {"A ", "Betegszab. '/' nap.:", T::Ber, field("betszabt"), "", M::Value},
    {"A ", "Tanulmányi szab....:", T::Ber, field("tanszab"), "", M::Value},
    {"A ", "Törvényes távol....:", T::Ber, field("etvfiz"), "", M::Value},
    {"A ", "Törvényes távol....:", T::Ber, field("t_etvfiz"), "", M::Value},
    {"A ", "Nem fiz.törv.táv...:", T::Ber, field("etvnfiz"), "", M::Value},
    {"A ", "Igazolatlan távol..:", T::Ber, field("iglantv"), "", M::Value},
    {"A ", "T.béres óra........:", T::Ber, field("telora"), "", M::Value},
    {"A ", "T.béres tulóra.....:", T::Ber, field("teltuo"), "", M::Value},
    {"A ", "Allás idö óra......:", T::Ber, field("alloora"), "", M::Value},
    {"A ", "Allás idö tulóra...:", T::Ber, field("allotuo"), "", M::Value},
    {"AU", "", T::Ber, none(), "", M::Separator},
    {"B ", "Súlyos fogy.kedvezm:", T::Havi, field("rokked"), "", M::Value},
    {"B ", "Családi kedv.összeg:", T::Havi, field("cskedv"), "", M::Value},
    {"B ", "Első házasság adók.:", T::Havi, field("htkedv"), "", M::Value},
    {"BU", "", T::Havi, none(), "", M::Separator},
    {"C ", "", T::Potlek, rule(K::ListedItems), "", M::Value},
    {"CU", "", T::Potlek, none(), "", M::Separator},
    {"E ", "Idöbér.............:", T::Ber, field("berido"), "", M::Value},
    {"E ", "Egyenes darabbér...:", T::Ber, field("berdb"), "", M::Value},
    {"E ", "Allás idö bére.....:", T::Ber, field("alloft"), "", M::Value},
    {"E ", "Allás idö tulóra b.:", T::Ber, field("allotft"), "", M::Value},
    {"E ", "T.alapba sz.mozgób.:", T::Ber, field("mozber"), "", M::Value},
    {"E ", "Szabadság bére.....:", T::Ber, field("berszab"), "", M::Value},
    {"E ", "Fizetett ünnep bére:", T::Ber, field("berfizun"), "", M::Value},
    {"E ", "Tv-es távollét bére:", T::Ber, field("bertvtav"), "", M::Value},
    {"EU", "", T::Ber, none(), "", M::Separator},
    {"F ", "", T::Ber, rule(K::GrossItems), "", M::PayItems},
    {"F ", "Bruttó bér.........:", T::Ber, field("bber"), "", M::Value},
    {"FU", "", T::Ber, none(), "", M::Separator},
    {"G ", "Betegszab. bére....:", T::Ber, field("bszber"), "", M::Value},
    {"G ", "", T::Ber, rule(K::OtherItems), "GG", M::PayItems},
    {"GU", "", T::Ber, none(), "", M::Separator},
    {"H ", "Táppénz alap......:", T::Ber, none(), "", M::SickPayBase},
    {"HU", "", T::Ber, none(), "", M::Separator},
    {"J ", "", T::Ber, rule(K::DeductionCodes), "JG", M::Deductions},
    {"J ", "Személyi jöv. adó..:", T::Ber, field("jovado"), "JG", M::Value},
    {"J ", "Forrás adó.........:", T::Ber, field("kado"), "JG", M::Value},
    {"J ", "10% nyugdijjár.....:", T::Ber, field("ny8ft"), "JG", M::Value},
    {"J ", "10% mp.tagdíj......:", T::Ber, field("ny6ft"), "JG", M::Value},
    {"J ", "2% nyugdijjár......:", T::Ber, computed("ny2ft", ny2ft), "JG", M::Value},
    {"J ", "2+8% nyugdijjár*.. :", T::Ber, computed("ny2fz?", ny2fz), "JG", M::Value},
    {"J ", "Kiegészitö tagdij..:", T::Ber, field("kidft"), "JG", M::Value},
    {"J ", "4% term.egbizt.jár.:", T::Ber, field("tb3ft"), "JG", M::Value},
    {"J ", "3% pénzbeli egb.j..:", T::Ber, field("tb2ft"), "JG", M::Value},
    {"J ", "Szaksz. tagdij.....:", T::Ber, field("szaksz"), "JG", M::Value},
    {"J ", "Munkaváll mpiaci.j.:", T::Ber, field("munjar"), "JG", M::Value},
    {"J ", "Vállalk.mpiaci jár.:", T::Ber, field("valljar"), "JG", M::Value},
    {"J ", "Levont EKHO összege:", T::Ber, field("ekhoft"), "JG", M::Value},
    {"J ", "14% egyéni EHO.....:", T::Ber, computed("e04alap x 0.14", individual_eho), "JG",
     M::Value},
    {"JU", "", T::Ber, none(), "", M::Separator},
    {"L ", "Kerekítés (1,2Ft)..:", T::Ber, field("kerek"), "", M::Value},
    {"L ", "Kifizetendö........:", T::Ber, field("kifiz"), "", M::Value},
    {"LU", "", T::Ber, none(), "", M::Separator},
    {"N ", "SZOCHO alapja.......:", T::Ber, field("t_ny33al"), "", M::Value},
    {"N ", "Kedv.nélküli SZOCHO.:", T::Ber, computed("kedv12 ADMX", szocho_admx), "", M::Value},
    {"N ", "Fizetendő SZOCHO....:", T::Ber, computed("kedv12 FADO", szocho_fado), "", M::Value},
    {"N ", "Kork.bizt.járulék..:", T::Ber, computed("ny33alap?z", early_retirement), "", M::Value},
    {"N ", "14 % EHO    alapja:", T::Ber, field("eho10a"), "", M::Value},
    {"N ", "14 % EHO          :", T::Ber, computed("eho10a x 0.14", payer_eho), "", M::Value},
    {"N ", "22 % EHO    alapja:", T::Ber, computed("eg11alap?", eg11_base), "", M::Value},
    {"N ", "22 % EHO          :", T::Ber, computed("eg11ado", eg11_tax), "", M::Value},
    {"N ", "Kilépés m.+EHO a..:", T::Ber, field("eho27b"), "", M::Value},
    {"N ", "9.44% EHO         :", T::Ber, computed("eho27b x 0.0944", leaving_eho), "", M::Value},
    {"N ", "Eü.szolg.jár......:", T::Ber, computed("koppny", health_service), "", M::Value},
    {"N ", "Szakkép.hozzáj.alap:", T::Ber, computed("fxmunal 2", vocational_base), "", M::Value},
    {"N ", "Szakkép.hozzáj.ö...:", T::Ber, computed("fxmunal 2 x 0.015", vocational), "", M::Value},
    {"N ", "20 % EKHO alapja...:", T::Ber, field("ekhoalap"), "", M::Value},
    {"N ", "20 % EKHO összege..:", T::Ber, computed("ekhoalap x 0.2", ekho_payer), "", M::Value},
    {"N ", "Érvényesített 4% k.:", T::Havi, field("nemfiz4"), "", M::Value},
    {"N ", "Érvényesített 3% k.:", T::Havi, field("nemfiz3"), "", M::Value},
    {"N ", "Érvényesített 10% k:", T::Havi, field("nemfiz10"), "", M::Value},
};

// Each field is also a day counter in block A of the line table; the '/' counters `betegnapt` and
// `betszabt` have no kind here. The numbers run from 1 without a gap, and the captions are padded
// with blanks to 19 characters, so a new one needs the same width to line up.
const AbsenceKind k_absence_kinds[] = {
    {"betegnap", 1, "Táppénzes napok    "}, {"betszab", 2, "Betegszabadság     "},
    {"szabnap", 3, "Szabadság napjai   "},  {"tanszab", 4, "Tanulmányi szab.   "},
    {"etvfiz", 5, "Fizetett tv(átlag) "},   {"t_etvfiz", 6, "Fizetett tv(tv.dij)"},
    {"etvnfiz", 7, "Törv.nem fizetett  "},  {"iglantv", 8, "Igazolatlan távol. "},
};

} // namespace

// The span points at a static array, so callers may keep it for the life of the program; nothing
// is copied.
std::span<const WageCardLine> wage_card_lines() {
    return k_lines;
}

std::span<const AbsenceKind> absence_kinds() {
    return k_absence_kinds;
}

} // namespace dax::cards
