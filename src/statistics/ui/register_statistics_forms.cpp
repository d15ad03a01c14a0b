#include "statistics/ui/register_statistics_forms.h"

#include "cards/ui/list_form_opener.h"

namespace dax::statistics::ui {

void register_statistics_forms(app::FormRegistry& /*registry*/) {}

} // namespace dax::statistics::ui
