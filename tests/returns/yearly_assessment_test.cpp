// The employer's assessment of an employee's previous year, run as its tool: the finder, the
// previous year's folder read and left as it was, the base and the tax shown.
#include "returns/yearly_assessment.h"

#include <gtest/gtest.h>

#include "monthly_return_fixture.h"

namespace dax::returns::testing {
namespace {

class YearlyAssessmentTest : public MonthlyReturnData {
protected:
    YearlyAssessmentTest() : MonthlyReturnData("201705") {}

    // The tool with a finder that chooses `azon` (or nothing when it is empty).
    std::unique_ptr<YearlyAssessmentTool> tool(const std::string& azon) {
        auto t = std::make_unique<YearlyAssessmentTool>(app_);
        t->set_finder([azon](store::Cursor& f, const std::string&, platform::prompt::Ui&) {
            if (azon.empty()) return false;
            f.set_order("azon");
            return f.seek_exact(azon);
        });
        return t;
    }
};

TEST_F(YearlyAssessmentTest, FinderClosedWithoutAChoiceAssessesNobody) {
    const std::string a = employee("8200000006", "Kovács");
    previous_employee(a, "8200000006");
    previous_row(a, "03", " ", 1000000);
    prev_.reset();
    const auto before = folder_bytes(sibling());
    auto t = tool("");
    EXPECT_FALSE(t->open(ui_));
    EXPECT_TRUE(ui_.log().empty());
    EXPECT_FALSE(t->assessed());
    EXPECT_EQ(folder_bytes(sibling()), before);
}

TEST_F(YearlyAssessmentTest, PersonWithoutAYearlyRecordGetsOneInMemory) {
    const std::string a = employee("8200000006", "Kovács");
    previous_employee(a, "8200000006");
    previous_row(a, "03", " ", 1000000);
    prev_.reset();
    const auto before = folder_bytes(sibling());
    auto t = tool(a);
    EXPECT_FALSE(t->open(ui_));
    EXPECT_EQ(ui_.messages(), (std::vector<std::string>{"KÖZLEMÉNY: Adóalap: 1 000 000",
                                                        "KÖZLEMÉNY: Adó: 150 000"}));
    ASSERT_TRUE(t->assessed());
    EXPECT_EQ(t->assessed()->o_ado, Decimal(150000));
    // 100 000 was withheld during the year.
    EXPECT_EQ(t->assessed()->egyenleg, Decimal(50000));
    auto& y = t->year();
    const auto eves = y->eves(a, "8200000006");
    ASSERT_TRUE(eves);
    EXPECT_EQ(text::trim(eves->str("allamp")), "MAGYAR");
    EXPECT_EQ(eves->num("o_ado"), Decimal(150000));
    EXPECT_EQ(folder_bytes(sibling()), before);
}

TEST_F(YearlyAssessmentTest, DeclarationsOfTheYearlyRecordWithoutTheEhalapDeduction) {
    const std::string a = employee("8200000007", "Nagy");
    previous_employee(a, "8200000007");
    add_previous("tkieg", {{"azon", a + "201603"}, {"adolev", num(1)}});
    add_previous("havi", {{"azon", a + "201603"},
                          {"torthavi", txt(" ")},
                          {"ber", num(100000)},
                          {"rokked", num(80000)}});
    add_previous("eves", {{"cazon", txt("ABC")},
                          {"adosz", txt("8200000007")},
                          {"csen", num(150000)},
                          {"ehalap", num(50000)},
                          {"lkolcs40", num(400000)}});
    prev_.reset();
    auto t = tool(a);
    EXPECT_FALSE(t->open(ui_));
    ASSERT_TRUE(t->assessed());
    const PreviousYearTax& tax = *t->assessed();
    // The family allowance above the income: no tax, the rest kept; `ehalap` is not deducted.
    EXPECT_EQ(tax.o_ado, Decimal(0));
    EXPECT_EQ(tax.tart3, Decimal(50000));
    EXPECT_EQ(tax.allowances.a40, Decimal(120000));
    EXPECT_EQ(tax.allowances.a2, Decimal(66600));
    EXPECT_EQ(tax.e_ado, Decimal(0));
    EXPECT_EQ(ui_.messages().front(), "KÖZLEMÉNY: Adóalap: 0");
}

} // namespace
} // namespace dax::returns::testing
