// The month-range analytics: the frame's range and runs, the employer's charges, the
// employee-side totals, the cost per worked hour and the social contribution tax.
#include <gtest/gtest.h>

#include <tuple>

#include "engine/employer_charges.h"
#include "engine/szocho_by_kind.h"
#include "monthly_lists_fixture.h"
#include "payslips/employee_side_analytics.h"
#include "payslips/employer_charge_analytics.h"
#include "payslips/hourly_cost.h"
#include "payslips/szocho_analytics.h"

namespace dax::payslips {
namespace {

namespace store = platform::store;
using Lines = std::vector<std::string>;

// Runs the month-range analytics forms over pay records made by hand and compares the work tables
// they write, row by row, with totals worked out beforehand. A test stores its pay, tax-item and
// code rows, opens a form, and calls run(), which types the two months and presses the start
// button. The form then fills its work table and opens a report, which the scripted host notes.
// Pay records must exist before a form is opened, since it takes its month bounds from them.
class AnalyticsTest : public MonthlyListsData {
protected:
    AnalyticsTest() {
        kiss_ = employee("1", "Kiss");
        nagy_ = employee("2", "Nagy");
    }
    void set_firm(const std::string& field, const store::Value& v) {
        store::Cursor c = db_->cursor("ceg");
        c.set_order("cazon");
        ASSERT_TRUE(c.seek_exact("ABC"));
        c.replace(field, v);
    }
    // The month is put after "20170", so only 1 to 9 give a proper key: 3 becomes 201703. The
    // blank torthavi marks the row the forms look up; the caller's fields follow it.
    void tax_items(const std::string& azon, int month, const Fields& fields) {
        Fields f = {{"azon", azon + "20170" + std::to_string(month)},
                    {"torthavi", std::string(" ")}};
        f.insert(f.end(), fields.begin(), fields.end());
        add("havi", f);
    }
    // The months go through the form's own editing, so they are held within its bounds before the
    // start button is pressed.
    template <class F> void run(F& f, int from, int to) {
        f.edit("tolho", Decimal(from), ui_);
        f.edit("igho", Decimal(to), ui_);
        f.press("c_info", ui_);
    }
    std::string kiss_, nagy_;
};

// The frame

TEST_F(AnalyticsTest, ARunRefusesWithoutPayRecordsOrWithAReversedRange) {
    {
        // With no pay records both months stay 0 and the start is refused. The block closes this
        // form before records are added, as the next one has to find its bounds anew.
        auto f = open_list<EmployerChargesForm>();
        EXPECT_EQ(f->from().value(), 0);
        EXPECT_EQ(f->to().value(), 0);
        f->press("c_info", ui_);
        EXPECT_EQ(ui_.messages(), Lines{"NEM INDITHATÓ: Erre a cégre még nem volt számfejtés?!"});
    }
    // Drops the refusal, so that the later check can compare the whole message list.
    ui_.clear();
    pay(kiss_, 3);
    pay(kiss_, 7);
    auto f = open_list<EmployerChargesForm>();
    // The working date's month lies between the bounds: both start on it.
    EXPECT_EQ(f->from().value(), 5);
    EXPECT_EQ(f->to().value(), 5);
    // Typed months are held within the bounds.
    f->edit("tolho", Decimal(1), ui_);
    // The records lie in months 3 and 7, so 1 is raised to 3 and 12 is lowered to 7.
    f->edit("igho", Decimal(12), ui_);
    EXPECT_EQ(f->from().value(), 3);
    EXPECT_EQ(f->to().value(), 7);
    EXPECT_FALSE(f->state("exbe").visible);
    // Both months are within the bounds but in the wrong order. The run stops before it makes a
    // work table or opens a report.
    run(*f, 7, 3);
    EXPECT_EQ(ui_.messages(), Lines{"HIBA: Hibás választás."});
    EXPECT_FALSE(db_->has_work_table("WGEP1F2"));
    EXPECT_TRUE(host().opened().empty());
}

TEST_F(AnalyticsTest, TheRangeSumsItsMonthsAndASecondRunReplacesTheTable) {
    // Each month has its own power of ten, so a total shows which months went into it: 11000 is
    // May and June without March or August.
    pay(kiss_, 3, {{"bber", Decimal(100)}});
    pay(kiss_, 5, {{"bber", Decimal(1000)}});
    pay(kiss_, 6, {{"bber", Decimal(10000)}});
    pay(kiss_, 8, {{"bber", Decimal(100000)}});
    // Another firm's record in the middle of the range; if it were counted, the total would end in
    // 7.
    add("ber", {{"azon", std::string("XYZ1           201705")}, {"bber", Decimal(7)}});
    auto f = open_list<EmployerChargesForm>();
    // The first month of the range has no record: the walk starts at the next that has.
    run(*f, 4, 6);
    EXPECT_EQ(table("WGEP1F2", "fizh", {"azon", "bber", "tol", "ig"}),
              Lines{"ABC1|11000|201704|201706"});
    EXPECT_EQ(host().opened(), Lines{"fkgp2"});
    // The export button is hidden until a run has produced rows to export.
    EXPECT_TRUE(f->state("exbe").visible);
    f->press("exbe", ui_);
    EXPECT_EQ(copied_, Lines{"WGEP1F2 XLS"});
    // One month
    run(*f, 8, 8);
    // Only August is left, so the second run did not add to the rows of the first.
    EXPECT_EQ(table("WGEP1F2", "fizh", {"bber", "tol", "ig"}), Lines{"100000|201708|201708"});
    // No pay record in the range: no report
    run(*f, 7, 7);
    // An empty range still clears the table, but it gives a message in place of a third report.
    EXPECT_EQ(ui_.messages(), Lines{"MEGJEGYZÉS: Nincs értékelhető adat"});
    EXPECT_EQ(host().opened(), (Lines{"fkgp2", "fkgp2"}));
    EXPECT_TRUE(table("WGEP1F2", "fizh", {"azon"}).empty());
}

// Employer charges

TEST_F(AnalyticsTest, EmployerChargesSumTheMonthsEachTermRoundedByItself) {
    // Amounts such as 1003 are chosen for their fractions: 15% is 150.45, rounded to 150 each
    // month, so three months give 450, while rounding the sum of 3009 would give 451.
    set_firm("szakkep", true);
    set_constant("k20", Decimal(13));
    add("fizhkod", {{"cazon", std::string("ABC")},
                    {"kod", std::string("F1")},
                    {"megn", std::string("Pénztár")}});
    add("khelykod", {{"cazon", std::string("ABC")},
                     {"kod", std::string("K1")},
                     {"megn", std::string("Iroda")}});
    const Fields kiss = {
        {"fh", std::string("F1")},    {"khely", std::string("K1")},  {"bber", Decimal(300000)},
        {"oszjar", Decimal(350000)},  {"eg11alap", Decimal(1003)},   {"eho27a", Decimal(1003)},
        {"eho10a", Decimal(1001)},    {"eho27b", Decimal(1005)},     {"ny15alap", Decimal(1003)},
        {"ekhoalap", Decimal(1003)},  {"t_ny33al", Decimal(350000)}, {"ny33alap", Decimal(10000)},
        {"beskat", std::string("A1")}};
    for (int m : {3, 4, 5}) {
        pay(kiss_, m, kiss);
        tax_items(kiss_, m, {{"jut25", Decimal(1003)}, {"jut95", Decimal(1003)}});
    }
    // A pensioner member: the fixed health-service contribution of a whole month; no tax-item
    // record; a cost place that changes; no employee record.
    pay(nagy_, 3, {{"khely", std::string("K1")}, {"alkmin", std::string("53")}});
    pay(nagy_, 4, {{"khely", std::string("K2")}, {"alkmin", std::string("53")}});
    // With no employee record the row keeps its blank names. No other income is given, so egyeb,
    // the total less bber, comes out as 0 - 5 = -5.
    add("ber", {{"azon", std::string("ABC9           201704")}, {"bber", Decimal(5)}});
    auto f = open_list<EmployerChargesForm>();
    // The order begins with the blank payment places, so Kiss under F1 comes last. Nagy changes
    // cost place between the months and gets two rows, and K2 has no name because only K1 was
    // stored. Kiss's vtosz is 900 + 2694 + 231000 + 15750 + 450 + 603 = 251397; the 3900 of bjkork
    // is not part of it.
    run(*f, 3, 5);
    // vtszja 150 + 150; eg11alap 221 + 221 + 221 + 140 + 95; ekho20 201; ny15 150;
    // ny_24 77 000; m_szakk 5 250; bjkork 1 300; three months each.
    EXPECT_EQ(table("WGEP1F2", "fizh",
                    {"fiz_hely", "ktg_hely", "azon",  "d_neve",  "fhm",   "khelym",   "vtszja",
                     "eg11alap", "ny5alap",  "ny_24", "m_szakk", "szaka", "szocalap", "ny15",
                     "ekho20",   "bjkork",   "bber",  "egyeb",   "vtosz", "eu_hoz",   "ny045"}),
              (Lines{"||ABC9||||0|0|0|0|0|0|0|0|0|0|5|-5|0|0|0",
                     "|K1|ABC2|Nagy Anna||Iroda|0|0|7110|0|0|0|0|0|0|0|0|0|7110|0|0",
                     "|K2|ABC2|Nagy Anna|||0|0|7110|0|0|0|0|0|0|0|0|0|7110|0|0",
                     "F1|K1|ABC1|Kiss Anna|Pénztár|Iroda|900|2694|0|231000|15750|1050000|"
                     "1050000|450|603|3900|900000|150000|251397|0|0"}));
}

// The same records give different bjkork amounts in the two forms. The first takes 13% of tbalap,
// 13000, and the second 13% of ny33alap, 26000; a wholly blank job code gives 0 in both.
TEST_F(AnalyticsTest, EarlyRetirementByTheFirmsTaxAndTheFormsGrouping) {
    set_firm("kiva", true);
    set_constant("k20", Decimal(13));
    const Fields job = {{"khely", std::string("K1")}, {"gyhely", std::string("G1")},
                        {"fh", std::string("F1")},    {"beskat", std::string("A1")},
                        {"tbalap", Decimal(100000)},  {"ny33alap", Decimal(200000)}};
    pay(kiss_, 3, job);
    Fields moved = job;
    // Replaces an entry by its position, so khely must stay first in the list above; in the same
    // way beskat must stay fourth for the blank case below.
    moved[0] = {"khely", std::string("K2")};
    pay(kiss_, 4, moved);
    Fields blank = job;
    blank[3] = {"beskat", std::string("     ")};
    pay(nagy_, 3, blank);
    auto f2 = open_list<EmployerChargesForm>();
    run(*f2, 3, 4);
    EXPECT_EQ(table("WGEP1F2", "fizh", {"ktg_hely", "azon", "bjkork"}),
              (Lines{"K1|ABC1|13000", "K1|ABC2|0", "K2|ABC1|13000"}));
    auto f3 = open_list<EmployerChargesByCodeForm>();
    run(*f3, 3, 4);
    EXPECT_EQ(host().opened(), Lines{"fkgp3"});
    EXPECT_EQ(table("WGEP1F3", "k_mez", {"k_mez", "azon", "bjkork", "rsz"}),
              (Lines{"K1|ABC1|26000|Költségnem szerint", "K1|ABC2|0|Költségnem szerint",
                     "K2|ABC1|26000|Költségnem szerint"}));
    // Kiss's two months differ only in cost place. Grouped by either of the other codes they fall
    // into one row, 2 x 26000 = 52000.
    for (const auto& [choice, heading] :
         {std::pair{"2", "Gyűjtőhely szerint"}, std::pair{"3", "Fiz.hely szerint"}}) {
        f3->edit("valaszt", std::string(choice), ui_);
        run(*f3, 3, 4);
        // One side is made a string so that the text is compared and not the two pointers.
        const std::string code = choice == std::string("2") ? "G1" : "F1";
        EXPECT_EQ(table("WGEP1F3", "k_mez", {"k_mez", "azon", "bjkork", "rsz"}),
                  (Lines{code + "|ABC1|52000|" + heading, code + "|ABC2|0|" + heading}));
    }
}

TEST_F(AnalyticsTest, UnderTheSmallBusinessTaxAJobCodeBeginningBlankCountsOnTheContributionBase) {
    // Only a job code whose first character is given counts on the small-business tax base;
    // one that begins with a blank but is not wholly blank counts on the contribution base.
    set_firm("kiva", true);
    set_constant("k20", Decimal(13));
    // The two bases differ by a factor of two, so the result tells which was used: 13% of 200000
    // is 26000, while tbalap would have given 13000.
    pay(kiss_, 3,
        {{"beskat", std::string(" A1")},
         {"tbalap", Decimal(100000)},
         {"ny33alap", Decimal(200000)}});
    auto f2 = open_list<EmployerChargesForm>();
    run(*f2, 3, 3);
    EXPECT_EQ(table("WGEP1F2", "fizh", {"azon", "bjkork"}), Lines{"ABC1|26000"});
    auto f3 = open_list<EmployerChargesByCodeForm>();
    run(*f3, 3, 3);
    EXPECT_EQ(table("WGEP1F3", "k_mez", {"azon", "bjkork"}), Lines{"ABC1|26000"});
}

TEST_F(AnalyticsTest, TheFixedHealthServiceContributionTakesTheMonthsAbsences) {
    // A pensioner member away for ten days of March owes less than a whole month; both forms
    // read the month's absences as the charge rules do.
    const std::string key = nagy_ + "201703";
    pay(nagy_, 3, {{"khely", std::string("K1")}, {"alkmin", std::string("53")}});
    add("tavol", {{"azon", key},
                  {"kod", std::string("01")},
                  {"tol", Date(2017, 3, 10)},
                  {"ig", Date(2017, 3, 19)},
                  {"nap", Decimal(10)}});
    // The expected amount comes from the engine's own rule, so the test checks that the forms
    // agree with it, not the rule itself.
    const Decimal owed = engine::koppny(*db_, key);
    // The amount has to lie strictly between nothing and the whole month's 7110; otherwise a form
    // that ignored the absence could still pass.
    ASSERT_GT(owed, Decimal());
    ASSERT_LT(owed, Decimal(7110));
    auto f2 = open_list<EmployerChargesForm>();
    run(*f2, 3, 3);
    // No other charge applies to this record, so the total equals the contribution.
    EXPECT_EQ(table("WGEP1F2", "fizh", {"ny5alap", "vtosz"}),
              Lines{owed.str(0) + "|" + owed.str(0)});
    auto f3 = open_list<EmployerChargesByCodeForm>();
    run(*f3, 3, 3);
    EXPECT_EQ(table("WGEP1F3", "k_mez", {"ny5alap", "vtosz"}),
              Lines{owed.str(0) + "|" + owed.str(0)});
}

// Employee side

TEST_F(AnalyticsTest, EmployeeSideRowsPerCodeAndEmployee) {
    add("gyhely",
        {{"cazon", std::string("ABC")}, {"kod", std::string("G1")}, {"megn", std::string("Gyár")}});
    // The two names share "Kovác", and the sort key is made of five letters and the employee's
    // key. Kovácszilvia, number 4, therefore stands before Kovácsanna, number 5, against the
    // alphabet.
    const std::string kovacs_z = employee("4", "Kovácszilvia");
    const std::string kovacs_a = employee("5", "Kovácsanna");
    // Kiss moves to K2 in the last month, so K1 gathers two months and K2 one.
    for (int m : {3, 4, 5}) {
        pay(kiss_, m,
            {{"khely", std::string(m == 5 ? "K2" : "K1")},
             {"gyhely", std::string("G1")},
             {"bber", Decimal(200000)},
             {"oszjar", Decimal(250000)},
             {"jovado", Decimal(30000)},
             {"kado", Decimal(100)},
             {"ekhoalap", Decimal(10000)},
             {"ekhoft", Decimal(1500)},
             {"e04alap", Decimal(1003)},
             {"levkod0", Decimal(991)},
             {"levert0", Decimal(50000)},
             {"levkod1", Decimal(250)},
             {"levert1", Decimal(3000)},
             {"levkod2", Decimal(99)},
             {"levert2", Decimal(7)},
             {"kidft", Decimal(100)},
             {"szaksz", Decimal(200)},
             {"kifiz", Decimal(150000)}});
        tax_items(kiss_, m,
                  {{"nemfiz4", Decimal(10)}, {"nemfiz3", Decimal(20)}, {"nemfiz10", Decimal(30)}});
    }
    pay(kovacs_z, 3, {{"khely", std::string("K1")}, {"gyhely", std::string("G1")}});
    pay(kovacs_a, 3, {{"khely", std::string("K1")}, {"gyhely", std::string("G1")}});
    auto f = open_list<EmployeeSideForm>();
    run(*f, 3, 5);
    EXPECT_EQ(host().opened(), Lines{"fkgp1"});
    const std::vector<std::string> fields = {
        "k_mez",    "neviaz", "br_ber", "egyeb",   "adovi",   "ossz_jar", "jov_ado",  "tb_14",
        "ekhoalap", "ekhoft", "lev_99", "nemfiz4", "nemfiz3", "nemfiz10", "ossz_lev", "kifiz"};
    // One month of Kiss: jov_ado is 30000 + 100, tb_14 is 14% of 1003 rounded to 140, and ossz_lev
    // is 3000 + 7 + 100 + 200 = 3307. The 50000 under code 991 goes to lev_99 instead, while code
    // 99 stays among the ordinary deductions. The K1 row holds twice these amounts.
    EXPECT_EQ(table("WGEP1F1", "k_mez", fields),
              (Lines{"K1|KISSAABC1|400000|100000|0|500000|60200|280|20000|3000|100000|20|40|60|"
                     "6614|300000",
                     // Two names sharing their first five letters stand in key order.
                     "K1|KOVÁCABC4|0|0|0|0|0|0|0|0|0|0|0|0|0|0",
                     "K1|KOVÁCABC5|0|0|0|0|0|0|0|0|0|0|0|0|0|0",
                     "K2|KISSAABC1|200000|50000|0|250000|30100|140|10000|1500|50000|10|20|30|"
                     "3307|150000"}));
    // Grouped by collecting place, Kiss's three months become one row of 3 x 250000 = 750000, as
    // G1 did not change. The other output choice opens the second report definition.
    f->edit("valaszt", std::string("2"), ui_);
    f->edit("kimenet", std::string("1"), ui_);
    run(*f, 3, 5);
    EXPECT_EQ(host().opened(), (Lines{"fkgp1", "fkgp1a"}));
    EXPECT_EQ(
        table("WGEP1F1", "k_mez",
              {"k_mez", "k_mezm", "azon", "d_neve", "ossz_jar", "ekhoalap", "nemfiz10"}),
        (Lines{"G1|Gyár|ABC1|Kiss Anna|750000|30000|90", "G1|Gyár|ABC4|Kovácszilvia Anna|0|0|0",
               "G1|Gyár|ABC5|Kovácsanna Anna|0|0|0"}));
}

// Over several months the month settings are gathered in one walk of the table: each pay
// record still gets the row an exact seek finds (its own key with a blank `torthavi`, the first
// of two in record order), as a run of one month does.
TEST_F(AnalyticsTest, ARangeTakesTheMonthRowsASeekFinds) {
    for (int m : {3, 4})
        pay(kiss_, m, {{"khely", std::string("K1")}});
    // Stored ahead of the blank row of the same month, so a lookup by the key alone would meet
    // this one first and bring in 1000.
    add("havi",
        {{"azon", kiss_ + "201703"}, {"torthavi", std::string("X")}, {"nemfiz4", Decimal(1000)}});
    tax_items(kiss_, 3, {{"nemfiz4", Decimal(10)}});
    tax_items(kiss_, 4, {{"nemfiz4", Decimal(20)}});
    // A second blank row for April; only the first counts, so April stays at 20 and not 520.
    tax_items(kiss_, 4, {{"nemfiz4", Decimal(500)}});
    // June has settings but no pay record, so its 7000 must not appear in a total.
    tax_items(kiss_, 6, {{"nemfiz4", Decimal(7000)}});
    auto f = open_list<EmployeeSideForm>();
    // The two single months and the range over both have to agree: 10 and 20 alone, 30 together.
    for (const auto& [from, to, sum] : {std::tuple{3, 3, "10"}, {4, 4, "20"}, {3, 4, "30"}}) {
        run(*f, from, to);
        EXPECT_EQ(table("WGEP1F1", "k_mez", {"nemfiz4"}), Lines{sum}) << from << "-" << to;
    }
}

// Cost per worked hour

TEST_F(AnalyticsTest, HourlyCostIsTheRowsWholeCostOverItsWholeHours) {
    const std::string toth = employee("3", "Tóth");
    // The half hour shows where rounding happens: each month becomes 161 before it is added, so
    // two months give 322 and not 321.
    pay(kiss_, 3, {{"ledora", Decimal::parse("160.5")}, {"oszjar", Decimal(500000)}});
    pay(kiss_, 4, {{"ledora", Decimal::parse("160.5")}, {"oszjar", Decimal(500000)}});
    // No hours were worked although there is a cost. The cost per hour is then 0, as there is
    // nothing to divide by.
    pay(nagy_, 3, {{"oszjar", Decimal(100000)}, {"lednap", Decimal(0)}});
    pay(toth, 3, {{"ledora", Decimal(333)}, {"oszjar", Decimal(1000000)}});
    auto f = open_list<HourlyCostForm>();
    run(*f, 3, 3);
    EXPECT_EQ(table("WGEP1F4", "k_mez", {"azon", "ledora", "oszktg"}),
              (Lines{"ABC1|161|500000", "ABC2|0|100000", "ABC3|333|1000000"}));
    run(*f, 3, 4);
    store::Cursor c = db_->cursor("WGEP1F4");
    c.set_order("k_mez");
    std::vector<std::string> got;
    for (c.go_top(); !c.eof(); c.skip())
        got.push_back(c.num("ledora").str(0) + "|" + c.num("oraktg").str(2));
    // 1 000 000 / 322 = 3105.590...; 1 000 000 / 333 = 3003.003...
    EXPECT_EQ(got, (Lines{"322|3105.59", "0|0.00", "333|3003.00"}));
    EXPECT_EQ(host().opened(), (Lines{"fkgp4", "fkgp4"}));
}

// Both employees have the same pay, so a difference can come only from their own month rows: Kiss
// has the child-care dates, Nagy a tax item of 5. Settings carried over from one employee to the
// next would show up here.
TEST_F(AnalyticsTest, HourlyCostTakesEachEmployeesOwnMonthlySettings) {
    set_firm("szakkep", true);
    const std::string azon_k = kiss_ + "201703", azon_n = nagy_ + "201703";
    const Fields child_care = {{"alkmin", std::string("20")}, {"t_ny33tip", Decimal(47)},
                               {"t_ny33al", Decimal(200000)}, {"alap12", Decimal(100000)},
                               {"oszjar", Decimal(200000)},   {"ledora", Decimal(100)},
                               {"jovado", Decimal(30000)},    {"ny8ft", Decimal(20000)},
                               {"levkod0", Decimal(992)},     {"levert0", Decimal(150000)}};
    pay(kiss_, 3, child_care);
    pay(nagy_, 3, child_care);
    add("tkieg", {{"azon", azon_k},
                  {"gyesm", true},
                  {"gydolg", Date(2016, 10, 1)},
                  {"gyestol", Date(2014, 10, 1)},
                  {"gyesig", Date(2016, 9, 30)}});
    tax_items(nagy_, 3, {{"nemfiz4", Decimal(5)}});
    auto f = open_list<HourlyCostForm>();
    run(*f, 3, 3);
    // Works out the row from the engine: the tax after allowances, the training levy as 1.5% of
    // its base, rounded, and both added to the 200000 of income.
    auto expected = [&](const std::string& key) {
        const Decimal szocho = engine::kedv12("FADO", engine::SzochoRecord::read(*db_, key));
        const Decimal szakkep =
            (engine::fxmunal(*db_, "ABC", key, 2, Date(2017, 5, 15)) * Decimal::parse("0.015"))
                .round();
        return szocho.str(0) + "|" + szakkep.str(0) + "|" +
               (Decimal(200000) + szocho + szakkep).str(0);
    };
    const std::string own_k = expected(azon_k), own_n = expected(azon_n);
    // If the two expected rows were equal, the comparison below could not tell whose settings a
    // row had used.
    EXPECT_NE(own_k, own_n);
    EXPECT_EQ(table("WGEP1F4", "k_mez", {"szocho", "szakkep", "oszktg"}), (Lines{own_k, own_n}));
    // kotlev is 30000 + 20000. The 150000 under code 992 is kept apart in lev_99, so ossz_lev is
    // 0, and csjk is Nagy's tax item, absent for Kiss.
    EXPECT_EQ(table("WGEP1F4", "k_mez", {"azon", "kotlev", "lev_99", "ossz_lev", "csjk"}),
              (Lines{"ABC1|50000|150000|0|0", "ABC2|50000|150000|0|5"}));
}

// Social contribution tax

TEST_F(AnalyticsTest, SzochoGathersPerPlaceOrListsEveryMonthByName) {
    // Bears the same name as the first employee, so the list by name has to keep the two apart by
    // their keys.
    const std::string twin = employee("3", "Kiss");
    add("gyhely", {{"cazon", std::string("ABC")},
                   {"kod", std::string("G2")},
                   {"megn", std::string("Raktár")}});
    // The cost place stays the same while the collecting place runs from G1 to G3, so one grouping
    // merges the three months and the other does not. Only G2 has a stored name.
    for (int m : {3, 4, 5})
        pay(kiss_, m,
            {{"khely", std::string("K1")},
             {"gyhely", std::string("G" + std::to_string(m - 2))},
             {"t_ny33al", Decimal(300000)},
             {"start00a", Decimal(1003)},
             {"start15a", Decimal(1003)},
             {"start25a", Decimal(1003)},
             {"t_ny33tip", Decimal(44)},
             {"alap12", Decimal(100000)}});
    pay(twin, 4, {{"khely", std::string("K1")}, {"t_ny33al", Decimal(1000)}});
    auto f = open_list<SzochoAnalyticsForm>();
    run(*f, 3, 5);
    EXPECT_EQ(host().opened(), Lines{"szocho1"});
    // March can stand for every month of Kiss, since the amounts that enter the tax are the same
    // in all three.
    const engine::SzochoRecord month = engine::SzochoRecord::read(*db_, kiss_ + "201703");
    const Decimal start = engine::kedv12("ST27", month) + engine::kedv12("ST17", month) +
                          engine::kedv12("ST07", month);
    const Decimal fado = engine::kedv12("FADO", month);
    // A zero allowance would make the comparison of that column meaningless.
    EXPECT_FALSE(start.is_zero());
    const std::vector<std::string> fields = {"k_mez",    "azon",  "k_nel_alap", "k_nel_ado",
                                             "startxxk", "megvk", "khidk",      "fiz_ado"};
    // Kiss's base is 3 x 300000, and 22% of it is 198000; megvk is 22% of 100000 for three months,
    // 66000. The twin has no allowance, so 220 is both the tax before allowances and the tax
    // payable.
    EXPECT_EQ(table("WGEP1F1B", "k_mez", fields),
              (Lines{"K1|ABC1|900000|198000|" + (start * Decimal(3)).str(0) + "|66000|0|" +
                         (fado * Decimal(3)).str(0),
                     "K1|ABC3|1000|220|0|0|0|220"}));
    // The tax without allowances less the allowance columns is the tax payable.
    store::Cursor c = db_->cursor("WGEP1F1B");
    for (c.go_top(); !c.eof(); c.skip()) {
        Decimal rest = c.num("k_nel_ado");
        for (const char* a : {"startxxk", "egyeb", "rehabk", "kozfogk", "reszmunk", "megvk",
                              "khidk", "f9sz", "mezg", "u_kor", "u_tartgy"})
            rest -= c.num(a);
        EXPECT_EQ(rest, c.num("fiz_ado"));
    }

    // This choice keeps one row per pay record instead of sums, and it opens the other report.
    f->edit("valaszt", std::string("3"), ui_);
    run(*f, 3, 5);
    EXPECT_EQ(host().opened(), (Lines{"szocho1", "szocho2"}));
    EXPECT_EQ(table("WGEP1F1B", "nevind", {"azon", "k_mez", "k_mezm", "fiz_ado"}),
              (Lines{"ABC1|G1||" + fado.str(0), "ABC1|G2|Raktár|" + fado.str(0),
                     "ABC1|G3||" + fado.str(0), "ABC3|||220"}));
    // The same rows read by place: the twin has no collecting place, and the blank one sorts
    // first.
    EXPECT_EQ(table("WGEP1F1B", "k_mez", {"k_mez", "azon"}),
              (Lines{"|ABC3", "G1|ABC1", "G2|ABC1", "G3|ABC1"}));
}

} // namespace
} // namespace dax::payslips
