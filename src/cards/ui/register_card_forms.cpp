/*
 * Fills the form registry with one opener for each form name. An opener builds its form when it is
 * called, so registration itself creates no form. Most go through `list_form`, which adds the full
 * set of dialogs; the ones written out here differ in their dialogs, open maximised or run without
 * a view.
 */
#include "cards/ui/register_card_forms.h"

#include "cards/abc_form.h"
#include "cards/absence_summary_form.h"
#include "cards/banknote_form.h"
#include "cards/contribution_by_name.h"
#include "cards/contribution_card_form.h"
#include "cards/data_sheet.h"
#include "cards/deduction_card_form.h"
#include "cards/family_allowance_list_form.h"
#include "cards/fringe_benefit_card_form.h"
#include "cards/headcount_list.h"
#include "cards/master_data_export.h"
#include "cards/paid_health_card_form.h"
#include "cards/pension_record_sheet_form.h"
#include "cards/tax_settlement_form.h"
#include "cards/ui/list_form_opener.h"
#include "cards/unpaid_firms.h"
#include "cards/wage_card_form.h"
#include "forms/ui/form_view.h"

namespace dax::cards::ui {

void register_card_forms(app::FormRegistry& registry) {
    registry.add(HeadcountForm::k_form, list_form<HeadcountForm>());
    registry.add(DataSheetForm::k_form, list_form<DataSheetForm>());
    registry.add(UnpaidFirmsForm::k_form, list_form<UnpaidFirmsForm>());
    registry.add(ContributionByNameForm::k_form, list_form<ContributionByNameForm>());
    registry.add(WageCardForm::k_form, list_form<WageCardForm>());
    registry.add(ContributionCardForm::k_form, list_form<ContributionCardForm>());
    registry.add(PaidHealthCardForm::k_form, list_form<PaidHealthCardForm>());
    registry.add(FringeBenefitCardForm::k_form, list_form<FringeBenefitCardForm>());
    registry.add(FamilyAllowanceListForm::k_form, list_form<FamilyAllowanceListForm>());
    // Gets the finder and the report host, but not the copy dialog that `give_dialogs` would add.
    registry.add(PensionRecordSheetForm::k_form, app::ui::working_form([](forms::AppContext& a) {
                     auto f = std::make_unique<PensionRecordSheetForm>(a);
                     f->set_finder(employees::ui::find_employee);
                     f->set_report_host(std::make_unique<forms::ui::QtLstHost>());
                     return f;
                 }));
    // The staff lists with choices, and the list by tax settlement mode (a tool).
    registry.add(AbcForm::k_form, list_form<AbcForm>());
    // The banknote list opens maximised.
    registry.add(BanknoteForm::k_form, [](app::OpenContext& oc) {
        // Opened here step by step to get hold of the view; the dialogs must be set before the
        // form is moved away.
        auto f = std::make_unique<BanknoteForm>(app::ui::app_of(oc));
        give_dialogs(*f);
        // The view pointer can be null, and then there is nothing to maximise.
        if (auto* view = forms::ui::open_working_form(std::move(f), oc.ui, oc.end_wait))
            view->showMaximized();
    });
    registry.add(AbsenceSummaryForm::k_form, list_form<AbsenceSummaryForm>());
    registry.add(DeductionCardForm::k_form, list_form<DeductionCardForm>());
    registry.add(TaxSettlementForm::k_form, list_form<TaxSettlementForm>());
    // The master-data export and its older empty layout: tools that no menu bar opens.
    registry.add(MasterDataExportForm::k_form, app::ui::working_form([](forms::AppContext& a) {
                     // This form is opened without a report host, copy dialog or finder being set
                     // here.
                     return std::make_unique<MasterDataExportForm>(a);
                 }));
    registry.add(OlderEmployeeTable::k_form, [](app::OpenContext& oc) {
        // Runs to its end inside the opener, on a temporary object. The wait is ended here
        // afterwards, and only if a callback was given.
        OlderEmployeeTable(app::ui::app_of(oc)).run(oc.ui);
        if (oc.end_wait) oc.end_wait();
    });
}

} // namespace dax::cards::ui
