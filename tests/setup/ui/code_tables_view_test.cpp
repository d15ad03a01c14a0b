// The code-table form in the generic view: every page lays out, the code box shows only while it
// is in use, and a code typed there reaches the grid.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>

#include "forms/ui/form_view.h"
#include "setup/codes_fixture.h"

namespace dax::setup::testing {
namespace {

using forms::ui::FormView;

class CodeTablesView : public CodesDir {};

TEST_F(CodeTablesView, EveryPageLaysOutAndTheCodeBoxShowsOnlyWhileInUse) {
    auto model = open_form();
    FormView view(*model, ui_);
    auto* tabs = view.findChild<QTabWidget*>();
    ASSERT_NE(tabs, nullptr);
    ASSERT_EQ(tabs->count(), CodeTablesForm::k_pages);
    EXPECT_EQ(tabs->tabText(CodeTablesForm::k_tvok), "Távollét oka");
    for (int page = 0; page < tabs->count(); ++page) {
        SCOPED_TRACE(page);
        tabs->setCurrentIndex(page);
        view.refresh();
        EXPECT_FALSE(view.widget("k_kertxt" + std::to_string(page + 1))->isVisibleTo(&view));
    }
    tabs->setCurrentIndex(CodeTablesForm::k_berkod);
    view.refresh();
    auto* grid = static_cast<QTableView*>(view.widget("berkod"));
    const int rows = grid->model()->rowCount();
    EXPECT_EQ(rows, model->grid_rows("berkod"));
    static_cast<QPushButton*>(view.widget("c_belep"))->click();
    auto* box = static_cast<QLineEdit*>(view.widget("k_kertxt1"));
    EXPECT_TRUE(box->isVisibleTo(&view));
    EXPECT_EQ(box->text(), "0");
    model->edit("k_kertxt1", forms::Value(std::string("345")), ui_);
    view.refresh();
    EXPECT_FALSE(box->isVisibleTo(&view));
    EXPECT_EQ(grid->model()->rowCount(), rows + 1);
    EXPECT_TRUE(forms::ui::grab_to_png(view, (work_.path() / "kodkr.png").string()));
}

} // namespace
} // namespace dax::setup::testing
