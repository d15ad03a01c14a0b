// The statistics forms of the allowance checklist and of the fathers' leave: the whole firm
// listed at a press, the fathers' leave code looked up before the run, the months reset by
// "Mégsem", and the right of the form kept under its declared key.
#include <gtest/gtest.h>

#include "app/rights.h"
#include "cards/list_fixture.h"
#include "statistics/fathers_leave_form.h"
#include "statistics/szocho_checklist_form.h"

namespace dax::statistics {
namespace {

namespace store = platform::store;
using cards::testing::ListData;
using StatisticsFormsTest = ListData;

TEST_F(StatisticsFormsTest, TheChecklistListsTheFirmOrGivesTheNotice) {
    // One open form serves both runs. The employee is added after it was opened, so the second run
    // has to read the tables afresh.
    auto f = open_list<SzochoChecklistForm>();
    EXPECT_EQ(run_previewed(*f), std::vector<std::string>{"MEGJEGYZÉS: Nincs értékelhető adat"});
    const std::string a = employee("Kutato", "Kata");
    add("tstb", {{"azon", a}, {"kutat", true}});
    EXPECT_TRUE(run_previewed(*f).empty());
    EXPECT_EQ(work_rows("SZL", {"szoctip", "jogc1", "mertek1"}, "neviaz"),
              (std::vector<std::vector<std::string>>{{"K", "Kutató", "11%"}}));
    // A single entry for two runs: the run that ended in the notice opened no list.
    EXPECT_EQ(host_->opened(), std::vector<std::string>{"szocls"});
}

// The constructor supplies the absence code that the run looks up first, so each test starts with
// a usable one and only the test of the missing code has to spoil it.
class FathersLeaveFormTest : public ListData {
public:
    FathersLeaveFormTest() {
        add("tvok", {{"kod", std::string("31")}, {"megn", std::string("Apa pótszabadság")}});
    }
    // Takes every employee of the firm into the range.
    void whole_range(FathersLeaveForm& f) {
        // The first and the last row mark the two ends of the range. The grid must have rows, so
        // the employees are added before the form is opened.
        f.grid_select("dolgozok", 0, ui_);
        f.grid_select("dolgozok", f.grid_rows("dolgozok") - 1, ui_);
    }
    // Hides the inherited month(azon, m); a test in this fixture that wants the record key has to
    // name that one with its class.
    int month(FathersLeaveForm& f, const char* box) {
        return static_cast<int>(std::get<Decimal>(f.value(box)).int_part());
    }
};

TEST_F(FathersLeaveFormTest, WithoutAFathersLeaveCodeTheRunStops) {
    const std::string a = employee("Apa", "Adam");
    pay(a, 5);
    store::Cursor t = db_->cursor("tvok");
    // Code 31 stays in the table and only its name loses the word "Apa", yet the run stops: the
    // lookup goes by megn, not by the code number.
    for (t.go_top(); !t.eof(); t.skip())
        if (t.str("kod") == "31") t.replace("megn", std::string("Pótszabadság"));
    auto f = open_list<FathersLeaveForm>();
    whole_range(*f);
    EXPECT_EQ(run_previewed(*f), std::vector<std::string>{"HIBA: Nincs megfelelő távollét kód!"});
    EXPECT_TRUE(host_->outputs().empty());
}

TEST_F(FathersLeaveFormTest, CancelResetsTheMonthsToTheUnbrokenRunFromJanuary) {
    const std::string a = employee("Apa", "Adam");
    // The gap at May is the point: the form opens on month 5 with an upper bound of 6, but
    // "Mégsem" counts from January to the last month before the gap, so both the range and the
    // bounds end at 4 and June is left out.
    for (int m : {1, 2, 3, 4, 6})
        pay(a, m);
    auto f = open_list<FathersLeaveForm>();
    EXPECT_EQ(month(*f, "tolho"), 5);
    EXPECT_EQ(f->spin_bounds("igho")->high, 6);
    f->press("c_megs", ui_);
    EXPECT_EQ(month(*f, "tolho"), 1);
    EXPECT_EQ(month(*f, "igho"), 4);
    EXPECT_EQ(f->spin_bounds("tolho")->high, 4);
    EXPECT_EQ(f->spin_bounds("igho")->high, 4);
}

TEST_F(FathersLeaveFormTest, WithoutAJanuaryRecordCancelSetsEverythingTo0) {
    const std::string a = employee("Apa", "Adam");
    // Without a January record the run from January has no length, so months and bound all become
    // 0 instead of starting at March.
    pay(a, 3);
    auto f = open_list<FathersLeaveForm>();
    f->press("c_megs", ui_);
    EXPECT_EQ(month(*f, "tolho"), 0);
    EXPECT_EQ(month(*f, "igho"), 0);
    EXPECT_EQ(f->spin_bounds("igho")->high, 0);
}

TEST_F(FathersLeaveFormTest, ARunOverTheRangeAndAReversedMonthRangeWithoutAnError) {
    const std::string a = employee("Apa", "Adam");
    pay(a, 4);
    pay(a, 5, {{"bertvtav", Decimal(30000)}});
    add("tavol", {{"azon", certificates::testing::CertificateData::month(a, 5)},
                  {"kod", std::string("31")},
                  {"tol", Date(2017, 5, 2)},
                  {"ig", Date(2017, 5, 3)},
                  {"nap", Decimal(2)}});
    // The months are left as the form opens them, which gives "05" for both htol and hig in the
    // row below.
    auto f = open_list<FathersLeaveForm>();
    whole_range(*f);
    EXPECT_TRUE(run_previewed(*f).empty());
    EXPECT_EQ(work_rows("AP", {"nap", "ft", "sorsz", "htol", "hig"}, "azon"),
              (std::vector<std::vector<std::string>>{{"2", "30000", "1", "05", "05"}}));
    f->edit("tolho", Decimal(5), ui_);
    // From 5 to 4 no month fits, so even the employee just listed is not found; the reversed range
    // ends in the ordinary notice of no data.
    f->edit("igho", Decimal(4), ui_);
    EXPECT_EQ(run_previewed(*f), std::vector<std::string>{"MEGJEGYZÉS: Nincs értékelhető adat"});
}

TEST_F(FathersLeaveFormTest, TheRightIsThatOfTvosz) {
    std::vector<std::string> asked;
    // Has to be set before open_list, since the right is asked while the form opens. The
    // comparison with a single element also proves that it is asked just once.
    app_.check_right = [&](const std::string& form, platform::prompt::Ui&) {
        asked.push_back(app::rights_key(form));
        return true;
    };
    auto f = open_list<FathersLeaveForm>();
    EXPECT_EQ(asked, std::vector<std::string>{"TVOSZ"});
}

} // namespace
} // namespace dax::statistics
