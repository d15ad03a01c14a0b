// Pages 04, 10, 11, 12 and 13 of the monthly return: the dependants, the EKHO page, the START
// and titled allowances of the social contribution tax, and the casual periods under the
// public-charge ticket, read from the page tables and the written files.
#include <gtest/gtest.h>

#include <algorithm>

#include "monthly_return_fixture.h"

namespace dax::returns::testing {
namespace {

// The tests build a person's records, run the collection, then check the page rows in run_ and the
// lines of the import file. Employees go through collect(); casual workers mostly through munka2,
// which fills a run_ made with collection() just before. evho_ holds the month, so a test for
// another month sets it first.
class MonthlyChargePagesTest : public MonthlyReturnData {
protected:
    MonthlyChargePagesTest() { set_constant("k18", Decimal::parse("0.11")); }
    // Expects exactly one written file. The EXPECT does not stop the test, so with none at(0)
    // throws and Google Test reports a failure; with two the first is still read.
    dax::testing::ImportedFile file() {
        const auto files = imp_files();
        EXPECT_EQ(files.size(), 1u);
        return dax::testing::read_import_file(files.at(0));
    }
    // Compares the whole line, so the field code, the bracketed number and the value must all
    // match.
    static bool has_line(const dax::testing::ImportedFile& f, const std::string& line) {
        const auto& all = f.lines;
        return std::find(all.begin(), all.end(), line) != all.end();
    }
    // azon ties the dependant to one employment record, while claimant is the person's number.
    // They are separate because two records can share a claimant, and page 04 is expected to tell
    // those records apart.
    void dependant(const std::string& azon, const std::string& claimant, const std::string& adosz,
                   long kod, long jog, Fields more = {}) {
        Fields f{{"azon", azon},        {"dadosz", claimant},   {"adosz", adosz},
                 {"csnev", txt("Kis")}, {"utnev1", txt("Pál")}, {"kod", num(kod)},
                 {"jog", num(jog)}};
        f.insert(f.end(), more.begin(), more.end());
        add("eltart", f);
    }
    void set_month(const std::string& evho) { evho_ = evho; }
};

// --- page 04 ---

TEST_F(MonthlyChargePagesTest, DependantsFiveToARowOfTheirOwnRecord) {
    // The test chooses the field codes so that its file checks can name them. The bracketed number
    // in the file is the row of the page: 24318[2] is slot 1 of the second row.
    map_row("mksor", "04_ADOSZ1", 24318);
    map_row("mksor", "04_JOG1", 24321);
    map_row("mksor", "04_VDAT1", 24322);
    const std::string a = employee("8100000001", "Varga");
    const std::string other = employee("8100000001", "Varga");
    pay(a, "201703", {}, {{"cskedv", num(20000)}});
    const char* numbers[] = {"8400000001", "8400000002", "8400000003",
                             "8400000004", "8400000005", "8400000006"};
    for (const char* n : numbers)
        dependant(a, "8100000001", n, 1, 1);
    dependant(a, "8100000001", "8400000007", 0, 1);     // counts for nothing
    dependant(a, "8100000001", "8400000008", 4, 1);     // no allowance for kind 4
    dependant(other, "8100000001", "8400000009", 1, 1); // another employment record
    collect(a);
    // The count alone would not show that the three unwanted dependants were dropped: nine would
    // also make two rows, of five and four. The blank adosz2 in the second row shows it.
    ASSERT_EQ(run_->pages["04"].size(), 2u);
    EXPECT_EQ(row("04")->str("adosz5"), "8400000005");
    EXPECT_EQ(row("04", 1)->str("adosz1"), "8400000006");
    EXPECT_EQ(row("04", 1)->str("adosz2"), "");
    EXPECT_EQ(row("04")->str("jog1"), "4");
    EXPECT_EQ(row("04")->str("sznev1"), "Kis Pál");
    const auto f = file();
    EXPECT_TRUE(has_line(f, "$d_lap1=1708M-04-01,2"));
    EXPECT_TRUE(has_line(f, "24318[2]=8400000006"));
    for (const char* n : {"8400000007", "8400000008", "8400000009"})
        EXPECT_FALSE(has_line(f, "24318[2]=" + std::string(n)) ||
                     has_line(f, "24318[1]=" + std::string(n)));
}

TEST_F(MonthlyChargePagesTest, DependantsTitleAndChangeDate) {
    map_row("mksor", "04_JOG1", 24321);
    map_row("mksor", "04_VDAT1", 24322);
    const std::string a = employee("8100000002", "Varga");
    pay(a, "201703", {}, {{"cskedv", num(10000)}});
    // vdat1 and vdat3 are filled and vdat2 is not. The expected date comes from vdat3, so the gap
    // does not end the search and the first date does not win.
    dependant(a, "8100000002", "8400000011", 1, 5,
              {{"vdat1", Date(2015, 1, 2)}, {"vdat3", Date(2016, 7, 8)}});
    collect(a);
    EXPECT_EQ(row("04")->str("jog1"), "");
    EXPECT_EQ(row("04")->str("vdat1"), "20160708");
    const auto f = file();
    EXPECT_TRUE(has_line(f, "24322[1]=20160708"));
    // JOG1 is mapped above, so the code is absent because jog1 is blank, not for want of a
    // mapping.
    EXPECT_FALSE(f.has_code("24321"));
}

// The allowance and the dependant sit on the first of two records, and the second is paid in the
// month without them. Judging by the last record alone would lose the dependant.
TEST_F(MonthlyChargePagesTest, DependantsStayWhenOnlyTheFirstRecordHasTheAllowance) {
    const std::string first = employee("8100000003", "Varga");
    const std::string second = employee("8100000003", "Varga", {{"belep", Date(2016, 1, 1)}});
    pay(first, "201703", {}, {{"cskedv", num(10000)}});
    pay(second, "201703");
    dependant(first, "8100000003", "8400000021", 2, 0);
    collect(first);
    ASSERT_EQ(run_->pages["04"].size(), 1u);
    EXPECT_EQ(row("04")->str("adosz1"), "8400000021");

    const std::string none = employee("8100000004", "Varga");
    pay(none, "201703");
    dependant(none, "8100000004", "8400000022", 1, 0);
    collect(none);
    EXPECT_TRUE(run_->pages["04"].empty()) << "no family allowance, no page 04";
}

// --- page 10 ---

TEST_F(MonthlyChargePagesTest, EkhoByTypeAndMonth) {
    // ekho15 holds the base of the 15 % part, not its amount. For 100000 of type 2 the amount is
    // 15000 in ek15, which splits into 9500, 3900 and 1600 in a11_2, j04_2 and t04_2.
    struct Case {
        const char* evho;
        long base, type;
        long ekho20, ekho15, ek15, a11_2, j04_2, t04_2, h11_4a, h11_4;
        const char* kjfkod;
    };
    // Type 4 has no 15 % part but puts the base in h11_4a and 11.1 % of it in h11_4. Type 3 has
    // the 15 % part in March and not in December, while the 20 % stays. A negative base keeps its
    // sign in the amounts and leaves kjfkod blank.
    const Case cases[] = {
        {"201703", 100000, 2, 20000, 100000, 15000, 9500, 3900, 1600, 0, 0, "03"},
        {"201703", 100000, 4, 20000, 0, 0, 0, 0, 0, 100000, 11100, "03"},
        {"201703", 100000, 3, 20000, 100000, 15000, 9500, 3900, 1600, 0, 0, "03"},
        {"201712", 100000, 3, 20000, 0, 0, 0, 0, 0, 0, 0, "03"},
        {"201703", -10000, 2, -2000, -10000, -1500, -950, -390, -160, 0, 0, ""},
    };
    // n ends the tax number, so each case is a new person and the pay of an earlier case cannot be
    // added in. The nine-character stem leaves room for one digit.
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.evho) + " " + std::to_string(c.type));
        set_month(c.evho);
        const std::string a = employee("820000000" + std::to_string(n++), "Ekhós");
        pay(a, c.evho, {{"ekhoalap", num(c.base)}, {"alkmin", txt("20")}}, {},
            {{"ekhotip", num(c.type)}, {"ekhomax", num(1)}});
        collect(a);
        const PageRow* r = row("10");
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->num("ekhoalap"), Decimal(c.base));
        EXPECT_EQ(r->num("ekho20"), Decimal(c.ekho20));
        EXPECT_EQ(r->num("ekho15"), Decimal(c.ekho15));
        EXPECT_EQ(r->num("ek15"), Decimal(c.ek15));
        EXPECT_EQ(r->num("a11_2"), Decimal(c.a11_2));
        EXPECT_EQ(r->num("j04_2"), Decimal(c.j04_2));
        EXPECT_EQ(r->num("t04_2"), Decimal(c.t04_2));
        EXPECT_EQ(r->num("h11_4a"), Decimal(c.h11_4a));
        EXPECT_EQ(r->num("h11_4"), Decimal(c.h11_4));
        EXPECT_EQ(r->str("kjfkod"), c.kjfkod);
        EXPECT_EQ(r->str("ekhomax"), "1");
    }
}

TEST_F(MonthlyChargePagesTest, PageTwelveOfAnEkhoRecordCarriesItsCode) {
    const std::string a = employee("8200000011", "Ekhós");
    pay(a, "201703",
        {{"ekhoalap", num(100000)},
         {"t_ny33tip", num(41)},
         {"alap12", num(100000)},
         {"t_ny33al", num(100000)}},
        {}, {{"ekhotip", num(2)}});
    collect(a);
    ASSERT_NE(row("12"), nullptr);
    EXPECT_EQ(row("12")->str("kjfkod"), "03");
    EXPECT_EQ(row("10")->str("kjfkod"), "03");
}

// --- page 11 ---

TEST_F(MonthlyChargePagesTest, StartCardWhollyInTheFirstPart) {
    map_row("mksor", "11_TST027", 25100);
    map_row("mksor", "11_TSTX", 25101);
    // The same base without start00a and an allowance kind gives no page 11.
    const std::string plain = employee("8300000001", "Start");
    pay(plain, "201703", {{"t_ny33al", num(200000)}});
    collect(plain);
    EXPECT_TRUE(run_->pages["11"].empty());

    const std::string a = employee("8300000002", "Start");
    pay(a, "201703",
        {{"t_ny33al", num(200000)}, {"start00a", num(200000)}, {"t_ny33tip", num(22)}});
    collect(a);
    const PageRow* r = row("11");
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->str("stk"), "2");
    EXPECT_EQ(r->num("t_ny33al"), Decimal(200000));
    // 22 % of 200000 is 44000. Because start00a equals the entire base, the whole amount stands in
    // st27 and mza, and tstx is zero.
    EXPECT_EQ(r->num("st27"), Decimal(44000));
    EXPECT_EQ(r->num("mza"), Decimal(44000));
    EXPECT_EQ(r->num("tstx"), Decimal());
    const auto f = file();
    // Two zeros are treated differently in the file: the one in TST027 is written out, the one in
    // TSTX is left out, though both are mapped.
    EXPECT_TRUE(has_line(f, "25100[1]=0"));
    EXPECT_FALSE(f.has_code("25101"));
}

// --- page 12 ---

TEST_F(MonthlyChargePagesTest, TitleRateAndPeriodOfTheAllowance) {
    map_row("mksor", "12_M682C", 26100);
    const std::string rehab = employee("8500000001", "Rehab");
    add("tstb", {{"azon", rehab}, {"rehabtol", Date(2017, 3, 10)}});
    pay(rehab, "201703",
        {{"t_ny33tip", num(41)}, {"alap12", num(100000)}, {"t_ny33al", num(100000)}});
    collect(rehab);
    const PageRow* r = row("12");
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->str("jogcim"), "03");
    // One row holds two starts: the allowance begins on the 10th, from rehabtol, while tol stays
    // on the first of the month.
    EXPECT_EQ(r->date("tol12"), Date(2017, 3, 10));
    EXPECT_EQ(r->date("tol"), Date(2017, 3, 1));
    EXPECT_EQ(r->num("m674a"), Decimal(100000));
    EXPECT_EQ(r->num("m674c"), Decimal(22000));
    // m682a is the base outside the allowance: 100000 less 100000 here, and 200000 less 80000 in
    // the child care cases below, where 120000 gives 26400 at 22 %.
    EXPECT_EQ(r->num("m682a"), Decimal());
    EXPECT_TRUE(has_line(file(), "26100[1]=0")) << "the whole base under the allowance";

    // Child care: a 22 % allowance is at the full rate, 11 % (its third year) at the half.
    struct Care {
        // An empty gydolg gives the full rate. Counted from 1 September 2014, the third year runs
        // from September 2016 to August 2017, so March 2017 falls in it and the 80000 moves from
        // m674a to m675a.
        Date gydolg;
        long m674a, m675a;
    };
    int n = 0;
    for (const Care c : {Care{Date(), 80000, 0}, Care{Date(2014, 9, 1), 0, 80000}}) {
        const std::string g =
            employee("850000001" + std::to_string(n++), "Anya", {{"belep", Date(2014, 1, 1)}});
        pay(g, "201703",
            {{"t_ny33tip", num(47)}, {"alap12", num(80000)}, {"t_ny33al", num(200000)}}, {},
            {{"gydolg", c.gydolg}});
        collect(g);
        ASSERT_NE(row("12"), nullptr);
        EXPECT_EQ(row("12")->str("jogcim"), "10");
        EXPECT_EQ(row("12")->num("m674a"), Decimal(c.m674a));
        EXPECT_EQ(row("12")->num("m675a"), Decimal(c.m675a));
        EXPECT_EQ(row("12")->num("m682a"), Decimal(120000));
        EXPECT_EQ(row("12")->num("m682c"), Decimal(26400));
    }
}

TEST_F(MonthlyChargePagesTest, LongTermJobseekerFullForTwoYearsThenHalf) {
    // Two years from 25 July 2015 end within July 2017. June is still full, and July is half as a
    // whole, with no split at the 25th.
    struct Case {
        const char* evho;
        long m674a, m675a;
    };
    int n = 0;
    for (const Case c : {Case{"201706", 100000, 0}, Case{"201707", 0, 100000}}) {
        SCOPED_TRACE(c.evho);
        set_month(c.evho);
        const std::string a =
            employee("860000000" + std::to_string(n++), "Tartós", {{"belep", Date(2015, 7, 25)}});
        pay(a, c.evho,
            {{"t_ny33tip", num(46)}, {"alap12", num(100000)}, {"t_ny33al", num(100000)}});
        collect(a);
        ASSERT_NE(row("12"), nullptr);
        EXPECT_EQ(row("12")->str("jogcim"), "09");
        EXPECT_EQ(row("12")->num("m674a"), Decimal(c.m674a));
        EXPECT_EQ(row("12")->num("m675a"), Decimal(c.m675a));
    }
}

TEST_F(MonthlyChargePagesTest, ACasualPeriodTaxedInFullHasItsOwnRow) {
    const std::string w = worker("W00000000021", "8700000001", "Alkalmi");
    // The casual periods meant for page 12 carry mod1 2; those of the page 13 tests carry kod and
    // no mod1.
    period(w, Date(2017, 3, 6), Date(2017, 3, 7),
           {{"mod1", num(2)}, {"alap12", num(20000)}, {"ny33alap", num(30000)}});
    period(w, Date(2017, 3, 20), Date(2017, 3, 20),
           {{"mod1", num(2)}, {"alap12", num(10000)}, {"ny33alap", num(10000)}});
    run_ = collection();
    munka2(*run_, w, ui_);
    ASSERT_EQ(run_->pages["12"].size(), 2u);
    const PageRow* r = row("12");
    EXPECT_EQ(r->str("jogcim"), "05");
    EXPECT_EQ(r->str("alkmin"), "20");
    EXPECT_EQ(r->str("jogkezd"), "170306");
    // The two amounts of 2200 have different sources: 11 % of the 20000 under the allowance, and
    // 22 % of the 10000 left from 30000.
    EXPECT_EQ(r->num("m675a"), Decimal(20000));
    EXPECT_EQ(r->num("m675c"), Decimal(2200));
    EXPECT_EQ(r->num("m682c"), Decimal(2200));
    EXPECT_EQ(row("12", 1)->date("tol12"), Date(2017, 3, 20));
}

// --- page 13 ---

TEST_F(MonthlyChargePagesTest, TicketPeriodsFillTheSlotsInOrder) {
    map_row("mksor", "13_KIF01", 27001);
    map_row("mksor", "13_KOZT01", 27002);
    map_row("mksor", "13_TOL01", 27003);
    map_row("mksor", "13_KF01", 27004);
    map_row("mksor", "13_KIF02", 27011);
    map_row("mksor", "13_KOZT02", 27012);
    map_row("mksor", "13_KIF04", 27031);
    const std::string w = worker("W00000000031", "8700000011", "Jegyes");
    // This period takes no slot, so slot 1 goes to 3 March.
    period(w, Date(2017, 3, 1), Date(2017, 3, 1), {{"kod", txt("01")}});
    period(w, Date(2017, 3, 3), Date(2017, 3, 3),
           {{"kod", txt("01")}, {"ktjegy", num(1000)}, {"lednap", num(1)}});
    period(w, Date(2017, 3, 6), Date(2017, 3, 6), {{"kod", txt("02")}, {"kifiz", num(8000)}});
    // kifiz and utal are added: 5000 and 3000 give the 8000 in kif03.
    period(w, Date(2017, 3, 9), Date(2017, 3, 9),
           {{"kod", txt("03")}, {"kifiz", num(5000)}, {"utal", num(3000)}, {"ktjegy", num(500)}});
    run_ = collection();
    munka2(*run_, w, ui_);
    EXPECT_EQ(run_->mtsze, 3) << "the period without pay or ticket is not counted";
    const PageRow* r = row("13");
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->date("tol01"), Date(2017, 3, 3));
    EXPECT_EQ(r->num("kif03"), Decimal(8000));
    EXPECT_EQ(r->str("anemk"), "239");
    EXPECT_EQ(r->str("kf01"), "I");
    // Slot 1 has a ticket and no pay: its kif01 gets Y, and the file below carries the 0. kif02
    // holds 8000 and gets N.
    EXPECT_EQ(vesmo1(*r, "kif01"), 'Y');
    EXPECT_EQ(vesmo1(*r, "kif02"), 'N');
    EXPECT_EQ(vesmo1(*r, "kozt01"), 'X');
    const auto f = file();
    EXPECT_TRUE(has_line(f, "27001[1]=0")) << "paid by ticket alone";
    EXPECT_TRUE(has_line(f, "27003[1]=0303"));
    EXPECT_TRUE(has_line(f, "27004[1]=I"));
    EXPECT_TRUE(has_line(f, "27011[1]=8000"));
    EXPECT_FALSE(f.has_code("27012")) << "no ticket";
    EXPECT_FALSE(f.has_code("27031")) << "an empty slot writes no pay";
    EXPECT_TRUE(has_line(f, "$d_lap8=1708M-13,1"));
}

TEST_F(MonthlyChargePagesTest, ASeventeenthPeriodIsCountedAndNamed) {
    const std::string w = worker("W00000000032", "8700000012", "Sokszor");
    store::Cursor alkt = db_->cursor("alkt");
    alkt.go_top();
    alkt.replace("feorsz", "9310");
    // These are one-day periods, so day d belongs in slot d: the 16th fills the last slot and the
    // 17th finds none, though mtsze still counts it.
    for (int d = 1; d <= 17; ++d)
        period(w, Date(2017, 4, d), Date(2017, 4, d), {{"kod", txt("01")}, {"kifiz", num(1000)}});
    evho_ = "201704";
    run_ = collection();
    munka2(*run_, w, ui_);
    EXPECT_EQ(run_->mtsze, 17);
    const PageRow* r = row("13");
    EXPECT_EQ(r->date("tol16"), Date(2017, 4, 16));
    EXPECT_EQ(r->str("kf16"), "N");
    // The period without a slot must be reported with its page and date; otherwise the return
    // would lack it without notice.
    ASSERT_EQ(run_->left_out.size(), 1u);
    EXPECT_NE(run_->left_out[0].find("13-as lap"), std::string::npos) << run_->left_out[0];
    EXPECT_NE(run_->left_out[0].find("2017.04.17"), std::string::npos) << run_->left_out[0];
}

TEST_F(MonthlyChargePagesTest, OnlyCasualPeriodsOnPageThirteenMarkTheEmployerPage) {
    const std::string w = worker("W00000000033", "8700000013", "Csak");
    period(w, Date(2017, 3, 2), Date(2017, 3, 2), {{"kod", txt("01")}, {"kifiz", num(1000)}});
    // The first list holds employees, the second casual workers. With no employee the mark is X;
    // one paid employee turns it into a single space, not an empty string.
    const auto out = run({}, {w});
    EXPECT_EQ(out.mtsze, 1);
    EXPECT_EQ(out.casual_only, "X");
    const std::string a = employee("8700000014", "Rendes");
    pay(a, "201703");
    EXPECT_EQ(run({a}, {w}).casual_only, " ");
}

} // namespace
} // namespace dax::returns::testing
