// Page 03 of the monthly return: the person's identity, the month's income by kind, the advance
// tax, the allowances and the social contribution tax base, summed over the person's pay
// records and casual periods of the month into one row.
#include <algorithm>

#include "core/text.h"
#include "returns/monthly_return.h"

namespace dax::returns {

using engine::RecordValues;

namespace {

// Written out because the division used for smaller allowances misses it: 5000 / 0.15 rounds to
// 33333, not 33335. The same figure is the threshold for `hoszt` and `ehkmod`, so all three uses
// have to move together.
const Decimal k_full_first_marriage(33335);

std::string given(const RecordValues& r, const char* first, const char* second) {
    return text::trim(r.str(first)) + " " + text::trim(r.str(second));
}

// Consulted only when the first test on the base in `k0808p` fails, so a listed kind can still add
// its base there. The gaps count: 25 to 40 and 53 to 56 are not listed.
bool allowance_kind_adds_nothing(int t) {
    return (t >= 21 && t <= 24) || (t >= 122 && t <= 124) || (t >= 41 && t <= 52) || t == 57 ||
           t == 62 || t == 75;
}

// `egyeb1`: the identity fields from `neme` on, for a row being created.
void egyeb1(PersonMonth& pm, PageRow& r) {
    const auto& f = pm.fotorzs;
    const auto& t = pm.tstb;
    r.set("neme", f.num("neme"));
    r.set("allamp", t.str("allamp"));
    r.set("bevtol", pm.run.mbevtol);
    r.set("bevig", pm.run.mbevig);
    r.set("cegn1", pm.ceg.str("nev"));
    r.set("adoig1", pm.ceg.str("adoig"));
    r.set("lnev", text::trim(t.str("lnev")));
    r.set("lnev1", given(t, "lnev1", "lnev2"));
    r.set("anev", text::trim(f.str("anev")));
    r.set("anev1", given(f, "anev1", "anev2"));
    r.set("szhely", f.str("szhely"));
    r.set("szido", f.date("szido").dtos());
    r.set("taj", f.str("taj"));
    // Read from the pay record that creates the row; a later record with code 34 does not fill
    // these two fields.
    if (pm.ber.str("alkmin") == "34") {
        r.set("fofog", t.str("fofog"));
        r.set("fofogaig", t.str("fofogaig"));
    }
    r.set("kulfog", pm.ceg.logical("tbj56a") ? "X" : " ");
    // A man without a birth name was born under his present one.
    if (r.str("lnev").empty() && f.num("neme") == Decimal(1)) {
        r.set("lnev", text::trim(f.str("dnev")));
        r.set("lnev1", given(f, "dnev1", "dnev2"));
    }
}

// Finds the person's row by tax number or creates it. Identity is written only on creation, so the
// first record collected decides it and later records change amounts alone.
PageRow& person_row(PersonMonth& pm) {
    PageTable& page = pm.run.pages["03"];
    if (PageRow* r = page.find(pm.madosz)) return *r;
    PageRow& r = page.append();
    const auto& f = pm.fotorzs;
    r.set("adosz", pm.madosz);
    r.set("titul", f.str("titul"));
    r.set("dnev", f.str("dnev"));
    r.set("dnev1", given(f, "dnev1", "dnev2"));
    r.set("helyes", pm.run.helyes ? "H" : " ");
    if (f.logical("kulfoldi")) {
        r.set("kulfill", "X");
        const std::string kulf2 = f.str("kulf2");
        // The second foreign field wins; the `allampe` of `tstb` stands in only when it is blank.
        r.set("kulfbizt", text::trim(kulf2).empty() ? pm.tstb.str("allampe") : kulf2);
    }
    egyeb1(pm, r);
    return r;
}

// A cost code: `n` the month's cost percentage.
void cost_codes(PageRow& r, const RecordValues& h, Decimal n) {
    // The amounts tested are the row's running totals, but `n` belongs to the current record, so
    // with several records the last one decides the codes. The totals must be added before this
    // runs.
    const Decimal zero, ten(10), hundred(100);
    if (r.num("enovb") > zero) r.set("enova", n == ten ? 1 : (r.num("enovc") > zero ? 3 : 0));
    if (r.num("nemoktb") > zero) {
        int c = 0;
        // The order of the tests matters. With income and cost both 1000, `n` = 50 gives 3, and 2
        // is reached only with `n` at 10 or below.
        if (r.num("nemoktc") > zero && n > ten)
            c = 3;
        else if (r.num("nemoktc") == r.num("nemoktb") && n < hundred)
            c = 2;
        r.set("nemokta", c);
    }
    if (r.num("rktgb") > zero) {
        int c = 0;
        if (n == ten)
            c = 1;
        else if (r.num("rktgc") > zero && n > ten)
            c = 3;
        else if (r.num("rktgc") == r.num("rktgb") && n < hundred)
            c = 2;
        r.set("rktga", c);
    }
    if (r.num("kulszb") > zero) {
        // 3 means both parts are present, 1 only `kik70br`, 2 only `deviza70`.
        int c = 3;
        if (h.num("kik70br") > zero && h.num("deviza70").is_zero())
            c = 1;
        else if (h.num("kik70br").is_zero())
            c = 2;
        r.set("kulsza", c);
    }
}

} // namespace

// Gives "I" only when a previous directory is set and its table holds 1 for this person; an
// unknown person gives "N".
std::string rforras(const PersonMonth& pm) {
    if (pm.run.elozdir.empty()) return "N";
    const auto it = pm.run.previous_forras.find(text::trim(pm.fotorzs.str("azon")));
    return it != pm.run.previous_forras.end() && it->second == Decimal(1) ? "I" : "N";
}

int kode(platform::store::Database& db, std::string_view cazon, std::string_view madosz) {
    platform::store::Cursor e = db.cursor("eltart");
    e.set_order("dadosz");
    // The tax number is padded to its full width so that a shorter one cannot match the beginning
    // of a longer one.
    const std::string key = std::string(cazon) + text::pad_right(madosz, 11);
    // Walks all entries sharing the key, since the one with code 3 need not be the first.
    for (e.seek(key); !e.eof() && text::starts_with(e.key(), key); e.skip())
        if (e.num("kod") == Decimal(3)) return 3;
    return 0;
}

// Runs once per pay record of the person. Fields written with `add` build up over the records;
// those written with `set` are either recomputed from the row's totals or hold the last record's
// value. Steps that read a total must therefore stay below the steps that add to it.
void k0808p(PersonMonth& pm) {
    PageRow& r = person_row(pm);
    const RecordValues& h = pm.havi;
    const RecordValues& b = pm.ber;
    const RecordValues& tk = pm.tkieg;
    const Decimal zero;
    const Decimal k19 = pm.run.kkonst.num("k19");

    // Income.
    Decimal w = h.num("ber") + h.num("prejut") + h.num("gyed") + h.num("mitap") - h.num("szaksz");
    // The floor applies to each record, so a negative one adds nothing and does not reduce what
    // earlier records brought.
    r.add("berd", std::max(zero, w));
    r.add("vanft", std::max(zero, w));
    r.add("rktgb", h.num("rktg"));
    r.add("rktgc", h.num("rked"));
    r.add("vanft", std::max(zero, h.num("rktg") - h.num("rked")));
    r.set("kulszb", (h.num("deviza70") + h.num("kik70br")).round());
    // Without a stated income part, 30 percent of the foreign amount counts: `deviza70` 100000 and
    // `kik70br` 50000 give `kulszc` 80000.
    const Decimal dev =
        h.num("devjov70").is_zero() ? h.num("deviza70") * Decimal::parse("0.3") : h.num("devjov70");
    r.set("kulszc", (h.num("kik70br") + dev).round());
    w = h.num("munnelk") + h.num("tartkat") + h.num("tbjov");
    r.add("masbd", w);
    r.add("vanft", std::max(zero, w));
    r.add("nembd", h.num("tarsvall") + h.num("nember") + h.num("biztdij") + h.num("alveg") +
                       h.num("mpkedv"));
    r.add("nemoktb", h.num("nemoktgb") + h.num("oktgb"));
    r.add("nemoktc", h.num("nemoktg") + h.num("oktg"));
    r.add("enovb", h.num("enov") + h.num("szerzoi"));
    r.add("enovc", h.num("enovktg") + h.num("szerktg"));
    r.add("szerzoi", h.num("szerzoi"));
    r.add("szerktg",
          h.num("szerktg").is_zero() ? percent_of(h.num("szerzoi"), "0.1") : h.num("szerktg"));
    cost_codes(r, h, tk.num("nyktg"));

    // Further income.
    r.add("maoment", h.num("maoment"));
    r.add("egyebb", h.num("egyeb"));
    r.add("egyebc", h.num("egyebktg"));
    r.add("kettosa", h.num("kmber"));
    r.add("kettosb", h.num("kettosm"));
    r.add("kettosha", h.num("khber"));
    r.add("kettoshb", h.num("kettosh"));

    // Allowances.
    const Decimal htkedv = h.num("htkedv");
    if (htkedv > zero) {
        // The allowance is turned back into its base: 3000 / 0.15 = 20000.
        r.add("elsoh", htkedv == Decimal(5000) ? k_full_first_marriage
                                               : (htkedv / Decimal::parse("0.15")).round());
        r.set("hoszt", r.num("elsoh") == k_full_first_marriage ? "1" : "2");
        r.set("htft", tk.num("htft"));
        r.set("ehkmod", tk.num("htft") >= k_full_first_marriage ? "1" : "2");
        r.set("ehtsadosz", pm.tstb.str("ehtsadosz"));
        r.set("ehtsnev", pm.tstb.str("ehtsnev"));
        const Date later = std::max(pm.tstb.date("ehdat1"), pm.tstb.date("ehdat2"));
        // Keeps year and month as four digits: 15 March 2024 gives "2403".
        if (!later.empty()) r.set("ehdat", later.dtos().substr(2, 4));
    }
    r.add("cskedv", h.num("cskedv"));
    const Decimal s = r.num("cskedv");
    if (s > zero) {
        r.set("cskedoszt", tk.logical("cskedoszt") ? "2" : "1");
        // `s` is the total before the cap further down, so the fallback shows the uncapped
        // allowance.
        r.set("eltft", tk.num("eltft").is_zero() ? s : tk.num("eltft"));
    }
    // Asks the row, not the record, so a mark left by an earlier record still brings in the
    // partner's data.
    if (r.str("cskedoszt") == "2") {
        r.set("htsadosz", pm.tstb.str("htsadosz"));
        r.set("htsnev", pm.tstb.str("htsnev"));
    }
    r.add("ael2b", h.num("h_ado"));
    r.set("ael3b", r.num("ael2b"));
    r.set("figykedv", h.num("rokked") > zero ? "X" : " ");

    // Characters 4 and 5 of `evho` are the month; the field is filled for January only.
    if (pm.run.evho.substr(4, 2) == "01") r.set("forras", rforras(pm));

    // The family allowance is capped by the consolidated income less the first-marriage
    // allowance's base; an allowance used is never negative.
    const Decimal t = h.num("ber") + h.num("prejut") + h.num("gyed") + h.num("mitap") +
                      h.num("deviza70") - h.num("szaksz") + h.num("rktg") - h.num("rked") +
                      h.num("munnelk") + h.num("tartkat") + h.num("tbjov") + h.num("tarsvall");
    r.set("bersup", 0);
    // With `t` 250000 and `htft` 33335 the room is 216665, so an allowance of 300000 is cut to
    // that; negative room gives 0.
    r.set("cskedv", std::max(zero, std::min(r.num("cskedv"), t - tk.num("htft"))));

    // Separately taxed income.
    r.add("arving", h.num("arving"));
    r.add("arvagy", h.num("arvagy"));
    r.add("arvingo", h.num("arvingo"));
    r.add("privlizb", h.num("privliz"));
    // Taken from the running total and overwritten, so repeated records do not add the tax twice.
    // `osztd` is added per record instead, because its two parts have different rates.
    r.set("privlizd", percent_of(r.num("privlizb"), "0.15"));
    r.set("privlize", r.num("privlizd"));
    r.add("osztb", h.num("oszt10eu") + h.num("oszt27") + h.num("osztlett"));
    r.add("osztd", percent_of(h.num("oszt10eu"), "0.1") + percent_of(h.num("oszt27"), "0.15"));
    r.set("oszte", r.num("osztd"));
    r.add("kivontb", h.num("kivont"));
    r.set("kivontd", percent_of(r.num("kivontb"), "0.15"));
    r.set("kivonte", r.num("kivontd"));
    r.add("arfb", h.num("arfbr"));
    r.add("arfc", h.num("arfalap"));
    r.set("arfd", percent_of(r.num("arfc"), "0.15"));
    r.set("arfe", r.num("arfd"));
    r.add("ertpb", h.num("ertpap"));
    r.add("ertpc", h.num("ertpapa"));
    r.set("ertpd", percent_of(r.num("ertpc"), "0.15"));
    r.set("ertpe", r.num("ertpd"));

    // Social contribution tax base.
    const Decimal ny33 = b.num("ny33alap");
    // A base equal to `bszber` with no `alap12` is added whatever its kind. Otherwise the kind
    // must not be an excluded one and `t_ny33al1` must not be positive: kind 57 with a nonzero
    // `alap12` adds nothing.
    if (b.num("alap12").is_zero() && ny33 == b.num("bszber"))
        r.add("szocalap", ny33);
    else if (!allowance_kind_adds_nothing(static_cast<int>(b.num("t_ny33tip").int_part())) &&
             !(b.num("t_ny33al1") > zero))
        r.add("szocalap", ny33);
    r.set("szocado", (r.num("szocalap") * k19).round());
    // Based on this record's `ny33`, even when that was kept out of `szocalap`.
    if (b.str("alkmin") == "46") r.add("szoca46", (ny33 * k19).round());

    r.add("szaksz", h.num("szaksz"));
    r.add("osztelo", h.num("osztelo") + h.num("oszt20"));
    r.set("oszteado", percent_of(h.num("osztelo"), "0.15") + percent_of(h.num("oszt20"), "0.1"));
    r.add("mutev", h.num("mutev"));
    r.add("osallat", h.num("osallat"));
    r.add("osegyeb", h.num("osegyeb"));

    // The last two characters of the record's identifier choose the month's column: "07" marks
    // `bho07` and `aho07`.
    const std::string mm = text::right(b.str("azon"), 2);
    // Needs every addition to `vanft` above to be done; income from an earlier record also sets
    // the mark.
    r.set("bho" + mm, r.num("vanft").is_zero() ? " " : "X");
    if (b.num("takalap") > zero) r.set("aho" + mm, mm);

    r.add("eg11alap", b.num("eg11alap"));
    r.set("szl11", (r.num("eg11alap") * k19).round());
    r.add("e04alap", b.num("e04alap"));
    r.add("e04ft", percent_of(b.num("e04alap"), "0.14"));
}

// Adds a casual period to an existing row and never creates one: without a page 03 row for the tax
// number the period leaves no trace here, so the row must exist first.
void k0808e(PersonMonth& pm) {
    PageTable& page = pm.run.pages["03"];
    PageRow* found = page.find(text::trim(pm.alkt.str("adosz")));
    if (!found) return;
    PageRow& r = *found;
    const RecordValues& e = pm.eber;
    const Decimal k19 = pm.run.kkonst.num("k19");
    r.add("berd", e.num("oszjar"));
    r.set("sumber", 0);
    r.add("ael2b", e.num("jovado"));
    // Added alongside `ael2b` to keep the two equal, as `k0808p` leaves them.
    r.add("ael3b", e.num("jovado"));
    const Date tol = e.date("tol");
    // The period's first day decides the month: a start in March marks `bho03`.
    if (!tol.empty()) r.set("bho" + text::two_digits(tol.month()), "X");
    if (e.num("alap12").is_zero()) {
        // The base is worked back from the tax: with `k19` at 0.13, a tax of 13000 gives 100000. A
        // zero rate would divide by zero, so then only the tax is added.
        if (!k19.is_zero()) r.add("szocalap", (e.num("esz27") / k19).round());
        r.add("szocado", e.num("esz27"));
    } else {
        r.set("szocado", (r.num("szocalap") * k19).round());
    }
}

} // namespace dax::returns
