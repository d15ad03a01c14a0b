// The deduction repair's form: its own right, the status label and one transaction.
#include <gtest/gtest.h>

#include "engine/deduction_repair.h"
#include "support/firm_month.h"

namespace dax::engine {
namespace {

// The fixture adds nothing of its own; the name only groups the tests of the form.
class DeductionRepairFormTest : public dax::testing::FirmMonthData {};

TEST_F(DeductionRepairFormTest, RunsForTheAdministratorAndShowsTheLastKey) {
    const std::string key = "ABC000000000001201705";
    // The pay record's first slot names deduction 21 with 800 while levonas is still empty, so
    // exactly one row is missing. That is the 1 in the closing message and the single row counted
    // at the end.
    add("ber", {{"azon", key}, {"levkod0", Decimal(21)}, {"levert0", Decimal(800)}});
    DeductionRepairForm f(app_);
    ASSERT_TRUE(f.open(ui_));
    f.press("start", ui_);
    ASSERT_FALSE(ui_.log().empty());
    EXPECT_EQ(ui_.log().back().title, "KÖZLEMÉNY");
    EXPECT_EQ(ui_.log().back().text, "A levonások pótlása befejeződött: 1 levonás sor készült.");
    EXPECT_EQ(std::get<std::string>(f.value("inf1")), key);
    EXPECT_EQ(rows("levonas").size(), 1u);
}

TEST_F(DeductionRepairFormTest, AnotherUserNeedsTheFormsRight) {
    app_.session_user = "KOVACS";
    DeductionRepairForm f(app_);
    EXPECT_FALSE(f.open(ui_));
    ASSERT_FALSE(ui_.log().empty());
    EXPECT_EQ(ui_.log().back().title, "KÖZLEMÉNY");
    // The right is added after the refusal and the same form object is opened again, so the right
    // has to be looked up at each open and not kept from construction.
    add("jog",
        {{"usern", std::string("KOVACS")}, {"ablak", std::string("LEVATIR")}, {"jog", true}});
    EXPECT_TRUE(f.open(ui_));
}

} // namespace
} // namespace dax::engine
