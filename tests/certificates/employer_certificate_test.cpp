// The employer's certificate and the court-ordered deductions sheet: which deductions they list,
// the fixed-width lines, the slots and the count in words.
#include <gtest/gtest.h>

#include "certificates/employer_certificate.h"
#include "certificates/tax_certificate.h"
#include "certificates_fixture.h"

namespace dax::certificates {
namespace {

namespace store = platform::store;
using testing::Fields;

// The tests put an employee and his deduction or absence rows into the fixture database, then call
// muig or tkot for a PaperRun. The result is a work table, read back through a cursor, so a later
// change in the source rows shows only after another call.
class EmployerCertificateTest : public testing::CertificateData {
protected:
    // The leaving date equals the one run() passes, and April is the month whose deductions get
    // listed.
    std::string leaver() {
        return employee("Kovács", "Anna",
                        {{"kilepdat", Date(2017, 4, 30)}, {"kilepmod", std::string("1")}});
    }
    // The values bind to PaperRun by position. The month "201705" lies after the leaving month, so
    // deductions found for April were chosen by the leaving date.
    PaperRun run(const std::string& azon) {
        return {*db_,     "GEP1",           azon, testing::k_firm, Date(2017, 4, 30),
                "201705", Date(2017, 5, 10)};
    }
    // Supplies an issuer unless the caller gave one, because a deduction with an empty levkiad is
    // left out of both papers.
    void ordered(const std::string& azon, int m, int levkod, Fields more = {}) {
        if (!more.count("levkiad")) more["levkiad"] = std::string("Fővárosi Törvényszék");
        deduction(azon, m, levkod, more);
    }
    // Only trailing blanks are trimmed: the leading ones belong to the fixed-width lines. A table
    // with one blank row gives one empty string, not an empty vector.
    std::vector<std::string> lines(const std::string& table, const char* field) {
        std::vector<std::string> out;
        store::Cursor c = db_->cursor(table);
        for (c.go_top(); !c.eof(); c.skip())
            out.push_back(text::trim_right(c.str(field)));
        return out;
    }
};

TEST_F(EmployerCertificateTest, WithoutDeductionsOneRowAndAnEmptySheet) {
    const std::string a = leaver();
    deduction(a, 4, 105, {{"levosz", Decimal(1000)}}); // no issuer: never listed
    ordered(a, 3, 106, {{"levosz", Decimal(1000)}});   // another month
    const std::string mi = muig(run(a));
    EXPECT_EQ(lines(mi, "terhel1"), std::vector<std::string>{""});
    store::Cursor m = db_->cursor(mi);
    m.go_top();
    EXPECT_EQ(text::trim_right(m.str("kilepmodm")), "Közös megegyezés");
    EXPECT_EQ(text::trim_right(m.str("utca")), "Fő utca");
    const DeductionsSheet s = tkot(run(a));
    EXPECT_EQ(s.tdb, 0);
    store::Cursor t = db_->cursor(s.table);
    t.go_top();
    EXPECT_EQ(t.num("tdb"), Decimal(0));
    // A count of zero is left blank in words, while tdb itself holds 0.
    EXPECT_EQ(text::trim_right(t.str("betuvel")), "");
    EXPECT_EQ(text::trim_right(t.str("levkiad1")), "");
    // Pins the sheet's layout: adding or dropping a field fails here.
    EXPECT_EQ(t.def().fields.size(), 108u);
}

TEST_F(EmployerCertificateTest, DeductionLinesHaveTheirFixedWidths) {
    const std::string a = leaver();
    ordered(a, 4, 105,
            {{"levhiv", std::string("12.Vh.1234/2016")},
             {"levosz", Decimal(100000)},
             {"levmer", Decimal(25000)},
             {"levked", std::string("Szabó Béla")},
             {"levbank", std::string("11700000-12345678")},
             {"levcim", std::string("1011 Budapest, Iskola u. 2.")}});
    // This deduction is set by percentage, with no levmer, so its line shows "%" where the first
    // shows "Ft".
    ordered(a, 4, 106, {{"levosz", Decimal(50000)}, {"levsz", Decimal::parse("33.5")}});
    const std::string mi = muig(run(a));
    const auto t2 = lines(mi, "terhel2");
    ASSERT_EQ(t2.size(), 2u);
    // The columns are 15 blanks, the amount in 10, 5 blanks, the monthly sum in 6 with " Ft", 3
    // blanks, then two figures in 10 and 8 with 2 blanks between. Figures not given print as 0.
    EXPECT_EQ(t2[0], std::string(15, ' ') + "    100000" + std::string(5, ' ') + " 25000 Ft" +
                         std::string(3, ' ') + "         0" + std::string(2, ' ') + "       0");
    EXPECT_NE(t2[1].find("      50000      33.50 %"), std::string::npos) << t2[1];
    const auto t1 = lines(mi, "terhel1");
    // The issuer takes 35 characters and a blank, the reference 36 and a blank: 73 in all, which
    // is 37 + 36.
    EXPECT_EQ(text::left(t1[0], 37 + 36), text::pad_right("Fővárosi Törvényszék", 35) + " " +
                                              text::pad_right("12.Vh.1234/2016", 36) + " ");
    EXPECT_EQ(text::left(lines(mi, "terhel3")[0], 41), text::pad_right("Szabó Béla", 40) + " ");

    const DeductionsSheet s = tkot(run(a));
    store::Cursor t = db_->cursor(s.table);
    t.go_top();
    // The sheet holds the percentage as a whole number, so 33.5 becomes 34, while the
    // certificate's line prints 33.50.
    EXPECT_EQ(t.num("levsz2"), Decimal(34));
    EXPECT_EQ(t.num("levmer1"), Decimal(25000));
    EXPECT_EQ(text::trim_right(t.str("betuvel")), "Kettö");
}

TEST_F(EmployerCertificateTest, TenDeductionsFillNineSlotsAndNameTheTenth) {
    const std::string a = leaver();
    // Each amount is 1000 times the row's place, so an amount tells which deduction landed in a
    // slot.
    for (int i = 1; i <= 10; ++i)
        ordered(a, 4, 100 + i, {{"levosz", Decimal(1000 * i)}});
    const DeductionsSheet s = tkot(run(a));
    // The count and its words include the deduction that found no slot; that one is handed back in
    // unslotted.
    EXPECT_EQ(s.tdb, 10);
    ASSERT_EQ(s.unslotted.size(), 1u);
    EXPECT_EQ(s.unslotted[0].levosz, Decimal(10000));
    store::Cursor t = db_->cursor(s.table);
    t.go_top();
    EXPECT_EQ(text::trim_right(t.str("betuvel")), "Tiz");
    EXPECT_EQ(t.num("levosz9"), Decimal(9000));
    EXPECT_EQ(t.num("levosz1"), Decimal(1000));
}

TEST_F(EmployerCertificateTest, SickLeaveFeeAndPensionFund) {
    const std::string a = leaver();
    add("tavol", {{"azon", month(a, 1)},
                  {"kod", std::string("01")},
                  {"tol", Date(2017, 1, 2)},
                  {"ig", Date(2017, 1, 6)}});
    add("tavol", {{"azon", a + "201612"},
                  {"kod", std::string("01")},
                  {"tol", Date(2016, 12, 5)},
                  {"ig", Date(2016, 12, 9)}});
    add("tavol", {{"azon", month(a, 2)},
                  {"kod", std::string("02")},
                  {"tol", Date(2017, 2, 6)},
                  {"ig", Date(2017, 2, 7)}});
    // The periods are 3-4, 6-7 and so on to 24-25 March, with a free day between neighbours, so
    // each stands alone.
    for (int d = 1; d <= 8; ++d)
        add("tavol", {{"azon", month(a, 3)},
                      {"kod", std::string("01")},
                      {"tol", Date(2017, 3, d * 3)},
                      {"ig", Date(2017, 3, d * 3 + 1)}});
    add("akilep",
        {{"azon", a}, {"csebho", Decimal(3)}, {"csebft", Decimal(12000)}, {"bsznap", Decimal(7)}});
    add("mp", {{"mpaz", std::string("0011")}, {"nev", std::string("Első Pénztár")}});
    add("mpd", {{"azon", a}, {"mpaz", std::string("0011")}, {"tol", Date(2012, 1, 1)}});
    // Neither membership has an end date, so both are open and only their order decides.
    add("mpd", {{"azon", a}, {"mpaz", std::string("0022")}, {"tol", Date(2014, 1, 1)}});
    store::Cursor m = db_->cursor(muig(run(a)));
    m.go_top();
    const std::string betdd = m.str("betdd");
    EXPECT_EQ(betdd.substr(0, 22), "2017.01.02-2017.01.06;");
    EXPECT_EQ(betdd.find("2016"), std::string::npos);
    // One period with its semicolon takes 22 characters, so the nine of code 01 in this year would
    // need 198; the field ends at 120.
    EXPECT_EQ(text::width(betdd), 120u);
    // The month 3 from csebho is joined to the year 2017.
    EXPECT_EQ(m.str("csebdat"), "201703");
    EXPECT_EQ(m.num("betszab"), Decimal(7));
    // The employer's certificate takes the first open membership, the tax certificate the last.
    EXPECT_EQ(m.str("mpaz"), "0011");
    EXPECT_EQ(text::trim_right(m.str("mpnev")), "Első Pénztár");
    tax(a, 1, {{"ber", Decimal(100000)}});
    store::Cursor ai2 = db_->cursor(adoig(run(a)).ai2);
    ai2.go_top();
    EXPECT_EQ(ai2.str("mpaz"), "0022");

    store::Cursor ak = db_->cursor("akilep");
    ak.go_top();
    // With no amount the month is blank too, although csebho still holds 3.
    ak.replace("csebft", 0);
    store::Cursor m2 = db_->cursor(muig(run(a)));
    m2.go_top();
    EXPECT_EQ(text::trim_right(m2.str("csebdat")), "");
}

TEST_F(EmployerCertificateTest, AnEmployeeWithoutLeavingDateHasNoDeductions) {
    const std::string a = employee("Tóth", "Béla");
    ordered(a, 5, 105, {{"levosz", Decimal(1000)}});
    // An empty leaving date matches no month, even though the employee has a deduction with an
    // issuer.
    EXPECT_TRUE(ordered_deductions(*db_, a, Date()).empty());
    EXPECT_EQ(tkot(run(a)).tdb, 0);
}

} // namespace
} // namespace dax::certificates
