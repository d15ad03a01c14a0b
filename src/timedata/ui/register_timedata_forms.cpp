/*
 * Fills the form registry with factories keyed by each form's `k_form`; no form is built here,
 * only when its factory is called with the application context. The factories also attach what the
 * form classes leave to the UI layer: the employee finder, the report host and the table-copy
 * dialog. Small templates cover the usual combinations, and a lambda is written out where a form
 * needs a different mix. Two tools at the end run straight from the open context instead of being
 * returned as forms.
 */
#include "timedata/ui/register_timedata_forms.h"

#include "app/ui/register_forms.h"
#include "employees/ui/dependants_view.h"
#include "forms/ui/report_output_dialog.h"
#include "forms/ui/table_copy_dialog.h"
#include "timedata/absence_entry_form.h"
#include "timedata/absence_fee_base.h"
#include "timedata/attendance_sheet_import.h"
#include "timedata/client_time_import.h"
#include "timedata/frame_balance_form.h"
#include "timedata/holiday_form.h"
#include "timedata/holiday_lists.h"
#include "timedata/holiday_tools.h"
#include "timedata/net_wage_check_form.h"
#include "timedata/pay_item_entry_form.h"
#include "timedata/pay_item_list_form.h"
#include "timedata/quarterly_averages.h"
#include "timedata/work_schedules_form.h"

namespace dax::timedata::ui {

namespace {

// Returns the concrete type, not the `FormModel` base, so that a caller can still attach the
// report host or the copy dialog before handing the form on.
template <class F> std::unique_ptr<F> with_finder(forms::AppContext& a) {
    auto f = std::make_unique<F>(a);
    f->set_finder(employees::ui::find_employee);
    return f;
}

// F must offer both setters. The form takes ownership of its report host, while the copy dialog
// gets the request by value and moves it on, leaving the prompt Ui it is handed unused.
template <class F> void with_output(F& f) {
    f.set_report_host(std::make_unique<forms::ui::QtLstHost>());
    f.set_copy_dialog([](platform::store::Database& env, forms::TableCopyRequest r,
                         platform::prompt::Ui&) { forms::ui::exbe(env, std::move(r), nullptr); });
}

// Suits forms that need output but no employee finder. The return type is already the base
// pointer, so an instantiation can be passed to `working_form` without a lambda.
template <class List> std::unique_ptr<forms::FormModel> make_list(forms::AppContext& app) {
    auto form = std::make_unique<List>(app);
    with_output(*form);
    return form;
}

} // namespace

void register_timedata_forms(app::FormRegistry& registry) {
    using app::ui::app_of;
    using app::ui::working_form;
    using forms::AppContext;
    registry.add(HolidayForm::k_form, working_form([](AppContext& app) {
                     auto form = with_finder<HolidayForm>(app);
                     // This form gets a report host but no copy dialog, so `with_output` is not
                     // used for it.
                     form->set_report_host(std::make_unique<forms::ui::QtLstHost>());
                     return form;
                 }));
    registry.add(HolidayListForm::k_form, working_form(make_list<HolidayListForm>));
    registry.add(HolidaySchedulingForm::k_form, working_form(make_list<HolidaySchedulingForm>));
    registry.add(AbsenceEntryForm::k_form,
                 working_form([](AppContext& a) { return with_finder<AbsenceEntryForm>(a); }));
    registry.add(PayItemEntryForm::k_form,
                 working_form([](AppContext& a) { return with_finder<PayItemEntryForm>(a); }));
    registry.add(WorkSchedulesForm::k_form,
                 working_form([](AppContext& a) { return with_finder<WorkSchedulesForm>(a); }));
    registry.add(PayItemListForm::k_form, working_form([](AppContext& a) {
                     auto f = with_finder<PayItemListForm>(a);
                     with_output(*f);
                     return f;
                 }));
    registry.add(FrameBalanceForm::k_form, working_form(make_list<FrameBalanceForm>));
    registry.add(AttendanceSheetImportForm::k_form,
                 working_form(make_list<AttendanceSheetImportForm>));
    // The tools no menu opens, reached by their names (the tool list of the special tasks).
    registry.add(NetWageCheckForm::k_form, app::ui::modal_form([](AppContext& a) {
                     auto f = std::make_unique<NetWageCheckForm>(a);
                     with_output(*f);
                     return f;
                 }));
    registry.add(ClientTimeImportForm::k_form, working_form(make_list<ClientTimeImportForm>));
    registry.add(AbsenceFeeBaseForm::k_form, working_form([](AppContext& a) {
                     auto f = with_finder<AbsenceFeeBaseForm>(a);
                     with_output(*f);
                     return f;
                 }));
    // Neither finder nor output is attached to this one, so the bare form is returned.
    registry.add(AbsenceFeeDataForm::k_form, working_form([](AppContext& a) {
                     return std::make_unique<AbsenceFeeDataForm>(a);
                 }));
    registry.add(QuarterlyAveragesForm::k_form, working_form([](AppContext& a) {
                     auto f = with_finder<QuarterlyAveragesForm>(a);
                     with_output(*f);
                     return f;
                 }));
    registry.add(HolidayStartForm::k_form, app::ui::modal_form([](AppContext& app) {
                     return std::make_unique<HolidayStartForm>(app);
                 }));
    // Not wrapped as a form: the tool is a temporary that does its work inside `run`, and
    // `end_wait` is called only after that returns. The callback may be unset, hence the test.
    registry.add(HolidayCodeSixtyNine::k_form, [](app::OpenContext& oc) {
        HolidayCodeSixtyNine(app_of(oc)).run(oc.ui);
        if (oc.end_wait) oc.end_wait();
    });
    // Works like the entry above, except that the finder goes in through the constructor instead
    // of `set_finder`.
    registry.add(HolidayCorrectionTool::k_form, [](app::OpenContext& oc) {
        HolidayCorrectionTool(app_of(oc), employees::ui::find_employee).run(oc.ui);
        if (oc.end_wait) oc.end_wait();
    });
}

} // namespace dax::timedata::ui
