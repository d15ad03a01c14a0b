// The entry form's payslip buttons hand the employee on screen over.
#include <gtest/gtest.h>

#include "payroll/entry_form.h"
#include "payroll_fixture.h"

namespace dax::payroll {
namespace {

namespace store = platform::store;

class EntryFormHandoverTest : public testing::PayrollData {};

TEST_F(EntryFormHandoverTest, TheButtonsHandTheEmployeeOnScreenOver) {
    const std::string kiss = add_employee("000000000001", "Kiss Anna");
    set_today(Date(2017, 3, 31), "201703");
    store::Cursor b = db_->cursor("ber");
    b.append_blank();
    b.replace("azon", kiss + "201703");
    b.replace("berido", 100000);
    EntryForm f(app_);
    auto host = std::make_shared<forms::ScriptedLstHost>();
    HandoverSetup s;
    s.host = host;
    s.reports_dir = std::filesystem::path(DAX_SOURCE_DIR) / "reports";
    f.set_handover(s);
    ASSERT_TRUE(f.open(ui_));
    ui_.clear();
    f.press("inform", ui_);
    EXPECT_EQ(host->outputs().size(), 1u);
    // Without the firm's mail switch the mail button does nothing at all.
    f.press("email", ui_);
    EXPECT_TRUE(ui_.messages().empty());
    EXPECT_EQ(f.context_menu("email").size(), 1u);
}

} // namespace
} // namespace dax::payroll
