/*
 * Gathers a person's yearly pay sums and turns them into the printed rows of the tax certificate.
 * YearlySums is built from the definition of `havi`, fed row by row through add and then read by
 * field name. lay_out_tax_return takes those sums with the person's `eves` amounts and derives
 * each row's figures, which amount_text turns into text columns. The local Rows class appends each
 * finished row to the work table. Later rows reuse earlier results: the base of row 18 leads to
 * the tax, and the tax to the difference on rows 653 and 654.
 */
#include "certificates/tax_return_rows.h"

#include <algorithm>

#include "core/text.h"
#include "engine/income_tax.h"
#include "schema/widths.h"

namespace dax::certificates {

namespace store = platform::store;

// Splits the fields of `havi` into numeric and character ones, keeping for each its position in
// the row and, by name, its index into the running values. Fields of other types are left out and
// so read as 0 or empty.
YearlySums::YearlySums(const store::TableDef& havi) {
    for (std::size_t i = 0; i < havi.fields.size(); ++i) {
        const store::FieldDef& f = havi.fields[i];
        if (f.type == store::FieldType::Numeric) {
            // The size is taken before the push, so it is the index of the entry about to be
            // added; reset then gives numbers_ the same length.
            numbers_at_[f.name] = number_positions_.size();
            number_positions_.push_back(static_cast<int>(i));
        } else if (f.type == store::FieldType::Char) {
            texts_at_[f.name] = text_positions_.size();
            text_positions_.push_back(static_cast<int>(i));
        }
    }
    reset();
}

// Clears the values but keeps the field positions, so one object can serve person after person.
// `eho27a` is zeroed here too, but add does not touch it: the caller has to sum it.
void YearlySums::reset() {
    numbers_.assign(number_positions_.size(), Decimal(0));
    texts_.assign(text_positions_.size(), std::string());
    eho27a = Decimal(0);
}

void YearlySums::add(const store::Cursor& havi) {
    for (std::size_t i = 0; i < number_positions_.size(); ++i)
        numbers_[i] += havi.num(number_positions_[i]);
    for (std::size_t i = 0; i < text_positions_.size(); ++i)
        texts_[i] = havi.str(text_positions_[i]);
}

Decimal YearlySums::operator[](std::string_view field) const {
    // A misspelt field name raises no error: its amount just counts as 0 in the row that uses it.
    const auto it = numbers_at_.find(field);
    return it == numbers_at_.end() ? Decimal(0) : numbers_[it->second];
}

std::string YearlySums::text(std::string_view field) const {
    const auto it = texts_at_.find(field);
    return it == texts_at_.end() ? std::string() : texts_[it->second];
}

store::TableDef tax_return_table(std::string name) {
    using store::C;
    using store::D;
    using store::M;
    using store::N;
    std::vector<store::FieldDef> f = {C("cegnev", 40).cut(),
                                      C("irsz", 4),
                                      C("varos", 20).cut(),
                                      C("utca", 20).cut(),
                                      C("hazsz", 10),
                                      C("ktjell", 10),
                                      N("jelleg", 1),
                                      C("hozott", 1),
                                      C("mpaz", schema::k_mpaz_width),
                                      C("mpmegn", 40),
                                      C("adoig", schema::k_adoig_width),
                                      C("dnev", 32).cut(),
                                      C("anev", 32).cut(),
                                      C("lnev", 32).cut(),
                                      C("rmez", 20),
                                      C("rm1", 1),
                                      C("rm2", 1),
                                      C("airsz", 4),
                                      C("avaros", 20).cut(),
                                      C("autca", 30).cut(),
                                      C("szhely", 20),
                                      D("szido"),
                                      C("adosz", schema::k_adosz_width),
                                      C("allamp", 9),
                                      M("mgj"),
                                      C("sorsz", 5),
                                      C("cims", 100),
                                      C("sorb", 100),
                                      C("sorb1", 100),
                                      C("sora", 100)};
    // The amount columns are text, exactly as wide as the default width of amount_text.
    for (const char* n : {"amez0", "amez", "bmez", "cmez", "dmez", "cmez1", "dmez1", "amez2",
                          "bmez2", "cmez2", "dmez2"})
        f.push_back(C(n, 10));
    f.push_back(D("datum"));
    f.push_back(C("m29igen", 1));
    f.push_back(N("EHO27A", 12));
    return {std::move(name), std::move(f), {{"rmez", "rmez+rm1+rm2"}}};
}

// With width 10, 1234.7 becomes 1235 behind six blanks. With width 8, 123456789 has nine digits
// and gives eight asterisks, so a cut number is never printed. A minus sign takes up one place of
// the width.
std::string amount_text(Decimal v, int width) {
    const std::string digits = std::to_string(v.round().int_part());
    if (static_cast<int>(digits.size()) > width)
        return std::string(static_cast<std::size_t>(width), '*');
    return text::pad_left(digits, static_cast<std::size_t>(width));
}

namespace {

const Decimal k_15 = Decimal::parse("0.15");
const Decimal k_10 = Decimal::parse("0.1");
const Decimal k_90 = Decimal::parse("0.9");

// Tax at 15 % in whole forints: 1003 gives 150.45 and so 150.
Decimal round15(Decimal x) {
    return (x * k_15).round();
}

// The insurance relations of an employer's own staff, whose tax difference goes on row 653.
bool employers_relation(std::string_view alkmin) {
    // Compared as exact text, so alkmin has to arrive without padding. An empty or unlisted code
    // counts as not the employer's own.
    static constexpr std::string_view k_codes[] = {"15", "17", "20", "44", "69", "70", "71",
                                                   "72", "73", "80", "88", "89", "91"};
    for (std::string_view c : k_codes)
        if (alkmin == c) return true;
    return false;
}

// A row of one section being filled: appended with the header, then its texts and columns.
class Rows {
public:
    Rows(store::Cursor& m30, const TaxReturnPerson& p) : m30_(m30), p_(p) {}

    // Only sets what the next rows will carry. The last row of the section before may still be
    // waiting, but it took its own keys when row() began it, so it is not affected.
    void section(const char* rm1, const char* rm2, std::string cims) {
        rm1_ = rm1;
        rm2_ = rm2;
        cims_ = std::move(cims);
    }
    // `m30fup`: a row with the header and the section keys; the section's title goes on its
    // first row (section IV: on every row). Each row is appended whole once it is filled.
    Rows& row(const std::string& sorsz, const std::string& sorb) {
        flush();
        // The header is copied first, so the fields set after it win over header entries of the
        // same name.
        row_ = p_.header;
        row_["rm1"] = rm1_;
        row_["rm2"] = rm2_;
        row_["sorsz"] = sorsz;
        row_["sorb"] = sorb;
        if (!cims_.empty()) row_["cims"] = cims_;
        if (rm1_ != "X") cims_.clear();
        return *this;
    }
    // A column in 10 characters, or for rows 2 and 3 in 8 followed by two blanks.
    Rows& col(const char* field, Decimal v, bool narrow = false) {
        row_[field] = narrow ? amount_text(v, 8) + "  " : amount_text(v);
        return *this;
    }
    Rows& put(const char* field, const std::string& s) {
        row_[field] = s;
        return *this;
    }

    // Appends the last row filled.
    void flush() {
        // An empty row_ means nothing is waiting, so flushing twice appends nothing extra. No
        // destructor does this: the last row is lost unless flush is called after it.
        if (!row_.empty()) m30_.append(row_);
        row_.clear();
    }

private:
    store::Cursor& m30_;
    const TaxReturnPerson& p_;
    std::string rm1_, rm2_, cims_;
    std::map<std::string, store::Value> row_;
};

} // namespace

void lay_out_tax_return(store::Cursor& m30, const TaxReturnPerson& p) {
    const YearlySums& s = p.sums;
    auto e = [&p](std::string_view f) {
        const auto it = p.eves.find(f);
        return it == p.eves.end() ? Decimal(0) : it->second;
    };
    // The income share of X with given income G, and the cost and income parts of a revenue R
    // with its cost K (10 % and 90 % when no cost is recorded).
    auto share = [&p](Decimal x, Decimal g) {
        // A recorded income G is taken as it is. Without one, X = 300000 and k24 = 30 give 90000.
        return !g.is_zero() ? g : (x * p.k24 / Decimal(100)).round();
    };
    // R = 100000 without a cost gives 10000 cost and 90000 income; with K = 35000 it gives 35000
    // and 65000.
    auto cost = [](Decimal r, Decimal k) { return !k.is_zero() ? k : (r * k_10).round(); };
    auto income = [](Decimal r, Decimal k) { return !k.is_zero() ? r - k : (r * k_90).round(); };

    // Left negative here when the deductions exceed the pay: row 1 prints 0 then, but row 18 needs
    // the true value to set it against the other wage items.
    const Decimal r1 = s["gyed"] + s["ber"] + s["prejut"] + s["mitap"] - s["szaksz"];
    const Decimal r2b = s["rktg"], r2c = s["rked"];
    // kik70br is all cost: it counts in b and c but not in d. For deviza70 = 300000 and k24 = 30,
    // c gets 210000 and d 90000; with devjov70 = 120000 recorded, they are 180000 and 120000.
    const Decimal r3b = s["deviza70"] + s["kik70br"];
    // The part of the foreign-service pay that is not income: the complement of the income
    // share, so that c and d add up to b whatever the share.
    const Decimal r3c =
        s["kik70br"] + (!s["devjov70"].is_zero()
                            ? s["deviza70"] - s["devjov70"]
                            : (s["deviza70"] * (Decimal(100) - p.k24) / Decimal(100)).round());
    const Decimal r3d = share(s["deviza70"], s["devjov70"]);
    const Decimal r4 = s["munnelk"] + s["tartkat"] + s["tbjov"];
    const Decimal r5 =
        s["tarsvall"] + s["nember"] + s["alveg"] + s["oktgb"] - s["oktg"] + s["allkieg"];
    const Decimal r5b = r5 + s["devid70"], r5d = r5 + share(s["devid70"], s["devidj70"]);
    const Decimal r6b = s["nemoktgb"], r6c = s["nemoktg"];
    const Decimal r7b = s["enov"] + s["szerzoi"];
    // Each of the two revenues chooses between recorded cost and flat 10 % by itself. With enov =
    // 100000 without a cost and szerzoi = 200000 with szerktg = 50000, c is 10000 + 50000 = 60000
    // and d is 90000 + 150000 = 240000.
    const Decimal r7c = cost(s["enov"], s["enovktg"]) + cost(s["szerzoi"], s["szerktg"]);
    const Decimal r7d = income(s["enov"], s["enovktg"]) + income(s["szerzoi"], s["szerktg"]);
    const Decimal r14 = s["egyeb"] + s["biztdij"];
    const Decimal r16d = s["kettosmj"], r17d = s["kettoshj"];
    // Only the wage part is held at 0 or above, as a whole: r1 = -50000 with r4 = 80000 counts as
    // 30000. The other incomes are added outside the max, so a loss in wages does not reduce them.
    const Decimal x18d = std::max(Decimal(0), r1 + r2b - r2c + r4) + r3d + r5d + (r6b - r6c) + r7d +
                         r14 + r16d + r17d;
    // The bases and the withheld tax of the separately taxed incomes. x57 is printed on rows 176
    // and 67 and counts again in the year's difference, so a new income of this kind has to enter
    // both sums.
    const Decimal x176 = s["arfbrj"] + s["oszt10eu"] + s["oszt27"] + e("privliz") + e("kivontj");
    const Decimal x57 = e("arfbrjd") + e("oszt10d") + e("oszt27d") + e("privliza") + e("kivonta");

    Rows r(m30, p);
    r.section("", "1",
              "I. AZ ÖSSZEVONT ADÓALAPBA TARTOZÓ JÖVEDELMEK" + std::string(17, ' ') + "Bevétel" +
                  std::string(2, ' ') + "Költség Jövedelem");
    r.row(" 1.", "A munkaviszonyból származó bérjövedelem")
        .put("sora", "érdekképviseleti tagdij nélkül")
        .col("dmez", std::max(Decimal(0), r1));
    r.row(" 2.", "Munkaviszonnyal kapcsolatos költségtérités")
        .col("bmez", r2b, true)
        .col("cmez", r2c, true)
        .col("dmez", r2b - r2c, true);
    r.row(" 3.", "Külszolgálatért kapott jövedelem")
        .col("bmez", r3b, true)
        .col("cmez", r3c, true)
        .col("dmez", r3d, true);
    r.row(" 4.", "Más bérjövedelem").col("dmez", r4);
    r.row(" 5.", "Más nem önálló tevékenységből származó jövedelmek")
        .col("bmez", r5b)
        .col("dmez", r5d);
    r.row(" 6.", "Nem önálló tevékenységgel kapcsolatos költségtérités")
        .col("bmez", r6b)
        .col("cmez", r6c)
        .col("dmez", r6b - r6c);
    r.row(" 7.", "Önálló tevékenységből származó jövedelem")
        .col("bmez", r7b)
        .col("cmez", r7c)
        .col("dmez", r7d);
    // A part of row 7 shown once more, so it is not added to row 18 again.
    r.row(" 8.", " a 7. sorból az ingatlan bérbeadásból származó jövedelem")
        .col("bmez", s["szerzoi"])
        .col("cmez", cost(s["szerzoi"], s["szerktg"]))
        .col("dmez", income(s["szerzoi"], s["szerktg"]));
    // Revenue and income are the same amount here; the explicit zero prints a 0 in the cost
    // column, where an unset column would stay blank.
    r.row(" 14.", "Egyéb jogcimen kapott jövedelem")
        .col("bmez", r14)
        .col("cmez", Decimal(0))
        .col("dmez", r14);
    r.row(" 16.", "Kettős adózást kizáró egyezmény alapján külföldön adózott")
        .put("sora", "de a külf. megfizetett adó besz.belföldön is adóköt.jöv.")
        .col("bmez2", s["kettosm"])
        .col("cmez2", s["kettosm"] - r16d)
        .col("dmez2", r16d);
    r.row(" 17.", "Kettős adózást kizáró egy.hiányában külf.is adózott jöv.")
        .col("bmez2", s["kettosh"])
        .col("cmez2", s["kettosh"] - r17d)
        .col("dmez2", r17d);
    r.row(" 18.", "Az összevont adóalapba tartozó jövedelmek összege").col("dmez", x18d);
    r.row(" 65.", "A levont adóelőleg összege").col("dmez", s["h_ado"] + s["vegado"]);

    r.section("", "2",
              "II. ELKÜLÖNÜLTEN ADÓZÓ JÖVEDELMEK" + std::string(18, ' ') + "Bruttó ö." +
                  std::string(2, ' ') + "Adóalap" + std::string(2, ' ') + "Adóf.köt. Lev.adó");
    r.row("165.", "Arfolyamnyereségból származó jövedelem és adója")
        .col("amez", s["arfbr"])
        .col("bmez", s["arfbrj"])
        .col("cmez", round15(s["arfbrj"]))
        .col("dmez", e("arfbrjd"));
    // Two rates meet in one row: oszt10eu at 10 % and oszt27 at 15 %, not at the figure in its
    // name. 50000 and 100000 give 5000 + 15000 = 20000. osztlett appears in the gross amount only.
    r.row("167.", "Osztalék cimén megszerzett jövedelem és adója")
        .col("amez", s["oszt10eu"] + s["oszt27"] + s["osztlett"])
        .col("bmez", s["oszt10eu"] + s["oszt27"])
        .col("cmez", (s["oszt10eu"] * k_10).round() + round15(s["oszt27"]))
        .col("dmez", e("oszt10d") + e("oszt27d"));
    r.row("168.", "A privatizációs lizing jövedelme és adója")
        .col("amez", e("privliz"))
        .col("bmez", e("privliz"))
        .col("cmez", round15(e("privliz")))
        .col("dmez", e("privliza"));
    r.row("173.", "Vállalkozásból kivont jövedeleme és adója")
        .col("amez", e("kivont"))
        .col("bmez", e("kivontj"))
        .col("cmez", round15(e("kivontj")))
        .col("dmez", e("kivonta"));
    r.row("175.", "Egyéb forrásadós jövedelmek")
        .put("sora", "A jövedelem megnevezése----->" + text::trim(s.text("nincsnev")))
        .col("amez", s["nincsado"])
        .col("cmez", round15(s["nincsado"]));
    r.row("176.", "A külön adózó jövedelmek és adójuk összege")
        .col("amez", s["arfbr"] + s["oszt10eu"] + s["oszt27"] + s["osztlett"] + e("privliz") +
                         e("kivont") + s["nincsado"])
        .col("bmez", x176)
        .col("cmez", round15(s["arfbrj"] + s["oszt27"] + e("privliz") + e("kivontj")) +
                         (s["oszt10eu"] * k_10).round())
        .col("dmez", x57);
    r.row(" 67.", "A levont (forrás) adó összesen").col("dmez", x57);

    r.section("", "3",
              "III. EGYÉB ADATOK" + std::string(3, ' ') + std::string(4, '\t') + "a" +
                  std::string(9, ' ') + "b");
    r.row("610.", "Az adóelőleg megáll.figyelembe vett családi kedvezmény")
        .col("dmez", s["cskedv"]);
    // htkedv is an amount of tax, so dividing it by 15 % gives the base it stands for: 5000
    // becomes 33333. The base of the year's tax below is reduced by the same figure.
    r.row("611.", "Az adóelőleg megáll.figyelembe vett első házasok kedvezményének összege")
        .col("dmez", (s["htkedv"] / k_15).round());
    r.row(" 45.", "Az adóelőleg megáll.figyelembe vett súlyos fogy.kedv.").col("dmez", s["rokked"]);
    r.row(" 55.", "A bevételből levont érdekképviseleti tagdij").col("dmez", s["szaksz"]);
    // Here osztelo bears 15 % and oszt20 10 %: 100000 and 50000 give 15000 + 5000 = 20000, rounded
    // only when printed. Neither amount enters row 176 or the difference on rows 653 and 654.
    r.row(" 56.", "A 2017-ben kifizetett osztalékelőleg")
        .put("sorb1", std::string(8, ' ') + "Az osztalékelőlegből levont adó----------->")
        .col("cmez1", s["osztelo"] * k_15 + s["oszt20"] * k_10)
        .col("dmez", s["osztelo"] + s["oszt20"]);
    r.row(" 57.", "A kettős adóztatást kizáró egyezmény szerint")
        .put("sorb1", "belföldön az adó alól mentesített jövedelem")
        .col("dmez", s["maoment"]);

    // The year's tax: the consolidated base less the family and first-marriage allowances, its
    // 15 % less the disability allowance, and the tax of the separately taxed incomes; against
    // it every tax withheld.
    const Decimal alap = std::max(Decimal(0), x18d - s["cskedv"] - (s["htkedv"] / k_15).round());
    const Decimal m30ado = std::max(Decimal(0), engine::ado(alap) - s["rokked"]);
    // Each tax is rounded by itself, as in the cells of rows 165 to 175. Adding first can shift
    // the result: 103 twice gives 15 + 15 = 30, but 206 gives 31.
    const Decimal nemtom = round15(s["arfbrj"]) + (s["oszt10eu"] * k_10).round() +
                           round15(s["oszt27"]) + round15(e("privliz")) + round15(e("kivontj")) +
                           round15(s["nincsado"]);
    // Positive when more was withheld than is due: 300000 withheld against 140000 gives 160000. A
    // shortfall comes out negative and is printed with its sign.
    const Decimal difference = (s["h_ado"] + s["vegado"] + x57) - (nemtom + m30ado);
    const bool employer = employers_relation(p.alkmin);
    // Both rows are always laid out; the one that does not apply to the relation shows 0.
    r.row("653.", "A munkáltató által levont és a megállapított adó különbözete")
        .col("dmez", employer ? difference : Decimal(0));
    r.row("654.", "A kifizető által levont és a megállapított adó különbözete")
        .col("dmez", employer ? Decimal(0) : difference);

    // Row 654 is still waiting here, and the return below would drop it for a person without
    // allowance months.
    r.flush();
    if (p.months.empty()) return;
    std::string iv = "IV. CSALÁDI KEDVEZMÉNNYEL KAPCSOLATOS TÁJÉKOZTATÁS";
    for (const char* c : {"(a)", "(b)", "(c)", "(d)"})
        iv += std::string(6, ' ') + c;
    r.section("X", "5", iv);
    for (const AllowanceMonth& m : p.months) {
        // hoszv is cut after its third character: the start goes into the row number column, the
        // rest into the text.
        r.row(text::left(m.hoszv, 3), text::substr(m.hoszv, 3))
            .col("amez", m.osza)
            .col("bmez", m.oszb)
            .col("cmez", m.oszc)
            .col("dmez", m.oszd);
    }
    r.flush();
}

} // namespace dax::certificates
