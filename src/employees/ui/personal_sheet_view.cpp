#include "employees/ui/tkar_view.h"

#include "common/ui/lst_dialog.h"
#include "employees/tkar.h"
#include "employees/ui/eltkr_view.h"

namespace dax::employees::ui {

std::unique_ptr<common::forms::FormModel> make_tkar(app::AppContext& app) {
    auto form = std::make_unique<Tkar>(app);
    form->set_finder(find_employee);
    form->set_report_host(std::make_unique<common::ui::QtLstHost>());
    return form;
}

} // namespace dax::employees::ui
