#include "employees/ui/k2ev_view.h"

#include "employees/k2ev.h"
#include "employees/ui/eltkr_view.h"

namespace dax::employees::ui {

std::unique_ptr<common::forms::FormModel> make_k2ev(app::AppContext& app) {
    auto form = std::make_unique<K2ev>(app);
    form->set_finder(find_employee);
    return form;
}

} // namespace dax::employees::ui
