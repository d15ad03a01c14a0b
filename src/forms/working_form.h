#pragma once
#include <functional>
// The common start of every working form: its private table environment, the workstation's
// context row, the firm and the rights check; c_exit and the navigation strip on the form's
// selected table.
#include <memory>
#include <optional>
#include <string>

#include "forms/context.h"
#include "forms/form.h"
#include "forms/report_output.h"
#include "platform/store/cursor.h"
#include "platform/store/database.h"

namespace dax::forms {

inline constexpr const char* k_no_firm = "Nincs kiválasztott cég(erre a munkahelyre).";

class WorkingForm : public FormModel {
public:
    // A firm-bound form refuses to work on a workstation that has chosen no firm.
    explicit WorkingForm(const forms::AppContext& app, bool firm_bound = true);

    // Opens the environment, finds the workstation's `hvez` row (none: k_no_firm titled "HIBA"),
    // refuses a blank firm when firm-bound (the same message), runs before_rights(), makes the
    // rights check under the layout's rights name, then runs start(). False: the form does not open
    // and holds no table.
    bool open(platform::prompt::Ui& ui) final;

    // The rights check again, as on opening: a right taken away meanwhile closes the form.
    void activated(platform::prompt::Ui& ui) override;
    // hvez.today, hvez.cazon and hvez.cegnev, read again from the table.
    ContextStrip context() const override;
    // hvez.datfg and hvez.today, read again, and the holidays of kkonst.unnep when it is kept.
    DatePicking date_picking() const override;
    // c_exit asks to be closed; the navigation buttons move the selected table and call moved().
    void press(const std::string& button, platform::prompt::Ui& ui) override;

protected:
    // The text shown, titled "HIBA", when the workstation has no context row or no firm.
    virtual std::string no_firm_text() const { return k_no_firm; }
    // A check of the context row that comes before the rights check (false: the form does not
    // open, the model has said why).
    virtual bool before_rights(platform::prompt::Ui&) { return true; }
    // The form's own start, after the common one: its tables, questions before work.
    virtual bool start(platform::prompt::Ui&) { return true; }
    // The selected table has moved: re-read what belongs to the new row.
    virtual void moved(platform::prompt::Ui&) {}

    // The table that the navigation strip moves (nullptr: none).
    void select(platform::store::Cursor* table) { selected_ = table; }
    platform::store::Cursor* selected() const { return selected_; }

    const forms::AppContext& app() const { return app_; }
    platform::store::Database& env() const { return *env_; }
    // Runs `run` with this form's environment closed and opens it again afterwards, the hvez
    // row found again, whatever `run` does: a tool started from the form may then open the data
    // directory exclusively. A form calling this holds no cursors of its own across the call.
    void let_go(const std::function<void()>& run);
    // Runs `step` in an environment of its own opened exclusively (pack, restructuring). An
    // exclusive opening fails while any other environment lives, this process's included, so
    // this form lets go of its own meanwhile (let_go). Throws the store's error (BusyError when
    // another environment lives) after opening its own again.
    void run_alone(const std::function<void(platform::store::Database&)>& step);
    // The workstation's context row, positioned once open() has passed.
    platform::store::Cursor& hvez() const { return *hvez_; }
    std::string cazon() const { return hvez_->str("cazon"); } // as stored, 3 characters
    std::string evho() const { return hvez_->str("evho"); }
    Date today() const { return hvez_->date("today"); }
    // What a list of the firm's working month reads: the firm's code and name, and the working
    // month as the period ("2017.05"); the caller sets the host and the reports folder.
    ReportContext month_report_context() const;

private:
    const forms::AppContext& app_;
    bool firm_bound_;
    std::unique_ptr<platform::store::Database> env_;
    mutable std::optional<platform::store::Cursor> hvez_;
    platform::store::Cursor* selected_ = nullptr;

    void close_env();
    void reread_hvez() const;
};

} // namespace dax::forms
