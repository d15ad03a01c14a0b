/*
 * Turns the month's pay items into the sums that contribution bases are built from. potfg_item
 * prices one slot and spreads its amount over c.sums and the accumulator c.w1; bersztbal then
 * forms a base from one accumulator row. Everything is kept in the CalcContext, so potfg_clear
 * must come before the first slot and bersztbal after the last. berszzu works apart from these, on
 * the wage parts alone.
 */
#include "engine/pay_item_pass.h"

#include <algorithm>

#include "core/text.h"

namespace dax::engine {

namespace {

// The admission flags and the accumulator row each admits the item into.
constexpr std::pair<const char*, int> k_admissions[] = {
    {"nyjplus", 1},  {"tb3plus", 2},  {"ny33plus", 3}, {"eg11plus", 4},
    {"ny15plus", 6}, {"ekhoplus", 7}, {"e04plus", 8}};

bool has_column(std::string_view name) {
    const auto& cols = accumulator_columns();
    return std::find(cols.begin(), cols.end(), name) != cols.end();
}

} // namespace

void potfg_clear(CalcContext& c, const platform::store::TableDef& matrix) {
    c.sums.clear();
    // Field positions count from 1 and the vector from 0, hence the - 1. The accumulator c.w1 is
    // not reset here.
    for (std::size_t i = setup::k_alap_position - 1; i < matrix.fields.size(); ++i)
        c.sums[matrix.fields[i].name] = Decimal();
}

void potfg_item(CalcContext& c, int slot, const setup::MatrixParams& params,
                const platform::expr::Scope& scope) {
    const auto s = static_cast<std::size_t>(slot);
    // The slot's old amount is an input of the formula and is then overwritten, so a second call
    // for the same slot starts from the first result and adds to the sums again. If the formula
    // throws, nothing has been stored here yet.
    const Decimal amount = params.amount(c.berft[s], scope);
    c.berft[s] = amount;
    const auto shares = params.deduction_shares(amount);
    std::vector<int> rows;
    for (const auto& [flag, row] : k_admissions)
        if (params.flag(flag)) rows.push_back(row);
    const auto& flags = params.flags();
    for (std::size_t i = 0; i < flags.size(); ++i) {
        if (!flags[i].second) continue;
        const std::string& name = flags[i].first;
        // Flag 0 belongs to the field at k_alap_position: it gives k = 1, so "alap1" receives
        // shares[0]. From k_category_position on, a flag takes the full amount instead of a share.
        const int position = static_cast<int>(i) + setup::k_alap_position;
        if (position < setup::k_category_position) {
            const int k = position - setup::k_alap_position + 1;
            c.sums["alap" + std::to_string(k)] += shares[static_cast<std::size_t>(k - 1)];
            continue;
        }
        c.sums[name] += amount;
        if (!has_column(name)) continue;
        for (int row : rows) {
            Decimal& cell = c.w1[static_cast<std::size_t>(row - 1)][name];
            // Rounded after each item, unlike c.sums: two items of 100.4 leave 200 here but 200.8
            // in the sum.
            cell = (cell + amount).round();
        }
    }
}

Decimal bersztbal(const CalcContext& c, int row, Decimal nyktg, Decimal k24) {
    auto v = [&](std::string_view col) { return c.cell(row, col); };
    // A recorded cost wins over the percentage: gross 1000 with nyktg 10 gives 900, but with a
    // cost of 250 it gives 750.
    auto cost = [&](std::string_view gross, std::string_view cst) {
        const Decimal g = v(gross), k = v(cst);
        return k.is_zero() ? (g - g * nyktg / Decimal(100)).round() : g - k;
    };
    auto foreign = [&](std::string_view income, std::string_view gross) {
        const Decimal i = v(income);
        return i.is_zero() ? v(gross) * k24 / Decimal(100) : i;
    };
    auto common = [&] {
        return v("atarsvall") + v("arktg") - v("arked") + v("aegyeb") + v("aprejut") +
               foreign("adevjov70", "adeviza70") + foreign("adevidj70", "adevid70") + v("aalveg") +
               v("anember") + v("adozik") + v("abiztdij") + v("aoszt10eu") + v("aoszt27") +
               v("aosztelo") + cost("aenov", "aenovktg") + cost("anemoktgb", "anemoktg") +
               cost("aoktgb", "aoktg");
    };
    // Stays 0 for a row without a case, such as 5.
    Decimal base;
    switch (row) {
    case 1:
    case 2:
    case 3:
        base = c.xfix + common() + v("agyes") + v("agyed") + v("aosztdij") + v("evas");
        break;
    // Unlike rows 1 to 3, this row leaves out c.xfix, agyes, agyed and aosztdij, and reduces evas
    // by the cost share.
    case 4: {
        const Decimal evas = v("evas");
        base = common() +
               (nyktg.is_zero() ? evas : (evas * (Decimal(100) - nyktg) / Decimal(100)).round());
        break;
    }
    case 6:
        base = v("ny15plus");
        break;
    case 7:
        base = v("ekhoplus");
        break;
    case 8: {
        const Decimal arf = v("aarfalap").is_zero() ? v("aarfbr") : v("aarfalap");
        base = arf + v("akivont") + v("aoszt27") + v("aprivliz") + v("aertpapa") + v("aosztlett") +
               cost("aszerzoi", "aszerktg") + cost("aenov", "aenovktg") +
               cost("anemoktgb", "anemoktg") + cost("aoktgb", "aoktg");
        break;
    }
    default:
        break;
    }
    return base.round();
}

void berszzu(const TimeWageInputs& in, CalcContext& c) {
    const RecordValues& ber = in.ber;
    if (!ber.num("etvnfiz").is_zero()) return;
    const Decimal besber1 = ber.num("besber1");
    if (ber.str("berkod1") != "11" || besber1.is_zero()) return;
    auto in_month = [&](Date d) { return !d.empty() && YearMonth::of(d) == in.pay_month; };
    if (in_month(in.belep) || in_month(in.kilepdat)) return;
    if (!c.xbszber.is_zero() || !c.s2ft.is_zero()) return;
    const bool public_works = ber.str("alkmin") == "23";
    // The paid days must match exactly; for alkmin "23" the holidays in unnep count as due too.
    const Decimal due = in.schedule.mnap + (public_works ? in.schedule.unnep : Decimal());
    if (c.afiznap.is_zero() || c.afiznap != due) return;
    if (!c.wplus.is_zero()) return;
    if (!text::starts_with(in.schedule.tipus, "ALAP") &&
        !text::starts_with(in.schedule.tipus, "UJMT"))
        return;
    const Decimal paid = c.xberszab + c.xberfizun + c.xbertvtav + c.xbertan;
    if (c.xberido.is_zero()) {
        const Decimal d = besber1 - paid;
        if (d.is_zero()) return;
        // The whole difference goes to the first non-zero part in this order. With a wage of
        // 300000, xberszab 280000 and xberfizun 19999, xberszab becomes 280001.
        for (Decimal* part : {&c.xberszab, &c.xberfizun, &c.xbertvtav, &c.xbertan})
            if (!part->is_zero()) {
                *part += d;
                return;
            }
        return;
    }
    if (in.ceg.logical("szabnem") || in.ceg.logical("msz1") || ber.str("alkmin") == "17") return;
    // Replaces the old value by what the other parts leave: wage 300000 and paid 200000 give
    // 100000, whatever xberido was.
    c.xberido = besber1 - paid;
}

} // namespace dax::engine
