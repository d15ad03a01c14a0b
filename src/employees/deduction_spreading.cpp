/*
 * Divides the amount deducted in a month among the components of the deduction and keeps one row
 * for what they leave over. levbontw() reads the components in key order, has spread() work out
 * the shares, writes them back and then settles the remainder row. That row is recognised by the
 * mark in its name alone, so is_remainder() and remainder_name() must agree on it.
 */
#include "employees/deduction_spreading.h"

#include "core/text.h"
#include "employees/deduction_rows.h"

namespace dax::employees {

namespace store = platform::store;

bool is_remainder(std::string_view megn) {
    return megn.find(k_fokov) != std::string_view::npos;
}

std::string remainder_name(std::string_view code_name) {
    const std::string mark = " " + std::string(k_fokov);
    // The mark takes eight characters with its leading space, which leaves 22 of the 30 for the
    // code's name.
    const std::size_t room = k_levbont_megn_width - text::width(mark);
    return text::trim_right(text::left(text::trim(code_name), room)) + mark;
}

// Percentages apply to what is still left, not to the full amount. For 10000 over 30 %, 5000 and
// 4000 the shares are 3000, 5000 and 2000: the third wanted 4000 but only 2000 remained, so `left`
// ends at 0 and `served` at 3.
Spread spread(Decimal amount, const std::vector<Component>& components) {
    Spread s;
    // Components after the stopping point keep this zero, which clears a share stored by an
    // earlier run.
    s.teny.assign(components.size(), Decimal(0));
    Decimal left = amount;
    for (const Component& c : components) {
        const Decimal share = c.szl > Decimal(0) ? (left * c.szl / Decimal(100)).round(0) : c.terv;
        const std::size_t i = static_cast<std::size_t>(s.served++);
        if (left - share <= Decimal(0)) {
            s.teny[i] = left;
            left = Decimal(0);
            break;
        }
        s.teny[i] = share;
        left -= share;
    }
    s.left = left;
    return s;
}

void levbontw(store::Database& db, const Deduction& d) {
    store::Cursor c = db.cursor("levbont");
    c.set_order("azon");
    const std::string prefix = d.azon + levkod_text(d.levkod);
    std::vector<std::int64_t> parts;
    std::int64_t remainder = 0;
    for (c.seek(prefix); !c.eof() && text::starts_with(c.key(), prefix); c.skip()) {
        if (is_remainder(c.str("megn"))) {
            if (remainder == 0) remainder = c.recno();
        } else {
            parts.push_back(c.recno());
        }
    }
    // A remainder row without components does not return here; it then receives the whole amount,
    // or is deleted when that is zero.
    if (parts.empty() && remainder == 0) return;

    std::vector<Component> comps;
    for (std::int64_t r : parts) {
        c.go(r);
        comps.push_back({c.num("terv"), c.num("szl")});
    }
    const Spread s = spread(d.levhav, comps);
    int last_sor = 0;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        c.go(parts[i]);
        c.replace("teny", s.teny[i]);
        // Remembers the `sor` of the last component served, so that the remainder row can be
        // numbered directly after it.
        if (static_cast<int>(i) < s.served) last_sor = static_cast<int>(c.num("sor").int_part());
    }
    // This also leaves the cursor on the remainder row, which the delete that follows depends on.
    if (remainder != 0) {
        c.go(remainder);
        c.replace("teny", Decimal(0));
    }
    if (s.left.is_zero()) {
        if (remainder != 0) c.del();
        return;
    }
    // Either branch leaves the cursor on the row to fill, so the writes after it serve a new and
    // an existing row alike.
    if (remainder == 0) {
        c.append_blank();
        c.replace("azon", d.azon);
        c.replace("levkod", d.levkod);
        c.replace("megn", remainder_name(d.code_name));
    } else {
        c.go(remainder);
    }
    c.replace("sor", last_sor + 1);
    c.replace("terv", d.levhav);
    c.replace("teny", s.left);
    c.replace("knev", d.levked);
    c.replace("kcim", d.levcim);
    c.replace("hivat", d.levhiv);
    c.replace("bank", d.levbank);
}

void levbontw(store::Database& db, const store::Cursor& levonas) {
    Deduction d;
    d.azon = levonas.str("azon");
    d.levkod = static_cast<int>(levonas.num("levkod").int_part());
    d.levhav = levonas.num("levhav");
    d.levked = levonas.str("levked");
    d.levcim = levonas.str("levcim");
    d.levhiv = levonas.str("levhiv");
    d.levbank = levonas.str("levbank");
    store::Cursor codes = db.cursor("levkod");
    codes.set_order("kod");
    // An unknown code leaves the name empty; the remainder row is then named by the mark alone and
    // is still recognised.
    if (codes.seek_exact(levonas.str("kod"))) d.code_name = codes.str("megn");
    levbontw(db, d);
}

} // namespace dax::employees
