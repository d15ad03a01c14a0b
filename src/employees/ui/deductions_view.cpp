#include "employees/ui/levkr_view.h"

#include "common/forms/ui/form_view.h"
#include "employees/finders.h"
#include "employees/levkr.h"
#include "employees/ui/finder_dialogs.h"

namespace dax::employees::ui {

std::unique_ptr<common::forms::FormModel> make_levkr(app::AppContext& app) {
    auto form = std::make_unique<Levkr>(app);
    form->set_finder(
        [](platform::store::Cursor& fotorzs, const std::string& cazon, platform::ui::Ui& ui) {
            Kerd kerd(fotorzs, cazon);
            run_kerd(kerd, ui);
        });
    form->set_dialog_runner([](common::forms::FormModel& dialog, platform::ui::Ui& ui) {
        common::forms::ui::run_dialog(dialog, ui);
    });
    return form;
}

} // namespace dax::employees::ui
