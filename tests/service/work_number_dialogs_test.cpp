// The dialogs of the work-number add-on over its dBase files: the employee finder on the
// add-on's firm and month, and the work-number list with its adding.
#include <gtest/gtest.h>

#include "platform/store/dbf/dbf.h"
#include "service/work_number_dialogs.h"
#include "support/firm_month.h"
#include "support/numbered_employee.h"

namespace dax::service {
namespace {

namespace store = platform::store;
namespace dbf = platform::store::dbf;
using Strings = std::vector<std::string>;

// Three of the four rows in msz.dbf belong to firm ABC. The number 12 also exists under XYZ, so a
// list that ignored the firm would show a fourth row.
class WorkNumbers : public testing::FirmMonthData {
protected:
    WorkNumbers() {
        addon_context("ABC");
        // The numbers are stored out of order, 120 before 12 before 7. The list still opens on 12,
        // so its order comes neither from the file nor from numeric value, which would put 7
        // first.
        dbf::write(data_.path() / "msz.dbf",
                   {store::C("cazon", 3), store::C("msz", 6), store::C("megn", 40)},
                   {{std::string("ABC"), std::string("120"), std::string("Épület felújítás")},
                    {std::string("ABC"), std::string("12"), std::string("Karbantartás")},
                    {std::string("XYZ"), std::string("12"), std::string("Másik cégé")},
                    {std::string("ABC"), std::string("7"), std::string("ÉPÍTÉS")}});
    }
    // The add-on's context: a row of another workstation first.
    void addon_context(const std::string& cazon) {
        // The context has to be found by workstation: taking the first row would give firm XYZ and
        // month 201701. A test may call this again with another firm, but must do so before it
        // opens a dialog.
        dbf::write(data_.path() / "M_HVEZ.DBF",
                   {store::C("gep", 8), store::C("cazon", 3), store::C("evho", 6)},
                   {{std::string("GEP9"), std::string("XYZ"), std::string("201701")},
                    {std::string("GEP1"), cazon, std::string("201705")}});
    }
    // The argument is the code of the firm that may not add numbers. With the default ZOH, a form
    // opened for ABC allows adding.
    std::unique_ptr<WorkNumberForm> open_list(const std::string& no_adding = "ZOH") {
        auto f = std::make_unique<WorkNumberForm>(app_, no_adding);
        EXPECT_TRUE(f->open(ui_));
        return f;
    }
    std::string current(WorkNumberForm& f) {
        return std::get<std::string>(
            f.grid_value("munkaszamok", f.grid_current("munkaszamok"), "msz"));
    }
    // Reads the file again on each call, so it counts what has reached the disk, the row of XYZ
    // included: 4 at the start.
    std::size_t records() { return dbf::read(data_.path() / "msz.dbf").rows.size(); }
};

TEST_F(WorkNumbers, SearchesByNumberOrNameAndReturnsThePickedNumber) {
    auto f = open_list();
    ASSERT_EQ(f->grid_rows("munkaszamok"), 3); // the firm's only
    EXPECT_EQ(current(*f), "12");
    ASSERT_TRUE(f->edit("mszam", std::string("7"), ui_));
    EXPECT_EQ(current(*f), "7");
    ASSERT_TRUE(f->edit("mszam", std::string("12"), ui_));
    EXPECT_EQ(current(*f), "12");
    ASSERT_TRUE(f->edit("mszam", std::string("ép"), ui_));
    // The names in capitals in the code page's order: "ÉPÍTÉS", then "ÉPÜLET FELÚJÍTÁS".
    EXPECT_EQ(current(*f), "7");
    // Rows count from 0. After the search by name the list is in name order: KARBANTARTÁS comes
    // first because a plain K sorts before É, then number 7, then 120 as row 2.
    EXPECT_EQ(f->grid_value("munkaszamok", 2, "msz"), forms::Value(std::string("120")));
    // Selecting a row is the pick itself: it sets the result and asks to close, with no button
    // pressed.
    f->grid_select("munkaszamok", 2, ui_);
    EXPECT_TRUE(f->close_requested());
    EXPECT_EQ(f->result(), "120");
    EXPECT_TRUE(ui_.log().empty());
}

TEST_F(WorkNumbers, AddsANewNumberOnlyWithANameAndNeverTwice) {
    auto f = open_list();
    EXPECT_FALSE(f->state("megn").visible);
    f->press("c_belep", ui_);
    EXPECT_TRUE(f->adding());
    EXPECT_TRUE(f->state("megn").visible);
    // Not a number: back to searching, nothing said.
    for (const char* bad : {"0", "A1"}) {
        ASSERT_TRUE(f->edit("mszam", std::string(bad), ui_));
        EXPECT_FALSE(f->adding()) << bad;
        // Each rejected entry ends the adding, so the button is pressed again. The last press
        // leaves the form adding for the duplicate check below.
        f->press("c_belep", ui_);
    }
    EXPECT_TRUE(ui_.log().empty());
    ASSERT_TRUE(f->edit("mszam", std::string("12"), ui_));
    EXPECT_EQ(ui_.messages(), Strings{"HIBA: Már van ilyen munkaszám"});
    EXPECT_FALSE(f->adding());
    ui_.clear();
    f->press("c_belep", ui_);
    ASSERT_TRUE(f->edit("mszam", std::string("31"), ui_));
    // A name of spaces counts as blank. The whole entry is dropped, the accepted number 31 with
    // it, so the file still holds 4 records.
    ASSERT_TRUE(f->edit("megn", std::string("  "), ui_));
    EXPECT_EQ(ui_.messages(), Strings{"HIBA: Kitöltetlen megnevezés"});
    EXPECT_FALSE(f->adding());
    EXPECT_EQ(records(), 4u);

    f->press("c_belep", ui_);
    // 31 is accepted a second time, because the abandoned attempt above stored nothing.
    ASSERT_TRUE(f->edit("mszam", std::string("31"), ui_));
    ASSERT_TRUE(f->edit("megn", std::string("Új csarnok"), ui_));
    EXPECT_FALSE(f->adding());
    EXPECT_EQ(current(*f), "31");
    const dbf::Table t = dbf::read(data_.path() / "msz.dbf");
    ASSERT_EQ(t.rows.size(), 5u);
    // The new record comes last, at index 4, and carries the firm of the add-on's context, which
    // the user never typed.
    EXPECT_EQ(text::trim(t.str(t.rows[4], "cazon")), "ABC");
    EXPECT_EQ(text::trim(t.str(t.rows[4], "megn")), "Új csarnok");
}

TEST_F(WorkNumbers, TheFirmWithoutAddingCanOnlyPick) {
    // The context is rewritten before the form opens. ZOH has no row in msz.dbf, and the list
    // opens all the same.
    addon_context("ZOH");
    auto f = open_list("ZOH");
    EXPECT_FALSE(f->state("c_belep").visible);
    // Hiding the button is not the whole rule: a press that reaches the form anyway must not start
    // the adding.
    f->press("c_belep", ui_);
    EXPECT_FALSE(f->adding());
    // Another firm may add.
    auto g = open_list("XXX");
    EXPECT_TRUE(g->state("c_belep").visible);
}

TEST_F(WorkNumbers, WithoutTheAddOnsFilesTheDialogsSayThereIsNothing) {
    // msz.dbf stays in place, so the missing context file is enough to keep both dialogs from
    // opening.
    std::filesystem::remove(data_.path() / "M_HVEZ.DBF");
    WorkNumberForm list(app_, "ZOH");
    EXPECT_FALSE(list.open(ui_));
    AddonEmployeeFinder finder(app_);
    EXPECT_FALSE(finder.open(ui_));
    EXPECT_EQ(ui_.messages(), (Strings{"MEGJEGYZÉS: Nincs értékelhető adat",
                                       "MEGJEGYZÉS: Nincs értékelhető adat"}));
}

TEST_F(WorkNumbers, TheEmployeeFinderFindsALeaverByNumberOnlyAndMarksTheMonth) {
    const std::string kiss = testing::add_numbered_employee(
        *db_, "ABC", {{"dnev", std::string("Kiss")}, {"nevind", std::string("KISS")}});
    // Nagy left on 31 March 2017, before the context's month of May. He stays in the grid, but
    // typing his name does not find him; typing his number does.
    const std::string nagy = testing::add_numbered_employee(*db_, "ABC",
                                                            {{"dnev", std::string("Nagy")},
                                                             {"nevind", std::string("NAGY")},
                                                             {"szn", std::string("K")},
                                                             {"kilepdat", Date(2017, 3, 31)},
                                                             {"szamfejt", std::string("IIIIM")}});
    // A namesake in another firm: the grid must still hold two rows, and the search for Nagy must
    // not land here.
    testing::add_numbered_employee(
        *db_, "XYZ", {{"dnev", std::string("Nagy")}, {"nevind", std::string("NAGY")}});
    AddonEmployeeFinder f(app_);
    ASSERT_TRUE(f.open(ui_));
    EXPECT_EQ(f.grid_rows("dolgozok"), 2);
    EXPECT_FALSE(f.type("Nagy"));
    EXPECT_TRUE(f.type("kis"));
    EXPECT_EQ(f.chosen(), kiss);
    EXPECT_TRUE(f.type("000002"));
    EXPECT_EQ(f.chosen(), nagy);
    const int row = f.grid_current("dolgozok");
    EXPECT_EQ(f.grid_style("dolgozok", row, "dnev").foreground, forms::colours::leaver);
    EXPECT_EQ(f.grid_style("dolgozok", row, "dnev").background, forms::colours::month_flag);
    // With two rows, 1 - row is the other one, whichever order the grid uses. Kiss is given no
    // szamfejt here and his row keeps an empty background.
    EXPECT_EQ(f.grid_style("dolgozok", 1 - row, "dnev").background, "");
    // A click in the fifth column does not close it; one in the name does.
    f.grid_entered("dolgozok", row, "titul", ui_);
    EXPECT_FALSE(f.close_requested());
    f.grid_entered("dolgozok", row, "dnev", ui_);
    EXPECT_TRUE(f.close_requested());
    EXPECT_EQ(f.chosen(), nagy);
}

} // namespace
} // namespace dax::service
