#pragma once
// A list form over a range of the firm's employees ("Tól" … "Ig" from the employee list, in name
// or key order), printed with its own output: the registration sheets and the personal data
// sheets share it.
#include <filesystem>
#include <memory>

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

    // "rend" (the order), "tol" and "ig"; the employee grid "dolgozok".
    forms::Value value(const std::string& box) const override;
    bool edit(const std::string& box, const forms::Value& v, platform::prompt::Ui& ui) override;
    std::vector<forms::Choice> choices(const std::string& box) const override;
    int grid_rows(const std::string& grid) const override;
    // The employee list shows leavers in teal.
    forms::CellStyle grid_style(const std::string& grid, int row,
                                const std::string& column) const override;
    forms::Value grid_value(const std::string& grid, int row,
                            const std::string& column) const override;
    int grid_current(const std::string& grid) const override;
    void grid_select(const std::string& grid, int row, platform::prompt::Ui& ui) override;
    // "Keres" finds an employee for the range, "Mégsem" clears it, "Inform." runs output().
    void press(const std::string& button, platform::prompt::Ui& ui) override;

    EmployeeRange& range() { return range_; }

protected:
    // The layout every range form shows: the order, the employee list, "Tól" and "Ig", and the
    // buttons "Keres", "Mégsem", "Inform.", "Kilép".
    static forms::Form range_layout(std::string name, std::string caption);
    bool start(platform::prompt::Ui& ui) override;
    // Builds the list of the range and prints it.
    virtual void output(platform::prompt::Ui& ui) = 0;

    EmployeeRange range_;
    FindEmployee finder_;
    std::unique_ptr<forms::LstHost> host_;
    std::filesystem::path reports_dir_ = platform::report::default_reports_dir();
};

} // namespace dax::employees
