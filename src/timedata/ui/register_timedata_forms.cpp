#include "timedata/ui/register_timedata_forms.h"

#include "app/ui/register_forms.h"
#include "employees/ui/dependants_view.h"
#include "forms/ui/report_output_dialog.h"
#include "forms/ui/table_copy_dialog.h"
#include "timedata/holiday_form.h"
#include "timedata/holiday_lists.h"
#include "timedata/holiday_tools.h"

namespace dax::timedata::ui {

namespace {

template <class List> std::unique_ptr<forms::FormModel> make_list(forms::AppContext& app) {
    auto form = std::make_unique<List>(app);
    form->set_report_host(std::make_unique<forms::ui::QtLstHost>());
    form->set_copy_dialog(
        [](platform::store::Database& env, forms::TableCopyRequest request, platform::prompt::Ui&) {
            forms::ui::exbe(env, std::move(request), nullptr);
        });
    return form;
}

} // namespace

void register_timedata_forms(app::FormRegistry& registry) {
    using app::ui::app_of;
    using app::ui::working_form;
    registry.add(HolidayForm::k_form, working_form([](forms::AppContext& app) {
                     auto form = std::make_unique<HolidayForm>(app);
                     form->set_finder(employees::ui::find_employee);
                     form->set_report_host(std::make_unique<forms::ui::QtLstHost>());
                     return form;
                 }));
    registry.add(HolidayListForm::k_form, working_form(make_list<HolidayListForm>));
    registry.add(HolidaySchedulingForm::k_form, working_form(make_list<HolidaySchedulingForm>));
    // The tools no menu opens.
    registry.add(HolidayStartForm::k_form, working_form([](forms::AppContext& app) {
                     return std::make_unique<HolidayStartForm>(app);
                 }));
    registry.add(HolidayCodeSixtyNine::k_form, [](app::OpenContext& oc) {
        HolidayCodeSixtyNine(app_of(oc)).run(oc.ui);
        if (oc.end_wait) oc.end_wait();
    });
    registry.add(HolidayCorrectionTool::k_form, [](app::OpenContext& oc) {
        HolidayCorrectionTool(app_of(oc), employees::ui::find_employee).run(oc.ui);
        if (oc.end_wait) oc.end_wait();
    });
}

} // namespace dax::timedata::ui
