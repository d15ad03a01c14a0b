/*
 * Checks the figures behind the absence fee, first the functions that compute them and then the
 * form that gathers them into the atlag table, and last the month bounds of a second form. A
 * gathering runs from "gyujt" through the kind ("fajta") and the scope ("kor") to c_ok, which
 * reports how many rows it made or changed. Current-year kinds take the employees who entered this
 * year, previous-year kinds read the older ones' pay records from another folder, which must be
 * chosen first.
 */
#include "timedata/absence_fee_base.h"

#include <gtest/gtest.h>

#include "forms/values.h"
#include "forms_fixture.h"
#include "timedata/pay_items.h"

namespace dax::timedata {
namespace {

using testing::Fields;
using testing::FormData;
namespace store = platform::store;
using platform::prompt::Answer;

// Item 30 counts its pre-entered value as overtime, item 31 its amount as performance wage.
class AbsenceFeeBase : public FormData {
protected:
    // The loop writes both flags on every matrix record, so whatever the fixture put there,
    // exactly one item counts as overtime and one as performance wage. The record number is the
    // item number.
    AbsenceFeeBase() {
        store::Cursor m = db_->cursor("matrix");
        for (m.go_top(); !m.eof(); m.skip()) {
            m.replace("tvtulora", m.recno() == 30);
            m.replace("tvdarabb", m.recno() == 31);
        }
        // The second firm is needed by the test that gathers over all firms.
        add("ceg", {{"cazon", std::string("XYZ")}, {"nev", std::string("Másik Bt.")}});
        // An entrant of this year and an older employee.
        uj_ = add_employee("1", "Uj", {{"belep", Date(2017, 2, 1)}, {"besber1", Decimal(1000)}});
        // The two entry dates put one employee under the current-year rule and one under the
        // previous-year rule. The wage in besber1 comes back as tv01.
        regi_ =
            add_employee("2", "Regi", {{"belep", Date(2010, 1, 1)}, {"besber1", Decimal(2000)}});
    }
    std::unique_ptr<AbsenceFeeBaseForm> open() {
        auto f = std::make_unique<AbsenceFeeBaseForm>(app_);
        // The host is a member of the fixture and so outlives every form a test opens.
        f->set_report_host(&host_);
        EXPECT_TRUE(f->open(ui_));
        return f;
    }
    // The kind goes in as the enum's number in text form, and scope "1" means all firms. A refused
    // c_ok leaves the form in Gathering, so a test can press it again without calling this once
    // more.
    void gather(AbsenceFeeBaseForm& f, FeeKind kind, bool all) {
        f.press("gyujt", ui_);
        f.edit("fajta", std::to_string(static_cast<int>(kind)), ui_);
        f.edit("kor", std::string(all ? "1" : "2"), ui_);
        f.press("c_ok", ui_);
    }
    std::string uj_, regi_;
    forms::ScriptedLstHost host_;
};

TEST_F(AbsenceFeeBase, SupplementsByOvertimeAndShifts) {
    struct Case {
        const char* tvtuo;
        int pct;
    };
    // The upper limits belong to the lower step: exactly 50 gives 0 and exactly 100 gives 3, while
    // 50.5 already gives 3.
    for (const Case& c : {Case{"50", 0}, Case{"50.5", 3}, Case{"100", 3}, Case{"101", 5}})
        EXPECT_EQ(overtime_supplement(Decimal::parse(c.tvtuo)), Decimal(c.pct)) << c.tvtuo;
    EXPECT_EQ(shift_supplement("2"), Decimal::parse("7.5"));
    EXPECT_EQ(shift_supplement("3"), Decimal(15));
    EXPECT_EQ(shift_supplement("F"), Decimal(20));
    EXPECT_EQ(shift_supplement(" "), Decimal(0));
}

TEST_F(AbsenceFeeBase, FiguresOfTheYearsPayRecords) {
    add_pay_record(uj_ + "201702", {{"teltuo", Decimal(30)},
                                    {"berdb", Decimal(100000)},
                                    {"telora", Decimal(150)},
                                    {"bkod0", Decimal(30)},
                                    {"berft0", Decimal(5000)},
                                    {"bkod1", Decimal(31)},
                                    {"berft1", Decimal(20000)}});
    add_pay_record(uj_ + "201703", {{"teltuo", Decimal(10)}, {"telora", Decimal(10)}});
    add("potlek", {{"azon", uj_ + "201702"}, {"kod", pay_item_code(30)}, {"ft", Decimal(12)}});
    add("tstb", {{"azon", uj_}, {"muszaksz", std::string("3")}});
    store::Cursor ber = db_->cursor("ber"), pot = db_->cursor("potlek"), tstb = db_->cursor("tstb"),
                  mx = db_->cursor("matrix");
    // tvtuo is 30 + 10 from teltuo and 12 from the potlek row of item 30, so 52, which falls in
    // the 3 per cent step. tvdb is 100000 plus item 31's 20000; item 30's amount of 5000 enters
    // neither sum.
    const FeeFigures f = gather_fee_figures(ber, pot, tstb, mx, uj_, 2017, Decimal(1000));
    EXPECT_EQ(f.tvtuo, Decimal(52));
    EXPECT_EQ(f.tvtuosz, Decimal(3));
    EXPECT_EQ(f.tvmupsz, Decimal(15));
    EXPECT_EQ(f.tvdb, Decimal(120000));
    // The hours add up to only 160 but are taken as 200, just as 99 hours are in the previous-year
    // test.
    EXPECT_EQ(f.tvora, Decimal(200));
    // 120000 / 200 hours / a wage of 1000 = 0.6.
    EXPECT_EQ(f.tvtt, Decimal::parse("0.6"));
}

TEST_F(AbsenceFeeBase, TheEntrantsSupplementLeavesExistingRowsAndEmptyOnesAreNotMade) {
    // This row lets the test tell skipping from overwriting: 77 must survive the supplementing
    // kind, and the hand-entered 4 must survive both kinds.
    add("atlag", {{"azon", uj_}, {"tvtuo", Decimal(77)}, {"rbsz", Decimal(4)}});
    const std::string nagy =
        add_employee("3", "Nagy", {{"belep", Date(2017, 3, 1)}, {"besber1", Decimal(0)}});
    // Both new entrants have a wage of 0 and no pay records. Only Toth has a shift, so Toth gets a
    // row and Nagy, whose figures would all be zero, gets none.
    const std::string toth =
        add_employee("4", "Toth", {{"belep", Date(2017, 3, 1)}, {"besber1", Decimal(0)}});
    add("tstb", {{"azon", toth}, {"muszaksz", std::string("2")}});
    // A category row of Toth stays as it is.
    add("atlag", {{"azon", toth}, {"tvmez", std::string("PÓTLÉK")}, {"tvtuo", Decimal(9)}});
    auto f = open();
    gather(*f, FeeKind::CurrentAdd, false);
    EXPECT_EQ(ui_.last_title(), "MEGJEGYZÉS");
    EXPECT_EQ(ui_.last_text(), "Gyűjtött tételek száma: 1");
    EXPECT_EQ(averages(uj_)->num("tvtuo"), Decimal(77));
    EXPECT_FALSE(averages(nagy));
    auto t = averages(toth);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->num("tvmupsz"), Decimal::parse("7.5"));
    // This is 0 and not 9, so the new row stands beside the category row and has not taken its
    // values.
    EXPECT_EQ(t->num("tvtuo"), Decimal(0));
    EXPECT_FALSE(averages(regi_)); // the previous-year rule does nothing for this kind
    // The existing row of uj_, Toth's category row and Toth's new row.
    EXPECT_EQ(count("atlag"), 3);
    // The full kind overwrites the entrant's row but keeps its hand-entered per cent.
    gather(*f, FeeKind::CurrentFull, false);
    auto u = averages(uj_);
    // There is no pay record to gather from, so 77 is overwritten with 0.
    EXPECT_EQ(u->num("tvtuo"), Decimal(0));
    EXPECT_EQ(u->num("tv01"), Decimal(1000));
    EXPECT_EQ(u->num("rbsz"), Decimal(4));
    EXPECT_EQ(f->mode(), AbsenceFeeBaseForm::Mode::Idle);
}

TEST_F(AbsenceFeeBase, PreviousYearKindsNeedTheFolder) {
    auto f = open();
    EXPECT_EQ(f->folder(), AbsenceFeeBaseForm::k_no_folder);
    gather(*f, FeeKind::PreviousFull, false);
    EXPECT_EQ(ui_.last_text(), "Az előző évi könyvtár nincs kijelölve.");
    // The refusal keeps the form in Gathering, so the folder can be chosen now and c_ok pressed
    // again below.
    EXPECT_EQ(f->mode(), AbsenceFeeBaseForm::Mode::Gathering);
    // The fixture's work folder is no yearly data folder, so the choice is refused and the folder
    // stays unset.
    ui_.answer_file(work_.path().string());
    f->press("evgomb", ui_);
    EXPECT_EQ(ui_.last_text(), "A könyvtár hiányos,vagy nem aktuális.");
    EXPECT_EQ(f->folder(), AbsenceFeeBaseForm::k_no_folder);
    // The sibling folder of 2016 with the older employee's pay record.
    const auto dir16 = data_.path().parent_path() / "dax16w";
    std::filesystem::create_directories(dir16);
    {
        // The block releases prev before the form is given the folder.
        store::OpenOptions o;
        o.database = dir16 / "dax.db";
        o.create = true;
        auto prev = store::Database::open(schema::catalogue(), o);
        prev->create_missing_tables();
        dax::testing::append_row(*prev, "ber",
                                 {{"azon", regi_ + "201605"},
                                  {"teltuo", Decimal(101)},
                                  {"berdb", Decimal(50000)},
                                  {"telora", Decimal(99)}});
    }
    ui_.answer_file(dir16.string());
    f->press("evgomb", ui_);
    EXPECT_EQ(f->folder(), dir16.string());
    f->press("c_ok", ui_);
    // Only regi_ is counted, since uj_ entered this year.
    EXPECT_EQ(ui_.last_text(), "Gyűjtött tételek száma: 1");
    auto r = averages(regi_);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->num("tvtuo"), Decimal(101));
    EXPECT_EQ(r->num("tvtuosz"), Decimal(5));
    EXPECT_EQ(r->num("tvora"), Decimal(200));
    EXPECT_EQ(r->num("tv01"), Decimal(2000));
    // 50000 / 200 hours / a wage of 2000 = 0.125, where the wage comes from this year's master
    // data.
    EXPECT_EQ(r->num("tvtt"), Decimal::parse("0.125"));
    // Opened again, the sibling folder is proposed.
    EXPECT_EQ(open()->folder(), dir16.string());
}

TEST_F(AbsenceFeeBase, AllFirmsAsksFirstAndTakesOnlyTheUsersFirms) {
    const std::string other =
        add_employee("5", "Mas", {{"belep", Date(2017, 3, 1)}, {"besber1", Decimal(700)}}, "XYZ");
    // KATI has a right to firm ABC only, so the employee of XYZ must be left out of her gathering.
    add("jogc", {{"usern", std::string("KATI")}, {"cazon", std::string("ABC")}, {"jog", true}});
    auto f = open();
    // No and Cancel are treated alike: nothing is written and the form goes back to Idle.
    for (Answer a : {Answer::No, Answer::Cancel}) {
        ui_.answer_three(a);
        gather(*f, FeeKind::CurrentFull, true);
        EXPECT_EQ(f->mode(), AbsenceFeeBaseForm::Mode::Idle);
        EXPECT_EQ(count("atlag"), 0);
    }
    EXPECT_EQ(ui_.log().back().title, "INDULHAT?");
    app_.session_user = "KATI";
    ui_.answer_three(Answer::Yes);
    gather(*f, FeeKind::CurrentFull, true);
    EXPECT_TRUE(averages(uj_));
    EXPECT_FALSE(averages(other));
    // This user reaches the employee of XYZ without any row in jogc.
    app_.session_user = "RENDSZERGAZDA";
    ui_.answer_three(Answer::Yes);
    gather(*f, FeeKind::CurrentFull, true);
    EXPECT_EQ(averages(other)->num("tv01"), Decimal(700));
}

TEST_F(AbsenceFeeBase, ModifyingAndTheList) {
    auto f = open();
    f->press("c_info", ui_);
    EXPECT_EQ(ui_.last_text(), "A dolgozóknak nincs számitott/bevitt átlagbére.");
    // Outside Modify mode the field refuses the edit.
    EXPECT_FALSE(f->edit("rbsz", Decimal(4), ui_));
    f->press("c_modos", ui_);
    EXPECT_TRUE(f->edit("rbsz", Decimal(4), ui_));
    f->press("c_megs", ui_);
    // A cancelled edit must not leave an empty row behind for either employee.
    EXPECT_FALSE(averages(regi_));
    EXPECT_FALSE(averages(uj_));
    f->press("c_modos", ui_);
    f->edit("rbsz", Decimal(4), ui_);
    f->press("c_ok", ui_);
    // The key is read from the grid, so the test does not depend on which employee comes first.
    const std::string first = forms::text_of(f->grid_value("dolgozok", f->current(), "azon"));
    EXPECT_EQ(averages(first)->num("rbsz"), Decimal(4));
    // The host's button is scripted before c_info opens the list.
    host_.press("preview");
    f->press("c_info", ui_);
    EXPECT_EQ(host_.opened(), std::vector<std::string>{"tvgy"});
    store::Cursor w = db_->cursor(f->list_table());
    EXPECT_EQ(w.count(), 1);
}

TEST_F(AbsenceFeeBase, TheBareFormTakesTheMonthBounds) {
    add_pay_record(uj_ + "201702");
    add_pay_record(regi_ + "201705");
    AbsenceFeeDataForm f(app_);
    ASSERT_TRUE(f.open(ui_));
    EXPECT_EQ(f.months().low(), 2);
    EXPECT_EQ(f.months().high(), 5);
    // The bounds are the first and last month with a pay record, 2 and 5; the value starts at the
    // working month, March.
    EXPECT_EQ(f.months().value(), 3);
}

} // namespace
} // namespace dax::timedata
