// The vocational training contribution 2012: the carry to thousands month by month, the quarter
// totals and `keft`, and the form's month range and run.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/text.h"
#include "forms/report_output.h"
#include "returns/vocational_contribution_form.h"
#include "support/firm_month.h"
#include "support/numbered_employee.h"

namespace dax::returns::testing {
namespace {

namespace store = platform::store;
namespace fs = std::filesystem;

std::array<Decimal, 12> every_month(long n) {
    std::array<Decimal, 12> a{};
    a.fill(Decimal(n));
    return a;
}

// Finds the first summary row by its mark `ne` and month `ho`, or gives null. Month rows carry "1
// " with a trailing blank and a two-digit month; the totals ("2*", "m*") have an empty `ho`, hence
// the default. The pointer leads into `y.summary`, so `y` must outlive it.
const VocationalSummaryRow* row(const VocationalYear& y, const std::string& ne,
                                const std::string& ho = "") {
    for (const auto& r : y.summary)
        if (r.ne == ne && r.ho == ho) return &r;
    return nullptr;
}

TEST(VocationalYear, TheContributionIsCarriedToThousandsMonthByMonth) {
    const VocationalYear y = vocational_year(every_month(100000), 12, "12345678243");
    ASSERT_EQ(y.lines.size(), 4u);
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(y.lines[3].ft[i], Decimal(1500)) << i;
        // Each month owes 1500. January rounds 1.5 thousand up to 2 and carries -500; February
        // then has 1500 - 500 = 1000, which gives 1 and carries nothing. The pattern 2, 1 repeats,
        // so the year's 18 thousand matches the unrounded 18000 exactly.
        EXPECT_EQ(y.lines[3].eft[i], Decimal(i % 2 == 0 ? 2 : 1)) << i;
        EXPECT_EQ(y.lines[1].ft[i], Decimal()) << i;
        EXPECT_EQ(y.lines[2].ft[i], y.lines[0].ft[i]) << i;
    }
    // Twelve month rows, four quarter totals and the year's.
    EXPECT_EQ(y.summary.size(), 17u);
    ASSERT_NE(row(y, "1 ", "02"), nullptr);
    EXPECT_EQ(row(y, "1 ", "02")->a_c, Decimal());
    EXPECT_EQ(row(y, "1 ", "02")->a_s, Decimal(100000));
    ASSERT_NE(row(y, "m*"), nullptr);
    EXPECT_EQ(row(y, "m*")->ft, Decimal(18000));
    EXPECT_EQ(row(y, "m*")->eft, Decimal(18));
    // `a_se` is in thousands: 12 x 100000 = 1200000, shown as 1200.
    EXPECT_EQ(row(y, "m*")->a_se, Decimal(1200));
    // The third and fourth quarters make up `keft`, marked.
    EXPECT_EQ(y.keft, Decimal(9));
    // Months 7 to 9 give 2 + 1 + 2 = 5 and months 10 to 12 give 1 + 2 + 1 = 4, together the 9 in
    // `keft`.
    EXPECT_EQ(row(y, "3*")->jel, "*");
    EXPECT_EQ(row(y, "4*")->jel, "*");
    EXPECT_EQ(row(y, "2*")->jel, "");
    // The month rows carry the yearly `keft` too, checked here on January.
    EXPECT_EQ(row(y, "1 ", "01")->keft, Decimal(9));
}

// The two tax numbers differ only in the ninth digit: with 2 the third and fourth quarters count,
// with 3 the fourth alone. Up to August the first gives 2 + 1 = 3 from July and August and the
// second gives 0. Quarters that have begun get a total row, so eight months make 8 + 3 + 1 rows,
// and a last month of 0 makes none, not even the year's.
TEST(VocationalYear, KeftByTheLastMonthAndTheFirmTaxNumber) {
    struct Case {
        int last;
        const char* adoig;
        long keft;
        std::size_t rows;
    } cases[] = {
        {8, "12345678243", 3, 8 + 3 + 1}, // the fourth quarter has no rows
        {8, "12345678343", 0, 8 + 3 + 1}, // only the fourth quarter counts
        {12, "12345678343", 4, 17},
        {0, "12345678243", 0, 0},
    };
    for (const auto& c : cases) {
        // Bases are passed for all twelve months, so those after `c.last` must be ignored.
        const VocationalYear y = vocational_year(every_month(100000), c.last, c.adoig);
        EXPECT_EQ(y.keft, Decimal(c.keft)) << c.last << " " << c.adoig;
        EXPECT_EQ(y.summary.size(), c.rows) << c.last << " " << c.adoig;
    }
}

class VocationalContributionFormTest : public dax::testing::FirmMonthData {
protected:
    // Sets `szakkep` on the first `ceg` row before a test opens the form.
    VocationalContributionFormTest() : FirmMonthData("201705") {
        store::Cursor c = db_->cursor("ceg");
        c.go_top();
        c.replace("szakkep", true);
    }
    // Padding the code to 15 characters lets `pay` append the six-digit month and get the
    // 21-character `ber` key.
    std::string employee() {
        store::Transaction tx(*db_);
        const std::string azon = dax::testing::add_numbered_employee(
            *db_, "ABC", {{"adosz", std::string("8000000001")}, {"dnev", std::string("Kovács")}});
        tx.commit();
        return text::pad_right(azon, 15);
    }
    void pay(const std::string& azon, const std::string& evho, long base) {
        add("ber",
            {{"azon", azon + evho}, {"alkmin", std::string("20")}, {"t_ny33al", Decimal(base)}});
    }
    // Call this before `open`: the form under test takes its month from the working date when it
    // opens.
    void set_today(Date d) {
        store::Cursor h = db_->cursor("hvez");
        h.go_top();
        h.replace("today", d);
    }
    // The host gets its "preview" answer before the form takes it over, so the listing later runs
    // unattended. `host_` is only a borrowed pointer for reading what was printed; use it while
    // the returned form is alive.
    std::unique_ptr<VocationalContributionForm> open() {
        auto f = std::make_unique<VocationalContributionForm>(app_);
        auto host = std::make_unique<forms::ScriptedLstHost>();
        host->press("preview");
        host_ = host.get();
        f->set_report_host(std::move(host));
        f->set_reports_dir(fs::path(DAX_SOURCE_DIR) / "reports");
        EXPECT_TRUE(f->open(ui_));
        return f;
    }
    forms::ScriptedLstHost* host_ = nullptr;
};

TEST_F(VocationalContributionFormTest, TheMonthRangeFollowsThePayRecordsAndTheWorkingDate) {
    const std::string a = employee();
    for (const char* m : {"201702", "201703", "201707"})
        pay(a, m, 100000);
    auto f = open();
    EXPECT_EQ(f->first_month(), 2);
    EXPECT_EQ(f->chosen_month(), 5); // the working date's month lies inside
    // Pay ends in July, so August is refused.
    EXPECT_FALSE(f->edit("honap", Decimal(8), ui_));
    f.reset();

    set_today(Date(2017, 9, 1));
    // September lies past the last paid month, so the choice falls back to July.
    EXPECT_EQ(open()->chosen_month(), 7);

    // With the working date in the following year the month is fixed at 12, and even July, which
    // has pay, can't be chosen.
    set_today(Date(2018, 1, 10));
    f = open();
    EXPECT_EQ(f->chosen_month(), 12);
    EXPECT_FALSE(f->state("honap").enabled);
    EXPECT_FALSE(f->edit("honap", Decimal(7), ui_));
}

TEST_F(VocationalContributionFormTest, TheRunSumsTheFirmsBasesAndListsTheSummary) {
    const std::string a = employee();
    const std::string b = employee();
    for (const char* m : {"201701", "201702", "201703", "201704", "201705", "201706"}) {
        pay(a, m, 60000);
        pay(b, m, 40000);
    }
    auto f = open();
    // Before the run the summary page can't be reached: the form stays on the collecting page and
    // hides the list button.
    f->page_changed(VocationalContributionForm::k_summary_page, ui_);
    EXPECT_EQ(f->current_page(), VocationalContributionForm::k_collect_page);
    EXPECT_FALSE(f->state("c_lista").visible);
    f->press("c_ok", ui_);
    EXPECT_EQ(f->value("progress"), forms::Value(std::string("* OK *")));
    EXPECT_FALSE(f->state("c_ok").enabled);
    // Five months, two quarters and the year. June has pay too, but the working date's month, May,
    // ends the run.
    ASSERT_EQ(f->grid_rows("uta"), 5 + 2 + 1);
    // Both employees are summed: 60000 + 40000 = 100000, of which 1500 is the contribution.
    EXPECT_EQ(f->grid_value("uta", 0, "a_m"), forms::Value(Decimal(100000)));
    EXPECT_EQ(f->grid_value("uta", 0, "ft"), forms::Value(Decimal(1500)));
    f->page_changed(VocationalContributionForm::k_summary_page, ui_);
    EXPECT_EQ(f->current_page(), VocationalContributionForm::k_summary_page);
    store::Cursor uta = db_->cursor(f->summary_table_name());
    EXPECT_EQ(uta.count(), 8);
    f->press("c_lista", ui_);
    EXPECT_EQ(host_->opened(), (std::vector<std::string>{"szks10"}));
    ASSERT_EQ(host_->outputs().size(), 1u);
    EXPECT_EQ(host_->outputs()[0].pages, 1);
}

} // namespace
} // namespace dax::returns::testing
