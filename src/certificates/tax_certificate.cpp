/*
 * Gathers a leaving employee's tax items into one certificate row, and his monthly contribution
 * bases and deductions into a table with a row per month. `adoig` creates both work tables, fills
 * the month table through `aig15plus`, then walks the employee's `havi` rows in key order and
 * hands them to `adoig1`. Amounts build up in a `Totals` and codes in a `Marks`; both carry over
 * from row to row, and derived columns are recomputed from the running sums. After the last row
 * `adoig` copies them beside the identity fields and appends the row. An employee missing from
 * `fotorzs` leaves both tables created but empty.
 */
#include "certificates/tax_certificate.h"

#include <algorithm>
#include <array>
#include <map>

#include "core/decimal.h"
#include "core/text.h"
#include "employees/dependants_list.h"
#include "schema/widths.h"
#include "setup/tax_rates.h"

namespace dax::certificates {

namespace store = platform::store;
using store::C;
using store::D;
using store::N;

namespace {

// The amount columns of the certificate in their order, with their widths; the identity, the
// dates and the marks stand between them at their places.
store::TableDef ai2_def(std::string name) {
    std::vector<store::FieldDef> f = {
        C("cegnev", 50).cut(), C("cegcim", 50).cut(), C("adoig", 11), C("nyszam", 10),
        C("adosz", 11),        C("dnev", 60).cut(),   D("szido"),     C("szhely", 30),
        C("dcim", 50),         D("kilepdat"),         C("maskif", 1), D("datum")};
    // Appends a run of numeric fields of one width to `f`, 12 unless the call gives another. The
    // calls and the single `push_back`s between them fix the column order, so they must stay in
    // sequence.
    auto n = [&f](std::initializer_list<const char*> names, int width = 12) {
        for (const char* x : names)
            f.push_back(N(x, width));
    };
    n({"bera", "berd", "mvnrd", "rktgb", "rktgc", "rktgd", "devxb", "devxc", "devxd", "masbd",
       "nemba", "nembd", "nemoktb", "nemoktc", "nemoktd", "supber", "supbr", "vegadox", "vegjovk"});
    n({"veghok"}, 2);
    n({"vegadok",  "szerb",    "szerc",  "szerd",   "enovb",   "enovc",   "enovd",   "egyebd",
       "devkib",   "devkic",   "devkid", "mpaxd",   "kettosb", "kettosc", "kettosd", "kettoshb",
       "kettoshc", "kettoshd", "anemjd", "maoment", "u14d",    "u15d",    "u16d"});
    n({"u17a"}, 1);
    n({"u17d", "u18d", "u19d", "u20d", "aelb", "anemjadob"});
    f.push_back(D("fogytol"));
    f.push_back(D("fogyig"));
    n({"rokkedb", "cskedvb"});
    n({"x600", "x601", "x602"}, 10);
    n({"alveg",     "szakszb",   "arfa",      "arfb",     "arfc",     "arfd",      "mitapd",
       "oszt10eua", "oszt10euc", "oszt10eud", "oszt25a",  "oszt25c",  "oszt25d",   "oszt20a",
       "oszt20b",   "kivonta",   "kivontb",   "kivontc",  "kivontd",  "privliza",  "privlizc",
       "privlizd",  "sadoc",     "sadod",     "oszteloa", "osztelob", "kulfado1b", "kulfado2b"});
    f.push_back(C("mpaz", schema::k_mpaz_width));
    n({"ures", "adokul", "adovi", "biroia", "biroib"});
    f.push_back(C("rktga", 1));
    n({"devxa"}, 9);
    f.push_back(C("enova", 1));
    f.push_back(C("devkia", 1));
    n({"ny33"});
    f.push_back(C("ok33", 1));
    f.push_back(C("nemokta", 1));
    n({"ehtkedv"}, 10);
    f.push_back(C("ehtmeg", 1));
    f.push_back(C("gymeg", 1));
    n({"berbea", "berbek", "berbej", "kado"}, 10);
    return {std::move(name), std::move(f), {}};
}

constexpr std::array<const char*, 12> k_month_names = {
    "Január", "Február",   "Március",    "Április", "Május",    "Június",
    "Július", "Augusztus", "Szeptember", "Október", "November", "December"};

Decimal max0(Decimal d) {
    return std::max(d, Decimal(0));
}

// Rounds to a whole amount after the division: 15 % of 11 is 1.65, which gives 2.
Decimal percent(Decimal amount, int pct) {
    return (amount * Decimal(pct) / Decimal(100)).round();
}

// The running row of AI2: every amount whole, rounded at each addition.
class Totals {
public:
    // A column nothing was put into reads as zero and is not created by the reading, so sums such
    // as `u14d` may name columns that have no entry; `all` lists just the columns written by `add`
    // or `set`.
    Decimal operator[](const std::string& f) const {
        auto it = v_.find(f);
        return it == v_.end() ? Decimal(0) : it->second;
    }
    // Fractions are dropped at each step instead of building up: adding 0.4 three times leaves 0,
    // not 1.
    void add(const std::string& f, Decimal x) { v_[f] = ((*this)[f] + x).round(); }
    void set(const std::string& f, Decimal x) { v_[f] = x.round(); }
    const std::map<std::string, Decimal>& all() const { return v_; }

private:
    std::map<std::string, Decimal> v_;
};

// A tax-item row with its pay record and month setting; a missing companion reads as zeros.
struct Companions {
    // Both stay empty for a row whose `torthavi` is filled, and each is empty where its table has
    // no row under the key; `t_logical` then answers false.
    std::optional<store::Cursor> ber, tkieg;
    Decimal b(const char* f) const { return ber ? ber->num(f) : Decimal(0); }
    Decimal t(const char* f) const { return tkieg ? tkieg->num(f) : Decimal(0); }
    bool t_logical(const char* f) const { return tkieg && tkieg->logical(f); }
};

// `adoig1` rewrites these codes while the totals grow, so what reaches the certificate is the
// value left by the last row that set them.
struct Marks {
    std::string mpaz, rktga, enova, ehtmeg, gymeg;
};

// `adoig1`: adds one tax-item row into the running totals, column by column.
void adoig1(const store::Cursor& r, const Companions& k, Decimal k24, Decimal bera, Decimal nemba,
            Date fogytol, Date fogyig, const std::string& mpaz, Totals& t, Marks& m,
            Date& out_fogytol, Date& out_fogyig) {
    auto h = [&r](const char* f) { return r.num(f); };
    const Decimal wage = h("ber") + h("gyed") - h("szaksz") + h("prejut") + h("mitap");
    // A negative `ber` is a reduction and goes in with its sign, while a row with `ber` of 0 or
    // more cannot pull the total down. With `ber` 100 and `szaksz` 120 nothing is added; with
    // `ber` -100 and no other amount the total falls by 100.
    t.add("berd", h("ber") < Decimal(0) ? wage : max0(wage));
    // Set and not added, because the caller passes the same two figures with every row.
    t.set("bera", bera);
    t.set("nemba", nemba);
    t.add("rktgb", h("rktg"));
    t.add("rktgc", h("rked"));
    // The floor at zero applies to the running totals here, but to the single row in `nemoktd` and
    // `enovd` below. Two rows with differences of -10 and 30 give 20 in this column and 30 in
    // those.
    t.set("rktgd", max0(t["rktgb"] - t["rktgc"]));
    t.add("devxb", h("deviza70") + h("kik70br"));
    // A row without `devjov70` has its counted part worked out as `k24` percent of `deviza70`.
    // With `deviza70` 1000 and a `k24` of 30, 300 goes to `devxd` and 700 to `devxc`. `kik70br`
    // enters `devxb` and `devxc` alike, so it does not raise the counted part.
    const Decimal counted =
        h("devjov70").is_zero() ? h("deviza70") * k24 / Decimal(100) : h("devjov70");
    t.add("devxc", h("deviza70") - counted + h("kik70br"));
    t.add("devxd", counted);
    t.add("masbd", h("munnelk") + h("tartkat") + h("tbjov"));
    t.add("nembd",
          h("tarsvall") + h("nember") + h("biztdij") + h("alveg") + h("mpkedv") + h("devid70"));
    t.add("nemoktb", h("nemoktgb") + h("oktgb"));
    t.add("nemoktc", h("nemoktg") + h("oktg"));
    t.add("nemoktd", max0(h("nemoktgb") - h("nemoktg") + h("oktgb") - h("oktg")));
    t.add("enovb", h("szerzoi") + h("enov"));
    t.add("enovc", h("szerktg") + h("enovktg"));
    t.add("enovd", max0(h("szerzoi") - h("szerktg") + h("enov") - h("enovktg")));
    t.add("berbea", max0(h("szerzoi")));
    t.add("berbek", max0(h("szerktg")));
    t.add("berbej", max0(h("szerzoi") - h("szerktg")));
    t.add("egyebd", h("egyeb"));
    t.add("kettosd", h("kettosm"));
    t.add("kettoshd", h("kettosh"));
    t.add("aelb", h("h_ado"));
    t.add("kado", h("k_ado"));
    t.add("rokkedb", h("rokked"));
    out_fogytol = fogytol;
    out_fogyig = fogyig;
    t.add("cskedvb", h("cskedv"));
    // The 15 % and 10 % taxes are worked out again from the running bases.
    t.add("arfa", h("arfbr"));
    t.add("arfb", h("arfalap"));
    // Taking the percentage from the whole base avoids summing rounding differences: two rows of
    // 11 make a base of 22 and a tax of 3, where rounding row by row would give 2 + 2 = 4. The
    // base must be added before this line runs.
    t.set("arfc", percent(t["arfb"], 15));
    t.set("arfd", t["arfc"]);
    t.add("oszt10eua", h("oszt10eu"));
    t.set("oszt10euc", percent(t["oszt10eua"], 10));
    t.set("oszt10eud", t["oszt10euc"]);
    t.add("oszt25a", h("oszt27"));
    t.set("oszt25c", percent(t["oszt25a"], 15));
    t.set("oszt25d", t["oszt25c"]);
    t.add("kivonta", h("kivont"));
    t.add("kivontb", h("kivont"));
    t.set("kivontc", percent(t["kivonta"], 15));
    t.set("kivontd", t["kivontc"]);
    t.add("privliza", h("privliz"));
    t.set("privlizc", percent(t["privliza"], 15));
    t.set("privlizd", t["privlizc"]);
    t.add("szakszb", h("szaksz"));
    // These sums cover the four 15 % taxes; the 10 % tax in `oszt10euc` and the dividend advance
    // in `oszteloa` stay outside them.
    t.set("sadoc", t["arfc"] + t["oszt25c"] + t["kivontc"] + t["privlizc"]);
    t.set("sadod", t["arfd"] + t["oszt25d"] + t["kivontd"] + t["privlizd"]);
    t.add("osztelob", h("osztelo") + h("oszt20"));
    // The dividend advance's tax is the sum of each row's own rounded tax.
    t.add("oszteloa", percent(h("osztelo"), 15) + percent(h("oszt20"), 10));
    t.add("kulfado1b", h("kulfado1"));
    t.add("kulfado2b", h("kulfado2"));
    t.add("maoment", h("maoment"));
    t.add("anemjd", h("maoment"));
    m.mpaz = mpaz;

    // Built from the running columns, so this has to follow their updates for the current row.
    // `u16d`, `u18d` and `u19d` depend on the same order.
    t.set("u14d", t["berd"] + t["mvnrd"] + t["mitapd"] + t["rktgd"] + t["devxd"] + t["masbd"] +
                      t["nembd"] + t["nemoktd"] + t["enovd"] + t["szerd"] + t["devkid"] +
                      t["egyebd"] + t["kettosd"] + t["kettoshd"]);
    t.set("u16d", t["u14d"]);
    // The pay record's `csjalap` is taken off the row's allowance; a row without a companion pay
    // record counts its `cskedv` in full.
    t.add("u17d", h("cskedv") - k.b("csjalap"));
    const Decimal u18 = max0(t["u16d"] - t["u17d"]);
    // A remainder below 5 is dropped: with `u16d` 1000, a `u17d` of 996 leaves 4 and gives 0,
    // while 995 leaves 5 and is kept.
    t.set("u18d", u18 < Decimal(5) ? Decimal(0) : u18);
    // Blank while the allowance total is zero. Otherwise the `cskedoszt` of the current row's
    // month setting picks the code, so the last row decides.
    m.gymeg = t["u17d"].is_zero() ? "" : k.t_logical("cskedoszt") ? "1" : "2";
    t.set("u19d", t["berd"] + t["mvnrd"] + t["mitapd"] + t["rktgd"] + t["devxd"] + t["masbd"]);
    t.set("u20d", t["u19d"]);
    t.add("ehtkedv", h("htkedv"));
    m.ehtmeg = t["ehtkedv"].is_zero() ? "" : k.t("htft") == Decimal(33335) ? "1" : "2";
    // The two figures are set, so those of the last row stand and earlier ones are overwritten.
    t.set("biroia", h("biroalap"));
    t.set("biroib", h("biroft"));

    // This is the current row's setting, 0 without a `tkieg` row, yet it is judged against the
    // totals so far. Both codes below are therefore worked out anew with each row once their total
    // is above zero.
    const Decimal nyktg = k.t("nyktg");
    if (t["rktgb"] > Decimal(0)) {
        const bool others = t["enovb"] + t["nemoktb"] > Decimal(0);
        // The first matching case wins. With `rktgb` 500 and `enovb` 100, an `nyktg` of 10 gives
        // "4" and 50 gives "5". With `rktgb` 500 alone, `rktgc` 500 and `nyktg` 50 give "2".
        m.rktga = others && nyktg == Decimal(10)                     ? "4"
                  : others && nyktg > Decimal(10)                    ? "5"
                  : t["rktgc"] == t["rktgb"] && nyktg < Decimal(100) ? "2"
                                                                     : "";
    }
    if (t["enovb"] > Decimal(0)) {
        const bool others = t["nemoktb"] + t["rktgb"] > Decimal(0);
        // Case "3" stands before "2" and takes an equal cost and income when `nyktg` is above 10,
        // and "1" takes an `nyktg` of exactly 10. So "2" is reached just for an `nyktg` below 10,
        // the 0 of a missing month setting included.
        m.enova = others && nyktg == Decimal(10)                     ? "4"
                  : others && nyktg > Decimal(10)                    ? "5"
                  : t["enovc"] > Decimal(0) && nyktg > Decimal(10)   ? "3"
                  : nyktg == Decimal(10)                             ? "1"
                  : t["enovc"] == t["enovb"] && nyktg < Decimal(100) ? "2"
                                                                     : "";
    }
    t.add("x600", h("nemfiz4"));
    t.add("x601", h("nemfiz3"));
    t.add("x602", h("nemfiz10"));
}

// The fund of the employee's open membership: the last open row in file order wins.
std::string open_fund_last(store::Database& db, const std::string& azon) {
    // Stays empty when the employee has no row with an empty `ig`.
    std::string mpaz;
    store::Cursor c = db.cursor("mpd");
    for (c.go_top(); !c.eof(); c.skip())
        if (c.str("azon") == azon && c.date("ig").empty()) mpaz = c.str("mpaz");
    return mpaz;
}

// Opens a cursor of its own for each call, so the returned one stays on its row whatever the
// caller does with its other cursors.
std::optional<store::Cursor> companion(store::Database& db, const char* table,
                                       const std::string& key) {
    store::Cursor c = db.cursor(table);
    if (!seek_row(c, "azon", key)) return std::nullopt;
    return c;
}

} // namespace

store::TableDef tax_certificate_table(std::string name) {
    return ai2_def(std::move(name));
}

// The tag `ho` is what `aig15plus` seeks by to keep one row per month.
store::TableDef month_sheet_table(std::string name) {
    return {std::move(name),
            {C("adoig", 11), C("adosz", 11), C("ho", 2), C("dnev", 60).cut(), C("hoszv", 30),
             N("osza", 12), N("oszb", 12), N("oszc", 12), N("oszd", 12), D("datum")},
            {{"ho", "ho"}}};
}

std::string aig15plus(const PaperRun& run) {
    store::Database& db = run.db;
    const std::string name = run.work_table("A15");
    // Created before the employee is looked up, so the returned name belongs to an existing table
    // even when he is not found.
    db.create_work_table(month_sheet_table(name));
    store::Cursor f = db.cursor("fotorzs");
    if (!seek_row(f, "azon", run.azon)) return name;
    store::Cursor ceg = db.cursor("ceg");
    const bool firm = seek_row(ceg, "cazon", run.cazon);
    const std::string adoig = firm ? ceg.str("adoig") : std::string();
    const std::string dnev = printed_name(f), tnev = f.str("tnev"), adosz = f.str("adosz");

    store::Transaction tx(db);
    store::Cursor w = db.cursor(name);
    w.set_order("ho");
    // Leaves `w` on the row of the key's month, appending it on first use; it must therefore be
    // called before `add`, which changes the row `w` stands on. The month is the last two
    // characters of the trimmed key: "03" is captioned "3. Március", and anything outside 1 to 12
    // keeps its two characters as the caption.
    auto month_row = [&](const std::string& azon, const std::string& name_of_new) {
        const std::string ho = text::right(text::trim_right(azon), 2);
        if (!w.seek_exact(ho)) {
            const int m = std::atoi(ho.c_str());
            const std::string caption =
                m >= 1 && m <= 12 ? std::to_string(m) + ". " + k_month_names[m - 1] : ho;
            w.append({{"adoig", adoig},
                      {"adosz", adosz},
                      {"ho", ho},
                      {"dnev", name_of_new},
                      {"hoszv", caption},
                      {"datum", run.datum}});
        }
    };
    auto add = [&w](const char* field, Decimal x) { w.replace(field, w.num(field) + x); };
    store::Cursor b = db.cursor("ber");
    b.set_order("azon");
    store::Cursor h = db.cursor("havi");
    // In key order the employee's pay records stand together, so the walk can start at the first
    // key beginning with his and stop at the first that does not.
    for (b.seek(run.azon); !b.eof() && text::starts_with(b.str("azon"), run.azon); b.skip()) {
        const std::string key = b.str("azon");
        Decimal spared(0);
        if (seek_row(h, "azon", key + " "))
            spared = h.num("nemfiz4") + h.num("nemfiz3") + h.num("nemfiz10");
        const Decimal deducted =
            b.num("tb2ft") + b.num("tb3ft") + b.num("ny8ft") + b.num("ny2ft") + b.num("ny6ft");
        month_row(key, dnev);
        add("osza", b.num("tbalap"));
        // `oszb` is the contribution before the allowance: with 185 deducted and 100 spared it
        // gets 285, `oszc` 100 and `oszd` 185.
        add("oszb", spared + deducted);
        add("oszc", spared);
        add("oszd", deducted);
    }
    store::Cursor c = db.cursor("csktaj");
    c.set_order("azon");
    // These rows come after the pay records and add to the same months. `tnev` is therefore
    // written just for months that have no row yet, and the four amounts are taken as stored,
    // without deriving `oszb` again.
    for (c.seek(run.azon); !c.eof() && text::starts_with(c.str("azon"), run.azon); c.skip()) {
        const Decimal ha = c.num("ha"), hb = c.num("hb"), hc = c.num("hc"), hd = c.num("hd");
        month_row(c.str("azon"), tnev);
        add("osza", ha);
        add("oszb", hb);
        add("oszc", hc);
        add("oszd", hd);
    }
    tx.commit();
    return name;
}

TaxCertificateTables adoig(const PaperRun& run) {
    store::Database& db = run.db;
    TaxCertificateTables out{run.work_table("AI2"), {}};
    db.create_work_table(tax_certificate_table(out.ai2));
    // Runs before the employee check below, so both names returned point to existing tables on the
    // early return too.
    out.a15 = aig15plus(run);

    store::Cursor f = db.cursor("fotorzs");
    if (!seek_row(f, "azon", run.azon)) return out;
    store::Cursor ceg = db.cursor("ceg");
    const bool firm = seek_row(ceg, "cazon", run.cazon);
    store::Cursor tstb = db.cursor("tstb");
    const bool has_tstb = seek_row(tstb, "azon", run.azon);
    store::Cursor ak = db.cursor("akilep");
    const bool has_akilep = seek_row(ak, "azon", run.azon);
    store::Cursor k = db.cursor("kkonst");
    k.go_top();
    // With no row in `kkonst` the rate is 0, and a `deviza70` without `devjov70` then goes wholly
    // to `devxc`.
    const Decimal k24 = k.eof() ? Decimal(0) : k.num("k24");

    std::map<std::string, store::Value> row = {
        {"cegnev", firm ? ceg.str("nev") : std::string()},
        {"cegcim", firm ? employees::joined({ceg.str("irsz"), ceg.str("varos"), ceg.str("utca"),
                                             ceg.str("ktjell"), ceg.str("hazsz")})
                        : std::string()},
        {"adoig", firm ? ceg.str("adoig") : std::string()},
        {"nyszam", has_tstb ? tstb.str("nyszam") : std::string()},
        {"adosz", f.str("adosz")},
        {"dnev", printed_name(f)},
        {"szido", f.date("szido")},
        {"szhely", f.str("szhely")},
        {"dcim", employees::joined({f.str("airsz"), f.str("avaros"), f.str("autca"),
                                    f.str("kozter"), f.str("hazszam")})},
        {"kilepdat", f.date("kilepdat")},
        {"datum", run.datum}};

    // The last month held: its rows of every kind give the separate last-month columns.
    Decimal bera(0), nemba(0);
    // Without this flag both figures stay 0.
    if (has_akilep && ak.logical("torthavi")) {
        std::string last;
        store::Cursor b = db.cursor("ber");
        b.set_order("azon");
        // Walked in key order, so the key left in `last` is the highest one, the latest month.
        for (b.seek(run.azon); !b.eof() && text::starts_with(b.str("azon"), run.azon); b.skip())
            last = b.str("azon");
        store::Cursor h = db.cursor("havi");
        h.set_order("azon");
        if (!last.empty())
            for (h.seek(last); !h.eof() && h.str("azon") == last; h.skip()) {
                bera += max0(h.num("ber") + h.num("gyed") - h.num("szaksz"));
                nemba += h.num("tarsvall") + h.num("nember") + h.num("oktgb") - h.num("oktg");
            }
    }
    const Date fogytol = has_akilep ? ak.date("fogytol") : Date();
    const Date fogyig = has_akilep ? ak.date("fogyig") : Date();
    const std::string mpaz = open_fund_last(db, run.azon);

    Totals t;
    Marks m;
    Date out_tol, out_ig;
    bool other_payer = false;
    Decimal own_tax(0);
    store::Cursor h = db.cursor("havi");
    h.set_order("azon");
    for (h.seek(run.azon); !h.eof() && text::starts_with(h.str("azon"), run.azon); h.skip()) {
        // Made afresh for each row, so a row of another payer cannot read the companions of the
        // month before it.
        Companions c;
        if (text::is_blank(h.str("torthavi"))) {
            own_tax += h.num("h_ado1");
            c.ber = companion(db, "ber", h.str("azon"));
            c.tkieg = companion(db, "tkieg", h.str("azon"));
        } else {
            other_payer = true;
        }
        adoig1(h, c, k24, bera, nemba, fogytol, fogyig, mpaz, t, m, out_tol, out_ig);
    }
    t.set("adokul", Decimal(0));
    // `own_tax` is summed with its fractions and rounded once here, unlike the columns that go
    // through `add`; rows of another payer are not in it.
    t.set("adovi", own_tax);
    // `ado`: 15 % to two decimals, nothing for a base of 0 or less; stored whole.
    const Decimal anemj = t["anemjd"];
    // Needs the final `anemjd`, so it follows the walk. That base is whole: 1003 at 15 % is 150.45
    // and is stored as 150.
    t.set("anemjadob",
          anemj > Decimal(0) ? (anemj * setup::rates::k_szja).round(2).round() : Decimal(0));
    for (const auto& [field, v] : t.all())
        row[field] = v;
    row["maskif"] = std::string(other_payer ? "X" : "");
    // The two dates and `mpaz` get here through `adoig1`, so they stay empty for an employee
    // without `havi` rows.
    row["fogytol"] = out_tol;
    row["fogyig"] = out_ig;
    row["mpaz"] = m.mpaz;
    row["rktga"] = m.rktga;
    row["enova"] = m.enova;
    row["ehtmeg"] = m.ehtmeg;
    row["gymeg"] = m.gymeg;

    store::Transaction tx(db);
    db.cursor(out.ai2).append(row);
    tx.commit();
    return out;
}

} // namespace dax::certificates
