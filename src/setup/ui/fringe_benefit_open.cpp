#include "setup/ui/fringe_open.h"

#include "common/forms/ui/form_view.h"
#include "setup/fringe.h"
#include "setup/fringe_kodkr.h"

namespace dax::setup::ui {

void install_fringe_benefits(Kodkr& form, const app::AppContext& app) {
    std::shared_ptr<platform::store::Database> env = app.open_env();
    setup::install_fringe_benefits(form, std::move(env), [](platform::ui::Ui& ui) {
        Kodkr1 picker;
        common::forms::ui::run_dialog(picker, ui);
        return picker.answer();
    });
}

} // namespace dax::setup::ui
