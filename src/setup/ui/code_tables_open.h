#pragma once
// The program's opener of the code-table form: its printed lists go to the report dialog, and
// the deduction page opens the priorities form when the program holds one.
#include "app/form_registry.h"
#include "app/ui/register_forms.h"

namespace dax::setup::ui {

// The registry must outlive every form it opens.
app::ui::ModelFactory code_tables_form(const app::FormRegistry& registry);

} // namespace dax::setup::ui
