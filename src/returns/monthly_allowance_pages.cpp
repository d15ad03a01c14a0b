// Pages 10, 11 and 12 of the monthly return: the simplified public charge (EKHO) of a relation,
// its START allowances, and its social contribution tax allowances by legal title.
#include <algorithm>

#include "core/text.h"
#include "engine/periods.h"
#include "engine/szocho_by_kind.h"
#include "returns/monthly_return.h"

namespace dax::returns {

namespace {

const Decimal k_zero;

Decimal times(Decimal amount, Decimal rate) {
    return (amount * rate).round();
}

engine::SzochoRecord szocho_of(const PersonMonth& pm) {
    return engine::SzochoRecord::read(pm.ber, pm.fotorzs, pm.tkieg, pm.run.kkonst);
}

// Drops the century: 2017-03-05 gives "170305". An empty date gives empty text instead of a cut of
// blanks.
std::string yymmdd(Date d) {
    return d.empty() ? std::string() : d.dtos().substr(2);
}

// The START card's kind as the form numbers it.
std::string start_kind(int type) {
    // The last two digits decide, so 121 counts as 21. The numbering has a gap: 24 becomes "5",
    // not "4".
    switch (type % 100) {
    case 21:
        return "1";
    case 22:
        return "2";
    case 23:
        return "3";
    case 24:
        return "5";
    default:
        return {};
    }
}

// The rate selects the columns that wk12 fills: Full uses m674 and m678, Half m675 and m679,
// PartTime m677 and m681.
enum class Rate { Full, Half, PartTime };

// Ties the kind passed to kedv12 to the code written on the page. The rate is a default, which
// wk12 replaces for TART and GYES.
struct Title {
    const char* kind;
    const char* jogcim;
    Rate rate;
};

// In the order in which the last kind with an amount decides the title.
const Title k_titles[] = {
    {"RESZ", "01", Rate::PartTime}, {"KOZF", "02", Rate::Half}, {"REHA", "03", Rate::Full},
    {"MEGV", "04", Rate::Full},     {"MEZG", "15", Rate::Half}, {"F9SZ", "05", Rate::Half},
    {"P180", "06", Rate::Full},     {"PEGY", "07", Rate::Half}, {"OREG", "08", Rate::Half},
    {"TART", "09", Rate::Full},     {"GYES", "10", Rate::Full}, {"SZAB", "11", Rate::Full},
    {"KUTA", "12", Rate::Full},     {"DOKT", "13", Rate::Half},
};

bool in_month(Date d, const MonthlyRun& run) {
    return !d.empty() && d >= run.xd1 && d <= run.mbevidt;
}

} // namespace

// --- page 10 ---

void wk10(PersonMonth& pm) {
    const Decimal base = pm.ber.num("ekhoalap");
    if (base.is_zero()) return;
    // Stored in the shared PersonMonth, not just in this row: wk11 and wk12 write the same member
    // into rows they create, so its value at that moment matters. A negative base gives blanks.
    pm.mkjfkod = base > k_zero ? "03" : "  ";
    bool created = false;
    PageRow& r = relation_row(pm, "10", &created);
    if (created) r.set("kjfkod", pm.mkjfkod);
    r.set("tol", pm.bertol);
    r.set("ig", pm.berig);
    r.add("ekhoalap", base);
    // The base is added up in the row, while the charges are set afresh from the sum. If a second
    // call adds 50 000 to 100 000, the 20 percent is taken from 150 000.
    const Decimal b = r.num("ekhoalap");
    r.set("ekho20", percent_of(b, "0.20"));
    r.set("egtalap", 0);
    r.set("egtszl", 0);
    const Decimal max = pm.tkieg.num("ekhomax");
    // No upper limit is written as empty text, not as 0.
    r.set("ekhomax", max.is_zero() ? std::string() : max.str(0));
    const int type = static_cast<int>(pm.tkieg.num("ekhotip").int_part());
    const bool december = pm.bertol.month() == 12;
    if (type == 4) {
        r.set("h11_4a", b);
        r.set("h11_4", percent_of(b, "0.111"));
    } else if (!december || type == 2) {
        r.set("ekho15", b);
        r.set("ek15", percent_of(b, "0.15"));
        r.set("a11_2", percent_of(b, "0.095"));
        r.set("j04_2", percent_of(b, "0.039"));
        r.set("t04_2", percent_of(b, "0.016"));
    }
}

// --- page 11 ---

void wk11(PersonMonth& pm) {
    const engine::SzochoRecord s = szocho_of(pm);
    const Decimal st27 = engine::kedv12("ST27", s), st17 = engine::kedv12("ST17", s),
                  st07 = engine::kedv12("ST07", s), khid = engine::kedv12("KHID", s),
                  nett = engine::kedv12("NETT", s);
    if ((st27 + st17 + st07 + khid + nett).is_zero()) return;
    bool created = false;
    PageRow& r = relation_row(pm, "11", &created);
    if (created) r.set("kjfkod", pm.mkjfkod);
    r.set("stk", start_kind(s.t_ny33tip));
    r.set("kx1", khid.is_zero() ? " " : "x");
    r.set("kx2", nett.is_zero() ? " " : "x");
    r.set("tol", pm.bertol);
    r.set("ig", pm.berig);
    // KHID or NETT alone still produces a row with its mark and dates, but none of the START
    // amounts below.
    if (st27 + st17 + st07 > k_zero) {
        const Decimal k19 = s.k19;
        // This product is rounded in each call and then added, whereas `mza` is rounded once from
        // the summed base; after several calls the two may differ slightly.
        r.add("tny27", times(s.t_ny33al, k19));
        r.set("stol", pm.bertol);
        r.set("sig", pm.berig);
        r.add("t_ny33al", s.t_ny33al);
        r.set("mza", times(r.num("t_ny33al"), k19));
        r.add("start00a", s.start00a);
        r.add("start15a", s.start15a);
        r.add("start25a", s.start25a);
        r.add("st27", st27);
        r.add("st17", st17);
        r.add("st07", st07);
        // What the three START bases leave over: 200 000 less 50 000, 30 000 and 20 000 is 100
        // 000. It reads the row's sums, so it must follow the additions above.
        r.set("tstx",
              r.num("t_ny33al") - r.num("start00a") - r.num("start15a") - r.num("start25a"));
        r.set("st10", percent_of(r.num("start15a"), "0.10"));
        r.set("st20", percent_of(r.num("start25a"), "0.20"));
        r.set("tst027", times(r.num("tstx"), k19));
    }
}

// Marks a zero that carries meaning: when START bases of 60 000 and 40 000 use up a base of 100
// 000, the remainder is truly 0 and not merely unfilled.
bool page11_keeps_zero(const PageRow& r, std::string_view f) {
    return f == "tst027" && r.num("tstx").is_zero() &&
           r.num("start00a") + r.num("start15a") + r.num("start25a") > k_zero &&
           r.str("kx2").empty();
}

// --- page 12 ---

void wk12(PersonMonth& pm) {
    const engine::SzochoRecord s = szocho_of(pm);
    Decimal amounts[std::size(k_titles)];
    Decimal all;
    for (std::size_t i = 0; i < std::size(k_titles); ++i) {
        amounts[i] = engine::kedv12(k_titles[i].kind, s);
        // Absolute values keep a correction from hiding a title: 500 and -500 would cancel out and
        // the page would be skipped.
        all += amounts[i].abs();
    }
    if (all.is_zero()) return;
    // Index 10 is the GYES entry of k_titles; inserting or moving a title before it requires
    // changing this index. The zero test avoids a division by zero.
    const Decimal gyes_ratio = s.alap12.is_zero() ? k_zero : amounts[10] / s.alap12;
    bool created = false;
    PageRow& r = relation_row(pm, "12", &created);
    if (created) {
        r.set("kjfkod", pm.mkjfkod);
        r.set("tol", pm.bertol);
        r.set("ig", pm.berig);
    }
    r.set("tol12", pm.bertol);
    r.set("ig12", pm.berig);
    r.add("m673a", s.t_ny33al);
    r.set("m673c", times(r.num("m673a"), s.k19));
    const engine::YearMonth month = engine::YearMonth::of(pm.run.xd1);
    for (std::size_t i = 0; i < std::size(k_titles); ++i) {
        if (amounts[i].is_zero()) continue;
        const Title& t = k_titles[i];
        Rate rate = t.rate;
        const std::string kind = t.kind;
        // When rehabilitation begins within the month, the allowance period starts on that day
        // instead of the start of the relation's period.
        if (kind == "REHA" && in_month(pm.tstb.date("rehabtol"), pm.run))
            r.set("tol12", pm.tstb.date("rehabtol"));
        if (kind == "TART") {
            Date start = pm.fotorzs.date("tartol");
            // The hiring date stands in for a missing `tartol`. If both are empty, the rate is
            // Half.
            if (start.empty()) start = pm.fotorzs.date("belep");
            rate = !start.empty() && month <= engine::evszam2(start, 2) ? Rate::Full : Rate::Half;
        }
        if (kind == "GYES")
            rate = gyes_ratio > "0.20"_d && gyes_ratio < "0.23"_d ? Rate::Full : Rate::Half;
        r.set("jogcim", t.jogcim);
        switch (rate) {
        case Rate::Full:
            r.add("m674a", s.alap12);
            r.add("m678a", s.alap12);
            r.set("m674c", times(r.num("m674a"), s.k19));
            // At the full rate no charge remains on this base, so 0 is set, while the other two
            // rates calculate the second column with k18.
            r.set("m678c", 0);
            break;
        case Rate::Half:
            r.add("m675a", s.alap12);
            r.add("m679a", s.alap12);
            r.set("m675c", times(r.num("m675a"), s.k18));
            r.set("m679c", times(r.num("m679a"), s.k18));
            break;
        case Rate::PartTime:
            r.add("m677a", s.alap12);
            r.add("m681a", s.alap12);
            r.set("m677c", times(r.num("m677a"), s.k18));
            r.set("m681c", times(r.num("m681a"), s.k18));
            break;
        }
    }
    // Cannot fall below zero: a base of 100 000 against an allowance base of 120 000 gives 0.
    r.set("m682a", std::max(k_zero, r.num("m673a") - s.alap12));
    r.set("m682c", times(r.num("m682a"), s.k19));
}

void wk12a(PersonMonth& pm) {
    const Decimal k18 = pm.run.kkonst.num("k18"), k19 = pm.run.kkonst.num("k19");
    const Decimal alap12 = pm.eber.num("alap12");
    // The rounded product is tested, so a base too small to yield any amount produces no row
    // either.
    if (times(alap12, k18).is_zero()) return;
    pm.mjogkezd = yymmdd(pm.eber.date("tol"));
    // Each call appends a row of its own, whereas wk12 goes through relation_row. The additions
    // below therefore start from an empty row.
    PageRow& r = pm.run.pages["12"].append();
    set_row_head(r, pm, "20", pm.mjogsore, pm.alkt.str("tnev"));
    r.set("tol", pm.eber.date("tol"));
    r.set("ig", pm.eber.date("ig"));
    r.set("tol12", pm.eber.date("tol"));
    r.set("ig12", pm.eber.date("ig"));
    // The title is fixed here: "05" with the Half columns, the same pair that k_titles gives for
    // F9SZ.
    r.set("jogcim", "05");
    r.add("m673a", pm.eber.num("ny33alap"));
    r.set("m673c", times(r.num("m673a"), k19));
    r.add("m675a", alap12);
    r.add("m679a", alap12);
    r.set("m675c", times(r.num("m675a"), k18));
    r.set("m679c", times(r.num("m679a"), k18));
    r.set("m682c", times(r.num("m673a") - r.num("m675a"), k19));
}

bool page12_keeps_zero(const PageRow& r, std::string_view f) {
    return f == "m682c" && r.num("m682a").is_zero();
}

} // namespace dax::returns
