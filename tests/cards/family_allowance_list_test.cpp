// The family tax allowance list: the yearly limit from the month settings, once per pay record
// however many tax-item records carry the allowance, and the lines per place.
#include "cards/family_allowance_list.h"

#include <gtest/gtest.h>

#include "certificates/certificates_fixture.h"

namespace dax::cards {
namespace {

namespace store = platform::store;
using certificates::testing::Fields;

// Every test seeds its own rows, runs the builder and reads the work table back. The name
// "WGEP1AKE" must be the same in build() and in the readers, since the table is the builder's only
// result besides the line count.
class FamilyAllowanceListTest : public certificates::testing::CertificateData {
public:
    // A month paid with its settings and its own tax-item row using `cskedv`.
    void paid_month(const std::string& azon, int m, Fields settings, Decimal cskedv,
                    Fields more = {}) {
        // `more` goes to the pay record and not to the tax-item row, so a test sets the place
        // (`fh`) or `csjalap` there.
        pay(azon, m, more);
        // `settings` is a by-value copy, so stamping the month key on it leaves the caller's
        // fields reusable for the next month of a loop.
        settings["azon"] = month(azon, m);
        add("tkieg", settings);
        tax(azon, m, {{"cskedv", cskedv}});
    }
    // The month "201705" chooses the year 2017 and does not cut the list at May: the tests pay up
    // to twelve months and all twelve count. The result is the number of lines written.
    int build(AllowanceGrouping g = AllowanceGrouping::None) {
        return build_family_allowance_list(*db_, "WGEP1AKE", testing_firm(), "201705", g);
    }
    static std::string testing_firm() { return certificates::testing::k_firm; }
    // (rmez, keret, adokedv, jarul, alap) of each line in the report's order.
    struct Line {
        // `rmez` holds the place code when the list is grouped by paying place and is empty
        // without grouping.
        std::string rmez;
        Decimal keret, adokedv, jarul, alap;
        bool operator==(const Line&) const = default;
    };
    std::vector<Line> lines() {
        std::vector<Line> out;
        store::Cursor c = db_->cursor("WGEP1AKE");
        // Reading by the `rmez` tag makes the expected lines independent of the order in which the
        // builder appended them.
        c.set_order("rmez");
        for (c.go_top(); !c.eof(); c.skip())
            out.push_back({text::trim(c.str("rmez")), c.num("keret"), c.num("adokedv"),
                           c.num("jarul"), c.num("alap")});
        return out;
    }
};

// A nonzero `eltft` replaces the limit that the two counts would give.
Fields dependants(int eltart, int keltart, int eltft = 0) {
    return {{"eltart", Decimal(eltart)}, {"keltart", Decimal(keltart)}, {"eltft", Decimal(eltft)}};
}

// The expected limits are monthly amounts times months: 12 × 200000 = 2400000, 12 × 220000 =
// 2640000, 12 × 66670 = 800040, and for the fixed amount 2 × 150000 = 300000.
TEST_F(FamilyAllowanceListTest, TheYearlyLimitFollowsTheDependantsOfEachMonth) {
    struct Case {
        Fields settings;
        int months;
        long keret;
    } cases[] = {
        {dependants(2, 2), 12, 2400000},       // two beneficiaries
        {dependants(3, 1), 12, 2640000},       // three dependants, one beneficiary
        {dependants(1, 1), 12, 800040},        // one child
        {dependants(2, 2, 150000), 2, 300000}, // a fixed amount takes their place
    };
    // `keys` runs parallel to `cases`, so index i finds the expected limit for an employee's line.
    std::vector<std::string> keys;
    for (const Case& c : cases) {
        const std::string a = employee("Szulo" + std::to_string(keys.size()), "X");
        for (int m = 1; m <= c.months; ++m)
            paid_month(a, m, c.settings, Decimal(10000));
        keys.push_back(a);
    }
    EXPECT_EQ(build(), 4);
    store::Cursor c = db_->cursor("WGEP1AKE");
    for (std::size_t i = 0; i < keys.size(); ++i) {
        // The checks on a line stand inside the search, so without this flag a missing line would
        // pass unnoticed. The last 15 characters of `neviaz` are the employee key.
        bool found = false;
        for (c.go_top(); !c.eof(); c.skip())
            if (text::right(c.str("neviaz"), 15) == keys[i]) {
                found = true;
                EXPECT_EQ(c.num("keret"), Decimal(cases[i].keret)) << "case " << i;
                EXPECT_EQ(c.str("ev"), "2017");
                EXPECT_EQ(text::trim(c.str("cegcim")), "1111 Budapest Fő utca 1.");
            }
        EXPECT_TRUE(found) << "case " << i;
    }
}

// The limit is 2 × 200000 = 400000, from January and March, while the used amount is 3 × 30000 =
// 90000, February included. April has settings but no tax-item row with an allowance; were it
// counted, the limit would be 600000.
TEST_F(FamilyAllowanceListTest, AMonthWithoutDependantsAddsNothingAndLosesNothing) {
    const std::string a = employee("Kovacs", "Anna");
    paid_month(a, 1, dependants(2, 2), Decimal(30000));
    paid_month(a, 2, dependants(0, 0), Decimal(30000)); // used, yet the settings give no limit
    paid_month(a, 3, dependants(2, 2), Decimal(30000));
    pay(a, 4); // no allowance: nothing counts
    add("tkieg", {{"azon", month(a, 4)}, {"eltart", Decimal(2)}, {"keltart", Decimal(2)}});
    build();
    EXPECT_EQ(lines(),
              (std::vector<Line>{{"", Decimal(400000), Decimal(90000), Decimal(), Decimal()}}));
}

// The used amounts add up over both records, but `csjalap` comes off once: 8000 + 2000 - 500 =
// 9500; taking it off per record would give 9000. The limit likewise stays at one month's 66670.
TEST_F(FamilyAllowanceListTest, TwoTaxItemRecordsOfAMonthCountItsLimitAndCsjalapOnce) {
    const std::string a = employee("Nagy", "Béla");
    paid_month(a, 5, dependants(1, 1), Decimal(8000), {{"csjalap", Decimal(500)}});
    tax(a, 5, {{"cskedv", Decimal(2000)}, {"nemfiz4", Decimal(15000)}}, "I");
    build();
    EXPECT_EQ(lines(), (std::vector<Line>{
                           {"", Decimal(66670), Decimal(9500), Decimal(15000), Decimal(100000)}}));
}

// Six months at each place give 6 × 66670 = 400020 and 6 × 10000 = 60000 per line. The second
// employee has a limit in three months but used nothing, and so gets no line.
TEST_F(FamilyAllowanceListTest, APlaceChangeGivesALinePerPlaceAndANonUserNoLine) {
    add("fizhkod",
        {{"cazon", testing_firm()}, {"kod", std::string("1")}, {"megn", std::string("Központ")}});
    add("fizhkod",
        {{"cazon", testing_firm()}, {"kod", std::string("2")}, {"megn", std::string("Telep")}});
    const std::string a = employee("Toth", "Csaba");
    for (int m = 1; m <= 12; ++m)
        paid_month(a, m, dependants(1, 1), Decimal(10000),
                   {{"fh", std::string(m <= 6 ? "1" : "2")}});
    const std::string b = employee("Soha", "Nem");
    for (int m = 1; m <= 3; ++m)
        paid_month(b, m, dependants(2, 2), Decimal(0));
    EXPECT_EQ(build(AllowanceGrouping::PayingPlace), 2);
    EXPECT_EQ(lines(),
              (std::vector<Line>{{"1", Decimal(400020), Decimal(60000), Decimal(), Decimal()},
                                 {"2", Decimal(400020), Decimal(60000), Decimal(), Decimal()}}));
    store::Cursor c = db_->cursor("WGEP1AKE");
    c.set_order("rmez");
    c.go_top();
    EXPECT_EQ(text::trim(c.str("rmezm")), "Központ");
    // A second build over the same data and table counts only its own lines: without grouping the
    // two places fall together into one.
    EXPECT_EQ(build(AllowanceGrouping::None), 1);
}

} // namespace
} // namespace dax::cards
