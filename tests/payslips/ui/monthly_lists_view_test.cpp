#include <gtest/gtest.h>

#include <QTabWidget>
#include <QTableView>

#include "forms/ui/form_view.h"
#include "payslips/contributions_list.h"
#include "payslips/deductions_list.h"
#include "payslips/gross_net.h"
#include "payslips/pay_item_list.h"
#include "payslips/payout_list.h"
#include "support/firm_month.h"

namespace dax::payslips {
namespace {

class MonthlyListsViewTest : public dax::testing::FirmMonthData {};

TEST_F(MonthlyListsViewTest, EveryListShowsItsPagesAndTickColumns) {
    add("berkod", {{"kod", std::string("  1")}, {"megn", std::string("Prémium")}});
    add("levkod", {{"kod", std::string("13")}, {"megn", std::string("Letiltás")}});
    add("khelykod", {{"cazon", std::string("ABC")}, {"kod", std::string("K1")}});
    struct Case {
        std::unique_ptr<forms::FormModel> form;
        int pages;
        const char* ticks; // the grid whose third column is a tick box, or nullptr
    };
    std::vector<Case> cases;
    cases.push_back({std::make_unique<PayItemListForm>(app_), 3, PayItemListForm::k_items});
    cases.push_back({std::make_unique<GrossNetForm>(app_), 2, GrossNetForm::k_places});
    cases.push_back({std::make_unique<DeductionsListForm>(app_), 3, DeductionsListForm::k_kinds});
    cases.push_back({std::make_unique<ContributionsForm>(app_), 0, nullptr});
    cases.push_back({std::make_unique<PayoutListForm>(app_), 0, nullptr});
    for (Case& c : cases) {
        SCOPED_TRACE(c.form->layout().name);
        ASSERT_TRUE(c.form->open(ui_));
        forms::ui::FormView v(*c.form, ui_);
        v.show();
        auto* tabs = v.findChild<QTabWidget*>();
        EXPECT_EQ(tabs ? tabs->count() : 0, c.pages);
        if (!c.ticks) continue;
        auto* grid = v.findChild<QTableView*>(c.ticks);
        ASSERT_NE(grid, nullptr);
        ASSERT_EQ(grid->model()->rowCount(), 1);
        EXPECT_TRUE(grid->model()->flags(grid->model()->index(0, 2)) & Qt::ItemIsUserCheckable);
    }
}

} // namespace
} // namespace dax::payslips
