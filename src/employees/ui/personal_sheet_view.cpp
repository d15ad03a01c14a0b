#include "employees/ui/personal_sheet_view.h"

#include "employees/personal_sheet_form.h"
#include "employees/ui/dependants_view.h"
#include "forms/ui/report_output_dialog.h"

namespace dax::employees::ui {

std::unique_ptr<forms::FormModel> make_personal_sheet_form(forms::AppContext& app) {
    auto form = std::make_unique<PersonalSheetForm>(app);
    form->set_finder(find_employee);
    form->set_report_host(std::make_unique<forms::ui::QtLstHost>());
    return form;
}

} // namespace dax::employees::ui
