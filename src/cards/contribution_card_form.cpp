/*
 * Passes the chosen range, firm, working year and date to `build_contribution_cards`, which makes
 * the `JK` work table that `output()` names for the report.
 */
#include "cards/contribution_card_form.h"

#include "cards/card_records.h"
#include "cards/contribution_card.h"

namespace dax::cards {

ContributionCardForm::ContributionCardForm(const forms::AppContext& app)
    : ListForm(app, k_form, "Járulék karton", "JKAR",
               ListOptions().employee_range({Order::Name, Order::Key}).without_spreadsheet()) {}

bool ContributionCardForm::build(platform::prompt::Ui& ui) {
    build_contribution_cards(env(), {cazon(), card_year(year()), today(), firm()}, work_table("JK"),
                             range_employees(),
                             [&](const std::string& name) { show_progress(ui, name); });
    // The returned count is not used, so a range without pay records also ends with true.
    return true;
}

} // namespace dax::cards
