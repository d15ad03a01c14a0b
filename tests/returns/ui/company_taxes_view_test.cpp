/*
 * Opens the company taxes form over two seeded `cado` rows and asks the Qt model behind its grid
 * which cells accept typing. The view is built only once the form is open, and the answers come
 * from the item flags, so no cell editor is started.
 */
#include <gtest/gtest.h>

#include <QTableView>

#include "forms/ui/form_view.h"
#include "returns/company_taxes_form.h"
#include "support/firm_month.h"

namespace dax::returns {
namespace {

class CompanyTaxesViewTest : public dax::testing::FirmMonthData {};

TEST_F(CompanyTaxesViewTest, TheAmountTakesTypingOnPayerRowsAndTheWithheldTaxOnTheOthers) {
    // The checks address rows by number: `002` is expected in row 0 and `009` in row 1.
    for (const char* kod : {"002", "009"})
        add("cado", {{"cazon", std::string("ABC")},
                     {"evho", std::string("201705")},
                     {"kod", std::string(kod)},
                     {"megn", std::string("tétel")}});
    CompanyTaxesForm form(app_);
    ASSERT_TRUE(form.open(ui_));
    forms::ui::FormView v(form, ui_);
    v.show();
    auto* grid = v.findChild<QTableView*>("cado");
    ASSERT_NE(grid, nullptr);
    const auto editable = [&](int row, int column) {
        return bool(grid->model()->flags(grid->model()->index(row, column)) & Qt::ItemIsEditable);
    };
    // Columns: Kód, Megnevezés, Összeg, SZJA, EHO22, EHO14, Msz-SZJA.
    EXPECT_TRUE(editable(0, 2));
    EXPECT_FALSE(editable(0, 6));
    EXPECT_FALSE(editable(1, 2));
    EXPECT_TRUE(editable(1, 6));
    // SZJA stays closed even on the row whose amount is open.
    EXPECT_FALSE(editable(0, 3));
}

} // namespace
} // namespace dax::returns
