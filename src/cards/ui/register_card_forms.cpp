#include "cards/ui/register_card_forms.h"

#include "cards/ui/list_form_opener.h"

namespace dax::cards::ui {

void register_card_forms(app::FormRegistry& /*registry*/) {}

} // namespace dax::cards::ui
