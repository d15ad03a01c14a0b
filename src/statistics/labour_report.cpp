/*
 * Builds the monthly labour statistics of a firm, or in the notes variant one row for a range of
 * months. build_labour_statistics walks the payroll rows in date order, gets a headcount share and
 * a category for each, has munka1 turn the pay into six measures, and passes them to Gathering,
 * which adds them to the category's columns, the sum columns and a per-person analytics table. For
 * the report it adds the simplified-employment periods and has build_summary condense the month
 * rows. The item grid and the two list builders at the end then read the analytics table.
 */
#include "statistics/labour_report.h"

#include <map>
#include <optional>
#include <stdexcept>
#include <unordered_map>

#include "accounting/pay_item_value.h"
#include "core/text.h"
#include "engine/firm_rules.h"
#include "payslips/analytics_frame.h"
#include "payslips/monthly_list.h"
#include "platform/store/cursor.h"
#include "platform/store/dbf/dbf.h"
#include "platform/store/earlier_year.h"
#include "schema/widths.h"
#include "setup/pay_item_parameters.h"
#include "timedata/pay_items.h"

namespace dax::statistics {

namespace store = platform::store;
using store::C;
using store::D;
using store::L;
using store::N;

namespace {

// The groups of the month table, in its field order.
const std::vector<std::string_view> k_month_groups = {"TF1", "TF2", "TS1", "TS2", "NTF", "NTS",
                                                      "M60", "EAN", "EGY", "KUL", "S09", "S11",
                                                      "S18", "S25", "S26", "HHH"};
// Extra columns for public employment. A row's measures are added here on top of its ordinary
// category, so these columns are not part of a total with the others.
const std::vector<std::string_view> k_public_groups = {"TFK1", "TFK2", "TSK1", "TSK2",
                                                       "NTFK", "NTSK", "M60K"};
// The range table has columns for three measures per group and one sum group, S18.
const std::vector<std::string_view> k_notes_groups = {
    "TF1", "TS1", "NTF", "NTS", "TFN", "TSN", "NFN", "NSN", "TOV", "EGY", "TUL", "S18", "HHH"};
// The categories of the item grids, in their order.
const std::vector<std::string_view> k_report_items = {"TF1", "TF2", "TS1", "TS2", "NTF", "NTS",
                                                      "M60", "EAN", "EGY", "KUL", "HHH"};
// The sum groups have no items, because analytics rows are written under a category and never
// under a sum; a picked sum would find no rows.
const std::vector<std::string_view> k_notes_items = {"TF1", "TS1", "NTF", "NTS", "TFN", "TSN",
                                                     "NFN", "NSN", "TOV", "EGY", "TUL", "HHH"};

const char* const k_industry_text = "Ipar";
const char* const k_services_text = "Mezőgazdaság,kereskedelem,szogáltatás";

// Two digits keep the names at a fixed length: measure 1 gives "_01". build_summary recognises the
// headcount columns by exactly this ending.
std::string measure_suffix(int n) {
    return "_" + text::two_digits(n);
}

// Adds the columns group by group, so TF1_01 to TF1_06 stand together before TF2_01.
void add_groups(std::vector<store::FieldDef>& f, const std::vector<std::string_view>& groups,
                int measures) {
    for (std::string_view g : groups)
        for (int n = 1; n <= measures; ++n)
            f.push_back(N(std::string(g) + measure_suffix(n), 12, 3));
}

// The fields of a payroll row that the run reads.
std::vector<std::string_view> ber_fields() {
    // The returned views point into these strings, which is why the vector is static and outlives
    // the call. A column newly used by read_pay or by the row loop has to be added here as well.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> v = {
            "azon",   "feorsz",   "alkmin", "fogjel1", "bber",   "oszjar",   "ledora",
            "lednap", "telora",   "teltuo", "berido",  "berdb",  "berfizun", "berszab",
            "bertan", "bertvtav", "alloft", "allotft", "mozber", "ny8ft",    "ny2ft"};
        for (int n = 0; n <= 13; ++n) {
            v.push_back("bkod" + std::to_string(n));
            v.push_back("berft" + std::to_string(n));
        }
        return v;
    }();
    return {names.begin(), names.end()};
}

// One payroll row's person as the analytics rows carry it.
struct Person {
    // The defaults stand for an employee without a master row: sex 0, empty dates and empty names.
    // The payroll row is then judged with these values.
    bool found = false;
    int neme = 0;
    Date szido, belep, kilepdat;
    std::string nevind, dnev;
};

// Without a tstb row the values stay at 0 hours, an empty text and an empty date.
struct Place {
    Decimal orakeret;
    std::string allampe;
    Date kftol;
};

// The rows being gathered: the month (or range) table and the analytics table.
class Gathering {
public:
    Gathering(const LabourRunSettings& s, std::string cegnev, std::string ksh)
        : s_(s), months_(s.variant == LabourVariant::Report ? labour_month_table(s.month_table)
                                                            : notes_range_table(s.month_table)),
          analytics_(labour_analytics_table(s.analytics_table)), cegnev_(std::move(cegnev)),
          ksh_(std::move(ksh)) {
        // The analytics show the measure before the category, so TF1_01 gets "ÁTL.ÁLL.LÉTSZ Teljes
        // m.időben fogl.fiz.,férfi".
        for (const LabourItem& i : labour_items(s.variant))
            item_text_.emplace(i.kulcs, text::trim(i.megn2) + " " + i.megn1);
    }

    struct Who {
        std::string neviaz, dnev, alkmin, feorsz;
        Decimal hetiido;
    };

    // `munka2`: the measures of one row under `category` in month `m`.
    void add(const std::string& category, int m, const std::array<Decimal, k_measures>& v,
             const Who& who, bool protected_age, bool public_employment) {
        const bool report = s_.variant == LabourVariant::Report;
        const std::string evho = std::to_string(s_.year) + text::two_digits(m);
        bool created = false;
        // The report keeps one row per month, keyed by evho. The notes variant passes an empty
        // key, so the whole range falls into a single row.
        payslips::WorkRows::Row& r =
            report ? months_.row({{"evho", evho}}, created) : months_.row({}, created);
        if (created) {
            months_.set(r, "cazon", s_.cazon);
            months_.set(r, "cegnev", cegnev_);
            months_.set(r, "ksh", ksh_);
            if (!report) months_.set(r, "tolig", tolig());
        }
        if (report) {
            months_.set(r, "nyt1", std::string(s_.industry ? "1042" : "1872"));
            months_.set(r, "agaz1", std::string(s_.industry ? k_industry_text : k_services_text));
            months_.set(r, "kovho1", std::string(s_.industry ? "20" : "15"));
        }
        // The notes table has no columns beyond _03, so the last three measures are dropped there.
        const int measures = report ? k_measures : 3;
        for (int n = 1; n <= measures; ++n) {
            const Decimal value = v[static_cast<std::size_t>(n - 1)];
            const std::string suffix = measure_suffix(n);
            months_.add(r, category + suffix, value);
            add_sums(r, category, n, value);
            // A zero measure makes no analytics row, which keeps the person lists to items with a
            // value. The total is not affected.
            if (!value.is_zero()) add_analytics(category + suffix, evho, value, who);
        }
        // The protected-age column takes the headcount share alone, v[0], and none of the amounts.
        if (report && protected_age) months_.add(r, "KOR1_01", v[0]);
        if (report && public_employment) {
            const std::string column = public_employment_column(category);
            // An empty name means that the category has no public-employment counterpart, and the
            // row then counts in its ordinary columns alone.
            if (!column.empty())
                for (int n = 1; n <= k_measures; ++n)
                    months_.add(r, column + measure_suffix(n), v[static_cast<std::size_t>(n - 1)]);
        }
    }

    void write(store::Database& db) {
        months_.write(db);
        analytics_.write(db);
    }
    payslips::WorkRows& months() { return months_; }

private:
    // The text fills the 15 characters of the field, for example "2017.01-2017.05".
    std::string tolig() const {
        const std::string y = std::to_string(s_.year);
        return y + "." + text::two_digits(s_.from_month) + "-" + y + "." +
               text::two_digits(s_.to_month);
    }

    // Spreads one measure over the sum columns. HHH, the group of those who fit nowhere, enters no
    // sum. In the notes variant the other categories go into S18 without further conditions.
    void add_sums(payslips::WorkRows::Row& r, const std::string& category, int n, Decimal value) {
        if (category == "HHH") return;
        const std::string suffix = measure_suffix(n);
        if (s_.variant == LabourVariant::Notes) {
            months_.add(r, "S18" + suffix, value);
            return;
        }
        const bool kul = category == "KUL";
        // S18 takes measures 1 to 4 of the domestic categories with two exceptions: EAN gives its
        // amounts but not its headcount, and EGY gives its headcount but not its amounts. S09
        // follows the same rule for measures 1 to 3.
        const bool sums18 =
            !kul && n <= 4 && !(n == 1 && category == "EAN") && !(n >= 2 && category == "EGY");
        if (sums18) months_.add(r, "S18" + suffix, value);
        if (sums18 && n <= 3) months_.add(r, "S09" + suffix, value);
        // S11 is S09 with the foreign workers' second count.
        const bool sums09_kul =
            n <= 3 && !(n == 1 && category == "EAN") && !(n >= 2 && category == "EGY");
        // KUL is let through here, and a foreign worker arrives twice, under the ordinary category
        // and under KUL. A foreign TF1 worker with a share of 1 adds 1 to S09_01 and 2 to S11_01.
        if (sums09_kul) months_.add(r, "S11" + suffix, value);
        // Overtime hours go into both S25 and S26, worked hours into S26 alone. KUL is kept out
        // because the worker's hours have already come in with the ordinary category.
        if (!kul && n == 6) months_.add(r, "S25" + suffix, value);
        if (!kul && (n == 5 || n == 6)) months_.add(r, "S26" + suffix, value);
    }

    void add_analytics(const std::string& kulcs, const std::string& evho, Decimal value,
                       const Who& who) {
        bool created = false;
        // The key is month, item and person, so several payroll rows of one person under the same
        // item add up in one line. The descriptive columns come from the first of them.
        payslips::WorkRows::Row& a =
            analytics_.row({{"evho", evho}, {"kulcs", kulcs}, {"neviaz", who.neviaz}}, created);
        if (created) {
            analytics_.set(a, "cazon", s_.cazon);
            analytics_.set(a, "cegnev", cegnev_);
            const auto it = item_text_.find(kulcs);
            analytics_.set(a, "megn", it == item_text_.end() ? std::string() : it->second);
            analytics_.set(a, "dnev", who.dnev);
            analytics_.set(a, "alkmin", who.alkmin);
            analytics_.set(a, "hetiido", who.hetiido);
            analytics_.set(a, "feorsz", who.feorsz);
        }
        analytics_.add(a, "ertek", value);
    }

    // A reference, so the settings have to outlive the gathering; add and tolig read them after
    // construction.
    const LabourRunSettings& s_;
    payslips::WorkRows months_, analytics_;
    std::string cegnev_, ksh_;
    std::unordered_map<std::string, std::string> item_text_;
};

// Codes are trimmed on both sides of the map. read_previous_year builds its map the same way, so
// one lookup form fits both years.
InsuranceAbsenceCodes read_tbkod(store::Database& db) {
    InsuranceAbsenceCodes codes;
    store::Cursor t = db.cursor("tvok");
    for (t.go_top(); !t.eof(); t.skip())
        codes[text::trim(t.str("kod"))] = text::trim(t.str("tbkod"));
    return codes;
}

// The absences of one month key, in date order.
std::vector<LabourAbsence> month_absences(store::Cursor& tavol, const std::string& azon21) {
    std::vector<LabourAbsence> out;
    // The result of the seek needs no check: if the key is missing, the cursor stands at the end
    // or on another key, and the loop condition stops at once.
    for (tavol.seek(azon21); !tavol.eof() && tavol.str("azon") == azon21; tavol.skip())
        out.push_back({tavol.str("kod"), tavol.date("tol"), tavol.date("ig")});
    return out;
}

// The key is the employee followed by year and month. For 2017, month 5 leads to "201704" and
// month 1 to "201612".
std::string previous_key(const std::string& azon15, int year, int month) {
    return month == 1 ? azon15 + std::to_string(year - 1) + "12"
                      : azon15 + std::to_string(year) + text::two_digits(month - 1);
}

// The payroll row's measures' item flags, read once per code.
class ItemFlags {
public:
    explicit ItemFlags(store::Database& db)
        : matrix_(db.cursor("matrix")), berkod_(db.cursor("berkod")) {
        berkod_.set_order("kod");
    }
    PayItemFlags operator()(int code) {
        auto it = cache_.find(code);
        if (it != cache_.end()) return it->second;
        PayItemFlags f;
        // The matrix record number is the item code itself. A code beyond the last record ends at
        // eof and leaves these four flags off.
        matrix_.go(code);
        if (!matrix_.eof()) {
            const setup::MatrixParams p = setup::MatrixParams::read(matrix_);
            f.berbol = p.flag("berbol");
            f.ktgbol = p.flag("ktgbol");
            f.eredmeny = p.flag("eredmeny");
            f.tvtulora = p.flag("tvtulora");
        }
        // This table is searched by its key, and the code has to be filled up on the left to the
        // width of the key field.
        if (berkod_.seek_exact(text::pad_left(std::to_string(code), schema::k_berkod_width))) {
            f.jevvr = berkod_.logical("jevvr");
            f.havi13 = berkod_.logical("havi13");
        }
        // Codes found in neither table are cached as well, with the flags off, so they are not
        // looked up again for the next employee.
        return cache_.emplace(code, f).first->second;
    }

private:
    store::Cursor matrix_, berkod_;
    std::unordered_map<int, PayItemFlags> cache_;
};

LabourPay read_pay(const store::Cursor& b) {
    LabourPay p;
    p.azon = b.str("azon");
    for (int n = 0; n <= 13; ++n) {
        // Slot n of bkod belongs to slot n of berft; munka1 relies on the two arrays running in
        // step.
        p.bkod[static_cast<std::size_t>(n)] =
            static_cast<int>(b.num("bkod" + std::to_string(n)).int_part());
        p.berft[static_cast<std::size_t>(n)] = b.num("berft" + std::to_string(n));
    }
    p.berido = b.num("berido");
    p.berdb = b.num("berdb");
    p.berfizun = b.num("berfizun");
    p.berszab = b.num("berszab");
    p.bertan = b.num("bertan");
    p.bertvtav = b.num("bertvtav");
    p.alloft = b.num("alloft");
    p.allotft = b.num("allotft");
    p.mozber = b.num("mozber");
    p.ny8ft = b.num("ny8ft");
    p.ny2ft = b.num("ny2ft");
    p.teltuo = b.num("teltuo");
    p.ledora = b.num("ledora");
    p.telora = b.num("telora");
    return p;
}

} // namespace

// Also the shape of the summary table. In month rows evho is year and month, in the summary row it
// holds the range.
store::TableDef labour_month_table(std::string name) {
    std::vector<store::FieldDef> f = {C("cazon", 3), C("cegnev", 40).cut(), C("ksh", 17),
                                      C("evho", 6)};
    add_groups(f, k_month_groups, k_measures);
    f.push_back(C("nyt1", 4));
    f.push_back(C("agaz1", 40));
    f.push_back(C("kovho1", 2));
    f.push_back(N("KOR1_01", 12, 3));
    add_groups(f, k_public_groups, k_measures);
    return {std::move(name), std::move(f), {{"evho", "evho"}}};
}

// No tag is needed, since the table holds a single row.
store::TableDef notes_range_table(std::string name) {
    std::vector<store::FieldDef> f = {C("cazon", 3), C("cegnev", 40).cut(), C("ksh", 17),
                                      C("tolig", 15)};
    add_groups(f, k_notes_groups, 3);
    return {std::move(name), std::move(f), {}};
}

// The tags are the orders the grid can show; build_analytics_by_items takes one of them by name.
store::TableDef labour_item_table(std::string name) {
    return {std::move(name),
            {C("megn1", 60), C("megn2", 20), L("valaszt"), C("kulcs", 6)},
            {{"kulcs", "kulcs"}, {"megn1", "megn1"}, {"megn2", "megn2"}}};
}

// The three tags serve three readers: month, item and person for the table as a whole, kulcs for
// the list by items and neviaz for the list of one person.
store::TableDef labour_analytics_table(std::string name) {
    return {std::move(name),
            {C("evho", 6), C("cazon", 3), C("cegnev", 50).cut(), C("kulcs", 6), C("megn", 60),
             C("neviaz", 20), C("dnev", 32).cut(), C("alkmin", 2), N("hetiido", 5), C("feorsz", 4),
             N("ertek", 14, 3)},
            {{"evho", "evho+kulcs+neviaz"}, {"kulcs", "kulcs"}, {"neviaz", "neviaz"}}};
}

store::TableDef labour_list_table(std::string name) {
    return {std::move(name),
            {C("rmez", 20), C("rmeg", 60), C("cazon", 3), C("cegnev", 50).cut(), C("evho", 6),
             C("megnev", 60), N("ertek", 14, 3), N("tip", 1)},
            {{"rmez", "rmez"}}};
}

// The variants have their own wording for the same code, so TF1 reads differently in the two. A
// code that the variant does not know gives an empty text.
std::string category_label(std::string_view code, LabourVariant variant) {
    static const std::map<std::string_view, std::string_view> report = {
        {"TF1", "Teljes m.időben fogl.fiz.,férfi"},
        {"TF2", "Teljes m.időben fogl.fiz.,nő"},
        {"TS1", "Teljes m.időben fogl.szell.,férfi"},
        {"TS2", "Teljes m.időben fogl.szell.,nő"},
        {"NTF", "Rész m.i.legalább havi 60ó.fogl.fiz."},
        {"NTS", "Rész m.i.legalább havi 60ó.fogl.szell."},
        {"M60", "M.szerz.szerint 60ó-nál rövidebb"},
        {"EAN", "Egyéb áll.ba nem tartozó m.vállalók"},
        {"EGY", "Egyéb foglalkoztatottak"},
        {"HHH", "Egyikben sem szereplők"},
        {"KUL", "Külföldi munkavállalók"},
    };
    static const std::map<std::string_view, std::string_view> notes = {
        {"TF1", "Főáll.t.m.időben fogl.fizikai"},
        {"TFN", "Alk.nydijas t.m.időben fogl.fiz."},
        {"TS1", "Főáll.t.m.időben fogl.szellemi"},
        {"TSN", "Alk.nydijas t.m.időben fogl.szell."},
        {"NTF", "Főáll.nem t.m.időben fogl.fizikai"},
        {"NFN", "Alk.nydijas nem t.m.időben fogl.fiz."},
        {"NTS", "Főáll.nem t.m.időben fogl.szellemi"},
        // The pensioners' part-time non-manual label is the manual one's with "szell."
        {"NSN", "Alk.nydijas nem t.m.időben fogl.szell."},
        {"TUL", "Dolgozó tulaj.és nemf.családtagjai"},
        {"TOV", "További munkaviszonyban állók"},
        {"EGY", "Egyéb állományba nem tart.mvisz."},
        {"HHH", "Egyikben sem szereplők"},
    };
    const auto& labels = variant == LabourVariant::Report ? report : notes;
    const auto it = labels.find(code);
    return it == labels.end() ? std::string() : std::string(it->second);
}

// Measures count from 1, as in the column suffixes, and a number outside 1 to 6 gives an empty
// text.
std::string measure_label(int measure) {
    static const std::array<const char*, k_measures> labels = {
        "ÁTL.ÁLL.LÉTSZ",  "MVISZ.SZ.ÖSSZ.FT.", "EGYÉB M.JÖVED.",
        "PRÉM.JUT.13+HÓ", "TELJ.ÓRA",          "TÚLÓRA"};
    if (measure < 1 || measure > k_measures) return {};
    return labels[static_cast<std::size_t>(measure - 1)];
}

std::vector<LabourItem> labour_items(LabourVariant variant) {
    const bool report = variant == LabourVariant::Report;
    const auto& categories = report ? k_report_items : k_notes_items;
    const int measures = report ? k_measures : 3;
    std::vector<LabourItem> items;
    // The measure is the outer loop, so the grid starts with the headcount of every category
    // before the next measure begins. The report has 11 categories and 6 measures, 66 items; the
    // notes have 12 and 3, 36 items.
    for (int n = 1; n <= measures; ++n)
        for (std::string_view c : categories)
            items.push_back(
                {std::string(c) + measure_suffix(n), category_label(c, variant), measure_label(n)});
    return items;
}

void create_item_table(store::Database& db, const std::string& name, LabourVariant variant) {
    payslips::WorkRows rows(labour_item_table(name));
    for (const LabourItem& i : labour_items(variant)) {
        payslips::WorkRows::Row& r = rows.append({{"kulcs", i.kulcs}});
        rows.set(r, "megn1", i.megn1);
        rows.set(r, "megn2", i.megn2);
        // No item is ticked at first, and until one is, build_analytics_by_items produces an empty
        // list.
        rows.set(r, "valaszt", false);
    }
    rows.write(db);
}

// Fills the settings with what the January rows need from the year before, so it has to run before
// build_labour_statistics.
void read_previous_year(const store::Catalogue& catalogue, LabourRunSettings& s) {
    // Emptied first, so that a missing earlier year leaves no absences of a former run behind.
    s.previous_absences.clear();
    s.previous_tbkod.clear();
    store::EarlierYear prev(catalogue, s.data_dir, s.year - 1);
    if (!prev.available() || !prev.has_table("tavol")) return;
    store::EarlierCursor t = prev.cursor("tvok");
    for (t.go_top(); !t.eof(); t.skip())
        s.previous_tbkod[text::trim(t.str("kod"))] = text::trim(t.str("tbkod"));
    store::EarlierCursor a = prev.cursor("tavol");
    a.set_order("tol");
    const std::string december = std::to_string(s.year - 1) + "12";
    const std::string firm = text::pad_right(s.cazon, schema::k_cazon_width);
    // The keys begin with the firm, so the walk ends at the next firm. Within it the months are
    // mixed employee by employee, which is why other months are skipped and do not end the loop.
    for (a.seek(firm); !a.eof(); a.skip()) {
        const std::string azon = a.str("azon");
        if (text::left(azon, schema::k_cazon_width) != firm) break;
        // The last six characters of the key are year and month, for example "201612" when the
        // report is for 2017.
        if (text::right(azon, 6) != december) continue;
        s.previous_absences.emplace_back(azon,
                                         LabourAbsence{a.str("kod"), a.date("tol"), a.date("ig")});
    }
}

// Turns one payroll row into the six measures: headcount share, earnings, other income, bonus,
// worked hours and overtime hours. The three amounts are in thousands of forints: 200000 in berido
// and a pay item of 10000 with berbol set give 210 as the second measure.
std::array<Decimal, k_measures> munka1(const LabourPay& pay, Decimal day_share,
                                       const std::function<PayItemFlags(int)>& flags,
                                       const std::function<Decimal(int)>& overtime,
                                       Decimal addon_hours, LabourVariant variant) {
    Decimal earnings = pay.berido + pay.berdb + pay.berfizun + pay.berszab + pay.bertan +
                       pay.bertvtav + pay.alloft + pay.allotft + pay.mozber;
    Decimal other, bonus, overtime_hours = pay.teltuo;
    // Tested on the sum of the two amounts; when it is 0, the items flagged jevvr or havi13 are
    // kept out of the bonus.
    const bool pension = !(pay.ny8ft + pay.ny2ft).is_zero();
    for (std::size_t i = 0; i < pay.bkod.size(); ++i) {
        const int code = pay.bkod[i];
        // Code 0 marks an unused slot.
        if (code == 0) continue;
        const PayItemFlags f = flags(code);
        const Decimal amount = pay.berft[i];
        // The tests below are independent, so one item can count as earnings and as bonus. Within
        // this line the amount is added once even when both flags are set.
        if (f.berbol || (variant == LabourVariant::Notes && f.eredmeny)) earnings += amount;
        if (f.ktgbol) other += amount;
        if ((f.jevvr || f.havi13) && pension) bonus += amount;
        // The overtime lookup reads further tables, so it is made just for the codes that carry
        // the flag.
        if (f.tvtulora) overtime_hours += overtime(code);
    }
    const Decimal thousand(1000);
    return {day_share,
            earnings / thousand,
            other / thousand,
            bonus / thousand,
            pay.ledora + pay.telora + addon_hours,
            overtime_hours};
}

// Worked hours per month key from a separate dBASE file. A firm outside the rule, a missing file
// or a missing column gives an empty map, and the run then counts 0 extra hours.
std::unordered_map<std::string, Decimal> addon_hours(const std::filesystem::path& data_dir,
                                                     std::string_view adoig) {
    std::unordered_map<std::string, Decimal> hours;
    if (!engine::item54_firm(adoig)) return hours;
    const auto file = store::dbf::find_table(data_dir, "vmszfej");
    if (!file) return hours;
    // The add-on writes the Windows code page; its header may not say so.
    const store::dbf::Table t = store::dbf::read(*file, {{}, core::CodePage::Cp1250});
    if (t.field_index("azon") < 0 || t.field_index("ledora") < 0) return hours;
    for (const store::dbf::Row& r : t.rows) {
        // dBASE keeps deleted rows in the file with a mark, so they have to be skipped here.
        if (r.deleted) continue;
        const store::Value& v = t.get(r, "ledora");
        const Decimal* n = std::get_if<Decimal>(&v);
        // The key is trimmed and filled up again to 21 characters, because the run looks it up
        // with the full-width key of the payroll row. Several rows with the same key add up.
        if (n) hours[text::pad_right(text::trim_right(t.str(r, "azon")), 21)] += *n;
    }
    return hours;
}

// Reads everything first and writes at the end in one transaction. Returning early for a missing
// first month therefore leaves the tables of the previous run untouched.
LabourRunResult build_labour_statistics(store::Database& db, const LabourRunSettings& s,
                                        const std::function<void(const std::string&)>& progress) {
    LabourRunResult result;
    const bool report = s.variant == LabourVariant::Report;
    const std::string firm = text::pad_right(s.cazon, schema::k_cazon_width);
    const std::string year = std::to_string(s.year);
    const std::string last = year + text::two_digits(s.to_month);

    store::ReadingRun reading(db);
    store::Cursor ceg = db.cursor("ceg");
    ceg.set_order("cazon");
    const bool has_firm = ceg.seek_exact(firm);
    Gathering g(s, has_firm ? ceg.str("nev") : std::string(),
                has_firm ? ceg.str("ksh") : std::string());
    const std::string adoig = has_firm ? ceg.str("adoig") : std::string();

    store::Cursor b = db.cursor("ber");
    b.set_order("datum");
    bool found = false;
    if (report) {
        // The first month of the range that has a row starts the walk.
        for (int m = s.from_month; m <= s.to_month && !found; ++m)
            found = b.seek(firm + year + text::two_digits(m));
    } else {
        // The notes variant insists on payroll in the first month of the range, while the report
        // may start later.
        found = b.seek(firm + year + text::two_digits(s.from_month));
        if (!found) {
            result.no_payroll_in_from_month = true;
            return result;
        }
    }
    b.read_fields(ber_fields());

    store::Cursor f = db.cursor("fotorzs");
    f.set_order("azon");
    store::Cursor tstb = db.cursor("tstb");
    tstb.set_order("azon");
    store::Cursor tkieg = db.cursor("tkieg");
    tkieg.set_order("azon");
    store::Cursor tavol = db.cursor("tavol");
    tavol.set_order("tol");
    accounting::AddOnItemValues item_values(s.data_dir);
    store::Cursor kkonst = db.cursor("kkonst");
    kkonst.go_top();
    // Without a constants row k22 is 0, and the categories are decided with that value.
    const Decimal k22 = kkonst.eof() ? Decimal(0) : kkonst.num("k22");
    const InsuranceAbsenceCodes tbkod = read_tbkod(db);
    ItemFlags flags(db);
    const auto addon = addon_hours(s.data_dir, adoig);
    // Grouped by month key once, so each January row finds its December absences directly. The
    // order in which they were read is kept inside a group.
    std::map<std::string, std::vector<LabourAbsence>> previous_year;
    for (const auto& [key, a] : s.previous_absences)
        previous_year[key].push_back(a);

    // The payroll walk goes month by month, so an employee comes back for each month of the range;
    // the two maps save reading the master rows again.
    std::map<std::string, Person> persons;
    std::map<std::string, Place> places;
    for (; found && !b.eof(); b.skip()) {
        // The key in this order is firm, year and month, then the rest, so a larger month than the
        // last one means that nothing more of the range can follow.
        const std::string key = b.key();
        if (text::left(key, schema::k_cazon_width) != firm ||
            text::substr(key, schema::k_cazon_width, 6) > last)
            break;
        const std::string azon21 = b.str("azon");
        const std::string azon15 = text::left(azon21, schema::k_azon_width);
        // Counts the rows that were read, including those that row_counts turns away below.
        ++result.rows;
        reading.renew([&] {
            if (progress) progress(azon21);
        });

        auto pe = persons.find(azon15);
        if (pe == persons.end()) {
            Person p;
            if (f.seek_exact(azon15)) {
                p.found = true;
                p.neme = static_cast<int>(f.num("neme").int_part());
                p.szido = f.date("szido");
                p.belep = f.date("belep");
                p.kilepdat = f.date("kilepdat");
                p.nevind = f.str("nevind");
                p.dnev = payslips::person_name(f);
            }
            pe = persons.emplace(azon15, std::move(p)).first;
        }
        const Person& person = pe->second;
        LabourRow row;
        row.azon = azon21;
        row.feorsz = b.str("feorsz");
        row.alkmin = b.str("alkmin");
        row.fogjel1 = b.str("fogjel1");
        row.bber = b.num("bber");
        row.oszjar = b.num("oszjar");
        row.ledora = b.num("ledora");
        row.lednap = b.num("lednap");
        row.neme = person.neme;
        row.szido = person.szido;
        row.belep = person.belep;
        row.kilepdat = person.kilepdat;
        // The test uses the person's data set just above, but not yet the place or the weekly
        // hours, so rejected rows cost no further lookups.
        if (!row_counts(row)) continue;

        auto pl = places.find(azon15);
        if (pl == places.end()) {
            Place p;
            if (tstb.seek_exact(azon15)) {
                p.orakeret = tstb.num("orakeret");
                p.allampe = tstb.str("allampe");
                p.kftol = tstb.date("kftol");
            }
            pl = places.emplace(azon15, std::move(p)).first;
        }
        row.orakeret = pl->second.orakeret;
        row.allampe = pl->second.allampe;
        row.kftol = pl->second.kftol;
        // Weekly hours belong to the month, so they are sought with the full 21-character key and
        // are not cached per employee. A missing row gives 0.
        row.hetiido = tkieg.seek_exact(azon21) ? tkieg.num("hetiido") : Decimal(0);

        // The day share, with the long absences run on from the month before.
        const int m = row.month();
        // A long absence can begin before the month, so letsz1 also gets the run found in the
        // month before. For January this stays empty when the earlier year has no absence of the
        // employee.
        std::optional<AbsenceRun> run;
        if (m == 1) {
            const auto it = previous_year.find(previous_key(azon15, row.year(), 1));
            // The earlier year's absences are judged with that year's own code table, not with
            // tbkod.
            if (it != previous_year.end()) run = elozho1(it->second, s.previous_tbkod, s.variant);
        } else {
            run = elozho1(month_absences(tavol, previous_key(azon15, row.year(), m)), tbkod,
                          s.variant);
        }
        const Decimal share = letsz1(row, month_absences(tavol, azon21), run, tbkod, s.variant);

        const LabourPay pay = read_pay(b);
        const auto overtime = [&](int code) {
            return accounting::potft1(timedata::month_pay_item(db, azon21, code), adoig,
                                      item_values);
        };
        const auto hours = addon.find(azon21);
        const auto v = munka1(
            pay, share, [&](int code) { return flags(code); }, overtime,
            hours == addon.end() ? Decimal(0) : hours->second, s.variant);

        // Five characters of the name and the 15-character employee key fill the 20 characters of
        // neviaz; build_analytics_of_person takes this layout apart again.
        Gathering::Who who{text::left(person.nevind, 5) + azon15, person.dnev, row.alkmin,
                           row.feorsz, row.hetiido};
        if (report) {
            const std::string category = report_category(row, k22);
            g.add(category, m, v, who, protected_age_category(category) && x_kormi(row, s.today),
                  x_kozf(row));
            // Comes in addition to the call above. The two false arguments keep the worker from
            // being counted a second time in the protected-age and public-employment columns.
            if (foreign_worker(row)) g.add("KUL", m, v, who, false, false);
        } else {
            g.add(notes_category(row), m, v, who, false, false);
        }
    }

    if (report) {
        // The simplified-employment periods, each month's share under EAN.
        store::Cursor e = db.cursor("eber");
        e.set_order("azon");
        store::Cursor alkt = db.cursor("alkt");
        alkt.set_order("azon");
        for (e.seek(firm); !e.eof() && text::left(e.str("azon"), schema::k_cazon_width) == firm;
             e.skip()) {
            const auto shares = casual_shares(e.str("kod"), e.date("tol"), e.date("ig"),
                                              e.num("ledora"), s.year, s.from_month, s.to_month);
            // No share means that the period does not touch the months of the range; it is not
            // counted in the result either.
            if (shares.empty()) continue;
            ++result.rows;
            const std::string azon = e.str("azon");
            if (progress) progress(azon);
            Gathering::Who who;
            if (alkt.seek_exact(azon)) {
                who.neviaz = text::left(alkt.str("nevind"), 5) + azon;
                who.dnev = alkt.str("tnev");
                who.alkmin = alkt.str("alkmin");
                who.feorsz = alkt.str("feorsz");
            } else {
                // Five blanks take the place of the name, so the key starts at the same position
                // as in the other rows.
                who.neviaz = text::pad_right("", 5) + azon;
            }
            // Share and hours are the only measures here. Under EAN the hours enter S26, while the
            // headcount stays in EAN and enters none of the sums.
            for (const CasualShare& c : shares)
                g.add("EAN", c.month,
                      {c.share, Decimal(0), Decimal(0), Decimal(0), c.hours, Decimal(0)}, who,
                      false, false);
        }
    } else {
        // The range row's headcounts become averages over the months, never below 0.
        const Decimal months(s.to_month - s.from_month + 1);
        // The headcount is divided and the amounts stay totals of the range. Shares of 1, 1 and
        // 0.5 in three months give 2.5 / 3 = 0.83. The divisor is the length of the range, whether
        // or not a month had payroll.
        g.months().each([&](payslips::WorkRows::Row& r) {
            for (std::string_view group : k_notes_groups) {
                const std::string field = std::string(group) + "_01";
                Decimal avg = (g.months().num(r, field) / months).round(2);
                if (avg < Decimal(0)) avg = Decimal(0);
                g.months().set(r, field, avg);
            }
        });
    }
    // The month (or range) table, its analytics and the summary change together.
    store::Transaction tx(db);
    // Has to come before build_summary, which reads the month table back from the database.
    g.write(db);
    if (report) build_summary(db, s);
    tx.commit();
    return result;
}

// Condenses the month rows into one: numeric columns are added up, headcounts are then averaged,
// and S11 is extended last. Firm name and the other text columns stay unset apart from evho.
void build_summary(store::Database& db, const LabourRunSettings& s) {
    payslips::WorkRows sum(labour_month_table(s.summary_table));
    payslips::WorkRows::Row& r = sum.append({});
    const store::TableDef def = labour_month_table(s.month_table);
    store::Cursor m = db.cursor(s.month_table);
    for (m.go_top(); !m.eof(); m.skip())
        for (const store::FieldDef& f : def.fields)
            if (f.type == store::FieldType::Numeric) sum.add(r, f.name, m.num(f.name));
    const std::string y = std::to_string(s.year);
    // Two digits each of year, first and last month fit the six characters of the field: January
    // to May 2017 gives "170105".
    sum.set(r, "evho",
            y.substr(2, 2) + text::two_digits(s.from_month) + text::two_digits(s.to_month));
    const Decimal months(s.to_month - s.from_month + 1);
    // The ending "_01" also picks the protected-age column and the headcounts of public
    // employment. Monthly values of 10, 10 and 11 give 31 / 3 = 10.333. The length test keeps
    // substr from starting before the name.
    for (const store::FieldDef& f : def.fields)
        if (f.type == store::FieldType::Numeric && f.name.size() > 3 &&
            f.name.substr(f.name.size() - 3) == "_01")
            sum.set(r, f.name, (sum.num(r, f.name) / months).round(3));
    // The statistics office's summary adds the women's full-time rows and S09 to S11 once more.
    for (int n = 1; n <= 3; ++n) {
        const std::string suffix = measure_suffix(n);
        // Runs after the averaging, so S11_01 is extended by averages and not by three-month sums.
        // With S11_01 at 12, TF2_01 at 3, TS2_01 at 2 and S09_01 at 10 the result is 27.
        sum.add(r, "S11" + suffix,
                sum.num(r, "TF2" + suffix) + sum.num(r, "TS2" + suffix) +
                    sum.num(r, "S09" + suffix));
    }
    sum.write(db);
}

namespace {

std::string hours_text(Decimal h) {
    return text::trim(h.str(0));
}

} // namespace

// Lists the persons behind the ticked items. The grid's order decides the sequence in which items
// are gathered, while the tag on rmez sorts the finished list by month and item. Returns the
// number of lines, 0 when nothing is ticked or no ticked item has analytics.
long build_analytics_by_items(store::Database& db, const std::string& analytics_table,
                              const std::string& item_table, const std::string& item_order,
                              const std::string& list_table) {
    payslips::WorkRows list(labour_list_table(list_table));
    store::Cursor items = db.cursor(item_table);
    items.set_order(item_order);
    store::Cursor a = db.cursor(analytics_table);
    a.set_order("kulcs");
    for (items.go_top(); !items.eof(); items.skip()) {
        if (!items.logical("valaszt")) continue;
        const std::string kulcs = items.str("kulcs");
        // Both tables store kulcs in six characters, so the value from the grid can be sought and
        // compared as it is.
        for (a.seek(kulcs); !a.eof() && a.str("kulcs") == kulcs; a.skip()) {
            payslips::WorkRows::Row& r = list.append({});
            // The group key is month and item together, for example "201705TF1_01", so the same
            // item forms a separate group in each month.
            list.set(r, "rmez", a.str("evho") + kulcs);
            list.set(r, "rmeg", a.str("megn"));
            list.set(r, "evho", a.str("evho"));
            list.set(r, "cazon", a.str("cazon"));
            list.set(r, "cegnev", a.str("cegnev"));
            list.set(r, "megnev",
                     text::trim_left(a.str("dnev") + a.str("feorsz") + "  *" + a.str("alkmin") +
                                     "/" + hours_text(a.num("hetiido"))));
            list.set(r, "ertek", a.num("ertek"));
            // Tells the two kinds of list apart in the shared table: 1 for the list by items, 2
            // for the list of one person.
            list.set(r, "tip", Decimal(1));
        }
    }
    list.write(db);
    return static_cast<long>(list.size());
}

// The mirror image of the list by items: the person stands in the group heading and the items are
// the lines.
long build_analytics_of_person(store::Database& db, const std::string& analytics_table,
                               std::string_view person_key, const std::string& list_table) {
    payslips::WorkRows list(labour_list_table(list_table));
    store::Cursor a = db.cursor(analytics_table);
    a.set_order("neviaz");
    // The stored field is 20 characters wide, so a shorter key has to be filled up or the
    // comparison in the loop would fail.
    const std::string key = text::pad_right(person_key, 20);
    for (a.seek(key); !a.eof() && a.str("neviaz") == key; a.skip()) {
        payslips::WorkRows::Row& r = list.append({});
        list.set(r, "rmez", a.str("evho") + key);
        // The last 12 characters leave out the five characters of the name and the next three of
        // the employee key.
        list.set(r, "rmeg",
                 a.str("dnev") + " " + text::right(key, 12) + "  *" + a.str("alkmin") + "/" +
                     hours_text(a.num("hetiido")));
        list.set(r, "evho", a.str("evho"));
        list.set(r, "cazon", a.str("cazon"));
        list.set(r, "cegnev", a.str("cegnev"));
        list.set(r, "megnev", a.str("megn"));
        list.set(r, "ertek", a.num("ertek"));
        list.set(r, "tip", Decimal(2));
    }
    list.write(db);
    return static_cast<long>(list.size());
}

} // namespace dax::statistics
