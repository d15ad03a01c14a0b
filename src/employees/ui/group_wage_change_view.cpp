#include "employees/ui/group_wage_change_view.h"

#include "employees/group_wage_change_form.h"
#include "forms/ui/report_output_dialog.h"

namespace dax::employees::ui {

std::unique_ptr<forms::FormModel> make_group_wage_change_form(forms::AppContext& app) {
    auto form = std::make_unique<GroupWageChangeForm>(app);
    form->set_report_host(std::make_unique<forms::ui::QtLstHost>());
    return form;
}

} // namespace dax::employees::ui
