// The list forms and the work-schedule form over their models.
#include <gtest/gtest.h>

#include "forms/report_output.h"
#include "forms_fixture.h"
#include "timedata/frame_balance_form.h"
#include "timedata/net_wage_check_form.h"
#include "timedata/pay_item_list_form.h"
#include "timedata/pay_items.h"
#include "timedata/work_schedules_form.h"

namespace dax::timedata {
namespace {

using testing::FormData;
namespace store = platform::store;
using Strings = std::vector<std::string>;

// Opens each form on the fixture's database and drives it by edits, button presses and grid
// selections, then looks at the messages and the report output. host_ is a member so that it
// outlives the forms, which are locals of the tests.
class TimeListForms : public FormData {
protected:
    // The if constexpr drops the set_report_host call when F is not derived from ListForm, so such
    // a form need not have that method. A refused open is recorded with EXPECT, since a fatal
    // assertion does not compile in a function returning a value.
    template <class F> std::unique_ptr<F> open() {
        auto f = std::make_unique<F>(app_);
        if constexpr (std::is_base_of_v<ListForm, F>) f->set_report_host(&host_);
        EXPECT_TRUE(f->open(ui_));
        return f;
    }
    forms::ScriptedLstHost host_;
};

TEST_F(TimeListForms, FrameBalanceFormChecksItsSpinnersAndPrints) {
    auto f = open<FrameBalanceForm>();
    f->press("c_info", ui_);
    EXPECT_EQ(ui_.messages(), Strings{"HIBA: Kitöltendő hó és keret adatok."});
    ASSERT_TRUE(f->edit("ho", Decimal(3), ui_));
    ASSERT_TRUE(f->edit("keret", Decimal(4), ui_));
    // Messages accumulate from press to press, so they are emptied before each comparison with a
    // single expected text.
    ui_.clear();
    f->press("c_info", ui_);
    EXPECT_EQ(ui_.messages(), Strings{"HIBA: A keret nem lehet nagyobb a hónapnál."});
    ASSERT_TRUE(f->edit("keret", Decimal(3), ui_));
    ui_.clear();
    f->press("c_info", ui_); // nobody works in a frame
    EXPECT_EQ(ui_.messages(), Strings{"MEGJEGYZÉS: Nincs értékelhető adat"});
    EXPECT_TRUE(f->state("exbe").visible);

    // tipho 3 matches the keret entered above, and February lies within the three months ending in
    // March, so this one pay record is enough for a list.
    const std::string kiss = add_employee("1", "Kiss", {{"tipho", Decimal(3)}});
    add_pay_record(kiss + "201702", {{"ledora", Decimal(160)}});
    host_.press("preview");
    f->press("c_info", ui_);
    EXPECT_EQ(host_.opened(), Strings{"mrlis"});
    EXPECT_EQ(host_.outputs().size(), 1u);
}

TEST_F(TimeListForms, PayItemListNeedsATickAndARangeWithBothEnds) {
    const std::string kiss = add_employee("1", "Kiss");
    add_employee("2", "Nagy", {{"kilepdat", Date(2017, 2, 28)}});
    add("potlek", {{"azon", kiss + "201703"}, {"kod", pay_item_code(7)}, {"ft", Decimal(5000)}});
    auto f = open<PayItemListForm>();
    // The leaver is drawn teal in the employee grid.
    EXPECT_EQ(f->grid_style("dolgozok", 0, "dnev").foreground, "");
    EXPECT_EQ(f->grid_style("dolgozok", 1, "dnev").foreground, forms::colours::leaver);
    f->press("c_info", ui_);
    EXPECT_EQ(ui_.messages(), Strings{"HIBA: Nincs kiválasztott jogcim."});
    // Grid rows count from 0, so row 6 is item code 7.
    ASSERT_TRUE(f->grid_edit("jogcimek", 6, "valaszt", true, ui_));
    EXPECT_EQ(f->ticked(), std::set<int>{7});
    // The tick is the form's own: the shared item table is not touched.
    store::Cursor bk = db_->cursor("berkod");
    for (bk.go_top(); !bk.eof(); bk.skip())
        EXPECT_FALSE(bk.logical("jel"));

    f->page_changed(PayItemListForm::k_employees_page, ui_);
    f->grid_select("dolgozok", 0, ui_); // the start only
    ui_.clear();
    // Kiss has a matching item, yet a range with one end set yields nothing.
    f->press("c_info", ui_);
    EXPECT_EQ(ui_.messages(), Strings{"MEGJEGYZÉS: Nincs értékelhető adat"});
    // The second selection sets the other end, so the range now runs from Kiss to Nagy.
    f->grid_select("dolgozok", 1, ui_);
    host_.press("preview");
    f->press("c_info", ui_);
    EXPECT_EQ(host_.opened(), Strings{"berlis"});
    // sorrend picks the report definition: berlis was used above without an edit, 2 opens berlis1
    // and 3 opens berlis2. The host's button is queued again before each run.
    for (const char* order : {"2", "3"}) {
        ASSERT_TRUE(f->edit("sorrend", std::string(order), ui_));
        host_.press("preview");
        f->press("c_info", ui_);
    }
    EXPECT_EQ(host_.opened(), (Strings{"berlis", "berlis1", "berlis2"}));
}

TEST_F(TimeListForms, BenefitInKindCheckAsksBeforeItCorrects) {
    store::Cursor m = db_->cursor("matrix");
    // Record 40 of matrix goes with item 40; the flag brings that item into the benefit check.
    m.go(40);
    m.replace("ajut25", true);
    const std::string kiss = add_employee("1", "Kiss");
    const std::int64_t item = add(
        "potlek", {{"azon", kiss + "201703"}, {"kod", pay_item_code(40)}, {"ft", Decimal(100000)}});
    add_pay_record(kiss + "201703", {{"bkod0", Decimal(40)}, {"berft0", Decimal(100000)}});
    auto f = open<PayItemListForm>();
    // Declining still leaves the preview as output, but eho10 of the item row must stay 0.
    ui_.answer(false);
    f->press("eho10", ui_);
    EXPECT_EQ(host_.outputs().size(), 1u); // the preview
    EXPECT_EQ(ui_.log().back().title, "JAVITÁS");
    EXPECT_EQ(at("potlek", item).num("eho10"), Decimal(0));
    // Accepting writes the paid 100000 into eho10, which is why the third press finds nothing left
    // to correct.
    ui_.answer(true);
    f->press("eho10", ui_);
    EXPECT_EQ(ui_.last_text(), "A javitás megtörtént.");
    EXPECT_EQ(at("potlek", item).num("eho10"), Decimal(100000));
    ui_.clear();
    f->press("eho10", ui_);
    EXPECT_EQ(ui_.messages(), Strings{"KÖZLEMÉNY: A természetbeni juttatások rendben vannak"});
}

TEST_F(TimeListForms, NetWageCheckRunsOnEveryActivation) {
    {
        // The check runs while the form opens, so the result is there without a press. No pay
        // record has been added yet, so the outcome is empty and the info button hidden.
        auto f = open<NetWageCheckForm>();
        EXPECT_EQ(f->result(), "");
        EXPECT_EQ(std::get<std::string>(f->value("uzenet")),
                  "Az Ön dolgai rendben vannak! Nincs további teendő!");
        EXPECT_FALSE(f->state("c_info").visible);
    }
    // Each of the two misses one day of March: Kiss leaves on the 30th, Nagy enters on the 2nd.
    const std::string a = add_employee("1", "Kiss", {{"kilepdat", Date(2017, 3, 30)}});
    const std::string b = add_employee("2", "Nagy", {{"belep", Date(2017, 3, 2)}});
    add_pay_record(a + "201703", {{"t_ny33al1", Decimal(1000)}});
    add_pay_record(b + "201703", {{"t_ny33al1", Decimal(1000)}});
    auto f = open<NetWageCheckForm>();
    EXPECT_EQ(f->result(), "Hiba");
    EXPECT_EQ(std::get<std::string>(f->value("uzenet")),
              "Önnek 2 Személyt kell számfejteni, nyomja meg az Info gombot!");
    EXPECT_TRUE(f->state("c_info").visible);
    f->press("c_info", ui_);
    EXPECT_EQ(host_.outputs().size(), 1u);
    store::Cursor e = db_->cursor("fotorzs");
    // Record 1 is Kiss, the first employee added. With the leaving date moved to the 31st the
    // month is worked to its end, and the repeated check keeps just Nagy.
    e.go(1);
    e.replace("kilepdat", Date(2017, 3, 31));
    f->activated(ui_);
    EXPECT_EQ(f->rows(), 1);
}

TEST_F(TimeListForms, NetWageCheckWalksOnlyTheFirmsTheUserMayChoose) {
    add("ceg", {{"cazon", std::string("XYZ")}, {"nev", std::string("Másik Kft.")}});
    const std::string a = add_employee("1", "Kiss", {{"kilepdat", Date(2017, 3, 30)}});
    const std::string b = add_employee("2", "Nagy", {{"kilepdat", Date(2017, 3, 30)}}, "XYZ");
    add_pay_record(a + "201703", {{"t_ny33al1", Decimal(1000)}});
    add_pay_record(b + "201703", {{"t_ny33al1", Decimal(1000)}});
    // The jogc rows decide which firms are walked: XYZ is granted and ABC refused, so of the two
    // leavers the one in XYZ is counted.
    add("jogc", {{"usern", std::string("KATI")}, {"cazon", std::string("XYZ")}, {"jog", true}});
    add("jogc", {{"usern", std::string("KATI")}, {"cazon", std::string("ABC")}, {"jog", false}});
    app_.session_user = "KATI";
    // Grants every right asked for, so the difference between the two users does not come from
    // this check.
    app_.check_right = [](const std::string&, platform::prompt::Ui&) { return true; };
    auto f = open<NetWageCheckForm>();
    EXPECT_EQ(f->rows(), 1);
    // No jogc row was added for this user, yet both firms are walked.
    app_.session_user = "RENDSZERGAZDA";
    f->activated(ui_);
    EXPECT_EQ(f->rows(), 2);
}

TEST_F(TimeListForms, WorkScheduleGridIsReadOnlyOnTheOfficialCalendar) {
    add_employee("1", "Kiss");
    auto f = open<WorkSchedulesForm>();
    EXPECT_EQ(f->type(), "ALAP");
    EXPECT_TRUE(f->state("naptar").read_only);
    EXPECT_FALSE(f->grid_edit("naptar", 2, "ora01", Decimal(1), ui_));
    EXPECT_FALSE(f->state("munka1").visible);
    // The button munka1 appears in mode 2 and is hidden again once the new type has been made.
    ASSERT_TRUE(f->edit("mod", std::string("2"), ui_));
    EXPECT_TRUE(f->state("munka1").visible);
    // The input names the new type and the second answer confirms it. The lower-case b comes back
    // as type B below.
    ui_.answer_input("b").answer(true);
    f->press("munka1", ui_);
    EXPECT_FALSE(f->state("munka1").visible);
    ASSERT_EQ(f->grid_rows("tipusok"), 2);
    // Row 1 is the new type. After the confirmation csopcs1 makes it the form's type, and the
    // calendar grid becomes editable.
    f->grid_select("tipusok", 1, ui_);
    ui_.answer(true);
    f->press("csopcs1", ui_);
    EXPECT_EQ(f->type(), "B");
    EXPECT_FALSE(f->state("naptar").read_only);
    EXPECT_TRUE(f->grid_edit("naptar", 2, "ora01", Decimal::parse("7.30"), ui_));
    EXPECT_EQ(f->grid_value("naptar", 2, "ora01"), forms::Value(Decimal::parse("7.30")));
    ui_.clear();
    ui_.answer(false);
    f->press("ellenor", ui_);
    // The check asks about month 03, the row whose first day was just changed; the queued answer
    // declines.
    EXPECT_EQ(ui_.log().back().title, "03.HÓNAP ÖSSZEADHATÓ?");
}

TEST_F(TimeListForms, WorkScheduleWeekendsAndTheChosenTypeAreColoured) {
    add_employee("1", "Kiss");
    auto f = open<WorkSchedulesForm>();
    // March 2017: the 4th a Saturday, the 5th a Sunday, the 6th a Monday; no 31st in April.
    EXPECT_EQ(f->grid_style("naptar", 2, "ora04").background, forms::colours::saturday);
    EXPECT_EQ(f->grid_style("naptar", 2, "ora05").background, forms::colours::sunday);
    EXPECT_EQ(f->grid_style("naptar", 2, "ora06").background, "");
    EXPECT_EQ(f->grid_style("naptar", 2, "mnap").background, "");
    EXPECT_EQ(f->grid_style("naptar", 3, "ora31").background, "");
    // A day without hours shows no figure; the totals show theirs.
    EXPECT_EQ(f->grid_value("naptar", 2, "ora04"), forms::Value(std::string()));
    EXPECT_NE(f->grid_value("naptar", 2, "ora06"), forms::Value(std::string()));
    EXPECT_EQ(f->grid_style("dolgozok", 0, "tnev").foreground, forms::colours::current);
    ASSERT_GE(f->grid_rows("tipusok"), 1);
    // No type has been selected yet, so the row has no colour of its own; the selection below
    // turns it blue.
    EXPECT_EQ(f->grid_style("tipusok", 0, "tipus").foreground, "");
    f->grid_select("tipusok", 0, ui_);
    EXPECT_EQ(f->grid_style("tipusok", 0, "tipus").foreground, forms::colours::blue);
}

} // namespace
} // namespace dax::timedata

namespace dax::timedata {
namespace {

// Loads the definitions by name without a database, so a missing or unreadable one shows up here
// and not first when a list is printed. EXPECT lets the loop go on after a failure, and the
// streamed name tells which definition it was.
TEST(TimeDataReports, EveryDefinitionLoads) {
    for (const char* name : {"mrlis", "berlis", "berlis1", "berlis2", "eho10", "nettohb"})
        EXPECT_NO_THROW(
            platform::report::load_report(platform::report::default_reports_dir(), name))
            << name;
}

} // namespace
} // namespace dax::timedata
