/*
 * Builds the rows of earnings statements and employment certificates and turns a single statement
 * into the values of a document template. build_statements first collects the rows of all
 * employees in memory, then appends them in one transaction. For a statement it walks the period
 * month by month, and read_month gathers pay, other items and court deductions into a Statement
 * that is then laid out as rows. one_statement and statement_document later read the finished
 * table back and tell the rows apart by their texts, so the wording and order written here are
 * what they depend on.
 */
#include "certificates/earnings_statement.h"

#include <cstdlib>
#include <map>
#include <optional>
#include <type_traits>

#include "certificates/leaver_papers.h"
#include "core/text.h"
#include "employees/dependants_list.h"
#include "schema/widths.h"

namespace dax::certificates {

namespace store = platform::store;
using Row = WorkRow;

namespace {

// Rows the document has room for: twelve months and their average.
constexpr int k_slots = 13;
// Written to `szoveg` and later recognised by this text, so writer and readers must share it. It
// must also stay at least 12 characters wide, since statement_document takes shorter texts for
// month labels.
constexpr const char* k_average = "Egy havi átlag";
// Serves both as the list of fields summed into a month's deductions and as part of the list of
// fields read; a field added here is covered in both places.
constexpr const char* k_deduction_fields[] = {"jovado",  "ny8ft",  "ny2ft",  "ny6ft",
                                              "kidft",   "munjar", "szaksz", "tb3ft",
                                              "valljar", "ekhoft", "kado"};

// A month without a pay record is still listed, with its label and zero amounts.
struct Month {
    std::string label; // "2017    03"
    Decimal jov, lev, nett;
};
struct OtherItem {
    std::string megn;
    Decimal ft;
};
// As printed, `levosz` is the total awarded, `levmer` the monthly amount and `levsz` the
// percentage.
struct CourtDeduction {
    std::string levkiad, levhiv;
    Decimal levosz, levmer, levsz;
};
// Filled for one employee over the whole period, from the tables of both years alike.
struct Statement {
    std::vector<Month> months;
    std::map<int, OtherItem> others; // by code: the order of the tag `kod`
    std::vector<CourtDeduction> deductions;
};

// The tables of one year: the current ones (store::Cursor) or the previous year's
// (store::EarlierCursor), read alike.
template <class C> struct YearTables {
    C ber, matrix, levonas;
    // Whether `ber` has the column `tb2ft`; an earlier year's table may lack it. Set by
    // open_tables.
    bool tb2ft = true;
};

// Resolved at compile time: only the earlier year's cursor is asked for the field, the current
// table is taken to have it.
template <class C> bool has_tb2ft(const C& ber) {
    if constexpr (std::is_same_v<C, store::EarlierCursor>)
        return ber.has_field("tb2ft");
    else
        return true;
}

// Codes are stored right-aligned, hence the left padding. An unknown code gives an empty name.
std::string berkod_name(store::Cursor& berkod, int code) {
    return seek_row(berkod, "kod", text::pad_left(std::to_string(code), schema::k_berkod_width))
               ? berkod.str("megn")
               : std::string();
}

// Adds one month to `s`. The key is `azon` followed by year and two-digit month, as in "201703".
// The tables must have gone through open_tables first, which sets the orders that the searches
// rely on.
template <class C>
void read_month(YearTables<C>& t, store::Cursor& berkod, const std::string& azon, int year,
                int month, bool last, Statement& s) {
    const std::string key = azon + std::to_string(year) + text::two_digits(month);
    Month m;
    m.label = std::to_string(year) + "    " + text::two_digits(month);
    if (t.ber.seek_exact(key)) {
        m.jov = t.ber.num("oszjar");
        for (const char* f : k_deduction_fields)
            m.lev += t.ber.num(f);
        // This deduction has no field of its own among those summed above; it is worked out as 14
        // % of its base, so a base of 10 000 adds 1 400.
        m.lev += (t.ber.num("e04alap") * Decimal::parse("0.14")).round();
        if (t.tb2ft) m.lev += t.ber.num("tb2ft");
        // The pay record holds fourteen pairs of code and amount, numbered 0 to 13. The code
        // doubles as the record number in `matrix`, so the rows there must stand in code order. An
        // item counts when `oszjarplus` is set and `bberplus` is not; a code past the end of the
        // table is passed over.
        for (int n = 0; n <= 13; ++n) {
            const int code = static_cast<int>(t.ber.num("bkod" + std::to_string(n)).int_part());
            if (code <= 0) continue;
            t.matrix.go(code);
            if (t.matrix.eof() || !t.matrix.logical("oszjarplus") || t.matrix.logical("bberplus"))
                continue;
            // The same code adds up over slots and months: 5 000 in one month and 3 000 in the
            // next give one item of 8 000. The name is looked up only when the code first appears.
            auto [it, added] = s.others.try_emplace(code);
            if (added) it->second.megn = berkod_name(berkod, code);
            it->second.ft += t.ber.num("berft" + std::to_string(n));
        }
    }
    // Net pay does not go below zero: 100 000 earned against 120 000 deducted shows 0, while both
    // amounts are kept as they are for the average.
    const Decimal zero(0);
    m.nett = m.jov - m.lev < zero ? zero : m.jov - m.lev;
    s.months.push_back(std::move(m));
    // Court deductions are taken from the closing month alone, so one that runs through the whole
    // period is listed once.
    if (!last) return;
    // A month may have several deduction rows under the same key prefix. Those with a blank
    // `levkiad` are not listed.
    for (bool found = t.levonas.seek(key);
         found && !t.levonas.eof() && text::starts_with(t.levonas.str("azon"), key);
         t.levonas.skip()) {
        if (text::is_blank(t.levonas.str("levkiad"))) continue;
        s.deductions.push_back({t.levonas.str("levkiad"), t.levonas.str("levhiv"),
                                t.levonas.num("levosz"), t.levonas.num("levmer"),
                                t.levonas.num("levsz")});
    }
}

// Has to run before read_month. A field that read_month takes from the current `ber` must also be
// in the list built here.
template <class C> void open_tables(YearTables<C>& t) {
    t.ber.set_order("azon");
    t.levonas.set_order("azon");
    t.tb2ft = has_tb2ft(t.ber);
    if constexpr (std::is_same_v<C, store::Cursor>) {
        // A thousand employees over three years: only the fields the statement takes are read.
        static const std::vector<std::string> slots = [] {
            std::vector<std::string> v;
            for (int n = 0; n <= 13; ++n) {
                v.push_back("bkod" + std::to_string(n));
                v.push_back("berft" + std::to_string(n));
            }
            return v;
        }();
        // These are views into the static strings above, which is why the slot names live in a
        // static vector and not in a temporary.
        std::vector<std::string_view> fields = {"azon", "oszjar", "e04alap", "tb2ft"};
        fields.insert(fields.end(), std::begin(k_deduction_fields), std::end(k_deduction_fields));
        fields.insert(fields.end(), slots.begin(), slots.end());
        t.ber.read_fields(fields);
    }
}

// Right-aligns a whole amount in ten characters, so 1234 gets six leading blanks and columns line
// up in the document.
std::string amount10(const Decimal& d) {
    return text::pad_left(d.round().str(0), 10);
}

} // namespace

// Both ends belong to the period: May gives February to May, four months, while January gives
// November to January, three.
StatementPeriod preset_period(Date today) {
    const int y = today.year(), m = today.month();
    if (m >= 4) return {y, m - 3, y, m};
    return {y - 1, m == 1 ? 11 : 12, y, m};
}

// With a working date in 2017, November 2016 to February 2017 passes, and May to March of one year
// fails. Up to 36 months can pass, more than the document has rows for.
bool period_ok(const StatementPeriod& p, int year) {
    if (std::abs(p.from_year - year) > 1 || std::abs(p.to_year - year) > 1) return false;
    if (p.from_month == 0 || p.to_month == 0) return false;
    if (p.from_year > p.to_year) return false;
    return !(p.from_year == p.to_year && p.to_month < p.from_month);
}

// One layout serves several kinds of row: `szoveg` with `ft1` to `ft3` for months, average and
// other items, `szov1` for deduction texts, `szov2` with `levft` for deduction amounts.
store::TableDef earnings_table(std::string name) {
    using store::C;
    using store::D;
    using store::N;
    return {std::move(name),
            {C("cegnev", 40).cut(),
             C("cegcim", 40).cut(),
             C("torzs", 10).cut(),
             C("adoig", schema::k_adoig_width),
             C("cegjsz", 20),
             C("dnev", 32).cut(),
             C("anev", 32).cut(),
             C("sznev", 32),
             C("adosz", schema::k_adosz_width),
             C("lakcim", 60),
             D("belep"),
             C("beoszt", 60),
             N("tipus", 1),
             C("rmez", 20),
             C("rm1", 1),
             C("szoveg", 20),
             N("ft1", 8),
             N("ft2", 8),
             N("ft3", 8),
             C("szov1", 50),
             C("szov2", 30),
             N("levft", 8),
             C("lx1", 100),
             C("lx2", 100),
             C("lab1", 80),
             C("lab2", 80),
             C("lab3", 30),
             C("bbsz", 100)},
            {{"rmez", "rmez"}}};
}

void build_statements(StatementRun& run, const std::vector<std::int64_t>& recnos,
                      const std::function<void(const std::string&)>& progress) {
    store::Database& db = run.db;
    const StatementPeriod& p = run.period;
    std::vector<std::vector<Row>> people;
    {
        // The reading run ends with this block, before the writing transaction opens. Nothing is
        // appended until all employees have been read.
        store::ReadingRun reading(db);
        // Values common to all employees; each person's header starts as a copy. If the firm is
        // not found, its columns stay unset.
        Row firm;
        store::Cursor ceg = db.cursor("ceg");
        if (seek_row(ceg, "cazon", text::pad_right(run.cazon, schema::k_cazon_width))) {
            firm["cegnev"] = ceg.str("nev");
            firm["cegcim"] = employees::joined({ceg.str("irsz"), ceg.str("varos"), ceg.str("utca"),
                                                ceg.str("ktjell"), ceg.str("hazsz")});
            firm["torzs"] = ceg.str("torzs");
            firm["adoig"] = ceg.str("adoig");
            firm["cegjsz"] = ceg.str("thaz");
            firm["lab3"] = text::trim(ceg.str("varos")) + ", " + run.today.str();
        }
        firm["tipus"] = Decimal(static_cast<int>(run.kind));
        firm["lab1"] = std::string("Igazoljuk,hogy a nevezett munkavállaló nincs felmondás alatt.");
        store::Cursor f = db.cursor("fotorzs");
        store::Cursor tstb = db.cursor("tstb");
        store::Cursor tfeor = db.cursor("tfeor");
        store::Cursor tkieg = db.cursor("tkieg");
        store::Cursor berkod = db.cursor("berkod");
        YearTables<store::Cursor> current{db.cursor("ber"), db.cursor("matrix"),
                                          db.cursor("levonas")};
        open_tables(current);
        std::optional<YearTables<store::EarlierCursor>> earlier;
        if (run.previous) {
            earlier.emplace(YearTables<store::EarlierCursor>{run.previous->cursor("ber"),
                                                             run.previous->cursor("matrix"),
                                                             run.previous->cursor("levonas")});
            open_tables(*earlier);
        }
        // Year and month of the period's end, the key part under which the certificate looks up
        // the weekly hours.
        const std::string last_month = std::to_string(p.to_year) + text::two_digits(p.to_month);
        for (std::int64_t rec : recnos) {
            f.go(rec);
            progress(text::trim(f.str("dnev")));
            const std::string azon = f.str("azon");
            Row h = firm;
            put_person(h, f, tfeor);
            // Stays empty when there is no `tstb` row or no date in it; both cases print the
            // sentence for a contract of indefinite length.
            Date mszerle;
            if (seek_row(tstb, "azon", azon)) {
                h["sznev"] = three_names(tstb.str("lnev"), tstb.str("lnev1"), tstb.str("lnev2"));
                mszerle = tstb.date("mszerle");
            }
            h["lab2"] = mszerle.empty() ? std::string("Munkaszerződése határozatlan időre szól.")
                                        : "Munkaszerződése " + mszerle.str() + " időre szól.";
            std::vector<Row> rows;
            if (run.kind == StatementKind::Certificate) {
                // A leaving date replaces the firm-wide sentence in `lab1`. A date equal to the
                // working date already reads as ended, a later one as still to end.
                const Date left = f.date("kilepdat");
                if (!left.empty()) {
                    // A leaver is under no notice and works no weekly hours: the certificate
                    // states when the employment ended (or ends) instead.
                    h["lab1"] = "Igazoljuk,hogy a munkavállaló munkaviszonya " + left.str() +
                                ". napján " + (left <= run.today ? "megszűnt." : "megszűnik.");
                } else if (seek_row(tkieg, "azon", azon + last_month)) {
                    // Fractions of an hour are dropped, and without a whole hour the sentence is
                    // left out. Padding to three characters also supplies the blank before the
                    // number: 40 gives "heti 40 órában".
                    const long hours = static_cast<long>(tkieg.num("hetiido").int_part());
                    if (hours > 0) {
                        h["lx2"] = "Munkatársunkat heti" +
                                   text::pad_left(std::to_string(hours), 3) +
                                   " órában foglalkoztatjuk.";
                    }
                }
                // The certificate is this single row; the rest of the loop body applies to
                // statements only.
                rows.push_back(h);
                people.push_back(std::move(rows));
                reading.renew();
                continue;
            }
            Statement s;
            // Both ends are included and the year turns after December: November to February
            // visits months 11, 12, 1 and 2.
            int y = p.from_year, m = p.from_month;
            while (y < p.to_year || (y == p.to_year && m <= p.to_month)) {
                const bool last = y == p.to_year && m == p.to_month;
                // The year decides which tables are read. Without the earlier tables a month of
                // another year becomes a zero row, which still counts in the average.
                if (y == run.working_year)
                    read_month(current, berkod, azon, y, m, last, s);
                else if (earlier)
                    read_month(*earlier, berkod, azon, y, m, last, s);
                else
                    s.months.push_back(
                        {std::to_string(y) + "    " + text::two_digits(m), {}, {}, {}});
                if (++m > 12) {
                    m = 1;
                    ++y;
                }
            }
            // Each row repeats the person's whole header, including the sort key, and `more`
            // overrides or adds single fields.
            auto row = [&](Row more) {
                Row r = h;
                for (auto& [k, v] : more)
                    r[k] = std::move(v);
                rows.push_back(std::move(r));
            };
            Decimal jov, lev;
            for (const Month& mo : s.months) {
                row({{"szoveg", mo.label}, {"ft1", mo.jov}, {"ft2", mo.lev}, {"ft3", mo.nett}});
                jov += mo.jov;
                lev += mo.lev;
            }
            if (!s.months.empty()) {
                // The divisor is the number of months listed, including those without a pay
                // record.
                const Decimal n(static_cast<int>(s.months.size()));
                // The average net is the difference of the two rounded averages, so the printed
                // row agrees with itself: 1 000 earned and 301 deducted over three months give
                // 333, 100 and 233.
                const Decimal a1 = (jov / n).round(), a2 = (lev / n).round();
                // A spacer row; its empty `szoveg` makes statement_document pass it by.
                row({});
                row({{"szoveg", std::string(k_average)},
                     {"ft1", a1},
                     {"ft2", a2},
                     {"ft3", a1 - a2}});
            }
            if (!s.others.empty()) {
                row({});
                // Listed in ascending code order, which the map provides.
                for (const auto& [code, item] : s.others)
                    row({{"szoveg", item.megn}, {"ft1", item.ft}});
            }
            if (!s.deductions.empty()) {
                row({{"szov1", std::string("A dolgozó illetményét terhelő levonások:")}});
                // Five rows per deduction. The two texts are cut to 50 characters, the width of
                // `szov1`.
                for (const CourtDeduction& d : s.deductions) {
                    row({{"szov1", text::left("Határozat kiadó:" + d.levkiad, 50)}});
                    row({{"szov1", text::left("Határozat szám :" + d.levhiv, 50)}});
                    row({{"szov2", std::string("Megitélt teljes  összeg:")}, {"levft", d.levosz}});
                    row({{"szov2", std::string("Levonás % -a:")}, {"levft", d.levsz.round()}});
                    row({{"szov2", std::string("A levonás havi mértéke:")}, {"levft", d.levmer}});
                }
            }
            // The footnote is put on all of the person's rows, but only if other items were found.
            if (!s.others.empty())
                for (Row& r : rows)
                    r["bbsz"] = std::string(
                        "* Az igazoláson szereplő időszakban juttatott egyéb jövedelem");
            people.push_back(std::move(rows));
            reading.renew();
        }
    }
    // Employees are written in the order of `recnos`, each one's rows together and in layout
    // order.
    store::Transaction tx(db);
    store::Cursor w = db.cursor(run.table);
    for (const auto& rows : people)
        for (const Row& r : rows)
            w.append(r);
    tx.commit();
    progress("");
}

// Each statement with at least one month has one average row, so the count tells how many
// statements there are. Certificates have none and give false, as does a missing table.
bool one_statement(store::Database& db, const std::string& table) {
    if (!db.has_work_table(table)) return false;
    store::Cursor w = db.cursor(table);
    w.read_fields({"szoveg"});
    int averages = 0;
    for (w.go_top(); !w.eof(); w.skip())
        if (text::starts_with(w.str("szoveg"), k_average)) ++averages;
    return averages == 1;
}

// Takes the header from the first row and treats all rows as one person's, so it fits a table for
// which one_statement holds. An empty table gives an empty document.
StatementDocument statement_document(store::Database& db, const std::string& table,
                                     const std::string& varos_date) {
    StatementDocument doc;
    store::Cursor w = db.cursor(table);
    w.set_order("rmez");
    w.go_top();
    if (w.eof()) return doc;
    // The position in this list is the placeholder's number: `cegnev` fills "#01" and `beoszt`
    // "#12". Reordering it would put values in the wrong places.
    const char* header[] = {"cegnev", "cegcim", "adoig", "torzs", "cegjsz", "dnev",
                            "anev",   "sznev",  "adosz", "belep", "lakcim", "beoszt"};
    for (int i = 0; i < 12; ++i) {
        const std::string f = header[i];
        const std::string v =
            f == "belep" ? (w.date("belep").empty() ? std::string() : w.date("belep").str())
                         : text::trim(w.str(f));
        doc.fills.push_back({"#" + text::two_digits(i + 1), v});
    }
    struct Slot {
        std::string e, a, b, c;
    };
    std::vector<Slot> slots;
    std::string s1, s2;
    // Other items use the same columns as months; only their place after the average row tells
    // them apart.
    bool after_average = false;
    for (; !w.eof(); w.skip()) {
        const std::string szoveg = text::trim(w.str("szoveg"));
        if (!szoveg.empty()) {
            // Taken before the flag changes, so that the average row itself still gets a slot.
            const bool is_month_or_average = !after_average;
            if (szoveg == k_average) after_average = true;
            // In a period of 15 months the first 13 take all the slots; the last two months and
            // the average go to `left_out`.
            if (!is_month_or_average || static_cast<int>(slots.size()) == k_slots) {
                // Only the months and their average have a place in the document.
                doc.left_out.push_back(text::pad_right(szoveg, 20) + amount10(w.num("ft1")) +
                                       amount10(w.num("ft2")) + amount10(w.num("ft3")));
                continue;
            }
            // A month label is 10 characters wide and is split after the year; the longer average
            // text is replaced by a shorter one.
            const std::string label = text::width(szoveg) < 12
                                          ? text::left(szoveg, 4) + " " + text::substr(szoveg, 4)
                                          : std::string("Havi átlag");
            slots.push_back(
                {label, amount10(w.num("ft1")), amount10(w.num("ft2")), amount10(w.num("ft3"))});
        }
        // Deduction texts are strung together into one line, and amounts into another as text, "="
        // and whole amount.
        const std::string v1 = text::trim(w.str("szov1"));
        if (!v1.empty()) s1 += v1 + " ";
        const std::string v2 = text::trim(w.str("szov2"));
        if (!v2.empty()) s2 += v2 + "=" + w.num("levft").round().str(0) + " ";
    }
    // "#E" takes the label, "#A" the earnings, "#B" the deductions and "#C" the net pay. Unused
    // slots produce blank values, which are removed below.
    for (int n = 1; n <= k_slots; ++n) {
        const std::string no = text::two_digits(n);
        const Slot s = n <= static_cast<int>(slots.size()) ? slots[n - 1] : Slot{};
        doc.fills.push_back({"#E" + no, s.e});
        doc.fills.push_back({"#A" + no, s.a});
        doc.fills.push_back({"#B" + no, s.b});
        doc.fills.push_back({"#C" + no, s.c});
    }
    doc.fills.push_back({"#S01", s1});
    doc.fills.push_back({"#S02", s2});
    doc.fills.push_back({"#V11", varos_date});
    // A value blank after trimming leaves its placeholder in the document.
    std::erase_if(doc.fills,
                  [](const platform::docs::Replacement& r) { return text::is_blank(r.value); });
    // Drops the blank that ends the two joined deduction lines. Leading blanks stay, since they
    // align the amounts.
    for (auto& r : doc.fills)
        r.value = text::trim_right(r.value);
    return doc;
}

} // namespace dax::certificates
