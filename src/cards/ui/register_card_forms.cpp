#include "cards/ui/register_card_forms.h"

#include "cards/contribution_by_name.h"
#include "cards/data_sheet.h"
#include "cards/headcount_list.h"
#include "cards/master_data_export.h"
#include "cards/ui/list_form_opener.h"
#include "cards/unpaid_firms.h"

namespace dax::cards::ui {

void register_card_forms(app::FormRegistry& registry) {
    registry.add(HeadcountForm::k_form, list_form<HeadcountForm>());
    registry.add(DataSheetForm::k_form, list_form<DataSheetForm>());
    registry.add(UnpaidFirmsForm::k_form, list_form<UnpaidFirmsForm>());
    registry.add(ContributionByNameForm::k_form, list_form<ContributionByNameForm>());
    // The master-data export and its older empty layout: tools that no menu bar opens.
    registry.add(MasterDataExportForm::k_form, app::ui::working_form([](forms::AppContext& a) {
                     return std::make_unique<MasterDataExportForm>(a);
                 }));
    registry.add(OlderEmployeeTable::k_form, [](app::OpenContext& oc) {
        OlderEmployeeTable(app::ui::app_of(oc)).run(oc.ui);
        if (oc.end_wait) oc.end_wait();
    });
}

} // namespace dax::cards::ui
