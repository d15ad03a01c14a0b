// The advance income tax, its allowances and the employee contributions of a month.
#include <gtest/gtest.h>

#include "engine/calc_context.h"
#include "engine/contributions.h"
#include "engine/employer_charges.h"
#include "engine/engine_fixture.h"
#include "engine/income_tax.h"
#include "engine/net_rounding.h"

namespace dax::engine::testing {
namespace {

// Fixture of the tax tests. A test stores a month with add_month, adjusts the rows around it with
// the setters, runs calc for that month, and then reads the pay record fields with num() and the
// fields of the monthly tax row with havi().
class Tax : public Engine {
protected:
    // Throws when the field is not in the result or does not hold a Decimal, so a misspelt name
    // fails the test instead of reading as zero.
    static Decimal havi(const CalcResult& r, const std::string& f) {
        return std::get<Decimal>(r.havi.at(f));
    }
    // Unlike the items from add_item in these tests, the row carries a period from tol to ig. The
    // insured days are counted from that period, so tests about days have to use this one.
    void add_dated_item(const std::string& key, int kod, Decimal ft, Date tol, Date ig) {
        store::Cursor p = db_->cursor("potlek");
        p.append_blank();
        p.replace("azon", key);
        p.replace("kod", timedata::pay_item_code(kod));
        p.replace("ft", ft);
        p.replace("tol", tol);
        p.replace("ig", ig);
    }
    // Makes the employee a fund member from 1 January 2017. mktg and dktg are percentages; with
    // both at zero the row still counts as a membership.
    void add_fund(Decimal mktg, Decimal dktg) {
        store::Cursor f = db_->cursor("mpd");
        f.append_blank();
        f.replace("azon", k_azon);
        f.replace("mpaz", "0101");
        f.replace("tol", Date(2017, 1, 1));
        f.replace("mktg", mktg);
        f.replace("dktg", dktg);
    }
    // Lets the cases of one test reuse the same employee and month: without it, a row left by the
    // case before would stand beside the new one under the same key.
    void clear(const char* table) {
        store::Cursor c = db_->cursor(table);
        for (c.go_top(); !c.eof(); c.skip())
            c.del();
    }
    // Changes the row a fresh cursor stands on and appends none, so it relies on the table holding
    // its row of constants already. A value set here stays for the later cases of the same test.
    void set_kkonst(const std::string& f, const store::Value& v) {
        store::Cursor k = db_->cursor("kkonst");
        k.replace(f, v);
    }
    // A wage item counted everywhere: gross, payable, taxed and in every contribution base.
    static constexpr int k_wage = 60;
    void wage_item() {
        set_matrix(k_wage, {"bberplus", "oszjarplus", "nyjplus", "tb3plus", "ny33plus", "adozik"});
    }
};

// The parts come from one base of 230 000: 10 % is 23 000, 4 % is 9 200, 3 % is 6 900, 1.5 % is 3
// 450 and the 15 % tax is 34 500. Together they are 77 050, which leaves 152 950 to pay.
TEST_F(Tax, FullFebruaryOnAMonthlyWage) {
    const std::string key = add_month("201702", "11", Decimal(230000));
    set_tkieg(key, "kell4", true);
    set_tkieg(key, "munjark", true);
    CalcResult r = calc("201702");
    ASSERT_TRUE(r.calculated) << r.stop_text;
    const std::pair<const char*, int> expected[] = {
        {"tbalap", 230000}, {"tb3alap", 230000}, {"ny8ft", 23000},  {"tb3ft", 9200},
        {"tb2ft", 6900},    {"munjar", 3450},    {"jovado", 34500}, {"kifiz", 152950}};
    for (const auto& [f, v] : expected)
        EXPECT_EQ(num(r, f), Decimal(v)) << f;
    EXPECT_EQ(havi(r, "ber"), Decimal(230000));
    EXPECT_EQ(havi(r, "h_ado"), Decimal(34500));
    EXPECT_EQ(std::get<std::string>(r.havi.at("szamtim")), "10:00:00");
}

// The 30 000 of sick pay is in the 10 % base and the tax base (230 000) but not in the bases of
// the other contributions (200 000). The net shows it too: 230 000 less 34 500, 23 000, 8 000 and
// 6 000 is 158 500, and the last 3 000 is 1.5 % of 200 000, not of 230 000.
TEST_F(Tax, SickPayBearsOnlyThePensionContribution) {
    // Item 50 of the delivered parameters is sick pay paid by the firm.
    const std::string key = add_month("201702", "11", Decimal(200000));
    set_tkieg(key, "kell4", true);
    set_tkieg(key, "munjark", true);
    add_item(key, 50, Decimal(30000));
    CalcResult r = calc("201702");
    ASSERT_TRUE(r.calculated) << r.stop_text;
    EXPECT_EQ(num(r, "tbalap"), Decimal(230000));
    EXPECT_EQ(num(r, "ny8ft"), Decimal(23000));
    EXPECT_EQ(num(r, "tb3alap"), Decimal(200000));
    EXPECT_EQ(num(r, "t_ny33al"), Decimal(200000));
    EXPECT_EQ(num(r, "tb3ft"), Decimal(8000));
    EXPECT_EQ(havi(r, "mitap"), Decimal(30000));
    EXPECT_EQ(num(r, "jovado"), Decimal(34500));
    EXPECT_EQ(num(r, "kifiz"), Decimal(155500));
}

// What the tax cannot absorb of the allowance goes on to the 4 %, the 3 % and the 10 %
// contribution, in that order; nemfiz4, nemfiz3 and nemfiz10 hold the part of each that need not
// be paid.
TEST_F(Tax, FamilyAllowanceReducesTheTaxThenTheContributions) {
    struct Case {
        // eltart picks the base per child and keltart multiplies it: 1 and 1 give 66 670, 3 and 1
        // give 220 000, 3 and 2 give 440 000. A non-zero eltft takes the place of that product.
        int wage, eltart, keltart, eltft;
        // csjalap is the unused allowance turned back into a base at 15 %, whether or not the
        // contributions use it up: in the last case 18 000 / 0.15 = 120 000, although 17 000 is
        // taken.
        int h_ado, cskedv, nemfiz4, nemfiz3, nemfiz10, csjalap;
    };
    const Case cases[] = {
        // one beneficiary: 30 000.00 - 10 000.50 = 19 999.50
        {200000, 1, 1, 0, 20000, 66670, 0, 0, 0, 0},
        // 45 000 of tax against 66 000: 21 000 from 12 000 (4 %), 9 000 (3 %), 0 (10 %)
        {300000, 3, 2, 0, 0, 440000, 12000, 9000, 0, 140000},
        // a fixed base overrides the counts
        {200000, 3, 2, 50000, 22500, 50000, 0, 0, 0, 0},
        // 33 000 - 15 000 = 18 000 covers the 4 %, the 3 % and the 10 % (17 000)
        {100000, 3, 1, 0, 0, 220000, 4000, 3000, 10000, 120000},
    };
    for (const Case& c : cases) {
        clear("ber");
        clear("tkieg");
        clear("havi");
        const std::string key = add_month("201702", "11", Decimal(c.wage));
        set_tkieg(key, "kell4", true);
        set_tkieg(key, "eltart", c.eltart);
        set_tkieg(key, "keltart", c.keltart);
        set_tkieg(key, "eltft", c.eltft);
        CalcResult r = calc("201702");
        ASSERT_TRUE(r.calculated) << r.stop_text;
        EXPECT_EQ(havi(r, "h_ado"), Decimal(c.h_ado)) << c.wage;
        EXPECT_EQ(havi(r, "cskedv"), Decimal(c.cskedv)) << c.wage;
        EXPECT_EQ(havi(r, "nemfiz4"), Decimal(c.nemfiz4)) << c.wage;
        EXPECT_EQ(havi(r, "nemfiz3"), Decimal(c.nemfiz3)) << c.wage;
        EXPECT_EQ(havi(r, "nemfiz10"), Decimal(c.nemfiz10)) << c.wage;
        EXPECT_EQ(num(r, "csjalap"), Decimal(c.csjalap)) << c.wage;
        const Decimal w(c.wage);
        // Each contribution is rounded by itself before the sum, and the relieved parts then come
        // off. munjark is not set in this test, so there is no 1.5 % term.
        const Decimal due = (w * "0.1"_d).round() + (w * "0.04"_d).round() +
                            (w * "0.03"_d).round() - Decimal(c.nemfiz4 + c.nemfiz3 + c.nemfiz10);
        // kerekit is applied to the expected net as well, because the amount paid out is a rounded
        // one.
        EXPECT_EQ(num(r, "kifiz"), kerekit(w - Decimal(c.h_ado) - due).kifiz) << c.wage;
    }
}

// The first-marriage allowance stored is the tax it relieved: all of the month's tax when the
// base is below the allowance's base of 33 335.
TEST_F(Tax, FirstMarriageAllowanceIsTheTaxItRelieved) {
    // The allowance is worth 33 335 x 15 % = 5 000.25. On 30 000 the tax is 4 500, so only that
    // much is stored. On 250 000 the tax is 37 500 - 5 000.25 - 10 000.50 = 22 499.25, stored as
    // 22 499.
    struct Case {
        int wage, htkedv, h_ado;
    } cases[] = {{30000, 4500, 0}, {33335, 5000, 0}, {250000, 5000, 22499}};
    for (const Case& c : cases) {
        clear("ber");
        clear("tkieg");
        clear("havi");
        const std::string key = add_month("201703", "11", Decimal(c.wage));
        set_tkieg(key, "htft", Decimal(33335));
        set_tkieg(key, "eltart", 1);
        set_tkieg(key, "keltart", 1);
        CalcResult r = calc("201703");
        ASSERT_TRUE(r.calculated) << r.stop_text;
        EXPECT_EQ(havi(r, "htkedv"), Decimal(c.htkedv)) << c.wage;
        EXPECT_EQ(havi(r, "h_ado"), Decimal(c.h_ado)) << c.wage;
        // The family base is stored in full even in the first two cases, where the first-marriage
        // allowance has already brought the tax to zero.
        EXPECT_EQ(havi(r, "cskedv"), Decimal(66670)) << c.wage;
    }
}

// December's advance tax counts the year-end correction record (kind "+") with the month: its
// income in the base, its tax as withheld already, its family allowance as used already.
TEST_F(Tax, DecemberCountsTheYearEndCorrection) {
    // The wage of 200 000 alone gives 30 000 of tax. With 100 000 more income the tax is 45 000,
    // and 15 000 withheld already brings it back to 30 000. Withholding 40 000 would give -10 000,
    // which stops at zero. The other income counts as 20 000 + 10 000 - 10 000, so 3 000 is added.
    struct Case {
        const char* what;
        bool child;
        std::vector<std::pair<const char*, int>> correction; // empty: no correction record
        int h_ado, cskedv;
    } cases[] = {
        {"none", false, {}, 30000, 0},
        {"an all-zero record", false, {{"ber", 0}}, 30000, 0},
        {"more income", false, {{"ber", 100000}}, 45000, 0},
        {"less income", false, {{"ber", -100000}}, 15000, 0},
        {"income taxed already", false, {{"ber", 100000}, {"h_ado", 15000}}, 30000, 0},
        {"more tax withheld than due", false, {{"h_ado", 40000}}, 0, 0},
        {"other income", false, {{"nember", 20000}, {"enov", 10000}, {"enovktg", 10000}}, 33000, 0},
        {"a child, no correction", true, {}, 20000, 66670},
        {"a child's allowance used already", true, {{"cskedv", 66670}}, 30000, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clear("ber");
        clear("tkieg");
        clear("havi");
        const std::string key = add_month("201712", "11", Decimal(200000));
        if (c.child) {
            set_tkieg(key, "eltart", 1);
            set_tkieg(key, "keltart", 1);
        }
        // An empty list writes no record at all, while the all-zero case writes one; both have to
        // give the same tax, so the mere presence of a correction must not matter.
        if (!c.correction.empty()) {
            store::Cursor h = db_->cursor("havi");
            h.append_blank();
            h.replace("azon", key);
            // The kind sets this row apart from the month's own row, which has the same azon.
            h.replace("torthavi", "+");
            for (const auto& [f, v] : c.correction)
                h.replace(f, Decimal(v));
        }
        CalcResult r = calc("201712");
        ASSERT_TRUE(r.calculated) << r.stop_text;
        EXPECT_EQ(havi(r, "h_ado"), Decimal(c.h_ado));
        EXPECT_EQ(havi(r, "cskedv"), Decimal(c.cskedv));
        // The own row keeps the month's own income; the correction record is left as it was.
        EXPECT_EQ(havi(r, "ber"), Decimal(200000));
        store::Cursor h = db_->cursor("havi");
        h.set_order("azon");
        if (!c.correction.empty()) {
            // In this order the kind follows the key, so adding "+" finds the correction and not
            // the month's own row.
            ASSERT_TRUE(h.seek_exact(key + "+"));
            for (const auto& [f, v] : c.correction)
                EXPECT_EQ(h.num(f), Decimal(v)) << f;
        }
    }
}

// The amount of item 98 stands as the tax in place of the calculated one. Without it, 200 000
// would give 30 000 less the child's 10 000.50. The allowance is not moved to the contributions
// either, so nemfiz4 stays zero.
TEST_F(Tax, FixedTaxItemStopsTheAllowance) {
    const std::string key = add_month("201702", "11", Decimal(200000));
    set_firm("lepes1", true);
    set_tkieg(key, "eltart", 1);
    set_tkieg(key, "keltart", 1);
    add_item(key, 98, Decimal(12345));
    CalcResult r = calc("201702");
    ASSERT_TRUE(r.calculated) << r.stop_text;
    EXPECT_EQ(havi(r, "h_ado"), Decimal(12345));
    EXPECT_EQ(num(r, "jovado"), Decimal(12345));
    EXPECT_EQ(havi(r, "nemfiz4"), Decimal());
    // The flag is assigned, not or-ed, so it tells about the last box with this title: a later one
    // with another text would turn it back to false.
    bool said = false;
    for (const Shown& s : r.shown)
        if (s.title == "KÖZLEMÉNY")
            said = s.text == "Családi járulékkedvezményre felhasználható Ft nincs!\r";
    EXPECT_TRUE(said);
}

// With relation 17 the wage moves from ber to nember. Tax (15 %) and munjar (1.5 %) are still
// taken from 230 000, but the 10 % and 4 % contributions are zero.
TEST_F(Tax, InsuranceRelation17IsTaxedAsOtherIncomeWithoutContributions) {
    const std::string key = add_month("201702", "11", Decimal(230000));
    set_ber(key, "alkmin", "17");
    set_tkieg(key, "munjark", true);
    CalcResult r = calc("201702");
    ASSERT_TRUE(r.calculated) << r.stop_text;
    EXPECT_EQ(havi(r, "ber"), Decimal());
    EXPECT_EQ(havi(r, "nember"), Decimal(230000));
    EXPECT_EQ(num(r, "jovado"), Decimal(34500));
    EXPECT_EQ(num(r, "ny8ft"), Decimal());
    EXPECT_EQ(num(r, "tb3ft"), Decimal());
    EXPECT_EQ(num(r, "munjar"), Decimal(3450));
    EXPECT_EQ(num(r, "kifiz"), Decimal(230000 - 34500 - 3450));
}

// k15 is the threshold, k17 the percentage up to it, k16 the percentage above it and k14 the cap.
// At exactly 230 000 the fee is still 1 %, 2 300; one forint more would give 4 600 at 2 %, which
// the cap cuts to 4 000.
TEST_F(Tax, UnionFeeRateAboveTheThresholdOnly) {
    set_kkonst("k15", Decimal(230000));
    set_kkonst("k16", Decimal(2));
    set_kkonst("k17", Decimal(1));
    set_kkonst("k14", Decimal(4000));
    for (const auto& [wage, fee] :
         std::vector<std::pair<int, int>>{{230000, 2300}, {230001, 4000}, {150000, 1500}}) {
        clear("ber");
        clear("tkieg");
        const std::string key = add_month("201702", "11", Decimal(wage));
        set_tkieg(key, "sztag", true);
        CalcResult r = calc("201702");
        ASSERT_TRUE(r.calculated) << r.stop_text;
        EXPECT_EQ(num(r, "szaksz"), Decimal(fee)) << wage;
    }
}

TEST_F(Tax, DisabilityAllowance) {
    // 7 003 of tax: the base 46 686.67 gives 7 003.00.
    struct Case {
        int wage, eltart, keltart;
        // k27 is the monthly allowance and rokked the part of it used, which cannot exceed the
        // tax. In the last case 7 500 less 6 375 leaves 1 125, and the child's 10 000.50 more than
        // covers that, yet rokked keeps the full 6 375.
        int k27, h_ado, rokked;
    };
    const Case cases[] = {{46687, 0, 0, 7000, 0, 7000},  // 7 003.05 - 7 000 = 3 -> 0
                          {26667, 0, 0, 7000, 0, 4000},  // 4 000.05: the allowance used
                          {50000, 1, 1, 6375, 0, 6375}}; // the family allowance takes all
    for (const Case& c : cases) {
        clear("ber");
        clear("tkieg");
        set_kkonst("k27", Decimal(c.k27));
        const std::string key = add_month("201702", "11", Decimal(c.wage));
        set_tkieg(key, "rokkant", true);
        set_tkieg(key, "eltart", c.eltart);
        set_tkieg(key, "keltart", c.keltart);
        CalcResult r = calc("201702");
        ASSERT_TRUE(r.calculated) << r.stop_text;
        EXPECT_EQ(havi(r, "h_ado"), Decimal(c.h_ado)) << c.wage;
        EXPECT_EQ(havi(r, "rokked"), Decimal(c.rokked)) << c.wage;
    }
}

// Item 61 is flagged aenov, so its income may carry a cost. With no cost the whole 100 000 is
// taxed, giving 15 000; with a share of 10 % the base falls to 90 000 and the tax to 13 500.
TEST_F(Tax, CostBearingIncomeWithoutCostWarns) {
    const std::string key = add_month("201702", "11", Decimal(0));
    set_matrix(61, {"oszjarplus", "aenov"});
    add_item(key, 61, Decimal(100000));
    CalcResult r = calc("201702");
    ASSERT_TRUE(r.calculated) << r.stop_text;
    // Stops the test here when no box was shown, since shown[0] on an empty list would be
    // undefined.
    ASSERT_FALSE(r.shown.empty());
    EXPECT_EQ(r.shown[0].title, "FIGYELMEZTETÉS!");
    EXPECT_EQ(r.shown[0].text, "Nem adott meg sem nyilatkozat szerinti költséghányadot\n"
                               "sem elszámolható költséget. Ellenőrizze az adatokat!");
    EXPECT_EQ(havi(r, "h_ado"), Decimal(15000));
    // a declared cost share removes the warning and the cost
    set_tkieg(key, "nyktg", Decimal(10));
    r = calc("201702");
    EXPECT_TRUE(r.shown.empty());
    EXPECT_EQ(havi(r, "enovktg"), Decimal(10000));
    EXPECT_EQ(havi(r, "h_ado"), Decimal(13500));
}

// ado takes 15 % and rounds to two decimals; a zero or negative base gives zero, not a negative
// tax. Two decimals matter for 66 670, whose 10 000.50 is the child allowance used by the other
// tests.
TEST(TaxRoutine, FifteenPerCentToTwoDecimals) {
    EXPECT_EQ(ado(Decimal()), Decimal());
    EXPECT_EQ(ado(Decimal(-100)), Decimal());
    EXPECT_EQ(ado(Decimal(1)), "0.15"_d);
    EXPECT_EQ(ado(Decimal(66670)), "10000.50"_d);
    EXPECT_EQ(ado("0.03"_d), "0.00"_d);
    EXPECT_EQ(ado("0.1"_d), "0.02"_d); // 0.015 rounds away from zero
    // ado15 gives 16 on 100, where ado would give 15, so the two cannot be exchanged for each
    // other.
    EXPECT_EQ(ado15(Decimal(100)), Decimal(16));
}

// adoer14 returns the contribution still due and lowers xervado, the allowance left, in the
// context. The calls therefore depend on their order: the first one uses up the 5 000 and the
// second finds nothing.
TEST(FamilyContribution, TakesWhatTheTaxLeftInOrder) {
    CalcContext c;
    c.xervado = Decimal(5000);
    EXPECT_EQ(adoer14(c, Decimal(8000), "4", false, "20"), Decimal(3000));
    EXPECT_EQ(c.xervado, Decimal());
    // The base is what was left before the call at 15 %: 5 000 / 0.15 = 33 333.
    EXPECT_EQ(c.xcsjalap, Decimal(33333));
    EXPECT_EQ(adoer14(c, Decimal(6000), "3", false, "20"), Decimal(6000));
    EXPECT_NE(c.xervd.find("Családi járulékkedvezményre felhasználható Ft nincs!\r"),
              std::string::npos);
    // The contribution is turned back into its base at its own rate: 8 000 / 0.04 = 200 000.
    EXPECT_NE(c.xervd.find("4% járulék alapja=    200000\r"), std::string::npos);

    CalcContext d;
    d.xervado = Decimal(5000);
    // With the fourth argument true the allowance is not applied: the full amount stays due and
    // xervado is untouched, although there is enough left to lower it.
    EXPECT_EQ(adoer14(d, Decimal(8000), "4", true, "20"), Decimal(8000));
    EXPECT_EQ(d.xervado, Decimal(5000));
    EXPECT_EQ(adoer14(d, Decimal(), "4", false, "20"), Decimal());
    EXPECT_NE(d.xervd.find("4% alapja=0"), std::string::npos);
}

TEST(FamilyContribution, CompanyMembersAreCappedByTheirMinimumObligation) {
    struct Case {
        // For relation "21" the relief is at most 4 % of xtb3alap. On 100 000 the cap is 4 000, so
        // 8 000 falls to 4 000 and 1 000 of the allowance remains; on 300 000 the cap of 12 000 is
        // above the contribution, so all 5 000 is used.
        int xervado, tb3alap, amount;
        int due, left;
    };
    // cap 4 % of the health base; above the contribution it is dropped
    const Case cases[] = {{5000, 100000, 8000, 4000, 1000}, // cap 4 000 taken
                          {2000, 100000, 8000, 6000, 0},    // less than the cap
                          {5000, 300000, 8000, 3000, 0},    // cap 12 000 dropped
                          {5000, 0, 8000, 3000, 0}};        // cap 0: no cap
    for (const Case& k : cases) {
        // A new context for each case, because adoer14 changes xervado and adds to the text.
        CalcContext c;
        c.xervado = Decimal(k.xervado);
        c.xtb3alap = Decimal(k.tb3alap);
        EXPECT_EQ(adoer14(c, Decimal(k.amount), "4", false, "21"), Decimal(k.due)) << k.tb3alap;
        EXPECT_EQ(c.xervado, Decimal(k.left)) << k.tb3alap;
    }
    // 10 %: 17 % of 100 000 = 17 000 is not above 7 % + 10 % of 200 000: the cap becomes
    // 17 000 - 7 % of 300 000 = -4 000, and nothing is taken
    CalcContext c;
    c.xervado = Decimal(5000);
    c.xtbalap = Decimal(200000);
    c.tarsasft = Decimal(100000);
    c.xtb3alap = Decimal(300000);
    // A negative cap still works as a cap, unlike the cap of zero in the table above: the whole 20
    // 000 stays due and the allowance keeps its 5 000.
    EXPECT_EQ(adoer14(c, Decimal(20000), "10", false, "30"), Decimal(20000));
    EXPECT_EQ(c.xervado, Decimal(5000));
}

// The item covers ten days. 11 000 is 1 100 a day, which is too little, and the pension base is
// zero; 11 100 is 1 110 a day and counts in full. The limit lies above the first and not above the
// second.
TEST_F(Tax, EmploymentKindEPensionBaseNeedsEnoughPerInsuredDay) {
    wage_item();
    for (const auto& [amount, base] :
         std::vector<std::pair<int, int>>{{11000, 0}, {11100, 11100}}) {
        clear("ber");
        clear("potlek");
        const std::string key = add_month("201702", "11", Decimal());
        set_ber(key, "fogjel1", "E");
        add_dated_item(key, k_wage, Decimal(amount), Date(2017, 2, 1), Date(2017, 2, 10));
        CalcResult r = calc("201702");
        ASSERT_TRUE(r.calculated) << r.stop_text;
        EXPECT_EQ(num(r, "tbalap"), Decimal(base)) << amount;
    }
    clear("ber");
    clear("potlek");
    const std::string key = add_month("201702", "11", Decimal());
    set_ber(key, "fogjel1", "E");
    // Without a period there are no insured days to divide by, so the pension base is zero
    // whatever the amount, while the health base still takes the 50 000.
    add_item(key, k_wage, Decimal(50000));
    CalcResult r = calc("201702");
    EXPECT_EQ(num(r, "tbalap"), Decimal());
    EXPECT_EQ(num(r, "tb3alap"), Decimal(50000));
}

// days counts the calendar days of the period. month_days is 30 when the period fills the month,
// be it 28, 30 or 31 days long, and otherwise the same count: 1 to 28 is 30 in February but 28 in
// March. A period that ends before it starts gives zero for both.
TEST(InsuredDays, DaysCountedForAMonth) {
    struct Case {
        int month, from, to, days, month_days;
    };
    const Case cases[] = {{2, 1, 28, 28, 30},
                          {3, 1, 28, 28, 28},
                          {3, 1, 31, 31, 30},
                          {4, 1, 30, 30, 30},
                          {3, 5, 4, 0, 0}};
    for (const Case& c : cases) {
        timedata::PayItemRow it;
        it.kod = 60;
        it.ft = Decimal(1000);
        it.tol = Date(2017, c.month, c.from);
        it.ig = Date(2017, c.month, c.to);
        // The second row is a default one and has to add nothing. The last argument decides by
        // code which items count.
        const InsuredDays d = insured_days({it, timedata::PayItemRow{}}, "E", {2017, c.month},
                                           [](int code) { return code == 60; });
        EXPECT_EQ(d.days, c.days) << c.month << c.to;
        EXPECT_EQ(d.month_days, c.month_days) << c.month << c.to;
    }
    timedata::PayItemRow it;
    it.kod = 60;
    it.tol = Date(2017, 3, 1);
    it.ig = Date(2017, 3, 10);
    // The same period gives no days under kind "1", even though the filter accepts every code.
    EXPECT_EQ(insured_days({it}, "1", {2017, 3}, [](int) { return true; }).days, 0);
    // The text is days, month days and amount in widths of 5, 5 and 10. The amount is zero because
    // ft was not set on this row.
    EXPECT_EQ(insured_days({it}, "E", {2017, 3}, [](int) { return true; }).text(),
              "   10   10         0");
}

// For a fund member the 10 % goes to ny2ft and ny8ft stays zero. With mktg 2 the wage is the 98 %
// left after the employer's part: 98 000 / 0.98 = 100 000 becomes the base and kimft is 2 000.
// dktg does not raise the base: 1 % of 98 000 is 980 in kidft.
TEST_F(Tax, FundMembership) {
    wage_item();
    struct Case {
        int mktg, dktg, ny8, ny2, kid, kim, tbalap;
    };
    const Case cases[] = {{2, 0, 0, 10000, 0, 2000, 100000},
                          {0, 0, 0, 9800, 0, 0, 98000},
                          {0, 1, 0, 9800, 980, 0, 98000}};
    for (const Case& c : cases) {
        clear("ber");
        clear("mpd");
        add_month("201702", "11", Decimal(98000));
        add_fund(Decimal(c.mktg), Decimal(c.dktg));
        CalcResult r = calc("201702");
        ASSERT_TRUE(r.calculated) << r.stop_text;
        EXPECT_EQ(num(r, "tbalap"), Decimal(c.tbalap)) << c.mktg << c.dktg;
        EXPECT_EQ(num(r, "tb3alap"), Decimal(c.tbalap)) << c.mktg << c.dktg;
        EXPECT_EQ(num(r, "ny8ft"), Decimal(c.ny8)) << c.mktg << c.dktg;
        EXPECT_EQ(num(r, "ny2ft"), Decimal(c.ny2)) << c.mktg << c.dktg;
        EXPECT_EQ(num(r, "kidft"), Decimal(c.kid)) << c.mktg << c.dktg;
        EXPECT_EQ(num(r, "kimft"), Decimal(c.kim)) << c.mktg << c.dktg;
    }
}

// Entry on the 16th halves each monthly minimum. The pension base is 161 000 / 2 = 80 500 and 10 %
// of it is 8 050; the health base is 1.5 times that, 120 750; t_ny33al is 1.125 times that, 90
// 562.50 before rounding.
TEST_F(Tax, CompanyMemberWithoutIncomePaysOnTheProratedMinimum) {
    set_firm("kozepfok", true);
    set_firm("lepes4", true);
    set_employee("alkmin", "21");
    set_employee("belep", Date(2017, 3, 16));
    const std::string key = add_month("201703", "11", Decimal());
    set_ber(key, "alkmin", "21");
    CalcResult r = calc("201703");
    ASSERT_TRUE(r.calculated) << r.stop_text;
    // the month counts to the 30th: 15 days of 30
    EXPECT_EQ(num(r, "tbalap"), Decimal(80500));
    EXPECT_EQ(num(r, "tb3alap"), Decimal(120750));
    EXPECT_EQ(num(r, "t_ny33al"), Decimal(90563)); // 181 125 / 2, rounded when stored
    EXPECT_EQ(num(r, "ny8ft"), Decimal(8050));
    bool shown = false;
    // The text has to begin with the pension line (position 0), and it shows the minimum of the
    // full month, 161 000, not the 80 500 charged.
    for (const Shown& s : r.shown)
        shown = shown || (s.title == "EGYÉNI ÉS TS.VÁLL.JÁR.ALAP" &&
                          s.text.find("Nyugdijbiztositási alap(Elvárt)161000\r") == 0);
    EXPECT_TRUE(shown);
}

// Types 2 and 3 pay 15 % of the 100 000, type 4 pays 11.1 % and type 1 nothing. Type 2 together
// with a fund membership is a contradiction: it is reported in a box, but the charge is still
// calculated.
TEST_F(Tax, Ekho) {
    set_matrix(62, {"bberplus", "oszjarplus", "ekhoplus"});
    struct Case {
        int tip;
        bool fund;
        int ekho;
        bool contradiction;
    };
    const Case cases[] = {{3, true, 15000, false},
                          {2, true, 15000, true},
                          {4, false, 11100, false},
                          {1, false, 0, false}};
    for (const Case& c : cases) {
        clear("ber");
        clear("tkieg");
        clear("potlek");
        clear("mpd");
        const std::string key = add_month("201702", "11", Decimal());
        set_tkieg(key, "ekhotip", c.tip);
        // The membership row alone matters here, so both rates are left at zero.
        if (c.fund) add_fund(Decimal(), Decimal());
        add_item(key, 62, Decimal(100000));
        CalcResult r = calc("201702");
        ASSERT_TRUE(r.calculated) << r.stop_text;
        EXPECT_EQ(num(r, "ekhoft"), Decimal(c.ekho)) << c.tip;
        bool said = false;
        for (const Shown& s : r.shown)
            said = said || (s.title == "ELLENTMONDÁS" && s.text == "EKHO mérték,nyugdijp.tagság.");
        EXPECT_EQ(said, c.contradiction) << c.tip;
    }
}

// January is stored but not calculated, so its days reach the total from the pay record itself: 2
// + 3 = 5.
TEST_F(Tax, HolidayTotalsOfTheYearGoToTheHolidayAccount) {
    const std::string jan = add_month("201701", "11", Decimal(230000),
                                      {{"szabnap", Decimal(2)}, {"tanszab", Decimal(1)}});
    (void)jan;
    add_month("201702", "11", Decimal(230000), {{"szabnap", Decimal(3)}});
    CalcResult r = calc("201702");
    ASSERT_TRUE(r.calculated) << "no holiday account row is no error: " << r.stop_text;
    store::Cursor s = db_->cursor("szabi");
    s.append_blank();
    s.replace("azon", k_azon);
    s.replace("ev", "2017");
    // The second run finds the account row and fills it. The totals are set, not added to what a
    // former run left, so calculating again does not change them.
    r = calc("201702");
    ASSERT_TRUE(r.calculated) << r.stop_text;
    s.go_top();
    EXPECT_EQ(s.num("szabnap"), Decimal(5));
    EXPECT_EQ(s.num("tanszab"), Decimal(1));
}

} // namespace
} // namespace dax::engine::testing

namespace dax::engine::testing {
namespace {

TEST_F(Tax, StepDisplaysOfTheTaxAndThePension) {
    set_firm("lepes1", true);
    set_firm("lepes2", true);
    const std::string key = add_month("201702", "11", Decimal(200000));
    set_tkieg(key, "eltart", 1);
    set_tkieg(key, "keltart", 1);
    CalcResult r = calc("201702");
    ASSERT_TRUE(r.calculated) << r.stop_text;
    // Keyed by title, so a later box with the same title would replace the earlier one.
    std::map<std::string, std::string> shown;
    for (const Shown& s : r.shown)
        shown[s.title] = s.text;
    // The display keeps the two decimals, 30 000 - 10 000.50 = 19 999.50, while h_ado in the
    // result is stored as a whole number.
    EXPECT_EQ(shown["ADÓ LÉPÉSENKÉNT"], "Tárgyhavi adóalap....:     200 000.00\n"
                                        "Első h.kedv.csökk.adóa.:     200 000.00\n"
                                        "Családi kedv.alapja..:      66 670.00\n"
                                        "Elvi családi adókedv.:      10 000.50\n"
                                        "Végleges havi adó      19 999.50");
    EXPECT_NE(shown["TB. LÉPÉSENKÉNT"].find("Levont   10%      20 000.00"), std::string::npos);
    EXPECT_EQ(shown.count("KÖZLEMÉNY"), 1u);
}

TEST_F(Tax, ChargesOverTheStoredPayRecord) {
    set_firm("adoig", "12345676342");
    set_firm("szakkep", true);
    const std::string key = add_month("201702", "11", Decimal(100000));
    // The functions below get just the database and the key, so the month has to be calculated and
    // stored before they are called.
    ASSERT_TRUE(calc("201702").calculated);
    EXPECT_EQ(fxmunal(*db_, k_firm, key, 2, Date(2017, 2, 28)), Decimal(255000));
    EXPECT_EQ(fxmunal(*db_, k_firm, key, 1, Date(2017, 2, 28)), Decimal(100000));
    EXPECT_EQ(koppny(*db_, key), Decimal());
    // Relation 53, bizt 2 and one day of absence together take koppny from zero to 6 399; the test
    // does not show that one of them alone would.
    set_ber(key, "alkmin", "53");
    set_tkieg(key, "bizt", 2);
    add_absence(key, "01", Date(2017, 2, 6), Date(2017, 2, 6));
    EXPECT_EQ(koppny(*db_, key), Decimal(6399));
}

TEST_F(Tax, SumsOfTheSlotsForTheRemittance) {
    const std::string key = add_month("201702", "11", Decimal(100000));
    {
        // The block also ends the scope of these cursors, so that b can be declared again for the
        // ber table below.
        store::Cursor k = db_->cursor("levkod");
        k.set_order("kod");
        ASSERT_TRUE(k.seek_exact(" 3"));
        k.replace("adole", true);
        store::Cursor b = db_->cursor("berkod");
        b.set_order("kod");
        ASSERT_TRUE(b.seek_exact("  1"));
        b.replace("kadovt", true);
    }
    for (const auto& [f, v] : std::vector<std::pair<const char*, int>>{{"levkod0", 31},
                                                                       {"levert0", 1500},
                                                                       {"levkod1", 32},
                                                                       {"levert1", 500},
                                                                       {"levkod2", 11},
                                                                       {"levert2", 900},
                                                                       {"bkod0", 1},
                                                                       {"berft0", 20000},
                                                                       {"bkod1", 2},
                                                                       {"berft1", 7000}})
        set_ber(key, f, Decimal(v));
    store::Cursor b = db_->cursor("ber");
    b.set_order("azon");
    b.seek_exact(key);
    // Slots 31 and 32 belong to deduction " 3": 1 500 + 500 = 2 000 in the first field. Item 1 has
    // the kadovt flag, so its 20 000 is in the fourth. Slot 11 and item 2 have no flag and add
    // nothing.
    EXPECT_EQ(adolevi9(*db_, RecordValues::read(b)), "      2000         0         0     20000");
}

} // namespace
} // namespace dax::engine::testing

namespace dax::engine::testing {
namespace {

TEST_F(Tax, AllowanceWithHalfAForintLeavesWholeContributions) {
    // 7 500 of tax against 10 000.50: 2 500.50 left takes the 2 000 (4 %), then 500.50 of the
    // 1 500 (3 %): 999.50 stays due, stored as 1 000
    const std::string key = add_month("201702", "11", Decimal(50000));
    set_tkieg(key, "kell4", true);
    set_tkieg(key, "eltart", 1);
    set_tkieg(key, "keltart", 1);
    CalcResult r = calc("201702");
    ASSERT_TRUE(r.calculated) << r.stop_text;
    EXPECT_EQ(num(r, "tb3ft"), Decimal());
    EXPECT_EQ(num(r, "tb2ft"), Decimal(1000));
    // The relief is stored as 500, which with the 1 000 still due makes up the 1 500. Rounding the
    // 500.50 by itself could give 501, and the two would no longer add up.
    EXPECT_EQ(havi(r, "nemfiz3"), Decimal(500));
    EXPECT_EQ(num(r, "ny8ft"), Decimal(5000));
    EXPECT_EQ(num(r, "kifiz"), kerekit(Decimal(50000 - 1000 - 5000)).kifiz);
}

} // namespace
} // namespace dax::engine::testing

namespace dax::engine::testing {
namespace {

// With "X" the ten days and 20 000 of the wage item count. With an empty argument item 63, which
// has no contribution flags, counts too: 31 days, 30 month days and 25 000. The undated 700 is in
// neither sum.
TEST_F(Tax, InsuredDaysOfAStoredPayRecord) {
    wage_item();
    set_matrix(63, {"bberplus", "oszjarplus"});
    const std::string key = add_month("201703", "11", Decimal());
    set_ber(key, "fogjel1", "E");
    add_dated_item(key, k_wage, Decimal(20000), Date(2017, 3, 1), Date(2017, 3, 10));
    add_dated_item(key, 63, Decimal(5000), Date(2017, 3, 11), Date(2017, 3, 31));
    add_item(key, k_wage, Decimal(700));
    EXPECT_EQ(tbk08(*db_, key, "X").text(), "   10   10     20000");
    EXPECT_EQ(tbk08(*db_, key, "").text(), "   31   30     25000");
    // The same key under other table names gives no days, since the rows were written to the
    // default tables.
    EXPECT_EQ(tbk08(*db_, key, "X", {"ber9", "potlek9", "matrix9"}).days, 0);
    set_ber(key, "fogjel1", "T");
    EXPECT_EQ(tbk08(*db_, key, "").days, 0);
}

} // namespace
} // namespace dax::engine::testing
