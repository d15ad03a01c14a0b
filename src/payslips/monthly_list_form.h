#pragma once
// The frame of the monthly lists: the month spinner "Hónap", the pay-day spinner "Fizetés
// napja", the employee range page, the print of the built work table through `okfil` and `lst`,
// and "Excelbe" shown once a list has been built.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "employees/employee_range.h"
#include "forms/report_output.h"
#include "forms/table_copy.h"
#include "forms/working_form.h"
#include "payslips/monthly_list.h"
#include "platform/report/definition.h"

namespace dax::payslips {

// A typed or stepped number box's value as a whole number (0 for text that is no number).
int typed_whole(const forms::Value& v);

class MonthlyListForm : public forms::WorkingForm {
public:
    using CopyDialog = std::function<void(platform::store::Database& env, forms::TableCopyRequest,
                                          platform::prompt::Ui&)>;

    // `with_range`: the form has the page "Dolgozó szűrés".
    MonthlyListForm(const forms::AppContext& app, bool with_range);

    void set_report_host(std::unique_ptr<forms::LstHost> host) { host_ = std::move(host); }
    void set_reports_dir(std::filesystem::path dir) { reports_dir_ = std::move(dir); }
    void set_copy_dialog(CopyDialog d) { copy_dialog_ = std::move(d); }
    void set_finder(employees::FindEmployee f) { finder_ = std::move(f); }

    // "honap", "fiznap", "rend", "tol", "ig", "haladas"; the employee grid "dolgozok".
    forms::Value value(const std::string& box) const override;
    bool edit(const std::string& box, const forms::Value& v, platform::prompt::Ui& ui) override;
    std::vector<forms::Choice> choices(const std::string& box) const override;
    // The month spinners ("honap", an analytics form's "tolho" and "igho") share the bounds.
    std::optional<forms::SpinBounds> spin_bounds(const std::string& box) const override;
    forms::BoxState state(const std::string& box) const override;
    int grid_rows(const std::string& grid) const override;
    forms::Value grid_value(const std::string& grid, int row,
                            const std::string& column) const override;
    // Leavers are drawn teal in the employee grid.
    forms::CellStyle grid_style(const std::string& grid, int row,
                                const std::string& column) const override;
    int grid_current(const std::string& grid) const override;
    void grid_select(const std::string& grid, int row, platform::prompt::Ui& ui) override;
    // The tick column "jel" of a code grid.
    bool grid_edit(const std::string& grid, int row, const std::string& column,
                   const forms::Value& v, platform::prompt::Ui& ui) override;
    int current_page() const override { return -1; }
    void page_changed(int page, platform::prompt::Ui& ui) override;

    const MonthSpinner& month() const { return month_; }
    int pay_day() const { return pay_day_; }
    int page() const { return page_; }
    bool excel_shown() const { return excel_; }
    employees::EmployeeRange& range() { return range_; }

protected:
    bool start(platform::prompt::Ui& ui) override;
    // The form's own opening after the frame's.
    virtual void begin(platform::prompt::Ui&) {}
    // The page index of "Dolgozó szűrés" whose opening shows the employees in name order from
    // the top (-1: none).
    virtual int range_page() const { return -1; }
    // Whether coming to that page also blanks the range (else it only sorts by name when the
    // grid stands in key order, which blanks the range as a change of the option does).
    virtual bool range_page_blanks() const { return true; }

    // The boxes of the frame, for the layouts.
    static forms::Box month_box();
    static forms::Box pay_day_box();
    static forms::Box progress_box();
    // A code grid: "Kód", "Megnevezés" and the tick box under `tick`.
    static forms::Grid code_grid_layout(std::string name, std::string tick, int kod_width,
                                        int megn_width);
    // The page "Dolgozó szűrés".
    static forms::Page range_page_layout();

    // The range page's buttons: "Keres" the finder, "Mégsem" blanks the range.
    void range_find(platform::prompt::Ui& ui) { range_.find(finder_, ui); }
    void range_clear() { range_.clear(); }

    // After a run: the work table "W" + id + code printed with `report` in the order `tag`;
    // the period is `period`, or the listed month when it is empty. Shows "Excelbe" from then
    // on.
    void print(platform::prompt::Ui& ui, const std::string& code, const std::string& tag,
               const std::string& report, const std::string& period = {});
    // "Excelbe": the spreadsheet copy of "W" + id + code when the table exists.
    void spreadsheet(platform::prompt::Ui& ui, const std::string& code);
    std::string work_table(const std::string& code) const;
    // A grid of codes with their ticks ("kod", "megn", "jel"), shown and ticked through the
    // frame; `ticks` belongs to the form.
    void add_code_grid(std::string grid, CodeTicks& ticks) {
        code_grids_.emplace_back(std::move(grid), &ticks);
    }
    void show_excel() { excel_ = true; }
    void hide_excel() { excel_ = false; }

    MonthSpinner month_;
    int pay_day_ = 0;
    int page_ = 0;
    employees::EmployeeRange range_;

private:
    CodeTicks* code_grid(const std::string& grid) const;

    std::vector<std::pair<std::string, CodeTicks*>> code_grids_;
    bool with_range_;
    bool excel_ = false;
    std::unique_ptr<forms::LstHost> host_;
    std::filesystem::path reports_dir_ = platform::report::default_reports_dir();
    CopyDialog copy_dialog_;
    employees::FindEmployee finder_;
};

} // namespace dax::payslips
