// The employee master form in the generic view: every page is built and the employee shown.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTabWidget>
#include <cstdlib>

#include "employees/employee_form.h"
#include "employees/master_fixture.h"
#include "forms/ui/form_view.h"

namespace {

using namespace dax;

// Adds nothing to the fixture and only gives this suite its own name.
class EmployeeFormView : public employees::testing::MasterData {};

TEST_F(EmployeeFormView, ShowsTheEmployeeOnNinePages) {
    add_employee(key("000007"), "Kovács", "János", "KOVACSJANOS", "8123456786", "123456788");
    employees::EmployeeForm model(app_);
    ASSERT_TRUE(model.open(ui_));
    // The view works on model and ui_, so the model is declared first and outlives it.
    forms::ui::FormView view(model, ui_);
    auto* pages = view.findChild<QTabWidget*>("pages");
    ASSERT_TRUE(pages);
    EXPECT_EQ(pages->count(), 9);
    // Tabs count from 0, so index 8 is the ninth and last page.
    EXPECT_EQ(pages->tabText(8).toStdString(), "HAVI JÁRANDÓSÁGOK");
    auto* dnev = static_cast<QLineEdit*>(view.widget("fotorzs.dnev"));
    EXPECT_EQ(dnev->text().toStdString(), "Kovács");
    EXPECT_TRUE(dnev->isReadOnly());
    // When DAX_GRAB is set, its value is passed on as the output path for a picture of the view.
    if (const char* out = std::getenv("DAX_GRAB")) forms::ui::grab_to_png(view, out);
}

} // namespace
