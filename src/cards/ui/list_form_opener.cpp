/*
 * Hands a form a report host to own, a copy dialog that ignores the Ui passed to it, and the
 * employee finder.
 */
#include "cards/ui/list_form_opener.h"

namespace dax::cards::ui {

void give_dialogs(ListForm& form) {
    form.set_report_host(std::make_unique<forms::ui::QtLstHost>());
    form.set_copy_dialog(
        [](platform::store::Database& env, forms::TableCopyRequest request, platform::prompt::Ui&) {
            forms::ui::exbe(env, std::move(request), nullptr);
        });
    form.set_finder(employees::ui::find_employee);
}

} // namespace dax::cards::ui
