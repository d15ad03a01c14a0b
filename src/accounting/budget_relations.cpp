/*
 * Sums the taxes and contributions found in a company's pay records, work periods and, on request,
 * company tax records, and writes them as a row-by-row tax summary into the workstation's work
 * tables. build_budget_relations() drives this: each charge goes to a Summary, which books it by
 * row and month and links end-month amounts to their source records. round_budget_lines() then
 * derives the figures in thousands, which must happen before the tables are filled.
 * BudgetRelationsForm takes the month and the switches, runs the build, and opens the lists and
 * the spreadsheet copy after a successful run.
 */
#include "accounting/budget_relations.h"

#include <algorithm>
#include <map>
#include <span>

#include "accounting/public_charges.h"
#include "accounting/report_context.h"
#include "app/workstation.h"
#include "core/text.h"
#include "core/thousands.h"
#include "forms/values.h"
#include "platform/report/row_source.h"
#include "platform/store/cursor.h"
#include "schema/widths.h"

namespace dax::accounting {

namespace store = platform::store;
using forms::Value;

// Each entry holds the row code, its text, the tax kind and, for a part row, the total row it also
// counts into. The position here is the index shared by BudgetLine and Link::row, and the rounding
// and the table writing follow this order. A total row named in the last column must itself stand
// in the table, because add() books on its index without a check.
const std::array<BudgetRow, 31> k_budget_rows = {{
    {"0001", "1708A személyi jövedelemadó összesen (an:103)", "103", ""},
    {"0002", "Egyes meghatározott jutt.után a kifiz. terh.a.", "103", "0001"},
    {"0003", "Béren kívüli juttatásokat terhelő adó", "103", "0001"},
    {"0005", "Reprezentáció, üzleti ajándék után fiz. szja", "103", "0001"},
    {"0006", "Más a kifizetőt terhelő szja", "103", "0001"},
    {"0007", "1708A M.személytől levont szja (nincs 1708M-en)", "290", ""},
    {"0008", "Külföldi illetőségű magánszemélytől levont szja.", "290", "0007"},
    {"0009", "Kamatjövedelmet terhelő adó", "290", "0007"},
    {"0010", "Fémkereskedelmi engedélyköteles átruh.levont a.", "290", "0007"},
    {"0011", "Vadon gyűjtött termék, termény értékes.tek.levont szja.", "290", "0007"},
    {"0012", "Társasházaknak kifizetett jövedelemből levont a.", "290", "0007"},
    {"0013", "Egyéni vállalkozó saját szja", "103", "0001"},
    {"0016", "14%-os EHO", "152", ""},
    {"0017", "22%-os EHO", "152", ""},
    {"0020", "Szakképzési hozzájárulás", "182", ""},
    {"0035", "Magánszemélyhez rendelt, levont szja (an: 290)", "290", ""},
    {"0036", "Levont küldönadó összesen (an: 305)", "305", ""},
    {"0049", "SZOCHO összesen (an:258)", "258", ""},
    {"0058", "Magánszemélytől levont nyugdíjjárulék (an: 291)", "291", ""},
    {"0059", "Korkedvezménybiztosítási járulék (an:187)", "187", ""},
    {"0060", "Felsz.dij után fizetett, egyéni váll.nyugd.j., (125)", "125", ""},
    {"0065", "Egyéni vállalkozó egészségbiztosítási jár. (188)", "188", ""},
    {"0067", "Társas vállalkozást terhelő egész.szolg.jár.(124)", "124", ""},
    {"0068", "Magánszemélytől levont %-os EHO (an: 152)", "152", ""},
    {"0072", "Nem biztosított után fizetett 22 % EHO alap (an: 152)", "152", ""},
    {"0084", "Egészségbiztosítási és munkaerőp. Alap (an:293)", "293", ""},
    {"0085", "EGT EKHO (an: 197)", "197", ""},
    {"0086", "Kifizetőt terhelő EKHO (an: 190)", "190", ""},
    {"0087", "Nyugdíjas EKHO (an: 193)", "193", ""},
    {"0088", "Magánszemély terhelő EKHO (an: 191)", "191", ""},
    {"0091", "Egyszerűsített foglalkozt.közteher (an: 239)", "239", ""},
}};

namespace {

constexpr const char* k_company_heading = "Céges adókkal";

// Gives -1 for a code that has no row, which add() and company_taxes() take as nothing to book.
int row_index(std::string_view sor) {
    for (std::size_t i = 0; i < k_budget_rows.size(); ++i)
        if (sor == k_budget_rows[i].sor) return static_cast<int>(i);
    return -1;
}

// "0001" and "0007" gather their part rows; nothing is booked on them directly.
bool total_row(std::size_t i) {
    const std::string_view sor = k_budget_rows[i].sor;
    return sor == "0001" || sor == "0007";
}

// What an end-month amount came from.
struct Link {
    // Index into k_budget_rows of the row booked directly; the total row above it gets no link.
    int row = 0;
    Decimal ft;
    char kind = 'B'; // 'B' pay record, 'C' company tax, 'E' work period
    std::int64_t recno = 0;
    std::string azon, dnev;
};

// Holds one BudgetLine for each entry of k_budget_rows, at the same index. The lines are sized in
// the constructor, so book() can index them directly.
class Summary {
public:
    explicit Summary(int end_month) : end_(end_month), lines_(k_budget_rows.size()) {}

    // `hbeu` / `hbeuc1`: the amount on the row, and on its total row.
    void add(const char* sor, Decimal amount, int month, char kind, std::int64_t recno,
             const std::string& azon, const std::string& dnev) {
        // Zero amounts stop here, so callers may offer every candidate row without testing it, and
        // no link arises from an empty charge. The month check protects the `month - 1` index in
        // book().
        if (amount.is_zero() || month < 1 || month > 12) return;
        const int i = row_index(sor);
        if (i < 0) return;
        const bool end = month == end_;
        // A part row's amount is booked twice, first on its total row and then on itself. For
        // example, 1000 on "0003" in the end month adds 1000 to both "0001" and "0003", but leaves
        // a single link, on "0003".
        if (const char* s = k_budget_rows[static_cast<std::size_t>(i)].sum1; s[0] != '\0')
            book(row_index(s), amount, month, end);
        book(i, amount, month, end);
        if (end) links_.push_back({i, amount, kind, recno, azon, dnev});
    }
    std::vector<BudgetLine>& lines() { return lines_; }
    const std::vector<Link>& links() const { return links_; }

private:
    // `fts` gathers the booked months together, `ft` only the end month. With end month 3, amounts
    // of 500 in month 2 and 700 in month 3 give an `fts` of 1200 and an `ft` of 700.
    void book(int i, Decimal amount, int month, bool end) {
        BudgetLine& l = lines_[static_cast<std::size_t>(i)];
        l.month[static_cast<std::size_t>(month - 1)] += amount;
        l.fts += amount;
        if (end) l.ft += amount;
    }
    int end_;
    std::vector<BudgetLine> lines_;
    std::vector<Link> links_;
};

// Spreads one pay record over the rows. For an entrepreneur the same figures land elsewhere:
// `jovado` on "0013" instead of "0035", the pension on "0060" instead of "0058", and the health
// part on "0065" instead of "0084". Each pair must switch on the same test, or an amount would be
// booked twice or lost.
void pay_record(Summary& s, const PayRecordCharges& p, const ChargeRun& run) {
    const bool vall = p.entrepreneur();
    const Decimal k19 = run.kkonst.num("k19");
    // Type 4 sends the `ekhoalap` charge to "0087" and any other type sends it to "0088", at a
    // different rate. "0086" is charged on the same base whatever the type.
    const int ekhotip = static_cast<int>(p.tkieg.num("ekhotip").to_int());
    const Decimal ekhoalap = p.num("ekhoalap");
    const Decimal zero;
    // On "0035" the corrections count with their sign: a `jovado` of 30000, a `k_ado` of 2000,
    // arrears of 500 and refunds of 1500 give 31000.
    const std::pair<const char*, Decimal> amounts[] = {
        {"0002", charge(p.havi_num("jut95"), k_rate_15)},
        {"0003", charge(p.havi_num("jut25"), k_rate_15)},
        {"0013", vall ? p.num("jovado") : zero},
        {"0016", charge(p.num("eho10a"), k_rate_14)},
        {"0017", charge(p.num("eho27a"), k19) + charge(p.havi_num("jut95"), k19) +
                     charge(p.num("eho27b"), k_rate_0944)},
        {"0020", p.szakkep},
        {"0035", vall ? zero
                      : p.num("jovado") + p.havi_num("k_ado") + p.adjustments.arrears -
                            p.adjustments.refunds},
        {"0049", p.fado},
        {"0058", vall ? zero : p.pension()},
        {"0059", early_retirement(p, run)},
        {"0060", charge(p.num("ny15alap"), k_rate_15) + (vall ? p.pension() : zero)},
        {"0065", vall ? p.health() : zero},
        {"0067", p.koppny},
        {"0068", charge(p.num("e04alap"), k_rate_14)},
        {"0072", charge(p.num("eg11alap"), k19)},
        {"0084", vall ? zero : p.health()},
        {"0086", charge(ekhoalap, k_rate_20)},
        {"0087", ekhotip == 4 ? charge(ekhoalap, k_rate_111) : zero},
        {"0088", ekhotip != 4 ? charge(ekhoalap, k_rate_15) : zero},
    };
    for (const auto& [sor, ft] : amounts)
        s.add(sor, ft, p.month, 'B', p.ber->recno(), p.azon21, p.name);
}

// Books a work period on the same Summary as the pay records, but with kind 'E' and the `eber`
// record number, so that its links stay distinguishable.
void work_period(Summary& s, const WorkPeriod& w) {
    const std::int64_t rec = w.eber->recno();
    const std::string azon = w.eber->str("azon");
    auto add = [&](const char* sor, Decimal ft) {
        s.add(sor, ft, w.month, 'E', rec, azon, w.name);
    };
    // A period with a `ktjegy` amount is booked on "0091" alone; its tax, pension and health
    // figures are then not read at all. The two branches must stay exclusive.
    if (w.num("ktjegy").is_zero()) {
        add("0035", w.num("jovado"));
        add("0049", w.num("esz27"));
        add("0058", w.pension());
        add("0084", w.health());
    } else {
        add("0091", w.num("ktjegy"));
    }
}

// Adds the `cado` records of the company, from the start of the year up to the end month. One
// record can feed up to three rows: "0016", "0017" and the row named by its own code.
void company_taxes(store::Database& db, Summary& s, const ChargeRun& run) {
    store::Cursor c = db.cursor("cado");
    c.set_order("evho");
    // The key begins with the company and the year-month, so seeking company plus year enters at
    // that year, and the loop can stop at the first key past the range instead of reading on.
    for (c.seek(run.cazon + run.year); !c.eof(); c.skip()) {
        const std::string key = c.key();
        if (text::left(key, schema::k_cazon_width) != run.cazon) break;
        const std::string ym = text::substr(key, schema::k_cazon_width, schema::k_evho_width);
        // Year and month compare correctly as text because both have fixed width: with an end of
        // "201803", a key of "201804" ends the loop.
        if (ym > run.end_ym) break;
        const int month = std::stoi(ym.substr(4, 2));
        const std::string kod = c.str("kod");
        const std::string dnev = c.str("megn");
        auto add = [&](const char* sor, Decimal ft) {
            s.add(sor, ft, month, 'C', c.recno(), kod, dnev);
        };
        // These two amounts are booked before the code is looked at, so they count even when the
        // code below has no row or names a total row.
        add("0016", c.num("ftegb10"));
        add("0017", c.num("ftegb"));
        // Row codes are the record's code with a zero in front: "016" becomes "0016".
        const std::string row = "0" + kod;
        // Nothing is booked on a total row itself: it only gathers its part rows.
        const int i = row_index(row);
        if (i < 0 || total_row(static_cast<std::size_t>(i))) continue;
        // Codes below "007" take their amount from `ftja`, the others from `ftszja`. So "005"
        // books `ftja` on "0005", which also raises "0001". The comparison is textual and relies
        // on the leading zeros.
        if (kod < "007")
            add(row.c_str(), c.num("ftja"));
        else
            add(row.c_str(), c.num("ftszja"));
    }
}

// The summary table, with one record for each row. `ft01` to `ft12` with `fts` hold forints,
// `eft01` to `eft12` with `efts` hold thousands. The column names are put together again when the
// records are written, so both places must build them the same way.
store::TableDef hs_table(const std::string& name) {
    std::vector<store::FieldDef> f = {store::C("cegnev", schema::k_cegnev_width).cut(),
                                      store::C("adoig", schema::k_adoig_width),
                                      store::C("ev", 4),
                                      store::C("sor", 4),
                                      store::C("sum1", 4),
                                      store::C("fejcim", 30),
                                      store::C("megn", 58),
                                      store::C("anem", 3),
                                      store::C("jel", 1),
                                      store::N("ft", 14, 2),
                                      store::N("eft", 14, 2)};
    for (int m = 1; m <= 12; ++m)
        f.push_back(store::N("ft" + text::two_digits(m), 10));
    f.push_back(store::N("fts", 10));
    for (int m = 1; m <= 12; ++m)
        f.push_back(store::N("eft" + text::two_digits(m), 10));
    f.push_back(store::N("efts", 10));
    return {name, std::move(f), {{"sor", "sor"}}};
}

// The list table mixes three kinds of record: the summary rows fill `sor`, `megn` and `ft`, the
// heading of a row's analysis fills `amegn` and `aft`, and its detail records fill `azon`, `dnev`
// and `dft`. `tip` tells which group a record belongs to.
store::TableDef hb_table(const std::string& name) {
    return {name,
            {store::C("azon", 21), store::C("dnev", k_person_name_width).cut(),
             store::C("cegnev", schema::k_cegnev_width).cut(),
             store::C("adoig", schema::k_adoig_width), store::C("tol", 10), store::C("ig", 10),
             store::C("fejcim", 30), store::C("sor", 4), store::C("megn", 60), store::C("anem", 3),
             store::N("ft", 10), store::C("jel", 1), store::C("tip", 4), store::C("amegn", 60),
             store::N("aft", 10), store::N("dft", 10), store::C("sum1", 4)},
            {{"sor", "sor"}, {"sum1", "sum1"}}};
}

// The order of the definitions matters: build_budget_relations() reaches the tables by position, 0
// for HS, 1 for HB, 2 for W1, 3 for HDA and 4 for MGJ. A new table belongs at the end.
std::vector<store::TableDef> budget_tables(const std::string& ws) {
    // Record numbers of any size: a table past 99 999 records keeps its links.
    return {
        hs_table(app::work_table_name(ws, "HS")),
        hb_table(app::work_table_name(ws, "HB")),
        {app::work_table_name(ws, "W1"),
         {store::C("sorsz", 4), store::N("ft", 12), store::N("brc", 10), store::N("carc", 10),
          store::N("erc", 10)},
         {{"sorsz", "sorsz"}}},
        {app::work_table_name(ws, "HDA"),
         {store::C("adosz", schema::k_adosz_width), store::C("dnev", k_person_name_width).cut()},
         {{"adosz", "adosz"}}},
        {app::work_table_name(ws, "MGJ"),
         {store::C("rmez", 5), store::C("datum", 6), store::C("ww", 21 + 1 + k_person_name_width)},
         {}}};
}

} // namespace

// Fills `efts` and `emonth` from the forint sums. The year figure has to come first, because the
// monthly figures are afterwards fitted with it as an input.
void round_budget_lines(std::vector<BudgetLine>& lines, int end_month) {
    // The clamp keeps the spans below within the twelve months; an end month of 0 gives empty
    // spans and leaves the monthly figures at zero.
    const std::size_t e = static_cast<std::size_t>(std::clamp(end_month, 0, 12));
    // The tax-kind step over the part rows of each kind, in row-code order.
    std::map<std::string, std::vector<std::size_t>> kinds;
    // Total rows are rounded on their own and kept out of the kinds, since their forints are
    // already in the part rows. Kind "103" thus holds "0002", "0003", "0005", "0006" and "0013",
    // but not "0001", which would count the same money twice.
    for (std::size_t i = 0; i < k_budget_rows.size(); ++i) {
        if (total_row(i))
            lines[i].efts = core::thousands(lines[i].fts);
        else
            kinds[k_budget_rows[i].anem].push_back(i);
    }
    for (const auto& [kind, rows] : kinds) {
        std::vector<Decimal> totals;
        for (std::size_t i : rows)
            totals.push_back(lines[i].fts);
        // The rows of a kind are rounded in one call, and the result is read back by position, so
        // `totals` and `rows` must keep the same order.
        const std::vector<Decimal> years = core::kind_year_thousands(totals);
        for (std::size_t j = 0; j < rows.size(); ++j)
            lines[rows[j]].efts = years[j];
    }
    for (BudgetLine& l : lines) {
        const std::vector<Decimal> figures =
            core::monthly_thousands(std::span<const Decimal>(l.month.data(), e));
        // Clearing the whole array first leaves the months after the end month at zero, also when
        // the lines were rounded before for a later month.
        l.emonth = {};
        for (std::size_t m = 0; m < e; ++m)
            l.emonth[m] = figures[m];
        core::push_back(std::span<Decimal>(l.emonth.data(), e), l.efts);
    }
}

// Uses the same definitions as the build, so the tables have one structure whether or not a run
// has taken place.
void create_budget_tables(store::Database& db, const std::string& workstation) {
    for (const store::TableDef& def : budget_tables(workstation))
        db.create_work_table(def);
}

// Calculates everything in memory first and touches the work tables only afterwards, so a failure
// while reading the records happens before any table is changed. Returns a copy of the lines,
// since the Summary ends with this function.
std::vector<BudgetLine> build_budget_relations(store::Database& db, const BudgetRequest& req) {
    ChargeRun run = charge_run(db, req.cazon, req.year, req.end_month, req.today);
    const std::string ws = req.workstation;
    // The start month goes only into the `tol` column as a label; charge_run() is not given it, so
    // it does not narrow the amounts.
    const std::string tol = req.year + text::two_digits(req.start_month);
    const std::string ig = run.end_ym;
    const std::string fejcim = req.company_taxes ? k_company_heading : "";
    const std::string cegnev = run.ceg.str("nev"), adoig = run.ceg.str("adoig");

    Summary s(req.end_month);
    std::map<std::string, std::string> names; // `W<ws>HDA`, by tax identifier
    std::vector<std::string> name_order;
    // The first name met for a tax identifier stays, and later ones are ignored. The separate
    // vector keeps the order of meeting, which the map, sorted by identifier, would lose.
    auto met = [&](const std::string& adosz, const std::string& name) {
        if (names.emplace(adosz, name).second) name_order.push_back(adosz);
    };
    long done = 0;
    const long total = static_cast<long>(db.cursor("ber").reccount());
    // Counts its own calls and ignores the number passed in; the total is the record count of the
    // whole `ber` table. It must be set before the walks, which receive `run`.
    run.progress = [&](long) {
        ++done;
        if (req.progress) req.progress(done, total);
    };
    walk_pay_records(db, run, [&](const PayRecordCharges& p) {
        met(p.fotorzs->str("adosz"), p.name);
        pay_record(s, p, run);
    });
    walk_work_periods(db, run, [&](const WorkPeriod& w) {
        met(w.alkt->str("adosz"), w.name);
        work_period(s, w);
    });
    // Company taxes have to be booked before the rounding, or they would be in the forint columns
    // but not in the thousands.
    if (req.company_taxes) company_taxes(db, s, run);
    std::vector<BudgetLine>& lines = s.lines();
    round_budget_lines(lines, req.end_month);

    const std::vector<store::TableDef> defs = budget_tables(ws);
    // The five tables are created and filled within one transaction, committed after the last
    // append, so they belong to the same run.
    store::Transaction tx(db);
    for (const store::TableDef& def : defs)
        db.create_work_table(def);
    {
        store::Cursor hs = db.cursor(defs[0].name);
        for (std::size_t i = 0; i < k_budget_rows.size(); ++i) {
            const BudgetRow& r = k_budget_rows[i];
            const BudgetLine& l = lines[i];
            std::map<std::string, store::Value> v = {{"cegnev", cegnev},
                                                     {"adoig", adoig},
                                                     {"ev", req.year},
                                                     {"sor", std::string(r.sor)},
                                                     {"sum1", std::string(r.sum1)},
                                                     {"fejcim", fejcim},
                                                     {"megn", std::string(r.megn)},
                                                     {"anem", std::string(r.anem)},
                                                     {"ft", l.ft},
                                                     {"fts", l.fts},
                                                     {"efts", l.efts}};
            // Months count from 0 in the arrays and from 1 in the column names: index 0 goes to
            // `ft01` and `eft01`.
            for (std::size_t m = 0; m < 12; ++m) {
                v["ft" + text::two_digits(static_cast<int>(m) + 1)] = l.month[m];
                v["eft" + text::two_digits(static_cast<int>(m) + 1)] = l.emonth[m];
            }
            hs.append(v);
        }
    }
    std::vector<std::pair<std::string, std::string>> details; // `W<ws>MGJ`'s azon and name
    {
        store::Cursor hb = db.cursor(defs[1].name);
        auto head = [&]() -> std::map<std::string, store::Value> {
            return {
                {"cegnev", cegnev}, {"adoig", adoig}, {"tol", tol}, {"ig", ig}, {"fejcim", fejcim}};
        };
        // The summary records come first and carry the end month's amount. Their `tip` of "1000"
        // differs from each row code, which keeps them apart from the analysis records below.
        for (std::size_t i = 0; i < k_budget_rows.size(); ++i) {
            auto v = head();
            v["sor"] = std::string(k_budget_rows[i].sor);
            v["megn"] = std::string(k_budget_rows[i].megn);
            v["anem"] = std::string(k_budget_rows[i].anem);
            v["ft"] = lines[i].ft;
            v["tip"] = std::string("1000");
            hb.append(v);
        }
        if (req.analytics) {
            // The links are grouped by row so that details follow their own heading. The pointers
            // stay valid because nothing is added to the Summary any more.
            std::vector<std::vector<const Link*>> by_row(k_budget_rows.size());
            for (const Link& l : s.links())
                by_row[static_cast<std::size_t>(l.row)].push_back(&l);
            for (std::size_t i = 0; i < k_budget_rows.size(); ++i) {
                // The heading is written for every row, also for one without links, such as the
                // total rows, whose money is detailed under their part rows.
                auto v = head();
                v["tip"] = std::string(k_budget_rows[i].sor);
                v["amegn"] = std::string(k_budget_rows[i].megn);
                v["aft"] = lines[i].ft;
                hb.append(v);
                for (const Link* l : by_row[i]) {
                    auto d = head();
                    d["tip"] = std::string(k_budget_rows[i].sor);
                    d["dft"] = l->ft;
                    d["azon"] = l->azon;
                    d["dnev"] = l->dnev;
                    hb.append(d);
                    // Only identifiers that end in the end month go on to MGJ: with "201803" as
                    // the end, an `azon` closing in "201803" is taken. Trailing blanks are cut
                    // first, as they would hide the ending, and the size check keeps `substr`
                    // within the text.
                    const std::string a = text::trim_right(l->azon);
                    if (a.size() >= 6 && a.substr(a.size() - 6) == ig)
                        details.emplace_back(l->azon, l->dnev);
                }
            }
        }
    }
    {
        store::Cursor w1 = db.cursor(defs[2].name);
        for (const Link& l : s.links()) {
            // The kind decides which column receives the record number: a link of kind 'E' to
            // record 120 sets `erc` to 120, and the other two columns are not given a value. W1 is
            // written with or without the analysis.
            const char* field = l.kind == 'B' ? "brc" : l.kind == 'C' ? "carc" : "erc";
            w1.append({{"sorsz", std::string(k_budget_rows[static_cast<std::size_t>(l.row)].sor)},
                       {"ft", l.ft},
                       {field, Decimal(l.recno)}});
        }
    }
    {
        store::Cursor hda = db.cursor(defs[3].name);
        for (const std::string& adosz : name_order)
            hda.append({{"adosz", adosz}, {"dnev", names[adosz]}});
    }
    {
        store::Cursor mgj = db.cursor(defs[4].name);
        for (const auto& [azon, dnev] : details)
            mgj.append({{"datum", ig}, {"ww", text::trim_right(azon) + " " + dnev}});
        mgj.append({{"datum", ig}, {"ww", "Dolgozók száma:" + std::to_string(details.size())}});
    }
    tx.commit();
    return lines;
}

// --- the form ------------------------------------------------------------------------------

BudgetRelationsForm::BudgetRelationsForm(const forms::AppContext& app) : WorkingForm(app) {}

forms::Form BudgetRelationsForm::layout() const {
    forms::Page p("");
    p.add(forms::NumBox("honap1", "Hónap", 2).readonly())
        .add(forms::NumBox("honap", "", 2))
        .add(forms::CheckBox("analit", "Analitikával"))
        .add(forms::CheckBox("ceges", "Céges adókkal"))
        .add(forms::ComboBox("lista", "", 24))
        .add(forms::Label("status", ""));
    return forms::Form(k_form, "Költségvetési kapcsolat")
        .with_rights("HBE")
        .page(std::move(p))
        .with_context()
        .with_buttons({forms::Button::of("b_start"), forms::Button::of("c_info"),
                       forms::Button::of("exbe"), forms::Button::of("c_exit")});
}

// Offers the months for which pay records or work periods exist in the working year, and creates
// the work tables before the first run.
bool BudgetRelationsForm::start(platform::prompt::Ui&) {
    const std::string year = evho().substr(0, 4);
    const MonthRange r = month_range(
        {pay_record_months(env(), cazon(), year), work_period_months(env(), cazon(), year)},
        today());
    start_ = r.start;
    last_ = r.last;
    end_ = r.end;
    create_budget_tables(env(), app().workstation);
    return true;
}

Value BudgetRelationsForm::value(const std::string& box) const {
    if (box == "honap1") return Decimal(start_);
    if (box == "honap") return Decimal(end_);
    if (box == "analit") return analytics_;
    if (box == "ceges") return company_taxes_;
    if (box == "lista") return list_;
    if (box == "status") return status_;
    return std::string();
}

bool BudgetRelationsForm::edit(const std::string& box, const Value& v, platform::prompt::Ui& ui) {
    if (box == "honap") {
        const auto n = forms::number_of(v);
        // A missing or fractional number becomes -1, so it fails the range test together with
        // months outside the offered range, and the old end month is kept.
        const int m = n && n->is_integer() ? static_cast<int>(n->int_part()) : -1;
        if (m < start_ || m > last_) {
            ui.message("HIBA", "Hibás választás.");
            return false;
        }
        end_ = m;
        // The finished lists no longer match the new month, so they are hidden until the next run;
        // the two check boxes below do the same.
        shown_ = false;
        return true;
    }
    if (box == "analit" || box == "ceges") {
        // A value that is not a bool counts as unticked.
        const bool* b = std::get_if<bool>(&v);
        (box == "analit" ? analytics_ : company_taxes_) = b && *b;
        shown_ = false;
        return true;
    }
    if (box == "lista") {
        // Choosing a list does not hide the results, because each list reads tables the last run
        // has already filled.
        list_ = forms::text_of(v);
        return true;
    }
    return false;
}

forms::BoxState BudgetRelationsForm::state(const std::string& box) const {
    forms::BoxState s;
    if (box == "lista" || box == "c_info" || box == "exbe") s.visible = shown_;
    if (box == "honap1") s.read_only = true;
    return s;
}

std::vector<forms::Choice> BudgetRelationsForm::choices(const std::string& box) const {
    if (box == "lista")
        return {{"hbe", "Jelölt időszakra Ft"},
                {"hbe1", "Teljes évre Ft"},
                {"hbe2", "Teljes évre Eft"}};
    return {};
}

// The list and spreadsheet buttons work only while results are shown; otherwise, like any other
// button, they are passed on to the base form.
void BudgetRelationsForm::press(const std::string& button, platform::prompt::Ui& ui) {
    if (button == "b_start")
        run(ui);
    else if (button == "c_info" && shown_)
        list(ui);
    else if (button == "exbe" && shown_)
        spreadsheet(ui);
    else
        WorkingForm::press(button, ui);
}

bool BudgetRelationsForm::run(platform::prompt::Ui& ui) {
    // An end month of 0 stands for no month to work on, so nothing is started.
    if (end_ == 0 || end_ < start_) {
        ui.message("HIBA", "Hibás választás.");
        return false;
    }
    // Cleared before the work starts, so a run that fails leaves the lists and the copy
    // unavailable.
    shown_ = false;
    BudgetRequest req;
    req.workstation = app().workstation;
    req.cazon = cazon();
    req.year = evho().substr(0, 4);
    req.start_month = start_;
    req.end_month = end_;
    req.analytics = analytics_;
    req.company_taxes = company_taxes_;
    req.today = today();
    req.progress = [this, &ui](long done, long total) {
        // Both numbers are padded to five places to keep the text from shifting: 12 of 340 shows
        // as "   12/  340".
        status_ = text::pad_left(std::to_string(done), 5) + "/" +
                  text::pad_left(std::to_string(total), 5);
        ui.progress(status_, done, total);
    };
    // Errors end here as a message, and the progress display is cleared on this path as well as
    // after success.
    try {
        build_budget_relations(env(), req);
    } catch (const std::exception& e) {
        ui.progress("", 0, 0);
        ui.message("HIBA", e.what());
        return false;
    }
    ui.progress("", 0, 0);
    // Each successful run goes back to the end-month list, whatever was chosen before.
    list_ = "hbe";
    shown_ = true;
    return true;
}

void BudgetRelationsForm::list(platform::prompt::Ui& ui) {
    // The two full-year lists read HS; the end-month list reads HB, which also holds the analysis
    // records when they were asked for.
    const bool summary = list_ == "hbe1" || list_ == "hbe2";
    auto work = app::okfil(env(), ui, app().workstation, app().workdir, summary ? "HS" : "HB");
    if (!work.ok || !host_) return;
    // HS is read by row code. HB is read without an index, in the order of writing, which keeps
    // each heading directly before its details.
    work.table->set_order(summary ? "sor" : "");
    platform::report::CursorSource rows(*work.table);
    forms::ReportContext ctx =
        report_context(host_.get(), reports_dir_, cazon(), hvez().str("cegnev"),
                       evho().substr(0, 4) + text::two_digits(end_));
    forms::lst(ui, list_, rows, ctx);
}

// Copies HB whichever list is chosen, and does nothing when no copy dialog has been set.
void BudgetRelationsForm::spreadsheet(platform::prompt::Ui& ui) {
    if (copy_dialog_)
        copy_dialog_(
            env(),
            forms::TableCopyRequest{app::work_table_name(app().workstation, "HB"), "XLS", 0, {}},
            ui);
}

} // namespace dax::accounting
