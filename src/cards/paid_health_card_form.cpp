/*
 * Binds the card's calculation to the shared list form: the constructor picks the range options,
 * and the build step fills the work table that is then printed.
 */
#include "cards/paid_health_card_form.h"

#include "cards/card_records.h"
#include "cards/paid_health_card.h"

namespace dax::cards {

PaidHealthCardForm::PaidHealthCardForm(const forms::AppContext& app)
    : ListForm(app, k_form, "Megfizetett egészdégbiztositási járulék", "MEGFIZE",
               ListOptions()
                   .employee_range({Order::Name, Order::Key})
                   .with_year_bounds()
                   .without_spreadsheet()) {}

bool PaidHealthCardForm::build(platform::prompt::Ui& ui) {
    build_paid_health_cards(env(), {cazon(), card_year(year()), firm()}, work_table("MGF"),
                            range_employees(),
                            [&](const std::string& name) { show_progress(ui, name); });
    // The employee count is not used, so a range without pay records also reports success.
    return true;
}

} // namespace dax::cards
