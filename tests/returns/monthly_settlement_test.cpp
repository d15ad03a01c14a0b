// Page 07 of the monthly return: the previous year's tax settled in the April return, the debt
// stored in the person's record, and the previous year's folder left as it was.
#include <gtest/gtest.h>

#include <algorithm>

#include "monthly_return_fixture.h"
#include "returns/previous_year.h"

namespace dax::returns::testing {
namespace {

// Each test builds its people with settled_person, runs the collection for one of them with
// collect, and then compares three results: the stored tstb record, the rows of page 07 in run_,
// and the import file.
class MonthlySettlementTest : public MonthlyReturnData {
protected:
    MonthlySettlementTest() : MonthlyReturnData("201704") {
        add("levkod", {{"kod", txt("97")}, {"adole", true}});
        // Gives the page's X499B field the import code 23499, which the test with two relations
        // later counts in the written file.
        map_row("mksor", "07_X499B", 23499);
    }

    // An employee of both years whose employer settles his 2016 tax: 800 000 of pay with
    // `withheld` tax taken, and 5 000 of the debt deducted in March and in April.
    std::string settled_person(const std::string& adosz, long withheld, Fields tstb = {}) {
        // With 100 000 withheld the numbers run like this: 15 % of 800 000 is 120 000, so the debt
        // is 20 000. March's 5 000 leaves 15 000 and April's 5 000 leaves 10 000.
        const std::string a = employee(adosz, "Adós");
        previous_employee(a, adosz);
        add_previous("tkieg", {{"azon", a + "201612"}, {"adolev", num(1)}});
        add_previous("havi",
                     {{"azon", a + "201612"}, {"ber", num(800000)}, {"h_ado", num(withheld)}});
        add_previous("tstb", {{"azon", a}, {"forras", num(1)}});
        add_previous("eves", {{"cazon", txt("ABC")}, {"adosz", adosz}});
        Fields t{{"azon", a}};
        // The caller's fields join the key in one tstb row, so a test can start with a person who
        // already has a debt and a settlement date.
        t.insert(t.end(), tstb.begin(), tstb.end());
        add("tstb", t);
        pay(a, "201703", {{"levkod0", num(971)}, {"levert0", num(5000)}});
        pay(a, "201704", {{"levkod0", num(971)}, {"levert0", num(5000)}});
        return a;
    }

    MonthlyRun& collect(const std::string& azon, bool again = false) {
        // A new collection replaces the old one, so page rows of an earlier call are gone, while
        // what was stored in tstb stays in the database and affects the next call.
        run_ = collection();
        // Must come before munka1: without an opened previous year the page stays empty and the
        // debt is not stored.
        open_previous_year(year_, *run_, data_.path(), ui_);
        if (again) run_->again.insert(azon);
        munka1(*run_, azon, ui_);
        return *run_;
    }
    engine::RecordValues tstb(const std::string& azon) {
        return engine::RecordValues::seek(*db_, "tstb", "azon", azon);
    }

    PreviousYear year_{schema::catalogue(), 2017};
};

TEST_F(MonthlySettlementTest, TheDebtIsStoredAndWhatIsLeftOfItReported) {
    const std::string a = settled_person("8200000001", 100000);
    collect(a);
    EXPECT_EQ(tstb(a).num("adohat"), Decimal(20000));
    EXPECT_EQ(tstb(a).date("szamol"), Date(2017, 4, 15));
    const PageRow* r = run_->pages["07"].ordered().at(0);
    EXPECT_EQ(r->num("x491a"), Decimal(120000));
    EXPECT_EQ(r->num("x492a"), Decimal(100000));
    // The balance before April's deduction: 20 000 less the 5 000 taken in March. The x505b below
    // is what remains after April.
    EXPECT_EQ(r->num("x499b"), Decimal(15000));
    EXPECT_EQ(r->num("x500a"), Decimal(5000));
    EXPECT_EQ(r->num("x505b"), Decimal(10000));
    EXPECT_EQ(run_->previous->eves(a, "8200000001")->num("e_ado"), Decimal(120000));

    // Withheld above what was due: no debt, only the month's deduction.
    const std::string b = settled_person("8200000002", 130000);
    collect(b);
    // 130 000 withheld against 120 000 of tax would give minus 10 000, but the stored debt stops
    // at zero.
    EXPECT_EQ(tstb(b).num("adohat"), Decimal());
    const PageRow* rb = run_->pages["07"].ordered().at(0);
    EXPECT_EQ(rb->num("x499b"), Decimal());
    EXPECT_EQ(rb->num("x505b"), Decimal());
}

TEST_F(MonthlySettlementTest, ASettledPersonIsComputedAgainOnlyWhenTicked) {
    const std::string a =
        settled_person("8200000003", 100000, {{"adohat", num(7000)}, {"szamol", Date(2017, 4, 2)}});
    collect(a);
    EXPECT_EQ(tstb(a).num("adohat"), Decimal(7000));
    // The stored 7 000 is kept because szamol is already filled; less March's 5 000 it gives 2
    // 000.
    EXPECT_EQ(run_->pages["07"].ordered().at(0)->num("x499b"), Decimal(2000));
    // With the person's key in `again` the stored debt is replaced by the computed 20 000 and the
    // date moves from 2 to 15 April.
    collect(a, true);
    EXPECT_EQ(tstb(a).num("adohat"), Decimal(20000));
    EXPECT_EQ(tstb(a).date("szamol"), Date(2017, 4, 15));
}

TEST_F(MonthlySettlementTest, NoPageOutsideAprilOrWithoutThePreviousYear) {
    const std::string a = settled_person("8200000004", 100000);
    run_ = collection();
    munka1(*run_, a, ui_); // no previous year opened
    EXPECT_TRUE(run_->pages["07"].empty());
    // An empty szamol shows that nothing was settled, so a later run with the previous year opened
    // can still do it.
    EXPECT_TRUE(tstb(a).date("szamol").empty());

    // Set before collect, because the run for the new month is created in there.
    evho_ = "201703";
    collect(a);
    EXPECT_TRUE(run_->pages["07"].empty());
}

TEST_F(MonthlySettlementTest, TwoRelationsGiveOneSetOfLines) {
    const std::string a = settled_person("8200000005", 100000);
    const std::string second = employee("8200000005", "Adós", {{"belep", Date(2016, 2, 1)}});
    // The second relation shares the tax number and already carries the same 20 000, so one
    // person's debt could reach the page twice.
    add("tstb", {{"azon", second}, {"adohat", num(20000)}, {"szamol", Date(2017, 4, 2)}});
    pay(second, "201704");
    collect(a);
    EXPECT_EQ(run_->pages["07"].size(), 1u);
    const auto file = dax::testing::read_import_file(imp_files().at(0));
    long lines = 0;
    for (const auto& f : file.fields)
        if (f.code == "23499") ++lines;
    EXPECT_EQ(lines, 1);
    EXPECT_NE(std::find(file.lines.begin(), file.lines.end(), "$d_lap1=1708M-07,1"),
              file.lines.end());
}

TEST_F(MonthlySettlementTest, RunsOfJanuaryAndAprilLeaveThePreviousYearAsItWas) {
    const std::string a = settled_person("8200000006", 100000);
    prev_.reset(); // the previous year is closed, as another year's folder is
    pay(a, "201701");
    // Taken after the rows are written and the folder is closed, so a difference at the end can
    // come only from the two runs.
    const auto before = folder_bytes(sibling());
    for (const char* evho : {"201701", "201704"}) {
        evho_ = evho;
        MonthlyReturnRequest rq = request({a});
        // run_monthly_return gets the previous year through this callback, and both runs use the
        // same year_ object.
        rq.previous_year = [this](MonthlyRun& r, platform::prompt::Ui& u) {
            open_previous_year(year_, r, data_.path(), u);
        };
        const auto out = run_monthly_return(*db_, rq, ui_);
        EXPECT_TRUE(out.ran) << evho;
        EXPECT_FALSE(out.errors) << evho;
    }
    EXPECT_EQ(tstb(a).num("adohat"), Decimal(20000));
    EXPECT_EQ(folder_bytes(sibling()), before);
}

} // namespace
} // namespace dax::returns::testing
