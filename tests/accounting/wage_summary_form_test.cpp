/*
 * Drives the wage summary form as a user would: it opens the form over a small firm, clicks codes
 * in the grid, edits the months and runs the report. Test data goes into the tables before the
 * form is opened, because the month bounds are worked out from it on opening. A scripted host
 * takes the place of the report dialog and keeps the names of the reports opened, while refusals
 * are read from the messages in ui_. After a successful run the tests also look into the output
 * table the report is printed from.
 */
#include "accounting/wage_summary_form.h"

#include <gtest/gtest.h>

#include "posting_fixture.h"

namespace dax::accounting {
namespace {

using testing::PostingData;
namespace store = platform::store;

class WageSummaryFormTest : public PostingData {
protected:
    // Three places, so that the grid has a row left for a third click after a range has been
    // chosen.
    WageSummaryFormTest() {
        for (const char* code : {"A", "B", "C"})
            add("gyhely", {{"cazon", std::string("ABC")},
                           {"kod", std::string(code)},
                           {"megn", std::string("Hely ") + code}});
    }
    // Opens a form with its own host, passed over before the form can run. host_ is replaced on
    // every call and points into the form returned last, so it must not be used after that form is
    // gone. The opening is checked with EXPECT because gtest's ASSERT macros need a function that
    // returns void.
    std::unique_ptr<WageSummaryForm> open(WageSummaryKind kind = WageSummaryKind::CollectionPlace) {
        auto f = std::make_unique<WageSummaryForm>(app_, kind);
        auto host = std::make_unique<forms::ScriptedLstHost>();
        host_ = host.get();
        f->set_report_host(std::move(host));
        f->set_reports_dir(std::filesystem::path(DAX_SOURCE_DIR) / "reports");
        EXPECT_TRUE(f->open(ui_));
        return f;
    }
    // A casual period of a single day, the 3rd of the month, in place A.
    void period(int month) {
        add("eber", {{"azon", key("E1")},
                     {"tol", Date(2017, month, 3)},
                     {"ig", Date(2017, month, 3)},
                     {"gyhely", std::string("A")}});
    }
    // Borrowed: the form made by open() owns the host.
    forms::ScriptedLstHost* host_ = nullptr;
};

// The form is opened three times over growing data: nothing at all, pay records only, then casual
// periods as well. Each opening gets a new form, since the bounds are those found on opening.
TEST_F(WageSummaryFormTest, TheMonthBoundsComeFromPayRecordsAndCasualPeriods) {
    {
        // Without pay records both bounds stay 0, and the run is refused with a message instead of
        // printing an empty report.
        auto f = open();
        EXPECT_EQ(f->first_month().low(), 0);
        EXPECT_EQ(f->last_month().high(), 0);
        EXPECT_FALSE(f->run(ui_));
        EXPECT_EQ(ui_.messages(), std::vector<std::string>{
                                      "NEM INDITHATÓ: Erre a cégre még nem volt számfejtés?!"});
    }
    for (const char* m : {"201703", "201706"})
        pay("1", m, {{"gyhely", std::string("A")}});
    {
        auto f = open();
        EXPECT_EQ(f->first_month().low(), 1); // no casual period: from January
        EXPECT_EQ(f->first_month().high(), 6);
        EXPECT_EQ(f->first_month().value(), 5); // the working date's month
        EXPECT_EQ(f->last_month().value(), 5);
    }
    // May is stored before April, so the result cannot rest on the order of the rows. With pay
    // records in March and June and casual periods in April and May the range is 3 to 6.
    period(5);
    period(4);
    auto f = open();
    EXPECT_EQ(f->first_month().low(), 3);
    EXPECT_EQ(f->first_month().high(), 6);
    EXPECT_EQ(f->variant().form, std::string("bero"));
}

// Only place B has a pay record, so the later runs can compare a group with data to a group
// without. The form and its host live through the whole test, and the opened reports add up.
TEST_F(WageSummaryFormTest, CodeClicksChecksAndTheRun) {
    pay("1", "201705", {{"gyhely", std::string("B")}, {"bber", Decimal(100)}});
    auto f = open();
    ASSERT_EQ(f->grid_rows("kodok"), 3);
    // Cleared so that the messages checked below come only from the three refused runs.
    ui_.clear();
    EXPECT_FALSE(f->run(ui_)); // no code chosen
    f->grid_select("kodok", 0, ui_);
    EXPECT_FALSE(f->run(ui_)); // the second box is blank
    f->grid_select("kodok", 1, ui_);
    EXPECT_EQ(f->value("gytol"), forms::Value(std::string("A")));
    EXPECT_EQ(f->value("gyig"), forms::Value(std::string("B")));
    f->grid_select("kodok", 2, ui_); // a third click starts again
    EXPECT_EQ(f->value("gytol"), forms::Value(std::string("C")));
    EXPECT_EQ(f->value("gyig"), forms::Value(std::string()));
    f->grid_select("kodok", 0, ui_); // C to A: the first above the second
    EXPECT_FALSE(f->run(ui_));
    // One message for each refusal: no code, a blank upper code, and the range C to A.
    EXPECT_EQ(ui_.messages(), std::vector<std::string>(3, "HIBA: Hibás választás."));

    f->press("c_megs", ui_);
    f->grid_select("kodok", 1, ui_);
    f->grid_select("kodok", 1, ui_); // one group: its code twice
    // The codes are right by now (B to B), so the refusal can only come from the months: 5 to 4
    // runs backwards. Setting the last month to 5 is enough to let the run through.
    f->edit("tolho", Decimal(5), ui_);
    f->edit("igho", Decimal(4), ui_);
    ui_.clear();
    EXPECT_FALSE(f->run(ui_));
    EXPECT_EQ(ui_.messages(), std::vector<std::string>{"HIBA: Hibás választás."});
    f->edit("igho", Decimal(5), ui_);
    ui_.clear();
    EXPECT_TRUE(f->run(ui_));
    EXPECT_TRUE(ui_.messages().empty());
    EXPECT_EQ(host_->opened(), std::vector<std::string>{"bero"});
    store::Cursor out = db_->cursor("WGEP1BO");
    out.go_top();
    EXPECT_EQ(text::trim(out.str("gyhely")), "B");
    EXPECT_EQ(text::trim(out.str("megn")), "Hely B");
    EXPECT_EQ(out.str("tol"), "201705");
    // The employee's sex does not matter here: one pay record must be counted once, in one of the
    // two columns.
    EXPECT_EQ(out.num("ffi") + out.num("no"), Decimal(1));

    // A group without data: one empty line, and it is printed all the same.
    f->press("c_megs", ui_);
    // Place A has no pay record. The single row left in the table also shows that the rows of the
    // earlier run for B are gone.
    f->grid_select("kodok", 0, ui_);
    f->grid_select("kodok", 0, ui_);
    EXPECT_TRUE(f->run(ui_));
    EXPECT_TRUE(ui_.messages().empty()) << ::testing::PrintToString(ui_.messages());
    EXPECT_EQ(host_->opened(), (std::vector<std::string>{"bero", "bero"}));
    EXPECT_EQ(db_->cursor("WGEP1BO").reccount(), 1);
}

// One pay record carries both a paying place and a cost centre, so it serves both forms; each must
// open its own report and fill its own table.
TEST_F(WageSummaryFormTest, ThePayingPlaceAndCostCentreFormsPrintTheirOwnReports) {
    add("fizhkod", {{"cazon", std::string("ABC")},
                    {"kod", std::string("F1")},
                    {"megn", std::string("Pénztár")}});
    add("khelykod", {{"cazon", std::string("ABC")},
                     {"kod", std::string("K1")},
                     {"megn", std::string("Gyártás")}});
    pay("1", "201705",
        {{"fh", std::string("F1")}, {"khely", std::string("K1")}, {"bber", Decimal(100)}});
    // What differs between the two kinds: the report opened, the output table, its group field and
    // the name expected from the code table.
    struct Case {
        WageSummaryKind kind;
        const char* report;
        const char* table;
        const char* field;
        const char* megn;
    } cases[] = {{WageSummaryKind::PayingPlace, "kifo", "WGEP1KI", "fh", "Pénztár"},
                 {WageSummaryKind::CostCentre, "kefo", "WGEP1KE", "khely", "Gyártás"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.report);
        auto f = open(c.kind);
        ASSERT_EQ(f->grid_rows("kodok"), 1);
        // There is a single code, so it is clicked twice to stand as both ends of the range.
        f->grid_select("kodok", 0, ui_);
        f->grid_select("kodok", 0, ui_);
        ui_.clear();
        EXPECT_TRUE(f->run(ui_));
        EXPECT_TRUE(ui_.messages().empty()) << ::testing::PrintToString(ui_.messages());
        EXPECT_EQ(host_->opened(), std::vector<std::string>{c.report});
        store::Cursor out = db_->cursor(c.table);
        out.go_top();
        EXPECT_EQ(text::trim(out.str("megn")), c.megn);
        EXPECT_EQ(text::trim(out.str(c.field)), text::trim(f->codes().tol()));
    }
}

} // namespace
} // namespace dax::accounting
