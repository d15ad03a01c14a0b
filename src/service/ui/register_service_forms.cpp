/*
 * Fills the form registry with openers for the service subsystem, each stored under a form's
 * `k_form` name. An opener builds its object only when that name is opened, so the install
 * settings are read at opening and not at registration. Some openers hand a window to the working
 * or modal wrapper; others run a windowless program to its end inside the call. The special-tasks
 * form gets the registry's tool list and a callback into the same registry, so control can pass
 * from that form back to the openers registered here.
 */
#include "service/ui/register_service_forms.h"

#include "app/menu.h"
#include "app/ui/register_forms.h"
#include "forms/ui/report_output_dialog.h"
#include "returns/import_file.h"
#include "schema/install_settings.h"
#include "service/allowance_check_form.h"
#include "service/backup_forms.h"
#include "service/client_repair_form.h"
#include "service/client_staff_import.h"
#include "service/directory_name_split.h"
#include "service/eji_form.h"
#include "service/employee_move.h"
#include "service/hr_takeover_form.h"
#include "service/new_year.h"
#include "service/reorganisation_form.h"
#include "service/service_tasks_form.h"
#include "service/student_dialogs.h"
#include "service/work_number_dialogs.h"

namespace dax::service::ui {

namespace {

// The registered tools with the captions of the menu data, in the menu's order.
std::vector<Tool> tool_list(const app::FormRegistry& registry) {
    std::vector<Tool> out;
    for (const std::string& form : registry.tools()) {
        // A tool without a menu entry is still listed, with this empty caption. The inner loop
        // does not stop at a match, so when several entries name the same form the last prompt
        // wins.
        std::string caption;
        for (const app::MenuForm& t : app::main_menu().tools)
            if (t.form == form) caption = t.prompt;
        out.push_back({form, caption});
    }
    return out;
}

// Gives the new form its own report host before the caller gets it, so the host is in place when
// the form is opened. The extra arguments are taken by value and moved into the constructor after
// the context.
template <class F, class... Args> std::unique_ptr<F> with_host(forms::AppContext& a, Args... args) {
    auto f = std::make_unique<F>(a, std::move(args)...);
    f->set_report_host(std::make_unique<forms::ui::QtLstHost>());
    return f;
}

std::string client_code() {
    return schema::InstallSettings::installed().get(k_client_code_setting, k_client_code_default);
}

// A program without a window: its rights check, then its run; it ends the event wait.
template <class P> app::Opener program() {
    return [](app::OpenContext& oc) {
        // The program lives on the stack, so its run has to finish its work before it returns.
        P p(app::ui::app_of(oc), client_code());
        // A false from `open` skips the run but not the end of the wait below; a refused start
        // would otherwise leave the caller waiting.
        if (p.open(oc.ui)) p.run(oc.ui);
        if (oc.end_wait) oc.end_wait();
    };
}

} // namespace

void register_service_forms(app::FormRegistry& registry) {
    // The opener is stored in the registry and also refers to it, so it stays bound to this very
    // object.
    registry.add(ServiceTasksForm::k_form, app::ui::working_form([&registry](forms::AppContext& a) {
                     // The tool list is taken when the form is built, so it also holds tools
                     // registered further down. The callback refers to `a`, which therefore has to
                     // live as long as the form.
                     return std::make_unique<ServiceTasksForm>(
                         a, ServiceCodes::installed(), tool_list(registry),
                         [&registry, &a](const std::string& form, platform::prompt::Ui& ui) {
                             // The tool runs beside this form: its end does not end the event
                             // wait; the registry's opener makes its own rights check.
                             app::OpenContext oc{ui, [] {}, &a};
                             registry.open(form, oc);
                         });
                 }));
    registry.add(DirectoryNameSplit::k_form, [](app::OpenContext& oc) {
        // A temporary that is built, run and destroyed in this one statement, before the wait is
        // ended. Unlike `program`, it has no separate `open` step and takes no client code.
        DirectoryNameSplit(app::ui::app_of(oc)).run(oc.ui);
        if (oc.end_wait) oc.end_wait();
    });
    using forms::AppContext;
    registry.add(EjiForm::k_form,
                 app::ui::working_form([](AppContext& a) { return with_host<EjiForm>(a); }));
    // The tools no menu opens, reached by their names (the tool list of the special tasks).
    registry.add(HrTakeoverForm::k_form,
                 app::ui::modal_form([](AppContext& a) { return with_host<HrTakeoverForm>(a); }));
    registry.add(StudentEntryDialog::k_form, app::ui::modal_form([](AppContext& a) {
                     return std::make_unique<StudentEntryDialog>(a);
                 }));
    registry.add(ApprovalDialog::k_form, app::ui::modal_form([](AppContext& a) {
                     return std::make_unique<ApprovalDialog>(a);
                 }));
    registry.add(ClientStaffImport::k_form, program<ClientStaffImport>());
    registry.add(DefaultSupplements::k_form, program<DefaultSupplements>());
    registry.add(AllowanceCheckForm::k_form, app::ui::modal_form([](AppContext& a) {
                     return with_host<AllowanceCheckForm>(a);
                 }));
    registry.add(ClientRepairForm::k_form, app::ui::working_form([](AppContext& a) {
                     return with_host<ClientRepairForm>(
                         a, returns::expand_home(schema::InstallSettings::installed().get(
                                k_repair_folder_setting, k_repair_folder_default)));
                 }));
    registry.add(AddonEmployeeFinder::k_form, app::ui::modal_form([](AppContext& a) {
                     return std::make_unique<AddonEmployeeFinder>(a);
                 }));
    // The setting names the firm for which the form hides its button for adding numbers.
    registry.add(WorkNumberForm::k_form, app::ui::modal_form([](AppContext& a) {
                     return std::make_unique<WorkNumberForm>(
                         a, schema::InstallSettings::installed().get(k_no_adding_setting,
                                                                     k_no_adding_default));
                 }));
    // `Date::today` is passed as a function, not as a date, so the form can ask for the day when
    // it needs it, even if it stays open past midnight.
    registry.add(BackupForm::k_form, app::ui::working_form([](AppContext& a) {
                     return std::make_unique<BackupForm>(
                         a, Date::today,
                         next_year_program(schema::InstallSettings::installed().get(
                             k_next_year_program_setting)));
                 }));
    registry.add(ReorganisationForm::k_form, app::ui::working_form([](AppContext& a) {
                     // One copy of the settings serves both reads, so source and target come from
                     // the same state.
                     const auto settings = schema::InstallSettings::installed();
                     return std::make_unique<ReorganisationForm>(
                         a, settings.get(k_move_source_setting, k_move_source_default),
                         settings.get(k_move_target_setting, k_move_target_default));
                 }));
    registry.add(SendForm::k_form, app::ui::working_form([](AppContext& a) {
                     return std::make_unique<SendForm>(
                         a, schema::InstallSettings::installed().get(k_developer_email_setting));
                 }));
}

} // namespace dax::service::ui
