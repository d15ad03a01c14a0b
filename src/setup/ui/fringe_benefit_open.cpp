/*
 * Gives the form's marking a newly opened environment, handed over in a shared pointer, and a
 * callback that runs a fresh picker on each call and returns its answer.
 */
#include "setup/ui/fringe_benefit_open.h"

#include "forms/ui/form_view.h"
#include "setup/fringe_benefit_marking.h"
#include "setup/fringe_benefit_picker.h"

namespace dax::setup::ui {

void install_fringe_benefits(CodeTablesForm& form, const forms::AppContext& app) {
    std::shared_ptr<platform::store::Database> env = app.open_env();
    setup::install_fringe_benefits(form, std::move(env), [](platform::prompt::Ui& ui) {
        FringeBenefitPicker picker;
        forms::ui::run_dialog(picker, ui);
        return picker.answer();
    });
}

} // namespace dax::setup::ui
