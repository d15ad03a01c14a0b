// `fmodia`: the initial yearly tax record of every employee who has none.
#include <gtest/gtest.h>

#include "schema/yearly_tax_records.h"
#include "upgrade_fixture.h"

namespace {

using dax::Date;
using dax::Decimal;
using dax::text::pad_right;
using Fixture = dax::testing::UpgradeFixture;

// key(1) is "001000001" padded to 15 characters. n may have at most six digits: with seven the
// unsigned count of zeros would wrap round and the string constructor would throw.
std::string key(int n) {
    return pad_right("001" + std::string(6 - std::to_string(n).size(), '0') + std::to_string(n),
                     15);
}

class Fmodia : public Fixture {
protected:
    void employee(int n, const std::string& adosz, Date belep) {
        add("fotorzs", {{"azon", key(n)}, {"adosz", adosz}, {"belep", belep}});
    }
    // amounts is taken by value, so adding the key and the kind leaves the caller's list alone.
    // The month follows the padded key, as in the month records elsewhere.
    void havi(int n, const std::string& month, const std::string& kind, Fields amounts = {}) {
        amounts.emplace_back("azon", key(n) + month);
        amounts.emplace_back("torthavi", kind);
        add("havi", amounts);
    }
    // Calls fmodia directly, so neither the stamp nor the other version steps play a part. The
    // handle closes on return, before eves() opens its own.
    void run() {
        auto db = open();
        dax::schema::fmodia(*db);
    }
    std::vector<std::string> eves() {
        return rows("eves",
                    {"cazon", "adosz", "azon", "allamp", "hozott", "arfbrjd", "oszt10d", "oszt27d"});
    }
};

TEST_F(Fmodia, BroughtDataFlagFollowsEntryYearAndRowKind) {
    // The flag needs both an entry date in 2017 and a row of kind I; the cases take away one
    // condition at a time. The last one has no tax rows and must still get a record.
    struct Case {
        Date belep;
        std::vector<std::string> kinds;
        int hozott;
    } cases[] = {
        {Date(2017, 3, 1), {" ", "I"}, 1}, // entered this year, a previous employer's row
        {Date(2016, 6, 1), {" ", "I"}, 0}, // entered last year
        {Date(2017, 3, 1), {"+"}, 0},      // only the year-end correction record
        {Date(2017, 3, 1), {}, 0},         // no tax items at all
    };
    int n = 0;
    for (const Case& c : cases) {
        ++n;
        // A different tax number for each case, 8123456710 for the first, so that no employee is
        // taken to have the record of another.
        employee(n, "81234567" + std::to_string(n) + "0", c.belep);
        for (const auto& k : c.kinds)
            havi(n, "2017" + std::string(k == "I" ? "02" : "03"), k);
    }
    run();
    const auto got = eves();
    // Fatal, because the loop uses the same index for the records found and for cases.
    ASSERT_EQ(got.size(), std::size(cases));
    for (std::size_t i = 0; i < got.size(); ++i)
        EXPECT_EQ(got[i], "001|81234567" + std::to_string(i + 1) + "0|" +
                              dax::text::trim_right(key(static_cast<int>(i) + 1)) + "|Magyar|" +
                              std::to_string(cases[i].hozott) + "|0|0|0")
            << i;
}

TEST_F(Fmodia, DeductedTaxesAreTakenOverAllRowsRoundedToTheForint) {
    employee(1, "8123456789", Date(2017, 1, 10));
    // The sums run over all three rows, the + row included: 15 percent of 6000 + 4000 is 1500, 10
    // percent of 12345 is 1234.5 and rounds up to 1235, and 15 percent of 333 is 49.95, which
    // gives 50.
    havi(1, "201701", " ", {{"arfbrj", Decimal(6000)}, {"oszt10eu", Decimal(12000)}});
    havi(1, "201702", "I", {{"arfbrj", Decimal(4000)}, {"oszt10eu", Decimal(345)}});
    havi(1, "201712", "+", {{"oszt27", Decimal(333)}});
    // Another employee's rows do not count.
    havi(2, "201701", " ", {{"arfbrj", Decimal(99999)}});
    run();
    EXPECT_EQ(eves(), std::vector<std::string>{"001|8123456789|001000001|Magyar|1|1500|1235|50"});
}

TEST_F(Fmodia, ExistingRowsStayAndPeopleWithoutTaxIdGetRowsOfTheirOwn) {
    employee(1, "8123456789", Date(2017, 1, 10));
    // Found by firm and tax number, as it has no employee key. It must keep 42 and its blank key,
    // although the row below would give 1500.
    add("eves", {{"cazon", std::string("001")},
                 {"adosz", std::string("8123456789")},
                 {"hozott", Decimal(1)},
                 {"arfbrjd", Decimal(42)}});
    havi(1, "201701", "I", {{"arfbrj", Decimal(10000)}});
    employee(2, "", Date(2017, 2, 1));
    // Two employees with a blank tax number: they must be told apart by their key, or the second
    // would be taken to have a record already.
    employee(3, "", Date(2017, 2, 1));
    havi(3, "201702", " ", {{"oszt27", Decimal(1000)}});
    run();
    run(); // a second run finds every row
    EXPECT_EQ(eves(), (std::vector<std::string>{"001|8123456789|||1|42|0|0",
                                                "001||001000002|Magyar|0|0|0|0",
                                                "001||001000003|Magyar|0|0|0|150"}));
    auto db = open(false);
    auto e = db->cursor("eves");
    // With an empty tax number the search goes by the employee key and leaves the cursor on the
    // record, whose amount is 15 percent of 1000. A miss leaves the cursor at the end.
    EXPECT_TRUE(dax::schema::seek_eves(e, key(3), ""));
    EXPECT_EQ(e.num("oszt27d"), Decimal(150));
    EXPECT_FALSE(dax::schema::seek_eves(e, key(4), ""));
    EXPECT_TRUE(e.eof());
}

} // namespace
