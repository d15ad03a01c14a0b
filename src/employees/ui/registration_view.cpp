#include "employees/ui/nytv_view.h"

#include "common/ui/lst_dialog.h"
#include "employees/nytv.h"
#include "employees/ui/eltkr_view.h"

namespace dax::employees::ui {

std::unique_ptr<common::forms::FormModel> make_nytv(app::AppContext& app) {
    auto form = std::make_unique<Nytv>(app);
    form->set_finder(find_employee);
    form->set_report_host(std::make_unique<common::ui::QtLstHost>());
    return form;
}

} // namespace dax::employees::ui
