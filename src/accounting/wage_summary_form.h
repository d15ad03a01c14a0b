#pragma once
// The forms of the wage summaries `bero`, `kifo` and `kefo`: the grid of the group codes with
// the two code boxes, the first and last month, the pay day, and the run that builds the
// summary and prints it.
#include <filesystem>
#include <memory>
#include <string>

#include "accounting/wage_summary.h"
#include "forms/report_output.h"
#include "forms/working_form.h"
#include "payslips/code_range.h"
#include "timedata/month_spinner.h"

namespace dax::accounting {

class WageSummaryForm : public forms::WorkingForm {
public:
    static constexpr const char* k_no_data = "Erre a cégre még nem volt számfejtés?!";

    WageSummaryForm(const forms::AppContext& app, WageSummaryKind kind);
    void set_report_host(std::unique_ptr<forms::LstHost> host) { host_ = std::move(host); }
    void set_reports_dir(std::filesystem::path dir) { reports_dir_ = std::move(dir); }

    forms::Form layout() const override;
    forms::Value value(const std::string& box) const override;
    bool edit(const std::string& box, const forms::Value& v, platform::prompt::Ui& ui) override;
    forms::BoxState state(const std::string& box) const override;
    std::optional<forms::SpinBounds> spin_bounds(const std::string& box) const override;
    int grid_rows(const std::string& grid) const override;
    forms::Value grid_value(const std::string& grid, int row,
                            const std::string& column) const override;
    int grid_current(const std::string& grid) const override;
    // A click on a code: into the first box, the second, or both anew.
    void grid_select(const std::string& grid, int row, platform::prompt::Ui& ui) override;
    void press(const std::string& button, platform::prompt::Ui& ui) override;

    // The information button: checks, builds and prints; false when it stopped at a check.
    bool run(platform::prompt::Ui& ui);

    const WageSummaryVariant& variant() const { return variant_; }
    const timedata::MonthSpinner& first_month() const { return tol_; }
    const timedata::MonthSpinner& last_month() const { return ig_; }
    const payslips::CodeRange& codes() const { return codes_; }

protected:
    bool start(platform::prompt::Ui& ui) override;

private:
    const WageSummaryVariant& variant_;
    timedata::MonthSpinner tol_, ig_;
    int nap_ = 0;
    payslips::CodeRange codes_;
    std::string status_;
    bool running_ = false;
    std::unique_ptr<forms::LstHost> host_;
    std::filesystem::path reports_dir_ = platform::report::default_reports_dir();
};

} // namespace dax::accounting
