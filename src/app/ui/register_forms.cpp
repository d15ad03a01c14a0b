#include "app/ui/register_forms.h"

#include <QApplication>

#include "app/about_box.h"
#include "app/exit_form.h"
#include "app/users_form.h"
#include "employees/deduction_priorities_form.h"
#include "employees/employee_form.h"
#include "employees/funds_form.h"
#include "employees/ui/deductions_view.h"
#include "employees/ui/dependants_view.h"
#include "employees/ui/finder_dialogs.h"
#include "employees/ui/group_wage_change_view.h"
#include "employees/ui/personal_sheet_view.h"
#include "employees/ui/photo_view.h"
#include "employees/ui/previous_employer_view.h"
#include "employees/ui/registration_view.h"
#include "forms/ui/form_view.h"
#include "forms/ui/report_output_dialog.h"
#include "setup/calendar_form.h"
#include "setup/pay_item_parameters_form.h"
#include "setup/ui/code_tables_open.h"
#include "setup/ui/register_setup_forms.h"

namespace dax::app::ui {

AppContext& app_of(OpenContext& oc) {
    return *std::any_cast<AppContext*>(oc.app);
}

Opener working_form(ModelFactory make) {
    return [make = std::move(make)](OpenContext& oc) {
        employees::ui::install_postcode_finder(app_of(oc), oc.ui);
        forms::ui::open_working_form(make(app_of(oc)), oc.ui, oc.end_wait);
    };
}

Opener modal_form(ModelFactory make) {
    return [make = std::move(make)](OpenContext& oc) {
        auto model = make(app_of(oc));
        forms::ui::run_dialog(*model, oc.ui);
        if (oc.end_wait) oc.end_wait();
    };
}

void register_forms(FormRegistry& registry) {
    registry.add("utkr", working_form([](AppContext& a) {
                     auto f = std::make_unique<employees::EmployeeForm>(a);
                     f->set_finder(employees::ui::run_employee_finder);
                     f->set_report_host(std::make_unique<forms::ui::QtLstHost>());
                     return f;
                 }));
    registry.add("nevjegy", modal_form([](AppContext&) {
                     return std::make_unique<AboutBox>(AboutBox::current());
                 }));
    registry.add("jog", working_form([](AppContext& c) { return std::make_unique<UsersForm>(c); }));
    // The exit form's farewell ends the program once the logout is stamped.
    registry.add("vege", working_form([](AppContext& c) {
                     return std::make_unique<ExitForm>(c, [] { QApplication::quit(); });
                 }));
    setup::ui::register_setup_forms(registry);
    registry.add("levkr", working_form(employees::ui::make_deductions_form));
    registry.add("opkr", working_form([](AppContext& c) {
                     return std::make_unique<employees::FundsForm>(c);
                 }));
    registry.add("prikrb", working_form([](AppContext& c) {
                     return std::make_unique<employees::DeductionPrioritiesForm>(c);
                 }));
    registry.add("eltkr", working_form(employees::ui::make_dependants_form));
    registry.add("k2ev", working_form(employees::ui::make_previous_employer_form));
    registry.add("nytv", working_form(employees::ui::make_registration_form));
    registry.add("bervalt", working_form(employees::ui::make_group_wage_change_form));
    registry.add("tkar", working_form(employees::ui::make_personal_sheet_form));
    registry.add("foto", [](OpenContext& oc) {
        employees::ui::open_photo_form(app_of(oc), oc.ui, oc.end_wait);
    });
    registry.add("kodkr", working_form(setup::ui::kodkr(registry)));
    registry.add("matkrb", working_form([](AppContext& c) {
                     return std::make_unique<setup::PayItemParametersForm>(c);
                 }));
    registry.add("krb4", working_form([](AppContext& c) {
                     return std::make_unique<setup::CalendarForm>(c);
                 }));
}

} // namespace dax::app::ui
