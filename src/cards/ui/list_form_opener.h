#pragma once
// The Qt side of the list forms: a list opens as a working form of the generic view, with the
// report dialog, the spreadsheet copy dialog and the employee finder of the program.
#include <memory>

#include "app/form_registry.h"
#include "app/ui/register_forms.h"
#include "cards/list_form.h"
#include "employees/ui/dependants_view.h"
#include "forms/ui/report_output_dialog.h"
#include "forms/ui/table_copy_dialog.h"

namespace dax::cards::ui {

// Gives a list form the program's dialogs.
void give_dialogs(ListForm& form);

// The opener of a list form `F` (constructed from the program's context).
template <class F> app::Opener list_form() {
    return app::ui::working_form([](forms::AppContext& a) {
        auto f = std::make_unique<F>(a);
        give_dialogs(*f);
        return f;
    });
}

} // namespace dax::cards::ui
