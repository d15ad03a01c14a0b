/*
 * Builds the register's printed papers in per-workstation work tables and hands them to the report
 * dialog. Table definitions come first, then `payslip_line` turns one `eber` period into a map of
 * column values, which the build functions append inside a transaction. Both payslip builders and
 * `DetailedPayslipLines` go through that one function, while the certificate gathers its single
 * row itself by summing periods. The print functions build first and then open the same table by
 * its code, so the code and layout used on both sides must agree. Firm, worker, fund and constant
 * are looked up through small helpers that give empty or zero results when a record is missing.
 */
#include "casual/register_payslips.h"

#include <vector>

#include "app/workstation.h"
#include "core/text.h"
#include "platform/report/row_source.h"
#include "schema/widths.h"

namespace dax::casual {

namespace store = platform::store;

namespace {

// Serves both as the column width of `potszov` and `levszov` and as the length to which
// `payslip_line` cuts those texts, so the two stay equal when it changes.
constexpr std::size_t k_text_width = 50;
// Names and addresses as wide as the register holds them, so that nothing is cut.
constexpr int k_name_width = 92;
constexpr int k_address_width = 140;

// Indexed by kind number minus one, so the order is part of the meaning: number 1 gives the first
// name and 7 the last. The range check in `kind_name` has to match the length of this array.
const char* const k_kind_names[] = {"Háztartási munka",          "Kiemelten közhasznú munka",
                                    "Mezőgazdasági idénymunka",  "Növénytermesztési idénymunka",
                                    "Idegenforgalmi idénymunka", "Alkalmi munka",
                                    "Filmipari statiszta"};

// Each name is both a field of `eber` and a column of the simple table: `simple_table` declares
// the columns from this list and `payslip_line` copies by it. A name added here must therefore
// exist in `eber` as well.
const char* const k_simple_amounts[] = {"berido", "bber",     "jovado",  "ny2ft",  "ny6ft", "ny8ft",
                                        "tbalap", "ny33alap", "ktjegy",  "oszjar", "kifiz", "utal",
                                        "sumlev", "oraber",   "napiber", "munjar", "esz27", "tb2ft",
                                        "tb3ft",  "potft",    "levft"};
// Plays the same double part for the detailed payslip. `esz27` is not in this list, unlike the
// simple one; the detailed table declares that column separately.
const char* const k_detailed_amounts[] = {"oraber", "napiber", "berido", "bber",   "jovado",
                                          "ny2ft",  "ny6ft",   "ny8ft",  "tbalap", "ny33alap",
                                          "ktjegy", "oszjar",  "kifiz",  "utal",   "sumlev",
                                          "tb2ft",  "tb3ft",   "potft",  "levft",  "munjar"};
// Fields of `eber` that the certificate adds up unchanged under their own names. `oszjar` is kept
// out because `build_certificate` adds it under a date condition; listing it here too would count
// it twice.
const char* const k_certificate_sums[] = {"jovado",  "tbalap", "ny2ft", "ny6ft",  "ny8ft",
                                          "tb3alap", "tb3ft",  "tb2ft", "munjar", "ny33alap",
                                          "ktjegy",  "levft",  "esz27"};

// Joins a name spread over three fields, for example `lnev`, `lnev1` and `lnev2`. Blank parts are
// skipped, so "Kis", "" and "Anna" give "Kis Anna" with a single space.
std::string joined3(const store::Cursor& c, const std::string& prefix) {
    std::string out;
    for (const std::string& f : {prefix, prefix + "1", prefix + "2"}) {
        const std::string p = text::trim(c.str(f));
        if (p.empty()) continue;
        if (!out.empty()) out += " ";
        out += p;
    }
    return out;
}

// Takes the width from the source table's definition, so a copied column follows its source when
// that is widened. A field the definition lacks gets 40.
int width_of(store::Database& env, const char* table, const char* field) {
    const auto* f = env.def(table).field(field);
    return f ? f->width : 40;
}

// Looks up the name of a firm's own code. The code alone is not enough as a key: the selection
// also demands the firm, padded to the key width. A blank or unknown code gives an empty string.
std::string code_name(store::Database& env, const char* table, std::string_view cazon,
                      const std::string& kod) {
    if (text::is_blank(kod)) return {};
    store::Selection s("kod = ?1 AND cazon = ?2",
                       {kod, text::pad_right(cazon, schema::k_cazon_width)});
    s.limit = 1;
    const auto rows = env.select(table, "megn", s);
    return rows.empty() ? std::string() : rows.front().text(0);
}

struct Firm {
    std::string nev, ccim, adoig, thaz, ugyint, tel;
};

// Accepts a bare firm key or a whole worker key, since it keeps only the first `k_cazon_width`
// characters and pads them for the exact search. An unknown firm yields a `Firm` with every text
// empty, so callers can copy its fields without a check.
Firm firm_of(store::Database& env, std::string_view azon) {
    Firm f;
    store::Cursor ceg = env.cursor("ceg");
    ceg.set_order("cazon");
    if (!ceg.seek_exact(
            text::pad_right(text::left(azon, schema::k_cazon_width), schema::k_cazon_width)))
        return f;
    f.nev = ceg.str("nev");
    std::string ccim;
    // The address is put together from the filled parts only, so a missing part leaves no double
    // space.
    for (const char* p : {"irsz", "varos", "utca", "ktjell", "hazsz"}) {
        const std::string t = text::trim(ceg.str(p));
        if (t.empty()) continue;
        if (!ccim.empty()) ccim += " ";
        ccim += t;
    }
    f.ccim = ccim;
    f.adoig = ceg.str("adoig");
    f.thaz = ceg.str("thaz");
    f.ugyint = ceg.str("ugyint");
    f.tel = ceg.str("tel");
    return f;
}

// The worker of a period, or false when the register no longer holds him.
bool worker_of(std::string_view azon, store::Cursor& alkt) {
    // The search moves the caller's cursor, and the caller then reads the worker's fields from it.
    // After a false result those fields must not be read, which is why the callers carry
    // `has_worker` along.
    alkt.set_order("azon");
    return alkt.seek_exact(azon);
}

// A blank key returns early and an unknown one gives an empty name, so a worker without a fund
// needs no special case in the callers.
std::string fund_name(store::Database& env, const std::string& mpaz) {
    if (text::is_blank(mpaz)) return {};
    store::Cursor mp = env.cursor("mp");
    mp.set_order("mpaz");
    return mp.seek_exact(mpaz) ? mp.str("nev") : std::string();
}

// The worker's periods in start order.
std::vector<std::int64_t> periods_of(store::Database& env, std::string_view azon) {
    // Returns record numbers instead of an open cursor, so each caller can go to the periods with
    // a cursor of its own.
    std::vector<std::int64_t> out;
    store::Cursor e = env.cursor("eber");
    e.set_order("azon");
    // Relies on the `azon` order keeping one worker's records together: it starts at the first
    // match and stops at the first other key. The comparison is exact, so `azon` has to be given
    // in the form in which the field is read.
    for (e.seek(azon); !e.eof() && e.str("azon") == azon; e.skip())
        out.push_back(e.recno());
    return out;
}

// Rounds before formatting, so the text shows the rounded whole number.
std::string whole(Decimal d) {
    return d.round(0).str(0);
}

store::TableDef simple_table(store::Database& env, const std::string& name) {
    using store::C;
    using store::D;
    using store::N;
    // Columns that repeat register texts take their width from the source tables; the rest are
    // fixed here. Every key `payslip_line` sets in its simple branch needs a column in this
    // definition.
    std::vector<store::FieldDef> f = {C("azon", schema::k_azon_width),
                                      C("fh", schema::k_gyhely_width),
                                      C("fhmegn", width_of(env, "fizhkod", "megn")),
                                      C("gyhely", schema::k_gyhely_width),
                                      C("gyhmegn", width_of(env, "gyhely", "megn")),
                                      C("dnev", k_name_width).cut(),
                                      C("cnev", width_of(env, "ceg", "nev")),
                                      C("ccim", k_address_width).cut(),
                                      C("adoig", 11),
                                      C("adosz", 11),
                                      C("lakcim", k_address_width),
                                      D("datum"),
                                      C("rmez", 30),
                                      C("rmez1", 30),
                                      C("rmez2", 30),
                                      C("mkkod", 2),
                                      C("mkmegn", 30),
                                      D("tol"),
                                      D("ig"),
                                      N("tipus", 1)};
    for (const char* a : k_simple_amounts)
        f.push_back(N(a, 10));
    for (const char* a : {"berszab", "bszber", "valljar"})
        f.push_back(N(a, 10));
    f.push_back(N("lednap", 8, 2));
    f.push_back(N("ledora", 8, 2));
    f.push_back(N("szabnap", 6));
    f.push_back(N("betszab", 6));
    f.push_back(N("kerek", 5));
    f.push_back(C("mpaz", 4));
    f.push_back(C("mpmeg", 60));
    f.push_back(C("potszov", k_text_width));
    f.push_back(C("levszov", k_text_width));
    f.push_back(store::L("nincsber"));
    // The index joins the worker key in `rmez` with the period start in `rmez1`, the two halves
    // that `payslip_line` fills separately for this table.
    return {name, std::move(f), {{"rmez", "rmez+rmez1"}}};
}

store::TableDef detailed_table(store::Database& env, const std::string& name) {
    using store::C;
    using store::D;
    using store::N;
    std::vector<store::FieldDef> f = {C("azon", schema::k_azon_width),
                                      C("dnev", k_name_width).cut(),
                                      C("lnev", k_name_width).cut(),
                                      C("anev", k_name_width).cut(),
                                      C("szhely", 25),
                                      D("szido"),
                                      C("adosz", 11),
                                      C("taj", 9),
                                      C("bank", schema::k_bank_width),
                                      C("mpaz", 4),
                                      C("mpmeg", 60),
                                      C("cnev", width_of(env, "ceg", "nev")),
                                      C("ccim", k_address_width).cut(),
                                      C("adoig", 11),
                                      D("datum"),
                                      C("rmez", 30),
                                      C("rmez1", 30),
                                      C("rmez2", 30),
                                      C("mkkod", 2),
                                      C("mkmegn", 30),
                                      D("tol"),
                                      D("ig")};
    // Creates `kezd1`, `vege1`, `ora1` up to `ora5`. `payslip_line` builds the same names to copy
    // the values, so the number of slots must be changed in both places.
    for (int s = 1; s <= 5; ++s)
        for (const char* n : {"kezd", "vege", "ora"})
            f.push_back(N(n + std::to_string(s), 8, 2));
    for (const char* a : k_detailed_amounts)
        f.push_back(N(a, 10));
    for (const char* a :
         {"berszab", "bszber", "valljar", "esz27", "esz27a", "esz27b", "esz27c", "esz27d"})
        f.push_back(N(a, 10));
    f.push_back(N("lednap", 8, 2));
    f.push_back(N("ledora", 8, 2));
    f.push_back(N("szabnap", 6));
    f.push_back(N("betszab", 6));
    f.push_back(N("kerek", 5));
    f.push_back(C("potszov", k_text_width));
    f.push_back(C("levszov", k_text_width));
    // Here `rmez` alone holds worker key and period start together, so it is enough as the index.
    return {name, std::move(f), {{"rmez", "rmez"}}};
}

store::TableDef certificate_table(store::Database& env, const std::string& name) {
    using store::C;
    using store::D;
    using store::N;
    // This table gets no index, since `build_certificate` writes at most one row into it.
    std::vector<store::FieldDef> f = {C("azon", schema::k_azon_width),
                                      C("cnev", width_of(env, "ceg", "nev")),
                                      C("ccim", k_address_width).cut(),
                                      C("adoig", 11),
                                      C("cjszam", 15),
                                      C("ugyint", 40),
                                      C("tel", 20),
                                      D("datum"),
                                      C("dnev", k_name_width).cut(),
                                      C("lnev", k_name_width).cut(),
                                      C("anev", k_name_width).cut(),
                                      C("szhely", 25),
                                      D("szido"),
                                      C("adosz", 11),
                                      C("taj", 9),
                                      C("allamp", 3),
                                      C("bank", schema::k_bank_width),
                                      C("mpaz", 4),
                                      C("mpmeg", 60),
                                      C("mkkod", 2),
                                      C("mkmegn", 30),
                                      C("feorsz", 6),
                                      C("beoszt", 50),
                                      C("letilt", 50),
                                      D("tol"),
                                      D("ig"),
                                      N("lednap", 10, 2),
                                      N("ledora", 10, 2)};
    // These totals are handled one by one in `build_certificate`, because their source field has
    // another name, they are computed, or they depend on a date.
    for (const char* a : {"rend", "nrj", "alapkieg", "oszjar"})
        f.push_back(N(a, 10));
    for (const char* a : k_certificate_sums)
        f.push_back(N(a, 10));
    for (const char* a : {"esz27a", "esz27b", "esz27c", "esz27d"})
        f.push_back(N(a, 10));
    return {name, std::move(f), {}};
}

// Reads the factor from the first record of `kkonst`. An empty table gives 0, which makes every
// `esz27a` computed from it 0 too.
Decimal k19_of(store::Database& env) {
    store::Cursor k = env.cursor("kkonst");
    k.go_top();
    return k.eof() ? Decimal(0) : k.num("k19");
}

} // namespace

// Collects the digits of the code and ignores other characters. "03" gives 3 and the third name, a
// blank code gives 0 and is turned into 6, and "09" gives 9 and an empty string.
// `build_import_payslips` relies on that empty result to tell an unknown kind.
std::string kind_name(std::string_view kod) {
    const std::string k = text::trim(kod);
    int n = 0;
    for (char c : k)
        if (c >= '0' && c <= '9') n = n * 10 + (c - '0');
    if (n == 0) n = 6;
    return n >= 1 && n <= 7 ? k_kind_names[n - 1] : std::string();
}

// Walks the three slots `plkod1` to `plkod3` and describes those holding DP, EP or XP. A slot with
// DP, 30 percent and 4.5 hours gives "Délu.pót.30% 4.50ó ".
std::string x_potsz(const store::Cursor& e) {
    std::string out;
    for (int s = 1; s <= 3; ++s) {
        const std::string n = std::to_string(s);
        const std::string k = text::trim(e.str("plkod" + n));
        const char* head = k == "DP"   ? "Délu.pót."
                           : k == "EP" ? "Éjsz.pót."
                           : k == "XP" ? "EGY.pót."
                                       : nullptr;
        // Any other code, such as the LT that `x_levsz` handles, is passed over here, so the two
        // functions can read the same slots without repeating each other.
        if (!head) continue;
        out += head + whole(e.num("plsz" + n)) + "% " + e.num("plo" + n).str(2) + "ó ";
    }
    return out;
}

// Reads the same three slots as `x_potsz` but takes only LT. One such slot with 33 percent gives
// "Letilt.33% ".
std::string x_levsz(const store::Cursor& e) {
    std::string out;
    for (int s = 1; s <= 3; ++s) {
        const std::string n = std::to_string(s);
        if (text::trim(e.str("plkod" + n)) == "LT")
            out += "Letilt." + whole(e.num("plsz" + n)) + "% ";
    }
    return out;
}

std::string x_lakc(const store::Cursor& a) {
    // Without town and street the result is one space, not an empty string, even when other parts
    // of the address are filled. A caller testing for a missing address has to allow for that.
    if (text::is_blank(a.str("varos")) && text::is_blank(a.str("utca"))) return " ";
    std::string out = text::trim(a.str("irsz")) + " " + text::trim(a.str("varos")) + "," +
                      text::trim(a.str("utca")) + " ";
    // Each field is paired with the text that follows it, and a blank field drops both. Street
    // "Kossuth", `kozter` "utca", `hazsz` "5" and `emelet` "2" end the line with "Kossuth utca 5 2
    // em. ".
    const std::pair<const char*, const char*> parts[] = {{"kozter", " "},     {"hazsz", " "},
                                                         {"ker", " ker."},    {"epulet", " ép. "},
                                                         {"emelet", " em. "}, {"ajto", " ajtó "}};
    for (const auto& [field, after] : parts)
        if (!text::is_blank(a.str(field))) out += text::trim(a.str(field)) + after;
    return out;
}

// Uses the same definitions as the build functions, so a table created here has the layout they
// later write.
void create_payslip_tables(store::Database& env, std::string_view ws) {
    env.create_work_table(simple_table(env, app::work_table_name(ws, "BJE")));
    env.create_work_table(detailed_table(env, app::work_table_name(ws, "BJ2")));
    env.create_work_table(certificate_table(env, app::work_table_name(ws, "IGZ")));
}

namespace {

// The payslip line of the period at `e`, of the worker at `alkt` (when `has_worker`), filled as
// the register fills its simple or detailed payslip; `mpaz` blank leaves the fund's columns empty.
std::map<std::string, store::Value>
payslip_line(store::Database& env, const store::Cursor& e, const store::Cursor& alkt,
             bool has_worker, const Firm& firm, Decimal k19, bool detailed, PayslipScope scope,
             Date datum, const std::string& mpaz, const std::string& mpmeg) {
    // Gives an empty text when there is no worker record, so `alkt` is not read while it stands on
    // no matching record.
    auto w = [&](const char* f) { return has_worker ? alkt.str(f) : std::string(); };
    const std::string azon = e.str("azon");
    const std::string cazon = text::left(azon, schema::k_cazon_width);
    std::map<std::string, store::Value> v;
    const std::string kod = text::trim(e.str("kod"));
    // Becomes part of the line's key below; a period without a start adds nothing to it.
    const std::string t = e.date("tol").empty() ? std::string() : e.date("tol").dtos();
    v["azon"] = azon;
    v["dnev"] = w("tnev");
    v["cnev"] = firm.nev;
    v["ccim"] = firm.ccim;
    v["adoig"] = firm.adoig;
    v["datum"] = datum;
    v["mkkod"] = e.str("kod");
    v["mkmegn"] = kind_name(kod);
    v["tol"] = e.date("tol");
    v["ig"] = e.date("ig");
    v["lednap"] = e.num("lednap");
    v["ledora"] = e.num("ledora");
    v["szabnap"] = e.num("szabnap");
    v["betszab"] = e.num("betszab");
    v["kerek"] = e.num("kerek");
    // Three filled slots can outgrow the column: three parts of 19 characters already make 57, so
    // the text is cut to the column width.
    v["potszov"] = text::left(x_potsz(e), k_text_width);
    v["levszov"] = text::left(x_levsz(e), k_text_width);
    if (!mpaz.empty()) {
        v["mpaz"] = mpaz;
        v["mpmeg"] = mpmeg;
    }
    if (detailed) {
        // Key and start go into one field because this table's index is on `rmez` alone.
        v["rmez"] = azon + t;
        v["lnev"] = has_worker ? joined3(alkt, "lnev") : std::string();
        v["anev"] = has_worker ? joined3(alkt, "anev") : std::string();
        v["szhely"] = text::left(w("szhely"), 25);
        v["szido"] = has_worker ? alkt.date("szido") : Date();
        v["adosz"] = w("adosz");
        v["taj"] = w("taj");
        v["bank"] = w("bank");
        for (int s = 1; s <= 5; ++s)
            for (const char* n : {"kezd", "vege", "ora"}) {
                const std::string f = n + std::to_string(s);
                v[f] = e.num(f);
            }
        for (const char* a : k_detailed_amounts)
            v[a] = e.num(a);
        // Computed here, not copied from the period. `k19` is a plain factor, not a percentage: a
        // base of 50 000 and a factor of 0.1 give 5 000.
        v["esz27a"] = (e.num("ny33alap") * k19).round(0);
    } else {
        // Key and start stay in two fields, which the simple table's index joins again.
        v["rmez"] = azon;
        v["rmez1"] = t;
        v["fh"] = e.str("fh");
        v["fhmegn"] = code_name(env, "fizhkod", cazon, e.str("fh"));
        v["gyhely"] = e.str("gyhely");
        v["gyhmegn"] = code_name(env, "gyhely", cazon, e.str("gyhely"));
        v["adosz"] = w("adosz");
        v["lakcim"] = has_worker ? x_lakc(alkt) : std::string();
        v["tipus"] = Decimal(static_cast<int>(scope));
        // Has to run before the transfer rule below, because `kifiz` is in this list and would
        // otherwise overwrite it. With `kifiz` 0 and `utal` 80 000 the slip shows 80 000 as paid.
        for (const char* a : k_simple_amounts)
            v[a] = e.num(a);
        // A transferred period shows one paid amount: the transfer.
        if (e.num("utal") > Decimal(0)) v["kifiz"] = e.num("utal");
    }
    return v;
}

} // namespace

store::TableDef detailed_payslip_table(store::Database& env, const std::string& name) {
    return detailed_table(env, name);
}

// Defined here so that the header need not know `Firm`. It is held through a pointer to const, so
// copies of the object share one unchanging set of values.
struct DetailedPayslipLines::Shared {
    Firm firm;
    Decimal k19;
};

// Firm and constant are read once, at construction; later changes to them do not reach lines made
// by this object. The database is kept by reference and must outlive it.
DetailedPayslipLines::DetailedPayslipLines(store::Database& env, std::string_view cazon)
    : env_(env), shared_(std::make_shared<Shared>(Shared{firm_of(env, cazon), k19_of(env)})) {}

std::map<std::string, store::Value>
DetailedPayslipLines::line(const store::Cursor& eber, const store::Cursor& alkt, Date datum) const {
    // Passes `has_worker` as true below, so the caller must already have placed `alkt` on the
    // worker. The firm is not checked against the period either: `eber` has to belong to the firm
    // given at construction.
    const std::string mpaz = text::trim(alkt.str("mpaz"));
    return payslip_line(env_, eber, alkt, true, shared_->firm, shared_->k19, true,
                        PayslipScope::Current, datum, mpaz, fund_name(env_, mpaz));
}

long build_payslips(store::Database& env, std::string_view ws, std::int64_t recno,
                    PayslipScope scope, bool detailed, Date datum) {
    const std::string name = app::work_table_name(ws, detailed ? "BJ2" : "BJE");
    // The table is created before the period is looked up, so a missing `recno` returns 0 with an
    // empty table in place for the caller to open.
    env.create_work_table(detailed ? detailed_table(env, name) : simple_table(env, name));
    store::Cursor cur = env.cursor("eber");
    cur.go(recno);
    if (cur.eof()) return 0;
    const std::string azon = cur.str("azon");
    const Date start = cur.date("tol");
    std::vector<std::int64_t> kept;
    if (scope == PayslipScope::Current) {
        kept.push_back(recno);
    } else {
        // Only the start decides the month: for a chosen period in March, one from 28 March to 2
        // April is kept and one starting on 1 April is not. If the chosen period itself has no
        // start date, nothing is kept and the result is 0.
        for (std::int64_t r : periods_of(env, azon)) {
            store::Cursor p = env.cursor("eber");
            p.go(r);
            const Date t = p.date("tol");
            if (!t.empty() && !start.empty() && t.year() == start.year() &&
                t.month() == start.month())
                kept.push_back(r);
        }
    }
    // All kept periods share one `azon`, so firm, worker, fund and constant are read once ahead of
    // the loop.
    const Firm firm = firm_of(env, azon);
    store::Cursor alkt = env.cursor("alkt");
    const bool has_worker = worker_of(azon, alkt);
    const std::string mpaz = has_worker ? text::trim(alkt.str("mpaz")) : std::string();
    const std::string mpmeg = fund_name(env, mpaz);
    const Decimal k19 = k19_of(env);

    store::Transaction tx(env);
    store::Cursor out = env.cursor(name);
    long lines = 0;
    for (std::int64_t r : kept) {
        store::Cursor e = env.cursor("eber");
        e.go(r);
        out.append(
            payslip_line(env, e, alkt, has_worker, firm, k19, detailed, scope, datum, mpaz, mpmeg));
        ++lines;
    }
    tx.commit();
    return lines;
}

long build_import_payslips(store::Database& env, std::string_view ws,
                           const std::vector<std::int64_t>& periods, Date datum) {
    const std::string name = app::work_table_name(ws, "BJ2");
    env.create_work_table(detailed_table(env, name));
    const Decimal k19 = k19_of(env);
    store::Cursor alkt = env.cursor("alkt");
    store::Cursor e = env.cursor("eber");
    // Caches firms by firm key, because the imported periods may belong to several. An unknown
    // firm is cached too, as an empty `Firm`, so it is not searched for again.
    std::map<std::string, Firm> firms;
    store::Transaction tx(env);
    store::Cursor out = env.cursor(name);
    long lines = 0;
    for (std::int64_t r : periods) {
        e.go(r);
        // A record number that is not found is passed over and not counted, so the result can be
        // smaller than the number of periods given.
        if (e.eof()) continue;
        const std::string azon = e.str("azon");
        const std::string cazon = text::left(azon, schema::k_cazon_width);
        auto firm = firms.find(cazon);
        if (firm == firms.end()) firm = firms.emplace(cazon, firm_of(env, azon)).first;
        // Searched anew for each period, since neighbouring periods can belong to different
        // workers.
        const bool has_worker = worker_of(azon, alkt);
        auto v = payslip_line(env, e, alkt, has_worker, firm->second, k19, true,
                              PayslipScope::Current, datum, {}, {});
        // A kind the file brought from outside "01"-"07" is named by its code.
        if (kind_name(e.str("kod")).empty()) v["mkmegn"] = text::trim(e.str("kod"));
        out.append(v);
        ++lines;
    }
    tx.commit();
    return lines;
}

long build_certificate(store::Database& env, std::string_view ws, std::string_view azon, Date from,
                       Date to, Date datum) {
    const std::string name = app::work_table_name(ws, "IGZ");
    env.create_work_table(certificate_table(env, name));
    std::map<std::string, store::Value> v;
    std::map<std::string, Decimal> sums;
    Date tol, ig;
    bool first = true;
    const Decimal k19 = k19_of(env);
    const Date law_of_2010{2010, 8, 1};
    for (std::int64_t r : periods_of(env, azon)) {
        store::Cursor e = env.cursor("eber");
        e.go(r);
        const Date t = e.date("tol"), i = e.date("ig");
        // Both bounds are inclusive. For a range of 1 to 31 March, a period from 28 March to 2
        // April is left out entirely, not counted in part. A period lacking either date is left
        // out as well.
        if (t.empty() || i.empty() || t < from || i > to) continue;
        // The first period kept supplies the personal and firm data, so they are read once. It
        // also supplies the kind: later periods of another kind add to the sums but do not change
        // `mkkod` or `mkmegn`.
        if (first) {
            first = false;
            const Firm firm = firm_of(env, azon);
            store::Cursor alkt = env.cursor("alkt");
            const bool has_worker = worker_of(azon, alkt);
            auto w = [&](const char* f) { return has_worker ? alkt.str(f) : std::string(); };
            v["azon"] = e.str("azon");
            v["cnev"] = firm.nev;
            v["ccim"] = firm.ccim;
            v["adoig"] = firm.adoig;
            v["cjszam"] = firm.thaz;
            v["ugyint"] = firm.ugyint;
            v["tel"] = firm.tel;
            v["datum"] = datum;
            v["dnev"] = w("tnev");
            v["lnev"] = has_worker ? joined3(alkt, "lnev") : std::string();
            v["anev"] = has_worker ? joined3(alkt, "anev") : std::string();
            v["szhely"] = text::left(w("szhely"), 25);
            v["szido"] = has_worker ? alkt.date("szido") : Date();
            v["adosz"] = w("adosz");
            v["taj"] = w("taj");
            v["allamp"] = w("allamp");
            v["bank"] = w("bank");
            const std::string mpaz = text::trim(w("mpaz"));
            if (!mpaz.empty()) {
                v["mpaz"] = mpaz;
                v["mpmeg"] = fund_name(env, mpaz);
            }
            v["mkkod"] = e.str("kod");
            v["mkmegn"] = kind_name(e.str("kod"));
            v["feorsz"] = w("feorsz");
            v["beoszt"] = w("beoszt");
            v["letilt"] = w("letilt");
            // Seeds both ends with real dates, so the comparisons below never work against the
            // empty initial values.
            tol = t;
            ig = i;
        }
        // The certificate shows the span of the periods found, not the range asked for. A range of
        // a whole year with periods of 3 to 10 March and 5 to 9 May prints 3 March to 9 May.
        if (t < tol) tol = t;
        if (i > ig) ig = i;
        sums["lednap"] += e.num("lednap");
        sums["ledora"] += e.num("ledora");
        // `rend` is the remainder of `bber` after `bszber`: 100 000 less 30 000 adds 70 000.
        sums["rend"] += e.num("bber") - e.num("bszber");
        sums["nrj"] += e.num("potft");
        sums["alapkieg"] += e.num("supbr");
        // Tests the earliest start met so far, which already includes this period, and not the
        // period's own start. The outcome therefore depends on the order in which periods arrive.
        // A start on 1 August 2010 itself counts.
        if (!(tol < law_of_2010)) sums["oszjar"] += e.num("oszjar");
        for (const char* a : k_certificate_sums)
            sums[a] += e.num(a);
        // Rounded per period, just as `payslip_line` does, so the total equals the sum of the
        // slips. Two periods of 1 004 at a factor of 0.1 give 100 + 100 = 200, while rounding only
        // the sum would give 201.
        sums["esz27a"] += (e.num("ny33alap") * k19).round(0);
    }
    // Still true only when no period was kept; the table then stays empty and nothing is appended.
    if (first) return 0;
    v["tol"] = tol;
    v["ig"] = ig;
    // The totals are moved over only now, because they are gathered as `Decimal` while `v` holds
    // values of mixed types.
    for (const auto& [f, d] : sums)
        v[f] = d;
    store::Transaction tx(env);
    env.cursor(name).append(v);
    tx.commit();
    return 1;
}

namespace {

// `code` must be the one under which the table was just built, or another table's rows reach the
// report. When `okfil` does not succeed or gives no table, it returns without printing.
void print_table(store::Database& env, platform::prompt::Ui& ui, std::string_view ws,
                 const std::string& workdir, const char* code, const char* report,
                 const forms::ReportContext& ctx) {
    app::OkfilResult o = app::okfil(env, ui, ws, workdir, code);
    if (!o.ok || !o.table) return;
    // The report starts from the first row, wherever the cursor was left.
    o.table->go_top();
    platform::report::CursorSource rows(*o.table);
    forms::lst(ui, report, rows, ctx);
}

} // namespace

void print_payslips(store::Database& env, platform::prompt::Ui& ui, std::string_view ws,
                    const std::string& workdir, std::int64_t recno, PayslipScope scope,
                    bool detailed, Date datum, const forms::ReportContext& ctx) {
    // The line count is not needed here, as an empty table is dealt with when it is opened.
    // `detailed` chooses table and report together; each report has to stay with the layout it
    // belongs to.
    build_payslips(env, ws, recno, scope, detailed, datum);
    print_table(env, ui, ws, workdir, detailed ? "BJ2" : "BJE", detailed ? "efogt1" : "efogt", ctx);
}

void print_certificate(store::Database& env, platform::prompt::Ui& ui, std::string_view ws,
                       const std::string& workdir, std::string_view azon, Date from, Date to,
                       Date datum, const forms::ReportContext& ctx) {
    // Two empty bounds end the call silently, without the message below. That test must come
    // first, since the next condition would also match.
    if (from.empty() && to.empty()) return;
    if (from.empty() || to.empty() || from > to) {
        ui.message("HIBA", "Tól-ig kitöltés.");
        return;
    }
    // Runs only with both bounds filled and in order, which `build_certificate` does not check
    // itself.
    build_certificate(env, ws, azon, from, to, datum);
    print_table(env, ui, ws, workdir, "IGZ", "efogt2", ctx);
}

} // namespace dax::casual
