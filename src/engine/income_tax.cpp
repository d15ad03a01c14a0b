/*
 * Computes an employee's monthly income tax and the relief that spills over into the
 * contributions. `ado15b` gathers the income columns, derives the tax base, applies the allowances
 * and writes the result to the employee's `havi` row. Family allowance the tax could not absorb
 * stays in `c.xervado`, as tax forints, and `adoer14` spends it contribution by contribution. So
 * `ado15b` has to run first on the same `CalcContext`, and the order of the `adoer14` calls
 * decides which contribution is relieved. `adolevi9` stands apart and totals deductions and pay
 * items of a record for printing or display as text.
 */
#include "engine/income_tax.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "core/text.h"
#include "engine/firm_month_context.h"
#include "platform/store/cursor.h"
#include "setup/tax_rates.h"

namespace dax::engine {

namespace store = platform::store;

namespace {

const Decimal k_15 = setup::rates::k_szja;
const Decimal k_gross_up = setup::rates::k_benefit_gross_up;

// A number of the allowance log: whole forints right-aligned in 10 characters.
std::string n10(Decimal v) {
    return text::pad_left(v.round().str(0), 10);
}

void log_once(std::string& log, const std::string& line) {
    // The test looks for the text anywhere in the log, so a refusal met by several contributions
    // of one employee appears once.
    if (log.find(line) == std::string::npos) log += line + "\r";
}

// A percentage of an amount rounded to whole forints.
Decimal pct(Decimal amount, Decimal rate) {
    // `rate` is in percent here, while `ado` takes a fraction: 10 means 10 % for this function.
    return (amount * rate / Decimal(100)).round();
}

// The consolidated income of a tax row before the union fee and the fund gross-up, and its
// non-regular income; `g` gives a column's amount.
template <class Get> Decimal consolidated_income(Get&& g) {
    // Taking the columns through `g` lets the month's computed values and the stored correction
    // record share one formula, so the two bases cannot drift apart. Costs come off their own
    // income, and 78 % of `egyeb27` less its cost is counted.
    return (g("enov") - g("enovktg")) + (g("nemoktgb") - g("nemoktg")) + (g("oktgb") - g("oktg")) +
           (g("szerzoi") - g("szerktg")) + g("ber") + g("gyed") + g("tarsvall") + g("rktg") -
           g("rked") + g("egyeb") + g("nember") + g("tbjov") + g("biztdij") + g("mitap") +
           (g("egyeb27") - g("ektg27")) * Decimal::parse("0.78");
}
template <class Get> Decimal non_regular_income(Get&& g) {
    const Decimal seventy = Decimal::parse("0.7");
    // A nonzero `devjov70` or `devidj70` is taken as it stands. Otherwise 70 % of the paired
    // column counts, rounded on its own: 100 001 in `deviza70` gives 70 001.
    return g("prejut") + g("alveg") +
           (!g("devjov70").is_zero() ? g("devjov70") : (g("deviza70") * seventy).round()) +
           (!g("devidj70").is_zero() ? g("devidj70") : (g("devid70") * seventy).round());
}

// What the year-end correction record (kind "+", kept with December) adds to December's tax:
// the tax base of its amounts, the tax it records as withheld and the family allowance it
// records as used. Zero in other months and without a record.
struct YearEndCorrection {
    Decimal base, withheld, allowance;
};

YearEndCorrection year_end_correction(store::Database& db, std::int64_t own_row, YearMonth month) {
    if (month.month != 12) return {};
    store::Cursor h = db.cursor("havi");
    h.go(own_row);
    // The key is copied before the search moves the cursor off the employee's own row. The
    // correction record has the same key with "+" appended.
    const std::string azon = h.str("azon");
    h.set_order("azon");
    if (!h.seek_exact(azon + "+")) return {};
    auto g = [&h](const char* f) { return h.num(f); };
    // Built like the base in `ado15b`: union fee off, fund gross-up and non-regular income added.
    // Here both come from stored columns, and a negative sum is kept, so a correction can lower
    // December's base.
    return {consolidated_income(g) - g("szaksz") + g("mpkedv") + non_regular_income(g), g("h_ado"),
            g("cskedv")};
}

} // namespace

Decimal ado(Decimal alap, Decimal rate) {
    if (alap <= Decimal()) return Decimal();
    // Two decimals are kept, so the allowance is subtracted before anything is rounded to whole
    // forints.
    return (alap * rate).round(2);
}

Decimal ado15(Decimal alap) {
    return ado(alap, Decimal::parse("0.16"));
}

Decimal family_allowance_base(const RecordValues& tkieg) {
    if (!tkieg.found()) return Decimal();
    // A positive fixed amount on the record takes precedence over the amount computed from the
    // numbers of dependants.
    if (tkieg.num("eltft") > Decimal()) return tkieg.num("eltft");
    return family_allowance_of(tkieg.num("eltart"), tkieg.num("keltart"));
}

Decimal family_allowance_of(Decimal dependants, Decimal beneficiaries) {
    // The dependants set the rate and the beneficiaries multiply it: 3 dependants of whom 2 are
    // beneficiaries give 2 x 220 000 = 440 000.
    return beneficiaries * family_allowance_rate(dependants);
}

Decimal family_allowance_rate(Decimal count) {
    // Three or more share one rate, whereas 1 and 2 must match exactly; any other count below
    // three gives 0.
    if (count >= Decimal(3)) return Decimal(220000);
    if (count == Decimal(2)) return Decimal(100000);
    if (count == Decimal(1)) return Decimal(66670);
    return Decimal();
}

// `rokked` goes in as the month's full allowance and comes back as the part used, which `ado15b`
// then stores. With tax 12 000 and an allowance of 15 000 the tax becomes 0 and `rokked` 12 000.
Decimal rok14(Decimal t, Decimal& rokked, StepCollector& display, Messages& m,
              const RunDialog& run) {
    if (rokked.is_zero()) {
        display.add("Végleges havi adó", t, m, run);
        return t;
    }
    display.add("Havi rokkantsági kedvezmény", rokked, m, run);
    const Decimal used = std::max(Decimal(), std::min(rokked, t));
    Decimal tax = std::max(Decimal(), t - rokked);
    display.add("Érvényes rokk.kedv", used, m, run);
    rokked = used;
    // A remainder under 5 forints is dropped: 20 003 less 20 000 leaves 3, so no tax. Without an
    // allowance the early return above keeps even such a small tax.
    if (tax.abs() < Decimal(5)) tax = Decimal();
    display.add("Végleges havi adó", tax, m, run);
    return tax;
}

// Needs `in.tkieg` and `in.kkonst` set, as both are dereferenced unchecked, and `c.hrc` on the
// employee's `havi` row. Besides that row it leaves `c.xervado` and `c.tarsasft` for `adoer14`.
void ado15b(store::Database& db, CalcContext& c, const TaxStepInputs& in, Messages& m,
            const RunDialog& run) {
    const RecordValues& tkieg = *in.tkieg;
    const RecordValues& kkonst = *in.kkonst;
    // 1.
    c.xervado = Decimal();
    StepCollector display(in.lepes1, "ADÓ LÉPÉSENKÉNT");
    const Decimal nyktg = tkieg.num("nyktg"), htft = tkieg.num("htft");

    // 2. The fund columns and the income columns; each cost column may use the income before it.
    std::map<std::string, Decimal, std::less<>> v;
    auto col = [&](const char* f, Decimal x) { v[f] = x; };
    auto sum = [&](const char* flag) { return c.sum(flag); };
    auto cost = [&](const char* f, const char* flag, const char* income) {
        Decimal x = sum(flag);
        // A recorded cost wins; the declared percentage is used when there is none. An income of
        // 200 000 with `nyktg` 10 gives a cost of 20 000.
        if (x.is_zero()) x = (v[income] * nyktg / Decimal(100)).round();
        v[f] = x;
    };
    // From November 2016 on, kind "17" has its wages in `nember` instead of `ber`. Both columns
    // enter the consolidated income with the same sign, so the tax base does not change, just the
    // column. The two conditions must stay opposite, or the wages would be counted twice or lost.
    const bool seventeen = in.alkmin == "17" && in.month.evho() > "201610";
    col("mktg", c.mmktg);
    col("dktg", c.mdktg);
    col("enov", sum("aenov"));
    cost("enovktg", "aenovktg", "enov");
    col("nemoktgb", sum("anemoktgb"));
    cost("nemoktg", "anemoktg", "nemoktgb");
    col("oktgb", sum("aoktgb"));
    cost("oktg", "aoktg", "oktgb");
    col("szerzoi", sum("aszerzoi"));
    cost("szerktg", "aszerktg", "szerzoi");
    col("ber", seventeen ? Decimal() : c.xfix + sum("adozik"));
    for (const auto& [f, flag] :
         std::vector<std::pair<const char*, const char*>>{{"gyed", "agyed"},
                                                          {"biztdij", "abiztdij"},
                                                          {"prejut", "aprejut"},
                                                          {"tarsvall", "atarsvall"},
                                                          {"deviza70", "adeviza70"},
                                                          {"devidj70", "adevidj70"},
                                                          {"devid70", "adevid70"},
                                                          {"devjov70", "adevjov70"},
                                                          {"rktg", "arktg"},
                                                          {"rked", "arked"}})
        col(f, sum(flag));
    col("nember", seventeen ? c.xfix + sum("adozik") : sum("anember"));
    for (const auto& [f, flag] :
         std::vector<std::pair<const char*, const char*>>{{"egyeb", "aegyeb"},
                                                          {"kik70br", "akik70br"},
                                                          {"maoment", "amaoment"},
                                                          {"egyebktg", "aegyebktg"},
                                                          {"egyeb27", "aegyeb27"},
                                                          {"ektg27", "aektg27"}})
        col(f, sum(flag));
    col("jut25", (sum("ajut25") * k_gross_up).round());
    col("jut95", (sum("ajut95") * k_gross_up).round());
    for (const auto& [f, flag] : std::vector<std::pair<const char*, const char*>>{
             {"nypenzd", "anypenzd"},   {"egpenzd", "aegpenzd"}, {"osztdij", "aosztdij"},
             {"gyes", "agyes"},         {"mutev", "amutev"},     {"alveg", "aalveg"},
             {"oszt10eu", "aoszt10eu"}, {"oszt20", "aoszt20"},   {"oszt27", "aoszt27"},
             {"osztlett", "aosztlett"}, {"osztelo", "aosztelo"}, {"mitap", "amitap"},
             {"arving", "aarving"},     {"arvagy", "aarvagy"},   {"arvingo", "aarvingo"},
             {"privliz", "aprivliz"},   {"ertpap", "aertpap"},   {"ertpapa", "aertpapa"},
             {"kivont", "akivont"},     {"arfbr", "aarfbr"},     {"arfalap", "aarfalap"},
             {"osallat", "aosallat"},   {"osegyeb", "aosegyeb"}, {"osztel10", "aosztel10"},
             {"tbjov", "atbjov"}})
        col(f, sum(flag));

    // 3. Tax of the separately taxed incomes, with its fractions.
    const Decimal p10 = Decimal::parse("0.10");
    // This tax is kept apart from `h_ado`: no allowance reduces it, and it goes to its own column.
    // The sum is rounded once on output, so the fractions of the single products do not add up to
    // a rounding difference.
    const Decimal k_ado = v["oszt20"] * p10 + v["oszt27"] * k_15 + v["osztelo"] * k_15 +
                          v["kivont"] * k_15 + v["arfalap"] * k_15 + v["oszt10eu"] * p10 +
                          v["privliz"] * k_15 + v["ertpapa"] * k_15;

    // 5. Disability allowance of the month.
    Decimal rokked = tkieg.logical("rokkant") ? kkonst.num("k27") : Decimal();

    // 6. Union fee.
    Decimal szaksz;
    // A fixed fee in `szdij` is used as it is, without looking at membership. Otherwise a member
    // pays a percentage of the base, `k16` above the limit `k15` and `k17` up to it, but no more
    // than `k14`. A non-member without a fixed fee reaches the other branch and gets 0.
    if (tkieg.num("szdij").is_zero() && tkieg.logical("sztag")) {
        const Decimal base = c.xfix + sum("szakszplus");
        const Decimal rate = base > kkonst.num("k15") ? kkonst.num("k16") : kkonst.num("k17");
        szaksz = std::min(pct(base, rate), kkonst.num("k14"));
    } else {
        szaksz = tkieg.num("szdij");
    }

    // 7. Cost-bearing incomes without any cost.
    if (v["enov"] + v["nemoktgb"] + v["oktgb"] + v["szerzoi"] > Decimal() &&
        (v["enovktg"] + v["nemoktg"] + v["oktg"] + v["szerktg"]).is_zero() && nyktg.is_zero())
        m.show("FIGYELMEZTETÉS!", "Nem adott meg sem nyilatkozat szerinti költséghányadot\n"
                                  "sem elszámolható költséget. Ellenőrizze az adatokat!");

    // December takes the year-end correction record into its tax.
    const YearEndCorrection correction = year_end_correction(db, c.hrc, in.month);

    // 8. Family-allowance base of the month, less what the correction records as used.
    const Decimal mcsk = std::max(Decimal(), family_allowance_base(tkieg) - correction.allowance);

    // 9. Consolidated income.
    auto own = [&v](const char* f) { return v[f]; };
    Decimal rend = consolidated_income(own);
    // 10. Non-regular income.
    const Decimal nemrend = non_regular_income(own);
    // 11. Gross-up by the employer's fund supplement (the driver refuses 100 % and more).
    Decimal mpkedv;
    // The supplement is the gross amount whose `mmktg` percent was already taken off, less the
    // net: 95 000 at 5 % gives 95 000 x 100 / 95 = 100 000, so 5 000. It is worked out before the
    // union fee comes off, so the fee does not shrink it.
    if (!c.mmktg.is_zero())
        mpkedv = ((rend * Decimal(100) / (Decimal(100) - c.mmktg)).round() - rend).round();
    rend = std::max(Decimal(), rend - szaksz + mpkedv);
    // 12.
    c.tarsasft = rend + nemrend - (v["szerzoi"] - v["szerktg"]);
    const Decimal base = rend + nemrend;
    display.add("Tárgyhavi adóalap....:", base, m, run);
    // The displayed base and `c.tarsasft` above cover the month alone; from here on the tax
    // includes the correction's base too.
    const Decimal taxed = base + correction.base;
    // 13. First-marriage allowance: the tax it relieves, no more than the base bears.
    const Decimal reduced = std::max(Decimal(), taxed - htft);
    const Decimal tax0 = ado(reduced);
    // The lower of base and allowance is taxed, since `reduced` stops at 0. With a base of 30 000
    // and an allowance of 33 335 the relief is the tax on 30 000.
    const Decimal htkedv = ado(std::min(taxed, htft)).round();
    display.add("Első h.kedv.csökk.adóa.:", reduced, m, run);
    display.add("Családi kedv.alapja..:", mcsk, m, run);
    // 14. Family allowance.
    const Decimal family = ado(mcsk);
    display.add("Elvi családi adókedv.:", family, m, run);
    // The sign carries the outcome: above 0 it is tax to pay, otherwise its size is unused relief.
    // Tax of 30 000 against a family allowance of 33 000 gives -3 000, which goes on to the
    // contributions as 3 000.
    c.xervado = tax0 - family;
    // Turned back from tax into a base, the unit in which `year_end_correction` reads this column.
    const Decimal cskedv = (family / k_15).round();
    // 15. Final tax.
    Decimal h_ado;
    // A positive `b98` replaces the computed tax outright. Neither the disability allowance nor
    // the correction's withheld tax is taken off it, and no family allowance passes on to the
    // contributions.
    if (c.b98 > Decimal()) {
        h_ado = c.b98;
        c.xervado = Decimal();
    } else if (c.xervado > Decimal()) {
        h_ado = rok14(c.xervado, rokked, display, m, run);
        // Tax the correction records as withheld is not withheld again.
        h_ado = std::max(Decimal(), h_ado - correction.withheld);
        // The tax absorbed the whole family allowance in this branch. Left as it was, the value
        // would be taken by `adoer14` for unused relief.
        c.xervado = Decimal();
    } else {
        c.xervado = c.xervado.abs();
        display.add("Végleges havi adó....:", Decimal(), m, run);
        display.add("Tovább érvényesitendő:", c.xervado, m, run);
    }
    // 16.
    display.add("***vége***", Decimal(), m, run);

    std::vector<std::pair<std::string, store::Value>> out;
    const auto havi = db.cursor("havi").positions();
    // Computed columns that `havi` does not have are dropped here instead of failing the write.
    // The map yields its names in sorted order, so equal sets of columns give equal field lists.
    for (const auto& [f, x] : v)
        if (havi->find(f) >= 0) out.emplace_back(f, x);
    out.emplace_back("mpaz", c.mmpaz);
    out.emplace_back("k_ado", k_ado.round());
    out.emplace_back("szamdat", in.stamp_date);
    out.emplace_back("szamtim", in.stamp_time);
    out.emplace_back("rokked", rokked.round());
    out.emplace_back("szaksz", szaksz);
    out.emplace_back("htkedv", htkedv);
    out.emplace_back("cskedv", cskedv);
    out.emplace_back("mpkedv", mpkedv);
    out.emplace_back("h_ado", h_ado.round());
    // The own row's tax is the part the leaver's tax certificate counts as the firm's own.
    out.emplace_back("h_ado1", h_ado.round());
    if (!in.run) {
        write_fields(db, "havi", c.hrc, out);
        return;
    }
    // In a run the same fields are written for every employee: one statement per field list.
    std::string key = "havi tax";
    std::vector<std::string> names;
    std::vector<store::Value> values;
    names.reserve(out.size());
    values.reserve(out.size());
    for (auto& [name, value] : out) {
        // The key holds the field names in writing order. Reuse under a shorter key could pair a
        // value with the wrong column if the lists ever differed.
        key += ' ';
        key += name;
        names.push_back(name);
        values.push_back(std::move(value));
    }
    in.run->writer(key, "havi", names).write(c.hrc, values);
}

// `amount` is a contribution in forints and `kind` its percentage as text, which must parse as a
// nonzero number. Returns what is still to be withheld and takes the relief given out of
// `c.xervado`, so the next call finds just the rest.
Decimal adoer14(CalcContext& c, Decimal amount, std::string_view kind, bool szolnem,
                std::string_view alkmin) {
    const std::string k(kind);
    // 1, 2.
    if (szolnem) {
        log_once(c.xervd, "Nyilatkozat szerint nem érvényesíti a kedvezményt!");
        return amount;
    }
    if (c.xervado <= Decimal()) {
        log_once(c.xervd, "Családi járulékkedvezményre felhasználható Ft nincs!");
        return amount;
    }
    // 3.
    if (amount.is_zero()) {
        c.xervd += k + "% alapja=0\r";
        return Decimal();
    }
    // 4, 5.
    c.xervd += "Érvényesithető kedvezmény=" + n10(c.xervado) + "\r";
    // Set at the first contribution that gets this far, before anything is spent, and kept by
    // later calls: it is the base of the whole carried allowance, not of the remainder.
    if (c.xcsjalap.is_zero()) c.xcsjalap = (c.xervado / k_15).round();
    const Decimal rate = Decimal::parse(k);
    c.xervd += k + "% járulék alapja=" + n10(amount * Decimal(100) / rate) + "\r";
    c.xervd += k + "% járulék összege=" + n10(amount) + "\r";
    // 6. The company members' obligation on the minimum base.
    std::optional<Decimal> cap;
    if (alkmin == "21" || alkmin == "30") {
        Decimal u;
        if (k == "10") {
            u = pct(c.xtbalap, Decimal(10));
            const Decimal t17 = pct(c.tarsasft, Decimal(17));
            // With both bases 200 000 and `tarsasft` 100 000, `u` starts at 20 000 and `t17` is 17
            // 000. As 17 000 is not above 14 000 + 20 000, `u` becomes 17 000 - 14 000 = 3 000.
            // With `tarsasft` 50 000 it would be 8 500 - 14 000 = -5 500.
            if (t17 <= pct(c.xtbalap, Decimal(7)) + u) u = t17 - pct(c.xtb3alap, Decimal(7));
        } else {
            u = pct(c.xtb3alap, rate);
        }
        c.xervd += k + "% minimálbér utáni köt.=" + n10(u) + "\r";
        // The cap is the most that may be relieved. A `u` of 0 or above the contribution sets
        // none, and the uncapped path below applies; a negative one does count as a cap.
        if (!u.is_zero() && u <= amount) cap = u;
    }
    // 7.
    if (!cap) {
        if (c.xervado >= amount) {
            c.xervado -= amount;
            c.xervd += k + "% ténylegesen levont ft=" + n10(Decimal()) + "\r";
            return Decimal();
        }
        // The allowance carries fractions; what stays due is whole forints.
        const Decimal due = (amount - c.xervado).round();
        // Used up entirely: 5 000.40 of relief against 8 000 leaves 2 999.60, withheld as 3 000.
        c.xervado = Decimal();
        c.xervd += k + "% ténylegesen levont ft=" + n10(due) + "\r";
        return due;
    }
    // A negative cap lets nothing be taken: the contribution stays due.
    if (*cap < Decimal()) return amount;
    // 8.
    if (c.xervado >= *cap) {
        // Just the cap is spent and the rest waits for the next contribution. With a contribution
        // of 20 000, a cap of 3 000 and 5 000 of relief, 17 000 stays due and 2 000 remains.
        c.xervado -= *cap;
        c.xervd += k + "% tényleges levont ft=" + n10(amount - *cap) + "\r";
        return amount - *cap;
    }
    // Here the relief is below the cap, and the cap is no higher than the contribution, so all of
    // it can be used.
    const Decimal due = std::max(Decimal(), amount - c.xervado).round();
    c.xervado = Decimal();
    c.xervd += k + "% ténylegesen levont ft=" + n10(due) + "\r";
    return due;
}

std::string adolevi9(store::Database& db, const RecordValues& ber) {
    Decimal adole, adovt, kadole, kadovt;
    store::Cursor lk = db.cursor("levkod");
    for (int n = 0; n < 12; ++n) {
        const Decimal code = ber.num("levkod" + std::to_string(n));
        if (code.is_zero()) continue;
        // The last digit of the three-character code is cut off to get the kind: 123 gives "12",
        // and 45, padded to three, gives "4" once trimmed.
        const std::string kind = text::left(text::pad_left(code.str(0), 3), 2);
        // The table is walked to its end for each code, so every row of a matching kind adds the
        // amount. A row flagged both `adole` and `kadole` counts under `adole`.
        for (lk.go_top(); !lk.eof(); lk.skip()) {
            if (text::trim(lk.str("kod")) != text::trim(kind)) continue;
            const Decimal amount = ber.num("levert" + std::to_string(n));
            if (lk.logical("adole"))
                adole += amount;
            else if (lk.logical("kadole"))
                kadole += amount;
        }
    }
    store::Cursor bk = db.cursor("berkod");
    bk.set_order("kod");
    for (int n = 0; n < 14; ++n) {
        const Decimal code = ber.num("bkod" + std::to_string(n));
        if (code.is_zero()) continue;
        // A pay item whose code is not in `berkod` adds to neither total. When both flags are set,
        // `adovt` wins.
        if (!bk.seek_exact(text::pad_left(code.str(0), 3))) continue;
        const Decimal amount = ber.num("berft" + std::to_string(n));
        if (bk.logical("adovt"))
            adovt += amount;
        else if (bk.logical("kadovt"))
            kadovt += amount;
    }
    // The result is positional: four numbers, padded to ten characters and without separators, in
    // the order `adole`, `adovt`, `kadole`, `kadovt`. A total of 0 still fills its place, so the
    // later ones do not shift.
    return n10(adole) + n10(adovt) + n10(kadole) + n10(kadovt);
}

} // namespace dax::engine
