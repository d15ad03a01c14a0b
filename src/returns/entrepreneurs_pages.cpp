// The pages 1758-01 and 1758-02 of the entrepreneurs' return: their fields in the form's order,
// the fills from one pay record, and the rules by which they become field lines.
#include <algorithm>

#include "core/text.h"
#include "engine/szocho_by_kind.h"
#include "returns/entrepreneurs_return.h"
#include "returns/euro_rate_prompt.h"
#include "returns/monthly_return.h"

namespace dax::returns {

namespace store = platform::store;
using engine::RecordValues;
using store::C;
using store::D;
using store::FieldDef;
using store::N;

namespace {

// Column layout behind the mk03 table. new_row and page1758_01 set and read these columns by name,
// so a renamed column must change in those functions and in page1758_01_keeps_zero together.
std::vector<FieldDef> page01_fields() {
    std::vector<FieldDef> f = {
        C("adosz", 11),   C("titul", 10),   C("dnev", 32),    C("dnev1", 32),  C("taj", 9),
        C("allamp", 3),   C("neme", 1),     C("alkmin", 2),   C("irsz", 4),    C("varos", 25),
        C("utca", 25),    C("ktjell", 10),  C("hazsz", 10),   C("lapsz", 2),   C("nystat", 2),
        C("epulet", 10),  C("lepcso", 10),  C("emelet", 10),  C("ajto", 10),   C("tirsz", 4),
        C("tvaros", 25),  C("tutca", 25),   C("tktjell", 10), C("thazsz", 10), C("tepulet", 10),
        C("tlepcso", 10), C("temelet", 10), C("tajto", 10),   C("osig", 7),    C("sznev", 32),
        C("sznev1", 32),  C("anev", 32),    C("anev1", 32),   C("szhely", 25), D("szido"),
        C("x1", 1),       C("x2", 1),       C("x3", 1),       C("x4", 1),      C("x5", 1),
        C("gyak", 1),     C("ugytel", 20),  C("ugynev", 35),  C("regsz", 10),  C("csgazd", 10),
        C("mptage", 10),  C("kozepfok", 1)};
    for (const char* n : {"t_ny33al", "fado", "kedvado", "tbalap", "ny8ft", "tb3alap", "tb3ft",
                          "tb2ft", "mpiaci", "ny33alap", "korkft"})
        f.push_back(N(n, 12));
    f.push_back(C("korkel", 1));
    f.push_back(N("alap12v", 12));
    f.push_back(N("megv", 12));
    f.push_back(D("tolv"));
    f.push_back(D("igv"));
    f.push_back(C("x17", 1));
    f.push_back(N("mege", 12));
    f.push_back(N("megf", 12));
    f.push_back(N("elsoh", 10));
    f.push_back(N("adoa", 10));
    // Here bevtol and bevig are 8-character text because new_row stores the run's dates as
    // strings, for example "20240301". The columns of the same name on page 02 are real dates.
    for (FieldDef x : {C("bevtol", 8), C("bevig", 8), C("helyes", 1), C("x10", 1),
                       C("fofogaig", 11), C("bevtol1", 8), C("bevig1", 8)})
        f.push_back(x);
    for (const char* n :
         {"csj12a", "csjalap", "csjosz", "tarsasft", "nemfiz4", "nemfiz3", "nemfiz10", "csjoszt"})
        f.push_back(N(n, 10));
    f.push_back(C("csjigen", 1));
    return f;
}

// Column layout behind the mk082 table. The widths 11, 2 and 2 of adosz, alkmin and lapsz are the
// ones page1758_02 pads its search key to, so a changed width must be changed there as well.
std::vector<FieldDef> page02_fields() {
    std::vector<FieldDef> f = {C("adosz", 11), C("alkmin", 2), C("nystat", 2), C("lapsz", 2),
                               C("dnev", 32),  D("bevtol"),    D("bevig"),     C("teaor", 6),
                               D("sztol"),     D("szig")};
    // The absence columns come in numbered triples, ekod01, etol01, eig01 and so on. page1758_02
    // builds the same names with text::two_digits, from the same slot count.
    for (int s = 1; s <= k_absence_slots_1758; ++s) {
        const std::string n = text::two_digits(s);
        f.push_back(C("ekod" + n, 2));
        f.push_back(D("etol" + n));
        f.push_back(D("eig" + n));
    }
    for (FieldDef x : {C("kkod", 5), D("ktol"), D("kig"), C("x", 1)})
        f.push_back(x);
    return f;
}

bool one_of(std::string_view v, std::initializer_list<std::string_view> set) {
    return std::find(set.begin(), set.end(), v) != set.end();
}

// Only the first part is trimmed; the second is appended as it comes from the record.
std::string given_names(const RecordValues& r, const char* first, const char* second) {
    return text::trim(r.str(first)) + " " + r.str(second);
}

// "magán" when a private pension fund membership of the record overlaps the period.
std::string pension_fund(EntrepreneursRun& run, const EntrepreneurMonth& m) {
    store::Cursor mpd = run.db.cursor("mpd");
    mpd.set_order("azon");
    const std::string azon = m.fotorzs.str("azon");
    for (mpd.seek(azon); !mpd.eof() && text::trim(mpd.str("azon")) == azon; mpd.skip()) {
        const Date tol = mpd.date("tol"), ig = mpd.date("ig");
        // An empty end or start date counts as open on that side, and touching the period on a
        // single day is enough. With a period of 1 to 31 March, a membership that ended on 1 March
        // still gives "magán", one that ended on 28 February does not.
        if ((ig.empty() || ig >= m.tol) && (tol.empty() || tol <= m.ig)) return "magán";
    }
    return "tb";
}

// Fills what stays the same for the person: identity, addresses, firm data and form marks.
// page1758_01 calls it only when it has just appended the row, so with several pay records these
// values come from the first one.
void new_row(EntrepreneursRun& run, PageRow& r, const EntrepreneurMonth& m) {
    const RecordValues& f = m.fotorzs;
    const RecordValues& ceg = m.ceg;
    r.set("adosz", m.adosz);
    r.set("titul", f.str("titul"));
    r.set("dnev", f.str("dnev"));
    r.set("dnev1", text::trim(f.str("dnev1")) + " " + text::trim(f.str("dnev2")));
    r.set("taj", f.str("taj"));
    r.set("allamp", m.tstb.str("allamp"));
    r.set("neme", f.num("neme").round().str(0));
    for (auto [to, from] : {std::pair{"irsz", "airsz"},
                            {"varos", "avaros"},
                            {"utca", "autca"},
                            {"ktjell", "kozter"},
                            {"hazsz", "hazszam"},
                            {"epulet", "epulet"},
                            {"lepcso", "lepcso"},
                            {"emelet", "emelet"},
                            {"ajto", "ajto"}})
        r.set(to, f.str(from));
    r.set("lapsz", "01");
    for (auto [to, from] : {std::pair{"tirsz", "irsz"},
                            {"tvaros", "varos"},
                            {"tutca", "utca"},
                            {"tktjell", "ktjell"},
                            {"thazsz", "hazsz"},
                            {"tepulet", "epulet"},
                            {"tlepcso", "lepcso"},
                            {"temelet", "emelet"},
                            {"tajto", "ajto"},
                            {"osig", "osig"},
                            {"ugytel", "ugytel"},
                            {"ugynev", "ugyint"},
                            {"regsz", "regsz"},
                            {"csgazd", "csgazd"}})
        r.set(to, ceg.str(from));
    // The name at birth falls back to the current name only when neme is 1 and no lnev is stored.
    // Otherwise lnev is used, even when it is empty.
    const bool own_name = f.num("neme") == Decimal(1) && text::trim(m.tstb.str("lnev")).empty();
    r.set("sznev", own_name ? f.str("dnev") : m.tstb.str("lnev"));
    r.set("sznev1",
          own_name ? given_names(f, "dnev1", "dnev2") : given_names(m.tstb, "lnev1", "lnev2"));
    r.set("anev", f.str("anev"));
    r.set("anev1", given_names(f, "anev1", "anev2"));
    r.set("szhely", f.str("szhely"));
    r.set("szido", f.date("szido"));
    // A filled osig on the firm selects the marks x3 and x5 and leaves gyak unset. Without it the
    // relation code decides: "40" and "22" give x2 with gyak "N", other codes give x1 with "H".
    // page1758_02 tests the same osig field before filling its dates.
    const bool licence = !text::trim(ceg.str("osig")).empty();
    const bool helper = one_of(m.alkmin, {"40", "22"});
    if (licence) {
        r.set("x3", "X");
        r.set("x5", "X");
    } else {
        r.set(helper ? "x2" : "x1", "X");
        r.set("gyak", helper ? "N" : "H");
    }
    r.set("mptage", pension_fund(run, m));
    r.set("bevtol", run.mbevtol);
    r.set("bevig", run.mbevig);
    r.set("helyes", run.helyes ? "X" : " ");
    const std::string fofogaig = m.tstb.str("fofogaig");
    // The emptiness test must come first, since the next condition reads the first character. A
    // value that starts with a blank counts as not given and leaves x10 unset.
    if (!fofogaig.empty() && fofogaig[0] != ' ') {
        r.set("x10", "X");
        r.set("fofogaig", fofogaig);
    }
}

} // namespace

// One page 01 row stands for a tax number, while page 02 has a row for each pair of tax number and
// relation code, with lapsz as the last key part. The find calls of both fill functions rely on
// these keys.
EntrepreneurPages::EntrepreneurPages()
    : p01("mk03", page01_fields(), {"adosz"}),
      p02("mk082", page02_fields(), {"adosz", "alkmin", "lapsz"}) {
    rule01.prefix = "03_";
    rule01.index = RowIndex::Running;
    rule01.keep_zero = page1758_01_keeps_zero;
    // Fields whose map entry has fej equal to 1 are written without the running row index.
    rule01.unindexed = [](const FieldCode& c) { return c.fej == 1; };
    // Each relation's absences are an instance of their own: "[01]", "[02]", ...
    rule02.prefix = "082_";
    rule02.page = "02";
    rule02.index = RowIndex::Running;
    rule02.index_digits = 2;
}

// Decides for each field whether a zero amount is kept in the output. The choice depends on the
// row as it stands at export, after all pay records of the person were added, so alkmin and
// nemfiz4 are those of the last record processed.
bool page1758_01_keeps_zero(const PageRow& r, std::string_view f) {
    if (one_of(f, {"mege", "megf", "alap12v", "megv"})) return false;
    // With nemfiz4 at zero, page1758_01 skips the block that computes the family allowance
    // figures, so their zeros are dropped as a group.
    if (r.num("nemfiz4").is_zero() && one_of(f, {"nemfiz10", "nemfiz3", "nemfiz4", "csjosz",
                                                 "csjalap", "tarsasft", "csj12a", "elsoh", "adoa"}))
        return false;
    if (r.str("alkmin") != "21" && one_of(f, {"fado", "tb3ft", "tb2ft", "mpiaci", "ny8ft"}))
        return false;
    return true;
}

Decimal first_marriage_base(Decimal htkedv) {
    // 5 000 / 0.15 gives 33 333; the form's box expects the base the allowance was set from.
    if (htkedv == Decimal(5000)) return Decimal(33335);
    // Works back from the allowance to its base at 15 percent: 3 000 / 0.15 gives 20 000. Zero
    // gives zero.
    return (htkedv / Decimal::parse("0.15")).round();
}

// Sums the income items of the monthly record into one base, rounded once at the end. Items with a
// cost column enter net of it, and the egyeb27 balance counts at 78 percent, so 10 000 adds 7 800.
Decimal entrepreneur_base(const RecordValues& h) {
    auto foreign = [&](const char* own, const char* full) {
        // A stored own amount wins. Only when it is zero is 70 percent of the full amount taken:
        // with devjov70 at 0 and deviza70 at 100 000 the sum gets 70 000.
        return h.num(own).is_zero() ? (h.num(full) * Decimal::parse("0.7")).round() : h.num(own);
    };
    const Decimal sum =
        h.num("ber") + h.num("gyed") + h.num("tarsvall") + h.num("rktg") - h.num("rked") +
        (h.num("enov") - h.num("enovktg")) + (h.num("nemoktgb") - h.num("nemoktg")) +
        (h.num("oktgb") - h.num("oktg")) + h.num("egyeb") + h.num("nember") + h.num("tbjov") +
        h.num("munnelk") + h.num("tartkat") + h.num("biztdij") + h.num("mitap") +
        (h.num("egyeb27") - h.num("ektg27")) * Decimal::parse("0.78") + h.num("prejut") +
        h.num("alveg") + foreign("devjov70", "deviza70") + foreign("devidj70", "devid70");
    return sum.round();
}

// Adds one pay record to the person's page 01 row. A person may have several records in the month,
// so base amounts are added up, while contributions are set anew from the running total. Running
// it twice for the same record would double the bases.
void page1758_01(EntrepreneursRun& run, const EntrepreneurMonth& m, platform::prompt::Ui& ui) {
    PageTable& page = run.pages.p01;
    PageRow* found = page.find(m.adosz);
    PageRow& r = found ? *found : page.append();
    if (!found) new_row(run, r, m);
    const RecordValues& b = m.ber;
    const RecordValues& h = m.havi;
    r.set("alkmin", m.alkmin);
    r.set("nystat", m.nystat);
    r.set("kozepfok", m.ceg.logical("kozepfok") ? "I" : "N");
    r.add("t_ny33al", b.num("t_ny33al"));
    // Computed from the row's total, after the add above. Two records with 200 000 and 100 000 are
    // taxed on 300 000, so the order of add and set must stay.
    r.set("fado", (r.num("t_ny33al") * run.kkonst.num("k19")).round());
    const auto szocho = engine::SzochoRecord::read(b, m.fotorzs, m.tkieg, run.kkonst);
    r.set("kedvado", engine::kedv12("FADO", szocho));
    r.add("tbalap", b.num("tbalap"));
    r.set("ny8ft", percent_of(r.num("tbalap"), "0.1"));
    r.add("tb3alap", b.num("tb3alap"));
    r.set("tb3ft", percent_of(r.num("tb3alap"), "0.04"));
    r.set("tb2ft", percent_of(r.num("tb3alap"), "0.03"));
    r.add("mpiaci", b.num("munjar") + b.num("valljar"));
    const bool early = !text::trim(b.str("beskat")).empty();
    if (early) r.add("ny33alap", b.num("ny33alap"));
    r.set("korkft", early ? percent_of(b.num("ny33alap"), "0.13") : Decimal());
    r.set("bevtol1", run.mbevtol);
    r.set("bevig1", run.mbevig);
    // A starting value only: for relation "21" with a nonzero nemfiz4 the block below replaces it
    // with cskedv, and adoa is then computed from that replacement.
    r.set("csjalap", b.num("csjalap"));
    if (m.alkmin == "21" && !h.num("nemfiz4").is_zero()) {
        r.set("tarsasft", entrepreneur_base(h));
        r.set("csjosz", h.num("h_ado"));
        r.set("csjalap", h.num("cskedv"));
        // The three nemfiz counts are multiplied by 6.25 together and rounded once: counts adding
        // up to 2 000 give 12 500.
        r.set("csj12a",
              ((h.num("nemfiz4") + h.num("nemfiz3") + h.num("nemfiz10")) * Decimal::parse("6.25"))
                  .round());
        r.set("elsoh", first_marriage_base(h.num("htkedv")));
        // Uses the three fields set just above, so it must come last. For example 400 000 - 100
        // 000 - 33 335 gives 266 665; when the deductions exceed the base the result is held at
        // zero.
        r.set("adoa", std::max(Decimal(), r.num("tarsasft") - r.num("csjalap") - r.num("elsoh")));
    }
    r.set("nemfiz4", h.num("nemfiz4"));
    r.set("nemfiz3", h.num("nemfiz3"));
    r.set("nemfiz10", h.num("nemfiz10"));
    r.set("csjoszt", h.num("nemfiz3") + h.num("nemfiz4") + h.num("nemfiz10"));
    r.set("csjigen", h.num("nemfiz4") > Decimal() ? "I" : "N");

    const Decimal allowance = engine::kedv12("MEGV", szocho);
    // Everything after this point belongs to the MEGV allowance. Without one, no rate is asked for
    // and x17 and the euro amount stay untouched.
    if (allowance.is_zero()) return;
    Decimal& rate = *run.rate;
    // The rate is shared through the run's pointer, so one usable answer serves all later persons.
    // A zero answer is not remembered as a refusal: the next record with an allowance asks again.
    if (rate.is_zero() && run.ask_rate) rate = euro_rate(run.ask_rate(ui));
    if (rate.is_zero()) {
        ui.message("FIGYELEM", std::string(k_no_euro_rate) + "\n" + m.fotorzs.str("tnev") +
                                   "\ndolgozó 1458/NY adatai hibásak lesznek\n"
                                   "Ezeket az adatokat ne adja át!\n"
                                   "Ismételje meg a feldolgozást!");
        // The file would leave without its euro amount: the error list keeps it from the
        // hand-over.
        error_row(*run.errors, run.evho, m.fotorzs, k_no_euro_rate);
    }
    r.add("alap12v", b.num("alap12"));
    r.add("megv", allowance);
    r.set("tolv", m.tol);
    r.set("igv", m.ig);
    r.set("x17", "X");
    // megf repeats the accumulated forint total, and mege converts that total instead of adding up
    // converted parts. 100 000 at a rate of 400 gives 250.00; a zero rate gives zero, which also
    // avoids the division.
    r.set("megf", r.num("megv"));
    r.set("mege", rate.is_zero() ? Decimal() : (r.num("megf") / rate).round(2));
}

// Adds the absences stored under the pay record's key to the page 02 row of the person and
// relation. Records with the same relation code share a row, so later absences continue in its
// free slots.
void page1758_02(EntrepreneursRun& run, const EntrepreneurMonth& m) {
    const std::string key = m.ber.str("azon");
    store::Cursor t = run.db.cursor("tavol");
    t.set_order("azon");
    // The row is created only after this seek succeeds, so a month without absences leaves page 02
    // without a row for the relation.
    if (!t.seek(key)) return;
    PageTable& page = run.pages.p02;
    // Must match the table key column by column: 11 characters of adosz, 2 of alkmin, then lapsz,
    // fixed at "01". Without the padding a shorter tax number would shift the later parts.
    const std::string row_key = text::pad_right(m.adosz, 11) + text::pad_right(m.alkmin, 2) + "01";
    PageRow* found = page.find(row_key);
    PageRow& r = found ? *found : page.append();
    if (!found) {
        r.set("adosz", m.adosz);
        r.set("alkmin", m.alkmin);
        r.set("lapsz", "01");
        r.set("dnev", entrepreneur_name(m.fotorzs));
    }
    if (text::trim(m.ceg.str("osig")).empty()) {
        r.set("teaor", m.ceg.str("teaor"));
        r.set("sztol", m.tol);
        r.set("szig", m.ig);
        r.set("bevtol", m.tol);
        r.set("bevig", m.ig);
    }
    r.set("nystat", m.nystat);
    for (; !t.eof() && text::starts_with(t.str("azon"), key); t.skip()) {
        const Date tol = t.date("tol"), ig = t.date("ig");
        // Keeps absences that touch the month and passes them on with their full dates, not cut to
        // the month. For March, one from 20 February to 3 March is kept with both dates as stored.
        if (tol.empty() || ig.empty() || ig < run.xd1 || tol > run.last) continue;
        const auto it = run.tbkod.find(text::trim(t.str("kod")));
        // An absence code with no tbkod in the code table has nothing to report and takes no slot.
        if (it == run.tbkod.end() || it->second.empty()) continue;
        for (int s = 1; s <= k_absence_slots_1758; ++s) {
            const std::string n = text::two_digits(s);
            // A filled etol marks a slot as taken. This works because absences without a start
            // date were skipped above; an empty one stored here would be overwritten by the next.
            if (!r.date("etol" + n).empty()) continue;
            r.set("ekod" + n, it->second);
            r.set("etol" + n, tol);
            r.set("eig" + n, ig);
            break;
        }
    }
}

} // namespace dax::returns
