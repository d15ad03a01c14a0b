#include "statistics/ui/register_statistics_forms.h"

#include "cards/ui/list_form_opener.h"
#include "statistics/fathers_leave_form.h"
#include "statistics/szocho_checklist_form.h"

namespace dax::statistics::ui {

void register_statistics_forms(app::FormRegistry& registry) {
    using cards::ui::list_form;
    registry.add(SzochoChecklistForm::k_form, list_form<SzochoChecklistForm>());
    registry.add(FathersLeaveForm::k_form, list_form<FathersLeaveForm>());
}

} // namespace dax::statistics::ui
