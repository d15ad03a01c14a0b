#pragma once
// A form over a range of the firm's employees ("Tól" … "Ig" picked from the employee list, in
// one of the orders the form offers), kept in the workstation's context row. The registration
// and personal data sheets print with "Inform." alone; the certificates and declarations build
// their work tables with "Ok" (or "Inform.") over the walk of the range and print them.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "employees/employee_range.h"
#include "forms/report_output.h"
#include "forms/working_form.h"
#include "platform/report/definition.h"

namespace dax::employees {

class RangeForm : public forms::WorkingForm {
public:
    explicit RangeForm(const forms::AppContext& app) : WorkingForm(app) {}
    void set_finder(FindEmployee f) { finder_ = std::move(f); }
    void set_report_host(std::unique_ptr<forms::LstHost> host) { host_ = std::move(host); }
    void set_reports_dir(std::filesystem::path dir) { reports_dir_ = std::move(dir); }

    // "rend" (the order), "tol", "ig", the progress label "inf1" and the issue date "datum" of
    // the forms that show it; the employee grid "dolgozok".
    forms::Value value(const std::string& box) const override;
    bool edit(const std::string& box, const forms::Value& v, platform::prompt::Ui& ui) override;
    std::vector<forms::Choice> choices(const std::string& box) const override;
    // "Inform." while inform_ready_ says so.
    forms::BoxState state(const std::string& name) const override;
    int grid_rows(const std::string& grid) const override;
    // The employee list shows leavers in teal.
    forms::CellStyle grid_style(const std::string& grid, int row,
                                const std::string& column) const override;
    forms::Value grid_value(const std::string& grid, int row,
                            const std::string& column) const override;
    int grid_current(const std::string& grid) const override;
    void grid_select(const std::string& grid, int row, platform::prompt::Ui& ui) override;
    // "Keres" finds an employee for the range, "Mégsem" clears it, "Ok" runs build(),
    // "Inform." runs output().
    void press(const std::string& button, platform::prompt::Ui& ui) override;

    EmployeeRange& range() { return range_; }

protected:
    // The layout every range form shows: the order, the employee list (with the places in front
    // when the form offers the place orders), "Tól" and "Ig", the progress label and the
    // buttons ("Keres", "Mégsem", "Inform.", "Kilép" unless given); a form adds its own boxes to
    // the page.
    forms::Form range_layout(std::string name, std::string caption,
                             std::vector<forms::Button> buttons = {}) const;
    // The buttons of the forms that build with "Ok" and print with "Inform.".
    static std::vector<forms::Button> build_and_print_buttons();
    // The box of the date the documents carry ("datum"): today's date when the form opens.
    static forms::Box issue_date_box(std::string caption);
    bool start(platform::prompt::Ui& ui) override;
    // "Ok": builds the form's work tables (the forms that print apart from building).
    virtual void build(platform::prompt::Ui&) {}
    // "Inform.": builds and prints, or prints what build() left.
    virtual void output(platform::prompt::Ui& ui) = 0;

    // Whether the order option offers the two place orders ("Fizetési hely", "Gyűjtőhely").
    virtual bool place_orders() const { return false; }
    // The message of a refused range (title "HIBA").
    virtual std::string range_message() const { return EmployeeRange::k_wrong_range; }
    // The checks before a run: the range message for a blank or reversed range, and a silent
    // false for a range without an order.
    bool range_ready(platform::prompt::Ui& ui) const;
    // The employees of the range in its order (record numbers), beginning with the first whose
    // key begins with the start key; nobody when none does.
    std::vector<std::int64_t> range_walk() const {
        return range_.walk(EmployeeRange::Start::Prefix);
    }
    // The progress label: the employee being worked on, blank after the walk.
    void show_progress(platform::prompt::Ui& ui, const std::string& text, long done = 0,
                       long total = 0);
    // show_progress() for a run that reports the employee, how many of how many.
    std::function<void(const std::string&, long, long)> progress_to(platform::prompt::Ui& ui);
    // `lst` over `rows` with the report `name` and the firm's strip.
    void print_report(platform::prompt::Ui& ui, const std::string& name,
                      platform::report::RowSource& rows);

    EmployeeRange range_;
    FindEmployee finder_;
    std::unique_ptr<forms::LstHost> host_;
    std::filesystem::path reports_dir_ = platform::report::default_reports_dir();
    std::string progress_;
    Date datum_;
    // False in the forms whose "Inform." waits for a build that has left something to print.
    bool inform_ready_ = true;
};

} // namespace dax::employees
