/*
 * Calculates the month's deductions in two passes and writes them back to the deduction rows. The
 * first pass undoes the previous run, works out what each row asks for and groups the rows by
 * deduction code. The second serves the groups in ascending code order from three shrinking
 * amounts: what remains of the net base, and the 33 % and 50 % limits. The local rows and the
 * context's scratch rows share their indexes, so both must be filled together. The slots for the
 * pay record are read afterwards from the amounts written here.
 */
#include "engine/deductions.h"

#include <algorithm>
#include <map>

#include "core/text.h"
#include "employees/deduction_spreading.h"
#include "engine/periods.h"
#include "platform/store/cursor.h"

namespace dax::engine {

namespace store = platform::store;

namespace {

// The "100" group has no limit of its own.
const Decimal k_no_limit(9999999999LL);

// leverv and levhatr are held without this month's share, which is added back when writing.
// reached tells whether the second pass got to the row's group.
struct Row {
    std::int64_t recno = 0;
    int levkod = 0;
    Decimal leverv, levhatr, levmin, amount, havhatr;
    bool reached = false;
};

// The rows of the employee-month in key order, the cursor left on each in turn.
template <class F> void each_row(store::Database& db, std::string_view azon21, F f) {
    store::Cursor l = db.cursor("levonas");
    l.set_order("azon");
    const std::string key(azon21);
    for (bool found = l.seek(key); found && !l.eof() && l.str("azon") == key; l.skip())
        f(l);
}

std::string code_name(store::Database& db, int code) {
    store::Cursor k = db.cursor("levkod");
    k.set_order("kod");
    return k.seek_exact(text::pad_left(std::to_string(code), 2)) ? text::trim(k.str("megn"))
                                                                 : std::string();
}

} // namespace

std::vector<DeductionLimit> deduction_limits(store::Database& db) {
    std::vector<DeductionLimit> rows;
    store::Cursor p = db.cursor("priore");
    // The position in the result is the deduction kind, so no record may be skipped or reordered
    // here.
    for (p.go_top(); !p.eof(); p.skip()) {
        DeductionLimit l;
        l.tipus = p.str("tipus");
        l.l = p.num("l");
        l.al = p.str("al");
        // Only five member slots come from the table; the other four start at zero.
        for (int i = 1; i <= 5; ++i)
            l.cim[static_cast<std::size_t>(i - 1)] = p.num("cim" + std::to_string(i));
        rows.push_back(l);
    }
    return rows;
}

bool takes_part(Date levdat, Date hokozi, Date today) {
    // Only year and month are compared: a levdat of the 25th already takes part on the 3rd of the
    // same month.
    if (!levdat.empty() && YearMonth::of(levdat) > YearMonth::of(today)) return false;
    return hokozi.empty() || hokozi != today;
}

void levonas(store::Database& db, CalcContext& c, std::string_view azon21,
             const RecordValues& kkonst, Date today, Messages& m) {
    // 1.
    c.w3.clear();
    std::vector<Row> rows;
    std::map<int, std::vector<std::size_t>> members; // by deduction code
    std::vector<std::string> missing_base;
    int rows33 = 0;
    const Decimal alap6 = c.sum("alap6");
    auto limit_row = [&](int code) -> DeductionLimit* {
        if (code < 1 || code > static_cast<int>(c.w2.size())) return nullptr;
        return &c.w2[static_cast<std::size_t>(code - 1)];
    };
    // A code without a limit row, or with a blank group, is treated as a 50 % one.
    auto group = [&](int code) {
        const DeductionLimit* w = limit_row(code);
        const std::string t = w ? text::trim(w->tipus) : std::string();
        return t.empty() ? std::string("050") : t;
    };
    const Decimal k25 = kkonst.num("k25");
    // Protection applies up to five times k25: with k25 at 30 000, a netto99 of 150 000 is still
    // protected and 150 001 is not.
    const bool protect = kkonst.logical("lalapcs") && c.netto99 <= (k25 * Decimal(5)).round();
    // 2.
    each_row(db, azon21, [&](const store::Cursor& l) {
        if (!takes_part(l.date("levdat"), l.date("hokozi"), today)) return;
        Row r;
        r.recno = l.recno();
        r.levkod = static_cast<int>(l.num("levkod").int_part());
        // 2.1 the previous run of the month undone
        r.leverv = l.num("leverv") - l.num("levhav");
        // Taking off the stored month share makes the step repeatable: arrears of 3 000 with 1 000
        // from this month start again from 2 000.
        r.levhatr = l.num("levhatr") - l.num("havhatr");
        r.levmin = l.num("levmin");
        // The last digit tells rows of one code apart: 123 belongs to code 12, and 991 to code 99.
        const int code = r.levkod / 10;
        DeductionScratch s;
        s.rec = r.recno;
        s.levkod = code;
        s.megn = code_name(db, code);
        s.levmin = r.levmin.round();
        // 2.3
        auto& list = members[code];
        list.push_back(rows.size());
        if (DeductionLimit* w = limit_row(code)) {
            // l counts the code's rows and cim lists their scratch row numbers, starting from 1.
            // The number is taken before the scratch row is pushed, hence the + 1. Rows past the
            // ninth are not listed but still belong to the group.
            w->l += Decimal(1);
            if (list.size() <= w->cim.size())
                w->cim[list.size() - 1] = Decimal(static_cast<long long>(c.w3.size() + 1));
        }
        if (group(code) == "033") ++rows33;
        // 2.5 the base
        const DeductionLimit* w = limit_row(code);
        std::string al = w ? text::trim(w->al) : std::string();
        // A code without a base falls back to alap6 and is named once in the closing message.
        if (al.empty()) {
            al = "6";
            const std::string shown = std::to_string(code);
            if (std::find(missing_base.begin(), missing_base.end(), shown) == missing_base.end())
                missing_base.push_back(shown);
        }
        const Decimal base = c.sum("alap" + al);
        // 2.6 the protected amount
        const std::string name = text::upper(s.megn);
        const bool child_support =
            name.find("GYER") != std::string::npos && name.find("TART") != std::string::npos;
        const Decimal e = protect && !child_support ? k25 : Decimal();
        // 2.7, 2.8
        Decimal p = std::max(Decimal(), base - e) * l.num("levsz") / Decimal(100);
        // The minimum raises only the percentage part; the fixed sum and old arrears come on top.
        // 10 % of 200 000 is 20 000, a levmin of 25 000 lifts it, and 2 000 of arrears make 27
        // 000.
        if (r.levmin > Decimal()) p = std::max(p, r.levmin);
        r.amount = (p + l.num("levmer") + r.levhatr).round();
        // Code 99 asks for the whole base, whatever its rate, minimum or arrears say.
        if (code == 99) r.amount = alap6.round();
        s.levmer = r.amount;
        rows.push_back(r);
        c.w3.push_back(s);
    });
    // 3.
    if (rows.empty()) return;
    // 4. More than one row of the 33 % group: every such group counts as 50 %.
    const bool merged33 = rows33 > 1;

    // 5, 6. Limits and priority.
    Decimal n = std::max(Decimal(), alap6);
    Decimal l33 = std::max(Decimal(), alap6 * Decimal::parse("0.33"));
    Decimal l50 = std::max(Decimal(), alap6 * Decimal::parse("0.5"));
    auto lower = [](Decimal& x, Decimal by) { x = std::max(Decimal(), x - by); };
    // Only rows with a minimum carry arrears: a levmin of 20 000 cut to 12 000 leaves 8 000. Call
    // it after the amount has been cut.
    auto arrears = [](Row& r) {
        if (r.levmin > Decimal()) r.havhatr = std::max(Decimal(), r.levmin - r.amount);
    };
    // The map is sorted by code, so lower codes are served first. Each group lowers both limits,
    // whichever it falls under: from a base of 100 000, a first deduction of 20 000 leaves 13 000
    // of the 33 % limit, 30 000 of the 50 % limit and 80 000 of the base.
    for (auto& [code, list] : members) {
        std::string g = group(code);
        if (g == "033" && merged33) g = "050";
        const Decimal limit = g == "033" ? l33 : g == "100" ? k_no_limit : l50;
        bool end = false;
        if (list.size() == 1) {
            Row& r = rows[list[0]];
            r.reached = true;
            if (r.amount > limit) {
                r.amount = limit.round();
                arrears(r);
            }
            lower(l33, r.amount);
            lower(l50, r.amount);
            // Using up the remainder exactly does not end the loop; only a row that needs more
            // than is left does.
            if (n - r.amount < Decimal()) {
                r.amount = n.round();
                arrears(r);
                n = Decimal();
                end = true;
            } else {
                n -= r.amount;
            }
        } else {
            Decimal t;
            for (std::size_t i : list) {
                rows[i].reached = true;
                t += rows[i].amount;
            }
            // A total of 0 always ends up here, since neither limit nor remainder is negative, so
            // the division by t below never meets zero.
            if (t <= limit && t <= n) {
                lower(n, t);
                lower(l33, t);
                lower(l50, t);
            } else {
                Decimal cut = std::min(limit, t);
                if (n < cut) {
                    cut = n;
                    end = true;
                }
                for (std::size_t i : list) {
                    // The cut is shared in proportion: requests of 60 000 and 20 000 with a cut of
                    // 40 000 get 30 000 and 10 000. The shares are rounded one by one, while the
                    // limits are lowered by the cut itself.
                    rows[i].amount = (cut * rows[i].amount / t).round();
                    arrears(rows[i]);
                }
                lower(n, cut);
                lower(l33, cut);
                lower(l50, cut);
            }
        }
        if (end) break;
    }

    // 8. Writing the month.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Row& r = rows[i];
        // A row whose group was not reached is still written, with zero for the month, while its
        // scratch row keeps the amount asked for.
        const Decimal levhav = r.reached ? r.amount : Decimal();
        const Decimal havhatr = r.reached ? r.havhatr.round() : Decimal();
        c.w3[i].levmer = r.amount;
        c.w3[i].havhatr = havhatr;
        c.w3[i].jel = r.reached ? 1 : 0;
        std::vector<std::pair<std::string, store::Value>> out = {{"levhav", levhav},
                                                                 {"havhatr", havhatr},
                                                                 {"leverv", r.leverv + levhav},
                                                                 {"levhatr", r.levhatr + havhatr},
                                                                 {"levjel", today}};
        // The indexes 1 and 3 refer to havhatr and levhatr in the list above, so its order
        // matters. This row carries no arrears and its fixed sum is cleared.
        if (r.levkod == 991) {
            out[1].second = Decimal();
            out[3].second = Decimal();
            out.emplace_back("levmer", Decimal());
        }
        write_fields(db, "levonas", r.recno, out);
        // The step adds to sumlev without clearing it first.
        c.sumlev += levhav;
    }
    // 9.
    if (!missing_base.empty()) {
        std::string codes;
        for (const auto& s : missing_base)
            codes += (codes.empty() ? "" : ";") + s;
        m.show("ELLENŐRIZZE!", codes + "\nLevonás kód nincs beállitva.\n"
                                       "Hiányzik a levonás alap és/vagy mérték!\n"
                                       "Pótolja a kódállományok karbantartásánál!");
    }
}

std::vector<std::pair<int, Decimal>> deduction_slots(store::Database& db, std::string_view azon21,
                                                     Date today) {
    std::vector<std::pair<int, Decimal>> slots;
    each_row(db, azon21, [&](const store::Cursor& l) {
        if (!takes_part(l.date("levdat"), l.date("hokozi"), today)) return;
        // Only the first twelve rows get a slot, but levbontw is called for the later ones too.
        // Use the same date as in levonas, so that the same rows are chosen.
        if (slots.size() < 12)
            slots.emplace_back(static_cast<int>(l.num("levkod").int_part()), l.num("levhav"));
        employees::levbontw(db, l);
    });
    return slots;
}

} // namespace dax::engine
