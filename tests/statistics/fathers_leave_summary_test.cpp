// The fathers' extra leave summary: consecutive rows join into one period, the amounts sit on
// the employee's last line, each month's pay record counts once, and a ratio over 0 is 0.
#include "statistics/fathers_leave_summary.h"

#include <gtest/gtest.h>

#include "certificates/certificates_fixture.h"

namespace dax::statistics {
namespace {

namespace store = platform::store;
// The rate handed to leave_pay_parts: with no allowance 40 000 * 0.22 gives the 8 800 of the first
// case.
const Decimal k19 = Decimal::parse("0.22");

// The tax part is ft * 0.22 * fado / T, with T = t_ny33al * 0.22. Half the tax left, 55 000 of 110
// 000, gives 4 400, so this ratio is not rounded to a whole number. The contribution part is 1.5 %
// of ft, 600 of 40 000, taken whole or not at all, because its ratio is rounded to 0 or 1 first.
TEST(LeavePayParts, TheRatiosOfTheTaxAndOfTheContribution) {
    struct Case {
        const char* what;
        long ft, t_ny33al, fado, munalap;
        long szochof, munjarf;
    } cases[] = {
        // T = 110 000, V = 7 500; A = 7 500: R2 1
        {"no allowance", 40000, 500000, 110000, 500000, 8800, 600},
        {"allowances cover the tax", 40000, 500000, 0, 500000, 0, 600},
        {"half the tax", 40000, 500000, 55000, 500000, 4400, 600},
        // A = 4 500 of V = 7 500: 0.6 rounds to 1; A = 3 000: 0.4 rounds to 0
        {"contribution at 0.6", 40000, 500000, 110000, 300000, 8800, 600},
        {"contribution at 0.4", 40000, 500000, 110000, 200000, 8800, 0},
        {"no contribution base", 40000, 500000, 110000, 0, 8800, 0},
        {"no tax base", 40000, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        const LeavePayParts p = leave_pay_parts(Decimal(c.ft), Decimal(c.t_ny33al), Decimal(c.fado),
                                                Decimal(c.munalap), k19);
        // The leave pay itself comes back unchanged, even where both bases are 0 and the two
        // ratios have nothing to divide by.
        EXPECT_EQ(p.ft, Decimal(c.ft)) << c.what;
        EXPECT_EQ(p.szochof, Decimal(c.szochof)) << c.what;
        EXPECT_EQ(p.munjarf, Decimal(c.munjarf)) << c.what;
    }
}

class FathersLeaveTest : public certificates::testing::CertificateData {
public:
    // The delivered "Apák szabadsága" holds no "APA" in capitals ("APÁK SZABADSÁGA"): the
    // office adds a code of its own.
    FathersLeaveTest() {
        add("tvok", {{"kod", std::string("31")}, {"megn", std::string("Apa pótszabadság")}});
    }
    // The row is filed under the month of its first day, and `nap` counts both ends: the 2nd to
    // the 3rd is 3 - 2 + 1 = 2 days.
    void leave(const std::string& azon, Date tol, Date ig, const std::string& kod = "31") {
        add("tavol", {{"azon", month(azon, tol.month())},
                      {"kod", kod},
                      {"megn", std::string("Apa nap")},
                      {"tol", tol},
                      {"ig", ig},
                      {"nap", Decimal(ig - tol + 1)}});
    }
    // Builds the work table WGEP1AP that `lines` reads afterwards, and returns the number of lines
    // written. `from` and `to` are months of 2017 and cover the whole year unless a test narrows
    // them.
    int build(std::vector<std::string> employees, int from = 1, int to = 12) {
        FathersLeaveRun run{certificates::testing::k_firm, Date(2017, 5, 10), "201705", from, to,
                            std::move(employees)};
        return build_fathers_leave_summary(*db_, "WGEP1AP", "31", run, [](const std::string&) {});
    }
    // The defaulted comparison lets a test compare the whole table with one expected vector.
    struct Line {
        Date tol, ig;
        int nap, sorsz;
        long ft;
        bool operator==(const Line&) const = default;
    };
    // Reads in `azon` order, so an employee's periods stand together and the last of them carries
    // the amounts. Numbers are cut to whole ones, which suits the round figures used here.
    std::vector<Line> lines() {
        std::vector<Line> out;
        store::Cursor c = db_->cursor("WGEP1AP");
        c.set_order("azon");
        for (c.go_top(); !c.eof(); c.skip())
            out.push_back({c.date("tol"), c.date("ig"), static_cast<int>(c.num("nap").int_part()),
                           static_cast<int>(c.num("sorsz").int_part()), c.num("ft").int_part()});
        return out;
    }
};

// The match ignores case and may sit inside a longer name: "Második apanap" qualifies as well.
// With two candidates "31" wins; renaming it hands the choice to "32".
TEST_F(FathersLeaveTest, TheFathersLeaveCodeIsTheFirstNamedApa) {
    EXPECT_EQ(fathers_leave_code(*db_), "31");
    add("tvok", {{"kod", std::string("32")}, {"megn", std::string("Második apanap")}});
    EXPECT_EQ(fathers_leave_code(*db_), "31");
    store::Cursor t = db_->cursor("tvok");
    for (t.go_top(); !t.eof(); t.skip())
        if (t.str("kod") == "31") t.replace("megn", std::string("Pótszabadság"));
    EXPECT_EQ(fathers_leave_code(*db_), "32");
    for (t.go_top(); !t.eof(); t.skip())
        if (t.str("kod") == "32") t.replace("megn", std::string("Pótszabadság"));
    // With no name left that matches, the result is empty and not some default code.
    EXPECT_FALSE(fathers_leave_code(*db_));
}

// The first employee's two rows touch, the 3rd and the 4th, and become one period of 4 days. The
// second one's rows leave the 4th to the 7th free and stay apart; the earlier line then has 0 both
// in `sorsz` and in the amount, and the 50 000 sits on the later one.
TEST_F(FathersLeaveTest, ConsecutiveRowsJoinAndTheAmountsSitOnTheLastLine) {
    const std::string a = employee("Apa", "Egy");
    leave(a, Date(2017, 5, 2), Date(2017, 5, 3));
    leave(a, Date(2017, 5, 4), Date(2017, 5, 5));
    const std::string b = employee("Apa", "Ketto");
    leave(b, Date(2017, 5, 2), Date(2017, 5, 3));
    leave(b, Date(2017, 5, 8), Date(2017, 5, 10));
    // It starts the day after the last leave row, so it would stretch that period to the 11th if
    // the code were not looked at.
    leave(b, Date(2017, 5, 11), Date(2017, 5, 11), "01"); // another absence
    pay(a, 5, {{"bertvtav", Decimal(40000)}, {"t_ny33al", Decimal(500000)}});
    pay(b, 5, {{"bertvtav", Decimal(50000)}, {"t_ny33al", Decimal(500000)}});
    EXPECT_EQ(build({a, b}), 3);
    EXPECT_EQ(lines(), (std::vector<Line>{{Date(2017, 5, 2), Date(2017, 5, 5), 4, 2, 40000},
                                          {Date(2017, 5, 2), Date(2017, 5, 3), 2, 0, 0},
                                          {Date(2017, 5, 8), Date(2017, 5, 10), 3, 4, 50000}}));
    store::Cursor c = db_->cursor("WGEP1AP");
    c.set_order("azon");
    c.go_top();
    // The top line is the first employee's: 40 000 * 0.22 = 8 800.
    EXPECT_EQ(c.num("szochof"), Decimal(8800)); // no allowance: the whole 22 %
    EXPECT_EQ(c.str("htol"), "01");
    EXPECT_EQ(c.str("ev"), "2017");
}

// Both pay records are added up on the employee's last line: 10 000 + 20 000 of leave pay, and 2
// 200 + 4 400 of tax.
TEST_F(FathersLeaveTest, RowsInTwoMonthsAddBothMonthsPayRecords) {
    const std::string a = employee("Apa", "Harom");
    leave(a, Date(2017, 3, 6), Date(2017, 3, 7));
    leave(a, Date(2017, 5, 2), Date(2017, 5, 3));
    pay(a, 3, {{"bertvtav", Decimal(10000)}, {"t_ny33al", Decimal(300000)}});
    pay(a, 5, {{"bertvtav", Decimal(20000)}, {"t_ny33al", Decimal(300000)}});
    build({a});
    const auto got = lines();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[1].ft, 30000);
    store::Cursor c = db_->cursor("WGEP1AP");
    c.set_order("azon");
    c.go_bottom();
    EXPECT_EQ(c.num("szochof"), Decimal(2200 + 4400));
}

// Months 4 to 5 drop the March row.
TEST_F(FathersLeaveTest, OnlyRowsInsideTheMonthsCountAndAReversedRangeFindsNothing) {
    const std::string a = employee("Apa", "Negy");
    leave(a, Date(2017, 3, 6), Date(2017, 3, 7));
    leave(a, Date(2017, 5, 2), Date(2017, 5, 3));
    EXPECT_EQ(build({a}, 4, 5), 1);
    // The reversed range also has to empty the table: the May line of the build before must not
    // survive in it.
    EXPECT_EQ(build({a}, 5, 4), 0);
    EXPECT_EQ(lines(), std::vector<Line>{});
}

} // namespace
} // namespace dax::statistics
