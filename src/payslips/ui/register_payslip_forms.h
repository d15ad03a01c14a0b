#pragma once
// The payslip and monthly-list subsystem's forms in the program's form registry: the pay-item
// list, the gross and net analytics, the deducted contributions list, the pay-out list, the
// deductions list and the month-range analytics.
#include "app/form_registry.h"

namespace dax::payslips::ui {

void register_payslip_forms(app::FormRegistry& registry);

} // namespace dax::payslips::ui
