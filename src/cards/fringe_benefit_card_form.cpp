/*
 * Gathers the inputs of a run from the form, the firm record and the constants table, then leaves
 * the work to build_fringe_benefit_cards. A successful build also sets the flag that state() reads
 * to show the copy button.
 */
#include "cards/fringe_benefit_card_form.h"

#include "cards/card_records.h"
#include "cards/fringe_benefit_card.h"

namespace dax::cards {

FringeBenefitCardForm::FringeBenefitCardForm(const forms::AppContext& app)
    : ListForm(app, k_form, "Szja tv. 71 § szerinti béren kívüli juttatások", "BKJUT",
               ListOptions().employee_range({Order::Name, Order::Key}).with_year_bounds()) {}

forms::BoxState FringeBenefitCardForm::state(const std::string& box) const {
    forms::BoxState s = ListForm::state(box);
    if (box == "exbe") s.visible = copy_shown_;
    return s;
}

bool FringeBenefitCardForm::build(platform::prompt::Ui& ui) {
    FringeBenefitRun run;
    run.cazon = cazon();
    run.year = card_year(year());
    run.by_key = range().order() == Order::Key;
    // A missing firm record gives zero here, and run.k19 likewise keeps its default when kkonst
    // has no record.
    run.tjutkeret = ceg().eof() ? Decimal() : ceg().num("tjutkeret");
    run.firm = firm();
    platform::store::Cursor k = env().cursor("kkonst");
    k.go_top();
    if (!k.eof()) run.k19 = k.num("k19");
    build_fringe_benefit_cards(env(), run, work_table("BKJ"), range_employees(),
                               [&](const std::string& name) { show_progress(ui, name); });
    // Reached when the build has not thrown, so a failed first run leaves the button hidden.
    // Nothing here resets the flag.
    copy_shown_ = true;
    return true;
}

} // namespace dax::cards
