/*
 * Fills one form registry for the whole program by handing it to each subsystem's registration
 * function in turn. It is also the place where subsystems are joined: the employee forms receive a
 * function of the holiday code as an argument.
 */
#include "ui/program_forms.h"

#include "accounting/ui/register_accounting_forms.h"
#include "app/ui/register_forms.h"
#include "cards/ui/register_card_forms.h"
#include "casual/ui/register_casual_forms.h"
#include "certificates/ui/register_certificate_forms.h"
#include "declarations/ui/register_declaration_forms.h"
#include "employees/ui/register_employee_forms.h"
#include "engine/ui/register_engine_forms.h"
#include "payroll/ui/register_payroll_forms.h"
#include "payslips/ui/register_payslip_forms.h"
#include "returns/ui/register_returns_forms.h"
#include "service/ui/register_service_forms.h"
#include "setup/ui/register_setup_forms.h"
#include "statistics/ui/register_statistics_forms.h"
#include "timedata/holiday_form.h"
#include "timedata/ui/register_timedata_forms.h"

namespace dax::ui {

// The registry belongs to the caller and is only added to here. A new subsystem needs its include
// and its call in this function, or its forms are not registered by it.
void register_program_forms(app::FormRegistry& registry) {
    app::ui::register_app_forms(registry);
    setup::ui::register_setup_forms(registry);
    // A new employee gets his holiday account of the working year.
    employees::ui::register_employee_forms(registry, timedata::new_employee_account);
    engine::ui::register_engine_forms(registry);
    accounting::ui::register_accounting_forms(registry);
    returns::ui::register_returns_forms(registry);
    payroll::ui::register_payroll_forms(registry);
    // Adds the time data forms themselves; the holiday account function passed to the employee
    // forms above does not register them.
    timedata::ui::register_timedata_forms(registry);
    payslips::ui::register_payslip_forms(registry);
    certificates::ui::register_certificate_forms(registry);
    declarations::ui::register_declaration_forms(registry);
    casual::ui::register_casual_forms(registry);
    cards::ui::register_card_forms(registry);
    statistics::ui::register_statistics_forms(registry);
    service::ui::register_service_forms(registry);
}

} // namespace dax::ui
