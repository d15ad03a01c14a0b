// The leaver's tax certificate over the tax items of a year: each case lays out the rows one
// behaviour needs and reads the certificate's columns.
#include <gtest/gtest.h>

#include <functional>

#include "certificates/tax_certificate.h"
#include "certificates_fixture.h"
#include "engine/bersz.h"
#include "engine/pay_record.h"
#include "schema/delivered.h"

namespace dax::certificates {
namespace {

using testing::Fields;
namespace store = platform::store;

// Checks a leaver's yearly tax certificate and month sheet against rows stored by the tests, in
// one case after a real payroll calculation. certificate() has adoig build the work tables and
// returns a cursor on the AI2 row, while aig15plus builds the month sheet and returns its table's
// name. Tax rows, constants and master fields must be stored before either call, since the results
// are read from the tables it leaves. The first test runs its list of cases on one shared
// database, so each case gets an employee of its own.
class TaxCertificateTest : public testing::CertificateData {
public:
    std::string azon_ = employee("Kovács", "Anna", {{"kilepdat", Date(2017, 4, 30)}});

    // The dates and the month are the same whichever employee is asked for, even the one who
    // leaves in January; that test reads only amounts.
    PaperRun run(const std::string& azon) {
        return {*db_,     "GEP1",           azon, testing::k_firm, Date(2017, 4, 30),
                "201705", Date(2017, 5, 10)};
    }
    // The one AI2 row.
    store::Cursor certificate(const std::string& azon) {
        const TaxCertificateTables t = adoig(run(azon));
        store::Cursor c = db_->cursor(t.ai2);
        c.go_top();
        // EXPECT rather than ASSERT, because ASSERT needs a void function and this one returns the
        // cursor. The count holds for an employee without tax items too.
        EXPECT_EQ(c.reccount(), 1);
        return c;
    }
    void set_k24(int pct) {
        store::Cursor k = db_->cursor("kkonst");
        // replace writes to the record the cursor stands on, so it has to be positioned first.
        k.go_top();
        k.replace("k24", pct);
    }
};

TEST_F(TaxCertificateTest, ColumnsAddUpAsTheCertificateCounts) {
    struct Case {
        const char* name;
        std::function<void(TaxCertificateTest&, const std::string&)> rows;
        // Only the listed columns are compared; a column left out of a case is not checked there.
        std::map<std::string, std::string> expected; // field -> value as text
    };
    const std::vector<Case> cases = {
        {"negative wage month adds its whole sum, a larger union fee adds nothing",
         [](TaxCertificateTest& t, const std::string& a) {
             // Month 1 gives -50000 - 1000 = -51000 and counts in full. Month 2 would give 1000 -
             // 2000 = -1000, but its wage is not negative, so it stops at 0 and the total stays
             // -51000.
             t.tax(a, 1, {{"ber", Decimal(-50000)}, {"szaksz", Decimal(1000)}});
             t.tax(a, 2, {{"ber", Decimal(1000)}, {"szaksz", Decimal(2000)}});
         },
         {{"berd", "-51000"}}},
        {"foreign-service pay without its income counts k24 per cent",
         [](TaxCertificateTest& t, const std::string& a) {
             t.set_k24(30);
             // The income is 30 per cent of the 100000 alone, 30000. The 5000 joins only the
             // gross, 105000, and so ends up in the middle column: 105000 - 30000 = 75000.
             t.tax(a, 1, {{"deviza70", Decimal(100000)}, {"kik70br", Decimal(5000)}});
         },
         {{"devxb", "105000"}, {"devxc", "75000"}, {"devxd", "30000"}}},
        {"exchange gain taxed on the running base, dividend advance row by row",
         [](TaxCertificateTest& t, const std::string& a) {
             // Two equal odd amounts show where rounding happens. At 15 per cent the summed base
             // of 2006 gives 300.9, so 301, while 1003 gives 150.45, so 150 per row and 300 for
             // the two.
             t.tax(a, 1, {{"arfalap", Decimal(1003)}, {"osztelo", Decimal(1003)}});
             t.tax(a, 2, {{"arfalap", Decimal(1003)}, {"osztelo", Decimal(1003)}});
         },
         {{"arfb", "2006"},
          {"arfc", "301"},
          {"arfd", "301"},
          {"sadoc", "301"},
          {"oszteloa", "300"},
          {"osztelob", "2006"}}},
        {"a base below 5 after the family allowance is 0",
         [](TaxCertificateTest& t, const std::string& a) {
             // 104 - 100 = 4 falls under the limit and becomes 0; the next case leaves exactly 5,
             // which is kept.
             t.tax(a, 1, {{"ber", Decimal(104)}, {"cskedv", Decimal(100)}});
         },
         {{"u16d", "104"}, {"u17d", "100"}, {"u18d", "0"}, {"gymeg", "2"}}},
        {"a base of 5 stays",
         [](TaxCertificateTest& t, const std::string& a) {
             t.tax(a, 1, {{"ber", Decimal(104)}, {"cskedv", Decimal(99)}});
         },
         {{"u18d", "5"}}},
        {"a previous employer's rows add into every column but the own tax",
         [](TaxCertificateTest& t, const std::string& a) {
             t.tax(
                 a, 1,
                 {{"ber", Decimal(100000)}, {"h_ado", Decimal(15000)}, {"h_ado1", Decimal(15000)}});
             // The "I" marks the previous employer's row. Its 7500 joins the total, 15000 + 7500 =
             // 22500, but its h_ado1 of 7000 must stay out of the own tax, which remains 15000.
             t.tax(a, 1,
                   {{"ber", Decimal(50000)}, {"h_ado", Decimal(7500)}, {"h_ado1", Decimal(7000)}},
                   "I");
         },
         {{"maskif", "X"},
          {"berd", "150000"},
          {"aelb", "22500"},
          {"adovi", "15000"},
          {"u19d", "150000"}}},
        {"first-marriage allowance of the full monthly amount",
         [](TaxCertificateTest& t, const std::string& a) {
             t.tax(a, 1, {{"htkedv", Decimal(5000)}});
             t.add("tkieg",
                   {{"azon", testing::CertificateData::month(a, 1)}, {"htft", Decimal(33335)}});
         },
         {{"ehtkedv", "5000"}, {"ehtmeg", "1"}}},
        {"first-marriage allowance of another amount",
         [](TaxCertificateTest& t, const std::string& a) {
             t.tax(a, 1, {{"htkedv", Decimal(5000)}});
             t.add("tkieg",
                   {{"azon", testing::CertificateData::month(a, 1)}, {"htft", Decimal(20000)}});
         },
         {{"ehtmeg", "2"}}},
        {"the last month apart only when asked for",
         [](TaxCertificateTest& t, const std::string& a) {
             // No akilep row is stored here, so the April wage shows only in the yearly sum and
             // the separate columns stay 0.
             t.pay(a, 4);
             t.tax(a, 4, {{"ber", Decimal(80000)}, {"nember", Decimal(3000)}});
         },
         {{"bera", "0"}, {"nemba", "0"}, {"berd", "80000"}}},
        {"the last month apart",
         [](TaxCertificateTest& t, const std::string& a) {
             // This flag turns the separate columns on. They repeat April and take nothing from
             // the yearly sum: 200000 + 80000 = 280000, with 80000 shown again in bera.
             t.add("akilep", {{"azon", a}, {"torthavi", true}});
             t.pay(a, 3);
             t.pay(a, 4);
             t.tax(a, 3, {{"ber", Decimal(200000)}});
             t.tax(a, 4, {{"ber", Decimal(80000)}, {"nember", Decimal(3000)}});
         },
         {{"bera", "80000"}, {"nemba", "3000"}, {"berd", "280000"}}},
        {"no tax items: the identity and zeros",
         [](TaxCertificateTest&, const std::string&) {},
         {{"dnev", "Kovács Anna"},
          {"cegnev", "Próba Kft."},
          {"cegcim", "1111 Budapest Fő utca 1."},
          {"adoig", "12345676243"},
          {"kilepdat", "2017.04.30"},
          {"datum", "2017.04.30"},
          {"berd", "0"},
          {"u14d", "0"},
          {"maskif", ""}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An earlier case may have left k24 at 30, so it is set back before the rows are laid out.
        set_k24(70);
        const std::string a = employee("Kovács", "Anna", {{"kilepdat", Date(2017, 4, 30)}});
        c.rows(*this, a);
        store::Cursor r = certificate(a);
        for (const auto& [field, want] : c.expected) {
            const store::Value v = r.get(field);
            // Stays empty for a value that is neither number, text nor date, which would then
            // match an expected empty text.
            std::string got;
            if (const auto* d = std::get_if<Decimal>(&v)) got = d->str(0);
            if (const auto* s = std::get_if<std::string>(&v)) got = text::trim_right(*s);
            if (const auto* d = std::get_if<Date>(&v)) got = d->str();
            EXPECT_EQ(got, want) << field;
        }
    }
}

// The firm's own tax is what its calculation withheld, not the earlier employer's.
TEST_F(TaxCertificateTest, OwnTaxIsWhatTheCalculationWithheldOnTheOwnRows) {
    schema::load_delivered(*db_, {"naptar", "napfej", "matrix", "berkod", "priore"},
                           schema::delivered_dir());
    const std::string a = employee("Kiss", "Éva",
                                   {{"kilepdat", Date(2017, 1, 31)},
                                    {"tipus", std::string("ALAP")},
                                    {"besber1", Decimal(100000)}});
    engine::NewPayRecord r;
    r.azon = a;
    r.evho = "201701";
    r.berkod1 = "11";
    r.alkmin = "20";
    r.fogjel1 = "T";
    r.besber1 = Decimal(100000);
    r.napiora = Decimal(8);
    r.lednap = Decimal(22);
    r.ledora = Decimal(176);
    // The calculation below works on this record, so it must exist first.
    ASSERT_TRUE(engine::create_pay_record(*db_, r));
    add("tkieg", {{"azon", month(a, 1)}, {"hetiido", Decimal(40)}, {"bizt", Decimal(1)}});
    engine::CalcOptions o;
    o.today = Date(2017, 1, 31);
    o.ui = &ui_;
    ASSERT_TRUE(engine::bersz(*db_, testing::k_firm, "201701", a, o).calculated);
    // h_ado1 is left out on purpose: the row has tax in h_ado but none withheld by the firm's own
    // calculation.
    tax(a, 1, {{"ber", Decimal(50000)}, {"h_ado", Decimal(7500)}}, "I");

    store::Cursor h = db_->cursor("havi");
    h.set_order("azon");
    // The key ends in one character for the kind of row: blank for the firm's own, "I" for the
    // previous employer's.
    ASSERT_TRUE(h.seek_exact(month(a, 1) + " "));
    EXPECT_EQ(h.num("h_ado"), Decimal(15000));
    EXPECT_EQ(h.num("h_ado1"), Decimal(15000));
    ASSERT_TRUE(h.seek_exact(month(a, 1) + "I"));
    EXPECT_EQ(h.num("h_ado1"), Decimal());
    store::Cursor c = certificate(a);
    EXPECT_EQ(c.num("aelb"), Decimal(22500));
    EXPECT_EQ(c.num("adovi"), Decimal(15000));
}

TEST_F(TaxCertificateTest, MonthSheetTakesPayRecordsAndThePreviousEmployersAllowance) {
    pay(azon_, 2,
        {{"tbalap", Decimal(300000)}, {"ny8ft", Decimal(30000)}, {"tb3ft", Decimal(12000)}});
    tax(azon_, 2, {{"nemfiz4", Decimal(2000)}});
    // January has no pay record, so its line on the sheet comes from this row alone.
    add("csktaj", {{"azon", month(azon_, 1)},
                   {"ha", Decimal(100)},
                   {"hb", Decimal(20)},
                   {"hc", Decimal(5)},
                   {"hd", Decimal(15)}});
    store::Cursor f = db_->cursor("fotorzs");
    f.set_order("azon");
    ASSERT_TRUE(f.seek_exact(azon_));
    // Set before the run, as the sheet copies the name. Only the February line, built from a pay
    // record, shows the title.
    f.replace("titul", "dr.");
    const std::string name = aig15plus(run(azon_));
    store::Cursor s = db_->cursor(name);
    s.set_order("ho");
    s.go_top();
    ASSERT_FALSE(s.eof());
    EXPECT_EQ(s.str("ho"), "01");
    EXPECT_EQ(text::trim_right(s.str("dnev")), "Kovács Anna"); // fotorzs.tnev
    EXPECT_EQ(text::trim_right(s.str("hoszv")), "1. Január");
    EXPECT_EQ(s.num("oszd"), Decimal(15));
    s.skip();
    EXPECT_EQ(s.str("ho"), "02");
    EXPECT_EQ(text::trim_right(s.str("dnev")), "dr.Kovács Anna");
    EXPECT_EQ(s.num("osza"), Decimal(300000));
    // 30000 + 12000 + 2000 = 44000: the allowance not paid is added here and taken off again in
    // oszd, leaving 42000.
    EXPECT_EQ(s.num("oszb"), Decimal(44000));
    EXPECT_EQ(s.num("oszc"), Decimal(2000));
    EXPECT_EQ(s.num("oszd"), Decimal(42000));
    EXPECT_EQ(s.date("datum"), Date(2017, 4, 30));
}

} // namespace
} // namespace dax::certificates
