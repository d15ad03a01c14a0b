#include "service/ui/register_service_forms.h"

#include "app/ui/register_forms.h"
#include "forms/ui/report_output_dialog.h"
#include "returns/import_file.h"
#include "schema/install_settings.h"
#include "service/allowance_check_form.h"
#include "service/client_repair_form.h"
#include "service/client_staff_import.h"
#include "service/hr_takeover_form.h"
#include "service/work_number_dialogs.h"

namespace dax::service::ui {

namespace {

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
        P p(app::ui::app_of(oc), client_code());
        if (p.open(oc.ui)) p.run(oc.ui);
        if (oc.end_wait) oc.end_wait();
    };
}

} // namespace

void register_service_forms(app::FormRegistry& registry) {
    using forms::AppContext;
    // The tools no menu opens, reached by their names (the tool list of the special tasks).
    registry.add(HrTakeoverForm::k_form,
                 app::ui::modal_form([](AppContext& a) { return with_host<HrTakeoverForm>(a); }));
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
    registry.add(WorkNumberForm::k_form, app::ui::modal_form([](AppContext& a) {
                     return std::make_unique<WorkNumberForm>(
                         a, schema::InstallSettings::installed().get(k_no_adding_setting,
                                                                     k_no_adding_default));
                 }));
}

} // namespace dax::service::ui
