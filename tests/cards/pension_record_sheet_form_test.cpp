// The form of the pension-insurance record sheet: the range set by choosing a person, the stops
// of a run with their messages, the pay-code tick stored at once and the rights check that holds
// once passed.
#include "cards/pension_record_sheet_form.h"

#include <gtest/gtest.h>

#include "certificates/certificates_fixture.h"
#include "forms/values.h"

namespace dax::cards {
namespace {

namespace store = platform::store;

// Drives the form as a user would: open, choose a row, edit, press. Messages collect in ui_ and
// opened reports in host_, and the tests read both.
class PensionSheetFormTest : public certificates::testing::CertificateData {
public:
    PensionSheetFormTest() { form_.set_report_host(&host_); }
    void open() { ASSERT_TRUE(form_.open(ui_)); }
    // The grid row of an employee.
    int row_of(const std::string& azon) {
        for (int r = 0; r < form_.grid_rows("dolgozok"); ++r)
            if (forms::text_of(form_.grid_value("dolgozok", r, "azon")) == azon) return r;
        // Records a failure without stopping, so the caller goes on with row -1.
        ADD_FAILURE() << azon;
        return -1;
    }
    void choose(const std::string& azon) { form_.grid_select("dolgozok", row_of(azon), ui_); }
    Date box(const char* name) { return std::get<Date>(form_.value(name)); }

    // Declared before form_, so it outlives the form that was given its address.
    forms::ScriptedLstHost host_;
    PensionRecordSheetForm form_{app_};
};

TEST_F(PensionSheetFormTest, ChoosingAPersonSetsTheRangeFromItsPayrollMonths) {
    const std::string a = employee("Aladar", "Egy", {{"belep", Date(2017, 2, 10)}});
    // Paid months February to April: the range starts at the entry date of 10 February, not on the
    // 1st, and ends with the last day of April.
    for (int m = 2; m <= 4; ++m)
        pay(a, m, {{"alkmin", std::string("20")}});
    const std::string b = employee("Bela", "Ketto");
    open();
    choose(a);
    EXPECT_EQ(box("mtol"), Date(2017, 2, 10));
    EXPECT_EQ(box("mig"), Date(2017, 4, 30));
    // No payroll months, so the dates of the earlier choice must be cleared rather than kept;
    // c_info then stops on the empty range.
    choose(b);
    EXPECT_TRUE(box("mtol").empty());
    EXPECT_TRUE(box("mig").empty());
    form_.press("c_info", ui_);
    EXPECT_EQ(ui_.messages(), std::vector<std::string>{"HIBA: Hibás (tól,ig) választás."});
}

TEST_F(PensionSheetFormTest, TheGridMarksTheChosenRowLeaversAndTheCalculatedWorkingMonth) {
    // The working date lies in June while the working month is May: May's flag decides.
    store::Cursor h = db_->cursor("hvez");
    h.go_top();
    h.replace("today", Date(2017, 6, 2));
    // The fifth character of szamfejt stands for May and is set here; the june record has the
    // fifth blank and the sixth set, so reading the flag by today's month would mark the wrong
    // row.
    const std::string may = employee("Aladar", "Egy", {{"szamfejt", std::string("IIIII ")},
                                                       {"kilepdat", Date(2017, 5, 31)}});
    const std::string june = employee("Bela", "Ketto", {{"szamfejt", std::string("IIII I")}});
    open();
    choose(may);
    const auto style = [&](const std::string& azon) {
        return form_.grid_style("dolgozok", row_of(azon), "tnev");
    };
    // This person is a leaver too, but the current colour wins while the row is chosen; the leaver
    // colour shows once another row is chosen.
    EXPECT_EQ(style(may).foreground, forms::colours::current);
    EXPECT_TRUE(style(may).bold);
    EXPECT_EQ(style(may).background, forms::colours::calculated);
    EXPECT_EQ(style(june).foreground, "");
    EXPECT_EQ(style(june).background, "");
    choose(june);
    EXPECT_EQ(style(may).foreground, forms::colours::leaver);
    EXPECT_FALSE(style(may).bold);
}

TEST_F(PensionSheetFormTest, TheStopsOfARun) {
    // Has a contribution, so the missing TAJ number is what stops the run.
    const std::string no_taj = employee("Aladar", "Egy");
    pay(no_taj, 1, {{"alkmin", std::string("20")}, {"ny8ft", Decimal(1000)}});
    const std::string silent = employee("Bela", "Ketto", {{"taj", std::string("111111110")}});
    pay(silent, 1, {{"alkmin", std::string("20")}});
    const std::string outside = employee("Csaba", "Harom", {{"taj", std::string("222222220")}});
    pay(outside, 1, {{"alkmin", std::string("20")}, {"ny8ft", Decimal(1000)}});
    open();
    struct Case {
        std::string azon;
        std::vector<std::string> messages;
    } cases[] = {
        {no_taj, {"HIBA: Nincs TAJ száma."}},
        {silent, {}}, // no contribution and no absence: nothing, not even a message
    };
    for (const Case& c : cases) {
        ui_.clear();
        choose(c.azon);
        form_.press("c_info", ui_);
        EXPECT_EQ(ui_.messages(), c.messages) << c.azon;
    }
    ui_.clear();
    choose(outside);
    // January is the one paid month, so the dates are moved to June to leave nothing to evaluate.
    form_.edit("mtol", Date(2017, 6, 1), ui_);
    form_.edit("mig", Date(2017, 6, 30), ui_);
    form_.press("c_info", ui_);
    EXPECT_EQ(ui_.messages(), std::vector<std::string>{"KÖZLEMÉNY: Nincs értékelhető adat."});
    EXPECT_TRUE(host_.opened().empty());
    ui_.clear();
    // mig stays at 30 June; moving mtol back brings January into the range and the report opens
    // without a message.
    form_.edit("mtol", Date(2017, 1, 1), ui_);
    form_.press("c_info", ui_);
    EXPECT_EQ(ui_.messages(), std::vector<std::string>{});
    EXPECT_EQ(host_.opened(), std::vector<std::string>{"nye08"});
}

TEST_F(PensionSheetFormTest, ATickIsStoredInThePayCodeAtOnce) {
    add("berkod", {{"kod", std::string("101")}, {"megn", std::string("Jutalom")}});
    open();
    ASSERT_EQ(form_.grid_rows("berkod"), 1);
    EXPECT_TRUE(form_.grid_edit("berkod", 0, "jevvr", true, ui_));
    // A cursor of its own reads the table, so the tick is seen to be stored and not just held by
    // the grid.
    store::Cursor b = db_->cursor("berkod");
    b.go_top();
    EXPECT_TRUE(b.logical("jevvr"));
    EXPECT_EQ(form_.grid_value("berkod", 0, "jevvr"), forms::Value(true));
}

TEST_F(PensionSheetFormTest, TheRightsCheckHoldsOncePassed) {
    int checks = 0;
    bool allowed = true;
    app_.check_right = [&](const std::string& form, platform::prompt::Ui&) {
        EXPECT_EQ(form, "NYE08");
        ++checks;
        return allowed;
    };
    open();
    // Opening has used the one check. From here on a refusal would show as a close request or a
    // second count if activated() asked again.
    allowed = false;
    form_.activated(ui_);
    EXPECT_FALSE(form_.close_requested());
    EXPECT_EQ(checks, 1);
}

} // namespace
} // namespace dax::cards
