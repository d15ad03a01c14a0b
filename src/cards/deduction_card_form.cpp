/*
 * Gathers the choices of the form into a `DeductionCardRun`: the employee range, the ticked codes,
 * the working year and a progress callback. `build_deduction_card` then fills the `LNK` table that
 * `output()` names for the report.
 */
#include "cards/deduction_card_form.h"

#include "cards/item_grid.h"
#include "core/text.h"
#include "timedata/holiday_account.h"

namespace dax::cards {

DeductionCardForm::DeductionCardForm(const forms::AppContext& app)
    : ListForm(app, k_form, k_caption, "LEVKAR",
               ListOptions()
                   .employee_range({Order::Name, Order::Key})
                   .with_item_choice("levkod", false, true)
                   .without_spreadsheet()) {}

forms::Form DeductionCardForm::layout() const {
    return with_item_columns(ListForm::layout().without_frame_buttons(),
                             {{"kod", "Kód", 6}, {"megn", "Megevezés", 24}, item_tick_column()});
}

bool DeductionCardForm::build(platform::prompt::Ui& ui) {
    DeductionCardRun run;
    run.table = work_table("LNK");
    run.cazon = cazon();
    run.employees = range_employees();
    run.year = timedata::working_year_of(evho(), app().fo_aktev);
    // Rows that are not ticked or whose code is not a number are passed over. With nothing ticked
    // `codes` stays empty, no slot matches, and the card has no lines.
    for (int i = 0; i < items().rows(); ++i) {
        const auto& row = items().row(i);
        Decimal kod;
        if (row.ticked && Decimal::try_parse(text::trim(row.kod), kod))
            run.codes.insert(static_cast<int>(kod.int_part()));
    }
    // The callback refers to `ui` and this form, so `run` must not outlive this call.
    run.progress = [this, &ui](const std::string& s) { show_progress(ui, s); };
    build_deduction_card(env(), run);
    return true;
}

} // namespace dax::cards
