/*
 * Joins the output and copy services set on the form with its firm and month. preview() loads the
 * definition first, so a failed load shows no window, and without a host it does nothing;
 * copy_to_sheet() likewise needs its dialog and an existing work table.
 */
#include "timedata/list_form.h"

#include "core/text.h"

namespace dax::timedata {

forms::ReportContext ListForm::report_context() const {
    forms::ReportContext ctx;
    ctx.host = host_ref_ ? host_ref_ : host_.get();
    ctx.reports_dir = reports_dir_;
    ctx.cazon = text::trim(cazon());
    ctx.cegnev = text::trim(hvez().str("cegnev"));
    const std::string ho = text::trim(evho());
    // "201703" becomes "2017.03"; a shorter text is passed on as it is, which keeps substr within
    // range.
    ctx.period = ho.size() >= 6 ? ho.substr(0, 4) + "." + ho.substr(4, 2) : ho;
    return ctx;
}

void ListForm::preview(std::string_view name, forms::report::RowSource& rows,
                       platform::prompt::Ui& ui) {
    const forms::ReportContext ctx = report_context();
    if (!ctx.host) return;
    std::vector<forms::report::Definition> defs;
    try {
        defs.push_back(forms::report::load_report(ctx.reports_dir, name));
    } catch (const forms::report::ReportError& e) {
        ui.message("HIBA", e.what());
        return;
    }
    forms::ContextScope scope(ctx);
    // The model is declared after the scope it is given, so it is destroyed first.
    forms::ReportOutput model(std::move(defs), rows, scope, *ctx.host);
    model.preview(ui);
    model.exit();
}

void ListForm::copy_to_sheet(const std::string& table, platform::prompt::Ui& ui) {
    if (!copy_dialog_ || !env().has_work_table(table)) return;
    forms::TableCopyRequest r;
    r.table = table;
    r.kind = "XLS";
    copy_dialog_(env(), std::move(r), ui);
}

} // namespace dax::timedata
