/*
 * Adds the deduction repair form to the given registry under its own k_form, with a lambda that
 * builds the model.
 */
#include "engine/ui/register_engine_forms.h"

#include "app/ui/register_forms.h"
#include "engine/deduction_repair.h"

namespace dax::engine::ui {

void register_engine_forms(app::FormRegistry& registry) {
    registry.add(DeductionRepairForm::k_form, app::ui::working_form([](forms::AppContext& a) {
                     return std::make_unique<DeductionRepairForm>(a);
                 }));
}

} // namespace dax::engine::ui
