#include "employees/ui/bervalt_view.h"

#include "common/ui/lst_dialog.h"
#include "employees/bervalt.h"

namespace dax::employees::ui {

std::unique_ptr<common::forms::FormModel> make_bervalt(app::AppContext& app) {
    auto form = std::make_unique<Bervalt>(app);
    form->set_report_host(std::make_unique<common::ui::QtLstHost>());
    return form;
}

} // namespace dax::employees::ui
