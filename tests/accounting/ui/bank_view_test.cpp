// The bank transfer form in the generic view: the SWIFT grid stands only under the BNP layout.
#include <gtest/gtest.h>

#include <QTableView>

#include "accounting/accounting_fixture.h"
#include "accounting/bank_form.h"
#include "forms/ui/form_view.h"

namespace {

using namespace dax;
using forms::ui::FormView;

class BankView : public accounting::testing::AccountingData {};

// The view is built over a model that is already open, and one record with code 10 gives the code
// grid its single row.
TEST_F(BankView, TheSwiftGridFollowsTheLayoutChoice) {
    add("levkod", {{"kod", std::string("10")}, {"megn", std::string("Letiltás")}});
    accounting::BankForm model(app_);
    ASSERT_TRUE(model.open(ui_));
    FormView view(model, ui_);
    auto* codes = static_cast<QTableView*>(view.widget("levkod"));
    EXPECT_EQ(codes->model()->rowCount(), 1);
    // The view is not shown here, so isVisible() would be false either way; isVisibleTo() asks
    // whether the grid would appear along with the view.
    EXPECT_FALSE(view.widget("swift")->isVisibleTo(&view));
    ASSERT_TRUE(model.edit("banktip", std::string("4"), ui_));
    // The edit goes to the model directly, so the view is refreshed before its widgets are read
    // again.
    view.refresh();
    EXPECT_TRUE(view.widget("swift")->isVisibleTo(&view));
    EXPECT_TRUE(forms::ui::grab_to_png(view, (work_.path() / "bank.png").string()));
}

} // namespace
