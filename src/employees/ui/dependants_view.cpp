#include "employees/ui/eltkr_view.h"

#include "common/ui/exbe_dialog.h"
#include "employees/eltkr.h"
#include "employees/finders.h"
#include "employees/ui/finder_dialogs.h"

namespace dax::employees::ui {

bool find_employee(platform::store::Cursor& fotorzs, const std::string& cazon,
                   platform::ui::Ui& ui) {
    Kerd kerd(fotorzs, cazon);
    run_kerd(kerd, ui);
    return !kerd.result().empty();
}

std::unique_ptr<common::forms::FormModel> make_eltkr(app::AppContext& app) {
    auto form = std::make_unique<Eltkr>(app);
    form->set_finder(find_employee);
    form->set_copy_dialog(
        [](platform::store::Database& env, common::ExbeRequest request, platform::ui::Ui&) {
            common::ui::exbe(env, std::move(request), nullptr);
        });
    return form;
}

} // namespace dax::employees::ui
