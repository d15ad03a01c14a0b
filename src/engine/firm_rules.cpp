/*
 * Decides from a firm's tax number whether a special rule applies, then computes that rule's
 * figures. The rule functions test the firm first, then look for the month's item row or slot, and
 * return nullopt when either is missing, so that a caller can tell "no rule" from a computed zero.
 * They keep no state and write nothing: the results go back to the caller.
 */
#include "engine/firm_rules.h"

#include <algorithm>

#include "core/text.h"
#include "setup/tax_rates.h"

namespace dax::engine {

namespace {

const Decimal k_gross_up = setup::rates::k_benefit_gross_up;

bool prefix_in(std::string_view adoig, std::initializer_list<const char*> prefixes) {
    for (const char* p : prefixes)
        if (text::starts_with(adoig, p)) return true;
    return false;
}

// The amount of the last row of item `kod`, nullopt when there is none.
std::optional<Decimal> last_amount(const std::vector<timedata::PayItemRow>& items, int kod) {
    std::optional<Decimal> ft;
    // There is no early exit, so a later row overwrites an earlier one. A row whose amount is 0
    // still gives a value, not nullopt.
    for (const auto& r : items)
        if (r.kod == kod) ft = r.ft;
    return ft;
}

// item / mnap x days, products first; 0 when the month has no working days.
Decimal per_working_day(Decimal ft, Decimal mnap, Decimal days) {
    if (mnap.is_zero()) return Decimal();
    return ft * days / mnap;
}

} // namespace

bool item100_firm(std::string_view adoig) {
    return prefix_in(adoig, {"63518740"});
}

bool item54_firm(std::string_view adoig) {
    return prefix_in(adoig, {"57391824", "68402935", "79513046", "80624157", "91735268"});
}

// The client whose payslip header is short and whose wage card counts hours from pay items.
constexpr std::string_view k_hours_from_items_client = "35792468013";

bool short_payslip_header_firm(std::string_view adoig) {
    return text::trim(adoig) == k_hours_from_items_client;
}

bool hours_from_items_firm(std::string_view adoig) {
    return text::trim(adoig) == k_hours_from_items_client;
}

bool standby_as_time_wage_firm(std::string_view adoig) {
    return prefix_in(adoig, {"52807316"});
}

std::optional<Decimal> valkoris2(std::string_view adoig,
                                 const std::vector<timedata::PayItemRow>& items, Decimal mnap,
                                 Decimal betszab) {
    if (!item100_firm(adoig)) return std::nullopt;
    const auto ft = last_amount(items, 100);
    if (!ft) return std::nullopt;
    // An item of 30 000 in a month of 20 working days gives for 4 days 30 000 x 4 / 20 = 6 000,
    // and x 0.70 = 4 200. With `mnap` 0 the result is 0, not nullopt.
    return (per_working_day(*ft, mnap, betszab) * "0.70"_d).round();
}

std::optional<Decimal> alufe54(std::string_view adoig,
                               const std::vector<timedata::PayItemRow>& items) {
    if (!item54_firm(adoig)) return std::nullopt;
    return last_amount(items, 54);
}

std::optional<Decimal> valkoris(std::string_view adoig,
                                const std::vector<timedata::PayItemRow>& items, Decimal mnap,
                                Decimal lednap, Decimal szabnap, Decimal etvfiz,
                                std::string_view fogjel1) {
    if (!item100_firm(adoig)) return std::nullopt;
    const auto ft = last_amount(items, 100);
    if (!ft) return std::nullopt;
    // Rounded before the rate is applied and again after it: 10 000 x 20 / 21 = 9 523.8 goes on as
    // 9 524. A single rounding at the end could differ by a forint.
    const Decimal x = per_working_day(*ft, mnap, lednap + szabnap + etvfiz).round();
    return (x * (fogjel1 == "N" ? setup::rates::k_employee_contributions_n
                                : setup::rates::k_employee_contributions))
        .round();
}

std::optional<Item161> alufe(std::string_view adoig, const Item161Inputs& in) {
    if (!item54_firm(adoig)) return std::nullopt;
    Item161 r;
    Decimal w;
    // `bkodmax` is the index of the last slot, inclusive; -1 skips the loop, and the bound 14
    // keeps the index inside the arrays. If several slots hold 161, the last one takes the amount.
    for (int i = 0; i <= in.bkodmax && i < 14; ++i) {
        const auto s = static_cast<std::size_t>(i);
        if (in.bkod[s] == 161) r.slot = i;
        if (in.bkod[s] == 21 || in.bkod[s] == 22 || in.bkod[s] == 30 || in.bkod[s] == 40)
            w += in.berft[s];
    }
    if (r.slot < 0) return std::nullopt;
    r.amount = ((w + in.berido + in.mozber + in.bszber + in.berszab + in.berfizun + in.bertvtav) *
                "0.025"_d)
                   .round();
    r.eho27a = in.eho27a;
    r.eho10a = in.eho10a;
    const Decimal units = in.first_row ? std::max(Decimal(1), in.first_row->egyseg) : Decimal(1);
    if (in.first_row) {
        // The row's previous parts come out of the bases before the new ones go in below;
        // otherwise every recalculation would add the item again.
        r.eho27a = std::max(Decimal(), r.eho27a - (in.first_row->eho27 * k_gross_up).round());
        r.eho10a = std::max(Decimal(), r.eho10a - (in.first_row->eho10 * k_gross_up).round());
    }
    // With an amount of 10 000, `k22` 20 000 and one unit, 6 000 stays below the threshold and
    // `eho27` is 4 000. `eho10` is the remainder, so the two parts add up to the amount exactly.
    r.eho27 = std::max(Decimal(), r.amount - in.k22 * "0.3"_d * units).round();
    r.eho10 = r.amount - r.eho27;
    r.jut25_add = (r.amount * k_gross_up).round();
    r.eho27a += (r.eho27 * k_gross_up).round();
    r.eho10a += (r.eho10 * k_gross_up).round();
    return r;
}

} // namespace dax::engine
