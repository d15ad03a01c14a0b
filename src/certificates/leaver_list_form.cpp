/*
 * Keeps what the leaver forms share: the answers for one employee grid, the opening of its list,
 * and the way a report travels to its output. The grid methods read list_, and the base form is
 * given the address of that list's cursor through select. send_report loads a definition, lays it
 * out over the caller's rows and hands the finished document to host_, which has to be set first.
 */
#include "certificates/leaver_list_form.h"

#include "platform/report/error.h"
#include "platform/report/layout.h"

namespace dax::certificates {

int LeaverListForm::grid_rows(const std::string& grid) const {
    return grid == "dolgozok" ? list_.rows() : 0;
}

forms::Value LeaverListForm::grid_value(const std::string& grid, int row,
                                        const std::string& column) const {
    return grid == "dolgozok" ? list_.value(row, column) : forms::Value(std::string());
}

int LeaverListForm::grid_current(const std::string& grid) const {
    return grid == "dolgozok" ? list_.current() : -1;
}

forms::CellStyle LeaverListForm::grid_style(const std::string& grid, int row,
                                            const std::string&) const {
    return grid == "dolgozok" ? list_.style(row, employees::month_of(evho())) : forms::CellStyle{};
}

bool LeaverListForm::is_nav(const std::string& b) {
    return b == "c_elozo" || b == "c_elso" || b == "c_kovetk" || b == "c_utolso" || b == "c_keres";
}

void LeaverListForm::open_list(const std::string& tag, bool from_today) {
    namespace store = platform::store;
    {
        // The blanked range and the date are committed before the list opens. wd1 stays as stored
        // when from_today is false.
        store::Transaction tx(env());
        hvez().replace("tol", std::string());
        hvez().replace("ig", std::string());
        hvez().replace("ordx", std::string());
        if (from_today) hvez().replace("wd1", Date::today());
        tx.commit();
    }
    list_.open(env(), cazon(), tag);
    select(&list_.cursor());
}

void LeaverListForm::send_report(const std::string& name, platform::report::RowSource& rows,
                                 Output out, platform::prompt::Ui& ui,
                                 const platform::expr::Scope* names) {
    namespace report = platform::report;
    // A missing host is a wiring error, thrown outside the try so that it reaches the caller and
    // not the HIBA message.
    if (!host_) throw std::logic_error(layout().name + ": no report host");
    forms::ReportContext ctx = month_report_context();
    ctx.host = host_.get();
    ctx.reports_dir = reports_dir_;
    ctx.names = names;
    forms::ContextScope scope(ctx);
    try {
        const report::Definition def = report::load_report(reports_dir_, name);
        // The whole document is laid out before the switch, so a report that fails to load or lay
        // out sends nothing to an output.
        const report::Document doc = report::layout(def, rows, scope);
        switch (out) {
        case Output::Preview:
            host_->preview(doc);
            break;
        case Output::Printer:
            host_->print_default(doc, {});
            break;
        case Output::Other:
            host_->print_chosen(doc, {});
            break;
        }
    } catch (const report::ReportError& e) {
        ui.message("HIBA", e.what());
    } catch (const report::OutputError& e) {
        ui.message("HIBA", e.what());
    }
}

} // namespace dax::certificates
