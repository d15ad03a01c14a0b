// The payslip rows of one employee-month: which lines, in which order, sharing which rows.
#include <gtest/gtest.h>

#include "monthly_lists_fixture.h"
#include "payslips/payslip_builder.h"

namespace dax::payslips {
namespace {

namespace store = platform::store;

// Each test stores its data, runs the builder and reads the rows back as text through lines() or
// as single values through field(). The work table is created in the constructor because the
// builder appends to an existing one; tests that build for several cases create it again in
// between.
class PayslipBuilderTest : public MonthlyListsData {
protected:
    PayslipBuilderTest() {
        create_payslip_table(*db_, "WGEP1BJ");
        azon_ = employee("1", "Kiss");
    }
    // Gives back the number of rows the builder wrote. The last argument, DNEV, ends up in the
    // ordx field.
    int build(const std::string& azon, const std::string& evho = "201705",
              Date today = Date(2017, 5, 31)) {
        return bjegy(*db_, "WGEP1BJ", {azon, evho, today, "DNEV"});
    }
    // Every row as "bf1=bf2|jf1=jf2|b1=b2b3|j1=j2j3" (blank sides left empty), bf3 first.
    std::vector<std::string> lines() {
        std::vector<std::string> out;
        store::Cursor c = db_->cursor("WGEP1BJ");
        c.set_order("azon");
        // A side without a caption is left empty even if it holds an amount. Whole amounts are
        // shown without decimals and others with two, so 250000 stays as it is and 1500.5 becomes
        // 1500.50. The mark follows the amount, as in "63500*"; the header sides have none and
        // pass nullptr.
        auto side = [&](const char* cap, const char* amt, const char* mark) {
            const std::string t = text::trim_right(c.str(cap));
            if (t.empty()) return std::string();
            return t + "=" + c.num(amt).str(c.num(amt).is_integer() ? 0 : 2) +
                   (mark ? text::trim(c.str(mark)) : "");
        };
        for (c.go_top(); !c.eof(); c.skip())
            out.push_back(text::trim(c.str("bf3")) + "[" + side("bf1", "bf2", nullptr) + "|" +
                          side("jf1", "jf2", nullptr) + "|" + side("b1", "b2", "b3") + "|" +
                          side("j1", "j2", "j3") + "]");
        return out;
    }
    // Reads the first row in azon order, so a table that still held another employee's rows could
    // answer for the wrong one. Numbers lose their decimals, text keeps its padding, and a date or
    // logical field would make std::get throw.
    std::string field(const std::string& name) {
        store::Cursor c = db_->cursor("WGEP1BJ");
        c.set_order("azon");
        c.go_top();
        const store::Value v = c.get(name);
        if (const auto* d = std::get_if<Decimal>(&v)) return d->str(0);
        return std::get<std::string>(v);
    }
    // Searches the finished text of a row, so the caption may include the amount and mark, as in
    // "Összes levonás=700*".
    bool has_line(const std::string& caption) {
        for (const std::string& l : lines())
            if (l.find(caption) != std::string::npos) return true;
        return false;
    }
    std::string azon_;
};

TEST_F(PayslipBuilderTest, HeaderItemsPairUpAndBodyRowsHoldAnEarningBesideADeduction) {
    {
        store::Cursor f = db_->cursor("fotorzs");
        f.set_order("azon");
        ASSERT_TRUE(f.seek_exact(azon_));
        f.replace("autca", std::string("Petőfi"));
        f.replace("kozter", std::string("utca"));
        f.replace("hazszam", std::string("12."));
        f.replace("ajto", std::string("3"));
    }
    // Seven header items fill four rows, left side first, and the last stands alone. Three
    // earnings then sit beside three deductions, and the totals take two more rows: 4 + 3 + 2 = 9.
    // The deductions are 25000 + 37500 + 1000 = 63500, and earnings of 250000 less that give the
    // 186500 in kifiz. The leading "*" marks the first row with an earning.
    pay(azon_, 5,
        {{"besber1", Decimal(250000)},
         {"tvdij", Decimal::parse("1500.5")},
         {"lednap", Decimal(21)},
         {"ledora", Decimal(168)},
         {"fizunn", Decimal(1)},
         {"szabnap", Decimal(2)},
         {"kimft", Decimal(300)},
         {"berido", Decimal(200000)},
         {"berdb", Decimal(30000)},
         {"mozber", Decimal(20000)},
         {"ny8ft", Decimal(25000)},
         {"jovado", Decimal(37500)},
         {"szaksz", Decimal(1000)},
         {"kifiz", Decimal(186500)}});
    EXPECT_EQ(build(azon_), 9);
    EXPECT_EQ(lines(),
              (std::vector<std::string>{
                  "[Besorolási bér............:=250000|Távolléti dij.............:=1500.50||]",
                  "[Ledolgozott nap...........:=21|Ledolgozott óra...........:=168||]",
                  "[Fizetett ünnep............:=1|Szabadság napjai..........:=2||]",
                  "[Munkáltatói Mp.tagdij kieg:=300|||]",
                  "*[||Időbér=200000|10% nyugdijjárulék=25000]",
                  "[||Teljesítménybér=30000|Jövedelemadó=37500]",
                  "[||Mozgóbér=20000|Szakszervezeti tagdij=1000]",
                  "[|||Összes levonás=63500*]",
                  "[|||Kifizetendö összeg=186500]",
              }));
    EXPECT_EQ(text::trim(field("dnev")), "Kiss Anna");
    EXPECT_EQ(text::trim(field("ordx")), "DNEV");
    EXPECT_EQ(text::trim(field("ccim")), "1111 Budapest Fő utca 1.");
    EXPECT_EQ(text::trim(field("autca")), "Petőfi utca 12. 3");
}

// Deductions start on the first row when no earnings stand beside them. The pension line precedes
// the tax line although jovado is listed first in the record, so the order is the builder's own.
// Without kifiz there is no net row.
TEST_F(PayslipBuilderTest, WithoutEarningsNoRowIsMarkedAndNothingToPayMakesNoNetLine) {
    pay(azon_, 5, {{"jovado", Decimal(1000)}, {"ny2ft", Decimal(500)}});
    build(azon_);
    EXPECT_EQ(lines(),
              (std::vector<std::string>{"[|||8+2% nyugdijjárulék=500]", "[|||Jövedelemadó=1000]",
                                        "[|||Összes levonás=1500*]"}));
}

TEST_F(PayslipBuilderTest, NoPayRecordOfTheMonthWritesNothing) {
    // The record belongs to April while build() asks for 201705, so it must not be picked up.
    pay(azon_, 4, {{"berido", Decimal(1000)}});
    EXPECT_EQ(build(azon_), 0);
    EXPECT_TRUE(lines().empty());
}

// The blank row depends on the table, not on the employee: the first build finds the table empty
// and adds one, the second finds that row and adds nothing.
TEST_F(PayslipBuilderTest, AnEmployeeWithNothingToShowStillGivesTheEmptyTableOneRow) {
    pay(azon_, 5);
    EXPECT_EQ(build(azon_), 1);
    EXPECT_EQ(lines(), std::vector<std::string>{"[|||]"});
    const std::string other = employee("2", "Nagy");
    pay(other, 5);
    EXPECT_EQ(build(other), 0);
}

// Codes 331 and 332 share the kind 33 and are added up into one line, 1000 + 2000 = 3000. Kind 44
// is not in levkod, so its 9000 appears neither as a line nor in the total. The ekho amount has no
// line for kind 5 but still counts: 300 + 3000 + 700 = 4000.
TEST_F(PayslipBuilderTest, DeductionLinesByKindCodeAndRate) {
    add("levkod", {{"kod", std::string("33")}, {"megn", std::string("Letiltás")}});
    add("havi", {{"azon", azon_ + "201705"}, {"dktg", Decimal::parse("1.5")}});
    add("tkieg", {{"azon", azon_ + "201705"}, {"ekhotip", Decimal(5)}});
    pay(azon_, 5,
        {{"kidft", Decimal(300)},
         {"ekhoft", Decimal(700)},
         {"levkod0", Decimal(331)},
         {"levert0", Decimal(1000)},
         {"levkod1", Decimal(332)},
         {"levert1", Decimal(2000)},
         {"levkod2", Decimal(441)},
         {"levert2", Decimal(9000)}});
    build(azon_);
    EXPECT_EQ(lines(), (std::vector<std::string>{
                           "[|||1.5 % kiegészitő tagdij.=300]",
                           "[|||33 Letiltás=3000]",
                           "[|||Összes levonás=4000*]",
                       }));
}

// Kinds 2 and 3 share a caption, 4 has another rate and 1 has no line, yet the 700 is in the total
// in all four cases. The ekho20 field is 20% of the base, 10000 * 0.2 = 2000, and stays 0 for kind
// 1.
TEST_F(PayslipBuilderTest, EkhoLineByKind) {
    struct Case {
        int ekhotip;
        const char* line; // nullptr: none
    };
    for (const Case& c :
         {Case{2, "Egységes közt.hj. 15%=700"}, Case{3, "Egységes közt.hj. 15%=700"},
          Case{4, "Egységes közt.hj. 11.1%=700"}, Case{1, nullptr}}) {
        SCOPED_TRACE(c.ekhotip);
        // A fresh table for each kind, since has_line() looks through all rows and field() reads
        // the first one.
        db_->create_work_table(payslip_table_def("WGEP1BJ"));
        const std::string azon = employee("E" + std::to_string(c.ekhotip), "Ekho");
        add("tkieg", {{"azon", azon + "201705"}, {"ekhotip", Decimal(c.ekhotip)}});
        pay(azon, 5, {{"ekhoft", Decimal(700)}, {"ekhoalap", Decimal(10000)}});
        build(azon);
        if (c.line) {
            EXPECT_TRUE(has_line(c.line));
        }
        EXPECT_TRUE(has_line("Összes levonás=700*"));
        EXPECT_EQ(field("ekho20"), c.ekhotip > 1 ? "2000" : "0");
    }
}

TEST_F(PayslipBuilderTest, BanknotesBasesAndTransferAccountOnEveryRow) {
    // Banknotes are written as value/count pairs, largest first, and denominations without a count
    // are left out.
    add("cimlet", {{"azon", azon_ + "201705"}, {"C20000", Decimal(3)}, {"C1000", Decimal(2)}});
    // The transfer account is taken from the levonas row with code 991.
    add("levonas", {{"azon", azon_ + "201705"},
                    {"levkod", Decimal(991)},
                    {"levbank", std::string("11700000-12345678")}});
    pay(azon_, 5, {{"tbalap", Decimal(200000)}, {"berido", Decimal(200000)}});
    build(azon_);
    EXPECT_EQ(text::trim(field("cimlet")), "20000/3;1000/2;");
    EXPECT_EQ(text::trim(field("bank")), "11700000-12345678");
    EXPECT_EQ(field("dalap"), "Nyugdij és MP.tagdij      200 000\r\n");
    // Digits are grouped in threes and the result is padded on the left to 11 characters. Longer
    // amounts are kept whole, so 1234567890 takes 13. The sign sits directly on the first digit,
    // even when that group is full, as in -123 456 789.
    EXPECT_EQ(memo_amount(Decimal(1234567)), "  1 234 567");
    EXPECT_EQ(memo_amount(Decimal(-500)), "       -500");
    EXPECT_EQ(memo_amount(Decimal(1234567890)), "1 234 567 890");
    EXPECT_EQ(memo_amount(Decimal(-123456789)), "-123 456 789");
    EXPECT_EQ(memo_amount(Decimal(-12345678)), "-12 345 678");
}

// The tax number of the firm selects the variant. Under the first one the basic wage and the sick
// days are missing from the header, and alloft has its own caption; under the second the same 500
// is shown as Időbér and the basic wage returns.
TEST_F(PayslipBuilderTest, FirmSpecificHeaderAndStandbyCaption) {
    store::Cursor c = db_->cursor("ceg");
    c.set_order("cazon");
    ASSERT_TRUE(c.seek_exact("ABC"));
    c.replace("adoig", std::string("35792468013"));
    pay(azon_, 5,
        {{"besber1", Decimal(1000)},
         {"lednap", Decimal(3)},
         {"betegnap", Decimal(2)},
         {"alloft", Decimal(500)}});
    build(azon_);
    EXPECT_EQ(lines(), (std::vector<std::string>{"[Ledolgozott nap...........:=3|||]",
                                                 "*[||Allás idő bére=500|]"}));
    c.replace("adoig", std::string("52807316111"));
    // Without a new table the rows of the first variant would remain and be searched as well.
    create_payslip_table(*db_, "WGEP1BJ");
    build(azon_);
    EXPECT_TRUE(has_line("Időbér=500"));
    EXPECT_TRUE(has_line("Besorolási bér"));
}

TEST_F(PayslipBuilderTest, SickLeaveAllowedInTheYearOfEntryNeverBelowZero) {
    struct Case {
        Date belep;
        int previous;
        int allowed;
    };
    // The yearly 15 days less those used before set one limit: 15 - 4 = 11 and 15 - 10 = 5. Entry
    // on 1 July sets another, about half of 15, here 8. The smaller one counts, so 10 earlier days
    // give 5, not 8 - 10, and 20 earlier days give 0, not -5.
    for (const Case& c : {Case{Date(2017, 7, 1), 0, 8}, Case{Date(2017, 7, 1), 10, 5},
                          Case{Date(2017, 7, 1), 20, 0}, Case{Date(2015, 1, 1), 20, 0},
                          Case{Date(2015, 1, 1), 4, 11}}) {
        SCOPED_TRACE(c.belep.str() + " " + std::to_string(c.previous));
        // The key holds both the earlier days and the entry year, so the cases do not share
        // records although the tables are not emptied between them.
        const std::string azon =
            "ABC" +
            text::pad_right("S" + std::to_string(c.previous) + std::to_string(c.belep.year()), 12);
        add("havi", {{"azon", azon + "201701"},
                     {"torthavi", std::string("E")},
                     {"betszab", Decimal(c.previous)}});
        add("ber", {{"azon", azon + "201703"}, {"betszab", Decimal(2)}});
        // August lies after the date passed in, and March before the July entry, yet both are
        // counted: 2 + 1 = 3 in every case.
        add("ber", {{"azon", azon + "201708"}, {"betszab", Decimal(1)}});
        const SickLeaveCounters s = sick_leave_counters(*db_, azon, c.belep, Date(2017, 7, 31));
        EXPECT_EQ(s.allowed, Decimal(c.allowed));
        EXPECT_EQ(s.taken, Decimal(3));
    }
}

TEST_F(PayslipBuilderTest, LeaveCountersByFirmSwitchAndInsuranceRelation) {
    store::Cursor c = db_->cursor("ceg");
    c.set_order("cazon");
    ASSERT_TRUE(c.seek_exact("ABC"));
    c.replace("bjszabi", true);
    c.replace("bjbetsz", true);
    add("tvok", {{"kod", std::string("SZ")}, {"szabi", true}});
    add("tvok", {{"kod", std::string("BE")}, {"szabi", false}});
    struct Case {
        const char* alkmin;
        const char* szeves;
    };
    // Relations 21 and 41 get zero in all three counters, while 10 and 42 get the full figures.
    for (const Case& k : {Case{"10", "25"}, Case{"21", "0"}, Case{"41", "0"}, Case{"42", "25"}}) {
        SCOPED_TRACE(k.alkmin);
        create_payslip_table(*db_, "WGEP1BJ");
        const std::string azon = employee(std::string("L") + k.alkmin, "Lea");
        store::Cursor f = db_->cursor("fotorzs");
        f.set_order("azon");
        ASSERT_TRUE(f.seek_exact(azon));
        // The relation is changed on the employee record while the pay record below keeps "10"
        // throughout, so the zeros for 21 and 41 prove that the employee record decides.
        f.replace("alkmin", std::string(k.alkmin));
        add("szabi", {{"azon", azon},
                      {"ev", std::string("2017")},
                      {"alapszab", Decimal(20)},
                      {"gyszab", Decimal(5)}});
        add("tavol", {{"azon", azon + "201703"},
                      {"kod", std::string("SZ")},
                      {"tol", Date(2017, 3, 1)},
                      {"nap", Decimal(2)},
                      {"ora", Decimal(16)}});
        // Leave taken counts up to the payslip month, so these 5 days in June stay out, and so do
        // the 3 days of code BE, whose szabi flag is off. That leaves the 2 days of March against
        // 20 + 5 = 25 allowed.
        add("tavol", {{"azon", azon + "201706"},
                      {"kod", std::string("SZ")},
                      {"tol", Date(2017, 6, 1)},
                      {"nap", Decimal(5)}});
        add("tavol", {{"azon", azon + "201704"},
                      {"kod", std::string("BE")},
                      {"tol", Date(2017, 4, 1)},
                      {"nap", Decimal(3)}});
        pay(azon, 5, {{"berido", Decimal(1000)}, {"alkmin", std::string("10")}});
        build(azon);
        EXPECT_EQ(field("szeves"), k.szeves);
        EXPECT_EQ(field("szkivett"), std::string(k.szeves) == "0" ? "0" : "2");
        EXPECT_EQ(field("beteves"), std::string(k.szeves) == "0" ? "0" : "15");
    }
}

} // namespace
} // namespace dax::payslips
