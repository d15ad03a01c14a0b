// The notice before the monthly return: it opens on a workstation without a firm and shows its
// seventeen fixed lines with the exit button alone.
#include <gtest/gtest.h>

#include "returns/monthly_return_notice.h"
#include "support/firm_month.h"

namespace dax::returns::testing {
namespace {

class MonthlyReturnNoticeTest : public dax::testing::FirmMonthData {};

TEST_F(MonthlyReturnNoticeTest, SeventeenFixedLinesAndTheExit) {
    platform::store::Cursor h = db_->cursor("hvez");
    h.go_top();
    h.replace("cazon", std::string());
    MonthlyReturnNotice notice(app_);
    ASSERT_TRUE(notice.open(ui_));
    const forms::Form f = notice.layout();
    EXPECT_EQ(f.caption, "Fontos! ");
    EXPECT_TRUE(f.modal);
    ASSERT_EQ(f.buttons.size(), 1u);
    ASSERT_EQ(f.pages.size(), 1u);
    ASSERT_EQ(notice.grid_rows("sorok"), 17);
    const std::vector<std::string> shown = {
        std::get<std::string>(notice.grid_value("sorok", 0, "sor"))};
    EXPECT_EQ(shown[0], "1608-as bevallás zavartalan elkészítése érdekében három teendőre külön "
                        "is felhívjuk a figyelmüket:");
}

} // namespace
} // namespace dax::returns::testing
