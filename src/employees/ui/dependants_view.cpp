#include "employees/ui/dependants_view.h"

#include "employees/dependants_form.h"
#include "employees/finders.h"
#include "employees/ui/finder_dialogs.h"
#include "forms/ui/table_copy_dialog.h"

namespace dax::employees::ui {

bool find_employee(platform::store::Cursor& fotorzs, const std::string& cazon,
                   platform::prompt::Ui& ui) {
    EmployeeFinder kerd(fotorzs, cazon);
    run_employee_finder(kerd, ui);
    return !kerd.result().empty();
}

std::unique_ptr<forms::FormModel> make_dependants_form(forms::AppContext& app) {
    auto form = std::make_unique<DependantsForm>(app);
    form->set_finder(find_employee);
    form->set_copy_dialog(
        [](platform::store::Database& env, forms::TableCopyRequest request, platform::prompt::Ui&) {
            forms::ui::exbe(env, std::move(request), nullptr);
        });
    return form;
}

} // namespace dax::employees::ui
