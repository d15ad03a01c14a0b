#include "statistics/ui/register_statistics_forms.h"

#include "cards/ui/list_form_opener.h"
#include "statistics/fathers_leave_form.h"
#include "statistics/health_insurance_report.h"
#include "statistics/micro_region_list.h"
#include "statistics/szocho_checklist_form.h"

namespace dax::statistics::ui {

void register_statistics_forms(app::FormRegistry& registry) {
    registry.add(MicroRegionForm::k_form, cards::ui::list_form<MicroRegionForm>());
    registry.add(HealthInsuranceReportForm::k_form,
                 cards::ui::list_form<HealthInsuranceReportForm>());
    registry.add(SzochoChecklistForm::k_form, cards::ui::list_form<SzochoChecklistForm>());
    registry.add(FathersLeaveForm::k_form, cards::ui::list_form<FathersLeaveForm>());
}

} // namespace dax::statistics::ui
