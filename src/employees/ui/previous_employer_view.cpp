#include "employees/ui/previous_employer_view.h"

#include "employees/previous_employer_form.h"
#include "employees/ui/dependants_view.h"

namespace dax::employees::ui {

std::unique_ptr<forms::FormModel> make_previous_employer_form(forms::AppContext& app) {
    auto form = std::make_unique<PreviousEmployerForm>(app);
    form->set_finder(find_employee);
    return form;
}

} // namespace dax::employees::ui
