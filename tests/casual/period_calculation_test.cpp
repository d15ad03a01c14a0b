/*
 * Checks the pay calculation of a work period on three levels: calculate_period on plain
 * structures, e_kerek alone for cash rounding, and ebersz on records in the database. The builders
 * flat and full make the two kinds of input, mod1 1 paid by days and mod1 2 paid by hours with
 * deductions, and the tests change single fields from there. The expected amounts follow from the
 * shared k_rates and the percentages of the calculation. The StoredPeriod tests then show that
 * ebersz reads a period by its record number, writes the results back and marks it calculated.
 */
#include "casual/period_calculation.h"

#include <gtest/gtest.h>

#include "casual_fixture.h"

namespace {

using namespace dax;
using namespace dax::casual;
namespace store = dax::platform::store;

// Every esz27 below comes from these two: 22 percent of the base less 11 percent of alap12. A base
// of 800 with an alap12 of 800 gives 176 - 88 = 88.
const CasualRates k_rates{Decimal::parse("0.22"), Decimal::parse("0.11")};

Decimal d(const char* s) {
    return Decimal::parse(s);
}

// The pay is lednap x napiber, so 3 days at 300 make 900. Fields left at their defaults mean no
// deductions, holiday or sick pay.
PeriodInput flat(const char* kod, int days, int daily) {
    PeriodInput p;
    p.kod = kod;
    p.mod1 = 1;
    p.tol = Date(2017, 3, 1);
    p.lednap = Decimal(days);
    p.napiber = Decimal(daily);
    return p;
}

// The pay is ledora x oraber. The start date is a parameter because the split of the fund members'
// contribution depends on it.
PeriodInput full(int hours, int hourly, Date tol = Date(2017, 3, 1)) {
    PeriodInput p;
    p.kod = "06";
    p.mod1 = 2;
    p.tol = tol;
    p.lednap = Decimal(1);
    p.ledora = Decimal(hours);
    p.oraber = Decimal(hourly);
    return p;
}

// An occupation beginning with 9 brings the alap12 allowance, and nyugtip 1 brings tb2ft and
// munjar. Tests change one of these to see the amounts fall away.
WorkerInput unqualified() {
    WorkerInput w;
    w.azon = "ABC000001";
    w.tnev = "Nagy Éva";
    w.kell4 = true;
    w.nyugtip = 1;
    w.feorsz = "9310";
    return w;
}

// The ticket is a fixed sum a day by kind: 500 for 05 and 03, 1000 for 06, 3000 for 07 and none
// for 04, so two days of 07 make 6000. Insurance abroad takes it away for kind 05.
TEST(PeriodCalculation, FlatRateTickets) {
    struct Case {
        const char* kod;
        int days;
        bool abroad;
        const char* ktjegy;
    } cases[] = {{"05", 3, false, "1500"}, {"05", 3, true, "0"},     {"03", 3, false, "1500"},
                 {"07", 2, false, "6000"}, {"06", 4, false, "4000"}, {"04", 4, false, "0"}};
    for (const auto& c : cases) {
        WorkerInput w;
        w.kulfbizt = c.abroad;
        const PeriodResult r = calculate_period(flat(c.kod, c.days, 300), w, k_rates);
        EXPECT_EQ(r.ktjegy, d(c.ktjegy)) << c.kod;
        EXPECT_EQ(r.berido, Decimal(c.days * 300)) << c.kod;
        EXPECT_EQ(r.oszjar, r.berido) << c.kod;
        EXPECT_EQ(r.sumlev, Decimal(0)) << c.kod;
        EXPECT_EQ(r.tb3alap + r.ny33alap + r.esz27, Decimal(0)) << c.kod;
    }
    const PeriodResult r = calculate_period(flat("05", 3, 300), {}, k_rates);
    EXPECT_EQ(r.kifiz, Decimal(900));
    EXPECT_EQ(r.kerek, Decimal(0));
}

TEST(PeriodCalculation, GarnishmentRows) {
    PeriodInput p = flat("05", 3, 300);
    // The deduction stands in the second row on purpose: rows are judged by their code and not by
    // their place. Ten percent of 900 is 90, which leaves 810.
    p.plkod[1] = "LT";
    p.plsz[1] = Decimal(10);
    p.plkod[0] = "DP"; // a supplement row takes nothing
    p.plsz[0] = Decimal(50);
    PeriodResult r = calculate_period(p, {}, k_rates);
    EXPECT_EQ(r.levft, Decimal(90));
    EXPECT_EQ(r.sumlev, Decimal(90));
    EXPECT_EQ(r.kifiz, Decimal(810));
    EXPECT_FALSE(r.notice);

    // Two deductions of 45 and 50 add up to 95 percent, which is refused as a whole: neither row
    // is taken, the notice names the worker, and the pay of 900 is still worked out.
    p.plkod[0] = "LT";
    p.plsz[0] = Decimal(45);
    p.plsz[1] = Decimal(50);
    WorkerInput w = unqualified();
    r = calculate_period(p, w, k_rates);
    ASSERT_TRUE(r.notice);
    EXPECT_EQ(r.notice->title, "HIBA");
    EXPECT_EQ(r.notice->text, "ABC000001 Nagy Éva\nLetiltás%=95.00Letiltás érvénytelen,Javitsa!");
    EXPECT_EQ(r.levft, Decimal(0));
    EXPECT_EQ(r.kifiz, Decimal(900));
}

TEST(PeriodCalculation, FullCalculationOfUnqualifiedWork) {
    PeriodResult r = calculate_period(full(8, 100), unqualified(), k_rates);
    EXPECT_EQ(r.berido, Decimal(800));
    EXPECT_EQ(r.supbr, Decimal(800));
    // Of the 800 earned, 15 percent is 120, 10 percent 80, 4 percent 32, 3 percent 24 and 1.5
    // percent 12, together 268. The remaining 532 is paid as 530 and kerek keeps the -2.
    EXPECT_EQ(r.jovado, Decimal(120));
    EXPECT_EQ(r.ny8ft, Decimal(80));
    EXPECT_EQ(r.tb3ft, Decimal(32));
    EXPECT_EQ(r.tb2ft, Decimal(24));
    EXPECT_EQ(r.munjar, Decimal(12));
    EXPECT_EQ(r.sumlev, Decimal(268));
    EXPECT_EQ(r.kifiz, Decimal(530));
    EXPECT_EQ(r.kerek, Decimal(-2));
    EXPECT_EQ(r.alap12, Decimal(800));
    EXPECT_EQ(r.esz27, Decimal(88));
    EXPECT_EQ(r.tbalap, Decimal(800));
    EXPECT_EQ(r.ktjegy, Decimal(0));

    // The cap (574.71 of one hour) is below the pay.
    r = calculate_period(full(1, 600), unqualified(), k_rates);
    // The cap is stored rounded to 575. The base of 600 gives 132, less about 63 for the
    // allowance, which rounds to 69.
    EXPECT_EQ(r.alap12, Decimal(575));
    EXPECT_EQ(r.esz27, Decimal(69));

    WorkerInput pensioner = unqualified();
    pensioner.nyugtip = 2;
    r = calculate_period(full(8, 100), pensioner, k_rates);
    EXPECT_EQ(r.tb2ft, Decimal(0));
    EXPECT_EQ(r.munjar, Decimal(0));
    EXPECT_EQ(r.tb3ft, Decimal(32));

    WorkerInput qualified = unqualified();
    qualified.feorsz = "4110";
    r = calculate_period(full(8, 100), qualified, k_rates);
    EXPECT_EQ(r.alap12, Decimal(0));
    EXPECT_EQ(r.esz27, Decimal(176));
}

// In the full calculation 600 for the hours, 200, 100 and 50 add up to 950, and bber leaves out
// the 100 of bszber. The flat rate ignores berszab: 3 x 300 stays 900.
TEST(PeriodCalculation, HolidaySickPayAndSupplements) {
    PeriodInput p = full(6, 100);
    p.berszab = Decimal(200);
    p.bszber = Decimal(100);
    p.potft = Decimal(50);
    PeriodResult r = calculate_period(p, {}, k_rates);
    EXPECT_EQ(r.supbr, Decimal(950));
    EXPECT_EQ(r.bber, Decimal(850));
    EXPECT_EQ(r.oszjar, Decimal(950));

    PeriodInput f = flat("06", 3, 300);
    f.berszab = Decimal(200);
    r = calculate_period(f, {}, k_rates);
    EXPECT_EQ(r.oszjar, Decimal(900));
}

// The start date decides. Up to 30 September the 80 is split into 16 and 64, from 1 October all of
// it goes into ny2ft. A filled mpaz makes the worker a member, and ny8ft stays empty for him.
TEST(PeriodCalculation, FundMembersSplitUntilSeptember) {
    WorkerInput w;
    w.mpaz = "0101";
    PeriodResult r = calculate_period(full(8, 100, Date(2017, 9, 30)), w, k_rates);
    EXPECT_EQ(r.ny2ft, Decimal(16));
    EXPECT_EQ(r.ny6ft, Decimal(64));
    EXPECT_EQ(r.ny8ft, Decimal(0));
    r = calculate_period(full(8, 100, Date(2017, 10, 1)), w, k_rates);
    EXPECT_EQ(r.ny2ft, Decimal(80));
    EXPECT_EQ(r.ny6ft, Decimal(0));

    PeriodInput fixed_tax = full(8, 100);
    // A filled b98 is taken over as jovado as it stands.
    fixed_tax.b98 = Decimal(500);
    EXPECT_EQ(calculate_period(fixed_tax, {}, k_rates).jovado, Decimal(500));
}

// The distance from zero is rounded and the sign put back, so -1003 goes to -1005 as 1003 would go
// to 1005. kerek is the rounded amount less the original one: 983 becomes 985 with 2.
TEST(CashRounding, ToFiveForintsByMagnitude) {
    struct Case {
        int amount, kifiz, kerek;
    } cases[] = {{981, 980, -1},     {983, 985, 2}, {986, 985, -1}, {988, 990, 2},
                 {985, 985, 0},      {990, 990, 0}, {0, 0, 0},      {-1003, -1005, -2},
                 {-1009, -1010, -1}, {532, 530, -2}};
    for (const auto& c : cases) {
        const CashRounding r = e_kerek(Decimal(c.amount));
        EXPECT_EQ(r.kifiz, Decimal(c.kifiz)) << c.amount;
        EXPECT_EQ(r.kerek, Decimal(c.kerek)) << c.amount;
    }
}

class StoredPeriod : public casual::testing::CasualData {};

TEST_F(StoredPeriod, EverythingIsStoredAndMarkedCalculated) {
    const std::string cash =
        add_worker("Nagy", "Éva", {{"kell4", true}, {"feorsz", std::string("9310")}});
    const std::int64_t p = add_period(cash, Date(2017, 3, 6), Date(2017, 3, 6), "06",
                                      {{"mod1", Decimal(2)},
                                       {"ledora", Decimal(8)},
                                       {"oraber", Decimal(100)},
                                       {"ktjegy", Decimal(777)}});
    // An empty result means there is nothing to tell the user, and the amounts are then in the
    // record.
    EXPECT_FALSE(ebersz(*db_, p));
    EXPECT_EQ(period(p, "kifiz"), Decimal(530));
    EXPECT_EQ(period(p, "kerek"), Decimal(-2));
    EXPECT_EQ(period(p, "esz27"), Decimal(88));
    EXPECT_EQ(period(p, "ktjegy"), Decimal(0)); // cleared by the run
    EXPECT_TRUE(at("eber", p).logical("szamf"));

    // The occupation left "9": the allowance goes on recalculation.
    store::Cursor a = db_->cursor("alkt");
    // Nagy is the only worker at this point, so the first record is his. Kiss must be added after
    // this step.
    a.go_top();
    a.replace("feorsz", std::string("4110"));
    // A period already marked calculated may be run again, and the new occupation then counts.
    EXPECT_FALSE(ebersz(*db_, p));
    EXPECT_EQ(period(p, "alap12"), Decimal(0));
    EXPECT_EQ(period(p, "esz27"), Decimal(176));

    const std::string banked =
        add_worker("Kiss", "Ádám", {{"bank", std::string("11773016-11111018")}});
    const std::int64_t q = add_period(banked, Date(2017, 3, 7), Date(2017, 3, 9), "05",
                                      {{"lednap", Decimal(3)}, {"napiber", Decimal(327)}});
    EXPECT_FALSE(ebersz(*db_, q));
    // 3 x 327 = 981 goes to the bank unrounded. In cash it would have been 980 with a kerek of -1.
    EXPECT_EQ(period(q, "utal"), Decimal(981));
    EXPECT_EQ(period(q, "kifiz"), Decimal(0));
    EXPECT_EQ(period(q, "kerek"), Decimal(0));
}

TEST_F(StoredPeriod, NothingChosenWritesNothing) {
    const std::string w = add_worker("Nagy", "Éva");
    const std::int64_t p = add_period(w, Date(2017, 3, 6), Date(2017, 3, 6), "05",
                                      {{"lednap", Decimal(1)}, {"napiber", Decimal(300)}});
    // Record number 0 stands for no choice. It gives a notice and leaves the existing period
    // uncalculated and unmarked.
    const auto notice = ebersz(*db_, 0);
    ASSERT_TRUE(notice);
    EXPECT_EQ(notice->title, "KÖZLEMÉNY");
    EXPECT_EQ(notice->text, "Nincs kiválasztott számfejthető adat.");
    EXPECT_EQ(period(p, "berido"), Decimal(0));
    EXPECT_FALSE(at("eber", p).logical("szamf"));
}

TEST_F(StoredPeriod, AnInvalidDeductionIsDroppedAndThePeriodStillCalculated) {
    const std::string w = add_worker("Nagy", "Éva");
    const std::int64_t p = add_period(w, Date(2017, 3, 6), Date(2017, 3, 6), "05",
                                      {{"lednap", Decimal(1)},
                                       {"napiber", Decimal(300)},
                                       {"plkod1", std::string("LT")},
                                       {"plsz1", Decimal(50)},
                                       {"plkod2", std::string("LT")},
                                       {"plsz2", Decimal(45)}});
    // A notice does not mean that the run stopped: the period is paid in full, without the
    // deduction, and is marked calculated all the same.
    const auto notice = ebersz(*db_, p);
    ASSERT_TRUE(notice);
    EXPECT_EQ(notice->text, "ABC000001 Nagy Éva\nLetiltás%=95.00Letiltás érvénytelen,Javitsa!");
    EXPECT_EQ(period(p, "levft"), Decimal(0));
    EXPECT_EQ(period(p, "kifiz"), Decimal(300));
    EXPECT_TRUE(at("eber", p).logical("szamf"));
}

} // namespace
