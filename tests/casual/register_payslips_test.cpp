// The register's payslips and certificate: the supplement and deduction texts, which periods a
// payslip takes, what a transferred period shows as paid, the certificate's range and sums, and
// the messages of a wrong range or an empty print.
#include <gtest/gtest.h>

#include "casual/casual_fixture.h"
#include "casual/register_payslips.h"
#include "core/text.h"

namespace dax::casual {
namespace {

namespace store = platform::store;

// Tests the payslip functions without a form: the build functions fill work tables that table()
// reads back, and the print functions are judged by what host_ received. One worker owns all the
// periods.
class Payslips : public testing::CasualData {
protected:
    Payslips() {
        key_ = add_worker("Kiss", "Anna", {{"adosz", std::string("8000012340")}});
        ctx_.host = &host_;
        ctx_.reports_dir = std::filesystem::path(DAX_SOURCE_DIR) / "reports";
        ctx_.cazon = "ABC";
    }
    // Dates fall in 2017, in March unless another month is given. Fields in more win over the
    // defaults, so a test can blank even the kind "06".
    std::int64_t on(int from, int to, int month = 3, Fields more = {}) {
        return add_period(key_, Date(2017, month, from), Date(2017, month, to), "06", more);
    }
    // Opens a work table by its suffix at the first row. Apart from IGZ the tables are read in
    // rmez order, which puts the periods of a worker by start date.
    store::Cursor table(const char* code) {
        store::Cursor c = db_->cursor(std::string("WGEP1") + code);
        if (std::string(code) != "IGZ") c.set_order("rmez");
        c.go_top();
        return c;
    }
    std::string key_;
    forms::ScriptedLstHost host_;
    forms::ReportContext ctx_;
};

// The three slots are sorted by code: DP and EP go into the supplement text, LT into the deduction
// text.
TEST_F(Payslips, SupplementAndDeductionTexts) {
    const auto r = on(1, 2, 3,
                      {{"plkod1", std::string("DP")},
                       {"plsz1", Decimal(30)},
                       {"plo1", Decimal(4)},
                       {"plkod2", std::string("LT")},
                       {"plsz2", Decimal(10)},
                       {"plkod3", std::string("EP")},
                       {"plsz3", Decimal::parse("12.5")},
                       {"plo3", Decimal::parse("1.5")}});
    const store::Cursor e = at("eber", r);
    // The percentage is rounded to a whole number, 12.5 to 13, while hours keep two decimals. Each
    // item ends in a blank, so the last one does too.
    EXPECT_EQ(x_potsz(e), "Délu.pót.30% 4.00ó Éjsz.pót.13% 1.50ó ");
    EXPECT_EQ(x_levsz(e), "Letilt.10% ");
    EXPECT_EQ(kind_name(""), "Alkalmi munka");
    EXPECT_EQ(kind_name("03"), "Mezőgazdasági idénymunka");
}

// The later period is stored first, so the order checked below comes from the key and not from the
// order of adding. The April period must stay out of the March payslip.
TEST_F(Payslips, ScopeOfAPayslip) {
    const auto later = on(20, 21, 3, {{"kifiz", Decimal(9000)}, {"utal", Decimal(12000)}});
    const auto earlier = on(6, 7, 3, {{"kod", std::string()}, {"kifiz", Decimal(5000)}});
    on(3, 4, 4);
    create_payslip_tables(*db_, "GEP1");
    EXPECT_EQ(build_payslips(*db_, "GEP1", later, PayslipScope::WholeMonth, false, Date()), 2);
    auto w = table("BJE");
    EXPECT_EQ(w.date("tol"), Date(2017, 3, 6)) << "in start order";
    EXPECT_EQ(text::trim(w.str("mkmegn")), "Alkalmi munka") << "a blank kind";
    EXPECT_EQ(w.num("kifiz"), Decimal(5000));
    w.skip();
    // This period has both amounts, 9000 in kifiz and 12000 in utal; the transferred one is shown.
    // The other has no transfer and keeps its 5000.
    EXPECT_EQ(w.num("kifiz"), Decimal(12000)) << "the transfer is what was paid";
    EXPECT_EQ(build_payslips(*db_, "GEP1", earlier, PayslipScope::Current, true, Date()), 1);
    auto d = table("BJ2");
    EXPECT_EQ(d.date("tol"), Date(2017, 3, 6));
    // The key is the worker's padded key followed by the start as yyyymmdd. Dropping the inner
    // blanks would shift the date part.
    EXPECT_EQ(text::trim(d.str("rmez")), key_ + "20170306") << "the key keeps its width";

    host_.press("preview");
    print_payslips(*db_, ui_, "GEP1", app_.workdir, later, PayslipScope::WholeMonth, false,
                   Date(2017, 3, 31), ctx_);
    ASSERT_EQ(host_.opened().size(), 1u);
    EXPECT_EQ(host_.opened()[0], "efogt");
    host_.press("preview");
    // The same two periods with the flag set to true use another form, efogt1, and give two pages.
    print_payslips(*db_, ui_, "GEP1", app_.workdir, later, PayslipScope::WholeMonth, true,
                   Date(2017, 3, 31), ctx_);
    EXPECT_EQ(host_.opened().back(), "efogt1");
    ASSERT_EQ(host_.outputs().size(), 2u);
    EXPECT_EQ(host_.outputs()[1].pages, 2) << "a page per period";
}

// A period counts only if it lies wholly inside the range. 30-31 March passes the end by a day, so
// its 99000 is left out and the certificate ends on 11 March, not on the 30th.
TEST_F(Payslips, CertificateSumsThePeriodsInsideTheRange) {
    on(1, 3, 3,
       {{"lednap", Decimal(3)},
        {"bber", Decimal(30000)},
        {"ktjegy", Decimal(3000)},
        {"ny33alap", Decimal(10000)}});
    on(10, 11, 3,
       {{"lednap", Decimal(2)},
        {"bber", Decimal(20000)},
        {"ktjegy", Decimal(2000)},
        {"ny33alap", Decimal(5)}});
    on(30, 31, 3, {{"lednap", Decimal(2)}, {"bber", Decimal(99000)}});
    EXPECT_EQ(build_certificate(*db_, "GEP1", key_, Date(2017, 3, 1), Date(2017, 3, 30), Date()),
              1);
    auto w = table("IGZ");
    EXPECT_EQ(w.date("tol"), Date(2017, 3, 1));
    EXPECT_EQ(w.date("ig"), Date(2017, 3, 11)) << "the period cut by the range is left out";
    EXPECT_EQ(w.num("lednap"), Decimal(5));
    EXPECT_EQ(w.num("rend"), Decimal(50000));
    EXPECT_EQ(w.num("ktjegy"), Decimal(5000));
    // The expected amount is 22% of ny33alap: 2200 from 10000, and 1.1 from 5, rounded to 1.
    EXPECT_EQ(w.num("esz27a"), Decimal(2200 + 1)) << "each period rounded";
    EXPECT_EQ(text::trim(w.str("cnev")), "Próba Kft.");

    // An incomplete range is an error, a range without periods just a remark; in both cases no
    // report is opened.
    print_certificate(*db_, ui_, "GEP1", app_.workdir, key_, Date(2017, 3, 1), Date(), Date(),
                      ctx_);
    EXPECT_EQ(ui_.messages().back(), "HIBA: Tól-ig kitöltés.");
    print_certificate(*db_, ui_, "GEP1", app_.workdir, key_, Date(2017, 5, 1), Date(2017, 5, 2),
                      Date(), ctx_);
    EXPECT_EQ(ui_.messages().back(), "MEGJEGYZÉS: Nincs értékelhető adat");
    EXPECT_TRUE(host_.opened().empty());
}

} // namespace
} // namespace dax::casual
