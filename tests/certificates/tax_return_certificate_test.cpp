// The 17M30 run: one certificate per tax number of the range, every record of the firm with that
// number summed into it, and the rows of the certificate as the work table holds them.
#include "certificates/tax_return_certificate.h"

#include <gtest/gtest.h>

#include "certificates/tax_return_rows.h"
#include "certificates_fixture.h"

namespace dax::certificates {
namespace {

namespace store = platform::store;
using Row = std::map<std::string, std::string>;
using testing::Fields;

class TaxReturnTest : public testing::CertificateData {
public:
    TaxReturnTest() {
        auto host = std::make_unique<forms::ScriptedLstHost>();
        host_ = host.get();
        form_.set_report_host(std::move(host));
    }
    // Opens the form and runs it over the whole firm in the order `rend`.
    void run_all(const std::string& rend = "ABC") {
        if (!opened_) {
            ASSERT_TRUE(form_.open(ui_));
        }
        opened_ = true;
        form_.edit("rend", rend, ui_);
        form_.grid_select("dolgozok", 0, ui_);
        form_.grid_select("dolgozok", form_.grid_rows("dolgozok") - 1, ui_);
        form_.press("c_ok", ui_);
    }
    // The rows of `M30` in its order, each field's text (amounts as stored: padded).
    std::vector<Row> rows() {
        std::vector<Row> out;
        store::Cursor c = db_->cursor("WGEP1M30");
        c.set_order("rmez");
        for (c.go_top(); !c.eof(); c.skip()) {
            Row r;
            for (const auto& f : c.def().fields) {
                const store::Value v = c.get(f.name);
                if (const auto* s = std::get_if<std::string>(&v))
                    r[f.name] = *s;
                else if (const auto* d = std::get_if<Decimal>(&v))
                    r[f.name] = d->str(0);
            }
            out.push_back(std::move(r));
        }
        return out;
    }
    // The row numbered `sorsz` of the certificate of `azon`.
    Row row(const std::string& azon, const std::string& sorsz) {
        for (Row& r : rows())
            if (r["rmez"].find(azon) != std::string::npos && text::trim(r["sorsz"]) == sorsz)
                return r;
        ADD_FAILURE() << azon << " " << sorsz;
        return {};
    }
    // The certificates laid out: each person's key once.
    std::vector<std::string> people() {
        std::vector<std::string> out;
        for (Row& r : rows())
            if (out.empty() || out.back() != r["rmez"]) out.push_back(r["rmez"]);
        return out;
    }
    static std::string amount(const std::string& s) { return text::trim(s); }
    void set_k24(int k24) {
        store::Cursor k = db_->cursor("kkonst");
        k.go_top();
        k.replace("k24", Decimal(k24));
    }

    TaxReturnCertificateForm form_{app_};
    forms::ScriptedLstHost* host_ = nullptr;
    bool opened_ = false;
};

TEST_F(TaxReturnTest, AmountsAreRightAlignedAndStarredWhenTheyDoNotFit) {
    EXPECT_EQ(amount_text(Decimal(0)), "         0");
    EXPECT_EQ(amount_text(Decimal::parse("1234.5")), "      1235");
    EXPECT_EQ(amount_text(Decimal(-300)), "      -300");
    EXPECT_EQ(amount_text(Decimal(1234567890)), "1234567890");
    EXPECT_EQ(amount_text(Decimal(12345678901LL)), "**********");
    EXPECT_EQ(amount_text(Decimal(123456789), 8), "********");
}

TEST_F(TaxReturnTest, ForeignServiceSplitsByTheIncomeShareOfTheYear) {
    const std::string a = employee("Adam", "Anna");
    tax(a, 3, {{"deviza70", Decimal(1000)}});
    struct Case {
        int k24;
        const char *b, *c, *d;
    } cases[] = {{70, "    1000  ", "     300  ", "     700  "},
                 {30, "    1000  ", "     700  ", "     300  "}};
    for (const Case& k : cases) {
        set_k24(k.k24);
        run_all();
        const Row r = row(a, "3.");
        EXPECT_EQ(r.at("bmez"), k.b) << k.k24;
        EXPECT_EQ(r.at("cmez"), k.c) << k.k24;
        EXPECT_EQ(r.at("dmez"), k.d) << k.k24;
    }
}

TEST_F(TaxReturnTest, RowsOfSectionOneFollowTheirRules) {
    const std::string a = employee("Adam", "Anna");
    // Union dues above the wage items: row 1 shows 0, the excess lowers row 18 through rows 2
    // and 4 only.
    tax(a, 2,
        {{"ber", Decimal(1000)},
         {"szaksz", Decimal(1500)},
         {"rktg", Decimal(800)},
         {"munnelk", Decimal(100)},
         {"enov", Decimal(1001)},
         {"kettosm", Decimal(500)},
         {"kettosmj", Decimal(300)},
         {"egyeb", Decimal(40)}});
    run_all();
    EXPECT_EQ(amount(row(a, "1.").at("dmez")), "0");
    // 1000 - 1500 + 800 + 100 = 400, then row 7 d 901, row 14 d 40, row 17 d 0, row 16 d 300.
    EXPECT_EQ(amount(row(a, "18.").at("dmez")), "1641");
    const Row r7 = row(a, "7.");
    EXPECT_EQ(amount(r7.at("cmez")), "100");
    EXPECT_EQ(amount(r7.at("dmez")), "901");
    EXPECT_EQ(amount(row(a, "14.").at("cmez")), "0");
    const Row r16 = row(a, "16.");
    EXPECT_EQ(amount(r16.at("bmez2")), "500");
    EXPECT_EQ(amount(r16.at("cmez2")), "200");
    EXPECT_EQ(amount(r16.at("dmez2")), "300");
    EXPECT_EQ(r16.at("bmez"), std::string(10, ' '));
    EXPECT_EQ(r16.at("dmez"), std::string(10, ' '));
    EXPECT_EQ(row(a, "4.").at("bmez2"), std::string(10, ' '));

    // Excess beyond every wage item: the total stops at 0.
    tax(a, 3, {{"szaksz", Decimal(5000)}});
    run_all();
    EXPECT_EQ(amount(row(a, "18.").at("dmez")), std::to_string(901 + 40 + 300));
}

TEST_F(TaxReturnTest, AnAmountTooWideIsStarred) {
    const std::string a = employee("Adam", "Anna");
    tax(a, 2, {{"ber", Decimal(12345678901LL)}});
    run_all();
    EXPECT_EQ(row(a, "1.").at("dmez"), "**********");
}

TEST_F(TaxReturnTest, HeaderTitlesAndRowNumbers) {
    const std::string a = employee("Adam", "Anna", {{"fogjel1", std::string("E")}});
    add("tstb", {{"azon", a}, {"allampe", std::string("HUN")}});
    tax(a, 2, {{"ber", Decimal(1000)}});
    run_all();
    const std::vector<Row> all = rows();
    ASSERT_FALSE(all.empty());
    const Row& first = all.front();
    EXPECT_EQ(first.at("jelleg"), "2");
    EXPECT_EQ(first.at("hozott"), "N");
    EXPECT_EQ(first.at("mgj"), std::string(22, ' ') + "\r\n");
    EXPECT_EQ(text::trim(first.at("allamp")), "MAGYAR");
    EXPECT_EQ(first.at("rmez"), text::pad_right("ADAMA" + a, 20));
    EXPECT_EQ(text::trim(first.at("dnev")), "Adam Anna");
    // Section titles: on the first row of sections I to III.
    std::vector<std::string> titles;
    for (const Row& r : all)
        if (!text::is_blank(r.at("cims"))) titles.push_back(text::trim_right(r.at("cims")));
    ASSERT_EQ(titles.size(), 3u); // no pay records: no section IV
    EXPECT_EQ(titles[0], "I. AZ ÖSSZEVONT ADÓALAPBA TARTOZÓ JÖVEDELMEK" + std::string(17, ' ') +
                             "Bevétel  Költség Jövedelem");
    EXPECT_EQ(titles[1], "II. ELKÜLÖNÜLTEN ADÓZÓ JÖVEDELMEK" + std::string(18, ' ') +
                             "Bruttó ö.  Adóalap  Adóf.köt. Lev.adó");
    EXPECT_EQ(titles[2], "III. EGYÉB ADATOK   \t\t\t\ta         b");
    EXPECT_EQ(first.at("sorsz"), " 1.  ");
    EXPECT_EQ(row(a, "165.").at("sorsz"), "165. ");
    // The key order: the bare id.
    run_all("AZON");
    EXPECT_EQ(rows().front().at("rmez"), text::pad_right(a, 20));
}

TEST_F(TaxReturnTest, TheYearlyRecordGivesTheSeparatelyTaxedRowsAndTheRemark) {
    // Only the yearly record holds an amount: it alone makes the certificate.
    const std::string a = employee("Adam", "Anna", {{"alkmin", std::string("15")}});
    add("eves", {{"cazon", std::string(testing::k_firm)},
                 {"adosz", std::string("8123456789")},
                 {"azon", a},
                 {"hozott", Decimal(1)},
                 {"kivont", Decimal(2000)},
                 {"kivontj", Decimal(1000)},
                 {"kivonta", Decimal(150)},
                 {"arfbrjd", Decimal(30)},
                 {"mgj", std::string("Előző munkáltatótól hozott jövedelem")}});
    run_all();
    const Row r173 = row(a, "173.");
    EXPECT_EQ(r173.at("hozott"), "I");
    EXPECT_EQ(r173.at("mgj"), "Előző munkáltatótól hozott jövedelem");
    EXPECT_EQ(amount(r173.at("amez")), "2000");
    EXPECT_EQ(amount(r173.at("cmez")), "150");
    EXPECT_EQ(amount(row(a, "176.").at("bmez")), "1000");
    EXPECT_EQ(amount(row(a, "67.").at("dmez")), "180");
}

// Rows 653 and 654: the tax withheld (advance, severance and separately taxed) less the tax of
// the year, on 653 for an employer's relation, on 654 for any other; the other row shows 0.
TEST_F(TaxReturnTest, TheDifferenceOfWithheldAndDueTaxGoesToRow653Or654) {
    struct Case {
        const char* alkmin;
        Fields havi;
        Fields eves;
        long x653, x654;
    } cases[] = {
        // Withheld as due.
        {"20", {{"ber", Decimal(2400000)}, {"h_ado", Decimal(360000)}}, {}, 0, 0},
        {"20", {{"ber", Decimal(1000000)}, {"h_ado", Decimal(160000)}}, {}, 10000, 0},
        // The allowances lower the base: 1 500 000 - 800 040 - 400 000 = 299 960, tax 44 994.
        {"15",
         {{"ber", Decimal(1500000)},
          {"cskedv", Decimal(800040)},
          {"htkedv", Decimal(60000)},
          {"h_ado", Decimal(40000)}},
         {},
         -4994,
         0},
        // The disability allowance lowers the tax; the base does not go below 0.
        {"17",
         {{"nember", Decimal(600000)}, {"rokked", Decimal(60000)}, {"h_ado", Decimal(25000)}},
         {},
         -5000,
         0},
        {"20", {{"ber", Decimal(100000)}, {"cskedv", Decimal(800040)}}, {}, 0, 0},
        // Severance: its tax is withheld with the rest.
        {"20",
         {{"ber", Decimal(400000)},
          {"alveg", Decimal(100000)},
          {"h_ado", Decimal(60000)},
          {"vegado", Decimal(15000)}},
         {},
         0,
         0},
        // Another relation: the separately taxed dividend at 15 % of which 1 000 was withheld.
        {"40", {{"oszt27", Decimal(10000)}}, {{"oszt27d", Decimal(1000)}}, 0, -500},
        {"40",
         {{"enov", Decimal(100000)}, {"enovktg", Decimal(10000)}, {"h_ado", Decimal(14000)}},
         {{"kivontj", Decimal(1000)}, {"kivonta", Decimal(150)}},
         0,
         500},
    };
    std::vector<std::string> people;
    int n = 0;
    for (const Case& c : cases) {
        const std::string adosz = "81234567" + text::two_digits(n++);
        const std::string a = employee("Adam" + std::to_string(n), "Anna",
                                       {{"alkmin", std::string(c.alkmin)}, {"adosz", adosz}});
        tax(a, 3, c.havi);
        if (!c.eves.empty()) {
            Fields e = c.eves;
            e["cazon"] = std::string(testing::k_firm);
            e["adosz"] = adosz;
            e["azon"] = a;
            add("eves", e);
        }
        people.push_back(a);
    }
    run_all();
    for (std::size_t i = 0; i < people.size(); ++i) {
        SCOPED_TRACE(i);
        const Row r653 = row(people[i], "653.");
        const Row r654 = row(people[i], "654.");
        EXPECT_EQ(amount(r653.at("dmez")), std::to_string(cases[i].x653));
        EXPECT_EQ(amount(r654.at("dmez")), std::to_string(cases[i].x654));
        EXPECT_EQ(r653.at("rm2"), "3");
        EXPECT_EQ(text::trim(r653.at("sorb")),
                  "A munkáltató által levont és a megállapított adó különbözete");
        EXPECT_EQ(text::trim(r654.at("sorb")),
                  "A kifizető által levont és a megállapított adó különbözete");
    }
}

TEST_F(TaxReturnTest, FamilyAllowanceMonthsComeFromTheOwnRows) {
    const std::string a = employee("Adam", "Anna");
    pay(a, 1, {{"tbalap", Decimal(200000)}, {"tb3ft", Decimal(8000)}, {"ny8ft", Decimal(20000)}});
    pay(a, 2, {{"tbalap", Decimal(100000)}, {"eg11alap", Decimal(5)}});
    tax(a, 1, {{"ber", Decimal(200000)}, {"nemfiz4", Decimal(1000)}});
    tax(a, 1, {{"ber", Decimal(50000)}, {"nemfiz4", Decimal(7777)}}, "I");
    tax(a, 12, {{"ber", Decimal(10)}}, "+");
    run_all();
    // Every row kind counts into the sums.
    EXPECT_EQ(amount(row(a, "1.").at("dmez")), "250010");
    EXPECT_EQ(rows().front().at("EHO27A"), "5");
    const Row jan = row(a, "01.");
    EXPECT_EQ(text::trim(jan.at("sorb")), "Január");
    EXPECT_EQ(amount(jan.at("amez")), "200000");
    EXPECT_EQ(amount(jan.at("bmez")), "29000");
    EXPECT_EQ(amount(jan.at("cmez")), "1000");
    EXPECT_EQ(amount(jan.at("dmez")), "28000");
    const Row total = row(a, "13.");
    EXPECT_EQ(text::trim(total.at("sorb")), "Összesen");
    EXPECT_EQ(amount(total.at("amez")), "300000");
    EXPECT_EQ(total.at("rm1"), "X");
    EXPECT_EQ(
        text::trim_right(total.at("cims")),
        "IV. CSALÁDI KEDVEZMÉNNYEL KAPCSOLATOS TÁJÉKOZTATÁS      (a)      (b)      (c)      (d)");
}

TEST_F(TaxReturnTest, OnePersonOneCertificate) {
    // Two records of one person, one of them outside the range; another firm's record and a
    // person without tax number each.
    const std::string a1 = employee("Adam", "Anna", {{"adosz", std::string("8111111111")}});
    const std::string b = employee("Biro", "Bela", {{"adosz", std::string("8222222222")}});
    const std::string a2 = employee("Zold", "Anna", {{"adosz", std::string("8111111111")}});
    const std::string n1 = employee("Cser", "Csaba", {{"adosz", std::string()}});
    const std::string n2 = employee("Cser", "Cecil", {{"adosz", std::string()}});
    add("ceg", {{"cazon", std::string("002")}, {"nev", std::string("Másik Kft.")}});
    const std::string other = dax::testing::add_numbered_employee(
        *db_, "002", {{"dnev", std::string("Adam")}, {"adosz", std::string("8111111111")}});
    for (const std::string& k : {a1, b, a2, n1, n2, other})
        tax(k, 2, {{"ber", Decimal(1000)}});
    ASSERT_TRUE(form_.open(ui_));
    opened_ = true;
    // "Adam" to "Cser": Zold is outside.
    form_.grid_select("dolgozok", 0, ui_);
    form_.grid_select("dolgozok", 3, ui_);
    form_.press("c_ok", ui_);
    std::vector<std::string> got = people();
    ASSERT_EQ(got.size(), 4u);
    EXPECT_NE(got[0].find(a1), std::string::npos);
    EXPECT_EQ(amount(row(a1, "1.").at("dmez")), "2000"); // Zold's record, not the other firm's
    // Both without a tax number: one each.
    EXPECT_EQ(amount(row(n1, "1.").at("dmez")), "1000");
    EXPECT_EQ(amount(row(n2, "1.").at("dmez")), "1000");
    // From Zold on: his group's certificate is laid out on his own record.
    form_.press("c_megs", ui_);
    form_.grid_select("dolgozok", 4, ui_);
    form_.grid_select("dolgozok", 4, ui_);
    form_.press("c_ok", ui_);
    got = people();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_NE(got[0].find(a2), std::string::npos);
    EXPECT_EQ(amount(row(a2, "1.").at("dmez")), "2000");
    // Run again: the same certificates, and nothing marked in the master table.
    form_.press("c_ok", ui_);
    EXPECT_EQ(people().size(), 1u);
    store::Cursor f = db_->cursor("fotorzs");
    for (f.go_top(); !f.eof(); f.skip())
        EXPECT_TRUE(text::is_blank(f.str("szemelyia")));
}

TEST_F(TaxReturnTest, APersonWithNothingToCertifyIsPassedOver) {
    const std::string a = employee(
        "Adam", "Anna", {{"alkmin", std::string("15")}, {"adosz", std::string("8111111111")}});
    const std::string b = employee(
        "Biro", "Bela", {{"alkmin", std::string("20")}, {"adosz", std::string("8222222222")}});
    const std::string c = employee(
        "Cser", "Csaba", {{"alkmin", std::string("15")}, {"adosz", std::string("8333333333")}});
    // Terms that add up to 0 do not certify.
    tax(a, 2, {{"ber", Decimal(1000)}, {"enovktg", Decimal(-1000)}});
    tax(c, 2, {{"szaksz", Decimal(1000)}}); // not a term
    run_all();
    const std::vector<std::string> got = people();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_NE(got[0].find(b), std::string::npos);
    EXPECT_EQ(amount(row(b, "18.").at("dmez")), "0");
    // Printing waits for a finished run.
    EXPECT_TRUE(form_.state("c_info").enabled);
    host_->press("preview");
    form_.press("c_info", ui_);
    EXPECT_EQ(host_->opened(), std::vector<std::string>{"m30"});
    form_.edit("kimenet", std::string("Boritékos"), ui_);
    host_->press("preview");
    form_.press("c_info", ui_);
    EXPECT_EQ(host_->opened(), (std::vector<std::string>{"m30", "m30b"}));
    ASSERT_EQ(host_->outputs().size(), 2u);
    EXPECT_EQ(host_->outputs()[0].pages, 1);
}

TEST_F(TaxReturnTest, ARefusedRangeBuildsNothing) {
    employee("Adam", "Anna");
    employee("Biro", "Bela");
    ASSERT_TRUE(form_.open(ui_));
    EXPECT_FALSE(form_.state("c_info").enabled);
    form_.grid_select("dolgozok", 1, ui_);
    form_.grid_select("dolgozok", 0, ui_);
    form_.press("c_ok", ui_);
    EXPECT_EQ(ui_.messages(), std::vector<std::string>{"HIBA: Hibás választás."});
    EXPECT_FALSE(db_->has_work_table("WGEP1M30"));
    EXPECT_FALSE(form_.state("c_info").enabled);
}

} // namespace
} // namespace dax::certificates
