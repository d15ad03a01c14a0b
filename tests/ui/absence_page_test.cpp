// The monthly entry's absence page on a 1366×768 screen: the counters stand in two columns under
// the absence list, and the page needs no scrolling.
#include <gtest/gtest.h>

#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>

#include "forms/ui/form_view.h"
#include "payroll/entry_form.h"
#include "payroll/payroll_fixture.h"

namespace {

using namespace dax;
using forms::ui::FormView;

class AbsencePage : public payroll::testing::PayrollData {};

TEST_F(AbsencePage, CountersStandInTwoColumnsAndThePageFitsTheScreen) {
    const std::string e = add_employee("000000000001", "Alma Bea");
    // The three rows share one key, the employee's key followed by year and month.
    add_row("ber", {{"azon", e + "201703"}, {"napiora", 8}});
    add_row("havi", {{"azon", e + "201703"}});
    add_row("tkieg", {{"azon", e + "201703"}, {"hetiido", 40}});
    payroll::EntryForm model(app_);
    ASSERT_TRUE(model.open(ui_));
    FormView view(model, ui_);
    const QSize want = view.sizeHint();
    view.resize(std::min(want.width(), 1366), std::min(want.height(), 768));
    view.show();
    auto* pages = view.findChild<QTabWidget*>("pages");
    ASSERT_NE(pages, nullptr);
    pages->setCurrentIndex(payroll::EntryForm::Tavollet);
    // Layout and scroll bars settle only when pending events are handled; measured earlier, the
    // positions could be those from before the page change.
    QApplication::processEvents();

    // Gives a box's top left corner in the view's coordinates, so boxes with different parents can
    // be compared.
    const auto at = [&](const char* box) { return view.widget(box)->mapTo(&view, QPoint()); };
    // etvfiz starts right of tanszab's right edge, which makes it the second column; sharing a y
    // with napiora puts both on one row, and that row lies below the list's bottom edge.
    EXPECT_GT(at("etvfiz").x(), at("tanszab").x() + view.widget("tanszab")->width());
    EXPECT_EQ(at("etvfiz").y(), at("napiora").y());
    EXPECT_GT(at("napiora").y(), at("tavol").y() + view.widget("tavol")->height());
    auto* area = qobject_cast<QScrollArea*>(pages->currentWidget());
    ASSERT_NE(area, nullptr);
    EXPECT_FALSE(area->verticalScrollBar()->isVisible());
    EXPECT_FALSE(area->horizontalScrollBar()->isVisible());
}

} // namespace
