#include "ui/program_forms.h"

#include "app/ui/register_forms.h"
#include "employees/ui/register_employee_forms.h"
#include "setup/ui/register_setup_forms.h"
#include "timedata/ui/register_timedata_forms.h"

namespace dax::ui {

void register_program_forms(app::FormRegistry& registry) {
    app::ui::register_app_forms(registry);
    setup::ui::register_setup_forms(registry);
    employees::ui::register_employee_forms(registry);
    timedata::ui::register_timedata_forms(registry);
}

} // namespace dax::ui
