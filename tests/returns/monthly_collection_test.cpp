// The person collection of the monthly return and the page builders of pages 03, 08, 09 and
// 091, read from the page tables a person leaves behind.
#include <gtest/gtest.h>

#include "monthly_return_fixture.h"

namespace dax::returns::testing {
namespace {

// The tests check page rows, sums and left-out notes in run_, plus the error lines and the files
// written. collect() brings a person's employment records and casual periods together. munka1 and
// munka2 are called directly where the collection must be prepared first or the worker has no
// employment record.
class MonthlyCollectionTest : public MonthlyReturnData {
protected:
    void set_month(const std::string& evho) { evho_ = evho; }
};

TEST_F(MonthlyCollectionTest, MissingOccupationOrHoursIsReportedAndTheRecordLeftOut) {
    // No record here has an occupation code, yet each gives one line. Hours that do not fit the
    // kind are named first: T with 30 or 0, R with 36. The occupation is named when the hours
    // pass, and for T with 20 once idoszer is set. With an occupation present, T with 30 or 0 is
    // accepted, as the page 08 test shows.
    struct Case {
        const char* kind;
        long hetiido;
        bool idoszer;
        const char* text;
    } cases[] = {
        {"T", 40, false, "FEOR 03.hóban"},   {"T", 30, false, "Hetiidő 03.hóban"},
        {"T", 0, false, "Hetiidő 03.hóban"}, {"R", 36, false, "Hetiidő 03.hóban"},
        {"R", 30, false, "FEOR 03.hóban"},   {"T", 20, true, "FEOR 03.hóban"},
    };
    int n = 0;
    for (const Case& c : cases) {
        const std::string adosz = "80000000" + std::to_string(10 + n++);
        const std::string a = employee(adosz, "Kiss");
        pay(a, "201703", {{"fogjel1", txt(c.kind)}, {"feorsz", txt("")}}, {},
            {{"hetiido", num(c.hetiido)}, {"idoszer", c.idoszer}});
        collect(a);
        const auto lines = error_lines();
        ASSERT_EQ(lines.size(), 1u) << c.kind << c.hetiido;
        EXPECT_TRUE(text::starts_with(lines[0], text::trim(a))) << lines[0];
        // The length is compared first because the subtraction is unsigned: on a shorter line it
        // would wrap and substr would throw.
        EXPECT_TRUE(lines[0].size() >= std::string(c.text).size() &&
                    lines[0].substr(lines[0].size() - std::string(c.text).size()) == c.text)
            << lines[0];
        EXPECT_TRUE(run_->fnev.empty()) << "the only record was left out";
    }
}

TEST_F(MonthlyCollectionTest, AnotherRecordOfThePersonStillGivesTheFile) {
    const std::string bad = employee("8000000001", "Kiss");
    pay(bad, "201703", {{"feorsz", txt("")}}, {}, {{"hetiido", num(40)}});
    const std::string good = employee("8000000001", "Kiss", {{"belep", Date(2017, 3, 10)}});
    pay(good, "201703");
    collect(bad);
    EXPECT_EQ(error_lines().size(), 1u);
    EXPECT_FALSE(run_->fnev.empty());
    ASSERT_NE(row("08"), nullptr);
    // The record left out keeps its place in the numbering, so the good one is 002 although it
    // comes first on the page.
    EXPECT_EQ(row("08")->str("jogsor"), "002");
    EXPECT_EQ(row("08")->date("tol"), Date(2017, 3, 10)) << "entry on the 10th starts there";
    EXPECT_EQ(imp_files().size(), 1u);
}

TEST_F(MonthlyCollectionTest, EarlierMonthsAddTheirDeductionsAndGiveNoFile) {
    add("levkod", {{"kod", txt("97")}, {"adole", true}});
    const std::string a = employee("8000000002", "Nagy");
    // Deduction code 971 counts under levkod 97, whose adole is set: 4000 and 1500 make the 5500
    // in e_adole. With no pay in the month of the return itself, e_adohavi stays zero and no file
    // is written.
    pay(a, "201701", {{"levkod0", num(971)}, {"levert0", num(4000)}});
    pay(a, "201702", {{"levkod0", num(971)}, {"levert0", num(1500)}});
    collect(a);
    EXPECT_EQ(run_->e_adole, Decimal(5500));
    EXPECT_TRUE(run_->e_adohavi.is_zero());
    EXPECT_TRUE(run_->fnev.empty());
    EXPECT_TRUE(imp_files().empty());
}

TEST_F(MonthlyCollectionTest, TheNewerRecordPaidInTheMonthIsTheSecondRelation) {
    // The older record ended in January and gives no row in March, but it still counts as the
    // first relation, so the single row is numbered 002.
    const std::string older = employee("8000000003", "Tóth", {{"kilepdat", Date(2017, 1, 31)}});
    pay(older, "201701");
    const std::string newer = employee("8000000003", "Tóth", {{"belep", Date(2017, 2, 1)}});
    pay(newer, "201703");
    collect(newer);
    ASSERT_EQ(run_->pages["09"].size(), 1u);
    EXPECT_EQ(row("09")->str("jogsor"), "002");
    EXPECT_EQ(row("09")->str("jogkezd"), "170201");
}

TEST_F(MonthlyCollectionTest, ThePensionContributionSplitsOnTheChildCareFee) {
    const std::string a = employee("8000000004", "Szabó");
    pay(a, "201703", {}, {{"gyed", num(12345)}});
    collect(a);
    ASSERT_NE(row("09"), nullptr);
    EXPECT_EQ(row("09")->num("gyny8ft"), Decimal(1235)) << "1 234,5 rounds up";
}

// --- page 03 ---

TEST_F(MonthlyCollectionTest, PersonPageAllowancesAndCosts) {
    // A htkedv of 5000 goes with the whole base of 33335 and hoszt 1; 2500, half of it, gives
    // 16667 and hoszt 2.
    struct Case {
        long htkedv;
        long elsoh;
        const char* hoszt;
    } cases[] = {{5000, 33335, "1"}, {2500, 16667, "2"}};
    int n = 0;
    for (const Case& c : cases) {
        const std::string a = employee("810000000" + std::to_string(n++), "Kovács");
        // Of the two dates ehdat2 is used: 14 May 2016 becomes 1605, year and month.
        add("tstb", {{"azon", a}, {"ehdat1", Date(2015, 2, 1)}, {"ehdat2", Date(2016, 5, 14)}});
        pay(a, "201703", {}, {{"htkedv", num(c.htkedv)}, {"szerzoi", num(100000)}});
        collect(a);
        const PageRow* r = row("03");
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->num("elsoh"), Decimal(c.elsoh));
        EXPECT_EQ(r->str("hoszt"), c.hoszt);
        EXPECT_EQ(r->str("ehdat"), "1605");
        EXPECT_EQ(r->num("szerktg"), Decimal(10000)) << "10 % cost of an authors' fee";
    }
}

// The family allowance used is capped by the income left after the first-marriage allowance's
// base, and is never negative.
TEST_F(MonthlyCollectionTest, TheFamilyAllowanceUsedIsCappedAtTheIncomeLeft) {
    // The first-marriage base takes 33335. An income of 30000 then leaves nothing and the result
    // is 0, 40000 leaves 6665, and 250000 leaves 216665, more than the 66670 claimed, which stands
    // uncut.
    struct Case {
        long ber, htkedv, cskedv;
    } cases[] = {{30000, 4500, 0}, {40000, 5000, 6665}, {250000, 5000, 66670}};
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ber);
        const std::string a = employee("830000000" + std::to_string(n++), "Fekete");
        pay(a, "201703", {},
            {{"ber", num(c.ber)}, {"htkedv", num(c.htkedv)}, {"cskedv", num(66670)}},
            {{"htft", num(33335)}});
        collect(a);
        const PageRow* r = row("03");
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->num("cskedv"), Decimal(c.cskedv));
        EXPECT_EQ(r->num("eltft"), Decimal(66670)) << "the amount before the cap";
    }
}

TEST_F(MonthlyCollectionTest, SeparatelyTaxedIncomeAloneLeavesTheMonthUnflagged) {
    const std::string a = employee("8200000001", "Balogh");
    // ber is set to 0 so that the fixture's default wage does not count as income. The arving
    // amount still reaches page 03, while vanft stays zero and bho03 blank.
    pay(a, "201703", {}, {{"ber", num(0)}, {"arving", num(50000)}});
    collect(a);
    const PageRow* r = row("03");
    ASSERT_NE(r, nullptr);
    EXPECT_TRUE(r->num("vanft").is_zero());
    EXPECT_EQ(r->str("bho03"), "");
    EXPECT_EQ(r->num("arving"), Decimal(50000));
}

TEST_F(MonthlyCollectionTest, SocialContributionBaseByAllowanceKind) {
    // The default base is 200000. An alap12 of 5000 under kind 22 takes the whole of it out, not
    // just 5000; a bszber equal to the base, with no alap12, leaves it in. The tax is 22 %, so
    // 44000 or 0.
    struct Case {
        long kind, alap12, bszber;
        long szocalap;
    } cases[] = {
        {0, 0, 0, 200000},       // plain base
        {22, 5000, 0, 0},        // the allowance kind adds nothing
        {22, 0, 200000, 200000}, // unless the base is the sick pay and no allowance base
    };
    int n = 0;
    for (const Case& c : cases) {
        const std::string a = employee("830000000" + std::to_string(n++), "Farkas");
        pay(a, "201703",
            {{"t_ny33tip", num(c.kind)}, {"alap12", num(c.alap12)}, {"bszber", num(c.bszber)}});
        collect(a);
        EXPECT_EQ(row("03")->num("szocalap"), Decimal(c.szocalap)) << c.kind;
        EXPECT_EQ(row("03")->num("szocado"),
                  (Decimal(c.szocalap) * Decimal::parse("0.22")).round());
    }
}

TEST_F(MonthlyCollectionTest, TwoRecordsGiveOneRowWithIdentityFirstAndReplacedFieldsLast) {
    add("ceg", {{"cazon", txt("ABD")}, {"nev", txt("Harmadik Kft.")}});
    const std::string first = employee("8400000001", "Varga", {{"titul", txt("dr.")}});
    // Fields combine in different ways, so the order of the records matters. berd adds 200000
    // twice, titul survives though the second record has none, and in kulszb 2000 takes the place
    // of 1000 instead of making 3000.
    pay(first, "201703", {}, {{"kik70br", num(1000)}, {"rokked", num(100)}},
        {{"htft", num(40000)}});
    const std::string second = employee("8400000001", "Varga");
    pay(second, "201703", {}, {{"kik70br", num(2000)}}, {{"htft", num(10000)}});
    collect(first);
    ASSERT_EQ(run_->pages["03"].size(), 1u);
    const PageRow* r = row("03");
    EXPECT_EQ(r->str("titul"), "dr.");
    EXPECT_EQ(r->str("cegn1"), "Próba Kft.");
    EXPECT_EQ(r->num("berd"), Decimal(400000));
    EXPECT_EQ(r->num("kulszb"), Decimal(2000)) << "replaced by the last record";
    EXPECT_EQ(r->str("figykedv"), "");
    EXPECT_EQ(r->num("ael2b"), Decimal(60000));
}

TEST_F(MonthlyCollectionTest, CasualPeriodAddsIncomeButNotTheIncomeFlag) {
    const std::string a = employee("8500000001", "Molnár");
    pay(a, "201703", {}, {{"ber", num(0)}});
    // The worker has the employee's tax number, and so collect(a) finds the period without a call
    // to munka2 here.
    const std::string w = worker("W00000000001", "8500000001", "Molnár");
    period(w, Date(2017, 3, 6), Date(2017, 3, 7),
           {{"mod1", num(2)},
            {"oszjar", num(20000)},
            {"jovado", num(3000)},
            {"lednap", num(2)},
            {"ledora", num(6)},
            {"tbalap", num(20000)}});
    collect(a);
    const PageRow* r = row("03");
    EXPECT_EQ(r->num("berd"), Decimal(20000));
    EXPECT_TRUE(r->num("vanft").is_zero());
    EXPECT_EQ(r->str("bho03"), "X");
    // The period's jovado of 3000 comes on top of 30000 from the pay record, whose tax is not
    // lowered by setting ber to 0.
    EXPECT_EQ(r->num("ael2b"), Decimal(33000));
    // The casual row of page 08 sorts first, part time at 3 hours a day.
    ASSERT_EQ(run_->pages["08"].size(), 2u);
    // The casual row carries 00 inside the collection, which sorts ahead of 20; a later test shows
    // it written to the file as 20.
    EXPECT_EQ(row("08")->str("alkmin"), "00");
    EXPECT_EQ(row("08")->num("rhetiido"), Decimal(20));
    EXPECT_EQ(row("08")->date("jvveg"), Date(2017, 3, 7));
    ASSERT_NE(row("09", 1), nullptr);
    EXPECT_EQ(row("09", 0)->str("alkmin"), "20");
}

// --- page 08 ---

TEST_F(MonthlyCollectionTest, WeeklyHoursOfPageEight) {
    // With no hours given, T falls back to 40 and R to 20. T with 30 is shown as part time, unless
    // idoszer is set, which moves the 30 to mintora. Kind E shows no hours, and code 46 neither
    // hours nor occupation.
    struct Case {
        const char* kind;
        const char* alkmin;
        long hetiido;
        bool idoszer;
        long rhetiido, thetiido, mintora;
        bool feor;
    } cases[] = {
        {"T", "20", 0, false, 0, 40, 0, true},  {"R", "20", 0, false, 20, 0, 0, true},
        {"T", "20", 30, false, 30, 0, 0, true}, {"T", "20", 30, true, 0, 0, 30, true},
        {"E", "20", 40, false, 0, 0, 0, true},  {"T", "46", 40, false, 0, 0, 0, false},
    };
    int n = 0;
    for (const Case& c : cases) {
        const std::string a = employee("860000000" + std::to_string(n++), "Lakatos");
        pay(a, "201703", {{"fogjel1", txt(c.kind)}, {"alkmin", txt(c.alkmin)}}, {},
            {{"hetiido", num(c.hetiido)}, {"idoszer", c.idoszer}});
        collect(a);
        const PageRow* r = row("08");
        ASSERT_NE(r, nullptr) << c.kind << c.hetiido;
        EXPECT_EQ(r->num("rhetiido"), Decimal(c.rhetiido)) << c.kind << c.hetiido << c.idoszer;
        EXPECT_EQ(r->num("thetiido"), Decimal(c.thetiido)) << c.kind << c.hetiido << c.idoszer;
        EXPECT_EQ(r->num("mintora"), Decimal(c.mintora)) << c.kind << c.hetiido << c.idoszer;
        EXPECT_EQ(r->str("feor").empty(), !c.feor) << c.alkmin;
    }
}

TEST_F(MonthlyCollectionTest, PageEightLeavesOutCodesWithoutBasesAndNamesTheLeaver) {
    const std::string a17 = employee("8700000001", "Oláh");
    // Code 17 is left out although the record keeps its default bases; code 41 below is left out
    // with its three bases set to zero.
    pay(a17, "201703", {{"alkmin", txt("17")}});
    collect(a17);
    EXPECT_TRUE(run_->pages["08"].empty());
    const std::string a41 = employee("8700000002", "Oláh");
    pay(a41, "201703",
        {{"alkmin", txt("41")}, {"tbalap", num(0)}, {"tb3alap", num(0)}, {"ny33alap", num(0)}});
    collect(a41);
    EXPECT_TRUE(run_->pages["08"].empty());
    const std::string leaver = employee("8700000003", "Oláh", {{"kilepdat", Date(2017, 3, 20)}});
    pay(leaver, "201703");
    collect(leaver);
    // Leaving on the 20th ends both the relation and the reported period on that day.
    EXPECT_EQ(row("08")->date("jvveg"), Date(2017, 3, 20));
    EXPECT_EQ(row("08")->date("ig"), Date(2017, 3, 20));
}

TEST_F(MonthlyCollectionTest, ThirteenInsuredAbsencesFillTwelveSlotsAndTheRestIsNamed) {
    add("tvok", {{"kod", txt("Q1")}, {"tbkod", txt("11")}});
    add("tvok", {{"kod", txt("Q2")}, {"tbkod", txt("")}});
    const std::string a = employee("8800000001", "Pintér");
    pay(a, "201703");
    add("tavol", {{"azon", store::Value(a + "201703")},
                  {"kod", txt("Q2")},
                  {"tol", Date(2017, 3, 1)},
                  {"ig", Date(2017, 3, 1)}});
    // Days 2 to 14 make thirteen absences of Q1. Twelve fill the slots up to the 13th, and the
    // 14th goes to left_out. The Q2 day on the 1st is earlier than these and would take slot 1 if
    // it were not skipped.
    for (int d = 2; d <= 14; ++d)
        add("tavol", {{"azon", store::Value(a + "201703")},
                      {"kod", txt("Q1")},
                      {"tol", Date(2017, 3, d)},
                      {"ig", Date(2017, 3, d)}});
    collect(a);
    const PageRow* r = row("08");
    EXPECT_EQ(r->str("ekod01"), "11");
    EXPECT_EQ(r->date("etol01"), Date(2017, 3, 2)) << "no insurance code: not listed";
    EXPECT_EQ(r->date("etol12"), Date(2017, 3, 13));
    ASSERT_EQ(run_->left_out.size(), 1u);
    EXPECT_NE(run_->left_out[0].find("2017.03.14"), std::string::npos) << run_->left_out[0];
}

TEST_F(MonthlyCollectionTest, CasualHoursADayDecideFullOrPartTime) {
    map_row("mksor", "08_ALKMIN", 20100);
    const std::string w = worker("W00000000002", "8900000001", "Rácz");
    store::Cursor alkt = db_->cursor("alkt");
    alkt.go_top();
    alkt.replace("feorsz", "9310");
    // 16 hours over 2 days is 8 a day, so the relation is full time at 40 hours a week, against 3
    // a day and 20 a week in the casual test further up.
    period(w, Date(2017, 3, 1), Date(2017, 3, 2),
           {{"mod1", num(2)}, {"lednap", num(2)}, {"ledora", num(16)}, {"tbalap", num(9000)}});
    // This person has no employment record, so munka2 has to supply page 03 and the file by
    // itself.
    run_ = collection();
    munka2(*run_, w, ui_);
    const PageRow* r = row("08");
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->num("thetiido"), Decimal(40));
    EXPECT_EQ(r->num("rhetiido"), Decimal(0));
    EXPECT_EQ(run_->pages["03"].size(), 1u);
    ASSERT_EQ(imp_files().size(), 1u);
    const auto file = dax::testing::read_import_file(imp_files()[0]);
    EXPECT_TRUE(file.has_code("10001")) << "the worker's page 03";
    EXPECT_EQ(file.field_lines().back(), "20100[1]=20") << "a casual relation is written as 20";
}

TEST_F(MonthlyCollectionTest, JanuaryMarksTheSourceFromThePreviousYear) {
    set_month("201701");
    const std::string a = employee("9400000001", "Forrás");
    pay(a, "201701");
    collect(a);
    EXPECT_EQ(row("03")->str("forras"), "N") << "no previous year's folder";
    // elozdir and previous_forras must be filled before the person is read, so a new collection is
    // prepared by hand and munka1 called on it. The key is the trimmed record number, and a value
    // of 1 gives I.
    run_ = collection();
    run_->elozdir = "/elozo";
    run_->previous_forras[text::trim(a)] = Decimal(1);
    munka1(*run_, a, ui_);
    EXPECT_EQ(row("03")->str("forras"), "I");
}

// --- pages 09 and 091 ---

TEST_F(MonthlyCollectionTest, PageNineContributionsAndReasons) {
    const std::string a = employee("9000000001", "Simon");
    // 10 % of 100001 is 10000.1 and 4 % is 4000.04, so both contributions are expected rounded to
    // whole numbers.
    pay(a, "201703", {{"tbalap", num(100001)}, {"tb3alap", num(100001)}});
    collect(a);
    const PageRow* r = row("09");
    EXPECT_EQ(r->num("ny8ft"), Decimal(10000));
    EXPECT_EQ(r->num("tb3ft"), Decimal(4000));
    EXPECT_EQ(r->str("csjigen"), "N");

    const std::string retired = employee("9000000002", "Simon");
    // Code 53 with nyugtip 8 moves the base: 200000 appears in ntbalap and tbal_jvvr is zero,
    // while the 10 % contribution is still 20000.
    pay(retired, "201703", {{"alkmin", txt("53")}, {"tb2ft", num(0)}}, {}, {{"nyugtip", num(8)}});
    collect(retired);
    // r must be fetched again, as it pointed into the collection of the person before.
    r = row("09");
    EXPECT_EQ(r->str("nystat"), "7");
    EXPECT_EQ(r->num("ntbalap"), Decimal(200000));
    EXPECT_TRUE(r->num("tbal_jvvr").is_zero());
    EXPECT_EQ(r->num("ny8ft"), Decimal(20000));
    EXPECT_EQ(r->str("tb2ok"), "2");
    EXPECT_FALSE(page09_keeps_zero(*r, "tbal_jvvr")) << "code 53, status 7";
}

TEST_F(MonthlyCollectionTest, AWholeChildCareBaseGoesToPageZeroNineOne) {
    set_constant("k19", Decimal::parse("0.22"));
    store::Cursor c = db_->cursor("ceg");
    c.go_top();
    c.replace("tbkif", true);
    const std::string a = employee("9100000001", "Fekete");
    // gyed equals tbalap, so nothing of the base is left for page 09. The row goes to 091 instead,
    // with 8000 as 10 % of it.
    pay(a, "201703", {{"tbalap", num(80000)}}, {{"gyed", num(80000)}});
    collect(a);
    EXPECT_TRUE(run_->pages["09"].empty());
    const PageRow* r = row("091");
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->num("gyed"), Decimal(80000));
    EXPECT_EQ(r->num("ny8ftd"), Decimal(8000));
    EXPECT_EQ(r->str("tbkif"), "1");
}

TEST_F(MonthlyCollectionTest, FamilyAllowanceFieldsAndThePartnershipCap) {
    const std::string a = employee("9200000001", "Kelemen");
    // csjosz is 15 % of 100000. The cap is 17 % of the 50000 in tarsasft, so csjoszt is 8500 and
    // not 15000. Under code 30 both csjalap and tarsasft are kept on page 09.
    pay(a, "201703", {{"alkmin", txt("30")}, {"csjalap", num(100000)}},
        {{"nemfiz4", num(1000)}, {"ber", num(50000)}});
    collect(a);
    const PageRow* r = row("09");
    EXPECT_EQ(r->str("csjigen"), "I");
    EXPECT_EQ(r->num("csjosz"), Decimal(15000));
    EXPECT_EQ(r->num("tarsasft"), Decimal(50000));
    EXPECT_EQ(r->num("csjoszt"), Decimal(8500)) << "cut to 17 % of the partnership income";
    EXPECT_FALSE(page09_leaves_out(*r, "csjalap"));
    EXPECT_FALSE(page09_leaves_out(*r, "tarsasft"));
}

TEST_F(MonthlyCollectionTest, TwoAssignmentItemsSplitPageNine) {
    Fields item{{"aenov", true}, {"nyjplus", true}, {"tb3plus", true}};
    // The parameters of pay items 1 and 2 (record n is item n).
    store::Cursor m = db_->cursor("matrix");
    // Record numbers must equal item numbers, so the records are made in order: where go(n) runs
    // past the end and sets eof, a blank record is appended first.
    for (int n = 1; n <= 2; ++n) {
        m.go(n);
        if (m.eof()) m.append_blank();
        for (const auto& [f, v] : item)
            m.replace(f, v);
    }
    const std::string a = employee("9300000001", "Major");
    // bkod0 with berft0 and bkod1 with berft1 are pairs of item and amount. 60000 and 40000 add up
    // to the base of 100000, and each becomes the base of one row.
    pay(a, "201703",
        {{"fogjel1", txt("E")},
         {"alkmin", txt("41")},
         {"tbalap", num(100000)},
         {"tb3alap", num(100000)},
         {"bkod0", num(1)},
         {"berft0", num(60000)},
         {"bkod1", num(2)},
         {"berft1", num(40000)}});
    // The dates for item 1 come from this record, so the first row ends on 10 March. The kod is
    // right-aligned in three characters.
    add("potlek", {{"azon", store::Value(a + "201703")},
                   {"kod", txt("  1")},
                   {"tol", Date(2017, 3, 1)},
                   {"ig", Date(2017, 3, 10)}});
    collect(a);
    ASSERT_EQ(run_->pages["09"].size(), 2u);
    EXPECT_EQ(row("09", 0)->str("jogsor"), "001");
    EXPECT_EQ(row("09", 0)->num("tbalap"), Decimal(60000));
    EXPECT_EQ(row("09", 0)->date("ig"), Date(2017, 3, 10));
    EXPECT_EQ(row("09", 1)->str("jogsor"), "002");
    EXPECT_EQ(row("09", 1)->num("tbalap"), Decimal(40000));
    EXPECT_TRUE(run_->pages["091"].empty());
    EXPECT_TRUE(run_->pages["08"].empty());
}

} // namespace
} // namespace dax::returns::testing
