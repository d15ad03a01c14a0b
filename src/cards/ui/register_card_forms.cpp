#include "cards/ui/register_card_forms.h"

#include "cards/contribution_by_name.h"
#include "cards/data_sheet.h"
#include "cards/headcount_list.h"
#include "cards/ui/list_form_opener.h"
#include "cards/unpaid_firms.h"

namespace dax::cards::ui {

void register_card_forms(app::FormRegistry& registry) {
    registry.add(HeadcountForm::k_form, list_form<HeadcountForm>());
    registry.add(DataSheetForm::k_form, list_form<DataSheetForm>());
    registry.add(UnpaidFirmsForm::k_form, list_form<UnpaidFirmsForm>());
    registry.add(ContributionByNameForm::k_form, list_form<ContributionByNameForm>());
}

} // namespace dax::cards::ui
