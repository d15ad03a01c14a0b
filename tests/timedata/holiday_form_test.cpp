// The holiday form: ranges in its four orders, computing, modification, the two lists and the
// absence viewer.
#include "timedata/holiday_form.h"

#include "holiday_fixture.h"

namespace dax::timedata::testing {
namespace {

using Order = employees::EmployeeRange::Order;

// Three employees who differ in what the tests need: a_ is there all year, b_ enters on 15 March
// 2017, and c_ has code 47, which computing and the lists pass over. The paying places are 01 for
// a_ and 02 for b_ and c_.
class HolidayFormTest : public HolidayForms {
protected:
    HolidayFormTest() {
        a_ = employee("000000000001", Date(1980, 1, 1));
        b_ = employee("000000000002", Date(1990, 1, 1), Date(2017, 3, 15));
        c_ = employee("000000000003", Date(1985, 1, 1), Date(2010, 1, 1), "47");
        set("fotorzs", a_, "fh", "01");
        set("fotorzs", b_, "fh", "02");
        set("fotorzs", c_, "fh", "02");
        for (const auto& [code, name] : {std::pair{"01", "Pest"}, {"02", "Buda"}}) {
            store::Cursor p = db_->cursor("fizhkod");
            p.append_blank();
            p.replace("cazon", k_firm);
            p.replace("kod", code);
            p.replace("megn", name);
        }
        form_ = std::make_unique<HolidayForm>(app_);
        auto host = std::make_unique<forms::ScriptedLstHost>();
        // The raw pointer is taken before the move, as host is null afterwards. The form takes
        // over the host, and host_ only serves to script it and look at it.
        host_ = host.get();
        form_->set_report_host(std::move(host));
    }
    // A failed ASSERT leaves only this helper; the calling test runs on.
    void open() { ASSERT_TRUE(form_->open(ui_)); }
    // Looks the row up afresh at each call, because row numbers change with the order chosen in
    // "rend". Gives -1 when the employee is not in the grid.
    int row_of(const std::string& azon) {
        for (int r = 0; r < form_->grid_rows("dolgozok"); ++r)
            if (std::get<std::string>(form_->grid_value("dolgozok", r, "azon")) == azon) return r;
        return -1;
    }
    // The first selection sets the start of the range and the second its end, so the same employee
    // twice makes a range of one.
    void pick(const std::string& from, const std::string& to) {
        form_->grid_select("dolgozok", row_of(from), ui_);
        form_->grid_select("dolgozok", row_of(to), ui_);
    }
    // The lines of the report table in print order: key, then the field.
    std::vector<std::string> lines(const std::string& field) {
        auto env = app_.open_env();
        store::Cursor r = env->cursor(form_->report_table());
        r.set_order("rmez");
        std::vector<std::string> out;
        for (r.go_top(); !r.eof(); r.skip()) {
            // Decimals and dates are printed by str(), and whatever else the field holds must be a
            // string, or std::get throws. Only strings lose their trailing spaces, so an empty
            // date keeps its blanks around the dots.
            const store::Value v = r.get(field);
            std::string t = std::holds_alternative<Decimal>(v) ? std::get<Decimal>(v).str()
                            : std::holds_alternative<Date>(v)
                                ? std::get<Date>(v).str()
                                : text::trim_right(std::get<std::string>(v));
            out.push_back(text::trim_right(r.str("azon")) + " " + t);
        }
        return out;
    }

    std::string a_, b_, c_;
    std::unique_ptr<HolidayForm> form_;
    forms::ScriptedLstHost* host_ = nullptr;
};

TEST_F(HolidayFormTest, OneEmployeeComputesWithoutAskingALongerRangeAsksFirst) {
    open();
    pick(a_, a_);
    form_->press("c_ok", ui_);
    EXPECT_TRUE(ui_.log().empty());
    EXPECT_TRUE(account(a_));
    EXPECT_FALSE(account(b_));

    // Cancel empties the range, so the next two selections start a new one.
    form_->press("c_megs", ui_);
    pick(a_, c_);
    ui_.answer(false);
    form_->press("c_ok", ui_);
    ASSERT_EQ(ui_.log().size(), 1u);
    EXPECT_EQ(ui_.log()[0].title, "Számitás több dolgozóra.");
    EXPECT_EQ(ui_.log()[0].text, "Indulhat?");
    EXPECT_FALSE(account(b_));
    // The refusal left the range in place, so a second "Ok" asks again without a new choice.
    ui_.answer(true);
    form_->press("c_ok", ui_);
    EXPECT_TRUE(account(b_));
    // From 15 March 292 of 365 days remain: 21 × 292 / 365 = 16.8, rounded to 17, and 21 − 17 = 4
    // is the reduction.
    EXPECT_EQ(account(b_)->csszab, Decimal(4)); // entered on 15 March, S 21: 16.8 due
    EXPECT_FALSE(account(c_));                  // code 47 is not computed
}

TEST_F(HolidayFormTest, APayingPlaceRangeTakesEveryEmployeeOfThePlaces) {
    const std::string d = employee("000000000004", Date(1970, 1, 1));
    set("fotorzs", d, "fh", "03");
    open();
    form_->edit("rend", std::string("FH"), ui_);
    EXPECT_EQ(form_->range().order(), Order::PayingPlace);
    // The range now holds place codes, not employees: "01" to "02" takes in a_, b_ and c_, and
    // leaves out d at "03".
    pick(a_, b_);
    EXPECT_EQ(form_->range().tol(), "01");
    EXPECT_EQ(form_->range().ig(), "02");
    EXPECT_EQ(form_->range().ordx(), "FH");
    ui_.answer(true);
    form_->press("c_ok", ui_);
    EXPECT_TRUE(account(a_));
    EXPECT_TRUE(account(b_));
    EXPECT_FALSE(account(d));
    // The entitlement list of the same range, grouped by paying place.
    host_->press("preview");
    form_->press("c_info", ui_);
    EXPECT_EQ(host_->opened(), std::vector<std::string>{"k4sz"});
    // c_ belongs to place 02 as well but has no line, because of code 47. The totals below are 26
    // for a_ and 21 − 4 = 17 for b_.
    EXPECT_EQ(lines("rmezm"), (std::vector<std::string>{a_ + " 01     Pest", b_ + " 02     Buda"}));
    EXPECT_EQ(lines("ossz"), (std::vector<std::string>{a_ + " 26", b_ + " 17"}));
}

TEST_F(HolidayFormTest, ACollectionPlaceRangeWorksInTheViewerToo) {
    set("fotorzs", a_, "gyhely", "G1");
    absence(a_, "07", Date(2017, 2, 1), Date(2017, 2, 3));
    open();
    form_->edit("rend", std::string("GYHE"), ui_);
    pick(a_, a_);
    form_->press("tavollet", ui_);
    EXPECT_TRUE(form_->viewer_visible());
    EXPECT_EQ(form_->grid_rows("tavol"), 1);
}

// Each button checks the range itself: computing refuses an empty one, the list a reversed one,
// and the viewer one whose two ends differ. The messages are cleared between the steps so that
// each check sees just its own.
TEST_F(HolidayFormTest, RangeErrors) {
    open();
    form_->press("c_ok", ui_);
    EXPECT_EQ(ui_.messages(), std::vector<std::string>{"HIBA: Hibás választás."});
    ui_.clear();
    pick(b_, a_); // a reversed range
    form_->press("c_info", ui_);
    EXPECT_EQ(ui_.messages(), std::vector<std::string>{"HIBA: Hibás választás."});
    ui_.clear();
    form_->press("c_megs", ui_);
    pick(a_, b_);
    form_->press("tavollet", ui_);
    EXPECT_EQ(ui_.messages(), std::vector<std::string>{"HIBA: A tól és ig nem egyforma."});
    EXPECT_FALSE(form_->viewer_visible());
}

TEST_F(HolidayFormTest, ModificationIsStoredOnOkAndDroppedOnCancel) {
    open();
    // Code 47: not computed, but it can be modified.
    form_->grid_select("dolgozok", row_of(c_), ui_);
    form_->edit("feladat", std::string("MODO"), ui_);
    ASSERT_TRUE(form_->modifying());
    // Modification works on one employee, so the single selection fills both ends of the range.
    EXPECT_EQ(form_->range().tol(), form_->range().ig());
    EXPECT_EQ(std::get<Decimal>(form_->value("alapszab")), Decimal(20));
    EXPECT_FALSE(account(c_)); // not stored yet
    EXPECT_FALSE(form_->state("c_info").enabled);
    form_->press("c_megs", ui_);
    EXPECT_FALSE(form_->modifying());
    EXPECT_FALSE(account(c_));
    EXPECT_EQ(form_->range().tol(), "");

    form_->grid_select("dolgozok", row_of(c_), ui_);
    form_->edit("feladat", std::string("MODO"), ui_);
    EXPECT_TRUE(form_->edit("beszab", Decimal(3), ui_));
    // The refused value does not replace the 3 entered before, which is what "Ok" stores.
    EXPECT_FALSE(form_->edit("beszab", Decimal(100), ui_));
    EXPECT_EQ(ui_.last_title(), "HIBA");
    form_->press("c_ok", ui_);
    EXPECT_FALSE(form_->modifying());
    ASSERT_TRUE(account(c_));
    EXPECT_EQ(account(c_)->beszab, Decimal(3));
    EXPECT_EQ(account(c_)->alapszab, Decimal(20));
}

TEST_F(HolidayFormTest, ModificationInAnotherOrderTakesTheChosenEmployee) {
    open();
    form_->edit("rend", std::string("AZON"), ui_);
    form_->grid_select("dolgozok", row_of(b_), ui_);
    form_->edit("feladat", std::string("MODO"), ui_);
    ASSERT_TRUE(form_->modifying());
    // Modification switches the form from the AZON order to the name order, so the range key is
    // rebuilt from the name and the row of b_ has to be looked up again.
    EXPECT_EQ(form_->range().order(), Order::Name);
    EXPECT_EQ(form_->range().ordx(), "DNEV");
    EXPECT_EQ(form_->range().tol(), " KOVACS ANNA 000000000002"); // szn + nevind
    EXPECT_EQ(form_->grid_current("dolgozok"), row_of(b_));
    form_->press("c_ok", ui_);
    EXPECT_EQ(account(b_)->csszab, Decimal(4));
    EXPECT_FALSE(account(a_));
}

TEST_F(HolidayFormTest, TheCorrectionMayNotPassTheStudyLeave) {
    open();
    form_->grid_select("dolgozok", row_of(a_), ui_);
    form_->edit("feladat", std::string("MODO"), ui_);
    ASSERT_TRUE(form_->edit("taszab", Decimal(2), ui_));
    ui_.clear();
    // A negative correction may take away at most the study leave: with 2 days, -3 is refused and
    // -2 accepted.
    EXPECT_FALSE(form_->edit("szkorr", Decimal(-3), ui_));
    EXPECT_EQ(ui_.messages(), std::vector<std::string>{"HIBA: Nem lehet több,mint a tanulmányi"});
    EXPECT_TRUE(form_->edit("szkorr", Decimal(-2), ui_));
    // Lowering the study leave afterwards: "Ok" refuses and stores nothing.
    ASSERT_TRUE(form_->edit("taszab", Decimal(0), ui_));
    ui_.clear();
    // The edit of "taszab" did not look at the correction, so "Ok" has to compare the two again:
    // -2 against 0 fails. The form stays in modification, and the entry can be put right and
    // stored.
    form_->press("c_ok", ui_);
    EXPECT_EQ(ui_.messages(), std::vector<std::string>{"HIBA: Nem lehet több,mint a tanulmányi"});
    EXPECT_TRUE(form_->modifying());
    EXPECT_FALSE(account(a_));
    ASSERT_TRUE(form_->edit("szkorr", Decimal(0), ui_));
    form_->press("c_ok", ui_);
    EXPECT_TRUE(account(a_));
}

TEST_F(HolidayFormTest, FinalSettlementListsTheHolidayAbsencesWithHours) {
    absence(a_, "03", Date(2017, 2, 6), Date(2017, 2, 7));
    set("tavol", a_ + "201702", "ora", Decimal(16));
    absence(a_, "03", Date(2016, 12, 30), Date(2016, 12, 30)); // starts last year: no line
    absence(a_, "07", Date(2017, 3, 1), Date(2017, 3, 1));     // not a holiday
    month(a_, 1, 0);
    // The hours a day come from this record, not from January's 8: 26 days × 6 = 156 hours due,
    // less the 16 taken leaves 140.
    month(a_, 2, 2, 0, "", 6);
    open();
    pick(a_, b_);
    ui_.answer(true);
    form_->press("c_ok", ui_);
    form_->edit("lista", std::string("VEG"), ui_);
    host_->press("preview");
    form_->press("c_info", ui_);
    EXPECT_EQ(host_->opened(), std::vector<std::string>{"k4sz1"});
    // a_: S 26 less one day of type C: ossz 26 − 0.07 → 26; 6 hours a day.
    EXPECT_EQ(lines("tol"), (std::vector<std::string>{a_ + " 2017.02.06", b_ + "     .  .  "}));
    // b_ has no holiday absence and still gets one line, with an empty date and zeros.
    EXPECT_EQ(lines("szabnap"), (std::vector<std::string>{a_ + " 2", b_ + " 0"}));
    EXPECT_EQ(lines("f_ora"), (std::vector<std::string>{a_ + " 16", b_ + " 0"}));
    EXPECT_EQ(lines("s_ora"), (std::vector<std::string>{a_ + " 156", b_ + " 0"}));
    EXPECT_EQ(lines("m_ora"), (std::vector<std::string>{a_ + " 140", b_ + " 0"}));
}

// This test never calls previous(), so a directory of last year could only have been made by the
// form.
TEST_F(HolidayFormTest, NothingToPrintIsSaid) {
    open();
    pick(c_, c_); // code 47 is not listed
    form_->press("c_info", ui_);
    EXPECT_EQ(ui_.messages(), std::vector<std::string>{"MEGJEGYZÉS: Nincs értékelhető adat"});
    EXPECT_TRUE(host_->opened().empty());
    // Without last year's directory the form says nothing of it and makes none.
    EXPECT_FALSE(std::filesystem::exists(prev_dir_));
}

TEST_F(HolidayFormTest, TheViewerShowsBothYearsByDate) {
    // Written before the form is opened, so that last year's directory is there for it to find.
    absence(previous(), a_, "12", Date(2016, 11, 2), Date(2016, 11, 3));
    absence(a_, "07", Date(2017, 2, 1), Date(2017, 2, 3));
    absence(a_, "03", Date(2017, 1, 10), Date(2017, 1, 10)); // no insurance code: not shown
    absence(a_, "12", Date(2017, 1, 5), Date(2017, 1, 4));   // start after its end
    open();
    pick(a_, a_);
    form_->press("tavollet", ui_);
    // Two of the four absences remain, and last year's comes first.
    ASSERT_EQ(form_->grid_rows("tavol"), 2);
    EXPECT_EQ(std::get<Date>(form_->grid_value("tavol", 0, "tol")), Date(2016, 11, 2));
    EXPECT_EQ(std::get<std::string>(form_->grid_value("tavol", 1, "kod")), "07");
    form_->press("c_megs", ui_);
    EXPECT_FALSE(form_->viewer_visible());
}

TEST_F(HolidayFormTest, ANewEmployeeOfTheMasterFormGetsHisAccount) {
    // Works without the form being opened and reaches the same reduction of 4 as a computation
    // from the form.
    new_employee_account(app_, *db_, b_, ui_);
    ASSERT_TRUE(account(b_));
    EXPECT_EQ(account(b_)->csszab, Decimal(4));
}

} // namespace
} // namespace dax::timedata::testing
