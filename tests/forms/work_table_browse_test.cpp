/*
 * Runs browse_work_table on a small two-row work table and compares what the window showed with
 * what the table holds afterwards. The fixture builds the table anew for each test, ScriptedUi
 * plays the user with cell edits queued before the call, and cell() reads the stored result back.
 * Together the tests fix an all-or-nothing rule: good edits are stored, and one bad cell discards
 * them all.
 */
#include "forms/work_table_browse.h"

#include <gtest/gtest.h>

#include "core/text.h"
#include "platform/prompt/scripted_ui.h"
#include "platform/store/cursor.h"
#include "support/temp_dir.h"

namespace dax::forms {
namespace {

using platform::prompt::ScriptedUi;
using platform::store::C;
using platform::store::N;

class WorkTableBrowseTest : public ::testing::Test {
protected:
    void SetUp() override {
        env_ = platform::store::Database::open(catalogue_, {.database = dir_.path() / "dax.db",
                                                            .work_file = dir_.path() / "W01.db",
                                                            .create = true});
        // The table has to be created before a cursor can open it. The widths matter later: szv
        // takes 7 characters, ft is declared as 8 with 2 decimals.
        env_->create_work_table({"W01QUB", {C("szv", 7), N("ft", 8, 2)}, {}});
        auto t = env_->cursor("W01QUB");
        t.append({{"szv", std::string("Bér")}, {"ft", Decimal(1000)}});
        t.append({{"szv", std::string("Járulék")}, {"ft", Decimal(-5)}});
    }
    // Record numbers start at 1, but browse_edit counts rows from 0, so an edit of row 1 is read
    // back with cell(2, ...).
    std::string cell(int recno, const char* field) {
        auto t = env_->cursor("W01QUB");
        t.go(recno);
        return field == std::string("ft") ? t.num(field).str(2) : text::trim_right(t.str(field));
    }

    // Members are destroyed in reverse order, so the database goes before the catalogue and the
    // directory it was opened with.
    dax::testing::TempDir dir_;
    platform::store::Catalogue catalogue_;
    std::unique_ptr<platform::store::Database> env_;
    ScriptedUi ui_;
};

TEST_F(WorkTableBrowseTest, ShowsTheRowsAndKeepsTheChangedCells) {
    ui_.browse_edit(1, "ft", "-7.5").browse_edit(0, "szv", "Prémia");
    ASSERT_TRUE(browse_work_table(*env_, "W01QUB", "Tételes", ui_));
    ASSERT_EQ(ui_.log().back().kind, ScriptedUi::Entry::Browse);
    EXPECT_EQ(ui_.log().back().title, "Tételes");
    const auto& shown = ui_.browsed();
    ASSERT_EQ(shown.columns.size(), 2u);
    EXPECT_EQ(shown.columns[0].name, "szv");
    // The rows as first shown: still -5.00, although the script changes this cell to -7.5.
    EXPECT_EQ(shown.rows[1], (std::vector<std::string>{"Járulék", "-5.00"}));
    EXPECT_EQ(cell(1, "szv"), "Prémia");
    EXPECT_EQ(cell(2, "ft"), "-7.50");
    EXPECT_EQ(cell(2, "szv"), "Járulék");
}

// A cell its field cannot hold is named, and no change of the window is stored.
TEST_F(WorkTableBrowseTest, ACellThatDoesNotFitStoresNothing) {
    // "Nyolcszáz" has 9 characters for 7 places, "12x" is no number, and 1234567.5 has too many
    // digits for ft.
    for (const auto& [column, typed] : std::vector<std::pair<std::string, std::string>>{
             {"szv", "Nyolcszáz"}, {"ft", "12x"}, {"ft", "1234567.5"}}) {
        ui_.clear();
        // The first edit is valid by itself; it is there to show that the bad one in the next row
        // holds it back too.
        ui_.browse_edit(0, "ft", "3").browse_edit(1, column, typed);
        EXPECT_FALSE(browse_work_table(*env_, "W01QUB", "Tételes", ui_)) << typed;
        EXPECT_EQ(ui_.last_title(), "HIBA");
        // The user is told the row counted from 1, so row 1 of the script is "2. sor".
        EXPECT_NE(ui_.last_text().find("2. sor"), std::string::npos) << ui_.last_text();
        EXPECT_NE(ui_.last_text().find(column), std::string::npos) << ui_.last_text();
        EXPECT_EQ(cell(1, "ft"), "1000.00") << typed;
    }
}

} // namespace
} // namespace dax::forms
