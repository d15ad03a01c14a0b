// The year's family allowance of the settlement declarations: beneficiaries and foetuses by
// month, the amount by their number, the month rows as the form shows them.
#include <gtest/gtest.h>

#include "certificates/family_allowance.h"
#include "certificates/settlement_declarations_form.h"
#include "core/text.h"
#include "engine/engine_fixture.h"

namespace dax::certificates {
namespace {

namespace store = platform::store;

std::array<int, 12> all(int code) {
    std::array<int, 12> a{};
    a.fill(code);
    return a;
}

std::array<int, 12> only(int month, int code) {
    std::array<int, 12> a{};
    a[static_cast<std::size_t>(month - 1)] = code;
    return a;
}

// The month's amount of a row: after "01. hó", three counts and five blanks.
std::string amount_of(const std::string& line) {
    return text::trim(line.substr(std::string("01. hó").size() + 36 + 5, 12));
}

TEST(FamilyAllowance, MonthAmountsFollowTheNumberOfBeneficiaries) {
    struct Case {
        std::vector<std::array<int, 12>> codes;
        PregnancyPeriod first, second;
        Decimal january;
        int maxelt;
    } cases[] = {
        {{only(1, 1)}, {}, {}, Decimal(66670), 1},
        {{only(1, 1), only(1, 3)}, {}, {}, Decimal(200000), 2},
        {{only(1, 1), only(1, 1), only(1, 3)}, {}, {}, Decimal(660000), 3},
        {{only(1, 1), only(1, 1), only(1, 1), only(1, 1)}, {}, {}, Decimal(880000), 4},
        // A dependant who does not entitle sets the rate but is not counted in it.
        {{only(1, 1), only(1, 2)}, {}, {}, Decimal(100000), 2},
        // A child and a foetus of the second period.
        {{only(1, 1)}, {}, {Date(2017, 1, 5), Date(2017, 2, 20), 1}, Decimal(200000), 2},
        {{only(1, 0)}, {}, {}, Decimal(0), 0},
    };
    for (const Case& c : cases) {
        const auto y = family_allowance_year(c.codes, c.first, c.second, 2017);
        EXPECT_EQ(y.total, c.january + (c.second.foetuses ? Decimal(66670) : Decimal(0)))
            << c.codes.size();
        EXPECT_EQ(y.maxelt, c.maxelt) << c.codes.size();
    }
}

TEST(FamilyAllowance, TheMonthRowShowsDependantsFoetusesBeneficiariesAndTotals) {
    const auto y = family_allowance_year({all(1), only(1, 2)}, {}, {}, 2017);
    const std::string pad5(5, ' ');
    EXPECT_EQ(y.lines[0], "01. hó" + std::string(11, ' ') + "2" + std::string(11, ' ') + "0" +
                              std::string(11, ' ') + "1" + pad5 + "      100000" + pad5 +
                              "      100000");
    EXPECT_EQ(y.lines[11].substr(0, std::string("12. hó").size()), "12. hó");
    EXPECT_EQ(y.lines[11].substr(y.lines[11].size() - 12), "      833370");
    EXPECT_EQ(y.total, Decimal(100000 + 11 * 66670));
}

TEST(FamilyAllowance, PregnancyPeriodsCountByTheirMonths) {
    struct Case {
        PregnancyPeriod first, second;
        std::vector<int> months; // the months with an allowance
    } cases[] = {
        {{Date(2017, 3, 10), Date(2017, 6, 5), 1}, {}, {3, 4, 5, 6}},
        {{}, {Date(2017, 9, 1), Date(2017, 11, 30), 1}, {9, 10, 11}},
        // From the previous year: from January.
        {{Date(2016, 11, 2), Date(2017, 2, 10), 1}, {}, {1, 2}},
        // No to-date counts no month; an empty from-date counts from January.
        {{Date(2017, 3, 1), Date(), 1}, {}, {}},
        {{Date(), Date(2017, 2, 1), 1}, {}, {1, 2}},
        {{Date(2017, 3, 1), Date(2017, 6, 1), 0}, {}, {}},
    };
    for (const Case& c : cases) {
        const auto y = family_allowance_year({}, c.first, c.second, 2017);
        std::vector<int> got;
        for (int m = 1; m <= 12; ++m)
            if (amount_of(y.lines[static_cast<std::size_t>(m - 1)]) == "66670") got.push_back(m);
        EXPECT_EQ(got, c.months) << c.first.from.str() << " " << c.second.from.str();
        EXPECT_EQ(y.total, Decimal(66670 * static_cast<int>(c.months.size())));
    }
}

// The year's months and the monthly calculation take one rule: the rate of one beneficiary by the
// number of all dependants (foetuses and dependants who do not entitle included), times the
// beneficiaries and foetuses.
class FamilyAllowanceMixes : public engine::testing::Engine {};

TEST_F(FamilyAllowanceMixes, EachMixOfDependantsGetsTheMonthlyCalculationsAmount) {
    struct Case {
        int beneficiaries, others, foetuses;
        long amount;
    } cases[] = {
        {1, 0, 0, 66670},  {0, 0, 1, 66670},  {1, 1, 0, 100000}, {2, 0, 0, 200000},
        {1, 0, 1, 200000}, {2, 1, 0, 440000}, {1, 2, 0, 220000}, {1, 1, 1, 440000},
        {3, 0, 0, 660000}, {0, 1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.beneficiaries << "+" << c.others << "+" << c.foetuses);
        std::vector<std::array<int, 12>> codes(static_cast<std::size_t>(c.beneficiaries), all(1));
        codes.insert(codes.end(), static_cast<std::size_t>(c.others), all(2));
        const PregnancyPeriod pregnancy{Date(2017, 1, 1), Date(2017, 12, 31), c.foetuses};
        const auto y = family_allowance_year(codes, pregnancy, {}, 2017);
        EXPECT_EQ(amount_of(y.lines[0]), std::to_string(c.amount));
        EXPECT_EQ(y.total, Decimal(12 * c.amount));

        // The same family on the month's settings: a wage whose tax absorbs the allowance.
        for (const char* t : {"ber", "tkieg", "havi"}) {
            store::Cursor cur = db_->cursor(t);
            for (cur.go_top(); !cur.eof(); cur.skip())
                cur.del();
        }
        const std::string key = add_month("201703", "11", Decimal(1000000));
        set_tkieg(key, "eltart", c.beneficiaries + c.others + c.foetuses);
        set_tkieg(key, "keltart", c.beneficiaries + c.foetuses);
        const engine::CalcResult r = calc("201703");
        ASSERT_TRUE(r.calculated) << r.stop_text;
        EXPECT_EQ(std::get<Decimal>(r.havi.at("cskedv")), Decimal(c.amount));
    }
}

TEST(FamilyAllowance, TaxIdCheck) {
    struct Case {
        const char* adosz;
        bool ok;
    } cases[] = {{"X1234", true},       {"N", true},          {"", false},
                 {"          ", false}, {"8123456786", true}, {"8123456787", false},
                 {"8000012090", false}, {"812345678", false}};
    for (const Case& c : cases)
        EXPECT_EQ(aige(c.adosz), c.ok) << c.adosz;
}

} // namespace
} // namespace dax::certificates
