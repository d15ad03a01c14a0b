#include "returns/work_list_print.h"

#include "app/workstation.h"
#include "platform/report/row_source.h"

namespace dax::returns {

void print_work_list(platform::store::Database& env, const forms::AppContext& app,
                     platform::prompt::Ui& ui, const std::string& code, const std::string& order,
                     const std::string& report, forms::ReportContext ctx) {
    if (!env.has_work_table(app::work_table_name(app.workstation, code))) return;
    auto work = app::okfil(env, ui, app.workstation, app.workdir, code);
    if (!work.ok) return;
    if (!order.empty()) work.table->set_order(order);
    platform::report::CursorSource rows(*work.table);
    forms::lst(ui, report, rows, ctx);
}

} // namespace dax::returns
