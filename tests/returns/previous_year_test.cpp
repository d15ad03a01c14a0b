// The previous year's folder of the monthly return: found beside the data directory or picked,
// the person's sums of that year with their marks, and the settlement kept in memory while the
// folder stays as it was.
#include <gtest/gtest.h>

#include "monthly_return_fixture.h"
#include "returns/previous_year.h"
#include "schema/catalogue.h"

namespace dax::returns::testing {
namespace {

namespace fs = std::filesystem;

// The tests share one order of calls: rows go into the earlier year first, then elozoev1 chooses
// the folder, and only then can sums, settlement and yearly record be asked for.
class PreviousYearTest : public MonthlyReturnData {
protected:
    PreviousYearTest() : MonthlyReturnData("201704") {}

    PreviousYear year{schema::catalogue(), 2017};
};

TEST_F(PreviousYearTest, TheSiblingFolderIsTakenWithoutAQuestion) {
    // Writing this row creates the sibling folder's content, so it has to come before the search.
    previous_employee("ABC000001      ", "8123456789");
    year.elozoev1(data_.path(), "ABC", ui_);
    // An empty log means that neither a message nor a folder question was shown.
    EXPECT_TRUE(ui_.log().empty());
    EXPECT_EQ(year.elozdir(), sibling());
    EXPECT_TRUE(year.available());
}

TEST_F(PreviousYearTest, WithoutTheSiblingTheClerkPicksAFolder) {
    dax::testing::TempDir empty("valami");
    dax::testing::TempDir old("regi");
    {
        // The inner block closes the new database before the folder is offered to elozoev1; the
        // same holds for the second one below.
        auto db = make_year_dir(old.path());
        // A proper year folder, but its pay row belongs to December 2015, so the search for 2016
        // must refuse it.
        dax::testing::append_row(*db, "ber", {{"azon", txt("ABC000001      201512")}});
    }
    dax::testing::TempDir good("jo");
    {
        auto db = make_year_dir(good.path());
        dax::testing::append_row(*db, "ber", {{"azon", txt("ABC000001      201612")}});
    }
    struct Case {
        // No value means that the clerk cancels the folder question.
        std::optional<std::string> pick;
        const char* title;
        std::string text;
        bool available;
    };
    // The good folder stands last on purpose: the check after the loop relies on it still being
    // the chosen one. Its empty text means that the wording is not compared.
    const Case cases[] = {
        {std::nullopt, "KÖZLEMÉNY", k_no_folder_chosen, false},
        {empty.path().string(), "KÖZLEMÉNY", k_unknown_folder, false},
        {old.path().string(), "HIBA", "Az állományban nem találom a 2016 évet.", false},
        {good.path().string(), "FIGYELEM", "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pick.value_or("-"));
        ui_.clear();
        ui_.answer_file(c.pick);
        year.elozoev1(data_.path(), "ABC", ui_);
        const auto m = ui_.messages();
        ASSERT_FALSE(m.empty());
        // The warning about the missing folder opens each round. When the pick is good nothing
        // follows it, so it is also the last title.
        EXPECT_EQ(m.front().substr(0, 9), "FIGYELEM:");
        EXPECT_NE(m.front().find("dax16w/ feltételezett mappában nem találom az előző évi "
                                 "adatokat.\nA következőkben tallózással"),
                  std::string::npos);
        EXPECT_NE(m.front().find("\nkézzel kell kiegészitenie!"), std::string::npos);
        EXPECT_EQ(ui_.last_title(), c.title);
        if (!c.text.empty()) {
            EXPECT_EQ(ui_.last_text(), c.text);
        }
        EXPECT_EQ(year.available(), c.available);
        // A refused or cancelled pick leaves no folder behind, so elozdir and available always
        // agree here.
        EXPECT_EQ(year.elozdir().empty(), !c.available);
    }
    EXPECT_EQ(year.elozdir(), good.path());
    // A later run that finds the sibling leaves the picked folder for it.
    previous_employee("ABC000001      ", "8123456789");
    ui_.clear();
    year.elozoev1(data_.path(), "ABC", ui_);
    // The choice is made afresh in each call, and the sibling goes before a folder picked earlier.
    EXPECT_EQ(year.elozdir(), sibling());
}

TEST_F(PreviousYearTest, SumsCoverEveryRecordOfTheTaxNumberAndMarkOnlyOwnSettledRows) {
    // The first two records are one person with two relations in firm ABC. The other two differ in
    // one point each, the tax number or the firm, and must stay out of the sums.
    const auto first = previous_employee("ABC000001      ", "8123456789");
    const auto second = previous_employee("ABC000007      ", "8123456789");
    const auto other = previous_employee("ABC000002      ", "8999999999");
    const auto elsewhere = previous_employee("XYZ000001      ", "8123456789");
    // The row with the blank mark in the person's own record is the one expected in adojoho_marks.
    const auto own = previous_row("ABC000001      ", "03", " ", 100000);
    const auto brought = previous_row("ABC000001      ", "02", "I", 20000);
    const auto before = previous_row("ABC000007      ", "01", "N", 30000);
    const auto year_end = previous_row("ABC000007      ", "12", "+", 4000);
    // Blank mark too, but the last argument is 0 and the row sits under the second relation; it is
    // summed and gets no mark.
    const auto unsettled = previous_row("ABC000007      ", "11", " ", 500, 0);
    previous_row("ABC000002      ", "03", " ", 900000);
    previous_row("XYZ000001      ", "03", " ", 800000);
    year.elozoev1(data_.path(), "ABC", ui_);
    const auto before_bytes = folder_bytes(sibling());

    const PreviousYearSums& s = year.hsuma1("ABC000001      ", "8123456789");
    // 100 000 + 20 000 + 30 000 + 4 000 + 500: the rows of both relations count whatever their
    // mark is.
    EXPECT_EQ(s.num("ber"), Decimal(154500));
    EXPECT_EQ(s.num("h_ado"), Decimal(15450));
    EXPECT_EQ(year.szemelyia_marks(), (std::set<std::int64_t>{first, second}));
    EXPECT_EQ(year.adojoho_marks(), (std::set<std::int64_t>{own}));
    (void)brought, (void)before, (void)year_end, (void)unsettled, (void)other, (void)elsewhere;

    // The settlement is kept here; the earlier year's folder stays as it was, byte for byte.
    const PreviousYearTax t = year.jaado15("ABC000001      ", "8123456789");
    EXPECT_EQ(t.consolidated, Decimal(154500));
    const auto kept = year.eves("ABC000001      ", "8123456789");
    // Stops the test before the pointer-like result is used when no record was kept.
    ASSERT_TRUE(kept);
    // The earlier year has no yearly record for this person, so the kept one starts with this
    // default.
    EXPECT_EQ(kept->str("allamp"), "MAGYAR");
    // 15 % of 154 500; the balance below takes off the 15 450 withheld.
    EXPECT_EQ(kept->num("o_ado"), Decimal(23175));
    EXPECT_EQ(kept->num("egyenleg"), Decimal(23175 - 15450));
    EXPECT_EQ(folder_bytes(sibling()), before_bytes);
}

TEST_F(PreviousYearTest, TheEarlierYearlyRecordGivesTheDeclarations) {
    previous_employee("ABC000001      ", "8123456789");
    previous_row("ABC000001      ", "03", " ", 200000);
    add_previous("eves", {{"cazon", txt("ABC")},
                          {"adosz", txt("8123456789")},
                          {"csen", num(50000)},
                          {"allamp", txt("Magyar")}});
    year.elozoev1(data_.path(), "ABC", ui_);
    const PreviousYearTax t = year.jaado15("ABC000001      ", "8123456789");
    // 200 000 less the 50 000 of csen found in the earlier year's record.
    EXPECT_EQ(t.taxable, Decimal(150000));
    // The earlier record's own spelling survives, not the upper-case default.
    EXPECT_EQ(year.eves("ABC000001      ", "8123456789")->str("allamp"), "Magyar");
    // A person without a tax number is found by his own key alone.
    EXPECT_FALSE(year.eves("ABC000009      ", ""));
}

} // namespace
} // namespace dax::returns::testing
