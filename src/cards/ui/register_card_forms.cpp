#include "cards/ui/register_card_forms.h"

#include "cards/headcount_list.h"
#include "cards/ui/list_form_opener.h"

namespace dax::cards::ui {

void register_card_forms(app::FormRegistry& registry) {
    registry.add(HeadcountForm::k_form, list_form<HeadcountForm>());
}

} // namespace dax::cards::ui
