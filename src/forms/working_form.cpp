/*
 * Gives a form its table environment and the workstation's context row, and controls when both are
 * opened and closed. open() goes through environment, row, firm, rights and the form's own start
 * in that order, and its refusals call close_env(), so a form that did not open holds no table.
 * let_go() and run_alone() give the environment up for one call and bring it back.
 */
#include "forms/working_form.h"

#include "core/text.h"
#include "forms/navigation.h"
#include "platform/store/errors.h"
#include "schema/widths.h"

namespace dax::forms {

using platform::store::Cursor;

WorkingForm::WorkingForm(const forms::AppContext& app, bool firm_bound)
    : app_(app), firm_bound_(firm_bound) {}

// The cursor is dropped before the database it reads from, and selected_ is cleared because its
// table may belong to that database.
void WorkingForm::close_env() {
    selected_ = nullptr;
    hvez_.reset();
    env_.reset();
}

void WorkingForm::let_go(const std::function<void()>& run) {
    // Only the pointer is kept. Here just the context row is opened again, so the form has to see
    // to its own tables.
    Cursor* selected = selected_;
    close_env();
    auto reopen = [&] {
        env_ = app_.open_env();
        hvez_.emplace(env_->cursor("hvez"));
        hvez_->set_order("gep");
        hvez_->seek(text::pad_right(app_.workstation, schema::k_gep_width));
        selected_ = selected;
    };
    try {
        run();
    } catch (...) {
        // The environment is back before the exception goes on, so whoever catches it finds the
        // form usable.
        reopen();
        throw;
    }
    reopen();
}

void WorkingForm::run_alone(const std::function<void(platform::store::Database&)>& step) {
    let_go([&] {
        // This database is closed when the lambda ends, before let_go() opens the form's own
        // again.
        auto alone = app_.open_env(true);
        step(*alone);
    });
}

bool WorkingForm::open(platform::prompt::Ui& ui) {
    try {
        env_ = app_.open_env();
        hvez_.emplace(env_->cursor("hvez"));
        hvez_->set_order("gep");
        // Padding to the full width keeps "PC1" from matching "PC10".
        if (!hvez_->seek(text::pad_right(app_.workstation, schema::k_gep_width)) ||
            (firm_bound_ && text::is_blank(hvez_->str("cazon")))) {
            ui.message("HIBA", no_firm_text());
            close_env();
            return false;
        }
    } catch (const platform::store::StoreError& e) {
        ui.message("HIBA", e.what());
        close_env();
        return false;
    }
    // If before_rights() refuses, the rights check does not run and can show no second message.
    if (!before_rights(ui) || !app_.may_open(layout().rights(), ui)) {
        close_env();
        return false;
    }
    if (!start(ui)) {
        close_env();
        return false;
    }
    return true;
}

void WorkingForm::activated(platform::prompt::Ui& ui) {
    if (env_ && !app_.may_open(layout().rights(), ui)) request_close();
}

void WorkingForm::reread_hvez() const {
    // Another form (the firm and month choice) may have changed the row in its own environment.
    if (hvez_ && !hvez_->eof()) hvez_->go(hvez_->recno());
}

ContextStrip WorkingForm::context() const {
    // There is no row before open() or during let_go(); the strip is then empty.
    if (!hvez_) return {};
    reread_hvez();
    return {hvez_->date("today").str(), text::trim_right(hvez_->str("cazon")),
            text::trim_right(hvez_->str("cegnev"))};
}

ReportContext WorkingForm::month_report_context() const {
    ReportContext ctx;
    ctx.cazon = text::trim(cazon());
    ctx.cegnev = text::trim(hvez().str("cegnev"));
    const std::string ho = evho();
    // A text too short for a year and month is passed on unchanged.
    ctx.period = ho.size() >= 6 ? ho.substr(0, 4) + "." + ho.substr(4, 2) : ho;
    return ctx;
}

DatePicking WorkingForm::date_picking() const {
    if (!hvez_) return {};
    reread_hvez();
    DatePicking p;
    p.enabled = hvez_->logical("datfg");
    p.working_date = hvez_->date("today");
    // The yearly constants are read only where their table is kept.
    if (const auto* k = env_->catalogue().find("kkonst");
        k && k->field("unnep") && env_->has_table("kkonst")) {
        Cursor c = env_->cursor("kkonst");
        c.go_top();
        if (!c.eof()) p.holidays = c.str("unnep");
    }
    return p;
}

void WorkingForm::press(const std::string& button, platform::prompt::Ui& ui) {
    // With no selected table, or a button that does not navigate, the base class gets the press.
    if (selected_ && navigate(*selected_, button)) {
        moved(ui);
        return;
    }
    FormModel::press(button, ui);
}

} // namespace dax::forms
