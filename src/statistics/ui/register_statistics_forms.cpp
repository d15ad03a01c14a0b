#include "statistics/ui/register_statistics_forms.h"

#include "cards/ui/list_form_opener.h"
#include "employees/ui/dependants_view.h"
#include "statistics/fathers_leave_form.h"
#include "statistics/guard_lists_form.h"
#include "statistics/health_insurance_report.h"
#include "statistics/labour_statistics_form.h"
#include "statistics/micro_region_list.h"
#include "statistics/szocho_checklist_form.h"
#include "statistics/wage_survey_form.h"

namespace dax::statistics::ui {

namespace {

// The labour statistics find one employee for their analytics with the program's finder.
template <class F> app::Opener labour_statistics_form() {
    return app::ui::working_form([](forms::AppContext& a) {
        auto f = std::make_unique<F>(a);
        cards::ui::give_dialogs(*f);
        f->set_person_finder(employees::ui::find_employee);
        return f;
    });
}

} // namespace

void register_statistics_forms(app::FormRegistry& registry) {
    registry.add(MicroRegionForm::k_form, cards::ui::list_form<MicroRegionForm>());
    registry.add(HealthInsuranceReportForm::k_form,
                 cards::ui::list_form<HealthInsuranceReportForm>());
    registry.add(LabourReportForm::k_form, labour_statistics_form<LabourReportForm>());
    registry.add(AnnualNotesStatisticsForm::k_form,
                 labour_statistics_form<AnnualNotesStatisticsForm>());
    registry.add(SzochoChecklistForm::k_form, cards::ui::list_form<SzochoChecklistForm>());
    registry.add(FathersLeaveForm::k_form, cards::ui::list_form<FathersLeaveForm>());
    registry.add(GuardListsForm::k_form, cards::ui::list_form<GuardListsForm>());
    registry.add(WageSurveyForm::k_form, cards::ui::list_form<WageSurveyForm>());
}

} // namespace dax::statistics::ui
