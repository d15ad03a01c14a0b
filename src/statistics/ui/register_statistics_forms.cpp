/*
 * Enters two forms in the registry it is given, each under its own `k_form` key with an opener
 * made by `list_form` for that class.
 */
#include "statistics/ui/register_statistics_forms.h"

#include "cards/ui/list_form_opener.h"
#include "statistics/health_insurance_report.h"
#include "statistics/micro_region_list.h"

namespace dax::statistics::ui {

void register_statistics_forms(app::FormRegistry& registry) {
    registry.add(MicroRegionForm::k_form, cards::ui::list_form<MicroRegionForm>());
    registry.add(HealthInsuranceReportForm::k_form,
                 cards::ui::list_form<HealthInsuranceReportForm>());
}

} // namespace dax::statistics::ui
