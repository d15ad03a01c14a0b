// The monthly entry form in the generic view: its five pages, the employee grid and the pages
// disabled in a closed month.
#include <gtest/gtest.h>

#include <QApplication>
#include <QBrush>
#include <QFont>
#include <QTabWidget>
#include <QTableView>

#include "forms/ui/form_view.h"
#include "payroll/entry_form.h"
#include "payroll/payroll_fixture.h"

namespace {

using namespace dax;
using forms::ui::FormView;

class EntryFormView : public payroll::testing::PayrollData {};

TEST_F(EntryFormView, PagesGridAndTheClosedMonth) {
    add_employee("000000000001", "Alma Bea");
    add_employee("000000000002", "Barna Cili");
    payroll::EntryForm model(app_);
    ASSERT_TRUE(model.open(ui_));
    FormView view(model, ui_);
    EXPECT_EQ(view.windowTitle().toStdString(), "Adatok rögzitése,számfejtés");
    auto* grid = static_cast<QTableView*>(view.widget("dolgozok"));
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->model()->rowCount(), 2);
    auto* pages = view.findChild<QTabWidget*>("pages");
    ASSERT_NE(pages, nullptr);
    EXPECT_EQ(pages->count(), 5);
    EXPECT_EQ(pages->tabText(4).toStdString(), "TÁVOLLÉTI DIJ");
    EXPECT_TRUE(view.widget("besber1")->isEnabled());

    set_firm("ndat", std::string("201703"));
    payroll::EntryForm locked(app_);
    ASSERT_TRUE(locked.open(ui_));
    FormView locked_view(locked, ui_);
    EXPECT_FALSE(locked_view.widget("besber1")->isEnabled());
    EXPECT_EQ(ui_.last_title(), "TEVÉKENYSÉG LETILTVA");
}

TEST_F(EntryFormView, TheGridDrawsTheMarksAndTheFocusStartsOnTheContractWage) {
    add_employee("000000000001", "Alma Bea");
    const std::string struck = add_employee("000000000002", "Barna Cili");
    set_employee(struck, "szamfejt", std::string("  M"));
    payroll::EntryForm model(app_);
    ASSERT_TRUE(model.open(ui_));
    FormView view(model, ui_);
    view.show();
    QApplication::setActiveWindow(&view);
    QApplication::processEvents();
    auto* grid = static_cast<QTableView*>(view.widget("dolgozok"));
    auto font = [&](int r) { return grid->model()->index(r, 0).data(Qt::FontRole).value<QFont>(); };
    EXPECT_TRUE(font(0).bold());
    EXPECT_EQ(grid->model()->index(0, 0).data(Qt::ForegroundRole).value<QBrush>().color(),
              QColor(forms::colours::current));
    EXPECT_TRUE(font(1).strikeOut());
    EXPECT_FALSE(font(1).bold());
    EXPECT_EQ(QApplication::focusWidget(), view.widget("besber1"));
}

} // namespace
