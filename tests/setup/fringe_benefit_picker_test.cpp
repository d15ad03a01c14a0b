/*
 * Checks the fringe-benefit marking in three stages. The picker turns a pressed line into a string
 * of group, line number and text; tj_mark takes such a string from a callback, asks for
 * confirmation and returns a FringeMark; tj_propagate turns the marks of group 1 into flags on the
 * "matrix" records. The first two stages need no database, so they run as plain tests with a
 * scripted user interface, whose answers must be queued before the call that asks.
 */
#include "setup/fringe_benefit_picker.h"

#include <gtest/gtest.h>

#include "setup_fixture.h"

namespace {

using namespace dax;
using setup::FringeMark;
namespace store = dax::platform::store;

// The wording alone, without the "103" prefix: the picker's answer carries the prefix, the
// confirmation question must not.
const std::string k_line3 = "Széchenyi Pihenő Kártya kultúra, rekreáció évi 75.000 Ft-ig";

TEST(FringePicker, ALineClosesItWithItsGroupLineAndText) {
    setup::FringeBenefitPicker picker;
    platform::prompt::ScriptedUi ui;
    picker.press("sor3", ui);
    EXPECT_TRUE(picker.close_requested());
    EXPECT_EQ(picker.answer(), "103" + k_line3);

    setup::FringeBenefitPicker closed;
    closed.press("c_exit", ui);
    EXPECT_TRUE(closed.close_requested());
    EXPECT_EQ(closed.answer(), "");
}

TEST(FringeMarking, LineThreeConfirmedMarksTheItem) {
    const auto pick = [](platform::prompt::Ui&) { return "103" + k_line3; };
    platform::prompt::ScriptedUi ui;
    ui.answer(true);
    // The name is passed with trailing blanks, and the expected question below has them trimmed.
    EXPECT_EQ(setup::tj_mark(true, "252", "SZÉP kártya szabadidő  ", pick, ui),
              (FringeMark{true, 1, 3}));
    ASSERT_EQ(ui.log().size(), 1u);
    EXPECT_EQ(ui.log()[0].title, "RENDBEN VAN?");
    EXPECT_EQ(ui.log()[0].text, "252 SZÉP kártya szabadidő\n" + k_line3);

    ui.answer(false);
    // Answering no gives the same empty mark as clearing the box.
    EXPECT_EQ(setup::tj_mark(true, "252", "x", pick, ui), FringeMark{});
    // Clearing the box asks nothing.
    EXPECT_EQ(setup::tj_mark(false, "252", "x", pick, ui), FringeMark{});
    // Two questions were logged, one for the yes and one for the no. A third would mean that
    // clearing the box had asked too.
    EXPECT_EQ(ui.log().size(), 2u);
}

TEST(FringeMarking, ClosingThePickerLeavesTheItemUnmarkedWithTheNotice) {
    platform::prompt::ScriptedUi ui;
    const auto closed = [](platform::prompt::Ui&) { return std::string(); };
    EXPECT_EQ(setup::tj_mark(true, "252", "x", closed, ui), FringeMark{});
    EXPECT_EQ(ui.messages(), std::vector<std::string>{
                                 "KÖZLEMÉNY: Ön nem választotta ki,hogy a természetbeni juttás\n"
                                 "melyik csoportba tartozik.\n"
                                 "A juttatás megjelölést megszüntetem."});
    EXPECT_FALSE(ui.answers_left());
}

class FringeFlags : public dax::setup::testing::DataDir {};

TEST_F(FringeFlags, GroupOneItemsGetTheirFlagsOthersStayAsTheyWere) {
    store::Cursor m = db_->cursor("matrix");
    // Ten records are made on purpose, so that code 11 below has no record to write to.
    for (int n = 1; n <= 10; ++n) {
        m.append_blank();
        for (const char* f : {"bberplus", "nyjplus", "tb3plus", "ny33plus", "oszjarplus", "torol"})
            m.replace(f, true);
    }
    // Each entry is code, mark and group. Only 5 qualifies: 6 is in group 2, 7 has the group but
    // no mark, 8 has neither, and 11 lies past the last record and is left out of the result.
    const auto written = setup::tj_propagate(
        *db_, {{5, true, 1}, {6, true, 2}, {7, false, 1}, {8, false, 0}, {11, true, 1}});
    EXPECT_EQ(written, std::vector<int>{5});
    m.go(5);
    for (const auto& f : setup::fringe_set_flags())
        EXPECT_TRUE(m.logical(f)) << f;
    for (const auto& f : setup::fringe_cleared_flags())
        EXPECT_FALSE(m.logical(f)) << f;
    // "torol" is in neither flag list, so it keeps the value set above.
    EXPECT_TRUE(m.logical("torol"));
    for (int n : {6, 7, 8}) {
        m.go(n);
        EXPECT_TRUE(m.logical("bberplus")) << n;
        EXPECT_FALSE(m.logical("ajut25")) << n;
    }
}

} // namespace
